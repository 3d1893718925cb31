// The lookup dialogs over the test's product table.

#include "FrameworkFixture.h"

#include "framework/TF_PesquisaGlobal.h"
#include "framework/TF_PesquisaGlobal2.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

#include <set>

using namespace platform;

namespace {

// Runs the three lookup dialogs against real tables through scripted user input. A test first
// queues the steps with ui.When, then calls Open, which shows the dialog, lets the script act and
// returns the result field of the chosen row, or null after a cancel. Whatever must be seen while
// the dialog is open is read in a Do step and stored in a local of the test. The dialogs are
// global forms created once per test, so their state carries over from one Open to the next within
// it.
class LookupTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        Application->CreateForm(Application, &F_PesquisaGlobal5);
        Application->CreateForm(Application, &F_PesquisaGlobal2);
        Application->CreateForm(Application, &F_PesquisaGlobal);
    }
    // The base class frees the forms the application owns; the globals are cleared afterwards
    // because they would otherwise point at freed forms.
    void TearDown() override {
        FrameworkTest::TearDown();
        F_PesquisaGlobal5 = nullptr;
        F_PesquisaGlobal2 = nullptr;
        F_PesquisaGlobal = nullptr;
    }
    // Reads the whole result and leaves the query at its end, so a test that needs a current row
    // afterwards must call First again. A set hides order and duplicates; sorting has to be
    // checked through the first row.
    static std::set<long long> Ids(TQuery* query) {
        std::set<long long> ids;
        for (query->First(); !query->Eof(); query->Next()) ids.insert(query->FieldByName("ID")->AsInteger());
        return ids;
    }
};

// Indexed by Case::modo, so the order must stay upper, lower, as typed.
const char* const Modos[] = {"RadioMaiuscula", "RadioMinuscula", "RadioIdentico"};

} // namespace

TEST_F(LookupTest, OperatorsAndCaseModesFindTheRowsWithTheValueBound) {
    struct Case {
        int coluna;   // 0 id, 1 nome, 2 preco
        int operador; // 0-based: Iniciado, Finalizado, Contendo, =, <, <=, >, >=, <>
        int modo;     // 0 upper, 1 lower, 2 as typed
        const char* texto;
        std::set<long long> ids;
    } cases[] = {
        {1, 2, 0, "oi", {1}},            // Contendo, upper
        {1, 0, 2, "va", {}},             // Iniciado, as typed: "Vaca" starts with a capital
        {1, 0, 1, "VA", {2}},            // Iniciado, lower
        {1, 1, 0, "oeste ", {3}},        // Finalizado, upper, value trimmed
        {1, 2, 2, "d'O", {3}},           // a quote in the text
        {1, 3, 2, "Vaca", {2}},          // =
        {2, 6, 2, "260", {1, 3}},        // > on a number column, against text
        {1, 8, 0, "VACA", {1, 3}},       // <>
        {1, 2, 0, "'; DROP TABLE produto; --", {}},
    };
    // The dialog keeps its search state between calls, so each case sets the column, operator,
    // case mode and text itself and does not depend on the case before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texto);
        std::set<long long> vistos;
        auto& script = ui.When("TF_PesquisaGlobal5")
                           .Item("ComboBox1", c.coluna)
                           .Item("ComboBox2", c.operador)
                           .Click(Modos[c.modo])
                           .Type("Word_Search", c.texto)
                           .Click("B_Localiza");
        // A search that finds exactly one row closes the dialog by itself, and steps after it
        // would have no dialog to act on. For none or several rows the script reads the rows while
        // the dialog is open and then cancels.
        if (c.ids.size() != 1) {
            script.Do([&](TCustomForm& form) {
                EXPECT_TRUE(form.Visible());
                vistos = Ids(F_PesquisaGlobal5->Query);
            });
            script.Click("B_Cancela");
        }
        // The numbers count from 1, unlike the combo box indexes above: field 1 (id) is the
        // result, field 2 (nome) the first search column, and 3 the operator Contendo, which has
        // index 2 in the box.
        const Variant result =
            F_PesquisaGlobal5->Open("SELECT id, nome, preco FROM produto", 1, 2, 3, pgWordSearch, "id");
        if (c.ids.size() == 1) {
            EXPECT_EQ(result.AsInteger(), *c.ids.begin()) << "one row closes with OK by itself";
        } else {
            EXPECT_TRUE(result.IsNull());
            EXPECT_EQ(vistos, c.ids);
        }
    }
    // The text with DROP TABLE was searched as a plain value: the table still exists with its
    // three rows, seen from another session.
    EXPECT_EQ(Committed("SELECT count(*) FROM produto"), "3");
}

