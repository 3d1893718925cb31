// The older generation of base windows that the accounts-payable windows
// stand on: the list's rights and title sort, the edit window's overridable
// New and Save and its fixed questions, and the dialogs' Enter key.

#include "FrameworkFixture.h"

#include "framework/TFilter.h"
#include "framework/TF_DetailGrid2.h"
#include "framework/TF_EntryGrid2.h"
#include "framework/TF_Listagem.h"
#include "framework/TF_Single_Form.h"
#include "platform/data/DataSource.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ReportDevices.h"
#include "platform/ui/StdCtrls.h"
#include "helpers/U_TALPO.h"

using namespace platform;

namespace {

// Derives small product windows from the older base forms and drives them by script to pin down
// the behaviour their descendants rely on. The list holds a cached query with its own update
// statements and creates the edit window, which works on the dataset handed to it by NovoRegistro,
// AlteraRegistro or ExcluiRegistro. Tests prepare rights, tables and scripted answers first, then
// show the list or call it, and compare the dataset with what another session sees committed. Two
// bare dialogs at the end cover the Enter key.
class TF_ProdutoDetalhe2 : public TF_DetailGrid2 {
public:
    using TF_DetailGrid2::TF_DetailGrid2;
    TDataSource* DS_Produto = nullptr;
    TDBEdit* DBEdit_Nome = nullptr;
    TDBEdit* DBEdit_Preco = nullptr;
    // These counters show that the base window reaches New and Save through the virtual methods,
    // so that a descendant's overrides take effect.
    int novos = 0;
    int gravacoes = 0;
    // The field's value, not the control's text, at each exit from the name; it tells whether the
    // typed text had reached the dataset when OnExit ran.
    std::vector<std::string> nomesNaSaida;

