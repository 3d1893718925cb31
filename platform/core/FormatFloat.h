#pragma once
// Numbers and dates through display masks, as the forms, reports and text
// layouts print them. Separators come from the workstation's settings
// (Brazil's by default: "." for thousands, "," for decimals, "/" and ":" for
// dates and times).

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"

#include <string>

namespace platform {

// FormatFloat(mask, value). A mask has up to three sections separated by
// ";": positive, negative and zero. An empty or missing negative section uses
// the first with a leading "-"; the zero section is used when the value
// rounds to zero at the chosen section's decimals.
//   0   a digit, always printed          #   a digit, printed when significant
//   .   the decimal separator (first one) ,   thousands separators on (anywhere
//                                            before the decimal point)
//   E+00 E-00 e+00 e-00                   scientific notation (the exponent's "0"s
//                                            are its least digits; "#"s print no more)
//   "..." '...'                           literal text
// Every other character ("%", blanks, "R$", "@") is printed as it stands; "%"
// does not scale the value. The integer digits are always printed, also by a
// mask without integer placeholders (".00" gives "1234,50"); a zero integer
// part only by a "0" placeholder (".00" gives ",50" for 0.5). Halves round
// away from zero. An empty mask gives the shortest text of the value
// (FloatToStr).
std::string FormatFloat(const std::string& mask, double value);
// The same with every digit of an exact decimal (a double is read with 15
// significant digits); an empty mask gives DecimalToStr.
std::string FormatFloat(const std::string& mask, const Decimal& value);

// The date and time separators of the workstation.
struct DateTimeSeparators {
    char date = '/';
    char time = ':';
};
// The separators in force; tests may change them and must put them back.
DateTimeSeparators& CurrentDateTimeSeparators();

// FormatDateTime(mask, dt). Specifiers, without regard to case:
//   d dd ddd dddd   day, two-digit day, short and long Portuguese day name
//   ddddd           the short date ("dd/mm/yyyy");  c: short date and, when
//                   not midnight, the long time
//   m mm mmm mmmm   month, two-digit month, short and long Portuguese month name
//                   (m and mm right after an hour specifier mean minutes)
//   yy yyyy         year in two or four digits
//   h hh n nn s ss  hour, minute, second (one or two digits)
//   z zzz           milliseconds;  t tt: short ("hh:nn") and long time
//   am/pm a/p ampm  12-hour clock with its marker
//   / :             the workstation's date and time separators
//   "..." '...'     literal text; any other character is printed as it stands
std::string FormatDateTime(const std::string& mask, TDateTime dt);

} // namespace platform
