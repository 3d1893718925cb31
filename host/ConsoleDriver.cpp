/*
 * Draws windows, menus and dialogs as text on one stream and takes the user's replies from
 * another. RunModal repeats a cycle: ReadLine fetches a line, ParseAction turns it into a
 * UserAction, RunUserAction applies it, and Render prints the window again. The dialog methods run
 * loops of their own over the same ReadLine, so whichever loop is running takes the next input
 * line. A scenario must therefore list its answers in the order in which the questions appear. A
 * line that cannot be used gets a "! " message and the loop asks again.
 */
#include "host/ConsoleDriver.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"

#include <istream>
#include <ostream>
#include <sstream>

using namespace platform;

namespace host {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The first word of `text` and the rest after the blanks that follow it.
std::pair<std::string, std::string> SplitWord(const std::string& text) {
    // Leading blanks go first, so the first word is empty only when the whole text is blank. "type
    // DBEdit3 12 3" gives "type" and "DBEdit3 12 3": blanks inside the rest are kept.
    const std::string trimmed = TrimLeft(text);
    const auto blank = trimmed.find(' ');
    if (blank == std::string::npos) return {trimmed, {}};
    return {trimmed.substr(0, blank), TrimLeft(trimmed.substr(blank + 1))};
}

// On text that is not a number, `number` keeps its old value.
bool ReadNumber(const std::string& text, int& number) {
    int64_t value = 0;
    if (!TryStrToInt(Trim(text), value)) return false;
    number = static_cast<int>(value);
    return true;
}

void RenderMenu(const TMenuItem& parent, const std::string& indent, std::ostringstream& out) {
    for (int i = 0; i < parent.Count(); ++i) {
        const TMenuItem& item = *parent.Items(i);
        // Skipping before the recursive call also leaves out everything below a hidden item. A
        // disabled item is still listed, with its children.
        if (!item.Visible() || item.IsLine()) continue;
        out << indent << item.Name() << " " << Quoted(item.Caption()) << (item.Enabled() ? "" : " [disabled]") << "\n";
        RenderMenu(item, indent + "  ", out);
    }
}

void RenderControl(const TControl& control, const TCustomForm& form, const std::string& indent,
                   std::ostringstream& out) {
    // Returning here drops the children too, so a control on a hidden parent is never listed.
    if (!control.Visible()) return;
    const bool focused = form.ActiveControl() == &control;
    out << (focused ? "> " : "  ") << indent << control.Name() << " (" << control.ClassName() << ")";

    const std::string value = control.DisplayValue();
    // A one-line value goes in quotes beside the name. One with line breaks is held back until the
    // heading line is finished, then printed beneath it with a "| " before each line.
    const bool multiLine = value.find('\n') != std::string::npos;
    if (!value.empty() && !multiLine) out << " " << Quoted(value);
    if (!control.Enabled()) out << " [disabled]";
    if (control.ReadOnlyState()) out << " [read-only]";
    if (const auto* pages = dynamic_cast<const TPageControl*>(&control)) {
        out << " tabs:";
        for (int i = 0; i < pages->PageCount(); ++i) {
            const TTabSheet* sheet = pages->Pages(i);
            if (!sheet->TabVisible()) continue;
            out << " [" << (sheet == pages->ActivePage() ? "*" : "") << sheet->Name() << " "
                << Quoted(sheet->Caption()) << "]";
        }
    }
    out << "\n";
    if (multiLine)
        for (const std::string& line : Split(value, '\n'))
            if (!line.empty()) out << "    " << indent << "| " << line << "\n";

    // Only a TWinControl can hold other controls. The form is passed down unchanged because the
    // focus mark compares each control with the form's active one.
    if (const auto* win = dynamic_cast<const TWinControl*>(&control))
        for (int i = 0; i < win->ControlCount(); ++i) RenderControl(*win->Controls(i), form, indent + "  ", out);
}

// Gives for instance "[Yes] [No]". The names come from ModalResultName, and ShowMessageBox turns a
// typed name back into a number with ModalResultFromName.
std::string ButtonNames(const std::vector<int>& buttons) {
    std::string names;
    for (int button : buttons) names += std::string(names.empty() ? "" : " ") + "[" + ModalResultName(button) + "]";
    return names;
}

} // namespace

ConsoleDriver::ConsoleDriver(std::istream& in, std::ostream& out, bool echo) : in_(in), out_(out), echo_(echo) {}

const char* ConsoleDriver::Help() {
    return "commands on a window:\n"
           "  click NAME | dblclick NAME | type NAME TEXT | key KEY (Enter, Tab, Esc, F3, Ctrl+S ...)\n"
           "  leave [NAME] | focus NAME | row [GRID] N | item LIST N | tab TABSHEET | close\n"
           "  show (the window again) | help\n"
           "on a message box: answer BUTTON (OK, Cancel, Yes, No ...)\n"
           "on an input box: input TEXT | cancel;  on a file dialog: file PATH | cancel;\n"
           "on a print dialog: answer OK | cancel\n"
           "lines starting with # are comments\n";
}

