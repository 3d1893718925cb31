// A payable title's cost distribution and its instalments against the real
// server: the apportionment check, the user's permission over cost lines, the
// new line's value, the apportionment table, the instalment numbers, due
// dates and the cost copy.

#include "payables/TF_GerarParcelasContasPagar.h"
#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "payables/TF_Titulo_Pagar_Detalhe_Custo.h"

#include "framework/FormRotinas.h"

#include "platform/core/DateTime.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxControls.h"
#include "tests/payables/TitulosPagarTeste.h"
#include "tests/support/DatabaseUiTest.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

// Drives the payable-title detail form's handlers directly on a stored title and checks the
// outcome in the tables and in the recorded messages. SetUp seeds the user's rights and
// commitments and creates the list form; Titulo then stores a title and Abre puts its row in edit
// for the detail. Titulo must come before Abre, which expects the title to be found. List and
// detail share the row in Q_TituloPagar, so tests change a title's fields there without saving.
// Answers are queued before the call that shows the message they belong to.
class CustoTituloTest : public testsupport::DatabaseUiTest {
public:
    // The seed rows go in before the base SetUp and the form is created after it, so whatever the
    // forms read when they are created already finds the rights and commitments.
    void SetUp() override {
        testDb.Exec("INSERT INTO talpo_fin.especie_titulo_usuario (usuario, sequencial_especie_titulo) "
                    "VALUES (upper(session_user), 1), (upper(session_user), 2)");
        // The session's user may change cost lines but, with alterar_distribuicao at 0, not those
        // of an approved title. The permission test below switches the first right off and on and
        // relies on the second staying 0.
        testDb.Exec("INSERT INTO talpo_rh.funcionario (codigo_funcionario, nome, username, permite_excluir_distrib_fin, "
                    "alterar_distribuicao) VALUES (90, 'Teste', upper(session_user), 1, 0)");
        testDb.Exec("INSERT INTO talpo_ger.grupo_empenho VALUES (91, 'Despesas', 'D')");
        // Titulo numbers its cost lines' commitments from 31 upwards, so these three cover titles
        // of up to three lines.
        testDb.Exec("INSERT INTO talpo_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho) VALUES "
                    "(31, 'Gado', 91), (32, 'Frete', 91), (33, 'Sal', 91)");
        // With the requirement on, a difference between title and cost lines is refused; the
        // apportionment test clears the flag again to see the same kind of difference pass.
        testDb.Exec("UPDATE talpo_fin.especie_titulo SET obrigatorio_rateio_custo_pagar = 1 WHERE codigo_especie = 'DUP'");
        // The next key drawn from the sequence is 1001, so generated titles never meet the small
        // keys the tests write by hand.
        testDb.Exec("SELECT setval('talpo_fin.sq_titulo_pagar', 1000)");
        DatabaseUiTest::SetUp();
        Application->CreateForm(Application, &F_Titulo_Pagar);
    }
    void TearDown() override {
        DatabaseUiTest::TearDown();
        // Cleared after the base teardown, so that no form pointer carries over into the next
        // test.
        F_Titulo_Pagar = nullptr;
    }

    // A stored duplicate of the first plant, its cost lines of the given values.
    void Titulo(int chave, const std::string& numero, const std::string& valor,
                std::initializer_list<const char*> custos = {}) {
        // The values are pasted into the SQL as text and so need a decimal point, not a comma.
        // Issue on 5 January and due date on 10 January give the 5-day term that the minimum-term
        // check is later measured against.
        testDb.Exec("INSERT INTO talpo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, "
                    "codigo_fornecedor, numero_titulo, data_emissao, data_vencimento_original, data_vencimento, "
                    "codigo_indice, origem, valor, sequencial_especie_titulo, usuario_criacao) VALUES (" +
                    std::to_string(chave) + ", 1, 1, 5201, '" + numero +
                    "', DATE '2025-01-05', DATE '2025-01-10', DATE '2025-01-10', 1, 'D', " + valor +
                    ", 1, upper(session_user))");
        // The first line takes commitment 31, the next 32 and so on; a fourth line would need
        // commitment 34, which only LinhaCustoTest seeds.
        int empenho = 31;
        for (const char* custo : custos)
            testDb.Exec("INSERT INTO talpo_fin.custo_titulo_pagar (sequencial_titulo_pagar, codigo_empenho, valor) VALUES (" +
                        std::to_string(chave) + ", " + std::to_string(empenho++) + ", " + custo + ")");
    }
    // Opens the list on the title, its row in edit as the detail holds it.
    void Abre(int chave) {
        // The list is searched by the title's key, then its query is handed to the detail as
        // MainTable, the way the handlers expect to find it. Edit comes last, because the tests
        // write fields straight into the row.
        AbreLista(*F_Titulo_Pagar, chave);
        TQuery& t = *F_Titulo_Pagar->Q_TituloPagar;
        ASSERT_FALSE(t.IsEmpty());
        Detalhe().MainTable = &t;
        Detalhe().AtivaOuDesativa = true;
        t.Edit();
    }
    TF_Titulo_Pagar_Detalhe& Detalhe() { return *F_Titulo_Pagar_Detalhe; }
    // The stored values in the order of their line ids, joined by slashes: lines of 600 and 400
    // read "600.00/400.00". Without lines string_agg gives NULL, which the tests compare as an
    // empty text. Pending changes in the form don't show here.
    std::string Custos(int chave) {
        return testDb.Scalar("SELECT string_agg(valor::text, '/' ORDER BY id_custo_titulo_pagar) FROM "
                             "talpo_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar = " + std::to_string(chave));
    }
    // Only EAbort counts as a refusal; another exception passes through and fails the test.
    bool Rateio() {
        try {
            Detalhe().Verifica_Rateio();
            return true;
        } catch (const EAbort&) {
            return false;
        }
    }
    // The transcript keeps growing through a test, so after a step that showed nothing this still
    // returns an earlier message, unless ClearTranscript was called before that step.
    std::string UltimaMensagem() const {
        const auto mensagens = ui.Messages();
        return mensagens.empty() ? std::string() : mensagens.back().text;
    }
};

