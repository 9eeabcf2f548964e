#pragma once
// Drives the scheduler on a manual main loop until it has nothing to do.

#include "app/jobs/ActionHandler.h"
#include "app/jobs/ManualMainLoop.h"

#include <chrono>
#include <functional>
#include <thread>

namespace morvane::testing {

/// Whether the threads a test started besides the scheduler's jobs have
/// taken their last step (the folder walk posts its end after it marked its
/// job ended: pass the planner's !IsWalking()).
using TWorkersAtRest = std::function<bool()>;

/// Advances the loop tick by tick until no job runs, the scheduler has been
/// idle for a few ticks, AWorkersAtRest holds and no posted call waits;
/// false when that never happens. While a worker thread runs, the loop waits
/// a moment between ticks instead of spinning.
inline bool RunUntilIdle(app::jobs::TManualMainLoop& ALoop, app::jobs::TActionStates& AStates,
                         const app::jobs::TActionHandler& AHandler,
                         const TWorkersAtRest& AWorkersAtRest = {}) {
    // Every step covers at least one tick, so the first one dispatches what
    // was planned before the idle count is looked at. The workers are asked
    // before the queue: a worker at rest has posted whatever it posts.
    for (int i = 0; i < 200000; ++i) {
        ALoop.Advance(app::jobs::TActionHandler::IdleInterval);
        const bool workersAtRest = !AWorkersAtRest || AWorkersAtRest();
        const bool nothingPosted = ALoop.PostedCount() == 0;
        const bool running = app::jobs::FindRunningJob(AStates) != nullptr;
        if (!running && workersAtRest && nothingPosted && AHandler.GetIdleCount() >= 3)
            return true;
        if (running || !workersAtRest)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

} // namespace morvane::testing
