// The statements and round trips of the order's main actions, as a user does
// them: opening the order list, opening an order's detail, saving it
// unchanged, closing it from the list and approving it from the detail (then
// undoing both, so the database ends as it began). The counts do not depend on
// the machine; the time of each action is printed beside them, once for each
// delay of a wide-area link: the host's session reaches the server through a
// relay on the loopback (DelayedRelay) that holds each chunk for that delay in
// each direction. TALPO_BENCH_DELAYS_MS lists the delays, each way, in
// milliseconds (default "0,10").
//
// Needs the cluster's environment (eval "$(db/cluster env)", a TCP host) and
// its superuser: the approval confirms a password, so the actions run in a
// login role of their own (dropped at the end), on an order of their own
// (deleted at the end), in the database named by TALPO_BENCH_DB (default
// "talpo_orders_bench").

#include "bench/orders/DelayedRelay.h"
#include "purchaseorders/TF_OrdemCompra.h"
#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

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

// Each action's statements and round trips, and its time at each delay.
class Quadro {
public:
    explicit Quadro(std::vector<int> atrasos) : atrasos_(std::move(atrasos)) {}
    const std::vector<int>& Atrasos() const { return atrasos_; }

    void Anota(const char* acao, int64_t comandos, int64_t idas, double ms) {
        auto linha = std::find_if(linhas_.begin(), linhas_.end(), [&](const Linha& l) { return l.acao == acao; });
        if (linha == linhas_.end()) linha = linhas_.insert(linhas_.end(), Linha{acao, comandos, idas, {}, false});
        // The counts do not depend on the delay; one that does is a fault worth seeing.
        linha->difere = linha->difere || linha->comandos != comandos || linha->idas != idas;
        linha->ms.push_back(ms);
    }

    void Imprime() const {
        std::printf("%-20s %10s %12s", "action", "statements", "round trips");
        for (const int atraso : atrasos_) std::printf(" %18s", (std::to_string(atraso) + " ms each way").c_str());
        std::printf("\n");
        for (const Linha& l : linhas_) {
            std::printf("%-20s %10lld %12lld", l.acao.c_str(), static_cast<long long>(l.comandos),
                        static_cast<long long>(l.idas));
            for (const double ms : l.ms) std::printf(" %15.1f ms", ms);
            std::printf("%s\n", l.difere ? "  (counts differ between delays)" : "");
        }
    }

    void Contadores(benchmark::State& state) const {
        for (const Linha& l : linhas_) {
            state.counters[l.acao + "_statements"] = static_cast<double>(l.comandos);
            state.counters[l.acao + "_round_trips"] = static_cast<double>(l.idas);
        }
    }

private:
    struct Linha {
        std::string acao;
        int64_t comandos, idas;
        std::vector<double> ms;
        bool difere;
    };
    std::vector<int> atrasos_;
    std::vector<Linha> linhas_;
};

// The statements and round trips one action sent, and its time.
class Medida {
public:
    Medida(const TDatabase& db, Quadro& quadro) : db_(db), quadro_(quadro) { Inicia(); }
    void Inicia() {
        idas_ = db_.RoundTrips();
        comandos_ = db_.Statements();
        inicio_ = std::chrono::steady_clock::now();
    }
    void Relata(const char* acao) const {
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio_).count();
        quadro_.Anota(acao, db_.Statements() - comandos_, db_.RoundTrips() - idas_, ms);
    }

private:
    const TDatabase& db_;
    Quadro& quadro_;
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

    void Executa(Quadro& quadro, const std::string& ordem) {
        Medida medida(db_, quadro);
        Application->CreateForm(Application, &F_OrdemCompra);
        F_OrdemCompra->Show();
        medida.Relata("open_list");
        if (!F_OrdemCompra->MainTable->Locate("Número Ordem Compra", Variant(std::stod(ordem))))
            Fail("the bench's order is not in the list");

        // Saving closes the detail: the save lasts until the list is back.
        NoDetalhe([&](ScriptedDriver::Script& s) {
            s.Do([&](TCustomForm&) { medida.Relata("open_detail"); });
            s.Do([&](TCustomForm&) { medida.Inicia(); }).Click("B_Grava");
        }, medida, false);
        medida.Relata("save_unchanged");

        ui_.Answer(mrYes, "Deseja fechar a ordem selecionada?");
        medida.Inicia();
        Application->Click(F_OrdemCompra->SpeedButton1);
        medida.Relata("close_from_list");

        Login();
        ui_.Answer(mrYes, "Deseja aprovar a ordem selecionada?");
        NoDetalhe([&](ScriptedDriver::Script& s) {
            s.Do([&](TCustomForm&) { medida.Inicia(); }).Click("SpeedButton38");
            s.Do([&](TCustomForm&) { medida.Relata("approve_in_detail"); });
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

// The delays, each way, of TALPO_BENCH_DELAYS_MS ("0,10" when unset).
std::vector<int> Atrasos() {
    const char* lista = std::getenv("TALPO_BENCH_DELAYS_MS");
    std::istringstream texto(lista && *lista ? lista : "0,10");
    std::vector<int> atrasos;
    for (std::string item; std::getline(texto, item, ',');) {
        char* fim = nullptr;
        const long ms = std::strtol(item.c_str(), &fim, 10);
        if (item.empty() || *fim || ms < 0 || ms > 1000) Fail("TALPO_BENCH_DELAYS_MS: not a delay in ms: " + item);
        atrasos.push_back(static_cast<int>(ms));
    }
    if (atrasos.empty()) Fail("TALPO_BENCH_DELAYS_MS names no delay");
    return atrasos;
}

void BM_OrderActions(benchmark::State& state) {
    Quadro quadro(Atrasos());
    PGconn* admin = Connect("dbname=" + BenchDb());
    const std::string adminUser = PQuser(admin);
    const std::string servidor = PQhost(admin), porta = PQport(admin);
    if (servidor.empty() || servidor[0] == '/') Fail("the relay needs the cluster on a TCP host, not " + servidor);
    ApagaOrdens(admin);
    Exec(admin, std::string("DROP ROLE IF EXISTS ") + kRole);
    Exec(admin, std::string("CREATE ROLE ") + kRole + " LOGIN PASSWORD '" + kSenha + "' IN ROLE talpo_user");
    Exec(admin, std::string("insert into talpo_pec.permissao_aprovacao (codigo_empresa, usuario) values (1, upper('") +
                    kRole + "'))");
    const std::string ordem = CriaOrdem(admin);
    for (auto _ : state) {
        for (const int atraso : quadro.Atrasos()) {
            // The host's session, and the login's second one (which copies its
            // server), pass the relay; setting up and clearing up do not.
            const bench::DelayedRelay relay(servidor, porta, std::chrono::milliseconds(atraso));
            PGconn* host = Connect("host=" + relay.Host() + " port=" + std::to_string(relay.Port()) +
                                   " dbname=" + BenchDb() + " user=" + kRole + " password=" + kSenha);
            {
                Acoes acoes(host, adminUser);
                acoes.Executa(quadro, ordem);
            }
            PQfinish(host);
        }
    }
    quadro.Imprime();
    quadro.Contadores(state);
    ApagaOrdens(admin);
    Tenta(admin, std::string("DROP ROLE ") + kRole);
    PQfinish(admin);
}
BENCHMARK(BM_OrderActions)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
