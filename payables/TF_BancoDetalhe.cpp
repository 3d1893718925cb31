/*
 * Shows one bank's row and maintains the boleto field positions stored under its code. FormShow
 * attaches the inherited MainTable to the bank edits and then opens Q_ConfigBoleto for that row's
 * code, so the grid depends on MainTable standing on the right bank. Add, change and delete first
 * go through GravaBanco and then hand Q_ConfigBoleto to F_BancoConfigBoleto, which lives as long
 * as the window. The copy, boleto and cheque dialogs are created on a click and freed when it
 * ends. An account number, typed or picked, is checked against the bank in edtContaExit.
 */
#include "payables/TF_BancoDetalhe.h"
#include "payables/TF_Banco.h"
#include "payables/TF_BancoConfigBoleto.h"
#include "payables/TF_BancoCopiaConfigBoleto.h"
#include "payables/TF_BancoDetalheCheque.h"
#include "payables/TF_BancoNomeProcedureBoleto.h"

#include "framework/Componentes.h"
#include "framework/FormRotinas.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "helpers/U_TALPO.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"

#include <memory>

using namespace platform;

// The base call comes first because PopupMenu2, Adiciona1, Modifica1 and Exclui1 are inherited and
// are used further down. Buttons and menu items share the same handlers, and the grid's double
// click runs the change handler.
void TF_BancoDetalhe::CreateComponents() {
    TF_DetailGrid5::CreateComponents();
    SetName("F_BancoDetalhe");
    SetCaption("Banco Detalhe");
    // No dataset yet: MainTable is attached in FormShow, and the bank edits have nothing to show
    // until then.
    DS_Banco = framework::Fonte(this, "DS_Banco", nullptr);
    Panel1 = framework::Painel(this, this, "Panel1");
    Panel1->SetAlign(alTop);
    framework::Rotulo(this, Panel1, "Label1", "Banco");
    DBEdit1 = framework::Campo<TDBEdit>(this, Panel1, "DBEdit1", DS_Banco, "CODIGO_BANCO");
    framework::Rotulo(this, Panel1, "Label2", "Nome");
    DBEdit2 = framework::Campo<TDBEdit>(this, Panel1, "DBEdit2", DS_Banco, "NOME");
    DBEdit2->SetCharCase(ecUpperCase);
    framework::Rotulo(this, Panel1, "Label3", "Página Web");
    DBEdit3 = framework::Campo<TDBEdit>(this, Panel1, "DBEdit3", DS_Banco, "HOME_PAGE");
    framework::Rotulo(this, Panel1, "Label4", "Conta Corrente Default");
    edtConta = framework::Campo<TDBEdit>(this, Panel1, "edtConta", DS_Banco, "NUMERO_CONTA");
    b_conta = framework::Botao(this, Panel1, "b_conta", "...", "Pesquisa Número das Contas");
    DBTextConta = framework::Campo<TDBText>(this, Panel1, "DBTextConta", DS_Banco, "NOME_CONTA_CORRENTE");

    PageControl1 = framework::Paginas(this, this, "PageControl1");
    PageControl1->SetAlign(alClient);
    TabSheet1 = framework::Aba(this, PageControl1, "TabSheet1", "Pagamento Eletrônico");
    TabSheet2 = framework::Aba(this, PageControl1, "TabSheet2", "Modelos");
    TPanel* botoes = framework::Painel(this, TabSheet1, "Panel2");
    botoes->SetAlign(alTop);
    SpeedButton2 = framework::Botao(this, botoes, "SpeedButton2", "Adiciona");
    SpeedButton3 = framework::Botao(this, botoes, "SpeedButton3", "Modifica");
    SpeedButton4 = framework::Botao(this, botoes, "SpeedButton4", "Exclui");
    SpeedButton6 = framework::Botao(this, botoes, "SpeedButton6", "Cópia", "Cópia");
    Q_ConfigBoleto = framework::Consulta(this, "Q_ConfigBoleto", R"(SELECT C.*
  FROM TALPO_FIN.V_CONFIG_BOLETO C
 WHERE C.CODIGO_BANCO = :CODIGO_BANCO
 ORDER BY C.TIPO, C.ORDEM)");
    // Rows are read from the view V_CONFIG_BOLETO but written to the table CONFIG_BOLETO. Change
    // and delete find the row by the key it had when it was read (:OLD_). A new stored column has
    // to be added to both the INSERT and the UPDATE.
    Upd_ConfigBoleto = framework::Gravacao(
        this, Q_ConfigBoleto, "Upd_ConfigBoleto",
        "INSERT INTO TALPO_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ORDEM, CODIGO_BANCO, NOME_CAMPO, POSICAO, TAMANHO, "
        "DESCRICAO, TIPO) VALUES (:SEQUENCIAL_CONFIG_BOLETO, :ORDEM, :CODIGO_BANCO, :NOME_CAMPO, :POSICAO, :TAMANHO, "
        ":DESCRICAO, :TIPO)",
        "UPDATE TALPO_FIN.CONFIG_BOLETO SET ORDEM = :ORDEM, CODIGO_BANCO = :CODIGO_BANCO, NOME_CAMPO = :NOME_CAMPO, "
        "POSICAO = :POSICAO, TAMANHO = :TAMANHO, DESCRICAO = :DESCRICAO, TIPO = :TIPO "
        "WHERE SEQUENCIAL_CONFIG_BOLETO = :OLD_SEQUENCIAL_CONFIG_BOLETO",
        "DELETE FROM TALPO_FIN.CONFIG_BOLETO WHERE SEQUENCIAL_CONFIG_BOLETO = :OLD_SEQUENCIAL_CONFIG_BOLETO");
    DS_ConfigBoleto = framework::Fonte(this, "DS_ConfigBoleto", Q_ConfigBoleto);
    DBGrid1 = framework::Grade(this, TabSheet1, "DBGrid1", DS_ConfigBoleto,
                               {{"ORDEM", "Ordem"},
                                {"DESCRICAO", "Descrição"},
                                {"NOME_CAMPO", "Campo"},
                                {"POSICAO", "Posição"},
                                {"TAMANHO", "Tamanho"},
                                {"TIPO", "Tipo"}});
    B_Cheque = framework::Botao(this, TabSheet2, "B_Cheque", "C&heque");
    B_Boleto = framework::Botao(this, TabSheet2, "B_Boleto", "&Boleto");
    DBGrid1->SetPopupMenu(PopupMenu2);

    b_conta->OnClick = [this](TComponent* s) { b_contaClick(s); };
    edtConta->OnExit = [this](TComponent* s) { edtContaExit(s); };
    framework::F3Pesquisa(edtConta, b_conta);
    SpeedButton2->OnClick = [this](TComponent* s) { SpeedButton2Click(s); };
    SpeedButton3->OnClick = [this](TComponent* s) { SpeedButton3Click(s); };
    SpeedButton4->OnClick = [this](TComponent* s) { SpeedButton4Click(s); };
    SpeedButton6->OnClick = [this](TComponent* s) { SpeedButton6Click(s); };
    DBGrid1->OnDblClick = [this](TComponent* s) { SpeedButton3Click(s); };
    Adiciona1->OnClick = [this](TComponent* s) { SpeedButton2Click(s); };
    Modifica1->OnClick = [this](TComponent* s) { SpeedButton3Click(s); };
    Exclui1->OnClick = [this](TComponent* s) { SpeedButton4Click(s); };
    B_Cheque->OnClick = [this](TComponent* s) { B_ChequeClick(s); };
    B_Boleto->OnClick = [this](TComponent* s) { B_BoletoClick(s); };
    Q_ConfigBoleto->AfterInsert = [this](TDataSet* d) { Q_ConfigBoletoAfterInsert(d); };
    OnCreate = [this](TComponent* s) { FormCreate(s); };
    OnDestroy = [this](TComponent* s) { FormDestroy(s); };
    OnShow = [this](TComponent* s) { FormShow(s); };
}

