#include "platform/ui/ReportDevices.h"

#include "platform/core/PrivateFiles.h"
#include "platform/core/Text.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/PrintDevice.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UIDriver.h"

#include <cctype>
#include <string>

namespace platform {
namespace {

// "preview_" and the caption, made safe for a file name.
std::string PreviewStem(const std::string& caption) {
    std::string stem;
    for (char c : RemoveAccents(caption))
        stem += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    if (stem.empty()) stem = "relatorio";
    return "preview_" + stem.substr(0, 40);
}

// The driver shows the preview while PreviewDocument runs, and the request's
// print action is good only that long: when the call returns the viewer has
// closed and its file goes with it, unless the driver's viewer stays open (the
// file then goes with the private folder when the library unloads).
void ShowOnDriver(const report::TPreviewRequest& request) {
    if (!request.document || !Application) return;
    TTemporaryFile file(PreviewStem(request.caption), ".pdf");
    report::WritePdf(*request.document, file.Path());
    Application->Driver().PreviewDocument(request.caption, file.Path());
    if (Application->Driver().PreviewStaysOpen()) file.Keep();
}

bool AskDriver(report::TPrintOptions& options) {
    if (!Application) return true;
    PrintDialogRequest request;
    request.copies = options.copies;
    request.fromPage = options.fromPage;
    request.toPage = options.toPage;
    request.printer = options.printerName;
    if (!Application->Driver().ExecutePrintDialog(request)) return false;
    options.copies = request.copies;
    options.fromPage = request.fromPage;
    options.toPage = request.toPage;
    options.printerName = request.printer;
    return true;
}

} // namespace

void ConnectReportDevicesToDriver() {
    report::SetPreviewHook(ShowOnDriver);
    report::SetPrintDialogHook(AskDriver);
}

} // namespace platform
