#pragma once
// Drives the scheduler on a manual main loop until it has nothing to do.

#include "app/jobs/ActionHandler.h"
#include "app/jobs/ManualMainLoop.h"

#include <chrono>
#include <thread>

namespace morvane::testing {

/// Advances the loop tick by tick until no job runs and the scheduler has
/// been idle for a few ticks; false when that never happens. While a worker
/// thread runs, the loop waits a moment between ticks instead of spinning.
inline bool RunUntilIdle(app::jobs::TManualMainLoop& ALoop, app::jobs::TActionStates& AStates,
                         const app::jobs::TActionHandler& AHandler) {
    // Every step covers at least one tick, so the first one dispatches what
    // was planned before the idle count is looked at.
    // A worker thread marks its job done just before it posts its end
    // message, so the first idle moment is confirmed once more after a
    // pause in which that message arrives (and is delivered by the next
    // step, which may plan more work).
    bool idleBefore = false;
    for (int i = 0; i < 200000; ++i) {
        ALoop.Advance(app::jobs::TActionHandler::IdleInterval);
        const bool running = app::jobs::FindRunningJob(AStates) != nullptr;
        if (!running && AHandler.GetIdleCount() >= 3) {
            if (idleBefore)
                return true;
            idleBefore = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        idleBefore = false;
        if (running)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

} // namespace morvane::testing