void TF_BancoDetalhe::FormCreate(TComponent* Sender) {
    TF_DetailGrid5::FormCreate(Sender);
    // One position form is created here and reused by the add, change and delete buttons until
    // FormDestroy frees it.
    F_BancoConfigBoleto = NewForm<TF_BancoConfigBoleto>(this);
}

void TF_BancoDetalhe::FormDestroy(TComponent*) { FreeAndNil(F_BancoConfigBoleto); }

void TF_BancoDetalhe::FormShow(TComponent* Sender) {
    // Must precede ShowModal's first display of data: CreateComponents left DS_Banco without a
    // dataset.
    DS_Banco->SetDataSet(MainTable);
    TF_DetailGrid5::FormShow(Sender);
    AbreConfigBoleto();
    PageControl1->SetActivePage(TabSheet1);
}

void TF_BancoDetalhe::AbreConfigBoleto() {
    // The query is closed so that the new bank code takes effect on opening. A row without a code
    // binds null, which equals nothing in SQL, so the grid comes up empty.
    Q_ConfigBoleto->Close();
    Q_ConfigBoleto->ParamByName("CODIGO_BANCO")->SetValue(MainTable->FieldByName("CODIGO_BANCO")->AsVariant());
    Q_ConfigBoleto->Open();
}

