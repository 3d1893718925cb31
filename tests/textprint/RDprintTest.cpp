/*
 * Drives the text printer through its cycle of Abrir, writing, Setup or gerarTXT, and Fechar, and
 * checks what comes out: the text file and the style dump against golden files, the rendered
 * document by its texts and positions, and the spooled PDF by its extracted text. The fixture
 * gives each test a fresh folder with its own spool, while hooks stand in for the print dialog and
 * the preview window.
 */
#include "platform/core/Exceptions.h"
#include "platform/core/Workstation.h"
#include "platform/report/PageModel.h"
#include "platform/report/PrintDevice.h"
#include "platform/textprint/RDprint.h"
#include "tests/support/PrintSpool.h"
#include "tests/support/StyleMarks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace platform;
namespace fs = std::filesystem;

namespace {

using testsupport::ReadFile;

std::string Golden(const std::string& name) { return ReadFile(fs::path(TEXTPRINT_GOLDEN_DIR) / name); }

// Each line of each page, and under it the line's style marks.
std::string DumpStyles(const TRDprint& p) {
    std::string out;
    for (int page = 1; page <= p.PaginaAtual(); ++page) {
        out += "== pagina " + std::to_string(page) + "\n";
        // Lines with no text are left out, so the line number in front is what shows the position.
        // Text and marks get the same prefix, which keeps each mark under its character.
        for (int l = 1; l <= p.TamanhoQteLinhas; ++l) {
            const std::string text = p.Linha(page, l);
            if (text.empty()) continue;
            const std::string marks = testsupport::StyleMarks(p, page, l);
            out += std::to_string(l) + "|" + text + "\n" + std::to_string(l) + "|" + marks + "\n";
        }
    }
    return out;
}

// A page of 6 lines by 20 columns lets short texts reach its edges. Tests that need more room
// change the size before Abrir.
class TextPrinter : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::FreshTestFolder("textprint");
        testsupport::RedirectPrintSpool((dir_ / "spool").string());
        printer_.TamanhoQteLinhas = 6;
        printer_.TamanhoQteColunas = 20;
    }
    void TearDown() override {
        // The hooks outlive the fixture, and a test's hook may refer to its local variables, so
        // they are cleared before the next test runs.
        report::SetPrintDialogHook(nullptr);
        report::SetPreviewHook(nullptr);
        workstation::SetEnvironment(nullptr);
        fs::remove_all(dir_);
    }
    std::vector<fs::path> Spooled() const {
        std::vector<fs::path> files;
        // directory_iterator throws on a missing folder, so the spool folder must exist even when
        // nothing was printed. The order of the files is unspecified.
        for (const auto& e : fs::directory_iterator(dir_ / "spool")) files.push_back(e.path());
        return files;
    }

    fs::path dir_;
    TRDprint printer_;
};

// Two pages: a break, clipping at column 20, text before column 1, a line
// beyond the page, accents kept in CP1252 and transliterated on demand.
void PrintTwoPages(TRDprint& p) {
    // Leaves the printer open on page 2, so the caller can still export or confirm the pages. The
    // caller must then call Fechar, as a second Abrir raises.
    p.Abrir();
    p.Imp(1, 1, "PECUARISTA:");
    // Columns 14 to 20 hold seven characters, "JOÃO DA". The count is in characters, not in UTF-8
    // bytes.
    p.Imp(1, 14, "JOÃO DA SILVA");        // runs past column 20: clipped
    p.Imp(2, 1, std::string(20, '-'));
    // X, Y and Z would fall on columns -2, -1 and 0, which puts the "c" on column 1.
    p.Imp(3, -2, "XYZcortado");            // starts before column 1
    p.Imp(3, 15, "AÇÃO");
    p.Imp(7, 1, "fora da pagina");          // beyond line 6: nothing lands
    p.Novapagina();
    p.Imp(1, 1, "");
    p.Imp(2, 3, "Média @ 16,69");
    // "Média @ 16,69" covers columns 3 to 15, so column 11 is where its "1" stands.
    p.Imp(2, 11, "X");                      // over "16,69" on paper; the file widens its line
}

