// The situation actions of an order (close, cancel, approve, modify and their
// undos) against the real server: the host's session is a login role of the
// test's own, so the password confirmation really opens a second connection;
// the order list is shown and reaches the detail window through its hook; the
// webhook is a stand-in on 127.0.0.1.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "purchaseorders/TF_OrdemCompra.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/cxControls.h"
#include "tests/integrations/WebhookStandIn.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <libpq-fe.h>
#include <unistd.h>

#include <chrono>
#include <functional>

using namespace platform;
using webhooktest::Resposta;

namespace {

// The caption of a control of a window.
std::string Legenda(platform::TCustomForm& f, const char* nome) {
    // The cast to a reference throws std::bad_cast when the component is not a control, so the
    // test stops there instead of reading a null pointer. The name has to exist in the window.
    return dynamic_cast<platform::TControl&>(*f.FindComponent(nome)).Caption();
}

// Shared by the role's creation, the host connection and Login; the password confirmation succeeds
// because all three agree.
const char* const Senha = "segredo";

// A closed order of company 1, line 1, slaughtered today, of the demo
// rancher 201 and his property 301: one item of
// 3 animals of 1.1 at 2.05 per arroba and one payment term of 100 %.
constexpr const char* kOrdem = R"SQL(
UPDATE talpo_pec.especie_gado SET codigo_material_recebimento = 70000 + id_especie_gado;
UPDATE talpo_pec.parametros SET aprovacao_ordem_compra = 1 WHERE codigo_empresa = 1;
INSERT INTO talpo_pec.ordem_compra_gado
       (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data_compra, data_emissao, data_embarque, data_abate,
        id_entidade_proprietario, id_propriedade_rural, tipo_abate, id_destino_abate, peso_morto, pesar_balanca,
        funrural_livre, situacao, usuario, cabeca, observacao)
VALUES (990001, 1, 1, '2026-03-02', '2026-03-02 08:15:00', '2026-03-05 06:00:00', current_date,
        201, 301, 'P', 1, 1, 0, 1, 'FE', 'COMPRADOR', 3, 'original');
INSERT INTO talpo_pec.item_ordem_compra_gado
       (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado, id_raca, quantidade, peso_medio, valor_arroba)
VALUES (990101, 990001, 1, 1, 3, 1.1, 2.05);
INSERT INTO talpo_pec.forma_pagamento_ordem_compra
       (id_ordem_compra_gado, codigo_forma_pagamento, porcentagem, data, sequencial_especie_titulo)
VALUES (990001, 1, 100, '2026-04-01', 3);
)SQL";

std::string Golden(const std::string& operacao, const std::string& hoje) {
    return R"({"documento":"OrdemCompraAnimais","operacao":")" + operacao +
           R"(","id_integracao":990001,)"
           R"("dados":{"codigo_empresa":1,"documento":"990001","cnpj":"31415926590","id_propriedade_rural":301,)"
           R"("data_emissao":"2026-03-02 08:15:00","data_embarque":"2026-03-05 06:00:00",)"
           R"("data_abate":")" + hoje + R"( 00:00:00","tipo_abate":"P","rastreado":0,"id_procedencia":1,"peso_morto":1,)"
           R"("pesar_balancao":0,"funrural_livre":1,"id_monitoramento":0,)"
           R"("forma_pagamento":[{"codigo_forma_pagamento":1,"codigo_especie_titulo":3,)"
           R"("data_pagamento":"2026-04-01 00:00:00","porcentagem":100}],)"
           R"("itens":[{"id_raca":1,"codigo_produto":70001,"quantidade":3,"media_peso":1.1,"valor_unitario":2.05,)"
           R"("valor_total":6.77}]}})";
}

