/*
 * Does exact decimal arithmetic on a signed 128-bit count of units paired with a scale. Operations
 * take the units out through DecimalAccess, work mostly on unsigned magnitudes, and put the sign
 * back at the end. Values are first brought to a common scale by ScaleUp, and quotients are
 * rounded in RoundQuotient. The magnitude must stay within kMaxMagnitude and the scale within 0 to
 * 38; Make checks neither, so its callers have to, and an arithmetic result that does not fit
 * raises EOverflow.
 */
#include "platform/core/Decimal.h"

#include "platform/core/Exceptions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace platform {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

// The 128-bit units behind the two halves the header keeps.
struct DecimalAccess {
    static Int128 Units(const Decimal& d) {
        // The halves are joined as unsigned values, so the sign sits in the top bit of hi_ and lo_
        // adds no sign bits of its own.
        return static_cast<Int128>((static_cast<UInt128>(static_cast<uint64_t>(d.hi_)) << 64) | d.lo_);
    }
    static Decimal Make(Int128 units, int scale) {
        const UInt128 bits = static_cast<UInt128>(units);
        Decimal d;
        d.lo_ = static_cast<uint64_t>(bits);
        d.hi_ = static_cast<int64_t>(static_cast<uint64_t>(bits >> 64));
        d.scale_ = scale;
        return d;
    }
};

