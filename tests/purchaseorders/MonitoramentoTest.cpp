// The order detail's monitoring tab against a stand-in monitoring service and
// the real server: the order list is shown, order 9 (property 301, pending)
// is opened for change, and the tab's buttons are clicked while it is shown.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "helpers/U_TALPO.h"
#include "integrations/TF_OrdemCompraDetalhePrioridadeMonitoramento.h"
#include "purchaseorders/TF_OrdemCompra.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "tests/integrations/NicePlanetStandIn.h"
#include "tests/support/DatabaseUiTest.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;
using namespace niceplanettest;
using testsupport::StubResponse;

namespace {

constexpr const char* kSucesso = "Operação realizada com sucesso!";

class MonitoramentoTest : public testsupport::DatabaseUiTest {
public:
    void SetUp() override {
        testDb.Exec(FixtureSQL(servico.server.BaseUrl()) +
                    "update talpo_pec.parametro_ordem_compra_gado set utiliza_integracao_niceplanet = 1;"
                    "update talpo_pec.pecuarista set id_integracao = 'P-202' where id_entidade = 202;");
        DatabaseUiTest::SetUp();
        ordemcompradetalhe::Instala();
    }

    // Opens order 9 for change, runs `during` while the detail is shown, and
    // leaves it with Sair (not saving what is still pending).
    void NaOrdem(const std::function<void(TF_OrdemCompraDetalhe&)>& during) {
        // The list reads the order as the test left it.
        if (!F_OrdemCompra) {
            // The list form is created on the first call and reused by later calls in the same
            // test, as the looping tests do.
            Application->CreateForm(Application, &F_OrdemCompra);
            F_OrdemCompra->Show();
        } else {
            F_OrdemCompra->MainTable->Close();
            F_OrdemCompra->MainTable->Open();
        }
        // The row the list stands on decides which order B_Altera opens. A failed ASSERT here
        // leaves this helper alone, not the test that called it: the window is then never opened
        // and the test's later checks still run.
        ASSERT_TRUE(F_OrdemCompra->MainTable->Locate("Número Ordem Compra", Variant(9.0)));
        // These steps hold `during` by reference, and callers' callbacks capture their locals the
        // same way. That holds because the window opens and closes within the click at the end of
        // this method; a script left to run later would use dead references.
        ui.When("TF_OrdemCompraDetalhe")
            .Do([&](TCustomForm& f) {
                auto& d = static_cast<TF_OrdemCompraDetalhe&>(f);
                // Short enough to keep the time-out case quick, long enough for the ordinary
                // replies: that case delays its reply by 4000 ms, so this limit of 3000 ms runs
                // out first.
                d.MonitoramentoReadTimeout = std::chrono::milliseconds(3000);
                during(d);
            })
            .Do([&](TCustomForm& f) {
                // Sair asks about saving when the record was changed, so the No is queued just for
                // that. The test is made after `during`, once the changes are known.
                if (u_talpo::RegistroAlterado(static_cast<TF_OrdemCompraDetalhe&>(f).MainTable))
                    ui.Answer(mrNo, "Deseja gravar");
            })
            .Click("B_Sair");
        Application->Click(F_OrdemCompra->B_Altera);
    }
    // Clicks a monitoring button, showing first the page it lies on.
    static void Clica(TF_OrdemCompraDetalhe& d, TControl* botao) {
        // The two buttons of the monitoring tab need one page shown; the property buttons lie
        // under TabSheet2, and the receiving property's one needs its own page of PageControl1
        // selected as well.
        if (botao == d.btnNovaSolicitacao || botao == d.btnAtualizaSolicitacao) {
            d.PageControl2->SetActivePage(d.tabMonitoramento);
        } else {
            d.PageControl2->SetActivePage(d.TabSheet2);
            if (botao == d.btnIntegracaoNicePlanetReceb) d.PageControl1->SetActivePage(d.tbPropriedadeRecebimento);
        }
        // A click that is not accepted is reported with the button's name, but the test goes on,
        // so the window is still left through Sair.
        EXPECT_TRUE(Application->Click(botao)) << botao->Name();
    }
    // The dialog of a new request: the user asks for it (or cancels).
    void Dialogo(bool solicita, const std::function<void(TF_OrdemCompraDetalhePrioridadeMonitoramento&)>& confere = {}) {
        // The script runs later, when the dialog opens, long after this method has returned. That
        // is why `confere` is captured by value here, unlike the reference captures in NaOrdem.
        auto& script = ui.When("TF_OrdemCompraDetalhePrioridadeMonitoramento").Do([confere](TCustomForm& f) {
            // Calling an empty std::function throws, and the default argument is empty, hence the
            // guard.
            if (confere) confere(static_cast<TF_OrdemCompraDetalhePrioridadeMonitoramento&>(f));
        });
        if (solicita)
            script.Type("edtObservacao", "Embarque na sexta").Click("btnSolicitar");
        else
            script.Click("B_Sair");
    }
    // The id goes into the JSON without quotes, so "123" is sent as the number 123. The reply's
    // situation "0" is what the new row is expected to hold.
    void ServicoRegistra(const std::string& id) {
        servico.server.On("POST", "/api/solicitacao",
                          StubResponse{.body = R"({"error":false,"insert_id":)" + id +
                                               R"(,"status":"Registrada","status_solicitacao":"0"})"});
    }
    // Scripts both replies a reading needs: the state of the request, then the monitoring result.
    // In the raw literal the doubled backslash stays doubled, and JSON decoding leaves one before
    // each slash of the PDF link. The tests expect the stored link with plain slashes, so that
    // leftover backslash has to be removed before the row is written.
    void ServicoResponde(const std::string& id, const std::string& monitoramento) {
        servico.server.On("GET", "/api/solicitacao_consulta/" + id,
                          StubResponse{.body = R"([{"status":"Concluída","status_solicitacao":"2",)"
                                               R"("data_conclusao":"2026-12-16 17:45:00"}])"});
        servico.server.On("GET", "/api/monitoramento/" + id,
                          StubResponse{.body = R"([{"situacao":1,"id":)" + monitoramento +
                                               R"(,"biomas":"Cerrado","data_monitoramento":"16/12/2026",)"
                                               R"("PDF":"https:\\/\\/r.invalid\\/)" + monitoramento + R"(.pdf"}])"});
    }
    // Tests address the columns by position: 0 request id, 1 order, 2 property, 3 request
    // situation, 4 monitoring id, 5 user, 6 monitoring situation, 7 monitoring date, 8 PDF link.
    // Nulls read as empty text, except the date, which reads as the word null. Rows come in key
    // order, so seeded keys such as 9001 and 9002 fix which is first.
    std::vector<std::vector<std::string>> Solicitacoes() const {
        return Linhas(testDb, "select id_solicitacao, coalesce(id_ordem_compra_gado::text, ''), id_propriedade_rural,"
                              " situacao_solicitacao, coalesce(id_monitoramento::text, ''), usuario_solicitacao,"
                              " coalesce(situacao_monitoramento::text, ''), coalesce(data_monitoramento::text, 'null'),"
                              " coalesce(link_pdf_resultado, '')"
                              "  from talpo_pec.ordem_compra_monitoramento where id_propriedade_rural in (301, 303)"
                              " order by id_ordem_compra_monitoramento");
    }
    // Takes one or more bracketed tuples in the column order of the insert, for example (9001, 9,
    // 301, '123', 1, null). The explicit key lets a test find or update that row later.
    void Solicitacao(const std::string& valores) const {
        testDb.Exec("insert into talpo_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento,"
                    " id_ordem_compra_gado, id_propriedade_rural, id_solicitacao, situacao_solicitacao, id_monitoramento)"
                    " values " + valores);
    }

