#pragma once
// The driver of tests. A test says, per window class (or window Name), what
// the user does while that window is shown, queues the answers to message
// boxes and dialogs in order, and reads the transcript of every window and
// message shown. Creating a ScriptedDriver installs it on the application;
// destroying it puts the previous driver back.
//
//   ScriptedDriver ui;
//   ui.OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
//   ui.When("TF_Cliente").Type("DBEdit1", "123").Key("Tab").Click("B_Grava");
//   ui.Answer(mrYes, "Deseja gravar");
//
// A modal window whose script ends with the window still open is closed with
// Cancel, and that is a failure; so is a modal window without a script, a
// message box without a queued answer (answered with its cancel button) and
// an action the user could not have done (clicking a disabled button).

#include "platform/ui/DrawnGrid.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UserAction.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct TranscriptEntry {
    enum class Kind { Show, ShowModal, Hide, Message, Input, FileDialog, PrintDialog, Exception, Preview, OpenDocument };
    Kind kind = Kind::Show;
    std::string window;  // class name of the window (Show, ShowModal, Hide)
    std::string caption; // window caption, box caption, dialog title
    std::string text;    // message text, exception text, file name
    TMsgDlgType messageKind = mtInformation;
    int answer = 0;      // message result; dialogs: 1 confirmed, 0 cancelled; Hide: ModalResult

    // One line: show TF_X "Caption" / message mtError "text" -> OK / exception EAbort: text ...
    std::string ToString() const;
};

class ScriptedDriver : public UIDriver {
public:
    ScriptedDriver();
    ~ScriptedDriver() override;

    // What the user does during one showing of a window.
    class Script {
    public:
        Script& Type(const std::string& control, const std::string& text);
        // Tab away from the control (from the focused one when empty).
        Script& Leave(const std::string& control = {});
        Script& Focus(const std::string& control);
        Script& Key(const std::string& key); // "Enter", "Tab", "Esc", "F3", "Ctrl+S"
        Script& Click(const std::string& controlOrMenuItem);
        Script& DblClick(const std::string& control);
        Script& Tab(const std::string& tabSheet);
        Script& Row(const std::string& grid, int recNo);
        Script& Item(const std::string& list, int index);
        // The cell of a grid's column (name, field name or caption) on the focused row.
        Script& Cell(const std::string& grid, const std::string& column, const std::string& text);
        Script& Check(const std::string& grid, const std::string& column);
        // A click (double click) on the cell of a column on a row; a click on a column's title.
        Script& ClickCell(const std::string& grid, int recNo, const std::string& column);
        Script& DblClickCell(const std::string& grid, int recNo, const std::string& column);
        Script& Title(const std::string& grid, const std::string& column);
        Script& Close(); // the window's close box
        Script& Do(std::function<void(TCustomForm&)> code);

        const std::vector<UserAction>& Actions() const { return actions_; }

    private:
        std::vector<UserAction> actions_;
    };

    // A new script for the next showing of the window with this class name
    // or Name; several scripts for one window are used in order.
    Script& When(const std::string& window);

    // Answers, used in the order the boxes and dialogs come. A message answer
    // may name a part of the text it expects (a mismatch is a failure).
    ScriptedDriver& Answer(int result, const std::string& expectedText = {});
    ScriptedDriver& AnswerInput(const std::string& value);
    ScriptedDriver& CancelInput();
    ScriptedDriver& ChooseFile(const std::string& path);
    ScriptedDriver& CancelFileDialog();
    ScriptedDriver& ConfirmPrint(bool confirm = true);

    const std::vector<TranscriptEntry>& Transcript() const { return transcript_; }
    // The transcript, one entry a line.
    std::string TranscriptText() const;
    // Message entries only.
    std::vector<TranscriptEntry> Messages() const;
    void ClearTranscript() { transcript_.clear(); }

    // What the user sees of a grid of the window: a cell as drawn (text and
    // colours) and a column's footer. A grid, column or row the window does
    // not show is a failure (and reads as an empty cell).
    DrawnCell CellAsDrawn(const TCustomForm& form, const std::string& grid, int recNo, const std::string& column);
    std::string FooterAsDrawn(const TCustomForm& form, const std::string& grid, const std::string& column);
    // The lines of a grid-pack grid's rows, group rows among them, top to bottom.
    std::vector<DrawnLine> LinesAsDrawn(const TCustomForm& form, const std::string& grid);
    // A control of the window as drawn: its caption or value, its font's
    // colour and its own colour (a control the window lacks is a failure).
    DrawnCell ControlAsDrawn(const TCustomForm& form, const std::string& control);

    // Called for each failure; by default failures are only collected.
    std::function<void(const std::string& message)> OnFailure;
    const std::vector<std::string>& Failures() const { return failures_; }
    // Reports scripts and answers left unused as failures; true when nothing failed.
    bool Finish();

    // UIDriver
    void FormShown(TCustomForm& form, bool modal) override;
    void FormHidden(TCustomForm& form) override;
    void RunModal(TCustomForm& form) override;
    int ShowMessageBox(const MessageBoxRequest& request) override;
    bool InputQuery(InputRequest& request) override;
    bool ExecuteFileDialog(FileDialogRequest& request) override;
    bool ExecutePrintDialog(PrintDialogRequest& request) override;
    void ExceptionHandled(TComponent* sender, const Exception& e) override;
    void PreviewDocument(const std::string& title, const std::string& path) override;
    void OpenDocument(const std::string& path) override;

private:
    struct Answer_ {
        enum class Kind { Message, Input, File, Print } kind;
        int result = 0;
        std::string text;
        bool confirm = true;
    };
    struct PendingScript {
        std::string window;
        std::unique_ptr<Script> script;
    };

    void Fail(const std::string& message);
    std::unique_ptr<Script> TakeScript(const TCustomForm& form);
    void RunScript(TCustomForm& form, const Script& script, bool modal);
    bool TakeAnswer(Answer_::Kind kind, const std::string& what, Answer_& answer);

    UIDriver* previous_;
    std::vector<PendingScript> scripts_;
    std::deque<Answer_> answers_;
    std::vector<TranscriptEntry> transcript_;
    std::vector<std::string> failures_;
};

} // namespace platform
