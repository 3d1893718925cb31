#pragma once
// A driver for a person at a terminal: it prints the active window as text
// (caption; each visible control with name, kind, value, caption or hint and
// whether it is enabled; grids as tables with the current row marked; page
// controls with their tabs; a planner's items by day with their colours) and
// reads actions from a stream, one a line:
//   click B_Novo | type DBEdit3 123 | key Enter | leave | row 3 | row DBGrid1 3
//   tab TabSheet2 | item ComboBox1 2 | choices ComboBox1 | close | answer Yes | help
// Message boxes are printed with their buttons and answered with "answer";
// a message's line breaks ("\r\n", "\n\r", "\r" or "\n") print as one each.
// A modal window takes every action until it closes, as on the desktop: only
// it and the modeless windows shown over it (a search tool window) take
// actions, and "window NAME" switches among those; a window behind it is
// refused, naming the modal window in front. An action acts on a control of
// the window it goes to, never on one of another window (a dialog the window
// owns): a name that is not on that window is refused, saying where it is.
// After an action that left the window as it was, one short line stands for
// the window. Each file that printing writes to the spool folder is named
// ("[spool] PATH") while the driver exists.
//
// Played from a file (a scenario), each line is echoed with the comment lines
// above it, and the first line that fails (an unknown action or name, an
// action the window refuses, an answer that is not a button) stops the play:
// the driver names the line and its number (StopReport() keeps that line,
// for whoever ends the play to repeat it last) and leaves the input unreadable
// (its bad bit set), so that every window still open closes as at the end of
// the input and the program reading the same input after it can tell that
// the play failed.

#include "platform/report/PrintDevice.h"
#include "platform/ui/UIDriver.h"

#include <iosfwd>
#include <map>
#include <string>

namespace platform {

class ConsoleDriver : public UIDriver {
public:
    // `played`: the input is a scenario file, not a person at a terminal.
    ConsoleDriver(std::istream& in, std::ostream& out, bool played = false);
    ~ConsoleDriver() override;
    ConsoleDriver(const ConsoleDriver&) = delete;
    ConsoleDriver& operator=(const ConsoleDriver&) = delete;

    void FormShown(TCustomForm& form, bool modal) override;
    void FormHidden(TCustomForm& form) override;
    void RunModal(TCustomForm& form) override;
    int ShowMessageBox(const MessageBoxRequest& request) override;
    bool InputQuery(InputRequest& request) override;
    bool ExecuteFileDialog(FileDialogRequest& request) override;
    bool ExecutePrintDialog(PrintDialogRequest& request) override;
    void ExceptionHandled(TComponent* sender, const Exception& e) override;
    void PreviewDocument(const std::string& title, const std::string& path) override;
    // The person opens the named file after the prompt comes back.
    bool PreviewStaysOpen() const override { return true; }
    void OpenDocument(const std::string& path) override;

    // The window as text.
    static std::string Render(const TCustomForm& form);

    // The play stopped at a failing line.
    bool PlayStopped() const { return stopped_; }
    // "stopped at line N (LINE): PROBLEM" once the play stopped; empty before.
    const std::string& StopReport() const { return stopReport_; }

private:
    bool ReadLine(const std::string& prompt, std::string& line);
    // A line that could not be done: a person reads why and goes on; a play stops.
    void LineFailed(const std::string& line, const std::string& problem, bool withHelp = false);
    // A line read from a play, shown after its prompt as a person would have typed it.
    void Echo(const std::string& prompt, const std::string& line);
    // The number of the line last read, counted from the start of the input (0 when it cannot be told).
    int LineNumber();
    // The window, or one short line when it is as it was last shown.
    void ShowWindow(const TCustomForm& form);
    // The actions the console adds to a window's own: help, window, choices.
    bool ConsoleAction(TCustomForm& modal, TCustomForm& target, const std::string& line);
    // The window the next action goes to during the modal loop of `modal`.
    TCustomForm* Target(TCustomForm& modal) const;
    // Whether `form` takes actions while `modal` runs its loop: the modal
    // window itself, or a modeless window shown after it (over it).
    bool TakesActions(const TCustomForm& form, const TCustomForm& modal) const;
    // Why an action naming a control not on `target` cannot be done: where
    // the control is, when another open window holds it.
    std::string ControlElsewhere(const TCustomForm& target, const TCustomForm& modal, const std::string& name) const;
    void ListOtherWindows(const TCustomForm& target, const TCustomForm& modal);
    std::istream& in_;
    std::ostream& out_;
    const bool played_;
    bool stopped_ = false;
    std::string chosen_; // Name of the window "window NAME" chose
    std::string shown_;  // The last window shown, as text
    std::string stopReport_;
    // When each visible window was shown, in order: a modeless window shown
    // after the modal one is over it, one shown before lies behind it.
    std::map<const TCustomForm*, unsigned long> shownAt_;
    unsigned long shows_ = 0;
    report::TSpoolHook previousSpoolHook_;
};

} // namespace platform