// Presses the situation buttons of the order list and of its detail window through a scripted
// driver, then compares the stored order, its history, the row on screen and the webhook's
// requests. SetUp seeds order 990001, opens the host session as the test's own role and wraps the
// hook that creates the detail window. Dialogs open inside the click that causes them, so a test
// first queues logins, answers and window scripts and clicks last. AbreLista must come before
// NoDetalhe and Situacao, which work on the list's current row.
class SituacoesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui.OnFailure = [](const std::string& m) { ADD_FAILURE() << "ui: " << m; };
        testDb.Exec(kOrdem);
        // The right is stored under the upper-case role name, the same form the tests expect in
        // the user columns of the order.
        testDb.Exec("insert into talpo_pec.permissao_aprovacao (codigo_empresa, usuario) values (1, '" +
                    role.UpperName() + "')");
        // Default for each test; those that need a failing post change it afterwards.
        webhook.Responde(Resposta::Ok);
        SetApiUrl(webhook.server.BaseUrl());

        // libpq takes the last value of a repeated keyword, so the role's user and password win
        // over any that ConnInfo already holds.
        const std::string conninfo = testDb.ConnInfo() + " user=" + role.Name() + " password=" + Senha;
        host.reset(PQconnectdb(conninfo.c_str()));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a dead
        // session.
        ASSERT_EQ(PQstatus(host.get()), CONNECTION_OK) << PQerrorMessage(host.get());
        db.SetDatabaseName("Data_Base");
        db.AttachHandle(host.get());
        // The webhook connection's own session: the host's parameters.
        testsupport::PgConnPtr admin = testDb.Connect();
        db.Params().SetValue("SERVER NAME", "dbname=" + testDb.Name());
        // PQuser returns memory owned by the connection, so `admin` has to stay open until the
        // name has been passed on.
        db.Params().SetValue("USER NAME", PQuser(admin.get()));
        db.Params().SetValue("DEFAULT COMPANY", "1");

        // Every detail window the list makes gets short webhook time-outs.
        ordemcompradetalhe::Instala();
        // Keeps the installed factory in a copy. Calling the global from inside the wrapper would
        // call the wrapper itself without end.
        TCriaDetalheOrdemCompra cria = DetalheOrdemCompra;
        DetalheOrdemCompra = [cria](TComponent* owner) {
            // The factory must run first, because the time-outs below are set through
            // F_OrdemCompraDetalhe, which has to point at the new window by then.
            auto detalhe = cria(owner);
            F_OrdemCompraDetalhe->WebhookConnectTimeout = std::chrono::milliseconds(2000);
            F_OrdemCompraDetalhe->WebhookReadTimeout = std::chrono::milliseconds(1000);
            return detalhe;
        };
    }
    void TearDown() override {
        // The windows go first, while the connection they use is still attached.
        Application->FreeOwnedComponents();
        // Keeps the wrapper from staying in the global hook after this fixture.
        DetalheOrdemCompra = nullptr;
        ui.Finish();
        db.DetachHandle();
    }

    // An empty address is stored as NULL, which turns the resource off; user and password are
    // written either way. It updates an existing row by name, so it can be called repeatedly
    // within a test.
    void SetApiUrl(const std::string& url) {
        testDb.Exec("UPDATE talpo_mat.integracao_api SET url = " + (url.empty() ? "NULL" : "'" + url + "'") +
                    ", usuario = '" + webhooktest::kUsuario + "', senha = '" + webhooktest::kSenha +
                    "' WHERE nome = 'KestrovaWebhooks'");
    }

    // The list on the order's slaughter date, the order current.
    TF_OrdemCompra* AbreLista(double ordem = 990001) {
        Application->CreateForm(Application, &F_OrdemCompra);
        F_OrdemCompra->Show();
        // The seeded order is slaughtered on the server's current date, so the list has to be set
        // to that day before it searches.
        F_OrdemCompra->cxDatePeriodo->SetDate(IsoToDateTime(hoje));
        // EXPECT is used because ASSERT needs a function returning void, and this one returns the
        // list.
        EXPECT_TRUE(Application->Click(F_OrdemCompra->B_Localiza));
        // The situation buttons act on the current row, so the order must be located before a test
        // clicks one.
        EXPECT_TRUE(F_OrdemCompra->MainTable->Locate("Número Ordem Compra", Variant(ordem)));
        return F_OrdemCompra;
    }
    // The order opened for change; `during` runs while the detail is shown.
    void NoDetalhe(const std::function<void(ScriptedDriver::Script&)>& during) {
        ScriptedDriver::Script& script = ui.When("TF_OrdemCompraDetalhe");
        // The caller's steps go in first; the cancel and the exit added below therefore run after
        // them.
        during(script);
        script.Do([](TCustomForm& f) {
            // Leave without saving what the actions left in the row.
            auto& d = static_cast<TF_OrdemCompraDetalhe&>(f);
            // Cancel is skipped in browse state, where there is no pending edit to drop.
            if (d.MainTable->State() != TDataSetState::dsBrowse) d.MainTable->Cancel();
        });
        script.Click("B_Sair");
        // Opens the window and plays the queued steps before it returns, which is why the steps
        // may capture locals of the test by reference.
        Application->Click(F_OrdemCompra->B_Altera);
    }
    // Queues a single password dialog, so a test calls it again before each action that asks for
    // the password.
    void Login(const std::string& senha = Senha) { ui.When("TF_LoginOrdemCompra").Type("Edit2", senha).Click("B_Ok"); }

    // `coluna` is pasted in as an SQL expression, so callers can also pass something like
    // coalesce(usuario_aprovacao, '-') to make a null visible.
    std::string Gravada(const std::string& coluna = "situacao") const {
        return testDb.Scalar("select " + coluna + " from talpo_pec.ordem_compra_gado where id_ordem_compra_gado = 990001");
    }
    // string_agg gives NULL when there are no rows, and coalesce turns that into an empty text. An
    // approval followed by its undo reads "AP,CA".
    std::string Historico() const {
        return testDb.Scalar("select coalesce(string_agg(tipo, ',' order by id_historico_aprovacao_compra), '') from "
                             "talpo_pec.historico_aprovacao_compra where id_ordem_compra_gado = 990001");
    }
    // Reads the list's row in memory, not the database. Checked next to Gravada, it shows whether
    // screen and server agree.
    std::string Situacao() const { return F_OrdemCompra->MainTable->FieldByName("Situação")->AsString(); }

    // Declared before `testDb` so that it is created first and destroyed last: PostgreSQL does not
    // drop a role that still holds rights in an existing database.
    testsupport::TestLoginRole role{"situacao_t", Senha};
    testsupport::TestDatabase testDb;
    // Taken from the server, like current_date in the seed, so the client's clock and time zone
    // play no part. It has to follow `testDb`, since members are initialized in declaration order.
    const std::string hoje = testDb.Scalar("select to_char(current_date, 'YYYY-MM-DD')");
    testsupport::PgConnPtr host;
    TDatabase db;
    ScriptedDriver ui;
    webhooktest::WebhookStandIn webhook;
};

} // namespace

