/*
 * Drives a main loop by hand and checks which calls ran, in what order and at what loop time.
 * Tests arm timers or post calls, then move the clock or drain the queue, and compare the whole
 * log with an expected list, so an extra, missing or misplaced run fails the same check. The last
 * test instead posts from several threads and checks where the calls run.
 */
#include "app/jobs/ManualMainLoop.h"

#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace morvane::app::jobs {
namespace {

class ManualMainLoopTest : public testing::Test {
protected:
    /// A call that logs its name and the loop time at which it ran.
    IMainLoop::TCall Log(std::string AName) {
        // The time is read when the call runs, not when it is armed, so an entry shows the clock
        // as the callback saw it. Capturing this ties the call to the fixture's lifetime.
        return [this, AName] { FLog.push_back(AName + "@" + std::to_string(FLoop.Now())); };
    }

    TManualMainLoop FLoop; // starts at 1000
    std::vector<std::string> FLog;
};

TEST_F(ManualMainLoopTest, RunsTimersAtTheirDueTimeInDueThenArmingOrder) {
    FLoop.StartOneShotTimer(30, Log("a"));
    FLoop.StartOneShotTimer(10, Log("b"));
    FLoop.StartOneShotTimer(10, Log("c"));
    // A negative delay counts as due at once: the entry reads 1000, not 995.
    FLoop.StartOneShotTimer(-5, Log("d"));
    FLoop.Advance(9);
    EXPECT_EQ(FLog, std::vector<std::string>{"d@1000"});
    // The clock must stop at each due time on the way: "a" logs 1030 although this call ends at
    // 1000 + 9 + 91 = 1100.
    FLoop.Advance(91);
    EXPECT_EQ(FLog, (std::vector<std::string>{"d@1000", "b@1010", "c@1010", "a@1030"}));
    EXPECT_EQ(FLoop.Now(), 1100);
    EXPECT_EQ(FLoop.TimerCount(), 0u);
}

TEST_F(ManualMainLoopTest, RepeatingTimerRunsEveryIntervalUntilCancelledFromItself) {
    IMainLoop::TTimerId id = 0;
    int runs = 0;
    // The callback captures id by reference because the value is assigned only after this call
    // returns; a copy would still hold 0 when cancelling.
    id = FLoop.StartRepeatingTimer(20, [&] {
        FLog.push_back(std::to_string(FLoop.Now()));
        if (++runs == 3)
            FLoop.CancelTimer(id);
    });
    // 200 leaves room for ten intervals of 20, so three entries show that the cancel took effect.
    FLoop.Advance(200);
    EXPECT_EQ(FLog, (std::vector<std::string>{"1020", "1040", "1060"}));
    EXPECT_EQ(FLoop.TimerCount(), 0u);
}

TEST_F(ManualMainLoopTest, CancelledTimersNeverRunAndStaleIdsAreIgnored) {
    const auto once = FLoop.StartOneShotTimer(10, Log("once"));
    const auto cancelled = FLoop.StartOneShotTimer(10, Log("cancelled"));
    FLoop.CancelTimer(cancelled);
    FLoop.Advance(10);
    FLoop.CancelTimer(once);      // already ran
    FLoop.CancelTimer(cancelled); // already cancelled
    FLoop.CancelTimer(999);       // never existed
    FLoop.Advance(100);
    EXPECT_EQ(FLog, std::vector<std::string>{"once@1010"});
}

TEST_F(ManualMainLoopTest, PostedCallsRunFirstAndCallsMadeByCallsRunWhenDue) {
    // Armed before the posts and due immediately, yet expected after them, including the one
    // posted from within a posted call.
    FLoop.StartOneShotTimer(0, Log("timer"));
    FLoop.Post(Log("posted1"));
    FLoop.Post([this] {
        FLog.push_back("posted2@" + std::to_string(FLoop.Now()));
        FLoop.Post(Log("posted-by-posted"));
        FLoop.StartOneShotTimer(15, Log("armed-by-posted"));
        FLoop.StartOneShotTimer(50, Log("too-late"));
    });
    FLoop.Advance(20);
    EXPECT_EQ(FLog,
              (std::vector<std::string>{"posted1@1000", "posted2@1000", "posted-by-posted@1000",
                                        "timer@1000", "armed-by-posted@1015"}));
    // "too-late" was armed at 1000 for 1050 and the clock stopped at 1020, leaving 30.
    EXPECT_EQ(FLoop.NextTimerIn(), 30);
}

TEST_F(ManualMainLoopTest, RunNextTimerMovesToTheEarliestDueTimeOnly) {
    EXPECT_FALSE(FLoop.RunNextTimer());
    EXPECT_EQ(FLoop.Now(), 1000);
    FLoop.StartOneShotTimer(50, Log("late"));
    FLoop.StartOneShotTimer(30, Log("early"));
    EXPECT_TRUE(FLoop.RunNextTimer());
    EXPECT_EQ(FLog, std::vector<std::string>{"early@1030"});
    EXPECT_EQ(FLoop.NextTimerIn(), 20);
}

TEST_F(ManualMainLoopTest, WaitMovesTheClockWithoutRunningAnything) {
    FLoop.StartOneShotTimer(10, Log("due-during-wait"));
    FLoop.Post(Log("posted"));
    FLoop.Wait(100);
    EXPECT_TRUE(FLog.empty());
    EXPECT_EQ(FLoop.Now(), 1100);
    // The timer was due at 1010 but logs 1100, since the wait had already moved the clock.
    FLoop.RunPending();
    EXPECT_EQ(FLog, (std::vector<std::string>{"posted@1100", "due-during-wait@1100"}));
}

TEST_F(ManualMainLoopTest, NestedProcessEventsRunsWhatFallsDueMeanwhile) {
    FLoop.StartOneShotTimer(10, [this] {
        FLog.push_back("outer-begins@" + std::to_string(FLoop.Now()));
        // Runs from 1010 to 1060 inside the outer advance, so "inner" lands between the two outer
        // entries. The outer advance still ends at 1100, where "after" is due.
        FLoop.ProcessEvents(50);
        FLog.push_back("outer-ends@" + std::to_string(FLoop.Now()));
    });
    FLoop.StartOneShotTimer(30, Log("inner"));
    FLoop.StartOneShotTimer(100, Log("after"));
    FLoop.Advance(100);
    EXPECT_EQ(FLog, (std::vector<std::string>{"outer-begins@1010", "inner@1030", "outer-ends@1060",
                                              "after@1100"}));
}

TEST_F(ManualMainLoopTest, CallsPostedFromWorkersRunOnTheTestThreadInPostingOrder) {
    constexpr int workers = 4, calls = 50;
    std::latch posted(workers);
    // One list per worker, because only the order within a worker is fixed; posts from different
    // workers may interleave.
    std::vector<std::vector<int>> seen(workers);
    std::vector<std::thread::id> threads;
    std::vector<std::thread> pool;
    for (int w = 0; w < workers; ++w)
        pool.emplace_back([&, w] {
            // w and i are copied into the posted call, which runs after these loops have ended.
            // The vectors need no lock as long as the calls run on the test thread.
            for (int i = 0; i < calls; ++i)
                FLoop.Post([&, w, i] {
                    seen[static_cast<std::size_t>(w)].push_back(i);
                    threads.push_back(std::this_thread::get_id());
                });
            posted.count_down();
        });
    posted.wait();
    for (auto& t : pool)
        t.join();
    EXPECT_EQ(FLoop.PostedCount(), static_cast<std::size_t>(workers * calls));
    FLoop.RunPending();
    for (const auto& list : seen) {
        // Stops the test on a short list before the loop below indexes it.
        ASSERT_EQ(list.size(), static_cast<std::size_t>(calls));
        for (int i = 0; i < calls; ++i)
            EXPECT_EQ(list[static_cast<std::size_t>(i)], i);
    }
    for (auto id : threads)
        EXPECT_EQ(id, std::this_thread::get_id());
}

} // namespace
} // namespace morvane::app::jobs
