/*
 * Checks that a thread can raise its own priority by one step while the thread that started it
 * keeps its own, and that a refused raise changes nothing. The first test is skipped without root;
 * the second hands its outcome back as a number.
 */
#include "platform/ThreadPriority.h"

#include "support/Unprivileged.h"

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <thread>

namespace morvane::platform {
namespace {

int NiceOfThisThread() {
    // On Linux the nice value belongs to the single thread, so the thread id is passed here.
    return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
}

TEST(ThreadPriority, RaisesOnlyTheCallingThreadByOneStep) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "raising a priority needs root here";
    const int before = NiceOfThisThread();
    // Nice values end at -20, so from there a further step could not show.
    ASSERT_GT(before, -20);
    bool raised = false;
    int workerNice = before;
    std::thread worker([&] {
        raised = RaiseCurrentThreadPriority();
        workerNice = NiceOfThisThread();
    });
    worker.join();
    EXPECT_TRUE(raised);
    EXPECT_EQ(workerNice, before - 1);
    EXPECT_EQ(NiceOfThisThread(), before) << "the thread that started it keeps its priority";
}

TEST(ThreadPriority, WithoutTheRightTheThreadStaysAsItWas) {
    // 0: refused and unchanged; 1: claimed raised; 2: changed anyway; 3: setup failed.
    const int result = morvane::testing::RunUnprivileged([] {
        const rlimit noRaise{0, 0};
        if (::setrlimit(RLIMIT_NICE, &noRaise) != 0)
            return 3;
        const int before = NiceOfThisThread();
        if (RaiseCurrentThreadPriority())
            return 1;
        return NiceOfThisThread() == before ? 0 : 2;
    });
    EXPECT_EQ(result, 0);
}

} // namespace
} // namespace morvane::platform
