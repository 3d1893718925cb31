// Settlement statements A and B over one and two lots against the real server:
// what they print for the order (funrural, advance, expenses, fundesa,
// commission, freight, GTA) is the settlement's, each amount once, and the
// printed lines add up to the statement's total or to each group's net value.

#include "weighing/TF_OrdemCompraDetalheRelAdiantamento.h"

#include "platform/core/Decimal.h"
#include "platform/report/Report.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "tests/support/TestDatabase.h"
#include "tests/weighing/PaginasRelatorioAcerto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using namespace platform::report;
using relatorioacertoteste::Conta;
using relatorioacertoteste::Texto;
using TJanela = TF_OrdemCompraDetalheRelAdiantamento;

namespace {

// Order 9700 (company 1, dead weight, bought per arroba, funrural printed and
// deducted, GTA, commission and freight printed) has lots 9701 (number 11,
// sequence 1) and 9702 (number 12, sequence 2). Its one settlement 9711
// advanced 1,000.00 with 85.00 expenses, funrural at 1.5 % and a fundesa of
// 1.50 a head; it carries a commission of 40.00 - 15.00, and the order's
// reception a GTA of 30.00 and a freight of 120.00. Each case adds the price
// rows and the settlement's lots; the settlement's funrural is its lots' value
// at 1.5 % rounded once, as the settlement computes it.
constexpr const char* kPreparo = R"(
UPDATE talpo_pec.parametros SET layout_acerto = 'A', imprime_inss = 1, impr_frete_comiss_despesa_gta = 1
 WHERE codigo_empresa = 1;
UPDATE talpo_pec.parametro_ordem_compra_gado SET unidade_compra = 'A' WHERE codigo_empresa = 1;
INSERT INTO talpo_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_compra, data_abate,
       id_entidade_proprietario, id_propriedade_rural, peso_morto, situacao)
VALUES (9700, 1, '2026-03-01', '2026-03-10', 201, 301, 1, 'AC');
INSERT INTO talpo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, codigo_empresa, numero_lote, data, sequencia)
VALUES (9701, 9700, 1, 11, '2026-03-10', 1), (9702, 9700, 1, 12, '2026-03-10', 2);
INSERT INTO talpo_pec.acerto (id_acerto, id_ordem_compra_gado, cancelado, valor_adiantamento, valor_despesas,
       aliquota_funrural, valor_fundesa_cabeca) VALUES (9711, 9700, 0, 1000.00, 85.00, 1.5, 1.50);
INSERT INTO talpo_fin.especie_comissao (id_especie_comissao, operacao) VALUES (9731, 'C'), (9732, 'D');
INSERT INTO talpo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) VALUES (9741, 9700);
INSERT INTO talpo_pec.gta (id_gta, id_recebimento_gado, valor_gta) VALUES (9751, 9741, 30.00);
INSERT INTO talpo_ven.conta_corrente_entidade (id_conta_corrente_entidade, id_tipo_entidade, tipo,
       id_especie_comissao, valor, id_acerto, id_recebimento_gado, documento)
VALUES (9761, 10, 'CG', 9731, 40.00, 9711, NULL, NULL), (9762, 10, 'CG', 9732, 15.00, 9711, NULL, NULL),
       (9763, 7, 'FG', 9731, 120.00, NULL, 9741, '9741');
DELETE FROM talpo.clausula_in_all;
)";

// Price rows: lot, heads, net kg, price per arroba, quality.
// Lot 11: 30 heads of 610.351 kg at 300.00 (12,207.02); lot 12 alike with 80
// heads, or of another quality: 80 heads of 1,000 kg at 290.00 (19,333.33).
const char* const kDoisLotesIguais = "(9701, 30, 610.351, 300.00, 1), (9702, 80, 610.351, 300.00, 1)";
const char* const kDoisLotesDiferentes = "(9701, 30, 610.351, 300.00, 1), (9702, 80, 1000, 290.00, 2)";
// Lot 11 alone with two price rows: 20 heads as above and 10 of 300 kg at 280.00.
const char* const kUmLoteDuasLinhas = "(9701, 20, 610.351, 300.00, 1), (9701, 10, 300, 280.00, 2)";

