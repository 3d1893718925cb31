// Queries, transactions and cached updates against the real PostgreSQL
// cluster: each test gets its own clone of the test database.

#include "platform/core/Exceptions.h"
#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace platform;

namespace {

class QueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        testDb.Exec("CREATE TABLE public.item (id integer PRIMARY KEY, name varchar(40) NOT NULL,"
                    " price numeric(12,2), born timestamp(0), code char(4))");
        testDb.Exec("INSERT INTO public.item VALUES (1, 'Ana', 10.50, '2024-02-29 13:45:00', 'A'),"
                    " (2, 'Bruno', NULL, NULL, 'B'), (3, 'Carla', 3, NULL, 'C')");
        db.SetDatabaseName("Test_Base");
        db.Params().Add("DATABASE NAME=" + testDb.Name());
        db.Open();
    }

    // Rows seen from another session: only what was committed.
    std::string Committed(const std::string& sql) const { return testDb.Scalar(sql); }

    std::unique_ptr<TQuery> Query(const std::string& sql) {
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName("test_base");
        q->SQL().Add(sql);
        return q;
    }

    testsupport::TestDatabase testDb;
    TDatabase db;
};

} // namespace

TEST(SqlParameters, PlaceholdersAreFoundOnlyOutsideStringsCommentsAndCasts) {
    struct Case {
        const char* sql;
        const char* text;
        std::vector<std::string> names;
    } cases[] = {
        {"select * from t where a = :A and b = :b2 and c = :a", "select * from t where a = $1 and b = $2 and c = $1",
         {"A", "b2"}},
        {"select x::numeric, '10:30' t, \"col:x\" from t where y = :1", "select x::numeric, '10:30' t, \"col:x\" from t where y = $1",
         {"1"}},
        {"select 1 -- :nope\n, 2 /* :no /* :nested */ :still */ from t where z = :yes",
         "select 1 -- :nope\n, 2 /* :no /* :nested */ :still */ from t where z = $1", {"yes"}},
        {"select 'it''s :x', E'\\':y' from t where n = :Número", "select 'it''s :x', E'\\':y' from t where n = $1",
         {"Número"}},
        {"do $$ begin x := :a; end $$", "do $$ begin x := :a; end $$", {}},
        {"select $tag$ :a $tag$, :\"odd name\"", "select $tag$ :a $tag$, $1", {"odd name"}},
        {"/*P(R) and a = ::a P(R)*/", "/*P(R) and a = ::a P(R)*/", {}},
    };
    for (const Case& c : cases) {
        const TParsedSQL parsed = ParseSQLParams(c.sql);
        EXPECT_EQ(parsed.text, c.text) << c.sql;
        EXPECT_EQ(parsed.names, c.names) << c.sql;
    }
}

// A statement with thousands of distinct parameters (a generated IN list):
// each name keeps its number, repeats in any case included, and every value
// reaches the server.
TEST_F(QueryTest, ThousandsOfDistinctParametersKeepTheirNumbers) {
    constexpr int kCount = 5000;
    std::string sql = "select count(*) as n from generate_series(0, 3 * 5000) g where g in (:P0";
    for (int i = 0; i < kCount; ++i) sql += ", :p" + std::to_string(i);
    sql += ", :p4999)";
    const TParsedSQL parsed = ParseSQLParams(sql);
    ASSERT_EQ(parsed.names.size(), static_cast<size_t>(kCount));
    EXPECT_EQ(parsed.names.front(), "P0");
    EXPECT_EQ(parsed.names.back(), "p4999");
    EXPECT_TRUE(parsed.text.ends_with(", $4999, $5000, $5000)")) << parsed.text.substr(parsed.text.size() - 40);

    auto q = Query(sql);
    ASSERT_EQ(q->ParamCount(), kCount);
    for (int i = 0; i < kCount; ++i) q->ParamByName("P" + std::to_string(i))->SetAsInteger(3 * i);
    q->Open();
    EXPECT_EQ(q->FieldByName("n")->AsInteger(), kCount);
}

TEST_F(QueryTest, FieldTypesComeFromTheServersTypes) {
    auto q = Query("select id as ID_LOTE_ABATE, name, price, born, code, born::date as day, 2.5::float8 as f,"
                   " true as flag, '\\x00ff'::bytea as data, 'x'::text as \"Número Ordem Compra\""
                   " from item where id = 1");
    q->Open();
    struct Expect {
        const char* name;
        TFieldType type;
    } expected[] = {{"id_lote_abate", TFieldType::ftInteger}, {"name", TFieldType::ftString},
                    {"price", TFieldType::ftFloat},          {"born", TFieldType::ftDateTime},
                    {"code", TFieldType::ftString},          {"day", TFieldType::ftDate},
                    {"f", TFieldType::ftFloat},              {"flag", TFieldType::ftBoolean},
                    {"data", TFieldType::ftBlob},            {"Número Ordem Compra", TFieldType::ftString}};
    ASSERT_EQ(q->FieldCount(), 10);
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(q->Fields(static_cast<int>(i))->FieldName(), expected[i].name);
        EXPECT_EQ(q->Fields(static_cast<int>(i))->DataType(), expected[i].type) << expected[i].name;
    }
    EXPECT_EQ(q->FieldByName("ID_LOTE_ABATE")->AsInteger(), 1);
    EXPECT_EQ(q->FieldByName("NAME")->Size(), 40);
    EXPECT_DOUBLE_EQ(q->FieldByName("PRICE")->AsFloat(), 10.5);
    EXPECT_EQ(q->FieldByName("PRICE")->AsString(), "10,5"); // numbers read without the locale, shown with it
    EXPECT_EQ(q->FieldByName("BORN")->AsString(), "29/02/2024 13:45:00");
    EXPECT_EQ(q->FieldByName("DAY")->AsString(), "29/02/2024");
    EXPECT_EQ(q->FieldByName("CODE")->AsString(), "A   "); // char(4) keeps the server's blanks
    EXPECT_TRUE(q->FieldByName("FLAG")->AsBoolean());
    EXPECT_EQ(q->FieldByName("DATA")->AsVariant().AsBytes(), (Bytes{0x00, 0xff}));
    EXPECT_EQ(q->FieldByName("número ordem compra")->AsString(), "x");
}

