/*
 * Exercises the report engine end to end: bands are built in code, fed from in-memory rows, laid
 * out into a page model and, in some tests, written to PDF and read back as text. Expectations are
 * checked first on the page model, which gives positions and names, and then on the text that
 * pdftotext extracts. The fixture gives its tests a fixed clock, a private folder and a redirected
 * print spool, and clears the hooks afterwards. The tests of the print-defect check need none of
 * that and run without the fixture. One large sample report serves both the PDF test and the
 * device test, so changing its row counts or band heights moves the page numbers they expect.
 */
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Workstation.h"
#include "platform/data/ClientDataSet.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/Pipeline.h"
#include "platform/report/PrintDevice.h"
#include "platform/report/Report.h"
#include "platform/report/TextMetrics.h"
#include "tests/support/PaginasImpressas.h"
#include "tests/support/PrintSpool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace platform;
using namespace platform::report;
namespace fs = std::filesystem;

namespace {

// A 4x4 red PNG: the company logo.
const Bytes kLogo = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x04, 0x00, 0x00, 0x00, 0x04, 0x08, 0x02, 0x00, 0x00, 0x00, 0x26, 0x93, 0x09, 0x29, 0x00, 0x00, 0x00, 0x10, 0x49,
    0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x38, 0xA3, 0xA4, 0x04, 0x47, 0x0C, 0xC4, 0x71, 0x00, 0xC4, 0xE3, 0x11, 0x01,
    0x60, 0x90, 0x41, 0x9F, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

using testsupport::ReadFile;

// The text of each page of a PDF, as pdftotext reads it.
std::vector<std::string> PdfPages(const fs::path& pdf) {
    // The extracted text is written beside the PDF, so the PDF's folder must be writable. The
    // single quotes below keep a path with spaces as one shell argument.
    const fs::path text = pdf.string() + ".txt";
    const std::string cmd = "pdftotext -layout '" + pdf.string() + "' '" + text.string() + "'";
    // A missing or failing pdftotext gives an empty list, which callers see as a wrong page count
    // rather than as an error of its own.
    if (std::system(cmd.c_str()) != 0) return {};
    std::vector<std::string> pages;
    std::stringstream ss(ReadFile(text));
    // pdftotext ends a page with a form feed, so "A\fB\f" splits into "A" and "B".
    std::string page;
    while (std::getline(ss, page, '\f')) pages.push_back(page);
    // Whatever follows the last form feed may be only newlines or blanks, and it must not count as
    // a page. A blank real last page would be dropped the same way.
    if (!pages.empty() && pages.back().find_first_not_of("\n ") == std::string::npos) pages.pop_back();
    return pages;
}

// A plain substring match on bytes, so "253,50" would also be found inside "1253,50".
bool Has(const std::string& haystack, const std::string& needle) { return haystack.find(needle) != std::string::npos; }

// Tests that print, preview or show the date use this fixture. gtest calls TearDown even after a
// failed ASSERT, so hooks set inside a test do not outlive it.
class ReportFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder comes first because the spool path is built from it.
        dir_ = testsupport::FreshTestFolder("report");
        testsupport::RedirectPrintSpool((dir_ / "spool").string());
        // Freezes the time at 5 March 2026, 14:07:09, so the printed footer can be compared
        // exactly with "05/03/2026 14:07:09".
        workstation::SetClock([] { return EncodeDate(2026, 3, 5) + EncodeTime(14, 7, 9).value; });
    }
    void TearDown() override {
        // A test's hook may capture its local variables by reference, as the preview counter does,
        // so it must be gone before another test can trigger it.
        SetPrintDialogHook(nullptr);
        SetPreviewHook(nullptr);
        workstation::SetEnvironment(nullptr);
        workstation::SetClock(nullptr);
        fs::remove_all(dir_);
    }
    // Counts the direct entries of the spool folder, one for each print job in these tests. The
    // directory iterator throws if the folder does not exist.
    size_t SpoolCount() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(dir_ / "spool"), fs::directory_iterator()));
    }
    fs::path dir_;
};

// Values go in by position, in the order of the AddField calls: {"BOI", 1, 250.1} fills ESPECIE,
// SEQ and PESO. The dataset must already be created, and there must be no more values than fields.
void AddRow(TClientDataSet& set, const std::vector<Variant>& values) {
    set.Append();
    for (size_t i = 0; i < values.size(); ++i) set.Fields(static_cast<int>(i))->SetAsVariant(values[i]);
    set.Post();
}

