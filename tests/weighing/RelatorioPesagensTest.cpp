// The weighing report of a lot: two columns of carcasses, the summary by
// grade and the sequestered carcasses apart.

#include "weighing/RelatorioPesagens.h"

#include "helpers/Rotinas.h"
#include "platform/core/Exceptions.h"
#include "tests/support/PaginasImpressas.h"
#include "tests/weighing/LoteFixture.h"
#include "weighing/ImpressaoLote.h"

using namespace platform;
using namespace lotefixture;
using namespace relatoriopesagens;

namespace {

// The text file widens the page where the 46-character carcass lines in
// comp17 need it: the right-hand column stands one blank past the left-hand
// line, and every column from the 41st on moves with it.
constexpr int kDireita = 48;
constexpr int kDeslocamento = kDireita - 41;

class RelatorioPesagens : public LoteFixture {
protected:
    // Prints on the order window's printer as its print action does.
    void Imprime() {
        impressaolote::DefineGeometria(RDprint1, 80);
        RDprint1.Abrir();
        ImprimeRelatorioPesagens(RDprint1, kLote);
        RDprint1.Fechar();
    }
    // The carcass number at a line and column of a page ("" when none).
    std::string Numero(int pagina, int linha, int coluna) const {
        const std::string texto = RDprint1.Linha(pagina, linha);
        return texto.size() >= static_cast<size_t>(coluna + 2) ? texto.substr(coluna - 1, 3) : "";
    }
};

// Both columns of carcasses and the summary print no text over another.
TEST_F(RelatorioPesagens, NoTextPrintsOverAnother) {
    CriaLote(Pesagens(30));
    Imprime();
    EXPECT_EQ(testsupport::DefeitosDeImpressao(RDprint1.Documento()), "");
}

TEST(PontoDivisaoColunas, TheLastPageKeepsTheLargerHalfOnTheLeft) {
    const std::pair<int, int> casos[] = {{1, 1}, {2, 1}, {10, 5}, {11, 6}, {112, 56}, {113, 113}, {150, 131}, {224, 168}};
    for (const auto& [n, ponto] : casos) EXPECT_EQ(PontoDivisaoColunas(n), ponto) << n;
}

TEST_F(RelatorioPesagens, SmallLotWithGradesAndASequesteredCarcass) {
    Pesagem normal{1, 120, 118.4};
    Pesagem regular{2, 130, 129.55};
    regular.qualidade = 5;
    Pesagem fraca{3, 110, 111, 2, 3, 1, 6};
    Pesagem tf{4, 125, 124.5, 1, 1, 4, 4};
    Pesagem conserva{5, 100, 99.5, 1, 1, 5, 4};
    Pesagem normal2{6, 126, 127};
    CriaLote({tf, normal, regular, fraca, conserva, normal2});
    Exec("UPDATE talpo_pec.lote_abate SET data_fim = '2026-03-10 09:45' WHERE id_lote_abate = 9001");
    Imprime();
    std::string texto;
    for (int l = 1; l <= 40; ++l) texto += RDprint1.Linha(1, l) + "\n";
    ConfereGolden(texto, "relatorio_pesagens.txt");
    ConfereGolden(Estilos(RDprint1), "relatorio_pesagens.estilos");
    // The condemned carcasses come after every plain grade and carry their typification.
    EXPECT_EQ(RDprint1.Linha(1, 10).substr(kDireita - 1), "005  Boi Boi ate 16@ TF  125,0 + 124,5 = 249,5");
    EXPECT_EQ(RDprint1.Linha(1, 9).substr(0, 47), "001  Boi Boi acima de 1  126,0 + 127,0 = 253,0 ");
    EXPECT_NE(texto.find("RESUMO DE ANIMAIS SEQUESTRADOS"), std::string::npos);

    ImprimeRelatorioPesagensEmail(RDprint1, false, Arquivo("relatorio.txt"), kLote);
    ConfereGolden(LeArquivo(Arquivo("relatorio.txt")), "relatorio_pesagens_email.txt");
}

TEST_F(RelatorioPesagens, WithoutEndTimeNoTerminoAndWithoutCondemnedNoSequesteredBlock) {
    CriaLote(Pesagens(3));
    Exec("UPDATE talpo_pec.lote_abate SET data_inicio = NULL WHERE id_lote_abate = 9001");
    Imprime();
    EXPECT_EQ(RDprint1.Linha(1, 4).substr(59 + kDeslocamento), "INICIO.:");
    EXPECT_EQ(RDprint1.Linha(1, 5).find("TERMINO:"), std::string::npos);
    std::string texto;
    for (int l = 1; l <= 30; ++l) texto += RDprint1.Linha(1, l) + "\n";
    EXPECT_EQ(texto.find("SEQUESTRADOS"), std::string::npos);
    const size_t totais = texto.find("TOTAIS:");
    const size_t geral = texto.find("TOTAL GERAL:");
    ASSERT_NE(geral, std::string::npos);
    EXPECT_LT(totais, geral);
}

TEST_F(RelatorioPesagens, ColumnsSplitByTheCountOfTheLastPage) {
    CriaLote(Pesagens(10));
    Imprime();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Numero(1, 9 + i, 1), rotinas::ZerosEsquerda(std::to_string(1 + i), 3));
        EXPECT_EQ(Numero(1, 9 + i, kDireita), rotinas::ZerosEsquerda(std::to_string(6 + i), 3));
    }
    EXPECT_EQ(RDprint1.Linha(1, 14), rotinas::Replica('=', 80));
}

