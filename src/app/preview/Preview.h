#pragma once
// The preview controller: turns changes of the action list, the selection
// and the mode into the scheduler's preview jobs, and performs them on one
// worker thread at a time.

#include "app/actions/ActionList.h"
#include "app/actions/ProcessingManager.h"
#include "app/actions/Processor.h"
#include "app/jobs/ActionHandler.h"
#include "app/jobs/MainLoop.h"
#include "app/jobs/Messages.h"
#include "app/preview/PreviewRun.h"
#include "app/shared/DiffInfo.h"
#include "app/sources/Sources.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace morvane::app::preview {

/// Status bar texts while a preview job is dispatched.
inline constexpr StringView kFullPreviewStatus = u"Änderungen werden berechnet";
inline constexpr StringView kFullPreviewStatusUnit = u"Dateien";
inline constexpr StringView kSelPreviewStatus = u"Vorschau wird berechnet";

/// What the preview window shows, read on the main thread while it performs
/// UpdatePreview (no preview job runs then).
struct TPreviewContent {
    /// False in batch mode without a selected file: both views are empty.
    bool HasEntry = false;
    /// The name of the selected file in batch mode; empty for free text.
    String FileName;
    String OriginalText;
    String PreviewText;
    /// An unchecked file is shown without marks of differences.
    bool Checked = true;
    TDiffInfo DiffInfo;
    /// The headers of the two views ("Original (n Zeilen)", "Vorschau (...)").
    String OriginalHeader;
    String PreviewHeader;
};

/// Performs CalculateFullPreview, CalculateSelPreview and CalculateTextPreview.
///
/// A run is set up on the main thread when its job is dispatched: the
/// processor takes its snapshot of the action list, the entries the run
/// resets are reset, and the worker gets private copies of the entries it
/// covers. The worker's end is handed back to the main thread, which writes
/// the results into the entries and only then marks the job. A result of
/// the selected file or of the free text whose job was requested again
/// meanwhile (an edit, a new selection) or that was cancelled is dropped, so
/// that UpdatePreview never shows a result of an action list, selection or
/// text other than the current one. A full preview keeps the figures of the
/// entries it finished. A run that ends cancelled while it is still wanted
/// (the mode and, for the full preview, the state unchanged) is requested
/// again, so that a cancel caused by other work (files removed or checked)
/// is followed by a new run. While a full preview runs, the entries it has
/// finished get their figures a few times a second, each time announced
/// by msgPreviewProgress.
class TPreview final : public jobs::IReadStateInfo, public jobs::IReceiveMessages {
public:
    /// Whether the debug mode is on (the selected action is the break point).
    using TDebugMode = std::function<bool()>;

    /// Registers with the scheduler and the hub; the full preview starts
    /// switched on. AActionList may be null (start-up): runs then only reset.
    /// AEnvironment is what each run's processor gets; its cancel flag is
    /// always the scheduler's. Everything passed by reference must outlive
    /// the controller.
    TPreview(jobs::TActionStates& AStates, jobs::TActionHandler& AHandler, jobs::IMainLoop& ALoop,
             jobs::TMessenger& AMessenger, actions::TOpActionList* AActionList,
             sources::TSources& ASources, actions::TProcessingManager& AProcessingManager,
             actions::TProcessorEnvironment AEnvironment, TDebugMode ADebugMode = {});
    /// Unregisters; a run under way is asked to stop, waited for and its job
    /// marked cancelled.
    ~TPreview() override;
    TPreview(const TPreview&) = delete;
    TPreview& operator=(const TPreview&) = delete;

    /// The action list, the mode or the free text changed: in batch mode
    /// plans the preview of the selected file and, when switched on, the full
    /// preview; in free-text mode the free-text preview.
    void Update();
    /// The selection changed: plans only the preview of what is shown.
    void UpdateSelected();

    /// Starts the dispatched preview job.
    void OnStateChanged() override;
    /// msgOutputOrRestoreShown suspends the full preview, msgOutputOrRestoreClosed
    /// resumes it.
    void OnMessage(const jobs::TMsgInfo& AMsg) override;

    /// Puts the state aside and switches the full preview off; plans nothing.
    void SavePreviewState();
    /// Takes the state put aside back; in batch mode plans the preview of the
    /// selected file and, when switched on, the full preview.
    void RestorePreviewState();

    TPreviewStateType PreviewState() const { return FPreviewState; }
    /// Switches the full preview; a change plans CalculateFullPreview in batch
    /// mode (switching off thereby stops a full preview under way).
    void SetPreviewState(TPreviewStateType AState);
    /// The status bar's cancel command: switches the full preview off and
    /// sends msgPreviewCancelled.
    void CancelPreview();

    /// "computed / files" of the full preview.
    String Progress() const { return FProgressInfo.GetProgressValue(); }
    const TProgressInfo& ProgressInfo() const { return FProgressInfo; }
    /// The status bar's text for the dispatched job; empty when no preview
    /// job is dispatched.
    String StatusText() const;
    /// Whether the status bar offers the cancel command now.
    bool CanCancel() const;

    /// What the window shows now: the free-text entry in free-text mode,
    /// else the selected entry. Main thread.
    TPreviewContent Content() const;

    /// Main thread: returns once no worker runs any more. Its end is still
    /// handed to the main loop.
    void WaitForWorker();

private:
    jobs::TActionState& JobOf(TPreviewMode AMode) const;
    bool IsBatchMode() const;
    /// Sets up a run and starts its worker.
    void StartRun(TPreviewMode AMode);
    /// The reset step of a run, on the entries themselves.
    void ResetEntries(TPreviewMode AMode, sources::TSourceInfo* ASelected, bool AHasActions) const;
    std::vector<TPreviewRun::TItem> ItemsOf(TPreviewMode AMode, sources::TSourceInfo* ASelected,
                                            bool AHasActions) const;
    /// Main thread, when the worker has ended.
    void RunEnded();
    /// Main thread, while a full preview runs: the entries it finished get
    /// their figures, and msgPreviewProgress tells the windows.
    void ProgressMade();
    static constexpr std::chrono::milliseconds kProgressInterval{100};
    /// Whether a run of AMode still belongs to the current mode and state.
    bool IsWanted(TPreviewMode AMode) const;
    /// Marks the job of a run that did not finish (or whose result is
    /// stale) cancelled, and requests it again when nothing else will and
    /// the run is still wanted.
    void EndCanceled(TPreviewMode AMode);

    jobs::TActionStates& FStates;
    jobs::TActionHandler& FHandler;
    jobs::IMainLoop& FLoop;
    jobs::TMessenger& FMessenger;
    actions::TOpActionList* FActionList;
    sources::TSources& FSources;
    actions::TProcessingManager& FProcessingManager;
    actions::TProcessorEnvironment FEnvironment;
    TDebugMode FDebugMode;

    std::mutex FPlanLock; ///< held while jobs are planned
    TPreviewStateType FPreviewState = TPreviewStateType::pstActive;
    TPreviewStateType FSavedPreviewState = TPreviewStateType::pstActive;
    TProgressInfo FProgressInfo;

    /// The run whose worker runs or whose end is not handled yet; main thread.
    std::unique_ptr<TPreviewRun> FRun;
    std::thread FWorker;
    /// Lets an end posted to the loop see that the controller is gone.
    std::shared_ptr<TPreview*> FSelf;
};

} // namespace morvane::app::preview