// ---- The default account -------------------------------------------------------------

void TF_BancoDetalhe::b_contaClick(TComponent*) {
    if (edtConta->CanFocus()) edtConta->SetFocus();
    // The bank code as a number: only digits reach the statement.
    const int64_t banco = StrToIntDef(Trim(DBEdit1->Text()), 0);
    // The account has no bank code of its own in this statement: the bank is reached through the
    // account's agency. Text that is not a number becomes 0, so the statement stays valid.
    const Variant conta = F_PesquisaGlobal5->Open(
        "SELECT C.NOME \"Conta Corrente\", C.NUMERO_CONTA \"Número Conta\" FROM TALPO_FIN.CONTA_CORRENTE C "
        "JOIN TALPO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA WHERE A.CODIGO_BANCO = " +
            std::to_string(banco),
        2, 1, 1, pgWordSearch, "");
    if (conta.IsNull()) return;
    // The field can be set only on a row in edit or insert, and edtContaExit returns at once for a
    // row that is in neither state.
    if (!framework::EmEdicao(MainTable)) MainTable->Edit();
    MainTable->FieldByName("NUMERO_CONTA")->SetAsVariant(conta);
    // A picked account goes through the same check as a typed one, which also fills in the
    // account's name.
    edtContaExit(edtConta);
}

void TF_BancoDetalhe::edtContaExit(TComponent*) {
    if (!MainTable || !framework::EmEdicao(MainTable)) return;
    const std::string numero = Trim(MainTable->FieldByName("NUMERO_CONTA")->AsString());
    // An empty number skips the lookup and gives an empty name, so clearing the account also
    // clears NOME_CONTA_CORRENTE and is accepted without a message.
    const ContaCorrenteBanco conta =
        numero.empty() ? ContaCorrenteBanco{} : ContaCorrenteDoBanco(numero, MainTable->FieldByName("CODIGO_BANCO")->AsVariant());
    MainTable->FieldByName("NOME_CONTA_CORRENTE")->SetAsString(conta.nome);
    if (numero.empty() || conta.existe) return;
    MessageDlg(MensagemContaDeOutroBanco, mtError, {mbOK}, 0);
    if (edtConta->CanFocus()) edtConta->SetFocus();
    // Abort raises an exception, so the caller of this handler stops too; b_contaClick reaches
    // this point through its direct call.
    Abort();
}

// ---- Field positions -------------------------------------------------------------------

void TF_BancoDetalhe::GravaBanco() {
    // A row that is merely being browsed has nothing to save and stays as it is.
    if (!framework::EmEdicao(MainTable)) return;
    ExecutaOnExit();
    // The bank is stored before the caller goes on to positions that carry its code, which matters
    // most for a bank still being inserted.
    Grava();
    // Back into edit, so the user can go on typing in the bank's fields after the position or
    // model dialog closes.
    MainTable->Edit();
}

