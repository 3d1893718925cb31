// The lots tab of the demo's received order 2 as its user meets it: the lot
// grid's columns and colours, the price grid's footer, the lot's totals under
// it and the computed values of the lot's price lines.
//
// Order 2 (company 1, carcass weight, Funrural-free, in the bonus programme)
// has lot 21, slaughtered and enabled for the European Union, with one line of
// 90 bulls: 27,675 kg net at 20.9333 per kg in arrobas of 15 kg, that is
// 27675 x 20.9333 / 15 = 38,621.9385. Its bonus row gives fidelity 2 %,
// European Union 1 % and quality 0.5 + 0.3 + 0.2 = 1 %. Lot 22 was cancelled
// for invoicing.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "platform/core/Decimal.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/cxControls.h"
#include "tests/purchaseorders/OrdemDetalheTeste.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr double kOrdem = 2;

class LotesOrdemRecebidaTest : public OrdemDetalheTeste {
protected:
    // The lot's totals as the panel under the price grid shows them.
    static std::vector<std::string> Totais(TF_OrdemCompraDetalhe& d) {
        std::vector<std::string> textos;
        for (TDBText* t : {d.DBText22, d.DBText23, d.DBText17, d.DBText16, d.DBText21, d.DBText19})
            textos.push_back(t->Caption());
        return textos;
    }
};

TEST_F(LotesOrdemRecebidaTest, TheLotGridShowsEachLotAndWritesACancelledOneInRed) {
    const std::string data = testDb.Scalar("select to_char(data, 'dd/mm/yyyy') from talpo_pec.lote_abate "
                                           "where id_lote_abate = 2");
    NosLotesDaOrdem(kOrdem, [&](TF_OrdemCompraDetalhe& d) {
        std::vector<std::string> titulos;
        for (int i = 0; i < d.cxGrid2DBTableView1->ColumnCount(); ++i)
            if (d.cxGrid2DBTableView1->Columns(i)->Visible) titulos.push_back(d.cxGrid2DBTableView1->Columns(i)->Caption);
        EXPECT_EQ(titulos, (std::vector<std::string>{"Lote", "Pecuarista", "Procedência", "Espécie(s)", "Qtde Recebida",
                                                      "Graxaria", "Data Abate", "Sequência", "Situação",
                                                      "Habilitado União Européia", "Cancelado"}));
        const std::pair<const char*, std::string> lote21[] = {
            {"Lote", "21"},
            {"Pecuarista", "Agropecuária Santa Helena Ltda"},
            {"Procedência", "Fazenda Santa Helena"},
            {"Espécie(s)", "Boi"},
            {"Qtde Recebida", "90"},
            {"Graxaria", "0"},
            {"Data Abate", data},
            {"Sequência", "1"},
            {"Situação", "ABATIDO"},
            {"Cancelado", "Não"},
        };
        for (const auto& [coluna, texto] : lote21) {
            const DrawnCell celula = ui.CellAsDrawn(d, "cxGrid2", 1, coluna);
            EXPECT_EQ(celula.text, texto) << coluna;
            EXPECT_EQ(celula.font, clBlack) << coluna;
        }
        for (const char* coluna : {"Lote", "Situação", "Cancelado"}) {
            const DrawnCell celula = ui.CellAsDrawn(d, "cxGrid2", 2, coluna);
            EXPECT_EQ(celula.font, clRed) << coluna;
        }
        EXPECT_EQ(ui.CellAsDrawn(d, "cxGrid2", 2, "Lote").text, "22");
        EXPECT_EQ(ui.CellAsDrawn(d, "cxGrid2", 2, "Cancelado").text, "Sim");
        // Only the European Union flag takes what the user types.
        ASSERT_TRUE(d.cxGrid2->SelectRowByUser(1));
        for (const char* coluna : {"Lote", "Pecuarista", "Espécie(s)", "Qtde Recebida", "Data Abate", "Cancelado"})
            EXPECT_FALSE(d.cxGrid2->TypeCellByUser(coluna, "7")) << coluna;
        EXPECT_FALSE(d.Q_LoteAbate->Modified());
    });
    EXPECT_EQ(testDb.Scalar("select numero_lote || '/' || sequencia from talpo_pec.lote_abate where id_lote_abate = 2"),
              "21/1");
}

TEST_F(LotesOrdemRecebidaTest, ThePriceGridFooterSumsTheWeights) {
    NosLotesDaOrdem(kOrdem, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_EQ(ui.FooterAsDrawn(d, "cxGrid1", "Peso Líq.(Kg)"), "27.675,00");
        EXPECT_EQ(ui.FooterAsDrawn(d, "cxGrid1", "Peso Bruto"), "27.675,00");
    });
}

