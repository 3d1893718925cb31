// The headless planner over an in-memory dataset: items by day and position,
// the period window, scrolling, the fill event and the user's gestures.

#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/ui/ConsoleDriver.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Planner.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/StdCtrls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <tuple>
#include <vector>

using namespace platform;

namespace {

// Drives one planner through the whole chain it depends on: dataset rows pass through a data
// source to the period source, which turns them into items for the planner. The tests set the
// period first and then post rows, so what they read back is the planner's reaction to dataset
// changes, with no explicit refresh. The form owns the dataset, sources and planner, and the form
// itself belongs to Application.
class PlannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A complaint from the driver becomes a non-fatal test failure, so the rest of the test
        // still runs and reports.
        ui.OnFailure = [](const std::string& m) { ADD_FAILURE() << "ui: " << m; };
        form = NewForm<TForm>(Application);
        rows = new TClientDataSet(form);
        rows->AddField("KEY", TFieldType::ftInteger);
        rows->AddField("DAY", TFieldType::ftDateTime);
        rows->AddField("POS", TFieldType::ftInteger);
        rows->AddField("NOTES", TFieldType::ftString, 200);
        rows->AddField("SIT", TFieldType::ftString, 2);
        // The fields must be defined before this call, which builds the in-memory dataset from
        // them.
        rows->CreateDataSet();
        source = new TDataSource(form);
        source->SetDataSet(rows);
        period = new TDBPeriodSource(form);
        period->KeyField = "key"; // any case
        period->StartTimeField = "DAY";
        // Start and end read the same field, so an item covers a single day.
        period->EndTimeField = "DAY";
        period->ResourceField = "POS";
        period->NotesField = "NOTES";
        period->SetDataSource(source);
        planner = new TDBPlanner(form);
        planner->SetParent(form);
        planner->SetItemSource(period);
        form->Show();
    }
    void TearDown() override {
        // Application owns the form, so this also takes down the dataset, sources and planner the
        // form owns.
        Application->FreeOwnedComponents();
        ui.Finish();
    }
    // Leaves the cursor on the new row. A test that needs another current row has to move there
    // itself.
    void Add(int key, TDateTime day, int pos, const std::string& notes = {}, const std::string& sit = "PE") {
        rows->Append();
        rows->FieldByName("KEY")->SetAsInteger(key);
        rows->FieldByName("DAY")->SetAsDateTime(day);
        rows->FieldByName("POS")->SetAsInteger(pos);
        rows->FieldByName("NOTES")->SetAsString(notes);
        rows->FieldByName("SIT")->SetAsString(sit);
        rows->Post();
    }
    // Both ends count, so the window is 14 + 1 + 14 = 29 days and `base` falls in column 14. The
    // column numbers in the tests follow from this: `base + 3` is column 17.
    void Period(TDateTime base) {
        period->SetStartDate(base - 14);
        period->SetEndDate(base + 14);
    }

    ScriptedDriver ui;
    TForm* form = nullptr;
    TClientDataSet* rows = nullptr;
    TDataSource* source = nullptr;
    TDBPeriodSource* period = nullptr;
    TDBPlanner* planner = nullptr;
    // A fixed Wednesday, so that expected dates and day names do not depend on the day the tests
    // run.
    const TDateTime base = EncodeDate(2026, 12, 16);
};

