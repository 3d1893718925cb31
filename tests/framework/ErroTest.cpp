// The error window and the accounting-inconsistency road.

#include "FrameworkFixture.h"

#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "framework/TF_ProcessarContabilizacaoInconsistencia.h"

using namespace platform;

namespace {

// Follows an exception from F_Erro->Translate, or from Application->Perform, to the window it ends
// in. Ordinary messages go to TF_Erro, while a text containing CTB_ONLINE leads to the
// inconsistency list, provided rows were recorded for this database session. Window scripts are
// queued with ui.When before the call that opens the window. After the accounting road the tests
// expect the list's global pointer to be null again, and where rows were registered, the session's
// rows to be gone.
class ErroTest : public FrameworkTest {
protected:
    void RegistraInconsistencias(int count) {
        // Keys run from CH1 upwards, so a count of 2 records CH1 and CH2, and 0 records nothing.
        for (int i = 1; i <= count; ++i)
            Exec("SELECT pkg_inconsistencia_contabil.registra_inconsistencia(1, localtimestamp(0), 'CH" +
                 std::to_string(i) + "', 'NF', 'DOC', 'conta contábil não informada')");
    }
    // Counts only rows written by the current database connection. The result is text, so callers
    // compare it with "0".
    std::string InconsistenciasDaSessao() {
        auto result =
            db.Execute("SELECT count(*) FROM talpo_fis.inconsistencia_contabilizacao_all WHERE sessao = pg_backend_pid()");
        return result->Text(0, 0);
    }
};

} // namespace

TEST_F(ErroTest, TheDatabaseTranslatesTheMessageAndTheCopyHoldsBothTexts) {
    ui.When("TF_Erro")
        .Do([](TCustomForm&) { EXPECT_EQ(F_Erro->Memo1->Text(), "O preço não pode ser negativo."); })
        .Click("Copiarinformaestcnicas1")
        .Click("SpeedButton1");
    // The raw text keeps its ERROR prefix and code, since the copy must hold it unchanged below
    // the translated message.
    const std::string raw = "ERROR:  ERR_PRECO_NEGATIVO: -1";
    F_Erro->Translate(nullptr, EDatabaseError(raw));
    EXPECT_EQ(Clipboard()->AsText(), "****** Mensagem Exibida ******\r\nO preço não pode ser negativo.\r\n\r\n"
                                     "****** Mensagem Técnica ******\r\n" + raw);
}

// Only one TF_Erro is scripted for two Perform calls, so a window opened by Abort would be
// unexpected and fail the test.
TEST_F(ErroTest, AMessageTheDatabaseKeepsIsShownAsRaisedThroughTheApplication) {
    ui.When("TF_Erro")
        .Do([](TCustomForm&) { EXPECT_EQ(F_Erro->Memo1->Text(), "Informe o nome do produto."); })
        .Key("Enter");
    TForm janela(nullptr);
    Application->Perform(&janela, [] { throw Exception("Informe o nome do produto."); });
    // A silent abort shows nothing.
    Application->Perform(&janela, [] { Abort(); });
}

TEST_F(ErroTest, AccountingMessagesShowNoErrorWindowAndTheListOnlyWhenRowsWereRecorded) {
    // Nothing recorded: no window at all (an unexpected window fails the test).
    F_Erro->Translate(nullptr, EDatabaseError("ERROR:  falha CTB_ONLINE na contabilização"));
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);

    RegistraInconsistencias(2);
    ui.When("TF_ProcessarContabilizacaoInconsistencia")
        .Do([](TCustomForm&) {
            auto* f = F_ProcessarContabilizacaoInconsistencia;
            EXPECT_EQ(f->Q_Inconsistencia->RecordCount(), 2);
            EXPECT_EQ(f->Q_Inconsistencia->FieldByName("DESCRICAO")->AsString(), "conta contábil não informada");
            EXPECT_EQ(f->sEmpresaContabil.empty(), false);
        })
        .Click("B_Sair");
    // A plain Exception with other text in front of the marker must take the same road as a
    // database error that has it in the middle.
    F_Erro->Translate(nullptr, Exception("xx CTB_ONLINE"));
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    EXPECT_EQ(InconsistenciasDaSessao(), "0");
    // The transcript lists the windows that appeared, which proves the error window was not shown
    // on the way to the list.
    for (const auto& entry : ui.Transcript()) EXPECT_NE(entry.window, "TF_Erro");
}

