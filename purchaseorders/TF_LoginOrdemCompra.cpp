/*
 * Answers a refused password with a message, forgets the user and returns to the password field.
 */
#include "purchaseorders/TF_LoginOrdemCompra.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

using namespace platform;

void TF_LoginOrdemCompra::SenhaRecusada() {
    MessageDlg("Senha e usuário não combinam !", mtError, {mbOK});
    current_user.clear();
    if (Edit2->CanFocus()) Edit2->SetFocus();
}