TEST_F(SituacoesTest, ApprovingPostsTheOrderOnceAndUndoingPostsItsDeletion) {
    AbreLista();
    Login();
    ui.Answer(mrYes, "Deseja aprovar a ordem selecionada?");
    NoDetalhe([&](ScriptedDriver::Script& s) {
        // This step runs with the detail window still open, so it checks that the list's row was
        // updated by the action itself and not by a later reload.
        s.Click("SpeedButton38").Do([&](TCustomForm&) {
            EXPECT_EQ(Situacao(), "AP");
            EXPECT_EQ(F_OrdemCompra->MainTable->FieldByName("Descrição Situação")->AsString(), "Aprovada");
        });
    });
    EXPECT_EQ(Gravada(), "AP");
    EXPECT_EQ(Gravada("usuario_aprovacao"), role.UpperName());
    EXPECT_EQ(Historico(), "AP");
    // Fatal, because LastRequest below needs a request to exist. The count of 1 also proves that
    // the approval was not posted twice.
    ASSERT_EQ(webhook.server.RequestCount(), 1u);
    const auto request = webhook.server.LastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    EXPECT_EQ(request.basicAuthUser, webhooktest::kUsuario);
    EXPECT_EQ(request.body, Golden("insert", hoje));

    // Undoing: closed again today by the session user, history "CA", the deletion posted.
    Login();
    ui.Answer(mrYes, "Deseja desfazer aprovação?");
    NoDetalhe([&](ScriptedDriver::Script& s) {
        // The same button approves and undoes; the situation of the current order decides which.
        // It is "AP" by now, so the undo question is expected.
        s.Click("SpeedButton38").Do([&](TCustomForm&) {
            TQuery& m = *F_OrdemCompra->MainTable;
            EXPECT_EQ(Situacao(), "FE");
            EXPECT_EQ(m.FieldByName("Descrição Situação")->AsString(), "Fechada");
            // The closing date carries no time of day: it equals midnight of the current date.
            EXPECT_EQ(m.FieldByName("DATA_FECHAMENTO")->AsDateTime(), IsoToDateTime(hoje));
            EXPECT_EQ(m.FieldByName("USUARIO_FECHAMENTO")->AsString(), role.UpperName());
        });
    });
    EXPECT_EQ(Gravada(), "FE");
    EXPECT_EQ(Historico(), "AP,CA");
    ASSERT_EQ(webhook.server.RequestCount(), 2u);
    EXPECT_EQ(webhook.server.LastRequest().body, Golden("delete", hoje));
}

