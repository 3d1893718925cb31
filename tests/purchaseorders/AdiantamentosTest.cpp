// The order detail's advances: new, change and delete through the advance
// dialog against the real server, with the checks before a post, the payee
// account register after it and the settled title that blocks a delete.

#include "purchaseorders/TF_OrdemCompra.h"
#include "purchaseorders/TF_OrdemCompraAdiantamento.h"
#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "framework/TF_Preview.h"
#include "platform/report/PageModel.h"
#include "platform/ui/ReportViewer.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "tests/support/TestDatabase.h"
#include "tests/purchaseorders/AdiantamentosFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>
#include <string>

using namespace platform;

namespace {

// Each test scripts the dialog first with NoDialogo and the queued ui answers, and only then
// clicks a detail button through NaOrdem, because the click runs the whole dialog before it
// returns. Results are read back with SQL, so a test passes on what was stored and not on what the
// screen held.
class AdiantamentosTest : public AdiantamentosFixture {};

TEST_F(AdiantamentosTest, ANewAdvanceTakesItsDefaultsAndItsAccountJoinsTheRegisterWhenAsked) {
    // Filled inside the dialog callback and read again after it, when the register row is
    // compared, so it must live outside both lambdas.
    std::string pecuarista;
    NoDialogo([&](TF_OrdemCompraAdiantamento& d, TQuery& a) {
        EXPECT_EQ(a.State(), TDataSetState::dsInsert);
        EXPECT_EQ(a.FieldByName("DEDUZ_ACERTO_FINAL")->AsInteger(), 1);
        EXPECT_EQ(a.FieldByName("TIPO_CONTA")->AsInteger(), 1);
        EXPECT_EQ(a.FieldByName("TIPO_PESSOA_FAVORECIDO")->AsString(), "J");
        EXPECT_EQ(a.FieldByName("CODIGO_EMPRESA_LOCAL")->AsString(), "1");
        EXPECT_FALSE(a.FieldByName("RAZAO_SOCIAL_EMPRESA")->AsString().empty());
        // The default payee is the order's own rancher. It is read from the order list's current
        // row, so the test does not depend on a seeded name.
        pecuarista = F_OrdemCompra->MainTable->FieldByName("PECUARISTA")->AsString();
        EXPECT_EQ(a.FieldByName("Favorecido")->AsString(), pecuarista);
        // The label and the mask follow the person type: J asks for a CNPJ, whose mask holds 14
        // digits.
        EXPECT_EQ(d.Label14->Caption(), "CNPJ");
        EXPECT_EQ(d.edtCnpjCpf->EditMask(), "99.999.999/9999-99");
        a.FieldByName("Valor")->SetAsFloat(1500);
        a.FieldByName("Tipo")->SetAsString("COMPRA");
        a.FieldByName("Banco")->SetAsInteger(237);
        a.FieldByName("Agência")->SetAsString("4410");
        a.FieldByName("DIGITO_AGENCIA")->SetAsString("3");
        a.FieldByName("Conta Corrente")->SetAsString("55120");
        a.FieldByName("DIGITO_CONTA_CORRENTE")->SetAsString("8");
        // Queued while the dialog is still open, so the answer is waiting before the save raises
        // the question.
        ui.Answer(mrYes, "Deseja incluir no cadastro de contas correntes?");
    });
    NaOrdem([&](TF_OrdemCompraDetalhe& d) {
        Application->Click(d.SpeedButton18);
        // The order already holds one advance of 20,000, so the new 1,500 brings the total to
        // 21,500. TOTAL SIM gives the same figure, so both advances count towards it.
        EXPECT_EQ(d.Q_Total_Adiantamento->FieldByName("Valor Total")->AsFloat(), 21500);
        EXPECT_EQ(d.Q_Total_Adiantamento->FieldByName("TOTAL SIM")->AsFloat(), 21500);
    });

    EXPECT_EQ(Adiantamentos(), "2") << ui.TranscriptText();
    // The title type has no fixed expected value: it is the first by description among those
    // granted to the session user, looked up here with the same ordering.
    EXPECT_EQ(Sql("SELECT tipo_conta || '|' || deduz_acerto_final || '|' || tipo_pessoa_favorecido || '|' || "
                  "sequencial_especie_titulo FROM talpo_pec.adiantamento_compra_gado WHERE agencia = '4410'"),
              "1|1|J|" + Sql("SELECT e.sequencial_especie_titulo FROM talpo_fin.especie_titulo e "
                             "JOIN talpo_fin.especie_titulo_usuario u USING (sequencial_especie_titulo) "
                             "WHERE u.usuario = upper(session_user) ORDER BY e.descricao LIMIT 1"));
    // The register keeps the agency's digit and the account's apart.
    EXPECT_EQ(Sql("SELECT concat_ws('|', id_entidade, nome, digito_agencia, digito_conta, ativa, tipo) FROM talpo_fin.conta_corrente_entidade WHERE conta = '55120'"),
              "202|" + pecuarista + "|3|8|1|COMPRA")
        << ui.TranscriptText();
}

TEST_F(AdiantamentosTest, RefusedAdvancesAreNotStored) {
    struct Caso {
        const char* mensagem;
        std::function<void(TQuery&)> preenche;
        // Cases that need no row in the database beforehand leave this out, and the loop then runs
        // no setup statement for them.
        const char* antes = "";
    };
    const Caso casos[] = {
        {"ATENÇÃO: É necessário desfazer os acertos referentes à esta Ordem de Compra",
         [](TQuery&) {}, "INSERT INTO talpo_pec.acerto (id_ordem_compra_gado, valor_adiantamento, cancelado) VALUES (ORDEM, 100, 0)"},
        {"Para ICMS de COMPRA, é necessário que os dados do Favorecido",
         [](TQuery& a) {
             // This advance type needs the payee's data, so clearing the payee the dialog filled
             // in by default is enough to be refused.
             a.FieldByName("Tipo")->SetAsString("ICMS COMPRA");
             a.FieldByName("Favorecido")->Clear();
         }},
        {"ATENÇÃO: Banco Inexistente ou não informado! ", [](TQuery& a) { a.FieldByName("Banco")->SetAsInteger(999); }},
        {"ATENÇÃO: Agência do Favorecido não informada! ", [](TQuery&) {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // Takes away the settlement inserted by the first case. Left in place, it would still be
        // there to refuse the later cases for the wrong reason.
        testDb.Exec("DELETE FROM talpo_pec.acerto WHERE id_ordem_compra_gado = " + ordem);
        std::string antes = c.antes;
        // The search is case-sensitive, so it passes over the lower-case column name and finds the
        // placeholder in VALUES. With order 7, "(ORDEM, 100, 0)" becomes "(7, 100, 0)". Only the
        // first match is replaced.
        if (const auto p = antes.find("ORDEM"); p != std::string::npos) antes.replace(p, 5, ordem);
        if (!antes.empty()) testDb.Exec(antes);
        ui.ClearTranscript();
        NoDialogo(
            [&](TF_OrdemCompraAdiantamento&, TQuery& a) {
                a.FieldByName("Valor")->SetAsFloat(10);
                // The missing-agency case is recognised by its own message, the only one
                // containing this word. It gets a bank but no agency, while the others get a
                // complete account so that only their own fault can refuse them.
                if (std::string(c.mensagem).find("Agência") == std::string::npos) {
                    a.FieldByName("Banco")->SetAsInteger(237);
                    a.FieldByName("Agência")->SetAsString("1");
                    a.FieldByName("Conta Corrente")->SetAsString("2");
                } else {
                    a.FieldByName("Banco")->SetAsInteger(237);
                }
                // Runs after the common values so that a case can override them: the unknown bank
                // turns 237 into 999 here.
                c.preenche(a);
                ui.Answer(mrOk, c.mensagem).Answer(mrNo);
            },
            true);
        NaOrdem([](TF_OrdemCompraDetalhe& d) { Application->Click(d.SpeedButton18); });
        EXPECT_EQ(Vezes(c.mensagem), 1) << ui.TranscriptText();
        // The one advance the order started with is still alone, so the refused row was dropped
        // and not saved on the way out.
        EXPECT_EQ(Adiantamentos(), "1");
    }
}

TEST_F(AdiantamentosTest, AChangedAccountTypeIsStoredAndNoDeclinesTheRegisterOnce) {
    NoDialogo([&](TF_OrdemCompraAdiantamento&, TQuery& a) {
        EXPECT_EQ(a.State(), TDataSetState::dsEdit);
        // Only the account type changes, and that alone is enough to bring up the register
        // question.
        a.FieldByName("TIPO_CONTA")->SetAsInteger(2);
        ui.Answer(mrNo, "Deseja incluir no cadastro de contas correntes?");
    });
    NaOrdem([](TF_OrdemCompraDetalhe& d) { Application->Click(d.SpeedButton19); });

    EXPECT_EQ(Sql("SELECT tipo_conta FROM talpo_pec.adiantamento_compra_gado WHERE id_ordem_compra_gado = " + ordem), "2")
        << ui.TranscriptText();
    // Declining must be final: the question may not return during the same save, and the register
    // stays empty.
    EXPECT_EQ(Vezes("Deseja incluir no cadastro de contas correntes?"), 1);
    EXPECT_EQ(Sql("SELECT count(*) FROM talpo_fin.conta_corrente_entidade"), "0");
}

TEST_F(AdiantamentosTest, ASettledTitleBlocksTheDeleteWithItsKeyAnOpenOneDoesNot) {
    // Any existing title will do. The lowest key is taken and tied to the advance below.
    const std::string chave = Sql("SELECT min(sequencial_titulo_pagar) FROM talpo_fin.titulo_pagar");
    testDb.Exec("UPDATE talpo_pec.adiantamento_compra_gado SET sequencial_titulo_pagar = " + chave +
                " WHERE id_ordem_compra_gado = " + ordem);
    testDb.Exec("UPDATE talpo_fin.titulo_pagar SET data_baixa = current_date WHERE sequencial_titulo_pagar = " + chave);
    // The delete is confirmed first and refused afterwards, so the answers are queued in that
    // order. The second one also requires the title's key in the message.
    ui.Answer(mrYes).Answer(mrOk, "Titulo a Pagar Chave: " + chave);
    NaOrdem([](TF_OrdemCompraDetalhe& d) { Application->Click(d.SpeedButton20); });
    EXPECT_EQ(Adiantamentos(), "1") << ui.TranscriptText();
    EXPECT_EQ(Vezes("Este adiantamento não pode ser excluído, pois está vinculado a um Título a Pagar "
                    "Baixado(Liquidado).\rTitulo a Pagar Chave: " + chave),
              1);

    // The link to the title stays and only the settlement date goes, which shows that the date
    // blocks the delete and not the link.
    testDb.Exec("UPDATE talpo_fin.titulo_pagar SET data_baixa = NULL WHERE sequencial_titulo_pagar = " + chave);
    ui.Answer(mrYes);
    NaOrdem([](TF_OrdemCompraDetalhe& d) { Application->Click(d.SpeedButton20); });
    EXPECT_EQ(Adiantamentos(), "0") << ui.TranscriptText();
}

TEST_F(AdiantamentosTest, TheReceiptShowsTheAmountInWordsOnBothCopies) {
    std::vector<std::string> textos;
    // Registered before the click, since the preview opens and closes within it. The texts are
    // collected in the vector passed by reference.
    LePrevia(textos);
    NaOrdem([](TF_OrdemCompraDetalhe& d) {
        EXPECT_TRUE(d.SpeedButton8->Enabled());
        Application->Click(d.SpeedButton8);
    });
    // Counts whole printed texts, not parts of them, so the parentheses and the currency sign have
    // to match as well.
    auto vezes = [&](const std::string& texto) { return std::count(textos.begin(), textos.end(), texto); };
    // Two means once on each copy. The amount is the order's existing advance of 20,000, printed
    // in words and in figures.
    EXPECT_EQ(vezes("(VINTE MIL REAIS)"), 2) << ui.TranscriptText();
    EXPECT_EQ(vezes("a importância líquida de R$ 20.000,00"), 2);
    EXPECT_EQ(vezes("1ª Via"), 1);
    EXPECT_EQ(vezes("2ª Via"), 1);
    // Only one of the two copies carries this mark, unlike the amounts above.
    EXPECT_EQ(vezes("Cópia"), 1);
}

} // namespace
