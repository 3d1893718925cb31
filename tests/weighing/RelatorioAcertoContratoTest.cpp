// The settlement statement of an order with a supply contract, and the fetal
// weighings and quality and age summaries that the statements print under
// each lot sequence, against the real server.

#include "weighing/TF_OrdemCompraDetalheRelAdiantamento.h"

#include "platform/data/Database.h"
#include "platform/report/Report.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/StdCtrls.h"
#include "tests/support/TestDatabase.h"
#include "tests/weighing/PaginasRelatorioAcerto.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <utility>

using namespace platform;
using namespace platform::report;

namespace {

// Contract order 9600 (company 1, dead weight, base 300.00 a head's arroba),
// all its lots settled at funrural 1.5 % through the order window's caption:
// - lot 9601 (number 20, sequence 1): 10 heads of 3000 kg in weight range 2
//   (3 % off) with a 2 % bonus and 5.00 for the enabled destination, and an
//   unweighed row of another quality; typification 1 takes 1 % off;
// - lot 9602 (number 21, sequence 2): 5 heads of 1200 kg in range 4, which
//   takes 10.00 off in reais;
// - lot 9603 (number 22, sequence 3): only an unweighed row.
// Its settlement of lot 9601 advanced 100.00 with a fundesa of 1.00 a head;
// a cancelled one had 5.00 a head.
constexpr const char* kPreparo = R"(
UPDATE talpo_pec.parametros SET layout_acerto = 'A' WHERE codigo_empresa = 1;
UPDATE talpo_pec.parametro_ordem_compra_gado SET unidade_compra = 'A' WHERE codigo_empresa = 1;
UPDATE talpo_pec.classificacao_pesagem SET tipo_desconto = 'P', percentual_desconto = 3 WHERE id_classificacao_pesagem = 2;
UPDATE talpo_pec.classificacao_pesagem SET tipo_desconto = 'V', percentual_desconto = 0 WHERE id_classificacao_pesagem = 4;
INSERT INTO talpo_pec.classificacao_pesagem_indice (id_classificacao_pesagem, codigo_indice, valor_desconto)
VALUES (4, 1, 10.00), (4, 2, 2.00);
UPDATE talpo_pec.tipificacao_gado SET desconto = 1, graxaria = 0 WHERE id_tipificacao_gado = 1;
UPDATE talpo_pec.idade SET meses_inicio = id_idade * 12;
INSERT INTO talpo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_compra, data_abate,
       id_entidade_proprietario, id_propriedade_rural, peso_morto, situacao, codigo_indice, id_contrato_mp,
       valor_base_macho, percentual_acrescimo_funrural, ajuste_macho_prazo, tipo_ajuste_macho_prazo)
VALUES (9600, 1, '2026-03-01', '2026-03-10', 201, 301, 1, 'AC', 1, 1, 300.00, 0, 0, 'P');
INSERT INTO talpo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, numero_lote, data, sequencia)
VALUES (9601, 9600, 1, 20, '2026-03-10', 1), (9602, 9600, 1, 21, '2026-03-10', 2),
       (9603, 9600, 1, 22, '2026-03-10', 3);
INSERT INTO talpo_pec.lote_abate_preco (id_lote_abate, id_especie_gado, id_classificacao_pesagem, id_tipificacao_gado,
       id_qualidade_carcaca, tipo_peso, quantidade, peso, peso_liquido, valor_unitario, valor_bonus_desconto,
       tipo_valor, acrescimo_habilitacao, tp_acrescimo_habilitacao, id_linha_abate, id_destino_abate) VALUES
  (9601, 1, 2, 1, 1, 'Morto', 10, 3000, 3000, 298.56, 2, 'P', 5.00, 'V', 1, 1),
  (9601, 1, 2, 1, 2, 'Morto', 0, 0, 0, 298.56, 2, 'P', 5.00, 'V', 1, 1),
  (9602, 2, 4, 1, 1, 'Morto', 5, 1200, 1200, 287.00, 0, 'P', 0, 'P', 1, 1),
  (9603, 1, 2, 1, 1, 'Morto', 0, 0, 0, 300.00, 0, 'P', 0, 'P', 1, 1);
INSERT INTO talpo_pec.acerto (id_acerto, id_ordem_compra_gado, cancelado, valor_adiantamento, valor_fundesa_cabeca)
VALUES (9611, 9600, 0, 100.00, 1.00), (9612, 9600, 1, 500.00, 5.00);
INSERT INTO talpo_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (9611, 9601), (9612, 9601);
DELETE FROM talpo.clausula_in_all;
)";

