/*
 * Stands in for the user: it plays scripted actions on windows, answers boxes and dialogs from a
 * queue, and records what was shown. A script waits under its window's name until FormShown
 * (non-modal) or RunModal (modal) takes it and hands it to RunScript. An action may open a box,
 * which then draws the front of the answer queue through TakeAnswer. Mismatches go to Fail, which
 * collects them and lets the run go on, so scripts and answers must be queued before the code
 * under test needs them, and Finish called at the end to report leftovers.
 */
#include "platform/ui/ScriptedDriver.h"

#include "platform/core/Text.h"
#include "platform/ui/Forms.h"

namespace platform {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

bool Matches(const TCustomForm& form, const std::string& window) {
    return SameText(form.ClassName(), window) || SameText(form.Name(), window);
}

} // namespace

std::string TranscriptEntry::ToString() const {
    switch (kind) {
    case Kind::Show: return "show " + window + " " + Quoted(caption);
    case Kind::ShowModal: return "showmodal " + window + " " + Quoted(caption);
    // A zero answer prints no result, so a non-modal window reads just "hide" and its class name.
    case Kind::Hide: return "hide " + window + (answer ? std::string(" ") + ModalResultName(answer) : std::string());
    case Kind::Message:
        return std::string("message ") + MsgDlgTypeName(messageKind) + " " + Quoted(text) + " -> " + ModalResultName(answer);
    // Here the answer is a yes/no flag, not a modal result; the text is printed only when the box
    // was confirmed.
    case Kind::Input: return "input " + Quoted(caption) + (answer ? " -> " + Quoted(text) : " -> cancelled");
    case Kind::FileDialog: return "file dialog " + Quoted(caption) + (answer ? " -> " + Quoted(text) : " -> cancelled");
    case Kind::PrintDialog: return std::string("print dialog -> ") + (answer ? "OK" : "cancelled");
    case Kind::Exception: return "exception " + caption + ": " + text;
    case Kind::Preview: return "preview " + Quoted(caption) + " " + text;
    case Kind::OpenDocument: return "open " + text;
    }
    return "?";
}

// ---- Script -----------------------------------------------------------------

using Script = ScriptedDriver::Script;
using Kind = UserAction::Kind;

// Like the other builders below, this only appends an action and returns the script for chaining;
// nothing touches a control until RunScript plays it. The values follow the field order of
// UserAction: kind, control, text, number, code and, where given, column.
Script& Script::Type(const std::string& control, const std::string& text) {
    actions_.push_back({Kind::Type, control, text, 0, {}});
    return *this;
}
Script& Script::Leave(const std::string& control) {
    actions_.push_back({Kind::Leave, control, {}, 0, {}});
    return *this;
}
Script& Script::Focus(const std::string& control) {
    actions_.push_back({Kind::Focus, control, {}, 0, {}});
    return *this;
}
Script& Script::Key(const std::string& key) {
    // The key name travels in the text slot and the control stays empty, since a key is not aimed
    // at a named control.
    actions_.push_back({Kind::Key, {}, key, 0, {}});
    return *this;
}
Script& Script::Click(const std::string& controlOrMenuItem) {
    actions_.push_back({Kind::Click, controlOrMenuItem, {}, 0, {}});
    return *this;
}
Script& Script::DblClick(const std::string& control) {
    actions_.push_back({Kind::DblClick, control, {}, 0, {}});
    return *this;
}
Script& Script::Tab(const std::string& tabSheet) {
    actions_.push_back({Kind::Tab, tabSheet, {}, 0, {}});
    return *this;
}
Script& Script::Row(const std::string& grid, int recNo) {
    // The number slot holds the record number here and the list index in Item.
    actions_.push_back({Kind::Row, grid, {}, recNo, {}});
    return *this;
}
Script& Script::Item(const std::string& list, int index) {
    actions_.push_back({Kind::Item, list, {}, index, {}});
    return *this;
}
Script& Script::Cell(const std::string& grid, const std::string& column, const std::string& text) {
    // The empty braces before the column fill the code slot, which only Do uses; leaving them out
    // would put the column in the wrong field.
    actions_.push_back({Kind::Cell, grid, text, 0, {}, column});
    return *this;
}
Script& Script::Check(const std::string& grid, const std::string& column) {
    actions_.push_back({Kind::Check, grid, {}, 0, {}, column});
    return *this;
}
Script& Script::ClickCell(const std::string& grid, int recNo, const std::string& column) {
    actions_.push_back({Kind::ClickCell, grid, {}, recNo, {}, column});
    return *this;
}
Script& Script::DblClickCell(const std::string& grid, int recNo, const std::string& column) {
    actions_.push_back({Kind::DblClickCell, grid, {}, recNo, {}, column});
    return *this;
}
Script& Script::Title(const std::string& grid, const std::string& column) {
    actions_.push_back({Kind::Title, grid, {}, 0, {}, column});
    return *this;
}
Script& Script::Close() {
    actions_.push_back({Kind::Close, {}, {}, 0, {}});
    return *this;
}
Script& Script::Do(std::function<void(TCustomForm&)> code) {
    actions_.push_back({Kind::Do, {}, {}, 0, std::move(code)});
    return *this;
}

