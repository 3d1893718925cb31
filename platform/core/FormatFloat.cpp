/*
 * Prints numbers and dates through masks. A number first becomes a string of decimal digits with a
 * point position, so rounding works on characters and double and Decimal share one path. The mask
 * is split into sections, the chosen one is measured, the digits are rounded to fit it, and a
 * second walk writes them between the literals. These walks must agree on what is quoted and where
 * the exponent starts. A date mask is walked once after a search for a 12-hour marker, remembering
 * whether an hour came last so that "m" can mean minutes.
 */
#include "platform/core/FormatFloat.h"

#include "platform/core/Format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

bool IsQuote(char c) { return c == '"' || c == '\''; }

// The sections of a mask, split at ";" outside quoted text.
std::vector<std::string> SplitSections(const std::string& mask) {
    // Starting with one section means that index 0 exists even for an empty mask. Quote marks are
    // kept, because the later walks need them to skip literals.
    std::vector<std::string> sections(1);
    char quote = 0;
    for (char c : mask) {
        if (quote) {
            // Only the same mark closes a literal, so "it's" in double quotes stays whole.
            if (c == quote) quote = 0;
        } else if (IsQuote(c)) {
            quote = c;
        } else if (c == ';') {
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
    }
    return sections;
}

// The sign is required, so an "E" without one is plain text. The index must lie inside the text.
bool IsExponentAt(const std::string& s, size_t i) {
    return (s[i] == 'E' || s[i] == 'e') && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-');
}

// What a section asks for: placeholders before and after the point, the
// digits that are always printed, thousands separators, exponent.
struct SectionShape {
    int intPlaceholders = 0;
    // Counted from the leftmost "0" to the point, so a "#" after it is forced too: "#0##" gives 3.
    int minInt = 0;
    int maxDec = 0;
    // Counted from the point to the rightmost "0": ".#0#" gives 2, with maxDec 3.
    int minDec = 0;
    bool thousands = false;
    bool scientific = false;
    bool anyPlaceholder = false;
};

SectionShape ShapeOf(const std::string& s) {
    SectionShape shape;
    bool afterPoint = false;
    int firstZero = -1;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (IsQuote(c)) {
            const size_t close = s.find(c, i + 1);
            // An unclosed quote makes the rest of the section literal and ends the loop.
            i = close == std::string::npos ? s.size() : close;
        } else if (IsExponentAt(s, i)) {
            shape.scientific = true;
            break; // the zeros that follow are the exponent's
        } else if (c == '0' || c == '#') {
            shape.anyPlaceholder = true;
            if (afterPoint) {
                ++shape.maxDec;
                if (c == '0') shape.minDec = shape.maxDec;
            } else {
                if (c == '0' && firstZero < 0) firstZero = shape.intPlaceholders;
                ++shape.intPlaceholders;
            }
        } else if (c == '.') {
            afterPoint = true;
        } else if (c == ',') {
            shape.thousands = true;
        }
    }
    // For "#,##0" there are 4 placeholders and the first "0" has index 3, so one digit is forced.
    if (firstZero >= 0) shape.minInt = shape.intPlaceholders - firstZero;
    return shape;
}

// A value as decimal digits: the value is 0.d1d2d3... x 10^pointPos, so the
// first `pointPos` digits are the integer part.
struct Digits {
    std::string digits; // no leading zeros unless the value is zero
    // May be negative or exceed the number of digits: 0.05 has first digit 5 and position -1.
    // DigitAt fills such gaps with zeros.
    int pointPos = 0;
    bool IsZero() const { return digits.find_first_not_of('0') == std::string::npos; }
};

Digits ZeroDigits() { return Digits{"0", 1}; }

// Read with 15 significant digits, as a double holds, so that 1.005 is taken
// as written.
Digits DigitsOf(double absValue) {
    if (absValue == 0.0) return ZeroDigits();
    char buf[40];
    // One digit, a point, 14 digits and an exponent: 1234.5 gives "1.23450000000000e+03". Dropping
    // the point leaves 15 digits, and the position is 3 + 1 = 4 because the point is counted from
    // before the first digit.
    std::snprintf(buf, sizeof buf, "%.14e", absValue);
    const std::string text = buf;
    const size_t e = text.find('e');
    Digits d;
    d.digits = text.substr(0, 1) + text.substr(2, e - 2);
    d.pointPos = std::atoi(text.c_str() + e + 1) + 1;
    return d;
}

