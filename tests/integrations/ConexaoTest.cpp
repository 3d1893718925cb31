// The integration connection against a stand-in webhook and a real test
// database: answers and their outcomes, the log chain, the own session.

#include "integrations/TConexao.h"
#include "platform/data/Database.h"
#include "platform/net/Http.h"
#include "platform/ui/Forms.h"
#include "tests/integrations/WebhookStandIn.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace {

using integrations::TConexao;
using nlohmann::ordered_json;
using webhooktest::Resposta;

constexpr const char* kApi = "KestrovaWebhooks";
constexpr const char* kForaDoPadrao =
    "Atenção Json fora do padrão esperado pelo Kestrova ERP! Campos esperados: status e message, por favor verifique!";

const ordered_json kDocumento = {{"documento", "OrdemCompraAnimais"}, {"operacao", "insert"}, {"id_integracao", 42}};

class ConexaoTest : public ::testing::Test {
protected:
    webhooktest::WebhookStandIn webhook;
    webhooktest::WebhookDatabase base{webhook.server.BaseUrl() + "/"};

    struct Resultado {
        std::string texto;    // the result, or the raised text
        bool levantou = false; // whether it raised
        int statusCode = -1;
    };

    Resultado Envia(const std::string& operacao, const std::string& jsonRetorno, const std::string& chave = "42",
                    const std::string& metodoLog = "I", std::chrono::milliseconds readTimeout = TConexao::kReadTimeout) {
        TConexao conexao(nullptr, base.params);
        conexao.ConnectTimeout = std::chrono::milliseconds(2000);
        conexao.ReadTimeout = readTimeout;
        Resultado resultado;
        try {
            resultado.texto = conexao.RequestJson(kApi, operacao, webhooktest::kServico, chave, kDocumento,
                                                  resultado.statusCode, metodoLog, jsonRetorno);
        } catch (const platform::Exception& e) {
            resultado.texto = e.Message();
            resultado.levantou = true;
        }
        return resultado;
    }

    // situacao, resolve_integracao, identificador, chave, json_retorno, mensagem_retorno, id_resolve_integracao
    std::vector<std::vector<std::string>> Log() const {
        return base.Rows("SELECT situacao, resolve_integracao, identificador, chave, json_retorno, mensagem_retorno,"
                         "       coalesce(id_resolve_integracao::text, ''), id_integracao_log, json_envio, timestamp_log"
                         "  FROM talpo_mat.integracao_log ORDER BY id_integracao_log");
    }
    std::string UltimaMensagem() const {
        return base.db.Scalar("SELECT ultima_mensagem FROM talpo_mat.integracao_recurso WHERE id_integracao_recurso = 1");
    }
    void LimpaLog() const {
        base.db.Exec("DELETE FROM talpo_mat.integracao_log;"
                     "UPDATE talpo_mat.integracao_recurso SET ultima_mensagem = NULL, ponteiro_integracao = NULL");
    }
};

std::string ErroJson(const std::string& mensagem) {
    return ordered_json{{"errorCode", "404"}, {"status", "Erro"}, {"message", mensagem}}.dump();
}

