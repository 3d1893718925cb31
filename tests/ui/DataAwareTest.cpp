// Data-aware controls over a real table on a clone of the test database.

#include "UiFixture.h"

#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/core/FormatFloat.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ConsoleDriver.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/cxControls.h"
#include "platform/ui/UserAction.h"
#include "tests/support/TestDatabase.h"

#include <tuple>
#include <vector>

using namespace platform;

namespace {

// A small order window: name and price edits, a situation radio group, a
// "closed" check box, a grid, and a button whose handler does what the test says.
class TF_Pedido : public TForm {
public:
    using TForm::TForm;
    // The component pointers stay null until CreateComponents fills them. Each component is
    // created with the form as its owner, so they are plain references that nothing here deletes.
    TQuery* MainTable = nullptr;
    TDataSource* DS_MainTable = nullptr;
    TDBEdit* DBEdit1 = nullptr;
    TDBEdit* DBEdit2 = nullptr;
    TDBRadioGroup* DBRadioGroup1 = nullptr;
    TDBCheckBox* DBCheckBox1 = nullptr;
    TDBGrid* DBGrid1 = nullptr;
    TcxGrid* cxGrid2 = nullptr;
    TcxGridDBTableView* cxGrid2View = nullptr;
    TSpeedButton* B_Acao = nullptr;
    // Set this before clicking B_Acao: the click handler calls it without a check, and an empty
    // std::function throws std::bad_function_call.
    std::function<void()> acao;

protected:
    // Builds the dataset first, then the data source, then the controls, because each step uses
    // the pointer made before it. The query is not opened here: OnShow does that, once the
    // controls are bound.
    void CreateComponents() override {
        SetCaption("Pedidos");
        MainTable = CreateComponent<TQuery>(this, "MainTable");
        MainTable->SetDatabaseName("Test_Base");
        // The order by id makes record numbers equal ids, which the tests rely on when they pass
        // 1, 2 or 3 as a row.
        MainTable->SQL().Add("select id, nome, preco, situacao, fechado from public.pedido order by id");
        // No test here applies the updates, so the checks read new values back through the
        // dataset's fields and not from the table.
        MainTable->SetCachedUpdates(true);
        DS_MainTable = CreateComponent<TDataSource>(this, "DS_MainTable");
        DS_MainTable->SetDataSet(MainTable);
        // Field names are given in upper case here and in lower case in the query and in the grid
        // columns; the lookups by name must keep ignoring case.
        DBEdit1 = Edit("DBEdit1", "NOME");
        DBEdit2 = Edit("DBEdit2", "PRECO");
        DBRadioGroup1 = CreateComponent<TDBRadioGroup>(this, "DBRadioGroup1");
        DBRadioGroup1->SetParent(this);
        // Items and Values pair up by position: "PE" in the field shows item 0, "Pendente", and
        // choosing item 1, "Fechada", stores "FE".
        DBRadioGroup1->Items.SetText("Pendente\nFechada");
        DBRadioGroup1->Values.SetText("PE\nFE");
        DBRadioGroup1->SetDataSource(DS_MainTable);
        DBRadioGroup1->SetDataField("SITUACAO");
        DBCheckBox1 = CreateComponent<TDBCheckBox>(this, "DBCheckBox1");
        DBCheckBox1->SetParent(this);
        // A field that holds neither value because it is null gives a third state, grayed, which
        // the check box test looks at on record 3.
        DBCheckBox1->ValueChecked = "S";
        DBCheckBox1->ValueUnchecked = "N";
        DBCheckBox1->SetDataSource(DS_MainTable);
        DBCheckBox1->SetDataField("FECHADO");
        // No columns are added to this grid, so it makes one for each of the query's five fields.
        DBGrid1 = CreateComponent<TDBGrid>(this, "DBGrid1");
        DBGrid1->SetParent(this);
        DBGrid1->SetDataSource(DS_MainTable);
        cxGrid2 = CreateComponent<TcxGrid>(this, "cxGrid2");
        cxGrid2->SetParent(this);
        cxGrid2View = CreateComponent<TcxGridDBTableView>(this, "cxGrid2View");
        cxGrid2View->DataController.DataSource = DS_MainTable;
        // Leaves out situacao and fechado: the grouping test adds those two itself, with the same
        // naming pattern, and finds these component names free.
        for (const char* field : {"id", "nome", "preco"}) {
            auto* column = CreateComponent<TcxGridDBColumn>(this, std::string("cxGrid2View_") + field);
            column->DataBinding.FieldName = field;
            column->Caption = field;
            cxGrid2View->AddColumn(column);
        }
        cxGrid2->SetActiveView(cxGrid2View);
        B_Acao = CreateComponent<TSpeedButton>(this, "B_Acao");
        B_Acao->SetParent(this);
        // Reads acao at the moment of the click, so a test can assign a new function between two
        // clicks without touching the handler.
        B_Acao->OnClick = [this](TComponent*) { acao(); };
        // Opening on show means the database must be connected and the table filled before Show is
        // called; SetUp keeps that order.
        OnShow = [this](TComponent*) { MainTable->Open(); };
    }

private:
    TDBEdit* Edit(const std::string& name, const std::string& field) {
        auto* edit = CreateComponent<TDBEdit>(this, name);
        edit->SetParent(this);
        edit->SetDataSource(DS_MainTable);
        edit->SetDataField(field);
        return edit;
    }
};

// GoogleTest builds a new fixture object for each test, so the table, the connection and the form
// start over, and a test may leave edits unposted without disturbing the next.
class DataAwareTest : public UiTest {
protected:
    // The order matters: the base prepares the UI, then the table is created and filled, then the
    // connection opens, and last the form is shown, which runs the query.
    void SetUp() override {
        UiTest::SetUp();
        testDb.Exec("CREATE TABLE public.pedido (id integer PRIMARY KEY, nome varchar(40), preco numeric(12,2),"
                    " situacao char(2), fechado char(1))");
        // The three rows cover the cases the tests need: one pending and open, one closed, and one
        // with nulls in everything but id and name. The prices 10.5, 7 and null give a sum of 17.5
        // and a count of 2.
        testDb.Exec("INSERT INTO public.pedido VALUES (1, 'Boi gordo', 10.5, 'PE', 'N'), (2, 'Vaca', 7, 'FE', 'S'),"
                    " (3, 'Novilha', NULL, NULL, NULL)");
        // Must be the same name the form's query was given, since no pointer links the query to
        // this connection.
        db.SetDatabaseName("Test_Base");
        db.Params().Add("DATABASE NAME=" + testDb.Name());
        db.Open();
        form = NewForm<TF_Pedido>(Application);
        form->Show();
    }
    // The base is torn down while the connection is still open; closing comes after it.
    void TearDown() override {
        UiTest::TearDown();
        db.Close();
    }

