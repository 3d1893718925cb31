/*
 * Converts between a day count held as a double and calendar fields, and reads and writes both as
 * text. Encoding runs through DaysFromCivil and decoding through CivilFromDays, with kEpochOffset
 * shifting between the 1970 and 1899 day numbers. The month and date-part functions decode, adjust
 * the fields and encode again, so they take on the decoder's rounding to milliseconds and the
 * encoder's year range of 1 to 9999. IncDay, DayOfWeek and the Unix conversions work on the number
 * directly.
 */
#include "platform/core/DateTime.h"

#include "platform/core/Exceptions.h"

#include <cmath>
#include <cstdio>

namespace platform {
namespace {

constexpr double kMsPerDay = 86400000.0;

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls at the end of a year.
    y -= m <= 2;
    // Division truncates toward zero, so a negative year is shifted by 399 first to round the
    // 400-year era down; yoe then stays within 0 to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: 30 December has month index 9, giving (153 * 9 + 2) / 5 = 275,
    // plus 29, so 304.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    // Rounds down for negative day numbers too, which keeps doe within 0 to 146096.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far, so that dividing by 365 gives the right year even on
    // the last day of a leap year or of the era.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts from March = 0, so 10 and 11 are January and February, and the next line moves
    // those into the following calendar year.
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

// The value is -25569: adding it to a TDateTime day gives a Unix day, subtracting it goes the
// other way.
const long long kEpochOffset = DaysFromCivil(1899, 12, 30); // days from 1970 to 1899-12-30

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

} // namespace

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Zero days for a month out of range keeps the table index valid and makes no day acceptable.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

bool IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

TDateTime EncodeDate(int year, int month, int day) {
    if (!IsValidDate(year, month, day))
        throw EConvertError("Invalid argument to date encode");
    return TDateTime(static_cast<double>(DaysFromCivil(year, month, day) - kEpochOffset));
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        millisecond < 0 || millisecond > 999)
        throw EConvertError("Invalid argument to time encode");
    // The sum is in seconds and becomes a fraction of a day: 3:00 is 10800 / 86400 = 0.125.
    return TDateTime(((hour * 60.0 + minute) * 60.0 + second + millisecond / 1000.0) / 86400.0);
}

TDateTime EncodeDateTime(const DateParts& p) {
    return TDateTime(EncodeDate(p.year, p.month, p.day).value +
                     EncodeTime(p.hour, p.minute, p.second, p.millisecond).value);
}

DateParts DecodeDateTime(TDateTime dt) {
    // Floor, not truncation, keeps the time part positive before 1899-12-30: -0.25 is day -1 plus
    // 0.75, so 18:00 on 1899-12-29.
    double day = std::floor(dt.value);
    long long ms = std::llround((dt.value - day) * kMsPerDay);
    // Rounding can reach a full day: a fraction of 0.999999999 gives 86400000 ms, which must carry
    // into the next day or the hour would be 24.
    if (ms >= static_cast<long long>(kMsPerDay)) {
        day += 1;
        ms -= static_cast<long long>(kMsPerDay);
    }
    DateParts p;
    CivilFromDays(static_cast<long long>(day) + kEpochOffset, p.year, p.month, p.day);
    p.millisecond = static_cast<int>(ms % 1000);
    ms /= 1000;
    p.second = static_cast<int>(ms % 60);
    ms /= 60;
    p.minute = static_cast<int>(ms % 60);
    p.hour = static_cast<int>(ms / 60);
    return p;
}

TDateTime DateOf(TDateTime dt) {
    // Going through the decoder means a value less than half a millisecond before midnight counts
    // as the next day.
    const DateParts p = DecodeDateTime(dt);
    return EncodeDate(p.year, p.month, p.day);
}

double TimeOf(TDateTime dt) { return dt.value - DateOf(dt).value; }

TDateTime IncDay(TDateTime dt, int days) { return TDateTime(dt.value + days); }

TDateTime IncMonth(TDateTime dt, int months) {
    DateParts p = DecodeDateTime(dt);
    // Months are counted from year 0 so that year ends carry: January 2024 plus 1 is 24289, which
    // splits into year 2024 and month 2.
    int total = p.year * 12 + (p.month - 1) + months;
    p.year = total / 12;
    p.month = total % 12 + 1;
    // Clamps to the length of the target month, so 31 January 2024 plus one month is 29 February.
    // Without it EncodeDateTime would raise.
    p.day = std::min(p.day, DaysInMonth(p.year, p.month));
    return EncodeDateTime(p);
}

