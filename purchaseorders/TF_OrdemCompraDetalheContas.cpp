// The order detail's payee-accounts tab: the bank accounts into which the
// order is settled. Each row links one account of the entity bank-account
// register; adding one goes through the payee-account dialog, which records
// the account in the register (new or found) and as the property owner's
// supplier bank data, all stored at once. Removing a row removes only the link.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "framework/Componentes.h"
#include "helpers/U_TALPO.h"
#include "platform/core/Text.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "purchaseorders/ContaFavorecido.h"
#include "purchaseorders/OrdemCompraComum.h"
#include "purchaseorders/TF_OrdemCompra.h"
#include "purchaseorders/TF_OrdemCompraContaFavorecido.h"

using namespace platform;
using ordemcompra::AbreConsulta;
using ordemcompra::EmEdicaoOuInsercao;
using ordemcompra::ExecutaComando;
using ordemcompra::JanelaDoPasso;

namespace {

// Leaves through Abort after the message, so the row check that calls it stops at its first
// failure and nothing after that check runs.
[[noreturn]] void RecusaConta(const std::string& mensagem) {
    MessageDlg(mensagem, mtWarning, {mbOK});
    Abort();
}

// Null and blank text are treated alike, so an agency of "  " is refused as missing.
bool Vazio(const TField* field) { return field->IsNull() || Trim(field->AsString()).empty(); }

} // namespace

// Sets up the tab once: the button events, the query with its write statements, and the grid
// columns. The columns are added to those already in the grid, so a second call would show each of
// them twice.
void TF_OrdemCompraDetalhe::LigaContasBancarias() {
    btn_NovoContaBancaria->SetHint("Inclui Conta Bancária na Ordem de Compra");
    btn_ExcluiContaBancaria->SetHint("Exclui Conta Bancária da Ordem de Compra");
    btn_NovoContaBancaria->OnClick = [this](TComponent* s) { btn_NovoContaBancariaClick(s); };
    btn_ExcluiContaBancaria->OnClick = [this](TComponent* s) { btn_ExcluiContaBancariaClick(s); };

    // The account's details come from the register; only the link is stored.
    Q_AcertoContasBancarias->SQL().SetText(R"(select a.id_acerto_conta_bancaria, a.id_ordem_compra_gado,
       a.id_conta_corrente_entidade, c.codigo_banco, b.nome descricao, c.agencia, c.digito_agencia, c.conta,
       c.digito_conta, case when c.tipo_conta = '1' then 'Corrente' else 'Poupança' end tipo_conta, c.tipo,
       c.tipo_pessoa_favorecido, c.cnpj_cpf_favorecido, e.nome favorecido
  from talpo_pec.acerto_conta_bancaria a
  join talpo_pec.ordem_compra_gado o on o.id_ordem_compra_gado = a.id_ordem_compra_gado
  left join talpo_fin.conta_corrente_entidade c on c.id_conta_corrente_entidade = a.id_conta_corrente_entidade
  left join talpo_fin.banco b on b.codigo_banco = c.codigo_banco
  left join talpo_ven.entidade e on e.id_entidade = c.id_entidade
 where a.id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO
 order by a.id_acerto_conta_bancaria)");
    // Only the three link columns are written; bank, agency, document and the rest are read from
    // the register through the joins. The key is also in the set list, so the where clause uses
    // its old value to find the row as it was read.
    UPD_AcertoContasBancarias = framework::Gravacao(this, Q_AcertoContasBancarias, "UpdAcertoContasBancarias",
        R"(insert into talpo_pec.acerto_conta_bancaria (id_acerto_conta_bancaria, id_ordem_compra_gado,
  id_conta_corrente_entidade)
values (:id_acerto_conta_bancaria, :id_ordem_compra_gado, :id_conta_corrente_entidade))",
        R"(update talpo_pec.acerto_conta_bancaria
   set id_acerto_conta_bancaria = :id_acerto_conta_bancaria, id_ordem_compra_gado = :id_ordem_compra_gado,
       id_conta_corrente_entidade = :id_conta_corrente_entidade
 where id_acerto_conta_bancaria = :old_id_acerto_conta_bancaria)",
        "delete from talpo_pec.acerto_conta_bancaria where id_acerto_conta_bancaria = :old_id_acerto_conta_bancaria");
    // These two events carry the work of a new row: the first fills in the defaults, the second
    // turns the typed account into a register key before the link is stored.
    Q_AcertoContasBancarias->AfterInsert = [this](TDataSet* d) { Q_AcertoContasBancariasAfterInsert(d); };
    Q_AcertoContasBancarias->BeforePost = [this](TDataSet* d) { Q_AcertoContasBancariasBeforePost(d); };

    // The grid is for looking and selecting only. New rows are entered in the dialog, and
    // whole-row selection shows which link the delete button would remove.
    cxGrid3->SetReadOnly(true);
    cxGrid3->SetOptions(cxGrid3->Options() | dgRowSelect);
    // Pairs of query column and caption, in the order shown. Each first name must match a column
    // or alias of the query above.
    const std::pair<const char*, const char*> colunas[] = {
        {"codigo_banco", "Banco"}, {"descricao", "Descrição"}, {"agencia", "Agência"}, {"digito_agencia", "DV"},
        {"conta", "Conta"},        {"tipo_conta", "Tipo"},     {"cnpj_cpf_favorecido", "CNPJ/CPF"},
        {"favorecido", "Favorecido"}};
    for (const auto& [campo, titulo] : colunas) {
        TColumn* coluna = cxGrid3->Columns().Add();
        coluna->FieldName = campo;
        coluna->Title.Caption = titulo;
    }
}

