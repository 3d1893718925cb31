#pragma once
// Number and text conversions with the workstation's separators. Brazil's
// settings are the default: "," for decimals, "." for thousands.

#include "platform/core/Decimal.h"

#include <cstdint>
#include <string>

namespace platform {

struct FormatSettings {
    char decimalSeparator = ',';
    char thousandSeparator = '.';
};

// The settings in force; tests may change them and must put them back.
FormatSettings& CurrentFormatSettings();

std::string IntToStr(int64_t value);
// Shortest text that reads back as the same double (at most 15 significant
// digits, as the platform prints), with the workstation's decimal separator.
std::string FloatToStr(double value);
// Raise EConvertError on a text that is not a whole number / a number.
int64_t StrToInt(const std::string& text);
double StrToFloat(const std::string& text);
int64_t StrToIntDef(const std::string& text, int64_t fallback);
double StrToFloatDef(const std::string& text, double fallback);
bool TryStrToInt(const std::string& text, int64_t& result);
// Accepts only the workstation's decimal separator, and no thousands separator.
bool TryStrToFloat(const std::string& text, double& result);

// Exact decimals with the workstation's decimal separator: every digit, the
// fraction's trailing zeros left out ("1,5" for 1.50, "12" for 12.00).
std::string DecimalToStr(const Decimal& value);
// The workstation's decimal separator only, no thousands separator, blanks
// around ignored; raises EConvertError ("'x' is not a valid decimal value")
// and EOverflow for more digits than a Decimal holds.
Decimal StrToDecimal(const std::string& text);
bool TryStrToDecimal(const std::string& text, Decimal& result);

// Rounds halves away from zero to the given number of decimals.
double RoundTo(double value, int decimals);

} // namespace platform