TEST_F(QueryTest, TextParametersReachTheServerAsValues) {
    const std::string hostile = "O'Brien; DROP TABLE item; -- :x ::int";
    auto ins = Query("insert into item (id, name, price, born) values (:id, :name, :price, :born)");
    ins->ParamByName("ID")->SetAsInteger(10);
    ins->ParamByName("name")->SetAsString(hostile);
    ins->ParamByName("price")->SetAsFloat(1234.56);
    ins->ParamByName("born")->SetAsDateTime(EncodeDate(2025, 1, 31) + EncodeTime(8, 0, 0).value);
    ins->ExecSQL();
    EXPECT_EQ(ins->RowsAffected(), 1);
    EXPECT_EQ(Committed("select name from item where id = 10"), hostile);
    EXPECT_EQ(Committed("select price from item where id = 10"), "1234.56");
    EXPECT_EQ(Committed("select count(*) from item"), "4");

    // A text compares with a number column as a literal would; a value is never SQL.
    auto q = Query("select name from item where id = :1 or name = :2");
    q->ParamByName("1")->SetAsString("2");
    q->ParamByName("2")->SetAsString("x' or '1'='1");
    q->Open();
    EXPECT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->FieldByName("NAME")->AsString(), "Bruno");
    EXPECT_THROW(q->ParamByName("3"), EDatabaseError);
}

// Numeric columns keep the server's digits: through a field, a bound
// parameter and an update object, with no trip through a double.
TEST_F(QueryTest, NumericColumnsKeepTheirExactDigits) {
    testDb.Exec("CREATE TABLE public.amount (id integer PRIMARY KEY, money numeric(15,2), rate numeric(18,6))");
    const std::pair<const char*, const char*> rows[] = {
        {"0.10", "0.000001"},           {"0.20", "-0.000001"},
        {"9999999999999.99", "999999999999.999999"}, {"-1234567890123.45", "-123456789012.345678"},
        {"0.00", "0.000000"},
    };
    auto insert = Query("insert into amount values (:id, :money, :rate)");
    for (int i = 0; i < 5; ++i) {
        insert->ParamByName("id")->SetAsInteger(i + 1);
        insert->ParamByName("money")->SetAsDecimal(Decimal::Parse(rows[i].first));
        insert->ParamByName("rate")->SetAsDecimal(Decimal::Parse(rows[i].second));
        insert->ExecSQL();
    }
    EXPECT_EQ(Committed("select string_agg(money || '/' || rate, ' ' order by id) from amount"),
              "0.10/0.000001 0.20/-0.000001 9999999999999.99/999999999999.999999 "
              "-1234567890123.45/-123456789012.345678 0.00/0.000000");

    auto q = Query("select id, money, rate from amount order by id");
    q->Open();
    Decimal sum;
    for (int i = 0; q->Eof() == false; q->Next(), ++i) {
        EXPECT_EQ(q->FieldByName("money")->AsDecimal().ToString(), rows[i].first);
        EXPECT_EQ(q->FieldByName("rate")->AsDecimal().ToString(), rows[i].second);
        if (i < 2) sum += q->FieldByName("money")->AsDecimal();
    }
    EXPECT_EQ(sum, Decimal::Parse("0.3"));
    q->First();
    EXPECT_DOUBLE_EQ(q->FieldByName("money")->AsFloat(), 0.1); // doubles for the callers that want them
    EXPECT_EQ(q->FieldByName("money")->AsString(), "0,1");

    // A bound decimal finds the row by its exact value.
    auto find = Query("select id from amount where rate = :rate");
    find->ParamByName("rate")->SetAsDecimal(Decimal::Parse("999999999999.999999"));
    find->Open();
    EXPECT_EQ(find->FieldByName("id")->AsInteger(), 3);
    EXPECT_EQ(find->ParamByName("rate")->AsDecimal().ToString(), "999999999999.999999");

    // An edited field is written back with every digit.
    TUpdateSQL update;
    update.ModifySQL().Add("update amount set money = :money, rate = :rate where id = :old_id");
    q->SetUpdateObject(&update);
    q->Edit();
    q->FieldByName("money")->SetAsDecimal(Decimal::Parse("-9999999999999.99"));
    q->FieldByName("rate")->SetText("123456789012,123457"); // typed with the workstation's separator
    q->Post();
    EXPECT_EQ(Committed("select money || '/' || rate from amount where id = 1"),
              "-9999999999999.99/123456789012.123457");

    // Computed values with more places than a decimal holds round off the last ones.
    auto big = Query("select 100000000000000000000 + round(2::numeric / 3, 30) as third, 'NaN'::numeric as nan");
    big->Open();
    EXPECT_EQ(big->FieldByName("third")->AsDecimal().ToString(), "100000000000000000000.666666666666666667");
    EXPECT_TRUE(std::isnan(big->FieldByName("nan")->AsFloat()));
}

