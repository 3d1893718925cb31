// Fetching 100,000 rows through TQuery and through raw libpq, walking every
// field of every row as typed values; and the cost of a statement inside a
// transaction (savepoint in one pipelined round trip against three trips).
//
// Needs the cluster's environment (eval "$(db/cluster env)"); runs on the
// database named by TALPO_BENCH_DB (default "postgres") and leaves nothing
// behind (temporary tables only).

#include "platform/data/Database.h"
#include "platform/data/Query.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

using namespace platform;

namespace {

constexpr int kRows = 100000;

PGconn* Connection() {
    static PGconn* conn = [] {
        const char* name = std::getenv("TALPO_BENCH_DB");
        const std::string info = std::string("dbname=") + (name && *name ? name : "postgres");
        PGconn* c = PQconnectdb(info.c_str());
        if (PQstatus(c) != CONNECTION_OK) {
            std::fprintf(stderr, "cannot connect: %s", PQerrorMessage(c));
            std::exit(1);
        }
        PQclear(PQexec(c, "CREATE TEMP TABLE bench_rows AS SELECT g AS id, 'name number ' || g AS name,"
                          " (g * 1.25)::numeric(12,2) AS price,"
                          " timestamp '2024-01-01' + g * interval '1 minute' AS born"
                          " FROM generate_series(1, 100000) g"));
        PQclear(PQexec(c, "CREATE TEMP TABLE bench_writes (id integer)"));
        return c;
    }();
    return conn;
}

TDatabase& Database() {
    static TDatabase* db = [] {
        auto* d = new TDatabase();
        d->SetDatabaseName("Bench_Base");
        d->AttachHandle(Connection());
        return d;
    }();
    return *db;
}

const char* const kFetch = "select id, name, price, born from bench_rows";

// A timestamp's text ("yyyy-mm-dd hh:mm:ss") as days and a fraction of a day,
// as a caller that computes with dates needs it.
double DayValue(const char* s) {
    const auto digits = [s](int at, int count) {
        int v = 0;
        for (int i = 0; i < count; ++i) v = v * 10 + (s[at + i] - '0');
        return v;
    };
    const int month = digits(5, 2);
    const int year = digits(0, 4) - (month <= 2 ? 1 : 0);
    const int era = year / 400, yearOfEra = year - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + digits(8, 2) - 1;
    const int days = era * 146097 + yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return days + (digits(11, 2) * 3600 + digits(14, 2) * 60 + digits(17, 2)) / 86400.0;
}

// What a caller of raw libpq does to use the values: numbers and dates parsed,
// texts copied.
double WalkRaw() {
    PGresult* r = PQexecParams(Connection(), kFetch, 0, nullptr, nullptr, nullptr, nullptr, 0);
    double sum = 0;
    const int rows = PQntuples(r);
    for (int i = 0; i < rows; ++i) {
        const char* id = PQgetvalue(r, i, 0);
        long long n = 0;
        std::from_chars(id, id + PQgetlength(r, i, 0), n);
        const std::string name(PQgetvalue(r, i, 1), static_cast<size_t>(PQgetlength(r, i, 1)));
        const char* price = PQgetvalue(r, i, 2);
        double p = 0;
        std::from_chars(price, price + PQgetlength(r, i, 2), p);
        sum += static_cast<double>(n) + static_cast<double>(name.size()) + p + DayValue(PQgetvalue(r, i, 3));
    }
    PQclear(r);
    return sum;
}

double WalkQuery() {
    TQuery q;
    q.SetDatabaseName("bench_base");
    q.SQL().Add(kFetch);
    q.Open();
    double sum = 0;
    TField* id = q.Fields(0);
    TField* name = q.Fields(1);
    TField* price = q.Fields(2);
    TField* born = q.Fields(3);
    for (q.First(); !q.Eof(); q.Next())
        sum += static_cast<double>(id->AsInteger()) + static_cast<double>(name->AsString().size()) +
               price->AsFloat() + born->AsDateTime().value;
    return sum;
}

void BM_FetchRawLibpq(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(WalkRaw());
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FetchRawLibpq)->Unit(benchmark::kMillisecond);

void BM_FetchTQuery(benchmark::State& state) {
    Database();
    for (auto _ : state) benchmark::DoNotOptimize(WalkQuery());
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FetchTQuery)->Unit(benchmark::kMillisecond);

// One INSERT inside an open transaction through the layer: SAVEPOINT,
// statement and RELEASE pipelined in one round trip.
void BM_StatementInTransactionPipelined(benchmark::State& state) {
    TDatabase& db = Database();
    db.StartTransaction();
    for (auto _ : state) db.Execute("insert into bench_writes values ($1)", std::vector<Variant>{1});
    db.Rollback();
}
BENCHMARK(BM_StatementInTransactionPipelined)->Unit(benchmark::kMicrosecond);

// The same with three separate round trips, for comparison.
void BM_StatementInTransactionThreeTrips(benchmark::State& state) {
    PGconn* c = Connection();
    PQclear(PQexec(c, "BEGIN"));
    const char* one = "1";
    for (auto _ : state) {
        PQclear(PQexec(c, "SAVEPOINT s"));
        PQclear(PQexecParams(c, "insert into bench_writes values ($1::int)", 1, nullptr, &one, nullptr, nullptr, 0));
        PQclear(PQexec(c, "RELEASE SAVEPOINT s"));
    }
    PQclear(PQexec(c, "ROLLBACK"));
}
BENCHMARK(BM_StatementInTransactionThreeTrips)->Unit(benchmark::kMicrosecond);

// Autocommit, no savepoint: the floor.
void BM_StatementAutocommit(benchmark::State& state) {
    TDatabase& db = Database();
    for (auto _ : state) db.Execute("insert into bench_writes values ($1)", std::vector<Variant>{1});
}
BENCHMARK(BM_StatementAutocommit)->Unit(benchmark::kMicrosecond);

// Scanning a statement's text for thousands of distinct :NAME parameters:
// linear in the text (each name is looked up once, by hash).
void BM_ParseSQLParams(benchmark::State& state) {
    std::string sql = "insert into t values (";
    for (int64_t i = 0; i < state.range(0); ++i) sql += (i ? ", :p" : ":p") + std::to_string(i);
    sql += ")";
    for (auto _ : state) benchmark::DoNotOptimize(ParseSQLParams(sql));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseSQLParams)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oN);