class RelatorioAcertoContratoTest : public relatorioacertoteste::JanelaAcertoTeste {
protected:
    RelatorioAcertoContratoTest() : JanelaAcertoTeste(kPreparo) {}

    // Previews the statement of the lots listed once and returns its pages.
    TRenderedDocument Visualiza(const std::vector<int>& lotes, double reciboUnico, bool contrato = true) {
        auto* janela = NovaJanela(9600, lotes);
        janela->vPOSSUI_CONTRATO = contrato;
        janela->vIMPRIME_RECIBO_UNICO = reciboUnico;
        TRenderedDocument paginas;
        ui.When("F_OrdemCompraDetalheRelAdiantamento")
            .Do([](TCustomForm& f) {
                static_cast<TF_OrdemCompraDetalheRelAdiantamento&>(f).ckbInformaValorAdiantamento->SetChecked(false);
            })
            .Click("B_Visualiza")
            .Do([&paginas, contrato](TCustomForm& f) {
                auto& janela = static_cast<TF_OrdemCompraDetalheRelAdiantamento&>(f);
                paginas = contrato ? janela.ppRelatorioContrato->Pages() : janela.ppRelatorioB->Pages();
            })
            .Click("B_Sair");
        ui.When("TF_Preview").Click("B_Sair");
        janela->ShowModal();
        return paginas;
    }

    // Every text printed under a component name, in page order.
    static std::vector<std::string> Textos(const TRenderedDocument& d, const std::string& nome) {
        std::vector<std::string> textos;
        for (const auto& p : d.pages)
            for (const auto& t : p.texts)
                if (t.name == nome) textos.push_back(t.Text());
        return textos;
    }
    static std::string Texto(const TRenderedDocument& d, const std::string& nome) {
        const auto textos = Textos(d, nome);
        return textos.empty() ? "<nenhum " + nome + ">" : textos.front();
    }
    // Where a component first prints: its page, then its top on the page.
    static std::pair<size_t, double> Posicao(const TRenderedDocument& d, const std::string& nome) {
        for (size_t i = 0; i < d.pages.size(); ++i)
            if (const TPageText* t = d.pages[i].FindByName(nome)) return {i, t->top};
        ADD_FAILURE() << "no " << nome;
        return {0, 0};
    }
    using TLista = std::vector<std::string>;
};

TEST_F(RelatorioAcertoContratoTest, TheContractPricesEachRowFromTheBaseDownToTheSettledValue) {
    // Layout "A" has no statement here yet; the contract prints whatever the layout.
    const TRenderedDocument d = Visualiza({9601, 9602}, 0);
    EXPECT_TRUE(ui.Messages().empty());
    ASSERT_GT(d.PageCount(), 0);
    EXPECT_DOUBLE_EQ(d.pages[0].width, 297.0);
    EXPECT_EQ(Textos(d, "ppDBLOTEContrato"), (TLista{"20 / 1", "21 / 2"}));

    // 300.00 + 2 % + 5.00 = 311.00; less 3 % and 1 % of it: 298.56; 200 @ of it.
    EXPECT_EQ(Textos(d, "ppDBVALOR_BASEContrato"), (TLista{"300,0000", "300,0000", "300,0000"}));
    EXPECT_EQ(Textos(d, "ppDBVALOR_NEGOCIADOContrato"), (TLista{"311,00", "311,00", "300,00"}));
    EXPECT_EQ(Textos(d, "ppDBUNIDADE_BONUS_DESCONTOContrato"), (TLista{"%", "%", "%"}));
    EXPECT_EQ(Textos(d, "ppDBUNIDADE_ACRESCIMO_HABILITACAOContrato"), (TLista{"R$", "R$", "%"}));
    // Range 4 takes 10.00 reais off; the typification 1 % of 300.00.
    EXPECT_EQ(Textos(d, "ppDBDESCONTO_CLASSIFICACAOContrato"), (TLista{"3,00", "3,00", "10,00"}));
    EXPECT_EQ(Textos(d, "ppDBUNIDADE_DESCONTO_CLASSIFICACAOContrato"), (TLista{"%", "%", "R$"}));
    EXPECT_EQ(Textos(d, "ppDBVALOR_ACERTOContrato"), (TLista{"298,56", "298,56", "287,00"}));
    EXPECT_EQ(Textos(d, "ppDBVALOR_TOTALContrato"), (TLista{"0,00", "59.712,00", "22.960,00"}));
    EXPECT_EQ(Textos(d, "ppDBARROBA_MEDIAContrato"), (TLista{"0,00", "20,00", "16,00"}));

    // Each lot sequence nets its own rows: its funrural (1.5 % of the lot's
    // price rows), the fundesa of the settlement not cancelled; the order's
    // advance comes off the first sequence alone.
    EXPECT_EQ(Textos(d, "ppDBGRUPO_VALOR_TOTALContrato"), (TLista{"59.712,00", "22.960,00"}));
    EXPECT_EQ(Textos(d, "ppDBFUNRURALContrato"), (TLista{"895,68", "344,40"}));
    EXPECT_EQ(Textos(d, "ppLabelFundepecContrato"), (TLista{"Fundesa", "FundePec:"}));
    EXPECT_EQ(Textos(d, "ppDBVALOR_FUNDEPECContrato"), (TLista{"10,00", "0,00"}));
    EXPECT_EQ(Textos(d, "ppDBADIANTAMENTOContrato"), (TLista{"100,00", "0,00"}));
    EXPECT_EQ(Textos(d, "ppDBVALOR_LIQUIDOContrato"), (TLista{"58.706,32", "22.615,60"}));
    // Averages weighted by arrobas over each sequence's own rows.
    EXPECT_EQ(Textos(d, "ppDBMEDIA_VALOR_NEGOCIADOContrato"), (TLista{"311,00", "300,00"}));
    EXPECT_EQ(Textos(d, "ppDBMEDIA_VALOR_BASEContrato"), (TLista{"300,00", "300,00"}));
    EXPECT_EQ(Textos(d, "ppDBTOTAL_ARROBAContrato"), (TLista{"20,00", "16,00"}));
    // One receipt averages every row: (200 x 311 + 80 x 300) / 280.
    const TRenderedDocument unico = Visualiza({9601, 9602}, 1);
    EXPECT_EQ(Textos(unico, "ppDBMEDIA_VALOR_NEGOCIADOContrato"), (TLista{"307,86"}));
    EXPECT_EQ(Textos(unico, "ppDBTOTAL_ARROBAContrato"), (TLista{"18,67"}));
}