    void Novo() override {
        ++novos;
        TF_DetailGrid2::Novo();
    }
    void Grava() override {
        ++gravacoes;
        TF_DetailGrid2::Grava();
    }

protected:
    void CreateComponents() override {
        TF_DetailGrid2::CreateComponents();
        DS_Produto = CreateComponent<TDataSource>(this, "DS_Produto");
        DBEdit_Nome = CreateComponent<TDBEdit>(this, "DBEdit_Nome");
        DBEdit_Nome->SetParent(this);
        DBEdit_Nome->SetDataSource(DS_Produto);
        DBEdit_Nome->SetDataField("NOME");
        DBEdit_Nome->OnExit = [this](TComponent*) { nomesNaSaida.push_back(MainTable->FieldByName("NOME")->AsString()); };
        DBEdit_Preco = CreateComponent<TDBEdit>(this, "DBEdit_Preco");
        DBEdit_Preco->SetParent(this);
        DBEdit_Preco->SetDataSource(DS_Produto);
        DBEdit_Preco->SetDataField("PRECO");
        // The data source gets its dataset at show time because this class never sets MainTable
        // itself. Both it and FirstTabField are set before the base FormShow, which has to be
        // called here as this handler occupies OnShow.
        OnShow = [this](TComponent* s) {
            DS_Produto->SetDataSet(MainTable);
            FirstTabField = DBEdit_Nome;
            TF_DetailGrid2::FormShow(s);
        };
    }
};

class TF_ProdutoLista2 : public TF_EntryGrid2 {
public:
    using TF_EntryGrid2::TF_EntryGrid2;
    TQuery* Q_Produto = nullptr;
    TDataSource* DS_Produto = nullptr;
    TDBGrid* DBGrid1 = nullptr;
    TF_ProdutoDetalhe2* Detalhe = nullptr;

protected:
    void CreateComponents() override {
        TF_EntryGrid2::CreateComponents();
        Q_Produto = CreateComponent<TQuery>(this, "Q_Produto");
        Q_Produto->SetDatabaseName("Data_Base");
        Q_Produto->SQL().SetText("SELECT id, nome, preco FROM produto ORDER BY id");
        // Changes stay in memory until ApplyUpdates, which sends them through the statements
        // below. The WHERE uses :old_id, the key as it was read, so that an edited key would still
        // find its row.
        Q_Produto->SetCachedUpdates(true);
        auto* upd = CreateComponent<TUpdateSQL>(this, "UPD_Produto");
        upd->InsertSQL().SetText("INSERT INTO produto (id, nome, preco) VALUES (:id, :nome, :preco)");
        upd->ModifySQL().SetText("UPDATE produto SET nome = :nome, preco = :preco WHERE id = :old_id");
        upd->DeleteSQL().SetText("DELETE FROM produto WHERE id = :old_id");
        Q_Produto->SetUpdateObject(upd);
        // The fixture's rows use ids 1 to 3, so a new row gets 4. The number is constant: a test
        // can save one new row before the primary key is violated.
        Q_Produto->AfterInsert = [](TDataSet* d) { d->FieldByName("ID")->SetAsInteger(4); };
        DS_Produto = CreateComponent<TDataSource>(this, "DS_Produto");
        DS_Produto->SetDataSet(Q_Produto);
        DBGrid1 = CreateComponent<TDBGrid>(this, "DBGrid1");
        DBGrid1->SetParent(this);
        DBGrid1->SetDataSource(DS_Produto);
        MainTable = Q_Produto;
        // The base FormCreate runs first, then the edit window is created with the list as its
        // owner.
        OnCreate = [this](TComponent* s) {
            TF_EntryGrid2::FormCreate(s);
            Detalhe = NewForm<TF_ProdutoDetalhe2>(this);
        };
    }
};

class OlderWindowsTest : public FrameworkTest {
protected:
    // Rights and table changes must be in place before this call, because showing the list reads
    // the rights and opens the query.
    TF_ProdutoLista2* MostraLista() {
        Application->CreateForm(Application, &lista);
        lista->Show();
        return lista;
    }
    TF_ProdutoLista2* lista = nullptr;
};

TEST_F(OlderWindowsTest, TheListFollowsTheRightsNotTheRowsAndShowsVisualizaWithoutUpdateRight) {
    Forbid("no_update");
    // Both rights belong to the same user and program, so this call meets the row inserted by the
    // first one and sets its other column.
    Forbid("no_delete");
    Exec("DELETE FROM produto");
    MostraLista();
    EXPECT_TRUE(lista->B_Novo->Enabled());
    EXPECT_TRUE(lista->B_Altera->Enabled()); // even with no row
    EXPECT_EQ(lista->B_Altera->Caption(), "&Visualiza");
    EXPECT_FALSE(lista->B_Exclui->Enabled());
    EXPECT_FALSE(lista->Exclui1->Enabled());
    EXPECT_EQ(lista->MainTableFiltro, lista->Q_Produto);
    EXPECT_EQ(lista->GetSQLPrincipal(), lista->Q_Produto->SQL().Text());
}

TEST_F(OlderWindowsTest, AListThatCannotReadItsRowsOpensAfterTheErrorWindow) {
    Forbid("no_insert");
    // Renaming the table makes the list's query fail on opening, while the rights can still be
    // read.
    testDb.Exec("ALTER TABLE produto RENAME TO produto_fora");
    // Queued before the show, since the error window appears during it and has to be closed for
    // the show to go on.
    ui.When("TF_Erro")
        .Do([](TCustomForm&) { EXPECT_EQ(F_Erro->Memo1->Text(), "relation \"produto\" does not exist"); })
        .Click("SpeedButton1");
    MostraLista();
    EXPECT_TRUE(lista->Visible());
    EXPECT_FALSE(lista->Q_Produto->Active());
    // What the show did before the failure stays: the rights were read and applied.
    EXPECT_FALSE(lista->B_Novo->Enabled());
    EXPECT_EQ(lista->GetSQLPrincipal(), lista->Q_Produto->SQL().Text());
}

TEST_F(OlderWindowsTest, NewAndSaveGoThroughTheOverridesAndSaveRunsTheFocusedExitCheckItself) {
    MostraLista();
    // After "Touro" is typed and left, the script returns to the name and changes its text without
    // leaving it. Save has to run the exit of the focused control itself; otherwise "Touro" would
    // be stored instead of "Touro Nelore".
    ui.When("TF_ProdutoDetalhe2").Type("DBEdit_Nome", "Touro").Type("DBEdit_Preco", "410").Focus("DBEdit_Nome").Do(
        [&](TCustomForm&) { lista->Detalhe->DBEdit_Nome->SetText("Touro Nelore"); }).Click("B_Grava");
    lista->Detalhe->NovoRegistro(lista->Q_Produto);
    EXPECT_EQ(lista->Detalhe->novos, 1);
    EXPECT_EQ(lista->Detalhe->gravacoes, 1);
    EXPECT_EQ(Committed("SELECT nome || '/' || preco FROM produto WHERE id = 4"), "Touro Nelore/410.00");
    // back() on an empty vector is undefined, so the test stops here if no exit was recorded. The
    // last entry counts, as earlier exits saw earlier texts.
    ASSERT_FALSE(lista->Detalhe->nomesNaSaida.empty());
    EXPECT_EQ(lista->Detalhe->nomesNaSaida.back(), "Touro Nelore");
}

TEST_F(OlderWindowsTest, TheDeleteAndCloseQuestionsAreTheFixedPortugueseTexts) {
    MostraLista();
    // The same call is answered No and then Yes: the committed count stays at 3 and then falls to
    // 2, so the answer alone decides.
    ui.Answer(mrNo, "Deseja excluir registro?");
    lista->Detalhe->ExcluiRegistro(lista->Q_Produto);
    EXPECT_EQ(Committed("SELECT count(*) FROM produto"), "3");
    ui.Answer(mrYes, "Deseja excluir registro?");
    lista->Detalhe->ExcluiRegistro(lista->Q_Produto);
    EXPECT_EQ(Committed("SELECT count(*) FROM produto"), "2");

    // Leaving the price field puts the change into the dataset, which makes closing ask. Answering
    // No discards it: Grava is not called and the query is back in browse state.
    ui.When("TF_ProdutoDetalhe2").Type("DBEdit_Preco", "1").Leave("DBEdit_Preco").Click("B_Sair");
    ui.Answer(mrNo, "Dados alterados. Deseja gravar o registro?");
    lista->Detalhe->AlteraRegistro(lista->Q_Produto);
    EXPECT_EQ(lista->Detalhe->gravacoes, 0);
    EXPECT_EQ(lista->Q_Produto->State(), TDataSetState::dsBrowse);
}

TEST_F(OlderWindowsTest, TheTitleSortWrapsAStatementWithoutMarkerAndTurnsTheDirection) {
    MostraLista();
    TColumn* nome = lista->DBGrid1->Columns()[1];
    lista->OnCliqueTitulo(nome);
    std::string sql = lista->Q_Produto->SQL().Text();
    EXPECT_NE(sql.find("SELECT * FROM (SELECT id, nome, preco FROM produto ORDER BY id"), std::string::npos) << sql;
    EXPECT_NE(sql.find("ORDER BY \"nome\" ASC /* ORDER ASC */"), std::string::npos) << sql;
    EXPECT_EQ(lista->Q_Produto->FieldByName("NOME")->AsString(), "Boi gordo");
    // The column is fetched again because the first click reopened the query, after which the
    // earlier pointer may no longer be valid.
    lista->OnCliqueTitulo(lista->DBGrid1->Columns()[1]);
    sql = lista->Q_Produto->SQL().Text();
    EXPECT_NE(sql.find("ORDER BY \"nome\" DESC /* ORDER DESC */"), std::string::npos) << sql;
    EXPECT_EQ(lista->Q_Produto->FieldByName("NOME")->AsString(), "Vaca");
    EXPECT_EQ(lista->ULTIMO_ORDER_BY_Filtro, "\"nome\"");
}

// The filter's statement binds its values, so a new value keeps the text the
// same: the list is filtered again because a value changed, and left alone
// when nothing did (a row added meanwhile stays unseen).
TEST_F(OlderWindowsTest, TheFilterRunsAgainOnANewValueUnderTheSameTextAndNotOnTheSameValues) {
    MostraLista();
    // The script is queued before the click that opens the filter window. A failed ASSERT in here
    // leaves just the lambda, not the test.
    auto filtra = [&](const std::string& condicao) {
        ui.When("TF_FiltroGlobal").Type("MemoWhere", condicao).Click("B_OK");
        ASSERT_TRUE(Application->Click(lista->B_Filtro));
    };
    // Prices 300 and 280 pass and 250 does not; with 290 below, only the 300 of Boi gordo remains.
    filtra("preco > 260");
    EXPECT_EQ(lista->Q_Produto->RecordCount(), 2);
    EXPECT_EQ(lista->GetCriterioFiltro(), "preco > 260");
    const std::string sql = lista->Q_Produto->SQL().Text();

    filtra("preco > 290");
    EXPECT_EQ(lista->Q_Produto->SQL().Text(), sql);
    EXPECT_EQ(lista->Q_Produto->RecordCount(), 1);
    EXPECT_EQ(lista->Q_Produto->FieldByName("NOME")->AsString(), "Boi gordo");

    // Touro at 500 also meets preco > 290, so a count still at 1 proves that the query was not run
    // again.
    Exec("INSERT INTO produto VALUES (4, 'Touro', 500)");
    filtra("preco > 290");
    EXPECT_EQ(lista->Q_Produto->RecordCount(), 1); // not opened again
    ui.When("TF_FiltroGlobal").Click("B_Cancela");
    ASSERT_TRUE(Application->Click(lista->B_Filtro));
    EXPECT_EQ(lista->Q_Produto->RecordCount(), 1);

    // Clearing the condition does change something, so the query is reopened and shows four rows,
    // Touro included.
    ui.When("TF_FiltroGlobal").Click("SpeedButton1").Click("B_OK"); // Limpar
    ASSERT_TRUE(Application->Click(lista->B_Filtro));
    EXPECT_EQ(lista->Q_Produto->RecordCount(), 4);
    EXPECT_EQ(lista->Q_Produto->SQL().Text().find(" where "), std::string::npos) << lista->Q_Produto->SQL().Text();
    EXPECT_EQ(lista->GetCriterioFiltro(), "");
}

TEST_F(OlderWindowsTest, TheListsOwnConditionStandsAloneAndThenBesideTheUsersAndTheTitleSortIsKept) {
    MostraLista();
    lista->OnCliqueTitulo(lista->DBGrid1->Columns()[1]); // order by name
    // The condition leaves rows 1 and 3. The sort chosen by the title click must survive the
    // rebuilt statement, which is why Boi gordo has to come first.
    lista->AplicaFiltro("id <> 2");
    std::string sql = lista->Q_Produto->SQL().Text();
    EXPECT_NE(sql.find("where (id <> 2)"), std::string::npos) << sql;
    EXPECT_NE(sql.find("order by \"nome\""), std::string::npos) << sql;
    EXPECT_EQ(lista->Q_Produto->RecordCount(), 2);
    EXPECT_EQ(lista->Q_Produto->FieldByName("NOME")->AsString(), "Boi gordo");
    EXPECT_EQ(lista->ULTIMA_CONDICAO_EXTRA, "id <> 2");

    // The user's condition alone gives rows 2 and 3 (250 and 280); joined by AND with the list's
    // id <> 2, it leaves row 3. Each condition stands in its own parentheses, so an OR inside one
    // could not loosen the other.
    ui.When("TF_FiltroGlobal").Type("MemoWhere", "preco < 290").Click("B_OK");
    ASSERT_TRUE(Application->Click(lista->B_Filtro));
    sql = lista->Q_Produto->SQL().Text();
    EXPECT_NE(sql.find(") AND (id <> 2)"), std::string::npos) << sql;
    EXPECT_EQ(lista->Q_Produto->RecordCount(), 1);
    EXPECT_EQ(lista->Q_Produto->FieldByName("NOME")->AsString(), "Novilha d'Oeste");
}

TEST_F(OlderWindowsTest, PrintPreviewsTheOlderListingOfTheGridUnderListagemAndTheCaption) {
    // This fixture does not connect the report devices as the listing tests' one does, so the
    // preview would otherwise not reach the transcript.
    ConnectReportDevicesToDriver();
    MostraLista();
    lista->SetCaption("Produtos");
    ui.ClearTranscript();
    ASSERT_TRUE(Application->Click(lista->B_Print)); // no grid set: nothing
    EXPECT_TRUE(ui.Transcript().empty()) << ui.TranscriptText();
    lista->Grid = lista->DBGrid1;
    ASSERT_TRUE(Application->Click(lista->B_Print));
    // Counted because the loop's caption check would also pass with no preview or with several.
    int previas = 0;
    for (const TranscriptEntry& e : ui.Transcript())
        if (e.kind == TranscriptEntry::Kind::Preview) {
            ++previas;
            EXPECT_EQ(e.caption, "Listagem Produtos");
        }
    EXPECT_EQ(previas, 1) << ui.TranscriptText();
    EXPECT_EQ(F_Listagem, nullptr);
}

TEST_F(OlderWindowsTest, TheRowRefreshTakesAKeyNameOnlyAndWritesNothing) {
    MostraLista();
    // The argument becomes part of a statement's text, where a value cannot be bound, so anything
    // but a plain identifier is rejected with an exception.
    EXPECT_THROW(lista->AtualizaValueFields("id = id OR 1 = 1 --"), u_talpo::EInvalidIdentifier);
    ASSERT_TRUE(lista->Q_Produto->Locate("ID", Variant(2)));
    // Any statement run for the row would write this name.
    auto* upd = lista->Q_Produto->UpdateObject();
    // If the refresh sent an update for the row, the name would turn into "escrito" and the check
    // for "Vaca" below would fail.
    upd->ModifySQL().SetText("UPDATE produto SET nome = 'escrito' WHERE id = :old_id");
    const std::string modifica = upd->ModifySQL().Text();
    // Changes the price behind the list's back; the cached row still holds 250 until the refresh
    // reads 260.
    Exec("UPDATE produto SET preco = 260 WHERE id = 2");
    lista->AtualizaValueFields("id");
    EXPECT_EQ(lista->Q_Produto->FieldByName("PRECO")->AsFloat(), 260);
    EXPECT_EQ(lista->Q_Produto->FieldByName("ID")->AsInteger(), 2);
    EXPECT_FALSE(lista->Q_Produto->UpdatesPending());
    EXPECT_EQ(lista->Q_Produto->State(), TDataSetState::dsBrowse);
    // With no update pending this must write nothing, which shows that the refresh did not mark
    // the row as changed.
    lista->Q_Produto->ApplyUpdates();
    EXPECT_EQ(Committed("SELECT nome FROM produto WHERE id = 2"), "Vaca");
    EXPECT_EQ(upd->ModifySQL().Text(), modifica);
}

// The memo is created before the edit, so the edit is the next control for Enter to move to.
class TF_Dialogo : public TF_Single_Form {
public:
    using TF_Single_Form::TF_Single_Form;
    TMemo* Memo = nullptr;
    TEdit* Edit = nullptr;

protected:
    void CreateComponents() override {
        TF_Single_Form::CreateComponents();
        Memo = CreateComponent<TMemo>(this, "Memo");
        Memo->SetParent(this);
        Edit = CreateComponent<TEdit>(this, "Edit");
        Edit->SetParent(this);
    }
};

// Has the same two controls in the same order as TF_Dialogo, so a different result comes from the
// base class.
class TF_Filtro : public TFilter {
public:
    using TFilter::TFilter;
    TMemo* Memo = nullptr;
    TEdit* Edit = nullptr;

protected:
    void CreateComponents() override {
        TFilter::CreateComponents();
        Memo = CreateComponent<TMemo>(this, "Memo");
        Memo->SetParent(this);
        Edit = CreateComponent<TEdit>(this, "Edit");
        Edit->SetParent(this);
    }
};

TEST_F(OlderWindowsTest, EnterLeavesAMemoInTheOlderDialogButNotInTheOkCancelDialog) {
    std::string depoisDoEnter;
    // The active control is read while the dialog is open, before the closing click can move the
    // focus.
    ui.When("TF_Dialogo").Focus("Memo").Key("Enter").Do([&](TCustomForm& f) {
        depoisDoEnter = f.ActiveControl() ? f.ActiveControl()->Name() : "";
    }).Click("B_Sair");
    auto* dialogo = NewForm<TF_Dialogo>(Application);
    dialogo->ShowModal();
    EXPECT_EQ(depoisDoEnter, "Edit");

    // depoisDoEnter still holds "Edit" from the first dialog, so the check for "Memo" cannot pass
    // on a leftover value.
    ui.When("TF_Filtro").Focus("Memo").Key("Enter").Do([&](TCustomForm& f) {
        depoisDoEnter = f.ActiveControl() ? f.ActiveControl()->Name() : "";
    }).Click("B_OK");
    auto* filtro = NewForm<TF_Filtro>(Application);
    EXPECT_NE(filtro->ShowModal(), mrOk); // OK closes without a result of its own
    EXPECT_EQ(depoisDoEnter, "Memo");
}

} // namespace
