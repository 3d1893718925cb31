// The settlement statement window against the real server: the advance and
// rendering choices, the rows and amounts of the statement per lot sequence or
// as one receipt, and which report a layout opens.

#include "weighing/TF_OrdemCompraDetalheRelAdiantamento.h"

#include "platform/data/Database.h"
#include "platform/report/Report.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "platform/ui/StdCtrls.h"
#include "tests/support/TestDatabase.h"
#include "tests/weighing/PaginasRelatorioAcerto.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <functional>

using namespace platform;
using namespace platform::report;
using relatorioacertoteste::Conta;
using relatorioacertoteste::Texto;
using TRelatorio = TF_OrdemCompraDetalheRelAdiantamento::TRelatorioAcerto;

namespace {

// Order 9500 (company 1, dead weight) has lot 9501 (number 10, sequence 1):
// 10 heads of 3000 kg at 300.00 and one rendering head of 150 kg at 100.00;
// and lot 9502 (number 11, sequence 2), an unweighed row of 0 heads at 280.00.
// Its settlement advanced 300.00; a cancelled one 500.00.
constexpr const char* kPreparo = R"(
UPDATE talpo_pec.parametros SET layout_acerto = 'B' WHERE codigo_empresa = 1;
UPDATE talpo_pec.tipificacao_gado SET graxaria = 1 WHERE id_tipificacao_gado = 2;
INSERT INTO talpo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_compra, data_abate,
       id_entidade_proprietario, id_propriedade_rural, peso_morto, situacao)
VALUES (9500, 1, '2026-03-01', '2026-03-10', 201, 301, 1, 'AC');
INSERT INTO talpo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, numero_lote, data, sequencia,
       observacoes_acerto) VALUES (9501, 9500, 1, 10, '2026-03-10', 1, 'Pago em duas vezes'),
                                  (9502, 9500, 1, 11, '2026-03-10', 2, NULL);
INSERT INTO talpo_pec.lote_abate_preco (id_lote_abate, id_especie_gado, id_classificacao_pesagem, id_tipificacao_gado,
       id_qualidade_carcaca, tipo_peso, quantidade, peso, peso_liquido, valor_unitario) VALUES
  (9501, 1, 2, 1, 1, 'Morto', 10, 3000, 3000, 300.00),
  (9501, 1, 2, 2, 1, 'Morto', 1, 150, 150, 100.00),
  (9502, 1, 2, 1, 1, 'Morto', 0, 0, 0, 280.00);
INSERT INTO talpo_pec.acerto (id_acerto, id_ordem_compra_gado, cancelado, valor_adiantamento)
VALUES (9511, 9500, 0, 300.00), (9512, 9500, 1, 500.00);
INSERT INTO talpo_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (9511, 9501), (9512, 9501);
DELETE FROM talpo.clausula_in_all;
)";

// Each test starts from the layout B order that kPreparo inserts, then changes the settlement or
// layout rows it is about before a window opens. The amounts expected below are worked from those
// rows at 15 kg an arroba, with a funrural of 1.5 % unless the settlement carries its own rate.
class RelatorioAcertoTest : public relatorioacertoteste::JanelaAcertoTeste {
protected:
    RelatorioAcertoTest() : JanelaAcertoTeste(kPreparo) {}

    // Shows the window for the lots listed; `escolhas` sets its controls before
    // each preview in turn; returns the pages of each preview.
    std::vector<TRenderedDocument> Visualiza(const std::vector<int>& lotes, double reciboUnico,
                                             const std::vector<relatorioacertoteste::TEscolha>& escolhas) {
        // The preview count equals the number of entries in `escolhas`, and all of them run on
        // this one window, so a choice made for one preview is still set for the next. Pages are
        // read from ppRelatorioB alone, so a test that goes through here needs a layout that opens
        // report B.
        auto* janela = NovaJanela(9500, lotes);
        janela->vIMPRIME_RECIBO_UNICO = reciboUnico;
        return relatorioacertoteste::Visualiza(ui, janela, escolhas, [](auto& j) { return j.ppRelatorioB; });
    }
};

