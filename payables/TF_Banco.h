#pragma once
// "Banco": the bank registry. Its edit window is made once, with the list, and
// edits the list's current row; the cheque layout, the boleto procedure and the
// field positions of the bank's bar code are kept per bank.

#include "framework/TF_EntryGrid5.h"

namespace platform {
class TDBGrid;
class TDataSet;
} // namespace platform

class TF_BancoDetalhe;

class TF_Banco : public TF_EntryGrid5 {
public:
    using TF_EntryGrid5::TF_EntryGrid5;

    platform::TDBGrid* DBGrid1 = nullptr;
    TF_BancoDetalhe* F_BancoDetalhe = nullptr;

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

extern TF_Banco* F_Banco;

// "Cadastrar Bancos": the bank list, created, shown modally and released.
void AbreCadastroBancos();
