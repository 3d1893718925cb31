// Settlement statement A against the real server: one statement for the
// selected lots with the order's deductions down to the grand total, in the
// order's currency.

#include "weighing/TF_OrdemCompraDetalheRelAdiantamento.h"

#include "platform/core/Decimal.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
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
#include <string>
#include <utility>
#include <vector>

using namespace platform;
using namespace platform::report;
using relatorioacertoteste::Conta;
using relatorioacertoteste::Texto;
using TJanela = TF_OrdemCompraDetalheRelAdiantamento;

namespace {

// Order 9600 (company 1, dead weight, paid in "DOLAR") has lot 9601 (number
// 20): 10 heads of 3000 kg net at 300.00 the arroba (60,000.00), one rendering
// head and a live-weight row; lot 9602 (number 21): 2 unweighed heads.
// Its settlement advanced 300.00 with 50.00 expenses, a TFSA discount of 10.00
// and a commission of 40.00 - 15.00; a cancelled one had 500.00, 70.00, a TFSA
// of 99.00 and a commission of 1,000.00.
constexpr const char* kPreparo = R"(
UPDATE talpo_pec.parametros SET layout_acerto = 'A', impr_frete_comiss_despesa_gta = 1 WHERE codigo_empresa = 1;
UPDATE talpo_pec.tipificacao_gado SET graxaria = 1 WHERE id_tipificacao_gado = 2;
INSERT INTO talpo_fin.indice (codigo_indice, descricao) VALUES (9, 'DOLAR');
INSERT INTO talpo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_compra, data_abate,
       id_entidade_proprietario, id_propriedade_rural, peso_morto, situacao, codigo_indice)
VALUES (9600, 1, '2026-03-01', '2026-03-10', 201, 301, 1, 'AC', 9);
INSERT INTO talpo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, numero_lote, data, sequencia,
       observacoes_acerto) VALUES (9601, 9600, 1, 20, '2026-03-10', 1, 'Pago à vista'),
                                  (9602, 9600, 1, 21, '2026-03-10', 2, NULL);
INSERT INTO talpo_pec.lote_abate_preco (id_lote_abate, id_especie_gado, id_classificacao_pesagem, id_tipificacao_gado,
       id_qualidade_carcaca, tipo_peso, quantidade, peso, peso_liquido, valor_unitario) VALUES
  (9601, 1, 2, 1, 1, 'Morto', 10, 3100, 3000, 300.00),
  (9601, 1, 2, 2, 1, 'Morto', 1, 150, 150, 100.00),
  (9601, 1, 2, 1, 1, 'Vivo', 5, 2000, 2000, 250.00),
  (9602, 1, 2, 1, 1, 'Morto', 2, 0, 0, 280.00);
INSERT INTO talpo_pec.acerto (id_acerto, id_ordem_compra_gado, cancelado, valor_adiantamento, valor_despesas)
VALUES (9611, 9600, 0, 300.00, 50.00), (9612, 9600, 1, 500.00, 70.00);
INSERT INTO talpo_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (9611, 9601), (9612, 9601);
INSERT INTO talpo_mat.nota_entrada (id_nota_entrada, codigo_empresa, numero_nota, desconto_tfsa)
VALUES (9621, 1, '9621', 10.00), (9622, 1, '9622', 99.00);
INSERT INTO talpo_pec.acerto_nota_fiscal (id_acerto, id_nota_entrada) VALUES (9611, 9621), (9612, 9622);
INSERT INTO talpo_fin.especie_comissao (id_especie_comissao, operacao) VALUES (9631, 'C'), (9632, 'D');
INSERT INTO talpo_ven.conta_corrente_entidade (id_conta_corrente_entidade, id_tipo_entidade, tipo,
       id_especie_comissao, valor, id_acerto)
VALUES (9641, 10, 'CG', 9631, 40.00, 9611), (9642, 10, 'CG', 9632, 15.00, 9611),
       (9643, 10, 'CG', 9631, 1000.00, 9612);
DELETE FROM talpo.clausula_in_all;
)";

// Checks the settlement statements of order 9600 by previewing them through the real window and
// reading the printed texts by component name. kPreparo fills the database copy before each test;
// a test then lists lots for the window's session, opens the window and gives one choice per
// preview. A choice may set controls or change the database, and its effect lasts into the
// following previews of the same window. Most expected amounts can be worked out by hand from the
// rows of kPreparo, so changing a figure there means recalculating them.
class RelatorioAcertoATest : public relatorioacertoteste::JanelaAcertoTeste {
protected:
    // kPreparo ends by emptying clausula_in_all, so each test begins with no lot listed and prints
    // just those it lists itself.
    RelatorioAcertoATest() : JanelaAcertoTeste(kPreparo) {}

