// talpo_host against a fresh database: the session rows, DBSync, the
// exports and LibExit, as the demo runs them, and how failures reach the
// person running it.

#include "tests/support/StubSmtpServer.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

struct HostRun {
    int status = -1;
    std::string output; // standard output and error together
};

class HostTest : public ::testing::Test {
protected:
    void TearDown() override {
        unsetenv("TALPO_PASSWORD");
        for (const auto& file : files_) std::filesystem::remove_all(file);
    }

    std::string Scenario(const std::string& text) {
        const auto path = std::filesystem::temp_directory_path() /
                          ("host-scenario-" + std::to_string(getpid()) + "-" + std::to_string(files_.size()) + ".txt");
        std::ofstream(path) << text;
        files_.push_back(path);
        return path.string();
    }

    // The host on the fixture's database, or on another one named. `piped`: a
    // file whose lines reach the host through a pipe, as `cat scenario |
    // talpo_host` gives them; otherwise no input.
    HostRun RunHost(const std::string& arguments, const std::string& database = {}, const std::string& piped = {}) {
        const std::string command = (piped.empty() ? std::string() : "cat '" + piped + "' | ") + "'" + TALPO_HOST_PATH +
                                    "' --dbname " + (database.empty() ? db.Name() : database) + " " + arguments +
                                    (piped.empty() ? " </dev/null" : "") + " 2>&1";
        HostRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return run;
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
        const int raw = pclose(pipe);
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return run;
    }

    bool Contains(const HostRun& run, const std::string& text) { return run.output.find(text) != std::string::npos; }

    static std::string LastLine(const HostRun& run) {
        std::string text = run.output;
        while (!text.empty() && text.back() == '\n') text.pop_back();
        return text.substr(text.rfind('\n') + 1);
    }

    testsupport::TestDatabase db;
    std::vector<std::filesystem::path> files_;
};

