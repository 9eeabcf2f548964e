#pragma once
// Formatting a date and time by a pattern of the program's date-time syntax:
//   d, dd        day of the month without / with a leading zero
//   ddd, dddd    short / long day name
//   m, mm        month without / with a leading zero
//   mmm, mmmm    short / long month name
//   yy, yyyy     two-digit / four-digit year
//   h, hh        hour without / with a leading zero
//   n, nn        minute without / with a leading zero
//   s, ss        second without / with a leading zero
//   z, zzz       millisecond without / with leading zeros
//   am/pm, a/p   the marker in the letter case written ("AM/PM" gives "AM"
//                or "PM"); ampm the locale's marker. Any of them switches the
//                preceding h or hh to the 12-hour clock.
//   '...', "..." literal text
// Letters are matched without regard to case. An m or mm that follows an h or
// hh (with nothing but other characters than letters between them) is the
// minute, so "hh:mm" reads as hours and minutes. Every other character is
// copied as it is.

#include "rtl/strings/DateTimeText.h"
#include "rtl/strings/Types.h"

#include <array>

namespace morvane::rtl::strings {

/// A date and time broken down into its calendar fields.
struct TDateTimeParts {
    int Year = 1970;
    int Month = 1;     ///< 1 to 12
    int Day = 1;       ///< 1 to 31
    int DayOfWeek = 4; ///< 0 Sunday to 6 Saturday
    int Hour = 0;      ///< 0 to 23
    int Minute = 0;
    int Second = 0;
    int Millisecond = 0;
};

/// The local date and time of a point in time.
TDateTimeParts LocalDateTimeParts(TDateTime AWhen);

/// The names a pattern can show.
struct TDateNames {
    std::array<String, 12> ShortMonths;
    std::array<String, 12> LongMonths;
    std::array<String, 7> ShortDays; ///< from Sunday
    std::array<String, 7> LongDays;  ///< from Sunday
    String AmText;
    String PmText;
};

/// The names of the ICU locale ALocale ("de_DE", "en_US"), or of the user's
/// locale when null. English names when the locale cannot be opened.
TDateNames LocaleDateNames(const char* ALocale = nullptr);

/// APattern with its specifiers replaced by the fields of AWhen.
String FormatDateTime(StringView APattern, const TDateTimeParts& AWhen, const TDateNames& ANames);

} // namespace morvane::rtl::strings