    // Previews statement A of the lots listed once per set of choices.
    std::vector<TRenderedDocument> Visualiza(const std::vector<int>& lotes,
                                             const std::vector<relatorioacertoteste::TEscolha>& escolhas) {
        // One window serves all the choices, and the result holds one document per choice, in the
        // same order. NovaJanela adds to the session's lot list without clearing it, so a second
        // call within one test needs the list emptied first.
        janela = NovaJanela(9600, lotes);
        return relatorioacertoteste::Visualiza(ui, janela, escolhas, [](auto& j) { return j.ppRelatorioA; });
    }

    // Null until a test opens a window. Tests that must change the window before it is shown
    // assign this themselves and call relatorioacertoteste::Visualiza directly.
    TJanela* janela = nullptr; // the last one shown, its datasets still open
};

// Calls a static function, so it needs neither window nor database.
TEST(TextoTotalGeral, TheGrandTotalFollowsTheOrdersCurrency) {
    // Dollars keep up to four decimals but at least two: 1234.5678 stays whole and 1234.5 becomes
    // 1.234,50. Guaranis have no decimals, and 1234.5 rounds up to 1.235. The other names, the
    // empty one included, print two decimals and no currency prefix.
    const struct {
        const char* moeda;
        const char* valor;
        const char* esperado;
    } casos[] = {{"DOLAR", "1234.5678", "USD 1.234,5678"}, {"DOLAR", "1234.5", "USD 1.234,50"},
                 {"GUARANI", "1234.5", "GS 1.235"},       {"Real", "1234.5", "1.234,50"},
                 {"", "0", "0,00"}};
    for (const auto& c : casos)
        EXPECT_EQ(TJanela::TextoTotalGeral(c.moeda, Decimal::Parse(c.valor)), c.esperado) << c.moeda << c.valor;
}

TEST(TextoComplementoDevolucao, WhatIsLeftBetweenTheSettlementAndTheProducersInvoices) {
    const struct {
        const char* acerto;
        const char* notas;
        const char* esperado;
    } casos[] = {{"1000.00", "1200.00", "200,00 (Devolução)"},
                 {"1000.00", "0", "1.000,00 (Complemento)"},
                 {"1200.00", "1200.00", "0,00 (Complemento)"}};
    for (const auto& c : casos)
        EXPECT_EQ(TJanela::TextoComplementoDevolucao(Decimal::Parse(c.acerto), Decimal::Parse(c.notas)), c.esperado)
            << c.acerto << " " << c.notas;
}