// Weighings of two species (a group per species, each on its own page) and,
// in the summary, a sub-report of fetal weighings long enough to reach a
// third page. Header with the logo, footer with "page N of M". The rows are
// in-memory datasets behind dataset pipelines.
struct SettlementReport {
    // Declaration order matters: the pipelines hold the addresses of the datasets, and the report
    // holds the address of a pipeline. Members are destroyed in reverse, so the report goes before
    // the data it reads. These addresses, and the `this` captured below, are also why an instance
    // must stay where it was built.
    TClientDataSet weighingRows;
    TClientDataSet fetusRows;
    TDataSetPipeline weighings{&weighingRows};
    TDataSetPipeline fetuses{&fetusRows};
    TReport report;

    SettlementReport() {
        weighingRows.AddField("ESPECIE", TFieldType::ftString, 20);
        weighingRows.AddField("SEQ", TFieldType::ftInteger);
        weighingRows.AddField("PESO", TFieldType::ftFloat);
        weighingRows.CreateDataSet();
        // The rows of a species are stored together, so each species forms one group. Row 35
        // weighs 250 + 3.5 = 253.5, the "253,50" looked for in the PDF.
        for (int i = 1; i <= 35; ++i) AddRow(weighingRows, {"BOI", i, 250.0 + i / 10.0});
        for (int i = 36; i <= 60; ++i) AddRow(weighingRows, {"VACA", i, 1234.5});
        fetusRows.AddField("SEQUENCIA", TFieldType::ftInteger);
        fetusRows.AddField("PESO_BRUTO", TFieldType::ftFloat);
        fetusRows.CreateDataSet();
        // Row 1 weighs 10.25 and row 40 weighs 410, which the tests use to find the start of the
        // sub-report on page 2 and its end on page 3.
        for (int i = 1; i <= 40; ++i) AddRow(fetusRows, {i, 10.25 * i});

        report.SetName("ppRelatorioA");
        report.DataPipeline = &weighings;
        TReportBand* header = report.Header();
        header->Height = 20;
        auto* logo = header->Add<TReportImage>("Logo");
        logo->Width = 30;
        logo->Height = 15;
        logo->Picture = kLogo;
        auto* title = header->Add<TReportLabel>("Titulo");
        title->Caption = "Acerto";
        title->Left = 100;
        title->Width = 90;
        title->Alignment = TAlignment::Right;
        title->Font.size = 14;
        title->Font.bold = true;

        report.ColumnHeader()->Height = 8;
        auto* caption = report.ColumnHeader()->Add<TReportLabel>("CapPeso");
        caption->Caption = "Peso";
        caption->Left = 60;
        caption->Width = 30;
        caption->Alignment = TAlignment::Right;

        TReportGroup* group = report.AddGroup("ESPECIE");
        // Starts VACA on page 2; the page numbers expected by the tests depend on it.
        group->NewPage = true;
        group->Header()->Height = 8;
        auto* species = group->Header()->Add<TReportLabel>("GrupoEspecie");
        species->Width = 80;
        // The caption cannot be fixed here because it depends on the data. It is set each time the
        // header is about to print, when the pipeline stands on a row of the group being opened.
        group->Header()->BeforePrint = [this, species](TReportBand*) {
            species->Caption = "Espécie: " + weighings.Value("ESPECIE").AsString();
        };
        group->Footer()->Height = 8;
        auto* last = group->Footer()->Add<TReportDBText>("UltimoSeq");
        last->DataPipeline = &weighings;
        last->DataField = "SEQ";
        // The quoted part is literal text and the zeros pad the number, so 35 prints as "Último:
        // 035".
        last->DisplayFormat = "\"Último: \"000";

        // The 35 BOI rows of 6 mm take 210 mm, and with the header, column header, group header
        // and group footer they reach 254 mm, so the group fits on one page.
        report.Detail()->Height = 6;
        auto* seq = report.Detail()->Add<TReportDBText>("Seq");
        seq->DataPipeline = &weighings;
        seq->DataField = "SEQ";
        seq->DisplayFormat = "0000";
        seq->Width = 20;
        auto* peso = report.Detail()->Add<TReportDBText>("Peso");
        peso->DataPipeline = &weighings;
        peso->DataField = "PESO";
        // The pattern uses a comma for thousands and a point for decimals, but the output has them
        // the other way round: 1234.5 prints as "1.234,50".
        peso->DisplayFormat = "#,##0.00";
        peso->Left = 60;
        peso->Width = 30;
        peso->Alignment = TAlignment::Right;

        TReportBand* summary = report.Summary();
        summary->Height = 8;
        summary->Add<TReportLabel>("Resumo")->Caption = "Resumo";
        auto* sub = summary->Add<TReportSubReport>("SubFetos");
        // Equal to the height of the summary band, so the sub-report starts right below the
        // "Resumo" line.
        sub->Top = 8;
        // The child has its own pipeline and its own title, detail and summary bands. It defines
        // no page header or footer; the page it runs on to is expected to carry those of the
        // parent.
        TReport& child = sub->Report();
        child.DataPipeline = &fetuses;
        child.Title()->Height = 6;
        child.Title()->Add<TReportLabel>("TituloFetos")->Caption = "Pesagens de fetos";
        child.Detail()->Height = 6;
        auto* fetus = child.Detail()->Add<TReportDBText>("Feto");
        fetus->DataPipeline = &fetuses;
        fetus->DataField = "PESO_BRUTO";
        fetus->DisplayFormat = "\"Feto \"0.00";
        child.Summary()->Height = 6;
        child.Summary()->Add<TReportLabel>("FimFetos")->Caption = "Fim dos fetos";

        TReportBand* footer = report.Footer();
        footer->Height = 10;
        // VarType is left at its default, which the tests expect to print the current date and
        // time.
        auto* printed = footer->Add<TReportSystemVariable>("Emissao");
        printed->Width = 60;
        auto* page = footer->Add<TReportSystemVariable>("Pagina");
        // Prints as "Página 1 de 3". The total is known only once the whole report, sub-report
        // included, has been laid out.
        page->VarType = TSystemVar::PageNoDesc;
        page->Left = 140;
        page->Width = 50;
        page->Alignment = TAlignment::Right;
    }
};

