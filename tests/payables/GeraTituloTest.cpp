// "Gera Título" of the order detail's advances tab against the real server:
// the advance's payable title is made through the payables list and its
// detail window, and the advance learns the key of a title that was saved.

#include "payables/TF_Titulo_Pagar.h"
#include "payables/TF_Titulo_Pagar_Detalhe.h"
#include "purchaseorders/TF_OrdemCompra.h"
#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "tests/purchaseorders/AdiantamentosFixture.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace platform;

namespace {

class GeraTituloTest : public AdiantamentosFixture {
protected:
    void SetUp() override {
        // These tests count and list the titles they make: the demo's own go.
        testDb.Exec("DELETE FROM talpo_fin.titulo_pagar_aprovacao WHERE sequencial_titulo_pagar > 9000");
        testDb.Exec("DELETE FROM talpo_fin.titulo_pagar WHERE sequencial_titulo_pagar > 9000");
        // These titles are closed without distributing their cost.
        testDb.Exec("UPDATE talpo_fin.especie_titulo SET obrigatorio_rateio_custo_pagar = 0");
        // The advance's account is in the owner's register: linking the title
        // does not ask to add it.
        testDb.Exec("INSERT INTO talpo_fin.conta_corrente_entidade (id_entidade, codigo_banco, agencia, conta, nome, ativa) "
                    "SELECT o.id_entidade_proprietario, a.codigo_banco, a.agencia, a.conta_corrente, a.favorecido, 1 "
                    "FROM talpo_pec.adiantamento_compra_gado a JOIN talpo_pec.ordem_compra_gado o USING (id_ordem_compra_gado)");
        AdiantamentosFixture::SetUp();
    }

    // Opens the order with the advance, goes to its advances tab, clicks
    // "Gera Título" and runs `depois` before leaving the order.
    void GeraTitulo(const std::function<void(TF_OrdemCompraDetalhe&)>& depois = {}) {
        ASSERT_TRUE(F_OrdemCompra->MainTable->Locate("Número Ordem Compra", Variant(std::stod(ordem))));
        ui.When("TF_OrdemCompraDetalhe")
            .Tab("TabSheet5")
            .Do([&](TCustomForm& f) {
                auto& d = static_cast<TF_OrdemCompraDetalhe&>(f);
                hint = d.SpeedButton7->Hint();
            })
            .Click("SpeedButton7")
            .Do([&](TCustomForm& f) {
                if (depois) depois(static_cast<TF_OrdemCompraDetalhe&>(f));
            })
            .Click("B_Sair");
        Application->Click(F_OrdemCompra->B_Altera);
    }

    std::string Adiantamento(const std::string& coluna) {
        return testDb.Scalar("SELECT coalesce(" + coluna + "::text, '') FROM talpo_pec.adiantamento_compra_gado "
                             "WHERE id_ordem_compra_gado = " + ordem);
    }