// Works one statement through from the row's value to the grand total, with a cancelled settlement
// on the same lot whose amounts must stay out of every deduction. The second preview adds the
// rendering head.
TEST_F(RelatorioAcertoATest, OnlyTheSettlementThatStandsDeductsAndPaysCommission) {
    const auto paginas =
        Visualiza({9601}, {[](TJanela&) {}, [](TJanela& j) { j.ckbImprimirGraxaria->SetChecked(true); }});
    // The pages are indexed below, so a missing preview has to stop the test here.
    ASSERT_EQ(paginas.size(), 2u);
    const TRenderedDocument& d = paginas[0];
    // The dead-weight row alone: the rendering head waits for its tick, the live row never prints.
    EXPECT_EQ(Conta(d, "ppDBQUANTIDADE"), 1);
    // The net weight counts, at 15 kg the arroba: 3000 / 15 = 200 arrobas at 300.00. The gross
    // 3100 kg would give 62.000,00.
    EXPECT_EQ(Texto(d, "ppDBTOTAL"), "60.000,00");
    EXPECT_EQ(Texto(d, "ppLabelPecuaristaA"), "João Batista Rezende");
    EXPECT_EQ(Texto(d, "ppLabelLoteA"), "20");
    EXPECT_EQ(Texto(d, "ppLabelTotalGeralA"), "USD 60.000,00");
    EXPECT_EQ(Texto(d, "ppDBVALOR_UNITARIO_MEDIO"), "300,00");
    // The cancelled settlement would raise this to 120,00, and the advance below to 800,00.
    EXPECT_EQ(Texto(d, "ppDBDESPESAS"), "50,00");
    EXPECT_EQ(Texto(d, "ppDBVALOR_ADIANTAMENTO"), "300,00");
    // The entry whose kind has operation 'C' adds and the one with 'D' subtracts: 40.00 - 15.00.
    // The cancelled settlement's 1,000.00 is left out.
    EXPECT_EQ(Texto(d, "ppDBVALOR_COMISSAO"), "25,00");
    // 1.5 % of 60,000.00 plus the standing settlement's TFSA discount.
    EXPECT_EQ(Texto(d, "ppDBVALOR_FUNRURAL"), "910,00");
    EXPECT_EQ(Texto(d, "ppLegendaFundepecA"), "Fundepec");
    // No fund on the order: the amounts read 0, never an empty space.
    EXPECT_EQ(Texto(d, "ppDBVALOR_FUNDEPEC"), "0,00");
    EXPECT_EQ(Texto(d, "ppDBVALOR_FUNDEINFRA"), "0,00");
    // 60,000.00 - 50.00 - 300.00 - 900.00 + 25.00 - 10.00
    EXPECT_EQ(Texto(d, "ppDBVALOR_TOTAL_GERAL"), "58.765,00");
    EXPECT_EQ(Texto(d, "ppDBOBSERVACOES_ACERTO"), "Pago à vista");
    // In Brazil the currency is not named; the company's bonus programme shows, the order takes no part.
    EXPECT_EQ(Conta(d, "ppLegendaMoedaA"), 0);
    // The caption's amount is there but reads zero, as order 9600 has no bonus until a test gives
    // it one.
    EXPECT_EQ(Texto(d, "ppDBBONUS_FIDELIDADE"), "0,00");
    EXPECT_EQ(Conta(d, "ppDBID_IDADE"), 0);

    // The dead-weight row and the rendering head; the live-weight row stays out even with the box
    // ticked.
    EXPECT_EQ(Conta(paginas[1], "ppDBQUANTIDADE"), 2);
    // The rendering head adds 150 / 15 = 10 arrobas at 100.00, that is 1,000.00.
    EXPECT_EQ(Texto(paginas[1], "ppLabelTotalGeralA"), "USD 61.000,00");
    // The rancher's own address, no statement addresses yet: the address and ";".
    EXPECT_EQ(janela->Q_RelatorioA->FieldByName("E_MAIL_PECUARISTA")->AsString(), "joao.rezende@fazenda.com.br;");
}

// The order window's caption shows the individual's rate, but an order whose
// rancher is not charged keeps its v_aliquota_funrural at 0: statement A
// deducts only the standing settlement's TFSA discount. Its due dates are
// those of the listed lots' standing settlements, not the order's payment terms.
TEST_F(RelatorioAcertoATest, WithoutFunruralChargedNoneIsDeductedAndTheDueDatesAreTheListedLotsSettlements) {
    // Three of these dates must not print: 30/05 belongs to the order's payment terms, 30/04 to
    // the cancelled settlement 9612, and 20/04 to settlement 9613, which covers lot 9602 and not
    // the listed 9601. The two of settlement 9611 are inserted latest first, so that the order in
    // print is tested too.
    testDb.Exec(R"(
INSERT INTO talpo_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado, codigo_forma_pagamento, data)
VALUES (9600, 1, '2026-05-30');
INSERT INTO talpo_pec.acerto (id_acerto, id_ordem_compra_gado, cancelado) VALUES (9613, 9600, 0);
INSERT INTO talpo_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (9613, 9602);
INSERT INTO talpo_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, data) VALUES
  (9651, 9611, '2026-04-10'), (9652, 9611, '2026-03-25'), (9653, 9612, '2026-04-30'), (9654, 9613, '2026-04-20');
)");
    // The window is opened here and not through the fixture's Visualiza because NovaJanela sets
    // the rate to 1.5, and the zero has to replace it before the window is shown.
    janela = NovaJanela(9600, {9601});
    janela->v_aliquota_funrural = 0;
    const auto paginas =
        relatorioacertoteste::Visualiza(ui, janela, {[](TJanela&) {}}, [](auto& j) { return j.ppRelatorioA; });
    ASSERT_EQ(paginas.size(), 1u);
    // Nothing comes from the rate; the 10.00 is the TFSA discount, which prints in the same field
    // as the funrural.
    EXPECT_EQ(Texto(paginas[0], "ppDBVALOR_FUNRURAL"), "10,00");
    // 60,000.00 - 50.00 - 300.00 + 25.00 - 10.00
    EXPECT_EQ(Texto(paginas[0], "ppDBVALOR_TOTAL_GERAL"), "59.665,00");
    // Earliest date first, whatever the order of the rows.
    EXPECT_EQ(Texto(paginas[0], "ppDBVENCIMENTO"), "25/03/2026, 10/04/2026");
}

