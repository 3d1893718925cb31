// The slaughter lists of a lot, full and weight-range, on the text printer.

#include "weighing/RomaneioAbate.h"

#include "helpers/Rotinas.h"
#include "platform/core/Exceptions.h"
#include "tests/support/PaginasImpressas.h"
#include "tests/weighing/LoteFixture.h"

using namespace platform;
using namespace lotefixture;
using namespace romaneioabate;

namespace {

// Adds to the lot fixture what these list tests share: a text with its variable parts neutralised
// for the golden files, and a three-carcass lot that exercises discount, sorting and condemnation.
class RomaneioAbate : public LoteFixture {
protected:
    // The file with the server's date and the session's user as placeholders.
    std::string ArquivoSemSessao(const std::string& caminho) const {
        std::string texto = LeArquivo(caminho);
        // Both values are asked of the database, so the date to replace is the server's even when
        // the test machine's clock shows another day.
        for (const auto& [valor, marca] :
             {std::pair{testDb.Scalar("select to_char(talpo.data_servidor(), 'DD/MM/YYYY')"), std::string("<DATA>")},
              std::pair{testDb.Scalar("select upper(session_user)"), std::string("<USUARIO>")}}) {
            for (size_t at = texto.find(valor); at != std::string::npos; at = texto.find(valor, at))
                texto.replace(at, valor.size(), marca);
        }
        return texto;
    }
    // A small lot: a discounted carcass, one without slaughter record, a condemned one.
    void LotePequeno() {
        // The sides weigh 120.00 and 118.40 and the discount is a percentage: 2.5 % off gives
        // 117.00 and 115.44.
        Pesagem descontada{1, 120.00, 118.40};
        descontada.desconto = 2.5;
        descontada.sequenciaAbate = 2;
        Pesagem semRegistro{2, 130, 129};
        Pesagem condenada{3, 125, 124.5, 1, 1, 4, 4, 0, 1};
        // The carcasses are handed over out of slaughter order (sequence 2, none, 1), so a list
        // that kept the order of creation would fail the test.
        CriaLote({descontada, semRegistro, condenada});
    }
};

TEST_F(RomaneioAbate, FullListShowsGrossAndDiscountedSidesInSlaughterOrder) {
    LotePequeno();
    ImprimeRomaneioAbate(RDprint1, false, Arquivo("abate.txt"), kLote);
    ConfereGolden(ArquivoSemSessao(Arquivo("abate.txt")), "romaneio_abate.txt");
    // The styles have their own golden file, so a change in bold alone is noticed even when the
    // text stays the same.
    ConfereGolden(Estilos(RDprint1), "romaneio_abate.estilos");
    // The printer is already closed here, yet its pages can still be read by the checks below
    // until the next print.
    EXPECT_FALSE(RDprint1.Aberto());
    // Sequence 1 first, then 2 (the discounted carcass), the one without record last.
    EXPECT_EQ(RDprint1.Linha(1, 11).substr(0, 3), "002");
    // 117.00 + 115.44 = 232.44 kg, and 232.44 / 15 rounds to the 15,50 checked next.
    EXPECT_EQ(RDprint1.Linha(1, 11).substr(35, 21), "117,00 115,44 232,44 ");
    EXPECT_EQ(RDprint1.Linha(1, 11).substr(56, 5), "15,50");
    // Cell columns count from 1, so column 36 is offset 35 in the string, the first digit of the
    // discounted weight.
    EXPECT_EQ(RDprint1.Celula(1, 11, 36).estilo, TEstilo::negrito);
    // A carcass without slaughter record prints sequence 000 but still sorts after the numbered
    // ones.
    EXPECT_EQ(RDprint1.Linha(1, 12).substr(0, 3), "000");
    // The summary heading two lines below the closing rule.
    EXPECT_EQ(RDprint1.Linha(1, 13), rotinas::Replica('-', 90));
    EXPECT_EQ(RDprint1.Linha(1, 15).substr(35), "RESUMO DO ROMANEIO");
}

TEST_F(RomaneioAbate, WeightRangeListShowsTheRancherOfTheLotPrinted) {
    LotePequeno();
    // A second lot of the order from another rancher's property.
    Exec(R"(
INSERT INTO talpo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, numero, id_propriedade_rural,
                                        id_entidade_proprietario) VALUES (9200, 3, 9200, 303, 202);
INSERT INTO talpo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado,
                                             quantidade, curral) VALUES (9201, 9200, 1, 5, 'C-88');
)");
    // Both lots belong to order 3, so the order alone cannot tell whose cattle were slaughtered.
    // The second lot exists before the first is printed, which would expose a list that picks the
    // wrong rancher.
    CriaLote({}, 9002, 78);
    // The pen ties the lot to its receipt: 'C-88' is also the pen of item 9201, whose receipt 9200
    // names the other property and owner.
    Exec("UPDATE talpo_pec.lote_abate_curral SET curral = 'C-88' WHERE id_lote_abate = 9002");

    ImprimeRomaneioAbateFaixaPeso(RDprint1, false, Arquivo("faixa.txt"), kLote);
    ConfereGolden(ArquivoSemSessao(Arquivo("faixa.txt")), "romaneio_abate_faixa_peso.txt");
    ConfereGolden(Estilos(RDprint1), "romaneio_abate_faixa_peso.estilos");
    EXPECT_NE(RDprint1.Linha(1, 4).find("João Batista Rezende"), std::string::npos);
    // The summary heading one line below the closing rule.
    EXPECT_EQ(RDprint1.Linha(1, 13), rotinas::Replica('-', 90));
    EXPECT_EQ(RDprint1.Linha(1, 14).substr(35), "RESUMO DO ROMANEIO");

    ImprimeRomaneioAbateFaixaPeso(RDprint1, false, Arquivo("faixa2.txt"), 9002);
    EXPECT_NE(RDprint1.Linha(1, 4).find("Agropecuária Santa Helena"), std::string::npos);
    EXPECT_NE(RDprint1.Linha(1, 5).find("Fazenda Santa Helena"), std::string::npos);
}