    std::string hint;
};

TEST_F(GeraTituloTest, TheAdvancesTitleIsPrefilledSavedAndItsKeyRecordedOnTheAdvance) {
    std::string chave;
    ui.When("TF_Titulo_Pagar_Detalhe")
        .Do([&](TCustomForm& f) {
            auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            TQuery& t = *d.MainTable;
            EXPECT_EQ(t.State(), TDataSetState::dsInsert);
            chave = t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsString();
            EXPECT_EQ(t.FieldByName("ORIGEM")->AsString(), "A");
            EXPECT_EQ(t.FieldByName("NUMERO_TITULO")->AsString(), ordem);
            EXPECT_EQ(t.FieldByName("VALOR")->AsFloat(), 20000);
            EXPECT_EQ(t.FieldByName("CODIGO_INDICE")->AsInteger(), 1);
            EXPECT_EQ(t.FieldByName("NUMERO_TITULO_BANCO")->AsString(), ".");
            EXPECT_EQ(t.FieldByName("CODIGO_FORNECEDOR")->AsInteger(), 5202);
            EXPECT_EQ(t.FieldByName("CODIGO_ESPECIE")->AsString(), "ADT");
            // The first plant approves its orders: the title waits for the approval.
            EXPECT_EQ(t.FieldByName("COMPRA_GADO_APROVADA")->AsInteger(), 0);
            EXPECT_FALSE(d.RG_Origem->Enabled());
            EXPECT_FALSE(d.DBEdit2->Enabled());
            EXPECT_FALSE(d.b_Fornecedor->Enabled());
            EXPECT_TRUE(d.DBEdit7->ReadOnly());
            EXPECT_FALSE(d.B_Novo->Enabled());
        })
        .Click("B_Grava");
    GeraTitulo([&](TF_OrdemCompraDetalhe& d) {
        EXPECT_EQ(d.Q_Adiantamento->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsString(), chave);
        EXPECT_EQ(d.SpeedButton7->Hint(), "Modifica Título");
    });

    EXPECT_EQ(hint, "Gera Título");
    ASSERT_FALSE(chave.empty());
    EXPECT_EQ(Adiantamento("sequencial_titulo_pagar"), chave) << ui.TranscriptText();
    EXPECT_EQ(testDb.Scalar("SELECT origem || '|' || numero_titulo || '|' || valor || '|' || "
                            "(data_vencimento = (SELECT data_pagamento FROM talpo_pec.adiantamento_compra_gado "
                            "WHERE id_ordem_compra_gado = " + ordem + ")) || '|' || data_vencimento_original || '|' || "
                            "numero_titulo_banco || '|' || compra_gado_aprovada FROM talpo_fin.titulo_pagar "
                            "WHERE sequencial_titulo_pagar = " + chave),
              "A|" + ordem + "|20000.00|true|" + testDb.Scalar("SELECT data_pagamento FROM talpo_pec.adiantamento_compra_gado "
                                                               "WHERE id_ordem_compra_gado = " + ordem) +
                  "|.|0");
}

// The advance's title, still new, gets its first instruction before it is
// left: the payee is the supplier, whose document the new row holds as a
// stored title's row does, so the checked document is saved with it.
TEST_F(GeraTituloTest, TheFirstInstructionOfTheNewTitleTakesThePayeesDocument) {
    testDb.Exec("UPDATE talpo.config_talpo SET validar_cnpj_cpf = 1");
    std::string chave;
    ui.When("F_Titulo_Pagar_Detalhe_Modalidade").Type("DBEdit2", "237").Key("Tab").Click("B_Grava");
    ui.When("TF_Titulo_Pagar_Detalhe")
        .Do([&](TCustomForm& f) {
            chave = static_cast<TF_Titulo_Pagar_Detalhe&>(f).MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsString();
        })
        .Tab("TabSheet4")
        .Click("SpeedButton1")
        .Click("B_Grava");
    GeraTitulo();

    EXPECT_TRUE(ui.Finish()) << ui.TranscriptText();
    EXPECT_EQ(ui.TranscriptText().find("inválido"), std::string::npos) << ui.TranscriptText();
    ASSERT_FALSE(chave.empty());
    EXPECT_EQ(testDb.Scalar("SELECT tipo_pessoa_favorecido || '|' || cnpj_cpf_favorecido FROM "
                            "talpo_fin.titulo_pagar_modalidade WHERE sequencial_titulo_pagar = " + chave),
              testDb.Scalar("SELECT tipo_pessoa || '|' || cgc FROM talpo_mat.fornecedor WHERE codigo_fornecedor = 5202"));
}

// The window serves the one advance: Insert (the shortcut of the New item)
// neither saves nor starts a second, orphan title, and "Título" afterwards
// opens the title the advance is linked to, still without a New.
TEST_F(GeraTituloTest, InsertInTheAdvancesTitleStartsNoSecondTitleAndTituloOpensTheOne) {
    auto semNovo = [](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_FALSE(d.B_Novo->Visible());
        EXPECT_FALSE(d.B_Novo->Enabled());
        EXPECT_FALSE(d.Novo1->Visible());
        EXPECT_FALSE(d.Novo1->Enabled());
    };
    std::string chave, depoisDoInsert, reaberta;
    ui.When("TF_Titulo_Pagar_Detalhe")
        .Do([&](TCustomForm& f) {
            auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            chave = d.MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsString();
            semNovo(d);
        })
        .Key("Insert")
        .Do([&](TCustomForm& f) {
            auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            EXPECT_EQ(d.MainTable->State(), TDataSetState::dsInsert);
            depoisDoInsert = d.MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsString();
            // The menu item's click runs no New either.
            d.Novo1Click(d.Novo1);
        })
        .Click("B_Grava");
    GeraTitulo();
    ASSERT_FALSE(chave.empty());
    EXPECT_EQ(depoisDoInsert, chave);
    EXPECT_EQ(testDb.Scalar("SELECT count(*) FROM talpo_fin.titulo_pagar"), "1") << ui.TranscriptText();
    EXPECT_EQ(Adiantamento("sequencial_titulo_pagar"), chave);

    ui.When("TF_Titulo_Pagar_Detalhe")
        .Do([&](TCustomForm& f) {
            auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            reaberta = d.MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsString();
            semNovo(d);
        })
        .Key("Insert")
        .Click("B_Grava");
    GeraTitulo();
    EXPECT_EQ(reaberta, chave);
    EXPECT_EQ(testDb.Scalar("SELECT count(*) FROM talpo_fin.titulo_pagar"), "1") << ui.TranscriptText();
    EXPECT_EQ(Adiantamento("sequencial_titulo_pagar"), chave);
}

TEST_F(GeraTituloTest, WithoutOrderApprovalTheTitleCountsAsApproved) {
    testDb.Exec("UPDATE talpo_pec.parametros SET aprovacao_ordem_compra = 0 WHERE codigo_empresa = 1");
    ui.When("TF_Titulo_Pagar_Detalhe").Click("B_Grava");
    GeraTitulo();
    EXPECT_EQ(testDb.Scalar("SELECT t.compra_gado_aprovada FROM talpo_fin.titulo_pagar t "
                            "JOIN talpo_pec.adiantamento_compra_gado a USING (sequencial_titulo_pagar) "
                            "WHERE a.id_ordem_compra_gado = " + ordem),
              "1")
        << ui.TranscriptText();
}

TEST_F(GeraTituloTest, AWindowClosedWithoutSavingStoresAndLinksNothingEvenWithTitle1Visible) {
    testDb.Exec("INSERT INTO talpo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, "
                "codigo_indice, origem, valor, sequencial_especie_titulo, usuario_criacao, numero_titulo) "
                "VALUES (1, 1, 1, 1, 'D', 10, 1, upper(session_user), 'UM')");
    ui.When("TF_Titulo_Pagar_Detalhe").Click("B_Sair");
    ui.Answer(mrNo, "Dados alterados. Deseja gravar o registro?");
    GeraTitulo();
    EXPECT_EQ(Adiantamento("sequencial_titulo_pagar"), "") << ui.TranscriptText();
    EXPECT_EQ(testDb.Scalar("SELECT count(*) FROM talpo_fin.titulo_pagar"), "1");

    // The same with a key drawn past title 1: the row left current is title 1.
    testDb.Exec("SELECT setval('talpo_fin.sq_titulo_pagar', 50)");
    ui.When("TF_Titulo_Pagar_Detalhe").Click("B_Sair");
    ui.Answer(mrNo, "Dados alterados. Deseja gravar o registro?");
    GeraTitulo();
    EXPECT_EQ(Adiantamento("sequencial_titulo_pagar"), "") << ui.TranscriptText();
    EXPECT_EQ(testDb.Scalar("SELECT count(*) FROM talpo_fin.titulo_pagar"), "1");
}

// The advance takes the title's key inside the title's save: when that link
// fails, the save fails whole and no title is left that the advance does not
// name (the next "Título" would make a second one). Once the link can be
// written, the next save stores both.
TEST_F(GeraTituloTest, ALinkThatFailsUndoesTheTitlesSaveAndTheNextSaveStoresBoth) {
    testDb.Exec("CREATE FUNCTION public.recusa_vinculo() RETURNS trigger LANGUAGE plpgsql AS "
                "$$ BEGIN IF current_setting('teste.recusa', true) IS DISTINCT FROM 'nao' THEN "
                "RAISE EXCEPTION 'vinculo recusado'; END IF; RETURN NEW; END $$;"
                "CREATE TRIGGER recusa_vinculo BEFORE UPDATE OF sequencial_titulo_pagar "
                "ON talpo_pec.adiantamento_compra_gado FOR EACH ROW EXECUTE FUNCTION public.recusa_vinculo()");
    ui.Answer(mrOk, "vinculo recusado");
    std::string depoisDaFalha;
    ui.When("TF_Titulo_Pagar_Detalhe")
        .Click("B_Grava")
        .Do([&](TCustomForm& f) {
            EXPECT_TRUE(f.Visible()) << "the failed save keeps the window";
            depoisDaFalha = testDb.Scalar("SELECT count(*) FROM talpo_fin.titulo_pagar") + "|" +
                            Adiantamento("sequencial_titulo_pagar");
            // The link can be written now: the same session saves again.
            static_cast<TF_Titulo_Pagar_Detalhe&>(f).MainTable->Database().Execute(
                "SELECT set_config('teste.recusa', 'nao', false)");
        })
        .Click("B_Grava");
    GeraTitulo([&](TF_OrdemCompraDetalhe& d) { EXPECT_EQ(d.SpeedButton7->Hint(), "Modifica Título"); });
    EXPECT_EQ(depoisDaFalha, "0|") << ui.TranscriptText();
    EXPECT_EQ(testDb.Scalar("SELECT count(*) FROM talpo_fin.titulo_pagar"), "1");
    EXPECT_EQ(Adiantamento("sequencial_titulo_pagar"), testDb.Scalar("SELECT max(sequencial_titulo_pagar) FROM talpo_fin.titulo_pagar"))
        << ui.TranscriptText();
}

TEST_F(GeraTituloTest, ASpeciesTheUserMayNotUseIsRefusedWithoutTheWindow) {
    testDb.Exec("DELETE FROM talpo_fin.especie_titulo_usuario WHERE sequencial_especie_titulo = 2");
    ui.Answer(mrOk, "Espécie de Título não permitida para o usuário! Por favor, verifique!");
    GeraTitulo();
    for (const auto& entrada : ui.Transcript()) EXPECT_NE(entrada.window, "TF_Titulo_Pagar_Detalhe");
    EXPECT_EQ(testDb.Scalar("SELECT count(*) FROM talpo_fin.titulo_pagar"), "0");
}

TEST_F(GeraTituloTest, AnAdvanceWithATitleOpensItForChangeOrSaysTheUserMayNotSeeIt) {
    testDb.Exec("INSERT INTO talpo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, "
                "codigo_fornecedor, codigo_indice, origem, valor, sequencial_especie_titulo, usuario_criacao, "
                "numero_titulo) VALUES (77, 1, 1, 5202, 1, 'A', 20000, 2, upper(session_user), '" + ordem + "')");
    testDb.Exec("UPDATE talpo_pec.adiantamento_compra_gado SET sequencial_titulo_pagar = 77 WHERE id_ordem_compra_gado = " +
                ordem);
    bool emEdicao = false;
    ui.When("TF_Titulo_Pagar_Detalhe")
        .Do([&](TCustomForm& f) {
            auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(f);
            emEdicao = d.MainTable->State() == TDataSetState::dsEdit;
            EXPECT_EQ(d.B_Novo->Caption(), "");
            EXPECT_FALSE(d.Novo1->Visible());
            EXPECT_FALSE(d.RG_Origem->Enabled()); // an advance's title keeps its origin
        })
        .Click("B_Sair");
    GeraTitulo();
    EXPECT_EQ(hint, "Modifica Título");
    EXPECT_TRUE(emEdicao);

    // Someone else's title, for a user who sees only their own.
    testDb.Exec("UPDATE talpo_fin.titulo_pagar SET usuario_criacao = 'OUTRO' WHERE sequencial_titulo_pagar = 77");
    ui.Answer(mrOk, "Usuário não possui direitos para alterar este vencimento !");
    GeraTitulo();
}

} // namespace
