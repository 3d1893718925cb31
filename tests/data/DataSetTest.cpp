// The dataset machinery over an in-memory client dataset: states, events,
// navigation, search, filters, calculated fields and the data links.

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// CODE, NAME, PRICE with the rows (1, Ana, 10.5) (2, Bruno, 20) (3, ana maria, null).
struct People : TClientDataSet {
    // Fields are defined before CreateDataSet and rows are added after it. First leaves the cursor
    // on row 1, where the tests start.
    People() {
        AddField("CODE", TFieldType::ftInteger);
        AddField("NAME", TFieldType::ftString, 30);
        AddField("PRICE", TFieldType::ftFloat);
        CreateDataSet();
        Row(1, "Ana", 10.5);
        Row(2, "Bruno", 20);
        Row(3, "ana maria", Variant());
        First();
    }
    // Goes through the ordinary Append and Post, so a test that needs quiet events assigns its
    // handlers after construction, as they would otherwise run here too. A null Variant leaves
    // PRICE null.
    void Row(int code, const char* name, const Variant& price) {
        Append();
        FieldByName("CODE")->SetAsInteger(code);
        FieldByName("NAME")->SetAsString(name);
        FieldByName("PRICE")->SetAsVariant(price);
        Post();
    }
    std::vector<std::string> Log;
    // Puts a logging handler on each event given, replacing the one that was there. The handlers
    // hold this, so the object must stay in place while they are set.
    void Record(std::initializer_list<std::pair<TDataSetNotifyEvent*, const char*>> events) {
        for (auto [event, name] : events) *event = [this, name = std::string(name)](TDataSet*) { Log.push_back(name); };
    }
    void RecordAll() {
        Record({{&BeforeInsert, "BeforeInsert"}, {&AfterInsert, "AfterInsert"}, {&OnNewRecord, "OnNewRecord"},
                {&BeforeEdit, "BeforeEdit"}, {&AfterEdit, "AfterEdit"}, {&BeforePost, "BeforePost"},
                {&AfterPost, "AfterPost"}, {&BeforeCancel, "BeforeCancel"}, {&AfterCancel, "AfterCancel"},
                {&BeforeDelete, "BeforeDelete"}, {&AfterDelete, "AfterDelete"}, {&BeforeScroll, "BeforeScroll"},
                {&AfterScroll, "AfterScroll"}});
    }
};

// Sees only the rows that the filter lets through, and moves the cursor: it ends on the last row
// with Eof set. A test that needs a certain row afterwards has to go to it again.
std::vector<int> Codes(TDataSet& ds) {
    std::vector<int> codes;
    for (ds.First(); !ds.Eof(); ds.Next()) codes.push_back(static_cast<int>(ds.FieldByName("code")->AsInteger()));
    return codes;
}

} // namespace

TEST(DataSet, NavigationKeepsBofEofAndRecNo) {
    People p;
    EXPECT_EQ(p.RecordCount(), 3);
    EXPECT_TRUE(p.Bof());
    EXPECT_EQ(p.RecNo(), 1);
    p.Next();
    p.Next();
    EXPECT_FALSE(p.Eof());
    EXPECT_EQ(p.RecNo(), 3);
    p.Next(); // past the last row: Eof, still on the last row
    EXPECT_TRUE(p.Eof());
    EXPECT_EQ(p.FieldByName("CODE")->AsInteger(), 3);
    p.Prior();
    EXPECT_EQ(p.RecNo(), 2);
    // From row 2 only one step back is possible, so the result is the distance really moved, -1,
    // and not the -5 asked for.
    EXPECT_EQ(p.MoveBy(-5), -1);
    EXPECT_TRUE(p.Bof());
    p.SetRecNo(3);
    EXPECT_EQ(p.FieldByName("NAME")->AsString(), "ana maria");
    p.EmptyDataSet();
    EXPECT_TRUE(p.IsEmpty());
    EXPECT_TRUE(p.Bof() && p.Eof());
    // Rows count from 1, so 0 stands for no current row.
    EXPECT_EQ(p.RecNo(), 0);
    EXPECT_THROW(p.Delete(), EDatabaseError);
}

