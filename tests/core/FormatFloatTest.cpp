/*
 * Checks that numbers and dates print through text masks exactly as expected, from tables of mask,
 * value and result. The large number table feeds a parameterized suite, while the smaller tables
 * are looped over inside single tests. A mask says where separators go, but the characters come
 * from process-wide settings, so "," in a number mask prints as "." with Brazil's settings. The
 * two tests that change those settings save them first and put them back, because the tables rely
 * on the Brazilian ones.
 */
#include "platform/core/FormatFloat.h"
#include "platform/core/Format.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// In mask, "." is the decimal point and "," asks for grouping, whatever the workstation prints for
// them. expected is the complete text, so stray spaces or signs count as failures.
struct FloatCase {
    const char* mask;
    double value;
    const char* expected;
};

// The masks that the forms, reports and text layouts use, with Brazil's separators.
const FloatCase kFloatCases[] = {
    {"#,##0.00", 1234567.891, "1.234.567,89"},
    {"#,##0.00", 0.0, "0,00"},
    {"#,##0.00", -1234.5, "-1.234,50"},
    {"#,##0.00", 999.995, "1.000,00"},
    {"#,##0.00", 2.675, "2,68"},         // read as written, not as the binary 2.67499...
    {"#,##0.00", 1.005, "1,01"},
    {"#,##0.00", -0.004, "0,00"},         // rounds to zero: no minus sign
    {"##,###,##0.00", 12345678.9, "12.345.678,90"},
    {"##,###,##0.00", 5, "5,00"},
    {"##,###,##0.0", 12.35, "12,4"},
    {",0.0000", 1234.56789, "1.234,5679"},
    {",0.0000", 0.5, "0,5000"},
    {"#,0.00;(#,0.00)", 1500.25, "1.500,25"},
    {"#,0.00;(#,0.00)", -1500.25, "(1.500,25)"},
    {"#,0.00;-#,0.00", -3.5, "-3,50"},
    {"#,0.0;-#,0.0", 10.25, "10,3"},
    {"0 %", 12.5, "13 %"},                // "%" is printed, not scaled
    {"##,###,##0.00%", 7.25, "7,25%"},
    {"0.##", 5, "5"},
    {"0.##", 5.1, "5,1"},
    {"0.##", 5.126, "5,13"},
    {"#.##", 0.5, ",5"},
    {"000000", 42, "000042"},
    {"000000", 1234567, "1234567"},
    {"0000", 7.5, "0008"},                // halves away from zero
    {"0000", -7.5, "-0008"},
    {"0", 0.5, "1"},
    {"0", -0.5, "-1"},
    {"0", 2.5, "3"},
    {"#,##0.000", 1234.0005, "1.234,001"},
    {"000.00", 250.3, "250,30"},
    {"00.00", 250.3 / 15, "16,69"},
    {"########0.00", 1234567.5, "1234567,50"},
    {"00000.0", 12, "00012,0"},
    {",#0.00##", 1234.5, "1.234,50"},
    {",#0.00##", 1234.56789, "1.234,5679"},
    {",#0", 1234567.4, "1.234.567"},
    {"##,########,##0.00######", 1.123456789, "1,12345679"},
    {"#,##0.00;-#,##0.00;\"zero\"", 0.001, "zero"},
    {"#,##0.00;;\"-\"", -2, "-2,00"},     // empty negative section: the first with a minus
    {"\"R$ \"#,##0.00", 10, "R$ 10,00"},
    {"0.00E+00", 12345, "1,23E+04"},
    {"0.00E-00", 0.00012345, "1,23E-04"},
    {"", 1.5, "1,5"},
};

// Each row becomes a test of its own, so one wrong mask is reported by itself and the remaining
// rows still run.
class FormatFloatMasks : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FormatFloatMasks, PrintsTheMaskedValue) {
    const FloatCase& c = GetParam();
    EXPECT_EQ(FormatFloat(c.mask, c.value), c.expected) << "mask " << c.mask << " value " << c.value;
}

INSTANTIATE_TEST_SUITE_P(Table, FormatFloatMasks, ::testing::ValuesIn(kFloatCases));

