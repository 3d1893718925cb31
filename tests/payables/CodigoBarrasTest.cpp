// The bar-code routines: bills-and-taxes decoding (modulus 10 or 11, the
// blocks' check digits, amount and due date against the title's issue), the
// due-date test and a boleto's typed line turned into its bar code. The
// expected check digits were computed apart from the code under test.

#include "payables/instruction/CodigoBarras.h"

#include <gtest/gtest.h>

#include <string>

using namespace codigobarras;
using platform::Decimal;
using platform::EncodeDate;
using platform::TDateTime;

namespace {

// Third digit 6: modulus 10; second digit 6: the date sits at positions 24-31
// (31 January 2024); amount 123.45.
const std::string Modulo10 = "86630000001234500011234202401315678901234567";
// Third digit 8: modulus 11; second digit 1: the date sits at positions 20-27
// (15 December 2023); amount 987.65.
const std::string Modulo11 = "81820000009876502702023121599999999999999999";

TEST(CodigoBarrasTest, ACollectionCodeIsCutIntoCheckedBlocksWithItsAmountAndDueDate) {
    struct Caso {
        std::string codigo;
        int modulo;
        const char* blocos[4];
        Decimal valor;
        TDateTime vencimento;
    };
    const Caso casos[] = {
        {Modulo10, 10, {"866300000019", "234500011239", "420240131565", "789012345672"}, Decimal::Parse("123.45"),
         EncodeDate(2024, 1, 31)},
        {Modulo11, 11, {"818200000091", "876502702029", "312159999998", "999999999997"}, Decimal::Parse("987.65"),
         EncodeDate(2023, 12, 15)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(ModuloCodBar(c.codigo), c.modulo);
        TCodBarFEBRABAN r;
        ASSERT_EQ(DecodificaCodBarFEBRABAN(c.codigo, EncodeDate(2023, 1, 1), r), Recusa::Nenhuma);
        EXPECT_EQ(r.codigoBarra, c.codigo);
        EXPECT_EQ(r.linhaDigitavelBloco1, c.blocos[0]);
        EXPECT_EQ(r.linhaDigitavelBloco2, c.blocos[1]);
        EXPECT_EQ(r.linhaDigitavelBloco3, c.blocos[2]);
        EXPECT_EQ(r.linhaDigitavelBloco4, c.blocos[3]);
        EXPECT_EQ(r.Valor, c.valor);
        EXPECT_EQ(r.DataVencimento, c.vencimento);
    }
}

TEST(CodigoBarrasTest, ACodeTooLongOrWithAWrongGeneralDigitIsRefusedAndLeavesNothing) {
    std::string errado = Modulo10;
    errado[3] = '4';
    std::string letra = Modulo11;
    letra[3] = 'X'; // counts as 0, and the code's digit is 2
    const struct {
        std::string codigo;
        Recusa recusa;
    } casos[] = {{Modulo10 + "1", Recusa::Quantidade}, {errado, Recusa::Digito}, {letra, Recusa::Digito}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        TCodBarFEBRABAN r;
        r.codigoBarra = "antes";
        EXPECT_EQ(DecodificaCodBarFEBRABAN(c.codigo, TDateTime(), r), c.recusa);
        EXPECT_EQ(r.codigoBarra, "");
        EXPECT_EQ(r.linhaDigitavelBloco1, "");
        EXPECT_EQ(r.Valor, Decimal(0));
        EXPECT_EQ(r.DataVencimento, TDateTime());
    }
    // A third character that is not a digit selects modulus 11.
    EXPECT_EQ(ModuloCodBar("86X"), 11);
    EXPECT_EQ(ModuloCodBar("877"), 10);
}

TEST(CodigoBarrasTest, TheDueDateCountsOnlyOnAFullCodeWithARealDateNotBeforeTheIssue) {
    std::string mesInvalido = Modulo10;
    mesInvalido.replace(23, 8, "20241331");
    std::string semData = Modulo11;
    semData.replace(19, 8, "00000000");
    const struct {
        std::string codigo;
        TDateTime emissao;
        bool possui;
    } casos[] = {
        {Modulo10, EncodeDate(2024, 1, 15), true},
        {Modulo10, EncodeDate(2024, 1, 31), true},
        {Modulo10, EncodeDate(2024, 2, 1), false},
        {Modulo10, TDateTime(), true},
        {Modulo10.substr(0, 43), EncodeDate(2024, 1, 15), false},
        {mesInvalido, TDateTime(), false},
        {semData, TDateTime(), false},
        {Modulo11, EncodeDate(2023, 12, 1), true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(PossuiDataVencimento(c.codigo, c.emissao), c.possui);
    }
    // Decoding with the date before the issue keeps the rest.
    TCodBarFEBRABAN r;
    ASSERT_EQ(DecodificaCodBarFEBRABAN(Modulo10, EncodeDate(2024, 2, 1), r), Recusa::Nenhuma);
    EXPECT_EQ(r.DataVencimento, TDateTime());
    EXPECT_EQ(r.Valor, Decimal::Parse("123.45"));
}

TEST(CodigoBarrasTest, ATypedLineBecomesTheBarCodeWithoutTheFieldCheckDigits) {
    const std::string linha = "12345678901234567890123456789012345678901234567";
    const std::string codigo = LinhaDigitavelParaCodigoBarras(linha);
    EXPECT_EQ(codigo, "12343456789012345675678912345678902345678901");
    EXPECT_EQ(codigo.size(), 44u);
    EXPECT_EQ(codigo[4], linha[32]);
}

} // namespace
