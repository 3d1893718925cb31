// The record-edit protocol of the edit window, driven through the example
// list and edit window as a user would.

#include "ExemploJanelas.h"
#include "FrameworkFixture.h"

#include "framework/FormRotinas.h"
#include "platform/data/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

using namespace platform;

namespace {

// Checks how the edit window saves, discards and deletes records, and how it behaves when
// read-only. The list and the edit window share one query, MainTable, whose changes stay cached
// until a save writes them in a transaction. A test queues the user's steps, then clicks a button
// of the list or calls the edit window directly; the steps play before that call returns.
// Afterwards Committed shows what reached the database, and the query's state shows what is left
// in memory.
class RecordEditTest : public FrameworkTest {
protected:
    // Comes first in each test that uses the helpers below, since they follow F_ProdutoLista
    // without checking it.
    TF_ProdutoLista* MostraLista() {
        Application->CreateForm(Application, &F_ProdutoLista);
        F_ProdutoLista->Show();
        return F_ProdutoLista;
    }
    TQuery* Tabela() { return F_ProdutoLista->MainTable; }
    TF_ProdutoDetalhe* Detalhe() { return F_ProdutoLista->Detalhe; }
    // A new row counts as being edited too, so both states have to be tested.
    bool EmEdicao() {
        return Tabela()->State() == TDataSetState::dsEdit || Tabela()->State() == TDataSetState::dsInsert;
    }
};

} // namespace

TEST_F(RecordEditTest, SaveCommitsTheNewRowAndRunsOnCommitInsideTheTransaction) {
    auto* lista = MostraLista();
    ui.When("TF_ProdutoDetalhe").Type("DBEdit_Nome", "Touro").Type("DBEdit_Preco", "410").Click("B_Grava");
    // The script must be queued by now: the click opens the edit window and returns only after it
    // has closed.
    ASSERT_TRUE(Application->Click(lista->B_Novo));
    // The new row gets id 4, after the three rows the table starts with.
    EXPECT_EQ(Committed("SELECT nome || '/' || preco FROM produto WHERE id = 4"), "Touro/410.00");
    // A save adds 0 to this list and a delete adds 1, so it tells both which operation ran the
    // commit step and how often.
    EXPECT_EQ(Detalhe()->commits, std::vector<int>{0});
    EXPECT_FALSE(Tabela()->UpdatesPending());
    EXPECT_EQ(Tabela()->State(), TDataSetState::dsBrowse);
    EXPECT_FALSE(db.InTransaction());
}

TEST_F(RecordEditTest, FailingValidationKeepsTheRowInEditAndShowsTheTranslatedMessage) {
    auto* lista = MostraLista();
    ui.When("TF_ProdutoDetalhe")
        .Type("DBEdit_Nome", "Touro")
        .Type("DBEdit_Preco", "-5")
        .Click("B_Grava")
        .Do([&](TCustomForm& form) {
            EXPECT_TRUE(form.Visible());
            // After the failed save the row must still be a new one with the typed values, so that
            // the user can correct it and try again.
            EXPECT_EQ(Tabela()->State(), TDataSetState::dsInsert);
            EXPECT_EQ(Tabela()->FieldByName("NOME")->AsString(), "Touro");
            EXPECT_EQ(Tabela()->FieldByName("PRECO")->AsFloat(), -5.0);
            EXPECT_FALSE(db.InTransaction()) << "rolled back";
        })
        .Click("B_Sair");
    // Plays in the middle of the script above, as the error window opens during B_Grava.
    ui.When("TF_Erro")
        .Do([](TCustomForm&) {
            EXPECT_EQ(F_Erro->Memo1->Text(), "O preço não pode ser negativo.");
            // The user reads the translated sentence, while the database's own text with the
            // constraint name is kept beside it.
            EXPECT_NE(F_Erro->sMensagemTecnica.find("ERR_PRECO_NEGATIVO"), std::string::npos);
        })
        .Click("SpeedButton1");
    // B_Sair asks because the row is still being inserted; No drops it, which brings the table
    // back to three rows.
    ui.Answer(mrNo, "Dados alterados. Deseja gravar o registro?");
    ASSERT_TRUE(Application->Click(lista->B_Novo));
    EXPECT_EQ(Committed("SELECT count(*) FROM produto"), "3");
    EXPECT_EQ(Tabela()->RecordCount(), 3);
}

