/*
 * Works out the processing mode on demand from the user's choice and the source list, and sends a
 * message when it has changed. CheckMode does the comparison with the last announced mode; it is
 * reached directly from SetUserDefinedMode and, through the scheduler, from OnStateChanged.
 */
#include "app/actions/ProcessingManager.h"

namespace morvane::app::actions {

TProcessingManager::TProcessingManager(jobs::TActionStates& AStates, jobs::TActionHandler& AHandler,
                                       jobs::TMessenger& AMessenger,
                                       const sources::TSources& ASources)
    : FStates(AStates), FHandler(AHandler), FMessenger(AMessenger), FSources(ASources) {
    FSourceInfo.Checked = true;
    FHandler.AddReceiver(*this);
}

TProcessingManager::~TProcessingManager() {
    FHandler.RemoveReceiver(*this);
}

TProcessingMode TProcessingManager::Mode() const {
    if (FUserDefinedMode == TProcessingMode::procFreeText || FSources.SourceList().empty())
        return TProcessingMode::procFreeText;
    return TProcessingMode::procBatch;
}

void TProcessingManager::SetUserDefinedMode(TProcessingMode AMode) {
    if (AMode == TProcessingMode::procUnknown)
        return;
    FUserDefinedMode = AMode;
    CheckMode();
}

void TProcessingManager::OnStateChanged() {
    jobs::TActionState& job = FStates.FCheckProcessingState;
    // The scheduler's notices can concern other jobs, so the job is marked as started only when it
    // is the one being dispatched.
    if (!FStates.IsDispatched(job))
        return;
    job.MarkAsStarted();
    CheckMode();
    job.MarkAsExecuted();
}

void TProcessingManager::CheckMode() {
    const TProcessingMode mode = Mode();
    if (mode == FLastMode)
        return;
    // The new mode is stored before the message goes out, so a receiver that leads back into
    // CheckMode finds no difference and no second message is sent.
    FLastMode = mode;
    FMessenger.InformReceivers(jobs::msgProcessingStateChanged);
}

} // namespace morvane::app::actions
