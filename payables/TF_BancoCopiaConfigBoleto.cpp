/*
 * Copies a bank's boleto field positions, for the bar code, the typed line or both, to another
 * bank. Origem puts the source bank into the labels, and the later steps read its code back from
 * there. OK checks the banks, asks about types the source lacks and about positions already at the
 * destination, and only then writes. The delete and the insert run in one transaction, and every
 * statement is limited by the same pair of types.
 */
#include "payables/TF_BancoCopiaConfigBoleto.h"

#include "framework/Componentes.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

using namespace platform;

namespace {

// The types ticked, as the statements bind them (-1 for an unticked one).
struct Tipos {
    // 0 when ticked, matching the stored TIPO of a bar code position; the next field holds 1 for
    // the typed line.
    int codigoBarras;
    int linhaDigitavel;
};

// Serves the count, the delete and the copy alike, so all three touch the same rows. Each must
// name both TIPO0 and TIPO1.
void BindTipos(TQuery& q, const Tipos& tipos) {
    q.ParamByName("TIPO0")->SetAsInteger(tipos.codigoBarras);
    q.ParamByName("TIPO1")->SetAsInteger(tipos.linhaDigitavel);
}

// The bank's name, empty when there is no such bank.
std::string NomeBanco(int64_t codigo) {
    auto q = framework::NovaConsulta(nullptr, "SELECT NOME FROM TALPO_FIN.BANCO WHERE CODIGO_BANCO = :CODIGO_BANCO");
    q->ParamByName("CODIGO_BANCO")->SetAsInteger(codigo);
    q->Open();
    return q->IsEmpty() ? std::string() : q->Fields(0)->AsString();
}

} // namespace

void TF_BancoCopiaConfigBoleto::CreateComponents() {
    TF_Single_Form5::CreateComponents();
    SetName("F_BancoCopiaConfigBoleto");
    SetCaption("Copiar Configuração do Boleto de um Banco para Outro");
    Panel1 = framework::Painel(this, this, "Panel1");
    Panel1->SetAlign(alClient);
    framework::Rotulo(this, Panel1, "Label1", "Banco Origem");
    lblBancoOrigem = framework::Rotulo(this, Panel1, "lblBancoOrigem", "");
    lblNomeOrigem = framework::Rotulo(this, Panel1, "lblNomeOrigem", "");
    framework::Grupo(this, Panel1, "GroupBox1", "Tipo Origem");
    CheckBox1 = CreateComponent<TCheckBox>(this, "CheckBox1");
    CheckBox1->SetParent(Panel1);
    CheckBox1->SetCaption("Código de Barras");
    CheckBox2 = CreateComponent<TCheckBox>(this, "CheckBox2");
    CheckBox2->SetParent(Panel1);
    CheckBox2->SetCaption("Linha Digitável");
    framework::Rotulo(this, Panel1, "Label2", "Banco Destino");
    edtBancoDestino = CreateComponent<TEdit>(this, "edtBancoDestino");
    edtBancoDestino->SetParent(Panel1);
    edtBancoDestino->SetTabStop(true);
    b_banco = framework::Botao(this, Panel1, "b_banco", "...", "Pesquisa Bancos");
    lblNomeDestino = framework::Rotulo(this, Panel1, "lblNomeDestino", "");
    B_Ok = framework::Botao(this, Panel1, "B_Ok", "&Ok");
    B_Cancela = framework::Botao(this, Panel1, "B_Cancela", "&Cancela");

    b_banco->OnClick = [this](TComponent* s) { b_bancoClick(s); };
    edtBancoDestino->OnExit = [this](TComponent* s) { edtBancoDestinoExit(s); };
    framework::F3Pesquisa(edtBancoDestino, b_banco);
    B_Ok->OnClick = [this](TComponent* s) { B_OkClick(s); };
    B_Cancela->OnClick = [this](TComponent* s) { B_CancelaClick(s); };
    OnShow = [this](TComponent* s) { FormShow(s); };
}