TEST_F(RecordEditTest, FailureAfterTheRowWasWrittenRollsItBack) {
    auto* lista = MostraLista();
    // Makes the commit step fail. By then the row has been written inside the transaction, unlike
    // in the previous test, where the row itself is refused.
    Detalhe()->commitFalha = true;
    ui.When("TF_ProdutoDetalhe")
        .Type("DBEdit_Nome", "Touro")
        .Type("DBEdit_Preco", "10")
        .Click("B_Grava")
        .Do([&](TCustomForm& form) {
            EXPECT_TRUE(form.Visible());
            EXPECT_TRUE(EmEdicao());
            EXPECT_EQ(Tabela()->FieldByName("NOME")->AsString(), "Touro");
            EXPECT_TRUE(Tabela()->UpdatesPending()) << "the cached insert stays pending";
        })
        .Click("B_Sair");
    ui.When("TF_Erro").Click("SpeedButton1");
    ui.Answer(mrNo);
    ASSERT_TRUE(Application->Click(lista->B_Novo));
    EXPECT_EQ(Committed("SELECT count(*) FROM produto"), "3");
    // The step did run once, so the failure came after the write and the unchanged count is due to
    // the rollback.
    EXPECT_EQ(Detalhe()->commits, std::vector<int>{0});
}

TEST_F(RecordEditTest, CloseQuestionCancelKeepsEditingYesWithFailureStaysNoDiscards) {
    auto* lista = MostraLista();
    ui.When("TF_ProdutoDetalhe")
        .Type("DBEdit_Nome", "Boi magro")
        .Click("B_Sair")
        .Do([&](TCustomForm& form) {
            EXPECT_TRUE(form.Visible()) << "Cancel keeps the window open";
            EXPECT_EQ(Tabela()->State(), TDataSetState::dsEdit);
            EXPECT_EQ(Tabela()->FieldByName("NOME")->AsString(), "Boi magro");
        })
        .Type("DBEdit_Preco", "-1")
        .Click("B_Sair")
        .Do([&](TCustomForm& form) {
            EXPECT_TRUE(form.Visible()) << "a failed save keeps the window open";
            EXPECT_EQ(Tabela()->State(), TDataSetState::dsEdit);
        })
        .Click("B_Sair");
    // The three clicks on B_Sair use these answers in order. Cancel returns to the window, Yes
    // tries to save the price of -1 and fails, and No discards the changes and closes.
    ui.Answer(mrCancel, "Dados alterados");
    ui.Answer(mrYes, "Dados alterados");
    // Needed for the save behind the second answer, which fails because of the negative price.
    ui.When("TF_Erro").Click("SpeedButton1");
    ui.Answer(mrNo, "Dados alterados");
    ASSERT_TRUE(Application->Click(lista->B_Altera));
    EXPECT_EQ(Committed("SELECT nome || '/' || preco FROM produto WHERE id = 1"), "Boi gordo/300.00");
    // The cached row has to return to its old values too, otherwise the list would show a name
    // that was never saved.
    EXPECT_EQ(Tabela()->FieldByName("NOME")->AsString(), "Boi gordo");
    EXPECT_FALSE(Tabela()->UpdatesPending());

    // Yes with valid data saves.
    ui.When("TF_ProdutoDetalhe").Type("DBEdit_Nome", "Boi magro").Click("B_Sair");
    ui.Answer(mrYes, "Dados alterados");
    ASSERT_TRUE(Application->Click(lista->B_Altera));
    EXPECT_EQ(Committed("SELECT nome FROM produto WHERE id = 1"), "Boi magro");
}

TEST_F(RecordEditTest, DeleteFollowsPerguntaAndRetorno) {
    MostraLista();
    struct Case {
        int id;
        bool pergunta;
        // Takes the place of the user's answer when no question is asked; with pergunta set, the
        // answer itself decides.
        int retorno;
        int resposta; // the answer to the question, when asked
        bool apaga;
    } cases[] = {
        {1, false, mrNo, 0, false},
        {1, false, mrYes, 0, true},
        {2, true, 0, mrNo, false},
        {2, true, 0, mrYes, true},
    };
    // The order matters: each row is refused first and deleted second, so it is still there for
    // its second case.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " pergunta " << c.pergunta << " retorno " << c.retorno);
        ASSERT_TRUE(Tabela()->Locate("ID", Variant(c.id)));
        // Queued only when a question is due, so a question in the other cases would find no
        // answer waiting.
        if (c.pergunta) ui.Answer(c.resposta, "Deseja excluir registro?");
        Detalhe()->ExcluiRegistro(Tabela(), c.pergunta, c.retorno);
        EXPECT_EQ(Committed("SELECT count(*) FROM produto WHERE id = " + std::to_string(c.id)), c.apaga ? "0" : "1");
        EXPECT_EQ(Tabela()->Locate("ID", Variant(c.id)), !c.apaga);
        EXPECT_FALSE(Tabela()->UpdatesPending());
    }
    // Two of the four cases delete, and the refused ones must not reach the commit step.
    EXPECT_EQ(Detalhe()->commits, (std::vector<int>{1, 1}));
}

