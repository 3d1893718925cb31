#pragma once
// Number and text conversions with the workstation's separators. Brazil's
// settings are the default: "," for decimals, "." for thousands.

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

// Rounds halves away from zero to the given number of decimals.
double RoundTo(double value, int decimals);

} // namespace platform
