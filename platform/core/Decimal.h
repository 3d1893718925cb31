#pragma once
// Decimal: an exact decimal number for money, weights, rates and
// percentages. The value is a whole number of units (up to 38 digits, about
// 1.7e38, on a 128-bit integer) and a scale: the count of decimal places
// (0 to 38), so 12.50 is 1250 units at scale 2. Addition, subtraction and
// multiplication are exact (a sum takes the larger scale, a product the sum
// of the scales); division and Round give the scale the caller asks for and
// round as the caller says. A result that does not fit raises EOverflow,
// never wraps around. Doubles come in and go out only when asked
// (FromDouble, ToDouble).
//
// Text here always has a "." point and no thousands separator (the server's
// form); DecimalToStr/StrToDecimal (Format.h) and FormatFloat (FormatFloat.h)
// use the workstation's separators.

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

enum class TRoundingMode {
    HalfAwayFromZero, // 2.5 -> 3, -2.5 -> -3: the default everywhere
    HalfEven,         // 2.5 -> 2, 3.5 -> 4, -2.5 -> -2: ties to the even digit
    TowardZero,       // the extra digits dropped: 2.59 -> 2.5 at scale 1
};

class Decimal {
public:
    static constexpr int kMaxScale = 38;

    Decimal() = default; // 0 at scale 0
    Decimal(int value) : Decimal(static_cast<long long>(value)) {}
    Decimal(long value) : Decimal(static_cast<long long>(value)) {}
    Decimal(long long value);

    // "-1234.50", "+7", ".5", "3." (scale = digits after the point, kept even
    // when they are zeros). Raises EConvertError for other text and EOverflow
    // when the digits do not fit.
    static Decimal Parse(std::string_view text);
    // Parse without raising: false for text that is not a number or does not fit.
    static bool TryParse(std::string_view text, Decimal& result);
    // As TryParse, but digits after the point beyond what fits are rounded off
    // (half away from zero): for values computed by the server to more places
    // than 38 digits hold. False for bad text or an integer part too large.
    static bool TryParseNearest(std::string_view text, Decimal& result);
    // units / 10^scale: FromUnits(1250, 2) is 12.50.
    static Decimal FromUnits(int64_t units, int scale);
    // The shortest decimal text that reads back as the same double (0.1 gives
    // 0.1, not 0.1000000000000000055...), rounded to 38 places when longer.
    // Raises EConvertError for NaN and infinities, EOverflow when too large.
    static Decimal FromDouble(double value);

    // "." point, every place of the scale: "-1234.50", "0.05", "12".
    std::string ToString() const;
    // The nearest double.
    double ToDouble() const;
    // Rounded to a whole number as the mode says; EOverflow outside int64.
    int64_t ToInt64(TRoundingMode mode = TRoundingMode::HalfAwayFromZero) const;

    int Scale() const { return scale_; }
    int Sign() const;
    bool IsZero() const { return lo_ == 0 && hi_ == 0; }
    Decimal Abs() const;

    // The value at the given scale: fewer places round as the mode says, more
    // places add zeros (exactly). Round(2) of 2.345 is 2.35; with HalfEven 2.34.
    Decimal Round(int scale, TRoundingMode mode = TRoundingMode::HalfAwayFromZero) const;
    // this / divisor at the given scale, rounded as the mode says. Raises
    // EDivByZero for a zero divisor.
    Decimal Divide(const Decimal& divisor, int scale, TRoundingMode mode = TRoundingMode::HalfAwayFromZero) const;

    Decimal operator-() const;
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    Decimal& operator*=(const Decimal& other) { return *this = *this * other; }

    // By value, whatever the scales: 1.50 == 1.5.
    friend bool operator==(const Decimal& a, const Decimal& b);
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

private:
    friend struct DecimalAccess;

    // The units as a two's-complement 128-bit integer in two halves, so the
    // type keeps the alignment of its 64-bit parts.
    uint64_t lo_ = 0;
    int64_t hi_ = 0;
    int32_t scale_ = 0;
};

} // namespace platform
