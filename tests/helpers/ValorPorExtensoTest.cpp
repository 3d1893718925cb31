/*
 * Checks how amounts in reais are spelled out in Portuguese. A table of decimal strings is parsed,
 * spelled and compared word for word, covering singular and plural, rounding to centavos and zero.
 * A second test covers amounts that must throw instead of giving text.
 */
#include "helpers/ValorPorExtenso.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

using platform::Decimal;
using u_talpo::ValorPorExtenso;

TEST(ValorPorExtenso, SpellsReaisAndCentavos) {
    struct Caso {
        const char *valor, *esperado;
    };
    // The joining "e" depends on the last group: 1001 and 1100 take it (mil e um, mil e cem),
    // while 1234 does not (mil duzentos e trinta e quatro). "de" appears only when reais directly
    // follow milhão or bilhão.
    const Caso casos[] = {
        {"0.01", "um centavo"},
        {"0.45", "quarenta e cinco centavos"},
        {"1.00", "um real"},
        {"16.50", "dezesseis reais e cinquenta centavos"},
        {"100.00", "cem reais"},
        {"101.00", "cento e um reais"},
        {"1000.00", "mil reais"},
        {"1001.50", "mil e um reais e cinquenta centavos"},
        {"1100.00", "mil e cem reais"},
        {"1234.56", "mil duzentos e trinta e quatro reais e cinquenta e seis centavos"},
        {"20000.00", "vinte mil reais"},
        {"1000000.00", "um milhão de reais"},
        {"2500000.00", "dois milhões e quinhentos mil reais"},
        {"1000000.01", "um milhão de reais e um centavo"},
        {"3000001.00", "três milhões e um reais"},
        {"1000000000.00", "um bilhão de reais"},
        {"9999999999999.99",
         "nove trilhões novecentos e noventa e nove bilhões novecentos e noventa e nove milhões novecentos e "
         "noventa e nove mil novecentos e noventa e nove reais e noventa e nove centavos"},
        {"0.005", "um centavo"}, // rounded to centavos first
        {"0", "zero reais"},
    };
    for (const Caso& c : casos) EXPECT_EQ(ValorPorExtenso(Decimal::Parse(c.valor)), c.esperado) << c.valor;
}

TEST(ValorPorExtenso, RefusesNegativeAndMoreThanThirteenDigits) {
    EXPECT_THROW(ValorPorExtenso(Decimal::Parse("-1.00")), platform::EConvertError);
    // Fourteen integer digits, one centavo above the largest amount in the table.
    EXPECT_THROW(ValorPorExtenso(Decimal::Parse("10000000000000.00")), platform::EConvertError);
}
