#pragma once
// The one seam between the windows and a screen. The application asks its
// driver to run modal loops, show message boxes and dialogs, preview and open
// documents and hold the clipboard. Tests plug in the scripted driver; a
// console driver lets a person act on the windows in a terminal.

#include <string>
#include <vector>

namespace platform {

class TComponent;
class TCustomForm;
class Exception;

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// A message box as the user sees it. Buttons are given by the result each
// gives (mrOk/IDOK 1, mrCancel/IDCANCEL 2, mrYes/IDYES 6, mrNo/IDNO 7 ...).
struct MessageBoxRequest {
    std::string text;
    std::string caption;
    TMsgDlgType kind = mtInformation;
    std::vector<int> buttons;
    int defaultResult = 1; // the button Enter presses
    int cancelResult = 2;  // what closing the box gives
};

struct InputRequest {
    std::string caption;
    std::string prompt;
    std::string value; // in: the proposed value; out: what the user typed
};

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    std::string title;
    std::string filter;
    std::string defaultExt;
    std::string initialDir;
    bool multiSelect = false;
    std::vector<std::string> files; // in: the proposed name; out: the chosen ones
};

struct PrintDialogRequest {
    int copies = 1;
    int fromPage = 0;
    int toPage = 0;
    std::string printer;
};

const char* MsgDlgTypeName(TMsgDlgType kind);
// "OK", "Cancel", "Yes", "No" ... for a result number.
const char* ModalResultName(int result);
// The result for "OK", "Yes", "no" ... (case ignored), or 0.
int ModalResultFromName(const std::string& name);

class UIDriver {
public:
    virtual ~UIDriver() = default;

    // A window became visible (modal: ShowModal is about to run its loop)
    // or was hidden.
    virtual void FormShown(TCustomForm& form, bool modal) {}
    virtual void FormHidden(TCustomForm& form) {}
    // The modal loop of `form`: let the user act until form.ModalLoopDone()
    // answers true. A driver that cannot go on ends the loop itself by
    // EndModalLoop (the window then closes with Cancel).
    virtual void RunModal(TCustomForm& form) = 0;

    // The answer: one of request.buttons.
    virtual int ShowMessageBox(const MessageBoxRequest& request) = 0;
    virtual bool InputQuery(InputRequest& request) = 0;
    virtual bool ExecuteFileDialog(FileDialogRequest& request) = 0;
    virtual bool ExecutePrintDialog(PrintDialogRequest& request) = 0;

    // An exception reached the application's handler (before it is shown).
    virtual void ExceptionHandled(TComponent* sender, const Exception& e) {}
    // A report preview of a document (a PDF file), and a file opened with
    // the program associated with its type.
    virtual void PreviewDocument(const std::string& title, const std::string& path) {}
    // Whether a preview stays open after PreviewDocument returns (a person's
    // own viewer on the file); its file is then kept until the library unloads.
    virtual bool PreviewStaysOpen() const { return false; }
    virtual void OpenDocument(const std::string& path) {}

    virtual void SetClipboardText(const std::string& text) { clipboard_ = text; }
    virtual std::string ClipboardText() { return clipboard_; }

protected:
    // Ends the loop of a window the user cannot close: ModalResult Cancel,
    // closed without asking.
    static void EndModalLoop(TCustomForm& form);

private:
    std::string clipboard_;
};

// Without a screen: modal windows close at once with Cancel, message boxes
// take their default button, dialogs are cancelled. What is shown goes to
// standard error.
class NullDriver : public UIDriver {
public:
    void RunModal(TCustomForm& form) override;
    int ShowMessageBox(const MessageBoxRequest& request) override;
    bool InputQuery(InputRequest&) override { return false; }
    bool ExecuteFileDialog(FileDialogRequest&) override { return false; }
    bool ExecutePrintDialog(PrintDialogRequest&) override { return false; }
};

} // namespace platform
