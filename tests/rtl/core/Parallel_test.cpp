/*
 * Runs ForEachIndexInParallel with counting callbacks to check two promises: each index is called
 * once on a limited number of threads, and an exception reaches the caller and ends the work
 * early. The callbacks run at the same time on several threads, so whatever they share is atomic
 * or under a lock.
 */
#include "rtl/core/Parallel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace morvane::rtl {
namespace {

TEST(ForEachIndexInParallel, CallsEveryIndexExactlyOnce) {
    for (const std::size_t count : {0u, 1u, 15u, 16u, 17u, 1000u}) {
        std::vector<std::atomic<int>> calls(count);
        std::mutex lock;
        std::set<std::thread::id> threads;
        ForEachIndexInParallel(count, [&](std::size_t AIndex) {
            ++calls[AIndex];
            // std::set allows no concurrent inserts, so this needs the lock, unlike the atomic
            // counters.
            const std::lock_guard guard(lock);
            threads.insert(std::this_thread::get_id());
        });
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_EQ(calls[i].load(), 1) << "index " << i << " of " << count;
        // hardware_concurrency may return 0 when the number is unknown; max keeps the limit at one
        // thread or more.
        EXPECT_LE(threads.size(), std::max(1u, std::thread::hardware_concurrency())) << count;
    }
}

TEST(ForEachIndexInParallel, AThrowingCallStopsTheWorkAndIsThrownOnTheCaller) {
    // Calls of 50 us: all of them would take seconds; after the failure only
    // the batches begun while the exception was on its way still run.
    std::atomic<std::size_t> calls{0};
    EXPECT_THROW(ForEachIndexInParallel(100'000,
                                        [&](std::size_t) {
                                            // fetch_add returns the old value, so exactly one call
                                            // sees 0 and throws, whichever index it was given.
                                            if (calls.fetch_add(1) == 0)
                                                throw std::runtime_error("failed");
                                            std::this_thread::sleep_for(
                                                std::chrono::microseconds(50));
                                        }),
                 std::runtime_error);
    EXPECT_LT(calls.load(), 1000u) << "no new batch begins after the failure";
}

} // namespace
} // namespace morvane::rtl