TEST_F(RelatorioAcertoContratoTest, OneReceiptIsOneGroupWithEachLotsFunruralOnce) {
    const TRenderedDocument d = Visualiza({9601, 9602}, 1);
    EXPECT_EQ(Textos(d, "ppDBLOTEContrato"), (TLista{"20, 21"}));
    EXPECT_EQ(Textos(d, "ppDBGRUPO_VALOR_TOTALContrato"), (TLista{"82.672,00"}));
    EXPECT_EQ(Textos(d, "ppDBFUNRURALContrato"), (TLista{"1.240,08"}));
    // Lot 20's fundesa (10 heads at 1.00) and the advance, once.
    EXPECT_EQ(Textos(d, "ppDBVALOR_FUNDEPECContrato"), (TLista{"10,00"}));
    EXPECT_EQ(Textos(d, "ppDBVALOR_LIQUIDOContrato"), (TLista{"81.321,92"}));
    // Its quality summary covers every lot of the order.
    EXPECT_EQ(Textos(d, "ppDBQualidadeQUALIDADEContrato"), (TLista{"Acabamento escasso", "Acabamento uniforme"}));
    EXPECT_EQ(Textos(d, "ppDBQualidadeMEDIA_PESOContrato"), (TLista{"0,00", "280,00"}));
}

TEST_F(RelatorioAcertoContratoTest, LayoutCReconcilesEveryLotOfTheOrderWhateverTheList) {
    testDb.Exec("UPDATE talpo_pec.parametros SET layout_acerto = 'C' WHERE codigo_empresa = 1");
    const TRenderedDocument d = Visualiza({9603}, 0);
    EXPECT_EQ(Textos(d, "ppDBLOTEContrato"), (TLista{"20 / 1", "21 / 2", "22 / 3"}));
}

TEST_F(RelatorioAcertoContratoTest, AStatementOfOnlyUnweighedRowsAveragesZero) {
    const TRenderedDocument d = Visualiza({9603}, 0);
    EXPECT_EQ(Textos(d, "ppDBLOTEContrato"), (TLista{"22 / 3"}));
    for (const char* media : {"ppDBMEDIA_VALOR_BASEContrato", "ppDBMEDIA_VALOR_BONUS_DESCONTOContrato",
                              "ppDBMEDIA_ACRESCIMO_HABILITACAOContrato", "ppDBMEDIA_VALOR_NEGOCIADOContrato",
                              "ppDBTOTAL_ARROBAContrato", "ppDBARROBA_MEDIAContrato"})
        EXPECT_EQ(Texto(d, media), "0,00") << media;
    EXPECT_EQ(Texto(d, "ppDBVALOR_LIQUIDOContrato"), "-100,00");
}