    // Declared before db, so C++ destroys it after db: the connection object is gone before the
    // database it used.
    testsupport::TestDatabase testDb;
    TDatabase db;
    // Created with Application as its owner; the fixture keeps just the pointer and does not
    // delete it.
    TF_Pedido* form = nullptr;
};

} // namespace

TEST_F(DataAwareTest, TypedValueReachesTheFieldOnTabAndHandlerErrorsReachTheApplication) {
    EXPECT_EQ(form->FocusedControl(), form->DBEdit1);
    EXPECT_EQ(form->DBEdit1->Text(), "Boi gordo");
    // TypeText replaces the whole text but does not leave the edit. That is why the dataset is
    // already in edit while the field still holds the old name.
    Application->TypeText(form->DBEdit1, "Boi magro");
    EXPECT_EQ(form->MainTable->State(), TDataSetState::dsEdit) << "typing put the dataset into edit";
    EXPECT_EQ(form->MainTable->FieldByName("NOME")->AsString(), "Boi gordo") << "not written before leaving";
    Application->PressKey(form, "Tab");
    EXPECT_EQ(form->FocusedControl(), form->DBEdit2);
    EXPECT_EQ(form->MainTable->FieldByName("NOME")->AsString(), "Boi magro");

    std::vector<std::string> handled;
    // Takes the place of the default handler, which would show an error message box and need a
    // queued answer.
    Application->OnException = [&](TComponent*, const Exception& e) { handled.push_back(e.Message()); };
    form->acao = [] { throw EDatabaseError("Preço obrigatório"); };
    Application->Click(form->B_Acao);
    EXPECT_EQ(handled, std::vector<std::string>{"Preço obrigatório"});
    // The transcript records the exception even though a handler of the test's own took it.
    EXPECT_NE(ui.TranscriptText().find("exception EDatabaseError: Preço obrigatório"), std::string::npos);
    EXPECT_TRUE(form->Visible());
    // Abort raises EAbort, which ends the click handler silently: the list keeps the one entry
    // from the click before.
    form->acao = [] { Abort(); };
    Application->Click(form->B_Acao);
    EXPECT_EQ(handled.size(), 1u) << "EAbort reaches no handler";

    // Posting writes what is still being typed in the focused edit.
    Application->TypeText(form->DBEdit2, "12,75");
    // The focus is still on DBEdit2 and no key has left it, so Post itself has to collect the
    // pending text before it writes the record.
    form->MainTable->Post();
    // The comma is the decimal separator of typed text: "12,75" becomes 12.75.
    EXPECT_DOUBLE_EQ(form->MainTable->FieldByName("PRECO")->AsFloat(), 12.75);
}

