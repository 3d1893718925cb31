#include "platform/ui/ReportDevices.h"

#include "platform/core/Text.h"
#include "platform/core/Workstation.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/PrintDevice.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UIDriver.h"

#include <atomic>
#include <string>
#include <unistd.h>

namespace platform {
namespace {

std::string PreviewFileName(const std::string& caption) {
    static std::atomic<int> counter{0};
    std::string stem;
    for (char c : RemoveAccents(caption))
        stem += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    if (stem.empty()) stem = "relatorio";
    return workstation::TemporaryFolder() + "preview_" + std::to_string(getpid()) + "_" +
           std::to_string(counter++) + "_" + stem.substr(0, 40) + ".pdf";
}

void ShowOnDriver(const report::TPreviewRequest& request) {
    if (!request.document || !Application) return;
    const std::string path = PreviewFileName(request.caption);
    report::WritePdf(*request.document, path);
    Application->Driver().PreviewDocument(request.caption, path);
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