TEST_F(CustoTituloTest, ApportionmentComparesTheTwoDecimalTextsAndATitleOfZeroAlwaysPasses) {
    // 600 + 399.99 = 999.99, one cent short of the title, so the smallest possible difference must
    // already be refused.
    Titulo(1, "A-1", "1000.00", {"600", "399.99"});
    Abre(1);
    ui.Answer(mrOk);
    EXPECT_FALSE(Rateio());
    EXPECT_EQ(UltimaMensagem(), "O total do rateio custo ( 999,99 ) não confere com o \r\nvalor do título ( 1.000,00 ) !");
    EXPECT_EQ(ui.Messages().back().messageKind, mtError);
    // The refusal must leave the row in edit, so that the user can correct the value without
    // losing what was typed.
    EXPECT_TRUE(framework::EmEdicao(F_Titulo_Pagar->Q_TituloPagar));

    // The same cents pass; a value of 0 passes without lines; a species that does not require it passes.
    F_Titulo_Pagar->Q_TituloPagar->FieldByName("VALOR")->SetAsDecimal(Decimal::Parse("999.99"));
    EXPECT_TRUE(Rateio());
    F_Titulo_Pagar->Q_TituloPagar->FieldByName("VALOR")->SetAsDecimal(Decimal());
    EXPECT_TRUE(Rateio());
    // The flag changes while the form is open. A value of 5 is far from the 999.99 of the lines,
    // so the pass that follows can come only from the requirement being off.
    testDb.Exec("UPDATE talpo_fin.especie_titulo SET obrigatorio_rateio_custo_pagar = 0");
    F_Titulo_Pagar->Q_TituloPagar->FieldByName("VALOR")->SetAsDecimal(Decimal::Parse("5"));
    EXPECT_TRUE(Rateio());
}

TEST_F(CustoTituloTest, CostButtonsNeedTheRightAndApprovedTitlesTheDistributionRightUnlessAForecast) {
    Titulo(1, "A-1", "100.00", {"100"});
    Abre(1);
    TQuery& t = *F_Titulo_Pagar->Q_TituloPagar;

    // With the general right gone the add is refused at once, although the title is not approved.
    testDb.Exec("UPDATE talpo_rh.funcionario SET permite_excluir_distrib_fin = 0 WHERE codigo_funcionario = 90");
    ui.Answer(mrOk);
    Detalhe().b_adicionaClick(nullptr);
    EXPECT_EQ(UltimaMensagem(), "Usuário não possui permissão para adicionar a Distribuição Financeira !");

    testDb.Exec("UPDATE talpo_rh.funcionario SET permite_excluir_distrib_fin = 1 WHERE codigo_funcionario = 90");
    testDb.Exec("UPDATE talpo.config_talpo SET aprovacao_pagamento = 1");
    // The approval is set only in the row in edit, never in the table, so the handler has to judge
    // the pending row. The general right is back, which leaves the approval as the only reason to
    // refuse.
    t.FieldByName("SITUACAO_APROVACAO")->SetAsString("A");
    ui.Answer(mrOk);
    Detalhe().b_excluiClick(nullptr);
    EXPECT_EQ(UltimaMensagem(),
              "Usuário não possui permissão para excluir a Distribuição Financeira de Títulos Aprovados ou Vistados !");

    // A forecast passes: the delete is asked and, answered No, nothing is deleted.
    t.FieldByName("ORIGEM")->SetAsString("P");
    // Reaching this question shows that the permission check let the forecast through, although
    // the title is still marked approved; the answer No keeps the line.
    ui.Answer(mrNo, "Deseja excluir registro?");
    Detalhe().b_excluiClick(nullptr);
    EXPECT_EQ(Custos(1), "100.00");
}

