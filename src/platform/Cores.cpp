#include "platform/Cores.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace morvane::platform {

std::size_t UsableCoreCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0)
            return static_cast<std::size_t>(count);
    }
    // No mask to be had (more processors than the set holds): all of them.
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace morvane::platform