TEST_F(RecordEditTest, FailedDeleteBringsTheRowBack) {
    // The reference from item_pedido makes the database refuse to delete product 1.
    testDb.Exec("CREATE TABLE public.item_pedido (produto integer REFERENCES produto (id))");
    testDb.Exec("INSERT INTO public.item_pedido VALUES (1)");
    MostraLista();
    ASSERT_TRUE(Tabela()->Locate("ID", Variant(1)));
    // Called directly instead of through a click, so the exception reaches the test and not the
    // error window.
    EXPECT_THROW(Detalhe()->ExcluiRegistro(Tabela(), false, mrYes), EDatabaseError);
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(Tabela()->RecordCount(), 3);
    EXPECT_TRUE(Tabela()->Locate("ID", Variant(1)));
    // A failed delete is taken out of the cache, whereas a failed insert stays pending for another
    // try. Left pending, it would be sent again with the next save.
    EXPECT_FALSE(Tabela()->UpdatesPending());
    EXPECT_EQ(Committed("SELECT count(*) FROM produto"), "3");
}

TEST_F(RecordEditTest, SaveRunsTheFocusedExitCheckOnceAndGivesItBackOnFailure) {
    auto* lista = MostraLista();
    // The price edit still has the focus when B_Grava is clicked, so its exit check is due as part
    // of the save.
    ui.When("TF_ProdutoDetalhe").Type("DBEdit_Preco", "123").Click("B_Grava");
    ASSERT_TRUE(Application->Click(lista->B_Altera));
    // The save runs the check itself, and the focus change must not run it a second time. Seeing
    // 123 shows that the typed text had already reached the field.
    EXPECT_EQ(Detalhe()->precosVistos, std::vector<double>{123.0}) << "once, after the value reached the field";
    EXPECT_EQ(Committed("SELECT preco FROM produto WHERE id = 1"), "123.00");

    ui.When("TF_ProdutoDetalhe")
        .Do([&](TCustomForm&) {
            // Clears the 123 noted by the first save, so that the list shows only what this window
            // adds.
            Detalhe()->precosVistos.clear();
            Detalhe()->exitFalha = true;
        })
        .Type("DBEdit_Preco", "77")
        .Click("B_Grava")
        .Do([&](TCustomForm& form) {
            EXPECT_TRUE(form.Visible());
            EXPECT_EQ(Detalhe()->precosVistos, std::vector<double>{77.0});
            // A save that fails must leave the edit with its handler, or later exits would go
            // unchecked.
            EXPECT_TRUE(static_cast<bool>(Detalhe()->DBEdit_Preco->OnExit)) << "handler given back";
            EXPECT_EQ(form.ActiveControl(), Detalhe()->DBEdit_Preco);
            // Without this, leaving the edit for B_Sair would run into the same failure again.
            Detalhe()->exitFalha = false;
        })
        .Click("B_Sair");
    ui.Answer(mrNo, "Dados alterados");
    ASSERT_TRUE(Application->Click(lista->B_Altera));
    EXPECT_EQ(Committed("SELECT preco FROM produto WHERE id = 1"), "123.00");
}

