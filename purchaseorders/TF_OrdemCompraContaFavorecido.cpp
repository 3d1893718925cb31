/*
 * Edits one payee bank account directly in the order detail's dataset, so the dialog holds no copy
 * of the data. FormShow attaches that dataset to the controls, and the user then types the account
 * or picks a registered one, which is copied into the row field by field. Saving checks the
 * account against the owner's supplier record, posts the row, sends it to the database and closes;
 * leaving any other way cancels the pending row. The person type drives the document label and
 * mask throughout. A separate method copies an account into the owner's supplier row, whose own
 * post event writes it to the database.
 */
#include "purchaseorders/TF_OrdemCompraContaFavorecido.h"

#include "framework/AoSair.h"
#include "framework/Componentes.h"
#include "framework/FormRotinas.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "helpers/U_TALPO.h"
#include "platform/core/Text.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "purchaseorders/ContaFavorecido.h"
#include "purchaseorders/OrdemCompraComum.h"
#include "purchaseorders/TF_OrdemCompra.h"
#include "purchaseorders/TF_OrdemCompraDetalhe.h"

using namespace platform;
using framework::Campo;
using ordemcompra::AbreConsulta;
using ordemcompra::EmEdicaoOuInsercao;

TF_OrdemCompraContaFavorecido* F_OrdemCompraContaFavorecido = nullptr;

namespace {

// The document mask of a person type ("J" a company, else a person).
std::string MascaraDocumento(const std::string& TipoPessoa) {
    // Only "J" selects the company mask; "F", an empty type or another value gets the person's
    // mask.
    return u_talpo::ValorConfiguracao(TipoPessoa == "J" ? "MASCARA_CNPJ" : "MASCARA_CPF").AsString();
}

// Builds a radio group whose captions and stored values are parallel lists: the caption at
// position n stores the value at position n. The order of itens therefore also fixes ItemIndex.
TDBRadioGroup* Opcoes(TComponent* owner, TWinControl* parent, const char* name, TDataSource* source, const char* field,
                      const char* caption, std::initializer_list<std::pair<const char*, const char*>> itens) {
    auto* grupo = Campo<TDBRadioGroup>(owner, parent, name, source, field, caption);
    for (const auto& [texto, valor] : itens) {
        grupo->Items.Add(texto);
        grupo->Values.Add(valor);
    }
    return grupo;
}

} // namespace

