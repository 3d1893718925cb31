// The monitoring API client against a stand-in service on 127.0.0.1 and a
// real test database: new requests, readings, their failures, the log rows
// and the secrets that never reach them.

#include "integrations/tNicePlanetAPI.h"

#include "platform/data/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "tests/integrations/NicePlanetStandIn.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using integrations::TMonitoramento;
using integrations::tNicePlanetAPI;
using nlohmann::json;
using testsupport::StubResponse;
using namespace niceplanettest;

class NicePlanetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui.OnFailure = [](const std::string& m) { ADD_FAILURE() << "ui: " << m; };
        db.SetDatabaseName("Data_Base");
        db.AttachHandle(host.get());
        testDb.Exec(FixtureSQL(servico.server.BaseUrl()));
    }
    void TearDown() override {
        ui.Finish();
        db.DetachHandle();
    }

    std::unique_ptr<tNicePlanetAPI> Cliente(std::chrono::milliseconds leitura = std::chrono::milliseconds(5000)) {
        auto cliente = std::make_unique<tNicePlanetAPI>(&db);
        cliente->ConnectTimeout = std::chrono::milliseconds(2000);
        cliente->ReadTimeout = leitura;
        return cliente;
    }
    TMonitoramento NovaSolicitacao(const std::string& car = kCar, const std::string& propriedade = "301",
                                   std::chrono::milliseconds leitura = std::chrono::milliseconds(5000)) {
        return Cliente(leitura)->obterMonitoramento(car, "UN-01", kOrdem, "", false, "1", "Urgente: embarque sexta",
                                                    propriedade);
    }
    TMonitoramento Leitura(const std::string& id) {
        return Cliente()->obterMonitoramento(kCar, "UN-01", kOrdem, id, false, "0", " ", "0");
    }
    // identificador, chave, situacao, json_envio, json_retorno, mensagem_retorno
    std::vector<std::vector<std::string>> Log() const {
        return Linhas(testDb, "select identificador, chave, situacao, json_envio, json_retorno, mensagem_retorno"
                              "  from talpo_mat.integracao_log order by id_integracao_log");
    }
    void EsperaLogSemSegredos() const {
        for (const auto& linha : Log())
            for (const std::string& valor : linha) {
                EXPECT_EQ(valor.find(kSenha), std::string::npos) << valor;
                EXPECT_EQ(valor.find(kToken), std::string::npos) << valor;
            }
    }

public:
    NicePlanetStandIn servico;
    testsupport::TestDatabase testDb;
    testsupport::PgConnPtr host = testDb.Connect();
    platform::TDatabase db;
    platform::ScriptedDriver ui;
};

TEST_F(NicePlanetTest, ANewRequestSendsTheMembersInOrderAndLogsTheRequestId) {
    servico.server.On("POST", "/api/solicitacao",
                      StubResponse{.body = R"({"error":false,"insert_id":123,"status":"Solicitação registrada",)"
                                           R"("status_solicitacao":"0","data_solicitacao":"2026-12-17 06:10:00",)"
                                           R"("data_conclusao":""})"});
    ui.Answer(platform::mrOk, "Operação realizada com sucesso!");
    const TMonitoramento m = Cliente()->obterMonitoramento(kCar, "UN-01", kOrdem, "", true, "1", "Urgente", "301");

    EXPECT_EQ(m.idSolicitacao, "123");
    EXPECT_EQ(m.status_solicitacao, "0");
    EXPECT_EQ(m.status_solicitacao_descricao, "Em Aberto");
    EXPECT_EQ(m.status_servico, "Solicitação registrada");
    EXPECT_EQ(m.smessage, "");
    EXPECT_EQ(platform::DateTimeToIso(m.data_solicitacao), "2026-12-17 06:10:00");
    EXPECT_EQ(m.data_conclusao.value, 0) << "an empty date stays zero";

    const auto pedidos = servico.server.Requests();
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0].path, "/api/autenticacao");
    EXPECT_EQ(pedidos[0].Header("X-Token"), "");
    EXPECT_EQ(json::parse(pedidos[0].body), json({{"email", kUsuario}, {"senha", kSenha}, {"dominio", "frigorifico"}}));
    EXPECT_EQ(pedidos[1].Header("X-Token"), kToken);
    EXPECT_EQ(pedidos[1].body, R"({"pecuarista":"P-201","propriedade":"F-301","unidade_origem":"UN-01",)"
                               R"("prioridade":"1","observacoes":"Urgente"})");

    const auto log = Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0][0], "OC - " + std::string(kOrdem));
    EXPECT_EQ(log[0][1], "OC " + std::string(kOrdem));
    EXPECT_EQ(log[0][2], "Executada");
    EXPECT_NE(log[0][3].find(R"("senha":"********")"), std::string::npos) << log[0][3];
    EXPECT_NE(log[0][4].find(R"("X-Token":"********")"), std::string::npos) << log[0][4];
    EXPECT_EQ(log[1][0], "Ordem Compra Gado - " + std::string(kOrdem));
    EXPECT_EQ(log[1][1], "idSolicitacao: 123");
    EXPECT_EQ(log[1][2], "Executada");
    EXPECT_EQ(log[1][3], pedidos[1].body);
    EXPECT_EQ(log[1][5], "Operação realizada com sucesso!");
    EsperaLogSemSegredos();
}

