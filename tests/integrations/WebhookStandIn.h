#pragma once
// The webhook API as the tests meet it: a stand-in HTTP server on 127.0.0.1
// that answers the service path of the approved-order resource with one of
// the answer kinds below, and a test database whose integration tables point
// at it (with a user and password of its own, so tests can check that no
// credential reaches the log).

#include "platform/core/StringList.h"
#include "platform/data/Database.h"
#include "tests/support/StubHttpServer.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <chrono>
#include <string>
#include <vector>

namespace webhooktest {

// The answers a webhook can give.
enum class Resposta {
    Ok,                  // 200 {"status":"OK","message":...}
    OkComMensagem,       // 200 {"status":"OK","mensagem":...}
    Erro,                // 200 {"status":"Erro","message":"Pedido recusado pelo ERP"}
    SemCampos,           // 200 a JSON object without status and message
    Malformado,          // 200 text that names status and message but is no JSON
    Proibido,            // 403 with an empty body
    ErroServidorComErro, // 500 whose body speaks of an "Erro"
    ErroServidorSemErro, // 500 whose body does not
    NaoProcessavel,      // 422, a status outside the log's known ranges
    Lento,               // answers OK only after 5 seconds
};

inline testsupport::StubResponse RespostaDoWebhook(Resposta resposta) {
    const std::string json = "application/json";
    switch (resposta) {
    case Resposta::Ok: return {.status = 200, .body = R"({"status":"OK","message":"Recebido"})", .contentType = json};
    case Resposta::OkComMensagem:
        return {.status = 200, .body = R"({"status":"OK","mensagem":"Recebido"})", .contentType = json};
    case Resposta::Erro:
        return {.status = 200, .body = R"({"status":"Erro","message":"Pedido recusado pelo ERP"})", .contentType = json};
    case Resposta::SemCampos: return {.status = 200, .body = R"({"resultado":"gravado"})", .contentType = json};
    case Resposta::Malformado: return {.status = 200, .body = R"({"status":"OK","message":)", .contentType = json};
    case Resposta::Proibido: return {.status = 403, .body = ""};
    case Resposta::ErroServidorComErro: return {.status = 500, .body = "Erro interno: banco indisponível"};
    case Resposta::ErroServidorSemErro: return {.status = 500, .body = "Internal failure"};
    case Resposta::NaoProcessavel: return {.status = 422, .body = "Unprocessable"};
    case Resposta::Lento:
        return {.status = 200,
                .body = R"({"status":"OK","message":"Recebido"})",
                .contentType = json,
                .delay = std::chrono::milliseconds(5000)};
    }
    return {};
}

constexpr const char* kServico = "api/ordemcompraanimais";
constexpr const char* kUsuario = "erp-webhook";
constexpr const char* kSenha = "s3nh@-Secreta";

class WebhookStandIn {
public:
    testsupport::StubHttpServer server;

    void Responde(Resposta resposta) {
        for (const char* method : {"POST", "PUT", "DELETE"})
            server.On(method, std::string("/") + kServico, RespostaDoWebhook(resposta));
    }
};

// A test database whose webhook API points at the stand-in, the host's
// session attached as "Data_Base", and the session parameters of the
// connection's own session.
class WebhookDatabase {
public:
    testsupport::TestDatabase db;
    testsupport::PgConnPtr hostConnection = db.Connect();
    platform::TDatabase host;
    platform::TStringList params;

    explicit WebhookDatabase(const std::string& apiUrl) {
        host.SetDatabaseName("Data_Base");
        host.AttachHandle(hostConnection.get());
        params.SetValue("SERVER NAME", "dbname=" + db.Name());
        params.SetValue("USER NAME", PQuser(hostConnection.get()));
        params.SetValue("DEFAULT COMPANY", "1");
        SetApiUrl(apiUrl);
    }

    void SetApiUrl(const std::string& url) const {
        db.Exec("UPDATE talpo_mat.integracao_api SET url = " + (url.empty() ? "NULL" : "'" + url + "'") +
                ", usuario = ' " + kUsuario + " ', senha = '" + kSenha + "' WHERE nome = 'KestrovaWebhooks'");
    }

    // Rows of a query as texts ("" for null), on a connection of its own.
    std::vector<std::vector<std::string>> Rows(const std::string& sql) const {
        auto conn = db.Connect();
        PGresult* res = PQexec(conn.get(), sql.c_str());
        std::vector<std::vector<std::string>> rows;
        if (PQresultStatus(res) != PGRES_TUPLES_OK) {
            ADD_FAILURE() << PQresultErrorMessage(res);
        } else {
            for (int r = 0; r < PQntuples(res); ++r) {
                rows.emplace_back();
                for (int c = 0; c < PQnfields(res); ++c) rows.back().emplace_back(PQgetvalue(res, r, c));
            }
        }
        PQclear(res);
        return rows;
    }
};

} // namespace webhooktest