TEST_F(LookupTest, TheDialogKeepsItsSearchStateBetweenCalls) {
    // Enter starts the search as the button does. "vac" at the start of the name matches just
    // Vaca, so the dialog closes with id 2. Iniciado is picked here so that the return to Contendo
    // on the next call can be seen.
    ui.When("TF_PesquisaGlobal5").Item("ComboBox2", 0).Click("RadioMinuscula").Type("Word_Search", "vac").Key("Enter");
    EXPECT_EQ(F_PesquisaGlobal5->Open("SELECT id, nome FROM produto", 1, 2, 3, pgWordSearch, "").AsInteger(), 2);
    ui.When("TF_PesquisaGlobal5")
        .Do([](TCustomForm&) {
            EXPECT_EQ(F_PesquisaGlobal5->Word_Search->Text(), "vac");
            EXPECT_TRUE(F_PesquisaGlobal5->RadioMinuscula->Checked());
            EXPECT_TRUE(F_PesquisaGlobal5->B_Localiza->Enabled());
            EXPECT_EQ(F_PesquisaGlobal5->ComboBox2->Text(), "Contendo") << "the caller's default operator";
        })
        .Key("Esc");
    EXPECT_TRUE(F_PesquisaGlobal5->Open("SELECT id, nome FROM produto", 1, 2, 3, pgWordSearch, "").IsNull());
}

TEST_F(LookupTest, RowIdIsHiddenAndNotOfferedButCountsForTheResultField) {
    // The alias makes ROWID ten times the id, so a result taken from the wrong field would be 20
    // instead of 2. The hidden field still counts as field 1, which makes id field 2 and nome
    // field 3.
    ui.When("TF_PesquisaGlobal5")
        .Do([](TCustomForm&) {
            auto* f = F_PesquisaGlobal5;
            EXPECT_FALSE(f->Query->FieldByName("ROWID")->Visible());
            EXPECT_EQ(f->ComboBox1->Items.IndexOf("rowid"), -1);
            EXPECT_EQ(f->ComboBox1->Text(), "nome");
            // Moves off the first row, so that the result comes from the row the user stands on.
            f->Query->Locate("ID", Variant(2));
        })
        .Click("B_OK");
    const Variant result = F_PesquisaGlobal5->Open("SELECT id * 10 AS rowid, id, nome FROM produto", 2, 3, 3,
                                                   pgWordSearch, "");
    EXPECT_EQ(result.AsInteger(), 2);
}

TEST_F(LookupTest, OrderFieldAndTitleClickKeepTheSearchCondition) {
    // The caller passes " nome " with blanks, and the statement's last line still holds the bare
    // quoted name. Searching "A" in upper case drops "Boi gordo" and keeps rows 2 and 3.
    ui.When("TF_PesquisaGlobal5")
        .Do([](TCustomForm&) {
            const auto& sql = F_PesquisaGlobal5->Query->SQL();
            EXPECT_EQ(sql[sql.Count() - 1], "ORDER BY \"nome\"");
            EXPECT_EQ(F_PesquisaGlobal5->Query->FieldByName("NOME")->AsString(), "Boi gordo");
        })
        .Item("ComboBox2", 2)
        .Click("RadioMaiuscula")
        .Type("Word_Search", "a")
        .Click("B_Localiza")
        .Do([](TCustomForm&) {
            auto* f = F_PesquisaGlobal5;
            f->DBGrid1->TitleClickByUser(0); // id
            EXPECT_EQ(f->Query->SQL()[f->Query->SQL().Count() - 1], "ORDER BY \"id\"");
            EXPECT_EQ(Ids(f->Query), (std::set<long long>{2, 3}));
            // Ids left the query at its end; the first row is needed to prove the order by id.
            f->Query->First();
            EXPECT_EQ(f->Query->FieldByName("ID")->AsInteger(), 2);
        })
        .Click("B_Cancela");
    EXPECT_TRUE(F_PesquisaGlobal5->Open("SELECT id, nome FROM produto", 1, 2, 3, pgWordSearch, " nome ").IsNull());
}