TEST_F(DataAwareTest, AnAbortingExitKeepsTheFocusAndTheDatasetInEdit) {
    // The handler looks at the field, not at the edit's text, so it aborts only if the emptied
    // text was written to the field before OnExit runs. Swapping those two steps would let the
    // focus move on.
    form->DBEdit1->OnExit = [this](TComponent*) {
        if (form->MainTable->FieldByName("NOME")->AsString().empty()) Abort();
    };
    Application->TypeText(form->DBEdit1, "");
    Application->PressKey(form, VK_BACK);
    Application->PressKey(form, "Tab");
    EXPECT_EQ(form->FocusedControl(), form->DBEdit1);
    EXPECT_EQ(form->MainTable->State(), TDataSetState::dsEdit);
    // Accepts null or an empty string, so the test does not fix which of the two an emptied edit
    // stores.
    EXPECT_TRUE(form->MainTable->FieldByName("NOME")->IsNull() || form->MainTable->FieldByName("NOME")->AsString().empty());
    // The abort is silent, unlike the conversion error further down, which does show a message.
    EXPECT_TRUE(ui.Messages().empty());
    // A value the field cannot take also keeps the focus, with the error shown.
    form->DBEdit1->OnExit = nullptr;
    // Typing here moves the focus out of DBEdit1. Its OnExit had to be removed first, or the name
    // that is still empty would abort the move.
    Application->TypeText(form->DBEdit2, "dez");
    // Queued before the key press because the message box opens and is answered inside PressKey; a
    // box with no answer waiting counts as a failure of the test.
    ui.Answer(mrOk);
    Application->PressKey(form, "Tab");
    EXPECT_EQ(form->FocusedControl(), form->DBEdit2);
    EXPECT_EQ(ui.Messages().size(), 1u);
}

TEST_F(DataAwareTest, TakingTheFocusFromEveryControlWritesThePendingValue) {
    Application->TypeText(form->DBEdit1, "Garrote");
    // No key is pressed and no other control receives the focus, yet the edit must still be
    // treated as left, or the typed name would be lost.
    form->SetActiveControl(nullptr);
    EXPECT_EQ(form->FocusedControl(), nullptr);
    EXPECT_EQ(form->MainTable->FieldByName("NOME")->AsString(), "Garrote");
}

TEST_F(DataAwareTest, CheckBoxAndRadioGroupStoreTheirValues) {
    // Record 1 holds "PE" and "N", so the group shows item 0 and the box is unchecked.
    EXPECT_EQ(form->DBRadioGroup1->ItemIndex(), 0);
    EXPECT_FALSE(form->DBCheckBox1->Checked());
    Application->SelectItem(form->DBRadioGroup1, 1);
    Application->Click(form->DBCheckBox1);
    // Moves the focus away from the check box, so the fields are read after anything it still had
    // to write on leaving.
    Application->Focus(form->DBEdit1);
    EXPECT_EQ(form->MainTable->FieldByName("SITUACAO")->AsString(), "FE");
    EXPECT_EQ(form->MainTable->FieldByName("FECHADO")->AsString(), "S");
    // Drops the unposted changes, so the move to record 3 starts from an unmodified record.
    form->MainTable->Cancel();
    // A null value: no item selected and a grayed check box.
    form->MainTable->SetRecNo(3);
    // Null matches none of the group's Values, hence -1 and not the first item.
    EXPECT_EQ(form->DBRadioGroup1->ItemIndex(), -1);
    EXPECT_EQ(form->DBCheckBox1->State(), cbGrayed);
    // Read-only controls take no change.
    form->DBCheckBox1->SetReadOnly(true);
    Application->Click(form->DBCheckBox1);
    EXPECT_EQ(form->DBCheckBox1->State(), cbGrayed);
}

