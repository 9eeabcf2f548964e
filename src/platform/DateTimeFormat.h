#pragma once
// The user's short date and time formats in the program's pattern syntax
// (d, dd, m, mm, mmm, mmmm, yy, yyyy, h, hh, n, nn, s, ss, am/pm).

#include <string>
#include <string_view>

namespace morvane::platform {

/// The short date format of the user's locale (LC_TIME), e.g. "dd.mm.yyyy".
std::string ShortDateFormat();
/// The short time format (hours and minutes) of the user's locale, e.g. "hh:nn".
std::string ShortTimeFormat();

/// Converts a strftime pattern into the program's pattern syntax; nothing
/// when it holds a conversion without a counterpart.
std::string StrftimeToPattern(std::string_view strftimePattern, bool& ok);

} // namespace morvane::platform