TEST_F(RelatorioAcertoContratoTest, EachSequencePrintsItsFetalWeighingsAndItsQualityAndAgeSummaries) {
    // Lot 9601's carcasses: two of age 1 (one without side B), one of age 3
    // with side A only, one without age. Three fetal weighings, one reversed.
    testDb.Exec(R"(
INSERT INTO talpo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, sequencia, peso1, peso2) VALUES
  (96011, 9601, 1, 150, 148), (96012, 9601, 2, 160, NULL), (96013, 9601, 3, 140, NULL), (96014, 9601, 4, 155, 150);
INSERT INTO talpo_pec.registro_abate (id_registro_abate, id_lote_abate, id_carcaca_pesagem, sequencia_abate, id_idade)
VALUES (96021, 9601, 96011, 1, 1), (96022, 9601, 96012, 2, 1), (96023, 9601, 96013, 3, 3), (96024, 9601, 96014, 4, NULL);
INSERT INTO talpo_pec.pesagem_feto (id_registro_abate, peso, tara, data_estorno) VALUES
  (96022, 10, NULL, NULL), (96021, 12.5, 0.5, NULL), (96023, 30, 1, '2026-03-11');
)");
    const TRenderedDocument d = Visualiza({9601, 9602}, 0);

    // Sequence 1 has lot 9601's weighings; sequence 2 none (no title, no totals).
    EXPECT_EQ(Textos(d, "ppTituloFetoContrato"), (TLista{"Pesagem Feto"}));
    EXPECT_EQ(Textos(d, "ppDBFetoSEQUENCIA_ABATEContrato"), (TLista{"1", "2"}));
    EXPECT_EQ(Textos(d, "ppDBFetoPESO_BRUTOContrato"), (TLista{"13,000", "10,000"}));
    EXPECT_EQ(Textos(d, "ppDBFetoTOTAL_PESOContrato"), (TLista{"22,500"}));
    EXPECT_EQ(Textos(d, "ppDBFetoTOTAL_PESO_BRUTOContrato"), (TLista{"23,000"}));

    // The unweighed quality shows 0 heads, 0 % and averages of 0.
    EXPECT_EQ(Textos(d, "ppTituloQualidadeContrato").size(), 2u);
    EXPECT_EQ(Textos(d, "ppDBQualidadeQUALIDADEContrato"),
              (TLista{"Acabamento escasso", "Acabamento uniforme", "Acabamento uniforme"}));
    EXPECT_EQ(Textos(d, "ppDBQualidadePERCENTUALContrato"), (TLista{"0", "100", "100"}));
    EXPECT_EQ(Textos(d, "ppDBQualidadeMEDIA_PESOContrato"), (TLista{"0,00", "300,00", "240,00"}));
    EXPECT_EQ(Textos(d, "ppDBQualidadeMEDIA_ARROBAContrato"), (TLista{"0,00", "20,00", "16,00"}));

    // Ages in their order; a missing side counts 0; no age, not counted.
    EXPECT_EQ(Textos(d, "ppTituloIdadeContrato").size(), 2u);
    EXPECT_EQ(Textos(d, "ppDBIdadeIDADEContrato"), (TLista{"Dente de Leite", "4 Dentes"}));
    EXPECT_EQ(Textos(d, "ppDBIdadeQUANTIDADEContrato"), (TLista{"2,0", "1,0"}));
    EXPECT_EQ(Textos(d, "ppDBIdadePESO_LIQUIDOContrato"), (TLista{"458,00", "140,00"}));
    EXPECT_EQ(Textos(d, "ppDBIdadeMEDIA_ARROBAContrato"), (TLista{"15,27", "9,33"}));

    // The group's amounts follow its fetal weighings; the summaries follow them.
    EXPECT_LT(Posicao(d, "ppDBFetoTOTAL_PESOContrato"), Posicao(d, "ppDBVALOR_LIQUIDOContrato"));
    EXPECT_LT(Posicao(d, "ppLabelFundepecContrato"), Posicao(d, "ppTituloQualidadeContrato"));

    // Report B prints the same under its own names.
    testDb.Exec("UPDATE talpo_pec.parametros SET layout_acerto = 'B' WHERE codigo_empresa = 1");
    const TRenderedDocument b = Visualiza({9601, 9602}, 0, false);
    EXPECT_EQ(Textos(b, "ppDBFetoTOTAL_PESOB"), (TLista{"22,500"}));
    EXPECT_EQ(Textos(b, "ppDBQualidadeMEDIA_PESOB"), (TLista{"0,00", "300,00", "240,00"}));
    EXPECT_EQ(Textos(b, "ppDBIdadePESO_LIQUIDOB"), (TLista{"458,00", "140,00"}));
    EXPECT_LT(Posicao(b, "ppDBFetoTOTAL_PESOB"), Posicao(b, "ppDBVALOR_LIQUIDO"));
    EXPECT_LT(Posicao(b, "ppLabelFundepecB"), Posicao(b, "ppTituloQualidadeB"));
}

} // namespace

