#pragma once
// Message boxes and the common dialogs. Everything goes through the
// application's UI driver, so tests answer them from a script.

#include "platform/core/Component.h"
#include "platform/ui/UIDriver.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace platform {

enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose };

// A set of buttons: MessageDlg(text, mtConfirmation, {mbYes, mbNo}, 0).
class TMsgDlgButtons {
public:
    TMsgDlgButtons() = default;
    TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
        for (TMsgDlgBtn b : buttons) bits_ |= 1u << b;
    }
    bool Contains(TMsgDlgBtn b) const { return (bits_ >> b) & 1u; }
    bool Empty() const { return bits_ == 0; }

private:
    unsigned bits_ = 0;
};

inline const TMsgDlgButtons mbYesNo{mbYes, mbNo};
inline const TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline const TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline const TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};

// Application->MessageBox flags and results.
constexpr int MB_OK = 0x00;
constexpr int MB_OKCANCEL = 0x01;
constexpr int MB_ABORTRETRYIGNORE = 0x02;
constexpr int MB_YESNOCANCEL = 0x03;
constexpr int MB_YESNO = 0x04;
constexpr int MB_RETRYCANCEL = 0x05;
constexpr int MB_ICONHAND = 0x10;
constexpr int MB_ICONSTOP = 0x10;
constexpr int MB_ICONERROR = 0x10;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONEXCLAMATION = 0x30;
constexpr int MB_ICONWARNING = 0x30;
constexpr int MB_ICONASTERISK = 0x40;
constexpr int MB_ICONINFORMATION = 0x40;
constexpr int MB_DEFBUTTON1 = 0x000;
constexpr int MB_DEFBUTTON2 = 0x100;
constexpr int MB_DEFBUTTON3 = 0x200;
constexpr int MB_APPLMODAL = 0x0000;
constexpr int MB_SYSTEMMODAL = 0x1000;
constexpr int MB_TASKMODAL = 0x2000;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Answers mrOk 1, mrCancel 2, mrYes 6, mrNo 7 ... The caption is the kind's
// ("Confirmação", "Aviso", "Erro", "Informação").
int MessageDlg(const std::string& text, TMsgDlgType kind, const TMsgDlgButtons& buttons, int helpContext = 0);
void ShowMessage(const std::string& text);
// The text typed, or `defaultValue` when the user cancels.
std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& defaultValue);
// True and the text typed in `value` when the user confirms.
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value);

class TCommonDialog : public TComponent {
public:
    using TComponent::TComponent;
    const char* ClassName() const override { return "TCommonDialog"; }
    virtual bool Execute() = 0;
};

class TOpenDialog : public TCommonDialog {
public:
    using TCommonDialog::TCommonDialog;
    const char* ClassName() const override { return "TOpenDialog"; }
    bool Execute() override;

    std::string FileName;
    std::vector<std::string> Files;
    std::string Filter;      // "PDF (*.pdf)|*.pdf|Todos (*.*)|*.*"
    int FilterIndex = 1;
    std::string DefaultExt;
    std::string InitialDir;
    std::string Title;
    bool MultiSelect = false;

protected:
    virtual FileDialogKind Kind() const { return FileDialogKind::Open; }
};

class TSaveDialog : public TOpenDialog {
public:
    using TOpenDialog::TOpenDialog;
    const char* ClassName() const override { return "TSaveDialog"; }

protected:
    FileDialogKind Kind() const override { return FileDialogKind::Save; }
};

class TPrintDialog : public TCommonDialog {
public:
    using TCommonDialog::TCommonDialog;
    const char* ClassName() const override { return "TPrintDialog"; }
    bool Execute() override;
    int Copies = 1;
    int FromPage = 0;
    int ToPage = 0;
    std::string Printer;
};

// The clipboard, held by the UI driver.
class TClipboard {
public:
    std::string AsText() const;
    void SetAsText(const std::string& text);
    void Clear() { SetAsText(""); }
};
TClipboard* Clipboard();

} // namespace platform
