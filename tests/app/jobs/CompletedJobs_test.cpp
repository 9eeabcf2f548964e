/*
 * Checks that file additions still go through when no window performs the four list view jobs. The
 * handler's timer dispatches the planned work as a manual loop is advanced; one receiver performs
 * whatever is dispatched apart from the list views, and TCompletedJobs may or may not stand in for
 * those. The same scenario runs once without it, to show that the additions then wait, and once
 * with it.
 */
#include "app/jobs/CompletedJobs.h"

#include "app/jobs/ManualMainLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace morvane::app::jobs {
namespace {

/// Performs every job but the list views, each at once, and records what
/// was dispatched.
class TOtherJobs final : public IReadStateInfo {
public:
    explicit TOtherJobs(TActionStates& AStates) : FStates(AStates) {}
    void OnStateChanged() override {
        // A job that is already running is passed over, so a notice arriving between the start and
        // the end of a job does not record it a second time.
        for (TActionState* job : FStates.Jobs())
            if (FStates.IsDispatched(*job) && !job->GetIsRunning() && !IsListView(*job)) {
                Dispatched.push_back(job->GetDescription());
                job->MarkAsStarted();
                job->MarkAsExecuted();
            }
    }
    bool IsListView(const TActionState& AJob) const {
        return &AJob == &FStates.FClearFileLv || &AJob == &FStates.FFillFileLv ||
               &AJob == &FStates.FClearFilteredLv || &AJob == &FStates.FFillFilteredLv;
    }
    std::vector<String> Dispatched;

private:
    TActionStates& FStates;
};

TEST(CompletedJobs, ListViewsOfMissingWindowsNoLongerHoldBackTheJobsBehindThem) {
    for (const bool withCompleter : {false, true}) {
        TManualMainLoop loop;
        TShutdownFlag shutdown;
        TActionStates states(ClockOf(loop));
        TActionHandler handler(states, loop, shutdown);
        TOtherJobs others(states);
        handler.AddReceiver(others);
        std::optional<TCompletedJobs> windows;
        if (withCompleter)
            windows.emplace(states, handler,
                            std::initializer_list<TActionState*>{
                                &states.FClearFileLv, &states.FFillFileLv, &states.FClearFilteredLv,
                                &states.FFillFilteredLv});
        states.FAddItems.MarkAsPlanned();
        handler.StartTimer();
        // A hundred idle intervals leave time for the whole chain of jobs and also for a repeated
        // preview, which the count of exactly one below would reveal.
        for (int i = 0; i < 100; ++i)
            loop.Advance(TActionHandler::IdleInterval);
        handler.RemoveReceiver(others);

        const auto previews = std::count(others.Dispatched.begin(), others.Dispatched.end(),
                                         String(u"CalculateSelPreview"));
        if (!withCompleter) {
            EXPECT_EQ(previews, 0) << "without anyone to empty the file list nothing is added";
            EXPECT_EQ(states.FAddItems.GetExecuted(), 0);
            continue;
        }
        EXPECT_GT(states.FFillFileLv.GetExecuted(), states.FAddItems.GetExecuted());
        EXPECT_GT(states.FFillFilteredLv.GetExecuted(), states.FAddItems.GetExecuted());
        EXPECT_EQ(previews, 1) << "the preview after the list views runs, and once";
    }
}

} // namespace
} // namespace morvane::app::jobs