TEST_F(QueryTest, ChangingTheSqlClosesTheQueryAndKeepsSameNamedValues) {
    auto q = Query("select id from item where id >= :low");
    q->ParamByName("low")->SetAsInteger(2);
    q->Open();
    EXPECT_EQ(q->RecordCount(), 2);
    q->SQL().Add("and id <= :high");
    EXPECT_FALSE(q->Active());
    EXPECT_EQ(q->ParamCount(), 2);
    EXPECT_EQ(q->ParamByName("LOW")->AsInteger(), 2);
    q->ParamByName("high")->SetAsInteger(2);
    q->Open();
    EXPECT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(db.DataSetCount(), 1);
    db.CloseDataSets();
    EXPECT_FALSE(q->Active());
}

TEST_F(QueryTest, ServerErrorsBecomeDatabaseErrorsWithTheirSqlState) {
    auto q = Query("insert into item (id, name) values (1, 'again')");
    try {
        q->ExecSQL();
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.SqlState(), "23505");
        EXPECT_NE(std::string(e.what()).find("duplicate key"), std::string::npos) << e.what();
    }
    auto missing = Query("select 1");
    missing->SetDatabaseName("nowhere");
    EXPECT_THROW(missing->Open(), EDatabaseError);
}

// A refusal of typed values carries what it means and, where the server
// names it, the column or the refused text: the error window words it.
TEST_F(QueryTest, RefusedValuesBecomeTypedDatabaseErrors) {
    testDb.Exec("CREATE TABLE public.sale (id integer PRIMARY KEY, item integer REFERENCES public.item (id))");
    testDb.Exec("INSERT INTO public.sale VALUES (1, 1)");
    const struct {
        const char* sql;
        TDatabaseFault fault;
        const char* column;
        const char* value;
    } cases[] = {
        {"insert into item (id, name) values (9, repeat('x', 41))", TDatabaseFault::kTooLong, "", ""},
        {"update item set price = 99999999999999999999 where id = 2", TDatabaseFault::kOutOfRange, "", ""},
        {"update item set price = '44120-7' where id = 2", TDatabaseFault::kNotANumber, "", "44120-7"},
        {"update item set born = '2026-02-31' where id = 2", TDatabaseFault::kNotADate, "", "2026-02-31"},
        {"delete from item where id = 1", TDatabaseFault::kInUse, "", ""},
        {"insert into sale values (2, 7)", TDatabaseFault::kMissingReference, "item", ""},
        {"insert into item (id, name) values (1, 'again')", TDatabaseFault::kAlreadyExists, "id", ""},
        {"select 1 / 0", TDatabaseFault::kOther, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            Query(c.sql)->ExecSQL();
            ADD_FAILURE() << "accepted";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Fault(), c.fault) << e.what();
            EXPECT_EQ(e.Column(), c.column) << e.what();
            EXPECT_EQ(e.Value(), c.value) << e.what();
        }
    }
    EXPECT_EQ(Committed("select count(*) from item"), "3");
}

// A number written into a numeric(p, s) field is kept at s places, rounded
// as the server stores it: what the field shows after the post is stored.
TEST_F(QueryTest, ANumericFieldKeepsItsColumnsPlaces) {
    auto q = Query("select id, name, price from item where id = 2");
    auto update = std::make_unique<TUpdateSQL>();
    update->ModifySQL().Add("update item set price = :price where id = :old_id");
    q->SetUpdateObject(update.get());
    q->Open();
    EXPECT_EQ(q->FieldByName("price")->Scale(), 2);
    EXPECT_EQ(q->FieldByName("id")->Scale(), -1);
    for (const auto& [typed, kept] : {std::pair{"321,456789", "321.46"}, {"-0,005", "-0.01"}, {"7,1", "7.1"}}) {
        q->Edit();
        q->FieldByName("price")->SetText(typed);
        EXPECT_EQ(q->FieldByName("price")->AsDecimal().ToString(), kept) << typed;
        q->Post();
    }
    q->Edit();
    q->FieldByName("price")->SetAsFloat(0.125);
    EXPECT_EQ(q->FieldByName("price")->AsDecimal().ToString(), "0.13");
    q->Post();
    EXPECT_EQ(Committed("select price from item where id = 2"), "0.13");
}