// Checks the two static rules without a window or a database. A contract wins over any layout,
// even an empty one. Without it "A" must match exactly, since "A1" gives no report, while "C" also
// matches with a suffix, as "Cx" gives report B.
TEST(RelatorioEscolhido, OneRuleChoosesTheReportAndReadsTheFunruralCaption) {
    const struct {
        bool contrato;
        const char* layout;
        TRelatorio esperado;
    } casos[] = {{true, "A", TRelatorio::Contrato}, {true, "", TRelatorio::Contrato}, {false, "A", TRelatorio::A},
                 {false, "A1", TRelatorio::Nenhum},   {false, "B", TRelatorio::B},      {false, "C", TRelatorio::B},
                 {false, "Cx", TRelatorio::B},        {false, "", TRelatorio::Nenhum},  {false, "D", TRelatorio::Nenhum}};
    // The layout is streamed into the failure message because a loop would otherwise not tell
    // which case broke.
    for (const auto& c : casos)
        EXPECT_EQ(TF_OrdemCompraDetalheRelAdiantamento::RelatorioEscolhido(c.contrato, c.layout), c.esperado)
            << c.layout;
    // The caption is read with a decimal comma and blanks around it are ignored. Text that does
    // not parse this way, such as a decimal point with a percent sign or an empty caption, gives a
    // rate of 0 instead of an exception.
    EXPECT_DOUBLE_EQ(TF_OrdemCompraDetalheRelAdiantamento::AliquotaDaLegenda(" 1,50 "), 1.5);
    EXPECT_DOUBLE_EQ(TF_OrdemCompraDetalheRelAdiantamento::AliquotaDaLegenda("1.5 %"), 0.0);
    EXPECT_DOUBLE_EQ(TF_OrdemCompraDetalheRelAdiantamento::AliquotaDaLegenda(""), 0.0);
}

TEST_F(RelatorioAcertoTest, RenderingRowsFollowTheTickBetweenTwoPreviewsOfTheListedLot) {
    // No advance is negative, so -1 left here would show that the first choice never ran.
    double adiantamentoMostrado = -1;
    const auto paginas = Visualiza({9501}, 0,
                                   {[&](TF_OrdemCompraDetalheRelAdiantamento& j) {
                                        adiantamentoMostrado = j.edtValorAdiantamento->Value();
                                    },
                                    [](TF_OrdemCompraDetalheRelAdiantamento& j) { j.ckbImprimirGraxaria->SetChecked(true); }});
    // Only the settlement that was not cancelled advanced money.
    EXPECT_DOUBLE_EQ(adiantamentoMostrado, 300.0);
    // Stops the test before the indexing below if a preview is lacking.
    ASSERT_EQ(paginas.size(), 2u);

    // With the rendering row left out only the cattle row prints: 3000 kg / 15 = 200 arrobas, at
    // 300.00 each 60,000.00, and 200 / 10 heads = 20 arrobas on average.
    const TRenderedDocument& sem = paginas[0];
    EXPECT_EQ(Conta(sem, "ppDBQUANTIDADE"), 1);
    EXPECT_EQ(Texto(sem, "ppDBLOTE"), "10 / 1");
    EXPECT_EQ(Texto(sem, "ppDBARROBA"), "200,00");
    EXPECT_EQ(Texto(sem, "ppDBVALOR_TOTAL"), "60.000,00");
    EXPECT_EQ(Texto(sem, "ppDBARROBA_MEDIA"), "20,00");
    // Funrural counts every dead-weight row of the lot: 61,000.00 x 1.5 %.
    EXPECT_EQ(Texto(sem, "ppDBFUNRURAL"), "915,00");
    EXPECT_EQ(Texto(sem, "ppDBADIANTAMENTO"), "300,00");
    // 60,000.00 - 915.00 - 300.00. The funrural still includes the 1,000.00 of the rendering row
    // that is not printed.
    EXPECT_EQ(Texto(sem, "ppDBVALOR_LIQUIDO"), "58.785,00");
    EXPECT_EQ(Texto(sem, "ppLabelFundepecB"), "FundePec:");
    EXPECT_EQ(Texto(sem, "ppDBOBSERVACAO"), "Pago em duas vezes");

    // The tick adds the rendering row: 150 kg / 15 = 10 arrobas at 100.00, so the group rises by
    // one head and 1,000.00.
    const TRenderedDocument& com = paginas[1];
    EXPECT_EQ(Conta(com, "ppDBQUANTIDADE"), 2);
    EXPECT_EQ(Texto(com, "ppDBGRUPO_QUANTIDADE"), "11,0");
    EXPECT_EQ(Texto(com, "ppDBGRUPO_VALOR_TOTAL"), "61.000,00");
    // 61,000.00 - 915.00 - 300.00. The net rises by the full 1,000.00 because the funrural already
    // counted that row.
    EXPECT_EQ(Texto(com, "ppDBVALOR_LIQUIDO"), "59.785,00");
}