TEST_F(DataAwareTest, GridRowsFollowTheDatasetTitlesClickAndSeveralRowsSelect) {
    auto* grid = form->DBGrid1;
    ASSERT_EQ(grid->Columns().Count(), 5) << "a column per field without columns of its own";
    // Columns are counted from 0, so index 1 is the second field. With no caption set, the title
    // is the field name.
    EXPECT_EQ(grid->Columns()[1]->DisplayCaption(), "nome");
    // Checks both directions: here the dataset moves and the edits follow; then a row chosen in
    // the grid moves the dataset.
    form->MainTable->Next();
    EXPECT_EQ(form->DBEdit1->Text(), "Vaca");
    Application->SelectRow(grid, 3);
    EXPECT_EQ(form->MainTable->RecNo(), 3);
    EXPECT_EQ(form->DBEdit1->Text(), "Novilha");
    // Reads row 1 while record 3 is current: cell text is looked up by record number, not taken
    // from the current record.
    EXPECT_EQ(grid->CellText(1, grid->Columns()[1]), "Boi gordo");

    TColumn* clicked = nullptr;
    grid->OnTitleClick = [&](TColumn* column) { clicked = column; };
    grid->TitleClickByUser(2);
    // An assertion and not an expectation, because the next line dereferences the pointer.
    ASSERT_NE(clicked, nullptr);
    EXPECT_EQ(clicked->FieldName, "preco");

    // Adds the flag to the options already set instead of replacing them.
    grid->SetOptions(grid->Options() | dgMultiSelect);
    grid->ToggleRowByUser(1);
    grid->ToggleRowByUser(2);
    EXPECT_EQ(grid->SelectedRows().Count(), 2);
    // Toggling a row a second time takes it out of the selection: rows 1 and 2 were chosen, and
    // only row 2 remains.
    grid->ToggleRowByUser(1);
    EXPECT_EQ(grid->SelectedRows().Count(), 1);

    // A read-only grid takes no typing; an editable one writes the cell when leaving it.
    Application->Focus(grid);
    grid->SetSelectedIndex(1);
    grid->SetReadOnly(true);
    Application->TypeText(grid, "X");
    // Typing into a read-only grid must not even put the dataset into edit, so the state is
    // checked and not just the value.
    EXPECT_EQ(form->MainTable->State(), TDataSetState::dsBrowse);
    grid->SetReadOnly(false);
    Application->TypeText(grid, "Bezerro");
    // Moving to the next column leaves the cell, and that writes the typed text to the field.
    Application->PressKey(form, VK_RIGHT);
    EXPECT_EQ(form->MainTable->FieldByName("NOME")->AsString(), "Bezerro");
}

TEST_F(DataAwareTest, GridPackColumnsAreEditableOrNotAtRunTime) {
    // Built on a form that is already shown with its dataset open, so the view and its column must
    // pick up live data as soon as they are bound.
    auto* grid = CreateComponent<TcxGrid>(form, "cxGrid1");
    grid->SetParent(form);
    auto* view = CreateComponent<TcxGridDBBandedTableView>(form, "cxGrid1DBBandedTableView1");
    view->DataController.DataSource = form->DS_MainTable;
    grid->SetActiveView(view);
    auto* nome = CreateComponent<TcxGridDBBandedColumn>(form, "cxGrid1DBBandedTableView1NOME");
    nome->DataBinding.FieldName = "NOME";
    view->AddColumn(nome);
    EXPECT_TRUE(nome->Editable());
    // With editing off, the typed text is dropped and the field keeps "Boi gordo"; the switch is
    // read at the time of typing, so it can change at run time.
    nome->Options.Editing = false;
    Application->TypeText(grid, "Touro");
    EXPECT_EQ(form->MainTable->FieldByName("NOME")->AsString(), "Boi gordo");
    nome->Options.Editing = true;
    Application->TypeText(grid, "Touro");
    Application->PressKey(form, "Enter");
    EXPECT_EQ(form->MainTable->FieldByName("NOME")->AsString(), "Touro");
    // The column was bound to "NOME" and is found as "nome".
    EXPECT_EQ(view->GetColumnByFieldName("nome"), nome);

    // A data-aware editor of the pack: read-only through its properties, else typed values reach the field.
    auto* preco = CreateComponent<TcxDBCalcEdit>(form, "cxDBCalcEdit1");
    preco->SetParent(form);
    preco->DataBinding().SetDataSource(form->DS_MainTable);
    preco->DataBinding().SetDataField("PRECO");
    // Without a display format the value 10.5 shows as it is, with a decimal comma and no padding
    // zero.
    EXPECT_EQ(preco->Text(), "10,5");
    preco->Properties.ReadOnly = true;
    Application->TypeText(preco, "99");
    EXPECT_EQ(preco->Text(), "10,5");
    preco->Properties.ReadOnly = false;
    // The point groups thousands and the comma marks the decimals, so the text reads as 1234.5.
    // Leave then makes the editor write it to the field.
    Application->TypeText(preco, "1.234,5");
    Application->Leave(preco);
    EXPECT_DOUBLE_EQ(form->MainTable->FieldByName("PRECO")->AsFloat(), 1234.5);
}