TEST_F(RomaneioAbate, LotWithoutCarcassesTotalsZero) {
    CriaLote({});
    for (auto imprime : {&ImprimeRomaneioAbate, &ImprimeRomaneioAbateFaixaPeso}) {
        ASSERT_NO_THROW(imprime(RDprint1, false, Arquivo("vazio.txt"), kLote));
        std::string total;
        // Finds the first total line without fixing its row for either list. If there is none, the
        // string stays empty and both checks below fail.
        for (int l = 10; l < 20 && total.empty(); ++l)
            if (RDprint1.Linha(1, l).find("TOTAL:") != std::string::npos) total = RDprint1.Linha(1, l);
        EXPECT_NE(total.find("0000"), std::string::npos) << total;
        EXPECT_NE(total.find("000,00"), std::string::npos) << total;
    }
}

TEST_F(RomaneioAbate, ANewPageRepeatsTheHeaderAndGoesOnAtLine8WithoutCaptions) {
    CriaLote(Pesagens(60));
    ImprimeRomaneioAbate(RDprint1, false, Arquivo("longo.txt"), kLote);
    // Asserted first, because the checks on page 2 mean nothing if the list did not break.
    ASSERT_EQ(RDprint1.PaginaAtual(), 2);
    EXPECT_EQ(RDprint1.Linha(1, 63).substr(0, 3), "054"); // rows 10..63 hold 54 carcasses
    EXPECT_EQ(RDprint1.Linha(1, 64), "");
    EXPECT_NE(RDprint1.Linha(2, 2).find("ROMANEIO DE ABATE"), std::string::npos);
    EXPECT_EQ(RDprint1.Linha(2, 7), rotinas::Replica('-', 90));
    EXPECT_EQ(RDprint1.Linha(2, 8).substr(0, 3), "055");
}

// The lists print at 12 characters per inch on the window's shared printer,
// which is back at its own pitch after each of them, failed or not.
TEST_F(RomaneioAbate, AFailureClosesThePrinterAndEveryRunGivesThePrinterItsPitchBack) {
    LotePequeno();
    // Every later comparison expects this pitch, so a printer that started with another one would
    // make them meaningless.
    ASSERT_EQ(RDprint1.FonteTamanhoPadrao, TFonteTamanho::S10cpp);
    // Renaming the table makes a query of the list fail; it gets its name back below, so the next
    // failure can only come from the file.
    Exec("ALTER TABLE talpo_pec.parametros RENAME TO parametros_fora");
    EXPECT_THROW(ImprimeRomaneioAbate(RDprint1, false, Arquivo("erro.txt"), kLote), Exception);
    EXPECT_FALSE(RDprint1.Aberto());
    EXPECT_EQ(RDprint1.FonteTamanhoPadrao, TFonteTamanho::S10cpp);
    Exec("ALTER TABLE talpo_pec.parametros_fora RENAME TO parametros");

    try {
        // The folders in this path do not exist, so the error arises when the file is written. The
        // try block, unlike EXPECT_THROW, lets the message be checked as well.
        ImprimeRomaneioAbateFaixaPeso(RDprint1, false, Arquivo("sem/pasta/faixa.txt"), kLote);
        FAIL() << "an unwritable file must raise";
    } catch (const Exception& e) {
        EXPECT_FALSE(std::string(e.Message()).empty());
    }
    EXPECT_FALSE(RDprint1.Aberto());
    EXPECT_EQ(RDprint1.FonteTamanhoPadrao, TFonteTamanho::S10cpp);

    // The same printer object must still print normally after two failed runs.
    ImprimeRomaneioAbate(RDprint1, false, Arquivo("ok.txt"), kLote);
    EXPECT_FALSE(LeArquivo(Arquivo("ok.txt")).empty());
    EXPECT_EQ(RDprint1.FonteTamanhoPadrao, TFonteTamanho::S10cpp);
    ImprimeRomaneioAbateFaixaPeso(RDprint1, false, Arquivo("faixa.txt"), kLote);
    EXPECT_EQ(RDprint1.FonteTamanhoPadrao, TFonteTamanho::S10cpp);
}

// Both lists print no text over another, their summaries included.
TEST_F(RomaneioAbate, NeitherListPrintsTextOverText) {
    LotePequeno();
    ImprimeRomaneioAbate(RDprint1, false, Arquivo("abate.txt"), kLote);
    // The check returns a description of the defects, empty when there are none. It runs after
    // each list because the next one prints on the same printer.
    EXPECT_EQ(testsupport::DefeitosDeImpressao(RDprint1.Documento()), "");
    ImprimeRomaneioAbateFaixaPeso(RDprint1, false, Arquivo("faixa.txt"), kLote);
    EXPECT_EQ(testsupport::DefeitosDeImpressao(RDprint1.Documento()), "");
}

} // namespace