// Closes the query before setting the order's number, so that opening it runs the select again for
// the current order and shows the stored rows.
void TF_OrdemCompraDetalhe::ReabreContasBancarias() {
    Q_AcertoContasBancarias->Close();
    Q_AcertoContasBancarias->ParamByName("ID_ORDEM_COMPRA_GADO")->SetAsFloat(IdOrdem());
    Q_AcertoContasBancarias->Open();
}

void TF_OrdemCompraDetalhe::btn_NovoContaBancariaClick(TComponent*) {
    if (!btn_NovoContaBancaria->Enabled()) return;
    // Reopens the list on every way out from here on, whether the dialog saved, was cancelled or
    // failed. The exception is caught inside because one leaving a destructor during unwinding
    // would end the program. Being declared first, this object is destroyed last, after the dialog
    // is gone.
    struct Reabre {
        TF_OrdemCompraDetalhe* janela;
        ~Reabre() {
            try {
                janela->ReabreContasBancarias();
            } catch (...) {
            }
        }
    } reabre{this};
    // A row already being entered or edited is kept for the dialog instead of starting another.
    // Otherwise the query is opened if needed and Insert triggers the defaults.
    if (!EmEdicaoOuInsercao(Q_AcertoContasBancarias)) {
        if (!Q_AcertoContasBancarias->Active()) ReabreContasBancarias();
        Q_AcertoContasBancarias->Insert();
    }
    JanelaDoPasso<TF_OrdemCompraContaFavorecido> janela(NewForm<TF_OrdemCompraContaFavorecido>(this));
    // The global pointer lets the check before the post reach the open dialog, which writes the
    // supplier's bank data.
    F_OrdemCompraContaFavorecido = janela.get();
    // Declared after the window, so it is destroyed before it: the pointer is cleared first and
    // does not point at a dialog that has gone.
    struct Esquece {
        ~Esquece() { F_OrdemCompraContaFavorecido = nullptr; }
    } esquece;
    janela->ShowModal();
}

// Deletes the selected link after a confirmation. The account itself stays in the register,
// because the delete statement touches only the link table.
void TF_OrdemCompraDetalhe::btn_ExcluiContaBancariaClick(TComponent*) {
    if (!Q_AcertoContasBancarias->Active() || Q_AcertoContasBancarias->IsEmpty()) return;
    if (MessageDlg("Deseja reamlmente excluir a conta bancária do favorecido selecionada?", mtConfirmation,
                   {mbYes, mbNo}) != mrYes)
        return;
    // The three calls belong in this order: Delete marks the row in the dataset, ApplyUpdates
    // sends the delete statement to the database, and CommitUpdates clears the pending change. If
    // applying fails with an exception, the change is not marked as done.
    Q_AcertoContasBancarias->Delete();
    Q_AcertoContasBancarias->ApplyUpdates();
    Q_AcertoContasBancarias->CommitUpdates();
}

