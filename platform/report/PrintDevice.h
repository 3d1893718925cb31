#pragma once
// Where finished pages go: the preview screen, the printer, or a PDF file.
// The screen and the print dialog are hooks that the forms layer (or a test)
// sets; the printer is the system's print service (`lp`) when a printer is
// configured, else a spool folder. A job for the printer is written in the
// process's private temporary folder and removed once `lp` took it.
//
// Settings (environment of the workstation):
//   TALPO_PRINTER      the printer's name for `lp -d`; unset or empty: no printer
//   TALPO_PRINT_SPOOL  the spool folder used without a printer (default: the
//                      private folder "talpo/spool/" of the user's data folder,
//                      $XDG_DATA_HOME or ~/.local/share)

#include "platform/report/PageModel.h"

#include <functional>
#include <string>

namespace platform::report {

// What the print dialog asks and answers.
struct TPrintOptions {
    bool preview = false;      // show on the screen instead of printing
    int copies = 1;
    int fromPage = 0;          // 1-based; 0: from the first page
    int toPage = 0;            // 0: to the last page
    std::string printerName;   // empty: the configured printer
    bool allowPrintToFile = false;
    std::string fileName;      // the dialog's "print to file" choice, when allowed
};

// Runs the print dialog over `options`; true when confirmed. Without a hook
// the dialog confirms the options as they are (nobody to ask).
using TPrintDialogHook = std::function<bool(TPrintOptions& options)>;
void SetPrintDialogHook(TPrintDialogHook hook);
bool RunPrintDialog(TPrintOptions& options);

// The screen device: the pages and a way to print them from the viewer.
struct TPreviewRequest {
    std::string caption;
    const TRenderedDocument* document = nullptr;
    std::function<void()> print; // prints the same pages (the viewer's print button)
};
using TPreviewHook = std::function<void(const TPreviewRequest& request)>;
void SetPreviewHook(TPreviewHook hook);
// Hands the pages to the preview hook; without a hook nothing is shown.
void ShowPreview(const TPreviewRequest& request);

// Renders the pages to PDF and sends them to the printer (or, with no
// printer, writes them to the spool folder under a new numbered name of the
// job, never over a file or through a link). Returns the spooled file's path,
// or the printer's name. Raises Exception when the print service fails.
std::string PrintDocument(const TRenderedDocument& document, const std::string& jobName,
                          const TPrintOptions& options = {});

// The spool folder in force, with a trailing "/" (the default one made when missing).
std::string SpoolFolder();

// Told the path of each file written to the spool folder (the console names
// them). Returns the hook it replaces.
using TSpoolHook = std::function<void(const std::string& file)>;
TSpoolHook SetSpoolHook(TSpoolHook hook);

} // namespace platform::report