TEST_F(CustoTituloTest, ANewLineTakesWhatIsLeftAndATableOfEqualSharesPutsTheCentOnTheLastLine) {
    Titulo(1, "A-1", "100.00", {"60"});
    Abre(1);
    Detalhe().Q_Custo_Titulo_Pagar->Close();
    // Reopened on title 1 so that its stored line of 60 is counted: the inserted line must then
    // propose 100.00 - 60 = 40.00.
    Detalhe().Q_Custo_Titulo_Pagar->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(1);
    Detalhe().Q_Custo_Titulo_Pagar->Open();
    Detalhe().Q_Custo_Titulo_Pagar->Insert();
    EXPECT_EQ(Detalhe().Q_Custo_Titulo_Pagar->FieldByName("VALOR")->AsDecimal().ToString(), "40.00");
    // The proposed line is dropped here, so it can't be mixed with those the table is about to
    // create.
    Detalhe().Q_Custo_Titulo_Pagar->Cancel();

    testDb.Exec("INSERT INTO talpo_ger.tabela_rateio VALUES (7, 'Três partes')");
    // Three equal weights over 100.00 give 33.33 each; the last line takes 100.00 - 66.66 = 33.34,
    // which keeps the sum exact. The earlier line of 60 is replaced, not added to.
    testDb.Exec("INSERT INTO talpo_ger.tabela_rateio_item VALUES (71, 7, 31, NULL, 1), (72, 7, 32, NULL, 1), (73, 7, 33, NULL, 1)");
    Detalhe().Edit2->SetText("7");
    // Leaving the field looks up the table's description, which the label shows and the
    // confirmation question then quotes.
    Detalhe().Edit2Exit(nullptr);
    EXPECT_EQ(Detalhe().Label44->Caption(), "Três partes");
    ui.Answer(mrYes, "Deseja incluir a Distribuição Financeira com base na Tabela Três partes?");
    Detalhe().SpeedButton5Click(nullptr);
    EXPECT_EQ(Custos(1), "33.33/33.33/33.34");
    EXPECT_EQ(Detalhe().Q_Custo_Titulo_Pagar->RecordCount(), 3);
    // The scroll handler refreshes the totals: nothing left to distribute and the full 100,00
    // distributed, shown with a decimal comma.
    Detalhe().Q_Custo_Titulo_PagarAfterScroll(nullptr);
    EXPECT_EQ(Detalhe().DBText12->Caption(), "0,00");
    EXPECT_EQ(Detalhe().DBText_Distribuido->Caption(), "100,00");
}

// A new cost line of commitment 31 (object 90 when asked), posted through the detail's checks.
class LinhaCustoTest : public CustoTituloTest {
public:
    // The title starts without cost lines, so each new line is offered the whole 100.00.
    // Commitment 34 belongs to a group of type 'R' and exists to fail the group-type check. Object
    // 90 is not yet granted to the user; the tests grant it when they need it.
    void SetUp() override {
        CustoTituloTest::SetUp();
        testDb.Exec("INSERT INTO talpo_ger.objeto_custo VALUES (90, 'Abate', 1)");
        testDb.Exec("INSERT INTO talpo_ger.grupo_empenho VALUES (92, 'Receitas', 'R')");
        testDb.Exec("INSERT INTO talpo_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho) VALUES (34, 'Venda', 92)");
        Titulo(1, "A-1", "100.00");
        Abre(1);
        Detalhe().Q_Custo_Titulo_Pagar->Close();
        Detalhe().Q_Custo_Titulo_Pagar->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(1);
        Detalhe().Q_Custo_Titulo_Pagar->Open();
    }
    // The refusal's text, or "" when the line was posted.
    std::string Posta(int empenho, bool comObjeto) {
        TQuery& c = *Detalhe().Q_Custo_Titulo_Pagar;
        c.Insert();
        c.FieldByName("CODIGO_EMPENHO")->SetAsInteger(empenho);
        if (comObjeto) c.FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(90);
        // Cleared after the fields are set and before the post, so that the text returned can only
        // come from this post.
        ui.ClearTranscript();
        try {
            c.Post();
        } catch (const EAbort&) {
            // Read before the cancel, so that the text belongs to the refusal itself. A refusal
            // without a message gives "(abort)", which keeps it apart from the empty text of a
            // posted line.
            const std::string texto = UltimaMensagem();
            c.Cancel();
            return texto.empty() ? "(abort)" : texto;
        }
        // Drops the posted line from the pending updates; otherwise the next call would find part
        // of the title already distributed.
        c.CancelUpdates();
        return "";
    }
};