TEST_F(ConexaoTest, EveryAnswerKindMapsToItsOutcomeAndLogRows) {
    struct LinhaLog {
        std::string situacao;
        std::string resolve;
    };
    struct Caso {
        Resposta resposta;
        std::string jsonRetorno;
        std::string resultado;
        bool levanta;
        std::vector<LinhaLog> log;
        std::string ultimaMensagem;
    };
    const std::string concluida = "Integração Concluida", cliente = "Integração Pendente (Cliente)";
    const std::string pendencias = "Integração com pendências";
    const std::vector<Caso> casos = {
        {Resposta::Ok, "N", "OK", false, {{concluida, "0"}}, "Integração OK"},
        {Resposta::Ok, "S", R"({"status":"OK","message":"Recebido"})", false, {{concluida, "0"}}, "Integração OK"},
        {Resposta::OkComMensagem, "N", "OK", false, {{concluida, "0"}}, "Integração OK"},
        {Resposta::OkComMensagem, "S", R"({"status":"OK","message":"Recebido"})", false, {{concluida, "0"}},
         "Integração OK"},
        // A refused order: a settled row with the HTTP code, then a pending one with 404.
        {Resposta::Erro, "N", "Pedido recusado pelo ERP", true, {{concluida, "0"}, {cliente, "1"}}, pendencias},
        {Resposta::Erro, "S", R"({"status":"Erro","message":"Pedido recusado pelo ERP"})", false, {{concluida, "0"}},
         "Integração OK"},
        {Resposta::SemCampos, "N", kForaDoPadrao, true, {{cliente, "1"}}, pendencias},
        // Words "status" and "message" in a text that is no JSON: the system's own message.
        {Resposta::Malformado, "N", kForaDoPadrao, true, {{concluida, "0"}, {cliente, "1"}}, pendencias},
        {Resposta::Proibido, "N", ErroJson("403 : Permissão negada"), false, {{cliente, "1"}}, pendencias},
        {Resposta::ErroServidorComErro, "N", "Erro interno: banco indisponível", false,
         {{"Integração Pendente (Servidor)", "1"}}, pendencias},
        {Resposta::ErroServidorSemErro, "N", ErroJson("Internal failure"), false,
         {{"Integração Pendente (Servidor)", "1"}}, pendencias},
        {Resposta::NaoProcessavel, "N", ErroJson("Unprocessable"), false, {{"ERRO DESCONHECIDO", "1"}}, pendencias},
    };
    for (size_t i = 0; i < casos.size(); ++i) {
        const Caso& caso = casos[i];
        SCOPED_TRACE("case " + std::to_string(i));
        LimpaLog();
        webhook.Responde(caso.resposta);
        const Resultado r = Envia("I", caso.jsonRetorno);
        EXPECT_EQ(r.levantou, caso.levanta);
        if (!caso.resultado.empty()) {
            EXPECT_EQ(r.texto, caso.resultado);
        }
        const auto log = Log();
        ASSERT_EQ(log.size(), caso.log.size());
        for (size_t j = 0; j < log.size(); ++j) {
            EXPECT_EQ(log[j][0], caso.log[j].situacao);
            EXPECT_EQ(log[j][1], caso.log[j].resolve);
            EXPECT_EQ(log[j][2], "INCLUSÃO");
            EXPECT_EQ(log[j][3], "42");
            EXPECT_EQ(log[j][8], kDocumento.dump());
            EXPECT_EQ(log[j][9].size(), 19u) << "dd/mm/yyyy hh:nn:ss: " << log[j][9];
            for (const std::string& column : log[j])
                EXPECT_EQ(column.find(webhooktest::kSenha), std::string::npos) << "no credential is logged";
        }
        EXPECT_EQ(UltimaMensagem(), caso.ultimaMensagem);
    }
}

TEST_F(ConexaoTest, TheFailureRowsCarryTheAnswerAndTheReason) {
    webhook.Responde(Resposta::SemCampos);
    Envia("I", "N");
    auto log = Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0][4], R"({"resultado":"gravado"})") << "the remembered answer";
    EXPECT_EQ(log[0][5], kForaDoPadrao);

    LimpaLog();
    webhook.Responde(Resposta::Erro);
    Envia("I", "N");
    log = Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0][4], R"({"status":"Erro","message":"Pedido recusado pelo ERP"})");
    EXPECT_EQ(log[1][4], ErroJson("Pedido recusado pelo ERP"));
    EXPECT_EQ(log[1][5], ErroJson("Pedido recusado pelo ERP"));
}

