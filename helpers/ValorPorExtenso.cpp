/*
 * Writes an amount of money in Portuguese words. ValorPorExtenso rounds to whole cents, refuses
 * what is out of range and splits the rest into reais and centavos. Inteiro cuts the reais into
 * three-digit groups, highest first, and adds each scale name; Grupo words one group from the
 * constant tables and also serves the centavos.
 */
#include "helpers/ValorPorExtenso.h"

#include "platform/core/Exceptions.h"

#include <array>
#include <cstdint>
#include <vector>

namespace u_talpo {

namespace {

constexpr std::array<const char*, 20> kUnidades = {
    "",      "um",     "dois",  "três",    "quatro",   "cinco",     "seis",      "sete",     "oito",    "nove",
    "dez",   "onze",   "doze",  "treze",   "quatorze", "quinze",    "dezesseis", "dezessete", "dezoito", "dezenove"};
constexpr std::array<const char*, 10> kDezenas = {"",          "",         "vinte",   "trinta",  "quarenta",
                                                  "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
// "cento" serves 101 to 199 only; Grupo answers an exact 100 itself with "cem".
constexpr std::array<const char*, 10> kCentenas = {"",           "cento",      "duzentos",   "trezentos",
                                                   "quatrocentos", "quinhentos", "seiscentos", "setecentos",
                                                   "oitocentos",   "novecentos"};

struct Escala {
    const char* singular;
    const char* plural;
};
// Index 0 is the units group; "mil" takes no "um" before it.
constexpr std::array<Escala, 5> kEscalas = {
    Escala{"", ""}, {"mil", "mil"}, {"milhão", "milhões"}, {"bilhão", "bilhões"}, {"trilhão", "trilhões"}};

// 1..999 in words.
std::string Grupo(int n) {
    if (n == 100) return "cem";
    std::string texto;
    // Skips empty parts, so the blank table entries leave no stray " e ": 305 gives "trezentos e
    // cinco".
    auto junta = [&texto](const std::string& parte) {
        if (parte.empty()) return;
        if (!texto.empty()) texto += " e ";
        texto += parte;
    };
    junta(kCentenas[n / 100]);
    const int resto = n % 100;
    if (resto < 20) {
        junta(kUnidades[resto]);
    } else {
        junta(kDezenas[resto / 10]);
        junta(kUnidades[resto % 10]);
    }
    return texto;
}

// A whole number of up to 13 digits in words, without the currency.
std::string Inteiro(int64_t n) {
    std::vector<int> grupos; // lowest first
    // 1234567 becomes {567, 234, 1}, and the index of a group is also its index in kEscalas. Zero
    // leaves no groups and an empty text.
    for (; n > 0; n /= 1000) grupos.push_back(static_cast<int>(n % 1000));
    std::string texto;
    for (int i = static_cast<int>(grupos.size()) - 1; i >= 0; --i) {
        const int g = grupos[i];
        if (g == 0) continue;
        std::string parte;
        if (i == 1 && g == 1) parte = "mil";
        else {
            parte = Grupo(g);
            if (i > 0) parte += std::string(" ") + (g == 1 ? kEscalas[i].singular : kEscalas[i].plural);
        }
        if (!texto.empty()) {
            // "e" before the last group said when it is below a hundred or a
            // round hundred: "mil e um", "dois milhões e quinhentos mil".
            bool ultimo = true;
            // 1200 gives "mil e duzentos", but 1234 gives "mil duzentos e trinta e quatro".
            for (int j = i - 1; j >= 0; --j) ultimo = ultimo && grupos[j] == 0;
            texto += (ultimo && (g < 100 || g % 100 == 0)) ? " e " : " ";
        }
        texto += parte;
    }
    return texto;
}

} // namespace

std::string ValorPorExtenso(const platform::Decimal& valor) {
    // Rounding comes before the checks, so they judge the amount that is written:
    // 9999999999999.999 rounds up to the limit and is refused.
    const platform::Decimal centavos = valor.Round(2);
    if (centavos.Sign() < 0) throw platform::EConvertError("Valor negativo não pode ser escrito por extenso");
    // This limit keeps Inteiro to five groups, the size of kEscalas; a larger amount would index
    // past its end.
    if (centavos >= platform::Decimal(10'000'000'000'000LL))
        throw platform::EConvertError("Valor acima de 13 dígitos não pode ser escrito por extenso");
    // 1234.5 becomes 123450, then 1234 reais and 50 centavos.
    const int64_t total = (centavos * platform::Decimal(100)).ToInt64();
    const int64_t reais = total / 100;
    const int frac = static_cast<int>(total % 100);

    std::string texto;
    if (reais > 0) {
        texto = Inteiro(reais);
        // "um milhão de reais": a whole million, billion or trillion.
        if (reais >= 1'000'000 && reais % 1'000'000 == 0) texto += " de";
        texto += reais == 1 ? " real" : " reais";
    }
    if (frac > 0) {
        if (!texto.empty()) texto += " e ";
        texto += Grupo(frac) + (frac == 1 ? " centavo" : " centavos");
    }
    // Only an amount that rounds to zero leaves the text empty.
    return texto.empty() ? "zero reais" : texto;
}

} // namespace u_talpo
