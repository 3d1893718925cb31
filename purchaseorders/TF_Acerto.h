#pragma once
// The settlements of one order ("Acerto"): the order's current settlements,
// each opened in its detail to split its payment into payment rows. The
// database packages make the settlements; this list neither adds nor
// removes them.

#include "framework/TF_EntryGrid5.h"

namespace platform {
class TDBGrid;
class TQuery;
} // namespace platform

class TF_AcertoDetalhe;

class TF_Acerto : public TF_EntryGrid5 {
public:
    using TF_EntryGrid5::TF_EntryGrid5;

    // The order whose settlements the list shows.
    double FIdOrdemCompraGado = 0;

    platform::TDBGrid* DBGrid1 = nullptr;
    // The purchase settings of the settlement's company.
    platform::TQuery* Q_Parametros = nullptr;

    void FormCreate(platform::TComponent* Sender);
    void FormDestroy(platform::TComponent* Sender);
    void FormShow(platform::TComponent* Sender);
    void MainTableBeforeOpen(platform::TDataSet* DataSet);
    void MainTableAfterOpen(platform::TDataSet* DataSet);
    void B_AlteraClick(platform::TComponent* Sender);
    void DBGrid1DblClick(platform::TComponent* Sender);
    // Closes and reopens the list.
    void SpeedButton1Click(platform::TComponent* Sender);

protected:
    void CreateComponents() override;
};

extern TF_Acerto* F_Acerto;
extern TF_AcertoDetalhe* F_AcertoDetalhe;
