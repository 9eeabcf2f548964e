#pragma once
// How many cores the process may run on.

#include <cstddef>

namespace morvane::platform {

/// The number of processors the calling thread may run on (its affinity
/// mask, as `taskset` or a container's CPU set leaves it), at least 1. More
/// threads than that only take turns on the same cores.
std::size_t UsableCoreCount();

} // namespace morvane::platform