TEST_F(LinhaCustoTest, TheChecksRunInOrderWithTheirMessages) {
    ui.Answer(mrOk);
    EXPECT_EQ(Posta(31, true), "Empenho Inexistente ou não permitido para o usuário!");
    // The user's right to the object is not enough by itself: the same message returns until the
    // pair of commitment and object is registered too, as the next steps show.
    testDb.Exec("INSERT INTO talpo_ger.objeto_custo_funcionario VALUES (90, 90)");
    ui.Answer(mrOk);
    EXPECT_EQ(Posta(31, true), "Empenho Inexistente ou não permitido para o usuário!");
    // Commitment 34 gets its pair as well, so that its later refusal can come only from the type
    // of its group.
    testDb.Exec("INSERT INTO talpo_ger.empenho_conta VALUES (31, 90, 1), (34, 90, 1)");
    EXPECT_EQ(Posta(31, true), "");
    // Without an object the pair is compared with object 0; under METODO_C the user checks are skipped.
    testDb.Exec("UPDATE talpo.config_talpo SET calculo_faturamento = 'METODO_C'");
    ui.Answer(mrOk);
    EXPECT_EQ(Posta(31, false), "Empenho não cadastrado ou não permitido para o objeto de custo!");
    ui.Answer(mrOk);
    EXPECT_EQ(Posta(34, true), "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !");

    // A 5-day title under a minimum term of 10 passes only once its due date is released.
    testDb.Exec("UPDATE talpo_fin.parametros SET dias_minimo_vencimento = 10 WHERE codigo_empresa = 1");
    ui.Answer(mrOk);
    EXPECT_EQ(Posta(31, true), "O prazo de vencimento deve ser maior que 10 dias!");
    // The release matches the title in company, supplier, number and due date and names the
    // session's user.
    testDb.Exec("INSERT INTO talpo_fin.liberacao_vencimento_pagar (codigo_empresa, codigo_fornecedor, numero_titulo, "
                "usuario_liberado, data_vencimento) VALUES (1, 5201, 'A-1', upper(session_user), DATE '2025-01-10')");
    EXPECT_EQ(Posta(31, true), "");
    // The commitment's own minimum of 0 removes the company's.
    testDb.Exec("DELETE FROM talpo_fin.liberacao_vencimento_pagar");
    // The release was deleted just before, so the pass below can come only from the commitment's
    // minimum of 0, which takes the place of the company's 10.
    testDb.Exec("INSERT INTO talpo_fin.parametros_empenho VALUES (1, 31, 0)");
    EXPECT_EQ(Posta(31, true), "");

    // An entry invoice's title keeps the invoice's distribution.
    testDb.Exec("INSERT INTO talpo_mat.nota_entrada (id_nota_entrada, codigo_empresa, origem, data_entrada) "
                "VALUES (70, 1, 'M', DATE '2025-01-05')");
    // The invoice was entered on 5 January, after the date set here. Commitment, object and term
    // would all pass by now, so the refusal can only come from the title's origin.
    testDb.Exec("UPDATE talpo.config_talpo SET data_sistema_custo_ne = DATE '2025-01-01'");
    F_Titulo_Pagar->Q_TituloPagar->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(70);
    F_Titulo_Pagar->Q_TituloPagar->FieldByName("ORIGEM")->SetAsString("M");
    ui.Answer(mrOk);
    EXPECT_EQ(Posta(31, true), "Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de "
                               "Notas de Entrada, é necessário ajustar a Distribuição Financeira da Nota!");
}

TEST_F(LinhaCustoTest, UnderTheUnifiedChartTheAccountsOnlyObjectIsTakenAndAnObjectOffTheAccountRefused) {
    testDb.Exec("UPDATE talpo.config_talpo SET plano_contas_unificado = 1");
    // The account carries the commitment's number, 31, in conta; its key 500 is what links it to
    // the cost objects.
    testDb.Exec("INSERT INTO talpo_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao, "
                "possui_centro_custo) VALUES (500, 1, 31, 'Gado', 1)");
    testDb.Exec("INSERT INTO talpo_fis.conta_contabil_objeto_custo VALUES (500, 90)");
    testDb.Exec("INSERT INTO talpo_ger.objeto_custo_funcionario VALUES (90, 90)");
    TF_Titulo_Pagar_Detalhe_Custo& dialogo = *F_Titulo_Pagar_Detalhe_Custo;
    // The dialog goes by its own field, set by hand because its method is called here without the
    // dialog being shown.
    dialogo.plano_contas_unificado = 1;
    TQuery& c = *Detalhe().Q_Custo_Titulo_Pagar;
    c.Insert();
    c.FieldByName("CODIGO_EMPENHO")->SetAsInteger(31);
    dialogo.verifica_conta_contabil(31);
    // With a single object on the account there is nothing to choose: the object and its
    // description are filled in, and both the button and the field are locked.
    EXPECT_EQ(c.FieldByName("CODIGO_OBJETO_CUSTO")->AsInteger(), 90);
    EXPECT_EQ(c.FieldByName("DESCRICAO_OBJETO_CUSTO")->AsString(), "Abate");
    EXPECT_FALSE(dialogo.b_objeto->Enabled());
    EXPECT_TRUE(dialogo.DBEdit2->ReadOnly());
    c.Post();
    c.CancelUpdates();

    // With two objects on the account the line's object must be one of the user's on it.
    testDb.Exec("INSERT INTO talpo_ger.objeto_custo VALUES (91, 'Desossa', 1), (92, 'Graxaria', 1)");
    testDb.Exec("INSERT INTO talpo_fis.conta_contabil_objeto_custo VALUES (500, 92)");
    c.Insert();
    c.FieldByName("CODIGO_EMPENHO")->SetAsInteger(31);
    c.FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(91);
    dialogo.verifica_conta_contabil(31);
    // With two objects the choice is the user's again, so the button is enabled and the check
    // waits until the post.
    EXPECT_TRUE(dialogo.b_objeto->Enabled());
    ui.Answer(mrOk, "Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para a conta");
    EXPECT_THROW(c.Post(), EAbort);
    // A refused post leaves the line being inserted, so it has to be cancelled.
    c.Cancel();
}