// Changes the company's country and puts the order in the bonus programme, then follows the effect
// on captions, fund and grand total.
TEST_F(RelatorioAcertoATest, AbroadTheCurrencyIsNamedAndAFundesaTakesTheFundepecsPlace) {
    // The order must take part in the programme and the bonus must be tied to the lot. Here the
    // fidelity bonus is 2 % and bonus_peso, which prints as the quality bonus, is 1 %.
    testDb.Exec(R"(
UPDATE talpo_pec.ordem_compra_gado SET participa_programa_bonus = 1 WHERE id_ordem_compra_gado = 9600;
INSERT INTO talpo_pec.bonus_pecuarista (id_bonus_pecuarista, bonus_fidelidade, bonus_peso) VALUES (9651, 2, 1);
INSERT INTO talpo_pec.bonus_pecuarista_lote (id_bonus_pecuarista, id_lote_abate) VALUES (9651, 9601);
)");
    testDb.Exec("UPDATE talpo.config_talpo SET codigo_pais_empresa = 595");
    testDb.Exec("UPDATE talpo_pec.acerto SET valor_fundesa_cabeca = 2.00 WHERE id_acerto = 9611");
    // A different amount on the cancelled settlement shows up if it is counted: 7.00 a head would
    // add 77.00 to the fund.
    testDb.Exec("UPDATE talpo_pec.acerto SET valor_fundesa_cabeca = 7.00 WHERE id_acerto = 9612");
    const auto paginas = Visualiza({9601}, {[](TJanela&) {}});
    ASSERT_EQ(paginas.size(), 1u);
    const TRenderedDocument& d = paginas[0];
    EXPECT_EQ(Texto(d, "ppLegendaMoedaA"), "Moneda:");
    EXPECT_EQ(Texto(d, "ppDBDESCRICAO_MOEDA"), "DOLAR");
    // The lot's 11 dead-weight heads at 2.00.
    EXPECT_EQ(Texto(d, "ppLegendaFundepecA"), "Fundesa");
    // The 11 heads are the 10 of the printed row and the rendering head, which counts for the fund
    // although its row does not print. The 5 heads of the live-weight row do not count.
    EXPECT_EQ(Texto(d, "ppDBVALOR_FUNDEPEC"), "22,00");
    // The bonuses on the value after funrural (59,100.00): 2 % fidelity, 1 % quality.
    EXPECT_EQ(Texto(d, "ppDBBONUS_FIDELIDADE"), "1.182,00");
    // The base is 60,000.00 less the 900.00 of funrural; the TFSA discount of 10.00 does not lower
    // it. So 1 % gives 591.00.
    EXPECT_EQ(Texto(d, "ppDBBONUS_QUALIDADE"), "591,00");
    EXPECT_EQ(Texto(d, "ppDBBONUS_UE"), "0,00");
    // Starts from the 58,765.00 this order gives without fund and bonuses: less 22.00, plus
    // 1,182.00 and 591.00.
    EXPECT_EQ(Texto(d, "ppDBVALOR_TOTAL_GERAL"), "60.516,00");
}

// The lines of a text joined again: a wrapped text reads whole, a cut one does not.
std::string Inteiro(const TRenderedDocument& d, const std::string& nome) {
    // Takes the first page that has the component and, as FindByName returns a single text, one
    // occurrence there.
    for (const auto& p : d.pages)
        if (const TPageText* t = p.FindByName(nome)) {
            // One space goes between lines and none before the first, so "237 - Banco" and
            // "Bradesco S.A." read as one name.
            std::string texto;
            for (const std::string& linha : t->lines) texto += (texto.empty() ? "" : " ") + linha;
            return texto;
        }
    // A missing component gives a text that names it, so the failed comparison tells which one was
    // absent.
    return "<nenhum " + nome + ">";
}

// Looks at the first page alone, and tops grow downwards. A missing component gives -1, which
// compares as above everything printed, so an order check needs a separate check that the
// component is there.
double Topo(const TRenderedDocument& d, const std::string& nome) {
    const TPageText* t = d.pages.at(0).FindByName(nome);
    return t ? t->top : -1;
}

