// The weighing lists of a lot: the fixed layout, the configured layouts with
// their purchase-order variant, and the e-mail text file.

#include "weighing/RomaneioPesagem.h"

#include "framework/Componentes.h"
#include "helpers/Rotinas.h"
#include "platform/core/Exceptions.h"
#include "platform/data/Query.h"
#include "tests/support/PaginasImpressas.h"
#include "tests/weighing/LoteFixture.h"
#include "weighing/ImpressaoLote.h"
#include "weighing/RomaneioPesagemConsultas.h"

using namespace platform;
using namespace lotefixture;
using namespace romaneiopesagem;

namespace {

class RomaneioPesagem : public LoteFixture {
protected:
    using Impressora = void (*)(TDadosOrdemCompra&);

    // Prints the lot as the order window's print action does and returns the text file.
    std::string Imprime(Impressora imprime, int lote = kLote) {
        auto cabecalho = framework::NovaConsulta(nullptr, impressaolote::SQLCabecalhoLote());
        cabecalho->ParamByName("ID_LOTE_ABATE")->SetValue(lote);
        cabecalho->Open();
        auto pesagens = framework::NovaConsulta(nullptr, SQLPesagens());
        pesagens->ParamByName("ID_LOTE_ABATE")->SetValue(lote);
        primeira = ultima = 0;
        TDadosOrdemCompra detalhe{&RDprint1, cabecalho.get(), pesagens.get(), Variant(1), &primeira, &ultima};
        impressaolote::DefineGeometria(RDprint1, 90);
        RDprint1.Abrir();
        imprime(detalhe);
        RDprint1.gerarTXT(Arquivo("romaneio.txt"));
        RDprint1.Fechar();
        return LeArquivo(Arquivo("romaneio.txt"));
    }
    // The printed lines of page 1 that contain the text.
    int LinhaCom(const std::string& texto, int pagina = 1) const {
        for (int l = 1; l <= 66; ++l)
            if (RDprint1.Linha(pagina, l).find(texto) != std::string::npos) return l;
        return 0;
    }
    // A varied lot: two species, grades on both sides, a sanitary slaughter.
    void LoteVariado() {
        Pesagem a{1, 125.15, 125.15};
        a.sequenciaAbate = 1;
        Pesagem b{2, 130.20, 128.80, 1, 2, 2, 5, 0, 2, 1, 6};
        b.sequenciaAbate = 2;
        Pesagem c{3, 95.5, 94.5, 2, 3};
        CriaLote({a, b, c});
        Exec("INSERT INTO talpo_pec.abate_sanitario (id_lote_abate, id_especie_gado, id_tipificacao_gado,"
             " id_qualidade_carcaca, peso_medio) VALUES (9001, 2, 1, 4, 200)");
    }

    double primeira = 0, ultima = 0;
};

TEST_F(RomaneioPesagem, FixedLayoutRoundsACarcassAndTruncatesTheSpeciesTotal) {
    std::vector<Pesagem> p{{1, 125.15, 125.15}};
    for (int i = 2; i <= 11; ++i) p.push_back({i, 125, 125});
    p.push_back({12, 125.05, 125.05});
    CriaLote(p);
    Imprime(&ImprimeRomaneioPesagem);
    EXPECT_EQ(primeira, 90001);
    EXPECT_EQ(ultima, 90012);
    // Title, blank line, seven header rows, rule, headings, rule: the rows from line 13.
    EXPECT_EQ(RDprint1.Linha(1, 13).substr(67), "16,69 @");
    const int total = LinhaCom("TOTAL@:");
    ASSERT_GT(total, 0);
    EXPECT_EQ(RDprint1.Linha(1, total).substr(28, 16), "TOTAL@:   200,02"); // the label whole, the figure after it
    EXPECT_EQ(RDprint1.Linha(1, total - 1).substr(34, 10), "   3000,40");
}

TEST_F(RomaneioPesagem, FixedLayoutPricesEachWeighingOnceAndGoldenFiles) {
    LoteVariado();
    // Two price rows of the class: the one matching typification and quality prices it.
    Exec(R"(
INSERT INTO talpo_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, id_especie_gado, id_classificacao_pesagem,
                                        id_tipificacao_gado, id_qualidade_carcaca, tipo_peso, valor_unitario) VALUES
  (99001, 9001, 1, 2, 2, 4, 'Morto', 310.00), (99002, 9001, 1, 2, 1, 4, 'Morto', 320.00),
  (99003, 9001, 1, 2, 1, 4, 'Vivo', 150.00);
)");
    ConfereGolden(Imprime(&ImprimeRomaneioPesagem), "romaneio_pesagem_fixo.txt");
    const int titulo = LinhaCom("CLASSIFICACAO");
    ASSERT_GT(titulo, 0);
    // One carcass of the class at 320.00 and one (typification 2, quality 5) at the lowest key's 310.00.
    EXPECT_EQ(RDprint1.Linha(1, titulo + 2), "Boi acima de 16    0001      259,00      259,00       17,27      310,00");
    EXPECT_EQ(RDprint1.Linha(1, titulo + 3), "Boi acima de 16    0001      250,30      250,30       16,69      320,00");
    // The cow's class has no price: missing here, counted in the species totals.
    EXPECT_EQ(LinhaCom("Vaca ate 12@"), 0);
}