TEST_F(LinhaCustoTest, TheDialogAddsALineOfWhatIsLeftAndDeletingTheLastWarnsOfTheWholeValue) {
    testDb.Exec("INSERT INTO talpo_ger.objeto_custo_funcionario VALUES (90, 90)");
    testDb.Exec("INSERT INTO talpo_ger.empenho_conta VALUES (31, 90, 1)");
    TQuery& t = *F_Titulo_Pagar->Q_TituloPagar;
    // In browse with the amount unchanged, Add only puts the row into edit.
    t.Cancel();
    Detalhe().b_adicionaClick(nullptr);
    EXPECT_TRUE(framework::EmEdicao(&t));

    // In edit it saves the title and opens the dialog on a new line of the whole value.
    ui.When("TF_Titulo_Pagar_Detalhe_Custo")
        .Do([](TCustomForm&) {
            EXPECT_EQ(F_Titulo_Pagar_Detalhe_Custo->DBText12->Caption(), "100,00");
            EXPECT_FALSE(F_Titulo_Pagar_Detalhe_Custo->Panelhistorico->Visible());
        })
        .Type("DBEdit3", "55")
        .Type("DBEdit2", "90")
        .Type("DBEdit3", "31")
        .Type("DBEdit2", "90")
        .Click("B_Grava");
    ui.Answer(mrOk, "Este empenho pode não estar cadastrado ou então não permitido para o usuário");
    Detalhe().b_adicionaClick(nullptr);
    EXPECT_EQ(Custos(1), "100.00");
    EXPECT_TRUE(framework::EmEdicao(&t));

    // Reopened so that the delete works on the line as stored. It is the only one, so the warning
    // must name the whole 100 as missing.
    Detalhe().Q_Custo_Titulo_Pagar->Close();
    Detalhe().Q_Custo_Titulo_Pagar->Open();
    ui.Answer(mrYes, "Deseja excluir registro?");
    ui.Answer(mrOk, "Atenção! Faltam 100 a serem distribuídos na apuração dos custos!!!");
    Detalhe().b_excluiClick(nullptr);
    EXPECT_EQ(Custos(1), "");
}

TEST_F(CustoTituloTest, AnInvoicesTitleRegeneratesItsCostsOnlyAfterItsOwnSaveWentThrough) {
    testDb.Exec("INSERT INTO talpo_mat.nota_entrada (id_nota_entrada, codigo_empresa, valor_total) VALUES (70, 1, 1000)");
    // The invoice's lines stand at 750 and 250 of 1000, that is 75% and 25%. A title of 200.00
    // must therefore get 150.00 and 50.00.
    testDb.Exec("INSERT INTO talpo_mat.nota_entrada_custo VALUES (1, 70, 31, NULL, 750), (2, 70, 32, NULL, 250)");
    testDb.Exec("UPDATE talpo.config_talpo SET data_sistema_custo_ne = DATE '2025-01-01'");
    Titulo(1, "A-1", "100.00", {"100"});
    testDb.Exec("UPDATE talpo_fin.titulo_pagar SET sequencial_nota_entrada = 70 WHERE sequencial_titulo_pagar = 1");
    Abre(1);
    TQuery& t = *F_Titulo_Pagar->Q_TituloPagar;
    t.FieldByName("VALOR")->SetAsDecimal(Decimal::Parse("200.00"));
    t.FieldByName("RAZAO_SOCIAL_FORNECEDOR")->Clear(); // the title's save refuses it
    ui.Answer(mrOk, "Fornecedor inexistente ou inativo!");
    // The save fails first, so neither the stored value nor the cost lines may change; costs
    // regenerated before the save would no longer fit the stored 100.00.
    EXPECT_THROW(Detalhe().GeraCustoTituloPagar(), EAbort);
    EXPECT_EQ(testDb.Scalar("SELECT valor FROM talpo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 1"), "100.00");
    EXPECT_EQ(Custos(1), "100.00");

    t.FieldByName("RAZAO_SOCIAL_FORNECEDOR")->SetAsString("João Batista Rezende");
    Detalhe().GeraCustoTituloPagar();
    EXPECT_EQ(testDb.Scalar("SELECT valor FROM talpo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 1"), "200.00");
    EXPECT_EQ(Custos(1), "150.00/50.00");
    EXPECT_TRUE(framework::EmEdicao(&t));
}