// ---- ScriptedDriver ---------------------------------------------------------

ScriptedDriver::ScriptedDriver() : previous_(&Application->Driver()) { Application->SetDriver(this); }

ScriptedDriver::~ScriptedDriver() {
    // The previous driver comes back only if this one is still installed, so a driver set later is
    // not displaced.
    if (&Application->Driver() == this) Application->SetDriver(previous_);
}

// A missing grid, or a component that is not a control, gives a null pointer and fails the same
// way as a column or row that cannot be drawn. The test goes on after the failure with whatever
// the cell holds.
DrawnCell ScriptedDriver::CellAsDrawn(const TCustomForm& form, const std::string& grid, int recNo,
                                      const std::string& column) {
    DrawnCell cell;
    auto* control = dynamic_cast<TControl*>(FindComponentDeep(&form, grid));
    if (!control || !DrawCell(control, recNo, column, cell))
        Fail(std::string(form.ClassName()) + ": no cell of column " + column + " on row " + std::to_string(recNo) +
             " in " + grid);
    return cell;
}

std::string ScriptedDriver::FooterAsDrawn(const TCustomForm& form, const std::string& grid, const std::string& column) {
    std::string footer;
    auto* control = dynamic_cast<TControl*>(FindComponentDeep(&form, grid));
    if (!control || !DrawFooter(control, column, footer))
        Fail(std::string(form.ClassName()) + ": no footer of column " + column + " in " + grid);
    return footer;
}

std::vector<DrawnLine> ScriptedDriver::LinesAsDrawn(const TCustomForm& form, const std::string& grid) {
    std::vector<DrawnLine> lines;
    auto* control = dynamic_cast<TControl*>(FindComponentDeep(&form, grid));
    if (!control || !DrawLines(control, lines)) Fail(std::string(form.ClassName()) + ": no grid-pack grid " + grid);
    return lines;
}

DrawnCell ScriptedDriver::ControlAsDrawn(const TCustomForm& form, const std::string& control) {
    auto* found = dynamic_cast<TControl*>(FindComponentDeep(&form, control));
    if (!found) {
        // Fail returns normally unless the OnFailure hook throws, so the return below is what
        // keeps the null control from being used.
        Fail(std::string(form.ClassName()) + ": no control " + control);
        return {};
    }
    DrawnCell drawn;
    drawn.text = found->DisplayValue();
    drawn.font = found->FontColor();
    drawn.background = found->Color();
    return drawn;
}

