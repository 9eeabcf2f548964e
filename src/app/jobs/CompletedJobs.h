#pragma once
// The performer of jobs whose windows show nothing (yet): it completes them
// at once, so that the scheduler goes on to the jobs behind them instead of
// picking them again on every tick.

#include "app/jobs/ActionHandler.h"

#include <initializer_list>
#include <vector>

namespace morvane::app::jobs {

class TCompletedJobs final : public IReadStateInfo {
public:
    /// Registers with AHandler until destroyed; AStates and AHandler must
    /// outlive it.
    TCompletedJobs(TActionStates& AStates, TActionHandler& AHandler,
                   std::initializer_list<TActionState*> AJobs);
    ~TCompletedJobs() override;
    TCompletedJobs(const TCompletedJobs&) = delete;
    TCompletedJobs& operator=(const TCompletedJobs&) = delete;

    /// Marks the dispatched job started and executed when it is one of them.
    void OnStateChanged() override;

private:
    TActionStates& FStates;
    TActionHandler& FHandler;
    const std::vector<TActionState*> FJobs;
};

} // namespace morvane::app::jobs
