// The settlement windows of an order against the real server: the list of
// the order's settlements, the detail that splits a settlement's payment and
// the payment row's window with what its payment form, percentage and budget
// item propose and refuse.

#include "purchaseorders/TF_Acerto.h"

#include "framework/TF_PesquisaGlobal5.h"

#include "purchaseorders/TF_AcertoDetalhe.h"
#include "purchaseorders/TF_AcertoDetalheItem.h"

#include "platform/core/FormatFloat.h"
#include "platform/core/Decimal.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "tests/support/DatabaseUiTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Order 1's settlement 1 (company 1) nets 1.000,05. Forms 3 (30 days), 12 (10
// days) and 99 (due date typed); budget items 3101 (cash) and 3102 (term).
constexpr const char* kPreparo =
    "update talpo_pec.acerto set valor_liquido = 1000.05, situacao_acerto = 'C', id_propriedade_rural = 301"
    " where id_acerto = 1;"
    "insert into talpo_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias) values"
    " (12, '10 dias', 10), (99, 'Data informada', 0);"
    "update talpo.config_talpo set empenho_a_vista = 3101, empenho_a_prazo = 3102, grupo_empenho = 1,"
    " plano_contas_unificado = 0;"
    "update talpo_pec.parametros set empenho_transferencia = 3101 where codigo_empresa = 1;"
    "update talpo_ger.empenho set codigo_grupo_empenho = 1";

class AcertoTest : public testsupport::DatabaseUiTest {
protected:
    void SetUp() override {
        DatabaseUiTest::SetUp();
        testDb.Exec(kPreparo);
    }

    // Shows order 1's settlements and opens the first in its detail, where
    // `during` runs; the detail and the list are then left.
    void NoDetalhe(const std::function<void(TF_AcertoDetalhe&)>& during) {
        Application->CreateForm(Application, &F_Acerto);
        F_Acerto->FIdOrdemCompraGado = 1;
        ui.When("TF_Acerto").DblClick("DBGrid1").Click("B_Sair");
        ui.When("TF_AcertoDetalhe")
            .Do([&](TCustomForm& f) { during(static_cast<TF_AcertoDetalhe&>(f)); })
            .Click("B_Sair");
        F_Acerto->ShowModal();
    }

    std::string Pagamentos() {
        return testDb.Scalar(
            "select coalesce(string_agg(codigo_forma_pagamento || ':' || coalesce(to_char(data, 'YYYY-MM-DD'), '-') || "
            "':' || coalesce(percentagem::numeric(9, 2)::text, '-') || ':' || coalesce(valor::text, '-') || ':' || "
            "coalesce(codigo_empenho::text, '-') || ':' || coalesce(situacao_pagamento, '-'), ' ' order by "
            "id_acerto_forma_pagamento), '') from talpo_pec.acerto_forma_pagamento where id_acerto = 1");
    }
    std::string DiasAdiante(int dias) {
        return testDb.Scalar("select to_char(current_date + " + std::to_string(dias) + ", 'YYYY-MM-DD')");
    }
};

} // namespace

TEST_F(AcertoTest, TheListShowsTheOrdersCurrentSettlementsFormatted) {
    testDb.Exec("insert into talpo_pec.acerto (id_ordem_compra_gado, situacao_acerto) values (1, 'X')");
    // The owner's address is in another state than the property's postal code.
    testDb.Exec("update talpo_ven.entidade set uf = 'GO' where nome = 'João Batista Rezende'");
    Application->CreateForm(Application, &F_Acerto);
    F_Acerto->FIdOrdemCompraGado = 1;
    ui.When("TF_Acerto")
        .Do([](TCustomForm&) {
            EXPECT_EQ(F_Acerto->MainTable->RecordCount(), 1) << "a settlement not current is not listed";
            EXPECT_EQ(F_Acerto->MainTable->FieldByName("valor_liquido")->DisplayText(), "1.000,05");
            EXPECT_EQ(F_Acerto->MainTable->FieldByName("proprietario")->AsString(), "João Batista Rezende");
            EXPECT_EQ(F_Acerto->MainTable->FieldByName("uf")->AsString(), "MS") << "the property city's state";
            EXPECT_FALSE(F_Acerto->B_Novo->Visible());
            EXPECT_FALSE(F_Acerto->B_Exclui->Visible());
            EXPECT_EQ(F_Acerto->Q_Parametros->RecordCount(), 1);
        })
        .Click("B_Sair");
    F_Acerto->ShowModal();
}

