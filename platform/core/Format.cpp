/*
 * Turns numbers into text and text into numbers, with the decimal separator taken from one shared
 * settings object at the moment of the call. Parsing cuts outer blanks, swaps the separator for
 * "." and hands the whole text to the C library or to Decimal. The int64_t and double forms that
 * raise or fall back are built on the matching Try form, so they accept the same texts.
 */
#include "platform/core/Format.h"

#include "platform/core/Exceptions.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {

// Callers get a reference to the one object, so a change shows at once in later conversions and in
// masked output.
FormatSettings& CurrentFormatSettings() {
    static FormatSettings settings;
    return settings;
}

std::string IntToStr(int64_t value) { return std::to_string(value); }

std::string FloatToStr(double value) {
    // Fixed spellings, which TryStrToFloat does not read back.
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    char buf[64];
    // Fifteen digits hide binary noise: 0.1 + 0.2 prints as 0.3. From 1e15 upwards the text takes
    // an exponent.
    std::snprintf(buf, sizeof buf, "%.15g", value);
    std::string text = buf;
    for (char& c : text)
        if (c == '.') c = CurrentFormatSettings().decimalSeparator;
    return text;
}

static std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

namespace {
// The text with the workstation's decimal separator turned into "."; false
// when it holds another separator.
bool WithPoint(std::string& text) {
    // Works in place and may stop halfway, so callers pass their own copy. With ",", "1,5" becomes
    // "1.5" and "1.234,5" is refused.
    const char sep = CurrentFormatSettings().decimalSeparator;
    for (char& c : text) {
        if (c == sep) c = '.';
        else if (c == '.' || c == ',') return false;
    }
    return true;
}
} // namespace

bool TryStrToInt(const std::string& text, int64_t& result) {
    const std::string t = Trimmed(text);
    // Without this test an empty text would pass as 0, since the end pointer would already stand
    // on the terminator.
    if (t.empty()) return false;
    // strtoll leaves errno alone on success, so an old error must be cleared first.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(t.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    result = v;
    return true;
}

bool TryStrToFloat(const std::string& text, double& result) {
    std::string t = Trimmed(text);
    if (t.empty() || !WithPoint(t)) return false;
    // strtod would take hexadecimal and "inf"; the platform takes plain decimals only.
    for (char c : t)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
              c == 'e' || c == 'E'))
            return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    if (errno == ERANGE || *end != '\0') return false;
    result = v;
    return true;
}

std::string DecimalToStr(const Decimal& value) {
    std::string text = value.ToString();
    // Only a fraction may lose zeros; without this test "100" would become "1".
    if (value.Scale() > 0) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    for (char& c : text)
        if (c == '.') c = CurrentFormatSettings().decimalSeparator;
    return text;
}

bool TryStrToDecimal(const std::string& text, Decimal& result) {
    std::string t = Trimmed(text);
    return WithPoint(t) && Decimal::TryParse(t, result);
}

Decimal StrToDecimal(const std::string& text) {
    std::string t = Trimmed(text);
    if (!WithPoint(t)) throw EConvertError("'" + text + "' is not a valid decimal value", TConvertFault::kNotANumber, text);
    try {
        // Raised again below so the message quotes the text as typed, not the copy with ".".
        return Decimal::Parse(t);
    } catch (const EConvertError&) {
        throw EConvertError("'" + text + "' is not a valid decimal value", TConvertFault::kNotANumber, text);
    }
}

int64_t StrToInt(const std::string& text) {
    int64_t v = 0;
    if (!TryStrToInt(text, v)) throw EConvertError("'" + text + "' is not a valid integer value", TConvertFault::kNotANumber, text);
    return v;
}

double StrToFloat(const std::string& text) {
    double v = 0;
    if (!TryStrToFloat(text, v)) throw EConvertError("'" + text + "' is not a valid floating point value", TConvertFault::kNotANumber, text);
    return v;
}

int64_t StrToIntDef(const std::string& text, int64_t fallback) {
    int64_t v = 0;
    return TryStrToInt(text, v) ? v : fallback;
}

double StrToFloatDef(const std::string& text, double fallback) {
    double v = 0;
    return TryStrToFloat(text, v) ? v : fallback;
}

double RoundTo(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // Nudge by a relative epsilon so 2.675 (stored as 2.67499...) rounds as written.
    const double scaled = value * scale;
    // The nudge follows the sign, so negatives round alike. 1.005 * 100 gives 100.49999999999999,
    // which is lifted past 100.5 and becomes 1.01.
    const double nudged = scaled + std::copysign(std::fabs(scaled) * 1e-12, scaled);
    return std::round(nudged) / scale;
}

} // namespace platform
