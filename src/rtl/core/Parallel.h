#pragma once
// Spreading independent work over the cores.

#include <cstddef>
#include <functional>

namespace morvane::rtl {

/// Calls AWork(i) once for every i in [0, ACount), on as many threads as the
/// process may use cores (platform::UsableCoreCount; the caller's thread
/// among them), and returns when every
/// call has returned. The calls run in no particular order and at the same
/// time, so AWork must be safe for that. When a call throws, no further call
/// begins, and once the running ones have returned the first exception is
/// thrown again on the caller's thread.
void ForEachIndexInParallel(std::size_t ACount, const std::function<void(std::size_t)>& AWork);

} // namespace morvane::rtl