// Fills the link's key and order, and also the payee fields that the dialog starts from. Those
// payee fields are not in the link's insert statement; they reach the database through the
// register when the row is posted.
void TF_OrdemCompraDetalhe::Q_AcertoContasBancariasAfterInsert(TDataSet* DataSet) {
    TDataSet& conta = *DataSet;
    conta.FieldByName("ID_ACERTO_CONTA_BANCARIA")
        ->SetAsFloat(u_talpo::ProximoSequencial("TALPO_PEC.SQ_acerto_conta_bancaria"));
    conta.FieldByName("ID_ORDEM_COMPRA_GADO")->SetValue(Ordem().FieldByName("Número Ordem Compra")->AsVariant());
    conta.FieldByName("FAVORECIDO")->SetValue(Ordem().FieldByName("PECUARISTA")->AsVariant());
    auto entidade = AbreConsulta("select cpf_cnpj from talpo_ven.entidade where codigo_entidade = :CODIGO",
                                 {{"CODIGO", Ordem().FieldByName("Código Pecuarista")->AsVariant()}});
    // When no entity has the rancher's code, the document stays blank; the checks before the post
    // do not require it.
    if (!entidade->IsEmpty()) conta.FieldByName("CNPJ_CPF_FAVORECIDO")->SetValue(entidade->FieldByName("cpf_cnpj")->AsVariant());
    // The code "1" is the current account, which the query shows as "Corrente". A new row thus
    // holds a code where a row read from the database holds the text, and TipoContaGravado settles
    // the value to be stored.
    conta.FieldByName("TIPO_CONTA")->SetAsString("1");
    conta.FieldByName("TIPO_PESSOA_FAVORECIDO")->SetAsString("J");
}

// Checks the row, finds or records its account in the owner's register,
// links it, and writes it as the owner's supplier bank data.
void TF_OrdemCompraDetalhe::Q_AcertoContasBancariasBeforePost(TDataSet* DataSet) {
    TDataSet& conta = *DataSet;
    auto banco = AbreConsulta("select 1 from talpo_fin.banco where codigo_banco = :CODIGO_BANCO",
                              {{"CODIGO_BANCO", conta.FieldByName("CODIGO_BANCO")->AsVariant()}});
    // A blank code and a code missing from the bank table lead to the same message.
    if (Vazio(conta.FieldByName("CODIGO_BANCO")) || banco->IsEmpty())
        RecusaConta("ATENÇÃO: Banco Inexistente ou não informado! ");
    if (Vazio(conta.FieldByName("FAVORECIDO"))) RecusaConta("ATENÇÃO: Nome do Favorecido não informado! ");
    if (Vazio(conta.FieldByName("AGENCIA"))) RecusaConta("ATENÇÃO: Agência do Favorecido não informada! ");
    if (Vazio(conta.FieldByName("CONTA"))) RecusaConta("ATENÇÃO: Conta Corrente do Favorecido não informada! ");

    const Variant proprietario = Ordem().FieldByName("ID_ENTIDADE_PROPRIETARIO")->AsVariant();
    const double chave = ContaDoRegistro(conta, proprietario);
    if (chave > 0) conta.FieldByName("ID_CONTA_CORRENTE_ENTIDADE")->SetAsFloat(chave);

    // The supplier data is written by the dialog, so a post made while no dialog is open skips
    // this step and still updates the register.
    if (F_OrdemCompraContaFavorecido)
        F_OrdemCompraContaFavorecido->GravaDadosBancariosFornecedor(conta, proprietario.AsFloat());
    // The person type goes to the owner's register accounts (the register
    // holds entity ids, so the owner's id, not the rancher's code).
    ExecutaComando(R"(update talpo_fin.conta_corrente_entidade
   set tipo_pessoa_favorecido = :TIPO_PESSOA
 where id_entidade = :ID_ENTIDADE)",
                   {{"TIPO_PESSOA", conta.FieldByName("TIPO_PESSOA_FAVORECIDO")->AsVariant()},
                    {"ID_ENTIDADE", proprietario}});
}

