#include "app/jobs/CompletedJobs.h"

namespace morvane::app::jobs {

TCompletedJobs::TCompletedJobs(TActionStates& AStates, TActionHandler& AHandler,
                               std::initializer_list<TActionState*> AJobs)
    : FStates(AStates), FHandler(AHandler), FJobs(AJobs) {
    FHandler.AddReceiver(*this);
}

TCompletedJobs::~TCompletedJobs() {
    FHandler.RemoveReceiver(*this);
}

void TCompletedJobs::OnStateChanged() {
    for (TActionState* job : FJobs)
        if (FStates.IsDispatched(*job)) {
            job->MarkAsStarted();
            job->MarkAsExecuted();
        }
}

} // namespace morvane::app::jobs
