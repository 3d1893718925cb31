#pragma once
// The raw-material price indexes ("Índice de Preços Compra Matéria-Prima"):
// each index is quoted per state ("E") or per state and purchase region
// ("ER"). Its edit window is made once and serves every New, Change and Delete.

#include "framework/TF_EntryGrid5.h"

namespace platform {
class TDBGrid;
class TDataSet;
} // namespace platform

class TF_IndicePrecoMateriaPrimaDetalhe;

class TF_IndicePrecoMateriaPrima : public TF_EntryGrid5 {
public:
    using TF_EntryGrid5::TF_EntryGrid5;

    platform::TDBGrid* DBGrid1 = nullptr;
    TF_IndicePrecoMateriaPrimaDetalhe* F_IndicePrecoMateriaPrimaDetalhe = nullptr;

    void FormCreate(platform::TComponent* Sender);
    void FormDestroy(platform::TComponent* Sender);
    void B_NovoClick(platform::TComponent* Sender);
    void B_AlteraClick(platform::TComponent* Sender);
    void B_ExcluiClick(platform::TComponent* Sender);
    void B_LocalizaClick(platform::TComponent* Sender);
    void B_PrintClick(platform::TComponent* Sender);
    void DBGrid1DblClick(platform::TComponent* Sender);
    void MainTableAfterInsert(platform::TDataSet* DataSet);
    void MainTableBeforePost(platform::TDataSet* DataSet);

protected:
    void CreateComponents() override;
};

extern TF_IndicePrecoMateriaPrima* F_IndicePrecoMateriaPrima;