TEST_F(NicePlanetTest, TheAuthenticationMasksThePasswordAndTheTokenItHandsBack) {
    const integrations::TAutenticacao a = Cliente()->autenticacao("55", "PEC");
    EXPECT_EQ(a.status, "Autenticado");
    EXPECT_EQ(a.token, kToken);
    EXPECT_EQ(a.jsonEnviado.find(kSenha), std::string::npos);
    EXPECT_EQ(a.jsonRetorno.find(kToken), std::string::npos) << a.jsonRetorno;
    EXPECT_EQ(Log().at(0)[1], "PEC 55");
    EXPECT_EQ(Log().at(0)[0], "PEC - 55");
    EsperaLogSemSegredos();
}

// A password that looks like the mask, or like the data, neither stalls the
// request nor touches the log but where it stands: the authentication's
// "senha" shows the mask, the answer's dates and the request's key stay.
TEST_F(NicePlanetTest, APasswordLikeTheMaskOrTheDataIsMaskedOnlyWhereItStands) {
    const std::string resposta = R"({"error":false,"insert_id":2024,"status":"Solicitação registrada",)"
                                 R"("status_solicitacao":"0","data_solicitacao":"2024-12-17 06:10:00","data_conclusao":""})";
    servico.server.On("POST", "/api/solicitacao", StubResponse{.body = resposta});
    for (const std::string senha : {"****", "*****", "********", "2024"}) {
        SCOPED_TRACE(senha);
        testDb.Exec("delete from talpo_mat.integracao_log;"
                    "update talpo_mat.integracao_api set senha = '" + senha + "' where id_integracao_api = 10");
        servico.server.ClearRequests();
        TMonitoramento m;
        {
            const LimiteDeEspera limite("the monitoring request");
            m = NovaSolicitacao();
        }
        EXPECT_EQ(m.idSolicitacao, "2024");
        EXPECT_EQ(m.smessage, "");
        const auto pedidos = servico.server.Requests();
        ASSERT_EQ(pedidos.size(), 2u);
        EXPECT_EQ(json::parse(pedidos[0].body)["senha"], senha) << "the service receives the password itself";

        const auto log = Log();
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[0][3], R"({"email":"monitor@frigorifico.com.br","senha":"********","dominio":"frigorifico"})");
        EXPECT_EQ(log[1][1], "idSolicitacao: 2024");
        EXPECT_EQ(log[1][3], pedidos[1].body);
        EXPECT_EQ(log[1][4], resposta);
        EXPECT_EQ(log[1][5], "Operação realizada com sucesso!");
    }
}