// The demo scenario, played by a buyer with a login of their own: the order
// list opens, pending order 9 is closed and approved (the approval asks for the
// password again), and a new order is typed and saved in the detail window.
TEST_F(HostTest, DemoScenarioWorksAnOrderThroughTheListAndTheDetail) {
    const std::string secret = "pw-" + std::to_string(getpid()) + "-never-shown";
    testsupport::TestLoginRole buyer("comprador", secret);
    const std::string& user = buyer.Name();
    db.Exec("INSERT INTO talpo_pec.permissao_aprovacao (codigo_empresa, usuario) VALUES (1, '" + buyer.UpperName() +
            "')");
    // The buyer may issue the advance's title species.
    db.Exec("INSERT INTO talpo_fin.especie_titulo_usuario (usuario, sequencial_especie_titulo) VALUES ('" +
            buyer.UpperName() + "', 2)");
    // ...and distribute its cost over the plant's slaughter.
    db.Exec("INSERT INTO talpo_rh.funcionario (codigo_funcionario, nome, username, codigo_empresa, "
            "permite_excluir_distrib_fin) VALUES (9901, 'Comprador de teste', '" + buyer.UpperName() + "', 1, 1)");
    db.Exec("INSERT INTO talpo_ger.objeto_custo_funcionario (codigo_objeto_custo, codigo_funcionario) VALUES (10, 9901)");
    // The order document's e-mail goes to a stand-in mail server.
    testsupport::StubSmtpServer correio;
    db.Exec("UPDATE talpo_fis.empresa SET smtp = '127.0.0.1', porta = " + std::to_string(correio.Port()) +
            " WHERE codigo_empresa = 1");
    // The paid advance's title was issued by this buyer, who sees only their own titles.
    db.Exec("UPDATE talpo_fin.titulo_pagar SET usuario_criacao = '" + buyer.UpperName() +
            "' WHERE sequencial_titulo_pagar = 9101");

    std::ifstream in(TALPO_DEMO_SCENARIO);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (size_t at; (at = text.find("@SENHA@")) != std::string::npos;) text.replace(at, 7, secret);
    const std::string cenarios = std::filesystem::path(TALPO_DEMO_SCENARIO).parent_path().string();
    for (size_t at; (at = text.find("@CENARIOS@")) != std::string::npos;) text.replace(at, 10, cenarios);
    const std::string amanha = db.Scalar("SELECT to_char(current_date + 1, 'DD/MM/YYYY')");
    for (size_t at; (at = text.find("@AMANHA@")) != std::string::npos;) text.replace(at, 8, amanha);
    // No printer and no spool set: the weighing list goes to the private spool
    // of a data folder of the test's own.
    const auto dados = std::filesystem::temp_directory_path() / ("host-dados-" + std::to_string(getpid()));
    files_.push_back(dados);
    setenv("XDG_DATA_HOME", dados.c_str(), 1);
    setenv("PGPASSWORD", secret.c_str(), 1);
    const HostRun run = RunHost("--user " + user + " --scenario '" + Scenario(text) + "'");
    unsetenv("PGPASSWORD");
    unsetenv("XDG_DATA_HOME");

    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(Contains(run, "[host] DBSync done")) << run.output;
    EXPECT_TRUE(Contains(run, "[host] Ex_F_OrdemCompra returned")) << run.output;
    EXPECT_TRUE(Contains(run, "[host] LibExit done")) << run.output;
    EXPECT_FALSE(Contains(run, "Senha e usuário não combinam")) << run.output;
    const auto romaneio = dados / "talpo" / "spool" / "Romaneio-0001.pdf";
    EXPECT_TRUE(Contains(run, "[spool] " + romaneio.string())) << run.output;
    EXPECT_TRUE(std::filesystem::exists(romaneio));
    // Order 7's document went to its rancher with the typed mailbox password.
    const auto mensagens = correio.Messages();
    ASSERT_EQ(mensagens.size(), 1u) << run.output;
    EXPECT_EQ(mensagens[0].recipients, std::vector<std::string>{"financeiro@santahelena.agr.br"});
    EXPECT_EQ(mensagens[0].authPassword, "demo-mailbox");
    ASSERT_EQ(mensagens[0].Attachments().size(), 1u);
    EXPECT_EQ(mensagens[0].Attachments()[0].fileName, "ORDEM_COMPRA.PDF");
    // Found through the search dialog: order 11 took the company's discount
    // rows, and approved order 9 was reprogrammed to tomorrow.
    EXPECT_NE(db.Scalar("SELECT count(*) FROM talpo_pec.ordem_compra_tabela_desconto WHERE id_ordem_compra_gado = 11"), "0")
        << run.output;
    EXPECT_EQ(db.Scalar("SELECT data_abate::date = current_date + 1 AND data_embarque::date = current_date + 1 "
                        "FROM talpo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 9"),
              "t")
        << run.output;
    EXPECT_FALSE(Contains(run, secret)) << "the password is never shown";
    EXPECT_EQ(db.Scalar("SELECT situacao FROM talpo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 9"), "AP")
        << run.output;
    // The new order, with its item and its terms typed in the grid, ends closed.
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM talpo_pec.ordem_compra_gado o WHERE situacao = 'FE' AND "
                        "id_entidade_acessor = 101 AND id_entidade_proprietario = 201 AND id_propriedade_rural = 301 "
                        "AND usuario = '" + buyer.UpperName() + "' AND (SELECT sum(porcentagem) FROM "
                        "talpo_pec.forma_pagamento_ordem_compra f WHERE f.id_ordem_compra_gado = o.id_ordem_compra_gado) = 100"),
              "1")
        << run.output;
    // The advance of order 7 holds the key of its saved title.
    EXPECT_EQ(db.Scalar("SELECT t.origem || '|' || t.numero_titulo || '|' || t.valor FROM talpo_pec.adiantamento_compra_gado a "
                        "JOIN talpo_fin.titulo_pagar t USING (sequencial_titulo_pagar) WHERE a.id_ordem_compra_gado = 7"),
              "A|7|20000.00")
        << run.output;
    // Its close was refused until the whole amount was distributed: one line, the whole amount.
    EXPECT_EQ(db.Scalar("SELECT string_agg(c.codigo_empenho || '|' || c.codigo_objeto_custo || '|' || c.valor, ',') "
                        "FROM talpo_fin.custo_titulo_pagar c JOIN talpo_fin.titulo_pagar t USING (sequencial_titulo_pagar) "
                        "WHERE t.origem = 'A' AND t.numero_titulo = '7'"),
              "3101|10|20000.00")
        << run.output;
    EXPECT_TRUE(Contains(run, "O total do rateio custo ( 0,00 ) não confere com o")) << run.output;
    EXPECT_TRUE(Contains(run, "DBText12 (TDBText) \"0,00\"")) << run.output;
    // Reopened, the title took a fine of 2 % and a daily late charge of 0,1 %
    // of its amount, and its "Compensação" page showed the advance's balance.
    EXPECT_EQ(db.Scalar("SELECT juros_multa || '|' || multa || '|' || juros_mora || '|' || mora_diaria "
                        "FROM talpo_fin.titulo_pagar WHERE origem = 'A' AND numero_titulo = '7'"),
              "2.00|400.00|0.10|20.00")
        << run.output;
    EXPECT_TRUE(Contains(run, "DBText_SALDO (TDBText) \"20")) << run.output;
    // A payment instruction of bank 237 for part of the title, saved apart from
    // it; "&Modifica" reopened it on the Bradesco page.
    EXPECT_EQ(db.Scalar("SELECT m.codigo_banco_modalidade || '|' || m.modalidade_pagamento || '|' || m.valor "
                        "FROM talpo_fin.titulo_pagar_modalidade m JOIN talpo_fin.titulo_pagar t USING "
                        "(sequencial_titulo_pagar) WHERE t.origem = 'A' AND t.numero_titulo = '7'"),
              "237|01|15000.00")
        << run.output;
    EXPECT_TRUE(Contains(run, "tabs: [TabBradesco \"Bradesco\"]")) << run.output;
    // Reopened, the title listed that instruction with what is left beside it.
    const size_t ocorrencia = run.output.find("(TF_Titulo_Pagar_Detalhe_Ocorrencia) ==");
    const size_t reaberto = run.output.rfind("talpo> open Ex_F_OrdemCompra", ocorrencia);
    ASSERT_NE(reaberto, std::string::npos) << run.output;
    const std::string reabertura = run.output.substr(reaberto, ocorrencia - reaberto);
    EXPECT_NE(reabertura.find("| 237 | 01 | Crédito Conta Corrente | 15.000,00 |"), std::string::npos) << reabertura;
    EXPECT_NE(reabertura.find("DBText_ValorCarteira (TDBText) \"5.000,00\""), std::string::npos) << reabertura;
    // The title's occurrence took its number, the server's day and the buyer;
    // the attached bill's bytes are stored and it was opened from the private folder.
    EXPECT_EQ(db.Scalar("SELECT h.id_ocorrencia_pagar || '|' || h.complemento || '|' || h.usuario || '|' || "
                        "(h.data = date_trunc('day', h.data_criacao)) FROM talpo_fin.historico_ocorrencia h "
                        "JOIN talpo_fin.titulo_pagar t USING (sequencial_titulo_pagar) WHERE t.origem = 'A' AND "
                        "t.numero_titulo = '7'"),
              "1|7|" + buyer.UpperName() + "|true")
        << run.output;
    std::ifstream boleto(cenarios + "/anexos/boleto-adiantamento-7.txt", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(boleto)), std::istreambuf_iterator<char>());
    EXPECT_EQ(db.Scalar("SELECT a.nome_arquivo || '|' || convert_from(a.arquivo, 'UTF8') FROM talpo_fin.titulo_pagar_anexos a "
                        "JOIN talpo_fin.titulo_pagar t USING (sequencial_titulo_pagar) WHERE t.origem = 'A'"),
              "boleto-adiantamento-7.txt|" + bytes)
        << run.output;
    EXPECT_TRUE(std::regex_search(run.output, std::regex(R"(\[open\] \S*/talpo-\w{6}/anexos/boleto-adiantamento-7\.txt)")))
        << run.output;
    // The paid advance's history: the reversal line in red, and its print.
    EXPECT_TRUE(Contains(run, "| (EST) 000871 | PRAMOS | {clRed / clWindow}")) << run.output;
    EXPECT_TRUE(Contains(run, ": Em Aberto  0,00")) << run.output;
    // The library read and deleted the rows on the host's session.
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM talpo.talpo_session_all"), "0");

    // The order list filtered on situation "AP" shows approved orders only;
    // OK without a criterion shows the others again.
    const size_t filtro = run.output.find("\"AP\" [valor1]");
    ASSERT_NE(filtro, std::string::npos) << run.output;
    const size_t filtrada = run.output.find("DBPlanner2 (TDBPlanner)", filtro);
    const size_t limpa = run.output.rfind("DBPlanner2 (TDBPlanner)");
    ASSERT_NE(filtrada, std::string::npos) << run.output;
    ASSERT_GT(limpa, filtrada) << run.output;
    auto situacoes = [&](size_t from) {
        const size_t to = run.output.find("Panel_Legenda", from);
        const std::string planner = run.output.substr(from, to - from);
        std::set<std::string> found;
        const std::regex order("O\\.C: Nº ([0-9]+)");
        for (std::sregex_iterator it(planner.begin(), planner.end(), order), end; it != end; ++it)
            found.insert(db.Scalar("SELECT situacao FROM talpo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = " +
                                   (*it)[1].str()));
        return found;
    };
    EXPECT_EQ(situacoes(filtrada), std::set<std::string>{"AP"}) << run.output.substr(filtrada, 2000);
    EXPECT_GT(situacoes(limpa).size(), 1u) << run.output.substr(limpa, 2000);
}

