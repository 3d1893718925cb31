// The criteria filter of the list windows: the rows the user builds become a
// WHERE part with bound values, tested before the list takes it.

#include "FrameworkFixture.h"

#include "framework/TF_EntryGrid5.h"
#include "framework/TF_FiltroGlobal2.h"
#include "framework/TFilter5.h"
#include "platform/core/Text.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrlGrid.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

using namespace platform;

namespace {

// A list of slaughter lots with a parameter of its own and a sort.
class TF_LoteLista : public TF_EntryGrid5 {
public:
    using TF_EntryGrid5::TF_EntryGrid5;

protected:
    void CreateComponents() override {
        TF_EntryGrid5::CreateComponents();
        SetCaption("Lotes");
        MainTable->SQL().SetText("SELECT * FROM (\nSELECT id, nome, data_abate, peso FROM lote WHERE peso >= :PESO_MINIMO\n"
                                 ") x\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"id\" DESC");
        MainTable->ParamByName("PESO_MINIMO")->SetAsFloat(100);
        auto* grid = CreateComponent<TDBGrid>(this, "DBGrid1");
        grid->SetParent(this);
        grid->SetDataSource(DS_MainTable);
        Grid = grid;
    }
};

// One criteria row as the user types it.
struct Linha {
    const char* conector;
    const char* campo;
    const char* operador;
    const char* valor1;
    const char* valor2 = "";
};

class FiltroTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        testDb.Exec("CREATE TABLE public.lote (id integer PRIMARY KEY, nome varchar(40), data_abate timestamp(0), "
                    "peso numeric(12,3))");
        testDb.Exec("INSERT INTO public.lote VALUES (1, 'Boi', '2024-01-15', 500), (2, 'Vaca', '2024-03-01', 400), "
                    "(3, 'O''Brien', '2024-12-31', 450.5), (4, 'Garrote', NULL, 300), (5, 'Bezerro', '2024-06-01', 90)");
        lista = NewForm<TF_LoteLista>(Application);
        lista->Show();
    }

    // The user adds the rows and clicks OK (or Cancel). The navigator inserts
    // each row before the current one, so the user types them from the last
    // to the first; `linhas` are in the order they end up.
    // `recusado`: the filter refuses the last row typed; the dialog shows
    // again with it kept, current, and the user cancels.
    void Filtra(const std::vector<Linha>& linhas, bool ok = true, bool recusado = false) {
        auto& script = ui.When("TF_FiltroGlobal2");
        for (auto it = linhas.rbegin(); it != linhas.rend(); ++it) {
            const Linha& l = *it;
            script.Click("nbInsert");
            if (*l.conector) script.Type("DBComboBox3", l.conector);
            script.Type("DBComboBox1", l.campo).Type("DBComboBox2", l.operador);
            if (*l.valor1) script.Type("DBEdit1", l.valor1);
            if (*l.valor2) script.Type("DBEdit2", l.valor2);
        }
        script.Click(ok ? "B_OK" : "B_Cancela");
        if (recusado)
            ui.When("TF_FiltroGlobal2")
                .Do([&linhas](TCustomForm& form) {
                    TQuery* criterio = static_cast<TF_FiltroGlobal2&>(form).Q_Criterio;
                    EXPECT_EQ(Trim(criterio->FieldByName("OPERADOR")->AsString()), linhas.front().operador);
                    EXPECT_EQ(Trim(criterio->FieldByName("VALOR1")->AsString()), linhas.front().valor1);
                })
                .Click("B_Cancela");
        ASSERT_TRUE(Application->Click(lista->B_Filtro));
    }

    std::vector<int> Ids() {
        std::vector<int> ids;
        for (lista->MainTable->First(); !lista->MainTable->Eof(); lista->MainTable->Next())
            ids.push_back(static_cast<int>(lista->MainTable->FieldByName("ID")->AsInteger()));
        return ids;
    }

    std::string Sql() { return lista->MainTable->SQL().Text(); }

    TF_LoteLista* lista = nullptr;
};