// Five previews of one window, each building on the state the one before it left: box ticked, box
// cleared, payee chosen, accounts deleted with the box ticked, and the same with it cleared.
TEST_F(RelatorioAcertoATest, TheRanchersBankAccountsPrintInOnePlaceWholeAndOnlyWhenThereAreSome) {
    // The two accounts differ in bank, account type and branch digit (the second has none), so the
    // values printed tell which account they come from.
    testDb.Exec(R"(
UPDATE talpo_pec.parametro_ordem_compra_gado SET conta_bancaria_favorecido = 1 WHERE codigo_empresa = 1;
INSERT INTO talpo_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, codigo_banco, agencia,
       digito_agencia, conta, digito_conta, tipo_conta, nome)
VALUES (9681, 201, 237, '1234', '5', '55123', '7', '1', 'João Batista Rezende'),
       (9682, 201, 1, '4321', NULL, '555', '1', '2', 'João Batista Rezende');
)");
    // Runs between two previews and leaves the box as the second choice set it, cleared. The
    // second account is chosen because the first would also be the first of the full list.
    auto escolheFavorecido = [this](TJanela&) {
        testDb.Exec(R"(INSERT INTO talpo_pec.acerto_conta_bancaria (id_ordem_compra_gado, id_conta_corrente_entidade)
                       VALUES (9600, 9682))");
    };
    // The chosen payee goes before the accounts, since its row refers to one of them.
    auto semContas = [this](TJanela& j) {
        testDb.Exec("DELETE FROM talpo_pec.acerto_conta_bancaria; DELETE FROM talpo_fin.conta_corrente_entidade "
                    "WHERE id_entidade = 201");
        j.ckbImprimirContasBancarias->SetChecked(true);
    };
    const auto paginas = Visualiza({9601}, {[](TJanela& j) { j.ckbImprimirContasBancarias->SetChecked(true); },
                                            [](TJanela& j) { j.ckbImprimirContasBancarias->SetChecked(false); },
                                            escolheFavorecido, semContas,
                                            [](TJanela& j) { j.ckbImprimirContasBancarias->SetChecked(false); }});
    ASSERT_EQ(paginas.size(), 5u);
    // Asked for: both accounts in the header, whole, before the column
    // captions; none in the summary.
    const TRenderedDocument& cabecalho = paginas[0];
    // Establishes that the accounts are printed, which the comparison of tops further down relies
    // on.
    EXPECT_EQ(Conta(cabecalho, "ppDBCODIGO_DIGITO_CONTA"), 2);
    EXPECT_EQ(Texto(cabecalho, "ppDBCODIGO_DIGITO_AGENCIA"), "1234-5");
    EXPECT_EQ(Texto(cabecalho, "ppDBCODIGO_DIGITO_CONTA"), "55123-7");
    // The bank's name may wrap in its box, so its lines are joined before comparing.
    EXPECT_EQ(Inteiro(cabecalho, "ppDBBANCO_DESCRICAO"), "237 - Banco Bradesco S.A.");
    EXPECT_EQ(Texto(cabecalho, "ppLegendaContaCorrenteA"), "Conta Corrente:");
    EXPECT_EQ(Texto(cabecalho, "ppLegendaAgenciaA"), "Agência:");
    EXPECT_EQ(Texto(cabecalho, "ppLegendaBancoA"), "Banco:");
    // Together these two place the block: its caption comes below the state's caption, and the
    // account numbers come above the titles of the columns.
    EXPECT_GT(Topo(cabecalho, "ppLegendaContasCabecalhoA"), Topo(cabecalho, "ppLegendaUFA"));
    EXPECT_LT(Topo(cabecalho, "ppDBCODIGO_DIGITO_CONTA"), Topo(cabecalho, "ppTituloESPECIE_PESAGEMA"));
    EXPECT_EQ(Conta(cabecalho, "ppDBFAVORECIDOTodasA"), 0);
    // Not asked for, no payee chosen for the settlement: all of them in the summary, whole.
    EXPECT_EQ(Conta(paginas[1], "ppDBCODIGO_DIGITO_CONTA"), 0);
    // With the box cleared the same two accounts move to the summary, under components of their
    // own whose names end in TodasA.
    EXPECT_EQ(Conta(paginas[1], "ppDBFAVORECIDOTodasA"), 2);
    EXPECT_EQ(Texto(paginas[1], "ppDBTIPO_CONTATodasA"), "Corrente");
    EXPECT_EQ(Inteiro(paginas[1], "ppDBBANCO_DESCRICAOTodasA"), "237 - Banco Bradesco S.A.");
    EXPECT_EQ(Inteiro(paginas[1], "ppDBFAVORECIDOTodasA"), "João Batista Rezende");
    // The settlement's chosen payee account alone.
    EXPECT_EQ(Conta(paginas[2], "ppDBFAVORECIDOTodasA"), 0);
    // The payee's account replaces the full list and has a third set of components, ending in
    // AcertoA. It prints 555 and "Poupança", from account 9682 of type '2'.
    EXPECT_EQ(Conta(paginas[2], "ppDBCONTAAcertoA"), 1);
    EXPECT_EQ(Texto(paginas[2], "ppDBCONTAAcertoA"), "555");
    EXPECT_EQ(Texto(paginas[2], "ppDBTIPO_CONTAAcertoA"), "Poupança");
    // No account at all: no region's captions, in the header or the summary.
    for (const TRenderedDocument* d : {&paginas[3], &paginas[4]})
        for (const char* legenda : {"ppLegendaContasCabecalhoA", "ppLegendaBancoA", "ppLegendaContasTodasA",
                                    "ppTituloBANCO_DESCRICAOTodasA", "ppLegendaContasAcertoA"})
            EXPECT_EQ(Conta(*d, legenda), 0) << legenda;
}