TEST_F(CustoTituloTest, AnInstructionIsAddedOnlyOnceThePendingTitleIsStored) {
    Titulo(1, "A-1", "100.00", {"100"});
    Abre(1);
    TQuery& t = *F_Titulo_Pagar->Q_TituloPagar;
    t.FieldByName("NUMERO_TITULO")->SetAsString("A-1B");
    std::string guardado;
    ui.Answer(mrNo, "Dados alterados"); // the instruction window left without saving
    // The stored number is read while the instruction window is open. Reading it after the click
    // would not show whether the title was saved before the window opened or only afterwards.
    ui.When("F_Titulo_Pagar_Detalhe_Modalidade")
        .Do([this, &guardado](TCustomForm&) {
            guardado = testDb.Scalar("SELECT numero_titulo FROM talpo_fin.titulo_pagar WHERE sequencial_titulo_pagar = 1");
        })
        .Click("B_Sair");
    Detalhe().SpeedButton1Click(nullptr);
    EXPECT_EQ(guardado, "A-1B"); // stored before the instruction window opened
    EXPECT_TRUE(framework::EmEdicao(&t));
}

TEST_F(CustoTituloTest, InstalmentNumbersFollowPrefixInstalmentAndSuffix) {
    // "123/1/2020" has prefix 123, instalment 1 and suffix 2020, so the next is "123-2/2020".
    // Without a number to count from, "123-A" starts at 1, while a bare "123" counts as the first
    // and goes on with 2.
    const struct {
        const char* origem;
        const char* segunda;
        const char* terceira;
    } casos[] = {{"123/1/2020", "123-2/2020", "123-3/2020"},
                 {"123-1", "123-2", "123-3"},
                 {"123-A", "123-1", "123-2"},
                 {"123", "123-2", "123-3"}};
    for (const auto& caso : casos) {
        // Both calls of a case share this variable, passed by reference, and the second call takes
        // the first one's result; each case starts again from 0.
        int K = 0;
        const std::string segunda = TF_GerarParcelasContasPagar::NumeroParcela(caso.origem, K);
        EXPECT_EQ(segunda, caso.segunda) << caso.origem;
        EXPECT_EQ(TF_GerarParcelasContasPagar::NumeroParcela(segunda, K), caso.terceira) << caso.origem;
    }
}

TEST_F(CustoTituloTest, CostCopyGivesEachLineItsShareAndTheRemainderToTheLast) {
    // Titles 1 and 2 are the sources. The targets are stored with value 0, as the amount to share
    // out comes from the call's argument.
    Titulo(1, "A-1", "1000.00", {"600", "400"});
    Titulo(2, "B-1", "1000.00", {"333.33", "333.33", "333.34"});
    Titulo(3, "C-1", "0");
    Titulo(4, "C-2", "0");
    Titulo(5, "C-3", "0");
    TF_GerarParcelasContasPagar& g = *F_GerarParcelasContasPagar;
    g.CopiaCustoParcela(Decimal::Parse("1000"), 3, 1);
    g.CopiaCustoParcela(Decimal::Parse("300"), 4, 1);
    // Each third is 333.33 × 500 / 1000 = 166.665, rounded to 166.67. Two of them make 333.34, so
    // the last line takes 166.66: the remainder may also be a cent less than the others.
    g.CopiaCustoParcela(Decimal::Parse("500"), 5, 2);
    EXPECT_EQ(Custos(3), "600.00/400.00");
    EXPECT_EQ(Custos(4), "180.00/120.00");
    EXPECT_EQ(Custos(5), "166.67/166.67/166.66");
    // A title that already has lines gets none.
    g.CopiaCustoParcela(Decimal::Parse("300"), 4, 2);
    EXPECT_EQ(Custos(4), "180.00/120.00");
}

// Runs the generation dialog's OK handler directly on the title that Abre left in edit, then reads
// the instalments back from the table.
class ParcelasTest : public CustoTituloTest {
public:
    // Generates as the dialog's OK does, with the date rule and its value.
    void Gera(int quantidade, int regra, const std::string& valorRegra,
              const std::string& fim = "Parcelas geradas com sucesso !") {
        TF_GerarParcelasContasPagar& g = *F_GerarParcelasContasPagar;
        g.Edit1->SetText(std::to_string(quantidade));
        g.cxDateEdit1->SetDate(EncodeDate(2025, 1, 10));
        // Rule 0 gives every instalment the same date, 1 a fixed day of the month and 2 a number
        // of days between instalments. The rule's value goes to the day field for 1 and to Edit2
        // otherwise.
        g.AdrockRadioGroup1->SetItemIndex(regra);
        (regra == 1 ? g.edtDiaFixo : g.Edit2)->SetText(valorRegra);
        g.cxRadioGroup1->SetItemIndex(0);
        // Reset so that a value other than 0 after the run proves that this run finished; a run
        // that stops leaves it at 0.
        g.v_new_sequencial = 0;
        ui.Answer(mrYes, "Confirma a criação das parcelas?");
        ui.Answer(mrOk, fim);
        g.B_OKClick(nullptr);
    }
    // Number, due date and value of each title numbered 123, without the original. Keys come from
    // the sequence, so ordering by key gives the order of creation.
    std::string Parcelas() {
        return testDb.Scalar("SELECT string_agg(numero_titulo || ' ' || to_char(data_vencimento, 'DD/MM') || ' ' || valor, "
                             "', ' ORDER BY sequencial_titulo_pagar) FROM talpo_fin.titulo_pagar "
                             "WHERE sequencial_titulo_pagar <> 1 AND numero_titulo LIKE '123%'");
    }
};