// The master-data scenario: the first plant's parameters saved unchanged, a new
// slaughter line, and the release of the second plant's lot price on the desk.
TEST_F(HostTest, MasterdataScenarioAddsASlaughterLineAndReleasesTheAwaitingPrice) {
    const HostRun run = RunHost("--scenario '" TALPO_MASTERDATA_SCENARIO "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(Contains(run, "[host] Ex_F_LiberacaoCotaOC returned")) << run.output;
    EXPECT_FALSE(Contains(run, "exception")) << run.output;
    // The lot price stands under its lot and its weight kind.
    const size_t lote = run.output.find("[-] Lote: 901\n");
    ASSERT_NE(lote, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[-] Tipo Peso: Morto\n", lote), std::string::npos) << run.output.substr(lote, 2000);
    EXPECT_EQ(db.Scalar("SELECT codigo_linha_abate = id_linha_abate FROM talpo_pec.linha_abate WHERE descricao = 'DESOSSA'"),
              "t")
        << run.output;
    EXPECT_EQ(db.Scalar("SELECT string_agg(DISTINCT i.situacao, ',') FROM talpo_pec.item_ordem_compra_gado i "
                        "JOIN talpo_pec.ordem_compra_gado o USING (id_ordem_compra_gado) "
                        "WHERE o.codigo_empresa = 2 AND o.id_linha_producao = 4"),
              "L")
        << run.output;
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM talpo_pec.lote_abate_preco_liberado"), "1") << run.output;
    EXPECT_TRUE(Contains(run, "| Liberado |")) << run.output;
}

// The contracts scenario: today's quote, the index listing, and the contract
// being typed closed, approved with its term stored and shown in the viewer.
TEST_F(HostTest, ContractsScenarioQuotesTodayAndApprovesTheTypedContract) {
    const HostRun run = RunHost("--scenario '" TALPO_CONTRACTS_SCENARIO "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(Contains(run, "exception")) << run.output;
    EXPECT_EQ(db.Scalar("SELECT uf || ' ' || valor_macho FROM talpo_pec.indice_preco_mp_movimento "
                        "WHERE id_indice_preco_mp = 1 AND data_indicador = current_date"),
              "MS 316.50")
        << run.output;
    EXPECT_TRUE(Contains(run, "[preview] Listagem Índice de Preços Compra Matéria-Prima")) << run.output;
    EXPECT_EQ(db.Scalar("SELECT situacao_aprovacao || ' ' || substr(encode(pdf_relatorio, 'escape'), 1, 4) "
                        "FROM talpo_pec.contrato_mp WHERE id_contrato_mp = 2"),
              "A %PDF")
        << run.output;
    EXPECT_TRUE(Contains(run, ": Termo da Negociação de Compra de Bovinos")) << run.output;
}

// The slaughter-report scenario: with "LAYOUT_N" the lots tab's print button
// shows the lot's slaughter report, which the viewer spools as a PDF.
TEST_F(HostTest, SlaughterReportScenarioShowsTheLotsReportAndNamesItsPdf) {
    db.Exec("UPDATE talpo.config_talpo SET layout_romaneio_ordem_compra = 'LAYOUT_N'");
    const auto spool = std::filesystem::temp_directory_path() / ("host-spool-" + std::to_string(getpid()));
    std::filesystem::create_directories(spool);
    files_.push_back(spool);
    setenv("TALPO_PRINT_SPOOL", spool.c_str(), 1);
    const HostRun run = RunHost("--scenario '" TALPO_SLAUGHTER_REPORT_SCENARIO "'");
    unsetenv("TALPO_PRINT_SPOOL");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(Contains(run, "exception")) << run.output;
    EXPECT_TRUE(Contains(run, ": Rendimento/Quebra  54,48 %  55,18 %  1,88 %")) << run.output;
    EXPECT_TRUE(Contains(run, "Impresso: " + (spool / "Romaneio_Abate-0001.pdf").string())) << run.output;
}

TEST_F(HostTest, HedgeScenarioReleasesTheHedgeWithOneAveragePrice) {
    const HostRun run = RunHost("--scenario '" TALPO_HEDGE_SCENARIO "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(Contains(run, "exception")) << run.output;
    // 10 contracts at net 307.50 and 30 at 301.00.
    EXPECT_EQ(db.Scalar("SELECT h.situacao_hedge || ' ' || string_agg(trim_scale(n.valor_arroba_liberado)::text, ' ' "
                        "ORDER BY n.id_contrato_hedge_negociado) FROM talpo_pec.contrato_hedge h "
                        "JOIN talpo_pec.contrato_hedge_negociado n ON n.id_contrato_hedge = h.id_contrato_hedge "
                        "WHERE h.id_contrato_hedge = 900 GROUP BY h.situacao_hedge"),
              "L 302.625 302.625")
        << run.output;
}

TEST_F(HostTest, AnExportThatFailsIsReportedAndTheExitStatusSaysSo) {
    // The server's clock cannot be read: the export fails before its window
    // shows, and the play stops there.
    db.Exec("ALTER FUNCTION talpo.data_servidor() RENAME TO data_servidor_fora");
    const HostRun run = RunHost("--scenario '" + Scenario("open Ex_F_HedgeContrato\nopen Ex_F_LinhaAbate\n") + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(Contains(run, "Ex_F_HedgeContrato failed: ")) << run.output;
    EXPECT_TRUE(Contains(run, "data_servidor")) << run.output;
    EXPECT_TRUE(Contains(run, "talpo_host: stopped at line 1 (open Ex_F_HedgeContrato): the window did not open"))
        << run.output;
    EXPECT_FALSE(Contains(run, "Ex_F_LinhaAbate")) << run.output;
    EXPECT_TRUE(Contains(run, "[host] LibExit done")) << run.output;

    const HostRun unknown = RunHost("--scenario '" + Scenario("# not an export\nopen Ex_F_Nada\n") + "'");
    EXPECT_EQ(unknown.status, 1) << unknown.output;
    EXPECT_TRUE(Contains(unknown, "Ex_F_Nada is not a window export")) << unknown.output;
    EXPECT_TRUE(Contains(unknown, "stopped at line 2 (open Ex_F_Nada)")) << unknown.output;
}

// A scenario stops at its first failing line, in a window or at the host's
// prompt: the line and its number are named, nothing after it is played, the
// library is still torn down and the host exits non-zero. Each line played is
// shown after the comments above it.
TEST_F(HostTest, AFailingLineStopsThePlayAndTheHostExitsNonZero) {
    const HostRun run = RunHost("--scenario '" +
                                Scenario("# the order list\nopen Ex_F_OrdemCompra\nclick NoSuchButton\n"
                                         "click B_Sair\nexports\nquit\n") +
                                "'");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(Contains(run, "# the order list\ntalpo> open Ex_F_OrdemCompra\n")) << run.output;
    EXPECT_TRUE(Contains(run, "> click NoSuchButton\n"
                              "stopped at line 3 (click NoSuchButton): TF_OrdemCompra: no component named NoSuchButton\n"))
        << run.output;
    EXPECT_FALSE(Contains(run, "click B_Sair")) << run.output;
    EXPECT_FALSE(Contains(run, "talpo> exports")) << run.output;
    EXPECT_TRUE(Contains(run, "(the play stopped at a failing line)")) << run.output;
    EXPECT_TRUE(Contains(run, "[host] LibExit done")) << run.output;
    // Under what the closing windows printed, the failing line comes last again.
    EXPECT_EQ(LastLine(run),
              "talpo_host: stopped at line 3 (click NoSuchButton): TF_OrdemCompra: no component named NoSuchButton")
        << run.output;
    EXPECT_FALSE(Contains(run, "Ex_F_OrdemCompra failed")) << "the window already named the line\n" << run.output;

    // The same scenario piped in: its lines are counted all the same.
    const HostRun piped = RunHost("", {}, Scenario("# the order list\nopen Ex_F_OrdemCompra\n\nclick NoSuchButton\nquit\n"));
    EXPECT_EQ(piped.status, 1) << piped.output;
    EXPECT_TRUE(Contains(piped, "> click NoSuchButton\nstopped at line 4 (click NoSuchButton): ")) << piped.output;
    EXPECT_EQ(LastLine(piped),
              "talpo_host: stopped at line 4 (click NoSuchButton): TF_OrdemCompra: no component named NoSuchButton")
        << piped.output;

    // A window's action given at the host's prompt (no window is open).
    const HostRun host = RunHost("--scenario '" + Scenario("exports\nanswer Yes\nexports\n") + "'");
    EXPECT_EQ(host.status, 1) << host.output;
    EXPECT_TRUE(Contains(host, "talpo_host: stopped at line 2 (answer Yes): not a command of the host prompt"))
        << host.output;
    EXPECT_EQ(LastLine(host), "talpo_host: stopped at line 2 (answer Yes): not a command of the host prompt (open "
                              "EXPORT [modeless] | exports | help | quit)")
        << host.output;
    const size_t first = host.output.find("talpo> exports");
    EXPECT_EQ(host.output.find("talpo> exports", first + 1), std::string::npos) << host.output;
}

TEST_F(HostTest, AFailedSessionHandOverIsReportedAndTheHostExitsNonZero) {
    db.Exec("CREATE FUNCTION public.recusa() RETURNS trigger LANGUAGE plpgsql AS "
            "$$ BEGIN RAISE EXCEPTION 'sessao protegida'; END $$;"
            "CREATE TRIGGER recusa BEFORE DELETE ON talpo.talpo_session_all "
            "FOR EACH ROW EXECUTE FUNCTION public.recusa()");
    const HostRun run = RunHost("--scenario '" + Scenario("exports\n") + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(Contains(run, "DBSync failed: cannot read the host's session parameters:")) << run.output;
    EXPECT_TRUE(Contains(run, "sessao protegida")) << run.output;
    EXPECT_FALSE(Contains(run, "Ex_F_HedgeContrato")) << run.output; // no commands after a failed hand-over
}

// The server ends the buyer's session (a restart, a dropped network) while an
// order's detail is open with a changed date: the close question still comes
// and its Cancel keeps the window; No leaves it, the error window names the
// lost connection; the list closes, LibExit ends cleanly and the host exits
// non-zero. Nothing was written.
TEST_F(HostTest, ASessionLostUnderAnOpenDetailLetsTheUserLeaveAndFailsTheRun) {
    const std::string antes = db.Scalar("SELECT data_embarque FROM talpo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 9");
    const auto saida = std::filesystem::temp_directory_path() / ("host-sessao-" + std::to_string(getpid()) + ".txt");
    files_.push_back(saida);
    int entrada[2];
    ASSERT_EQ(pipe(entrada), 0);
    const pid_t host = fork();
    ASSERT_GE(host, 0);
    if (host == 0) {
        dup2(entrada[0], STDIN_FILENO);
        close(entrada[1]);
        FILE* arquivo = std::fopen(saida.c_str(), "w");
        dup2(fileno(arquivo), STDOUT_FILENO);
        dup2(fileno(arquivo), STDERR_FILENO);
        execl(TALPO_HOST_PATH, TALPO_HOST_PATH, "--dbname", db.Name().c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(entrada[0]);
    auto escreve = [&](const std::string& linhas) {
        ASSERT_EQ(write(entrada[1], linhas.data(), linhas.size()), static_cast<ssize_t>(linhas.size()));
    };
    auto lido = [&] {
        std::ifstream in(saida);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    auto vezes = [](const std::string& texto, const std::string& trecho) {
        size_t n = 0;
        for (size_t at = texto.find(trecho); at != std::string::npos; at = texto.find(trecho, at + 1)) ++n;
        return n;
    };
    escreve("open Ex_F_OrdemCompra\nitem DBPlanner2 8\ntype AdrockDBDateTimeEdit1 21/12/2026\nfocus DBEdit1\n");
    // The detail is drawn once per action: opened, typed into, focus moved.
    for (int espera = 0; espera < 600 && vezes(lido(), "(TF_OrdemCompraDetalhe) ==") < 3; ++espera) usleep(100000);
    ASSERT_EQ(vezes(lido(), "(TF_OrdemCompraDetalhe) =="), 3u) << lido();
    db.Exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
            "WHERE datname = current_database() AND application_name = 'talpo_host'");
    escreve("click B_Sair\nCancel\nclick B_Sair\nNo\nclick SpeedButton1\nclick B_Sair\nquit\n");
    close(entrada[1]);
    int estado = 0;
    pid_t terminou = 0;
    for (int espera = 0; espera < 600 && (terminou = waitpid(host, &estado, WNOHANG)) == 0; ++espera) usleep(100000);
    if (terminou == 0) {
        kill(host, SIGKILL);
        waitpid(host, &estado, 0);
        FAIL() << "the host did not end\n" << lido();
    }
    const std::string texto = lido();
    ASSERT_TRUE(WIFEXITED(estado)) << "the host died of signal " << WTERMSIG(estado) << "\n" << texto;
    EXPECT_EQ(WEXITSTATUS(estado), 4) << texto;
    EXPECT_EQ(vezes(texto, "Dados alterados. Deseja gravar o registro?"), 2u) << "Cancel kept the window\n" << texto;
    EXPECT_NE(texto.find("A conexão com o banco de dados foi perdida. Nada pôde ser gravado"), std::string::npos) << texto;
    EXPECT_NE(texto.find("[host] Ex_F_OrdemCompra returned"), std::string::npos) << texto;
    EXPECT_NE(texto.find("[host] LibExit done"), std::string::npos) << texto;
    EXPECT_NE(texto.find("the database session was lost during the run"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("(end of input: the window closes"), std::string::npos) << "each window was left by the user\n" << texto;
    EXPECT_EQ(db.Scalar("SELECT data_embarque FROM talpo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 9"), antes);
}

// What the server refuses, or a typed value that cannot be read, as a user
// meets it on the host: the error window words it in the session's language
// (never the server's or the runtime's English), the window it came from
// stays open with the typing, nothing is written, and the host plays on to
// its end. Edits bound to a text field stop at the field's size.
struct Recusa {
    const char* caso;
    const char* idioma; // --language
    std::string preparo; // run before the host starts
    std::string cenario;
    std::string mensagem; // the error window's text; empty where the edit stops the typing
    std::string depois;   // what the transcript shows after it (the window still open with the typing)
    std::string consulta; // what the database holds at the end
    std::string esperado;
};

TEST_F(HostTest, RefusedValuesShowTheErrorWindowAndTheWindowGoesOnInEdit) {
    const std::string sessenta = std::string(61, 'A');
    const std::string longo = std::string(4001, 'x');
    // Pending order 9 is the planner's item 8; its item dialog adds a cow.
    const std::string item = "open Ex_F_OrdemCompra\nitem DBPlanner2 8\nclick SpeedButton6\n"
                             "type DBEdit5 1\ntype DBEdit1 2\ntype DBEdit2 40\ntype DBEdit3 18,5\n";
    // Leaves the item dialog without saving, then the order and the list.
    const std::string sai = "click B_Sair\nNo\nclick B_Sair\nNo\nclick B_Sair\nquit\n";
    const std::string exclui = "open Ex_F_RegiaoCompraMateriaPrima\nclick B_Exclui\nYes\nclick SpeedButton1\nclose\nquit\n";
    const std::string regiao = "SELECT count(*) FROM talpo_pec.regiao_compra_materia_prima WHERE id_regiao_compra_materia_prima = 1";
    const std::string vacas = "SELECT coalesce(string_agg(valor_arroba::text, ','), '') FROM talpo_pec.item_ordem_compra_gado "
                              "WHERE id_ordem_compra_gado = 9 AND id_especie_gado = 2";
    // The fixture's own database is never played on: it holds what the demo stored.
    const std::string embarque = "SELECT data_embarque FROM talpo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 9";
    // The user mends the impossible date by typing the stored one again.
    const std::string diaDoEmbarque =
        db.Scalar("SELECT to_char(data_embarque, 'DD/MM/YYYY') FROM talpo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 9");
    const std::vector<Recusa> casos = {
        {"a description one character past its column", "1", "",
         "open Ex_F_LinhaAbate\nclick B_Novo\ntype DBEditDescricao " + sessenta + "\nclick B_Grava\nclose\nquit\n", "",
         "DBEditDescricao (TDBEdit) \"" + sessenta.substr(1) + "\" [descricao]",
         "SELECT string_agg(length(descricao)::text, ',') FROM talpo_pec.linha_abate WHERE descricao LIKE 'AAA%'", "60"},
        {"a general remark one character past its column", "1", "",
         "open Ex_F_OrdemCompra\nitem DBPlanner2 8\ntab TabSheet3\ntype DBMemoGeral " + longo +
             "\nclick B_Grava\nclick B_Sair\nquit\n",
         "", "", "SELECT length(observacao) FROM talpo_pec.ordem_compra_gado WHERE id_ordem_compra_gado = 9", "4000"},
        {"a description a unique key holds already", "1",
         "CREATE UNIQUE INDEX linha_abate_descricao_uk ON talpo_pec.linha_abate (descricao)",
         "open Ex_F_LinhaAbate\nclick B_Novo\ntype DBEditDescricao dianteiro\nclick B_Grava\nclick SpeedButton1\n"
         "click B_Sair\nNo\nclose\nquit\n",
         "Já existe um registro com o valor informado no campo DESCRICAO.",
         "DBEditDescricao (TDBEdit) \"DIANTEIRO\" [descricao] *focus*", "SELECT count(*) FROM talpo_pec.linha_abate", "3"},
        {"a region the price quotes use", "1", "", exclui,
         "O registro está em uso por outro registro e não pode ser excluído.",
         "(TF_RegiaoCompraMateriaPrima) ==", regiao, "1"},
        {"a region the price quotes use, in Spanish", "2", "", exclui,
         "El registro está en uso por otro registro y no puede ser eliminado.",
         "(TF_RegiaoCompraMateriaPrima) ==", regiao, "1"},
        {"a region the price quotes use, in English", "3", "", exclui,
         "The record is in use by another record and cannot be deleted.",
         "(TF_RegiaoCompraMateriaPrima) ==", regiao, "1"},
        {"a unit price its column cannot hold", "1", "",
         item + "type DBEditValorUnitario 99999999999999999999\nclick B_Grava\nclick SpeedButton1\n" + sai,
         "O valor informado está fora do limite permitido.",
         "Dados alterados. Deseja gravar o registro?", vacas, ""},
        {"letters typed as a unit price", "1", "",
         item + "type DBEditValorUnitario abc\nfocus DBEdit2\nclick SpeedButton1\n" + sai,
         "\"abc\" não é um número válido.", "DBEditValorUnitario (TDBEdit) \"abc\" [Valor Arroba] *focus*", vacas, ""},
        {"a day February does not have", "1", "",
         "open Ex_F_OrdemCompra\nitem DBPlanner2 8\ntype AdrockDBDateTimeEdit1 31/02/2026\nfocus DBEdit1\n"
         "click SpeedButton1\ntype AdrockDBDateTimeEdit1 " + diaDoEmbarque + "\nclick B_Sair\nclick B_Sair\nquit\n",
         "\"31/02/2026\" não é uma data válida.",
         "AdrockDBDateTimeEdit1 (TDBDateEdit) \"31/02/2026\" [Data Embarque] *focus*", embarque,
         db.Scalar(embarque)},
        {"a unit price with more places than its column keeps", "1", "",
         item + "type DBEditValorUnitario 321,456789\nclick B_Grava\nclick B_Sair\nNo\nclick B_Sair\nquit\n", "",
         "| 321,4600 |",
         vacas, "321.46"},
    };
    for (const Recusa& caso : casos) {
        SCOPED_TRACE(caso.caso);
        testsupport::TestDatabase banco;
        if (!caso.preparo.empty()) banco.Exec(caso.preparo);
        const HostRun run =
            RunHost(std::string("--language ") + caso.idioma + " --scenario '" + Scenario(caso.cenario) + "'", banco.Name());

        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_FALSE(Contains(run, "terminate called")) << run.output;
        EXPECT_TRUE(Contains(run, "[host] LibExit done")) << run.output;
        size_t depois = 0;
        if (!caso.mensagem.empty()) {
            const size_t janela = run.output.find("== Mensagem (TF_Erro) ==");
            ASSERT_NE(janela, std::string::npos) << run.output;
            EXPECT_EQ(run.output.find("Memo1 (TMemo) \"" + caso.mensagem + "\"", janela),
                      run.output.find("Memo1 (TMemo)", janela))
                << run.output.substr(janela, 400);
            depois = janela;
        }
        if (!caso.depois.empty()) {
            EXPECT_NE(run.output.find(caso.depois, depois), std::string::npos) << run.output;
        }
        EXPECT_EQ(banco.Scalar(caso.consulta), caso.esperado) << run.output;
    }
}

// With the company's purchase authority on (ATIVA_ALCADA_COMPRA = 1), a
// discount percentage changed on an approved order is stored: the saldo's
// procedure commits inside its own block and the data layer's recovery from
// that runs in every build.
TEST_F(HostTest, ADiscountChangedOnAnApprovedOrderIsStoredUnderThePurchaseAuthority) {
    const std::string secret = "pw-" + std::to_string(getpid()) + "-desconto";
    testsupport::TestLoginRole buyer("comprador", secret);
    db.Exec("UPDATE talpo_pec.parametros SET ativa_alcada_compra = 1");
    db.Exec("INSERT INTO talpo_rh.funcionario (codigo_funcionario, nome, username, codigo_empresa, "
            "altera_tab_desconto_gado) VALUES (9903, 'Comprador de teste', '" + buyer.UpperName() + "', 1, 1)");
    const std::string primeira = db.Scalar("SELECT min(id_ordem_compra_tabela_desconto) FROM "
                                           "talpo_pec.ordem_compra_tabela_desconto WHERE id_ordem_compra_gado = 5");
    setenv("PGPASSWORD", secret.c_str(), 1);
    // Approved order 5 is the planner's item 4.
    const HostRun run = RunHost("--user " + buyer.Name() + " --scenario '" +
                                Scenario("open Ex_F_OrdemCompra\nitem DBPlanner2 4\ntab tabTabelaDesconto\n"
                                         "click btnAlterarTabelaDesconto\ntype edtPercentual 2,5\nclick B_Grava\n"
                                         "click B_Sair\nclose\nquit\n") +
                                "'");
    unsetenv("PGPASSWORD");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(Contains(run, "terminate called")) << run.output;
    EXPECT_FALSE(Contains(run, "TF_Erro")) << run.output;
    EXPECT_EQ(db.Scalar("SELECT percentual_desconto::numeric(5,2) FROM talpo_pec.ordem_compra_tabela_desconto "
                        "WHERE id_ordem_compra_tabela_desconto = " + primeira),
              "2.50")
        << run.output;
}

// A company the database does not have is refused before the library loads,
// with its own exit status, as a wrong database is; one that is no code is a
// wrong argument.
TEST_F(HostTest, ACompanyThatDoesNotExistIsRefused) {
    const HostRun run = RunHost("--company 99 --scenario '" + Scenario("exports\n") + "'");
    EXPECT_EQ(run.status, 5) << run.output;
    EXPECT_TRUE(Contains(run, "talpo_host: there is no company 99 in " + db.Name())) << run.output;
    EXPECT_FALSE(Contains(run, "DBSync")) << run.output;

    const HostRun letters = RunHost("--company um");
    EXPECT_EQ(letters.status, 2) << letters.output;
    EXPECT_TRUE(Contains(letters, "--company takes a company code")) << letters.output;

    const HostRun existing = RunHost("--company 1 --scenario '" + Scenario("exports\n") + "'");
    EXPECT_EQ(existing.status, 0) << existing.output;
}

TEST_F(HostTest, APasswordOnTheCommandLineIsRefused) {
    const HostRun run = RunHost("--password secret");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(Contains(run, "visible to other users")) << run.output;
}

} // namespace
