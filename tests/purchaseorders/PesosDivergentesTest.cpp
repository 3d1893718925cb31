// The check of the lots' net weights when the order detail is left, against
// the real server: each price line is checked with its own yield and its
// discount (none when empty), the update on Yes writes what the check expects,
// and a lot released for invoicing is neither reported nor rewritten.

#include "purchaseorders/TF_OrdemCompraDetalhe.h"

#include "platform/data/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScriptedDriver.h"
#include "tests/purchaseorders/OrdemDetalheTeste.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr double kOrdem = 3;
constexpr const char* kPergunta =
    "Existe(m) peso(s) divergente(s) na Pesagem e Nota Fiscal de Entrada. Deseja Atualizar?";

// One price line of lot 3 (order 3) as stored: its weight type, gross weight,
// applied discount (null for empty), weight discount, yield, typification and
// stored net weight.
struct LinhaPreco {
    const char* tipo;
    const char* peso;
    const char* desconto;
    const char* descontoPeso;
    const char* aproveitamento;
    int tipificacao;
    const char* liquido;
};

class PesosDivergentesTest : public OrdemDetalheTeste {
protected:
    // Order 3 bought by live weight (`pesoMorto` 0) or by carcass weight (1),
    // its lot 3 holding `linhas` only.
    void Prepara(int pesoMorto, const std::vector<LinhaPreco>& linhas) {
        testDb.Exec("update talpo_pec.ordem_compra_gado set peso_morto = " + std::to_string(pesoMorto) +
                    " where id_ordem_compra_gado = 3;"
                    "delete from talpo_pec.lote_abate_preco where id_lote_abate = 3");
        int id = 9000;
        for (const LinhaPreco& l : linhas)
            testDb.Exec("insert into talpo_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, id_especie_gado,"
                        " id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, tipo_peso, quantidade,"
                        " quantidade_acerto, peso, desconto, desconto_peso, percentual_aproveitamento, peso_liquido,"
                        " valor_unitario, valor_unitario_original, id_especie_gado_nota, especie_pauta) values (" +
                        std::to_string(++id) + ", 3, 1, 2, " + std::to_string(l.tipificacao) + ", 4, '" + l.tipo +
                        "', 20, 18, " + l.peso + ", " + l.desconto + ", " + l.descontoPeso + ", " + l.aproveitamento +
                        ", " + l.liquido + ", 300, 300, 1, 1)");
    }
    // Opens the order and leaves it at once, answering `resposta` to the
    // weights' question when one is expected.
    void AbreESai(int resposta = 0) {
        if (resposta) ui.Answer(resposta, kPergunta);
        NoDetalheDaOrdem(kOrdem, [](TF_OrdemCompraDetalhe&) {});
    }
    // The lot's stored net weights and paid heads, in line order.
    std::string Liquidos() {
        return testDb.Scalar("select string_agg(coalesce(peso_liquido::text, 'NULL') || '/' ||"
                             " coalesce(quantidade_acerto::text, 'NULL'), ' ' order by id_lote_abate_preco)"
                             " from talpo_pec.lote_abate_preco where id_lote_abate = 3");
    }
    int Perguntas() {
        int n = 0;
        for (const auto& m : ui.Messages()) n += m.text.find("peso(s) divergente(s)") != std::string::npos;
        return n;
    }
};