TEST_F(ParcelasTest, DueDatesByProjectionFixedDateAndFixedDayHeldToTheMonthsEnd) {
    Titulo(1, "123/1/2020", "100.00", {"100"});
    Abre(1);
    // Each date counts from the one before: 10 January + 30 days is 9 February, and 30 days more
    // is 11 March.
    Gera(2, 2, "30");
    EXPECT_EQ(Parcelas(), "123-2/2020 09/02 100.00, 123-3/2020 11/03 100.00");
    EXPECT_NE(F_GerarParcelasContasPagar->v_new_sequencial, 0);
    // Without this the next run would meet its own numbers from the run before and stop at the
    // first duplicate.
    testDb.Exec("DELETE FROM talpo_fin.titulo_pagar WHERE sequencial_titulo_pagar <> 1");

    // Day 31 is held to 28 in February and returns to 31 in March, so the shortened day doesn't
    // carry over to later months.
    Gera(2, 1, "31");
    EXPECT_EQ(Parcelas(), "123-2/2020 28/02 100.00, 123-3/2020 31/03 100.00");
    testDb.Exec("DELETE FROM talpo_fin.titulo_pagar WHERE sequencial_titulo_pagar <> 1");

    Gera(2, 0, "");
    EXPECT_EQ(Parcelas(), "123-2/2020 10/01 100.00, 123-3/2020 10/01 100.00");
}

TEST_F(ParcelasTest, ADuplicateNumberStopsTheRunKeepingEarlierInstalmentsWithTheirCosts) {
    Titulo(1, "123-1", "100.00", {"100"});
    // Three instalments would be 123-2, 123-3 and 123-4. The second one's number is already taken,
    // so only 123-2 is created and the run ends there.
    Titulo(50, "123-3", "10.00");
    Abre(1);
    Gera(3, 2, "30", "Já existe um título a pagar com este mesmo número");
    EXPECT_EQ(F_GerarParcelasContasPagar->v_new_sequencial, 0);
    // Count and cost total in one text: the single instalment made before the stop must keep its
    // complete distribution of 100.00.
    EXPECT_EQ(testDb.Scalar("SELECT count(*) || ' ' || sum(c.valor) FROM talpo_fin.titulo_pagar t "
                            "JOIN talpo_fin.custo_titulo_pagar c ON c.sequencial_titulo_pagar = t.sequencial_titulo_pagar "
                            "WHERE t.numero_titulo = '123-2'"),
              "1 100.00");

    // A count below one is refused before anything is asked.
    F_GerarParcelasContasPagar->Edit1->SetText("0");
    ui.Answer(mrOk, "Digite a quantidade de parcelas !");
    F_GerarParcelasContasPagar->B_OKClick(nullptr);
}

TEST_F(ParcelasTest, TheLastInstalmentTakesWhatIsLeftOfTheInvoice) {
    // From 2500, the original takes 1000 and the first instalment another 1000, which leaves 500
    // for the last; its cost lines must follow that smaller value.
    testDb.Exec("INSERT INTO talpo_mat.nota_entrada (id_nota_entrada, codigo_empresa, valor_total) VALUES (70, 1, 2500)");
    Titulo(1, "123-1", "1000.00", {"1000"});
    testDb.Exec("UPDATE talpo_fin.titulo_pagar SET sequencial_nota_entrada = 70 WHERE sequencial_titulo_pagar = 1");
    Abre(1);
    Gera(2, 2, "30");
    EXPECT_EQ(Parcelas(), "123-2 09/02 1000.00, 123-3 11/03 500.00");
    EXPECT_EQ(testDb.Scalar("SELECT sum(c.valor) FROM talpo_fin.custo_titulo_pagar c JOIN talpo_fin.titulo_pagar t "
                            "ON t.sequencial_titulo_pagar = c.sequencial_titulo_pagar WHERE t.numero_titulo = '123-3'"),
              "500.00");
}

