#pragma once
// Decides whether the action list runs over the files of the source list or
// over the free text of the source view, owns the entry that stands for the
// free text, and announces a change of mode.

#include "app/jobs/ActionHandler.h"
#include "app/jobs/Messages.h"
#include "app/sources/SourceInfo.h"
#include "app/sources/Sources.h"
#include "rtl/core/Enum.h"

namespace morvane::app::actions {

/// Batch: the files of the source list; free text: the text of the source
/// view. procUnknown only stands for "not announced yet".
MORVANE_ENUM(TProcessingMode, procUnknown, procFreeText, procBatch)

/// Performs the job CheckProcessingState: whenever the effective mode
/// differs from the one announced last, msgProcessingStateChanged is sent,
/// once per change. Main thread only, except that the scheduler may be
/// running notices while the manager registers or unregisters.
class TProcessingManager final : public jobs::IReadStateInfo {
public:
    /// Registers with the scheduler until destroyed. Everything passed in
    /// must outlive the manager.
    TProcessingManager(jobs::TActionStates& AStates, jobs::TActionHandler& AHandler,
                       jobs::TMessenger& AMessenger, const sources::TSources& ASources);
    ~TProcessingManager() override;
    TProcessingManager(const TProcessingManager&) = delete;
    TProcessingManager& operator=(const TProcessingManager&) = delete;

    /// The effective mode: free text when the user chose it or the source
    /// list is empty, else batch. Never procUnknown.
    TProcessingMode Mode() const;

    /// The user's choice (batch at the start).
    TProcessingMode UserDefinedMode() const { return FUserDefinedMode; }
    /// Takes the user's choice and announces a resulting change at once.
    /// procUnknown is no choice and is ignored.
    void SetUserDefinedMode(TProcessingMode AMode);

    /// Starts CheckProcessingState when it is the job being dispatched.
    void OnStateChanged() override;

    /// The free-text entry: no file (empty path), checked; its original text
    /// is the text of the source view, its preview text the result of the
    /// last free-text run.
    sources::TSourceInfo FSourceInfo;

private:
    /// Announces the effective mode when it differs from the last announced.
    void CheckMode();

    jobs::TActionStates& FStates;
    jobs::TActionHandler& FHandler;
    jobs::TMessenger& FMessenger;
    const sources::TSources& FSources;
    TProcessingMode FUserDefinedMode = TProcessingMode::procBatch;
    TProcessingMode FLastMode = TProcessingMode::procUnknown;
};

} // namespace morvane::app::actions
