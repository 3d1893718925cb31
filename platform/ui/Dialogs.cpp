/*
 * Builds the message boxes, input box, file and print dialogs and clipboard access on top of the
 * application's UI driver. Each dialog fills a request structure, hands it to
 * Application->Driver() and, when the user confirms, copies the answer back into the caller's
 * variable or the component's fields. A cancelled dialog leaves those as they were. NullDriver, at
 * the end, stands in where there is no screen: it logs to stderr, answers a message box with its
 * default result and ends a modal loop with Cancel.
 */
#include "platform/ui/Dialogs.h"

#include "platform/core/Text.h"
#include "platform/ui/Forms.h"

#include <cstdio>
#include <iostream>

namespace platform {

namespace {

// Buttons in the order the box shows them, with the result of each.
constexpr struct {
    // mbHelp has no row here, so MessageDlg shows no button for it.
    TMsgDlgBtn button;
    int result;
} kButtonResults[] = {
    {mbYes, mrYes},         {mbNo, mrNo},       {mbOK, mrOk},       {mbCancel, mrCancel},
    {mbAbort, mrAbort},     {mbRetry, mrRetry}, {mbIgnore, mrIgnore}, {mbAll, mrAll},
    {mbNoToAll, mrNoToAll}, {mbYesToAll, mrYesToAll}, {mbClose, mrClose},
};

const char* KindCaption(TMsgDlgType kind) {
    switch (kind) {
    case mtWarning: return "Aviso";
    case mtError: return "Erro";
    case mtInformation: return "Informação";
    case mtConfirmation: return "Confirmação";
    case mtCustom: break;
    }
    return "";
}

bool Has(const std::vector<int>& results, int r) {
    for (int x : results)
        if (x == r) return true;
    return false;
}

} // namespace

const char* MsgDlgTypeName(TMsgDlgType kind) {
    switch (kind) {
    case mtWarning: return "mtWarning";
    case mtError: return "mtError";
    case mtInformation: return "mtInformation";
    case mtConfirmation: return "mtConfirmation";
    case mtCustom: break;
    }
    return "mtCustom";
}

const char* ModalResultName(int result) {
    static const char* names[] = {"None", "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No", "All", "NoToAll", "YesToAll", "Close"};
    // The position in the table is the modal result itself, so the order of the names must follow
    // the mr values: 1 gives "OK", 6 gives "Yes".
    return result >= 0 && result <= 11 ? names[result] : "?";
}

int ModalResultFromName(const std::string& name) {
    // The search starts at 1, so "None" and an unknown name both come out as 0.
    for (int r = 1; r <= 11; ++r)
        if (SameText(ModalResultName(r), name)) return r;
    return 0;
}

int MessageDlg(const std::string& text, TMsgDlgType kind, const TMsgDlgButtons& buttons, int) {
    MessageBoxRequest request;
    request.text = text;
    request.kind = kind;
    request.caption = KindCaption(kind);
    for (const auto& [button, result] : kButtonResults)
        if (buttons.Contains(button)) request.buttons.push_back(result);
    // An empty set, or one with mbHelp alone, still gets an OK button. The front() and back()
    // calls below rely on the list having an element.
    if (request.buttons.empty()) request.buttons.push_back(mrOk);
    const auto& b = request.buttons;
    // {mbYes, mbNo} gives mrYes as the default and mrNo for cancelling. {mbAbort, mbRetry,
    // mbIgnore} has none of the preferred buttons, so it takes the ends of the list: mrAbort and
    // mrIgnore.
    request.defaultResult = Has(b, mrOk) ? mrOk : Has(b, mrYes) ? mrYes : b.front();
    request.cancelResult = Has(b, mrCancel) ? mrCancel : Has(b, mrNo) ? mrNo : Has(b, mrOk) ? mrOk : b.back();
    return Application->Driver().ShowMessageBox(request);
}

void ShowMessage(const std::string& text) {
    MessageBoxRequest request;
    request.text = text;
    request.kind = mtCustom;
    request.caption = Application->Title();
    request.buttons = {mrOk};
    request.defaultResult = request.cancelResult = mrOk;
    Application->Driver().ShowMessageBox(request);
}

std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& defaultValue) {
    std::string value = defaultValue;
    return InputQuery(caption, prompt, value) ? value : defaultValue;
}

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    InputRequest request{caption, prompt, value};
    if (!Application->Driver().InputQuery(request)) return false;
    value = request.value;
    return true;
}

bool TOpenDialog::Execute() {
    FileDialogRequest request;
    request.kind = Kind();
    request.title = Title;
    request.filter = Filter;
    request.defaultExt = DefaultExt;
    request.initialDir = InitialDir;
    request.multiSelect = MultiSelect;
    // The current name goes in as the first file, so the driver can offer it as the starting
    // choice.
    if (!FileName.empty()) request.files.push_back(FileName);
    if (!Application->Driver().ExecuteFileDialog(request) || request.files.empty()) return false;
    Files = request.files;
    FileName = Files.front();
    // The dot is looked for only after the last slash, so a dot in a folder name does not count:
    // "/v1.2/report" with DefaultExt "pdf" becomes "/v1.2/report.pdf". Without a slash, npos + 1
    // wraps to 0 and the whole name is searched. Files keeps the name as the driver gave it.
    if (!DefaultExt.empty() && FileName.find('.', FileName.find_last_of('/') + 1) == std::string::npos)
        FileName += "." + DefaultExt;
    return true;
}

bool TPrintDialog::Execute() {
    PrintDialogRequest request{Copies, FromPage, ToPage, Printer};
    if (!Application->Driver().ExecutePrintDialog(request)) return false;
    Copies = request.copies;
    FromPage = request.fromPage;
    ToPage = request.toPage;
    Printer = request.printer;
    return true;
}

std::string TClipboard::AsText() const { return Application->Driver().ClipboardText(); }
void TClipboard::SetAsText(const std::string& text) { Application->Driver().SetClipboardText(text); }

TClipboard* Clipboard() {
    static TClipboard clipboard;
    return &clipboard;
}

// ---- NullDriver -------------------------------------------------------------

void NullDriver::RunModal(TCustomForm& form) {
    std::fprintf(stderr, "[ui] %s shown modally without a screen: closed with Cancel\n", form.ClassName());
    EndModalLoop(form);
}

int NullDriver::ShowMessageBox(const MessageBoxRequest& request) {
    std::fprintf(stderr, "[ui] %s: %s\n", MsgDlgTypeName(request.kind), request.text.c_str());
    // A Yes/No question from MessageDlg is therefore answered with mrYes here.
    return request.defaultResult;
}

} // namespace platform