TEST_F(ConexaoTest, SendsTheRequestTheLetterNamesWithHeadersAndBasicAuthentication) {
    webhook.Responde(Resposta::Ok);
    struct Caso {
        std::string letra;
        std::string metodo;
        std::string identificador;
    };
    for (const Caso& caso : {Caso{"I", "POST", "INCLUSÃO"}, Caso{"u", "PUT", "ALTERAÇÃO"}, Caso{"Delete", "DELETE", "EXCLUSÃO"}}) {
        webhook.server.ClearRequests();
        const Resultado r = Envia(caso.letra, "N", "42", caso.letra);
        EXPECT_EQ(r.texto, "OK");
        EXPECT_EQ(r.statusCode, 200);
        ASSERT_EQ(webhook.server.RequestCount(), 1u);
        const auto request = webhook.server.LastRequest();
        EXPECT_EQ(request.method, caso.metodo);
        EXPECT_EQ(request.target, "/api/ordemcompraanimais") << "one '/' between address and service";
        EXPECT_EQ(request.body, kDocumento.dump());
        EXPECT_EQ(request.Header("Content-Type"), "application/json");
        EXPECT_EQ(request.Header("Content-Encoding"), "UTF-8");
        EXPECT_EQ(request.Header("Accept"), "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
        EXPECT_EQ(request.Header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
        EXPECT_EQ(request.basicAuthUser, webhooktest::kUsuario) << "trimmed";
        EXPECT_EQ(request.basicAuthPassword, webhooktest::kSenha);
        EXPECT_EQ(Log().back()[2], caso.identificador);
    }

    // Query and other letters send nothing; the empty answer fails the check.
    webhook.server.ClearRequests();
    LimpaLog();
    const Resultado consulta = Envia("G", "N", "42", "G");
    EXPECT_TRUE(consulta.levantou);
    EXPECT_EQ(consulta.texto, kForaDoPadrao);
    EXPECT_EQ(webhook.server.RequestCount(), 0u);
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0][2], "CONSULTA");
    EXPECT_EQ(Envia("X", "N", "42", "X").texto, kForaDoPadrao);
    EXPECT_EQ(Log().back()[2], "PATCH");
}

// A peer that echoes the credentials where they stand as such (a header line,
// a JSON member, a URL's user info): masked in the result, the raised text and the log.
TEST_F(ConexaoTest, AnAnswerThatEchoesTheCredentialsIsMaskedInTheResultAndTheLog) {
    webhook.server.On("POST", std::string("/") + webhooktest::kServico, [](const testsupport::StubRequest& request) {
        return testsupport::StubResponse{
            .status = 500,
            .body = "Erro: credenciais recusadas (Authorization: " + request.Header("Authorization") + ") {\"senha\":\"" +
                    request.basicAuthPassword + "\"} em http://" + request.basicAuthUser + ":" +
                    platform::net::UrlEncode(request.basicAuthPassword) + "@webhook.invalid/api"};
    });
    const Resultado r = Envia("I", "N");
    EXPECT_EQ(r.texto, "Erro: credenciais recusadas (Authorization: Basic ********) {\"senha\":\"********\"} em "
                       "http://erp-webhook:********@webhook.invalid/api");
    const auto log = Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0][4], r.texto);
    EXPECT_EQ(log[0][5], r.texto);

    webhook.server.On("POST", std::string("/") + webhooktest::kServico, [](const testsupport::StubRequest& request) {
        return testsupport::StubResponse{
            .status = 200,
            .body = R"({"status":"Erro","message":"recusado: X-Token: )" + request.basicAuthPassword + R"("})"};
    });
    const Resultado recusado = Envia("I", "N");
    EXPECT_TRUE(recusado.levantou);
    EXPECT_EQ(recusado.texto, "recusado: X-Token: ********");
    for (const auto& linha : Log())
        for (const std::string& coluna : linha) EXPECT_EQ(coluna.find(webhooktest::kSenha), std::string::npos) << coluna;
}