// Every way a new request fails: nothing comes back as a request, the
// failure text is the status and message, and no secret is written anywhere.
TEST_F(NicePlanetTest, AFailedNewRequestComesBackWithoutAnIdAndItsText) {
    struct Caso {
        const char* nome;
        std::function<void(NicePlanetTest&)> prepara;
        std::string car = kCar;
        std::string propriedade = "301";
        std::string texto; // the failure, or its beginning when `prefixo`
        bool prefixo = false;
        std::chrono::milliseconds leitura{5000};
    };
    const std::vector<Caso> casos = {
        {"no CAR", nullptr, "", "301", "Monitoramento Propriedade Rural - CAR não Informado"},
        {"no integration code", nullptr, kCar, "302", "Propriedade Rural não encontrado para este domínio!"},
        {"no rancher id", nullptr, kCar, "303", "Vínculo não localizado para a propriedade CAR " + std::string(kCar)},
        {"refused authentication",
         [](NicePlanetTest& t) {
             t.servico.server.On("POST", "/api/autenticacao",
                                 StubResponse{.status = 401, .body = R"({"error":true,"message":"Usuário ou senha inválidos"})"});
         },
         kCar, "301", "Usuário ou senha inválidos"},
        {"missing resource",
         [](NicePlanetTest& t) {
             t.testDb.Exec("delete from talpo_mat.integracao_recurso where nome_recurso = 'solicitacao'");
         },
         kCar, "301", "Recurso solicitacao não parametrizado na KestrovaAPI! Por farvor verifique"},
        {"refused connection",
         [](NicePlanetTest& t) {
             t.testDb.Exec("update talpo_mat.integracao_api set url = '" +
                           testsupport::StubHttpServer::RefusingUrl("") + "'");
         },
         kCar, "301", "", true},
        {"read time-out",
         [](NicePlanetTest& t) {
             t.servico.server.On("POST", "/api/solicitacao",
                                 StubResponse{.body = R"({"insert_id":9})", .delay = std::chrono::milliseconds(1500)});
         },
         kCar, "301", "", true, std::chrono::milliseconds(400)},
        {"error answer",
         [](NicePlanetTest& t) {
             t.servico.server.On("POST", "/api/solicitacao",
                                 StubResponse{.body = R"({"error":true,"message":"Propriedade sem vínculo ativo"})"});
         },
         kCar, "301", "Propriedade sem vínculo ativo"},
        {"an id past 64 bits",
         [](NicePlanetTest& t) {
             t.servico.server.On("POST", "/api/solicitacao",
                                 StubResponse{.body = R"({"error":false,"insert_id":1e300,"status":"Registrada"})"});
         },
         kCar, "301", "Identificador inválido na resposta do serviço: 1e+300"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        testDb.Exec("delete from talpo_mat.integracao_log");
        if (caso.prepara) caso.prepara(*this);
        const TMonitoramento m = NovaSolicitacao(caso.car, caso.propriedade, caso.leitura);
        EXPECT_EQ(m.idSolicitacao, "");
        EXPECT_EQ(m.status_solicitacao, "3");
        EXPECT_EQ(m.status_monitoramento, "0");
        EXPECT_EQ(m.status_solicitacao_descricao, "");
        EXPECT_EQ(m.smessage, m.status_servico);
        if (caso.prefixo)
            EXPECT_FALSE(m.smessage.empty());
        else
            EXPECT_EQ(m.smessage, caso.texto);
        EXPECT_EQ(m.smessage.find(kSenha), std::string::npos);
        EsperaLogSemSegredos();
        // Put back what the case changed.
        testDb.Exec(FixtureSQL(servico.server.BaseUrl()));
        servico.Reinicia();
    }
}

// The service fails and its log row cannot be written either: the user reads
// the service's failure first and the log's beside it; neither is dropped.
TEST_F(NicePlanetTest, AFailureWhoseLogCannotBeWrittenShowsBothFailures) {
    testDb.Exec("drop function pkg_integracao_log.inserir_log");
    servico.server.On("POST", "/api/autenticacao",
                      StubResponse{.status = 401, .body = R"({"error":true,"message":"Usuário ou senha inválidos"})"});
    ui.Answer(platform::mrOk, "Usuário ou senha inválidos");
    const TMonitoramento m =
        Cliente()->obterMonitoramento(kCar, "UN-01", kOrdem, "", true, "1", "Urgente: embarque sexta", "301");
    EXPECT_EQ(m.idSolicitacao, "");
    const auto mensagens = ui.Messages();
    ASSERT_EQ(mensagens.size(), 1u);
    const std::string& texto = mensagens[0].text;
    EXPECT_EQ(texto.rfind("Usuário ou senha inválidos\r\nFalha ao gravar o log de integração: ", 0), 0u) << texto;
    const size_t log = texto.find("inserir_log");
    EXPECT_NE(log, std::string::npos) << texto;
    EXPECT_EQ(texto.find("Falha ao gravar", texto.find("Falha ao gravar") + 1), std::string::npos)
        << "told once: " << texto;
}

TEST_F(NicePlanetTest, AReadingOfAnAnsweredRequestCopiesTheMonitoring) {
    servico.server.On("GET", "/api/solicitacao_consulta/123",
                      StubResponse{.body = R"([{"status":"Concluída","status_solicitacao":"2","parecer":"Sem pendências",)"
                                           R"("data_conclusao":"2026-12-16 17:45:00"}])"});
    servico.server.On("GET", "/api/monitoramento/123",
                      StubResponse{.body = R"([{"situacao":1,"id":"777","biomas":"Cerrado","latitude":"-20.47",)"
                                           R"("longitude":"-55.78","data_monitoramento":"2026-12-16 17:40:00",)"
                                           R"("data_cadastro_partida":"16/12/2026","blockChainHash":"0xabc",)"
                                           R"("PDF":"https:\\/\\/relatorios.invalid\\/777.pdf","parecer":"Liberado"}])"});
    const TMonitoramento m = Leitura("123");
    EXPECT_EQ(m.idSolicitacao, "123");
    EXPECT_EQ(m.status_solicitacao, "2");
    EXPECT_EQ(m.status_solicitacao_descricao, "Respondida");
    EXPECT_EQ(m.status_monitoramento, "1");
    EXPECT_EQ(m.status_monitoramento_descricao, "Liberado");
    EXPECT_EQ(m.monitoramento, "777");
    EXPECT_EQ(m.bioma, "Cerrado");
    EXPECT_EQ(m.anotacoes, "") << "a member the answer lacks stays empty";
    EXPECT_EQ(m.blockChainHash, "0xabc");
    EXPECT_EQ(m.pdf, "https://relatorios.invalid/777.pdf");
    EXPECT_EQ(platform::DateTimeToIso(m.data_monitoramento), "2026-12-16 17:40:00");
    EXPECT_EQ(m.data_cadastro_partida.value, 0) << "an unreadable date is zero";
    EXPECT_EQ(m.smessage, "");

    const auto log = Log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1][1], "idSolicitacao: 123");
    EXPECT_EQ(log[1][3], "idSolicitacao: 123");
    EXPECT_EQ(log[2][1], "idSolicitacao: 123");
    EXPECT_EQ(log[2][2], "Executada");
    EsperaLogSemSegredos();
}