    // GoogleTest builds a new fixture object for each test, so replies and request counts do not
    // carry over from one test to the next; the server exists before SetUp asks for its URL.
    NicePlanetStandIn servico;
};

TEST_F(MonitoramentoTest, TheOriginButtonOpensANewRequestForTheOrdersProperty) {
    ServicoRegistra("123");
    Dialogo(true, [](TF_OrdemCompraDetalhePrioridadeMonitoramento& d) {
        EXPECT_FALSE(d.pnlPropriedade->Visible()) << "one candidate: no choice to make";
        EXPECT_EQ(d.Propriedade(), "301");
    });
    ui.Answer(mrOk, kSucesso);
    NaOrdem([&](TF_OrdemCompraDetalhe& d) {
        EXPECT_TRUE(d.tabMonitoramento->TabVisible());
        EXPECT_EQ(d.btnIntegracaoNicePlanet->Caption(), "Solicitar Monitoramento");
        Clica(d, d.btnIntegracaoNicePlanet);
        // The same button changes its meaning once the property has an open request: the row just
        // stored with situation 0 turns it from asking to consulting, without reopening the
        // window.
        EXPECT_EQ(d.btnIntegracaoNicePlanet->Caption(), "Consultar Monitoramento");
        EXPECT_EQ(d.Q_OrdemCompraMonitoramento->RecordCount(), 1);
    });
    const auto linhas = Solicitacoes();
    ASSERT_EQ(linhas.size(), 1u) << ui.TranscriptText();
    EXPECT_EQ(linhas[0][0], "123");
    EXPECT_EQ(linhas[0][1], "9");
    EXPECT_EQ(linhas[0][2], "301");
    EXPECT_EQ(linhas[0][3], "0");
    EXPECT_EQ(linhas[0][4], "");
    EXPECT_EQ(linhas[0][5], "TALPO_ADMIN");
    // The text typed by Dialogo must reach the service; it is not among the columns read from the
    // row.
    EXPECT_NE(servico.server.LastRequest().body.find(R"("observacoes":"Embarque na sexta")"), std::string::npos);
}

TEST_F(MonitoramentoTest, AnAnsweredReadingFillsTheMonitoringNumberOfTheRequestsProperty) {
    // A second property on the order gives each button its own request: 123 belongs to the origin
    // 301, 124 to the receiving property 303.
    testDb.Exec("update talpo_pec.ordem_compra_gado set id_propriedade_rural_receb = 303 where id_ordem_compra_gado = 9");
    Solicitacao("(9001, 9, 301, '123', 1, null), (9002, 9, 303, '124', 0, null)");
    ServicoResponde("123", "777");
    ServicoResponde("124", "778");
    // One success message for each of the two clicks below.
    ui.Answer(mrOk, kSucesso).Answer(mrOk, kSucesso);
    NaOrdem([&](TF_OrdemCompraDetalhe& d) {
        EXPECT_EQ(d.btnIntegracaoNicePlanet->Caption(), "Solicitar Monitoramento") << "current row: the receiving one";
        EXPECT_EQ(d.btnIntegracaoNicePlanetReceb->Caption(), "Consultar Monitoramento");
        Clica(d, d.btnIntegracaoNicePlanetReceb);
        EXPECT_EQ(d.MainTable->FieldByName("NUMERO_MONIT_TAC_RECEB")->AsString(), "778");
        EXPECT_EQ(d.MainTable->FieldByName("NUMERO_MONITORAMENTO_TAC")->AsString(), "");
        // The newest request is answered now: the origin's open one is still read.
        testDb.Exec("update talpo_pec.ordem_compra_monitoramento set situacao_solicitacao = 1 where id_ordem_compra_monitoramento = 9002");
        // No request dialog is scripted for this click and the row count must stay 2, so the
        // origin's button has to read request 123, not open a new one.
        Clica(d, d.btnIntegracaoNicePlanet);
        EXPECT_EQ(d.MainTable->FieldByName("NUMERO_MONITORAMENTO_TAC")->AsString(), "777");
        EXPECT_EQ(d.btnIntegracaoNicePlanet->Caption(), "Solicitar Monitoramento");
    });
    // NaOrdem answers No to saving, so both numbers can be here only if the readings stored them
    // themselves. In SQL a null on either side makes the whole text null, so one missing number
    // fails the check too.
    EXPECT_EQ(testDb.Scalar("select numero_monitoramento_tac || '/' || numero_monit_tac_receb"
                            "  from talpo_pec.ordem_compra_gado where id_ordem_compra_gado = 9"),
              "777/778");
    const auto linhas = Solicitacoes();
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0][3], "2");
    EXPECT_EQ(linhas[0][4], "777");
    EXPECT_EQ(linhas[0][6], "1");
    EXPECT_EQ(linhas[0][7], "null") << "an unreadable date is stored as null";
    EXPECT_EQ(linhas[0][8], "https://r.invalid/777.pdf");
}

