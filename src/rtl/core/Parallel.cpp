#include "rtl/core/Parallel.h"

#include "platform/Cores.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace morvane::rtl {

namespace {

/// Indices handed out at a time: few enough to share the work evenly, many
/// enough that the threads rarely meet at the counter.
constexpr std::size_t kBatch = 16;

} // namespace

void ForEachIndexInParallel(std::size_t ACount, const std::function<void(std::size_t)>& AWork) {
    // The cores the process may use, not those of the machine: pinned to two
    // of fifteen, fifteen threads would only take turns and meet at the counter.
    const std::size_t cores = platform::UsableCoreCount();
    const std::size_t threads = std::min(cores, (ACount + kBatch - 1) / kBatch);
    std::atomic<std::size_t> next{0};
    std::mutex failureLock;
    std::exception_ptr failure;
    const auto work = [&] {
        try {
            for (;;) {
                const std::size_t first = next.fetch_add(kBatch, std::memory_order_relaxed);
                if (first >= ACount)
                    return;
                const std::size_t end = std::min(ACount, first + kBatch);
                for (std::size_t i = first; i < end; ++i)
                    AWork(i);
            }
        } catch (...) {
            next.store(ACount); // no thread starts on anything more
            const std::lock_guard lock(failureLock);
            if (!failure)
                failure = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> helpers;
        try {
            for (std::size_t t = 1; t < threads; ++t)
                helpers.emplace_back(work);
        } catch (...) {
            // No thread to be had: the threads there are (this one at least)
            // do it all.
        }
        work();
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace morvane::rtl