bool ConsoleDriver::ReadLine(const std::string& prompt, std::string& line) {
    for (;;) {
        // The prompt is printed again for each blank or comment line skipped. Flushing makes it
        // visible before the read waits.
        out_ << prompt << std::flush;
        if (!std::getline(in_, line)) {
            out_ << "(end of input)\n";
            return false;
        }
        // The echo comes before trimming and filtering, so a replayed session also shows its
        // comments and blank lines.
        if (echo_) out_ << line << "\n";
        line = Trim(line);
        if (!line.empty() && line[0] != '#') return true;
    }
}

std::string ConsoleDriver::Render(const TCustomForm& form) {
    std::ostringstream out;
    out << "+== " << form.ClassName() << " " << Quoted(form.Caption()) << "\n";
    if (const TMainMenu* menu = form.Menu()) {
        out << "  menu:\n";
        RenderMenu(*menu->Items(), "    ", out);
    }
    for (int i = 0; i < form.ControlCount(); ++i) RenderControl(*form.Controls(i), form, "", out);
    out << "+==\n";
    return out.str();
}

// Only reads the line; nothing is done to a window. Use `action` only when the answer is empty,
// since a refused line may have filled part of it.
std::string ConsoleDriver::ParseAction(const std::string& line, UserAction& action) {
    using Kind = UserAction::Kind;
    const auto [command, rest] = SplitWord(line);
    const std::string verb = LowerCase(command);
    action = UserAction{};
    auto needsName = [&](Kind kind) -> std::string {
        if (rest.empty()) return verb + " needs the name of a control";
        action.kind = kind;
        // Only the first word is taken as the name; further words are ignored.
        action.target = SplitWord(rest).first;
        return {};
    };
    if (verb == "click") return needsName(Kind::Click);
    if (verb == "dblclick") return needsName(Kind::DblClick);
    if (verb == "focus") return needsName(Kind::Focus);
    if (verb == "tab") return needsName(Kind::Tab);
    if (verb == "close") {
        action.kind = Kind::Close;
        return {};
    }
    if (verb == "leave") {
        action.kind = Kind::Leave;
        // Without a name the target stays empty, which is allowed here, unlike in the commands
        // that go through needsName.
        action.target = SplitWord(rest).first;
        return {};
    }
    if (verb == "key") {
        if (rest.empty()) return "key needs a key: Enter, Tab, Esc, F3, Ctrl+S ...";
        action.kind = Kind::Key;
        action.text = rest;
        return {};
    }
    if (verb == "type") {
        const auto [name, text] = SplitWord(rest);
        if (name.empty()) return "type needs the name of a control and the text";
        action.kind = Kind::Type;
        action.target = name;
        // The text may be empty: "type DBEdit3" is accepted as typing nothing.
        action.text = text;
        return {};
    }
    if (verb == "row" || verb == "item") {
        const auto [first, second] = SplitWord(rest);
        action.kind = verb == "row" ? Kind::Row : Kind::Item;
        // "row 3" has its number in the first word and leaves the target empty. "row DBGrid1 3"
        // fails this test and is read below as name and number. The verb is checked so that "item
        // 2", which lacks its list, cannot pass here.
        if (second.empty() && ReadNumber(first, action.number) && verb == "row") return {};
        action.target = first;
        if (first.empty() || !ReadNumber(second, action.number))
            return verb == "row" ? "row needs a number: row [GRID] N" : "item needs a list and a number: item LIST N";
        return {};
    }
    return "unknown command " + Quoted(command) + " (help lists the commands)";
}

void ConsoleDriver::FormShown(TCustomForm& form, bool modal) {
    out_ << (modal ? "[window opened modally] " : "[window opened] ") << form.ClassName() << "\n";
    // A modal window is not drawn here because RunModal draws it on entry; it would otherwise
    // appear twice.
    if (!modal) out_ << Render(form);
}

void ConsoleDriver::FormHidden(TCustomForm& form) {
    out_ << "[window closed] " << form.ClassName();
    if (form.Modal()) out_ << " (" << ModalResultName(form.ModalResult()) << ")";
    out_ << "\n";
}