// The key of the owner's register account with the row's bank, account and
// agency; a new active account when there is none.
double TF_OrdemCompraDetalhe::ContaDoRegistro(TDataSet& Conta, const Variant& Proprietario) {
    // The ordering makes the choice stable if the register holds the account more than once: with
    // keys 7 and 12 the first row is 7, and 7 is linked each time.
    auto existente = AbreConsulta(R"(select c.id_conta_corrente_entidade
  from talpo_fin.conta_corrente_entidade c
 where c.id_entidade = :ID_ENTIDADE
   and c.codigo_banco = :CODIGO_BANCO
   and c.conta = :CONTA
   and c.agencia = :AGENCIA
 order by c.id_conta_corrente_entidade)",
                                  {{"ID_ENTIDADE", Proprietario},
                                   {"CODIGO_BANCO", Conta.FieldByName("CODIGO_BANCO")->AsVariant()},
                                   {"CONTA", Conta.FieldByName("CONTA")->AsVariant()},
                                   {"AGENCIA", Conta.FieldByName("AGENCIA")->AsVariant()}});
    const TField* documento = Conta.FieldByName("CNPJ_CPF_FAVORECIDO");
    if (!existente->IsEmpty()) {
        const double chave = existente->FieldByName("id_conta_corrente_entidade")->AsFloat();
        // Only a filled-in document replaces the stored one; the other details of an account
        // already in the register are left as they are.
        if (!Vazio(documento))
            ExecutaComando(R"(update talpo_fin.conta_corrente_entidade
   set cnpj_cpf_favorecido = :DOCUMENTO
 where id_conta_corrente_entidade = :CHAVE)",
                           {{"DOCUMENTO", documento->AsVariant()}, {"CHAVE", Variant(chave)}});
        return chave;
    }
    // The key is drawn before the insert because it is needed twice, for the new register row and
    // as the result that the caller puts in the link.
    const double chave = u_talpo::ProximoSequencial("TALPO_FIN.SQ_CONTA_CORRENTE_ENTIDADE");
    // The chosen account type is stored, so the grid shows what was chosen.
    ExecutaComando(R"(insert into talpo_fin.conta_corrente_entidade (id_conta_corrente_entidade, codigo_banco,
  id_entidade, conta, agencia, nome, ativa, cnpj_cpf_favorecido, tipo_pessoa_favorecido, digito_agencia, digito_conta,
  tipo_conta)
values (:CHAVE, :CODIGO_BANCO, :ID_ENTIDADE, :CONTA, :AGENCIA, :NOME, 1, :DOCUMENTO, :TIPO_PESSOA, :DIGITO_AGENCIA,
  :DIGITO_CONTA, :TIPO_CONTA))",
                   {{"CHAVE", Variant(chave)},
                    {"CODIGO_BANCO", Conta.FieldByName("CODIGO_BANCO")->AsVariant()},
                    {"ID_ENTIDADE", Proprietario},
                    {"CONTA", Conta.FieldByName("CONTA")->AsVariant()},
                    {"AGENCIA", Conta.FieldByName("AGENCIA")->AsVariant()},
                    {"NOME", Conta.FieldByName("FAVORECIDO")->AsVariant()},
                    {"DOCUMENTO", documento->AsVariant()},
                    {"TIPO_PESSOA", Conta.FieldByName("TIPO_PESSOA_FAVORECIDO")->AsVariant()},
                    {"DIGITO_AGENCIA", Conta.FieldByName("DIGITO_AGENCIA")->AsVariant()},
                    {"DIGITO_CONTA", Conta.FieldByName("DIGITO_CONTA")->AsVariant()},
                    {"TIPO_CONTA", Variant(ordemcompra::TipoContaGravado(Conta.FieldByName("TIPO_CONTA")->AsString()))}});
    return chave;
}