TEST_F(QueryTest, AFailedStatementInATransactionUndoesOnlyItself) {
    db.StartTransaction();
    auto ins = Query("insert into item (id, name) values (:id, :name)");
    ins->ParamByName("id")->SetAsInteger(20);
    ins->ParamByName("name")->SetAsString("first");
    ins->ExecSQL();
    ins->ParamByName("id")->SetAsInteger(1); // duplicate key
    EXPECT_THROW(ins->ExecSQL(), EDatabaseError);
    EXPECT_TRUE(db.InTransaction());
    ins->ParamByName("id")->SetAsInteger(21);
    ins->ExecSQL();
    EXPECT_EQ(Committed("select count(*) from item where id >= 20"), "0");
    db.Commit();
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(Committed("select string_agg(id::text, ',' order by id) from item where id >= 20"), "20,21");

    // Outside a transaction each statement commits on its own.
    auto upd = Query("update item set name = 'Zé' where id = 2");
    upd->ExecSQL();
    EXPECT_EQ(Committed("select name from item where id = 2"), "Zé");
    db.StartTransaction();
    upd->SQL().SetText("update item set name = 'Zeca' where id = 2");
    upd->ExecSQL();
    db.Rollback();
    EXPECT_EQ(Committed("select name from item where id = 2"), "Zé");
}

TEST_F(QueryTest, AStatementThatCommitsInsideItsBlockKeepsTheTransactionGoing) {
    testDb.Exec("CREATE PROCEDURE public.log_and_commit(msg text) LANGUAGE plpgsql AS $$"
                " BEGIN INSERT INTO public.item (id, name) VALUES (100, msg); COMMIT; END $$");
    db.StartTransaction();
    Query("insert into item (id, name) values (30, 'pending')")->ExecSQL();
    auto call = Query("call log_and_commit(:msg)");
    call->ParamByName("msg")->SetAsString("logged");
    call->ExecSQL();
    // The block's commit took the pending work with it, and a transaction is open again.
    EXPECT_EQ(Committed("select count(*) from item where id in (30, 100)"), "2");
    EXPECT_TRUE(db.InTransaction());
    Query("insert into item (id, name) values (31, 'later')")->ExecSQL();
    db.Rollback();
    EXPECT_EQ(Committed("select count(*) from item where id = 31"), "0");
}

TEST_F(QueryTest, AnAttachedSessionIsAdoptedAsItIs) {
    testsupport::PgConnPtr host = testDb.Connect();
    PGresult* begin = PQexec(host.get(), "BEGIN; INSERT INTO item (id, name) VALUES (40, 'host')");
    PQclear(begin);
    TDatabase attached;
    attached.SetDatabaseName("Data_Base");
    int connects = 0;
    attached.AfterConnect = [&](TComponent*) { ++connects; };
    attached.AttachHandle(host.get());
    EXPECT_TRUE(attached.Connected());
    EXPECT_TRUE(attached.InTransaction()); // the host's own transaction
    EXPECT_EQ(FindDatabase("DATA_BASE"), &attached);
    TQuery q;
    q.SetDatabaseName("data_base");
    q.SQL().Add("select name from item where id = 40");
    q.Open();
    EXPECT_EQ(q.FieldByName("NAME")->AsString(), "host"); // sees the host's pending work
    attached.Commit();
    EXPECT_EQ(Committed("select name from item where id = 40"), "host");
    attached.DetachHandle();
    EXPECT_FALSE(attached.Connected());
    EXPECT_EQ(PQstatus(host.get()), CONNECTION_OK); // never closed by us
    EXPECT_EQ(connects, 0);

    // A connection of its own runs AfterConnect.
    attached.Params().Add("DATABASE NAME=" + testDb.Name());
    attached.Open();
    EXPECT_EQ(connects, 1);
}

TEST_F(QueryTest, CachedUpdatesAreWrittenByTheUpdateObject) {
    TUpdateSQL update;
    update.InsertSQL().Add("insert into item (id, name, price) values (:id, :name, :price)");
    update.ModifySQL().Add("update item set id = :id, name = :name, price = :price where id = :old_id");
    update.DeleteSQL().Add("delete from item where id = :OLD_ID");
    auto q = Query("select id, name, price from item order by id");
    q->SetCachedUpdates(true);
    q->SetUpdateObject(&update);
    q->Open();
    q->Edit();
    q->FieldByName("ID")->SetAsInteger(11); // the key itself changes: :OLD_ID finds the row
    q->FieldByName("NAME")->SetAsString("Ana B.");
    q->Post();
    q->Last();
    q->Delete();
    q->Append();
    q->FieldByName("ID")->SetAsInteger(50);
    q->FieldByName("NAME")->SetAsString("new");
    q->FieldByName("PRICE")->SetAsFloat(2.5);
    q->Post();
    EXPECT_EQ(Committed("select count(*) from item where id in (11, 50)"), "0");

    db.StartTransaction();
    q->ApplyUpdates();
    db.Rollback();
    EXPECT_EQ(Committed("select string_agg(id::text, ',' order by id) from item"), "1,2,3");
    EXPECT_TRUE(q->UpdatesPending());

    db.StartTransaction();
    q->ApplyUpdates();
    db.Commit();
    q->CommitUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(Committed("select string_agg(id || ':' || name, ',' order by id) from item"), "2:Bruno,11:Ana B.,50:new");
}

