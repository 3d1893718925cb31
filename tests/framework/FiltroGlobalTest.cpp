// The older filter: the condition typed in the memo is read against the
// list's fields and its values bound; anything else is refused and nothing runs.

#include "FrameworkFixture.h"

#include "framework/TF_FiltroGlobal.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

using namespace platform;

namespace {

// Drives the older filter dialog over a small lote table and checks the SQL it hands back. Filtro
// returns the statement while the values wait in ParametersValues; Roda binds them by name, runs
// the statement and returns the ids. The base query has a parameter of its own, PESO_MINIMO, set
// to 100 on the list. It has to come through the filter as well, or the comparison with null would
// return no rows.
constexpr const char* kBase = "SELECT id, nome, data_abate, peso FROM lote WHERE peso >= :PESO_MINIMO";

class FiltroGlobalTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        testDb.Exec("CREATE TABLE public.lote (id integer PRIMARY KEY, nome varchar(40), data_abate timestamp(0), "
                    "peso numeric(12,3))");
        // The rows cover the awkward cases: a quote in a name, a missing date, a fractional
        // weight, and lot 5, whose weight of 90 is below the list's minimum of 100.
        testDb.Exec("INSERT INTO public.lote VALUES (1, 'Boi', '2024-01-15', 500), (2, 'Vaca', '2024-03-01', 400), "
                    "(3, 'O''Brien', '2024-12-31', 450.5), (4, 'Garrote', NULL, 300), (5, 'Bezerro', '2024-06-01', 90)");
        lista = CreateComponent<TQuery>(Application, "Lista");
        lista->SetDatabaseName("Data_Base");
        lista->SQL().SetText(kBase);
        lista->ParamByName("PESO_MINIMO")->SetAsFloat(100);
        lista->Open();
        Application->CreateForm(Application, &F_FiltroGlobal);
        F_FiltroGlobal->SQL_MAINTABLE = kBase;
    }

    // Runs what the dialog produced the way the older list does: by name.
    std::vector<int> Roda(const std::string& sql) {
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().SetText(sql);
        // Values whose name does not occur in the statement are skipped. The type is set before
        // the value so that the value is bound as its field's type.
        for (const auto& p : F_FiltroGlobal->ParametersValues)
            if (TParam* param = q.Params().FindParam(p.nome)) {
                param->SetDataType(p.tipo);
                param->SetValue(p.valor);
            }
        q.Open();
        std::vector<int> ids;
        for (q.First(); !q.Eof(); q.Next()) ids.push_back(static_cast<int>(q.FieldByName("id")->AsInteger()));
        return ids;
    }

    std::string ComMemo(const std::string& condicao) {
        // The script has to be queued first, because Filtro does not return until the dialog has
        // closed.
        ui.When("TF_FiltroGlobal").Type("MemoWhere", condicao).Click("B_OK");
        return F_FiltroGlobal->Filtro(lista, false);
    }

    TQuery* lista = nullptr;
};