TEST_F(FiltroTest, RowsJoinedByOuReadAsOrAndKeepTheListsParameterAndOrder) {
    Filtra({{"", "NOME", "IGUAL", "Boi"}, {"OU", "nome", "IGUAL", "O'Brien"}});
    EXPECT_EQ(Ids(), (std::vector<int>{3, 1}));
    const std::string sql = Sql();
    EXPECT_NE(sql.find("/* Clausula WHERE */\nWHERE \n  \"nome\" = :FILTRO_CRITERIO_1\nOR  \"nome\" = :FILTRO_CRITERIO_2\n"
                       "/* Clausula ORDER BY */\nORDER BY \"id\" DESC"),
              std::string::npos)
        << sql;
    EXPECT_EQ(sql.find("O'Brien"), std::string::npos) << "values are bound, never written into the text";
    EXPECT_EQ(lista->MainTable->ParamByName("PESO_MINIMO")->AsFloat(), 100);
    // The list keeps the criteria for the next filter.
    EXPECT_EQ(lista->Q_Criterio_Filtro2->RecordCount(), 2);

    // A second filter starts from them: a new row before the first, so that
    // (peso > 460 AND nome = 'Boi') OR nome = 'O''Brien'.
    Filtra({{"", "peso", "MAIOR", "460"}});
    EXPECT_EQ(lista->Q_Criterio_Filtro2->RecordCount(), 3);
    EXPECT_EQ(Ids(), (std::vector<int>{3, 1}));
}