TEST_F(NicePlanetTest, AnEmptyMonitoringListFailsWithTheOpinionAndKeepsTheRequest) {
    servico.server.On("GET", "/api/solicitacao_consulta/44",
                      StubResponse{.body = R"([{"status":"Encerrada","status_solicitacao":"3",)"
                                           R"("parecer":"CAR cancelado no SICAR"}])"});
    servico.server.On("GET", "/api/monitoramento/44", StubResponse{.body = "[]"});
    TMonitoramento m = Leitura("44");
    EXPECT_EQ(m.idSolicitacao, "44");
    EXPECT_EQ(m.status_solicitacao, "3");
    EXPECT_EQ(m.status_monitoramento, "0");
    EXPECT_EQ(m.smessage, "CAR cancelado no SICAR");
    EXPECT_EQ(Log().back()[2], "Falha");

    servico.server.On("GET", "/api/solicitacao_consulta/44",
                      StubResponse{.body = R"([{"status":"Em análise","status_solicitacao":"1"}])"});
    m = Leitura("44");
    EXPECT_EQ(m.smessage, "Monitoramento não localizado!");
    EXPECT_EQ(m.status_solicitacao, "1");
}

TEST_F(NicePlanetTest, TheRequestIdTravelsEncodedInThePath) {
    servico.server.On("GET", "/api/solicitacao_consulta/12/3 x?y",
                      StubResponse{.body = R"([{"status_solicitacao":"1"}])"});
    const TMonitoramento m = Leitura("12/3 x?y");
    const auto pedidos = servico.server.Requests();
    ASSERT_GE(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[1].target, "/api/solicitacao_consulta/12%2F3%20x%3Fy");
    EXPECT_TRUE(pedidos[1].query.empty());
    EXPECT_EQ(m.idSolicitacao, "12/3 x?y");
}

