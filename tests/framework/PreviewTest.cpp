// The report viewer: showing renders, keys on the page number walk the
// pages and scroll within them, printing goes to the spool.

#include "FrameworkFixture.h"

#include "framework/TF_Preview.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/PrintDevice.h"
#include "platform/report/Report.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ReportDevices.h"
#include "platform/ui/ReportViewer.h"
#include "platform/ui/StdCtrls.h"

#include <filesystem>

using namespace platform;
using namespace platform::report;

namespace {

// Runs the report viewer on a generated 150-row report and checks paging, scrolling and printing.
// Rows go from linhas through pipeline into relatorio, whose detail band prints one line for each.
// A test queues the user's steps for TF_Preview and then calls Execute, which shows the window and
// plays them until B_Sair closes it. The paging tests note page and scroll position during the run
// and compare them afterwards.
class PreviewTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        linhas.SetDatabaseName("Data_Base");
        // 150 rows in a band of height 5 make the three pages that the tests count on.
        linhas.SQL().SetText("SELECT g n, 'Linha ' || g texto FROM generate_series(1, 150) g");
        linhas.Open();
        pipeline.SetDataSet(&linhas);
        relatorio.DataPipeline = &pipeline;
        relatorio.Caption = "Linhas";
        relatorio.Detail()->Height = 5;
        auto* texto = relatorio.Detail()->Add<TReportDBText>("Texto");
        // The text reads from the same pipeline that moves the report from row to row, so each
        // band prints its own row.
        texto->DataPipeline = &pipeline;
        texto->DataField = "texto";
        Application->CreateForm(Application, &F_Preview);
    }
    // The form goes first, while the report it has shown and the fixture's base still exist.
    void TearDown() override {
        FreeAndNil(F_Preview);
        FrameworkTest::TearDown();
    }

    // What the viewer shows now: page and scroll position.
    static std::pair<int, int> Onde(TCustomForm& form) {
        auto& v = *static_cast<TF_Preview&>(form).ppViewer1;
        return {v.AbsolutePageNo(), v.VertScroll()};
    }

    // Members are destroyed in reverse order, so the report goes before the pipeline it points to,
    // and the pipeline before its query.
    TQuery linhas;
    TDataSetPipeline pipeline;
    TReport relatorio;
};

TEST_F(PreviewTest, ShowingRendersAndPageDownWalksThePagesEachFromItsTop) {
    std::vector<std::pair<int, int>> vistos;
    int maximo = 0;
    // The reference is kept so that the loop below can append its key presses to the same script.
    auto& script = ui.When("TF_Preview").Do([&](TCustomForm& form) {
        auto& p = static_cast<TF_Preview&>(form);
        EXPECT_TRUE(p.Executed);
        ASSERT_EQ(p.ppViewer1->PageCount(), 3);
        // The line break keeps "Linha 1" from matching "Linha 10" or "Linha 100".
        EXPECT_NE(p.ppViewer1->PageText().find("Linha 1\n"), std::string::npos);
        maximo = p.ppViewer1->VertScrollMax();
    });
    for (int i = 0; i < 12; ++i) script.Key("PgDn").Do([&](TCustomForm& form) { vistos.push_back(Onde(form)); });
    script.Click("B_Sair");
    F_Preview->Execute(&relatorio);
    // If the page fitted the window, its top and bottom would be the same and the checks below
    // would prove nothing.
    ASSERT_GT(maximo, 0);
    // Down within page 1 until its bottom, then page 2 from its top.
    int pagina = 1, anterior = 0;
    for (const auto& [page, scroll] : vistos) {
        if (page != pagina) {
            EXPECT_EQ(page, pagina + 1);
            EXPECT_EQ(anterior, maximo) << "a page is left only from its bottom";
            EXPECT_EQ(scroll, 0);
            pagina = page;
        }
        anterior = scroll;
    }
    // At least one page change must have happened, or the loop never reached its checks.
    EXPECT_GE(pagina, 2);
}

TEST_F(PreviewTest, PageUpAtTheTopOfPageTwoShowsTheBottomOfPageOneAndCtrlEndAlone) {
    std::vector<std::pair<int, int>> vistos;
    int maximo = 0;
    ui.When("TF_Preview")
        .Click("SpeedButton5")
        .Do([&](TCustomForm& form) { vistos.push_back(Onde(form)); })
        .Key("PgUp")
        .Do([&](TCustomForm& form) {
            vistos.push_back(Onde(form));
            // Read while page 1 is showing, as this is the bottom that PgUp should have reached.
            maximo = static_cast<TF_Preview&>(form).ppViewer1->VertScrollMax();
        })
        .Key("Ctrl+Shift+End")
        .Do([&](TCustomForm& form) { vistos.push_back(Onde(form)); })
        .Key("Ctrl+End")
        .Do([&](TCustomForm& form) { vistos.push_back(Onde(form)); })
        .Type("NumEdit1", "40")
        .Key("Enter")
        .Do([&](TCustomForm& form) {
            vistos.push_back(Onde(form));
            EXPECT_EQ(static_cast<TF_Preview&>(form).NumEdit1->Value(), 3);
        })
        .Click("B_Sair");
    F_Preview->Execute(&relatorio);
    // Five steps record a position; the indexes below rely on all of them having run.
    ASSERT_EQ(vistos.size(), 5u);
    EXPECT_EQ(vistos[0], std::make_pair(2, 0));
    EXPECT_EQ(vistos[1], std::make_pair(1, maximo));
    EXPECT_EQ(vistos[2].first, 1) << "Ctrl+Shift+End stays on the page";
    EXPECT_EQ(vistos[3].first, 3);
    EXPECT_EQ(vistos[4].first, 3) << "a page past the last shows the last";
}

TEST_F(PreviewTest, PrintingGoesToTheSpool) {
    // The folder carries the test database's name, which keeps it apart from other spools in the
    // temporary directory.
    const std::string spool = testDb.Name() + "-spool";
    const auto pasta = std::filesystem::temp_directory_path() / spool;
    setenv("TALPO_PRINT_SPOOL", pasta.c_str(), 1);
    // Drops a printer name inherited from the environment, so the result does not depend on the
    // machine.
    unsetenv("TALPO_PRINTER");
    ConnectReportDevicesToDriver();
    ui.ConfirmPrint();
    ui.When("TF_Preview").Click("B_Imprime").Click("B_Sair");
    F_Preview->Execute(&relatorio);
    // The environment belongs to the whole process and would otherwise carry over into later
    // tests.
    unsetenv("TALPO_PRINT_SPOOL");
    EXPECT_TRUE(std::filesystem::exists(pasta));
    EXPECT_FALSE(std::filesystem::is_empty(pasta));
    // The form outlives its closing until TearDown, so the status can still be read.
    EXPECT_NE(F_Preview->L_Status->Caption().find("Impresso"), std::string::npos);
    std::filesystem::remove_all(pasta);
}

} // namespace
