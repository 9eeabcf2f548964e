/*
 * Decides which background job runs next, and announces it. Each job carries the times of its last
 * request, start and completion, and comparing these shows what is out of date, so no queue is
 * kept. On each timer tick the handler either watches the running job and cancels it when its
 * result would be stale, or picks one job, puts its name into FActionToExecute and notifies the
 * receivers. The job's performer marks start and completion, which in turn makes dependent jobs
 * due on later ticks.
 */
#include "app/jobs/ActionHandler.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace morvane::app::jobs {

// ---------------------------------------------------------------------------
// TActionState

TActionState::TActionState(String ADescription, const TClock& AClock)
    : FDescription(std::move(ADescription)), FClock(AClock) {}

void TActionState::MarkAsPlanned() {
    // A request made in the millisecond of the last start must not count as
    // covered by that start.
    FPlanned.store(std::max(FClock(), FStarted.load() + 1));
}

void TActionState::MarkAsStarted() {
    // A start in the millisecond of the last completion must still count as
    // running; a start covers every request made before it.
    FStarted.store(std::max({FClock(), FExecuted.load() + 1, FPlanned.load()}));
}

void TActionState::MarkAsExecuted() {
    // A start can lie ahead of the clock. A completion never gets an earlier time than its start,
    // or the job would go on counting as running: start 501 and clock 500 give 501.
    FExecuted.store(std::max(FClock(), FStarted.load()));
}

void TActionState::MarkAsCanceled() {
    // Uses the start and not the clock, so changes made during the run stay newer than this job.
    // Started at 500 and cancelled at 900, it still counts as older than a list change at 700.
    FExecuted.store(FStarted.load());
}

// ---------------------------------------------------------------------------
// TActionStates

// clang-format off
TActionStates::TActionStates(TClock AClock)
    : FClock(std::move(AClock)),
      FDelItems(u"DelItems", FClock),
      FAddItems(u"AddItems", FClock),
      FUpdateList(u"UpdateList", FClock),
      FClearList(u"ClearList", FClock),
      FClearFileLv(u"ClearFileLv", FClock),
      FFillFileLv(u"FillFileLv", FClock),
      FClearFilteredLv(u"ClearFilteredLv", FClock),
      FFillFilteredLv(u"FillFilteredLv", FClock),
      FCalculateFullPreview(u"CalculateFullPreview", FClock),
      FCalculateSelPreview(u"CalculateSelPreview", FClock),
      FCalculateTextPreview(u"CalculateTextPreview", FClock),
      FUpdateDisplayStates(u"UpdateDisplayStates", FClock),
      FUpdateDescrControls(u"UpdateDescrControls", FClock),
      FCancelAddItems(u"CancelAddItems", FClock),
      FUpdatePreview(u"UpdatePreview", FClock),
      FWriteFiles(u"WriteFiles", FClock),
      FReportIdle(u"ReportIdle", FClock),
      FCheckProcessingState(u"CheckProcessingState", FClock),
      FCheckFileParameters(u"CheckFileParameters", FClock),
      FJobs{&FDelItems, &FAddItems, &FUpdateList, &FClearList, &FClearFileLv, &FFillFileLv,
            &FClearFilteredLv, &FFillFilteredLv, &FCalculateFullPreview, &FCalculateSelPreview,
            &FCalculateTextPreview, &FUpdateDisplayStates, &FUpdateDescrControls,
            &FCancelAddItems, &FUpdatePreview, &FWriteFiles, &FReportIdle,
            &FCheckProcessingState, &FCheckFileParameters} {}
// clang-format on