TEST_F(ParcelasTest, TheInstalmentButtonShowsTheLastInstalmentAndTheCloseResetsTheListsSearch) {
    Titulo(1, "123-1", "100.00", {"100"});
    Abre(1);
    // The dialog's own defaults are used here: the rule by number of days and a single instalment.
    // The answers are queued inside the script, just before its OK click needs them.
    ui.When("TF_GerarParcelasContasPagar").Do([this](TCustomForm&) {
        TF_GerarParcelasContasPagar& g = *F_GerarParcelasContasPagar;
        EXPECT_EQ(g.Label7->Caption(), "100,00");
        EXPECT_EQ(g.AdrockRadioGroup1->ItemIndex(), 2);
        ui.Answer(mrYes);
        ui.Answer(mrOk, "Parcelas geradas com sucesso !");
        g.B_OKClick(nullptr);
    }).Close();
    Detalhe().b_parcelaClick(nullptr);
    TQuery& t = *F_Titulo_Pagar->Q_TituloPagar;
    // After the dialog closes, the shared row is no longer the original title but the new
    // instalment, in edit and with its cost lines loaded.
    EXPECT_EQ(t.FieldByName("NUMERO_TITULO")->AsString(), "123-2");
    EXPECT_TRUE(framework::EmEdicao(&t));
    EXPECT_EQ(Detalhe().gerou_parcela, 1);
    EXPECT_EQ(Detalhe().Q_Custo_Titulo_Pagar->FieldByName("VALOR")->AsDecimal().ToString(), "100.00");

    Detalhe().ReiniciaPesquisaLista();
    // The search key goes back to 0, so the list is no longer held to one title, and its query
    // stays open.
    EXPECT_EQ(t.ParamByName("CHAVE")->AsString(), "0");
    EXPECT_TRUE(F_Titulo_Pagar->CheckBox1->Checked());
    EXPECT_TRUE(t.Active());
}

TEST_F(ParcelasTest, AfterTheInstalmentsTheInstructionListIsTheInstalmentsAndDeleteLeavesTheFirstTitlesAlone) {
    Titulo(1, "123-1", "100.00", {"100"});
    testDb.Exec("INSERT INTO talpo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, "
                "codigo_banco_modalidade, modalidade_pagamento, valor) VALUES (9001, 1, 237, '01', 100)");
    // Only the list is opened here; the detail is opened further down by the list's own edit
    // button, so that its pages and grids are really shown.
    AbreLista(*F_Titulo_Pagar, 1);
    // This script waits for the instalment dialog, which opens from inside the detail's script
    // when b_parcela is clicked; both must be registered before the detail is opened.
    ui.When("TF_GerarParcelasContasPagar").Do([this](TCustomForm&) {
        ui.Answer(mrYes);
        ui.Answer(mrOk, "Parcelas geradas com sucesso !");
        F_GerarParcelasContasPagar->B_OKClick(nullptr);
    }).Close();
    ui.When("TF_Titulo_Pagar_Detalhe")
        .Do([this](TCustomForm& f) { EXPECT_EQ(ui.CellAsDrawn(f, "DBGrid3", 1, "Banco").text, "237"); })
        .Click("b_parcela")
        .Do([](TCustomForm&) {
            EXPECT_EQ(F_Titulo_Pagar->Q_TituloPagar->FieldByName("NUMERO_TITULO")->AsString(), "123-2");
            EXPECT_TRUE(F_Titulo_Pagar_Detalhe->Q_Titulo_Modalidade->IsEmpty()); // the instalment has none
            // "Excl&ui" from the grid's menu, the page not shown again: nothing of the first title goes.
            F_Titulo_Pagar_Detalhe->MenuItem3->Click();
        })
        .Click("B_Sair");
    F_Titulo_Pagar->B_AlteraClick(nullptr);
    // The instruction belongs to title 1, while the delete was clicked with the instalment
    // current, so it must still be there.
    EXPECT_EQ(testDb.Scalar("SELECT count(*) FROM talpo_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = 1"),
              "1");
}

TEST_F(CustoTituloTest, AfterTheReloadTheRowIsTheStoredTitleWithNothingPendingAndTheHeaderLocked) {
    Titulo(1, "A-1", "100.00", {"100"});
    Abre(1);
    TQuery& t = *F_Titulo_Pagar->Q_TituloPagar;
    t.FieldByName("NUMERO_TITULO")->SetAsString("typed, not saved");
    // Changed directly in the table, behind the form: 12.50 can appear in the row only if the
    // reload really reads the title again, and the number typed above must be gone.
    testDb.Exec("UPDATE talpo_fin.titulo_pagar SET abatimento = 12.5 WHERE sequencial_titulo_pagar = 1");
    Detalhe().RecarregaTitulo();
    EXPECT_EQ(t.FieldByName("NUMERO_TITULO")->AsString(), "A-1");
    EXPECT_EQ(t.FieldByName("ABATIMENTO")->AsDecimal().ToString(), "12.50");
    EXPECT_FALSE(framework::EmEdicao(&t));
    EXPECT_FALSE(t.UpdatesPending());
    EXPECT_FALSE(Detalhe().DBEdit7->Enabled());
    EXPECT_FALSE(Detalhe().RG_Origem->Enabled());
}

} // namespace