// The registrations share one path: authenticate, send, read, log.
TEST_F(NicePlanetTest, TheRegistrationsAuthenticateSendReadAndLog) {
    tNicePlanetAPI* c = nullptr;
    struct Caso {
        const char* recurso;
        const char* metodo;
        std::string resposta;
        std::function<std::pair<std::string, std::string>(const std::string&, std::string&)> chama; // id, status
        std::string id, status, identificador, chave;
        bool falha = false;
    };
    auto ok = [](const std::string& id) { return R"({"error":false,"insert_id":)" + id + "}"; };
    const std::string enviado = R"({"nome":"Fazenda Santa Rita"})";
    const std::vector<Caso> casos = {
        {"pecuarista_novo", "POST", ok("81"),
         [&](const std::string& j, std::string& r) { auto x = c->inserirPecuarista("7", j, r); return std::pair{x.idPecuarista, x.status}; },
         "81", "", "Pecuarista - 7", "PEC 7"},
        {"pecuarista_novo", "POST", R"({"error":true,"message":"CPF já cadastrado","dados":[{"id":"64","status":"Ativo"}]})",
         [&](const std::string& j, std::string& r) { auto x = c->inserirPecuarista("7", j, r); return std::pair{x.idPecuarista, x.status}; },
         "64", "Ativo", "Pecuarista - 7", "PEC 7"},
        {"pecuarista_editar", "PUT", R"({"error":true,"message":"Pecuarista inexistente"})",
         [&](const std::string& j, std::string& r) { auto x = c->alterarPecuarista("7", j, r); return std::pair{x.idPecuarista, x.status}; },
         "", "Pecuarista inexistente", "Pecuarista - 7", "PEC 7", true},
        {"propriedade_nova", "POST", ok("91"),
         [&](const std::string& j, std::string& r) { auto x = c->inserirPropriedade("301", j, r); return std::pair{x.idPropriedade, x.status}; },
         "91", "", "Propriedade - 301", "PRO 301"},
        {"propriedade_editar", "PUT", R"({"error":false,"message":"Alterado"})",
         [&](const std::string& j, std::string& r) { auto x = c->alterarPropriedade("301", j, r); return std::pair{x.idPropriedade, x.status}; },
         "", "Alterado", "Propriedade - 301", "PRO 301"},
        {"vinculo_novo", "POST", ok("5"),
         [&](const std::string& j, std::string& r) { auto x = c->inserirVinculo("3", j, r); return std::pair{x.idVinculo, x.status}; },
         "5", "", "Vinculo - 3", "VCL 3"},
        {"vinculo_editar", "PUT", R"({"error":false,"message":"ok"})",
         [&](const std::string& j, std::string& r) { auto x = c->alterarVinculo("3", j, r); return std::pair{x.idVinculo, x.status}; },
         "", "ok", "Vinculo - 3", "VCL 3"},
        {"nfe_nova", "POST", ok("11"),
         [&](const std::string& j, std::string& r) { auto x = c->inserirNFe("8", j, r); return std::pair{x.idNFe, x.status}; },
         "11", "", "NFe - 8", "NFe 8"},
        {"nfe_editar", "PUT", R"({"error":false,"message":"ok"})",
         [&](const std::string& j, std::string& r) { auto x = c->alterarNFe("8", j, r); return std::pair{x.idNFe, x.status}; },
         "", "ok", "NFe - 8", "NFe 8"},
        {"gta_nova", "POST", ok("12"),
         [&](const std::string& j, std::string& r) { auto x = c->inserirGTA("9", j, r); return std::pair{x.idGTA, x.status}; },
         "12", "", "GTA - 9", "GTA 9"},
        {"pecuarista_files_novo", "POST", R"({"error":false,"insert_id":13,"url":"https:\\/\\/arquivos.invalid\\/13"})",
         [&](const std::string& j, std::string& r) {
             auto x = c->inserirArquivoPecuarista("7", j, r);
             EXPECT_EQ(x.url, "https://arquivos.invalid/13");
             return std::pair{x.idArquivo, x.status};
         },
         "13", "", "Arquivo Pecuarista - 7", "APC 7"},
        {"pecuarista_files_editar", "PUT", R"({"error":false,"message":"ok"})",
         [&](const std::string& j, std::string& r) { auto x = c->alterarArquivoPecuarista("7", j, r); return std::pair{x.idArquivo, x.status}; },
         "", "ok", "Arquivo Pecuarista - 7", "APC 7"},
        {"propriedade_files_novo", "POST", R"({"error":false,"insert_id":14,"url":"u"})",
         [&](const std::string& j, std::string& r) { auto x = c->inserirArquivoPropriedade("301", j, r); return std::pair{x.idArquivo, x.status}; },
         "14", "", "Arquivo Propriedade - 301", "APR 301"},
        {"propriedade_files_editar", "PUT", R"({"error":false,"message":"ok"})",
         [&](const std::string& j, std::string& r) { auto x = c->alterarArquivoPropriedade("301", j, r); return std::pair{x.idArquivo, x.status}; },
         "", "ok", "Arquivo Proprietario - 301", "APR 301"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.recurso + std::string(" ") + caso.resposta);
        testDb.Exec("delete from talpo_mat.integracao_log");
        servico.server.ClearRequests();
        servico.server.On(caso.metodo, std::string("/api/") + caso.recurso, StubResponse{.body = caso.resposta});
        auto cliente = Cliente();
        c = cliente.get();
        std::string retorno;
        const auto [id, status] = caso.chama(enviado, retorno);
        EXPECT_EQ(id, caso.id);
        EXPECT_EQ(status, caso.status);
        EXPECT_EQ(retorno, caso.resposta);
        const auto pedidos = servico.server.Requests();
        ASSERT_EQ(pedidos.size(), 2u);
        EXPECT_EQ(pedidos[1].method, caso.metodo);
        EXPECT_EQ(pedidos[1].Header("X-Token"), kToken);
        const auto log = Log();
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[1][0], caso.identificador);
        EXPECT_EQ(log[1][1], caso.chave);
        EXPECT_EQ(log[1][2], caso.falha ? "Falha" : "Executada");
        EsperaLogSemSegredos();
    }

    // An empty JSON sends nothing and says so.
    testDb.Exec("delete from talpo_mat.integracao_log");
    servico.server.ClearRequests();
    auto cliente = Cliente();
    std::string retorno;
    EXPECT_EQ(cliente->inserirNFe("8", " ", retorno).status, "JSON de Envio está vazio.");
    EXPECT_EQ(retorno, R"({"Erro":"JSON de Envio está vazio."})");
    EXPECT_EQ(servico.server.RequestCount(), 0u);
}

TEST(NicePlanetDatas, TheServiceDatesAreReadByPosition) {
    EXPECT_EQ(platform::DateTimeToIso(integrations::DataServico("2026-02-28 23:59:58")), "2026-02-28 23:59:58");
    EXPECT_EQ(platform::DateTimeToIso(integrations::DataServico("2026-02-28")), "2026-02-28 00:00:00");
    for (const char* ilegivel : {"", "2026-02-30 10:00:00", "28/02/2026", "2026-02-28 25:00:00", "amanhã"})
        EXPECT_EQ(integrations::DataServico(ilegivel).value, 0) << ilegivel;
}

} // namespace
