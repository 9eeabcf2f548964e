/*
 * Plans the scheduler's three preview jobs and turns a dispatched one into a run on a worker
 * thread. Requests only mark a job as planned; OnStateChanged later finds the dispatched job, and
 * StartRun resets the entries, sets up the run, starts the thread and returns. The worker posts
 * its notices to the main loop, where ProgressMade and RunEnded write results into the entries and
 * RunEnded settles the job. FRun stays set from StartRun until RunEnded, and a posted notice
 * compares its run with FRun before it calls the controller.
 */
#include "app/preview/Preview.h"

#include "app/shared/Translation.h"
#include "platform/ThreadPriority.h"

#include <chrono>
#include <system_error>

namespace morvane::app::preview {

using actions::TProcessingMode;
using settings::Tr;
using sources::TSourceInfo;

TPreview::TPreview(jobs::TActionStates& AStates, jobs::TActionHandler& AHandler,
                   jobs::IMainLoop& ALoop, jobs::TMessenger& AMessenger,
                   actions::TOpActionList* AActionList, sources::TSources& ASources,
                   actions::TProcessingManager& AProcessingManager,
                   actions::TProcessorEnvironment AEnvironment, TDebugMode ADebugMode)
    : FStates(AStates), FHandler(AHandler), FLoop(ALoop), FMessenger(AMessenger),
      FActionList(AActionList), FSources(ASources), FProcessingManager(AProcessingManager),
      FEnvironment(std::move(AEnvironment)), FDebugMode(std::move(ADebugMode)),
      FSelf(std::make_shared<TPreview*>(this)) {
    // Replaces whatever cancel flag the caller passed, so that each run's processor gets the
    // scheduler's flag, the same one the destructor sets.
    FEnvironment.SchedulerCancel = &FStates.FCancel;
    FProgressInfo.Reset(static_cast<std::int32_t>(FSources.SourceList().size()));
    // Registered only once the members are set, because a notice can call into the object from
    // here on.
    FHandler.AddReceiver(*this);
    FMessenger.AddReceiver(*this);
}

TPreview::~TPreview() {
    // Unregistering comes first, so that no further notice can start a run while the destructor
    // waits.
    FMessenger.RemoveReceiver(*this);
    FHandler.RemoveReceiver(*this);
    FSelf.reset(); // an end still in the loop finds nobody
    if (!FRun) {
        WaitForWorker();
        return;
    }
    // The run's end will not be handled any more: it stops and its job ends
    // unfinished.
    jobs::TActionState& job = JobOf(FRun->Mode());
    // The flag belongs to the whole scheduler, so it is set only while this run's own job is
    // running; otherwise it could stop other work.
    if (FWorker.joinable() && job.GetIsRunning())
        FStates.FCancel.store(true);
    // The join must come before the members go: the worker still uses the run, and destroying a
    // joinable std::thread terminates the program.
    WaitForWorker();
    if (job.GetIsRunning())
        job.MarkAsCanceled();
}

// --- Planning ----------------------------------------------------------------

bool TPreview::IsBatchMode() const {
    return FProcessingManager.Mode() == TProcessingMode::procBatch;
}

void TPreview::Update() {
    // EndCanceled tests for a pending request and plans again under the same lock, so it sees the
    // plans made here either wholly or not at all.
    const std::lock_guard lock(FPlanLock);
    if (!IsBatchMode()) {
        FStates.FCalculateTextPreview.MarkAsPlanned();
        return;
    }
    FStates.FCalculateSelPreview.MarkAsPlanned();
    if (FPreviewState == TPreviewStateType::pstActive)
        FStates.FCalculateFullPreview.MarkAsPlanned();
}

void TPreview::UpdateSelected() {
    const std::lock_guard lock(FPlanLock);
    if (IsBatchMode())
        FStates.FCalculateSelPreview.MarkAsPlanned();
    else
        FStates.FCalculateTextPreview.MarkAsPlanned();
}

void TPreview::SetPreviewState(TPreviewStateType AState) {
    if (AState == FPreviewState)
        return;
    FPreviewState = AState;
    // Planned for switching off as well: StartRun then ends the dispatched job at once, without a
    // worker and without resetting entries.
    if (IsBatchMode())
        FStates.FCalculateFullPreview.MarkAsPlanned();
}

void TPreview::CancelPreview() {
    // The state changes before the message goes out, so a receiver that asks for it already finds
    // the full preview off.
    SetPreviewState(TPreviewStateType::pstInactive);
    FMessenger.InformReceivers(jobs::msgPreviewCancelled);
}

// Must be paired with RestorePreviewState: a second call in a row would put pstInactive aside and
// lose the state saved first.
void TPreview::SavePreviewState() {
    FSavedPreviewState = FPreviewState;
    FPreviewState = TPreviewStateType::pstInactive;
}

void TPreview::RestorePreviewState() {
    // Set directly and not through SetPreviewState, since the selected file has to be planned even
    // when the state comes back unchanged.
    FPreviewState = FSavedPreviewState;
    if (!IsBatchMode())
        return;
    FStates.FCalculateSelPreview.MarkAsPlanned();
    if (FPreviewState == TPreviewStateType::pstActive)
        FStates.FCalculateFullPreview.MarkAsPlanned();
}

void TPreview::OnMessage(const jobs::TMsgInfo& AMsg) {
    if (AMsg.Msg == jobs::msgOutputOrRestoreShown)
        SavePreviewState();
    else if (AMsg.Msg == jobs::msgOutputOrRestoreClosed)
        RestorePreviewState();
}

// --- Runs --------------------------------------------------------------------

jobs::TActionState& TPreview::JobOf(TPreviewMode AMode) const {
    switch (AMode) {
    case TPreviewMode::pmAllFiles:
        return FStates.FCalculateFullPreview;
    case TPreviewMode::pmSelectedFile:
        return FStates.FCalculateSelPreview;
    case TPreviewMode::pmFreeText:
        return FStates.FCalculateTextPreview;
    }
    // Reached only with a value outside the enumeration; a reference has to be returned in that
    // case too.
    return FStates.FCalculateSelPreview;
}

void TPreview::OnStateChanged() {
    for (const TPreviewMode mode :
         {TPreviewMode::pmAllFiles, TPreviewMode::pmSelectedFile, TPreviewMode::pmFreeText}) {
        jobs::TActionState& job = JobOf(mode);
        // The test for a running job lets further notices pass while a run is under way, so a
        // dispatched job is started once.
        if (FStates.IsDispatched(job) && !job.GetIsRunning()) {
            StartRun(mode);
            return;
        }
    }
}

// With files A, B and C and B selected, a full run clears A and C and leaves B to the
// selected-file run. A selected-file run clears only B while the full preview is on and there are
// actions, otherwise all three. Without a selection a full run clears every entry and a
// selected-file run none.
void TPreview::ResetEntries(TPreviewMode AMode, TSourceInfo* ASelected, bool AHasActions) const {
    const auto reset = [](TSourceInfo& AEntry) {
        AEntry.DiffInfo.Reset();
        AEntry.OriginalText.clear();
        AEntry.PreviewText.clear();
        AEntry.Changed = false;
    };
    switch (AMode) {
    case TPreviewMode::pmAllFiles:
        for (TSourceInfo* entry : FSources.SourceList())
            if (entry != ASelected)
                reset(*entry);
        return;
    case TPreviewMode::pmSelectedFile:
        if (!ASelected)
            return;
        // Without a full preview to fill them, the other entries show no figures.
        if (FPreviewState == TPreviewStateType::pstActive && AHasActions)
            reset(*ASelected);
        else
            for (TSourceInfo* entry : FSources.SourceList())
                reset(*entry);
        return;
    case TPreviewMode::pmFreeText:
        return;
    }
}

std::vector<TPreviewRun::TItem> TPreview::ItemsOf(TPreviewMode AMode, TSourceInfo* ASelected,
                                                  bool AHasActions) const {
    std::vector<TPreviewRun::TItem> items;
    switch (AMode) {
    case TPreviewMode::pmAllFiles:
        if (FPreviewState != TPreviewStateType::pstActive || !AHasActions)
            break;
        items.reserve(FSources.SourceList().size());
        // The selected entry is included but gets false as its second argument; it is the same
        // entry that ResetEntries spares in a full run.
        for (TSourceInfo* entry : FSources.SourceList())
            items.push_back(TPreviewRun::ItemOf(*entry, entry != ASelected));
        break;
    case TPreviewMode::pmSelectedFile:
        if (ASelected)
            items.push_back(TPreviewRun::ItemOf(*ASelected));
        break;
    case TPreviewMode::pmFreeText:
        items.push_back(TPreviewRun::ItemOf(FProcessingManager.FSourceInfo));
        break;
    }
    return items;
}

void TPreview::StartRun(TPreviewMode AMode) {
    jobs::TActionState& job = JobOf(AMode);
    // Marked before any way out, since each path below ends the job as executed or cancelled, or
    // leaves that to RunEnded.
    job.MarkAsStarted();
    if (AMode == TPreviewMode::pmAllFiles && FPreviewState != TPreviewStateType::pstActive) {
        job.MarkAsExecuted();
        return;
    }
    // Assigning a new thread to FWorker while it is still joinable would terminate the program.
    WaitForWorker(); // the worker of the last run, which has ended

    std::unique_ptr<actions::TProcessor> processor;
    if (FActionList)
        processor = std::make_unique<actions::TProcessor>(*FActionList, FDebugMode && FDebugMode(),
                                                          FEnvironment);
    // False without an action list too. A selected-file run still gets its item when the list is
    // merely empty, but no items at all when there is no processor.
    const bool hasActions = processor && processor->GetOpCount() > 0;
    TSourceInfo* selected = FSources.GetSelectedItemInfo();
    // Comes before ItemsOf, so that the items are not taken from the texts of the last run, except
    // for the selected entry in a full run.
    ResetEntries(AMode, selected, hasActions);
    FProgressInfo.Reset(static_cast<std::int32_t>(FSources.SourceList().size()));
    std::vector<TPreviewRun::TItem> items =
        processor ? ItemsOf(AMode, selected, hasActions) : std::vector<TPreviewRun::TItem>{};
    FRun = std::make_unique<TPreviewRun>(
        AMode, std::move(processor), std::move(items), FProgressInfo, FEnvironment.Reader,
        TPreviewTexts{Tr(kEndOfPreview), Tr(kNoPreviewOfUncheckedFile)});

    if (AMode == TPreviewMode::pmAllFiles)
        FRun->SetOnItemFinished([run = FRun.get(), &loop = FLoop, self = std::weak_ptr(FSelf),
                                 last = std::make_shared<std::chrono::steady_clock::time_point>()] {
            // Worker thread; a few notices a second keep the file list
            // and the status bar up to date without flooding the loop.
            const auto now = std::chrono::steady_clock::now();
            // The stored time starts at the clock's epoch, so the first finished file is normally
            // announced at once. If that is at 0 ms, files finished at 30 and 60 ms are skipped
            // and one at 120 ms is announced, because 120 is not below the interval of 100.
            if (now - *last < kProgressInterval)
                return;
            *last = now;
            // The run pointer is only compared here, not followed: by the time the loop gets to
            // the notice the run may be gone or replaced.
            loop.Post([self, run] {
                if (const auto preview = self.lock(); preview && (*preview)->FRun.get() == run)
                    (*preview)->ProgressMade();
            });
        });

    try {
        // The plain run pointer stays valid for the thread, because RunEnded, the destructor and
        // the next StartRun all join the worker before FRun gives up its run.
        FWorker = std::thread(
            [run = FRun.get(), &states = FStates, &loop = FLoop, self = std::weak_ptr(FSelf)] {
                // The preview follows typing closely when it gets the
                // processor before other work; without the right it runs as
                // every other thread does.
                platform::RaiseCurrentThreadPriority();
                try {
                    run->Execute([&states] { return states.IsCanceled(); });
                } catch (...) {
                    // Nothing may leave the thread: the run ends as cancelled
                    // below and none of its results are used.
                }
                // Reached after an exception as well; without this post the job would stay started
                // and FRun set.
                loop.Post([self, run] {
                    if (const auto preview = self.lock(); preview && (*preview)->FRun.get() == run)
                        (*preview)->RunEnded();
                });
            });
    } catch (const std::system_error&) {
        // No thread: the job ends at once, so that the scheduler goes on.
        FRun.reset();
        // Not ended through EndCanceled, which could request the job again at once and meet the
        // same failure over and over.
        job.MarkAsCanceled();
    }
}

void TPreview::ProgressMade() {
    // The figures are written before the message, so that receivers read the new ones. FRun is set
    // here, as the posted notice has just compared it.
    FRun->ApplyFinished();
    FMessenger.InformReceivers(jobs::msgPreviewProgress);
}

void TPreview::RunEnded() {
    WaitForWorker();
    // Taken out of FRun first, so that a progress notice still in the loop no longer matches,
    // while the results live on until this method returns.
    const std::unique_ptr<TPreviewRun> run = std::move(FRun);
    jobs::TActionState& job = JobOf(run->Mode());
    // The scheduler's flag is asked again because a cancel can arrive after the worker last looked
    // at it.
    const bool canceled = run->Canceled() || FStates.IsCanceled();
    if (run->Mode() == TPreviewMode::pmAllFiles) {
        run->Apply(); // the entries done keep their figures
        if (canceled) {
            EndCanceled(run->Mode());
        } else {
            job.MarkAsExecuted();
            // Sent only for a run that got to its end; a cancelled one leaves through EndCanceled
            // without it.
            FMessenger.InformReceiversUsingPost(jobs::msgPreviewThreadEnded);
        }
        return;
    }
    // A result for an action list, selection or text that has changed since
    // the run was set up is never shown: the run planned anew replaces it.
    if (canceled || job.GetNeedsUpdate() || !run->SourceTextsUnchanged()) {
        // A letter typed during a free-text run ends here: the job needs an update again, so the
        // finished result is dropped.
        EndCanceled(run->Mode());
        return;
    }
    run->Apply();
    job.MarkAsExecuted();
}

// Mirrors the conditions under which Update plans each job, and has to change together with them.
bool TPreview::IsWanted(TPreviewMode AMode) const {
    switch (AMode) {
    case TPreviewMode::pmAllFiles:
        return IsBatchMode() && FPreviewState == TPreviewStateType::pstActive;
    case TPreviewMode::pmSelectedFile:
        return IsBatchMode();
    case TPreviewMode::pmFreeText:
        return !IsBatchMode();
    }
    return false;
}

void TPreview::EndCanceled(TPreviewMode AMode) {
    jobs::TActionState& job = JobOf(AMode);
    job.MarkAsCanceled();
    // The scheduler runs a cancelled preview again only when it is requested
    // anew (or files were added): one stopped because files were removed or
    // checked would leave the view empty, the free text unprocessed or the
    // figures of the file list half done.
    const std::lock_guard lock(FPlanLock);
    // After CancelPreview the state is inactive, so IsWanted is false and the user's cancel is not
    // undone by a new request.
    if (!job.GetNeedsUpdate() && IsWanted(AMode))
        job.MarkAsPlanned();
}

// Blocks until the worker ends but does not ask it to stop; a caller that wants it to end early
// sets the cancel flag first. After a join the thread is no longer joinable, so a repeated call
// returns at once.
void TPreview::WaitForWorker() {
    if (FWorker.joinable())
        FWorker.join();
}

// --- What the window and the status bar show ----------------------------------

String TPreview::StatusText() const {
    // With 3 of 10 files done, the untranslated text reads "Änderungen werden berechnet [ 3 / 10
    // Dateien ]".
    if (FStates.IsDispatched(FStates.FCalculateFullPreview))
        return Tr(kFullPreviewStatus) + u" [ " + Progress() + u" " + Tr(kFullPreviewStatusUnit) +
               u" ]";
    if (FStates.IsDispatched(FStates.FCalculateSelPreview))
        return Tr(kSelPreviewStatus);
    // A dispatched free-text job ends up here too and shows no text.
    return {};
}

bool TPreview::CanCancel() const {
    // The state is tested as well, because the job is also dispatched just to switch the full
    // preview off, when there is nothing to cancel.
    return FStates.IsDispatched(FStates.FCalculateFullPreview) &&
           FPreviewState == TPreviewStateType::pstActive;
}

TPreviewContent TPreview::Content() const {
    TPreviewContent content;
    const TSourceInfo* entry = nullptr;
    if (IsBatchMode()) {
        entry = FSources.GetSelectedItemInfo();
        if (entry)
            content.FileName = entry->FileInfo.GetName();
    } else {
        entry = &FProcessingManager.FSourceInfo;
    }
    if (!entry)
        return content;
    content.HasEntry = true;
    content.OriginalText = entry->OriginalText;
    content.PreviewText = entry->PreviewText;
    content.Checked = entry->Checked;
    content.DiffInfo = entry->DiffInfo;
    content.OriginalHeader = entry->DiffInfo.OriginalHeader();
    content.PreviewHeader = entry->DiffInfo.PreviewHeader();
    return content;
}

} // namespace morvane::app::preview