// Each case leaves the requests as they were, with the text shown.
TEST_F(MonitoramentoTest, ARefusedRequestStoresNothingAndSaysWhy) {
    // `prepara` breaks one thing before the click and may be empty; `dialogo` tells whether the
    // user confirms the request or cancels it.
    struct Caso {
        const char* nome;
        std::function<void(MonitoramentoTest&)> prepara;
        bool dialogo;
        std::string texto;
    };
    const std::vector<Caso> casos = {
        {"no CAR", [](MonitoramentoTest& t) {
             t.testDb.Exec("update talpo_pec.propriedade_rural set numero_car = null where id_propriedade_rural = 301");
         }, true, "É Necessário informar o número do car, verifique o cadastro da propriedade rural!"},
        {"pending request", [](MonitoramentoTest& t) { t.Solicitacao("(9101, 9, 301, '88', 3, null), (9102, 9, 301, '90', 1, null)"); },
         true, "Operação não permitida! Já existe uma Solicitação Pendente"},
        {"no integration code", [](MonitoramentoTest& t) {
             t.testDb.Exec("update talpo_pec.propriedade_rural set codigo_fazenda_integracao = null where id_propriedade_rural = 301");
         }, true, "Propriedade Rural não encontrado para este domínio!"},
        {"refused authentication", [](MonitoramentoTest& t) {
             t.servico.server.On("POST", "/api/autenticacao", StubResponse{.status = 401, .body = R"({"message":"Usuário bloqueado"})"});
         }, true, "Usuário bloqueado"},
        {"missing resource", [](MonitoramentoTest& t) {
             t.testDb.Exec("delete from talpo_mat.integracao_recurso where nome_recurso = 'solicitacao'");
         }, true, "Recurso solicitacao não parametrizado na KestrovaAPI! Por farvor verifique"},
        {"refused connection", [](MonitoramentoTest& t) {
             t.testDb.Exec("update talpo_mat.integracao_api set url = '" + testsupport::StubHttpServer::RefusingUrl("") + "'");
         }, true, ""},
        {"read time-out", [](MonitoramentoTest& t) {
             t.servico.server.On("POST", "/api/solicitacao", StubResponse{.body = R"({"insert_id":5})", .delay = std::chrono::milliseconds(4000)});
         }, true, ""},
        {"request id 0", [](MonitoramentoTest& t) { t.ServicoRegistra("0"); }, true, kSucesso},
        {"the user cancels", nullptr, false, ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Cases run in sequence on one database, and several damage it: a deleted resource, a
        // changed URL, a cleared integration code. Running the fixture text again restores them,
        // while the CAR number is put back by its own statement. Without this a case could be
        // refused for the reason of the one before.
        testDb.Exec("delete from talpo_pec.ordem_compra_monitoramento where id_propriedade_rural in (301, 303)");
        testDb.Exec(FixtureSQL(servico.server.BaseUrl()) +
                    "update talpo_pec.propriedade_rural set numero_car = 'MS-5001102-A1B2C3D4E5F6' where id_propriedade_rural = 301");
        // Drops scripted replies such as the 401 and restarts the request count, which two cases
        // expect to be zero.
        servico.Reinicia();
        if (caso.prepara) caso.prepara(*this);
        // Taken after the preparation, because the pending case inserts two rows itself; the
        // comparison then shows just what the click did.
        const auto antes = Solicitacoes();
        Dialogo(caso.dialogo);
        if (caso.dialogo) ui.Answer(mrOk, caso.texto);
        NaOrdem([&](TF_OrdemCompraDetalhe& d) {
            // With an open request the property's button would consult it, so the pending case
            // uses the new-request button. Names are compared through std::string because
            // comparing two char pointers compares addresses.
            Clica(d, caso.nome == std::string("pending request") ? d.btnNovaSolicitacao : d.btnIntegracaoNicePlanet);
        });
        // With request id 0 the success message appears and still no row may be added.
        EXPECT_EQ(Solicitacoes(), antes);
        // These two refusals are decided locally, before even authentication is sent.
        if (caso.nome == std::string("no CAR") || caso.nome == std::string("pending request")) {
            EXPECT_EQ(servico.server.RequestCount(), 0u) << "nothing asked of the service";
        }
        if (!caso.texto.empty()) {
            EXPECT_NE(ui.TranscriptText().find(caso.texto), std::string::npos) << ui.TranscriptText();
        }
        // Otherwise a text found in an earlier case's messages could satisfy a later case's
        // search.
        ui.ClearTranscript();
    }
}

// The order's own save refused (another user changed its situation): the
// action ends there, and still the list is read again and the captions follow it.
TEST_F(MonitoramentoTest, ARefusedSaveOfTheOrderStillRereadsTheRequests) {
    ui.Answer(mrOk, "a situação desta Ordem de Compra foi atualizada por Outro processo!");
    // Copied out in the callback, since the window must not be used once NaOrdem has returned.
    int lidas = 0;
    std::string legenda;
    NaOrdem([&](TF_OrdemCompraDetalhe& d) {
        // Inserted while the detail is already open, so its query can count this row only after
        // reading the list again.
        Solicitacao("(9301, 9, 301, '410', 0, null)");
        // Changes the order behind the window's back, which makes its save on the next click fail.
        testDb.Exec("update talpo_pec.ordem_compra_gado set situacao = 'FE' where id_ordem_compra_gado = 9");
        Clica(d, d.btnIntegracaoNicePlanet);
        lidas = d.Q_OrdemCompraMonitoramento->RecordCount();
        legenda = d.btnIntegracaoNicePlanet->Caption();
    });
    EXPECT_EQ(lidas, 1) << ui.TranscriptText();
    EXPECT_EQ(legenda, "Consultar Monitoramento");
    EXPECT_EQ(servico.server.RequestCount(), 0u) << "nothing asked of the service";
}

TEST_F(MonitoramentoTest, ARequestOpenedElsewhereForThePropertyIsReadAndJoinsTheOrder) {
    // The request carries property 301 but no order. It is listed in the detail all the same, and
    // reading it fills in order 9.
    Solicitacao("(9201, null, 301, '300', 1, null)");
    ServicoResponde("300", "901");
    ui.Answer(mrOk, kSucesso);
    NaOrdem([&](TF_OrdemCompraDetalhe& d) {
        // In a lambda a failed ASSERT returns from the lambda alone; the scripted Sair still
        // follows.
        ASSERT_EQ(d.Q_OrdemCompraMonitoramento->RecordCount(), 1);
        Clica(d, d.btnIntegracaoNicePlanet);
        EXPECT_EQ(d.Q_OrdemCompraMonitoramento->RecordCount(), 1);
    });
    const auto linhas = Solicitacoes();
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0][1], "9");
    EXPECT_EQ(linhas[0][4], "901");
}