namespace {

// The largest magnitude of the units; the most negative 128-bit value is left
// out so that every value can be negated.
constexpr UInt128 kMaxMagnitude = (static_cast<UInt128>(1) << 127) - 1;

// Built at compile time. The last entry, 10^38, still fits below kMaxMagnitude, and an index must
// be within 0 to 38.
constexpr std::array<UInt128, Decimal::kMaxScale + 1> kPowersOfTen = [] {
    std::array<UInt128, Decimal::kMaxScale + 1> powers{};
    powers[0] = 1;
    for (size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

Int128 Units(const Decimal& d) { return DecimalAccess::Units(d); }
Decimal Make(Int128 units, int scale) { return DecimalAccess::Make(units, scale); }

// Being noreturn, it can end a switch case or a branch without a break or a return after it.
[[noreturn]] void Overflow() { throw EOverflow("Decimal overflow"); }

// Has to run before a caller's scale is used, because differences of scales index kPowersOfTen.
void CheckScale(int scale) {
    if (scale < 0 || scale > Decimal::kMaxScale)
        throw EOverflow("Decimal scale out of range (" + std::to_string(scale) + ")");
}

// Converts to unsigned before negating, so even the most negative 128-bit value has a defined
// magnitude of 2^127. The sum and product checks rely on this to catch that value.
UInt128 Magnitude(Int128 units) { return units < 0 ? -static_cast<UInt128>(units) : static_cast<UInt128>(units); }

Decimal FromMagnitude(UInt128 magnitude, bool negative, int scale) {
    // Tested while still unsigned, since a larger magnitude would turn negative in the signed
    // cast.
    if (magnitude > kMaxMagnitude) Overflow();
    const Int128 units = static_cast<Int128>(magnitude);
    return Make(negative ? -units : units, scale);
}

// magnitude * 10^places, false when it does not fit.
bool ScaleUp(UInt128 magnitude, int places, UInt128& result) {
    // Zero fits at any scale, even for more places than the table holds.
    if (magnitude == 0) {
        result = 0;
        return true;
    }
    if (places > Decimal::kMaxScale) return false;
    // The product is written to result even when it overflows, so result means something only when
    // this returns true.
    return !__builtin_mul_overflow(magnitude, kPowersOfTen[static_cast<size_t>(places)], &result) &&
           result <= kMaxMagnitude;
}

// The units of d at a larger scale; EOverflow when they do not fit.
Int128 UnitsAt(const Decimal& d, int scale) {
    // The requested scale must not be below d's own, as ScaleUp takes no negative count of places.
    const Int128 units = Units(d);
    UInt128 magnitude = 0;
    if (!ScaleUp(Magnitude(units), scale - d.Scale(), magnitude)) Overflow();
    const Int128 scaled = static_cast<Int128>(magnitude);
    return units < 0 ? -scaled : scaled;
}

// The quotient q of a division whose remainder is r (r < divisor), rounded.
UInt128 RoundQuotient(UInt128 q, UInt128 r, UInt128 divisor, TRoundingMode mode) {
    if (r == 0) return q;
    // 2.345 to two places has q = 234, r = 5 and divisor 10, so rest is 5 and it is a tie:
    // HalfAwayFromZero gives 235, HalfEven keeps the even 234. Doubling r instead could overflow,
    // as Divide may pass a divisor close to 2^128.
    const UInt128 rest = divisor - r; // compares 2r with the divisor without overflow
    switch (mode) {
    case TRoundingMode::HalfAwayFromZero: return r >= rest ? q + 1 : q;
    case TRoundingMode::HalfEven: return (r > rest || (r == rest && (q & 1) != 0)) ? q + 1 : q;
    case TRoundingMode::TowardZero: return q;
    }
    return q;
}

enum class ParseOutcome { Ok, NotANumber, TooLarge };

// [+-]digits[.digits]. With `nearest`, digits after the point beyond what
// fits are rounded off; without it they make the text too large.
ParseOutcome ParseText(std::string_view text, bool nearest, Decimal& result) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    UInt128 magnitude = 0;
    int scale = 0;
    bool point = false, anyDigit = false, integerTooLarge = false, fractionDropped = false, roundUp = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            if (point) return ParseOutcome::NotANumber;
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return ParseOutcome::NotANumber;
        anyDigit = true;
        // Once a digit has been left out no later one may be appended, or it would land in the
        // wrong place. The scan still goes on, so a bad character further along makes the text
        // NotANumber rather than TooLarge.
        if (integerTooLarge || fractionDropped) continue;
        const unsigned digit = static_cast<unsigned>(c - '0');
        // Rearranged from magnitude * 10 + digit <= kMaxMagnitude so that the test itself cannot
        // overflow.
        const bool fits = (!point || scale < Decimal::kMaxScale) && magnitude <= (kMaxMagnitude - digit) / 10;
        if (fits) {
            magnitude = magnitude * 10 + digit;
            if (point) ++scale;
        } else if (point) {
            fractionDropped = true;
            // The first dropped digit alone decides a rounding half away from zero; the digits
            // after it cannot change the outcome.
            roundUp = digit >= 5;
        } else {
            integerTooLarge = true;
        }
    }
    // Catches empty text, a lone sign and a lone point.
    if (!anyDigit) return ParseOutcome::NotANumber;
    if (integerTooLarge || (fractionDropped && !nearest)) return ParseOutcome::TooLarge;
    if (roundUp) {
        if (magnitude == kMaxMagnitude) return ParseOutcome::TooLarge;
        ++magnitude;
    }
    // The only write to result, so it is unchanged when parsing fails.
    result = FromMagnitude(magnitude, negative, scale);
    return ParseOutcome::Ok;
}

} // namespace

Decimal::Decimal(long long value) { *this = Make(value, 0); }

Decimal Decimal::Parse(std::string_view text) {
    Decimal result;
    switch (ParseText(text, false, result)) {
    case ParseOutcome::Ok: return result;
    // Overflow does not return, so control cannot fall into the next case.
    case ParseOutcome::TooLarge: Overflow();
    case ParseOutcome::NotANumber: break;
    }
    throw EConvertError("'" + std::string(text) + "' is not a valid decimal value", TConvertFault::kNotANumber,
                        std::string(text));
}

bool Decimal::TryParse(std::string_view text, Decimal& result) {
    return ParseText(text, false, result) == ParseOutcome::Ok;
}

bool Decimal::TryParseNearest(std::string_view text, Decimal& result) {
    return ParseText(text, true, result) == ParseOutcome::Ok;
}

Decimal Decimal::FromUnits(int64_t units, int scale) {
    CheckScale(scale);
    return Make(units, scale);
}