// What the payment form proposes for a new row: the due date its days after
// the server's date (fixed) and the term or cash budget item; a transfer
// purchase charges the company's transfer item; form 99 leaves the due date
// to the user, also after another form was chosen.
TEST_F(AcertoTest, APaymentFormProposesDueDateAndBudgetItem) {
    struct Caso {
        const char* nome;
        const char* formas; // typed in turn
        bool transferencia;
        std::string data;
        const char* empenho;
        bool dataLivre;
    };
    const Caso casos[] = {
        {"30 days", "3", false, DiasAdiante(30), "3102", false},
        {"10 days", "12", false, DiasAdiante(10), "3101", false},
        {"transfer purchase", "3", true, DiasAdiante(30), "3101", false},
        {"form 99 after form 3", "3 99", false, DiasAdiante(30), "3101", true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        testDb.Exec(std::string("update talpo_pec.ordem_compra_gado set compra_transferencia = ") +
                    (caso.transferencia ? "1" : "0") + " where id_ordem_compra_gado = 1");
        std::string data, empenho;
        bool dataLivre = false;
        NoDetalhe([&](TF_AcertoDetalhe& d) {
            auto& item = ui.When("TF_AcertoDetalheItem");
            std::string formas = caso.formas;
            for (size_t fim; !formas.empty(); formas = fim == std::string::npos ? "" : formas.substr(fim + 1)) {
                fim = formas.find(' ');
                item.Type("DBEdit1", formas.substr(0, fim)).Leave("DBEdit1");
            }
            item.Do([&](TCustomForm& f) {
                    auto& i = static_cast<TF_AcertoDetalheItem&>(f);
                    data = i.MainTable->FieldByName("data")->IsNull()
                               ? "-"
                               : FormatDateTime("yyyy-mm-dd", i.MainTable->FieldByName("data")->AsDateTime());
                    empenho = i.MainTable->FieldByName("codigo_empenho")->AsString();
                    dataLivre = i.DBDateEdit1->Enabled() && !i.DBDateEdit1->ReadOnly();
                    EXPECT_EQ(i.LabelEmpenho->Caption(), "Empenho");
                })
                .Click("B_Sair");
            ui.Answer(mrNo, "Dados alterados. Deseja gravar o registro?");
            Application->Click(d.SpeedButton1);
        });
        EXPECT_EQ(data, caso.data);
        EXPECT_EQ(empenho, caso.empenho);
        EXPECT_EQ(dataLivre, caso.dataLivre);
        EXPECT_EQ(Pagamentos(), "") << ui.TranscriptText();
    }
}

// A new row takes 40 % of the net value as its amount, is stored for the
// settlement at once and shown; changing it keeps a typed amount; deleting
// asks and removes it.
TEST_F(AcertoTest, PaymentRowsAreAddedChangedAndDeleted) {
    EXPECT_EQ(TF_AcertoDetalheItem::Redonda(Decimal::Parse("0.125"), 2), Decimal::Parse("0.12"));
    EXPECT_EQ(TF_AcertoDetalheItem::Redonda(Decimal::Parse("0.135"), 2), Decimal::Parse("0.14"));
    NoDetalhe([&](TF_AcertoDetalhe& d) {
        ui.When("TF_AcertoDetalheItem")
            .Type("DBEdit1", "3")
            .Leave("DBEdit1")
            .Type("DBEdit3", "40")
            .Leave("DBEdit3")
            .Click("B_Grava");
        Application->Click(d.SpeedButton1);
        EXPECT_EQ(d.Q_FormaPagamento->RecordCount(), 1);
        EXPECT_EQ(d.Q_FormaPagamento->FieldByName("valor")->DisplayText(), "400,02");
        EXPECT_EQ(Pagamentos(), "3:" + DiasAdiante(30) + ":40.00:400.02:3102:C");

        // Changing: the due date of form 3 stays fixed; a typed amount is kept.
        ui.When("TF_AcertoDetalheItem")
            .Do([](TCustomForm& f) {
                auto& i = static_cast<TF_AcertoDetalheItem&>(f);
                EXPECT_FALSE(i.DBDateEdit1->Enabled());
                EXPECT_EQ(i.valor_anterior, Decimal::Parse("400.02"));
            })
            // Leaving the payment form (focused first) sends the focus on to the budget item.
            .Focus("DBEdit3")
            .Do([](TCustomForm& f) {
                EXPECT_EQ(f.FocusedControl(), static_cast<TF_AcertoDetalheItem&>(f).DBLookupComboBox1);
            })
            .Type("DBEdit3", "50")
            .Leave("DBEdit3")
            .Click("B_Grava");
        Application->DblClick(d.DBGrid2);
        EXPECT_EQ(Pagamentos(), "3:" + DiasAdiante(30) + ":50.00:400.02:3102:C");

        ui.Answer(mrYes, "Deseja excluir registro?");
        Application->Click(d.SpeedButton3);
        EXPECT_TRUE(d.Q_FormaPagamento->IsEmpty());
    });
    EXPECT_EQ(Pagamentos(), "") << ui.TranscriptText();
}

// Leaving the budget item refuses an inactive one and one not enabled for
// finance; with the unified chart a saved row needs a childless ledger
// account of the settlement's company or of a company that has it as branch.
TEST_F(AcertoTest, BudgetItemsAndLedgerAccountsAreChecked) {
    testDb.Exec("insert into talpo_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro,"
                " codigo_grupo_empenho) values (3201, 'Inativo', 0, 1, 1), (3202, 'Sem financeiro', 1, 0, 1);"
                "insert into talpo_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao,"
                " codigo_conta_pai) values (900, 1, 3101, 'Compra de gado', null), (901, 2, 3102, 'Fretes', null);");
    struct Caso {
        const char* empenho;
        const char* aviso;
    };
    for (const Caso& caso : {Caso{"3201", "Empenho Desativado!!"}, Caso{"3202", "Empenho não ativado para Financeiro!!"}}) {
        SCOPED_TRACE(caso.empenho);
        NoDetalhe([&](TF_AcertoDetalhe& d) {
            ui.Answer(mrOk, caso.aviso);
            ui.When("TF_AcertoDetalheItem")
                .Type("DBEdit1", "1")
                .Leave("DBEdit1")
                .Type("DBEdit2", caso.empenho)
                .Leave("DBEdit2")
                .Do([](TCustomForm& f) { EXPECT_EQ(f.ActiveControl()->Name(), "DBEdit2"); })
                .Type("DBEdit2", "3101")
                .Leave("DBEdit2")
                .Click("B_Sair");
            ui.Answer(mrNo, "Dados alterados. Deseja gravar o registro?");
            Application->Click(d.SpeedButton1);
        });
    }
    EXPECT_EQ(Pagamentos(), "");

    // The unified chart: 3102 is a ledger account of company 2 only, until
    // company 1 becomes company 2's branch company.
    const char* invalida = "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
                           "É necessário configurá-la no cadastro de Plano de Contas! ";
    testDb.Exec("update talpo.config_talpo set plano_contas_unificado = 1");
    NoDetalhe([&](TF_AcertoDetalhe& d) {
        ui.Answer(mrOk, invalida);
        ui.When("TF_AcertoDetalheItem")
            .Do([](TCustomForm& f) {
                EXPECT_EQ(static_cast<TF_AcertoDetalheItem&>(f).LabelEmpenho->Caption(), "Conta Contábil");
            })
            .Type("DBEdit1", "3")
            .Leave("DBEdit1")
            .Type("DBEdit3", "100")
            .Leave("DBEdit3")
            .Click("B_Grava")
            .Do([](TCustomForm& f) { EXPECT_TRUE(f.Visible()) << "the refused row stays in its window"; })
            .Click("B_Sair");
        ui.Answer(mrNo, "Dados alterados. Deseja gravar o registro?");
        Application->Click(d.SpeedButton1);
        EXPECT_EQ(Pagamentos(), "");

        testDb.Exec("insert into talpo_fis.filial (codigo_empresa, codigo_filial, descricao, codigo_empresa_filial)"
                    " values (2, 99, 'Filial', 1)");
        ui.When("TF_AcertoDetalheItem").Type("DBEdit1", "3").Leave("DBEdit1").Click("B_Grava");
        Application->Click(d.SpeedButton1);
    });
    EXPECT_EQ(Pagamentos(), "3:" + DiasAdiante(30) + ":-:-:3102:C") << ui.TranscriptText();
}

// With the unified chart the budget lookup offers only the ledger accounts the
// settlement's company may charge; the chosen one fills the row.
TEST_F(AcertoTest, TheBudgetLookupOffersTheCompanysLedgerAccounts) {
    testDb.Exec("update talpo.config_talpo set plano_contas_unificado = 1;"
                "insert into talpo_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao,"
                " codigo_conta_pai) values (900, 1, 3101, 'Compra de gado', null), (901, 2, 3102, 'Fretes', null)");
    Application->CreateForm(Application, &F_PesquisaGlobal5);
    std::vector<std::string> oferecidos;
    std::string escolhido;
    ui.When("TF_PesquisaGlobal5")
        .Do([&](TCustomForm&) {
            TQuery* q = F_PesquisaGlobal5->Query;
            for (q->First(); !q->Eof(); q->Next()) oferecidos.push_back(q->Fields(0)->AsString());
            q->First();
        })
        .Click("B_OK");
    NoDetalhe([&](TF_AcertoDetalhe& d) {
        ui.When("TF_AcertoDetalheItem")
            .Click("SpeedButton1")
            .Do([&](TCustomForm& f) {
                auto& i = static_cast<TF_AcertoDetalheItem&>(f);
                escolhido = i.MainTable->FieldByName("codigo_empenho")->AsString() + ":" +
                            i.MainTable->FieldByName("descricao_empenho")->AsString();
            })
            .Click("B_Sair");
        ui.Answer(mrNo, "Dados alterados. Deseja gravar o registro?");
        Application->Click(d.SpeedButton1);
    });
    F_PesquisaGlobal5 = nullptr;
    EXPECT_EQ(oferecidos, std::vector<std::string>{"3101"});
    EXPECT_EQ(escolhido, "3101:Compra de gado") << ui.TranscriptText();
}