TEST_F(MonitoramentoTest, TheRereadCopiesTheStatusAndStoresTheMonitoringNumber) {
    Solicitacao("(9301, 9, 301, '400', 1, null)");
    ServicoResponde("400", "955");
    ui.Answer(mrOk, kSucesso);
    NaOrdem([&](TF_OrdemCompraDetalhe& d) {
        Clica(d, d.btnAtualizaSolicitacao);
        EXPECT_EQ(d.Q_OrdemCompraMonitoramento->FieldByName("id_ordem_compra_monitoramento")->AsString(), "9301");
        EXPECT_EQ(d.Q_Monitoramento->RecordCount(), 1);
        // The word shown for the situation 1 in the scripted reply.
        EXPECT_EQ(d.Q_Monitoramento->FieldByName("descricao_monitoramento")->AsString(), "Liberado");
    });
    // The reread also stores the number in the order itself, as leaving without saving would not.
    EXPECT_EQ(testDb.Scalar("select numero_monitoramento_tac from talpo_pec.ordem_compra_gado where id_ordem_compra_gado = 9"),
              "955") << ui.TranscriptText();
    const auto linhas = Solicitacoes();
    EXPECT_EQ(linhas[0][3], "2");
    // The scripted reply does include a PDF link, so an empty column shows it was deliberately
    // left out.
    EXPECT_EQ(linhas[0][8], "") << "a reread copies no other detail";
}