// The approval marks the payable titles of the order's advances approved, and
// its undo marks them awaiting the approval again, as the advances' tab marks
// a new title of a company that approves its orders; another order's titles
// and a failed approval change nothing.
TEST_F(SituacoesTest, TheApprovalMarksTheAdvancesTitlesAndItsUndoMarksThemAwaiting) {
    // Titles 99101 and 99102 belong to advances of order 990001 and 99103 to one of order 3. The
    // third advance has no title at all, which the update must put up with.
    testDb.Exec("insert into talpo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local,"
                " codigo_indice, origem, valor, sequencial_especie_titulo, usuario_criacao, numero_titulo,"
                " compra_gado_aprovada) values"
                " (99101, 1, 1, 1, 'A', 100, 1, 'COMPRADOR', '990001', 0),"
                " (99102, 1, 1, 1, 'A', 200, 1, 'COMPRADOR', '990001', 0),"
                " (99103, 1, 1, 1, 'A', 300, 1, 'COMPRADOR', '3', 0);"
                "insert into talpo_pec.adiantamento_compra_gado (id_ordem_compra_gado, valor, sequencial_titulo_pagar)"
                " values (990001, 100, 99101), (990001, 200, 99102), (990001, 50, null), (3, 300, 99103)");
    // Gives each title with its mark in one text, such as "99101:1,99102:1,99103:0" once the order
    // is approved.
    const auto titulos = [&] {
        return testDb.Scalar("select string_agg(sequencial_titulo_pagar || ':' || compra_gado_aprovada, ','"
                             " order by sequencial_titulo_pagar) from talpo_fin.titulo_pagar"
                             " where sequencial_titulo_pagar between 99101 and 99103");
    };
    TF_OrdemCompra* lista = AbreLista();

    // A refused post rolls the marks back with the approval.
    webhook.Responde(Resposta::Erro);
    Login();
    ui.Answer(mrYes, "Deseja aprovar a ordem selecionada?").Answer(mrOk, "Erro ao comunicar com o WebHooks ");
    Application->Click(lista->SpeedButton4);
    // The answer to the post decides the outcome: the stored situation and the marks are both back
    // to what they were before the click.
    EXPECT_EQ(Gravada(), "FE");
    EXPECT_EQ(titulos(), "99101:0,99102:0,99103:0");

    webhook.Responde(Resposta::Ok);
    Login();
    ui.Answer(mrYes, "Deseja aprovar a ordem selecionada?");
    // Approves from the list, while the undo below goes through the detail window, so both ways in
    // are covered.
    Application->Click(lista->SpeedButton4);
    ASSERT_EQ(Gravada(), "AP") << ui.TranscriptText();
    EXPECT_EQ(titulos(), "99101:1,99102:1,99103:0");

    Login();
    ui.Answer(mrYes, "Deseja desfazer aprovação?");
    NoDetalhe([&](ScriptedDriver::Script& s) { s.Click("SpeedButton38"); });
    ASSERT_EQ(Gravada(), "FE") << ui.TranscriptText();
    EXPECT_EQ(titulos(), "99101:0,99102:0,99103:0");
}