// Walking the numeric column as exact decimals, summed exactly.
void BM_FetchTQueryDecimalSum(benchmark::State& state) {
    Database();
    for (auto _ : state) {
        TQuery q;
        q.SetDatabaseName("bench_base");
        q.SQL().Add(kFetch);
        q.Open();
        Decimal sum;
        TField* price = q.Fields(2);
        for (q.First(); !q.Eof(); q.Next()) sum += price->AsDecimal();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FetchTQueryDecimalSum)->Unit(benchmark::kMillisecond);

// Bytes held on the heap (small blocks and mapped ones).
double HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// What the 100,000 fetched rows hold while open, per row: the raw result
// alone, and the open TQuery (its result plus whatever it keeps per row).
double RawBytesPerRow() {
    const double before = HeapInUse();
    PGresult* r = PQexecParams(Connection(), kFetch, 0, nullptr, nullptr, nullptr, nullptr, 0);
    const double held = HeapInUse() - before;
    PQclear(r);
    return held / kRows;
}

double QueryBytesPerRow() {
    const double before = HeapInUse();
    TQuery q;
    q.SetDatabaseName("bench_base");
    q.SQL().Add(kFetch);
    q.Open();
    return (HeapInUse() - before) / kRows;
}

// Raw libpq and TQuery taking turns, best of each: a machine busy with
// other work slows both alike, so the ratio holds better than two series.
// Wall time includes the server's work and the wire, which are the same for
// both; the client's CPU time is what the layer itself adds, and other load
// disturbs it less.
struct Times {
    double raw = 1e100;
    double query = 1e100;
};

struct BestTimes {
    Times wall;
    Times cpu;
};

double CpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void Measure(double (*walk)(), double& bestWall, double& bestCpu) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuMilliseconds();
    benchmark::DoNotOptimize(walk());
    bestCpu = std::min(bestCpu, CpuMilliseconds() - cpuStart);
    bestWall = std::min(bestWall,
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
}

BestTimes BestOfAlternating(int runs) {
    BestTimes best;
    for (int i = 0; i < runs; ++i) {
        Measure(WalkRaw, best.wall.raw, best.cpu.raw);
        Measure(WalkQuery, best.wall.query, best.cpu.query);
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Database();
    const int runs = 15;
    const BestTimes best = BestOfAlternating(runs);
    std::printf("fetch and walk %d rows, best of %d taking turns: raw libpq %.1f ms, TQuery %.1f ms, ratio %.2fx;"
                " client CPU: raw libpq %.1f ms, TQuery %.1f ms, ratio %.2fx;"
                " bytes per row held: TQuery %.0f, raw libpq result %.0f\n",
                kRows, runs, best.wall.raw, best.wall.query, best.wall.query / best.wall.raw, best.cpu.raw,
                best.cpu.query, best.cpu.query / best.cpu.raw, QueryBytesPerRow(), RawBytesPerRow());
    benchmark::Shutdown();
    return 0;
}
