// The approved-order document and its post through the stand-in webhook.

#include "integrations/TOrdemCompraAnimais.h"
#include "tests/integrations/WebhookStandIn.h"

#include <nlohmann/json.hpp>

namespace {

using integrations::TOrdemCompraAnimais;
using webhooktest::Resposta;

constexpr const char* kNaoEncontrada = "Ordem de Compra Animais não foi encontrada, Verifique.";

// An order of company 1 with two items (one of them 3 animals of 1.1 at 2.05
// per arroba), two payment terms, a monitoring row, no slaughter date and no
// traceability flag.
constexpr const char* kPedido = R"SQL(
UPDATE talpo_pec.especie_gado SET codigo_material_recebimento = 70000 + id_especie_gado;
INSERT INTO talpo_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, cpf_cnpj)
VALUES (990001, 990001, 'Agropecuária Boa Vista Ltda', 'J', '12.345.678/0001-95');
INSERT INTO talpo_pec.ordem_compra_gado
       (id_ordem_compra_gado, codigo_empresa, data_compra, data_emissao, data_embarque, data_abate,
        id_entidade_proprietario, id_propriedade_rural, tipo_abate, rastreado, id_destino_abate,
        peso_morto, pesar_balanca, funrural_livre, situacao)
VALUES (990001, 1, '2026-03-02', '2026-03-02 08:15:00', '2026-03-05 06:00:00', NULL,
        990001, 303, 'P', NULL, 1, 1, 0, 1, 'FE');
INSERT INTO talpo_pec.item_ordem_compra_gado
       (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado, id_raca, quantidade, peso_medio, valor_arroba)
VALUES (990101, 990001, 1, 1, 3, 1.1, 2.05),
       (990102, 990001, 2, 2, 10, 450.5, 320.00);
INSERT INTO talpo_pec.forma_pagamento_ordem_compra
       (id_ordem_compra_gado, codigo_forma_pagamento, porcentagem, data, sequencial_especie_titulo)
VALUES (990001, 2, 60, '2026-05-01', NULL),
       (990001, 1, 40, '2026-04-01', 3);
INSERT INTO talpo_pec.ordem_compra_monitoramento (id_ordem_compra_gado, id_propriedade_rural, id_monitoramento)
VALUES (990001, 303, 5551);
-- Bare orders: one of company 2 with nothing attached, one of a company without livestock parameters.
INSERT INTO talpo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_compra, data_abate, rastreado)
VALUES (990002, 2, '2026-03-02', '2026-03-10 00:00:00', 1),
       (990003, 99, '2026-03-02', NULL, NULL);
)SQL";

// The values show how the rows of kPedido are turned into text. The first item's valor_total is 3
// x 1.1 x 2.05 = 6.765, rounded to 6.77; the second is 10 x 450.5 x 320 = 1441600. codigo_produto
// is 70001 because kPedido sets the material code to 70000 plus the species id. Of the empty
// columns, data_abate stays null, while rastreado and the missing codigo_especie_titulo become 0.
// The payment terms come out in the opposite order to their insertion, and their plain dates gain
// a midnight time.
const std::string kDados =
    R"("dados":{"codigo_empresa":1,"documento":"990001","cnpj":"12.345.678/0001-95","id_propriedade_rural":303,)"
    R"("data_emissao":"2026-03-02 08:15:00","data_embarque":"2026-03-05 06:00:00","data_abate":null,)"
    R"("tipo_abate":"P","rastreado":0,"id_procedencia":1,"peso_morto":1,"pesar_balancao":0,"funrural_livre":1,)"
    R"("id_monitoramento":5551,)"
    R"("forma_pagamento":[)"
    R"({"codigo_forma_pagamento":1,"codigo_especie_titulo":3,"data_pagamento":"2026-04-01 00:00:00","porcentagem":40},)"
    R"({"codigo_forma_pagamento":2,"codigo_especie_titulo":0,"data_pagamento":"2026-05-01 00:00:00","porcentagem":60}],)"
    R"("itens":[)"
    R"({"id_raca":1,"codigo_produto":70001,"quantidade":3,"media_peso":1.1,"valor_unitario":2.05,"valor_total":6.77},)"
    R"({"id_raca":2,"codigo_produto":70002,"quantidade":10,"media_peso":450.5,"valor_unitario":320,"valor_total":1441600}]})";