TEST_F(RomaneioPesagem, EachConfiguredLayoutAndItsPurchaseOrderVariant) {
    LoteVariado();
    for (const char* layout : {"LAYOUT_A", "LAYOUT_B", "LAYOUT_C", "LAYOUT_D", "layout_b"}) {
        Config("layout_pesagem_carcaca", layout);
        const std::string nome = rotinas::TiraEspacos(layout);
        ConfereGolden(Imprime(&ImprimeRomaneioPesagemLayout), "romaneio_pesagem_" + nome + ".txt");
        ConfereGolden(Imprime(&ImprimeRomaneioPesagemOrdemCompra), "romaneio_pesagem_oc_" + nome + ".txt");
    }
}

// Every configured layout, and its purchase-order variant, prints no text
// over another on its page.
TEST_F(RomaneioPesagem, NoLayoutPrintsTextOverText) {
    LoteVariado();
    for (const char* layout : {"LAYOUT_A", "LAYOUT_B", "LAYOUT_C", "LAYOUT_D"}) {
        SCOPED_TRACE(layout);
        Config("layout_pesagem_carcaca", layout);
        for (Impressora imprime : {&ImprimeRomaneioPesagemLayout, &ImprimeRomaneioPesagemOrdemCompra}) {
            Imprime(imprime);
            EXPECT_EQ(testsupport::DefeitosDeImpressao(RDprint1.Documento()), "");
        }
    }
}

TEST_F(RomaneioPesagem, LayoutAPairsWeighingsAndNumbersSinglePieces) {
    Pesagem unica{2, 3.5, 0, 6, 6};
    CriaLote({{1, 120, 118}, unica, {3, 121, 119, 1, 2, 2}});
    Config("layout_pesagem_carcaca", "LAYOUT_A");
    Imprime(&ImprimeRomaneioPesagemLayout);
    // Title, blank, six rows, remark, rule: the weighings from line 11.
    EXPECT_EQ(RDprint1.Linha(1, 11), "0001 120,00 0002 118,00 = 238,00 Bo    0001 003,50             = 003,50 Fr");
    EXPECT_EQ(RDprint1.Linha(1, 12), "0005 121,00 0006 119,00 = 240,00 Bo CT");
    EXPECT_EQ(RDprint1.Linha(1, 13), rotinas::Replica('-', 74));
}

TEST_F(RomaneioPesagem, RemarksOfSeventyFiveCharactersFitOnOneLine) {
    CriaLote({{1, 120, 118}});
    Config("layout_pesagem_carcaca", "LAYOUT_C");
    for (int tamanho : {75, 76}) {
        Exec("UPDATE talpo_pec.lote_abate SET observacoes = rpad('O', " + std::to_string(tamanho) + ", 'x') || '' "
             "WHERE id_lote_abate = 9001");
        Imprime(&ImprimeRomaneioPesagemLayout);
        const int obs = LinhaCom("OBS:");
        EXPECT_EQ(RDprint1.Linha(1, obs).size(), 13u + 75u);
        if (tamanho == 75)
            EXPECT_EQ(RDprint1.Linha(1, obs + 1), rotinas::Replica('-', 74));
        else
            EXPECT_EQ(RDprint1.Linha(1, obs + 1), std::string(13, ' ') + "x");
    }
}