TEST_F(RecordEditTest, ReadOnlyOpeningDisablesTheNamedClassesAndNovoRegistroRestoresThem) {
    auto* lista = MostraLista();
    // Without the right to update, the same B_Altera click opens the window read-only.
    Forbid("no_update");
    ui.When("TF_ProdutoDetalhe")
        .Do([&](TCustomForm&) {
            auto* d = Detalhe();
            EXPECT_FALSE(d->B_Novo->Enabled());
            EXPECT_FALSE(d->B_Grava->Enabled());
            EXPECT_FALSE(d->B_Extra->Enabled());
            EXPECT_TRUE(d->B_Sair->Enabled());
            EXPECT_FALSE(d->Novo1->Enabled());
            EXPECT_FALSE(d->Grava1->Enabled());
            EXPECT_FALSE(d->Adiciona1->Enabled());
            EXPECT_TRUE(d->Sair1->Enabled());
            EXPECT_TRUE(d->DBGrid_Itens->ReadOnlyState());
            // Typing stays possible, but the query is never put into edit, which is why the typed
            // name is neither asked about nor saved.
            EXPECT_FALSE(d->DBEdit_Nome->ReadOnly()) << "edits are not touched";
            EXPECT_TRUE(d->BitBtn_Outro->Enabled()) << "other button classes are not touched";
        })
        .Type("DBEdit_Nome", "Mudou")
        .Click("B_Sair"); // no question: nothing is saved
    ASSERT_TRUE(Application->Click(lista->B_Altera));
    EXPECT_EQ(Committed("SELECT nome FROM produto WHERE id = 1"), "Boi gordo");
    EXPECT_EQ(Tabela()->State(), TDataSetState::dsBrowse);
    EXPECT_FALSE(Tabela()->UpdatesPending());
    // The show handler still runs when the window opens read-only.
    EXPECT_EQ(Detalhe()->mostrado, 1);

    // Lifts the restriction, so that the next opening has to undo what the read-only one disabled.
    Exec("DELETE FROM talpo.direito_usuario");
    ui.When("TF_ProdutoDetalhe")
        .Do([&](TCustomForm&) {
            auto* d = Detalhe();
            EXPECT_TRUE(d->B_Novo->Enabled());
            EXPECT_TRUE(d->B_Grava->Enabled());
            EXPECT_TRUE(d->Grava1->Enabled());
            // Restoring means giving each control the state it had, not enabling them all: this
            // button was already disabled and has to stay so.
            EXPECT_FALSE(d->B_Extra->Enabled()) << "its saved state: disabled before";
            EXPECT_FALSE(d->DBGrid_Itens->ReadOnlyState());
            // One more than after the first opening, so the handler ran exactly once for this
            // showing.
            EXPECT_EQ(d->mostrado, 2) << "the show handler is back";
        })
        .Click("B_Sair");
    ui.Answer(mrNo, "Dados alterados");
    ASSERT_TRUE(Application->Click(lista->B_Novo));
}

TEST_F(RecordEditTest, SaveCommitsATransactionTheCallerOpened) {
    auto* lista = MostraLista();
    // The save finds a transaction already open and has to finish that one.
    db.StartTransaction();
    Exec("INSERT INTO produto VALUES (9, 'Garrote', 100)");
    ui.When("TF_ProdutoDetalhe").Type("DBEdit_Nome", "Boi magro").Click("B_Grava");
    ASSERT_TRUE(Application->Click(lista->B_Altera));
    EXPECT_FALSE(db.InTransaction());
    // The caller's row is committed along with the edited one, so a caller cannot roll back its
    // own work after a save.
    EXPECT_EQ(Committed("SELECT nome FROM produto WHERE id = 9"), "Garrote");
    EXPECT_EQ(Committed("SELECT nome FROM produto WHERE id = 1"), "Boi magro");
}

TEST_F(RecordEditTest, ConsultaShowsTheRowWithoutNewAndSaveAndGivesTheirStatesBack) {
    MostraLista();
    ui.When("TF_ProdutoDetalhe")
        .Do([&](TCustomForm&) {
            EXPECT_FALSE(Detalhe()->B_Grava->Enabled());
            EXPECT_FALSE(Detalhe()->Novo1->Enabled());
            // The row is only looked at and never put into edit, so B_Sair closes without a
            // question.
            EXPECT_EQ(Tabela()->State(), TDataSetState::dsBrowse);
        })
        .Click("B_Sair");
    Detalhe()->ConsultaRegistro(Tabela());
    // The same window object serves later edits, so the buttons must be usable again once it has
    // closed.
    EXPECT_TRUE(Detalhe()->B_Grava->Enabled());
    EXPECT_TRUE(Detalhe()->Novo1->Enabled());
}