// The replaced view computes 1 / (gravada - gravada), which is 1 / 0 for each row it returns, so
// the failure comes when the list reads its rows and not when the view is created. The row is
// registered beforehand, so there is something left to clear away.
TEST_F(ErroTest, TheTableIsEmptyAfterwardsEvenWhenTheListFails) {
    RegistraInconsistencias(1);
    // The list cannot read its rows.
    Exec("CREATE OR REPLACE VIEW talpo_fis.inconsistencia_contabilizacao AS "
         "SELECT codigo_empresa, (data + (1 / (gravada - gravada)) * interval '1 day')::timestamp(0) AS data, "
         "chave, especie, documento, descricao_erro FROM talpo_fis.inconsistencia_contabilizacao_all "
         "WHERE sessao = pg_backend_pid() AND gravada = 1");
    ui.When("TF_Erro")
        .Do([](TCustomForm&) {
            const std::string texto = F_Erro->Memo1->Text();
            // rfind with position 0 returns 0 only if the text starts with the prefix; the
            // database's own wording may follow it.
            EXPECT_EQ(texto.rfind("Falha ao Processar as Inconsistências Contábeis!\r\nErro: ", 0), 0u) << texto;
            EXPECT_NE(texto.find("division by zero"), std::string::npos) << texto;
        })
        .Click("SpeedButton1");
    // The failure must end in the error window and not escape to the caller.
    EXPECT_NO_THROW(F_Erro->Translate(nullptr, Exception("CTB_ONLINE")));
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    EXPECT_EQ(InconsistenciasDaSessao(), "0");
}

// Recording fails: the window says so in its own words, never with the
// accounting layer's message, and nothing else runs.
TEST_F(ErroTest, AFailingRecordShowsTheWindowsOwnMessage) {
    // Makes the recording step itself fail, before any list can be opened.
    Exec("CREATE OR REPLACE FUNCTION pkg_inconsistencia_contabil.grava_inconsistencia() RETURNS void "
         "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'tabela de inconsistências indisponível'; END $$");
    // Lives outside the script because the window's text is checked after Perform has returned.
    std::string texto;
    ui.When("TF_Erro").Do([&](TCustomForm&) { texto = F_Erro->Memo1->Text(); }).Click("SpeedButton1");
    TForm janela(nullptr);
    Application->Perform(&janela, [] { throw EDatabaseError("ERROR:  CTB_ONLINE: lançamento sem conta"); });
    EXPECT_EQ(texto.rfind("Falha ao Processar as Inconsistências Contábeis!\r\nErro: ", 0), 0u) << texto;
    EXPECT_NE(texto.find("tabela de inconsistências indisponível"), std::string::npos) << texto;
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    for (const auto& entry : ui.Messages()) EXPECT_EQ(entry.text.find("CTB_ONLINE"), std::string::npos);
}

// Works without Translate, so the test does by hand what comes before printing: record the rows,
// create the window, open the query and fill in company and period.
TEST_F(ErroTest, TheInconsistencyReportPrintsTheCompanyAndPeriod) {
    RegistraInconsistencias(1);
    Exec("SELECT pkg_inconsistencia_contabil.grava_inconsistencia()");
    Application->CreateForm(Application, &F_ProcessarContabilizacaoInconsistencia);
    auto* f = F_ProcessarContabilizacaoInconsistencia;
    f->Q_Inconsistencia->Open();
    f->sEmpresaContabil = "FRIGORIFICO TESTE";
    f->sPeriodoContabil = "01/02/2024 a 01/02/2024";
    const auto& pages = f->Relatorio->Render();
    ASSERT_FALSE(pages.pages.empty());
    std::string texts;
    // The separator keeps neighbouring texts apart, so a match below must lie within a single
    // printed text.
    for (const auto& text : pages.pages.front().texts) texts += text.Text() + "|";
    EXPECT_NE(texts.find("FRIGORIFICO TESTE"), std::string::npos);
    EXPECT_NE(texts.find("01/02/2024 a 01/02/2024"), std::string::npos);
    EXPECT_NE(texts.find("conta contábil não informada"), std::string::npos) << texts;
    FreeAndNil(F_ProcessarContabilizacaoInconsistencia);
}
