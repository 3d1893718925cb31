/*
 * Edits one field position of a bank's boleto and makes sure that its field name is a real column
 * of the payable titles. The same catalogue query feeds the search window and the check made on
 * leaving the field, so the two agree on what is allowed. When the window closes, the owning bank
 * window is told to reopen its list of positions.
 */
#include "payables/TF_BancoConfigBoleto.h"

#include "payables/TF_BancoDetalhe.h"

#include "framework/Componentes.h"
#include "framework/FormRotinas.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "platform/core/Text.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"

using namespace platform;

TF_BancoConfigBoleto* F_BancoConfigBoleto = nullptr;

namespace {
// The columns of the payable titles, as the catalogue names them.
constexpr const char* ColunasTitulo = "SELECT UPPER(COLUMN_NAME) \"Nome do Campo\" FROM INFORMATION_SCHEMA.COLUMNS "
                                      "WHERE TABLE_SCHEMA = 'talpo_fin' AND TABLE_NAME = 'titulo_pagar'";
} // namespace

bool ColunaTituloPagar(const std::string& nome) {
    // The extra condition is appended as text, so ColunasTitulo must keep ending inside its WHERE
    // clause, with no ORDER BY. The name itself is bound as a parameter, never joined into the
    // statement.
    auto q = framework::NovaConsulta(nullptr, std::string(ColunasTitulo) + " AND UPPER(COLUMN_NAME) = UPPER(:NOME_CAMPO)");
    q->ParamByName("NOME_CAMPO")->SetAsString(Trim(nome));
    q->Open();
    return !q->IsEmpty();
}

void TF_BancoConfigBoleto::CreateComponents() {
    TF_DetailGrid5::CreateComponents();
    SetName("F_BancoConfigBoleto");
    SetCaption("Detalhes Pagamento Eletrônico");
    DS_ConfigBoleto = framework::Fonte(this, "DS_ConfigBoleto", nullptr);
    Panel1 = framework::Painel(this, this, "Panel1");
    Panel1->SetAlign(alClient);
    framework::Rotulo(this, Panel1, "Label1", "Ordem");
    DBEdit1 = framework::Campo<TDBEdit>(this, Panel1, "DBEdit1", DS_ConfigBoleto, "ORDEM");
    framework::Rotulo(this, Panel1, "Label2", "Campo");
    edtCampo = framework::Campo<TDBEdit>(this, Panel1, "edtCampo", DS_ConfigBoleto, "NOME_CAMPO");
    B_Campo = framework::Botao(this, Panel1, "B_Campo", "...", "Pesquisa Campos");
    framework::Rotulo(this, Panel1, "Label3", "Descrição");
    DBEdit3 = framework::Campo<TDBEdit>(this, Panel1, "DBEdit3", DS_ConfigBoleto, "DESCRICAO");
    framework::Rotulo(this, Panel1, "Label4", "Posição");
    DBEdit4 = framework::Campo<TDBEdit>(this, Panel1, "DBEdit4", DS_ConfigBoleto, "POSICAO");
    framework::Rotulo(this, Panel1, "Label5", "Tamanho");
    DBEdit5 = framework::Campo<TDBEdit>(this, Panel1, "DBEdit5", DS_ConfigBoleto, "TAMANHO");
    RG_Tipo = framework::Campo<TDBRadioGroup>(this, Panel1, "RG_Tipo", DS_ConfigBoleto, "TIPO", " Tipo ");
    RG_Tipo->Items.SetText("Código Barra\nLinha Digitável");
    // Values pair with Items by line: choosing "Código Barra" stores 0 and "Linha Digitável"
    // stores 1. Reordering one list without the other would swap the types.
    RG_Tipo->Values.SetText("0\n1");

    B_Campo->OnClick = [this](TComponent* s) { B_CampoClick(s); };
    edtCampo->OnExit = [this](TComponent* s) { edtCampoExit(s); };
    framework::F3Pesquisa(edtCampo, B_Campo);
    OnShow = [this](TComponent* s) { FormShow(s); };
    OnClose = [this](TComponent* s, TCloseAction& a) { FormClose(s, a); };
}

void TF_BancoConfigBoleto::FormShow(TComponent* Sender) {
    // The source is created without a dataset, so the table is attached here, before the inherited
    // code runs.
    DS_ConfigBoleto->SetDataSet(MainTable);
    TF_DetailGrid5::FormShow(Sender);
}

void TF_BancoConfigBoleto::FormClose(TComponent* Sender, TCloseAction& Action) {
    TF_DetailGrid5::FormClose(Sender, Action);
    // caNone means the close was refused; the window stays open and the list need not be reopened.
    if (Action == caNone) return;
    // With an owner of another type the cast gives null and the refresh is skipped.
    if (auto* detalhe = dynamic_cast<TF_BancoDetalhe*>(Owner())) detalhe->AbreConfigBoleto();
}

void TF_BancoConfigBoleto::B_CampoClick(TComponent*) {
    if (edtCampo->CanFocus()) edtCampo->SetFocus();
    const Variant campo = F_PesquisaGlobal5->Open(ColunasTitulo, 1, 1, 1, pgWordSearch, "");
    // Null means nothing was chosen; the row is left alone and not even put into edit.
    if (campo.IsNull()) return;
    if (!framework::EmEdicao(MainTable)) MainTable->Edit();
    MainTable->FieldByName("NOME_CAMPO")->SetAsVariant(campo);
}

void TF_BancoConfigBoleto::edtCampoExit(TComponent*) {
    // Only a row being edited or inserted is checked, so the user can move through an unchanged
    // one freely.
    if (!MainTable || !framework::EmEdicao(MainTable)) return;
    // The check reads the row, not the text of the edit. An empty name matches no column and is
    // refused too.
    if (ColunaTituloPagar(MainTable->FieldByName("NOME_CAMPO")->AsString())) return;
    MessageDlg("Nome de Campo Inválido!", mtError, {mbOK}, 0);
    if (edtCampo->CanFocus()) edtCampo->SetFocus();
    // The focus goes back to the field first, then Abort silently stops the rest of the exit.
    Abort();
}
