#pragma once
// A screen in a terminal. Each window is shown as text (its caption, then
// every visible control with its name, kind, value and state, page controls
// with their tabs, grids as the table their value prints), and so is each
// message box; the user's actions are read line by line from an input
// stream:
//
//   click B_Novo            dblclick DBGrid1        type DBEdit3 123
//   key Enter               leave [DBEdit3]         focus DBEdit3
//   row [DBGrid1] 3         item ListBox1 2         tab TabSheet2
//   close                   show                    help
//   answer Yes              (a message box)         input TEXT / file PATH / cancel
//
// With the input from a file it replays a scenario (echoing each line, so the
// output reads as a session); at the end of the input a modal window closes
// with Cancel and a message box takes its cancel button.

#include "platform/ui/UIDriver.h"
#include "platform/ui/UserAction.h"

#include <iosfwd>
#include <string>

namespace host {

class ConsoleDriver : public platform::UIDriver {
public:
    // `echo`: print each line read after its prompt (input from a file).
    ConsoleDriver(std::istream& in, std::ostream& out, bool echo);

    void FormShown(platform::TCustomForm& form, bool modal) override;
    void FormHidden(platform::TCustomForm& form) override;
    void RunModal(platform::TCustomForm& form) override;
    int ShowMessageBox(const platform::MessageBoxRequest& request) override;
    bool InputQuery(platform::InputRequest& request) override;
    bool ExecuteFileDialog(platform::FileDialogRequest& request) override;
    bool ExecutePrintDialog(platform::PrintDialogRequest& request) override;
    void ExceptionHandled(platform::TComponent* sender, const platform::Exception& e) override;
    void PreviewDocument(const std::string& title, const std::string& path) override;
    void OpenDocument(const std::string& path) override;

    // The window as the console shows it.
    static std::string Render(const platform::TCustomForm& form);
    // Reads one command line as an action on a window; answers an empty text,
    // or why the line is not an action.
    static std::string ParseAction(const std::string& line, platform::UserAction& action);
    static const char* Help();

private:
    // The next line that is not blank or a "#" comment; false at the end of input.
    bool ReadLine(const std::string& prompt, std::string& line);

    std::istream& in_;
    std::ostream& out_;
    bool echo_;
};

} // namespace host
