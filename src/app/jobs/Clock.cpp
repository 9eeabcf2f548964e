/*
 * Provides monotonic millisecond stamps, measured from an origin that the first call fixes.
 */
#include "app/jobs/Clock.h"

#include <chrono>

namespace morvane::app::jobs {

std::int64_t SteadyMilliseconds() {
    using namespace std::chrono;
    static const steady_clock::time_point origin = steady_clock::now();
    // Fractions are cut off: 2.9 ms after the origin gives 3.
    return 1 + duration_cast<milliseconds>(steady_clock::now() - origin).count();
}

TClock SteadyClock() {
    return &SteadyMilliseconds;
}

} // namespace morvane::app::jobs