// The reference stays valid while more scripts are queued, because each Script lives on the heap
// and only its pointer moves when the vector grows. It ends once the window has been shown and the
// script has run, so chain the actions right away.
Script& ScriptedDriver::When(const std::string& window) {
    scripts_.push_back({window, std::make_unique<Script>()});
    return *scripts_.back().script;
}

// The expected text is optional: when empty, ShowMessageBox accepts the answer for a box with any
// text.
ScriptedDriver& ScriptedDriver::Answer(int result, const std::string& expectedText) {
    answers_.push_back({Answer_::Kind::Message, result, expectedText, true});
    return *this;
}
ScriptedDriver& ScriptedDriver::AnswerInput(const std::string& value) {
    answers_.push_back({Answer_::Kind::Input, 0, value, true});
    return *this;
}
ScriptedDriver& ScriptedDriver::CancelInput() {
    // A cancellation takes its own place in the queue. Without it the box would also be cancelled,
    // but reported as unexpected.
    answers_.push_back({Answer_::Kind::Input, 0, {}, false});
    return *this;
}
ScriptedDriver& ScriptedDriver::ChooseFile(const std::string& path) {
    answers_.push_back({Answer_::Kind::File, 0, path, true});
    return *this;
}
ScriptedDriver& ScriptedDriver::CancelFileDialog() {
    answers_.push_back({Answer_::Kind::File, 0, {}, false});
    return *this;
}
ScriptedDriver& ScriptedDriver::ConfirmPrint(bool confirm) {
    answers_.push_back({Answer_::Kind::Print, 0, {}, confirm});
    return *this;
}

std::string ScriptedDriver::TranscriptText() const {
    std::string text;
    for (const auto& entry : transcript_) text += entry.ToString() + "\n";
    return text;
}

std::vector<TranscriptEntry> ScriptedDriver::Messages() const {
    std::vector<TranscriptEntry> result;
    for (const auto& entry : transcript_)
        if (entry.kind == TranscriptEntry::Kind::Message) result.push_back(entry);
    return result;
}

// The message is stored before the hook runs, so it is kept even if the hook throws.
void ScriptedDriver::Fail(const std::string& message) {
    failures_.push_back(message);
    if (OnFailure) OnFailure(message);
}

// Each leftover script and answer becomes a failure, and both queues are emptied so that a second
// call does not report them again. The result also counts failures from earlier in the run, since
// failures_ is never cleared here.
bool ScriptedDriver::Finish() {
    for (const auto& pending : scripts_)
        Fail("the script for " + pending.window + " was never used (the window was not shown)");
    scripts_.clear();
    for (const auto& answer : answers_) {
        // Indexed by Answer_::Kind, so the order must follow its enumerators: Message, Input,
        // File, Print.
        static const char* kinds[] = {"message answer", "input answer", "file answer", "print answer"};
        Fail(std::string("unused ") + kinds[static_cast<int>(answer.kind)] +
             (answer.kind == Answer_::Kind::Message ? std::string(" ") + ModalResultName(answer.result) : std::string()) +
             (answer.text.empty() ? std::string() : " " + Quoted(answer.text)));
    }
    answers_.clear();
    return failures_.empty();
}

// Removes and returns the script for this showing, or null when there is none. The first pass
// looks at the Name alone, so a script for the Name wins even if one for the class was queued
// earlier. Within a pass the earliest queued is taken, which gives repeated showings their scripts
// in order.
std::unique_ptr<Script> ScriptedDriver::TakeScript(const TCustomForm& form) {
    // A script for the window's Name wins over one for its class.
    for (int pass = 0; pass < 2; ++pass)
        for (auto it = scripts_.begin(); it != scripts_.end(); ++it) {
            const bool match = pass == 0 ? SameText(form.Name(), it->window) : Matches(form, it->window);
            if (match) {
                auto script = std::move(it->script);
                // Erasing invalidates the iterator, so the script is moved out first and the
                // function returns at once.
                scripts_.erase(it);
                return script;
            }
        }
    return nullptr;
}

