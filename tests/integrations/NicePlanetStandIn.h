#pragma once
// The monitoring service as the tests meet it: a stand-in on 127.0.0.1 whose
// authentication answers a token, and the database rows that point the
// "SMGEO" API, its resources, the purchase parameters, a property and its
// rancher at it (with a password and a token of their own, so tests can
// check that neither reaches the log).

#include "tests/support/StubHttpServer.h"
#include "tests/support/TestDatabase.h"

#include <libpq-fe.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace niceplanettest {

constexpr const char* kUsuario = "monitor@frigorifico.com.br";
constexpr const char* kSenha = "S3nh@-Secreta!";
constexpr const char* kToken = "tok-8f14e45fceea167a";
constexpr const char* kCar = "MS-5001102-A1B2C3D4E5F6";
constexpr const char* kOrdem = "990500";

// Rows of the API (id 10), its resources ("/api/" and the name), the
// parameters' API, integration ids of property 301 ("F-301", link "V-301")
// and of its owner's rancher ("P-201"); property 303 has an id but its
// owner's rancher none. Order 990500 buys from property 301. Runs again
// to put the rows back.
inline std::string FixtureSQL(const std::string& url) {
    return "delete from talpo_mat.integracao_log where id_integracao_recurso in"
           "  (select id_integracao_recurso from talpo_mat.integracao_recurso where id_integracao_api = 10);"
           "delete from talpo_mat.integracao_recurso where id_integracao_api = 10;"
           "delete from talpo_mat.integracao_api where id_integracao_api = 10;"
           "insert into talpo_mat.integracao_api (id_integracao_api, nome, url, usuario, senha, dominio)"
           " values (10, 'SMGEO', '" + url + "', '" + kUsuario + "', '" + kSenha + "', 'frigorifico');"
           "insert into talpo_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure)"
           " select 100 + row_number() over (), 10, r, '/api/' || r from unnest(array['autenticacao', 'solicitacao',"
           "  'solicitacao_consulta', 'monitoramento', 'pecuarista', 'propriedade', 'vinculos', 'pecuarista_novo',"
           "  'pecuarista_editar', 'pecuarista_files_novo', 'pecuarista_files_editar', 'propriedade_nova',"
           "  'propriedade_editar', 'propriedade_files_novo', 'propriedade_files_editar', 'vinculo_novo',"
           "  'vinculo_editar', 'nfe_nova', 'nfe_editar', 'gta_nova']) r;"
           "update talpo_pec.parametro_ordem_compra_gado set niceplanet_id_api = 10, niceplanet_codigo_unidade = 'UN-01';"
           "update talpo_pec.propriedade_rural set codigo_fazenda_integracao = 'F-301', id_integracao_vinculo = 'V-301'"
           " where id_propriedade_rural = 301;"
           "update talpo_pec.propriedade_rural set codigo_fazenda_integracao = 'F-303' where id_propriedade_rural = 303;"
           "update talpo_pec.pecuarista set id_integracao = 'P-201' where id_entidade = 201;"
           "insert into talpo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_compra,"
           "  id_propriedade_rural, id_entidade_proprietario)"
           " values (990500, 1, localtimestamp(0), 301, 201) on conflict do nothing;";
}

// The stand-in service; its authentication answers the token.
class NicePlanetStandIn {
public:
    NicePlanetStandIn() { Reinicia(); }
    // Forgets the requests and answers the authentication again.
    void Reinicia() {
        server.ClearRequests();
        server.On("POST", "/api/autenticacao",
                  testsupport::StubResponse{.body = std::string(R"({"message":"Autenticado","X-Token":")") + kToken + "\"}",
                                            .contentType = "application/json"});
    }
    testsupport::StubHttpServer server;
};

// A bound on the wait for a call of the client: when the scope it guards has
// not ended within the bound, the test program stops with a message instead
// of hanging, since a client caught in a loop never comes back to fail an
// expectation. It guards against a hang and measures nothing: the bound lies
// far beyond any exchange with the stand-in.
class LimiteDeEspera {
public:
    explicit LimiteDeEspera(std::string espera, std::chrono::seconds limite = std::chrono::seconds(60))
        : vigia_([this, espera = std::move(espera), limite] {
              std::unique_lock lock(mutex_);
              if (!fim_.wait_for(lock, limite, [this] { return terminou_; })) {
                  std::fprintf(stderr, "%s never came back (waited %llds)\n", espera.c_str(),
                               static_cast<long long>(limite.count()));
                  std::_Exit(EXIT_FAILURE);
              }
          }) {}
    ~LimiteDeEspera() {
        {
            std::lock_guard lock(mutex_);
            terminou_ = true;
        }
        fim_.notify_one();
        vigia_.join();
    }
    LimiteDeEspera(const LimiteDeEspera&) = delete;
    LimiteDeEspera& operator=(const LimiteDeEspera&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable fim_;
    bool terminou_ = false;
    std::thread vigia_; // last: it starts once the members above exist
};

// Every row of a query, each column as text ("" for null).
inline std::vector<std::vector<std::string>> Linhas(const testsupport::TestDatabase& db, const std::string& sql) {
    auto conn = db.Connect();
    PGresult* r = PQexec(conn.get(), sql.c_str());
    std::vector<std::vector<std::string>> linhas;
    for (int i = 0; i < PQntuples(r); ++i) {
        std::vector<std::string> linha;
        for (int j = 0; j < PQnfields(r); ++j) linha.emplace_back(PQgetisnull(r, i, j) ? "" : PQgetvalue(r, i, j));
        linhas.push_back(std::move(linha));
    }
    PQclear(r);
    return linhas;
}

} // namespace niceplanettest