// A caller's bound value narrows the rows from the start and stays bound
// through the user's search and sort, which rewrite the statement's text.
TEST_F(LookupTest, NamedValuesStayBoundThroughSearchesAndSorts) {
    std::set<long long> aberto, pesquisado, ordenado;
    // The search for names other than "X" matches the whole table, so row 2, with a price of 250,
    // can be missing only because MINIMO = 260 is still bound.
    ui.When("TF_PesquisaGlobal5")
        .Do([&](TCustomForm&) { aberto = Ids(F_PesquisaGlobal5->Query); })
        .Item("ComboBox1", 1)
        .Item("ComboBox2", 8)
        .Click("RadioMaiuscula")
        .Type("Word_Search", "x")
        .Click("B_Localiza")
        .Do([&](TCustomForm&) {
            pesquisado = Ids(F_PesquisaGlobal5->Query);
            F_PesquisaGlobal5->DBGrid1->TitleClickByUser(1);
            ordenado = Ids(F_PesquisaGlobal5->Query);
        })
        .Click("B_Cancela");
    EXPECT_TRUE(F_PesquisaGlobal5
                    ->Open("SELECT id, nome, preco FROM produto WHERE preco >= :MINIMO", 1, 2, 3, pgWordSearch, "",
                           {{"MINIMO", Variant(260)}})
                    .IsNull());
    EXPECT_EQ(aberto, (std::set<long long>{1, 3}));
    EXPECT_EQ(pesquisado, (std::set<long long>{1, 3}));
    EXPECT_EQ(ordenado, (std::set<long long>{1, 3}));

    // The next caller without values finds no value of the last one left.
    ui.When("TF_PesquisaGlobal5")
        .Do([&](TCustomForm&) { aberto = Ids(F_PesquisaGlobal5->Query); })
        .Click("B_Cancela");
    // Unbound, MINIMO is null and the condition holds for the three rows; a 260 left from the
    // previous call would return none.
    F_PesquisaGlobal5->Open("SELECT id, nome FROM produto WHERE :MINIMO::int IS NULL", 1, 2, 3, pgSingle, "");
    EXPECT_EQ(aberto, (std::set<long long>{1, 2, 3}));
}

