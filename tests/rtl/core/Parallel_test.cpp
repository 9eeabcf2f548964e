#include "rtl/core/Parallel.h"

#include "platform/Cores.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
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
            const std::lock_guard guard(lock);
            threads.insert(std::this_thread::get_id());
        });
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_EQ(calls[i].load(), 1) << "index " << i << " of " << count;
        EXPECT_LE(threads.size(), platform::UsableCoreCount()) << count;
    }
}

/// Pins the calling thread to its first allowed processor for its lifetime
/// (threads it starts inherit that), as `taskset -c 0` would the program.
class TPinnedToOneCore {
public:
    TPinnedToOneCore() {
        CPU_ZERO(&FBefore);
        Pinned = sched_getaffinity(0, sizeof(FBefore), &FBefore) == 0;
        if (!Pinned)
            return;
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &FBefore)) {
                CPU_SET(cpu, &one);
                break;
            }
        Pinned = sched_setaffinity(0, sizeof(one), &one) == 0;
    }
    ~TPinnedToOneCore() { sched_setaffinity(0, sizeof(FBefore), &FBefore); }
    TPinnedToOneCore(const TPinnedToOneCore&) = delete;
    TPinnedToOneCore& operator=(const TPinnedToOneCore&) = delete;

    bool Pinned = false;

private:
    cpu_set_t FBefore;
};

TEST(ForEachIndexInParallel, UsesNoMoreThreadsThanTheCoresItMayRunOn) {
    const TPinnedToOneCore pinned;
    ASSERT_TRUE(pinned.Pinned);
    EXPECT_EQ(platform::UsableCoreCount(), 1u);
    std::mutex lock;
    std::set<std::thread::id> threads;
    ForEachIndexInParallel(10'000, [&](std::size_t) {
        const std::lock_guard guard(lock);
        threads.insert(std::this_thread::get_id());
    });
    EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
}

/// Holds every call of the run at a gate until the failure has left the
/// thread that threw it: then whatever call begins later begins after the
/// work was told to stop.
class TFailureGate {
public:
    explicit TFailureGate(std::size_t AThreads) : FThreads(AThreads) {}

    /// The work of one call: the first call of each thread waits at the gate;
    /// once every thread has one waiting, a thread other than the caller's
    /// throws. Calls that begin after the gate opened are counted.
    void Call(std::thread::id ACaller) {
        const std::thread::id self = std::this_thread::get_id();
        std::unique_lock lock(FLock);
        if (FOpen) {
            ++FBegunAfterOpening;
            return;
        }
        FArrived.insert(self); // each thread's first call stays here until the gate opens
        if (FArrived.size() == FThreads)
            FThrower = self != ACaller ? self : *std::ranges::find_if(FArrived, [&](auto AId) {
                return AId != ACaller;
            });
        FChanged.notify_all();
        if (!FChanged.wait_for(lock, std::chrono::seconds(20),
                               [&] { return FOpen || FThrower == self; })) {
            FTimedOut = true;
            FOpen = true;
            FChanged.notify_all();
            return;
        }
        if (FThrower != self)
            return;
        lock.unlock();
        OpenAtThreadExit();
        throw std::runtime_error("failed");
    }

    std::size_t BegunAfterOpening() const { return FBegunAfterOpening; }
    bool TimedOut() const { return FTimedOut; }

private:
    /// Opens the gate when the throwing thread ends, which is after the
    /// failure has passed through the work's own handler.
    void OpenAtThreadExit() {
        struct TOpener {
            TFailureGate* Gate = nullptr;
            ~TOpener() {
                if (Gate) {
                    const std::lock_guard lock(Gate->FLock);
                    Gate->FOpen = true;
                    Gate->FChanged.notify_all();
                }
            }
        };
        thread_local TOpener opener;
        opener.Gate = this;
    }

    const std::size_t FThreads;
    std::mutex FLock;
    std::condition_variable FChanged;
    std::set<std::thread::id> FArrived; // guarded by FLock
    std::thread::id FThrower;           // guarded by FLock
    bool FOpen = false;                 // guarded by FLock
    bool FTimedOut = false;             // guarded by FLock
    std::size_t FBegunAfterOpening = 0; // guarded by FLock
};

TEST(ForEachIndexInParallel, AThrowingCallStopsTheWorkAndIsThrownOnTheCaller) {
    constexpr std::size_t kCount = 100'000;
    const std::size_t threads = platform::UsableCoreCount();
    if (threads == 1) {
        std::size_t calls = 0;
        EXPECT_THROW(ForEachIndexInParallel(kCount,
                                            [&](std::size_t) {
                                                ++calls;
                                                throw std::runtime_error("failed");
                                            }),
                     std::runtime_error);
        EXPECT_EQ(calls, 1u);
        return;
    }
    // Every thread waits inside a call when one of them throws; once the
    // failure is through, each may end the calls it was handed with its
    // current call, but none may be handed more.
    TFailureGate gate(threads);
    const std::thread::id caller = std::this_thread::get_id();
    EXPECT_THROW(ForEachIndexInParallel(kCount, [&](std::size_t) { gate.Call(caller); }),
                 std::runtime_error);
    ASSERT_FALSE(gate.TimedOut()) << "not every thread reached the gate";
    EXPECT_LT(gate.BegunAfterOpening(), kCount / 10) << "the work went on after the failure";
}

} // namespace
} // namespace morvane::rtl
