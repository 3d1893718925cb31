#include "helpers/Rotinas.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>

using namespace rotinas;

namespace {

// Public collection documents (boletos of three banks and utility bills),
// each checked independently of this code before it was written down.
const char* const kLinhasBoleto[] = {
    "00190500954014481606906809350314337370000000100",  // Banco do Brasil
    "03399632906400000000600125201020456140000017832",  // Santander
    "23793381286000782713695000063305975520000370000",  // Bradesco
};
const char* const kCodigosBoleto[] = {
    "00193373700000001000500940144816060680935031",
    "03394561400000178329632964000000000012520102",
    "23799755200003700003381260007827139500006330",
};

// One digit of the text moved up by one (9 becomes 0).
std::string ComDigitoErrado(std::string texto, int posicao) {
    char& c = texto[static_cast<size_t>(posicao - 1)];
    c = c == '9' ? '0' : static_cast<char>(c + 1);
    return texto;
}

} // namespace

TEST(Rotinas, TrimRemovesBlanksOnlyAtTheSidesAsked) {
    EXPECT_EQ(TiraEspacosEsquerda("   abc  "), "abc  ");
    EXPECT_EQ(TiraEspacosDireita("   abc  "), "   abc");
    EXPECT_EQ(TiraEspacos("  a b  "), "a b");
    EXPECT_EQ(TiraEspacos("    "), "");
    // Only the space is a blank here.
    EXPECT_EQ(TiraEspacos("\tab\n"), "\tab\n");
}

TEST(Rotinas, SoNumeroAndReplica) {
    EXPECT_EQ(SoNumero("R$ 1.234,56 ção"), "123456");
    EXPECT_EQ(SoNumero("sem dígitos"), "");
    EXPECT_EQ(Replica('-', 3), "---");
    EXPECT_EQ(Replica('-', 0), "");
    EXPECT_EQ(Replica('-', -2), "");
    EXPECT_EQ(Replica("═", 3), "═══");
}