TEST_F(RelatorioPesagens, ElevenCarcassesPutSixOnTheLeft) {
    CriaLote(Pesagens(11));
    Imprime();
    EXPECT_EQ(Numero(1, 14, 1), "006");
    EXPECT_EQ(Numero(1, 13, kDireita), "011");
    EXPECT_EQ(RDprint1.Linha(1, 15), rotinas::Replica('=', 80));
}

TEST_F(RelatorioPesagens, ALongLotFillsPageOneAndSplitsTheLastPageAfter131) {
    CriaLote(Pesagens(150));
    Imprime();
    ASSERT_GE(RDprint1.PaginaAtual(), 2);
    EXPECT_EQ(Numero(1, 9, 1), "001");
    EXPECT_EQ(Numero(1, 64, 1), "056");
    EXPECT_EQ(Numero(1, 9, kDireita), "057");
    EXPECT_EQ(Numero(1, 64, kDireita), "112");
    EXPECT_NE(RDprint1.Linha(2, 1).find("RELATORIO DE PESAGENS"), std::string::npos);
    EXPECT_EQ(Numero(2, 9, 1), "113");
    EXPECT_EQ(Numero(2, 27, 1), "131");
    EXPECT_EQ(Numero(2, 9, kDireita), "132");
    EXPECT_EQ(Numero(2, 27, kDireita), "150");
    EXPECT_EQ(RDprint1.Linha(2, 28), rotinas::Replica('=', 80));
}

// 93 carcasses fill the left column to line 55; the summary of four plain
// grades and one sequestered starts at line 57 and breaks after its third
// line. The group goes on counting on page 2, so its totals follow its
// fourth line and the sequestered group gets its own headings and totals.
TEST_F(RelatorioPesagens, ASummaryCrossingAPageKeepsEachGroupsHeadingsRowsAndTotals) {
    std::vector<Pesagem> p = Pesagens(93);
    for (int i = 0; i < 20; ++i) p[static_cast<size_t>(i)].classificacao = 1;                 // Boi ate 16@
    for (int i = 20; i < 40; ++i) p[static_cast<size_t>(i)].qualidade = 5;                    // REGULAR
    for (int i = 40; i < 60; ++i) p[static_cast<size_t>(i)] = {100 + i, 110, 111, 2, 3, 1, 6}; // Vaca FRACO
    p[92].classificacao = 1;
    p[92].tipificacao = 4; // sequestered: TF with a discount, 129,2 + 127,2 kg
    CriaLote(p);
    Imprime();
    ASSERT_EQ(RDprint1.PaginaAtual(), 2);
    EXPECT_EQ(RDprint1.Linha(1, 56), rotinas::Replica('=', 80));
    EXPECT_NE(RDprint1.Linha(1, 57).find("RESUMO DE PESAGENS"), std::string::npos);
    EXPECT_EQ(RDprint1.Linha(1, 61).substr(0, 18), "Boi Boi acima de 1");
    EXPECT_EQ(RDprint1.Linha(1, 63).substr(0, 11), "Boi REGULAR");
    EXPECT_EQ(RDprint1.Linha(1, 64), "");

    EXPECT_NE(RDprint1.Linha(2, 1).find("RELATORIO DE PESAGENS"), std::string::npos);
    const auto coluna = [&](int linha, int inicio, int tamanho) {
        return RDprint1.Linha(2, linha).substr(static_cast<size_t>(inicio - 1), static_cast<size_t>(tamanho));
    };
    EXPECT_EQ(coluna(7, 1, 30), "Vaca FRACO              0020,0");
    EXPECT_EQ(RDprint1.Linha(2, 8), rotinas::Replica('-', 80));
    EXPECT_EQ(coluna(9, 1, 30), "TOTAIS:                 0092,0");
    EXPECT_NE(RDprint1.Linha(2, 11).find("RESUMO DE ANIMAIS SEQUESTRADOS"), std::string::npos);
    EXPECT_EQ(coluna(15, 1, 30), "Boi Boi ate 16@-TF      0001,0");
    EXPECT_EQ(coluna(17, 1, 30), "TOTAIS:                 0001,0");
    EXPECT_EQ(coluna(17, 41 + kDeslocamento, 7), "00256,4");
    EXPECT_EQ(coluna(19, 1, 30), "TOTAL GERAL:            0093,0");
    EXPECT_EQ(RDprint1.Linha(2, 20), rotinas::Replica('*', 80));
}