void TF_OrdemCompraContaFavorecido::CreateComponents() {
    TF_Global_Form5::CreateComponents();
    SetName("F_OrdemCompraContaFavorecido");
    SetCaption("Contas Bancárias do Favorecido");
    SetKeyPreview(true);
    B_Grava = framework::CriaBotao(this, ToolBar1, "B_Grava", "&Grava", "Gravar e fechar a tela");
    B_Grava->SetTag(1);
    B_Sair = framework::CriaBotao(this, ToolBar1, "B_Sair", "&Sair", "Fechar a janela");
    B_Sair->SetTag(2);

    // Created without a dataset, since the row to edit belongs to the order detail. FormShow
    // connects it.
    DS_Conta = framework::Fonte(this, "DS_Conta", nullptr);
    GroupBox1 = framework::Grupo(this, this, "GroupBox1", " Favorecido ");
    GroupBox1->SetAlign(alClient);
    framework::Rotulo(this, GroupBox1, "Label1", "Favorecido");
    DBEdit2 = Campo<TDBEdit>(this, GroupBox1, "DBEdit2", DS_Conta, "FAVORECIDO");
    DBEdit2->SetCharCase(ecUpperCase);
    framework::Rotulo(this, GroupBox1, "Label2", "Banco");
    DBEdit3 = Campo<TDBEdit>(this, GroupBox1, "DBEdit3", DS_Conta, "CODIGO_BANCO");
    SpeedButton12 = framework::Botao(this, GroupBox1, "SpeedButton12", "", "Pesquisa Bancos");
    DBText1 = Campo<TDBText>(this, GroupBox1, "DBText1", DS_Conta, "DESCRICAO");
    framework::Rotulo(this, GroupBox1, "Label3", "Agência");
    DBEdit4 = Campo<TDBEdit>(this, GroupBox1, "DBEdit4", DS_Conta, "AGENCIA");
    DBEdit8 = Campo<TDBEdit>(this, GroupBox1, "DBEdit8", DS_Conta, "DIGITO_AGENCIA");
    framework::Rotulo(this, GroupBox1, "Label4", "Conta Corrente");
    DBEdit5 = Campo<TDBEdit>(this, GroupBox1, "DBEdit5", DS_Conta, "CONTA");
    DBEdit9 = Campo<TDBEdit>(this, GroupBox1, "DBEdit9", DS_Conta, "DIGITO_CONTA");
    DBRadioGroup1 = Opcoes(this, GroupBox1, "DBRadioGroup1", DS_Conta, "TIPO_CONTA", "Tipo de Conta",
                           {{"Conta Corrente", "1"}, {"Conta Poupança", "2"}});
    // The order matters: "F" sits at index 1, which is the index rdgTipoFavorecidoClick tests for.
    rdgTipoFavorecido = Opcoes(this, GroupBox1, "rdgTipoFavorecido", DS_Conta, "TIPO_PESSOA_FAVORECIDO", "Tipo Pessoa",
                               {{"Pessoa Jurídica", "J"}, {"Pessoa Física", "F"}});
    Label14 = framework::Rotulo(this, GroupBox1, "Label14", "CNPJ");
    edtCnpjCpf = Campo<TDBEdit>(this, GroupBox1, "edtCnpjCpf", DS_Conta, "CNPJ_CPF_FAVORECIDO");
    SpeedButton3 = framework::Botao(this, GroupBox1, "SpeedButton3", "", "Pesquisa Bancos");

    Q_Fornecedor = framework::Consulta(this, "Q_Fornecedor", R"(select f.id_entidade, f.codigo_banco, f.codigo_agencia,
       f.digito_agencia, f.conta_corrente_fornecedor, f.digito_conta_corrente, f.tipo_conta
  from talpo_mat.fornecedor f
 where f.id_entidade = :ID_ENTIDADE)");
    // The row is matched on the key as it was read (old_id_entidade), and only the bank columns
    // are written.
    UPD_Fornecedor = framework::Gravacao(this, Q_Fornecedor, "UPD_Fornecedor", "",
                                         R"(update talpo_mat.fornecedor
   set codigo_banco = :codigo_banco, codigo_agencia = :codigo_agencia, digito_agencia = :digito_agencia,
       conta_corrente_fornecedor = :conta_corrente_fornecedor, digito_conta_corrente = :digito_conta_corrente,
       tipo_conta = :tipo_conta
 where id_entidade = :old_id_entidade)",
                                         "");
    Q_Aux = framework::Consulta(this, "Q_Aux", "select mascara_cnpj, mascara_cpf from talpo.config_talpo");

    OnShow = [this](TComponent* s) { FormShow(s); };
    OnKeyPress = [this](TComponent* s, char& k) { FormKeyPress(s, k); };
    OnClose = [this](TComponent* s, TCloseAction& a) { FormClose(s, a); };
    B_Grava->OnClick = [this](TComponent* s) { B_GravaClick(s); };
    B_Sair->OnClick = [this](TComponent* s) { B_SairClick(s); };
    SpeedButton12->OnClick = [this](TComponent* s) { SpeedButton12Click(s); };
    DBEdit3->OnExit = [this](TComponent* s) { DBEdit3Exit(s); };
    DBEdit3->OnKeyDown = [this](TComponent* s, Word& k, TShiftState sh) { DBEdit3KeyDown(s, k, sh); };
    SpeedButton3->OnClick = [this](TComponent* s) { SpeedButton3Click(s); };
    rdgTipoFavorecido->OnClick = [this](TComponent* s) { rdgTipoFavorecidoClick(s); };
    // Posting only changes the cached row, so this handler is what carries the change to the
    // database.
    Q_Fornecedor->AfterPost = [this](TDataSet* d) { Q_FornecedorAfterPost(d); };
    Q_Fornecedor->AfterDelete = [this](TDataSet* d) { Q_FornecedorAfterDelete(d); };
}