void TF_BancoDetalhe::SpeedButton2Click(TComponent*) {
    GravaBanco();
    // Opened again after the save because the bank code may have just been typed or changed; the
    // new position must join the rows of the current code.
    AbreConfigBoleto();
    F_BancoConfigBoleto->NovoRegistro(Q_ConfigBoleto);
}

void TF_BancoDetalhe::SpeedButton3Click(TComponent*) {
    // Change needs a current position. Unlike the add button, this handler does not reopen the
    // query after saving: that would move the cursor to the first row and change another position
    // than the one chosen.
    if (!Q_ConfigBoleto->Active() || Q_ConfigBoleto->IsEmpty()) return;
    GravaBanco();
    F_BancoConfigBoleto->AlteraRegistro(Q_ConfigBoleto);
}

void TF_BancoDetalhe::SpeedButton4Click(TComponent*) {
    // Same rule as for change: with no current row there is nothing to delete, and the query stays
    // open so the chosen row remains current.
    if (!Q_ConfigBoleto->Active() || Q_ConfigBoleto->IsEmpty()) return;
    GravaBanco();
    F_BancoConfigBoleto->ExcluiRegistro(Q_ConfigBoleto, true, 0);
}

// A new position comes after every other of the table (all banks); the first ever is 1.
void TF_BancoDetalhe::Q_ConfigBoletoAfterInsert(TDataSet* DataSet) {
    // The key is drawn as soon as the row is created, before the user fills in the other fields.
    DataSet->FieldByName("SEQUENCIAL_CONFIG_BOLETO")->SetAsFloat(u_talpo::ProximoSequencial("TALPO_FIN.SQ_CONFIG_BOLETO"));
    DataSet->FieldByName("TIPO")->SetAsInteger(0);
    // Taken from the bank on screen, so the new row matches the filter of Q_ConfigBoleto and is
    // found again on the next opening.
    DataSet->FieldByName("CODIGO_BANCO")->SetAsVariant(MainTable->FieldByName("CODIGO_BANCO")->AsVariant());
    // With 40 as the highest ORDEM this gives 41. On an empty table MAX is null, COALESCE turns it
    // into 0 and the result is 1.
    auto ordem = framework::NovaConsulta(this, "SELECT COALESCE(MAX(ORDEM), 0) + 1 FROM TALPO_FIN.CONFIG_BOLETO");
    ordem->Open();
    DataSet->FieldByName("ORDEM")->SetAsVariant(ordem->Fields(0)->AsVariant());
}

void TF_BancoDetalhe::SpeedButton6Click(TComponent*) {
    // The dialog has this window as owner, but the pointer frees it at the end of the click, even
    // when ShowModal throws; otherwise a dialog would pile up with every click.
    std::unique_ptr<TF_BancoCopiaConfigBoleto, void (*)(TComponent*)> copia(NewForm<TF_BancoCopiaConfigBoleto>(this),
                                                                              [](TComponent* c) { Free(c); });
    copia->Origem(MainTable->FieldByName("CODIGO_BANCO")->AsString(), MainTable->FieldByName("NOME")->AsString());
    copia->ShowModal();
}

// ---- Models -------------------------------------------------------------------------------

void TF_BancoDetalhe::B_BoletoClick(TComponent*) {
    GravaBanco();
    std::unique_ptr<TF_BancoNomeProcedureBoleto, void (*)(TComponent*)> janela(
        NewForm<TF_BancoNomeProcedureBoleto>(this), [](TComponent* c) { Free(c); });
    // The dialog builds its own DS_Banco without a dataset, so this must come before ShowModal. It
    // then edits the very row shown here, not a copy.
    janela->DS_Banco->SetDataSet(MainTable);
    janela->ShowModal();
}

void TF_BancoDetalhe::B_ChequeClick(TComponent*) {
    GravaBanco();
    std::unique_ptr<TF_BancoDetalheCheque, void (*)(TComponent*)> janela(NewForm<TF_BancoDetalheCheque>(this),
                                                                          [](TComponent* c) { Free(c); });
    // As for the boleto dialog, the shared row has to be attached before the window opens; the
    // cheque window passes it on to its own dialogs.
    janela->DS_Banco->SetDataSet(MainTable);
    janela->ShowModal();
}
