// The order detail's lot negotiation grid, the reload of the negotiated
// prices from the order's price table, and the futures data on showing an
// order, against the real server.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "purchaseorders/TF_OrdemCompra.h"

#include "platform/core/Decimal.h"
#include "platform/core/FormatFloat.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxControls.h"
#include "tests/purchaseorders/OrdemDetalheTeste.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

using NegociacaoLoteTest = OrdemDetalheTeste;

// Lot 3 of order 3: one carcass of 10,450 kg and an occurrence taking 120 kg off the farm weight.
TEST_F(NegociacaoLoteTest, TheGridsPostStoresTheLotsFarmWeightAndRegeneratesItsLines) {
    testDb.Exec("delete from talpo_pec.lote_abate_preco where id_lote_abate = 3;"
                "delete from talpo_pec.carcaca_pesagem where id_lote_abate = 3;"
                "insert into talpo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, sequencia, peso1, peso2,"
                " id_especie_gado, id_tipificacao_gado, id_classificacao_pesagem, id_qualidade_carcaca)"
                " values (9000, 3, 1, 5225, 5225, 1, 1, 2, 1);"
                "insert into talpo_pec.registro_abate (id_registro_abate, id_lote_abate) values (9000, 3);"
                "insert into talpo_pec.registro_abate_ocorrencia (id_registro_abate, desconto_quilos) values (9000, 120)");
    testDb.Exec("update talpo_pec.parametro_ordem_compra_gado set visualiza_negociacao_peso_vivo = 1,"
                " negociacao_peso_vivo_lote = 1 where codigo_empresa = 1");
    NoDetalheDaOrdem(3, [&](TF_OrdemCompraDetalhe& d) {
        ASSERT_TRUE(d.PageControl1->SelectPageByUser(d.TabPesoVivoLote));

        TQuery& lote = *d.Q_LoteAbateNegociacao;
        lote.Close();
        lote.ParamByName("id_ordem_compra")->SetAsFloat(3);
        lote.Open();
        ASSERT_TRUE(lote.Locate("ID_LOTE_ABATE", Variant(3.0)));
        EXPECT_EQ(d.cxGrid6->ActiveView(), d.cxGrid6DBBandedTableView1);
        // Only the farm weight and the negotiated yield take typing.
        EXPECT_FALSE(d.cxGrid6->ColumnByName("Peso")->Editable());
        EXPECT_TRUE(d.cxGrid6->ColumnByName("Negociado")->Editable());
        ASSERT_TRUE(Application->Click(d.bNegociacaoPesoVivoLote));
        EXPECT_EQ(lote.State(), TDataSetState::dsEdit);
        ASSERT_TRUE(d.cxGrid6->TypeCellByUser("Fazenda", "20000"));
        lote.Post();
        EXPECT_EQ(lote.FieldByName("PESO_FAZENDA_LIQUIDO")->AsDecimal(), Decimal(19880));
        EXPECT_EQ(lote.FieldByName("RENDIMENTO")->AsDecimal(), Decimal::Parse("52.57"));
        // The footer sums the weights of the order's lots and averages their yields.
        Decimal abate;
        Decimal real;
        for (lote.First(); !lote.Eof(); lote.Next()) {
            abate = abate + lote.FieldByName("PESO_ABATE")->AsDecimal();
            real = real + lote.FieldByName("RENDIMENTO")->AsDecimal();
        }
        const Decimal lotes(lote.RecordCount());
        EXPECT_GE(lote.RecordCount(), 1);
        const auto* grade = d.cxGrid6DBBandedTableView1;
        EXPECT_TRUE(grade->OptionsView.Footer);
        EXPECT_EQ(grade->FooterText(d.cxGrid6->ColumnByName("Peso")), FormatFloat("#,##0.00", abate));
        EXPECT_EQ(grade->FooterText(d.cxGrid6->ColumnByName("Real")), FormatFloat("#,##0.00", real.Divide(lotes, 10)));
        EXPECT_EQ(grade->FooterText(d.cxGrid6->ColumnByName("Lote")), "");
        EXPECT_EQ(d.cxGrid6->ColumnByName("Fazenda")->Styles.Content, "cxStyleEditavel");
    });
    EXPECT_EQ(testDb.Scalar("select peso_fazenda::numeric(12,0) from talpo_pec.lote_abate where id_lote_abate = 3"), "20000");
    EXPECT_EQ(testDb.Scalar("select count(*) || '/' || sum(peso)::numeric(12,0)"
                            " from talpo_pec.lote_abate_preco where id_lote_abate = 3 and tipo_peso = 'Morto'"),
              "1/10450");
}