TEST_F(FiltroTest, ValuesAreTypedByTheirField) {
    struct Case {
        const char* name;
        Linha linha;
        std::vector<int> ids;
    } cases[] = {
        {"dates between", {"", "data_abate", "ENTRE", "01/02/2024", "31/12/2024"}, {3, 2}},
        {"a decimal with a comma", {"", "peso", "IGUAL", "450,5"}, {3}},
        {"a number field contains", {"", "peso", "CONTENDO", "50"}, {3, 1}},
        {"a number contains its decimal comma", {"", "peso", "CONTENDO", "0,5"}, {3}},
        {"a date contains, as the list shows it", {"", "data_abate", "CONTENDO", "12/2024"}, {3}},
        {"a date starts with", {"", "data_abate", "INICIADO", "01/0"}, {2}},
        {"a date ends with", {"", "data_abate", "FINALIZADO", "/2024"}, {3, 2, 1}},
        {"no value", {"", "data_abate", "NULO", ""}, {4}},
        {"starts with", {"", "nome", "INICIADO", "Va"}, {2}},
        {"different date", {"", "data_abate", "DIFERENTE", "15/01/2024"}, {3, 2}},
        {"a list of numbers, quoted or not", {"", "id", "DENTRO", "1, '2',3"}, {3, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lista->Q_Criterio_Filtro2->Close();
        lista->Q_Criterio_Filtro2->Open();
        Filtra({c.linha});
        EXPECT_EQ(Ids(), c.ids);
    }
    EXPECT_NE(Sql().find("IN (:FILTRO_CRITERIO_1, :FILTRO_CRITERIO_2, :FILTRO_CRITERIO_3)"), std::string::npos) << Sql();
}

// A value that does not fit its field is refused with the criterion named;
// the dialog shows again with the rows as typed, so that the user can mend
// the value or cancel, and the list stays as it was.
TEST_F(FiltroTest, AValueThatDoesNotFitItsFieldLeavesTheListAsItWas) {
    Filtra({{"", "nome", "IGUAL", "Vaca"}});
    const std::string antes = Sql();
    struct Case {
        const char* name;
        Linha linha;
        const char* mensagem;
    } cases[] = {
        {"no such date", {"", "data_abate", "ENTRE", "31/02/2024", "31/12/2024"},
         "Data Inválida!\n\rFormato válido : DD/MM/AAAA\r\ndata_abate ENTRE 31/02/2024 E 31/12/2024"},
        {"not a number", {"", "peso", "MAIOR", "1; delete from lote"},
         "Erro no Critério de Seleção!\r\npeso MAIOR 1; delete from lote"},
        {"not a number in a list", {"", "id", "DENTRO", "1, dois"}, "Erro no Critério de Seleção!\r\nid DENTRO 1, dois"},
        {"thousands parted wrongly", {"", "peso", "MAIOR", "50.00,00"}, "Erro no Critério de Seleção!\r\npeso MAIOR 50.00,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.Answer(mrOk, c.mensagem);
        Filtra({c.linha}, true, true);
        EXPECT_EQ(Sql(), antes);
        EXPECT_EQ(Ids(), (std::vector<int>{2}));
        // The previous criteria stay with the list.
        EXPECT_EQ(lista->Q_Criterio_Filtro2->RecordCount(), 1);
    }
    EXPECT_EQ(testDb.Scalar("SELECT count(*) FROM lote"), "5");
}

// Amounts typed as the windows show them, with "." between thousands, filter
// as the same amounts typed without; a lone "." is still a decimal point.
TEST_F(FiltroTest, AmountsTakeThousandsSeparators) {
    testDb.Exec("INSERT INTO public.lote VALUES (6, 'Lote grande', '2024-07-01', 50000.5), "
                "(7, 'Lote maior', '2024-07-02', 1234567)");
    struct Case {
        Linha linha;
        std::vector<int> ids;
    } cases[] = {
        {{"", "peso", "MAIOR", "50000,00"}, {7, 6}},
        {{"", "peso", "MAIOR", "50.000,00"}, {7, 6}},
        {{"", "peso", "MAIOR", "50.000"}, {7, 6}},
        {{"", "peso", "IGUAL", "50.000,50"}, {6}},
        {{"", "peso", "IGUAL", "1.234.567"}, {7}},
        {{"", "peso", "ENTRE", "1.000", "60.000,5"}, {6}},
        {{"", "peso", "IGUAL", "450.5"}, {3}},
        {{"", "peso", "IGUAL", "-0,5"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.linha.valor1) + " " + c.linha.valor2);
        lista->Q_Criterio_Filtro2->Close();
        lista->Q_Criterio_Filtro2->Open();
        Filtra({c.linha});
        EXPECT_EQ(Ids(), c.ids);
    }
}

TEST_F(FiltroTest, NoRowsAndOkShowsEverythingAgainAndCancelChangesNothing) {
    Filtra({{"", "nome", "IGUAL", "Vaca"}});
    ASSERT_EQ(Ids(), (std::vector<int>{2}));
    const std::string filtrado = Sql();
    Filtra({{"", "nome", "IGUAL", "Boi"}}, false);
    EXPECT_EQ(Sql(), filtrado);
    EXPECT_EQ(lista->Q_Criterio_Filtro2->RecordCount(), 1);

    // The user deletes the only row and confirms.
    ui.When("TF_FiltroGlobal2").Click("nbDelete").Click("B_OK");
    ASSERT_TRUE(Application->Click(lista->B_Filtro));
    EXPECT_EQ(Ids(), (std::vector<int>{4, 3, 2, 1}));
    EXPECT_EQ(Sql().find("WHERE \n"), std::string::npos) << Sql();
    EXPECT_EQ(lista->Q_Criterio_Filtro2->RecordCount(), 0);
}

TEST_F(FiltroTest, RowEditingFollowsTheOperator) {
    ui.When("TF_FiltroGlobal2").Click("nbInsert").Do([](TCustomForm& form) {
        auto& f = static_cast<TF_FiltroGlobal2&>(form);
        // A new row: E, IGUAL and the list's first field.
        EXPECT_EQ(f.Q_Criterio->FieldByName("conector")->AsString(), "E");
        EXPECT_EQ(f.Q_Criterio->FieldByName("operador")->AsString(), "IGUAL");
        EXPECT_EQ(f.Q_Criterio->FieldByName("campo")->AsString(), "id");
        Application->Focus(f.DBEdit2);
        EXPECT_TRUE(f.DBEdit2->ReadOnly());
        Application->TypeText(f.DBEdit1, "7");
        Application->TypeText(f.DBEdit2, "9");
        EXPECT_EQ(f.DBEdit2->Text(), "");
        Application->TypeText(f.DBComboBox2, "ENTRE");
        Application->Focus(f.DBEdit2);
        EXPECT_FALSE(f.DBEdit2->ReadOnly());
        Application->TypeText(f.DBEdit2, "9");
        Application->TypeText(f.DBComboBox2, "NULO");
        Application->Focus(f.DBEdit1);
        EXPECT_TRUE(f.DBEdit1->ReadOnly());
        EXPECT_EQ(f.Q_Criterio->FieldByName("valor1")->AsString(), "");
        EXPECT_EQ(f.Q_Criterio->FieldByName("valor2")->AsString(), "");
    }).Click("B_Cancela");
    ASSERT_TRUE(Application->Click(lista->B_Filtro));
}

TEST_F(FiltroTest, TheSmallDialogBasePostsWhatWasTypedBeforeItCloses) {
    auto* dialogo = NewForm<TFilter5>(Application);
    auto* q = CreateComponent<TQuery>(dialogo, "Q");
    q->SetDatabaseName("Data_Base");
    q->SQL().SetText("SELECT ''::text nome FROM dual WHERE 1 = 0");
    q->SetCachedUpdates(true);
    q->Open();
    q->Append();
    auto* ds = CreateComponent<TDataSource>(dialogo, "DS");
    ds->SetDataSet(q);
    auto* edit = CreateComponent<TDBEdit>(dialogo, "Edit1");
    edit->SetParent(dialogo);
    edit->SetDataSource(ds);
    edit->SetDataField("nome");
    ui.When("TFilter5").Type("Edit1", "Boi").Click("SpeedButton2");
    EXPECT_EQ(dialogo->ShowModal(), mrOk);
    EXPECT_EQ(q->FieldByName("nome")->AsString(), "Boi");
}

} // namespace
