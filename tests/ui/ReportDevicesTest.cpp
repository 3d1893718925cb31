// Reports printed to the screen reach the UI driver as a PDF preview, and the
// report's print dialog is the driver's.

#include "UiFixture.h"

#include "platform/core/Workstation.h"
#include "platform/report/PrintDevice.h"
#include "platform/report/Report.h"
#include "platform/ui/ReportDevices.h"
#include "tests/support/PrintSpool.h"

#include <filesystem>

using namespace platform;

namespace {

class ReportDevicesTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        spool = std::filesystem::temp_directory_path() / ("spool_" + std::to_string(::getpid()));
        std::filesystem::create_directories(spool);
        testsupport::RedirectPrintSpool(spool.string() + "/");
        ConnectReportDevicesToDriver();
        auto* label = report.Title()->Add<report::TReportLabel>("Titulo");
        label->Caption = "Romaneio de teste";
        report.Caption = "Romaneio";
    }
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

TEST_F(ReportDevicesTest, TheScreenDeviceHandsAPdfToTheDriver) {
    report.DeviceType = "Screen";
    report.Print();
    const auto previews = Entries(TranscriptEntry::Kind::Preview);
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0].caption, "Romaneio");
    ASSERT_TRUE(std::filesystem::exists(previews[0].text)) << previews[0].text;
    EXPECT_GT(std::filesystem::file_size(previews[0].text), 500u);
    std::filesystem::remove(previews[0].text);
}

TEST_F(ReportDevicesTest, ThePrinterAsksTheDriversPrintDialog) {
    report.DeviceType = "Printer";
    ui.ConfirmPrint(false);
    report.Print();
    EXPECT_TRUE(std::filesystem::is_empty(spool)) << "a cancelled dialog prints nothing";
    ui.ConfirmPrint(true);
    report.Print();
    EXPECT_EQ(Entries(TranscriptEntry::Kind::PrintDialog).size(), 2u);
    EXPECT_FALSE(std::filesystem::is_empty(spool));
}

} // namespace