// The entry is recorded before the script runs, so whatever the script causes comes after it in
// the transcript. A modal window's script is left for RunModal; taking it here would leave that
// call without one. A non-modal window without a script is no failure.
void ScriptedDriver::FormShown(TCustomForm& form, bool modal) {
    TranscriptEntry entry;
    entry.kind = modal ? TranscriptEntry::Kind::ShowModal : TranscriptEntry::Kind::Show;
    entry.window = form.ClassName();
    entry.caption = form.Caption();
    transcript_.push_back(entry);
    if (!modal)
        if (auto script = TakeScript(form)) RunScript(form, *script, false);
}

void ScriptedDriver::FormHidden(TCustomForm& form) {
    TranscriptEntry entry;
    entry.kind = TranscriptEntry::Kind::Hide;
    entry.window = form.ClassName();
    entry.caption = form.Caption();
    // The modal result counts only for a modal form; zero makes ToString leave it out.
    entry.answer = form.Modal() ? form.ModalResult() : 0;
    transcript_.push_back(entry);
}

// Must not return with the modal loop still going, as no user is there to end it. Both a missing
// script and one that leaves the window open are therefore reported and the loop is ended here.
void ScriptedDriver::RunModal(TCustomForm& form) {
    auto script = TakeScript(form);
    if (!script) {
        Fail(std::string(form.ClassName()) + " was shown modally without a script; closed with Cancel");
        EndModalLoop(form);
        return;
    }
    RunScript(form, *script, true);
    if (!form.ModalLoopDone()) {
        Fail(std::string(form.ClassName()) + " was left open by its script; closed with Cancel");
        form.SetModalResult(mrCancel);
        // Setting the result may already have ended the loop; EndModalLoop is called only if it
        // has not.
        if (!form.ModalLoopDone()) EndModalLoop(form);
    }
}

// Plays the actions in order, checking before each that the window is still open. If the third of
// five actions closes it, the check at i = 3 reports 2 actions left and names the fourth. Closing
// on the last action is fine, because the loop ends before another check.
void ScriptedDriver::RunScript(TCustomForm& form, const Script& script, bool modal) {
    const auto& actions = script.Actions();
    for (size_t i = 0; i < actions.size(); ++i) {
        // A modal form counts as closed once its loop is done, a non-modal one once it is no
        // longer visible.
        if (modal ? form.ModalLoopDone() : !form.Visible()) {
            Fail(std::string(form.ClassName()) + " closed with " + std::to_string(actions.size() - i) +
                 " action(s) of its script left, the first: " + actions[i].Describe());
            return;
        }
        // An empty string means the action was carried out. Any other text is reported, and the
        // script still goes on to its next action.
        const std::string problem = RunUserAction(form, actions[i]);
        if (!problem.empty()) Fail(problem);
        // Lets pending messages be handled before the next action looks at the window.
        Application->ProcessMessages();
    }
}

// Takes the front answer only if its kind fits; otherwise it reports a failure and leaves both the
// queue and the output untouched. With an input answer queued before a message answer, an early
// message box fails, yet the input box after it still gets its own answer.
bool ScriptedDriver::TakeAnswer(Answer_::Kind kind, const std::string& what, Answer_& answer) {
    if (answers_.empty()) {
        Fail("unexpected " + what);
        return false;
    }
    if (answers_.front().kind != kind) {
        Fail("unexpected " + what + " (the next answer queued is for another kind of box)");
        return false;
    }
    answer = answers_.front();
    answers_.pop_front();
    return true;
}