// Order 7 (pending, company 1) on price table 1: a row of another table's item,
// and a row of table 1's first item negotiated at 320 against a stale 300.
TEST_F(NegociacaoLoteTest, ReloadingThePricesCopiesTheTablesItemsAndKeepsWhatWasNegotiated) {
    testDb.Exec("update talpo_pec.ordem_compra_gado set id_preco_originacao = 1 where id_ordem_compra_gado = 7;"
                "delete from talpo_pec.preco_originacao_item_oc where id_ordem_compra_gado = 7;"
                "insert into talpo_pec.preco_originacao_item_oc (id_ordem_compra_gado, id_preco_originacao_item,"
                " id_especie_gado, valor_tabela, valor_negociado) values (7, 2, 1, 315, 315), (7, 1, 1, 300, 320);"
                "update talpo_pec.parametro_ordem_compra_gado set informar_preco_tabela_oc = 1 where codigo_empresa = 1");
    const std::string antes = testDb.Scalar(
        "select id_preco_originacao_item_oc from talpo_pec.preco_originacao_item_oc"
        " where id_ordem_compra_gado = 7 and id_preco_originacao_item = 1");
    NoDetalheDaOrdem(7, [&](TF_OrdemCompraDetalhe& d) {
        ASSERT_TRUE(d.cxButtonAlteraPrecoNegociado->Enabled());
        ASSERT_TRUE(Application->Click(d.cxButtonAlteraPrecoNegociado));
        TQuery& precos = *d.QNegociacaoEspecie;
        EXPECT_EQ(precos.RecordCount(), 5);
        EXPECT_EQ(precos.FieldByName("ID_PRECO_ORIGINACAO_ITEM_OC")->AsString(), antes); // back on the row it was on
        EXPECT_EQ(precos.State(), TDataSetState::dsEdit);
        precos.Cancel();
    });
    EXPECT_EQ(testDb.Scalar("select string_agg(id_preco_originacao_item || ':' || valor_tabela || '/' || valor_negociado,"
                            " ' ' order by id_preco_originacao_item)"
                            " from talpo_pec.preco_originacao_item_oc where id_ordem_compra_gado = 7"),
              "1:315.00/320.00 3:290.00/290.00 5:290.00/290.00 7:315.00/315.00 9:315.00/315.00");
}

// Opened and left without a change, an order asks nothing, whatever its futures data.
TEST_F(NegociacaoLoteTest, AnOrderOpenedAndLeftAsksNothingWhateverItsFuturesData) {
    struct Caso {
        double ordem;
        bool mostra;
        const char* situacao;
    };
    // Order 7: no futures negotiation (the list still words its situation
    // "Pendente"); 9: rejected.
    for (const Caso& caso : {Caso{7, false, ""}, Caso{9, true, "R"}}) {
        SCOPED_TRACE(caso.ordem);
        NoDetalheDaOrdem(caso.ordem, [&](TF_OrdemCompraDetalhe& d) {
            EXPECT_EQ(d.txtDescricaoSituacaoMercadoFuturo->Visible(), caso.mostra);
            EXPECT_EQ(F_OrdemCompra->MainTable->FieldByName("SITUACAO_NEGOCIACAO_M_FUTURO")->AsString(), caso.situacao);
        });
    }
}

} // namespace