// Rows are read from the fetched result until one is written; after that
// every row has values of its own. Each read must agree across that change.
TEST_F(QueryTest, FetchedRowsReadTheSameBeforeAndAfterARowIsWritten) {
    auto q = Query("select id, name, price from item order by id");
    q->SetCachedUpdates(true);
    q->Open();
    TField* id = q->FieldByName("id");
    TField* name = q->FieldByName("name");
    TField* price = q->FieldByName("price");
    auto rows = [&] {
        std::string out;
        for (q->First(); !q->Eof(); q->Next())
            out += std::to_string(id->AsInteger()) + ":" + name->AsString() + ":" + price->AsString() + "/" +
                   std::to_string(price->AsFloat()) + (price->IsNull() ? "(null)" : "") + " ";
        return out;
    };
    const std::string fetched = "1:Ana:10,5/10.500000 2:Bruno:/0.000000(null) 3:Carla:3/3.000000 ";
    EXPECT_EQ(rows(), fetched);
    q->SetFilter("price >= 3");
    q->SetFiltered(true);
    EXPECT_EQ(q->RecordCount(), 2);
    q->SetFiltered(false);
    ASSERT_TRUE(q->Locate("name", Variant("bruno"), loCaseInsensitive));
    const TBookmark bruno = q->GetBookmark();

    q->Edit();
    price->SetAsFloat(7.25);
    EXPECT_DOUBLE_EQ(price->AsFloat(), 7.25); // the edit buffer, not the fetched null
    EXPECT_TRUE(price->OldValue().IsNull());
    q->Post();
    EXPECT_EQ(q->UpdateStatus(), TUpdateStatus::usModified);
    EXPECT_EQ(rows(), "1:Ana:10,5/10.500000 2:Bruno:7,25/7.250000 3:Carla:3/3.000000 ");
    q->SetFiltered(true);
    EXPECT_EQ(q->RecordCount(), 3);
    q->SetFiltered(false);
    ASSERT_TRUE(q->BookmarkValid(bruno));
    q->GotoBookmark(bruno);
    EXPECT_EQ(name->AsString(), "Bruno");
    q->First();
    q->Delete();
    EXPECT_EQ(q->RecordCount(), 2);

    q->CancelUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(rows(), fetched);
}

// Integers, dates and texts of a fetched row are read straight from the
// result; each must give what the same read through the row's value gives,
// for every type of column, null or not, and throw where that throws.
TEST_F(QueryTest, TypedReadsOfAFetchedRowMatchReadsThroughItsValue) {
    auto q = Query("select id, name, price, born, code, '42'::text digits, id > 1 flag, null::int nothing,"
                   " born::date born_day, 'x'::text word from item order by id");
    q->Open();
    const auto same = [](auto typed, auto viaValue, const std::string& where) {
        std::optional<decltype(viaValue())> expected, got;
        bool expectedThrows = false, gotThrows = false;
        try { expected = viaValue(); } catch (const Exception&) { expectedThrows = true; }
        try { got = typed(); } catch (const Exception&) { gotThrows = true; }
        EXPECT_EQ(gotThrows, expectedThrows) << where;
        EXPECT_EQ(got, expected) << where;
    };
    int rows = 0;
    for (q->First(); !q->Eof(); q->Next(), ++rows)
        for (int i = 0; i < q->FieldCount(); ++i) {
            const TField* f = q->Fields(i);
            const std::string where = f->FieldName() + " of row " + std::to_string(rows + 1);
            same([f] { return f->AsInteger(); }, [f] { return f->AsVariant().AsInteger(); }, where + " as integer");
            same([f] { return f->AsDateTime().value; }, [f] { return f->AsVariant().AsDateTime().value; },
                 where + " as date");
            if (f->DataType() != TFieldType::ftDate && f->DataType() != TFieldType::ftDateTime)
                same([f] { return f->AsString(); },
                     [f] { const Variant v = f->AsVariant(); return v.IsNull() ? std::string() : v.AsString(); },
                     where + " as text");
        }
    EXPECT_EQ(rows, 3);
}

TEST_F(QueryTest, AFailedApplyLeavesEveryChangePending) {
    TUpdateSQL update;
    update.InsertSQL().Add("insert into item (id, name) values (:id, :name)");
    auto q = Query("select id, name from item where id = -1");
    q->SetCachedUpdates(true);
    q->SetUpdateObject(&update);
    q->Open();
    for (int id : {60, 1}) { // 1 is taken
        q->Append();
        q->FieldByName("ID")->SetAsInteger(id);
        q->FieldByName("NAME")->SetAsString("n" + std::to_string(id));
        q->Post();
    }
    try {
        q->ApplyUpdates();
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.SqlState(), "23505");
    }
    EXPECT_TRUE(q->UpdatesPending());
    EXPECT_EQ(Committed("select count(*) from item where id = 60"), "0"); // nothing half-applied

    // Corrected, the same cache applies in full (inside a transaction that goes on after a failure).
    db.StartTransaction();
    EXPECT_THROW(q->ApplyUpdates(), EDatabaseError);
    q->Last();
    q->Edit();
    q->FieldByName("ID")->SetAsInteger(61);
    q->Post();
    q->ApplyUpdates();
    db.Commit();
    q->CommitUpdates();
    EXPECT_EQ(Committed("select string_agg(id::text, ',' order by id) from item where id > 50"), "60,61");
}

