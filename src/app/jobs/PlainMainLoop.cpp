/*
 * Runs posted calls and timers in one blocking loop on the calling thread. Run passes no deadline,
 * ProcessEvents passes one, and both share FQuit, which is not reset.
 */
#include "app/jobs/PlainMainLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace morvane::app::jobs {

std::int64_t TPlainMainLoop::Now() const {
    return SteadyMilliseconds();
}

void TPlainMainLoop::ProcessEvents(std::int64_t AMilliseconds) {
    RunUntil(Now() + std::max<std::int64_t>(AMilliseconds, 0));
}

void TPlainMainLoop::Wait(std::int64_t AMilliseconds) {
    if (AMilliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(AMilliseconds));
}

void TPlainMainLoop::Run() {
    RunUntil(std::nullopt);
}

void TPlainMainLoop::Quit() {
    FQuit.store(true);
    FQueue.Wake();
}

void TPlainMainLoop::RunUntil(std::optional<std::int64_t> ADeadline) {
    while (!FQuit.load()) {
        // Read before the queue is examined, so a change made between those checks and the wait
        // can be noticed.
        const auto generation = FQueue.Generation();
        if (FQueue.RunOnePosted())
            continue;
        const std::int64_t now = Now();
        if (FQueue.RunOneTimer(now))
            continue;
        // Tested only once nothing is ready, so even ProcessEvents(0) runs waiting work.
        if (ADeadline && now >= *ADeadline)
            return;
        std::optional<std::int64_t> wait;
        if (const auto due = FQueue.NextDue())
            wait = *due - now;
        // With now 1000, a timer due at 1300 and deadline 1200, the wait is 200.
        if (ADeadline)
            wait = std::min(wait.value_or(*ADeadline - now), *ADeadline - now);
        FQueue.WaitForChange(generation, wait);
    }
}

} // namespace morvane::app::jobs