// A single Print both fills the page model returned by Pages and writes the PDF, so the two can be
// compared for the same run.
TEST_F(ReportFixture, GroupsSubReportPageNumbersAndLogoReachThePdfOnTheirPages) {
    SettlementReport s;
    s.report.DeviceType = "PDFFile";
    s.report.TextFileName = (dir_ / "acerto.pdf").string();
    s.report.Print();

    // The page model.
    const TRenderedDocument& doc = s.report.Pages();
    // Fatal on purpose: the loop below indexes three pages.
    ASSERT_EQ(doc.PageCount(), 3);
    EXPECT_EQ(doc.PagesWith("Espécie: BOI"), std::vector<int>{1});
    EXPECT_EQ(doc.PagesWith("Espécie: VACA"), std::vector<int>{2});
    EXPECT_EQ(doc.PagesWith("Último: 035"), std::vector<int>{1}); // the footer reads the group's last row
    EXPECT_EQ(doc.PagesWith("Último: 060"), std::vector<int>{2});
    // All 25 VACA rows carry this text, yet one entry is expected, since PagesWith lists a page
    // once however often the text occurs on it.
    EXPECT_EQ(doc.PagesWith("1.234,50").size(), 1u);
    EXPECT_EQ(doc.PagesWith("Resumo"), std::vector<int>{2});
    EXPECT_EQ(doc.PagesWith("Pesagens de fetos"), std::vector<int>{2});
    EXPECT_EQ(doc.PagesWith("Feto 410,00"), std::vector<int>{3});
    EXPECT_EQ(doc.PagesWith("Fim dos fetos"), std::vector<int>{3});
    for (int p = 1; p <= 3; ++p) {
        const TRenderedPage& page = doc.pages[static_cast<size_t>(p - 1)];
        EXPECT_EQ(page.FindByName("Pagina")->Text(), "Página " + std::to_string(p) + " de 3");
        EXPECT_EQ(page.FindByName("Emissao")->Text(), "05/03/2026 14:07:09");
        ASSERT_EQ(page.images.size(), 1u);
        EXPECT_EQ(page.images[0].data.size(), kLogo.size());
        EXPECT_TRUE(page.HasText("Peso")) << "column header on every page";
    }
    // Rows never reach into the page footer.
    for (const TRenderedPage& page : doc.pages)
        for (const TPageText& t : page.texts)
            if (t.name == "Feto" || t.name == "Seq") {
                // The limit is 277 mm from the top of an A4 page, 297 mm high; one of the two tens
                // is the footer's height. The small tolerance absorbs floating-point rounding.
                EXPECT_LE(t.top + t.height, 297.0 - 10 - 10 + 1e-6);
            }

    // The PDF says the same.
    const auto pages = PdfPages(dir_ / "acerto.pdf");
    // Also stops here when the text could not be extracted, before the pages are indexed.
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(Has(pages[0], "Espécie: BOI") && Has(pages[0], "Página 1 de 3") && Has(pages[0], "Acerto"));
    EXPECT_TRUE(Has(pages[0], "0035") && Has(pages[0], "253,50"));
    EXPECT_FALSE(Has(pages[0], "VACA"));
    EXPECT_TRUE(Has(pages[1], "Espécie: VACA") && Has(pages[1], "Página 2 de 3") && Has(pages[1], "Resumo"));
    EXPECT_TRUE(Has(pages[1], "Pesagens de fetos") && Has(pages[1], "Feto 10,25"));
    EXPECT_TRUE(Has(pages[2], "Feto 410,00") && Has(pages[2], "Fim dos fetos") && Has(pages[2], "Página 3 de 3"));
    EXPECT_TRUE(Has(pages[2], "05/03/2026 14:07:09"));
}