Decimal Decimal::FromDouble(double value) {
    if (!std::isfinite(value)) throw EConvertError("Could not convert a non-finite number to a decimal");
    char text[400]; // the longest fixed form of a double (5e-324) has 326 characters
    // Without a precision, to_chars writes the shortest digits that read back as the same double,
    // and the fixed format keeps out an exponent, which ParseText would refuse.
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    Decimal result;
    // A tiny value such as 1e-300 becomes zero at scale 38; only an integer part that is too large
    // fails here.
    if (ec != std::errc() || !TryParseNearest(std::string_view(text, static_cast<size_t>(end - text)), result))
        Overflow();
    return result;
}

std::string Decimal::ToString() const {
    const Int128 units = Units(*this);
    UInt128 magnitude = Magnitude(units);
    char digits[48];
    size_t start = sizeof digits;
    // Digits are filled in from the end of the buffer, lowest first. The loop body runs at least
    // once so that zero gives "0".
    do {
        digits[--start] = static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    std::string text(digits + start, digits + sizeof digits);
    const size_t places = static_cast<size_t>(scale_);
    // Pads so that a digit stands before the point: 5 units at scale 2 become "005", then "0.05".
    if (text.size() <= places) text.insert(0, places + 1 - text.size(), '0');
    if (places > 0) text.insert(text.size() - places, 1, '.');
    if (units < 0) text.insert(0, 1, '-');
    return text;
}

double Decimal::ToDouble() const {
    // 10^22 is the largest power of ten a double holds exactly, which sets the limit of 22 in the
    // test below.
    static constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const Int128 units = Units(*this);
    // Both operands exact in a double: one division rounds correctly.
    if (scale_ <= 22 && Magnitude(units) <= (static_cast<UInt128>(1) << 53))
        return static_cast<double>(static_cast<int64_t>(units)) / kExactPowers[scale_];
    // Larger values go through text, because converting the units and the power separately would
    // round more than once.
    const std::string text = ToString();
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

int64_t Decimal::ToInt64(TRoundingMode mode) const {
    // Rounds before the range check, so 9223372036854775807.4 still fits.
    const Int128 units = Units(Round(0, mode));
    if (units < INT64_MIN || units > INT64_MAX) Overflow();
    return static_cast<int64_t>(units);
}

int Decimal::Sign() const {
    const Int128 units = Units(*this);
    return units < 0 ? -1 : (units > 0 ? 1 : 0);
}

Decimal Decimal::Abs() const { return Make(static_cast<Int128>(Magnitude(Units(*this))), scale_); }

Decimal Decimal::Round(int scale, TRoundingMode mode) const {
    CheckScale(scale);
    // Adding places only appends zeros, but it can raise EOverflow when the longer number no
    // longer fits.
    if (scale >= scale_) return Make(UnitsAt(*this, scale), scale);
    const Int128 units = Units(*this);
    const UInt128 magnitude = Magnitude(units);
    // The difference is between 1 and 38 here. Rounding the magnitude and restoring the sign
    // afterwards treats negative values as mirror images of positive ones.
    const UInt128 divisor = kPowersOfTen[static_cast<size_t>(scale_ - scale)];
    return FromMagnitude(RoundQuotient(magnitude / divisor, magnitude % divisor, divisor, mode), units < 0, scale);
}

Decimal Decimal::Divide(const Decimal& divisor, int scale, TRoundingMode mode) const {
    CheckScale(scale);
    if (divisor.IsZero()) throw EDivByZero();
    const Int128 a = Units(*this), b = Units(divisor);
    const bool negative = (a < 0) != (b < 0);
    const UInt128 n = Magnitude(a);
    UInt128 d = Magnitude(b);
    // a / b at the scale: the units are n * 10^shift / d.
    const int shift = divisor.scale_ + scale - scale_;
    UInt128 q = 0, r = 0;
    UInt128 scaled = 0;
    if (shift >= 0 && ScaleUp(n, shift, scaled)) {
        q = scaled / d;
        r = scaled % d;
    } else if (shift >= 0) {
        // Long division, one digit of the shift at a time; 10r is built by
        // adding r ten times so that nothing exceeds 128 bits.
        q = n / d;
        r = n % d;
        for (int i = 0; i < shift; ++i) {
            // Each pass finds the next digit as the number of times d fits into 10r. r stays below
            // d, and d is below 2^127, so rest + r cannot overflow.
            UInt128 digit = 0, rest = 0;
            for (int k = 0; k < 10; ++k) {
                rest += r;
                if (rest >= d) {
                    rest -= d;
                    ++digit;
                }
            }
            // Checked before the digit is appended, since q would otherwise wrap.
            if (q > (kMaxMagnitude - digit) / 10) Overflow();
            q = q * 10 + digit;
            r = rest;
        }
    } else {
        // The divisor grows instead; past 128 bits the quotient is below one half.
        if (__builtin_mul_overflow(d, kPowersOfTen[static_cast<size_t>(-shift)], &d)) return Make(0, scale);
        q = n / d;
        r = n % d;
    }
    return FromMagnitude(RoundQuotient(q, r, d, mode), negative, scale);
}

// Cannot overflow, because the most negative 128-bit value is never stored.
Decimal Decimal::operator-() const { return Make(-Units(*this), scale_); }

Decimal operator+(const Decimal& a, const Decimal& b) {
    const int scale = std::max(a.scale_, b.scale_);
    Int128 sum = 0;
    // 1.5 + 0.25 becomes 150 + 25 = 175 at scale 2. The magnitude test catches a sum of exactly
    // -2^127, which the 128-bit type holds but a Decimal may not.
    if (__builtin_add_overflow(UnitsAt(a, scale), UnitsAt(b, scale), &sum) || Magnitude(sum) > kMaxMagnitude)
        Overflow();
    return Make(sum, scale);
}

Decimal operator-(const Decimal& a, const Decimal& b) { return a + (-b); }

Decimal operator*(const Decimal& a, const Decimal& b) {
    Int128 product = 0;
    if (__builtin_mul_overflow(Units(a), Units(b), &product) || Magnitude(product) > kMaxMagnitude) Overflow();
    // 1.50 * 2.0 is 150 * 20 = 3000 at scale 3, so 3.000: trailing zeros are kept while the scale
    // fits.
    int scale = a.scale_ + b.scale_;
    // Places past the maximum are kept only when they are zeros.
    while (scale > Decimal::kMaxScale && product % 10 == 0) {
        // The division is exact, as the last digit is zero. A zero product always comes down to
        // the maximum scale this way.
        product /= 10;
        --scale;
    }
    if (scale > Decimal::kMaxScale) Overflow();
    return Make(product, scale);
}

bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    const int signA = a.Sign(), signB = b.Sign();
    // Settles differing signs and zeros first, so 0 equals 0.00. Below this both magnitudes are
    // nonzero and share one sign.
    if (signA != signB || signA == 0) return signA <=> signB;
    UInt128 x = Magnitude(Units(a)), y = Magnitude(Units(b));
    // A magnitude that cannot be brought to the other's scale is the larger one.
    bool xLarger = false, yLarger = false;
    // 1.5 against 1.50 scales 15 up to 150, and the two compare equal. When scaling fails x holds
    // no usable number, and the flag decides before x is read.
    if (a.scale_ < b.scale_) xLarger = !ScaleUp(x, b.scale_ - a.scale_, x);
    if (b.scale_ < a.scale_) yLarger = !ScaleUp(y, a.scale_ - b.scale_, y);
    std::strong_ordering byMagnitude = std::strong_ordering::equal;
    if (xLarger || (!yLarger && x > y)) byMagnitude = std::strong_ordering::greater;
    else if (yLarger || x < y) byMagnitude = std::strong_ordering::less;
    // For two negative values the larger magnitude is the smaller number, so comparing 0 with the
    // ordering reverses it.
    return signA > 0 ? byMagnitude : 0 <=> byMagnitude;
}

} // namespace platform
