// The multi-select lookup: active/inactive filter, ticks returned in row
// order, a single row returned at once, parameters reset after each use.

#include "FrameworkFixture.h"

#include "framework/TF_PesquisaGlobal5Report.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxControls.h"

using namespace platform;

namespace {

// Drives the multi-select lookup window against a small table of five rows. A test fills
// parametrosPesquisa on the global form, queues the user's steps with ui.When or ui.Answer, and
// then calls Open, which plays those steps and returns the chosen ids or a null pointer. Checks
// inside Do see the window while it is open; checks after Open see the result and the parameters.
// Open clears the parameters as it ends, so a test that opens the window again has to set them
// again.
class PesquisaMultiplaTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        testDb.Exec("CREATE TABLE public.pessoa (id integer PRIMARY KEY, nome varchar(40), ativo integer)");
        // Rows 1, 3 and 4 are active, 2 and 5 are not; the counts 3, 5 and 2 expected by the tests
        // come from this split.
        testDb.Exec("INSERT INTO public.pessoa VALUES (1, 'Ana', 1), (2, 'Bruno', 0), (3, 'Carla', 1), (4, 'Davi', 1), "
                    "(5, 'Eva', 0)");
        // The form only has to exist here: the tests write its parametrosPesquisa before Open
        // shows it.
        Application->CreateForm(Application, &F_PesquisaGlobal5Report);
    }

    // The cast is unchecked, so this may only be called from a script registered for
    // TF_PesquisaGlobal5Report.
    static int Linhas(TCustomForm& form) {
        return static_cast<TF_PesquisaGlobal5Report&>(form).Query->RecordCount();
    }
};

