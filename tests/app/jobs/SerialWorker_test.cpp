/*
 * Checks that a worker runs its tasks one after another on a single thread apart from the
 * caller's, and that destroying it waits for the task in progress. Promises and futures fix the
 * order of events, so neither test depends on sleeping.
 */
#include "app/jobs/SerialWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <numeric>
#include <thread>
#include <vector>

namespace morvane::app::jobs {
namespace {

TEST(SerialWorker, RunsTheTasksInTheirOrderOnOneThreadOfItsOwn) {
    constexpr int kTasks = 200;
    std::mutex lock;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::promise<void> last;
    {
        TSerialWorker worker;
        for (int i = 0; i < kTasks; ++i)
            worker.Run([&, i] {
                const std::lock_guard guard(lock);
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
                if (i + 1 == kTasks)
                    last.set_value();
            });
        // The promise is fulfilled by task 199 alone, so on a worker that keeps the order all 200
        // tasks are recorded when this wait ends.
        ASSERT_EQ(last.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    }
    std::vector<int> expected(kTasks);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(order, expected);
    for (const std::thread::id thread : threads) {
        EXPECT_EQ(thread, threads.front());
        EXPECT_NE(thread, std::this_thread::get_id());
    }
}

TEST(SerialWorker, GoesOnlyOnceTheTaskThatRunsHasEnded) {
    std::promise<void> started;
    std::promise<void> release;
    std::atomic<bool> ended{false};
    auto worker = std::make_unique<TSerialWorker>();
    worker->Run([&, go = release.get_future().share()] {
        started.set_value();
        go.wait();
        ended = true;
    });
    started.get_future().wait();
    // The release has to come before the reset: the reset waits for the task, which itself waits
    // for this promise.
    release.set_value();
    worker.reset();
    EXPECT_TRUE(ended);
}

} // namespace
} // namespace morvane::app::jobs