TEST(Rotinas, FixedWidthFields) {
    using Rotina = std::function<std::string(const std::string&, int)>;
    struct Caso {
        const char* nome;
        Rotina rotina;
        std::string texto;
        int tamanho;
        std::string esperado;
    };
    const Caso casos[] = {
        {"AlinhaDireita", AlinhaDireita, "ABC", 6, "   ABC"},
        {"AlinhaDireita", AlinhaDireita, "ABCDEFGHIJ", 6, "ABCDEF"},
        {"AlinhaDireita", AlinhaDireita, " AB ", 6, "  AB"}, // blanks counted untrimmed
        {"AlinhaDireita", AlinhaDireita, "ação", 6, "  ação"},
        {"AlinhaDireita", AlinhaDireita, "açãoxyz", 5, "açãox"},
        {"AlinhaDireita", AlinhaDireita, "AB", 0, ""},
        {"AlinhaEsquerda", AlinhaEsquerda, "ABC", 6, "ABC   "},
        {"AlinhaEsquerda", AlinhaEsquerda, "ABCDEFGHIJ", 6, "ABCDEF"},
        {"AlinhaEsquerda", AlinhaEsquerda, " AB ", 6, "AB  "},
        {"AlinhaEsquerda", AlinhaEsquerda, "São", 5, "São  "},
        {"PreencheDireita", PreencheDireita, "AB", 4, "AB  "},
        {"PreencheDireita", PreencheDireita, "ABCDEFGH", 4, "ABCDEFGH"},
        {"PreencheDireita", PreencheDireita, "é", 3, "é  "},
        {"Centraliza", Centraliza, "AB", 7, "  AB"},
        {"Centraliza", Centraliza, " AB ", 8, "  AB"},
        {"Centraliza", Centraliza, "ABCDEFGH", 4, "ABCDEFGH"},
        {"Centraliza", Centraliza, "ção", 6, " ção"},
        {"ZerosEsquerda", ZerosEsquerda, "123", 6, "000123"},
        {"ZerosEsquerda", ZerosEsquerda, " 12", 5, "0012"},
        {"ZerosEsquerda", ZerosEsquerda, "1234567", 3, "1234567"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.rotina(c.texto, c.tamanho), c.esperado) << c.nome << "('" << c.texto << "', " << c.tamanho << ")";
}

TEST(Rotinas, DigitoModulo) {
    struct Caso {
        const char* numero;
        int modulo;
        int digito;
    };
    const Caso casos[] = {
        {"261533", 10, 4},  {"261533", 11, 9},
        {"26.15-33", 10, 4}, {"26.15-33", 11, 9},  // non-digits skipped without advancing the weight
        {"0019", 10, 0},                             // sum 10: a multiple of the modulo
        {"6", 11, 0},                                // remainder 1
        {"123456789012", 11, 3},                     // weights start again at 2 after 9
        {"", 10, 0},        {"abc", 11, 0},          // no digits
        {"261533", 7, 0},   {"261533", 0, 0},        // any other modulo
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DigitoModulo(c.numero, c.modulo), c.digito) << c.numero << " mod " << c.modulo;
}

TEST(Rotinas, DigitoModulo11OfASevenDigitNumber) {
    const std::pair<const char*, const char*> casos[] = {
        {"1234567", "4"}, // sum 106, remainder 7
        {"", "0"},
        {"123", "6"},     // read as 0000123
        {"0000014", "0"}, // remainder 0
        {"6", "0"},       // remainder 1
        {"0000005", "1"}, // remainder 10
        {"9999999", "3"},
    };
    for (const auto& [numero, digito] : casos) EXPECT_EQ(DigitoModulo11(numero), digito) << numero;
    EXPECT_THROW(DigitoModulo11("12a"), platform::EConvertError);
    EXPECT_THROW(DigitoModulo11("123.4"), platform::EConvertError);
}

TEST(Rotinas, BarCodeOfRealBoletosValidatesAndAWrongDigitAnywhereFails) {
    for (const std::string codigo : kCodigosBoleto) {
        EXPECT_TRUE(ValidaDVCodigoBarras(codigo)) << codigo;
        // The check digit itself, then one position of each weight run.
        for (int posicao : {5, 1, 4, 6, 12, 13, 20, 29, 44})
            EXPECT_FALSE(ValidaDVCodigoBarras(ComDigitoErrado(codigo, posicao))) << codigo << " @" << posicao;
    }
}

TEST(Rotinas, BarCodeRemaindersZeroOneAndTenGiveCheckDigitOne) {
    // Built from the first sample by changing its last digits until the
    // weighted sum left each remainder.
    for (std::string codigo : {"00191373700000001000500940144816060680935007",    // remainder 0
                               "00191373700000001000500940144816060680935002",    // remainder 1
                               "00191373700000001000500940144816060680935001"}) { // remainder 10
        EXPECT_TRUE(ValidaDVCodigoBarras(codigo)) << codigo;
        codigo[4] = '0';
        EXPECT_FALSE(ValidaDVCodigoBarras(codigo)) << codigo;
    }
}

TEST(Rotinas, BarCodeShortOrNotDigits) {
    // Missing positions count as 0: "0019" weighs 83, remainder 6, digit 5.
    EXPECT_TRUE(ValidaDVCodigoBarras("00195"));
    EXPECT_TRUE(ValidaDVCodigoBarras("00195" + std::string(39, '0')));
    EXPECT_FALSE(ValidaDVCodigoBarras("00194"));
    EXPECT_THROW(ValidaDVCodigoBarras("0019"), platform::EConvertError); // no check digit at all
    EXPECT_THROW(ValidaDVCodigoBarras("0019 373700000001000500940144816060680935031"), platform::EConvertError);
    EXPECT_THROW(ValidaDVCodigoBarras("00193.373700000001000500940144816060680935031"), platform::EConvertError);
}

TEST(Rotinas, TypedLineOfRealBoletosValidatesFieldByField) {
    for (const std::string linha : kLinhasBoleto) {
        EXPECT_TRUE(ValidaDVLinhaDigitavel(linha)) << linha;
        // Each field's digits and each field's check digit (21: the second one only).
        for (int posicao : {1, 9, 10, 11, 20, 21, 22, 31, 32})
            EXPECT_FALSE(ValidaDVLinhaDigitavel(ComDigitoErrado(linha, posicao))) << linha << " @" << posicao;
        // The general digit and the due factor and amount are not the line's field checks.
        for (int posicao : {33, 34, 47}) EXPECT_TRUE(ValidaDVLinhaDigitavel(ComDigitoErrado(linha, posicao)));
    }
}

TEST(Rotinas, TypedLineShortOrNotDigits) {
    EXPECT_TRUE(ValidaDVLinhaDigitavel(""));              // every position 0, every digit 0
    EXPECT_TRUE(ValidaDVLinhaDigitavel("0019050095"));    // fields 2 and 3 missing: 0 and 0
    EXPECT_FALSE(ValidaDVLinhaDigitavel("0019050096"));
    EXPECT_THROW(ValidaDVLinhaDigitavel("00190.50095 40144.816069 06809.350314 3 37370000000100"),
                 platform::EConvertError);
}

TEST(Rotinas, UtilityBillBlocksAndGeneralDigitThroughDigitoModulo) {
    // Typed lines of utility bills: four blocks of eleven digits, each with its
    // own digit; the third digit of the code says modulo 10 (6, 7) or 11 (8, 9).
    // The bar code is the four blocks; its general digit is position 4.
    for (const std::string linha : {"83640000001-1 33120138000-2 81288462711-6 08013618155-1",
                                     "84670000001-7 43590024020-9 02405000243-5 84221010811-9",
                                     "85890000460-9 52460179160-5 60759305086-5 83148300001-0"}) {
        const std::string digitos = SoNumero(linha);
        const int modulo = (digitos[2] == '6' || digitos[2] == '7') ? 10 : 11;
        std::string codigo;
        for (int bloco = 0; bloco < 4; ++bloco) {
            const std::string campo = digitos.substr(static_cast<size_t>(bloco) * 12, 11);
            EXPECT_EQ(DigitoModulo(campo, modulo), digitos[static_cast<size_t>(bloco) * 12 + 11] - '0') << linha;
            codigo += campo;
        }
        const std::string semGeral = codigo.substr(0, 3) + codigo.substr(4);
        EXPECT_EQ(DigitoModulo(semGeral, modulo), codigo[3] - '0') << linha;
    }
}

TEST(Rotinas, CpfAndCnpjValidatorsCheckBothDigitsAndRefuseOneRepeatedDigit) {
    const TCheckCPF cpf;
    const TCheckCGC cnpj;
    EXPECT_TRUE(cpf.Valida("529.982.247-25"));
    EXPECT_TRUE(cpf.Valida("52998224725"));
    EXPECT_FALSE(cpf.Valida("529.982.247-35")); // first digit wrong
    EXPECT_FALSE(cpf.Valida("529.982.247-24")); // second digit wrong
    EXPECT_FALSE(cpf.Valida("111.111.111-11")); // digits right, one digit repeated
    EXPECT_FALSE(cpf.Valida("5299822472"));
    EXPECT_FALSE(cpf.Valida("529x982.247-25"));
    EXPECT_FALSE(cpf.Valida(""));
    EXPECT_TRUE(cnpj.Valida("11.222.333/0001-81"));
    EXPECT_FALSE(cnpj.Valida("11.222.333/0001-91"));
    EXPECT_FALSE(cnpj.Valida("11.222.333/0001-80"));
    EXPECT_FALSE(cnpj.Valida("00000000000000"));
    EXPECT_FALSE(cnpj.Valida("52998224725")); // a CPF is no CNPJ
}
