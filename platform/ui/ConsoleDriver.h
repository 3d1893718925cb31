#pragma once
// A driver for a person at a terminal: it prints the active window as text
// (caption; each visible control with name, kind, value and whether it is
// enabled; grids as tables with the current row marked; page controls with
// their tabs) and reads actions from a stream, one a line:
//   click B_Novo | type DBEdit3 123 | key Enter | leave | row 3 | row DBGrid1 3
//   tab TabSheet2 | item ComboBox1 2 | close | answer Yes | help
// Message boxes are printed with their buttons and answered with "answer".
// A modeless window shown over the modal one (a search tool window) is acted
// on while it is in front; "window NAME" switches between the open windows.
// Each file that printing writes to the spool folder is named ("[spool] PATH")
// while the driver exists.

#include "platform/report/PrintDevice.h"
#include "platform/ui/UIDriver.h"

#include <iosfwd>
#include <string>

namespace platform {

class ConsoleDriver : public UIDriver {
public:
    ConsoleDriver(std::istream& in, std::ostream& out);
    ~ConsoleDriver() override;
    ConsoleDriver(const ConsoleDriver&) = delete;
    ConsoleDriver& operator=(const ConsoleDriver&) = delete;

    void FormShown(TCustomForm& form, bool modal) override;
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

private:
    bool ReadLine(const std::string& prompt, std::string& line);
    // The window the next action goes to during the modal loop of `modal`.
    TCustomForm* Target(TCustomForm& modal) const;
    void ListOtherWindows(const TCustomForm& target, const TCustomForm& modal);
    std::istream& in_;
    std::ostream& out_;
    std::string chosen_; // Name of the window "window NAME" chose
    report::TSpoolHook previousSpoolHook_;
};

} // namespace platform
