// The advance dialog's searches and checks against the real server: the
// payee account search, the inactive account refused before the save, the
// "ICMS COMPRA" starting values, the commitment search and its check before a
// post, and the advance report.

#include "tests/purchaseorders/AdiantamentosFixture.h"

#include "framework/TF_PesquisaGlobal5.h"
#include "framework/TF_Preview.h"
#include "platform/report/PageModel.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ReportViewer.h"
#include "platform/ui/StdCtrls.h"

#include <algorithm>
#include <vector>

namespace {

// Asked when a dialog with unsaved changes is left. The scripts answer it mrNo so that the change
// is dropped, and the assertions then read the database as it was before the dialog opened.
constexpr const char* kGravar = "Dados alterados. Deseja gravar o registro?";

// The pending order's owner is entity 202 (a company), whose supplier row
// holds bank 237, agency 0318, account 77412: the account of its advance.
class AdiantamentoDialogoTest : public AdiantamentosFixture {
protected:
    // The base SetUp runs first because it shows the order list and fills `ordem`. The lookup form
    // is created on top of it, since the search buttons and Lista both work on the global
    // F_PesquisaGlobal5.
    void SetUp() override {
        AdiantamentosFixture::SetUp();
        Application->CreateForm(Application, &F_PesquisaGlobal5);
    }
    void TearDown() override {
        AdiantamentosFixture::TearDown();
        // Cleared after the base teardown, so that a later test in the same process does not start
        // with this test's pointer.
        F_PesquisaGlobal5 = nullptr;
    }
    // What the open lookup lists in `coluna`, row by row.
    static std::vector<std::string> Lista(const char* coluna) {
        std::vector<std::string> linhas;
        TQuery* q = F_PesquisaGlobal5->Query;
        // The walk leaves the cursor past the last row. A script that goes on to click B_OK has to
        // Locate its row first, since the lookup hands over the current one.
        for (q->First(); !q->Eof(); q->Next()) linhas.push_back(q->FieldByName(coluna)->AsString());
        return linhas;
    }
};

// Runs the payee search from inside the advance dialog, takes one registered account and checks it
// twice: in the dialog's fields before the save and in the stored row after it.
TEST_F(AdiantamentoDialogoTest, ThePayeeSearchFillsTheAdvanceFromTheOwnersAccounts) {
    // Three accounts, of which only 900 may be offered: 901 belongs to the same owner but is
    // inactive, and 902 is active but belongs to entity 201.
    testDb.Exec("INSERT INTO talpo_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, codigo_banco, "
                "agencia, digito_agencia, conta, digito_conta, nome, ativa, tipo_conta, tipo_pessoa_favorecido) VALUES "
                "(900, 202, 1, '77', '4', '88', '9', 'SANTA HELENA BB', 1, '2', 'F'), "
                "(901, 202, 1, '10', '', '20', '', 'INATIVA', 0, '1', 'J'), "
                "(902, 201, 1, '30', '', '40', '', 'OUTRO DONO', 1, '1', 'J')");
    std::vector<std::string> contas;
    // Scripts are registered before the click that opens their form. Here the lookup's comes
    // first, then the dialog's through NoDialogo, and NaOrdem finally sets everything in motion.
    ui.When("TF_PesquisaGlobal5")
        .Do([&](TCustomForm&) {
            contas = Lista("Conta");
            ASSERT_TRUE(F_PesquisaGlobal5->Query->Locate("Conta", Variant(std::string("88"))));
        })
        .Click("B_OK");
    NoDialogo([&](TF_OrdemCompraAdiantamento& d, TQuery& a) {
        Application->Click(d.SpeedButton3);
        EXPECT_EQ(a.FieldByName("Favorecido")->AsString(), "SANTA HELENA BB");
        EXPECT_EQ(a.FieldByName("Nome Banco")->AsString(), "Banco do Brasil S.A.");
        EXPECT_EQ(a.FieldByName("TIPO_PESSOA_FAVORECIDO")->AsString(), "F");
        // The caption follows the payee's person type, which the chosen account has just set to F,
        // while the mask checked below does not change with it.
        EXPECT_EQ(d.Label14->Caption(), "CPF");
        // The mask follows the owner's own kind (a company).
        EXPECT_EQ(d.edtCnpjCpf->EditMask(), "99.999.999/9999-99");
    });
    NaOrdem([](TF_OrdemCompraDetalhe& d) { Application->Click(d.SpeedButton19); });

    // The owner's active accounts first, then the supplier data not registered.
    EXPECT_EQ(contas, (std::vector<std::string>{"88", "77412"})) << ui.TranscriptText();
    // concat_ws leaves out nulls, so a column that was not written would shorten the string and
    // fail the comparison. All eight values come from account 900, none from the supplier row.
    EXPECT_EQ(Sql("SELECT concat_ws('|', favorecido, codigo_banco, agencia, digito_agencia, conta_corrente, "
                  "digito_conta_corrente, tipo_conta, tipo_pessoa_favorecido) FROM talpo_pec.adiantamento_compra_gado "
                  "WHERE id_ordem_compra_gado = " + ordem),
              "SANTA HELENA BB|1|77|4|88|9|2|F");
    // A registered account asks nothing.
    EXPECT_EQ(Vezes("Deseja incluir no cadastro de contas correntes?"), 0);
}

// The dialog has to find the advance's own account in the register, see that it is inactive and
// stop the save with a message, leaving the stored row alone.
TEST_F(AdiantamentoDialogoTest, AnAccountInactiveInTheRegisterIsRefusedBeforeTheSave) {
    // Same bank, agency and account number as the owner's supplier row, so this register entry
    // matches the account the advance already carries. Only ativa = 0 makes the save fail.
    testDb.Exec("INSERT INTO talpo_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, codigo_banco, "
                "agencia, conta, nome, ativa) VALUES (900, 202, 237, '0318', '77412', 'SANTA HELENA', 0)");
    // Read before the dialog opens, so the final comparison does not depend on which value the
    // test data holds.
    const std::string antes = Sql("SELECT valor FROM talpo_pec.adiantamento_compra_gado WHERE id_ordem_compra_gado = " + ordem);
    const char* aviso = "Atenção! Conta Corrente do Favorecido esta Inativa no Cadastro de Fornecedor! Não pode ser "
                        "utilizada, por favor verifique.";
    // The answers follow the order of the prompts: the refusal when B_Grava is clicked, then the
    // question about unsaved changes when B_Sair leaves the dialog.
    ui.Answer(mrOk, aviso).Answer(mrNo, kGravar);
    // The 99 just gives the save something to write and must not reach the table. Passing true
    // adds the B_Sair click, needed because a refused save leaves the dialog open.
    NoDialogo([](TF_OrdemCompraAdiantamento&, TQuery& a) { a.FieldByName("Valor")->SetAsFloat(99); }, true);
    NaOrdem([](TF_OrdemCompraDetalhe& d) { Application->Click(d.SpeedButton19); });

    EXPECT_EQ(Vezes(aviso), 1) << ui.TranscriptText();
    EXPECT_EQ(Sql("SELECT valor FROM talpo_pec.adiantamento_compra_gado WHERE id_ordem_compra_gado = " + ordem), antes);
}

// Choosing the type on a new advance fills an empty value from the order's ICMS and the commitment
// from the company's parameters. The dialog is scripted by hand instead of through NoDialogo
// because nothing is to be saved.
TEST_F(AdiantamentoDialogoTest, AnIcmsAdvanceWithoutValueTakesTheOrdersIcmsAndTheCompanysCommitment) {
    testDb.Exec("UPDATE talpo_pec.parametros SET empenho_adiantamento_icms = 3101 WHERE codigo_empresa = 1");
    testDb.Exec("UPDATE talpo_pec.ordem_compra_gado SET valor_icms = 1234.56 WHERE id_ordem_compra_gado = " + ordem);
    // The detail writes the list's row back: the list reads the new ICMS first.
    F_OrdemCompra->MainTable->Close();
    F_OrdemCompra->MainTable->Open();
    ui.When("TF_OrdemCompraAdiantamento")
        .Do([this](TCustomForm& f) {
            auto& d = static_cast<TF_OrdemCompraAdiantamento&>(f);
            TQuery& a = *d.MainTable;
            a.FieldByName("Tipo")->SetAsString("ICMS COMPRA");
            // The type is set on the field, not typed in the combo box, so its exit handler is
            // called directly to trigger the proposal.
            d.DBComboBox1Exit(d.DBComboBox1);
            EXPECT_EQ(a.FieldByName("Valor")->AsString(), "1234,56");
            EXPECT_EQ(a.FieldByName("CODIGO_EMPENHO")->AsString(), "3101");
            EXPECT_EQ(a.FieldByName("DESCRICAO_EMPENHO")->AsString(), "Compra de gado");
            // A value already typed stays.
            a.FieldByName("Valor")->SetAsFloat(10);
            // The second run finds 10 in the value and must keep it. Without that rule, passing
            // through the type field again would replace the user's amount with 1234,56.
            d.DBComboBox1Exit(d.DBComboBox1);
            EXPECT_EQ(a.FieldByName("Valor")->AsFloat(), 10);
            ui.Answer(mrNo, kGravar);
        })
        .Click("B_Sair");
    NaOrdem([](TF_OrdemCompraDetalhe& d) { Application->Click(d.SpeedButton18); });
    // The one advance is the order's existing row; the new one was dropped by the mrNo answer.
    EXPECT_EQ(Adiantamentos(), "1") << ui.TranscriptText();
}

// With the unified chart a commitment must be a leaf account of the order's
// company or of a company it heads; otherwise the user's cost objects decide.
TEST_F(AdiantamentoDialogoTest, TheCommitmentSearchAndTheCheckBeforeAPostFollowTheChartOfAccounts) {
    // The employee is tied to the connected database user through session_user. Cost object 10
    // then reaches the commitments by way of this employee, which the search without the unified
    // chart relies on.
    testDb.Exec("INSERT INTO talpo_rh.funcionario (codigo_funcionario, nome, username) VALUES (90, 'Teste', upper(session_user))");
    testDb.Exec("INSERT INTO talpo_ger.objeto_custo_funcionario (codigo_objeto_custo, codigo_funcionario) VALUES (10, 90)");
    testDb.Exec("INSERT INTO talpo_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro, "
                "codigo_grupo_empenho) VALUES (3103, 'Taxas', 1, 1, 1), (3104, 'Inativo', 0, 1, 1)");
    // Links company 2 to company 1 in the branch table. This link is what makes 3103, an account
    // of company 2, acceptable for an order of company 1.
    testDb.Exec("INSERT INTO talpo_fis.filial (codigo_empresa, codigo_filial, codigo_empresa_filial) VALUES (2, 1, 1)");
    // 3101 a leaf of company 1; 3102 a parent; 3103 a leaf of company 2, a branch of company 1; 3104 inactive.
    testDb.Exec("INSERT INTO talpo_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao, "
                "codigo_conta_pai) VALUES (1, 1, 3101, 'Compra', NULL), (2, 1, 3102, 'Fretes', NULL), "
                "(3, 1, 31021, 'Frete filho', 2), (4, 2, 3103, 'Taxas', NULL), (5, 1, 3104, 'Inativo', NULL)");

    std::vector<std::string> empenhos;
    // Two scripts for the same form are used up in the order they are registered: this one serves
    // the F3 search without the unified chart and is cancelled, the next serves the search with
    // it.
    ui.When("TF_PesquisaGlobal5").Do([&](TCustomForm&) { empenhos = Lista("Código Empenho"); }).Click("B_Cancela");
    ui.When("TF_PesquisaGlobal5")
        .Do([&](TCustomForm&) {
            std::vector<std::string> contas = Lista("Código Conta Contábil");
            std::sort(contas.begin(), contas.end());
            // 3102 is missing because 31021 hangs below it, and 3104 because it is inactive. 3103
            // is there only through the branch link.
            EXPECT_EQ(contas, (std::vector<std::string>{"3101", "3103"}));
            ASSERT_TRUE(F_PesquisaGlobal5->Query->Locate("Código Conta Contábil", Variant(3103.0)));
        })
        .Click("B_OK");
    const char* invalida = "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
                           "É necessário configurá-la no cadastro de Plano de Contas! ";
    // The first answer belongs to the save with 3102, the second to the save with 3103: the
    // payee's account is not in the register, so the dialog offers to add it.
    ui.Answer(mrOk, invalida).Answer(mrNo, "Deseja incluir no cadastro de contas correntes?");
    ui.When("TF_OrdemCompraAdiantamento")
        .Do([&](TCustomForm& f) {
            auto& d = static_cast<TF_OrdemCompraAdiantamento&>(f);
            EXPECT_EQ(d.Label1->Caption(), "Empenho");
            // Overwriting the dialog's own flag lets one open dialog go through both modes. The
            // focus must be on the commitment field, since F3 opens the search for the focused
            // control.
            d.plano_contas_unificado = 0;
            d.DBEdit6->SetFocus();
        })
        .Key("F3")
        .Do([&](TCustomForm& f) {
            auto& d = static_cast<TF_OrdemCompraAdiantamento&>(f);
            d.plano_contas_unificado = 1;
            Application->Click(d.SpeedButton1);
            EXPECT_EQ(d.MainTable->FieldByName("DESCRICAO_EMPENHO")->AsString(), "Taxas");
            // Written straight to the field, past the lookup that would never offer this parent
            // account, so that the check before the post has to catch it.
            d.MainTable->FieldByName("CODIGO_EMPENHO")->SetAsInteger(3102);
        })
        .Click("B_Grava")
        .Do([](TCustomForm& f) {
            // The refused save kept the dialog open, so the same row can be corrected and saved
            // again.
            static_cast<TF_OrdemCompraAdiantamento&>(f).MainTable->FieldByName("CODIGO_EMPENHO")->SetAsInteger(3103);
        })
        .Click("B_Grava");
    NaOrdem([](TF_OrdemCompraDetalhe& d) { Application->Click(d.SpeedButton19); });

    // Both cost-object commitments of company 1 (3102 through object 10 too), once each.
    std::sort(empenhos.begin(), empenhos.end());
    EXPECT_EQ(empenhos, (std::vector<std::string>{"3101", "3102"})) << ui.TranscriptText();
    EXPECT_EQ(Vezes(invalida), 1);
    EXPECT_EQ(Sql("SELECT codigo_empenho FROM talpo_pec.adiantamento_compra_gado WHERE id_ordem_compra_gado = " + ordem),
              "3103");
}

// Prints an existing advance and compares the preview's texts, then opens a new advance to see
// that it cannot be printed yet.
TEST_F(AdiantamentoDialogoTest, TheAdvanceReportShowsTheOrderTheAdvanceAndThePayee) {
    std::vector<std::string> textos;
    LePrevia(textos);
    // Starts as true so that the later EXPECT_FALSE also fails if the second dialog never opened.
    bool imprimirNoNovo = true;
    ui.When("TF_OrdemCompraAdiantamento")
        .Do([&](TCustomForm& f) {
            auto& d = static_cast<TF_OrdemCompraAdiantamento&>(f);
            EXPECT_TRUE(d.B_Imprimir->Enabled());
            Application->Click(d.B_Imprimir);
            // Printing must leave the row in edit state, so the user can go on changing the
            // advance afterwards.
            EXPECT_EQ(d.MainTable->State(), TDataSetState::dsEdit);
        })
        .Click("B_Sair");
    ui.When("TF_OrdemCompraAdiantamento")
        .Do([&](TCustomForm& f) {
            imprimirNoNovo = static_cast<TF_OrdemCompraAdiantamento&>(f).B_Imprimir->Enabled();
            ui.Answer(mrNo, kGravar);
        })
        .Click("B_Sair");
    NaOrdem([](TF_OrdemCompraDetalhe& d) {
        // SpeedButton19 opens the existing advance and SpeedButton18 a new one, in the same order
        // as the two dialog scripts above.
        Application->Click(d.SpeedButton19);
        Application->Click(d.SpeedButton18);
    });

    EXPECT_FALSE(imprimirNoNovo);
    // Matches a whole text and wants it exactly once, so a line printed twice fails as well as a
    // missing one.
    auto tem = [&](const std::string& texto) { return std::count(textos.begin(), textos.end(), texto) == 1; };
    EXPECT_TRUE(tem("Adiantamento Ordem Compra Matéria-Prima")) << ui.TranscriptText();
    EXPECT_TRUE(tem("Ordem de Compra: " + ordem));
    EXPECT_TRUE(tem("Valor: 20.000,00"));
    EXPECT_TRUE(tem("Tipo: COMPRA"));
    EXPECT_TRUE(tem("Banco: 237 - Banco Bradesco S.A."));
    EXPECT_TRUE(tem("Tipo de Conta: Conta Corrente"));
    EXPECT_TRUE(tem("Pecuarista: 2002 - Agropecuária Santa Helena Ltda"));
}

// "Atualizar Conta no Cadastro do Fornecedor" writes the advance's account into
// the property owner's supplier row and the person type into the owner's
// register accounts; an owner without a supplier row still saves the advance.
TEST_F(AdiantamentoDialogoTest, UpdatingTheSupplierAccountWritesTheOwnersRows) {
    // The order of the passes matters: the supplier row is deleted for the second and not
    // restored. The register accounts are rebuilt in each pass, so the person type starts from J
    // both times.
    for (const bool comFornecedor : {true, false}) {
        SCOPED_TRACE(comFornecedor ? "supplier row" : "no supplier row");
        if (!comFornecedor) testDb.Exec("DELETE FROM talpo_mat.fornecedor WHERE id_entidade = 202");
        testDb.Exec("DELETE FROM talpo_fin.conta_corrente_entidade");
        // Both accounts have the same bank, agency and number and differ in their owner. An update
        // that matched on the account alone would change entity 201's row too.
        testDb.Exec("INSERT INTO talpo_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, codigo_banco, "
                    "agencia, conta, nome, ativa, tipo_pessoa_favorecido) VALUES "
                    "(900, 202, 1, '55', '66', 'DONO', 1, 'J'), (901, 201, 1, '55', '66', 'OUTRO', 1, 'J')");
        NoDialogo([](TF_OrdemCompraAdiantamento& d, TQuery& a) {
            a.FieldByName("Banco")->SetAsInteger(1);
            a.FieldByName("Agência")->SetAsString("55");
            a.FieldByName("DIGITO_AGENCIA")->SetAsString("7");
            a.FieldByName("Conta Corrente")->SetAsString("66");
            a.FieldByName("DIGITO_CONTA_CORRENTE")->SetAsString("2");
            a.FieldByName("TIPO_CONTA")->SetAsInteger(2);
            // Index 1 is the person type stored as F, which the check below expects for entity 202
            // only.
            d.rdgTipoFavorecido->SetItemIndex(1);
            d.ChkBxIncluirContaCorrenteEntidade->SetChecked(true);
        });
        NaOrdem([](TF_OrdemCompraDetalhe& d) { Application->Click(d.SpeedButton19); });

        EXPECT_EQ(Sql("SELECT string_agg(id_entidade || tipo_pessoa_favorecido, ' ' ORDER BY id_entidade) "
                      "FROM talpo_fin.conta_corrente_entidade"),
                  "201J 202F")
            << ui.TranscriptText();
        EXPECT_EQ(Sql("SELECT agencia || '-' || digito_agencia FROM talpo_pec.adiantamento_compra_gado "
                      "WHERE id_ordem_compra_gado = " + ordem),
                  "55-7");
        if (comFornecedor) {
            // The supplier row started with bank 237, agency 0318 and account 77412, so each of
            // these values must have come from the advance.
            EXPECT_EQ(Sql("SELECT concat_ws('|', codigo_banco, codigo_agencia, digito_agencia, conta_corrente_fornecedor, "
                          "digito_conta_corrente, tipo_conta) FROM talpo_mat.fornecedor WHERE id_entidade = 202"),
                      "1|55|7|66|2|2");
        }
    }
}

TEST_F(AdiantamentoDialogoTest, ATitleClickSortsTheAdvancesByThatColumn) {
    // The copy is dated one day later but is worth only 5, so sorting by date and sorting by value
    // give opposite orders and the click's effect shows.
    testDb.Exec("INSERT INTO talpo_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, "
                "data_pagamento, valor, tipo, favorecido, codigo_banco, agencia, conta_corrente, deduz_acerto_final) "
                "SELECT 9901, id_ordem_compra_gado, data_pagamento + 1, 5, 'FRETE', favorecido, codigo_banco, agencia, "
                "conta_corrente, 0 FROM talpo_pec.adiantamento_compra_gado WHERE id_ordem_compra_gado = " + ordem);
    std::vector<std::string> valores;
    NaOrdem([&](TF_OrdemCompraDetalhe& d) {
        TQuery& a = *d.Q_Adiantamento;
        // Guards the index used for the click: if the grid's columns are rearranged, the test
        // stops here instead of sorting by another column.
        ASSERT_EQ(d.DBGrid15->Columns()[6]->FieldName, "Valor");
        d.DBGrid15->TitleClickByUser(6);
        for (a.First(); !a.Eof(); a.Next()) valores.push_back(a.FieldByName("Tipo")->AsString());
    });
    // By date the freight comes last; by value first.
    EXPECT_EQ(valores, (std::vector<std::string>{"FRETE", "COMPRA"})) << ui.TranscriptText();
}

} // namespace