// To be called before OK is used: the source code is kept nowhere but in this label, and a blank
// label reads as bank 0.
void TF_BancoCopiaConfigBoleto::Origem(const std::string& codigo, const std::string& nome) {
    lblBancoOrigem->SetCaption(codigo);
    lblNomeOrigem->SetCaption(nome);
}

void TF_BancoCopiaConfigBoleto::FormShow(TComponent* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // Both types are ticked again on every show, whatever was unticked before.
    CheckBox1->SetChecked(true);
    CheckBox2->SetChecked(true);
    if (CheckBox1->CanFocus()) CheckBox1->SetFocus();
}

void TF_BancoCopiaConfigBoleto::b_bancoClick(TComponent*) {
    if (edtBancoDestino->CanFocus()) edtBancoDestino->SetFocus();
    const Variant banco = F_PesquisaGlobal5->Open(
        "SELECT NOME \"Nome\", CODIGO_BANCO \"CÓDIGO\" FROM TALPO_FIN.BANCO", 2, 1, 1, pgWordSearch, "");
    if (banco.IsNull()) return;
    edtBancoDestino->SetText(banco.AsString());
    // Called directly so that the name label follows the chosen bank at once, without waiting for
    // the focus to leave the edit.
    edtBancoDestinoExit(edtBancoDestino);
}

void TF_BancoCopiaConfigBoleto::edtBancoDestinoExit(TComponent*) {
    // Blank or non-numeric text becomes 0, which clears the name without a query.
    const int64_t codigo = StrToIntDef(Trim(edtBancoDestino->Text()), 0);
    lblNomeDestino->SetCaption(codigo == 0 ? std::string() : NomeBanco(codigo));
}

// Answers whether the copy may go on. An unticked type, or one the source has, passes without a
// question; for a ticked type with no source rows the user decides.
bool TF_BancoCopiaConfigBoleto::ConfirmaTipoSemOrigem(TCheckBox* caixa, int tipo, const char* nomeTipo) {
    if (!caixa->Checked()) return true;
    auto q = framework::NovaConsulta(
        this, "SELECT COUNT(*) FROM TALPO_FIN.CONFIG_BOLETO WHERE CODIGO_BANCO = :CODIGO_BANCO AND TIPO = :TIPO");
    q->ParamByName("CODIGO_BANCO")->SetAsInteger(StrToIntDef(lblBancoOrigem->Caption(), 0));
    q->ParamByName("TIPO")->SetAsInteger(tipo);
    q->Open();
    if (q->Fields(0)->AsInteger() > 0) return true;
    const std::string pergunta = std::string("O Banco Origem não possui configurações para ") + nomeTipo +
                                 "! Deseja continuar mesmo assim?";
    if (MessageDlg(pergunta, mtConfirmation, {mbYes, mbNo}, 0) != mrYes) return false;
    // Unticking keeps the missing type out of the delete as well. Left ticked, it would erase the
    // destination's positions of that type and put nothing in their place.
    caixa->SetChecked(false);
    return true;
}