TEST_F(QueryTest, PostWritesAtOnceWithAnUpdateObjectAndIsRefusedWithout) {
    auto q = Query("select id, name from item order by id");
    q->Open();
    EXPECT_THROW(q->Edit(), EDatabaseError);
    TUpdateSQL update;
    update.ModifySQL().Add("update item set name = :name where id = :old_id");
    q->SetUpdateObject(&update);
    q->Edit();
    q->FieldByName("NAME")->SetAsString("Ana Maria");
    q->Post();
    EXPECT_EQ(Committed("select name from item where id = 1"), "Ana Maria");

    // A statement that finds no row fails and keeps the row in edit.
    testDb.Exec("delete from item where id = 2");
    q->Next();
    q->Edit();
    q->FieldByName("NAME")->SetAsString("gone");
    EXPECT_THROW(q->Post(), EDatabaseError);
    EXPECT_EQ(q->State(), TDataSetState::dsEdit);
    q->Cancel();
}

TEST_F(QueryTest, ADetailQueryFollowsItsMaster) {
    testDb.Exec("CREATE TABLE public.part (item_id integer, part text)");
    testDb.Exec("INSERT INTO public.part VALUES (1, 'a1'), (1, 'a2'), (3, 'c1')");
    auto master = Query("select id from item order by id");
    TDataSource source;
    source.SetDataSet(master.get());
    auto detail = Query("select part from part where item_id = :ID order by part");
    detail->SetDataSource(&source);
    master->Open();
    detail->Open();
    EXPECT_EQ(detail->RecordCount(), 2);
    int opens = 0;
    detail->AfterOpen = [&](TDataSet*) { ++opens; };
    master->Next();
    EXPECT_TRUE(detail->IsEmpty());
    master->Next();
    EXPECT_EQ(detail->FieldByName("PART")->AsString(), "c1");
    EXPECT_EQ(opens, 2);
    // A value given by the program wins over the master's.
    detail->ParamByName("id")->SetAsInteger(1);
    master->First();
    EXPECT_EQ(detail->RecordCount(), 2);
}

// Statements read ahead travel in one round trip; each query then opens on its
// own answer, and a failure reaches the query that asks for it, with the
// server's message, leaving the transaction and the other answers as they
// would be had each statement run alone.
TEST_F(QueryTest, StatementsReadAheadTravelTogetherAndKeepEachItsAnswerOrFailure) {
    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "in a transaction" : "autocommit");
        if (inTransaction) db.StartTransaction();
        auto ana = Query("select name from public.item where id = :ID");
        ana->ParamByName("ID")->SetAsInteger(1);
        auto falha = Query("select 1 / (id - 2) from public.item where id = :ID");
        falha->ParamByName("ID")->SetAsInteger(2);
        auto escreve = Query("update public.item set name = 'Bia' where id = 2");
        auto carla = Query("select name from public.item where id = :ID");
        carla->ParamByName("ID")->SetAsInteger(3);
        const int64_t antes = db.RoundTrips();
        {
            TReadAhead juntos(db, {ana->Statement(), falha->Statement(), escreve->Statement(), carla->Statement()});
            ana->Open();
            try {
                falha->Open();
                ADD_FAILURE() << "the failure was not raised";
            } catch (const EDatabaseError& e) {
                EXPECT_EQ(e.Message(), "division by zero");
                EXPECT_EQ(e.SqlState(), "22012");
            }
            EXPECT_FALSE(falha->Active());
            escreve->ExecSQL();
            EXPECT_EQ(escreve->RowsAffected(), 1);
            carla->Open();
            // A statement with other values asks the server.
            ana->Close();
            ana->ParamByName("ID")->SetAsInteger(2);
            ana->Open();
            EXPECT_EQ(ana->Fields(0)->AsString(), "Bia");
        }
        // In a transaction the failure costs its rollback and sending the rest again.
        EXPECT_EQ(db.RoundTrips() - antes, inTransaction ? 4 : 2);
        EXPECT_EQ(carla->Fields(0)->AsString(), "Carla");
        // The transaction went on past the failure and holds the write.
        EXPECT_EQ(db.InTransaction(), inTransaction);
        if (inTransaction) {
            EXPECT_EQ(Committed("select name from public.item where id = 2"), "Bruno");
            db.Commit();
        }
        EXPECT_EQ(Committed("select name from public.item where id = 2"), "Bia");
        testDb.Exec("update public.item set name = 'Bruno' where id = 2");
    }
    // Answers nobody asked for are dropped with their scope.
    auto ana = Query("select name from public.item where id = 1");
    { TReadAhead juntos(db, {ana->Statement()}); }
    testDb.Exec("update public.item set name = 'Ana Maria' where id = 1");
    ana->Open();
    EXPECT_EQ(ana->Fields(0)->AsString(), "Ana Maria");
}

// BEGIN and a unit's savepoint wait for the first statement and travel with
// it; a transaction that sent nothing costs no round trip.
TEST_F(QueryTest, TransactionControlTravelsWithTheNextStatement) {
    int64_t antes = db.RoundTrips();
    db.StartTransaction();
    db.RunAtomically([] {});
    db.Commit();
    EXPECT_EQ(db.RoundTrips(), antes);

    antes = db.RoundTrips();
    db.StartTransaction();
    db.RunAtomically([&] { db.Execute("update public.item set name = 'Bia' where id = 2"); });
    EXPECT_EQ(db.RoundTrips() - antes, 1);
    EXPECT_THROW(db.RunAtomically([&] {
        db.Execute("update public.item set name = 'Beto' where id = 2");
        db.Execute("select 1 / 0");
    }), EDatabaseError);
    db.Commit();
    EXPECT_EQ(Committed("select name from public.item where id = 2"), "Bia");
}