// A short password is masked where it stands as the credential only: the
// answer's dates and amounts that hold its text reach the caller, the log and
// the message that the approval shows intact.
TEST_F(ConexaoTest, AShortPasswordLeavesTheAnswersDatesAndAmountsIntact) {
    base.db.Exec("UPDATE talpo_mat.integracao_api SET senha = '2024' WHERE nome = 'KestrovaWebhooks'");
    webhook.server.On("POST", std::string("/") + webhooktest::kServico, [](const testsupport::StubRequest& request) {
        return testsupport::StubResponse{.body = R"({"status":"OK","message":"Recebido em 2024-05-01, valor 12024.50",)"
                                                 R"("recebido":")" + request.Header("Authorization") + "\"}"};
    });
    const Resultado r = Envia("I", "S");
    EXPECT_EQ(webhook.server.LastRequest().basicAuthPassword, "2024") << "the webhook receives the password itself";
    const std::string recebido =
        R"({"status":"OK","message":"Recebido em 2024-05-01, valor 12024.50","recebido":"Basic ********"})";
    EXPECT_FALSE(r.levantou);
    EXPECT_EQ(r.texto, recebido);
    auto log = Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0][4], recebido);
    EXPECT_EQ(log[0][5], recebido);

    LimpaLog();
    const std::string recusa = R"({"status":"Erro","message":"Lote 2024 de 12/05/2024 recusado: R$ 2.024,00"})";
    webhook.server.On("POST", std::string("/") + webhooktest::kServico, testsupport::StubResponse{.body = recusa});
    const Resultado recusado = Envia("I", "N");
    EXPECT_TRUE(recusado.levantou);
    EXPECT_EQ(recusado.texto, "Lote 2024 de 12/05/2024 recusado: R$ 2.024,00");
    log = Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0][4], recusa);
    EXPECT_EQ(log[1][4], ErroJson(recusado.texto));
}

// An empty address is none, as a null one: the ERP's database stores empty text as null.
TEST_F(ConexaoTest, WithoutAnAddressReturnsTheErrorDocumentAndSendsNothing) {
    webhook.Responde(Resposta::Ok);
    for (const char* url : {"NULL", "''"}) {
        SCOPED_TRACE(url);
        base.db.Exec(std::string("UPDATE talpo_mat.integracao_api SET url = ") + url + " WHERE nome = 'KestrovaWebhooks'");
        const Resultado r = Envia("I", "N");
        EXPECT_FALSE(r.levantou);
        EXPECT_EQ(r.texto, ErroJson("URL API não informado."));
        EXPECT_EQ(r.statusCode, -1) << "left as it was";
        EXPECT_EQ(webhook.server.RequestCount(), 0u);
        EXPECT_TRUE(Log().empty());
    }
}

TEST_F(ConexaoTest, ARefusedConnectionIsLoggedAsSuchAndRaised) {
    base.SetApiUrl(testsupport::StubHttpServer::RefusingUrl(""));
    const Resultado r = Envia("I", "N");
    EXPECT_TRUE(r.levantou);
    EXPECT_NE(r.texto.find("10061"), std::string::npos) << r.texto;
    EXPECT_EQ(r.texto.find(webhooktest::kSenha), std::string::npos);
    const auto log = Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0][0], "Conexão Recusada (Servidor não está online)");
    EXPECT_EQ(log[0][1], "1");
    EXPECT_EQ(log[0][4], ErroJson(r.texto));
    EXPECT_EQ(UltimaMensagem(), "Não Houve Integração");
}

TEST_F(ConexaoTest, AnAnswerPastTheReadTimeOutEndsInAClearMessage) {
    webhook.Responde(Resposta::Lento);
    const Resultado r = Envia("I", "N", "42", "I", std::chrono::milliseconds(300));
    EXPECT_TRUE(r.levantou);
    EXPECT_NE(r.texto.find("timed out"), std::string::npos) << r.texto;
    const auto log = Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0][0], "Integração Pendente (Cliente)") << "a time-out is logged with 404";
}

