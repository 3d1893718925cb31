/*
 * Collects a password and a remember-me choice and leaves them in its own controls for whoever
 * opened the window. CreateComponents wires the show event and both buttons to the handlers. Each
 * show starts as not confirmed, and a confirmation with some text in the password turns Autenticou
 * true just before closing. Only the presence of a password is tested here, not whether the
 * mailbox takes it.
 */
#include "purchaseorders/TF_AutenticaSenha.h"

#include "framework/Componentes.h"
#include "platform/core/Text.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

using namespace platform;

void TF_AutenticaSenha::CreateComponents() {
    TF_Single_Form5::CreateComponents();
    SetName("F_AutenticaSenha");
    SetCaption("Autenticação da Senha de Email");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    framework::Rotulo(this, this, "Label1", "Email");
    edtEmail = CreateComponent<TEdit>(this, "edtEmail");
    edtEmail->SetParent(this);
    edtEmail->SetEnabled(false);
    framework::Rotulo(this, this, "Label2", "Senha");
    edtSenha = CreateComponent<TEdit>(this, "edtSenha");
    edtSenha->SetParent(this);
    edtSenha->SetTabStop(true);
    edtSenha->SetPasswordChar('*');
    cbGravaSenha = CreateComponent<TCheckBox>(this, "cbGravaSenha");
    cbGravaSenha->SetParent(this);
    cbGravaSenha->SetCaption("Lembrar Senha");
    cbGravaSenha->SetTabStop(true);
    btnConfirmar = framework::Botao(this, this, "btnConfirmar", "&Confirmar");
    btnCancelar = framework::Botao(this, this, "btnCancelar", "C&ancelar");
    btnConfirmar->OnClick = [this](TComponent* s) { btnConfirmarClick(s); };
    btnCancelar->OnClick = [this](TComponent* s) { btnCancelarClick(s); };
    OnShow = [this](TComponent* s) { FormShow(s); };
}

void TF_AutenticaSenha::FormShow(TComponent* Sender) {
    TF_Single_Form5::FormShow(Sender);
    btnConfirmar->SetLeft(70);
    // Reset on each show, so closing the window without using either button also counts as not
    // confirmed.
    Autenticou = false;
}

void TF_AutenticaSenha::btnConfirmarClick(TComponent*) {
    // Blanks alone count as no password; the text in the edit itself is not trimmed.
    if (Trim(edtSenha->Text()).empty()) {
        Application->MessageBox("Informe a senha e confirme!", Caption(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    Autenticou = true;
    Close();
}

void TF_AutenticaSenha::btnCancelarClick(TComponent*) {
    Autenticou = false;
    Close();
}
