#pragma once
// Bar codes of bills and boletos as the banks' collection layouts write them:
// the 44-digit bills-and-taxes code (first digit 8) with its typed line of four
// 12-digit blocks, and the conversion of a boleto's 47-digit typed line into
// its 44-digit bar code. Pure routines: the window shows their refusals.

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"

#include <string>

namespace codigobarras {

// A decoded bills-and-taxes bar code.
struct TCodBarFEBRABAN {
    std::string codigoBarra;
    // 11 digits of the code and their check digit each.
    std::string linhaDigitavelBloco1;
    std::string linhaDigitavelBloco2;
    std::string linhaDigitavelBloco3;
    std::string linhaDigitavelBloco4;
    platform::TDateTime DataVencimento; // 0 when the code carries none
    platform::Decimal Valor;            // 0 when unreadable
};

// Why a code was refused.
enum class Recusa { Nenhuma, Quantidade, Digito };

// The modulus of a bills-and-taxes code: 10 when its third character is "6"
// or "7", else 11.
int ModuloCodBar(const std::string& codigo);

// The due date that a bills-and-taxes code carries in its free field, 0 when
// there is none, it is not a date, or it lies before `emissao` (the title's
// issue date; 0 when the title has none).
platform::TDateTime DataVencimentoCodBar(const std::string& codigo, platform::TDateTime emissao);

// Whether a 44-character code carries a usable due date.
bool PossuiDataVencimento(const std::string& codigo, platform::TDateTime emissao);

// Fills `r` from `codigo`. On a refusal `r` is left empty: more than 44
// characters, or a general check digit (the fourth) that does not match.
Recusa DecodificaCodBarFEBRABAN(const std::string& codigo, platform::TDateTime emissao, TCodBarFEBRABAN& r);

// The 44-digit bar code of a boleto's 47-digit typed line: bank, currency,
// general check digit, due-date factor and amount, then the free field without
// the field check digits. The line's length is the caller's to check.
std::string LinhaDigitavelParaCodigoBarras(const std::string& linha);

} // namespace codigobarras