TEST_F(RecordEditTest, EnterMovesOnExceptInMemosAndWrapsGridColumns) {
    MostraLista();
    ui.When("TF_ProdutoDetalhe")
        .Focus("DBEdit_Nome")
        .Key("Enter")
        .Do([&](TCustomForm& form) { EXPECT_EQ(form.ActiveControl(), Detalhe()->DBEdit_Preco); })
        .Focus("DBMemo_Obs")
        .Key("Enter")
        .Do([&](TCustomForm& form) { EXPECT_EQ(form.ActiveControl(), Detalhe()->DBMemo_Obs); })
        .Focus("DBGrid_Itens")
        .Do([&](TCustomForm&) {
            auto* grid = Detalhe()->DBGrid_Itens;
            // Starts on the last column, the one place where Enter has to wrap instead of moving
            // right.
            grid->SetSelectedIndex(grid->Columns().Count() - 1);
        })
        .Key("Enter")
        .Do([&](TCustomForm& form) {
            EXPECT_EQ(form.ActiveControl(), Detalhe()->DBGrid_Itens);
            // Back to the first column, with the focus still in the grid.
            EXPECT_EQ(Detalhe()->DBGrid_Itens->SelectedIndex(), 0);
        })
        .Click("B_Sair");
    // Opened for viewing because only the focus is tested; with nothing edited, closing needs no
    // answer.
    Detalhe()->ConsultaRegistro(Tabela());
}

// Uses no fixture, since the rewriting of the text can be checked without a database.
TEST(TitleClickSort, MarkersAreAddedOnceAndOnlyTheOrderPartIsReplaced) {
    using framework::MarcaWhere;
    struct Case {
        const char* name;
        // The statement before the click, one entry per line, because the markers are searched for
        // and added as whole lines.
        std::vector<std::string> sql;
        MarcaWhere marca;
        // Whatever stands after the order marker gives way to the new order, as with "id" in the
        // third case. Markers already in place are kept, and missing ones are added at the end. In
        // the list, an order marker on the very first line does not count as present, so both
        // markers are added after the statement.
        std::vector<std::string> esperado;
    } cases[] = {
        {"no markers, edit window", {"SELECT id, nome FROM produto"}, MarcaWhere::SemOrderBy,
         {"SELECT id, nome FROM produto", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"nome\""}},
        {"no markers, list", {"SELECT id, nome FROM produto"}, MarcaWhere::SemWhere,
         {"SELECT id, nome FROM produto", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"nome\""}},
        {"markers, list", {"SELECT id FROM produto", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"id\""},
         MarcaWhere::SemWhere,
         {"SELECT id FROM produto", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"nome\""}},
        {"order marker on the first line, list", {"/* Clausula ORDER BY */", "SELECT id FROM produto"},
         MarcaWhere::SemWhere,
         {"/* Clausula ORDER BY */", "SELECT id FROM produto", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
          "ORDER BY \"nome\""}},
        {"where marker only, list", {"SELECT id FROM produto", "/* Clausula WHERE */"}, MarcaWhere::SemWhere,
         {"SELECT id FROM produto", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"nome\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQuery query;
        query.SQL().Clear();
        for (const auto& line : c.sql) query.SQL().Add(line);
        try {
            framework::OrdenaQuery(query, "nome", c.marca);
        } catch (const Exception&) {
            // No database here: only the rewritten text matters.
        }
        // Checked even though opening the query fails, so the text must be rewritten before the
        // query is opened.
        EXPECT_EQ(query.SQL().Lines(), c.esperado);
        EXPECT_EQ(Screen->Cursor(), crDefault) << "the cursor comes back also on failure";
    }
}

TEST_F(RecordEditTest, TitleClickOnTheListSortsItsRows) {
    auto* lista = MostraLista();
    // Columns count from 0, so 1 is the second one.
    lista->DBGrid1->TitleClickByUser(1); // nome
    // The order clause is expected as the last line, after its marker, with the column name in
    // quotes.
    EXPECT_EQ(lista->MainTable->SQL()[lista->MainTable->SQL().Count() - 1], "ORDER BY \"nome\"");
    // Sorting has to fetch the rows again and leave the list on the first of them; the last in
    // name order is checked below.
    EXPECT_EQ(lista->MainTable->FieldByName("NOME")->AsString(), "Boi gordo");
    lista->MainTable->Last();
    EXPECT_EQ(lista->MainTable->FieldByName("NOME")->AsString(), "Vaca");
}