// The summary's captions print whole in their boxes.
TEST_F(RelatorioAcertoATest, TheSummarysCaptionsPrintWhole) {
    const auto paginas = Visualiza({9601}, {[](TJanela&) {}});
    ASSERT_EQ(paginas.size(), 1u);
    // The colons belong to the captions. A caption that is not printed compares as "<nenhum ...>"
    // and fails with its name.
    for (const auto& [nome, legenda] : std::vector<std::pair<const char*, const char*>>{
             {"ppLegendaComissaoA", "Valor Comissão"},
             {"ppLegendaGTAA", "Valor GTA"},
             {"ppLegendaFreteA", "Valor Frete"},
             {"ppLegendaBonusFidelidadeA", "Bônus Fidelidade"},
             {"ppLegendaBonusQualidadeA", "Bônus Qualidade"},
             {"ppLegendaAdiantamentoA", "Adiantamento"},
             {"ppLegendaVencimentoA", "Vencimento(s):"},
             {"ppLegendaEmissaoA", "Emissão:"},
             {"ppLegendaAssessorA", "Assessor Pecuário:"}})
        EXPECT_EQ(Texto(paginas[0], nome), legenda);
}

// Statement B of the same order: the fund amounts of the invoices of the
// settlement that stands, and layout "C"'s reconciliation with the producer's
// own invoices.
TEST_F(RelatorioAcertoATest, LayoutCReconcilesTheProducersInvoicesAndFundsComeFromStandingSettlements) {
    // The live-weight row goes, and the cancelled settlement gets the same fund rates as the
    // standing one but an invoice with tenfold values: counted in, it would turn 5,00 into 55,00
    // and 20,00 into 220,00. Of the two e-mail addresses only the one of type 'PE' is expected on
    // the statement.
    testDb.Exec(R"(
UPDATE talpo_pec.parametros SET layout_acerto = 'C' WHERE codigo_empresa = 1;
DELETE FROM talpo_pec.lote_abate_preco WHERE id_lote_abate = 9601 AND tipo_peso = 'Vivo';
INSERT INTO talpo_mat.fornecedor (codigo_fornecedor, id_entidade) VALUES (9661, 201);
INSERT INTO talpo_ven.entidade_email (id_entidade, e_mail, tipo_mail)
VALUES (201, 'acertos@fazenda.com.br', 'PE'), (201, 'outro@fazenda.com.br', 'NF');
UPDATE talpo_pec.acerto SET aliquota_fundepec = 0.5, aliquota_fundeinfra = 1 WHERE id_acerto IN (9611, 9612);
INSERT INTO talpo_pec.item_especie_nota (id_item_especie_nota, id_nota_entrada, id_especie_gado, quantidade,
       valor_unit_pauta_fundepec, valor_unit_pauta_fundeinfra)
VALUES (9671, 9621, 1, 10, 100, 200), (9672, 9622, 1, 10, 1000, 2000);
)");
    // Enters the producer's invoices after the first preview, so the same window is seen without
    // and with them.
    auto notas = [this](TJanela&) {
        testDb.Exec(R"(INSERT INTO talpo_pec.nota_fiscal_produtor (id_ordem_compra_gado, numero_nota, valor)
                       VALUES (9600, 'N1', 30000.00), (9600, 'N2', 32000.00))");
    };
    // Changes the stored layout while the window is open; the third preview must follow it, so the
    // layout cannot be kept from the first.
    auto layoutB = [this](TJanela&) {
        testDb.Exec("UPDATE talpo_pec.parametros SET layout_acerto = 'B' WHERE codigo_empresa = 1");
    };
    std::vector<TRenderedDocument> paginas;
    {
        // The window is put together by hand: unlike NovaJanela this sets the funrural caption and
        // leaves v_aliquota_funrural as the window has it.
        relatorioacertoteste::ListaLotes(host.get(), {9601});
        janela = CreateComponent<TJanela>(Application, "");
        janela->vORDEM_COMPRA = 9600;
        janela->vFILTRA_LOTE_ABATE = 1;
        janela->CaptionFunrural = "1,50";
        paginas = relatorioacertoteste::Visualiza(ui, janela, {[](TJanela&) {}, notas, layoutB},
                                                  [](auto& j) { return j.ppRelatorioB; });
    }
    ASSERT_EQ(paginas.size(), 3u);
    const TRenderedDocument& semNotas = paginas[0];
    // 10 heads at 0.5 % of 100.00 and at 1 % of 200.00; the cancelled settlement's invoice is left out.
    EXPECT_EQ(Texto(semNotas, "ppDBVALOR_FUNDEPEC"), "5,00");
    EXPECT_EQ(Texto(semNotas, "ppLabelFundeinfraB"), "FundeInfra");
    EXPECT_EQ(Texto(semNotas, "ppDBVALOR_FUNDEINFRA"), "20,00");
    // Lot 20: 60,000.00 - funrural 915.00 - 5.00 - advance 300.00 - 20.00
    EXPECT_EQ(Texto(semNotas, "ppDBVALOR_LIQUIDO"), "58.760,00");
    // "C" takes every lot of the order: the unweighed lot 21 has its own group.
    EXPECT_EQ(Conta(semNotas, "ppDBGRUPO_QUANTIDADE"), 2);
    // With no invoice entered the list is empty and its total zero, so the whole 60,000.00 remains
    // as "Complemento".
    EXPECT_EQ(Texto(semNotas, "ppLabelNotasRecebidasB"), "");
    EXPECT_EQ(Texto(semNotas, "ppLabelValorNotasRecebidasB"), "0,00");
    EXPECT_EQ(Texto(semNotas, "ppLabelComplementoDevolucaoB"), "60.000,00 (Complemento)");
    // The footer names the session's user as the database does, upper-cased.
    const std::string usuario = testDb.Scalar("select upper(session_user)");
    // The component is searched by the start of its name, on all pages, and one match is enough.
    bool rodapeComUsuario = false;
    for (const auto& p : semNotas.pages)
        for (const auto& t : p.texts) rodapeComUsuario |= t.name.rfind("ppDBUSER", 0) == 0 && t.Text() == usuario;
    EXPECT_TRUE(rodapeComUsuario) << usuario;

    // The invoices are named in one text and summed: 30,000.00 + 32,000.00 = 62,000.00, which is
    // 2,000.00 above the settlement and so a "Devolução".
    EXPECT_EQ(Texto(paginas[1], "ppLabelNotasRecebidasB"), "N1, N2");
    EXPECT_EQ(Texto(paginas[1], "ppLabelValorNotasRecebidasB"), "62.000,00");
    EXPECT_EQ(Texto(paginas[1], "ppLabelComplementoDevolucaoB"), "2.000,00 (Devolução)");
    EXPECT_EQ(Texto(paginas[1], "ppLegendaComplementoDevolucaoB"), "Complemento / Devolução: ") << "whole";

    // Layout "B" has no reconciliation and keeps to the listed lot, so the group of lot 21 is gone
    // too.
    EXPECT_EQ(Conta(paginas[2], "ppLegendaComplementoDevolucaoB"), 0);
    EXPECT_EQ(Conta(paginas[2], "ppDBGRUPO_QUANTIDADE"), 1);
    // Read from the dataset after the window has closed, so it holds the data of the last preview.
    // The rancher's own address comes first, then the 'PE' one after the semicolon.
    EXPECT_EQ(janela->Q_RelatorioB->FieldByName("E_MAIL_PECUARISTA")->AsString(),
              "joao.rezende@fazenda.com.br;acertos@fazenda.com.br");
    EXPECT_EQ(janela->Q_RelatorioB->FieldByName("NOME_FANTASIA_EMPRESA")->AsString(), "Frigo Taquari");
}