TActionState* TActionStates::FindJob(StringView AName) const {
    // The name must match exactly; an unknown one gives null.
    for (TActionState* job : FJobs)
        if (job->GetDescription() == AName)
            return job;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Selection rules

namespace {

bool AnyNeedsUpdate(std::initializer_list<const TActionState*> AJobs) {
    return std::any_of(AJobs.begin(), AJobs.end(),
                       [](const TActionState* job) { return job->GetNeedsUpdate(); });
}

/// Jobs that change the source list run only after both list views were
/// emptied: first the file list view, then the filtered-files view.
TActionState* Guard(TActionStates& AStates, TActionState& AJob) {
    auto& s = AStates;
    // While a view was filled no earlier than it was last cleared, its clearing is returned in
    // place of the job. The request of the job stays open, so it comes up again on a later tick:
    // with both views filled, the job is the third to be selected.
    if (!s.FFillFileLv.IsOlderThan(s.FClearFileLv))
        return &s.FClearFileLv;
    if (!s.FFillFilteredLv.IsOlderThan(s.FClearFilteredLv))
        return &s.FClearFilteredLv;
    return &AJob;
}

} // namespace

TActionState* FindRunningJob(TActionStates& AStates) {
    auto& s = AStates;
    for (TActionState* job :
         {&s.FAddItems, &s.FCancelAddItems, &s.FDelItems, &s.FCheckFileParameters, &s.FClearList,
          &s.FUpdateList, &s.FCalculateFullPreview, &s.FCalculateSelPreview,
          &s.FCalculateTextPreview, &s.FClearFileLv, &s.FFillFileLv, &s.FClearFilteredLv,
          &s.FFillFilteredLv, &s.FUpdateDisplayStates, &s.FUpdateDescrControls, &s.FUpdatePreview,
          &s.FWriteFiles, &s.FCheckProcessingState, &s.FReportIdle})
        if (job->GetIsRunning())
            return job;
    return nullptr;
}

bool MustCancel(const TActionStates& AStates, const TActionState& ARunning, bool AEnabled) {
    const auto& s = AStates;
    // Once the handler is disabled, whatever runs is cancelled.
    if (!AEnabled)
        return true;
    // Adding is stopped only by a request to clear the list or to cancel the adding; other
    // requests wait.
    if (&ARunning == &s.FAddItems)
        return AnyNeedsUpdate({&s.FClearList, &s.FCancelAddItems});
    // These jobs change or recheck the sources, so the update would have to be repeated anyway.
    if (&ARunning == &s.FUpdateList)
        return AnyNeedsUpdate({&s.FAddItems, &s.FDelItems, &s.FClearList, &s.FCheckFileParameters});
    if (&ARunning == &s.FCheckFileParameters)
        return AnyNeedsUpdate({&s.FAddItems, &s.FClearList});
    if (&ARunning == &s.FCalculateFullPreview || &ARunning == &s.FCalculateSelPreview ||
        &ARunning == &s.FCalculateTextPreview)
        return AnyNeedsUpdate(
            {&s.FAddItems, &s.FDelItems, &s.FClearList, &s.FCheckFileParameters, &ARunning});
    // The remaining jobs, writing among them, run to their end while the handler is enabled.
    return false;
}

// The first rule that applies wins, so the order is the priority: changes of the source list, then
// the views, the quick previews, the full preview, the display and last writing. Moving a rule up
// can let a job work on data that an earlier one is about to replace.
TActionState* SelectNextJob(TActionStates& AStates, std::int32_t AIdleCount, bool AEnabled) {
    if (!AEnabled)
        return nullptr;
    auto& s = AStates;

    // Comes before adding, so when both are requested the new sources go into the emptied list.
    if (s.FClearList.GetNeedsUpdate())
        return Guard(s, s.FClearList);
    if (s.FCancelAddItems.GetNeedsUpdate())
        return &s.FCancelAddItems;
    if (s.FAddItems.GetNeedsUpdate())
        return Guard(s, s.FAddItems);
    // An add makes the check due, and the check makes the deletion due, so one request for
    // AddItems brings all three in turn.
    if (s.FCheckFileParameters.GetNeedsUpdate() || s.FCheckFileParameters.IsOlderThan(s.FAddItems))
        return Guard(s, s.FCheckFileParameters);
    if (s.FDelItems.IsOlderThan(s.FCheckFileParameters) || s.FDelItems.GetNeedsUpdate())
        return Guard(s, s.FDelItems);

    // The latest change of the source list (or of the files, by writing).
    std::int64_t listChanged = 0;
    // UpdateList is included so that the views follow it. With adding done at 100, deletion at 130
    // and the last update at 90, the result is 130 and the update is due. Once that ends at 150
    // the result is 150, and views filled before then are due.
    for (const TActionState* job : {&s.FWriteFiles, &s.FClearList, &s.FAddItems, &s.FCancelAddItems,
                                    &s.FDelItems, &s.FCheckFileParameters, &s.FUpdateList})
        listChanged = std::max(listChanged, job->GetExecuted());

    if (s.FUpdateList.GetExecuted() < listChanged ||
        s.FUpdateList.IsOlderThan(s.FCalculateFullPreview) || s.FUpdateList.GetNeedsUpdate())
        return Guard(s, s.FUpdateList);
    if (s.FFillFileLv.GetExecuted() < listChanged || s.FFillFileLv.GetNeedsUpdate())
        return &s.FFillFileLv;
    if (s.FFillFilteredLv.GetExecuted() < listChanged || s.FFillFilteredLv.GetNeedsUpdate())
        return &s.FFillFilteredLv;
    if (s.FCalculateSelPreview.IsOlderThan(s.FAddItems) || s.FCalculateSelPreview.GetNeedsUpdate())
        return &s.FCalculateSelPreview;
    if (s.FCalculateTextPreview.GetNeedsUpdate())
        return &s.FCalculateTextPreview;

    // The preview is shown again after every request or completion of a
    // quick preview; before the first one there is nothing to show.
    const std::int64_t quickPreview =
        std::max({s.FCalculateSelPreview.GetExecuted(), s.FCalculateSelPreview.GetPlanned(),
                  s.FCalculateTextPreview.GetExecuted(), s.FCalculateTextPreview.GetPlanned()});
    // An equal time shows the preview once more. With both at 200, the next start of UpdatePreview
    // is at least 201, so its completion ends the repetition.
    if (quickPreview > 0 && quickPreview >= s.FUpdatePreview.GetExecuted())
        return &s.FUpdatePreview;

    if (s.FCalculateFullPreview.IsOlderThan(s.FAddItems) ||
        s.FCalculateFullPreview.GetNeedsUpdate())
        return &s.FCalculateFullPreview;
    if (s.FUpdateDisplayStates.GetExecuted() < listChanged ||
        s.FUpdateDisplayStates.IsOlderThan(s.FCalculateFullPreview) ||
        s.FUpdateDisplayStates.IsOlderThan(s.FCalculateSelPreview) ||
        s.FUpdateDisplayStates.GetNeedsUpdate())
        return &s.FUpdateDisplayStates;
    if (s.FUpdateDescrControls.IsOlderThan(s.FUpdateDisplayStates))
        return &s.FUpdateDescrControls;
    // Writing waits until no rule above applies, so the list and previews are up to date first.
    // Its completion counts as a list change and sets off a new round of updates.
    if (s.FWriteFiles.GetNeedsUpdate())
        return &s.FWriteFiles;
    if (s.FCheckProcessingState.GetExecuted() < listChanged ||
        s.FCheckProcessingState.GetNeedsUpdate())
        return &s.FCheckProcessingState;
    // ReportIdle is chosen at exactly this count. Dispatching it sets the count back to 0, so a
    // further report needs the full number of idle ticks again.
    if (AIdleCount == TActionHandler::IdleTicksBeforeReport)
        return &s.FReportIdle;
    return nullptr;
}

// ---------------------------------------------------------------------------
// TActionHandler

TActionHandler::TActionHandler(TActionStates& AStates, IMainLoop& ALoop,
                               const TShutdownFlag& AShutdown, TTickIntervals AIntervals)
    : FStates(AStates), FLoop(ALoop), FShutdown(AShutdown), FIntervals(AIntervals),
      FInterval(AIntervals.Idle) {}

TActionHandler::~TActionHandler() {
    // The timer callback holds this, so it must not outlive the handler.
    DisableTimer();
}

void TActionHandler::StartTimer() {
    // A timer already pending keeps its remaining time.
    if (!IsTimerActive())
        EnableTimer();
}

// The timer is not cancelled here. A later tick sees FEnabled false, cancels what still runs and
// stays off once no job is running.
void TActionHandler::StopTimer() {
    FEnabled = false;
    FStates.FCancel.store(true);
    // Only a running job has workers that have to see the cancel.
    if (FindRunningJob(FStates))
        FLoop.Wait(StopGrace);
}

void TActionHandler::AddReceiver(IReadStateInfo& AReceiver) {
    FReceivers.Add(AReceiver);
}

void TActionHandler::RemoveReceiver(IReadStateInfo& AReceiver) {
    FReceivers.Remove(AReceiver);
}

void TActionHandler::OnTimer() {
    // Forgets the timer that has just fired; each path below that goes on arms a new one.
    DisableTimer();

    if (TActionState* running = FindRunningJob(FStates)) {
        if (MustCancel(FStates, *running, FEnabled))
            FStates.FCancel.store(true);
        FIdleCount = 0;
        FInterval = FIntervals.Busy;
        EnableTimer();
        return;
    }

    TActionState* next = SelectNextJob(FStates, FIdleCount, FEnabled);
    if (!next) {
        if (!FEnabled) {
            FStates.FActionToExecute.clear();
            return; // stopped: the timer stays off
        }
        // The first tick after a job only clears its name and tells the receivers. Idle ticks are
        // counted from the next one on.
        if (!FStates.FActionToExecute.empty()) {
            FStates.FActionToExecute.clear();
            NotifyReceivers(); // nothing is dispatched any more
            FInterval = FIntervals.Idle;
        } else {
            ++FIdleCount;
        }
        EnableTimer();
        return;
    }

    FStates.FActionToExecute = next->GetDescription();
    // Lowered before the notice, or a job started by a receiver would meet the cancel meant for
    // the one before it.
    FStates.FCancel.store(false);
    NotifyReceivers();
    FIdleCount = 0;
    // A job its performer completed during the notice leaves nothing to
    // watch: the next one may follow at once, at no slower a pace.
    FInterval =
        FindRunningJob(FStates) ? FIntervals.Busy : std::min(FIntervals.Busy, FIntervals.Idle);
    EnableTimer();
}

void TActionHandler::EnableTimer() {
    // A receiver may have started the timer during the notice; dropping it first keeps a single
    // timer pending.
    DisableTimer();
    FTimer = FLoop.StartOneShotTimer(FInterval, [this] { OnTimer(); });
}

void TActionHandler::DisableTimer() {
    if (FTimer != 0) {
        FLoop.CancelTimer(FTimer);
        // 0 stands for no timer, so a repeated call cancels nothing.
        FTimer = 0;
    }
}

void TActionHandler::NotifyReceivers() {
    FReceivers.ForEach([this](IReadStateInfo& receiver) {
        // Tested before each receiver, so a shutdown raised while one is being told keeps the
        // notice from those after it.
        if (!FShutdown.IsRaised())
            receiver.OnStateChanged();
    });
}

} // namespace morvane::app::jobs
