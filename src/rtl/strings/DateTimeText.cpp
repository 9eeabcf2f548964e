/*
 * Converts between points in time and a fixed 15-character text, both ways through local calendar
 * fields, so the result depends on the process's time zone and keeps whole seconds only.
 */
#include "rtl/strings/DateTimeText.h"

#include <cstdio>
#include <ctime>

namespace morvane::rtl::strings {

String DateTimeToText(TDateTime when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::seconds>(when));
    std::tm local{};
    localtime_r(&seconds, &local);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02dT%02d%02d%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    // Eight date digits, the T and six time digits make 15; the terminating NUL stays out.
    return String(buffer, buffer + 15);
}

std::optional<TDateTime> DateTimeFromText(StringView text) {
    if (text.size() != 15 || text[8] != u'T')
        return std::nullopt;
    // A non-digit yields -1, which is below every minimum tested later, so the range check rejects
    // malformed fields too.
    auto number = [&](std::size_t from, std::size_t count) -> int {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < u'0' || text[i] > u'9')
                return -1;
            value = value * 10 + (text[i] - u'0');
        }
        return value;
    };
    std::tm local{};
    const int year = number(0, 4), month = number(4, 2), day = number(6, 2);
    const int hour = number(9, 2), minute = number(11, 2), second = number(13, 2);
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // With -1, mktime works out itself whether daylight saving applies; 0 would read summer times
    // as standard time.
    local.tm_isdst = -1;
    // mktime overwrites its argument, so the fields as read are kept for comparison.
    std::tm check = local;
    const std::time_t seconds = std::mktime(&local);
    // mktime normalises 31 February to March; such a text is not a date.
    if (seconds == static_cast<std::time_t>(-1) || local.tm_mday != check.tm_mday ||
        local.tm_mon != check.tm_mon)
        return std::nullopt;
    return std::chrono::system_clock::from_time_t(seconds);
}

} // namespace morvane::rtl::strings