// Total, Funrural, fidelity, European Union and quality bonuses, net value.
TEST_F(LotesOrdemRecebidaTest, TheTotalsPanelShowsTheLotsTotalFunruralBonusesAndNetValue) {
    struct Caso {
        const char* nome;
        const char* preparo;
        std::vector<std::string> totais;
    };
    const Caso casos[] = {
        // No Funrural: 2 % of 38,621.9385 is 772.44, 1 % is 386.22; the net
        // value is 38,621.9385 + 772.44 + 386.22 + 386.22.
        {"Funrural-free", "", {"38.621,94", "0,00", "772,44", "386,22", "386,22", "40.166,82"}},
        // A settlement of the lot withheld 600.00 of Funrural: the bonuses
        // come from 38,021.9385.
        {"with the settlement's Funrural",
         "update talpo_pec.ordem_compra_gado set funrural_livre = 0 where id_ordem_compra_gado = 2;"
         "insert into talpo_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado, valor_funrural) "
         "values (900, 2, 0, 0, 600);"
         "insert into talpo_pec.acerto_lote (id_acerto, id_lote_abate) values (900, 2)",
         {"38.621,94", "600,00", "760,44", "380,22", "380,22", "39.542,82"}},
        // A lot not enabled for the European Union earns no such bonus.
        {"not enabled for the European Union", "update talpo_pec.lote_abate set habilitado_ue = 0 where id_lote_abate = 2",
         {"38.621,94", "0,00", "772,44", "0,00", "386,22", "39.780,60"}},
        // An order outside the bonus programme earns none.
        {"outside the programme",
         "update talpo_pec.ordem_compra_gado set participa_programa_bonus = 0 where id_ordem_compra_gado = 2",
         {"38.621,94", "0,00", "0,00", "0,00", "0,00", "38.621,94"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        if (*caso.preparo) testDb.Exec(caso.preparo);
        NosLotesDaOrdem(kOrdem, [&](TF_OrdemCompraDetalhe& d) {
            EXPECT_EQ(Totais(d), caso.totais);
            EXPECT_EQ(d.DBText24->Caption(), "2,00");
            EXPECT_EQ(d.DBText27->Caption(), "1,00");
        });
        testDb.Exec("delete from talpo_pec.acerto_lote where id_acerto = 900; delete from talpo_pec.acerto "
                    "where id_acerto = 900; update talpo_pec.ordem_compra_gado set funrural_livre = 1, "
                    "participa_programa_bonus = 1 where id_ordem_compra_gado = 2;"
                    "update talpo_pec.lote_abate set habilitado_ue = 1 where id_lote_abate = 2");
    }
}

// The lot's general value: its total less the settlements' expenses, the
// advance, Funrural and the income tax and social contribution credited on
// the settlements' entry invoices; a cancelled settlement, a complementary
// invoice and another tribute type count nothing.
TEST_F(LotesOrdemRecebidaTest, TheLinesGeneralValueDeductsExpensesAdvanceFunruralAndTaxes) {
    testDb.Exec(
        "update talpo_pec.ordem_compra_gado set funrural_livre = 0 where id_ordem_compra_gado = 2;"
        "insert into talpo_pec.acerto (id_acerto, id_ordem_compra_gado, encerrado, cancelado, valor_funrural, "
        "valor_despesas, valor_adiantamento) values (900, 2, 0, 0, 600, 150, 1000), (901, 2, 0, 1, 70, 80, 90);"
        "insert into talpo_pec.acerto_lote (id_acerto, id_lote_abate) values (900, 2), (901, 2);"
        "insert into talpo_pec.acerto_nota_fiscal (id_acerto, id_nota_entrada, tipo_nota) values "
        "(900, 9900, null), (900, 9901, 'C'), (901, 9902, null);"
        "insert into talpo_mat.tributacao_entrada (id_tributacao_entrada, id_nota_entrada, codigo_tipo_imposto, "
        "codigo_tipo_tributacao, imposto_creditado) values (1, 9900, 5, 1, 45.50), (2, 9900, 11, 1, 12.25), "
        "(3, 9900, 5, 2, 99), (4, 9901, 5, 1, 99), (5, 9902, 11, 1, 99)");
    NosLotesDaOrdem(kOrdem, [&](TF_OrdemCompraDetalhe& d) {
        const TQuery& linha = *d.Q_LoteAbatePreco;
        const std::pair<const char*, const char*> valores[] = {
            {"TOTAL_GERAL", "38621.94"}, {"DESPESAS", "150"},     {"VALOR_ADIANTAMENTO", "1000"},
            {"VALOR_FUNRURAL", "600"},   {"VALOR_IRRF", "45.5"},  {"VALOR_CSLL", "12.25"},
            // 38,621.94 - 150 - 1,000 - 600 - 45.50 - 12.25
            {"VALOR_TOTAL_GERAL", "36814.19"},
        };
        for (const auto& [campo, valor] : valores)
            EXPECT_EQ(linha.FieldByName(campo)->AsDecimal(), Decimal::Parse(valor)) << campo;
    });
}

} // namespace
