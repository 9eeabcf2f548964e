/*
 * Runs queued work against a clock that moves only when told to. Advancing, running what is
 * pending and jumping to the next timer all end in RunUntil with a target time; Wait alone changes
 * the clock directly. Negative amounts count as zero.
 */
#include "app/jobs/ManualMainLoop.h"

#include <algorithm>
#include <utility>

namespace morvane::app::jobs {

void TManualMainLoop::ProcessEvents(std::int64_t AMilliseconds) {
    Advance(AMilliseconds);
}

void TManualMainLoop::Wait(std::int64_t AMilliseconds) {
    FNow.fetch_add(std::max<std::int64_t>(AMilliseconds, 0));
}

void TManualMainLoop::Advance(std::int64_t AMilliseconds) {
    RunUntil(Now() + std::max<std::int64_t>(AMilliseconds, 0));
}

void TManualMainLoop::RunPending() {
    RunUntil(Now());
}

bool TManualMainLoop::RunNextTimer() {
    const auto due = FQueue.NextDue();
    if (!due)
        return false;
    // After Wait a timer can be overdue: due 1200 at clock 1500 gives target 1500.
    RunUntil(std::max(*due, Now()));
    return true;
}

std::optional<std::int64_t> TManualMainLoop::NextTimerIn() const {
    const auto due = FQueue.NextDue();
    if (!due)
        return std::nullopt;
    return std::max<std::int64_t>(*due - Now(), 0);
}

void TManualMainLoop::RunUntil(std::int64_t ATarget) {
    for (;;) {
        if (FQueue.RunOnePosted())
            continue;
        const auto due = FQueue.NextDue();
        if (!due || *due > ATarget)
            break;
        if (*due > Now())
            FNow.store(*due);
        FQueue.RunOneTimer(Now());
    }
    // Callbacks may have moved the clock beyond ATarget already.
    if (ATarget > Now())
        FNow.store(ATarget);
}

} // namespace morvane::app::jobs