// A cached apply outside a transaction writes its rows and commits them in
// one round trip; a read kept for after that commit travels in it too and
// reads what it committed.
TEST_F(QueryTest, WritesWaitForTheCommitAndTravelWithIt) {
    TUpdateSQL update;
    update.InsertSQL().Add("insert into item (id, name) values (:id, :name)");
    // A closing line comment must not swallow what the server's check adds.
    update.ModifySQL().Add("update item set name = :name where id = :old_id -- by key");
    auto q = Query("select id, name from item order by id");
    q->SetCachedUpdates(true);
    q->SetUpdateObject(&update);
    q->Open();
    q->Edit();
    q->FieldByName("NAME")->SetAsString("Ana B.");
    q->Post();
    q->Append();
    q->FieldByName("ID")->SetAsInteger(70);
    q->FieldByName("NAME")->SetAsString("new");
    q->Post();
    auto depois = Query("select string_agg(name, ',' order by id) from item");

    const int64_t antes = db.RoundTrips();
    {
        const TReadAhead juntos(db, {depois->Statement()}, TReadAhead::kAfterNextCommit);
        q->ApplyUpdates();
        EXPECT_EQ(db.RoundTrips() - antes, 1);
        depois->Open();
        EXPECT_EQ(db.RoundTrips() - antes, 1);
    }
    EXPECT_EQ(depois->Fields(0)->AsString(), "Ana B.,Bruno,Carla,new");
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(Committed("select string_agg(name, ',' order by id) from item"), "Ana B.,Bruno,Carla,new");

    // A read kept for a commit that never comes is never sent.
    const int64_t statements = db.Statements();
    { const TReadAhead juntos(db, {depois->Statement()}, TReadAhead::kAfterNextCommit); }
    db.StartTransaction();
    db.Commit();
    EXPECT_EQ(db.Statements(), statements);
}

// A write that waited for the commit and fails stops the COMMIT: the error is
// the one the write raises alone, the whole transaction is rolled back, the
// cache stays pending and nothing read for after the commit is kept.
TEST_F(QueryTest, AWaitingWriteThatFailsStopsTheCommitWithItsOwnError) {
    struct Caso {
        const char* nome;
        const char* outroUsuario; // what another session does after the rows were read
        int id;                   // the second row's key
        const char* mensagem;
        const char* sqlState;
    };
    const Caso casos[] = {
        {"row changed by another user", "update public.item set id = 30 where id = 3", 3, kRowChangedByAnother, ""},
        {"duplicate key", "select 1", 1, "duplicate key value violates unique constraint \"item_pkey\"", "23505"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TUpdateSQL update;
        update.ModifySQL().Add("update item set id = :id, name = :name where id = :old_id");
        auto q = Query("select id, name from item where id in (2, 3) order by id");
        q->SetCachedUpdates(true);
        q->SetUpdateObject(&update);
        q->Open();
        q->Edit();
        q->FieldByName("NAME")->SetAsString("Beto");
        q->Post();
        q->Next();
        q->Edit();
        q->FieldByName("ID")->SetAsInteger(caso.id);
        q->Post();
        testDb.Exec(caso.outroUsuario);
        auto depois = Query("select name from item where id = 2");
        const TReadAhead juntos(db, {depois->Statement()}, TReadAhead::kAfterNextCommit);
        try {
            q->ApplyUpdates();
            ADD_FAILURE() << "the apply did not fail";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), caso.mensagem);
            EXPECT_EQ(e.SqlState(), caso.sqlState);
        }
        EXPECT_FALSE(db.InTransaction());
        EXPECT_TRUE(q->UpdatesPending());
        EXPECT_EQ(Committed("select name from item where id = 2"), "Bruno");
        testDb.Exec("update public.item set name = 'Bruna' where id = 2");
        depois->Open();
        EXPECT_EQ(depois->Fields(0)->AsString(), "Bruna");
        testDb.Exec("update public.item set id = 3 where id = 30; update public.item set name = 'Bruno' where id = 2");
    }
}

// A statement the work runs after a waiting write sends the write first: it
// reads the write, and a failure of the write fails there and rolls the whole
// transaction back.
TEST_F(QueryTest, AStatementAfterAWaitingWriteSendsTheWriteFirst) {
    db.StartTransaction();
    db.CommitAfter([&] {
        db.Write({"update public.item set name = 'Bia' where id = $1", {TBindValue(Variant(2))}});
        EXPECT_EQ(db.Execute("select name from public.item where id = 2")->TextValue(0, 0), "Bia");
    });
    EXPECT_EQ(Committed("select name from public.item where id = 2"), "Bia");

    db.StartTransaction();
    EXPECT_THROW(db.CommitAfter([&] {
        db.Write({"update public.item set name = 'Ana' where id = 1", {}});
        db.Write({"update public.item set name = 'Ninguém' where id = 99", {}}, TWriteCheck::kMustTouchRow);
        try {
            db.Execute("update public.item set name = 'Carol' where id = 3");
            ADD_FAILURE() << "the waiting write's failure was not raised";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), "Update failed");
            throw;
        }
    }), EDatabaseError);
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(Committed("select string_agg(name, ',' order by id) from item"), "Ana,Bia,Carla");
    // The session goes on.
    EXPECT_EQ(db.Execute("select count(*) from public.item")->IntegerValue(0, 0), 3);
}