// Looked up on each call through the detail window's global pointer, so that window must exist.
// The dataset belongs to the detail, and edits made here show there at once.
TDataSet& TF_OrdemCompraContaFavorecido::Conta() const { return *F_OrdemCompraDetalhe->Q_AcertoContasBancarias; }

void TF_OrdemCompraContaFavorecido::FormShow(TComponent*) {
    // The dataset goes first: the person type shown by the radio group comes from the row, and the
    // label and mask set next depend on it.
    DS_Conta->SetDataSet(&Conta());
    rdgTipoFavorecidoClick(rdgTipoFavorecido);
    // Focusing a control that cannot take it raises an error, hence the check.
    if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
    u_talpo::OrganizaToolBar(ToolBar1);
}

void TF_OrdemCompraContaFavorecido::FormKeyPress(TComponent*, char& Key) { framework::NavegaEnter(*this, Key, true); }

// However the dialog closes, an unsaved row is dropped.
void TF_OrdemCompraContaFavorecido::FormClose(TComponent*, TCloseAction&) {
    // The detail is tested first because Conta() goes through it. After a successful save the row
    // is no longer being edited, so nothing is cancelled.
    if (F_OrdemCompraDetalhe && EmEdicaoOuInsercao(&Conta())) Conta().Cancel();
}

void TF_OrdemCompraContaFavorecido::B_SairClick(TComponent*) {
    if (EmEdicaoOuInsercao(&Conta())) Conta().Cancel();
    Close();
}

void TF_OrdemCompraContaFavorecido::B_GravaClick(TComponent*) {
    TDataSet& conta = Conta();
    // The account is checked against the supplier record of the property's owner, who may not be
    // the payee named in the row.
    const double proprietario = F_OrdemCompra->MainTable->FieldByName("ID_ENTIDADE_PROPRIETARIO")->AsFloat();
    if (!ordemcompra::ValidaContaFavorecido(proprietario, conta.FieldByName("CODIGO_BANCO")->AsFloat(),
                                            conta.FieldByName("AGENCIA")->AsString(),
                                            conta.FieldByName("CONTA")->AsString())) {
        Application->MessageBox("Atenção! Conta Corrente do Favorecido esta Inativa no Cadastro de Fornecedor! Não pode "
                                "ser utilizada, por favor verifique.",
                                "Atenção", MB_OK | MB_ICONWARNING);
        // The dialog stays open and the row stays unsaved, so the user can choose another account.
        return;
    }
    // A row that was not changed has nothing to store and the dialog just closes. If posting or
    // applying raises an error, Close is not reached and the dialog remains.
    if (EmEdicaoOuInsercao(&conta)) {
        conta.Post();
        // The cast holds only because Conta() returns the detail's Q_AcertoContasBancarias, which
        // is a query with cached updates.
        auto& query = static_cast<TQuery&>(conta);
        query.ApplyUpdates();
        query.CommitUpdates();
    }
    Close();
}

// ---- Bank ----------------------------------------------------------------------

void TF_OrdemCompraContaFavorecido::SpeedButton12Click(TComponent* Sender) {
    const Variant banco = F_PesquisaGlobal5->Open(R"( select /*PRG# 3357*/ codigo_banco "Banco", nome "Nome" from talpo_fin.banco )",
                                                  1, 2, 3, pgWordSearch, "");
    // A null result means no bank was picked, and the row is left as it was.
    if (banco.IsNull()) return;
    if (!EmEdicaoOuInsercao(&Conta())) Conta().Edit();
    Conta().FieldByName("CODIGO_BANCO")->SetValue(banco);
    // Setting the field from code does not make the edit lose focus, so the name lookup is called
    // by hand.
    DBEdit3Exit(Sender);
}