int ScriptedDriver::ShowMessageBox(const MessageBoxRequest& request) {
    TranscriptEntry entry;
    entry.kind = TranscriptEntry::Kind::Message;
    entry.caption = request.caption;
    entry.text = request.text;
    entry.messageKind = request.kind;
    Answer_ answer;
    // The cancel result stands unless a queued answer is taken and names a button the box offers.
    int result = request.cancelResult;
    if (TakeAnswer(Answer_::Kind::Message,
                   std::string("message box (") + MsgDlgTypeName(request.kind) + "): " + Quoted(request.text), answer)) {
        // A text mismatch is reported, but the answer has been used up and still applies if the
        // box has that button.
        if (!answer.text.empty() && !ContainsText(request.text, answer.text))
            Fail("message box " + Quoted(request.text) + " was answered by the answer meant for " + Quoted(answer.text));
        bool offered = false;
        for (int button : request.buttons) offered = offered || button == answer.result;
        if (offered) result = answer.result;
        else Fail(std::string("answer ") + ModalResultName(answer.result) + " is not a button of " + Quoted(request.text));
    }
    entry.answer = result;
    transcript_.push_back(entry);
    return result;
}

bool ScriptedDriver::InputQuery(InputRequest& request) {
    TranscriptEntry entry;
    entry.kind = TranscriptEntry::Kind::Input;
    entry.caption = request.caption;
    Answer_ answer;
    // TakeAnswer must come first: confirm defaults to true, so reading it without a taken answer
    // would look like a confirmation.
    const bool ok = TakeAnswer(Answer_::Kind::Input, "input box " + Quoted(request.prompt), answer) && answer.confirm;
    if (ok) request.value = answer.text;
    // On cancel this is the value the caller passed in, which is left unchanged.
    entry.text = request.value;
    entry.answer = ok;
    transcript_.push_back(entry);
    return ok;
}

bool ScriptedDriver::ExecuteFileDialog(FileDialogRequest& request) {
    TranscriptEntry entry;
    entry.kind = TranscriptEntry::Kind::FileDialog;
    entry.caption = request.title;
    Answer_ answer;
    const bool ok = TakeAnswer(Answer_::Kind::File, "file dialog " + Quoted(request.title), answer) && answer.confirm;
    // Replaces the whole list with the one scripted path; on cancel the caller's list stays as it
    // was.
    if (ok) request.files = {answer.text};
    entry.text = ok ? answer.text : std::string();
    entry.answer = ok;
    transcript_.push_back(entry);
    return ok;
}

// The request is ignored, so a confirmed dialog keeps the copies, page range and printer that the
// caller filled in.
bool ScriptedDriver::ExecutePrintDialog(PrintDialogRequest&) {
    TranscriptEntry entry;
    entry.kind = TranscriptEntry::Kind::PrintDialog;
    Answer_ answer;
    const bool ok = TakeAnswer(Answer_::Kind::Print, "print dialog", answer) && answer.confirm;
    entry.answer = ok;
    transcript_.push_back(entry);
    return ok;
}

// Recorded without calling Fail, so a test that expects no exceptions has to look for them in the
// transcript.
void ScriptedDriver::ExceptionHandled(TComponent*, const Exception& e) {
    TranscriptEntry entry;
    entry.kind = TranscriptEntry::Kind::Exception;
    entry.caption = e.ClassName();
    entry.text = e.Message();
    transcript_.push_back(entry);
}

// Keeps the path, not the contents. ShowOnDriver keeps its temporary PDF after this call only if
// PreviewStaysOpen is true, so a path read later from the transcript may name a file that is gone.
void ScriptedDriver::PreviewDocument(const std::string& title, const std::string& path) {
    TranscriptEntry entry;
    entry.kind = TranscriptEntry::Kind::Preview;
    entry.caption = title;
    entry.text = path;
    transcript_.push_back(entry);
}

// Only the path is recorded; no program is started for it.
void ScriptedDriver::OpenDocument(const std::string& path) {
    TranscriptEntry entry;
    entry.kind = TranscriptEntry::Kind::OpenDocument;
    entry.text = path;
    transcript_.push_back(entry);
}

} // namespace platform
