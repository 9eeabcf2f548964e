#pragma once
// The queue of posted calls and timers shared by the main-loop implementations.

#include "app/jobs/MainLoop.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace morvane::app::jobs {

/// Posted calls (first in, first out) and timers ordered by due time, then
/// by the order in which they were armed. Thread-safe; the calls themselves
/// run outside the lock, so they may post, arm and cancel freely.
class TLoopQueue {
public:
    using TCall = IMainLoop::TCall;
    using TTimerId = IMainLoop::TTimerId;

    void Post(TCall ACall);

    /// Arms a timer due at ANow + AIntervalMs (negative intervals count as 0;
    /// a repeating timer waits at least 1 ms between runs).
    TTimerId AddTimer(std::int64_t ANow, std::int64_t AIntervalMs, TCall ACall, bool ARepeating);
    void CancelTimer(TTimerId ATimer);

    /// Due time of the earliest timer; nothing without timers.
    std::optional<std::int64_t> NextDue() const;
    std::size_t TimerCount() const;
    std::size_t PostedCount() const;

    /// Runs the oldest posted call; false when none is queued.
    bool RunOnePosted();
    /// Runs the earliest timer due at ANow or before; a repeating one is
    /// re-armed for ANow + its interval first. False when none is due.
    bool RunOneTimer(std::int64_t ANow);

    /// Changes with every post, timer change and Wake(); pass it to WaitForChange.
    std::uint64_t Generation() const;
    /// Blocks until the generation differs from AGeneration or AMaxWaitMs has
    /// passed (for ever when absent).
    void WaitForChange(std::uint64_t AGeneration, std::optional<std::int64_t> AMaxWaitMs);
    /// Ends a WaitForChange of another thread.
    void Wake();

private:
    struct TTimer {
        std::int64_t FDue;
        std::int64_t FInterval;
        bool FRepeating;
        std::uint64_t FOrder; ///< arming order among timers due at the same time
        std::shared_ptr<const TCall> FCall;
    };

    // Requires FLock.
    void Changed();

    mutable std::mutex FLock;
    std::condition_variable FChanged;
    std::deque<TCall> FPosted;          // guarded by FLock
    std::map<TTimerId, TTimer> FTimers; // guarded by FLock
    TTimerId FNextTimerId = 1;          // guarded by FLock
    std::uint64_t FNextOrder = 1;       // guarded by FLock
    std::uint64_t FGeneration = 0;      // guarded by FLock
};

/// The part of a main loop that only queues: posting and timers on a
/// TLoopQueue. Implementations add the clock and the running of calls.
class TQueuedMainLoop : public IMainLoop {
public:
    void Post(TCall ACall) final;
    TTimerId StartOneShotTimer(std::int64_t AIntervalMs, TCall ACall) final;
    TTimerId StartRepeatingTimer(std::int64_t AIntervalMs, TCall ACall) final;
    void CancelTimer(TTimerId ATimer) final;

protected:
    TLoopQueue FQueue;
};

} // namespace morvane::app::jobs
