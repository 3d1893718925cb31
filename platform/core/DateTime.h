#pragma once
// TDateTime: days since 1899-12-30 as a double, the fraction being the time
// of day, so 0.125 is three hours and whole days can be added directly.

#include <cstdint>
#include <string>

namespace platform {

struct TDateTime {
    double value = 0.0;

    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double days) : value(days) {}

    constexpr bool operator==(const TDateTime&) const = default;
    constexpr auto operator<=>(const TDateTime&) const = default;
    constexpr TDateTime operator+(double days) const { return TDateTime(value + days); }
    constexpr TDateTime operator-(double days) const { return TDateTime(value - days); }
    constexpr double operator-(TDateTime other) const { return value - other.value; }
};

struct DateParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

bool IsValidDate(int year, int month, int day);
// Raises EConvertError for an invalid date or time.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond = 0);
TDateTime EncodeDateTime(const DateParts& parts);
DateParts DecodeDateTime(TDateTime dt);

// The date part (midnight) and the time part of a value.
TDateTime DateOf(TDateTime dt);
double TimeOf(TDateTime dt);
TDateTime IncDay(TDateTime dt, int days = 1);
TDateTime IncMonth(TDateTime dt, int months = 1);
int DayOfWeek(TDateTime dt); // 1 = Sunday ... 7 = Saturday
int DaysInMonth(int year, int month);
TDateTime StartOfTheMonth(TDateTime dt);
TDateTime EndOfTheMonth(TDateTime dt); // last day, midnight

// Seconds since the Unix epoch (UTC, no zone) and back.
TDateTime FromUnixSeconds(double seconds);
double ToUnixSeconds(TDateTime dt);

// "dd/mm/yyyy", and "dd/mm/yyyy hh:nn:ss" when the time is not midnight.
std::string DateToStr(TDateTime dt);
std::string DateTimeToStr(TDateTime dt);
// ISO form "yyyy-mm-dd hh:nn:ss" for the database wire.
std::string DateTimeToIso(TDateTime dt);
// Reads "dd/mm/yyyy" optionally followed by " hh:nn[:ss]"; EConvertError otherwise.
TDateTime StrToDateTime(const std::string& text);
bool TryStrToDateTime(const std::string& text, TDateTime& result);
// Reads the database's ISO form "yyyy-mm-dd[ hh:nn:ss[.fff]]" (a 'T' is accepted too).
TDateTime IsoToDateTime(const std::string& text);

} // namespace platform
