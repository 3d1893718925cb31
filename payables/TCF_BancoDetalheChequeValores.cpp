/*
 * Runs the shared line and column dialog of the cheque layout, bound to the bank row through
 * DS_Banco. The derived dialogs supply the caption and column names through virtual methods, and
 * the buttons differ only in the modal result they set.
 */
#include "payables/TCF_BancoDetalheChequeValores.h"

#include "framework/Componentes.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

using namespace platform;

void TCF_BancoDetalheChequeValores::CreateComponents() {
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    // Titulo, CampoLinha and CampoColuna are pure virtual here, so this must run on a fully
    // constructed derived dialog, never from this class's constructor.
    SetCaption(Titulo());
    DS_Banco = framework::Fonte(this, "DS_Banco", nullptr);
    Label1 = framework::Rotulo(this, this, "Label1", "Linha");
    SpinLinha = framework::Campo<TDBEdit>(this, this, "SpinLinha", DS_Banco, CampoLinha());
    Label2 = framework::Rotulo(this, this, "Label2", "Coluna");
    SpinColuna = framework::Campo<TDBEdit>(this, this, "SpinColuna", DS_Banco, CampoColuna());
    B_Ok = framework::Botao(this, this, "B_Ok", "&Ok");
    B_Cancel = framework::Botao(this, this, "B_Cancel", "&Cancela");
    B_Ok->OnClick = [this](TComponent* s) { B_OkClick(s); };
    B_Cancel->OnClick = [this](TComponent* s) { B_CancelClick(s); };
    OnShow = [this](TComponent* s) { FormShow(s); };
}

void TCF_BancoDetalheChequeValores::FormShow(TComponent*) {
    if (SpinLinha->CanFocus()) SpinLinha->SetFocus();
}

// Neither button takes back a typed value: it is in the row already.
void TCF_BancoDetalheChequeValores::B_OkClick(TComponent*) {
    // The focus is dropped first, so anything the edit does on losing it is done before the result
    // is set.
    SetActiveControl(nullptr);
    SetModalResult(mrOk);
}

void TCF_BancoDetalheChequeValores::B_CancelClick(TComponent*) {
    SetActiveControl(nullptr);
    SetModalResult(mrCancel);
}