TEST_F(TextPrinter, TextFileHoldsEveryPageClippedInCp1252WithCrLf) {
    PrintTwoPages(printer_);
    const fs::path file = dir_ / "lista.txt";
    printer_.gerarTXT(file.string());
    printer_.Fechar();
    EXPECT_EQ(ReadFile(file), Golden("duas_paginas_cp1252.txt"));
    EXPECT_TRUE(Spooled().empty()) << "no Setup: nothing is printed";

    // The second run uses the same printer and the same path, so it also shows that reopening
    // starts from empty pages and that the file is replaced, not appended to.
    printer_.TransliterarAcentos = true;
    printer_.CodificacaoTXT = TCodificacaoTXT::UTF8;
    PrintTwoPages(printer_);
    printer_.gerarTXT(file.string());
    printer_.Fechar();
    EXPECT_EQ(ReadFile(file), Golden("duas_paginas_sem_acento.txt"));
}

TEST_F(TextPrinter, StylesAreKeptPerCellAndLogged) {
    printer_.TamanhoQteColunas = 40;
    printer_.Abrir();
    printer_.ImpF(1, 5, "RELATORIO", TEstilo::expandido);
    printer_.Imp(2, 1, "SEQ");
    printer_.ImpF(2, 5, "BANDA1", TEstilo::negrito);
    printer_.ImpF(3, 1, "001  BOI   250,0", TEstilo::comp17);
    // Styles combine as flags; StyleMarks shows such a mixture as "*".
    printer_.ImpF(3, 30, "TOTAL", TEstilo::negrito | TEstilo::expandido);
    printer_.Novapagina();
    printer_.Imp(1, 1, "");
    printer_.Imp(2, 1, "continua");
    printer_.Fechar();
    // Read after Fechar: the pages, their styles and the log must outlive the closing.
    EXPECT_EQ(DumpStyles(printer_), Golden("estilos.txt"));
    std::string log;
    for (const std::string& entry : printer_.Log()) log += entry + "\n";
    EXPECT_EQ(log, Golden("estilos.log"));
}

// The carcass line of the weighing report: 46 characters of comp17 in each
// 40-column half of an 80-column page.
TEST_F(TextPrinter, CompressedTextsTakeTheirOwnPitchOnPaperAndKeepEveryCharacterInTheFile) {
    // 46 characters at 17 to the inch take 46 * 10 / 17, about 27 columns of the page, so each
    // copy fits its half on paper. In the file each character needs a cell of its own, and 46 is
    // more than 40.
    const std::string carcaca = "001  Boi Boi acima de 16@126,0 + 127,0 = 253,0";
    printer_.TamanhoQteColunas = 80;
    printer_.Abrir();
    printer_.Imp(1, 1, std::string(40, '='));
    printer_.Imp(1, 41, std::string(40, '='));
    printer_.ImpF(2, 1, carcaca, TEstilo::comp17);
    printer_.ImpF(2, 41, carcaca, TEstilo::comp17);
    // Room is columns times pitch over 10: 40 * 17 / 10 = 68 here, 80 * 12 / 10 = 96 on the next
    // line. Expanded letters take two columns each, so the nine of "EXPANDIDO" need 18 of the last
    // 20.
    printer_.ImpF(3, 41, std::string(70, 'c'), TEstilo::comp17); // 68 fit in the last 40 columns
    printer_.ImpF(4, 1, std::string(100, 'd'), TEstilo::comp12); // 96 fit in 80 columns
    printer_.ImpF(5, 61, "EXPANDIDO", TEstilo::expandido);      // 10 fit in 20 columns

    const report::TRenderedDocument doc = printer_.Documento();
    // One column in millimetres, at ten characters to the inch: 2.54.
    const double passo = 25.4 / 10;
    const report::TPageText* direita = nullptr;
    // Both halves hold the same text, so the right-hand one is picked by position: column 41
    // starts at 5.0 + 2.54 * 40 = 106.6, and the limit lies one column before it, at 104.06.
    for (const report::TPageText& t : doc.pages[0].texts)
        if (t.Text() == carcaca && t.left > 5.0 + passo * 39) direita = &t;
    ASSERT_NE(direita, nullptr) << "the right-hand line is drawn whole";
    EXPECT_DOUBLE_EQ(direita->left, 5.0 + passo * 40);
    EXPECT_DOUBLE_EQ(direita->charPitch, passo * 10 / 17);
    EXPECT_TRUE(doc.pages[0].HasText(carcaca + "")) << "and so is the left-hand one";
    EXPECT_TRUE(doc.pages[0].HasText(std::string(68, 'c')));
    EXPECT_TRUE(doc.pages[0].HasText(std::string(96, 'd')));
    EXPECT_TRUE(doc.pages[0].HasText("EXPANDIDO"));

    // The file moves column 41 on, for every line, one blank past the left-hand text.
    EXPECT_EQ(printer_.Linha(1, 1), std::string(40, '=') + std::string(7, ' ') + std::string(40, '='));
    EXPECT_EQ(printer_.Linha(1, 2), carcaca + " " + carcaca);
    EXPECT_EQ(printer_.Linha(1, 3), std::string(47, ' ') + std::string(68, 'c'));
    EXPECT_EQ(printer_.Linha(1, 4), std::string(96, 'd'));
    EXPECT_EQ(printer_.Linha(1, 5), std::string(67, ' ') + "EXPANDIDO");
    // Celula counts in file columns: 48 is the first character of the right-hand text.
    EXPECT_EQ(printer_.Celula(1, 2, 48).estilo, TEstilo::comp17);
    printer_.Fechar();
}