void TF_OrdemCompraContaFavorecido::DBEdit3Exit(TComponent*) {
    TDataSet& conta = Conta();
    TField* banco = conta.FieldByName("CODIGO_BANCO");
    // A missing or zero code stops here with a message, and the bank name already in the row is
    // kept.
    if (banco->IsNull() || banco->AsFloat() == 0) {
        MessageDlg("Este Banco não existe!", mtError, {mbOK});
        return;
    }
    auto nome = AbreConsulta("select nome from talpo_fin.banco where codigo_banco = :CODIGO_BANCO",
                             {{"CODIGO_BANCO", banco->AsVariant()}});
    // Leaving the field can happen on a row that is only being viewed, and writing the name needs
    // edit mode.
    if (!EmEdicaoOuInsercao(&conta)) conta.Edit();
    // A code with no matching bank blanks the name, so the name of an earlier bank cannot stay
    // beside it.
    conta.FieldByName("DESCRICAO")->SetAsString(nome->IsEmpty() ? "" : nome->FieldByName("NOME")->AsString());
}

void TF_OrdemCompraContaFavorecido::DBEdit3KeyDown(TComponent* Sender, Word& Key, TShiftState) {
    // F3 does the same as the search button and follows its enabled state.
    if (Key == VK_F3 && SpeedButton12->Enabled()) SpeedButton12Click(Sender);
}

// ---- Account search --------------------------------------------------------------

void TF_OrdemCompraContaFavorecido::SpeedButton3Click(TComponent*) {
    // Runs when the method is left, on a cancelled search too. After a choice it therefore sees
    // the person type just copied and sets the label and mask from it.
    const framework::AoSair segue([this] { rdgTipoFavorecidoClick(rdgTipoFavorecido); });
    const double proprietario = F_OrdemCompra->MainTable->FieldByName("ID_ENTIDADE_PROPRIETARIO")->AsFloat();
    const Variant seq = ordemcompra::PesquisaContaFavorecido(proprietario, true);
    if (seq.IsNull()) return;
    AplicaContaEscolhida(seq);
}

void TF_OrdemCompraContaFavorecido::AplicaContaEscolhida(const Variant& Seq) {
    const double proprietario = F_OrdemCompra->MainTable->FieldByName("ID_ENTIDADE_PROPRIETARIO")->AsFloat();
    auto lista = ordemcompra::ContaFavorecidoEscolhida(proprietario, Seq, true);
    // If the chosen account yields no row, nothing is changed and the row is not put into edit
    // mode.
    if (lista->IsEmpty()) return;
    TDataSet& conta = Conta();
    if (!EmEdicaoOuInsercao(&conta)) conta.Edit();
    // Takes the row's field first and the search result's column second. The value travels as a
    // Variant, so a null stays null instead of becoming an empty text or 0.
    auto copia = [&](const char* destino, const char* origem) {
        conta.FieldByName(destino)->SetValue(lista->FieldByName(origem)->AsVariant());
    };
    copia("FAVORECIDO", "Favorecido");
    copia("CNPJ_CPF_FAVORECIDO", "CNPJ/CPF");
    copia("CODIGO_BANCO", "Banco");
    // Must follow the bank code, which it reads back from the row to fill in the bank name.
    DBEdit3Exit(DBEdit3);
    copia("ID_CONTA_CORRENTE_ENTIDADE", "ID Conta Corrente");
    copia("AGENCIA", "Agência");
    copia("DIGITO_AGENCIA", "Dígito Agência");
    copia("CONTA", "Conta");
    copia("DIGITO_CONTA", "Dígito Conta");
    copia("TIPO_CONTA", "Tipo Conta");
    const std::string mascara = ordemcompra::MascaraDoFavorecido(lista->FieldByName("Código Favorecido")->AsVariant());
    // An empty answer keeps the mask already on the field.
    if (!mascara.empty()) edtCnpjCpf->SetEditMask(mascara);
    copia("TIPO_PESSOA_FAVORECIDO", "Tipo Pessoa");
}

