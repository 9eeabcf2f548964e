/*
 * Runs a real main loop on the test's own thread and checks which posted calls and timers it
 * executes, on which thread and in what order. Run blocks until Quit is called, so each test
 * arranges a Quit beforehand, from a posted call, a timer or another thread.
 */
#include "app/jobs/PlainMainLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace morvane::app::jobs {
namespace {

TEST(PlainMainLoop, RunsCallsPostedFromWorkersOnItsThreadInPostingOrder) {
    TPlainMainLoop loop;
    constexpr int workers = 3, calls = 200;
    std::vector<std::vector<int>> seen(workers);
    bool allOnLoopThread = true;
    const auto loopThread = std::this_thread::get_id();
    std::vector<std::thread> pool;
    for (int w = 0; w < workers; ++w)
        pool.emplace_back([&, w] {
            for (int i = 0; i < calls; ++i)
                loop.Post([&, w, i] {
                    // No lock is needed as long as the calls run on the loop's thread alone, which
                    // the flag below checks.
                    seen[static_cast<std::size_t>(w)].push_back(i);
                    allOnLoopThread = allOnLoopThread && std::this_thread::get_id() == loopThread;
                });
        });
    // The test thread is busy in Run, so another thread has to join the workers. Its Quit is
    // queued behind all 600 calls.
    std::thread closer([&] {
        for (auto& t : pool)
            t.join();
        loop.Post([&] { loop.Quit(); }); // after every call above
    });
    loop.Run();
    closer.join();
    EXPECT_TRUE(allOnLoopThread);
    for (const auto& list : seen) {
        ASSERT_EQ(list.size(), static_cast<std::size_t>(calls));
        // Calls of different workers may interleave, so order is checked for each worker by
        // itself.
        for (int i = 0; i < calls; ++i)
            EXPECT_EQ(list[static_cast<std::size_t>(i)], i);
    }
}

TEST(PlainMainLoop, RunsTimersUntilCancelledAndNeverACancelledOne) {
    TPlainMainLoop loop;
    std::vector<std::string> log;
    const auto cancelled = loop.StartOneShotTimer(0, [&] { log.push_back("cancelled"); });
    loop.CancelTimer(cancelled);
    loop.StartOneShotTimer(0, [&] { log.push_back("once"); });
    int runs = 0;
    // Declared before the timer starts because the callback captures it by reference and needs the
    // assigned id to cancel itself.
    IMainLoop::TTimerId repeating = 0;
    repeating = loop.StartRepeatingTimer(1, [&] {
        log.push_back("tick");
        if (++runs == 3) {
            loop.CancelTimer(repeating);
            // The delay is longer than the repeat interval of 1, so a timer that survived its
            // cancellation would get the chance to log a fourth tick.
            loop.StartOneShotTimer(2, [&] { loop.Quit(); });
        }
    });
    loop.Run();
    EXPECT_EQ(log, (std::vector<std::string>{"once", "tick", "tick", "tick"}));
}

TEST(PlainMainLoop, QuitFromAnotherThreadEndsAnIdleRun) {
    TPlainMainLoop loop;
    std::thread quitter([&] { loop.Quit(); });
    loop.Run(); // returns whether Quit came before or during the run
    quitter.join();
    EXPECT_TRUE(loop.IsQuitting());
}

TEST(PlainMainLoop, QuitLeavesQueuedCallsUnrun) {
    TPlainMainLoop loop;
    std::vector<std::string> log;
    loop.Post([&] {
        log.push_back("first");
        loop.Quit();
    });
    // Already queued when the first call quits, so it is Quit that keeps it from running.
    loop.Post([&] { log.push_back("second"); });
    loop.Run();
    EXPECT_EQ(log, std::vector<std::string>{"first"});
}

TEST(PlainMainLoop, NestedProcessEventsRunsWhatIsQueued) {
    TPlainMainLoop loop;
    std::vector<std::string> log;
    loop.Post([&] {
        loop.Post([&] { log.push_back("queued"); });
        // Called from inside a running call, it has to run the inner one before returning; hence
        // "queued" precedes "outer ends".
        loop.ProcessEvents(0);
        log.push_back("outer ends");
        loop.Quit();
    });
    loop.Run();
    EXPECT_EQ(log, (std::vector<std::string>{"queued", "outer ends"}));
}

} // namespace
} // namespace morvane::app::jobs