// Lot 9602 has a price of 280.00 but no weight, so value and arrobas are both zero and the average
// has nothing to divide by.
TEST_F(RelatorioAcertoATest, UnweighedHeadsGiveAnAverageOfZeroAndTheAdvanceFollowsTheTick) {
    const auto paginas = Visualiza({9602}, {[](TJanela& j) { j.ckbInformaValorAdiantamento->SetChecked(false); },
                                            [](TJanela& j) {
                                                j.ckbInformaValorAdiantamento->SetChecked(true);
                                                // Zero is a value in its own right: with the box
                                                // ticked it replaces the stored advance and does not
                                                // fall back to it.
                                                j.edtValorAdiantamento->SetValue(0);
                                            }});
    ASSERT_EQ(paginas.size(), 2u);
    // A row without weight still prints, as its heads count.
    EXPECT_EQ(Conta(paginas[0], "ppDBQUANTIDADE"), 1);
    EXPECT_EQ(Texto(paginas[0], "ppDBVALOR_UNITARIO_MEDIO"), "0,00");
    EXPECT_EQ(Texto(paginas[0], "ppLabelTotalGeralA"), "USD 0,00");
    // Settlement 9611 is tied to lot 9601 only, yet its advance shows on the statement of lot
    // 9602: the advance goes by the order.
    EXPECT_EQ(Texto(paginas[0], "ppDBVALOR_ADIANTAMENTO"), "300,00");
    EXPECT_EQ(Texto(paginas[1], "ppDBVALOR_ADIANTAMENTO"), "0,00");
}

} // namespace