// The caller names no flag column here; having ativo among the selected columns is enough to bring
// up the filter. The row count then follows the boxes: 3 active, 5 with both, 2 inactive, and
// still 2 once neither is ticked.
TEST_F(PesquisaMultiplaTest, ActiveRowsFirstBothBoxesAllNeitherTheMessage) {
    auto& p = F_PesquisaGlobal5Report->parametrosPesquisa;
    p.Sql = "SELECT id, nome, ativo FROM pessoa";
    ui.When("TF_PesquisaGlobal5Report")
        .Do([](TCustomForm& form) {
            EXPECT_EQ(Linhas(form), 3);
            auto& f = static_cast<TF_PesquisaGlobal5Report&>(form);
            EXPECT_TRUE(f.pnlAtivo->Visible());
            // The flag column drives the filter and is therefore not offered as a column to search
            // in.
            EXPECT_EQ(f.ComboBox1->Items.IndexOf("ativo"), -1);
            EXPECT_EQ(f.ComboBox1->Text(), "nome");
        })
        .Click("chkInativos")
        .Do([](TCustomForm& form) {
            EXPECT_EQ(Linhas(form), 5);
            auto& f = static_cast<TF_PesquisaGlobal5Report&>(form);
            // The current row in white on the selection colour, an inactive one in red.
            const TcxCellColors atual = f.cxGrid1DBTableView1->CellColors(1, f.grdAtivo);
            EXPECT_EQ(atual.font, clWhite);
            EXPECT_EQ(atual.background, 6956042);
            // Rows count from 1 here: row 2 is the inactive id 2 and row 3 the active id 3.
            EXPECT_EQ(f.cxGrid1DBTableView1->CellColors(2, f.grdAtivo).font, clRed);
            EXPECT_EQ(f.cxGrid1DBTableView1->CellColors(3, f.grdAtivo).font, clBlack);
        })
        .Click("chkAtivos")
        .Do([](TCustomForm& form) { EXPECT_EQ(Linhas(form), 2); })
        .Click("chkInativos")
        .Do([](TCustomForm& form) { EXPECT_EQ(Linhas(form), 2) << "the rows stay"; })
        .Click("B_Cancela");
    // Queued before Open because the message appears while Open is still running, when the last
    // box is unticked.
    ui.Answer(mrOk, "Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
    EXPECT_EQ(F_PesquisaGlobal5Report->Open(), nullptr);
    // Cancel resets the parameters for the next caller.
    EXPECT_EQ(p.Sql, "");
    // 1, 2 and 3 are the values a reset leaves behind; this test never set them itself.
    EXPECT_EQ(p.ResultField.AsInteger(), 1);
    EXPECT_EQ(p.DefaultField.AsInteger(), 2);
    EXPECT_EQ(p.DefaultOperator.AsInteger(), 3);
}

// Two and three columns must fill the grid together; with four, each keeps the width of its own
// contents.
TEST_F(PesquisaMultiplaTest, AFewColumnsShareTheGridsWidthMoreKeepTheirOwnFittedToTheirContents) {
    const struct {
        const char* sql;
        bool repartem;
    } casos[] = {{"SELECT id, nome FROM pessoa", true},
                 {"SELECT id, nome, id * 10 dez FROM pessoa", true},
                 {"SELECT id, nome, id * 10 dez, nome || ' da Silva Pereira' nome_completo FROM pessoa", false}};
    for (const auto& c : casos) {
        F_PesquisaGlobal5Report->parametrosPesquisa.Sql = c.sql;
        // The script holds c by reference, which works because Open plays it within the same turn
        // of the loop.
        ui.When("TF_PesquisaGlobal5Report")
            .Do([&c](TCustomForm& form) {
                auto& f = static_cast<TF_PesquisaGlobal5Report&>(form);
                TcxGridDBTableView* v = f.cxGrid1DBTableView1;
                int soma = 0, visiveis = 0;
                for (int i = 0; i < v->ColumnCount(); ++i)
                    if (v->Columns(i)->Visible) {
                        soma += v->DrawnWidth(v->Columns(i));
                        ++visiveis;
                    }
                if (c.repartem) {
                    // Each column may lose up to a pixel when the width is divided: a width of 400
                    // over three columns gives 133 each, 399 in all, so the gap of 1 stays within
                    // the limit of 3.
                    EXPECT_LE(f.cxGrid1->Width() - soma, visiveis) << c.sql; // whole pixels lost to rounding
                    EXPECT_GE(f.cxGrid1->Width() - soma, 0) << c.sql;
                    // Leaves only this step; the script still goes on to click B_Cancela.
                    return;
                }
                // Each column as wide as its longest text (7 pixels a character) and its padding.
                EXPECT_EQ(v->DrawnWidth(v->GetColumnByFieldName("id")), 2 * 7 + 16);
                // The suffix has 17 characters and the longest names 5, which makes 22 and beats
                // the 13 of the title: 22 * 7 + 16 = 170 pixels.
                EXPECT_EQ(v->DrawnWidth(v->GetColumnByFieldName("nome_completo")), 22 * 7 + 16);
                EXPECT_GT(soma, 0);
            })
            .Click("B_Cancela");
        EXPECT_EQ(F_PesquisaGlobal5Report->Open(), nullptr) << c.sql;
    }
}

// The caller's spelling must not matter: PostgreSQL returns the unquoted column name in lower
// case, and the filter has to find it from either form.
TEST_F(PesquisaMultiplaTest, ACallersUpperCaseFlagNameFiltersByTheLowerCaseColumn) {
    auto& p = F_PesquisaGlobal5Report->parametrosPesquisa;
    for (const char* nome : {"ATIVO", "Ativo"}) {
        SCOPED_TRACE(nome);
        // All parameters are set inside the loop, since the previous Open has cleared them.
        p.Sql = "SELECT 0 sel, id, nome, ativo FROM pessoa ORDER BY id";
        p.nomeCampoAtivo = nome;
        p.utilizaMultiplasSelecao = true;
        ui.When("TF_PesquisaGlobal5Report")
            .Do([](TCustomForm& form) {
                EXPECT_EQ(Linhas(form), 3);
                auto& f = static_cast<TF_PesquisaGlobal5Report&>(form);
                EXPECT_EQ(f.grdAtivo->DataBinding.FieldName, "ativo");
                EXPECT_EQ(f.ComboBox1->Items.IndexOf("ativo"), -1);
            })
            .Click("chkInativos")
            .Do([](TCustomForm& form) { EXPECT_EQ(Linhas(form), 5); })
            .Click("chkAtivos")
            .Do([](TCustomForm& form) { EXPECT_EQ(Linhas(form), 2); })
            .Click("b_SelecionarTodos")
            .Click("B_OK");
        auto lista = F_PesquisaGlobal5Report->Open();
        ASSERT_NE(lista, nullptr);
        // With the active box unticked only rows 2 and 5 remain, so selecting all ticks just
        // these.
        EXPECT_EQ(lista->Lines(), (std::vector<std::string>{"2", "5"}));
    }
    // A flag column the statement lacks: no window, and the caller gets nothing.
    p.Sql = "SELECT id, nome FROM pessoa";
    p.nomeCampoAtivo = "ATIVO";
    // No script is queued because Open must give up before showing the window; the parameters are
    // cleared on this path too.
    EXPECT_EQ(F_PesquisaGlobal5Report->Open(), nullptr);
    EXPECT_EQ(p.nomeCampoAtivo, "");
}

TEST_F(PesquisaMultiplaTest, TicksComeBackInRowOrderAndASingleRowComesBackAtOnce) {
    auto& p = F_PesquisaGlobal5Report->parametrosPesquisa;
    p.Sql = "SELECT 0 sel, id, nome, ativo FROM pessoa ORDER BY id";
    p.utilizaMultiplasSelecao = true;
    p.DefaultField = Variant(2); // nome: SEL and the flag are not offered
    ui.When("TF_PesquisaGlobal5Report")
        .Do([](TCustomForm& form) {
            auto& f = static_cast<TF_PesquisaGlobal5Report&>(form);
            EXPECT_TRUE(f.pnlMultiplasSelecao->Visible());
            EXPECT_EQ(f.ComboBox1->Text(), "nome");
            EXPECT_EQ(f.grdColunSelecionado->DataBinding.FieldName, "sel");
        })
        .Click("b_SelecionarTodos")
        .Click("b_InverterSelecao")
        .Click("b_InverterSelecao")
        .Click("B_OK");
    // Selecting all ticks 1, 3 and 4, the first inversion clears them and the second ticks them
    // again, so the full active list is expected.
    auto lista = F_PesquisaGlobal5Report->Open();
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->Lines(), (std::vector<std::string>{"1", "3", "4"}));
    EXPECT_FALSE(p.utilizaMultiplasSelecao) << "reset after a successful Open";

    p.Sql = "SELECT 0 sel, id, nome, ativo FROM pessoa";
    p.utilizaMultiplasSelecao = true;
    // The search leaves one row and the script never clicks B_OK: Open has to return that row by
    // itself. The lower-case text also has to match the capitalised name.
    ui.When("TF_PesquisaGlobal5Report").Type("Word_Search", "carla").Click("B_Localiza");
    lista = F_PesquisaGlobal5Report->Open();
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->Lines(), (std::vector<std::string>{"3"}));
}

// The flag is looked for among the columns of the result, not in the text of the statement, where
// ativo appears only inside an expression.
TEST_F(PesquisaMultiplaTest, AStatementThatOnlyMentionsInativoHasNoFlag) {
    auto& p = F_PesquisaGlobal5Report->parametrosPesquisa;
    p.Sql = "SELECT id, nome, CASE ativo WHEN 0 THEN 'INATIVO' END situacao FROM pessoa";
    ui.When("TF_PesquisaGlobal5Report")
        .Do([](TCustomForm& form) {
            EXPECT_FALSE(static_cast<TF_PesquisaGlobal5Report&>(form).pnlAtivo->Visible());
            // Without a flag there is nothing to filter by, so inactive rows show as well.
            EXPECT_EQ(Linhas(form), 5);
        })
        .Row("cxGrid1", 2)
        .Click("B_OK");
    auto lista = F_PesquisaGlobal5Report->Open();
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->Lines(), (std::vector<std::string>{"2"}));
}

} // namespace
