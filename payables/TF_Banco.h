#pragma once
// "Banco": the bank registry. Its edit window is made once, with the list, and
// edits the list's current row; the cheque layout, the boleto procedure and the
// field positions of the bank's bar code are kept per bank.

#include "framework/TF_EntryGrid5.h"

#include "platform/core/Variant.h"

#include <string>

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

// A bank's default account is one of the bank's own branches: the account of
// that number there (the first by key), or none.
struct ContaCorrenteBanco {
    bool existe = false;
    platform::Variant sequencial_conta_corrente;
    std::string nome;
};
ContaCorrenteBanco ContaCorrenteDoBanco(const std::string& numeroConta, const platform::Variant& codigoBanco);

// The refusal of an account number that is not the bank's.
extern const char* const MensagemContaDeOutroBanco;
