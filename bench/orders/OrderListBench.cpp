// Opening the order list on a database with many orders (made by
// bench/orders/generate NAME), and refreshing it on another base date. The
// list reads only the orders of its line within 14 days of the base date:
// the counters give the rows read against the orders stored.
//
// Needs the cluster's environment (eval "$(db/cluster env)"); runs on the
// database named by TALPO_BENCH_DB (default "talpo_orders_bench").

#include "platform/core/DateTime.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Forms.h"
#include "platform/ui/cxControls.h"
#include "purchaseorders/TF_OrdemCompra.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace platform;

namespace {

PGconn* Connection() {
    static PGconn* conn = [] {
        const char* name = std::getenv("TALPO_BENCH_DB");
        const std::string info = std::string("dbname=") + (name && *name ? name : "talpo_orders_bench");
        PGconn* c = PQconnectdb(info.c_str());
        if (PQstatus(c) != CONNECTION_OK) {
            std::fprintf(stderr, "cannot connect: %s", PQerrorMessage(c));
            std::exit(1);
        }
        return c;
    }();
    return conn;
}

TDatabase& AttachDatabase() {
    static TDatabase* db = [] {
        auto* d = new TDatabase();
        d->SetDatabaseName("Data_Base");
        d->AttachHandle(Connection());
        return d;
    }();
    return *db;
}

// What one action cost on average: the round trips and statements it sent,
// and the time per row read.
class Consumo {
public:
    explicit Consumo(const TDatabase& db)
        : db_(db), idas_(db.RoundTrips()), comandos_(db.Statements()), inicio_(std::chrono::steady_clock::now()) {}
    void Relata(benchmark::State& state, double rows) const {
        const double n = static_cast<double>(state.iterations());
        if (n == 0) return;
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - inicio_).count();
        state.counters["rows_read"] = rows;
        state.counters["us_per_row"] = rows > 0 ? us / n / rows : 0;
        state.counters["round_trips"] = static_cast<double>(db_.RoundTrips() - idas_) / n;
        state.counters["statements"] = static_cast<double>(db_.Statements() - comandos_) / n;
    }

private:
    const TDatabase& db_;
    int64_t idas_, comandos_;
    std::chrono::steady_clock::time_point inicio_;
};

double StoredOrders() {
    PGresult* r = PQexec(Connection(), "select count(*) from talpo_pec.ordem_compra_gado");
    const double n = PQresultStatus(r) == PGRES_TUPLES_OK ? std::atof(PQgetvalue(r, 0, 0)) : 0;
    PQclear(r);
    return n;
}

void ReportFailures() {
    Application->OnException = [](TComponent*, const Exception& e) {
        std::fprintf(stderr, "order list failed: %s\n", e.Message().c_str());
        std::exit(1);
    };
}

// Creating the window and showing it: rights, lines, parameters, permission
// and the first refresh around the server's date.
void BM_OpenOrderList(benchmark::State& state) {
    TDatabase& db = AttachDatabase();
    ReportFailures();
    double rows = 0;
    const Consumo consumo(db);
    for (auto _ : state) {
        Application->CreateForm(Application, &F_OrdemCompra);
        F_OrdemCompra->Show();
        rows = F_OrdemCompra->MainTable->RecordCount();
        FreeAndNil(F_OrdemCompra);
    }
    consumo.Relata(state, rows);
    state.counters["orders_stored"] = StoredOrders();
}
BENCHMARK(BM_OpenOrderList)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// A refresh (Localiza) on a base date a week further each time.
void BM_RefreshOrderList(benchmark::State& state) {
    TDatabase& db = AttachDatabase();
    ReportFailures();
    Application->CreateForm(Application, &F_OrdemCompra);
    F_OrdemCompra->Show();
    const TDateTime start = F_OrdemCompra->DataBase();
    int week = 0;
    double rows = 0;
    const Consumo consumo(db);
    for (auto _ : state) {
        F_OrdemCompra->cxDatePeriodo->SetDate(IncDay(start, 7 * (week++ % 20) - 70));
        F_OrdemCompra->B_LocalizaClick(F_OrdemCompra->B_Localiza);
        rows = F_OrdemCompra->MainTable->RecordCount();
    }
    consumo.Relata(state, rows);
    FreeAndNil(F_OrdemCompra);
}
BENCHMARK(BM_RefreshOrderList)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// The floor under both: the list's rows, already made by the same statement,
// shipped from a plain table in the list's order through raw libpq. No
// statement that returns these rows, columns and values can come back faster.
void BM_ShipListRows(benchmark::State& state) {
    TDatabase& db = AttachDatabase();
    ReportFailures();
    Application->CreateForm(Application, &F_OrdemCompra);
    F_OrdemCompra->Show();
    TQuery made;
    made.SetDatabaseName(db.DatabaseName());
    made.SQL().Add("create temp table lista_feita as " + F_OrdemCompra->MainTable->SQL().Text());
    made.Params().AssignValues(F_OrdemCompra->MainTable->Params());
    made.ExecSQL();
    const double rows = F_OrdemCompra->MainTable->RecordCount();
    FreeAndNil(F_OrdemCompra);
    const auto inicio = std::chrono::steady_clock::now();
    for (auto _ : state) {
        PGresult* r = PQexec(Connection(), "select * from lista_feita order by \"Data Abate\", id_ordem_compra_gado");
        if (PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) != static_cast<int>(rows)) {
            std::fprintf(stderr, "shipping the list failed: %s\n", PQresultErrorMessage(r));
            std::exit(1);
        }
        PQclear(r);
    }
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - inicio).count();
    state.counters["rows_read"] = rows;
    state.counters["us_per_row"] = rows > 0 && state.iterations() > 0 ? us / static_cast<double>(state.iterations()) / rows : 0;
    PQclear(PQexec(Connection(), "drop table lista_feita"));
}
BENCHMARK(BM_ShipListRows)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