// Every digit of an exact decimal.
Digits DigitsOf(const Decimal& absValue) {
    // The value must not be negative, or the "-" would be taken for a digit. "0.05" has its point
    // at 1; without the point it is "005", and dropping two zeros leaves "5" at position -1.
    std::string text = absValue.ToString();
    const size_t point = text.find('.');
    Digits d;
    d.pointPos = static_cast<int>(point == std::string::npos ? text.size() : point);
    if (point != std::string::npos) text.erase(point, 1);
    const size_t first = text.find_first_not_of('0');
    if (first == std::string::npos) return ZeroDigits();
    d.digits = text.substr(first);
    d.pointPos -= static_cast<int>(first);
    return d;
}

// Keeps `keep` leading digits, rounding half away from zero (the value is
// already an absolute value).
void RoundDigits(Digits& d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) return;
    // The first digit lies beyond the place after the last kept one, so the value is under half a
    // unit: 0.005 at one decimal is zero.
    if (keep < 0) {
        d = ZeroDigits();
        return;
    }
    // With keep 0 the first digit alone decides: 0.05 at one decimal rounds up, the digits become
    // empty, and the carry below puts in a "1" to give 0.1.
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        for (; i >= 0; --i) {
            if (d.digits[static_cast<size_t>(i)] == '9') {
                d.digits[static_cast<size_t>(i)] = '0';
            } else {
                ++d.digits[static_cast<size_t>(i)];
                break;
            }
        }
        // The carry ran off the front. 9.96 at one decimal goes from "99" to "00" to "100", and
        // the point moves right to give 10.0.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.pointPos;
        }
    }
    if (d.digits.empty()) d = ZeroDigits();
}

// The integer and fraction digits that a section prints.
struct Rendered {
    std::string intDigits;
    std::string fracDigits;
    std::string exponent; // sign and digits, scientific masks only
    bool zero = true;
};

char DigitAt(const Digits& d, int index) {
    if (index < 0 || index >= static_cast<int>(d.digits.size())) return '0';
    return d.digits[static_cast<size_t>(index)];
}

void TrimFraction(Rendered& r, int minDec) {
    while (static_cast<int>(r.fracDigits.size()) > minDec && r.fracDigits.back() == '0') r.fracDigits.pop_back();
}

// Takes the digits by value, because RoundsToZero and FormatSection both start from the same
// unrounded ones.
Rendered RenderFixed(Digits d, const SectionShape& shape) {
    // Must come before the loops, since a carry can move pointPos and so the split between integer
    // and fraction.
    RoundDigits(d, d.pointPos + shape.maxDec);
    Rendered r;
    // Judged after rounding, so 0.004 counts as zero under "0.00".
    r.zero = d.IsZero();
    for (int i = 0; i < d.pointPos; ++i) r.intDigits += DigitAt(d, i);
    for (int i = 0; i < shape.maxDec; ++i) r.fracDigits += DigitAt(d, d.pointPos + i);
    // Leading zeros are dropped first and put back only up to minInt, so zero has no integer digit
    // under "#" and one under "0".
    const size_t firstNonZero = r.intDigits.find_first_not_of('0');
    r.intDigits = firstNonZero == std::string::npos ? "" : r.intDigits.substr(firstNonZero);
    while (static_cast<int>(r.intDigits.size()) < shape.minInt) r.intDigits.insert(r.intDigits.begin(), '0');
    TrimFraction(r, shape.minDec);
    return r;
}

// Fills all integer places and fits the exponent to them: 12345 under "##0.0E+0" is rounded to
// 1235, and with three integer digits the exponent is 2, giving 123.5 and "E+2".
Rendered RenderScientific(Digits d, const SectionShape& shape, bool expPlus, int expDigits) {
    const int intDigits = std::max(shape.intPlaceholders, 1);
    const bool zero = d.IsZero();
    Rendered r;
    int exponent = 0;
    if (!zero) {
        RoundDigits(d, intDigits + shape.maxDec);
        // Read after rounding, because a carry raises it: 9.99 under "0.0E+0" becomes 1.0 with
        // exponent 1.
        exponent = d.pointPos - intDigits;
        r.zero = false;
    }
    for (int i = 0; i < intDigits; ++i) r.intDigits += zero ? '0' : DigitAt(d, i);
    for (int i = 0; i < shape.maxDec; ++i) r.fracDigits += zero ? '0' : DigitAt(d, intDigits + i);
    TrimFraction(r, shape.minDec);
    std::string expText = std::to_string(std::abs(exponent));
    while (static_cast<int>(expText.size()) < expDigits) expText.insert(expText.begin(), '0');
    r.exponent = (exponent < 0 ? "-" : (expPlus ? "+" : "")) + expText;
    return r;
}

