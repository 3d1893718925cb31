// The purchase parameters: the list, its edit window and the payment forms.

#include "masterdata/TF_Parametro.h"
#include "masterdata/TF_ParametroDetalhe.h"

#include "platform/data/Field.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "tests/masterdata/MasterdataFixture.h"

using namespace platform;

namespace {

class ParametroTest : public MasterdataTest {
protected:
    void SetUp() override {
        MasterdataTest::SetUp();
        // A plant without parameters, first in the company list (ordered by name).
        testDb.Exec("insert into talpo_fis.empresa (codigo_empresa, razao_social) values (3, 'Abatedouro Novo Ltda')");
    }

    TF_Parametro* Abre() {
        Application->CreateForm(Application, &F_Parametro);
        F_Parametro->Show();
        return F_Parametro;
    }

    // A new row of company 3 saved from its edit window, after `depois` ran there.
    void NovaLinha(std::function<void(TCustomForm&)> depois = {}) {
        auto& script = ui.When("TF_ParametroDetalhe").Item("lcbEmpresa", 0);
        if (depois) script.Do(depois);
        script.Click("B_Grava");
        ASSERT_TRUE(Application->Click(Abre()->B_Novo));
    }

    // Posts a payment row with these values; answers whether it was stored.
    static bool Pagamento(TF_ParametroDetalhe& f, const Variant& forma, const Variant& porcentagem) {
        TQuery* q = f.Q_Pagamento;
        q->Insert();
        q->FieldByName("codigo_forma_pagamento")->SetAsVariant(forma);
        q->FieldByName("porcentagem")->SetAsVariant(porcentagem);
        try {
            q->Post();
            return true;
        } catch (const EAbort&) {
            q->Cancel();
            return false;
        }
    }
};

TEST_F(ParametroTest, ANewRowTakesItsDefaultsAndStoresTheArrobaAsA) {
    NovaLinha([](TCustomForm& form) {
        auto& f = static_cast<TF_ParametroDetalhe&>(form);
        EXPECT_EQ(f.MainTable->FieldByName("Unidade Compra")->AsString(), "@");
        EXPECT_TRUE(f.lcbEmpresa->Enabled());
        EXPECT_TRUE(f.DBGridPagamento->Enabled());
    });
    EXPECT_EQ(Scalar("select unidade_compra || exibicao_assessor_recebimento || validar_cota_metodo || "
                     "sequencial_especie_titulo || categoria_entrada_ct || validar_cota_oc || programa_bonus "
                     "from talpo_pec.parametro_ordem_compra_gado where codigo_empresa = 3"),
              "ARG1100");
    EXPECT_EQ(F_Parametro->MainTable->FieldByName("Unidade Compra")->AsString(), "@");

    testDb.Exec("delete from talpo_pec.parametro_ordem_compra_gado where codigo_empresa = 3");
    NovaLinha([](TCustomForm& form) {
        ASSERT_TRUE(Application->SelectItem(static_cast<TF_ParametroDetalhe&>(form).rgUnidadeCompra, 1));
    });
    EXPECT_EQ(Scalar("select unidade_compra from talpo_pec.parametro_ordem_compra_gado where codigo_empresa = 3"), "KG");
}

TEST_F(ParametroTest, WithoutAnActiveCategoryNothingIsWritten) {
    testDb.Exec("update talpo_mat.categoria_nota_entrada set ativa = 0");
    ui.Answer(mrOk, "Categoria de Entrada não está ativa!");
    ui.When("TF_ParametroDetalhe").Item("lcbEmpresa", 0).Click("B_Grava").Do([](TCustomForm& form) {
        EXPECT_EQ(static_cast<TF_ParametroDetalhe&>(form).MainTable->State(), TDataSetState::dsInsert);
    }).Click("B_Sair");
    ui.Answer(mrNo, "Deseja gravar");
    ASSERT_TRUE(Application->Click(Abre()->B_Novo));
    EXPECT_EQ(Scalar("select count(*) from talpo_pec.parametro_ordem_compra_gado where codigo_empresa = 3"), "0");
}

TEST_F(ParametroTest, SavingAnExistingRowAppliesTheSaveRules) {
    // Company 1: blocked-property notice on, quota validation with the price-table flag left on.
    testDb.Exec("update talpo_pec.parametro_ordem_compra_gado set id_auto_texto_propriedade = 81, "
                "email_dest_bloq_propriedade = 'a@b.com', validar_cota_oc = 1, informar_preco_tabela_oc = 1, "
                "utiliza_integracao_niceplanet = 0, obrigat_numero_monitoramento = 1 where codigo_empresa = 1");
    ui.When("TF_ParametroDetalhe")
        .Do([](TCustomForm& form) {
            auto& f = static_cast<TF_ParametroDetalhe&>(form);
            // The header is locked but for the two scheduling and ICMS flags.
            EXPECT_FALSE(f.lcbEmpresa->Enabled());
            EXPECT_FALSE(f.DBGridPagamento->Enabled());
            EXPECT_TRUE(f.chkFechamentoPrevisao->Enabled());
            EXPECT_TRUE(f.chkGuiaRecolhimento->Enabled());
            EXPECT_FALSE(f.chkLiberacaoPreco->Enabled());
            EXPECT_TRUE(f.chkNotificacaoPropriedade->Checked());
            EXPECT_FALSE(f.chkPrecificacaoOC->Visible());
        })
        .Tab("TabSheet_NicePlanet")
        .Click("chkNotificacaoPropriedade")
        .Click("B_Grava");
    TF_Parametro* lista = Abre();
    ASSERT_TRUE(lista->MainTable->Locate("Código", 1));
    ASSERT_TRUE(Application->Click(lista->B_Altera));
    EXPECT_EQ(Scalar("select coalesce(id_auto_texto_propriedade::text, 'null') || coalesce(email_dest_bloq_propriedade, "
                     "'null') || informar_preco_tabela_oc || obrigat_numero_monitoramento "
                     "from talpo_pec.parametro_ordem_compra_gado where codigo_empresa = 1"),
              "nullnull00");
}

TEST_F(ParametroTest, RecipientListsAreCheckedPartByPart) {
    struct Caso {
        const char* lista;
        const char* recusada; // the part quoted, or nullptr
    };
    for (const Caso& c : {Caso{"a@b.com;", nullptr}, Caso{" compras@frigo.com.br ; a@b.com", nullptr},
                          Caso{"a@b.com; xx ", " xx "}, Caso{"semarroba.com", "semarroba.com"}}) {
        SCOPED_TRACE(c.lista);
        if (!c.recusada) {
            EXPECT_NO_THROW(masterdata::ValidaDestinatarios(c.lista));
            continue;
        }
        ui.Answer(mrOk, std::string("O E-mail (") + c.recusada + ") está com formato incorreto. Por favor verifique");
        EXPECT_THROW(masterdata::ValidaDestinatarios(c.lista), EAbort);
    }
}

TEST_F(ParametroTest, PaymentFormsAreStoredAtOnceAndTheirSumIsComparedAsDecimals) {
    ui.Answer(mrOk, "Soma da Porcentagem não deve ultrapassar 100%")
        .Answer(mrOk, "Atenção, Porcentagem é um campo necessário")
        .Answer(mrOk, "Atenção, Porcentagem é um campo necessário")
        .Answer(mrOk, "Atenção, Forma de Pagamento é um campo necessário")
        .Answer(mrOk, "Soma da Porcentagem não deve ultrapassar 100%");
    NovaLinha([this](TCustomForm& form) {
        auto& f = static_cast<TF_ParametroDetalhe&>(form);
        // Include saves the new row first, then starts a payment row typed in the grid.
        ASSERT_TRUE(Application->Click(f.B_IncluiPagamento));
        ASSERT_EQ(f.MainTable->State(), TDataSetState::dsEdit);
        ASSERT_TRUE(Application->TypeCell(f.DBGridPagamento, "Código", "1"));
        // The species is typed and shown by its code; its key is what is stored.
        ASSERT_TRUE(Application->TypeCell(f.DBGridPagamento, "Espécie", "ADT"));
        ASSERT_TRUE(Application->TypeCell(f.DBGridPagamento, "Porcentagem", "60"));
        // Leaving the code column filled in the form's description.
        EXPECT_EQ(f.Q_Pagamento->FieldByName("Descrição")->AsString(), "À vista");
        EXPECT_EQ(f.Q_Pagamento->FieldByName("sequencial_especie_titulo")->AsInteger(), 2);
        EXPECT_EQ(ui.CellAsDrawn(form, "DBGridPagamento", f.Q_Pagamento->RecNo(), "Espécie").text, "ADT");
        f.Q_Pagamento->Post();
        EXPECT_TRUE(Pagamento(f, 3, 40.0));
        EXPECT_FALSE(Pagamento(f, 4, 0.01));
        EXPECT_FALSE(Pagamento(f, 4, 0.0));
        EXPECT_FALSE(Pagamento(f, 4, 100.5));
        EXPECT_FALSE(Pagamento(f, Variant(), 50.0));
        // An empty row is dropped.
        EXPECT_TRUE(Pagamento(f, Variant(), Variant()));
        EXPECT_EQ(f.Q_Pagamento->RecordCount(), 2);

        // The 60 % row changed after moving across the columns: 70 is refused, 55 stored.
        ASSERT_TRUE(f.Q_Pagamento->Locate("porcentagem", 60.0));
        ASSERT_TRUE(Application->TypeCell(f.DBGridPagamento, "Código", "1"));
        ASSERT_TRUE(Application->TypeCell(f.DBGridPagamento, "Porcentagem", "70"));
        EXPECT_THROW(f.Q_Pagamento->Post(), EAbort);
        ASSERT_TRUE(Application->TypeCell(f.DBGridPagamento, "Porcentagem", "55"));
        f.Q_Pagamento->Post();
    });
    EXPECT_EQ(Scalar("select string_agg(pf.codigo_forma_pagamento || '=' || pf.porcentagem::numeric(7,2) || "
                     "coalesce('/' || pf.sequencial_especie_titulo, ''), ' ' "
                     "order by pf.codigo_forma_pagamento) from talpo_pec.parametro_forma_pagamento pf "
                     "join talpo_pec.parametro_ordem_compra_gado p using (id_parametro_ordem_compra_gado) "
                     "where p.codigo_empresa = 3"),
              "1=55.00/2 3=40.00");
}

TEST_F(ParametroTest, ThirdsThatMakeExactlyAHundredPass) {
    NovaLinha([](TCustomForm& form) {
        auto& f = static_cast<TF_ParametroDetalhe&>(form);
        ASSERT_TRUE(Application->Click(f.B_IncluiPagamento));
        f.Q_Pagamento->Cancel();
        EXPECT_TRUE(Pagamento(f, 1, 33.33));
        EXPECT_TRUE(Pagamento(f, 2, 33.33));
        EXPECT_TRUE(Pagamento(f, 3, 33.34));
    });
    EXPECT_EQ(Scalar("select sum(porcentagem)::numeric(7,2) from talpo_pec.parametro_forma_pagamento pf "
                     "join talpo_pec.parametro_ordem_compra_gado p using (id_parametro_ordem_compra_gado) "
                     "where p.codigo_empresa = 3"),
              "100.00");
}

} // namespace