void TF_OrdemCompraContaFavorecido::rdgTipoFavorecidoClick(TComponent*) {
    // Anything but index 1 counts as a company, including -1 when no type is selected. So index -1
    // or 0 shows "CNPJ" and index 1 shows "CPF", each with its own mask.
    const bool juridica = rdgTipoFavorecido->ItemIndex() != 1;
    Label14->SetCaption(juridica ? "CNPJ" : "CPF");
    edtCnpjCpf->SetEditMask(MascaraDocumento(juridica ? "J" : "F"));
}

// ---- Supplier bank data ----------------------------------------------------------

void TF_OrdemCompraContaFavorecido::GravaDadosBancariosFornecedor(const TDataSet& Conta, double IdEntidadeProprietario) {
    // The parameter Conta hides the member function of the same name, so the values come from the
    // dataset passed in. The query is closed first so that the new owner id takes effect on
    // opening.
    Q_Fornecedor->Close();
    Q_Fornecedor->ParamByName("ID_ENTIDADE")->SetAsFloat(IdEntidadeProprietario);
    Q_Fornecedor->Open();
    if (Q_Fornecedor->IsEmpty()) return;
    Q_Fornecedor->Edit();
    Q_Fornecedor->FieldByName("CODIGO_BANCO")->SetValue(Conta.FieldByName("CODIGO_BANCO")->AsVariant());
    // The two tables name these columns differently, so each is paired by hand: CONTA goes to
    // CONTA_CORRENTE_FORNECEDOR and AGENCIA to CODIGO_AGENCIA.
    Q_Fornecedor->FieldByName("CONTA_CORRENTE_FORNECEDOR")->SetValue(Conta.FieldByName("CONTA")->AsVariant());
    Q_Fornecedor->FieldByName("CODIGO_AGENCIA")->SetValue(Conta.FieldByName("AGENCIA")->AsVariant());
    Q_Fornecedor->FieldByName("DIGITO_CONTA_CORRENTE")->SetValue(Conta.FieldByName("DIGITO_CONTA")->AsVariant());
    Q_Fornecedor->FieldByName("DIGITO_AGENCIA")->SetValue(Conta.FieldByName("DIGITO_AGENCIA")->AsVariant());
    // The supplier row keeps the type as a number.
    const std::string tipo = ordemcompra::TipoContaGravado(Conta.FieldByName("TIPO_CONTA")->AsString());
    TField* tipoConta = Q_Fornecedor->FieldByName("TIPO_CONTA");
    // An empty type is stored as null, not 0. "1" becomes 1, and any other non-empty type becomes
    // 2.
    if (tipo.empty()) tipoConta->Clear();
    else tipoConta->SetAsFloat(tipo == "1" ? 1 : 2);
    // Posting fires Q_FornecedorAfterPost, which sends the update, so no apply step is needed
    // here.
    Q_Fornecedor->Post();
}

void TF_OrdemCompraContaFavorecido::Q_FornecedorAfterPost(TDataSet*) {
    // Sends the cached change first and clears the cache second; if the database refuses, the
    // error leaves before the cache is cleared.
    Q_Fornecedor->ApplyUpdates();
    Q_Fornecedor->CommitUpdates();
}

void TF_OrdemCompraContaFavorecido::Q_FornecedorAfterDelete(TDataSet*) {
    Q_Fornecedor->ApplyUpdates();
    Q_Fornecedor->CommitUpdates();
}