TEST_F(PlannerTest, ItemsCoverOnlyThePeriodAndLandInTheirDayAndPosition) {
    Period(base);
    Add(1, base - 15, 0); // a day before the period
    // Noon of the first day: the time of day must neither push the row out of the period nor move
    // it from column 0.
    Add(2, base - 14 + 0.5, 0);
    Add(3, base, 2, "<b>O.C: N&ordm; 3</b><br>Pec: Jo&atilde;o &amp; Filhos");
    Add(4, base + 14, 1);
    Add(5, base + 15, 0); // a day after
    Add(6, base, 100);    // beyond the positions

    EXPECT_EQ(planner->ColumnCount(), 29);
    // Rows 2, 3 and 4 remain; 1 and 5 miss the period by a day and 6 has no such position.
    ASSERT_EQ(planner->ItemCount(), 3);
    EXPECT_EQ(planner->ItemAt(0, 0)->DBKey, Variant(2));
    EXPECT_EQ(planner->ItemAt(14, 2)->DBKey, Variant(3));
    EXPECT_EQ(planner->ItemAt(28, 1)->DBKey, Variant(4));
    EXPECT_EQ(planner->ItemAt(14, 0), nullptr);
    EXPECT_EQ(planner->ColumnOfDate(base + 15), -1);
    // Tags go, `<br>` becomes a line break and `&amp;` is decoded, while `&ordm;` and `&atilde;`
    // stay as written.
    EXPECT_EQ(planner->ItemAt(14, 2)->PlainText(), "O.C: N&ordm; 3\nPec: Jo&atilde;o & Filhos");

    // Changing the period rebuilds: a wider window takes the outer rows.
    period->SetStartDate(base - 15);
    period->SetEndDate(base + 15);
    // Rows 1 and 5 join the three; row 6 stays out, since its position and not its day excludes
    // it.
    EXPECT_EQ(planner->ItemCount(), 5);
}

TEST_F(PlannerTest, ItemsFollowTheDatasetAndTheFillEventColoursThem) {
    period->OnFieldsToItem = [](TComponent*, const TPlannerRow& row, TPlannerItem& item) {
        // Asks for the field in lower case although it was added as "SIT": the lookup ignores
        // case, as the key field's does.
        if (row.FieldValue("sit").AsString() == "FE") item.FontColor = clRed;
    };
    planner->DefaultItem.Color = RGB(255, 255, 128);
    Period(base);
    Add(1, base, 0, {}, "FE");
    Add(2, base, 1);
    ASSERT_EQ(planner->ItemCount(), 2);
    EXPECT_EQ(planner->FindItemByKey(1)->FontColor, clRed);
    EXPECT_EQ(planner->FindItemByKey(2)->FontColor, clWindowText);
    EXPECT_EQ(planner->FindItemByKey(2)->Color, RGB(255, 255, 128));
    EXPECT_TRUE(planner->FindItemByKey(2)->ReadOnly);

    // An edited row moves its item; a deleted one takes it away; closing empties.
    ASSERT_TRUE(rows->Locate("KEY", 2));
    rows->Edit();
    rows->FieldByName("DAY")->SetAsDateTime(base + 3);
    rows->Post();
    EXPECT_EQ(planner->ItemAt(17, 1)->DBKey, Variant(2));
    // The cursor is still on row 2 after the post, so that is the row deleted.
    rows->Delete();
    EXPECT_EQ(planner->ItemCount(), 1);
    ASSERT_EQ(planner->ItemsOnDay(base).size(), 1u);
    rows->Close();
    EXPECT_EQ(planner->ItemCount(), 0);
}

// The console draws an item's lines one under the other: the banner
// paragraph, each line break and the closing paragraph start a line.
TEST_F(PlannerTest, TheConsoleShowsEachLineOfAnItemApart) {
    Period(base);
    planner->SetVisibleColumns(7);
    planner->ScrollToDate(base);
    Add(6, base, 0,
        "<p align=\"center\" bgcolor=\"#C0C0C0\"><b><font color=\"#FFFF00\">Não Solicitado</font></b></p>"
        "O.C: Nº 6<br>Pec: João<br>Cabeças: 30"
        "<P align=\"center\"><b>Mercado Futuro</b></P>");
    const std::string text = ConsoleDriver::Render(*form);
    // The item's lines, trimmed, from its numbered first line on.
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // On a blank line `find_first_not_of` answers npos, and `substr` would throw on it;
        // capping at the line's size gives an empty string instead.
        const std::string trimmed = line.substr(std::min(line.find_first_not_of(' '), line.size()));
        if (trimmed.rfind("[0] ", 0) == 0 || !lines.empty()) lines.push_back(trimmed);
    }
    // Keeps the item's five lines and drops what the form draws after them. The cap by the current
    // size stops `resize` from padding a shorter result with empty lines.
    lines.resize(std::min<size_t>(lines.size(), 5));
    EXPECT_EQ(lines, (std::vector<std::string>{"[0] Não Solicitado {clWindowText / clWindow}", "O.C: Nº 6", "Pec: João", "Cabeças: 30",
                                                "Mercado Futuro"}))
        << text;
}