TEST_F(DataAwareTest, DataAwareClassNamesAndIsA) {
    // The two flags say whether the class derives from TCustomEdit and from TFieldControl; code
    // that finds controls with dynamic_cast depends on this hierarchy.
    struct Case {
        TComponent* component;
        const char* name;
        bool customEdit, fieldControl;
    };
    auto* calc = CreateComponent<TcxDBCalcEdit>(form, "calc");
    auto* memo = CreateComponent<TcxDBMemo>(form, "memo");
    auto* rgroup = CreateComponent<TcxDBRadioGroup>(form, "rg");
    auto* dateEdit = CreateComponent<TDBDateEdit>(form, "de");
    auto* lookup = CreateComponent<TDBLookupComboBox>(form, "lk");
    // TDBEdit and TDBDateEdit are the two that are custom edits. The pack's editors and the grid
    // are data-aware without being a TFieldControl, so a search by that type misses them.
    const Case cases[] = {
        {form->DBEdit1, "TDBEdit", true, true},       {form->DBCheckBox1, "TDBCheckBox", false, true},
        {form->DBRadioGroup1, "TDBRadioGroup", false, true}, {form->DBGrid1, "TDBGrid", false, false},
        {calc, "TcxDBCalcEdit", false, false},        {memo, "TcxDBMemo", false, false},
        {rgroup, "TcxDBRadioGroup", false, false},    {dateEdit, "TDBDateEdit", true, true},
        {lookup, "TDBLookupComboBox", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.component->ClassName(), c.name);
        EXPECT_EQ(dynamic_cast<TCustomEdit*>(c.component) != nullptr, c.customEdit);
        EXPECT_EQ(dynamic_cast<TFieldControl*>(c.component) != nullptr, c.fieldControl);
    }
    EXPECT_NE(dynamic_cast<TCustomRadioGroup*>(form->DBRadioGroup1), nullptr);
    EXPECT_EQ(dynamic_cast<TCheckBox*>(form->DBCheckBox1), nullptr) << "a DB check box is not a TCheckBox";
    EXPECT_NE(dynamic_cast<TCustomCheckBox*>(form->DBCheckBox1), nullptr);
    // The pack's data-aware radio group shares the common editor base but is not a TcxRadioGroup;
    // a cast to the plain class gives null.
    EXPECT_NE(dynamic_cast<TcxCustomEdit*>(rgroup), nullptr);
    EXPECT_EQ(dynamic_cast<TcxRadioGroup*>(rgroup), nullptr);
}

TEST_F(DataAwareTest, DriversTypeIntoANamedCellAndTickACheckColumnOfTheFocusedRow) {
    // A plain grid: selecting the column runs its exit and enter events first.
    std::vector<std::string> eventos;
    // Each event notes the selected field at that moment: on exit it is still the old column, id,
    // and on enter it is already preco.
    form->DBGrid1->OnColExit = [&](TComponent*) { eventos.push_back("exit " + form->DBGrid1->SelectedField()->FieldName()); };
    form->DBGrid1->OnColEnter = [&](TComponent*) { eventos.push_back("enter " + form->DBGrid1->SelectedField()->FieldName()); };
    // TypeCell finds the column by name, selects it, types and writes the value in one call, so
    // the field can be read at once.
    ASSERT_TRUE(Application->TypeCell(form->DBGrid1, "preco", "12,75"));
    EXPECT_DOUBLE_EQ(form->MainTable->FieldByName("PRECO")->AsFloat(), 12.75);
    EXPECT_EQ(eventos, (std::vector<std::string>{"exit id", "enter preco"}));
    // An unknown column, and below it a read-only grid, are reported by a false result and not by
    // an exception.
    EXPECT_FALSE(Application->TypeCell(form->DBGrid1, "sem coluna", "1"));
    form->DBGrid1->SetReadOnly(true);
    EXPECT_FALSE(Application->TypeCell(form->DBGrid1, "nome", "Touro"));

    // The grid pack: a check column ticks between its checked and unchecked values and posts at once.
    auto* grid = CreateComponent<TcxGrid>(form, "cxGrid1");
    grid->SetParent(form);
    auto* view = CreateComponent<TcxGridDBTableView>(form, "cxGrid1DBTableView1");
    view->DataController.DataSource = form->DS_MainTable;
    grid->SetActiveView(view);
    auto* fechado = CreateComponent<TcxGridDBColumn>(form, "colFechado");
    fechado->DataBinding.FieldName = "FECHADO";
    fechado->Properties.ValueChecked = "S";
    fechado->Properties.ValueUnchecked = "N";
    // This is what puts the dataset back in browse after a tick, as the state check below expects.
    fechado->Properties.ImmediatePost = true;
    view->AddColumn(fechado);
    auto* nome = CreateComponent<TcxGridDBColumn>(form, "colNome");
    nome->DataBinding.FieldName = "NOME";
    nome->Caption = "Nome";
    view->AddColumn(nome);
    int mudancas = 0;
    nome->OnEditValueChanged = [&](TComponent*) { ++mudancas; };
    // Drops what the plain grid part left in edit and goes back to record 1, where FECHADO is "N",
    // so the first tick must give "S".
    form->MainTable->Cancel();
    form->MainTable->First();

    ASSERT_TRUE(Application->TickCell(grid, "colFechado"));
    EXPECT_EQ(form->MainTable->FieldByName("FECHADO")->AsString(), "S");
    EXPECT_EQ(form->MainTable->State(), TDataSetState::dsBrowse);
    // The same column is named by its component the first time and by its field here. The second
    // tick turns "S" back into "N".
    ASSERT_TRUE(Application->TickCell(grid, "FECHADO"));
    EXPECT_EQ(form->MainTable->FieldByName("FECHADO")->AsString(), "N");
    ASSERT_TRUE(Application->TypeCell(grid, "Nome", "Touro"));
    EXPECT_EQ(form->MainTable->FieldByName("NOME")->AsString(), "Touro");
    EXPECT_EQ(view->FocusedColumn(), nome);
    // One change for the whole text "Touro", not one for each of its letters.
    EXPECT_EQ(mudancas, 1);
    nome->Options.Editing = false;
    EXPECT_FALSE(Application->TypeCell(grid, "Nome", "Bezerro"));

    // The same actions as the drivers replay them, by grid and column name.
    nome->Options.Editing = true;
    // Drops the typed "Touro"; the "N" from the second tick was already posted and stays, so the
    // Check action below must give "S".
    form->MainTable->Cancel();
    // RunUserAction returns an empty string on success and a message otherwise, so a good action
    // is compared with "" and a bad one must differ from it.
    EXPECT_EQ(RunUserAction(*form, UserAction(UserAction::Kind::Cell, "cxGrid1", "Novilho precoce", 0, {}, "colNome")), "");
    EXPECT_EQ(RunUserAction(*form, UserAction(UserAction::Kind::Check, "cxGrid1", {}, 0, {}, "colFechado")), "");
    EXPECT_NE(RunUserAction(*form, UserAction(UserAction::Kind::Cell, "cxGrid1", "x", 0, {}, "colSemCampo")), "");
    EXPECT_EQ(form->MainTable->FieldByName("NOME")->AsString(), "Novilho precoce");
    EXPECT_EQ(form->MainTable->FieldByName("FECHADO")->AsString(), "S");
}