// Covers the three moments at which an event can still change the output: before the report opens
// its data, before a band prints its texts, and before a band decides whether it prints at all.
TEST_F(ReportFixture, BeforePrintEventsChangeCaptionsVisibilityAndReopenData) {
    TMemoryPipeline rows({"NOME"});
    TReport report;
    report.DataPipeline = &rows;
    // Clearing first is what makes the report repeatable; without it a second run would print
    // eight names.
    report.BeforePrint = [&](TReport*) { // the report fills its data before it opens
        rows.Clear();
        for (const char* n : {"Ana", "Bruno", "Carla", "Davi"}) rows.AddRow({n});
    };
    report.Title()->Height = 8;
    auto* user = report.Title()->Add<TReportLabel>("Usuario");
    user->Caption = "Usuário:";
    report.Title()->BeforePrint = [user](TReportBand*) { user->Caption = "TALPO"; };

    TReportBand* detail = report.Detail();
    detail->Height = 6;
    auto* shade = detail->Add<TReportShape>("Sombra");
    shade->Width = 100;
    shade->Height = 6;
    shade->Filled = true;
    shade->FillColor = 0xDDDDDD;
    auto* name = detail->Add<TReportDBText>("Nome");
    name->DataPipeline = &rows;
    name->DataField = "NOME";
    // The flag flips before each row, giving off, on, off, on for the four names. It ends at true
    // again, so a second run would shade the same rows.
    bool shaded = true;
    detail->BeforePrint = [&](TReportBand*) { // alternate shading, starting off
        shaded = !shaded;
        shade->Visible = shaded;
    };
    auto* hidden = report.Summary()->Add<TReportLabel>("Oculto");
    hidden->Caption = "não aparece";
    // Hiding the band from inside its own event is still in time to keep its label off the page.
    report.Summary()->BeforePrint = [](TReportBand* band) { band->Visible = false; };

    const TRenderedDocument& doc = report.Render();
    ASSERT_EQ(doc.PageCount(), 1);
    const TRenderedPage& page = doc.pages[0];
    EXPECT_TRUE(page.HasText("TALPO"));
    EXPECT_FALSE(page.HasText("Usuário:"));
    EXPECT_FALSE(page.HasText("não aparece"));
    ASSERT_TRUE(page.HasText("Ana") && page.HasText("Davi"));
    ASSERT_EQ(page.rects.size(), 2u); // rows 2 and 4
    EXPECT_NEAR(page.rects[0].top, page.FindText("Bruno")->top, 1e-6);
    EXPECT_NEAR(page.rects[1].top, page.FindText("Davi")->top, 1e-6);

    report.Render(); // a second run fills the rows again, not twice
    // Five texts are "TALPO" and the four names; duplicated rows would give nine.
    EXPECT_EQ(report.Pages().pages[0].texts.size(), 5u);
}

