// Reports printed to the screen reach the UI driver as a PDF preview, and the
// report's print dialog is the driver's.

#include "UiFixture.h"

#include "platform/core/PrivateFiles.h"
#include "platform/core/Workstation.h"
#include "platform/report/PrintDevice.h"
#include "platform/report/Report.h"
#include "platform/ui/ReportDevices.h"
#include "tests/support/PrintSpool.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

using namespace platform;

namespace {

// Each test gets its own spool folder and one report whose title band holds a single label, enough
// for a page to be rendered.
class ReportDevicesTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The process id keeps test processes that run at the same time apart. Within one process
        // the tests run in turn, and TearDown removes the folder, so each starts with an empty
        // spool.
        spool = std::filesystem::temp_directory_path() / ("spool_" + std::to_string(::getpid()));
        std::filesystem::create_directories(spool);
        testsupport::RedirectPrintSpool(spool.string() + "/");
        ConnectReportDevicesToDriver();
        auto* label = report.Title()->Add<report::TReportLabel>("Titulo");
        label->Caption = "Romaneio de teste";
        report.Caption = "Romaneio";
    }
    // The hooks and the environment are set through free functions and outlive this object, so
    // they are reset here, before the driver finishes.
    void TearDown() override {
        report::SetPreviewHook(nullptr);
        report::SetPrintDialogHook(nullptr);
        workstation::SetEnvironment({});
        std::filesystem::remove_all(spool);
        UiTest::TearDown();
    }
    std::vector<TranscriptEntry> Entries(TranscriptEntry::Kind kind) const {
        std::vector<TranscriptEntry> found;
        for (const auto& entry : ui.Transcript())
            if (entry.kind == kind) found.push_back(entry);
        return found;
    }
    std::filesystem::path spool;
    report::TReport report;
};

// A driver whose viewer notes what the preview's file is while it is shown.
class ViewingDriver : public ScriptedDriver {
public:
    // The file is measured before the call is passed on, because the test expects it to be gone
    // once the viewer has closed. If either lstat fails, `seen` stays zero and the size check
    // fails.
    void PreviewDocument(const std::string& title, const std::string& path) override {
        struct stat file{};
        struct stat folder{};
        // lstat does not follow links, so a symbolic link at the path fails S_ISREG. The mask 0777
        // drops the file type bits: 0100600 becomes 0600.
        if (::lstat(path.c_str(), &file) == 0 && S_ISREG(file.st_mode) &&
            ::lstat(std::filesystem::path(path).parent_path().c_str(), &folder) == 0)
            seen = {file.st_size, file.st_mode & 0777, folder.st_mode & 0777};
        ScriptedDriver::PreviewDocument(title, path);
    }
    struct Seen {
        off_t size = 0;
        mode_t mode = 0;
        mode_t folderMode = 0;
    } seen;
};

TEST_F(ReportDevicesTest, TheScreenDeviceHandsThePdfToTheDriverWhileItsViewerIsOpen) {
    // The preview must land in this driver's transcript and not in the fixture's `ui`, although
    // the devices were connected before this driver existed.
    ViewingDriver viewer;
    report.DeviceType = "Screen";
    report.Print();
    const auto& previews = viewer.Transcript();
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0].caption, "Romaneio");
    // rfind with start position 0 can match only at the front, so this is a "starts with" test.
    EXPECT_EQ(previews[0].text.rfind(ProcessTemporaryFolder(), 0), 0u) << previews[0].text;
    EXPECT_GT(viewer.seen.size, 500);
    EXPECT_EQ(viewer.seen.mode, 0600u);
    EXPECT_EQ(viewer.seen.folderMode, 0700u);
    EXPECT_FALSE(std::filesystem::exists(previews[0].text)) << "the viewer closed: its file is gone";
}

// A person's console names the preview's file and comes back at once: the
// file stays for the person's own viewer until the library unloads.
class LastingViewerDriver : public ScriptedDriver {
public:
    bool PreviewStaysOpen() const override { return true; }
};

TEST_F(ReportDevicesTest, APreviewWhoseViewerStaysOpenKeepsItsFileUntilTheFolderGoes) {
    LastingViewerDriver viewer;
    report.DeviceType = "Screen";
    report.Print();
    ASSERT_EQ(viewer.Transcript().size(), 1u);
    const std::string path = viewer.Transcript()[0].text;
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    RemoveProcessTemporaryFolder();
    EXPECT_FALSE(std::filesystem::exists(path)) << path;
}

TEST_F(ReportDevicesTest, ThePrinterAsksTheDriversPrintDialogAndSpoolsPastAPlantedLink) {
    const auto victim = spool.parent_path() / ("victim_" + std::to_string(::getpid()));
    std::ofstream(victim) << "kept";
    // The link takes the name the first job would use, so the job has to move on to 0002.
    std::filesystem::create_symlink(victim, spool / "Romaneio-0001.pdf");
    report.DeviceType = "Printer";
    ui.ConfirmPrint(false);
    report.Print();
    // The one entry left is the planted link itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(spool), {}), 1) << "a cancelled dialog prints nothing";
    ui.ConfirmPrint(true);
    report.Print();
    EXPECT_EQ(Entries(TranscriptEntry::Kind::PrintDialog).size(), 2u);
    EXPECT_GT(std::filesystem::file_size(spool / "Romaneio-0002.pdf"), 500u);
    EXPECT_EQ(testsupport::ReadFile(victim), "kept");
    // The victim lies beside the spool folder, so TearDown would not remove it.
    std::filesystem::remove(victim);
}

} // namespace
