// The run-time listing of a list window's grid.

#include "ExemploJanelas.h"
#include "FrameworkFixture.h"

#include "framework/TF_Listagem.h"
#include "framework/TF_Listagem5.h"
#include "platform/data/DataSource.h"
#include "platform/report/Report.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ReportDevices.h"
#include "platform/ui/cxControls.h"

#include <cmath>
#include <set>

using namespace platform;
using namespace platform::report;

namespace {

// Builds run-time listings from a list window's grid and checks the report's bands and rendered
// pages. SetUp leaves the product list shown and F_Listagem5 created; a test lays out columns with
// Grade, hands the grid to CriaRelatorio, and only then reads items, positions and orientation or
// renders the report. Tests that need a second listing or press the print button free the global
// F_Listagem5 first.
class ListagemTest : public FrameworkTest {
protected:
    // The base set-up runs first because it creates the product table and opens the session the
    // list reads from.
    void SetUp() override {
        FrameworkTest::SetUp();
        ConnectReportDevicesToDriver();
        Application->CreateForm(Application, &F_ProdutoLista);
        F_ProdutoLista->Show();
        Application->CreateForm(Application, &F_Listagem5);
    }

    // The grid's columns with these widths (id, nome, preco, then copies of nome).
    TDBGrid* Grade(std::initializer_list<int> larguras) {
        TDBGrid* grid = F_ProdutoLista->DBGrid1;
        // Columns are replaced, not appended, so an index into Columns() matches the place of the
        // width in the call.
        grid->Columns().Clear();
        int i = 0;
        for (int largura : larguras) {
            TColumn* column = grid->Columns().Add();
            column->FieldName = i == 0 ? "id" : i == 2 ? "preco" : "nome";
            column->Title.Caption = "Coluna " + std::to_string(i + 1);
            column->Width = largura;
            ++i;
        }
        return grid;
    }