// An answer the request row cannot hold (a situation that is no one-digit
// code, a request id longer than the row's column) is told in the system's
// words and nothing of it is written: a new request, a reading, a reread.
TEST_F(MonitoramentoTest, AnAnswerTheRequestRowCannotHoldIsToldAndNothingIsWritten) {
    // One character more than the 60 the message names, the shortest id that must be refused.
    const std::string idLongo(61, '7');
    const std::string situacao = "Resposta do monitoramento não gravada: a situação \"12\" não é um código conhecido.";
    const std::string tamanho =
        "Resposta do monitoramento não gravada: o identificador da solicitação tem mais de 60 caracteres.";
    struct Caso {
        const char* nome;
        std::function<void(MonitoramentoTest&)> prepara;
        bool nova;     // the new-request button; else the reread of request 9303
        std::string mensagem;
    };
    const std::vector<Caso> casos = {
        {"new request, request situation",
         [](MonitoramentoTest& t) {
             t.servico.server.On("POST", "/api/solicitacao",
                                 StubResponse{.body = R"({"error":false,"insert_id":125,"status":"Registrada",)"
                                                      R"("status_solicitacao":"12"})"});
         },
         true, situacao},
        {"new request, long id",
         [&](MonitoramentoTest& t) {
             // Here the id is sent in quotes, as text: 61 digits fit no ordinary integer type. The
             // lambda captures by reference to reach `idLongo`.
             t.servico.server.On("POST", "/api/solicitacao",
                                 StubResponse{.body = R"({"error":false,"insert_id":")" + idLongo +
                                                      R"(","status":"Registrada","status_solicitacao":"0"})"});
         },
         true, tamanho},
        {"reread, monitoring situation",
         [](MonitoramentoTest& t) {
             t.ServicoResponde("402", "956");
             // Replaces just the monitoring reply set by the line above; the consultation still
             // answers normally, so the refusal comes from the second answer.
             t.servico.server.On("GET", "/api/monitoramento/402",
                                 StubResponse{.body = R"([{"situacao":12,"id":956}])"});
         },
         false, situacao},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        testDb.Exec("delete from talpo_pec.ordem_compra_monitoramento where id_propriedade_rural in (301, 303)");
        // The new-request cases start without any row, as an open request would get them refused
        // as pending before the service is asked.
        if (!c.nova) Solicitacao("(9303, 9, 301, '402', 1, null)");
        // Folds the rows into one text to compare before and after: "0|" with no request, "1|1//"
        // for the seeded row with situation 1 and no monitoring data. There is at most one row at
        // this point, so the unordered aggregate is stable.
        const std::string antes = testDb.Scalar(
            "select count(*) || '|' || coalesce(string_agg(situacao_solicitacao || '/' || coalesce(situacao_monitoramento::text, '')"
            " || '/' || coalesce(id_monitoramento::text, ''), ','), '') from talpo_pec.ordem_compra_monitoramento"
            " where id_propriedade_rural in (301, 303)");
        c.prepara(*this);
        if (c.nova) Dialogo(true);
        // Two messages come in this order: the service's success first, then the refusal to store
        // its answer.
        ui.Answer(mrOk, kSucesso).Answer(mrOk, c.mensagem);
        NaOrdem([&](TF_OrdemCompraDetalhe& d) { Clica(d, c.nova ? d.btnNovaSolicitacao : d.btnAtualizaSolicitacao); });
        EXPECT_TRUE(ui.Finish()) << ui.TranscriptText();
        EXPECT_EQ(testDb.Scalar(
                      "select count(*) || '|' || coalesce(string_agg(situacao_solicitacao || '/' || coalesce(situacao_monitoramento::text, '')"
                      " || '/' || coalesce(id_monitoramento::text, ''), ','), '') from talpo_pec.ordem_compra_monitoramento"
                      " where id_propriedade_rural in (301, 303)"),
                  antes);
        // The order must not receive the monitoring number 956 when the request row could not hold
        // the rest of the answer.
        EXPECT_EQ(testDb.Scalar("select coalesce(numero_monitoramento_tac, '') from talpo_pec.ordem_compra_gado "
                                "where id_ordem_compra_gado = 9"),
                  "");
        ui.ClearTranscript();
        servico.Reinicia();
    }
}