void ConsoleDriver::RunModal(TCustomForm& form) {
    out_ << Render(form);
    const std::string prompt = std::string(form.ClassName()) + "> ";
    std::string line;
    while (!form.ModalLoopDone()) {
        if (!ReadLine(prompt, line)) {
            // The loop must be ended explicitly, since no more input can come to close the window.
            EndModalLoop(form);
            return;
        }
        // These two words are handled before ParseAction, which would report them as unknown
        // commands.
        const std::string verb = LowerCase(SplitWord(line).first);
        if (verb == "help") {
            out_ << Help();
            continue;
        }
        if (verb == "show") {
            out_ << Render(form);
            continue;
        }
        UserAction action;
        std::string problem = ParseAction(line, action);
        // An action runs only if its line was understood. Both kinds of problem share the message
        // below, and the window is not drawn again after one.
        if (problem.empty()) problem = RunUserAction(form, action);
        if (!problem.empty()) {
            out_ << "! " << problem << "\n";
            continue;
        }
        // Pending messages are handled before the window is drawn, so the text shows their
        // effects. They may also end the loop, hence the second check of ModalLoopDone.
        Application->ProcessMessages();
        if (!form.ModalLoopDone()) out_ << Render(form);
    }
}

int ConsoleDriver::ShowMessageBox(const MessageBoxRequest& request) {
    out_ << "+-- " << request.caption << " (" << MsgDlgTypeName(request.kind) << ")\n";
    // Line breaks are first brought to one form, so that no carriage return is left at the end of
    // a printed line.
    for (const std::string& line : Split(ReplaceAll(request.text, "\r\n", "\n"), '\n')) out_ << "| " << line << "\n";
    out_ << "+-- " << ButtonNames(request.buttons) << "\n";
    std::string line;
    while (ReadLine("answer> ", line)) {
        auto [verb, rest] = SplitWord(line);
        // Both "answer Yes" and plain "Yes" are accepted.
        const std::string name = SameText(verb, "answer") ? rest : line;
        const int result = ModalResultFromName(Trim(name));
        // Only a button the box offers ends the loop; a valid name such as Cancel is refused on a
        // box with just Yes and No.
        for (int button : request.buttons)
            if (button == result) return result;
        out_ << "! answer with one of " << ButtonNames(request.buttons) << "\n";
    }
    return request.cancelResult;
}

// The request's value changes only on "input"; "ok", "cancel" and the end of input leave it as it
// was. "input" with nothing after it sets an empty value.
bool ConsoleDriver::InputQuery(InputRequest& request) {
    out_ << "+-- " << request.caption << ": " << request.prompt << " " << Quoted(request.value) << "\n";
    std::string line;
    while (ReadLine("input> ", line)) {
        const auto [verb, rest] = SplitWord(line);
        if (SameText(verb, "cancel")) return false;
        if (SameText(verb, "input")) {
            request.value = rest;
            return true;
        }
        if (SameText(verb, "ok") || SameText(line, "answer OK")) return true;
        out_ << "! input TEXT, ok (keep the value) or cancel\n";
    }
    return false;
}

bool ConsoleDriver::ExecuteFileDialog(FileDialogRequest& request) {
    out_ << "+-- " << (request.kind == FileDialogKind::Open ? "open file" : "save file") << " "
         << Quoted(request.title) << (request.filter.empty() ? "" : " " + request.filter) << "\n";
    std::string line;
    while (ReadLine("file> ", line)) {
        const auto [verb, rest] = SplitWord(line);
        if (SameText(verb, "cancel")) return false;
        if (SameText(verb, "file") && !rest.empty()) {
            // The whole rest of the line is the path, so it may contain blanks. It replaces any
            // files already in the request, and whether it exists is not checked here.
            request.files = {rest};
            return true;
        }
        out_ << "! file PATH or cancel\n";
    }
    return false;
}

// Only the answer is returned; the copies and printer in the request stay as they came. The end of
// input counts as cancel.
bool ConsoleDriver::ExecutePrintDialog(PrintDialogRequest& request) {
    out_ << "+-- print: " << request.copies << " copy(ies)" << (request.printer.empty() ? "" : " on " + request.printer)
         << "\n";
    std::string line;
    while (ReadLine("print> ", line)) {
        const auto [verb, rest] = SplitWord(line);
        const std::string answer = SameText(verb, "answer") ? rest : line;
        if (SameText(answer, "cancel")) return false;
        if (SameText(answer, "ok")) return true;
        out_ << "! answer OK or cancel\n";
    }
    return false;
}

void ConsoleDriver::ExceptionHandled(TComponent*, const Exception& e) {
    out_ << "! " << e.ClassName() << ": " << e.Message() << "\n";
}

// Prints the title and path only; no viewer is started.
void ConsoleDriver::PreviewDocument(const std::string& title, const std::string& path) {
    out_ << "[preview] " << title << ": " << path << "\n";
}

void ConsoleDriver::OpenDocument(const std::string& path) { out_ << "[open] " << path << "\n"; }

} // namespace host