TEST_F(DataAwareTest, AFormatGivenAfterTheDatasetOpenedRedrawsItsControls) {
    // Windows give their money formats in the dataset's after-open handler,
    // once the controls already show the raw value.
    auto* label = CreateComponent<TDBText>(form, "DBText1");
    label->SetParent(form);
    label->SetDataSource(form->DS_MainTable);
    label->SetDataField("PRECO");
    EXPECT_EQ(label->Caption(), "10,5");
    // Nothing moves, refreshes or reopens the dataset after this line: setting the format alone
    // has to redraw the label, from "10,5" to "10,50".
    form->MainTable->FieldByName("PRECO")->SetDisplayFormat("##,###,##0.00");
    EXPECT_EQ(label->Caption(), "10,50");
}

TEST_F(DataAwareTest, CellClicksDrawingAndFootersOfBothGridsReachTheUser) {
    // A data grid: the clicked cell's row and column, then the mouse coming up.
    TDBGrid* grid = form->DBGrid1;
    std::vector<std::string> events;
    // Adds the current record number, which shows that the dataset had already moved to the
    // clicked row when the event ran.
    grid->OnCellClick = [&](TColumn* c) { events.push_back("cell " + c->FieldName + " " + std::to_string(form->MainTable->RecNo())); };
    grid->OnDblClick = [&](TComponent*) { events.push_back("dblclick"); };
    grid->OnTitleClick = [&](TColumn* c) { events.push_back("title " + c->FieldName); };
    grid->OnMouseUp = [&](TComponent*) { events.push_back("up"); };
    // The row being drawn need not be the current one, so the situation is read by recNo;
    // FieldByName's value would belong to the current record. Colours are returned through the
    // reference.
    grid->OnDrawColumnCell = [this](TCustomDBGrid*, int recNo, TColumn* c, bool, TDBGridCellColors& colors) {
        if (form->MainTable->DisplayTextAt(recNo, form->MainTable->FieldByName("SITUACAO")) == "FE") colors.font = clRed;
        if (c->FieldName == "preco") colors.background = clYellow;
    };
    EXPECT_EQ(RunUserAction(*form, UserAction(UserAction::Kind::ClickCell, "DBGrid1", {}, 2, {}, "nome")), "");
    EXPECT_EQ(RunUserAction(*form, UserAction(UserAction::Kind::DblClickCell, "DBGrid1", {}, 3, {}, "preco")), "");
    EXPECT_EQ(RunUserAction(*form, UserAction(UserAction::Kind::Title, "DBGrid1", {}, 0, {}, "preco")), "");
    // A click gives the cell and then the mouse coming up. A double click gives the cell, the
    // double click and one mouse up. A title click also ends with the mouse coming up.
    EXPECT_EQ(events, (std::vector<std::string>{"cell nome 2", "up", "cell preco 3", "dblclick", "up", "title preco", "up"}));
    // Row 9 does not exist and neither does the column "nada" below: both must come back with a
    // message.
    EXPECT_NE(RunUserAction(*form, UserAction(UserAction::Kind::ClickCell, "DBGrid1", {}, 9, {}, "nome")), "");
    EXPECT_NE(RunUserAction(*form, UserAction(UserAction::Kind::ClickCell, "DBGrid1", {}, 1, {}, "nada")), "");

    const DrawnCell vaca = ui.CellAsDrawn(*form, "DBGrid1", 2, "nome");
    EXPECT_EQ(vaca.text, "Vaca");
    EXPECT_EQ(vaca.font, clRed);
    // Record 1 is "PE", so the handler leaves its font at the default; the yellow below depends on
    // the column and not on the row.
    EXPECT_EQ(ui.CellAsDrawn(*form, "DBGrid1", 1, "nome").font, clBlack);
    EXPECT_EQ(ui.CellAsDrawn(*form, "DBGrid1", 1, "preco").background, clYellow);

    // A grid-pack view: choosing a row clicks its focused cell; a double
    // click on a cell clicks it, then double-clicks it.
    TcxGridDBTableView* view = form->cxGrid2View;
    // The list is shared with the first grid's handlers, so its entries are removed before the
    // second part.
    events.clear();
    view->OnCellClick = [&](TcxCustomGridView*, TcxGridColumn* c) {
        events.push_back("cell " + c->DataBinding.FieldName + " " + std::to_string(form->MainTable->RecNo()));
    };
    view->OnCellDblClick = [&](TcxCustomGridView*) { events.push_back("dblclick"); };
    view->OnCustomDrawCell = [](TcxCustomGridView*, int recNo, TcxGridColumn*, TcxCellColors& colors) {
        if (recNo == 3) colors.background = clSilver;
    };
    EXPECT_TRUE(Application->ClickCell(form->cxGrid2, 1, "preco", false));
    EXPECT_TRUE(Application->ClickCell(form->cxGrid2, 2, "nome", true));
    EXPECT_TRUE(Application->SelectRow(form->cxGrid2, 3));
    // SelectRow names no column, so the last entry uses the cell still focused from the double
    // click, nome, on the new row 3.
    EXPECT_EQ(events, (std::vector<std::string>{"cell preco 1", "cell nome 2", "dblclick", "cell nome 3"}));
    EXPECT_EQ(ui.CellAsDrawn(*form, "cxGrid2", 3, "nome").background, clSilver);

    // Footers: a sum with its format, a count of the rows with a value.
    TcxGridColumn* preco = form->cxGrid2->ColumnByName("preco");
    TcxGridColumn* nome = form->cxGrid2->ColumnByName("nome");
    preco->Summary = {skSum, "#,##0.00"};
    nome->Summary = {skCount, ""};
    // A summary alone draws nothing; the view's footer option has to be on as well.
    EXPECT_EQ(ui.FooterAsDrawn(*form, "cxGrid2", "preco"), "") << "no footer shown";
    view->OptionsView.Footer = true;
    // The sum is 10.5 + 7, with the null price of record 3 adding nothing. FormatFloat builds the
    // expected text, so the separators are the same ones the footer uses.
    EXPECT_EQ(ui.FooterAsDrawn(*form, "cxGrid2", "preco"), FormatFloat("#,##0.00", 17.5));
    EXPECT_EQ(ui.FooterAsDrawn(*form, "cxGrid2", "nome"), "3");
    preco->Summary = {skCount, ""};
    EXPECT_EQ(ui.FooterAsDrawn(*form, "cxGrid2", "preco"), "2") << "an empty value is not counted";

    // The console shows a row's colours after it and a cell's own inside it.
    const std::string text = ConsoleDriver::Render(*form);
    // Record 2 has a red font across the row because it is "FE", and its price cell also has the
    // yellow background, so that cell carries its own pair of colours.
    EXPECT_NE(text.find("| 2 | Vaca | 7 {clRed / clYellow} | FE | S | {clRed / clWindow}"), std::string::npos) << text;
    EXPECT_NE(text.find("  =  | 3 | 2 |"), std::string::npos) << text;
}

