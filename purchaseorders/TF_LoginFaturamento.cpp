#include "purchaseorders/TF_LoginFaturamento.h"

#include "platform/ui/StdCtrls.h"

using namespace platform;

void TF_LoginFaturamento::CreateComponents() {
    TCF_Login::CreateComponents();
    SetActiveControl(Edit2);
    OnShow = [this](TComponent* s) { FormShow(s); };
}

void TF_LoginFaturamento::FormShow(TComponent*) {
    // A rectangle away from every control: nothing of the dialog is drawn.
    regiao_ = TRegiao{200, 200, 399, 182};
}

void TF_LoginFaturamento::SenhaRecusada() {
    SetModalResult(mrCancel);
    if (!Modal()) Close();
}