TEST_F(ConexaoTest, EachExchangeSettlesThePendingRowsOfItsResourceKindAndKey) {
    webhook.Responde(Resposta::ErroServidorSemErro);
    for (int i = 0; i < 3; ++i) Envia("I", "N");
    Envia("I", "N", "43");           // another key: its own chain
    Envia("I", "N", "42", "U");      // another kind: its own chain
    const std::string ponteiro =
        base.db.Scalar("SELECT ponteiro_integracao FROM talpo_mat.integracao_recurso WHERE id_integracao_recurso = 1");
    webhook.Responde(Resposta::Ok);
    Envia("I", "N");

    auto log = Log();
    ASSERT_EQ(log.size(), 6u);
    // id_integracao_log is column 7, id_resolve_integracao column 6.
    EXPECT_EQ(log[0][6], log[1][7]);
    EXPECT_EQ(log[1][6], log[2][7]);
    EXPECT_EQ(log[2][6], log[5][7]);
    for (int i : {0, 1, 2}) EXPECT_EQ(log[i][1], "0");
    EXPECT_EQ(log[3][1], "1") << "key 43 stays pending";
    EXPECT_EQ(log[4][1], "1") << "kind U stays pending";
    EXPECT_EQ(log[5][1], "0");
    EXPECT_EQ(log[5][6], "");
    // The resource kept what the first failure set: later rows found pending ones.
    EXPECT_EQ(UltimaMensagem(), "Integração com pendências");
    EXPECT_EQ(base.db.Scalar("SELECT ponteiro_integracao FROM talpo_mat.integracao_recurso WHERE id_integracao_recurso = 1"),
              ponteiro);

    // An exchange that finds nothing pending updates the resource again.
    Envia("I", "N");
    EXPECT_EQ(UltimaMensagem(), "Integração OK");
}

TEST_F(ConexaoTest, TheLogRowSurvivesARollbackOfTheHostSession) {
    webhook.Responde(Resposta::Erro);
    base.host.StartTransaction();
    base.host.Execute("UPDATE talpo_pec.ordem_compra_gado SET situacao = 'AP' WHERE id_ordem_compra_gado ="
                      " (SELECT min(id_ordem_compra_gado) FROM talpo_pec.ordem_compra_gado)");
    const Resultado r = Envia("I", "N");
    EXPECT_TRUE(r.levantou);
    base.host.Rollback();
    EXPECT_EQ(Log().size(), 2u);
    EXPECT_EQ(base.db.Scalar("SELECT count(*) FROM talpo_pec.ordem_compra_gado WHERE situacao = 'AP' AND"
                             " id_ordem_compra_gado = (SELECT min(id_ordem_compra_gado) FROM talpo_pec.ordem_compra_gado)"),
              "0")
        << "the host's own change is undone";
}

TEST_F(ConexaoTest, AResourceNotRegisteredLeavesNoTraceAndTheExchangeGoesOn) {
    webhook.server.On("POST", "/api/outro", webhooktest::RespostaDoWebhook(Resposta::Ok));
    TConexao conexao(nullptr, base.params);
    int status = 0;
    EXPECT_EQ(conexao.RequestJson(kApi, "I", "api/outro", "1", kDocumento, status, "I", "N"), "OK");
    EXPECT_TRUE(Log().empty());
}

TEST_F(ConexaoTest, AMissingLogSequenceRaisesItsMessage) {
    base.db.Exec("DROP SEQUENCE talpo_mat.sq_integracao_log CASCADE");
    webhook.Responde(Resposta::Ok);
    const Resultado r = Envia("I", "N");
    EXPECT_TRUE(r.levantou);
    EXPECT_EQ(r.texto, "Sequence talpo_mat.sq_integracao_log não existe!");
}

// The service's failure is what the caller reads, the log's own failure beside it.
TEST_F(ConexaoTest, ALogThatCannotBeWrittenDoesNotHideTheServicesFailure) {
    base.db.Exec("DROP SEQUENCE talpo_mat.sq_integracao_log CASCADE");
    base.SetApiUrl(testsupport::StubHttpServer::RefusingUrl(""));
    const Resultado r = Envia("I", "N");
    EXPECT_TRUE(r.levantou);
    EXPECT_NE(r.texto.find("10061"), std::string::npos) << r.texto;
    EXPECT_NE(r.texto.find("\r\nFalha ao gravar o log de integração: Sequence talpo_mat.sq_integracao_log não existe!"),
              std::string::npos)
        << r.texto;
    EXPECT_LT(r.texto.find("10061"), r.texto.find("Falha ao gravar")) << "the service's failure comes first";
}