bool IsDigitPlaceholder(char c) { return c == '0' || c == '#'; }

// Writes a section with the digits in its placeholders. The integer digits
// are always printed: at the first integer placeholder, or where the point or
// the exponent comes when the section has none. Placeholders after the
// exponent print nothing more.
std::string Assemble(const std::string& s, const SectionShape& shape, const Rendered& r, bool minus) {
    const FormatSettings& fs = CurrentFormatSettings();
    std::string out;
    bool signDone = !minus;
    // The minus waits for the first digit, point or exponent, so literals in front stay in front:
    // -5 under "R$ 0.00" gives "R$ -5,00".
    auto sign = [&] {
        if (!signDone) out += '-';
        signDone = true;
    };
    const int len = static_cast<int>(r.intDigits.size());
    const int places = shape.intPlaceholders;
    auto emitIntDigit = [&](int index) {
        out += r.intDigits[static_cast<size_t>(index)];
        // A separator follows a digit when a multiple of three digits is still to come: 1234567
        // gets one after the 1 and one after the 4.
        const int fromRight = len - 1 - index;
        if (shape.thousands && !shape.scientific && fromRight > 0 && fromRight % 3 == 0) out += fs.thousandSeparator;
    };
    int intPlace = 0;
    int fracPlace = 0;
    bool afterPoint = false;
    bool afterExponent = false;
    // Does nothing when the section has integer placeholders. Setting intPlace makes it run once,
    // so a point followed by an exponent does not repeat the digits.
    auto emitIntDigitsWithoutPlaceholder = [&] {
        if (places > 0 || intPlace > 0) return;
        sign();
        for (int k = 0; k < len; ++k) emitIntDigit(k);
        intPlace = 1;
    };
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (IsQuote(c)) {
            const size_t close = s.find(c, i + 1);
            const size_t end = close == std::string::npos ? s.size() : close;
            out += s.substr(i + 1, end - i - 1);
            // The loop's own step then passes the closing quote.
            i = end;
        } else if (!afterExponent && IsExponentAt(s, i)) {
            emitIntDigitsWithoutPlaceholder();
            sign();
            out += c;
            out += r.exponent;
            // Skips the sign, then the placeholders behind it, whose digits are already in
            // r.exponent.
            ++i;
            while (i + 1 < s.size() && IsDigitPlaceholder(s[i + 1])) ++i;
            afterExponent = true;
        } else if (IsDigitPlaceholder(c)) {
            if (afterExponent) continue;
            sign();
            if (afterPoint) {
                // Trimmed zeros leave fewer digits than placeholders; the surplus ones print
                // nothing.
                if (fracPlace < static_cast<int>(r.fracDigits.size())) out += r.fracDigits[static_cast<size_t>(fracPlace)];
                ++fracPlace;
                continue;
            }
            // Digits are matched to placeholders from the right, so literals between them hold
            // their place: 1234 under "00-00" gives "12-34". Digits beyond the number of places
            // all go out at the first placeholder, and places without a digit print nothing.
            const int fromRight = places - 1 - intPlace;
            if (intPlace == 0)
                for (int k = 0; k < len - places; ++k) emitIntDigit(k);
            if (fromRight >= 0 && fromRight < len) emitIntDigit(len - 1 - fromRight);
            ++intPlace;
        } else if (c == '.') {
            if (!afterPoint && !afterExponent) {
                emitIntDigitsWithoutPlaceholder();
                // No separator is left hanging when the fraction was trimmed away: 5 under "0.##"
                // gives "5".
                if (!r.fracDigits.empty()) out += fs.decimalSeparator;
            }
            afterPoint = true;
        } else if (c == ',') {
            // only switches the thousands separators on
        } else {
            out += c;
        }
    }
    return out;
}