// Takes the word the webhook receives, such as "insert", not the letter given to Post. The last
// brace closes the outer object, which kDados leaves open.
std::string Golden(const std::string& operacao) {
    return R"({"documento":"OrdemCompraAnimais","operacao":")" + operacao + R"(","id_integracao":990001,)" + kDados + "}";
}

class OrdemCompraAnimaisTest : public ::testing::Test {
protected:
    webhooktest::WebhookStandIn webhook;
    webhooktest::WebhookDatabase base{webhook.server.BaseUrl()};

    void SetUp() override { base.db.Exec(kPedido); }

    // Builds a new module for every call, so a changed API address or webhook answer is met by a
    // fresh object and nothing carries over from an earlier post. The short timeouts keep a
    // stalled exchange from holding up the run.
    std::string Post(const std::string& id, const std::string& operacao) {
        TOrdemCompraAnimais modulo(nullptr, base.params);
        modulo.ConnectTimeout = std::chrono::milliseconds(2000);
        modulo.ReadTimeout = std::chrono::milliseconds(5000);
        return modulo.Post_OrdemCompraAnimais(id, operacao, "N");
    }
    // Sorted by the log's own id, so back() is the newest row. Tests also rely on the column
    // order: index 2 is situacao.
    std::vector<std::vector<std::string>> Log() const {
        return base.Rows("SELECT identificador, chave, situacao, json_envio FROM talpo_mat.integracao_log"
                         " ORDER BY id_integracao_log");
    }
};

TEST_F(OrdemCompraAnimaisTest, TheDocumentOfAnOrderIsCompactInTheMemberOrder) {
    webhook.Responde(Resposta::Ok);
    EXPECT_EQ(Post("990001", "I"), "OK");
    ASSERT_EQ(webhook.server.RequestCount(), 1u);
    // Compared as text and not as parsed JSON, so a change in member order, spacing or number
    // format (320 against 320.00) fails here.
    EXPECT_EQ(webhook.server.LastRequest().body, Golden("insert"));
}

TEST_F(OrdemCompraAnimaisTest, AnOrderWithoutTermsOrItemsHasNeitherMember) {
    webhook.Responde(Resposta::Ok);
    // "X" is neither "I" nor "D", and the document then says "update".
    EXPECT_EQ(Post("990002", "X"), "OK");
    ASSERT_EQ(webhook.server.RequestCount(), 1u);
    const auto documento = nlohmann::ordered_json::parse(webhook.server.LastRequest().body);
    EXPECT_EQ(documento["operacao"], "update");
    const auto& dados = documento["dados"];
    // Members expected to be absent are tested with contains, because operator[] on a const JSON
    // value requires the key to exist.
    EXPECT_FALSE(dados.contains("forma_pagamento"));
    EXPECT_FALSE(dados.contains("itens"));
    EXPECT_EQ(dados["data_abate"], "2026-03-10 00:00:00");
    EXPECT_EQ(dados["rastreado"], 1);
    EXPECT_EQ(dados["cnpj"], "") << "no owner: an empty text";
    EXPECT_EQ(dados["id_monitoramento"], 0) << "no monitoring row: 0";
    // A missing date is a JSON null, unlike the missing owner and monitoring row above, which get
    // an empty text and 0.
    EXPECT_EQ(dados["data_emissao"], nullptr);
}