// Opens two windows in turn, first on both lots and then on 9602 alone, to show that the fetal
// weighings are those of the smallest lot listed.
TEST_F(RelatorioAcertoATest, TheSmallestListedLotsFetalWeighingsPrintInTheSummary) {
    // Two fetal weighings of lot 9601 and a reversed one; lot 9602 has none.
    testDb.Exec(R"(
INSERT INTO talpo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, sequencia, peso1, peso2) VALUES
  (96011, 9601, 1, 150, 148), (96012, 9601, 2, 160, NULL), (96013, 9601, 3, 140, NULL);
INSERT INTO talpo_pec.registro_abate (id_registro_abate, id_lote_abate, id_carcaca_pesagem, sequencia_abate)
VALUES (96021, 9601, 96011, 1), (96022, 9601, 96012, 2), (96023, 9601, 96013, 3);
INSERT INTO talpo_pec.pesagem_feto (id_registro_abate, peso, tara, data_estorno) VALUES
  (96022, 10, NULL, NULL), (96021, 12.5, 0.5, NULL), (96023, 30, 1, '2026-03-11');
)");
    const auto ambos = Visualiza({9601, 9602}, {[](TJanela&) {}});
    ASSERT_EQ(ambos.size(), 1u);
    const TRenderedDocument& d = ambos[0];
    EXPECT_EQ(Texto(d, "ppTituloFetoA"), "Pesagem Feto");
    // The reversed weighing, the one with a date in data_estorno, is left out.
    EXPECT_EQ(Conta(d, "ppDBFetoSEQUENCIA_ABATEA"), 2);
    // 10 + 12.5; the reversed 30 would make it 52,500.
    EXPECT_EQ(Texto(d, "ppDBFetoTOTAL_PESOA"), "22,500");
    // The gross weight adds the tare, and a null tare counts as zero: 10 + (12.5 + 0.5).
    EXPECT_EQ(Texto(d, "ppDBFetoTOTAL_PESO_BRUTOA"), "23,000");
    EXPECT_EQ(Texto(d, "ppLegendaTotalGeralA"), "Total Geral");

    // The list still holds both lots for this session. Without emptying it 9601 would remain the
    // smallest, and its weighings would print again.
    testDb.Exec("DELETE FROM talpo.clausula_in_all");
    const auto semFetos = Visualiza({9602}, {[](TJanela&) {}});
    ASSERT_EQ(semFetos.size(), 1u);
    // Without weighings the title goes as well as the totals, so no empty block is left in the
    // summary.
    EXPECT_EQ(Conta(semFetos[0], "ppTituloFetoA"), 0);
    EXPECT_EQ(Conta(semFetos[0], "ppDBFetoTOTAL_PESOA"), 0);
}