// The service's failure text is shown whole; the request row keeps as much
// of it as its column holds, and is still written.
TEST_F(MonitoramentoTest, AFailureTextLongerThanTheRowHoldsIsStoredCut) {
    Solicitacao("(9302, 9, 301, '401', 1, null)");
    std::string longo;
    // The accented letter takes two bytes in UTF-8, so 4100 characters are 8200 bytes. The stored
    // length of 4000 is counted in characters, so a cut by bytes would fail the check.
    for (int i = 0; i < 4100; ++i) longo += "é";
    servico.server.On("GET", "/api/solicitacao_consulta/401",
                      StubResponse{.body = R"([{"status":"Em análise","status_solicitacao":"1"}])"});
    // The first call succeeds and this one reports the error, so the row must take the situation
    // from the first and the message from the second.
    servico.server.On("GET", "/api/monitoramento/401",
                      StubResponse{.body = R"({"error":true,"message":")" + longo + R"("})"});
    ui.Answer(mrOk, longo);
    NaOrdem([&](TF_OrdemCompraDetalhe& d) { Clica(d, d.btnAtualizaSolicitacao); });
    EXPECT_EQ(testDb.Scalar("select char_length(mensagem) || ' ' || situacao_solicitacao"
                            "  from talpo_pec.ordem_compra_monitoramento where id_ordem_compra_monitoramento = 9302"),
              "4000 1")
        << ui.TranscriptText();
}

} // namespace

namespace {

// A request refused for insufficient data never waits for the service: the
// property's button opens a new request.
TEST_F(MonitoramentoTest, ARequestWithInsufficientDataDoesNotLockTheProperty) {
    // Situation 3 does not count as waiting; the pending case above is refused because of its
    // second row, with situation 1.
    Solicitacao("(9401, 9, 301, '88', 3, null)");
    ServicoRegistra("125");
    Dialogo(true);
    ui.Answer(mrOk, kSucesso);
    NaOrdem([&](TF_OrdemCompraDetalhe& d) { Clica(d, d.btnIntegracaoNicePlanet); });
    const auto linhas = Solicitacoes();
    ASSERT_EQ(linhas.size(), 2u) << ui.TranscriptText();
    // The rows are sorted by key, and the key given to the new request may be lower than the
    // seeded 9401, so it can be in either place.
    EXPECT_TRUE(linhas[0][0] == "125" || linhas[1][0] == "125");
}

} // namespace
