#pragma once
// Time stamps in milliseconds for the job table and the main loops.

#include <cstdint>
#include <functional>

namespace morvane::app::jobs {

/// A source of time stamps in milliseconds. Two reads within the same
/// millisecond give the same value. Tests inject a fake one.
using TClock = std::function<std::int64_t()>;

/// Milliseconds of a monotonic clock, counted from the first call in this
/// process and starting at 1, so that a stamp of 0 always means "never".
/// Never goes back, also not when the wall clock is changed (daylight saving,
/// manual changes), which would otherwise stall planned jobs.
std::int64_t SteadyMilliseconds();

/// A clock that reads SteadyMilliseconds().
TClock SteadyClock();

} // namespace morvane::app::jobs
