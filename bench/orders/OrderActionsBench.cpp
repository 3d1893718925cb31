// The statements and round trips of the order's main actions, as a user does
// them: opening the order list, opening an order's detail, saving it
// unchanged, closing it from the list and approving it from the detail (then
// undoing both, so the database ends as it began). The counts do not depend on
// the machine; the time of each action is printed beside them.
//
// Needs the cluster's environment (eval "$(db/cluster env)") and its
// superuser: the approval confirms a password, so the actions run in a login
// role of their own (dropped at the end), on an order of their own (deleted at
// the end), in the database named by TALPO_BENCH_DB (default
// "talpo_orders_bench").

#include "purchaseorders/TF_OrdemCompra.h"
#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

using namespace platform;

namespace {

const char* const kRole = "bench_aprovador";
const char* const kSenha = "bench-aprovador";
// The note on the bench's own order, by which a run finds what an interrupted one left.
const char* const kMarca = "bench_order_actions";

std::string BenchDb() {
    const char* name = std::getenv("TALPO_BENCH_DB");
    return name && *name ? name : "talpo_orders_bench";
}

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "order actions failed: %s\n", what.c_str());
    std::exit(1);
}

PGconn* Connect(const std::string& info) {
    PGconn* c = PQconnectdb(info.c_str());
    if (PQstatus(c) != CONNECTION_OK) Fail(std::string("cannot connect: ") + PQerrorMessage(c));
    return c;
}

std::string Exec(PGconn* c, const std::string& sql) {
    PGresult* r = PQexec(c, sql.c_str());
    const ExecStatusType status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const std::string error = PQresultErrorMessage(r);
        PQclear(r);
        Fail(error + sql);
    }
    std::string value = PQntuples(r) > 0 && !PQgetisnull(r, 0, 0) ? PQgetvalue(r, 0, 0) : "";
    PQclear(r);
    return value;
}

// A pending order of company 1, line 1, slaughtered today, of a demo rancher:
// one item and one payment term of 100 %, so that it can be closed.
std::string CriaOrdem(PGconn* admin) {
    const std::string id = Exec(admin, "select nextval('talpo_pec.sq_ordem_compra_gado')");
    Exec(admin, "INSERT INTO talpo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao,"
                " data_compra, data_emissao, data_embarque, data_abate, id_entidade_proprietario,"
                " id_propriedade_rural, tipo_abate, id_destino_abate, peso_morto, pesar_balanca, funrural_livre,"
                " situacao, usuario, cabeca, observacao) VALUES (" + id + ", 1, 1, current_date, localtimestamp(0),"
                " current_date, current_date, 201, 301, 'P', 1, 1, 0, 1, 'PE', 'COMPRADOR', 3, '" + kMarca + "')");
    Exec(admin, "INSERT INTO talpo_pec.item_ordem_compra_gado (id_ordem_compra_gado, id_especie_gado, id_raca,"
                " quantidade, peso_medio, valor_arroba) VALUES (" + id + ", 1, 1, 3, 1.1, 2.05)");
    Exec(admin, "INSERT INTO talpo_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado, codigo_forma_pagamento,"
                " porcentagem, data, sequencial_especie_titulo) VALUES (" + id + ", 1, 100, current_date + 30, 1)");
    return id;
}

// Clearing up says what it could not do and goes on.
void Tenta(PGconn* c, const std::string& sql) {
    PGresult* r = PQexec(c, sql.c_str());
    if (PQresultStatus(r) != PGRES_COMMAND_OK) std::fprintf(stderr, "not cleared: %s", PQresultErrorMessage(r));
    PQclear(r);
}

void ApagaOrdens(PGconn* admin) {
    const std::string ordens = std::string("id_ordem_compra_gado in (select id_ordem_compra_gado from "
                                           "talpo_pec.ordem_compra_gado where observacao = '") + kMarca + "')";
    for (const char* tabela : {"talpo_pec.historico_aprovacao_compra", "talpo_pec.modifica_oc_item",
                               "talpo_pec.modifica_oc_prazo", "talpo_pec.modifica_oc",
                               "talpo_pec.forma_pagamento_ordem_compra", "talpo_pec.item_ordem_compra_gado",
                               "talpo_pec.ordem_compra_gado"})
        Tenta(admin, std::string("delete from ") + tabela + " where " + ordens);
    Tenta(admin, std::string("delete from talpo_pec.permissao_aprovacao where usuario = upper('") + kRole + "')");
}

// The statements and round trips one action sent, and its time.
class Medida {
public:
    explicit Medida(const TDatabase& db) : db_(db) { Inicia(); }
    void Inicia() {
        idas_ = db_.RoundTrips();
        comandos_ = db_.Statements();
        inicio_ = std::chrono::steady_clock::now();
    }
    void Relata(benchmark::State& state, const char* acao) const {
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio_).count();
        const int64_t idas = db_.RoundTrips() - idas_;
        const int64_t comandos = db_.Statements() - comandos_;
        std::printf("%-22s statements %4lld, round trips %4lld, %8.1f ms\n", acao, static_cast<long long>(comandos),
                    static_cast<long long>(idas), ms);
        state.counters[std::string(acao) + "_statements"] = static_cast<double>(comandos);
        state.counters[std::string(acao) + "_round_trips"] = static_cast<double>(idas);
    }

