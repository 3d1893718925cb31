// Exact decimals: text in and out, arithmetic, rounding at the ties,
// overflow, and the workstation's separators.

#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/Variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace platform;

namespace {

// Takes text and not a double, so a test states both the digits and the scale exactly. The decimal
// mark is the point here, whatever the workstation uses.
Decimal D(const char* text) { return Decimal::Parse(text); }

// At scale 0 a unit is 1, so this is the largest value there is. Each decimal place takes a digit
// away from that range.
const char* const kMax = "170141183460469231731687303715884105727"; // 2^127 - 1 units

using enum TRoundingMode;

// A decimal is a whole count of units with a scale: 1.50 is 150 units at scale 2 and prints both
// places. Parsing drops leading zeros, fills in a missing digit before the point and takes the
// sign off zero.
TEST(Decimal, TextKeepsEveryPlaceOfTheScale) {
    const std::pair<const char*, const char*> cases[] = {
        {"1.50", "1.50"}, {"-0.05", "-0.05"}, {"0.00", "0.00"}, {"-0", "0"}, {".5", "0.5"}, {"+7", "7"},
        {"3.", "3"},      {"007.10", "7.10"}, {kMax, kMax},     {"-1234567890.123456789012345678", "-1234567890.123456789012345678"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(D(text).ToString(), expected) << text;
    EXPECT_EQ(D("1.50").Scale(), 2);
    EXPECT_EQ(Decimal::FromUnits(1250, 2).ToString(), "12.50");

    // The comma and the leading space are refused because this text form is fixed; StrToDecimal is
    // the one that reads the workstation's form. TryParse answers false where Parse raises.
    for (const char* bad : {"", "-", ".", "1.2.3", "1,5", " 1", "1e5", "abc", "--1"}) {
        Decimal d;
        EXPECT_FALSE(Decimal::TryParse(bad, d)) << bad;
        EXPECT_THROW(Decimal::Parse(bad), EConvertError) << bad;
    }
    // Well-formed but more digits than 128 bits hold.
    EXPECT_THROW(Decimal::Parse("170141183460469231731687303715884105728"), EOverflow);
    EXPECT_THROW(Decimal::Parse("0.123456789012345678901234567890123456789"), EOverflow); // 39 places
    // The server may compute more places than fit: they round off.
    Decimal nearest;
    ASSERT_TRUE(Decimal::TryParseNearest("0.123456789012345678901234567890123456789", nearest));
    // The 39th place, a 9, is dropped and rounds the 8 before it up to 9.
    EXPECT_EQ(nearest.ToString(), "0.12345678901234567890123456789012345679");
    // Only places can be rounded off. An integer part that is too large still fails.
    EXPECT_FALSE(Decimal::TryParseNearest("1701411834604692317316873037158841057280.5", nearest));
}

TEST(Decimal, SumsAndProductsAreExact) {
    Decimal sum;
    // Ten times 1 unit at scale 1 is 10 units, equal to 1. The same loop with doubles ends just
    // below 1.
    for (int i = 0; i < 10; ++i) sum += D("0.1");
    EXPECT_EQ(sum, Decimal(1));
    EXPECT_EQ((D("0.1") + D("0.2")).ToString(), "0.3");
    // Sums and differences take the larger scale, products add the scales: 450.5 * 320 is 4505 *
    // 320 = 1441600 units at scale 1, so 144160.0. A zero result keeps its places too.
    struct Case {
        const char* a;
        char op;
        const char* b;
        const char* expected;
    } cases[] = {
        {"1.50", '+', "2.255", "3.755"},   // the larger scale
        {"10.00", '-', "10.005", "-0.005"},
        {"-1.5", '+', "1.5", "0.0"},
        {"1.1", '*', "2.05", "2.255"},     // scales add up
        {"-3", '*', "0.5", "-1.5"},
        {"-0.2", '*', "-0.3", "0.06"},
        {"450.5", '*', "320", "144160.0"},
        {"99999999999999999999.99", '+', "0.01", "100000000000000000000.00"},
    };
    for (const Case& c : cases) {
        const Decimal a = D(c.a), b = D(c.b);
        const Decimal r = c.op == '+' ? a + b : (c.op == '-' ? a - b : a * b);
        EXPECT_EQ(r.ToString(), c.expected) << c.a << c.op << c.b;
    }
    // Past 38 places a product drops only trailing zeros; other digits raise.
    EXPECT_EQ((D("0.00000000000000000010") * D("0.0000000000000000001")).ToString(),
              "0.00000000000000000000000000000000000001");
    // Scales 20 and 19 make 39, one too many, and the last digit is a 1. In the product above it
    // was a zero that could go.
    EXPECT_THROW(D("0.00000000000000000001") * D("0.0000000000000000001"), EOverflow);
}

TEST(Decimal, RoundingAtTheTiesAndScaleChanges) {
    // The two half modes differ only when exactly half is dropped: for 2.345 at two places
    // HalfEven stays at the even 4, for 2.355 it goes up to the even 6. A result that rounds to
    // zero loses its minus sign.
    struct Case {
        const char* value;
        int scale;
        TRoundingMode mode;
        const char* expected;
    } cases[] = {
        {"2.345", 2, HalfAwayFromZero, "2.35"},  {"2.345", 2, HalfEven, "2.34"},
        {"2.355", 2, HalfEven, "2.36"},          {"2.3451", 2, HalfEven, "2.35"}, // past the tie
        {"-2.345", 2, HalfAwayFromZero, "-2.35"}, {"-2.345", 2, HalfEven, "-2.34"},
        {"2.5", 0, HalfAwayFromZero, "3"},       {"-2.5", 0, HalfAwayFromZero, "-3"},
        {"2.5", 0, HalfEven, "2"},               {"3.5", 0, HalfEven, "4"},
        {"-3.5", 0, HalfEven, "-4"},             {"-0.5", 0, HalfEven, "0"},
        {"0.004", 2, HalfAwayFromZero, "0.00"},  {"-0.005", 2, HalfAwayFromZero, "-0.01"},
        {"999.995", 2, HalfAwayFromZero, "1000.00"},
        {"2.59", 1, TowardZero, "2.5"},          {"-2.59", 1, TowardZero, "-2.5"},
        {"1.5", 3, HalfAwayFromZero, "1.500"},   {"7", 2, HalfEven, "7.00"}, // more places: zeros
    };
    for (const Case& c : cases)
        EXPECT_EQ(D(c.value).Round(c.scale, c.mode).ToString(), c.expected)
            << c.value << " at " << c.scale << " mode " << static_cast<int>(c.mode);
    // Without a mode the half goes to 3, where HalfEven would give 2.
    EXPECT_EQ(D("2.5").ToInt64(), 3);
    EXPECT_EQ(D("-2.5").ToInt64(HalfEven), -2);
    EXPECT_THROW(D("1.5").Round(39), EOverflow);
    EXPECT_THROW(D("1.5").Round(-1), EOverflow);
}

TEST(Decimal, DivisionAtTheScaleAsked) {
    struct Case {
        const char* a;
        const char* b;
        int scale;
        TRoundingMode mode;
        const char* expected;
    } cases[] = {
        {"10", "3", 2, HalfAwayFromZero, "3.33"},
        {"2", "3", 2, HalfAwayFromZero, "0.67"},
        {"-2", "3", 2, HalfAwayFromZero, "-0.67"},
        {"2", "-3", 2, TowardZero, "-0.66"},
        {"1", "8", 2, HalfAwayFromZero, "0.13"},   // 0.125
        {"1", "8", 2, HalfEven, "0.12"},
        {"-1", "8", 2, HalfEven, "-0.12"},
        {"1.23456", "2", 2, HalfAwayFromZero, "0.62"}, // fewer places than the dividend
        {"1", "0.003", 0, HalfAwayFromZero, "333"},
        {"5", "2.5", 4, HalfAwayFromZero, "2.0000"},
        {"99999999999999999999999999999999999999", "7", 1, HalfAwayFromZero,
         "14285714285714285714285714285714285714.1"}, // long division past 128 bits
        {"0.000001", kMax, 2, HalfAwayFromZero, "0.00"},
        {kMax, "0.5", 0, HalfAwayFromZero, ""},       // overflow
    };
    for (const Case& c : cases) {
        // An empty expected text marks the case that has to overflow: kMax divided by 0.5 is twice
        // the largest value.
        if (*c.expected == '\0') {
            EXPECT_THROW(D(c.a).Divide(D(c.b), c.scale, c.mode), EOverflow) << c.a << "/" << c.b;
            continue;
        }
        EXPECT_EQ(D(c.a).Divide(D(c.b), c.scale, c.mode).ToString(), c.expected) << c.a << "/" << c.b;
    }
    EXPECT_THROW(D("1").Divide(D("0.00"), 2), EDivByZero);
}

TEST(Decimal, ComparesByValueAcrossScales) {
    // Equality ignores the scale, so equal decimals can print different texts. Tests that care
    // about the scale compare ToString instead.
    EXPECT_EQ(D("1.50"), D("1.5"));
    EXPECT_LT(D("-0.01"), Decimal());
    EXPECT_GT(D("2"), D("1.999"));
    EXPECT_LT(D("-2"), D("-1.999"));
    // The larger cannot even be brought to the other's scale.
    EXPECT_GT(D("100000000000000000000000000000000000000"), D("0.5"));
    EXPECT_LT(D("-100000000000000000000000000000000000000"), D("-0.5"));
    EXPECT_EQ(D("0.000"), D("-0"));
}

TEST(Decimal, OverflowRaisesAndNeverWraps) {
    const Decimal max = D(kMax);
    EXPECT_EQ((-max).ToString(), std::string("-") + kMax);
    EXPECT_THROW(max + Decimal(1), EOverflow);
    // A signed 128-bit integer could hold one more on the negative side, but the range is kept
    // symmetric, so negating a valid decimal cannot overflow.
    EXPECT_THROW(-max - Decimal(1), EOverflow);
    // 10^20 * 10^19 is 10^39, while the limit is about 1.7 * 10^38.
    EXPECT_THROW(D("100000000000000000000") * D("10000000000000000000"), EOverflow);
    EXPECT_THROW(max + D("0.1"), EOverflow); // the sum's scale does not fit
    // Two more places multiply the units by 100, so even padding with zeros can overflow.
    EXPECT_THROW(D("10000000000000000000000000000000000000").Round(2), EOverflow);
    // 2^63 is one more than int64_t holds, while -2^63 just fits.
    EXPECT_THROW(D("9223372036854775808").ToInt64(), EOverflow);
    EXPECT_EQ(D("-9223372036854775808").ToInt64(), std::numeric_limits<int64_t>::min());
}

TEST(Decimal, DoublesOnlyWhenAsked) {
    EXPECT_EQ(Decimal::FromDouble(0.1).ToString(), "0.1");
    EXPECT_EQ(Decimal::FromDouble(-1234.5).ToString(), "-1234.5");
    // The conversion keeps the digits that tell this double from its neighbours, so the error of
    // the binary sum shows here, though 0.1 alone stays 0.1.
    EXPECT_EQ(Decimal::FromDouble(0.1 + 0.2).ToString(), "0.30000000000000004");
    // Too small a value rounds to zero at 38 places; too large a value raises, as 1e300 does
    // below.
    EXPECT_EQ(Decimal::FromDouble(1e-40).ToString(), "0.00000000000000000000000000000000000000");
    EXPECT_THROW(Decimal::FromDouble(std::nan("")), EConvertError);
    EXPECT_THROW(Decimal::FromDouble(1e300), EOverflow);
    EXPECT_EQ(D("0.1").ToDouble(), 0.1);
    EXPECT_EQ(D("-131.25").ToDouble(), -131.25);
    EXPECT_EQ(D("123456789012345678901234.5").ToDouble(), 123456789012345678901234.5);
    EXPECT_EQ(D("0.000000000000000000000000000001").ToDouble(), 1e-30);
}

TEST(Decimal, WorkstationSeparatorsAndMasks) {
    // Trailing zeros are dropped here, unlike in ToString, so this text does not carry the scale.
    EXPECT_EQ(DecimalToStr(D("1.50")), "1,5");
    EXPECT_EQ(DecimalToStr(D("12.00")), "12");
    EXPECT_EQ(DecimalToStr(D("-0.05")), "-0,05");
    EXPECT_EQ(StrToDecimal(" 1234,56 ").ToString(), "1234.56");
    // Thousands separators are not accepted on input, so text printed with a grouping mask cannot
    // be read back this way.
    EXPECT_THROW(StrToDecimal("1.234,56"), EConvertError);
    EXPECT_THROW(StrToDecimal("1.5"), EConvertError);
    // Every digit, where a double would keep fifteen.
    EXPECT_EQ(FormatFloat("#,##0.00", D("1234567890123456.785")), "1.234.567.890.123.456,79");
    EXPECT_EQ(FormatFloat("#,##0.00", D("-0.004")), "0,00");
    EXPECT_EQ(FormatFloat("#,##0.00", D("-2.675")), "-2,68");
    EXPECT_EQ(FormatFloat("", D("2.50")), "2,5");

    // This setting is shared by the whole process and has to be a comma again for the tests that
    // follow.
    CurrentFormatSettings().decimalSeparator = '.';
    EXPECT_EQ(DecimalToStr(D("1.50")), "1.5");
    EXPECT_EQ(StrToDecimal("1.5").ToString(), "1.5");
    CurrentFormatSettings().decimalSeparator = ',';
}

TEST(Decimal, VariantsHoldThemAsNumbers) {
    const Variant v(D("1.50"));
    // A decimal reports the same type as a double, so code that branches on Type treats both
    // alike; IsDecimal tells them apart.
    EXPECT_EQ(v.Type(), VarType::Float);
    EXPECT_TRUE(v.IsDecimal());
    EXPECT_TRUE(v.IsNumeric());
    EXPECT_EQ(v.AsString(), "1,5");
    EXPECT_EQ(v.AsFloat(), 1.5);
    // The half is rounded up to 2, not cut off to 1.
    EXPECT_EQ(v.AsInteger(), 2);
    EXPECT_EQ(v.AsDecimal().ToString(), "1.50");
    EXPECT_TRUE(v == Variant(1.5));
    EXPECT_TRUE(Variant(D("3.0")) == Variant(3));
    // Two decimals compare exactly. They differ in the 20th place, which a comparison as doubles
    // would miss.
    EXPECT_FALSE(Variant(D("0.30000000000000000001")) == Variant(D("0.3")));
    EXPECT_EQ(Variant(0.1).AsDecimal().ToString(), "0.1");
    EXPECT_EQ(Variant("2,25").AsDecimal().ToString(), "2.25");
    EXPECT_EQ(Variant(7).AsDecimal().ToString(), "7");
    EXPECT_EQ(Variant().AsDecimal(), Decimal());
}

} // namespace
