// The list window base: rights, buttons and the audit switch.

#include "ExemploJanelas.h"
#include "FrameworkFixture.h"

#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "helpers/U_TALPO.h"

using namespace platform;

namespace {
// Puts the list-window base through its paces by way of the F_ProdutoLista example. Each test
// creates the window with CreateForm and then shows it, and the gap between the two matters: what
// must influence the first display, such as rights, rows or a hidden button, is set up before
// Show. The checks then read the buttons, menu items, focus or criteria query of the live window.
class EntryGridTest : public FrameworkTest {};
} // namespace

// Builds a new window per case, because rights and rows are set before it exists. The buttons and
// their menu items must agree in each case, so both are compared with the same expected values.
TEST_F(EntryGridTest, ButtonsFollowRightsAndRows) {
    struct Case {
        const char* name;
        const char* forbid; // right the user lacks, or nullptr
        bool empty;
        bool novo, altera, exclui, print;
    } cases[] = {
        {"all rights, rows", nullptr, false, true, true, true, true},
        {"no delete, rows", "no_delete", false, true, true, false, true},
        {"no update, rows: change still opens read-only", "no_update", false, true, true, true, true},
        {"no insert, empty list", "no_insert", true, false, false, false, false},
        {"all rights, empty list", nullptr, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what the previous case forbade. Without this the last case would still run under
        // no_insert and B_Novo would not be enabled.
        Exec("DELETE FROM talpo.direito_usuario");
        if (c.forbid) Forbid(c.forbid);
        if (c.empty) Exec("DELETE FROM produto");
        Application->CreateForm(Application, &F_ProdutoLista);
        F_ProdutoLista->Show();
        auto* l = F_ProdutoLista;
        EXPECT_EQ(l->B_Novo->Enabled(), c.novo);
        EXPECT_EQ(l->B_Altera->Enabled(), c.altera);
        EXPECT_EQ(l->B_Exclui->Enabled(), c.exclui);
        EXPECT_EQ(l->B_Print->Enabled(), c.print);
        EXPECT_EQ(l->Novo1->Enabled(), c.novo);
        EXPECT_EQ(l->Altera1->Enabled(), c.altera);
        EXPECT_EQ(l->Exclui1->Enabled(), c.exclui);
        EXPECT_EQ(l->Imprime1->Enabled(), c.print);
        // The next case creates its window through the same global pointer, so the old one goes
        // first.
        FreeAndNil(F_ProdutoLista);
        if (c.empty) Exec("INSERT INTO produto VALUES (1, 'Boi gordo', 300)");
    }
}

// With all rights and a row, Show would normally enable B_Print. Hidden beforehand, it must keep
// its disabled state and pass it on to Imprime1, while the visible B_Altera is still worked out as
// usual.
TEST_F(EntryGridTest, AHiddenButtonIsOnlyMirroredByItsMenuItem) {
    Application->CreateForm(Application, &F_ProdutoLista);
    F_ProdutoLista->B_Print->Hide();
    F_ProdutoLista->B_Print->SetEnabled(false);
    F_ProdutoLista->Show();
    EXPECT_FALSE(F_ProdutoLista->B_Print->Enabled());
    EXPECT_FALSE(F_ProdutoLista->Imprime1->Enabled());
    EXPECT_TRUE(F_ProdutoLista->B_Altera->Enabled());
}

TEST_F(EntryGridTest, CreationArmsTheAuditLogAndShowRecordsTheWindow) {
    // Starts from false, so the true checked below can only come from creating the window.
    u_talpo::GravaLogAuditoria = false;
    Application->CreateForm(Application, &F_ProdutoLista);
    EXPECT_TRUE(u_talpo::GravaLogAuditoria);
    F_ProdutoLista->Show();
    EXPECT_EQ(u_talpo::NomeFormAtivo, "F_ProdutoLista");
    EXPECT_TRUE(F_ProdutoLista->Q_Criterio_Filtro2->Active());
    EXPECT_EQ(F_ProdutoLista->Q_Criterio_Filtro2->FieldCount(), 5);
}

TEST_F(EntryGridTest, EnterInAListMovesOnFromAMemoToo) {
    Application->CreateForm(Application, &F_ProdutoLista);
    auto* memo = CreateComponent<TMemo>(F_ProdutoLista, "Memo1");
    memo->SetParent(F_ProdutoLista);
    auto* edit = CreateComponent<TEdit>(F_ProdutoLista, "Edit1");
    edit->SetParent(F_ProdutoLista);
    // The form has to see Enter before the focused memo does.
    F_ProdutoLista->SetKeyPreview(true);
    F_ProdutoLista->Show();
    ASSERT_TRUE(Application->Focus(memo));
    ASSERT_TRUE(Application->PressKey(F_ProdutoLista, "Enter"));
    EXPECT_EQ(F_ProdutoLista->ActiveControl(), edit);
    // Still empty: the key moved the focus and did not also put a line break in the memo.
    EXPECT_EQ(memo->Text(), "");
}

TEST_F(EntryGridTest, CriteriaAreCopiedRowByRow) {
    Application->CreateForm(Application, &F_ProdutoLista);
    F_ProdutoLista->Show();
    TQuery* origem = F_ProdutoLista->Q_Criterio_Filtro2;
    origem->Append();
    origem->FieldByName("conector")->SetAsString("E");
    origem->FieldByName("campo")->SetAsString("nome");
    origem->Post();
    origem->Append();
    origem->FieldByName("conector")->SetAsString("OU");
    origem->FieldByName("valor1")->SetAsString("Vaca");
    origem->Post();
    // The target gets the same SQL, and so the same columns, but is not opened here: the copy
    // itself has to leave it open with both rows.
    TQuery destino;
    destino.SetDatabaseName("Data_Base");
    destino.SQL().SetText(origem->SQL().Text());
    destino.SetCachedUpdates(true);
    TQuery* ponteiro = &destino;
    F_ProdutoLista->CopiaCriterios(ponteiro, origem);
    ASSERT_EQ(destino.RecordCount(), 2);
    destino.First();
    EXPECT_EQ(destino.FieldByName("campo")->AsString(), "nome");
    destino.Next();
    EXPECT_EQ(destino.FieldByName("conector")->AsString(), "OU");
    EXPECT_EQ(destino.FieldByName("valor1")->AsString(), "Vaca");
}