TEST_F(RelatorioAcertoContratoTest, FundsComeFromTheStandingSettlementsInvoicesAndLayoutCReconcilesTheProducersOnes) {
    // Both settlements have an invoice of 10 heads of species 1; only the
    // standing one's counts. No fundesa, so the fundepec shows.
    testDb.Exec(R"(
UPDATE talpo_pec.parametros SET layout_acerto = 'C' WHERE codigo_empresa = 1;
UPDATE talpo_pec.acerto SET valor_fundesa_cabeca = 0, aliquota_fundepec = 0.5, aliquota_fundeinfra = 1
 WHERE id_acerto IN (9611, 9612);
INSERT INTO talpo_mat.fornecedor (codigo_fornecedor, id_entidade) VALUES (9661, 201);
INSERT INTO talpo_mat.nota_entrada (id_nota_entrada, codigo_empresa, numero_nota) VALUES (9621, 1, '9621'), (9622, 1, '9622');
INSERT INTO talpo_pec.acerto_nota_fiscal (id_acerto, id_nota_entrada) VALUES (9611, 9621), (9612, 9622);
INSERT INTO talpo_pec.item_especie_nota (id_item_especie_nota, id_nota_entrada, id_especie_gado, quantidade,
       valor_unit_pauta_fundepec, valor_unit_pauta_fundeinfra)
VALUES (9671, 9621, 1, 10, 100, 200), (9672, 9622, 1, 10, 1000, 2000);
INSERT INTO talpo_pec.nota_fiscal_produtor (id_ordem_compra_gado, numero_nota, valor) VALUES (9600, 'N1', 80000.00);
)");
    const TRenderedDocument d = Visualiza({9601}, 0);
    EXPECT_EQ(Textos(d, "ppDBLOTEContrato"), (TLista{"20 / 1", "21 / 2", "22 / 3"}));
    // 10 heads at 0.5 % of 100.00 and at 1 % of 200.00.
    EXPECT_EQ(Textos(d, "ppLabelFundepecContrato"), (TLista{"FundePec:", "FundePec:", "FundePec:"}));
    // The order's fund amounts come off the first sequence alone, as its advance.
    EXPECT_EQ(Textos(d, "ppDBVALOR_FUNDEPECContrato"), (TLista{"5,00", "0,00", "0,00"}));
    EXPECT_EQ(Texto(d, "ppLabelFundeinfraContrato"), "FundeInfra");
    EXPECT_EQ(Textos(d, "ppDBVALOR_FUNDEINFRAContrato"), (TLista{"20,00", "0,00", "0,00"}));
    // 59,712.00 - funrural 895.68 - 5.00 - advance 100.00 - 20.00; 22,960.00 - 344.40.
    EXPECT_EQ(Textos(d, "ppDBVALOR_LIQUIDOContrato"), (TLista{"58.691,32", "22.615,60", "0,00"}));
    // The whole order (82,672.00) against the producer's invoice.
    EXPECT_EQ(Texto(d, "ppLabelNotasRecebidasContrato"), "N1");
    EXPECT_EQ(Texto(d, "ppLabelValorNotasRecebidasContrato"), "80.000,00");
    EXPECT_EQ(Textos(d, "ppLabelComplementoDevolucaoContrato"),
              (TLista{"2.672,00 (Complemento)", "2.672,00 (Complemento)", "2.672,00 (Complemento)"}));
    // The sums, the producer-invoice region, then the amounts below it.
    EXPECT_LT(Posicao(d, "ppDBGRUPO_VALOR_TOTALContrato"), Posicao(d, "ppLabelNotasRecebidasContrato"));
    EXPECT_LT(Posicao(d, "ppLabelComplementoDevolucaoContrato"), Posicao(d, "ppDBVALOR_LIQUIDOContrato"));

    testDb.Exec("UPDATE talpo_pec.parametros SET layout_acerto = 'B' WHERE codigo_empresa = 1");
    const TRenderedDocument b = Visualiza({9601}, 0);
    EXPECT_EQ(Textos(b, "ppDBLOTEContrato"), (TLista{"20 / 1"}));
    EXPECT_TRUE(Textos(b, "ppLegendaComplementoDevolucaoContrato").empty());
}
