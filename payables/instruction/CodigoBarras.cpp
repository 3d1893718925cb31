/*
 * Reads the 44-digit bills-and-taxes code by fixed 1-based positions and rearranges a boleto's
 * typed line into its bar code. The decoder picks the modulus from the third character, checks the
 * fourth digit against the rest of the code, and only then fills the typed-line blocks, the amount
 * and the due date. No state is kept between calls, and a refusal is a return value.
 */
#include "payables/instruction/CodigoBarras.h"

#include "helpers/Rotinas.h"
#include "platform/core/Text.h"

using namespace platform;

namespace codigobarras {

namespace {

// `tamanho` characters from the 1-based `posicao`; shorter or empty past the end.
std::string Trecho(const std::string& texto, int posicao, int tamanho) {
    return Utf8Copy(texto, posicao - 1, tamanho);
}

bool Digito(const std::string& c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }

// Characters 5 to 15 are the amount in cents: "00000012345" gives 123.45.
Decimal ValorCodBar(const std::string& codigo) {
    const std::string digitos = Trecho(codigo, 5, 11);
    Decimal valor;
    if (digitos.empty() || !Decimal::TryParse(digitos, valor)) return Decimal(0);
    return valor.Divide(Decimal(100), 2);
}

} // namespace

int ModuloCodBar(const std::string& codigo) {
    const std::string terceiro = Trecho(codigo, 3, 1);
    return terceiro == "6" || terceiro == "7" ? 10 : 11;
}

TDateTime DataVencimentoCodBar(const std::string& codigo, TDateTime emissao) {
    // The free field starts four positions later in the codes whose second
    // digit is 6 (those that identify the payee by its CNPJ).
    const std::string campo = Trecho(codigo, 2, 1) != "6" ? Trecho(codigo, 20, 25) : Trecho(codigo, 24, 21);
    // The field holds yyyymmdd, turned round for parsing: "20240315" becomes "15/03/2024".
    const std::string texto = Trecho(campo, 7, 2) + "/" + Trecho(campo, 5, 2) + "/" + Trecho(campo, 1, 4);
    TDateTime data;
    if (Utf8Length(campo) < 8 || !TryStrToDateTime(texto, data) || data.value <= 0) return TDateTime();
    // The time of day of emissao is dropped first, so a due date on the issue day itself is kept.
    if (emissao.value > 0 && DateOf(emissao) > data) return TDateTime();
    return data;
}

bool PossuiDataVencimento(const std::string& codigo, TDateTime emissao) {
    if (Utf8Length(codigo) != 44) return false;
    return DataVencimentoCodBar(codigo, emissao).value > 0;
}

Recusa DecodificaCodBarFEBRABAN(const std::string& codigo, TDateTime emissao, TCodBarFEBRABAN& r) {
    r = TCodBarFEBRABAN();
    if (Utf8Length(codigo) > 44) return Recusa::Quantidade;
    const int modulo = ModuloCodBar(codigo);
    const std::string quarto = Trecho(codigo, 4, 1);
    const int informado = Digito(quarto) ? quarto[0] - '0' : 0;
    // The check digit stays out of its own sum, which runs over characters 1 to 3 and 5 to 44. A
    // fourth character that is no digit counts as 0.
    if (rotinas::DigitoModulo(Trecho(codigo, 1, 3) + Trecho(codigo, 5, 40), modulo) != informado)
        return Recusa::Digito;

    r.codigoBarra = codigo;
    std::string* blocos[] = {&r.linhaDigitavelBloco1, &r.linhaDigitavelBloco2, &r.linhaDigitavelBloco3,
                             &r.linhaDigitavelBloco4};
    // The blocks start at characters 1, 12, 23 and 34.
    for (int i = 0; i < 4; ++i) {
        const std::string bloco = Trecho(codigo, 1 + 11 * i, 11);
        *blocos[i] = bloco + std::to_string(rotinas::DigitoModulo(bloco, modulo));
    }
    r.Valor = ValorCodBar(codigo);
    r.DataVencimento = DataVencimentoCodBar(codigo, emissao);
    return Recusa::Nenhuma;
}

// Positions 10, 21 and 32, the field check digits, are skipped: 3+1+1+14+5+10+10 makes 44.
std::string LinhaDigitavelParaCodigoBarras(const std::string& linha) {
    return Trecho(linha, 1, 3) + Trecho(linha, 4, 1) + Trecho(linha, 33, 1) + Trecho(linha, 34, 14) +
           Trecho(linha, 5, 5) + Trecho(linha, 11, 10) + Trecho(linha, 22, 10);
}

} // namespace codigobarras
