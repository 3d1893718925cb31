// The settlement e-mail against the real server: what the outgoing queue
// holds after "&Envia" (row, texts, attachments and their order), the sends
// that write nothing, and that a failure half-way queues nothing and leaves
// no file behind.

#include "weighing/TF_OrdemCompraDetalheRelAdiantamento.h"

#include "platform/data/Database.h"
#include "platform/report/Report.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/StdCtrls.h"
#include "tests/support/PaginasImpressas.h"
#include "tests/support/TestDatabase.h"
#include "tests/weighing/PaginasRelatorioAcerto.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace platform;
using relatorioacertoteste::Texto;

namespace {

// The question is answered in every send, also in the cases that end in a message instead of a
// queued row.
const char* const kPergunta = "Deseja enviar o acerto para o email do Pecuarista?";
// Only the start of the message: the server's own error text follows it, and the failing
// attachment test looks for that text separately.
const char* const kErroNotificacao = "Erro ao gerar Notificação. Erro: ";

// Order 9500 (company 1, layout "B") has lots 9501, 9502 and 9503 with price
// rows; lot 9501 has three carcass weighings. The rancher (entity 201) has his
// own address and one of kind 'PE'; process 8 sends from its default sender
// with a text that uses every placeholder.
constexpr const char* kPreparo = R"(
UPDATE talpo_pec.parametros SET layout_acerto = 'B' WHERE codigo_empresa = 1;
UPDATE talpo.config_talpo SET layout_romaneio_ordem_compra = 'LAYOUT_A';
INSERT INTO talpo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_compra, data_abate,
       id_entidade_proprietario, id_propriedade_rural, peso_morto, situacao)
VALUES (9500, 1, '2026-03-01', '2026-03-10', 201, 301, 1, 'AC');
INSERT INTO talpo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, numero_lote, data, sequencia,
       data_fim) VALUES (9501, 9500, 1, 10, '2026-03-10', 1, '2026-03-10 09:45'),
                        (9502, 9500, 1, 11, '2026-03-10', 2, NULL), (9503, 9500, 1, 12, '2026-03-10', 3, NULL);
INSERT INTO talpo_pec.lote_abate_preco (id_lote_abate, id_especie_gado, id_classificacao_pesagem, id_tipificacao_gado,
       id_qualidade_carcaca, tipo_peso, quantidade, peso, peso_liquido, valor_unitario) VALUES
  (9501, 1, 2, 1, 1, 'Morto', 3, 900, 900, 300.00),
  (9502, 1, 2, 1, 1, 'Morto', 2, 600, 600, 300.00),
  (9503, 1, 2, 1, 1, 'Morto', 1, 300, 300, 300.00);
INSERT INTO talpo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, sequencia, peso1, peso2, id_especie_gado,
       id_tipificacao_gado, id_classificacao_pesagem, id_qualidade_carcaca, carcaca1, carcaca2) VALUES
  (95013, 9501, 3, 130.5, 129.5, 1, 1, 2, 1, 5, 6),
  (95011, 9501, 1, 110, 100, 1, 1, 1, 1, 1, 2),
  (95012, 9501, 2, 125, 125.25, 1, 1, 2, 1, 3, 4);
UPDATE talpo_ven.entidade SET e_mail = ' joao@fazenda.com.br ' WHERE id_entidade = 201;
INSERT INTO talpo_ven.entidade_email (id_entidade, e_mail, tipo_mail) VALUES
  (201, 'escritorio@fazenda.com.br', 'PE'), (201, 'outro@fazenda.com.br', 'NF');
UPDATE talpo.processo_notificacao SET remetente_default = 'acertos@frigotaquari.com.br'
 WHERE id_processo_notificacao = 8;