TEST_F(ConexaoTest, TheOwnSessionRunsAsTheApplicationRoleWithTheDefaultCompany) {
    base.params.SetValue("DEFAULT COMPANY", "2");
    TConexao conexao(nullptr, base.params);
    ASSERT_TRUE(conexao.Conexao->Connected());
    EXPECT_EQ(conexao.Conexao->Execute("SELECT current_user")->Value(0, 0).AsString(), "talpo_user");
    EXPECT_EQ(conexao.Conexao->Execute("SELECT pkg_talpo.get_empresa()")->Value(0, 0).AsInteger(), 2);
    EXPECT_NE(PQbackendPID(conexao.Conexao->Handle()), PQbackendPID(base.hostConnection.get()));
}

TEST_F(ConexaoTest, ASessionThatCannotOpenIsShownAndTheExchangeFailsWithItsText) {
    std::optional<std::string> mostrado;
    platform::Application->OnException = [&](platform::TComponent*, const platform::Exception& e) {
        mostrado = e.Message();
    };
    base.params.SetValue("PASSWORD", "senha-errada-do-banco");
    webhook.Responde(Resposta::Ok);
    const Resultado r = Envia("I", "N");
    platform::Application->OnException = nullptr;

    ASSERT_TRUE(mostrado.has_value());
    EXPECT_TRUE(r.levantou);
    EXPECT_EQ(r.texto, *mostrado);
    EXPECT_EQ(r.texto.find("senha-errada-do-banco"), std::string::npos);
    EXPECT_EQ(webhook.server.RequestCount(), 0u);
    EXPECT_TRUE(Log().empty());
}

TEST(ConexaoRotinas, LettersHeadAndErrorDocument) {
    EXPECT_EQ(TConexao::RetornaOperacao("D"), "delete");
    EXPECT_EQ(TConexao::RetornaOperacao("i"), "insert");
    EXPECT_EQ(TConexao::RetornaOperacao("X"), "update");
    EXPECT_EQ(TConexao::RetornaOperacao(""), "update");
    EXPECT_EQ(TConexao::RetornaHeadJson("OrdemCompraAnimais", "insert", "1234").dump(),
              R"({"documento":"OrdemCompraAnimais","operacao":"insert","id_integracao":1234})");
    EXPECT_EQ(TConexao::MontaJsonErro("Aspas \" e acentuação"),
              R"({"errorCode":"404","status":"Erro","message":"Aspas \" e acentuação"})");
}

class RecursoTest : public ::testing::Test {
protected:
    webhooktest::WebhookDatabase base{"http://127.0.0.1:1"};
};

TEST_F(RecursoTest, AResourceIsEnabledOnlyForAnApiWithAnAddress) {
    TConexao conexao(nullptr, base.params);
    EXPECT_TRUE(conexao.RecursoHabilitado("kestrovawebhooks", "ORDEMCOMPRAANIMAIS"));
    EXPECT_TRUE(conexao.RecursoHabilitado("Webhooks", "OrdemCompraAnimais")) << "the API's name contains the text";
    EXPECT_FALSE(conexao.RecursoHabilitado("KestrovaWebhooks", "Outro"));
    EXPECT_EQ(conexao.RetornaNomeServico("KestrovaWebhooks", "OrdemCompraAnimais"), "api/ordemcompraanimais");
    EXPECT_EQ(conexao.RetornaNomeServico("KestrovaWebhooks", "Outro"), "Outro");

    for (const char* url : {"NULL", "''"}) {
        SCOPED_TRACE(url);
        base.db.Exec(std::string("UPDATE talpo_mat.integracao_api SET url = ") + url + " WHERE nome = 'KestrovaWebhooks'");
        EXPECT_FALSE(conexao.RecursoHabilitado("KestrovaWebhooks", "OrdemCompraAnimais"));
        EXPECT_EQ(conexao.RetornaNomeServico("KestrovaWebhooks", "OrdemCompraAnimais"), "OrdemCompraAnimais");
    }
}

} // namespace