TEST_F(TextPrinter, SetupConfirmedPrintsThePagesCancelledAbandonsThem) {
    // The hook's result is the user's answer: false cancels, true confirms.
    report::SetPrintDialogHook([](report::TPrintOptions&) { return false; });
    PrintTwoPages(printer_);
    EXPECT_FALSE(printer_.Setup());
    printer_.Fechar();
    EXPECT_TRUE(Spooled().empty());

    report::SetPrintDialogHook([](report::TPrintOptions&) { return true; });
    PrintTwoPages(printer_);
    EXPECT_TRUE(printer_.Setup());
    printer_.Fechar();
    const auto files = Spooled();
    ASSERT_EQ(files.size(), 1u);
    const fs::path text = dir_ / "spooled.txt";
    // Needs the pdftotext program on the PATH. It ends each page with a form feed, so the first
    // one parts page 1 from page 2.
    const std::string cmd = "pdftotext '" + files[0].string() + "' '" + text.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::string pdfText = ReadFile(text);
    const size_t pageBreak = pdfText.find('\f');
    ASSERT_NE(pageBreak, std::string::npos);
    const std::string page1 = pdfText.substr(0, pageBreak), page2 = pdfText.substr(pageBreak);
    EXPECT_NE(page1.find("JOÃO DA"), std::string::npos) << page1;
    EXPECT_EQ(page1.find("SILVA"), std::string::npos) << "clipped at the last column";
    EXPECT_NE(page1.find("AÇÃO"), std::string::npos) << page1;
    EXPECT_NE(page2.find("Média @ 16,69"), std::string::npos) << page2;
    EXPECT_EQ(page2.find("PECUARISTA"), std::string::npos);
}

TEST_F(TextPrinter, SetupMayChoosePreviewWhichHandsThePagesToTheScreen) {
    report::SetPrintDialogHook([](report::TPrintOptions& o) { o.preview = true; return true; });
    int shown = 0;
    report::SetPreviewHook([&](const report::TPreviewRequest& r) {
        ++shown;
        // A failed ASSERT leaves only this lambda. The print call below is then skipped, and the
        // spool count at the end fails too.
        ASSERT_EQ(r.document->PageCount(), 2);
        EXPECT_TRUE(r.document->pages[0].HasText("PECUARISTA:"));
        EXPECT_TRUE(r.document->pages[1].HasText("Média @ 16,69"));
        // The "X" overlaps the longer text on paper, yet both stay whole as separate texts in the
        // document.
        EXPECT_TRUE(r.document->pages[1].HasText("X"));
        r.print(); // the viewer's print button
    });
    PrintTwoPages(printer_);
    printer_.Setup();
    printer_.Fechar();
    EXPECT_EQ(shown, 1);
    // The one file comes from the single r.print() call; with preview chosen, Setup and Fechar add
    // none of their own.
    EXPECT_EQ(Spooled().size(), 1u);
}

TEST_F(TextPrinter, MisuseRaisesAndAFailedRunCanBeClosedAndReopened) {
    EXPECT_THROW(printer_.Imp(1, 1, "x"), Exception);
    EXPECT_NO_THROW(printer_.Fechar()); // closing a closed printer does nothing
    printer_.Abrir();
    EXPECT_THROW(printer_.Abrir(), Exception);
    // The folder "missing" is never made, so the file cannot be created. The printer stays open
    // after the error and still takes Fechar.
    EXPECT_THROW(printer_.gerarTXT((dir_ / "missing" / "x.txt").string()), Exception);
    printer_.Fechar();
    EXPECT_FALSE(printer_.Aberto());
    EXPECT_NO_THROW(printer_.Abrir());
    EXPECT_EQ(printer_.PaginaAtual(), 1);
    printer_.Fechar();
}

} // namespace