// Dates and amounts are found as the grid shows them (DD/MM/AAAA, a decimal
// comma), in every case mode: a comparison compares values, a LIKE the text
// the user sees; never the server's own text of a date or a number.
TEST_F(LookupTest, DatesAndAmountsAreFoundAsTheGridShowsThem) {
    Exec("CREATE TABLE contrato (id integer, data timestamp(0), valor numeric(15,2), vencimento date)");
    // Two rows fall on midnight and one carries a time, and one vencimento is null, to separate
    // whole-day comparison from text search.
    Exec("INSERT INTO contrato VALUES (1, '2026-09-09', 312.00, '2026-12-01'), "
         "(2, '2026-09-14', 305.50, '2027-01-15'), (3, '2026-10-14 10:30:00', 1000.00, NULL)");
    // Midnight is shown without a time, so "/2026" at the end finds rows 1 and 2 but not row 3,
    // whose text ends in 10:30:00. Equality with 14/10/2026 does find row 3, because the value
    // covers the day. "305,5" and "305.50" reach the same amount, while "05,5" is matched inside
    // the shown text.
    struct Case {
        int coluna;   // 0 id, 1 data, 2 valor, 3 vencimento
        int operador; // 0-based: Iniciado, Finalizado, Contendo, =, <, <=, >, >=, <>
        const char* texto;
        std::set<long long> ids;
    } cases[] = {
        {1, 3, "14/09/2026", {2}},
        {1, 3, "14/10/2026", {3}}, // a date typed alone stands for its whole day
        {1, 3, "14/10/2026 10:30:00", {3}},
        {1, 8, "14/09/2026", {1, 3}},
        {1, 4, "14/09/2026", {1}},
        {1, 7, "14/09/2026", {2, 3}},
        {1, 2, "09/2026", {1, 2}},
        {1, 0, "14/", {2, 3}},
        {1, 1, "/2026", {1, 2}},
        {1, 2, "10:30", {3}},
        {2, 3, "305,5", {2}},
        {2, 3, "312", {1}},
        {2, 3, "305.50", {2}},
        {2, 6, "305,5", {1, 3}},
        {2, 2, "05,5", {2}},
        {2, 0, "1000", {3}},
        {3, 3, "15/01/2027", {2}},
        {3, 2, "/12/", {1}},
        {0, 3, "2,5", {}}, // a fraction against whole numbers finds none
        {0, 5, "2", {1, 2}},
    };
    // The case mode must make no difference to dates and numbers, so the 20 cases run in each of
    // the three modes, 60 searches in total.
    for (const Case& c : cases)
        for (const char* modo : Modos) {
            SCOPED_TRACE(std::string(c.texto) + " " + modo);
            std::set<long long> vistos;
            auto& script = ui.When("TF_PesquisaGlobal5")
                               .Item("ComboBox1", c.coluna)
                               .Item("ComboBox2", c.operador)
                               .Click(modo)
                               .Type("Word_Search", c.texto)
                               .Click("B_Localiza");
            if (c.ids.size() != 1)
                script.Do([&](TCustomForm&) { vistos = Ids(F_PesquisaGlobal5->Query); }).Click("B_Cancela");
            const Variant result = F_PesquisaGlobal5->Open("SELECT id, data, valor, vencimento FROM contrato", 1, 2,
                                                           3, pgWordSearch, "id");
            if (c.ids.size() == 1) EXPECT_EQ(result.AsInteger(), *c.ids.begin());
            else EXPECT_EQ(vistos, c.ids);
        }
}

// A text that cannot be a date or an amount is refused with a message; the
// dialog stays open on its rows and the next search runs.
TEST_F(LookupTest, ATextThatIsNoDateOrAmountIsRefusedWithAMessage) {
    Exec("CREATE TABLE contrato (id integer, data timestamp(0), valor numeric(15,2))");
    Exec("INSERT INTO contrato VALUES (1, '2026-09-09', 312.00), (2, '2026-09-14', 305.50)");
    // One answer for each refused search, queued before Open because the messages appear while it
    // is running.
    ui.Answer(mrOk, "Data Inválida!\n\rFormato válido : DD/MM/AAAA");
    ui.Answer(mrOk, "Valor Inválido!\n\rFormato válido : 9999,99");
    ui.Answer(mrOk, "Valor Inválido!");
    // Choices stay in force from step to step: the second search still uses =, and the last one
    // uses column valor with the < set for "abc".
    ui.When("TF_PesquisaGlobal5")
        .Item("ComboBox1", 1)
        .Item("ComboBox2", 3)
        .Click("RadioIdentico")
        .Type("Word_Search", "2026-09-14")
        .Click("B_Localiza")
        .Item("ComboBox1", 2)
        .Type("Word_Search", "305,5x")
        .Click("B_Localiza")
        .Item("ComboBox2", 4)
        .Type("Word_Search", "abc")
        .Click("B_Localiza")
        .Do([](TCustomForm& form) {
            EXPECT_TRUE(form.Visible());
            EXPECT_EQ(Ids(F_PesquisaGlobal5->Query), (std::set<long long>{1, 2}));
        })
        .Type("Word_Search", "310")
        .Click("B_Localiza");
    // Of the two amounts only 305.50 lies below 310, so the last search finds row 2 alone and
    // closes the dialog.
    EXPECT_EQ(F_PesquisaGlobal5->Open("SELECT id, data, valor FROM contrato", 1, 2, 3, pgWordSearch, "").AsInteger(),
              2);
    // Refused searches must not leave a waiting cursor behind either.
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_EQ(ui.Messages().size(), 3u);
}