// In the third case lots 2, 3 and 5 are on or after 1 March; the NOT IN removes 2 and 3, and the
// minimum weight removes 5, so nothing is left. In the fourth, Vaca and Garrote contain an "a",
// and the weight of 400 rules out Vaca.
TEST_F(FiltroGlobalTest, ATypedConditionIsReadAndItsValuesBound) {
    struct Case {
        const char* condicao;
        std::vector<int> ids;
    } cases[] = {
        {"\"NOME\" = 'O''Brien'", {3}},
        {"nome = 'Boi' or (Peso BETWEEN 400 AND 460 and DATA_ABATE is not null)", {1, 2, 3}},
        {"data_abate >= TO_DATE('01/03/2024', 'DD-MM-YYYY') AND NOT id IN (2, '3')", {}},
        {"nome LIKE '%a%' and peso != 400", {4}},
        {"peso > 450.4", {1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condicao);
        const std::string sql = ComMemo(c.condicao);
        // No quote may remain in the statement, which shows that the typed literals became
        // parameters.
        EXPECT_EQ(sql.find('\''), std::string::npos) << sql;
        std::vector<int> ids = Roda(sql);
        // The base query has no ORDER BY, so the ids are sorted before comparing.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, c.ids) << sql;
    }
}

TEST_F(FiltroGlobalTest, AnythingElseIsRefusedNothingRunsAndTheDialogStaysOpen) {
    for (const char* condicao : {"1=1) or (select count(*) from lote", "pg_sleep(5) is null", "\"X\" = 1",
                                 "id = 1; delete from lote", "nome = 'a' -- comentario", "nome = upper('a')",
                                 "peso = 'muito'", "id = 1 or", "nome = 'sem fim"}) {
        SCOPED_TRACE(condicao);
        // Queued before the dialog opens, since clicking B_OK brings up this message. The dialog
        // must then still be open, and cancelling it gives back the list's own SQL.
        ui.Answer(mrOk, "Verifique se o CRITÉRIO DE SELEÇÃO não possui erros.");
        ui.When("TF_FiltroGlobal").Type("MemoWhere", condicao).Click("B_OK").Do([](TCustomForm& form) {
            EXPECT_EQ(form.ModalResult(), mrNone) << "the dialog stays open";
        }).Click("B_Cancela");
        EXPECT_EQ(F_FiltroGlobal->Filtro(lista, false), lista->SQL().Text());
    }
    // All five lots are still there, so the delete typed in one of the conditions did not run.
    EXPECT_EQ(testDb.Scalar("SELECT count(*) FROM lote"), "5");
}

// No dialog is scripted, so Filtro must build the statement without showing one. Of the two order
// entries only "nome desc" names a field of the list, and the other is left out. Lots 2 and 4
// weigh under 450 and at least 100, and by name descending Vaca comes before Garrote.
TEST_F(FiltroGlobalTest, TheCallersConditionAloneWhenTheMemoIsEmptyAndTheOrderFromTheList) {
    F_FiltroGlobal->CONDICAO_EXTRA = "peso < 450";
    F_FiltroGlobal->ListFieldOrderSelect->Items.Add("nome desc");
    F_FiltroGlobal->ListFieldOrderSelect->Items.Add("nao_existe; drop table lote");
    const std::string sql = F_FiltroGlobal->Filtro(lista, true);
    EXPECT_EQ(sql, std::string("SELECT * FROM ( ") + kBase +
                       ") X\n where (peso < 450)\n/* Clausula ORDER BY */ order by \"nome\" desc");
    EXPECT_EQ(Roda(sql), (std::vector<int>{2, 4}));
}

TEST_F(FiltroGlobalTest, OperatorButtonsWriteQuotedFieldsAndLiterals) {
    // Answers are used up in the order the clicks ask for them. The first B_Igual has no field and
    // gets the message, the second takes O'Brien, B_Maior gets the impossible 31/02/2024 and is
    // refused, and B_Periodo takes the last two dates.
    ui.Answer(mrOk, "Selecione um campo disponível!");
    ui.AnswerInput("O'Brien");
    ui.AnswerInput("31/02/2024");
    ui.Answer(mrOk, "Data Inválida!\r\nEstilo válido : DD/MM/AAAA");
    ui.AnswerInput("01/02/2024").AnswerInput("31/12/2024");
    ui.When("TF_FiltroGlobal")
        .Click("B_Igual") // no field chosen yet
        .Item("ListFieldWhere", 1)
        .Click("B_Igual")
        .Click("B_E")
        .Item("ListFieldWhere", 2)
        .Click("B_Maior")
        .Click("B_Periodo")
        .Do([](TCustomForm&) {
            // The refused date left no trace: B_Periodo's text follows directly after AND. The
            // quote in the name is doubled because the memo holds literals that are read again on
            // OK.
            EXPECT_EQ(F_FiltroGlobal->MemoWhere->Text(),
                      " \"nome\" = 'O''Brien' AND \"data_abate\" BETWEEN TO_DATE('01/02/2024', 'DD-MM-YYYY') AND "
                      "TO_DATE('31/12/2024', 'DD-MM-YYYY')");
        })
        .Click("B_OK");
    const std::string sql = F_FiltroGlobal->Filtro(lista, false);
    // Lot 3 matches the name, and its date, 31/12/2024, is the upper end of the period, which
    // BETWEEN includes.
    EXPECT_EQ(Roda(sql), (std::vector<int>{3}));
}

} // namespace