// Scientific sections need a second look for the exponent's sign and its count of "0"s. It must
// stop at the same exponent as ShapeOf. 1234.5 under "0.00E+00" gives "1,23E+03".
std::string FormatSection(const std::string& s, const Digits& absValue, bool minus) {
    const SectionShape shape = ShapeOf(s);
    if (!shape.scientific) return Assemble(s, shape, RenderFixed(absValue, shape), minus);
    bool expPlus = false;
    int expDigits = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (IsQuote(s[i])) {
            const size_t close = s.find(s[i], i + 1);
            i = close == std::string::npos ? s.size() : close;
        } else if (IsExponentAt(s, i)) {
            expPlus = s[i + 1] == '+';
            for (size_t k = i + 2; k < s.size() && IsDigitPlaceholder(s[k]); ++k)
                if (s[k] == '0') ++expDigits;
            break;
        }
    }
    return Assemble(s, shape, RenderScientific(absValue, shape, expPlus, expDigits), minus);
}

bool RoundsToZero(const std::string& s, const Digits& absValue) {
    const SectionShape shape = ShapeOf(s);
    // A scientific section keeps significant digits, so a tiny value does not round to zero there.
    if (shape.scientific) return absValue.IsZero();
    return RenderFixed(absValue, shape).zero;
}

// The sections of the mask applied to a value given as its digits and sign.
std::string FormatDigits(const std::string& mask, const Digits& absValue, bool negative) {
    const std::vector<std::string> sections = SplitSections(mask);
    const bool hasNegative = sections.size() > 1 && !sections[1].empty();
    const bool hasZero = sections.size() > 2 && !sections[2].empty();

    const std::string& chosen = (negative && hasNegative) ? sections[1] : sections[0];
    // The zero test uses the decimals of the section first chosen. Passing plain zero digits
    // without a sign makes -0.004 under "0.00" print "0,00", and keeps a zero section with more
    // decimals from showing the remainder.
    if (RoundsToZero(chosen, absValue)) return FormatSection(hasZero ? sections[2] : sections[0], ZeroDigits(), false);
    // A negative section carries its own marks, so no minus is added: -5 under "0;(0)" gives
    // "(5)".
    return FormatSection(chosen, absValue, negative && !hasNegative);
}

} // namespace

std::string FormatFloat(const std::string& mask, double value) {
    // These values have no digits to place in a mask.
    if (mask.empty() || std::isnan(value) || std::isinf(value)) return FloatToStr(value);
    return FormatDigits(mask, DigitsOf(std::fabs(value)), value < 0);
}

std::string FormatFloat(const std::string& mask, const Decimal& value) {
    if (mask.empty()) return DecimalToStr(value);
    return FormatDigits(mask, DigitsOf(value.Abs()), value.Sign() < 0);
}

// ---------------------------------------------------------------------------

DateTimeSeparators& CurrentDateTimeSeparators() {
    static DateTimeSeparators separators;
    return separators;
}