// Each failure of the post ends in its message and rolls the approval back;
// the integration log keeps the exchange. The list's row shows the situation
// the database holds afterwards, so saving it again does not approve the order.
TEST_F(SituacoesTest, AFailedPostRollsTheApprovalBackAndTheRowKeepsTheStoredSituation) {
    // `prepara` sets up the failure and `mensagem` is a fragment the last message must contain.
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        const char* mensagem;
    } casos[] = {
        {"error answer", [&] { webhook.Responde(Resposta::Erro); }, "Pedido recusado pelo ERP"},
        {"refused connection", [&] { SetApiUrl(testsupport::StubHttpServer::RefusingUrl("")); }, "10061"},
        {"time-out", [&] { SetApiUrl(webhook.server.BaseUrl()); webhook.Responde(Resposta::Lento); }, "timed out"},
    };
    TF_OrdemCompra* lista = AbreLista();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The cases run in order on one list. The time-out case puts back the address that the
        // refused connection case replaced, otherwise the slow answer would not be reached.
        caso.prepara();
        const std::string registros = testDb.Scalar("select count(*) from talpo_mat.integracao_log");
        // Messages of the case before would otherwise still be in the transcript when it is read
        // below.
        ui.ClearTranscript();
        Login();
        ui.Answer(mrYes, "Deseja aprovar a ordem selecionada?").Answer(mrOk, "Erro ao comunicar com o WebHooks ");
        const auto inicio = std::chrono::steady_clock::now();
        Application->Click(lista->SpeedButton4);
        // The wrapper in SetUp allows 2000 ms to connect and 1000 ms to read, so 3 seconds at
        // worst, with one to spare.
        EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(4)) << "the post's time-outs bound it";

        const auto mensagens = ui.Messages();
        ASSERT_FALSE(mensagens.empty());
        EXPECT_NE(mensagens.back().text.find(caso.mensagem), std::string::npos) << mensagens.back().text;
        EXPECT_EQ(Gravada(), "FE");
        EXPECT_EQ(Gravada("coalesce(usuario_aprovacao, '-')"), "-");
        EXPECT_EQ(Historico(), "");
        // The log must grow although the approval was rolled back, so its entry cannot be part of
        // what the rollback undoes.
        EXPECT_GT(std::stoi(testDb.Scalar("select count(*) from talpo_mat.integracao_log")), std::stoi(registros));

        TField* situacao = lista->MainTable->FieldByName("Situação");
        EXPECT_EQ(situacao->AsString(), "FE");
        // Value and old value have to agree, or the column would count as changed when the row is
        // saved below.
        EXPECT_EQ(situacao->OldValue().AsString(), "FE");
    }
    // The row is saved again without a reload: the change goes in, the order stays closed.
    TQuery& m = *lista->MainTable;
    // The failed action may have left the row in edit state, so Edit is called from browse state
    // alone.
    if (m.State() == TDataSetState::dsBrowse) m.Edit();
    m.FieldByName("Observação")->SetAsString("depois da falha");
    m.Post();
    // Post keeps the change in the dataset's cache, ApplyUpdates sends it to the server and
    // CommitUpdates then clears it from the cache.
    m.ApplyUpdates();
    m.CommitUpdates();
    EXPECT_EQ(Gravada("observacao"), "depois da falha");
    EXPECT_EQ(Gravada(), "FE");
}

TEST_F(SituacoesTest, WithTheWebhookResourceDisabledTheApprovalSendsNothing) {
    SetApiUrl("");
    TF_OrdemCompra* lista = AbreLista();
    Login();
    // A part of the question is enough for the answer to match.
    ui.Answer(mrYes, "Deseja aprovar");
    ASSERT_TRUE(Application->Click(lista->SpeedButton4));
    EXPECT_EQ(Gravada(), "AP");
    EXPECT_EQ(Situacao(), "AP");
    EXPECT_EQ(Historico(), "AP");
    // The approval and its history are stored all the same; a missing address is not treated as a
    // failed post.
    EXPECT_EQ(webhook.server.RequestCount(), 0u);
}

// A refused password or a missing approval right stops before any package call.
TEST_F(SituacoesTest, APasswordOrPermissionRefusedStopsBeforeThePackage) {
    AbreLista();
    // A wrong password is told by the dialog, which stays open; the user gives up.
    ui.When("TF_LoginOrdemCompra").Type("Edit2", "errada").Click("B_Ok").Click("B_Cancel");
    // Two messages follow one wrong password: the first while the dialog is open, the second once
    // it has been cancelled.
    ui.Answer(mrOk, "Senha e usuário não combinam !").Answer(mrOk, "Usuário e Senha não conferem!");
    NoDetalhe([](ScriptedDriver::Script& s) { s.Click("SpeedButton38"); });
    EXPECT_EQ(Gravada(), "FE");

    // The windows are made anew after the permission is removed, so that the detail window sees
    // the change when it opens.
    Application->FreeOwnedComponents();
    testDb.Exec("delete from talpo_pec.permissao_aprovacao");
    AbreLista();
    // The password is right this time, so the refusal can come from the missing permission alone.
    Login();
    ui.Answer(mrOk, "Usuário sem permissão para esta operação!");
    NoDetalhe([](ScriptedDriver::Script& s) {
        s.Do([](TCustomForm& f) {
             // The button follows the permission; the user reaches it anyway (a stale screen).
             static_cast<TF_OrdemCompraDetalhe&>(f).SpeedButton38->SetEnabled(true);
         }).Click("SpeedButton38");
    });
    EXPECT_EQ(Gravada(), "FE");
    EXPECT_EQ(Historico(), "");
    EXPECT_EQ(webhook.server.RequestCount(), 0u);
    // The question must not even have been asked: the permission is checked before the
    // confirmation.
    EXPECT_EQ(ui.TranscriptText().find("Deseja aprovar"), std::string::npos);
}