// The console lists the items of every day of the period, not only of the
// days the planner scrolled to, grouped by day; each item shows its colours,
// the font colour named by the window's label drawn in it (its legend).
TEST_F(PlannerTest, TheConsoleListsEveryDaysItemsWithTheirColoursAsTheLegendNamesThem) {
    planner->DayNames = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};
    planner->DefaultItem.Color = RGB(255, 255, 128);
    period->OnFieldsToItem = [](TComponent*, const TPlannerRow& row, TPlannerItem& item) {
        if (row.FieldValue("SIT").AsString() == "AP") item.FontColor = clBlue;
    };
    // "Legenda:" has the default text colour on purpose: the expected lines name no label for
    // clWindowText, only "Aprovadas" for clBlue.
    for (const auto& [name, caption, color] : {std::tuple{"lblLegenda", "Legenda:", clWindowText},
                                               std::tuple{"lblAprovadas", "Aprovadas", clBlue},
                                               std::tuple{"lblFechadas", "Fechadas", clRed}}) {
        auto* label = CreateComponent<TLabel>(form, name);
        label->SetParent(form);
        label->SetCaption(caption);
        label->SetFontColor(color);
    }
    Period(base);
    planner->SetVisibleColumns(7);
    planner->ScrollToDate(base);
    // Column 5, left of the seven columns 14 to 20 that are scrolled into view.
    Add(2, base - 9, 0, "O.C: Nº 2");
    Add(9, base + 2, 0, "O.C: Nº 9", "AP");
    Add(10, base + 2, 1, "O.C: Nº 10");
    Add(11, base + 12, 0, "O.C: Nº 11"); // past the seven days shown
    const std::string text = ConsoleDriver::Render(*form);
    std::vector<std::string> lines;
    std::istringstream in(text);
    // Keeps the indented day and item lines, leaving out the planner's own line.
    for (std::string line; std::getline(in, line);)
        if (line.find("DBPlanner") == std::string::npos && line.rfind("  ", 0) == 0) lines.push_back(line);
    // The item numbers run on across the days. The background RGB(255, 255, 128) prints as
    // $0080FFFF because a colour holds blue, green, red from the high byte down.
    EXPECT_EQ(lines, (std::vector<std::string>{"  07/12/2026 Segunda",
                                               "    [0] O.C: Nº 2 {clWindowText / $0080FFFF}",
                                               "  18/12/2026 Sexta",
                                               "    [1] O.C: Nº 9 {clBlue \"Aprovadas\" / $0080FFFF}",
                                               "    [2] O.C: Nº 10 {clWindowText / $0080FFFF}",
                                               "  28/12/2026 Segunda",
                                               "    [3] O.C: Nº 11 {clWindowText / $0080FFFF}"}))
        << text;
}

TEST_F(PlannerTest, ScrollingPutsADateLeftmostWithinTheGrid) {
    Period(base);
    planner->SetVisibleColumns(7);
    planner->ScrollToDate(base);
    EXPECT_EQ(planner->LeftCol(), 14);
    EXPECT_EQ(planner->LeftDate(), base);
    EXPECT_EQ(planner->ColumnDateText(14), "16/12/2026");
    planner->DayNames = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};
    // The names start at Sunday, so a Wednesday takes the fourth.
    EXPECT_EQ(planner->ColumnDayName(14), "Quarta");

    planner->SetLeftCol(40); // past the end: the last full window
    // 29 columns less the 7 visible leave 22 as the last left column.
    EXPECT_EQ(planner->LeftCol(), 22);
    planner->SetLeftCol(-3);
    EXPECT_EQ(planner->LeftCol(), 0);
    planner->ScrollToDate(base + 30); // outside: stays
    EXPECT_EQ(planner->LeftCol(), 0);
}