private:
    const TDatabase& db_;
    int64_t idas_ = 0, comandos_ = 0;
    std::chrono::steady_clock::time_point inicio_;
};

class Acoes {
public:
    Acoes(PGconn* host, const std::string& adminUser) {
        ui_.OnFailure = [](const std::string& m) { Fail("ui: " + m); };
        Application->OnException = [](TComponent*, const Exception& e) { Fail(e.Message()); };
        db_.SetDatabaseName("Data_Base");
        db_.AttachHandle(host);
        db_.Params().SetValue("SERVER NAME", "dbname=" + BenchDb());
        db_.Params().SetValue("USER NAME", adminUser);
        db_.Params().SetValue("DEFAULT COMPANY", "1");
        ordemcompradetalhe::Instala();
    }
    ~Acoes() {
        Application->FreeOwnedComponents();
        DetalheOrdemCompra = nullptr;
        ui_.Finish();
        db_.DetachHandle();
    }

    void Executa(benchmark::State& state, const std::string& ordem) {
        Medida medida(db_);
        Application->CreateForm(Application, &F_OrdemCompra);
        F_OrdemCompra->Show();
        medida.Relata(state, "open_list");
        if (!F_OrdemCompra->MainTable->Locate("Número Ordem Compra", Variant(std::stod(ordem))))
            Fail("the bench's order is not in the list");

        // Saving closes the detail: the save lasts until the list is back.
        NoDetalhe([&](ScriptedDriver::Script& s) {
            s.Do([&](TCustomForm&) { medida.Relata(state, "open_detail"); });
            s.Do([&](TCustomForm&) { medida.Inicia(); }).Click("B_Grava");
        }, medida, false);
        medida.Relata(state, "save_unchanged");

        ui_.Answer(mrYes, "Deseja fechar a ordem selecionada?");
        medida.Inicia();
        Application->Click(F_OrdemCompra->SpeedButton1);
        medida.Relata(state, "close_from_list");

        Login();
        ui_.Answer(mrYes, "Deseja aprovar a ordem selecionada?");
        NoDetalhe([&](ScriptedDriver::Script& s) {
            s.Do([&](TCustomForm&) { medida.Inicia(); }).Click("SpeedButton38");
            s.Do([&](TCustomForm&) { medida.Relata(state, "approve_in_detail"); });
        }, medida);

        // Back to where it began.
        Login();
        ui_.Answer(mrYes, "Deseja desfazer aprovação?");
        NoDetalhe([](ScriptedDriver::Script& s) { s.Click("SpeedButton38"); }, medida);
        ui_.Answer(mrYes, "Deseja desfazer o fechamento?");
        NoDetalhe([](ScriptedDriver::Script& s) { s.Click("SpeedButton25"); }, medida);
        FreeAndNil(F_OrdemCompra);
    }

private:
    // The list's current order opened for change; leaves it with Sair unless
    // `during` closes it.
    void NoDetalhe(const std::function<void(ScriptedDriver::Script&)>& during, Medida& medida, bool sai = true) {
        ScriptedDriver::Script& script = ui_.When("TF_OrdemCompraDetalhe");
        during(script);
        if (sai) {
            script.Do([](TCustomForm& f) {
                auto& d = static_cast<TF_OrdemCompraDetalhe&>(f);
                if (d.MainTable->State() != TDataSetState::dsBrowse) d.MainTable->Cancel();
            });
            script.Click("B_Sair");
        }
        medida.Inicia();
        Application->Click(F_OrdemCompra->B_Altera);
    }
    void Login() { ui_.When("TF_LoginOrdemCompra").Type("Edit2", kSenha).Click("B_Ok"); }

    TDatabase db_;
    ScriptedDriver ui_;
};

void BM_OrderActions(benchmark::State& state) {
    PGconn* admin = Connect("dbname=" + BenchDb());
    const std::string adminUser = PQuser(admin);
    ApagaOrdens(admin);
    Exec(admin, std::string("DROP ROLE IF EXISTS ") + kRole);
    Exec(admin, std::string("CREATE ROLE ") + kRole + " LOGIN PASSWORD '" + kSenha + "' IN ROLE talpo_user");
    Exec(admin, std::string("insert into talpo_pec.permissao_aprovacao (codigo_empresa, usuario) values (1, upper('") +
                    kRole + "'))");
    const std::string ordem = CriaOrdem(admin);
    PGconn* host = Connect("dbname=" + BenchDb() + " user=" + kRole + " password=" + kSenha);
    for (auto _ : state) {
        Acoes acoes(host, adminUser);
        acoes.Executa(state, ordem);
    }
    PQfinish(host);
    ApagaOrdens(admin);
    Tenta(admin, std::string("DROP ROLE ") + kRole);
    PQfinish(admin);
}
BENCHMARK(BM_OrderActions)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
