#pragma once
// The database-password confirmation shared by the order windows: the user
// re-types the password of the session's own database user, and the dialog
// proves it by opening a second connection to the same server with that user
// and password. The connection succeeding is the proof; it runs nothing and
// is closed right away. The password never leaves the dialog: it goes from
// the edit to the connection attempt and is wiped from every place that held
// it as soon as the attempt is over.
//
// Callers create a descendant (TF_LoginOrdemCompra, TF_LoginFaturamento)
// with their window as owner, show it modally, read `conectou` (and
// `current_user`, `codigo_user`) and release it.

#include "platform/ui/Forms.h"

#include <cstdint>
#include <string>

namespace platform {
struct TStatement;
class TDataSet;
class TDatabase;
class TEdit;
class TImage;
class TLabel;
class TMenuItem;
class TPopupMenu;
class TSpeedButton;
class TToolBar;
} // namespace platform

class TCF_Login : public platform::TForm {
public:
    using TForm::TForm;

    // ---- Components --------------------------------------------------------
    platform::TImage* Image1 = nullptr;
    platform::TLabel* Label1 = nullptr;
    platform::TLabel* Label2 = nullptr;
    platform::TLabel* Label3 = nullptr;
    platform::TEdit* Edit1 = nullptr; // the session user, not editable
    platform::TEdit* Edit2 = nullptr; // the password: shown as "*", lower-cased as typed
    platform::TToolBar* ToolBar1 = nullptr;
    platform::TSpeedButton* B_Ok = nullptr;
    platform::TSpeedButton* B_Cancel = nullptr;
    platform::TDatabase* Database_Login = nullptr;
    platform::TPopupMenu* PopupMenu1 = nullptr;
    platform::TMenuItem* Ok1 = nullptr;
    platform::TMenuItem* Cancel1 = nullptr;

    // ---- The outcome the caller reads ---------------------------------------
    bool conectou = false;        // the last OK connected
    std::string current_user;     // the user that connected
    int64_t codigo_user = 0;      // user_id of that user in all_users

    // ---- Handlers ------------------------------------------------------------
    void FormActivate(platform::TComponent* Sender);
    void FormKeyDown(platform::TComponent* Sender, platform::Word& Key, platform::TShiftState Shift);
    void FormDestroy(platform::TComponent* Sender);
    virtual void B_OkClick(platform::TComponent* Sender);
    void B_CancelClick(platform::TComponent* Sender);
    void Ok1Click(platform::TComponent* Sender) { B_OkClick(Sender); }
    void Cancel1Click(platform::TComponent* Sender) { B_CancelClick(Sender); }

protected:
    void CreateComponents() override;
    // What a refused password does in the dialog; the base just reports false.
    virtual void SenhaRecusada() {}
    // Tries the second connection with the session user and the typed
    // password, then wipes the password everywhere and closes the connection.
    // On success records the user and their id (conectou true) and answers true.
    bool ConfirmaSenha();

private:
    void ApagaSenha();
};

// The slaughter-destination rule of an order row (the list's dataset): a
// destination that requires the signature check is refused, with a warning,
// on a new order or a changed destination when the order has cattle receipts
// none of which has accepted documentation.
namespace tcf_login {
bool ValidaProcedenciaAbate(platform::TDataSet& OrdemCompra);
// Its first question, not yet asked.
platform::TStatement SentencaExigeConferencia(platform::TDataSet& OrdemCompra);
} // namespace tcf_login
