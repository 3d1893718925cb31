#pragma once
// The daily quotes of a price index ("Movimento Índice Matéria-Prima"),
// listed for one index over a period, newest first. The index's segmentation
// decides whether quotes carry a purchase region.

#include "framework/TF_EntryGrid5.h"

#include <string>

namespace platform {
class TLabel;
class TNumEdit;
class TcxDateEdit;
class TcxGrid;
class TcxGridDBBandedColumn;
class TDataSet;
} // namespace platform

class TF_IndicePrecoMateriaPrimaMovimentoDetalhe;

class TF_IndicePrecoMateriaPrimaMovimento : public TF_EntryGrid5 {
public:
    using TF_EntryGrid5::TF_EntryGrid5;

    platform::TPanel* Panel_Filtro = nullptr;
    platform::TNumEdit* edtIndice = nullptr;
    platform::TSpeedButton* btnIndice = nullptr;
    platform::TLabel* lblDescricaoIndice = nullptr;
    platform::TcxDateEdit* edtDataInicial = nullptr;
    platform::TcxDateEdit* edtDataFinal = nullptr;
    platform::TcxGrid* cxGrid1 = nullptr;
    platform::TcxGridDBBandedColumn* colRegiao = nullptr;
    TF_IndicePrecoMateriaPrimaMovimentoDetalhe* F_IndicePrecoMateriaPrimaMovimentoDetalhe = nullptr;

    // The segmentation of the filter's index ("E" or "ER").
    std::string FSegmentar;

    void FormCreate(platform::TComponent* Sender);
    void FormShow(platform::TComponent* Sender);
    void FormDestroy(platform::TComponent* Sender);
    void B_NovoClick(platform::TComponent* Sender);
    void B_AlteraClick(platform::TComponent* Sender);
    void B_ExcluiClick(platform::TComponent* Sender);
    void B_LocalizaClick(platform::TComponent* Sender);
    void B_PrintClick(platform::TComponent* Sender);
    void btnIndiceClick(platform::TComponent* Sender);
    void edtIndiceExit(platform::TComponent* Sender);
    void edtDataExit(platform::TComponent* Sender);
    void MainTableAfterOpen(platform::TDataSet* DataSet);
    void MainTableAfterInsert(platform::TDataSet* DataSet);
    void MainTableBeforePost(platform::TDataSet* DataSet);

protected:
    void CreateComponents() override;

private:
    int Indice() const;
    void ExigeIndice();
    void Localiza();
};

extern TF_IndicePrecoMateriaPrimaMovimento* F_IndicePrecoMateriaPrimaMovimento;
