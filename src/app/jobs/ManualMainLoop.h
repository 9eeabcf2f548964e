#pragma once
// A main loop for tests, driven step by step on a fake clock.

#include "app/jobs/LoopQueue.h"
#include "app/jobs/MainLoop.h"

#include <atomic>
#include <cstddef>
#include <optional>

namespace morvane::app::jobs {

/// Nothing runs by itself: the test advances the fake clock and the loop
/// runs, on the test's thread, the posted calls and the timers that fall due,
/// each timer at exactly its due time, in due order. Other threads may post
/// and read the clock.
class TManualMainLoop final : public TQueuedMainLoop {
public:
    explicit TManualMainLoop(std::int64_t AStartMs = 1000) : FNow(AStartMs) {}

    std::int64_t Now() const override { return FNow.load(); }
    /// Same as Advance().
    void ProcessEvents(std::int64_t AMilliseconds) override;
    /// Moves the clock on without running anything.
    void Wait(std::int64_t AMilliseconds) override;

    /// Moves the clock AMilliseconds on, running posted calls and every timer
    /// that falls due on the way; calls made by those run too when due.
    void Advance(std::int64_t AMilliseconds);
    /// Runs posted calls and the timers due now, without moving the clock.
    void RunPending();
    /// Moves the clock to the earliest timer's due time and runs what is due
    /// then; false (and nothing moves) when no timer is armed.
    bool RunNextTimer();

    /// Milliseconds until the earliest timer is due; nothing without timers.
    std::optional<std::int64_t> NextTimerIn() const;
    std::size_t TimerCount() const { return FQueue.TimerCount(); }
    std::size_t PostedCount() const { return FQueue.PostedCount(); }

private:
    void RunUntil(std::int64_t ATarget);

    std::atomic<std::int64_t> FNow;
};

} // namespace morvane::app::jobs