// A line whose stored net weight is what its weight, discount and own yield
// give is never reported, whatever yield its typification has.
TEST_F(PesosDivergentesTest, LinesWhoseNetWeightAgreesWithTheirOwnYieldAskNothing) {
    struct Caso {
        const char* nome;
        int pesoMorto;
        LinhaPreco linha;
    } casos[] = {
        {"carcass line at 100 %", 1, {"Morto", "3195", "0", "0", "100", 1, "3195"}},
        {"live line at 52 %", 0, {"Vivo", "5400", "0", "0", "52", 1, "2808"}},
        {"live line at 52 % with a 2 % discount", 0, {"Vivo", "5400", "2", "0", "52", 1, "2751.84"}},
        {"live line at 52 % with an empty discount", 0, {"Vivo", "5400", "null", "0", "52", 1, "2808"}},
        {"live line at 52 % with a weight discount", 0, {"Vivo", "450", "2", "3", "52", 1, "226.32"}},
        {"carcass line of a typification at 95 %", 1, {"Morto", "3195", "0", "0", "100", 2, "3195"}},
        {"carcass line of a live order, typification at 95 %", 0, {"Morto", "3195", "2", "0", "100", 2, "3131.1"}},
        {"live line whose product has a fourth decimal", 0, {"Vivo", "450.5", "0", "0", "52.5", 1, "236.513"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Prepara(caso.pesoMorto, {caso.linha});
        const std::string antes = Liquidos();
        ui.ClearTranscript();
        AbreESai();
        EXPECT_EQ(Perguntas(), 0) << ui.TranscriptText();
        EXPECT_EQ(Liquidos(), antes);
    }
}

// Yes stores for every line of the lot what the check expects: the discount
// (none when empty) and the line's yield applied, never an empty net weight,
// never more than weight times yield; the paid heads become the weighed ones.
// Opening and leaving again asks nothing.
TEST_F(PesosDivergentesTest, YesStoresEachLinesNetWeightWithItsYieldAndDiscount) {
    struct Caso {
        const char* nome;
        int pesoMorto;
        std::vector<LinhaPreco> linhas;
        const char* esperado;
    } casos[] = {
        {"live line at 52 % holding its gross weight",
         0,
         {{"Vivo", "5400", "0", "0", "52", 1, "5400"}},
         "2808.000/20"},
        {"live line at 52 % with a 2 % discount",
         0,
         {{"Vivo", "5400", "2", "0", "52", 1, "5292"}},
         "2751.840/20"},
        {"empty, 0 and 2 % discounts beside one divergent line",
         0,
         {{"Vivo", "1000", "null", "0", "52", 1, "520"},
          {"Vivo", "1000", "0", "0", "52", 1, "520"},
          {"Vivo", "1000", "2", "0", "52", 1, "520"},
          {"Morto", "600", "null", "0", "100", 2, "600"}},
         "520.000/20 520.000/20 509.600/20 600.000/20"},
        {"carcass line with an empty discount and a weight discount",
         1,
         {{"Morto", "3195", "null", "5", "100", 1, "3000"}},
         "3190.000/20"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Prepara(caso.pesoMorto, caso.linhas);
        ui.ClearTranscript();
        AbreESai(mrYes);
        EXPECT_EQ(Perguntas(), 1) << ui.TranscriptText();
        EXPECT_EQ(Liquidos(), caso.esperado);
        EXPECT_EQ(testDb.Scalar("select count(*) from talpo_pec.lote_abate_preco where id_lote_abate = 3"
                                " and (peso_liquido is null or peso_liquido > peso * percentual_aproveitamento / 100)"),
                  "0");
        ui.ClearTranscript();
        AbreESai();
        EXPECT_EQ(Perguntas(), 0) << ui.TranscriptText();
    }
}

TEST_F(PesosDivergentesTest, NoLeavesTheStoredWeightsAndAsksAgainNextTime) {
    Prepara(0, {{"Vivo", "5400", "0", "0", "52", 1, "5400"}});
    AbreESai(mrNo);
    EXPECT_EQ(Liquidos(), "5400.000/18");
    AbreESai(mrNo);
    EXPECT_EQ(Perguntas(), 2);
}

// A lot released for invoicing, directly or through the workflow, keeps its
// lines: leaving neither asks about them nor rewrites them; once the release
// is undone the divergence is reported again.
TEST_F(PesosDivergentesTest, ALotReleasedForInvoicingIsNeitherReportedNorRewritten) {
    for (const char* coluna : {"data_liberacao_fat", "data_liberacao_fat_wf"}) {
        SCOPED_TRACE(coluna);
        Prepara(0, {{"Vivo", "5400", "null", "0", "52", 1, "5400"}});
        testDb.Exec(std::string("update talpo_pec.lote_abate set ") + coluna + " = now() where id_lote_abate = 3");
        ui.ClearTranscript();
        AbreESai();
        EXPECT_EQ(Perguntas(), 0) << ui.TranscriptText();
        EXPECT_EQ(Liquidos(), "5400.000/18");
        testDb.Exec(std::string("update talpo_pec.lote_abate set ") + coluna + " = null where id_lote_abate = 3");
        AbreESai(mrNo);
        EXPECT_EQ(Perguntas(), 1);
    }
}

} // namespace