namespace {

// Indexed by DayOfWeek minus 1, so the names must start with Sunday.
const char* const kShortDays[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
const char* const kLongDays[] = {"domingo", "segunda-feira", "terça-feira", "quarta-feira",
                                 "quinta-feira", "sexta-feira", "sábado"};
const char* const kShortMonths[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                    "jul", "ago", "set", "out", "nov", "dez"};
const char* const kLongMonths[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho",
                                   "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};

// Widens but does not cut: a value longer than the width is printed whole.
std::string Pad(int value, int width) {
    std::string text = std::to_string(value);
    while (static_cast<int>(text.size()) < width) text.insert(text.begin(), '0');
    return text;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only the mask's letters are lowered, so the word must be given in lower case.
bool MatchAt(const std::string& s, size_t i, const char* word) {
    for (size_t k = 0; word[k]; ++k)
        if (i + k >= s.size() || Lower(s[i + k]) != word[k]) return false;
    return true;
}

size_t RunLength(const std::string& s, size_t i) {
    size_t n = 1;
    while (i + n < s.size() && Lower(s[i + n]) == Lower(s[i])) ++n;
    return n;
}

// True when the mask holds an am/pm marker outside quoted text.
bool UsesTwelveHours(const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        if (IsQuote(s[i])) {
            const size_t close = s.find(s[i], i + 1);
            if (close == std::string::npos) return false;
            i = close;
        } else if (MatchAt(s, i, "am/pm") || MatchAt(s, i, "a/p") || MatchAt(s, i, "ampm")) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string FormatDateTime(const std::string& mask, TDateTime dt) {
    const DateParts p = DecodeDateTime(dt);
    const DateTimeSeparators& sep = CurrentDateTimeSeparators();
    const bool twelve = UsesTwelveHours(mask);
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
    const int shownHour = twelve ? hour12 : p.hour;
    const int weekDay = DayOfWeek(dt) - 1;
    auto shortDate = [&] {
        return Pad(p.day, 2) + sep.date + Pad(p.month, 2) + sep.date + Pad(p.year, 4);
    };
    // Uses the 24-hour value even when the mask holds an am/pm marker.
    auto longTime = [&] {
        return Pad(p.hour, 2) + sep.time + Pad(p.minute, 2) + sep.time + Pad(p.second, 2);
    };

    std::string out;
    // Separators, literals and markers leave this set, while other specifiers clear it. In "hh:mm
    // dd/mm" the first "mm" is therefore minutes and the second the month.
    bool afterHour = false;
    // The loop has no step of its own; each path must move i forward.
    for (size_t i = 0; i < mask.size();) {
        const char c = Lower(mask[i]);
        const size_t run = RunLength(mask, i);
        if (IsQuote(mask[i])) {
            const size_t close = mask.find(mask[i], i + 1);
            const size_t end = close == std::string::npos ? mask.size() : close;
            out += mask.substr(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        // Markers are tested before single letters, or the "m" in them would print a month or
        // minutes. The case of the first letter sets the case of the output.
        if (MatchAt(mask, i, "am/pm")) {
            const bool upper = mask[i] == 'A';
            out += p.hour < 12 ? (upper ? "AM" : "am") : (upper ? "PM" : "pm");
            i += 5;
            continue;
        }
        if (MatchAt(mask, i, "a/p")) {
            const bool upper = mask[i] == 'A';
            out += p.hour < 12 ? (upper ? "A" : "a") : (upper ? "P" : "p");
            i += 3;
            continue;
        }
        if (MatchAt(mask, i, "ampm")) {
            out += p.hour < 12 ? "AM" : "PM";
            i += 4;
            continue;
        }
        // A case that takes less than the run lowers this, and the remaining letters are read
        // again as a new specifier: six "d"s give the short date and then the day.
        size_t used = run;
        switch (c) {
        case 'd':
            if (run == 1) out += std::to_string(p.day);
            else if (run == 2) out += Pad(p.day, 2);
            else if (run == 3) out += kShortDays[weekDay];
            else if (run == 4) out += kLongDays[weekDay];
            else { out += shortDate(); used = 5; }
            afterHour = false;
            break;
        case 'm':
            // Three or more letters are a month name even after an hour.
            if (afterHour && run <= 2) {
                out += run == 1 ? std::to_string(p.minute) : Pad(p.minute, 2);
            } else {
                used = std::min<size_t>(run, 4);
                if (used == 1) out += std::to_string(p.month);
                else if (used == 2) out += Pad(p.month, 2);
                else if (used == 3) out += kShortMonths[p.month - 1];
                else out += kLongMonths[p.month - 1];
            }
            afterHour = false;
            break;
        case 'y':
            // One or two letters give two digits, 2005 as "05"; a longer run gives four. The whole
            // run is used up.
            out += run <= 2 ? Pad(p.year % 100, 2) : Pad(p.year, 4);
            afterHour = false;
            break;
        case 'h':
            used = std::min<size_t>(run, 2);
            out += used == 1 ? std::to_string(shownHour) : Pad(shownHour, 2);
            afterHour = true;
            break;
        case 'n':
            used = std::min<size_t>(run, 2);
            out += used == 1 ? std::to_string(p.minute) : Pad(p.minute, 2);
            afterHour = false;
            break;
        case 's':
            used = std::min<size_t>(run, 2);
            out += used == 1 ? std::to_string(p.second) : Pad(p.second, 2);
            afterHour = false;
            break;
        case 'z':
            used = run >= 3 ? 3 : 1;
            out += used == 1 ? std::to_string(p.millisecond) : Pad(p.millisecond, 3);
            afterHour = false;
            break;
        case 't':
            used = std::min<size_t>(run, 2);
            out += used == 1 ? Pad(p.hour, 2) + sep.time + Pad(p.minute, 2) : longTime();
            afterHour = false;
            break;
        case 'c':
            used = 1;
            out += shortDate();
            // At exactly midnight only the date is printed.
            if (TimeOf(dt) != 0.0) out += " " + longTime();
            afterHour = false;
            break;
        case '/':
            used = 1;
            out += sep.date;
            break;
        case ':':
            used = 1;
            out += sep.time;
            break;
        default:
            used = 1;
            // Copies the mask's own character, not the lowered one, so literal text keeps its
            // case.
            out += mask[i];
            break;
        }
        i += used;
    }
    return out;
}

} // namespace platform
