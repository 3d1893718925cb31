#pragma once
// An amount of money in Brazilian Portuguese words, as receipts print it:
// 1234.56 -> "mil duzentos e trinta e quatro reais e cinquenta e seis centavos".

#include "platform/core/Decimal.h"

#include <string>

namespace u_talpo {

// The amount is rounded to centavos (half away from zero). Up to 13 integer
// digits (trilhões); a negative amount or a larger one raises EConvertError.
// Zero is "zero reais".
std::string ValorPorExtenso(const platform::Decimal& valor);

} // namespace u_talpo
