/*
 * Sends a rendered document to one of three places, tried in order: a file named in the options, a
 * printer through `lp`, or a numbered PDF in the spool folder. PrintDocument returns the file name
 * or printer it used. The dialog, preview and spool hooks are process-wide and let the application
 * plug in its own behaviour; without them printing goes ahead unattended.
 */
#include "platform/report/PrintDevice.h"

#include "platform/core/Exceptions.h"
#include "platform/core/PrivateFiles.h"
#include "platform/core/Workstation.h"
#include "platform/report/PdfWriter.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

extern char** environ;

namespace platform::report {

namespace {

// A function-local static is built on first use, so a hook can be set even during static
// initialisation elsewhere.
TPrintDialogHook& DialogHook() {
    static TPrintDialogHook hook;
    return hook;
}

TPreviewHook& PreviewHook() {
    static TPreviewHook hook;
    return hook;
}

TSpoolHook& SpoolHook() {
    static TSpoolHook hook;
    return hook;
}

// A job name made safe for a file name.
std::string SafeName(const std::string& name) {
    std::string out;
    for (char c : name) {
        // Works byte by byte: "Nota 12/3" becomes "Nota_12_3", and an accented letter in UTF-8
        // becomes two underscores.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        out += plain ? c : '_';
    }
    return out.empty() ? "relatorio" : out;
}

std::string ConfiguredPrinter(const TPrintOptions& options) {
    if (!options.printerName.empty()) return options.printerName;
    return workstation::EnvironmentVariable("TALPO_PRINTER").value_or("");
}

// Runs `lp` without a shell: every argument is passed as it is.
void RunLp(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // The pointers refer into `args`, which must stay unchanged until the spawn.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "lp", nullptr, nullptr, argv.data(), environ) != 0)
        throw Exception("Serviço de impressão indisponível (lp)");
    int status = 0;
    // Waiting makes the call block until lp ends, and a death by signal counts as a refusal just
    // as a non-zero exit does.
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw Exception("A impressora recusou o trabalho de impressão");
}

} // namespace

void SetPrintDialogHook(TPrintDialogHook hook) { DialogHook() = std::move(hook); }

bool RunPrintDialog(TPrintOptions& options) {
    // With no dialog installed the options stay as they are and the job counts as accepted.
    if (!DialogHook()) return true;
    return DialogHook()(options);
}

void SetPreviewHook(TPreviewHook hook) { PreviewHook() = std::move(hook); }

void ShowPreview(const TPreviewRequest& request) {
    if (PreviewHook()) PreviewHook()(request);
}

std::string SpoolFolder() {
    std::string folder = workstation::EnvironmentVariable("TALPO_PRINT_SPOOL").value_or("");
    if (folder.empty()) return PrivateDataFolder("spool");
    if (folder.back() != '/') folder += '/';
    return folder;
}

// Hands back the previous hook, so a caller can restore it later.
TSpoolHook SetSpoolHook(TSpoolHook hook) { return std::exchange(SpoolHook(), std::move(hook)); }

std::string PrintDocument(const TRenderedDocument& document, const std::string& jobName, const TPrintOptions& options) {
    if (options.allowPrintToFile && !options.fileName.empty()) {
        WritePdf(document, options.fileName, options.fromPage, options.toPage);
        return options.fileName;
    }
    const std::string printer = ConfiguredPrinter(options);
    if (!printer.empty()) {
        const TTemporaryFile job(SafeName(jobName), ".pdf");
        WritePdf(document, job.Path(), options.fromPage, options.toPage);
        // `job` stays in scope until lp has ended. A copy count below 1 becomes 1, and the title
        // keeps the original job name.
        RunLp({"lp", "-d", printer, "-n", std::to_string(std::max(options.copies, 1)), "-t", jobName, job.Path()});
        return printer;
    }
    const std::string folder = SpoolFolder();
    std::error_code ignored; // a named spool that cannot be made fails the write below
    std::filesystem::create_directories(folder, ignored);
    // A new number for each job, so that earlier jobs stay in the spool.
    const std::string file =
        CreateNumberedFile(folder, SafeName(jobName), ".pdf", PdfBytes(document, options.fromPage, options.toPage));
    // Runs only after the file has been created with its full content.
    if (SpoolHook()) SpoolHook()(file);
    return file;
}

} // namespace platform::report
