#pragma once
// A point in time given as local calendar date and clock time.

#include <chrono>
#include <ctime>

namespace morvane::testing {

inline std::chrono::system_clock::time_point LocalTime(int AYear, int AMonth, int ADay, int AHour,
                                                       int AMinute, int ASecond) {
    std::tm local{};
    local.tm_year = AYear - 1900;
    local.tm_mon = AMonth - 1;
    local.tm_mday = ADay;
    local.tm_hour = AHour;
    local.tm_min = AMinute;
    local.tm_sec = ASecond;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

} // namespace morvane::testing