// 112 carcasses end at line 64 of both columns: the closing rule stays under
// them on page 1 and the summary starts page 2.
TEST_F(RelatorioPesagens, AFullPageClosesOnItsOwnPageAndTheSummaryStartsTheNext) {
    CriaLote(Pesagens(112));
    Imprime();
    ASSERT_EQ(RDprint1.PaginaAtual(), 2);
    EXPECT_EQ(Numero(1, 64, kDireita), "112");
    EXPECT_EQ(RDprint1.Linha(1, 65), rotinas::Replica('=', 80));
    EXPECT_NE(RDprint1.Linha(2, 1).find("RELATORIO DE PESAGENS"), std::string::npos);
    EXPECT_NE(RDprint1.Linha(2, 7).find("RESUMO DE PESAGENS"), std::string::npos);
    EXPECT_EQ(RDprint1.Linha(2, 13).substr(0, 7), "TOTAIS:");
}

// 99 carcasses close at line 59: a group's headings from line 60 would push
// its line to 64 and its totals off the page, so they start page 2.
TEST_F(RelatorioPesagens, AGroupsHeadingsGoToTheNextPageWhenItsFirstLineWouldNotFit) {
    CriaLote(Pesagens(99));
    Imprime();
    ASSERT_EQ(RDprint1.PaginaAtual(), 2);
    EXPECT_EQ(RDprint1.Linha(1, 59), rotinas::Replica('=', 80));
    for (int l = 60; l <= 66; ++l) EXPECT_EQ(RDprint1.Linha(1, l), "") << l;
    EXPECT_NE(RDprint1.Linha(2, 6).find("RESUMO DE PESAGENS"), std::string::npos);
    EXPECT_EQ(RDprint1.Linha(2, 12).substr(0, 30), "TOTAIS:                 0099,0");
    EXPECT_EQ(RDprint1.Linha(2, 14).substr(0, 30), "TOTAL GERAL:            0099,0");
}

TEST_F(RelatorioPesagens, EmptyLotClosesUnderTheHeaderAndAFailureClosesThePrinter) {
    CriaLote({});
    ImprimeRelatorioPesagensEmail(RDprint1, false, Arquivo("vazio.txt"), kLote);
    EXPECT_EQ(RDprint1.Linha(1, 6), rotinas::Replica('=', 80));
    EXPECT_FALSE(RDprint1.Aberto());

    EXPECT_THROW(ImprimeRelatorioPesagensEmail(RDprint1, false, Arquivo("sem/pasta/r.txt"), kLote), Exception);
    EXPECT_FALSE(RDprint1.Aberto());
    Exec("ALTER TABLE talpo_pec.qualidade_carcaca RENAME TO qualidade_fora");
    EXPECT_THROW(ImprimeRelatorioPesagensEmail(RDprint1, false, Arquivo("r.txt"), kLote), Exception);
    EXPECT_FALSE(RDprint1.Aberto());
}

} // namespace