TEST_F(OrdemCompraAnimaisTest, ApprovalAndItsUndoingArePostedAndLogged) {
    webhook.Responde(Resposta::Ok);
    struct Caso {
        std::string letra, operacao, identificador;
    };
    for (const Caso& caso : {Caso{"I", "insert", "INCLUSÃO"}, Caso{"D", "delete", "EXCLUSÃO"}}) {
        // The server is shared by both cases, so its requests are cleared to let the count of 1
        // hold for each. The log is not cleared, which is why only its last row is compared.
        webhook.server.ClearRequests();
        EXPECT_EQ(Post("990001", caso.letra), "OK");
        ASSERT_EQ(webhook.server.RequestCount(), 1u);
        const auto request = webhook.server.LastRequest();
        EXPECT_EQ(request.method, "POST") << "undoing is a POST too";
        EXPECT_EQ(request.path, "/api/ordemcompraanimais");
        EXPECT_EQ(request.Header("Content-Type"), "application/json");
        EXPECT_EQ(request.basicAuthUser, webhooktest::kUsuario);
        EXPECT_EQ(request.body, Golden(caso.operacao));
        const auto log = Log();
        ASSERT_FALSE(log.empty());
        // The log keeps the exact text that was sent, so the same golden document serves for the
        // request body and for json_envio.
        EXPECT_EQ(log.back(), (std::vector<std::string>{caso.identificador, "990001", "Integração Concluida",
                                                        Golden(caso.operacao)}));
    }
}

TEST_F(OrdemCompraAnimaisTest, AnOrderNotFoundSendsAndLogsNothing) {
    webhook.Responde(Resposta::Ok);
    // Three kinds of id end in the same message: texts that are no number ("abc", "", "12x"), a
    // number without an order (123456789), and order 990003, which exists but belongs to a company
    // without livestock parameters.
    for (const std::string id : {"abc", "", "12x", "123456789", "990003"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Post(id, "I"), kNaoEncontrada);
    }
    EXPECT_EQ(webhook.server.RequestCount(), 0u);
    EXPECT_TRUE(Log().empty());
}

TEST_F(OrdemCompraAnimaisTest, AWebhookNotEnabledIsNoFailure) {
    base.SetApiUrl("");
    // The webhook is set to refuse, so a request sent by mistake would change the result as well
    // as the count.
    webhook.Responde(Resposta::Erro);
    EXPECT_EQ(Post("990001", "I"), "OK");
    // The same id gives the not-found message when the webhook is enabled; "OK" here shows that
    // the address is checked before the order is looked up.
    EXPECT_EQ(Post("abc", "I"), "OK") << "the order is not even read";
    EXPECT_EQ(webhook.server.RequestCount(), 0u);
}

TEST_F(OrdemCompraAnimaisTest, FailuresComeBackAsTheResult) {
    webhook.Responde(Resposta::Erro);
    EXPECT_EQ(Post("990001", "I"), "Pedido recusado pelo ERP");
    webhook.Responde(Resposta::ErroServidorComErro);
    EXPECT_EQ(Post("990001", "I"), "Erro interno: banco indisponível");

    // From here the address refuses connections, so no answer from the webhook is involved. The
    // caller gets a text holding the error number, while the log row gets a fixed description.
    base.SetApiUrl(testsupport::StubHttpServer::RefusingUrl(""));
    const std::string recusada = Post("990001", "I");
    EXPECT_NE(recusada.find("10061"), std::string::npos) << recusada;
    EXPECT_EQ(Log().back()[2], "Conexão Recusada (Servidor não está online)");
}

TEST_F(OrdemCompraAnimaisTest, ThePostReadsTheHostsTransactionAndItsLogOutlivesTheRollback) {
    webhook.Responde(Resposta::Erro);
    base.host.StartTransaction();
    // The change is left uncommitted on the host's session. Only a post that reads through that
    // session can put the new date in the document.
    base.host.Execute("UPDATE talpo_pec.ordem_compra_gado SET data_abate = '2026-03-20 00:00:00'"
                      " WHERE id_ordem_compra_gado = 990001");
    EXPECT_EQ(Post("990001", "I"), "Pedido recusado pelo ERP");
    base.host.Rollback();

    const auto request = webhook.server.LastRequest();
    EXPECT_EQ(nlohmann::json::parse(request.body)["dados"]["data_abate"], "2026-03-20 00:00:00");
    // The rollback restored the NULL, which Scalar returns as an empty text. The log rows counted
    // next survived it, so they cannot have been part of the host's transaction.
    EXPECT_EQ(base.db.Scalar("SELECT data_abate FROM talpo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 990001"), "");
    EXPECT_EQ(Log().size(), 2u) << "both rows of the refused post stay";
}

} // namespace