// An order priced above the table is closed with the buyer's justification;
// the dialog's Cancelar only closes it too, and its text is kept.
TEST_F(SituacoesTest, ClosingAboveThePriceTableKeepsTheTypedJustification) {
    // Closing starts from "PE", so the seeded closed order is put back there. "AM" on the item
    // makes the justification dialog appear.
    testDb.Exec("update talpo_pec.ordem_compra_gado set situacao = 'PE' where id_ordem_compra_gado = 990001;"
                "update talpo_pec.item_ordem_compra_gado set situacao = 'AM' where id_ordem_compra_gado = 990001");
    TF_OrdemCompra* lista = AbreLista();
    ui.Answer(mrYes, "Deseja fechar a ordem selecionada?");
    ui.When("TF_OrdemCompraJustificativaPreco")
        .Do([](TCustomForm& f) {
            EXPECT_EQ(f.Caption(), "Justifique Negociação Acima da Tabela de Preços");
            EXPECT_EQ(Legenda(f, "B_Sair"), "&Confirmar");
            EXPECT_EQ(Legenda(f, "bCancelar"), "C&ancelar");
            EXPECT_EQ(dynamic_cast<TControl&>(*f.FindComponent("bCancelar")).Hint(), "Fechar a tela");
        })
        .Type("MemoJustificativa", "Mercado em alta")
        .Click("bCancelar");
    ASSERT_TRUE(Application->Click(lista->SpeedButton1));
    EXPECT_EQ(Gravada(), "FE") << ui.TranscriptText();
    // The text was typed and the dialog left through bCancelar, yet it has to reach the stored
    // order.
    EXPECT_EQ(Gravada("justificativa_acima_tabela"), "Mercado em alta");
}

TEST_F(SituacoesTest, ClosingNeedsPaymentTermsOfExactly100PercentAndCanBeUndone) {
    testDb.Exec("update talpo_pec.ordem_compra_gado set situacao = 'PE' where id_ordem_compra_gado = 990001");
    // Replaces the order's payment terms with one row per value: "60, 40.01" gives two rows that
    // add up to 100.01. An empty text leaves none. The values are numeric, so decimal shares add
    // up exactly.
    auto termos = [&](const std::string& valores) {
        testDb.Exec("delete from talpo_pec.forma_pagamento_ordem_compra where id_ordem_compra_gado = 990001");
        if (!valores.empty())
            testDb.Exec("insert into talpo_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado, "
                        "codigo_forma_pagamento, porcentagem) select 990001, 1, v from unnest(array[" + valores +
                        "]::numeric[]) v");
    };
    TF_OrdemCompra* lista = AbreLista();
    // The detail's own check: more than 100 % (the list stops less than 100 % before it).
    termos("60, 40.01");
    ui.Answer(mrYes, "Deseja fechar").Answer(mrOk, "ultrapassou 100%");
    // Goes through the detail's button to reach its own check, with a total of 100.01 that must be
    // refused.
    NoDetalhe([](ScriptedDriver::Script& s) { s.Click("SpeedButton25"); });
    EXPECT_EQ(Gravada(), "PE");

    // Three rounded thirds that add up to exactly 100.00, which has to be accepted.
    termos("33.33, 33.33, 33.34");
    ui.Answer(mrYes, "Deseja fechar a ordem selecionada?");
    ASSERT_TRUE(Application->Click(lista->SpeedButton1));
    EXPECT_EQ(Gravada(), "FE");
    EXPECT_EQ(Situacao(), "FE");

    ui.Answer(mrYes, "Deseja desfazer o fechamento?");
    NoDetalhe([](ScriptedDriver::Script& s) {
        // The button that closes also undoes the closing, since the order is "FE" at this point.
        s.Click("SpeedButton25").Do([](TCustomForm&) {
            TQuery& m = *F_OrdemCompra->MainTable;
            EXPECT_EQ(m.FieldByName("Situação")->AsString(), "PE");
            EXPECT_EQ(m.FieldByName("Descrição Situação")->AsString(), "Pendente");
            EXPECT_TRUE(m.FieldByName("DATA_FECHAMENTO")->IsNull());
        });
    });
    EXPECT_EQ(Gravada(), "PE");

    // No payment term at all: the detail's message when the list lets it through.
    termos("");
    ui.Answer(mrYes, "Deseja fechar").Answer(mrOk, "É necessário cadastrar as Formas de Pagamento!");
    NoDetalhe([](ScriptedDriver::Script& s) {
        s.Do([](TCustomForm& f) {
            TQuery* m = F_OrdemCompra->MainTable;
            // Fechar is called directly, so the abort that follows the message reaches the test as
            // an exception and can be checked.
            EXPECT_THROW(static_cast<TF_OrdemCompraDetalhe&>(f).Fechar(m), EAbort);
        });
    });
    EXPECT_EQ(Gravada(), "PE");
}

