#include "helpers/Rotinas.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"

#include <vector>

namespace rotinas {
namespace {

bool EhDigito(char c) { return c >= '0' && c <= '9'; }

// The value of one character that must be a digit, failing as the run
// time's integer conversion does.
int ValorDigito(const std::string& caractere) {
    if (caractere.size() != 1 || !EhDigito(caractere[0]))
        throw platform::EConvertError("'" + caractere + "' is not a valid integer value");
    return caractere[0] - '0';
}

// The first `quantidade` characters of the text as digits, 1-based
// (element 0 unused); positions past the end of the text are 0.
std::vector<int> LeDigitos(const std::string& texto, int quantidade) {
    std::vector<int> digitos(static_cast<size_t>(quantidade) + 1, 0);
    const int lidos = std::min(platform::Utf8Length(texto), quantidade);
    for (int i = 0; i < lidos; ++i) digitos[static_cast<size_t>(i) + 1] = ValorDigito(platform::Utf8Copy(texto, i, 1));
    return digitos;
}

// Modulo-11 weights run 2 to 9 from the right and start again at 2.
int ProximoPeso11(int peso) { return peso == 9 ? 2 : peso + 1; }

// A product of the modulo-10 rule counts as the sum of its two digits.
int SomaAlgarismos(int produto) { return produto / 10 + produto % 10; }

// The modulo-10 check digit of positions [primeira, ultima], the last one
// weighted 2, then 1, 2, 1 ... towards the left.
int DigitoCampoLinha(const std::vector<int>& digitos, int primeira, int ultima) {
    int soma = 0;
    int peso = 2;
    for (int i = ultima; i >= primeira; --i) {
        soma += SomaAlgarismos(digitos[static_cast<size_t>(i)] * peso);
        peso = 3 - peso;
    }
    return (10 - soma % 10) % 10;
}

// "Blank" is the space character only, not tabs or line breaks.
std::string::size_type FimSemBrancos(const std::string& texto) {
    const auto fim = texto.find_last_not_of(' ');
    return fim == std::string::npos ? 0 : fim + 1;
}

// T = the trimmed text, and the number of fill characters computed from the
// untrimmed length: the shared shape of the fill routines.
struct Preenchimento {
    std::string texto;
    int falta;
};

Preenchimento Prepara(const std::string& Texto, int Tamanho) {
    return {TiraEspacos(Texto), Tamanho - platform::Utf8Length(Texto)};
}

bool MaiorQue(const std::string& texto, int Tamanho) { return platform::Utf8Length(texto) > Tamanho; }

} // namespace

std::string SoNumero(const std::string& Texto) {
    std::string digitos;
    for (char c : Texto)
        if (EhDigito(c)) digitos += c;
    return digitos;
}

std::string TiraEspacosDireita(const std::string& Texto) { return Texto.substr(0, FimSemBrancos(Texto)); }

std::string TiraEspacosEsquerda(const std::string& Texto) {
    const auto inicio = Texto.find_first_not_of(' ');
    return inicio == std::string::npos ? std::string() : Texto.substr(inicio);
}

std::string TiraEspacos(const std::string& Texto) { return TiraEspacosEsquerda(TiraEspacosDireita(Texto)); }

std::string Replica(const std::string& Caractere, int Quantidade) {
    std::string texto;
    for (int i = 0; i < Quantidade; ++i) texto += Caractere;
    return texto;
}

std::string Replica(char Caractere, int Quantidade) {
    return Quantidade > 0 ? std::string(static_cast<size_t>(Quantidade), Caractere) : std::string();
}

std::string AlinhaDireita(const std::string& Texto, int Tamanho) {
    const auto [texto, falta] = Prepara(Texto, Tamanho);
    if (MaiorQue(texto, Tamanho)) return platform::Utf8Copy(texto, 0, Tamanho);
    return Replica(' ', falta) + texto;
}

std::string AlinhaEsquerda(const std::string& Texto, int Tamanho) {
    const auto [texto, falta] = Prepara(Texto, Tamanho);
    if (MaiorQue(texto, Tamanho)) return platform::Utf8Copy(texto, 0, Tamanho);
    return texto + Replica(' ', falta);
}

std::string PreencheDireita(const std::string& Texto, int Tamanho) {
    const auto [texto, falta] = Prepara(Texto, Tamanho);
    return texto + Replica(' ', falta);
}

std::string Centraliza(const std::string& Texto, int Tamanho) {
    const auto [texto, falta] = Prepara(Texto, Tamanho);
    return Replica(' ', falta / 2) + texto;
}

std::string ZerosEsquerda(const std::string& Texto, int Tamanho) {
    const auto [texto, falta] = Prepara(Texto, Tamanho);
    return Replica('0', falta) + texto;
}

bool ValidaDVCodigoBarras(const std::string& CodigoBarras) {
    const std::vector<int> digitos = LeDigitos(CodigoBarras, 44);
    // The digit at position 5 is compared as the text holds it: a text too
    // short to have one fails like any other unreadable digit.
    const int informado = ValorDigito(platform::Utf8Copy(CodigoBarras, 4, 1));
    // Weights 2 to 9 from the right over the 43 digits without position 5.
    int soma = 0;
    int peso = 2;
    for (int i = 44; i >= 1; --i) {
        if (i == 5) continue;
        soma += digitos[static_cast<size_t>(i)] * peso;
        peso = ProximoPeso11(peso);
    }
    const int resto = soma % 11;
    const int calculado = (resto == 0 || resto == 1 || resto == 10) ? 1 : 11 - resto;
    return calculado == informado;
}

bool ValidaDVLinhaDigitavel(const std::string& LinhaDigitavel) {
    const std::vector<int> digitos = LeDigitos(LinhaDigitavel, 47);
    struct Campo {
        int primeira, ultima, dv;
    };
    for (const Campo campo : {Campo{1, 9, 10}, Campo{11, 20, 21}, Campo{22, 31, 32}})
        if (DigitoCampoLinha(digitos, campo.primeira, campo.ultima) != digitos[static_cast<size_t>(campo.dv)])
            return false;
    return true;
}

std::string DigitoModulo11(const std::string& Numero) {
    const std::vector<int> digitos = LeDigitos(ZerosEsquerda(Numero, 7), 7);
    static const int kPesos[8] = {0, 2, 7, 6, 5, 4, 3, 2};
    int soma = 0;
    for (int i = 1; i <= 7; ++i) soma += digitos[static_cast<size_t>(i)] * kPesos[i];
    const int resto = soma % 11;
    return resto <= 1 ? "0" : std::to_string(11 - resto);
}

int DigitoModulo(const std::string& Numero, int Modulo) {
    // Any other modulo always yields 0, whatever the digits.
    if (Modulo != 10 && Modulo != 11) return 0;
    int soma = 0;
    int peso = 2;
    for (auto it = Numero.rbegin(); it != Numero.rend(); ++it) {
        if (!EhDigito(*it)) continue;
        const int produto = (*it - '0') * peso;
        if (Modulo == 10) {
            soma += SomaAlgarismos(produto);
            peso = 3 - peso;
        } else {
            soma += produto;
            peso = ProximoPeso11(peso);
        }
    }
    if (soma == 0) return 0;
    const int resto = soma % Modulo;
    if (resto == 0) return 0;
    if (Modulo == 10) return 10 - resto;
    return resto == 1 ? 0 : 11 - resto;
}

namespace {

// The document's digits, or empty when it holds anything but digits and punctuation.
std::string DigitosDocumento(const std::string& Documento) {
    std::string digitos;
    for (const char c : Documento) {
        if (c >= '0' && c <= '9') digitos += c;
        else if (c != '.' && c != '-' && c != '/' && c != ' ') return {};
    }
    return digitos;
}

// The check digit of the first `quantos` digits weighed by `pesos` (modulo 11; a rest under 2 gives 0).
char DigitoDocumento(const std::string& digitos, size_t quantos, const int* pesos) {
    int soma = 0;
    for (size_t i = 0; i < quantos; ++i) soma += (digitos[i] - '0') * pesos[i];
    const int resto = soma % 11;
    return static_cast<char>('0' + (resto < 2 ? 0 : 11 - resto));
}

bool ValidaDocumento(const std::string& Documento, size_t tamanho, const int* pesos1, const int* pesos2) {
    const std::string digitos = DigitosDocumento(Documento);
    if (digitos.size() != tamanho) return false;
    if (digitos.find_first_not_of(digitos[0]) == std::string::npos) return false;
    return DigitoDocumento(digitos, tamanho - 2, pesos1) == digitos[tamanho - 2] &&
           DigitoDocumento(digitos, tamanho - 1, pesos2) == digitos[tamanho - 1];
}

} // namespace

bool TCheckCPF::Valida(const std::string& Documento) const {
    static const int pesos1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int pesos2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    return ValidaDocumento(Documento, 11, pesos1, pesos2);
}

bool TCheckCGC::Valida(const std::string& Documento) const {
    static const int pesos1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int pesos2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return ValidaDocumento(Documento, 14, pesos1, pesos2);
}

} // namespace rotinas