// No pipeline is assigned, and the detail band is still expected to print, once, with its fixed
// texts.
TEST_F(ReportFixture, WrappedMemoGrowsItsBandAndTextsAreClippedOrWidened) {
    TReport report;
    report.Orientation = TOrientation::Landscape;
    report.PaperSize = TPaperSize::Letter;
    TReportBand* detail = report.Detail();
    // Deliberately lower than the memo needs: at 40 mm wide its text takes at least three lines,
    // so the band has to grow.
    detail->Height = 5;
    auto* memo = detail->Add<TReportMemo>("Obs");
    memo->Width = 40;
    memo->Lines = "Animais recebidos em boas condições, sem lesões aparentes, com documentação completa.";
    auto* cut = detail->Add<TReportLabel>("Cortado");
    cut->Left = 50;
    cut->Width = 10;
    cut->Caption = "texto muito comprido";
    // Same caption and width as the label before it; only AutoSize differs, so one is cut and the
    // other widened.
    auto* grown = detail->Add<TReportLabel>("Ajustado");
    grown->Left = 100;
    grown->Width = 10;
    grown->AutoSize = true;
    grown->Caption = "texto muito comprido";
    report.Summary()->Height = 5;
    report.Summary()->Add<TReportLabel>("Depois")->Caption = "depois";

    const TRenderedPage& page = report.Render().pages[0];
    // Letter is 215.9 by 279.4 mm, and landscape makes the longer side the width.
    EXPECT_NEAR(page.width, 279.4, 1e-6);
    EXPECT_NEAR(page.height, 215.9, 1e-6);
    const TPageText* obs = page.FindByName("Obs");
    ASSERT_GE(obs->lines.size(), 3u);
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // test.
    EXPECT_EQ(obs->lines.front().rfind("Animais", 0), 0u);
    EXPECT_GE(page.FindByName("Depois")->top, obs->top + obs->height - 1e-6) << "the band grew";
    const std::string cutText = page.FindByName("Cortado")->Text();
    EXPECT_FALSE(cutText.empty());
    EXPECT_LT(cutText.size(), std::string("texto muito comprido").size());
    EXPECT_EQ(page.FindByName("Ajustado")->Text(), "texto muito comprido");
    EXPECT_GT(page.FindByName("Ajustado")->width, 10.0);
}