TEST_F(LookupTest, ABadStatementFailsBeforeTheDialogShows) {
    // No script is queued for this call, since the error has to reach the caller before a dialog
    // appears. The next call shows that the same form still works after the failure.
    EXPECT_THROW(F_PesquisaGlobal5->Open("SELECT nada FROM produto", 1, 1, 1, pgSingle, ""), EDatabaseError);
    ui.When("TF_PesquisaGlobal5").Do([](TCustomForm&) { F_PesquisaGlobal5->Query->Last(); }).Click("B_OK");
    EXPECT_EQ(F_PesquisaGlobal5->Open("SELECT id FROM produto", 1, 1, 1, pgSingle, "id").AsInteger(), 3);
}

TEST_F(LookupTest, TheOlderDialogDoesNotCloseOnOneRowAndStartsWithContendo) {
    // "oi" finds one row, which would close TF_PesquisaGlobal5; here the dialog remains until the
    // script clicks OK. Contendo is preset although this caller passes 1 where the newer dialog's
    // callers pass 3.
    ui.When("TF_PesquisaGlobal2")
        .Do([](TCustomForm&) { EXPECT_EQ(F_PesquisaGlobal2->ComboBox2->Text(), "Contendo"); })
        .Type("Word_Search", "oi")
        .Click("B_Pesquisa")
        .Do([](TCustomForm& form) {
            EXPECT_TRUE(form.Visible());
            EXPECT_EQ(F_PesquisaGlobal2->Query->RecordCount(), 1);
        })
        .Click("B_OK");
    EXPECT_EQ(F_PesquisaGlobal2->Open("SELECT id, nome FROM produto", 2, 2, 1, pgWordSearch).AsString(), "Boi gordo");
}

TEST_F(LookupTest, TheOldestDialogSearchesThroughItsParameterAndKeepsTheChosenRow) {
    auto* f = F_PesquisaGlobal;
    // This dialog takes its statement, result field and search flag from members set before Open,
    // which has no arguments. The statement must contain :WordSearch itself, as the typed word is
    // bound to it.
    f->Query->SQL().Clear();
    f->Query->SQL().Add("select id, nome from produto where upper(nome) like :WordSearch order by id");
    f->ResultField = 2;
    f->WordSearch = true;
    ui.When("TF_PesquisaGlobal")
        .Do([&](TCustomForm&) {
            EXPECT_EQ(f->Query->RecordCount(), 3) << "an empty word lists every row";
            // Reopening rebuilds the grid's columns: take the title afresh each time.
            f->DBGrid1TitleClick(f->DBGrid1->Columns().Items(1));
            EXPECT_NE(f->Query->SQL().Text().find("\"nome\" ASC"), std::string::npos);
            EXPECT_NE(f->Query->SQL().Text().find("where upper(nome) like :WordSearch"), std::string::npos);
            f->DBGrid1TitleClick(f->DBGrid1->Columns().Items(1));
            EXPECT_NE(f->Query->SQL().Text().find("\"nome\" DESC"), std::string::npos);
            f->Query->First();
            EXPECT_EQ(f->Query->FieldByName("NOME")->AsString(), "Vaca");
        })
        .Click("RadioButton2")
        .Type("Word_Search", "vac")
        .Click("B_Pesquisa")
        .Do([&](TCustomForm&) { EXPECT_EQ(f->Query->RecordCount(), 1); })
        .Click("B_OK");
    EXPECT_EQ(f->Open().AsString(), "Vaca");
    // GetResults counts fields from 1, so this is the id of the row whose name Open has just
    // returned.
    EXPECT_EQ(f->GetResults(1).AsInteger(), 2);

    // A cancel returns null but leaves the stored row alone, so a caller must test what Open
    // returned before using GetResults.
    ui.When("TF_PesquisaGlobal").Click("B_Cancela");
    EXPECT_TRUE(f->Open().IsNull());
    EXPECT_EQ(f->GetResults(1).AsInteger(), 2) << "the row of the previous OK";
    EXPECT_FALSE(f->Query->Active());
}
