// SIGINT and SIGTERM turned into a cancel request: passed on once, outside the
// handler; the second one ends the process; the earlier handlers come back.

#include "platform/CancelSignals.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace morvane::platform {
namespace {

TEST(CancelSignals, TheFirstSignalIsPassedOnOnceOnAThreadOfItsOwn) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        std::promise<std::thread::id> called;
        std::future<std::thread::id> caller = called.get_future();
        std::atomic<int> calls{0};
        {
            TCancelSignals signals([&] {
                if (calls.fetch_add(1) == 0)
                    called.set_value(std::this_thread::get_id());
            });
            ASSERT_TRUE(signals.IsActive());
            ASSERT_EQ(::raise(signal), 0);
            ASSERT_EQ(caller.wait_for(std::chrono::seconds(30)), std::future_status::ready);
            EXPECT_NE(caller.get(), std::this_thread::get_id());
        } // joins the watcher: no call can come later
        EXPECT_EQ(calls.load(), 1);
    }
}

TEST(CancelSignalsDeathTest, TheSecondSignalEndsTheProcessAsTheSignalDoes) {
    EXPECT_EXIT(
        {
            TCancelSignals signals([] {});
            ::raise(SIGTERM);
            ::raise(SIGINT);
            std::_Exit(0); // not reached
        },
        ::testing::KilledBySignal(SIGINT), "");
}

std::atomic<int> gEarlierHandlerCalls{0};
extern "C" void EarlierHandler(int) {
    gEarlierHandlerCalls.fetch_add(1);
}

TEST(CancelSignals, TheEarlierHandlerIsBackAfterwards) {
    struct sigaction earlier {};
    earlier.sa_handler = EarlierHandler;
    ::sigemptyset(&earlier.sa_mask);
    struct sigaction saved {};
    ASSERT_EQ(::sigaction(SIGINT, &earlier, &saved), 0);
    {
        const TCancelSignals signals([] {});
    }
    ::raise(SIGINT);
    EXPECT_EQ(gEarlierHandlerCalls.load(), 1);
    ::sigaction(SIGINT, &saved, nullptr);
}

} // namespace
} // namespace morvane::platform