TEST_F(RelatorioAcertoTest, TheAdvanceTypedOnlyWhileTickedAndUnweighedRowsGiveZeroAverages) {
    const auto paginas =
        Visualiza({9501, 9502}, 0,
                  {[](TF_OrdemCompraDetalheRelAdiantamento& j) { j.ckbInformaValorAdiantamento->SetChecked(false); },
                   [](TF_OrdemCompraDetalheRelAdiantamento& j) {
                       j.ckbInformaValorAdiantamento->SetChecked(true);
                       // A typed zero is an advance of its own and must not fall back to the
                       // settlement's 300.00.
                       j.edtValorAdiantamento->SetValue(0);
                   }});
    ASSERT_EQ(paginas.size(), 2u);
    // Unticked: the settlements' own advance, whatever the edit said.
    EXPECT_EQ(Texto(paginas[0], "ppDBADIANTAMENTO"), "300,00");
    // One heading for each lot sequence, as the lots are not joined in one receipt.
    EXPECT_EQ(Conta(paginas[0], "ppDBLOTE"), 2);
    EXPECT_EQ(Texto(paginas[1], "ppDBADIANTAMENTO"), "0,00");
    // Lot 11's row of no heads and no weight prints, with averages of 0.
    bool linhaSemPeso = false;
    // Searches all pages, because lot 11's group follows lot 10's and need not be on the first
    // one.
    for (const auto& p : paginas[1].pages)
        for (const auto& t : p.texts) linhaSemPeso |= t.name == "ppDBLOTE" && t.Text() == "11 / 2";
    EXPECT_TRUE(linhaSemPeso);
}

TEST_F(RelatorioAcertoTest, OneReceiptPrintsOneGroupWithEachLotsFunruralOnce) {
    // The settlement's own 2 % must replace the 1.5 % that would give 915.00.
    testDb.Exec("UPDATE talpo_pec.acerto SET aliquota_funrural = 2, valor_funrural = 1220 WHERE id_acerto = 9511");
    const auto paginas = Visualiza({9501, 9502}, 1, {[](TF_OrdemCompraDetalheRelAdiantamento&) {}});
    ASSERT_EQ(paginas.size(), 1u);
    const TRenderedDocument& d = paginas[0];
    EXPECT_EQ(Conta(d, "ppDBGRUPO_QUANTIDADE"), 1);
    // Lot 10's cattle row and lot 11's empty row; the rendering row stays out because its box is
    // not ticked.
    EXPECT_EQ(Conta(d, "ppDBQUANTIDADE"), 2);
    EXPECT_EQ(Conta(d, "ppDBLOTE"), 1);
    // The receipt names both lots.
    EXPECT_EQ(Texto(d, "ppDBLOTE"), "10, 11");
    // Lot 10 at the settlement's 2 % (61,000.00), lot 11 (no weight) 0, each once.
    EXPECT_EQ(Texto(d, "ppDBFUNRURAL"), "1.220,00");
    // 60,000.00 printed - 1,220.00 funrural - 300.00 advance.
    EXPECT_EQ(Texto(d, "ppDBVALOR_LIQUIDO"), "58.480,00");
}

TEST_F(RelatorioAcertoTest, AFundesaOfTheLotsSettlementRelabelsTheFundepec) {
    // The cancelled settlement's rate is left out.
    testDb.Exec("UPDATE talpo_pec.acerto SET valor_fundesa_cabeca = 2.00 WHERE id_acerto = 9511");
    // Counting this rate too would give 11 x 9.00 = 99.00 instead of 22.00.
    testDb.Exec("UPDATE talpo_pec.acerto SET valor_fundesa_cabeca = 7.00 WHERE id_acerto = 9512");
    const auto paginas = Visualiza({9501}, 0, {[](TF_OrdemCompraDetalheRelAdiantamento&) {}});
    ASSERT_EQ(paginas.size(), 1u);
    // 11 dead-weight heads at 2.00.
    EXPECT_EQ(Texto(paginas[0], "ppLabelFundepecB"), "Fundesa");
    // The rendering head is charged although its row is not printed; the printed heads alone would
    // give 20,00.
    EXPECT_EQ(Texto(paginas[0], "ppDBVALOR_FUNDEPEC"), "22,00");
    // 60,000.00 - 915.00 - 300.00 - 22.00.
    EXPECT_EQ(Texto(paginas[0], "ppDBVALOR_LIQUIDO"), "58.763,00");
}

TEST_F(RelatorioAcertoTest, LayoutsWithoutThisReportPreviewNothing) {
    testDb.Exec("UPDATE talpo_pec.parametros SET layout_acerto = 'A1' WHERE codigo_empresa = 1");
    const auto paginas = [&] {
        // The clicks are scripted before ShowModal, which returns only once the window is closed.
        ui.When("F_OrdemCompraDetalheRelAdiantamento").Click("B_Visualiza").Click("B_Sair");
        auto* janela = CreateComponent<TF_OrdemCompraDetalheRelAdiantamento>(Application, "");
        janela->vORDEM_COMPRA = 9500;
        janela->ShowModal();
        return janela->ppRelatorioB->Pages().PageCount();
    }();
    // A layout with no report is passed over silently: no pages and no message to the user.
    EXPECT_EQ(paginas, 0);
    EXPECT_TRUE(ui.Messages().empty());
}

} // namespace