UPDATE talpo.auto_texto
   SET assunto = 'Acerto <NOME_PECUARISTA> <DATA_ABATE> <NOME_FANTASIA_EMPRESA>',
       mensagem = 'Prezado <NOME_PECUARISTA>, abate de <DATA_ABATE> em <NOME_FANTASIA_EMPRESA> - ' ||
                  '<CIDADE_EMPRESA>/<UF_EMPRESA>. <DATA_ABATE>'
 WHERE id_auto_texto = 80;
DELETE FROM talpo.clausula_in_all;
)";

// Runs the settlement window on order 9500 with a private temporary folder, so that a file left
// behind by a send can be seen. The window works through the application's session, while the
// checks read through testDb, a second session that sees only what was committed.
class EnviarEmailAcertoTest : public relatorioacertoteste::JanelaAcertoTeste {
protected:
    EnviarEmailAcertoTest() : JanelaAcertoTeste(kPreparo) {}

    void SetUp() override {
        JanelaAcertoTeste::SetUp();
        // The path is worked out while TMPDIR still has its old value, so the folder lies in the
        // usual temporary directory. The process id and the test name keep tests apart.
        tmp_ = fs::temp_directory_path() /
               ("envia-acerto-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left a folder under the same name, and SemArquivos needs
        // an empty one.
        fs::remove_all(tmp_);
        fs::create_directories(tmp_);
        const char* anterior = std::getenv("TMPDIR");
        // Copied into a string because the pointer from getenv may stop being valid once setenv
        // changes the variable. An unset and an empty TMPDIR both become "", and TearDown unsets
        // the variable for either.
        tmpAnterior_ = anterior ? anterior : "";
        ::setenv("TMPDIR", tmp_.c_str(), 1);
    }
    // The base class cleans up first, while TMPDIR still names the private folder. The folder is
    // deleted last, after the variable no longer points to it.
    void TearDown() override {
        JanelaAcertoTeste::TearDown();
        if (tmpAnterior_.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", tmpAnterior_.c_str(), 1);
        fs::remove_all(tmp_);
    }

    // Shows the window for the lots listed, ticks the slaughter list when
    // asked and clicks "&Envia" (the question answered by `resposta`, then
    // the message `erro` expected, when given); the window stays for the test
    // to read.
    TF_OrdemCompraDetalheRelAdiantamento& Envia(const std::vector<int>& lotes, bool romaneio, int resposta = mrYes,
                                                const std::string& erro = {}, bool contrato = false) {
        // Everything from here to ShowModal only prepares the run: ShowModal returns when the
        // window closes, so the answers and the clicks must be registered before it.
        auto* janela = NovaJanela(9500, lotes);
        janela->vPOSSUI_CONTRATO = contrato;
        ui.Answer(resposta, kPergunta);
        // Queued after the question because it appears after it. With an empty `erro` no second
        // message is expected, and one that appears has no answer waiting.
        if (!erro.empty()) ui.Answer(mrOk, erro);
        ui.When("F_OrdemCompraDetalheRelAdiantamento")
            .Do([romaneio](TCustomForm& f) {
                // The box is ticked once the window is showing and before the click on "B_Envia",
                // which reads it.
                static_cast<TF_OrdemCompraDetalheRelAdiantamento&>(f).chkRomaneioDoAbate->SetChecked(romaneio);
            })
            .Click("B_Envia")
            .Click("B_Sair");
        // The click on "B_Sair" ends the modal loop, and the window object is still there
        // afterwards for the caller to inspect.
        janela->ShowModal();
        return *janela;
    }

    std::string Scalar(const std::string& sql) const { return testDb.Scalar(sql); }
    // Lists the file names in the order of their keys, which is the order they were attached in.
    // string_agg over no rows gives null, so coalesce turns an empty table into "".
    std::string Anexos() const {
        return Scalar("select coalesce(string_agg(nome_arquivo, ' ' order by id_notificacao_anexo), '') "
                      "from talpo.notificacao_anexo");
    }
    int Notificacoes() const { return std::stoi(Scalar("select count(*) from talpo.notificacao")); }
    // Holds only if the send removed each temporary file it made under TMPDIR.
    bool SemArquivos() const { return fs::is_empty(tmp_); }

    fs::path tmp_;
    std::string tmpAnterior_;
};

TEST_F(EnviarEmailAcertoTest, QueuesOneMessageWithTheStatementWhenTheListIsNotAsked) {
    Envia({9501}, false);
    ASSERT_EQ(Notificacoes(), 1);
    // All columns are joined into one string, so a null in any of them makes the whole result null
    // and fails the comparison too. The boolean at the end is cast to text by the join and reads
    // "true".
    EXPECT_EQ(Scalar("select id_processo_notificacao || '|' || tipo || '|' || enviado || '|' || tabela || '|' || "
                     "chave || '|' || codigo_empresa || '|' || usuario_criacao || '|' || "
                     "(data_criacao = date_trunc('day', talpo.data_servidor())) from talpo.notificacao"),
              "8|E|0|TALPO_PEC.LOTE_ABATE|0|1|" + Scalar("select upper(session_user)") + "|true");
    // The rancher's own address is stored with a blank on each side and comes out trimmed,
    // followed by the 'PE' address after a semicolon. The 'NF' address is left out.
    EXPECT_EQ(Scalar("select remetente || '|' || destinatario from talpo.notificacao"),
              "acertos@frigotaquari.com.br|joao@fazenda.com.br;escritorio@fazenda.com.br");
    // The subject keeps the rancher's placeholder; the message replaces every one, each time it occurs.
    EXPECT_EQ(Scalar("select assunto from talpo.notificacao"), "Acerto <NOME_PECUARISTA> 10/03/2026 Frigo Taquari");
    // The template holds <DATA_ABATE> twice, and 2026-03-10 must appear as 10/03/2026 in both
    // places.
    EXPECT_EQ(Scalar("select mensagem from talpo.notificacao"),
              "Prezado João Batista Rezende, abate de 10/03/2026 em Frigo Taquari - Campo Grande/MS. 10/03/2026");
    EXPECT_EQ(Anexos(), "ACERTO_OC9500.PDF");
    // The first four bytes are enough to tell a PDF from a text list; encode makes the binary
    // column readable as text.
    EXPECT_EQ(Scalar("select encode(substr(anexo, 1, 4), 'escape') from talpo.notificacao_anexo"), "%PDF");
    // The two tables are joined without a condition, which gives a single row because each holds
    // one. A boolean returned by itself arrives as "t", not "true" as in the joined string above.
    EXPECT_EQ(Scalar("select n.id_notificacao = a.id_notificacao and n.id_notificacao = "
                     "(select last_value from talpo.sq_notificacao) "
                     "from talpo.notificacao n, talpo.notificacao_anexo a"),
              "t");
    EXPECT_TRUE(SemArquivos());
}

// Each row of the table changes one setting, sends, checks the result and puts the setting back,
// so that a case does not depend on the one before it.
TEST_F(EnviarEmailAcertoTest, SenderFallsBackToTheBuyerAndMissingAddressesWriteNothing) {
    // `muda` and `desfaz` must be exact opposites in effect, since the data is shared by the whole
    // loop. A case that queues has `enderecos` filled and `mensagem` empty; a refused one has
    // `enderecos` empty, with a message unless the question itself was declined.
    const struct {
        const char* caso;
        const char* muda;
        const char* desfaz;
        const char* mensagem;  // shown instead of queuing
        const char* enderecos; // remetente|destinatario queued; empty: nothing queued
        int resposta;
    } casos[] = {
        {"sem remetente padrao", "update talpo.processo_notificacao set remetente_default = null",
         "update talpo.processo_notificacao set remetente_default = 'acertos@frigotaquari.com.br'", "",
         "compras@frigotaquari.com.br|joao@fazenda.com.br;escritorio@fazenda.com.br", mrYes},
        {"sem endereco proprio", "update talpo_ven.entidade set e_mail = ' ' where id_entidade = 201",
         "update talpo_ven.entidade set e_mail = 'joao@fazenda.com.br' where id_entidade = 201", "",
         "acertos@frigotaquari.com.br|escritorio@fazenda.com.br", mrYes},
        {"sem nenhum remetente",
         "update talpo.processo_notificacao set remetente_default = ''; "
         "update talpo_fis.empresa set email = null where codigo_empresa = 1",
         "update talpo.processo_notificacao set remetente_default = 'acertos@frigotaquari.com.br'; "
         "update talpo_fis.empresa set email = 'compras@frigotaquari.com.br' where codigo_empresa = 1",
         "É necessário configurar o e-mail do Setor de Compras. (Cadastro Empresa -> Parâmetros Internet ->  "
         "E-Mail Setor Compras)",
         "", mrYes},
        {"sem endereco do pecuarista",
         "update talpo_ven.entidade set e_mail = null where id_entidade = 201; "
         "update talpo_ven.entidade_email set tipo_mail = 'XX' where tipo_mail = 'PE'",
         "update talpo_ven.entidade set e_mail = 'joao@fazenda.com.br' where id_entidade = 201; "
         "update talpo_ven.entidade_email set tipo_mail = 'PE' where tipo_mail = 'XX'",
         "Não existe e-mail cadastrado no cadastro do pecuarista! Verifique o e-mail configurado\r\nnos Dados Gerais "
         "da Entidade ou então e-mail do tipo \"Pessoal\" na relação de e-mails\r\ncadastrados.",
         "", mrYes},
        {"layout sem relatorio", "update talpo_pec.parametros set layout_acerto = 'D'",
         "update talpo_pec.parametros set layout_acerto = 'B'",
         "Não existe relatório de acerto para o layout configurado nos parâmetros de compra de gado (\"D\"). "
         "Nenhum e-mail foi gerado.",
         "", mrYes},
        // Nothing to send is not the rancher's missing address.
        {"acerto sem linhas", "delete from talpo_pec.lote_abate_preco where id_lote_abate = 9501",
         "insert into talpo_pec.lote_abate_preco (id_lote_abate, id_especie_gado, id_classificacao_pesagem, "
         "id_tipificacao_gado, id_qualidade_carcaca, tipo_peso, quantidade, peso, peso_liquido, valor_unitario) "
         "values (9501, 1, 2, 1, 1, 'Morto', 3, 900, 900, 300.00)",
         "Não há dados no acerto para enviar ao pecuarista! Nenhum e-mail foi gerado.", "", mrYes},
        {"pergunta recusada", "select 1", "select 1", "", "", mrNo},
    };
    for (const auto& c : casos) {
        // Adds the case's name to each failure inside the loop, which would otherwise point to the
        // same lines for all of them.
        SCOPED_TRACE(c.caso);
        testDb.Exec(c.muda);
        // A rollback does not give a sequence number back, so an unchanged value shows that none
        // was drawn. A sequence never used before keeps its last_value on the first draw; the
        // cases that queue come first in the table and take it past that point.
        const std::string antes = Scalar("select last_value from talpo.sq_notificacao");
        Envia({9501}, false, c.resposta, c.mensagem);
        // Tests the first character: an empty string means that nothing may be queued.
        if (*c.enderecos) {
            // No row is picked out, so a second queued message would lengthen the string and fail
            // the comparison.
            EXPECT_EQ(Scalar("select string_agg(remetente || '|' || destinatario, ' ') from talpo.notificacao"),
                      c.enderecos);
        } else {
            EXPECT_EQ(Notificacoes(), 0);
            // The queue's sequence was not even asked.
            EXPECT_EQ(Scalar("select last_value from talpo.sq_notificacao"), antes);
        }
        EXPECT_TRUE(SemArquivos());
        // The setting is restored before the queue is emptied, and both happen before the next
        // case, whose count must start from zero.
        testDb.Exec(c.desfaz);
        testDb.Exec("delete from talpo.notificacao");
        // This runs on the host connection instead of testDb. A PQexec result belongs to the
        // caller, so PQclear releases it even though it is not read.
        PQclear(PQexec(host.get(), "delete from talpo.clausula_in_all"));
    }
}

TEST_F(EnviarEmailAcertoTest, TextListsOfEveryListedLotFollowTheStatementInLotOrderAndLeaveNoFile) {
    // A lot listed twice is written and attached once.
    Envia({9503, 9501, 9502, 9501}, true);
    // The lots were asked for as 9503, 9501, 9502, 9501. The order here is therefore sorted by
    // lot, not the order of the request, and the second 9501 adds nothing.
    EXPECT_EQ(Anexos(), "ACERTO_OC9500.PDF ROMANEIO_DE_ABATE_ACERTO_OC9500LOTE_9501.txt "
                        "ROMANEIO_DE_ABATE_ACERTO_OC9500LOTE_9502.txt ROMANEIO_DE_ABATE_ACERTO_OC9500LOTE_9503.txt");
    // The weighed lot's list holds its weighings.
    EXPECT_NE(Scalar("select position('TOTAL GERAL' in convert_from(anexo, 'WIN1252')) from talpo.notificacao_anexo "
                     "where nome_arquivo like '%LOTE_9501.txt'"),
              "0");
    // Three text lists and one PDF were written for this send, so this covers the removal of
    // several files, not just one.
    EXPECT_TRUE(SemArquivos());
}

TEST_F(EnviarEmailAcertoTest, LayoutHAttachesTheSlaughterListOfTheListedLots) {
    // Written in lower case, while the setup script stores its layout in upper case: the choice of
    // layout must not depend on case.
    testDb.Exec("update talpo.config_talpo set layout_romaneio_ordem_compra = 'layout_h'");
    auto& janela = Envia({9501, 9502}, true);
    // One PDF covers both lots, so its name has no LOTE part, unlike the text lists.
    EXPECT_EQ(Anexos(), "ACERTO_OC9500.PDF ROMANEIO_DE_ABATE_ACERTO_OC9500.PDF");
    EXPECT_TRUE(SemArquivos());

    // The report component still belongs to the open window object, so its pages can be read after
    // the send and compared with what was attached.
    const report::TRenderedDocument paginas = janela.rbRelatorioRomaneioAbate->Pages();
    // Four fields are gathered per carcass, in page order: first half, second half, total weight
    // and the upper limit of the class. The totals are the two sides added: 110 + 100 = 210,00,
    // then 125 + 125.25 = 250,25, then 130.5 + 129.5 = 260,00. The setup inserts the third
    // weighing first, so the order cannot come from the order of insertion.
    std::vector<std::string> linhas;
    for (const auto& p : paginas.pages)
        for (const auto& t : p.texts)
            if (t.name == "ppDBBANDA_UM" || t.name == "ppDBBANDA_DOIS" || t.name == "ppDBTOTAL" ||
                t.name == "ppDBATE")
                linhas.push_back(t.Text());
    // Carcasses in weighing order, halves numbered 2n - 1 and 2n; an open-ended class prints a dash.
    EXPECT_EQ(linhas, (std::vector<std::string>{"0001", "0002", "210,00", "240,00", "0003", "0004", "250,25",
                                                "  -    ", "0005", "0006", "260,00", "  -    "}));
    // The order detail's layout, under the e-mail's title.
    EXPECT_EQ(Texto(paginas, "ppLabelTitulo"), "Romaneo de Faena");
    // Lot 9502 was listed but has no weighings, so the three carcasses of lot 9501 make up all the
    // totals.
    EXPECT_EQ(Texto(paginas, "ppDBQUANTIDADE"), "3");
    // 210 + 250.25 + 260 = 720.25.
    EXPECT_EQ(Texto(paginas, "ppDBTOTAL_GERAL"), "720,25");
    // The setup script gives these lots no pen, and the field must then print empty.
    EXPECT_EQ(Texto(paginas, "ppDBCURRAL"), "");
    EXPECT_EQ(Texto(paginas, "ppDBResumo_QUANTIDADE_TOTAL"), "3,0");
    EXPECT_EQ(Texto(paginas, "ppDBEspecie_PESO_TOTAL"), "720,25");
    // 720.25 / 3 = 240.083, printed with two decimals.
    EXPECT_EQ(Texto(paginas, "ppDBEspecie_MEDIA_TOTAL"), "240,08");
    EXPECT_EQ(Texto(paginas, "ppLabelUsuario"), "Usuário: " + Scalar("select upper(session_user)"));
    // The PDF the rancher receives can be read: no table over another, no caption cut.
    EXPECT_EQ(testsupport::DefeitosDeImpressao(paginas), "");
}

TEST_F(EnviarEmailAcertoTest, AFailingAttachmentQueuesNothing) {
    // The trigger refuses only the list of lot 9502. By then the message, the statement and the
    // list of lot 9501 have been inserted, so the test shows that earlier rows are undone as well.
    testDb.Exec(R"(
CREATE FUNCTION talpo.recusa_anexo_teste() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.nome_arquivo LIKE '%LOTE_9502%' THEN RAISE EXCEPTION 'anexo recusado'; END IF;
  RETURN NEW;
END $$;
CREATE TRIGGER recusa_anexo BEFORE INSERT ON talpo.notificacao_anexo
  FOR EACH ROW EXECUTE FUNCTION talpo.recusa_anexo_teste();
)");
    // The question is still answered yes; the error message comes second and is closed with OK.
    Envia({9501, 9502}, true, mrYes, kErroNotificacao);
    EXPECT_EQ(Notificacoes(), 0);
    EXPECT_EQ(Anexos(), "");
    EXPECT_TRUE(SemArquivos());
    // The scripted answer matched the fixed start of the message, so the server's reason is
    // searched for here. The whole transcript is printed if it is absent.
    bool mostrou = false;
    for (const auto& m : ui.Messages()) mostrou |= m.text.find("anexo recusado") != std::string::npos;
    EXPECT_TRUE(mostrou) << ui.TranscriptText();
}

TEST_F(EnviarEmailAcertoTest, InsideTheCallersTransactionTheQueueIsCommittedOnceAndATransactionStaysOpen) {
    db.StartTransaction();
    // Left uncommitted on the application's session, so testDb cannot see it until something
    // commits.
    db.Execute("update talpo_pec.lote_abate set observacoes_acerto = 'pendente' where id_lote_abate = 9502");
    Envia({9501}, true);
    // The send has to commit in order to queue, yet the caller must still find a transaction open
    // for its own later commit or rollback.
    EXPECT_TRUE(db.InTransaction());
    // Another session sees the message, its attachments and what the session had pending.
    EXPECT_EQ(Anexos(), "ACERTO_OC9500.PDF ROMANEIO_DE_ABATE_ACERTO_OC9500LOTE_9501.txt");
    EXPECT_EQ(Scalar("select observacoes_acerto from talpo_pec.lote_abate where id_lote_abate = 9502"), "pendente");
    // Rolls back the transaction that was open after the send. The message was committed before it
    // and must survive.
    db.Rollback();
    EXPECT_EQ(Notificacoes(), 1);
}

TEST_F(EnviarEmailAcertoTest, AContractOrderSendsTheContractStatement) {
    // The last argument sets vPOSSUI_CONTRATO before the window is shown. The attachment's name
    // and the addresses must be the same as for an order without a contract.
    Envia({9501}, false, mrYes, {}, true);
    EXPECT_EQ(Anexos(), "ACERTO_OC9500.PDF");
    EXPECT_EQ(Scalar("select destinatario from talpo.notificacao"), "joao@fazenda.com.br;escritorio@fazenda.com.br");
}

} // namespace