// What the pages check finds, each case two printables on one band: texts
// over texts or touching on one line, texts cut by their box (a word wider
// than a wrapped box too); texts apart, rows below rows, a text wrapped at
// its blanks and rules meeting end to end are fine.
TEST(DefeitosDeImpressao, FindsTextsOverTextsTouchingOrCut) {
    // Measured with the default font so the table can place the second text relative to the end of
    // the first: a gap of 0.1 mm counts as touching, 1 mm does not.
    const double agencia = TextWidthMm("Agência", TFontSpec{});
    const struct {
        const char* caso;
        const char* primeiro;
        // Zero means the label sizes itself to its text.
        double largura1;
        const char* segundo;
        // Position and width in millimetres. In the first case the boxes run from 0 to 30 and from
        // 20 to 50, so they overlap; in the fourth the second text sits 4.2 mm lower and clears
        // the first.
        double esquerda2, topo2, largura2;
        bool quebra; // the second wraps at its width
        const char* achado; // a part of the finding; "" none
    } casos[] = {
        {"um sobre o outro", "Quantidade", 30, "Média de Peso", 20, 0, 30, false, "\"Quantidade\" (A) sobre \"Média de Peso\" (B)"},
        {"encostados", "Agência", 0, "Conta Corrente", agencia + 0.1, 0, 40, false, "\"Agência\" (A) encostado em \"Conta Corrente\" (B)"},
        {"afastados", "Agência", 0, "Conta Corrente", agencia + 1, 0, 40, false, ""},
        {"linha de baixo", "Quantidade", 30, "Média de Peso", 0, 4.2, 30, false, ""},
        {"legenda cortada", "Espécie", 30, "Categoria", 40, 0, 10, false, "\"Cate\" (B) cortado"},
        {"palavra maior que a caixa", "Espécie", 30, "Classificação Kg", 40, 0, 12, true, "cortado"},
        {"quebrada nos espaços", "Espécie", 30, "Classificação Kg", 40, 0, 30, true, ""},
        {"réguas que se encontram", "==========", 0, "==========", 0, 0, 40, false, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TReport report;
        TReportBand* detail = report.Detail();
        auto* a = detail->AddLabel("A", c.primeiro, 0, 0, c.largura1);
        a->AutoSize = c.largura1 == 0;
        double esquerda = c.esquerda2;
        // Overrides the left of 0 in the table so the second rule starts exactly where the first
        // ends. The case is picked by its name, so renaming it there alone would leave the two
        // rules on top of each other.
        if (std::string(c.caso) == "réguas que se encontram") esquerda = TextWidthMm(c.primeiro, a->Font);
        auto* b = detail->AddLabel("B", c.segundo, esquerda, c.topo2, c.largura2);
        b->WordWrap = c.quebra;
        const std::string achados = testsupport::DefeitosDeImpressao(report.Render());
        // An empty expectation demands no findings at all. Otherwise only a part is looked for,
        // because a finding carries more text, such as its page number.
        if (*c.achado)
            EXPECT_NE(achados.find(c.achado), std::string::npos) << achados;
        else
            EXPECT_EQ(achados, "");
    }
}

// On a text printer's character grid, texts in neighbouring cells print as
// the printer prints ("LOTE:77"); texts that share a cell overprint.
TEST(DefeitosDeImpressao, OnACharacterGridOnlySharedCellsOverprint) {
    // Builds the page by hand instead of rendering a report, so the exact column of each text is
    // under control.
    auto pagina = [](double segundaColuna) {
        TRenderedDocument d;
        d.pages.emplace_back();
        // The column is written 1.0 because both pairs must have the same type for the list to be
        // deduced.
        for (const auto& [coluna, texto] : {std::pair{1.0, "LOTE:"}, std::pair{segundaColuna, "77"}}) {
            TPageText t;
            // Columns count from 1. "LOTE:" fills columns 1 to 5 and ends at 5 + 5 * 2.54 = 17.7
            // mm, exactly where column 6 begins.
            t.left = 5 + 2.54 * (coluna - 1);
            t.top = 10;
            // Much wider than either text, so the two boxes overlap in both cases; the verdict has
            // to come from the characters and their pitch.
            t.width = 150;
            t.height = 4.2;
            t.lines = {texto};
            t.font.family = "DejaVu Sans Mono";
            t.font.size = 10;
            t.charPitch = 2.54;
            d.pages[0].texts.push_back(t);
        }
        return d;
    };
    EXPECT_EQ(testsupport::DefeitosDeImpressao(pagina(6)), "");
    // Column 5 is the cell of the colon, so exactly one finding is expected. The texts were given
    // no names, and the finding shows none.
    EXPECT_EQ(testsupport::DefeitosDeImpressao(pagina(5)), "página 1: \"LOTE:\" sobre \"77\"\n");
}

// Sends one report to each device in turn and follows the number of spool files, so the steps
// depend on their order.
TEST_F(ReportFixture, DevicesScreenPrinterAndPdfFile) {
    SettlementReport s;

    int previews = 0;
    // The document handed to the hook already has its three pages, so layout is complete before
    // the preview opens.
    SetPreviewHook([&](const TPreviewRequest& r) {
        ++previews;
        EXPECT_EQ(r.caption, "ppRelatorioA");
        EXPECT_EQ(r.document->PageCount(), 3);
        // Printing from the preview accounts for the first spool file.
        r.print(); // the viewer's print button
    });
    s.report.DeviceType = "Screen";
    s.report.Print();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(SpoolCount(), 1u);

    // Returning false stands for the user cancelling the dialog.
    SetPrintDialogHook([](TPrintOptions&) { return false; });
    s.report.DeviceType = "Printer";
    s.report.Print();
    EXPECT_EQ(SpoolCount(), 1u) << "a cancelled dialog prints nothing";

    // The refusing hook is still installed, so a second spool file shows that it was not
    // consulted.
    s.report.ShowPrintDialog = false;
    s.report.Print();
    ASSERT_EQ(SpoolCount(), 2u);
    for (const auto& e : fs::directory_iterator(dir_ / "spool")) EXPECT_EQ(PdfPages(e.path()).size(), 3u);

    s.report.DeviceType = "PDFFile";
    // Three bad settings must each end in an Exception: no file name, a folder that this test does
    // not create, and an unknown device type.
    s.report.TextFileName.clear();
    EXPECT_THROW(s.report.Print(), Exception);
    s.report.TextFileName = (dir_ / "sem-pasta" / "x.pdf").string();
    EXPECT_THROW(s.report.Print(), Exception);
    s.report.DeviceType = "Fax";
    EXPECT_THROW(s.report.Print(), Exception);
}

} // namespace