TEST_F(DataAwareTest, AGroupedViewDrawsItsRowsUnderExpandedGroupRowsAndKeepsTheirRecords) {
    testDb.Exec("INSERT INTO public.pedido VALUES (4, 'Garrote', 5, 'PE', 'S')");
    // The row was inserted straight into the table, so the query must run again to see it.
    form->MainTable->Close();
    form->MainTable->Open();
    TcxGridDBTableView* view = form->cxGrid2View;
    // Grouped by situation, then by "closed": the column order is not the grouping's.
    for (const auto& [field, caption, level] : {std::tuple{"fechado", "Fechado", 1}, std::tuple{"situacao", "Situação", 0}}) {
        auto* column = CreateComponent<TcxGridDBColumn>(form, std::string("cxGrid2View_") + field);
        column->DataBinding.FieldName = field;
        column->Caption = caption;
        // GroupIndex sets the nesting: situacao at 0 is the outer level and fechado at 1 the inner
        // one, although fechado is added first.
        column->GroupIndex = level;
        view->AddColumn(column);
    }
    form->cxGrid2->ColumnByName("nome")->Summary = {skCount, ""};
    view->OptionsView.Footer = true;
    view->OnCustomDrawCell = [](TcxCustomGridView*, int recNo, TcxGridColumn*, TcxCellColors& colors) {
        if (recNo == 4) colors.font = clRed;
    };

    // Groups come in the order their values first come; a null value is a group of its own.
    std::vector<std::tuple<int, int, std::string>> lines;
    for (const DrawnLine& line : ui.LinesAsDrawn(*form, "cxGrid2")) lines.emplace_back(line.level, line.recNo, line.text);
    // Group rows carry record 0 and data rows level 2 with no text. Record 4 is "PE" like record
    // 1, so it is drawn in the first group, before record 2; the drawn order is 1, 4, 2, 3.
    const std::vector<std::tuple<int, int, std::string>> expected{
        {0, 0, "Situação: PE"}, {1, 0, "Fechado: N"}, {2, 1, ""}, {1, 0, "Fechado: S"}, {2, 4, ""},
        {0, 0, "Situação: FE"}, {1, 0, "Fechado: S"}, {2, 2, ""},
        {0, 0, "Situação: "},   {1, 0, "Fechado: "},  {2, 3, ""}};
    EXPECT_EQ(lines, expected);

    // A grouped column is no data column; the data rows keep their records, colours and footers.
    DrawnCell cell;
    // Grouping takes the column out of the cells, so both drawing and clicking it are refused.
    EXPECT_FALSE(DrawCell(form->cxGrid2, 1, "situacao", cell));
    EXPECT_FALSE(Application->ClickCell(form->cxGrid2, 1, "situacao", false));
    EXPECT_EQ(ui.CellAsDrawn(*form, "cxGrid2", 4, "nome").text, "Garrote");
    EXPECT_EQ(ui.CellAsDrawn(*form, "cxGrid2", 4, "nome").font, clRed);
    // The footer counts the names of all four records, across the groups.
    EXPECT_EQ(ui.FooterAsDrawn(*form, "cxGrid2", "nome"), "4");
    std::vector<int> clicked;
    view->OnCellClick = [&](TcxCustomGridView*, TcxGridColumn*) { clicked.push_back(form->MainTable->RecNo()); };
    EXPECT_TRUE(Application->ClickCell(form->cxGrid2, 4, "nome", false));
    EXPECT_EQ(clicked, std::vector<int>{4});

    // Up and Down follow the rows as drawn.
    EXPECT_TRUE(Application->SelectRow(form->cxGrid2, 1));
    // From record 1, Down goes to 4 and then to 2, and Up returns to 4. Group rows are stepped
    // over, and the dataset's own order 1, 2, 3, 4 is not used.
    Application->PressKey(form, VK_DOWN);
    EXPECT_EQ(form->MainTable->RecNo(), 4);
    Application->PressKey(form, VK_DOWN);
    EXPECT_EQ(form->MainTable->RecNo(), 2);
    Application->PressKey(form, VK_UP);
    EXPECT_EQ(form->MainTable->RecNo(), 4);

    // The console draws the group rows expanded, the rows under them with their records.
    const std::string text = ConsoleDriver::Render(*form);
    // Each search starts where the one before it matched, so the three lines must come in this
    // order. A failed search returns npos, and searching from there fails too, so one miss shows
    // in the final check.
    const size_t pe = text.find("  [-] Situação: PE\n");
    const size_t open = text.find("    [-] Fechado: N\n", pe);
    const size_t boi = text.find("      1 | 1 | Boi gordo |", open);
    EXPECT_TRUE(pe != std::string::npos && open != std::string::npos && boi != std::string::npos) << text;
    // The ">" marks the current record, which is 4 after the last key press.
    EXPECT_NE(text.find(">     4 | 4 | Garrote |"), std::string::npos) << text;
    // A grouped column must not appear among the column titles.
    EXPECT_EQ(text.find("| Situação"), std::string::npos) << text;
    EXPECT_NE(text.find("  =  | 4 |"), std::string::npos) << text;
}