// A text as the statements print amounts ("1.234,56", "(1,00)", "-1,00");
// an amount not printed counts 0.
Decimal Valor(const std::string& texto) {
    if (texto.rfind("<nenhum", 0) == 0 || texto.empty()) return Decimal(0);
    std::string numero;
    bool negativo = false;
    for (char c : texto) {
        if (c == '(' || c == '-') negativo = true;
        else if (c == ',') numero += '.';
        else if (c >= '0' && c <= '9') numero += c;
    }
    const Decimal valor = Decimal::Parse(numero);
    return negativo ? -valor : valor;
}

Decimal Valor(const TRenderedDocument& d, const std::string& nome) { return Valor(Texto(d, nome)); }

// Every amount printed under a component name, in page order.
std::vector<Decimal> Valores(const TRenderedDocument& d, const std::string& nome) {
    std::vector<Decimal> valores;
    for (const auto& p : d.pages)
        for (const auto& t : p.texts)
            if (t.name == nome) valores.push_back(Valor(t.Text()));
    return valores;
}

std::string Em2(const Decimal& d) { return d.Round(2).ToString(); }

class ValoresAcertoTest : public relatorioacertoteste::JanelaAcertoTeste {
protected:
    ValoresAcertoTest() : JanelaAcertoTeste(kPreparo) {}

    // The case's price rows, its lots in the settlement, and the settlement's
    // funrural: its lots' value at its rate, rounded once.
    void Prepara(const char* precos, const std::vector<int>& lotes) {
        std::string sql = R"(INSERT INTO talpo_pec.lote_abate_preco (id_lote_abate, id_especie_gado,
       id_classificacao_pesagem, id_tipificacao_gado, tipo_peso, quantidade, peso, peso_liquido, valor_unitario,
       id_qualidade_carcaca) SELECT v.lote, 1, 2, 1, 'Morto', v.cabecas, v.kg, v.kg, v.preco, v.qualidade
  FROM (VALUES )" + std::string(precos) + R"() v(lote, cabecas, kg, preco, qualidade);)";
        for (int lote : lotes)
            sql += "INSERT INTO talpo_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (9711, " +
                   std::to_string(lote) + ");";
        sql += R"(UPDATE talpo_pec.acerto a SET valor_funrural =
  (SELECT round(sum(p.peso_liquido * p.valor_unitario / 15) * a.aliquota_funrural / 100, 2)
     FROM talpo_pec.lote_abate_preco p JOIN talpo_pec.acerto_lote al ON al.id_lote_abate = p.id_lote_abate
    WHERE al.id_acerto = a.id_acerto) WHERE a.id_acerto = 9711;)";
        testDb.Exec(sql);
    }

    Decimal DoAcerto(const std::string& coluna) {
        return Decimal::Parse(testDb.Scalar("SELECT " + coluna + " FROM talpo_pec.acerto WHERE id_acerto = 9711"));
    }

    TRenderedDocument Visualiza(const std::vector<int>& lotes, double reciboUnico,
                                TReport* (*relatorio)(TJanela&)) {
        TJanela* janela = NovaJanela(9700, lotes);
        janela->vIMPRIME_RECIBO_UNICO = reciboUnico;
        return relatorioacertoteste::Visualiza(ui, janela, {[](TJanela&) {}}, relatorio).at(0);
    }
};