// Leaving the window after a modification was opened sends it for approval;
// under purchase-authority control the daily purchase balance of the order's
// payment dates is reprocessed too.
TEST_F(SituacoesTest, LeavingAfterAModificationSendsItForApproval) {
    // The employee is tied to the session through `username`, so it must carry the role's
    // upper-case name.
    testDb.Exec("insert into talpo_rh.funcionario (codigo_funcionario, nome, username, alterar_valor_negociado) "
                "values (95, 'Aprovador', '" + role.UpperName() + "', 1)");
    // Runs once without and once with purchase-authority control; the expected balance count is
    // what changes between the rounds.
    for (const int alcada : {0, 1}) {
        SCOPED_TRACE(alcada);
        // Puts the order back to approved without a modification and removes the day's balance, so
        // the second round does not start from what the first one left. 2026-04-01 is the due date
        // of the seeded payment term.
        testDb.Exec("update talpo_pec.ordem_compra_gado set situacao = 'AP', id_modifica_oc = null "
                    "where id_ordem_compra_gado = 990001;"
                    "delete from talpo_pec.alcada_compra_diaria where codigo_empresa = 1 and data = '2026-04-01';"
                    "update talpo_pec.parametros set ativa_alcada_compra = " + std::to_string(alcada) +
                    " where codigo_empresa = 1");
        AbreLista();
        Login();
        std::string aberta;
        NoDetalhe([&](ScriptedDriver::Script& s) {
            s.Click("btnModificar").Do([&](TCustomForm&) {
                // Has to be read while the window is open, because leaving it moves the
                // modification on from "A" to "P".
                aberta = testDb.Scalar("select m.situacao from talpo_pec.modifica_oc m join talpo_pec.ordem_compra_gado o "
                                       "using (id_modifica_oc) where o.id_ordem_compra_gado = 990001");
            });
        });
        EXPECT_EQ(aberta, "A") << ui.TranscriptText();
        // Joins the situation and whether a sending date was set into one text, so "P:true" checks
        // both at once.
        EXPECT_EQ(testDb.Scalar("select m.situacao || ':' || (m.data_envio_aprovacao is not null)::text "
                                "from talpo_pec.modifica_oc m join talpo_pec.ordem_compra_gado o using (id_modifica_oc) "
                                "where o.id_ordem_compra_gado = 990001"),
                  "P:true");
        // One balance row for the payment date when the control is on, none when it is off.
        EXPECT_EQ(testDb.Scalar("select count(*) from talpo_pec.alcada_compra_diaria where codigo_empresa = 1 "
                                "and data = '2026-04-01'"),
                  alcada == 1 ? "1" : "0");
        // The next round needs fresh windows, since the order and the parameters are changed
        // behind the open ones.
        Application->FreeOwnedComponents();
    }
}