TEST_F(PlannerTest, DoubleClickSelectsTheRowAndMoveNeedsAWritableItem) {
    Period(base);
    Add(1, base, 0);
    Add(2, base + 1, 0);
    // Moves the cursor off row 2, where the last Add left it, so that finding it there later
    // proves the double click selected the row.
    rows->First();
    TPlannerItem* clicked = nullptr;
    planner->OnItemDblClick = [&](TComponent*, TPlannerItem* item) { clicked = item; };
    ASSERT_TRUE(planner->DblClickItemByUser(planner->FindItemByKey(2)));
    ASSERT_NE(clicked, nullptr);
    EXPECT_EQ(clicked->DBKey, Variant(2));
    EXPECT_EQ(rows->FieldByName("KEY")->AsInteger(), 2);
    EXPECT_EQ(planner->SelectedItem(), clicked);

    TDateTime movedTo;
    int movedKey = 0;
    // The handler stores the move itself, and only the day. It also records the current key, which
    // shows that the planner brought the dataset to the dragged item's row before raising the
    // event: the double click had left it on row 2.
    planner->OnItemMove = [&](TComponent*, const TPlannerItem& item, TDateTime, TDateTime, int, TDateTime toBegin,
                              TDateTime, int) {
        movedKey = static_cast<int>(rows->FieldByName("KEY")->AsInteger());
        movedTo = toBegin;
        EXPECT_EQ(item.DBKey, Variant(1));
        rows->Edit();
        rows->FieldByName("DAY")->SetAsDateTime(toBegin);
        rows->Post();
    };
    EXPECT_FALSE(planner->MoveItemByUser(planner->FindItemByKey(1), 20, 0)); // read-only by default
    planner->FindItemByKey(1)->ReadOnly = false;
    EXPECT_FALSE(planner->MoveItemByUser(planner->FindItemByKey(1), 14, 0)); // its own cell
    EXPECT_FALSE(planner->MoveItemByUser(planner->FindItemByKey(1), 29, 0)); // outside
    ASSERT_TRUE(planner->MoveItemByUser(planner->FindItemByKey(1), 20, 3));
    EXPECT_EQ(movedKey, 1);
    // Column 20 is six days after `base` in column 14.
    EXPECT_EQ(movedTo, base + 6);
    // Dropped on position 3 but found at 0: the item is placed from its row, and the handler never
    // wrote POS.
    EXPECT_EQ(planner->ItemAt(20, 0)->DBKey, Variant(1));

    // Not reachable: hidden planner takes no gesture.
    planner->Hide();
    EXPECT_FALSE(planner->DblClickItemByUser(planner->FindItemByKey(2)));
}

TEST_F(PlannerTest, FreeingTheSourceOrThePlannerLeavesTheOtherUsable) {
    Period(base);
    Add(1, base, 0);
    ASSERT_EQ(planner->ItemCount(), 1);
    Free(period);
    EXPECT_EQ(planner->ItemSource(), nullptr);
    EXPECT_EQ(planner->ItemCount(), 0);
    EXPECT_EQ(planner->ColumnCount(), 0);

    // Set up without key, end or position fields; a start field and a one-day period are enough to
    // yield an item. The row was posted earlier, so attaching the source must also read existing
    // rows.
    auto* other = new TDBPeriodSource(form);
    other->StartTimeField = "DAY";
    other->SetDataSource(source);
    other->SetStartDate(base);
    other->SetEndDate(base);
    planner->SetItemSource(other);
    EXPECT_EQ(planner->ItemCount(), 1);
    EXPECT_EQ(planner->Items(0)->DBKey, Variant(1)); // without a key field: the row number
    Free(planner);
    EXPECT_EQ(other->Planner(), nullptr);
    // The row lies within the other source's period, so posting it exercises that source after its
    // planner is gone.
    Add(2, base, 0); // no planner to tell
}

} // namespace