TEST_F(ValoresAcertoTest, StatementAPrintsTheSettlementsAmountsOnceAndTheyAddUpToTheTotal) {
    const struct {
        const char* caso;
        const char* precos;
        std::vector<int> lotes;
        int linhas;        // the statement's lines
        const char* cabecas; // the lots' heads, which pay the fundesa
    } casos[] = {
        {"two alike lots merged into one line", kDoisLotesIguais, {9701, 9702}, 1, "110"},
        {"two different lots", kDoisLotesDiferentes, {9701, 9702}, 2, "110"},
        {"one lot with two price rows", kUmLoteDuasLinhas, {9701}, 2, "30"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        testDb.Exec("DELETE FROM talpo_pec.lote_abate_preco WHERE id_lote_abate IN (9701, 9702);"
                    "DELETE FROM talpo_pec.acerto_lote WHERE id_acerto = 9711; DELETE FROM talpo.clausula_in_all");
        Prepara(c.precos, c.lotes);
        const TRenderedDocument d = Visualiza(c.lotes, 0, [](TJanela& j) { return j.ppRelatorioA; });
        EXPECT_EQ(Conta(d, "ppDBQUANTIDADE"), c.linhas);

        // The settlement's own amounts, each once.
        EXPECT_EQ(Em2(Valor(d, "ppDBVALOR_FUNRURAL")), Em2(DoAcerto("valor_funrural")));
        EXPECT_EQ(Em2(Valor(d, "ppDBVALOR_ADIANTAMENTO")), "1000.00");
        EXPECT_EQ(Em2(Valor(d, "ppDBDESPESAS")), "85.00");
        EXPECT_EQ(Texto(d, "ppLegendaFundepecA"), "Fundesa");
        EXPECT_EQ(Em2(Valor(d, "ppDBVALOR_FUNDEPEC")), Em2(Decimal::Parse(c.cabecas) * Decimal::Parse("1.5")));
        EXPECT_EQ(Em2(Valor(d, "ppDBVALOR_COMISSAO")), "25.00");
        EXPECT_EQ(Em2(Valor(d, "ppDBVALOR_GTA")), "30.00");
        EXPECT_EQ(Em2(Valor(d, "ppDBVALOR_FRETE")), "120.00");

        // The printed lines add up to "Total Geral".
        Decimal soma = Valor(d, "ppLabelTotalGeralA");
        for (const char* deducao : {"ppDBDESPESAS", "ppDBVALOR_ADIANTAMENTO", "ppDBVALOR_IRRF", "ppDBVALOR_CSLL",
                                    "ppDBVALOR_FUNRURAL", "ppDBVALOR_FUNDEPEC", "ppDBVALOR_FUNDEINFRA"})
            soma -= Valor(d, deducao);
        for (const char* adicao : {"ppDBBONUS_FIDELIDADE", "ppDBBONUS_UE", "ppDBBONUS_QUALIDADE", "ppDBVALOR_GTA",
                                   "ppDBVALOR_COMISSAO", "ppDBVALOR_FRETE"})
            soma += Valor(d, adicao);
        EXPECT_EQ(Em2(Valor(d, "ppDBVALOR_TOTAL_GERAL")), Em2(soma));
    }
}

// The order of two alike lots of 12,207.02 each, its settlement's funrural
// 366.21 (1.5 % of 24,414.04), without fundesa, commission, freight or GTA.
TEST_F(ValoresAcertoTest, StatementAOfTwoAlikeLotsOwesTheFunruralOfBoth) {
    testDb.Exec("UPDATE talpo_pec.parametros SET impr_frete_comiss_despesa_gta = 0 WHERE codigo_empresa = 1;"
                "UPDATE talpo_pec.acerto SET valor_fundesa_cabeca = 0 WHERE id_acerto = 9711");
    Prepara(kDoisLotesIguais, {9701, 9702});
    const TRenderedDocument d = Visualiza({9701, 9702}, 0, [](TJanela& j) { return j.ppRelatorioA; });
    EXPECT_EQ(Conta(d, "ppDBQUANTIDADE"), 1);
    EXPECT_EQ(Texto(d, "ppDBQUANTIDADE"), "110,0");
    EXPECT_EQ(Texto(d, "ppLabelTotalGeralA"), "24.414,04");
    EXPECT_EQ(Texto(d, "ppDBVALOR_FUNRURAL"), "366,21");
    EXPECT_EQ(Texto(d, "ppDBVALOR_ADIANTAMENTO"), "1.000,00");
    EXPECT_EQ(Texto(d, "ppDBDESPESAS"), "85,00");
    EXPECT_EQ(Texto(d, "ppDBVALOR_TOTAL_GERAL"), "22.962,83");
    EXPECT_EQ(Conta(d, "ppDBVALOR_COMISSAO"), 0);
}

// Statement B: one group per lot sequence, or one for all with a single
// receipt. Each group nets its own lines; together the groups deduct the
// settlement's funrural, advance and fundesa once.
TEST_F(ValoresAcertoTest, StatementBDeductsTheSettlementsAmountsOnceOverItsGroups) {
    const struct {
        const char* caso;
        const char* precos;
        std::vector<int> lotes;
        double reciboUnico;
        std::vector<std::string> lote;       // "Lote / Sequencia:" of each group
        std::vector<std::string> arrobaMedia; // each group's own average arrobas a head
        std::vector<std::string> fundesa;     // each group's heads at 1.50
    } casos[] = {
        {"one lot", kDoisLotesIguais, {9701}, 0, {"11 / 1"}, {"1,36"}, {"45,00"}},
        {"two lots with distinct lines", kDoisLotesDiferentes, {9701, 9702}, 0, {"11 / 1", "12 / 2"},
         {"1,36", "0,83"}, {"45,00", "120,00"}},
        {"two lots whose lines are alike", kDoisLotesIguais, {9701, 9702}, 0, {"11 / 1", "12 / 2"},
         {"1,36", "0,51"}, {"45,00", "120,00"}},
        {"one receipt of two lots", kDoisLotesIguais, {9701, 9702}, 1, {"11, 12"}, {"0,74"}, {"165,00"}},
    };
    testDb.Exec("UPDATE talpo_pec.parametros SET layout_acerto = 'B' WHERE codigo_empresa = 1");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        testDb.Exec("DELETE FROM talpo_pec.lote_abate_preco WHERE id_lote_abate IN (9701, 9702);"
                    "DELETE FROM talpo_pec.acerto_lote WHERE id_acerto = 9711; DELETE FROM talpo.clausula_in_all");
        Prepara(c.precos, c.lotes);
        const TRenderedDocument d = Visualiza(c.lotes, c.reciboUnico, [](TJanela& j) { return j.ppRelatorioB; });

        std::vector<std::string> lotes;
        for (const auto& p : d.pages)
            for (const auto& t : p.texts)
                if (t.name == "ppDBLOTE") lotes.push_back(t.Text());
        EXPECT_EQ(lotes, c.lote);
        std::vector<std::string> medias, fundesas;
        for (const Decimal& v : Valores(d, "ppDBTOTAL_ARROBA")) medias.push_back(Em2(v));
        for (const Decimal& v : Valores(d, "ppDBVALOR_FUNDEPEC")) fundesas.push_back(Em2(v));
        std::vector<std::string> esperadas, fundesasEsperadas;
        for (const std::string& m : c.arrobaMedia) esperadas.push_back(Em2(Valor(m)));
        for (const std::string& f : c.fundesa) fundesasEsperadas.push_back(Em2(Valor(f)));
        EXPECT_EQ(medias, esperadas);
        EXPECT_EQ(fundesas, fundesasEsperadas);

        const auto totais = Valores(d, "ppDBGRUPO_VALOR_TOTAL");
        const auto funrurais = Valores(d, "ppDBFUNRURAL");
        const auto adiantamentos = Valores(d, "ppDBADIANTAMENTO");
        const auto fundos = Valores(d, "ppDBVALOR_FUNDEPEC");
        const auto fundeinfra = Valores(d, "ppDBVALOR_FUNDEINFRA");
        const auto liquidos = Valores(d, "ppDBVALOR_LIQUIDO");
        ASSERT_EQ(totais.size(), c.lote.size());
        ASSERT_EQ(liquidos.size(), c.lote.size());
        Decimal funrural(0), adiantamento(0);
        for (size_t g = 0; g < totais.size(); ++g) {
            // Each group's net value is what its printed lines give.
            EXPECT_EQ(Em2(liquidos[g]), Em2(totais[g] - funrurais[g] - fundos[g] - adiantamentos[g] - fundeinfra[g]))
                << "group " << g;
            funrural += funrurais[g];
            adiantamento += adiantamentos[g];
        }
        // The settlement's funrural, and its advance once.
        EXPECT_EQ(Em2(funrural), Em2(DoAcerto("valor_funrural")));
        EXPECT_EQ(Em2(adiantamento), "1000.00");
    }
}

} // namespace