void TF_BancoCopiaConfigBoleto::B_OkClick(TComponent*) {
    // Banks are numbers: "0237" is bank 237, whose positions the copy would
    // first delete and then read.
    const int64_t origem = StrToIntDef(Trim(lblBancoOrigem->Caption()), 0);
    // Text that is no number becomes 0 and is refused below as a bank not found.
    const int64_t destino = StrToIntDef(Trim(edtBancoDestino->Text()), 0);
    if (origem == destino) {
        MessageDlg("Não é permitido fazer a copia para o mesmo banco!", mtError, {mbOK}, 0);
        if (edtBancoDestino->CanFocus()) edtBancoDestino->SetFocus();
        return;
    }
    // Positions copied to no bank would belong to nobody.
    if (destino == 0 || NomeBanco(destino).empty()) {
        MessageDlg("Banco Destino não Localizado! Por favor, verifique!", mtError, {mbOK}, 0);
        if (edtBancoDestino->CanFocus()) edtBancoDestino->SetFocus();
        return;
    }
    // These questions come before the types are collected, because a Yes may untick a box. Any
    // answer but Yes stops the whole copy.
    if (!ConfirmaTipoSemOrigem(CheckBox1, 0, "Código de Barras")) return;
    if (!ConfirmaTipoSemOrigem(CheckBox2, 1, "Linha Digitável")) return;
    // Reached with both boxes clear either because the user left them so or because the source had
    // neither type.
    if (!CheckBox1->Checked() && !CheckBox2->Checked()) {
        MessageDlg("Nenhuma configuração foi copiada!", mtInformation, {mbOK}, 0);
        return;
    }
    // With only the typed line ticked this is {-1, 1}: the condition TIPO = -1 OR TIPO = 1 then
    // picks the typed line alone, since positions are stored as 0 or 1.
    const Tipos tipos{CheckBox1->Checked() ? 0 : -1, CheckBox2->Checked() ? 1 : -1};

    auto existentes = framework::NovaConsulta(this, "SELECT COUNT(*) FROM TALPO_FIN.CONFIG_BOLETO WHERE CODIGO_BANCO = "
                                                    ":CODIGO_BANCO AND (TIPO = :TIPO0 OR TIPO = :TIPO1)");
    existentes->ParamByName("CODIGO_BANCO")->SetAsInteger(destino);
    BindTipos(*existentes, tipos);
    existentes->Open();
    // Counts only the chosen types: a destination with bar code positions raises no question when
    // just the typed line is copied.
    const bool regrava = existentes->Fields(0)->AsInteger() > 0;
    if (regrava && MessageDlg("O Banco Destino já possui configurações! Deseja regravá-las?", mtConfirmation,
                              {mbYes, mbNo}, 0) != mrYes)
        return;

    // Only prepared here; it runs inside the transaction below, and only when there is something
    // to replace.
    auto apaga = framework::NovaConsulta(this, "DELETE FROM TALPO_FIN.CONFIG_BOLETO WHERE CODIGO_BANCO = :CODIGO_BANCO "
                                               "AND (TIPO = :TIPO0 OR TIPO = :TIPO1)");
    apaga->ParamByName("CODIGO_BANCO")->SetAsInteger(destino);
    BindTipos(*apaga, tipos);
    // Each copied row gets a new key from the sequence, while order, field, position, size,
    // description and type are carried over. The cast gives the parameter a type, as it stands
    // alone in the select list.
    auto copia = framework::NovaConsulta(this, R"(INSERT INTO TALPO_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ORDEM,
       CODIGO_BANCO, NOME_CAMPO, POSICAO, TAMANHO, DESCRICAO, TIPO)
SELECT NEXTVAL('TALPO_FIN.SQ_CONFIG_BOLETO'), C.ORDEM, CAST(:DESTINO AS numeric), C.NOME_CAMPO, C.POSICAO, C.TAMANHO,
       C.DESCRICAO, C.TIPO
  FROM TALPO_FIN.CONFIG_BOLETO C
 WHERE C.CODIGO_BANCO = :ORIGEM AND (C.TIPO = :TIPO0 OR C.TIPO = :TIPO1)
 ORDER BY C.TIPO, C.ORDEM)");
    copia->ParamByName("DESTINO")->SetAsInteger(destino);
    copia->ParamByName("ORIGEM")->SetAsInteger(origem);
    BindTipos(*copia, tipos);

    // The destination keeps its positions unless the whole copy goes through.
    TDatabase& database = copia->Database();
    // A transaction already open belongs to the caller, so this method neither commits nor rolls
    // it back; on failure the exception passes on for the caller to settle.
    const bool propria = !database.InTransaction();
    if (propria) database.StartTransaction();
    try {
        // The delete must come first: run after the insert, it would remove the rows just copied,
        // which have the same bank and types.
        if (regrava) apaga->ExecSQL();
        copia->ExecSQL();
        if (propria) database.Commit();
    } catch (...) {
        // InTransaction is asked again because a failed commit may already have ended the
        // transaction.
        if (propria && database.InTransaction()) database.Rollback();
        throw;
    }
    // Shown only once both statements have gone through. The window is not closed here, so another
    // destination can be filled in.
    MessageDlg("Copia Efetuada!", mtInformation, {mbOK}, 0);
}

void TF_BancoCopiaConfigBoleto::B_CancelaClick(TComponent*) { Close(); }