    // Header texts in the order of the band's items, so a test checks both which columns were
    // taken and their sequence.
    std::vector<std::string> Cabecalhos() {
        std::vector<std::string> titulos;
        for (const TReportPrintable* item : F_Listagem5->ColumnHeaderBand1->Items()) titulos.push_back(item->Text());
        return titulos;
    }
};

TEST_F(ListagemTest, NarrowColumnsStayPortraitSideBySideNumbersToTheRight) {
    // Each column starts where the previous one ends plus a gap of 10: 1 + 50 + 10 = 61, then 61 +
    // 200 + 10 = 271.
    F_Listagem5->CriaRelatorio(Grade({50, 200, 80}));
    EXPECT_EQ(F_Listagem5->QuickRep->Orientation, TOrientation::Portrait);
    const auto& itens = F_Listagem5->DetailBand1->Items();
    ASSERT_EQ(itens.size(), 3u);
    EXPECT_NEAR(framework::EsquerdaUnidades(*itens[0]), 1, 1e-6);
    EXPECT_NEAR(framework::EsquerdaUnidades(*itens[1]), 61, 1e-6);
    EXPECT_NEAR(framework::EsquerdaUnidades(*itens[2]), 271, 1e-6);
    EXPECT_EQ(itens[0]->Alignment, report::TAlignment::Right); // integer
    EXPECT_EQ(itens[1]->Alignment, report::TAlignment::Left);  // text
    EXPECT_EQ(itens[2]->Alignment, report::TAlignment::Right); // numeric
    const TRenderedDocument& doc = F_Listagem5->QuickRep->Render();
    ASSERT_EQ(doc.PageCount(), 1);
    EXPECT_TRUE(doc.pages[0].HasText("Novilha d'Oeste"));
    EXPECT_TRUE(doc.pages[0].HasText("Coluna 2"));
}

TEST_F(ListagemTest, WiderThanPortraitTurnsLandscapeAndMovesTheFooter) {
    // The footer's positions are read before CriaRelatorio moves it, since the test checks the
    // shift of 328 and not the final places.
    const double data = framework::EsquerdaUnidades(*F_Listagem5->QRSysData1);
    const double pagina = framework::EsquerdaUnidades(*F_Listagem5->QRSysData2);
    const double emissao = framework::EsquerdaUnidades(*F_Listagem5->QRLabel5);
    F_Listagem5->CriaRelatorio(Grade({300, 300, 300}));
    EXPECT_EQ(F_Listagem5->QuickRep->Orientation, TOrientation::Landscape);
    EXPECT_NEAR(framework::EsquerdaUnidades(*F_Listagem5->QRSysData1) - data, 328, 1e-6);
    EXPECT_NEAR(framework::EsquerdaUnidades(*F_Listagem5->QRSysData2) - pagina, 328, 1e-6);
    EXPECT_NEAR(framework::EsquerdaUnidades(*F_Listagem5->QRLabel5) - emissao, 328, 1e-6);
    EXPECT_EQ(F_Listagem5->DetailBand1->Items().size(), 3u);
}

TEST_F(ListagemTest, ColumnsPastTheLandscapeWidthAreLeftOutButNarrowerOnesStillFit) {
    // The first two columns end at 811, so the next could start at 821: another 400 would reach
    // 1221 and is dropped, while 100 reaches 921 and fits. A column that is too wide does not end
    // the listing.
    F_Listagem5->CriaRelatorio(Grade({400, 400, 400, 100}));
    EXPECT_EQ(F_Listagem5->QuickRep->Orientation, TOrientation::Landscape);
    EXPECT_EQ(Cabecalhos(), (std::vector<std::string>{"Coluna 1", "Coluna 2", "Coluna 4"}));
    EXPECT_EQ(F_Listagem5->DetailBand1->Items().size(), 3u);
}

TEST_F(ListagemTest, AHiddenPlainColumnIsListedAHiddenBandedOneIsNot) {
    TDBGrid* grid = Grade({50, 100, 80});
    grid->Columns()[1]->Visible = false;
    F_Listagem5->CriaRelatorio(grid);
    EXPECT_EQ(Cabecalhos().size(), 3u);
    // The bands already hold the first grid's three columns, so the banded view gets a new listing
    // form.
    FreeAndNil(F_Listagem5);

    Application->CreateForm(Application, &F_Listagem5);
    auto* view = CreateComponent<TcxGridDBBandedTableView>(F_ProdutoLista, "BandedView");
    view->DataController.DataSource = F_ProdutoLista->DS_MainTable;
    for (const char* campo : {"id", "nome", "preco"}) {
        auto* column = CreateComponent<TcxGridDBBandedColumn>(F_ProdutoLista, std::string("col_") + campo);
        column->Caption = campo;
        column->DataBinding.FieldName = campo;
        column->Visible = std::string(campo) != "nome";
        view->AddColumn(column);
    }
    F_Listagem5->CriaRelatorio(view);
    EXPECT_EQ(Cabecalhos(), (std::vector<std::string>{"id", "preco"}));
    // The grid pack right-justifies every column of these kinds.
    EXPECT_EQ(F_Listagem5->DetailBand1->Items()[0]->Alignment, report::TAlignment::Right);
}

TEST_F(ListagemTest, PrintOnTheListPreviewsTheListingUnderTheListsTitle) {
    FreeAndNil(F_Listagem5);
    ASSERT_TRUE(Application->Click(F_ProdutoLista->B_Print));
    // The caption check inside the loop would pass with no preview at all; this flag makes a
    // missing preview fail.
    bool previa = false;
    for (const TranscriptEntry& e : ui.Transcript())
        if (e.kind == TranscriptEntry::Kind::Preview) {
            previa = true;
            EXPECT_EQ(e.caption, "Listagem Produtos");
        }
    EXPECT_TRUE(previa) << ui.TranscriptText();
    EXPECT_EQ(F_Listagem5, nullptr);
    // Without a grid set, print does nothing at all.
    F_ProdutoLista->Grid = nullptr;
    // Drops the first click's entries, so an empty transcript speaks for the second click alone.
    ui.ClearTranscript();
    ASSERT_TRUE(Application->Click(F_ProdutoLista->B_Print));
    EXPECT_TRUE(ui.Transcript().empty()) << ui.TranscriptText();
}

TEST_F(ListagemTest, TheOlderListingTakesVisibleColumnsAndTheirOwnAlignment) {
    TDBGrid* grid = Grade({50, 100, 80, 120});
    grid->Columns()[1]->Visible = false;
    grid->Columns()[2]->Alignment = taRightJustify;
    grid->Columns()[2]->Title.Alignment = taCenter;
    grid->Columns()[3]->Alignment = taCenter;
    Application->CreateForm(Application, &F_Listagem);
    F_Listagem->CriaRelatorio(grid);
    const auto& rotulos = F_Listagem->ColumnHeaderBand1->Items();
    ASSERT_EQ(rotulos.size(), 3u);
    EXPECT_EQ(rotulos[1]->Text(), "Coluna 3");

    // As printed: each header and each row's text where its column puts it.
    const TRenderedDocument& paginas = F_Listagem->QuickRep->Render();
    ASSERT_GE(paginas.PageCount(), 1);
    // Collects the distinct alignments of the first page's texts with this name. Comparing with a
    // set of one value fails both when rows differ and when nothing was printed under the name.
    auto alinhamentos = [&paginas](const std::string& nome) {
        std::set<report::TAlignment> vistos;
        for (const TPageText& t : paginas.pages[0].texts)
            if (t.name == nome) vistos.insert(t.alignment);
        return vistos;
    };
    using A = report::TAlignment;
    // The names count listed columns, not grid columns: with the second one hidden, QRLabelColuna2
    // is "Coluna 3", whose title is centred while its cells go right.
    const struct {
        const char* nome;
        A esperado;
    } casos[] = {{"QRLabelColuna1", A::Left},  {"QRDBTextColuna1", A::Left}, // an integer column left as the grid has it
                 {"QRLabelColuna2", A::Center}, {"QRDBTextColuna2", A::Right},
                 {"QRLabelColuna3", A::Left},  {"QRDBTextColuna3", A::Center}};
    for (const auto& c : casos) EXPECT_EQ(alinhamentos(c.nome), std::set<A>{c.esperado}) << c.nome;
    FreeAndNil(F_Listagem);
}

} // namespace
