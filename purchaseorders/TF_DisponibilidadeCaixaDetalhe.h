#pragma once
// The daily purchase cash of a company for the next seven working days from
// a base date: per day the planned cash, what was bought and invoiced, what
// was realised and what is still available, with the sum of each amount in
// the grid's footer.
// Opened from the order detail's payment terms; nothing is edited here.

#include "framework/TF_Consult_Form5.h"

#include "platform/core/DateTime.h"

namespace platform {
class TcxDateEdit;
class TcxGrid;
class TcxGridDBBandedTableView;
class TDataSet;
class TDataSource;
class TQuery;
} // namespace platform

class TF_DisponibilidadeCaixaDetalhe : public TF_Consult_Form5 {
public:
    using TF_Consult_Form5::TF_Consult_Form5;

    double vCodigoEmpresa = 0;

    platform::TcxDateEdit* cxDatalInicioVigencia = nullptr; // "Data Base"
    platform::TQuery* Q_AlcadaCompraDiaria = nullptr;
    platform::TDataSource* DS_AlcadaCompraDiaria = nullptr;
    platform::TcxGrid* cxGridCompraDiaria = nullptr;
    platform::TcxGridDBBandedTableView* view_CompraDiaria = nullptr;

    void FormCreate(platform::TComponent* Sender);
    void B_LocalizaClick(platform::TComponent* Sender);
    void cxDatalInicioVigenciaPropertiesEditValueChanged(platform::TComponent* Sender);
    void Q_AlcadaCompraDiariaAfterOpen(platform::TDataSet* DataSet);

    // The base date as the caller gives it (a past date is the caller's choice).
    void DefineDataBase(platform::TDateTime Data);
    platform::TDateTime DataBase() const;

protected:
    void CreateComponents() override;
};