// Two windows hold the same stored row (an order, a payable title): each saves
// what it changed through its update object. The second save is refused when
// it would overwrite what the first stored, and nothing is written; a save of
// other columns keeps the first one's, and a window's own successive saves go
// through. The columns the statement sets itself (the moment of the change)
// are never compared.
TEST_F(QueryTest, ASaveThatWouldOverwriteAnotherUsersChangeIsRefused) {
    struct Linha {
        const char* tabela;
        const char* chave;
        const char* id;
        const char* colunaA;
        const char* colunaB;
        const char* valorA;
        const char* valorB;
        const char* outroValorA; // B's value for A's column
    };
    const Linha linhas[] = {
        {"talpo_pec.ordem_compra_gado", "id_ordem_compra_gado", "9", "data_embarque", "observacao", "24/12/2026",
         "Embarque pela manhã", "26/12/2026"},
        {"talpo_fin.titulo_pagar", "sequencial_titulo_pagar", "9101", "multa", "juros_mora", "400,00", "12,50",
         "300,00"},
    };
    struct Caso {
        const char* nome;
        bool mesmaColuna;  // B changes the column A changed
        bool mesmaJanela;  // A saves twice, no other window
        bool recusado;
    };
    const Caso casos[] = {
        {"same field", true, false, true},
        {"different fields", false, false, false},
        {"the window's own second save", false, true, false},
    };
    TDatabase outra;
    outra.SetDatabaseName("Outra_Base");
    outra.Params().Add("DATABASE NAME=" + testDb.Name());
    outra.Open();
    for (const Linha& linha : linhas)
        for (const Caso& caso : casos) {
            SCOPED_TRACE(std::string(linha.tabela) + ": " + caso.nome);
            const std::string onde = std::string(" WHERE ") + linha.chave + " = " + linha.id;
            auto janela = [&](const char* alias) {
                auto q = std::make_unique<TQuery>();
                q->SetDatabaseName(alias);
                q->SQL().Add(std::string("SELECT ") + linha.chave + ", " + linha.colunaA + ", " + linha.colunaB +
                             " FROM " + linha.tabela + onde);
                auto upd = std::make_unique<TUpdateSQL>();
                upd->ModifySQL().Add(std::string("UPDATE ") + linha.tabela + " SET " + linha.colunaA + " = :" +
                                     linha.colunaA + ", " + linha.colunaB + " = :" + linha.colunaB +
                                     ", data_emissao = localtimestamp(0) WHERE " + linha.chave + " = :OLD_" +
                                     linha.chave);
                q->SetUpdateObject(upd.get());
                q->SetCachedUpdates(true);
                q->Open();
                return std::make_pair(std::move(q), std::move(upd));
            };
            auto grava = [](TQuery& q, const char* coluna, const char* valor) {
                q.Edit();
                q.FieldByName(coluna)->SetAsString(valor);
                q.Post();
                TDatabase& base = q.Database();
                base.StartTransaction();
                base.CommitAfter([&] { q.ApplyUpdates(); });
                q.CommitUpdates();
            };
            auto [a, updA] = janela("Test_Base");
            auto [b, updB] = janela("Outra_Base");
            auto lido = [&](const char* c) { return Committed(std::string("SELECT ") + c + "::text FROM " + linha.tabela + onde); };
            const std::string antes = lido(linha.colunaB);
            grava(*a, linha.colunaA, linha.valorA);
            const std::string gravadoA = lido(linha.colunaA);
            TQuery& segunda = caso.mesmaJanela ? *a : *b;
            const char* coluna = caso.mesmaColuna ? linha.colunaA : linha.colunaB;
            const char* valor = caso.mesmaColuna ? linha.outroValorA : linha.valorB;
            if (caso.recusado) {
                try {
                    grava(segunda, coluna, valor);
                    ADD_FAILURE() << "the second save went through";
                } catch (const EDatabaseError& e) {
                    EXPECT_EQ(e.Message(), kRowChangedByAnother);
                }
                EXPECT_EQ(lido(linha.colunaA), gravadoA) << "the first save is kept";
                EXPECT_EQ(lido(linha.colunaB), antes) << "nothing is written";
                // Read again, the row saves.
                segunda.CancelUpdates();
                segunda.Close();
                segunda.Open();
                grava(segunda, coluna, valor);
                EXPECT_NE(lido(linha.colunaA), gravadoA);
            } else {
                grava(segunda, coluna, valor);
                EXPECT_EQ(lido(linha.colunaA), gravadoA) << "the first save is kept";
                EXPECT_NE(lido(linha.colunaB), antes) << "the second save is stored";
            }
            testDb.Exec(std::string("UPDATE ") + linha.tabela + " SET " + linha.colunaB + " = NULL" + onde);
            testDb.Exec(std::string("UPDATE ") + linha.tabela + " SET " + linha.colunaA + " = NULL" + onde);
        }
}