TEST(DataSet, InsertPostAndDeleteRunTheirEventsInOrder) {
    People p;
    p.Next();
    p.RecordAll();
    p.Insert();
    EXPECT_EQ(p.State(), TDataSetState::dsInsert);
    EXPECT_EQ(p.RecNo(), 2); // Insert puts the new row before the current one
    p.FieldByName("CODE")->SetAsInteger(9);
    p.Post();
    // Insert leaves the current row, so the scroll pair falls inside the insert pair. OnNewRecord
    // comes before AfterInsert, which can therefore count on the defaults being set. Post adds no
    // scroll events here.
    EXPECT_EQ(p.Log, (std::vector<std::string>{"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert",
                                               "AfterScroll", "BeforePost", "AfterPost"}));
    EXPECT_EQ(Codes(p), (std::vector<int>{1, 9, 2, 3}));
    p.SetRecNo(2);
    p.Log.clear();
    p.Delete();
    EXPECT_EQ(p.Log, (std::vector<std::string>{"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}));
    // The row after the deleted one becomes current: of 1, 9, 2, 3 the 9 goes and the cursor is on
    // 2.
    EXPECT_EQ(p.FieldByName("CODE")->AsInteger(), 2);
    EXPECT_EQ(Codes(p), (std::vector<int>{1, 2, 3}));
}

TEST(DataSet, ThrowingBeforeEventsCancelTheOperation) {
    People p;
    // The exception comes before the state has changed, so there is no new row to take back.
    p.BeforeInsert = [](TDataSet*) { throw EDatabaseError("no insert"); };
    EXPECT_THROW(p.Append(), EDatabaseError);
    EXPECT_EQ(p.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(p.RecordCount(), 3);

    // A refused post leaves the row in edit with the values typed.
    p.BeforePost = [](TDataSet* ds) {
        if (ds->FieldByName("PRICE")->AsFloat() > 100) throw EDatabaseError("too dear");
    };
    p.Edit();
    p.FieldByName("PRICE")->SetAsFloat(150);
    EXPECT_THROW(p.Post(), EDatabaseError);
    EXPECT_EQ(p.State(), TDataSetState::dsEdit);
    EXPECT_EQ(p.FieldByName("PRICE")->AsFloat(), 150);
    // OldValue still gives the value from before the edit, which Cancel then restores.
    EXPECT_EQ(p.FieldByName("PRICE")->OldValue().AsFloat(), 10.5);
    p.Cancel();
    EXPECT_EQ(p.FieldByName("PRICE")->AsFloat(), 10.5);

    // OnNewRecord failing takes the new row away again.
    p.OnNewRecord = [](TDataSet*) { throw EDatabaseError("no defaults"); };
    // The earlier handler would throw first, and OnNewRecord would not be reached.
    p.BeforeInsert = nullptr;
    p.Last();
    // Here the new row exists already when the handler throws. It has to be removed and the cursor
    // put back on row 3, where Insert was called.
    EXPECT_THROW(p.Insert(), EDatabaseError);
    EXPECT_EQ(p.RecordCount(), 3);
    EXPECT_EQ(p.FieldByName("CODE")->AsInteger(), 3);
}

TEST(DataSet, ScrollingPostsAChangedRowAndCancelsAnUntouchedInsert) {
    People p;
    p.Edit();
    p.FieldByName("NAME")->SetAsString("Ana Paula");
    p.Next(); // posts
    p.First();
    EXPECT_EQ(p.FieldByName("NAME")->AsString(), "Ana Paula");
    p.AfterInsert = [](TDataSet*) {}; // defaults set in OnNewRecord do not count as a change
    p.OnNewRecord = [](TDataSet* ds) { ds->FieldByName("CODE")->SetAsInteger(99); };
    p.Append();
    // Modified decides what a scroll does with a pending row: true posts it, as with Ana Paula
    // above, false drops it.
    EXPECT_FALSE(p.Modified());
    p.First(); // nothing typed: the new row goes away
    EXPECT_EQ(p.RecordCount(), 3);
}

TEST(DataSet, FieldsConvertValidateAndRefuse) {
    People p;
    TField* price = p.FieldByName("price");
    EXPECT_THROW(price->SetAsFloat(1), EDatabaseError); // browse state
    p.Edit();
    price->SetAsString("1234,5"); // the workstation's decimal separator
    EXPECT_DOUBLE_EQ(price->AsFloat(), 1234.5);
    // Empty text in a numeric field means null, neither zero nor a conversion error.
    price->SetAsString("");
    EXPECT_TRUE(price->IsNull());
    EXPECT_THROW(price->SetAsString("abc"), EConvertError);
    p.FieldByName("NAME")->SetAsString("");
    EXPECT_TRUE(p.FieldByName("NAME")->IsNull()); // no empty text, as on the server

    int changes = 0;
    price->OnChange = [&](TField*) { ++changes; };
    price->OnValidate = [](TField* f) {
        if (f->AsFloat() < 0) throw EDatabaseError("negative");
    };
    price->SetAsFloat(7);
    // OnValidate reads the new value through the field itself, so -1 is in place while it runs and
    // has to be put back to 7 when it throws. OnChange comes after validation, so the count stays
    // at 1.
    EXPECT_THROW(price->SetAsFloat(-1), EDatabaseError);
    EXPECT_EQ(price->AsFloat(), 7); // the refused value is not kept
    EXPECT_EQ(changes, 1);

    p.FieldByName("CODE")->SetReadOnly(true);
    EXPECT_THROW(p.FieldByName("CODE")->SetAsInteger(5), EDatabaseError);
    p.FieldByName("NAME")->SetRequired(true);
    // NAME became null above when it was given empty text. Required is checked at Post and not
    // when the value is set, and the refused row stays in edit so it can be corrected.
    EXPECT_THROW(p.Post(), EDatabaseError);
    EXPECT_EQ(p.State(), TDataSetState::dsEdit);
}

TEST(DataSet, DisplayTextFollowsFormatsAndOnGetText) {
    People p;
    TField* price = p.FieldByName("PRICE");
    EXPECT_EQ(price->DisplayText(), "10,5");
    price->SetDisplayFormat("#,##0.00");
    EXPECT_EQ(price->DisplayText(), "10,50");
    EXPECT_EQ(price->Text(), "10,50"); // an edit shows the display mask when there is no edit mask
    price->SetEditFormat("0.0");
    EXPECT_EQ(price->Text(), "10,5");
    // The handler supplies the text both for showing and for editing, and the flag tells which is
    // wanted. AsString inside it gives the stored value and does not call the handler again.
    p.FieldByName("NAME")->OnGetText = [](TField* f, std::string& text, bool display) {
        text = (display ? "<" : "[") + f->AsString() + (display ? ">" : "]");
    };
    EXPECT_EQ(p.FieldByName("NAME")->DisplayText(), "<Ana>");
    // Gives the text of row 2 while row 1 stays current. The handler still sees Bruno through the
    // field, so row 2 is in view only for the length of the call.
    EXPECT_EQ(p.DisplayTextAt(2, p.FieldByName("NAME")), "<Bruno>");
    EXPECT_EQ(p.RecNo(), 1);
    p.Last();
    EXPECT_EQ(price->DisplayText(), ""); // null
}

TEST(DataSet, FieldNamesAreFoundWithoutRegardToCaseAndAccents) {
    TClientDataSet ds;
    ds.AddField("Número Ordem Compra", TFieldType::ftInteger);
    ds.AddField("id_lote_abate", TFieldType::ftInteger);
    ds.CreateDataSet();
    EXPECT_EQ(ds.FieldByName("NÚMERO ORDEM COMPRA")->FieldName(), "Número Ordem Compra");
    EXPECT_EQ(ds.FieldByName("ID_LOTE_ABATE")->Index(), 1);
    // Letter case is ignored for accented letters too, but the accent itself counts: NUMERO is not
    // NÚMERO. FindField answers null where FieldByName raises.
    EXPECT_EQ(ds.FindField("NUMERO ORDEM COMPRA"), nullptr);
    try {
        ds.FieldByName("NOPE");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Field 'NOPE' not found");
    }
}

TEST(DataSet, LocateAndLookupWithOptions) {
    People p;
    // A partial key matches the start of the text. "ana" finds only "ana maria" while case counts,
    // but stops at the earlier row Ana once case is ignored. Several fields are separated by
    // semicolons and take one value each, in the same order.
    struct Case {
        const char* fields;
        std::vector<Variant> values;
        TLocateOptions options;
        int expected; // CODE found, 0 for none
    } cases[] = {
        {"NAME", {"Bruno"}, 0, 2},
        {"name", {"bruno"}, 0, 0},
        {"NAME", {"bruno"}, loCaseInsensitive, 2},
        {"NAME", {"ana"}, loPartialKey, 3},
        {"NAME", {"ana"}, loPartialKey | loCaseInsensitive, 1},
        {"CODE;NAME", {2, "Bruno"}, 0, 2},
        {"CODE", {"3"}, 0, 3}, // the key converts to the field's type
        {"PRICE", {Variant()}, 0, 3},
        {"PRICE", {20.0}, 0, 2},
    };
    for (const Case& c : cases) {
        p.First();
        const bool found = p.Locate(c.fields, c.values, c.options);
        EXPECT_EQ(found, c.expected != 0) << c.fields;
        // The codes 1 to 3 equal the row numbers, so CODE also tells where the cursor is: 1 after
        // a miss, as First was called before.
        const int expectedRecNo = found ? c.expected : 1; // a failed Locate does not move
        EXPECT_EQ(p.FieldByName("CODE")->AsInteger(), expectedRecNo) << c.fields;
    }
    p.First();
    // Unlike Locate, Lookup leaves the cursor alone and returns a field of the row found. No match
    // gives null, not an exception.
    EXPECT_EQ(p.Lookup("CODE", 2, "NAME").AsString(), "Bruno");
    EXPECT_TRUE(p.Lookup("CODE", 7, "NAME").IsNull());
    EXPECT_EQ(p.RecNo(), 1);
}

TEST(DataSet, FilterExpressionsAndOnFilterRecord) {
    People p;
    // A "*" at the end of a text matches by its start. "PRICE = NULL" finds the null row, which it
    // would not do in SQL. The last row needs exact numbers: 19.99999999999999999999 read as a
    // double is 20, and 20 > 20 would lose Bruno.
    struct Case {
        const char* filter;
        std::vector<int> codes;
    } cases[] = {
        {"CODE = 2", {2}},
        {"NAME = 'Ana'", {1}},
        {"NAME = 'ana*'", {3}},
        {"CODE >= 2 AND NOT PRICE IS NULL", {2}},
        {"(CODE = 1 OR CODE = 3) AND [NAME] <> 'Ana'", {3}},
        {"PRICE IS NULL OR PRICE < 15.5", {1, 3}},
        {"PRICE = NULL", {3}},
        {"CODE < 10000000000000000000", {1, 2, 3}}, // past 64 bits: compared exactly, not cast
        {"CODE > -99999999999999999999.5", {1, 2, 3}},
        {"PRICE > 19.99999999999999999999", {2}},  // 20 held exactly
    };
    // Filtering stays on during the loop, so each SetFilter takes effect at once. RecordCount then
    // counts the accepted rows, not the stored ones.
    p.SetFiltered(true);
    for (const Case& c : cases) {
        p.SetFilter(c.filter);
        EXPECT_EQ(Codes(p), c.codes) << c.filter;
        EXPECT_EQ(p.RecordCount(), static_cast<int>(c.codes.size())) << c.filter;
    }
    p.FilterCaseInsensitive = true;
    p.SetFilter("NAME = 'ANA*'");
    EXPECT_EQ(Codes(p), (std::vector<int>{1, 3}));
    p.SetFilter("");
    p.OnFilterRecord = [](TDataSet* ds, bool& accept) { accept = ds->FieldByName("CODE")->AsInteger() != 2; };
    // Switching off and on makes the rows pass through the handler that was just assigned.
    p.SetFiltered(false);
    p.SetFiltered(true);
    EXPECT_EQ(Codes(p), (std::vector<int>{1, 3}));
    p.SetFiltered(false);
    EXPECT_EQ(Codes(p), (std::vector<int>{1, 2, 3}));
    // Filtering is off here, yet the expression is still parsed when it is set, so the error shows
    // at this call and not at some later scroll.
    EXPECT_THROW(p.SetFilter("CODE = = 1"), EDatabaseError);
}

TEST(DataSet, BookmarksSurviveInsertsAndDeletes) {
    People p;
    p.Last();
    // The mark belongs to the row, not to its position. The insert before row 1 moves code 3 from
    // row 3 to row 4, and the mark still leads to it.
    const TBookmark mark = p.GetBookmark();
    p.First();
    p.Insert();
    p.FieldByName("CODE")->SetAsInteger(0);
    p.Post();
    EXPECT_TRUE(p.BookmarkValid(mark));
    p.GotoBookmark(mark);
    EXPECT_EQ(p.FieldByName("CODE")->AsInteger(), 3);
    p.Delete();
    // Once its row is gone the mark does not fall back on a neighbour; going to it raises.
    EXPECT_FALSE(p.BookmarkValid(mark));
    EXPECT_THROW(p.GotoBookmark(mark), EDatabaseError);
}

TEST(DataSet, CalculatedAndLookupFieldsFollowTheRow) {
    // Declared before ds, and so destroyed after it, because the lookup field in ds keeps pointing
    // here.
    TClientDataSet names;
    names.AddField("ID", TFieldType::ftInteger);
    names.AddField("LABEL", TFieldType::ftString, 10);
    names.CreateDataSet();
    for (auto [id, label] : {std::pair{1, "one"}, std::pair{2, "two"}}) {
        names.Append();
        names.FieldByName("ID")->SetAsInteger(id);
        names.FieldByName("LABEL")->SetAsString(label);
        names.Post();
    }
    TClientDataSet ds;
    ds.AddField("QTY", TFieldType::ftInteger);
    ds.AddField("UNIT", TFieldType::ftFloat);
    ds.AddCalcField("TOTAL", TFieldType::ftFloat);
    // The value of QTY is searched in ID of names, and LABEL of the row found is the result, so
    // quantity 2 reads as "two".
    ds.AddLookupField("QTY_NAME", TFieldType::ftString, "QTY", &names, "ID", "LABEL");
    int calls = 0;
    // Runs in the dsCalcFields state, in which TOTAL may be written. Writing it from outside
    // raises, as the end of this test shows. It runs again when an input field changes, before the
    // row is posted.
    ds.OnCalcFields = [&](TDataSet* d) {
        ++calls;
        EXPECT_EQ(d->State(), TDataSetState::dsCalcFields);
        d->FieldByName("TOTAL")->SetAsFloat(d->FieldByName("QTY")->AsFloat() * d->FieldByName("UNIT")->AsFloat());
    };
    ds.CreateDataSet();
    ds.Append();
    ds.FieldByName("QTY")->SetAsInteger(2);
    ds.FieldByName("UNIT")->SetAsFloat(1.5);
    EXPECT_EQ(ds.FieldByName("TOTAL")->AsFloat(), 3.0); // recalculated as fields change
    ds.Post();
    ds.Append();
    ds.FieldByName("QTY")->SetAsInteger(1);
    ds.FieldByName("UNIT")->SetAsFloat(4);
    ds.Post();
    EXPECT_EQ(ds.FieldByName("QTY_NAME")->AsString(), "one");
    ds.First();
    EXPECT_EQ(ds.FieldByName("TOTAL")->AsFloat(), 3.0);
    EXPECT_EQ(ds.FieldByName("QTY_NAME")->AsString(), "two");
    // Row 2 is calculated for this call, 1 * 4 = 4, and the current row then still shows its own 2
    // * 1.5 = 3.
    EXPECT_EQ(ds.ValueAt(2, ds.FieldByName("TOTAL")).AsFloat(), 4.0);
    EXPECT_EQ(ds.FieldByName("TOTAL")->AsFloat(), 3.0);
    EXPECT_THROW(ds.FieldByName("TOTAL")->SetAsFloat(1), EDatabaseError);
    EXPECT_GT(calls, 0);
}

TEST(DataSet, CachedUpdatesKeepStatusUntilCommittedOrCancelled) {
    People p;
    // From here on Post and Delete are held as pending changes. The steps below make one change of
    // each kind, an edit, a delete and an insert, and CancelUpdates has to undo all three.
    p.SetCachedUpdates(true);
    p.Edit();
    p.FieldByName("NAME")->SetAsString("Ana Lucia");
    p.Post();
    EXPECT_EQ(p.UpdateStatus(), TUpdateStatus::usModified);
    EXPECT_EQ(p.FieldByName("NAME")->OldValue().AsString(), "Ana"); // as read, until committed
    p.Next();
    p.Delete();
    p.Append();
    p.FieldByName("CODE")->SetAsInteger(4);
    p.Post();
    EXPECT_EQ(p.UpdateStatus(), TUpdateStatus::usInserted);
    EXPECT_TRUE(p.UpdatesPending());
    p.CancelUpdates();
    EXPECT_FALSE(p.UpdatesPending());
    EXPECT_EQ(Codes(p), (std::vector<int>{1, 2, 3}));
    p.First();
    EXPECT_EQ(p.FieldByName("NAME")->AsString(), "Ana");

    p.Edit();
    p.FieldByName("NAME")->SetAsString("Ana Lucia");
    p.Post();
    p.CommitUpdates();
    EXPECT_FALSE(p.UpdatesPending());
    // Committing makes the posted values the new starting point, so OldValue moves on to them.
    EXPECT_EQ(p.FieldByName("NAME")->OldValue().AsString(), "Ana Lucia");
}

TEST(DataSet, DataLinksHearOfStateRecordAndFieldChanges) {
    People p;
    TDataSource source;
    source.SetDataSet(&p);
    std::vector<std::string> log;
    TFieldDataLink link;
    link.OnActiveChange = [&] { log.push_back("active"); };
    // The field is null while the dataset is closed, so it is tested before it is read.
    link.OnDataChange = [&] { log.push_back("data:" + (link.Field() ? link.Field()->AsString() : "")); };
    link.OnEditingChange = [&] { log.push_back(link.Editing() ? "editing" : "browsing"); };
    std::string typed;
    // typed plays the text in an edit control. It reaches the field only when the link asks for it
    // here.
    link.OnUpdateData = [&] { link.Field()->SetAsString(typed); };
    link.SetFieldName("NAME");
    link.SetDataSource(&source);
    EXPECT_TRUE(link.Active());
    EXPECT_EQ(link.Field(), p.FieldByName("NAME"));
    // Connecting the link has already reported changes, which the checks below must not count.
    log.clear();

    p.Next();
    EXPECT_EQ(log, (std::vector<std::string>{"data:Bruno"}));
    log.clear();

    // The control starts editing, holds a typed value and writes it at Post.
    EXPECT_TRUE(link.Edit());
    typed = "Bruna";
    // Tells the link that the control holds text the field does not have yet. Post then fetches it
    // through OnUpdateData before it stores the row.
    link.SetModified();
    p.Post();
    EXPECT_EQ(p.FieldByName("NAME")->AsString(), "Bruna");
    EXPECT_EQ(log.front(), "editing");
    EXPECT_EQ(log.back(), "data:Bruna");

    // A change of another field does not refresh this control.
    p.Edit();
    log.clear();
    p.FieldByName("PRICE")->SetAsFloat(1);
    EXPECT_TRUE(log.empty());
    p.Cancel();

    // Disabled controls hear nothing until enabled again.
    p.DisableControls();
    log.clear();
    p.First();
    p.Last();
    EXPECT_TRUE(log.empty());
    p.EnableControls();
    // The two moves made while disabled come out as a single refresh, for the row that is current
    // at the end.
    EXPECT_EQ(log, (std::vector<std::string>{"data:ana maria"}));

    // Without AutoEdit the link may not put the dataset into edit by itself, so Edit answers false
    // and does not raise.
    source.AutoEdit = false;
    EXPECT_FALSE(link.Edit());
    // Closing also clears the link's field, so a control has to ask for it each time and not keep
    // the pointer.
    p.Close();
    EXPECT_FALSE(link.Active());
    EXPECT_EQ(link.Field(), nullptr);
}