TEST_F(RomaneioPesagem, ARowAtLine63IsFollowedByANewPageWithoutHeader) {
    CriaLote(Pesagens(60));
    Config("layout_pesagem_carcaca", "LAYOUT_C");
    Imprime(&ImprimeRomaneioPesagemLayout);
    // Blank title line, rows 2-8 of the header, the rule at 9, weighings from 10.
    // Carcass numbers of the fixture: 199, 201, 203 ...
    EXPECT_EQ(RDprint1.Linha(1, 10).substr(0, 4), "0199");
    EXPECT_EQ(RDprint1.Linha(1, 63).substr(0, 4), "0305");
    EXPECT_EQ(RDprint1.Linha(1, 64), "");
    EXPECT_EQ(RDprint1.Linha(2, 1), "");
    EXPECT_EQ(RDprint1.Linha(2, 2).substr(0, 4), "0307");
    EXPECT_EQ(LinhaCom("PECUARISTA:", 2), 0);
}

TEST_F(RomaneioPesagem, EmailFileCountsWholeCarcassesAndHoldsOnlyItsLot) {
    CriaLote(Pesagens(10));
    Config("layout_pesagem_carcaca", "LAYOUT_C");
    ImprimeRomaneioPesagemEmail(RDprint1, false, Arquivo("lote1.txt"), Variant(1), kLote);
    const std::string arquivo = LeArquivo(Arquivo("lote1.txt"));
    ConfereGolden(arquivo, "romaneio_pesagem_email.txt");
    const int tipificacao = LinhaCom("TIPIFICACAO");
    ASSERT_GT(tipificacao, 0);
    EXPECT_EQ(RDprint1.Linha(1, tipificacao + 2).substr(0, 23), "Normal             0010");
    EXPECT_FALSE(RDprint1.Aberto());

    // A second lot of the order right after, on the same printer.
    CriaLote({{50, 99, 98}}, 9002, 78);
    ImprimeRomaneioPesagemEmail(RDprint1, false, Arquivo("lote2.txt"), Variant(1), 9002);
    const std::string segundo = LeArquivo(Arquivo("lote2.txt"));
    EXPECT_NE(segundo.find("0099"), std::string::npos);
    EXPECT_EQ(segundo.find("0199"), std::string::npos);
    EXPECT_NE(segundo.find("LOTE:78"), std::string::npos);
}

TEST_F(RomaneioPesagem, EmailFileOfALotWithoutWeighingsHasNoSummary) {
    CriaLote({});
    Config("layout_pesagem_carcaca", "LAYOUT_C");
    ImprimeRomaneioPesagemEmail(RDprint1, false, Arquivo("vazio.txt"), Variant(1), kLote);
    const std::string arquivo = LeArquivo(Arquivo("vazio.txt"));
    EXPECT_NE(arquivo.find("PECUARISTA:"), std::string::npos);
    EXPECT_NE(arquivo.find("TOTAL GERAL"), std::string::npos);
    EXPECT_EQ(arquivo.find("RESUMO"), std::string::npos);
}

TEST_F(RomaneioPesagem, EmailFailuresCloseThePrinterForTheNextRun) {
    CriaLote(Pesagens(3));
    Exec("ALTER TABLE talpo_pec.qualidade_carcaca RENAME TO qualidade_fora");
    EXPECT_THROW(ImprimeRomaneioPesagemEmail(RDprint1, false, Arquivo("x.txt"), Variant(1), kLote), Exception);
    EXPECT_FALSE(RDprint1.Aberto());
    Exec("ALTER TABLE talpo_pec.qualidade_fora RENAME TO qualidade_carcaca");
    EXPECT_THROW(ImprimeRomaneioPesagemEmail(RDprint1, false, Arquivo("sem/pasta/x.txt"), Variant(1), kLote),
                 Exception);
    EXPECT_FALSE(RDprint1.Aberto());
    ImprimeRomaneioPesagemEmail(RDprint1, false, Arquivo("ok.txt"), Variant(1), kLote);
    EXPECT_NE(LeArquivo(Arquivo("ok.txt")).find("TOTAL GERAL"), std::string::npos);
}

} // namespace