// Masks found by fuzzing: the integer digits are always printed, and digit
// placeholders after the exponent stay inside the digits there are.
TEST(FormatFloat, IntegerDigitsWithoutPlaceholdersAndPlaceholdersAfterTheExponent) {
    // In an exponent "#" adds no leading zeros and "0" does: 12345 is 1,2E+4 with "##", while 1234
    // is 1E+03 with "00". In the last row the "#" after the space finds no digit left and prints
    // nothing, but the space stays.
    const FloatCase cases[] = {
        {".0", 3, "3,0"},
        {".00", 1234.5, "1234,50"},
        {".00", 0.5, ",50"},               // a zero integer part only with a "0" placeholder
        {".##", -0.5, "-,5"},              // the sign before the point
        {"E+##", 0, "0E+0"},
        {"0.0E+##", 12345, "1,2E+4"},
        {"E+00", 1234, "1E+03"},
        {"0E+00 #", 5, "5E+00 "},
    };
    for (const FloatCase& c : cases) EXPECT_EQ(FormatFloat(c.mask, c.value), c.expected) << c.mask << " " << c.value;
    // Asks for 300 exponent digits where one exists. The output has to stay at that one digit and
    // not be padded or read beyond it.
    const std::string manyHashes = "0E+" + std::string(300, '#');
    EXPECT_EQ(FormatFloat(manyHashes, 0), "0E+0");
    EXPECT_EQ(FormatFloat(manyHashes, 123.0), "1E+2");
}

TEST(FormatFloat, FollowsTheWorkstationSeparators) {
    FormatSettings saved = CurrentFormatSettings();
    // The decimal separator comes first, the thousands separator second.
    CurrentFormatSettings() = {'.', ','};
    EXPECT_EQ(FormatFloat("#,##0.00", 1234567.891), "1,234,567.89");
    CurrentFormatSettings() = saved;
    EXPECT_EQ(FormatFloat("#,##0.00", 1234567.891), "1.234.567,89");
}

TEST(FormatDateTime, TableOfMasks) {
    // Thursday, 5 March 2026, 14:07:09.045
    const TDateTime dt = EncodeDate(2026, 3, 5) + EncodeTime(14, 7, 9, 45).value;
    // "nn" is minutes wherever it stands, while "mm" depends on what precedes it. An am/pm mark
    // anywhere in the mask turns the hour to the 12-hour clock, so 14 becomes 2, and its letters
    // follow the casing of the mask. Quoted text is copied as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"dd/mm/yyyy", "05/03/2026"},
        {"d/m/yy", "5/3/26"},
        {"dd/mm/yyyy hh:nn:ss", "05/03/2026 14:07:09"},
        {"DD/MM/YYYY", "05/03/2026"},
        {"hh:mm", "14:07"},                    // m after an hour means minutes
        {"ddd, dd 'de' mmmm 'de' yyyy", "qui, 05 de março de 2026"},
        {"dddd", "quinta-feira"},
        {"mmm/yyyy", "mar/2026"},
        {"hh:nn:ss.zzz", "14:07:09.045"},
        {"h:nn am/pm", "2:07 pm"},
        {"hh AMPM", "02 PM"},
        {"yyyymmdd", "20260305"},
        {"c", "05/03/2026 14:07:09"},
        {"\"Emissão:\" dd/mm/yyyy", "Emissão: 05/03/2026"},
    };
    for (const auto& [mask, expected] : cases) EXPECT_EQ(FormatDateTime(mask, dt), expected) << mask;
    // With no time part, "c" leaves the time out.
    EXPECT_EQ(FormatDateTime("c", EncodeDate(2026, 3, 5)), "05/03/2026");
    EXPECT_EQ(FormatDateTime("dddd", EncodeDate(2026, 3, 7)), "sábado");
    // A bare date is midnight, hour 0, which the 12-hour clock writes as 12.
    EXPECT_EQ(FormatDateTime("hh:nn am/pm", EncodeDate(2026, 3, 5)), "12:00 am");
}

TEST(FormatDateTime, FollowsTheWorkstationSeparators) {
    DateTimeSeparators saved = CurrentDateTimeSeparators();
    // The date separator comes first, then the time separator; they replace "/" and ":" in the
    // mask.
    CurrentDateTimeSeparators() = {'-', '.'};
    const TDateTime dt = EncodeDate(2026, 3, 5) + EncodeTime(14, 7, 9).value;
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", dt), "05-03-2026 14.07");
    EXPECT_EQ(FormatDateTime("dd\"/\"mm", dt), "05/03"); // a quoted separator stays as typed
    CurrentDateTimeSeparators() = saved;
}

} // namespace