int DayOfWeek(TDateTime dt) {
    // 1899-12-30 was a Saturday (7).
    long long d = static_cast<long long>(std::floor(dt.value));
    // The second modulo makes the remainder non-negative for days before the epoch: day -1 gives
    // 6, a Friday.
    long long r = ((d % 7) + 7) % 7; // 0 = Saturday
    return static_cast<int>(r == 0 ? 7 : r);
}

TDateTime StartOfTheMonth(TDateTime dt) {
    const DateParts p = DecodeDateTime(dt);
    return EncodeDate(p.year, p.month, 1);
}

TDateTime EndOfTheMonth(TDateTime dt) {
    const DateParts p = DecodeDateTime(dt);
    return EncodeDate(p.year, p.month, DaysInMonth(p.year, p.month));
}

TDateTime FromUnixSeconds(double seconds) {
    return TDateTime(seconds / 86400.0 - static_cast<double>(kEpochOffset));
}

double ToUnixSeconds(TDateTime dt) {
    return (dt.value + static_cast<double>(kEpochOffset)) * 86400.0;
}

std::string DateToStr(TDateTime dt) {
    const DateParts p = DecodeDateTime(dt);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", p.day, p.month, p.year);
    return buf;
}

std::string DateTimeToStr(TDateTime dt) {
    const DateParts p = DecodeDateTime(dt);
    // Milliseconds are not looked at, so half a second past midnight also prints as a date alone.
    if (p.hour == 0 && p.minute == 0 && p.second == 0) return DateToStr(dt);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", p.day, p.month, p.year, p.hour,
                  p.minute, p.second);
    return buf;
}

std::string DateTimeToIso(TDateTime dt) {
    const DateParts p = DecodeDateTime(dt);
    char buf[40];
    if (p.millisecond)
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", p.year, p.month, p.day,
                      p.hour, p.minute, p.second, p.millisecond);
    else
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day,
                      p.hour, p.minute, p.second);
    return buf;
}

bool TryStrToDateTime(const std::string& text, TDateTime& result) {
    DateParts p;
    int consumed = 0;
    // %n stores how many characters were read but is not counted in the return value, so 3 means
    // all the date fields were found.
    if (std::sscanf(text.c_str(), " %d/%d/%d%n", &p.day, &p.month, &p.year, &consumed) != 3)
        return false;
    // Two-digit years pivot at 50: 49 becomes 2049 and 50 becomes 1950.
    if (p.year < 100) p.year += p.year < 50 ? 2000 : 1900;
    const char* rest = text.c_str() + consumed;
    int n = std::sscanf(rest, " %d:%d:%d", &p.hour, &p.minute, &p.second);
    // An hour without minutes is refused, and so is anything but blanks where no time could be
    // read. Two fields are enough, the seconds then keeping their default of 0.
    if (n == 1 || (n <= 0 && *rest && std::string(rest).find_first_not_of(' ') != std::string::npos))
        return false;
    // Checked before encoding so that EncodeDateTime does not raise here; result is left untouched
    // on every false return.
    if (!IsValidDate(p.year, p.month, p.day) || p.hour > 23 || p.minute > 59 || p.second > 59 ||
        p.hour < 0 || p.minute < 0 || p.second < 0)
        return false;
    result = EncodeDateTime(p);
    return true;
}

TDateTime StrToDateTime(const std::string& text) {
    TDateTime result;
    if (!TryStrToDateTime(text, result))
        throw EConvertError("'" + text + "' is not a valid date", TConvertFault::kNotADate, text);
    return result;
}

TDateTime IsoToDateTime(const std::string& text) {
    DateParts p;
    double seconds = 0;
    // The blank or T is matched but not counted, so a date alone gives 3 and a full time 6; 4 or 5
    // means the time was cut short.
    const int n = std::sscanf(text.c_str(), "%d-%d-%d%*[ T]%d:%d:%lf", &p.year, &p.month, &p.day,
                              &p.hour, &p.minute, &seconds);
    if (n != 3 && n != 6) throw EConvertError("'" + text + "' is not a valid date", TConvertFault::kNotADate, text);
    if (!IsValidDate(p.year, p.month, p.day)) throw EConvertError("'" + text + "' is not a valid date", TConvertFault::kNotADate, text);
    TDateTime dt = EncodeDate(p.year, p.month, p.day);
    // Seconds are added as a double, so a fraction finer than a millisecond is kept.
    if (n == 6) dt.value += ((p.hour * 60.0 + p.minute) * 60.0 + seconds) / 86400.0;
    return dt;
}

} // namespace platform
