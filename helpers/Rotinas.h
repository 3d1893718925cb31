#pragma once
// Fitting texts into the fixed-width fields of the text-printer layouts, and
// the check digits of bank-collection documents and payment numbers.
//
// Texts are UTF-8 and every length is in characters. "Blank" is the space
// character only. The fill routines count the blanks or zeros to add from the
// untrimmed length of the text but place the trimmed text, so a text with
// blanks around it comes out shorter than the width: the printed layouts were
// drawn with that behaviour and must keep it.

#include <string>

namespace rotinas {

// The digits "0" to "9" of the text, in order.
std::string SoNumero(const std::string& Texto);

std::string TiraEspacosDireita(const std::string& Texto);
std::string TiraEspacosEsquerda(const std::string& Texto);
// Trailing blanks removed, then leading ones.
std::string TiraEspacos(const std::string& Texto);

// Quantidade copies of one character; empty when Quantidade <= 0.
std::string Replica(const std::string& Caractere, int Quantidade);
std::string Replica(char Caractere, int Quantidade);

// The trimmed text cut to Tamanho characters, or padded on the left / right.
std::string AlinhaDireita(const std::string& Texto, int Tamanho);
std::string AlinhaEsquerda(const std::string& Texto, int Tamanho);
// The trimmed text followed by blanks; never cut.
std::string PreencheDireita(const std::string& Texto, int Tamanho);
// Half of the missing width in blanks, then the trimmed text; never cut.
std::string Centraliza(const std::string& Texto, int Tamanho);
// Leading "0" characters, then the trimmed text; never cut.
std::string ZerosEsquerda(const std::string& Texto, int Tamanho);

// The check digits below take digits only and raise platform::EConvertError
// on any other character they read. Positions past the end of a shorter text
// count as 0; characters past the routine's length are not read (callers
// reject such input before calling).

// Whether the general check digit (position 5) of a 44-digit collection bar
// code is right. A text shorter than five characters has no check digit to
// compare and raises EConvertError.
bool ValidaDVCodigoBarras(const std::string& CodigoBarras);
// Whether the three field check digits (positions 10, 21, 32) of a 47-digit
// typed line are right.
bool ValidaDVLinhaDigitavel(const std::string& LinhaDigitavel);
// The modulo-11 check digit of Numero read as a seven-digit number.
std::string DigitoModulo11(const std::string& Numero);
// The modulo-10 or modulo-11 check digit of a digit string read from the
// right; characters that are not digits are skipped. Any other modulo gives 0.
int DigitoModulo(const std::string& Numero, int Modulo);

// The CPF and CNPJ validators. A document passes when, once the punctuation
// (".", "-", "/" and blanks) is left out, it has 11 (CPF) or 14 (CNPJ) digits,
// both its check digits are right and it is not one digit repeated. Any other
// character refuses it.
class TCheckCPF {
public:
    bool Valida(const std::string& Documento) const;
};
class TCheckCGC {
public:
    bool Valida(const std::string& Documento) const;
};

} // namespace rotinas