TEST_F(SituacoesTest, CancellingAsksTheReasonAndIsRefusedForAReceivedOrder) {
    testDb.Exec("update talpo_pec.ordem_compra_gado set situacao = 'PE' where id_ordem_compra_gado = 990001");
    TF_OrdemCompra* lista = AbreLista();
    // Closing the reason's dialog without saving still cancels.
    ui.When("TF_JustificativaOrdemCompraGado").Close();
    ui.Answer(mrYes, "Deseja cancelar a ordem selecionada?");
    // The same button cancels a pending order and undoes the cancellation of a cancelled one.
    ASSERT_TRUE(Application->Click(lista->SpeedButton2));
    EXPECT_EQ(Gravada(), "CA");
    EXPECT_EQ(Situacao(), "CA");

    ui.Answer(mrYes, "Deseja desfazer o cancelamento?");
    ASSERT_TRUE(Application->Click(lista->SpeedButton2));
    // The undo returns the order to "PE", from where it can be cancelled again below.
    EXPECT_EQ(Gravada(), "PE");

    // With the reason saved.
    ui.When("TF_JustificativaOrdemCompraGado").Type("DBMemo1", "Pecuarista desistiu").Click("B_Gravar");
    ui.Answer(mrYes, "Deseja cancelar a ordem selecionada?");
    ASSERT_TRUE(Application->Click(lista->SpeedButton2));
    EXPECT_EQ(Gravada(), "CA");
    EXPECT_EQ(Gravada("justificativa_cancelamento"), "Pecuarista desistiu");

    // A received order is not cancelled, and nothing is asked.
    ui.Answer(mrYes, "Deseja desfazer o cancelamento?");
    ASSERT_TRUE(Application->Click(lista->SpeedButton2));
    // Added after the undo, so the order is pending and the receipt is the one thing in the way of
    // cancelling it.
    testDb.Exec("insert into talpo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) values (990501, "
                "990001)");
    // No answer to the cancel question is queued, because the refusal has to come before it.
    ui.Answer(mrOk, "Existe Recebimento Gado");
    ASSERT_TRUE(Application->Click(lista->SpeedButton2));
    EXPECT_EQ(Gravada(), "PE");
}

TEST_F(SituacoesTest, ModifyingAnApprovedOrderReopensItUnderANewModification) {
    testDb.Exec("update talpo_pec.ordem_compra_gado set situacao = 'AP' where id_ordem_compra_gado = 990001");
    testDb.Exec("insert into talpo_rh.funcionario (codigo_funcionario, nome, username, alterar_valor_negociado) "
                "values (95, 'Aprovador', '" + role.UpperName() + "', 1)");
    AbreLista();
    Login();
    NoDetalhe([&](ScriptedDriver::Script& s) {
        // Checked before NoDetalhe cancels the pending edit and leaves the window.
        s.Click("btnModificar").Do([&](TCustomForm& f) {
            auto& d = static_cast<TF_OrdemCompraDetalhe&>(f);
            EXPECT_TRUE(d.v_modifica);
            EXPECT_EQ(Situacao(), "FE");
            // The key of the modification is new, so this shows that the row on screen received
            // the one the database stored.
            EXPECT_EQ(F_OrdemCompra->MainTable->FieldByName("ID_MODIFICA_OC")->AsString(),
                      Gravada("id_modifica_oc"));
        });
    });
    EXPECT_EQ(Gravada(), "FE");
    EXPECT_EQ(Gravada("usuario_fechamento"), role.UpperName());
    // The seeded order has a single item, hence one modification item.
    EXPECT_EQ(testDb.Scalar("select count(*) from talpo_pec.modifica_oc_item where id_ordem_compra_gado = 990001"), "1");
    // The approval was written straight into the table, so the history holds no "AP" and the
    // reopening adds its only entry.
    EXPECT_EQ(Historico(), "CA");

    // A received order: refused before the password is asked.
    testDb.Exec("update talpo_pec.ordem_compra_gado set situacao = 'AP', id_modifica_oc = null "
                "where id_ordem_compra_gado = 990001");
    testDb.Exec("insert into talpo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) values (990501, "
                "990001)");
    // Fresh windows, so that the restored situation is loaded from the database.
    Application->FreeOwnedComponents();
    AbreLista();
    ui.Answer(mrOk, "já possui recebimento");
    NoDetalhe([](ScriptedDriver::Script& s) { s.Click("btnModificar"); });
    // Still no modification linked: the refusal came before one was created.
    EXPECT_EQ(Gravada("coalesce(id_modifica_oc, 0)"), "0");
}
