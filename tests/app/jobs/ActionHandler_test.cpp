/*
 * Tests the scheduler of background jobs, from the stamps of one job up to the ticking timer. A
 * job records when it was planned, started and executed; FindRunningJob, MustCancel and
 * SelectNextJob use these stamps to tell what runs, what must stop and what comes next. The tick
 * tests put the handler on a manual loop whose clock also stamps the jobs, so intervals are
 * checked without real waiting. The handler writes the chosen job's name into FActionToExecute and
 * notifies its receivers; a performer marks the job started and done, which makes dependent jobs
 * due.
 */
#include "app/jobs/ActionHandler.h"
#include "app/jobs/ManualMainLoop.h"
#include "rtl/strings/Unicode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <latch>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace morvane::app::jobs {
namespace {

using rtl::strings::FromAscii;
using rtl::strings::ToUtf8;

// ---------------------------------------------------------------------------
// Helpers

/// Stamps of one job as a test wants them; 0 = that mark never happened.
struct TStamps {
    // Written in tables as {P, S, E}. For example {120, 100, 100} is a job done at 100 and
    // requested again at 120, {0, 110, 100} one that ended at 100 and has been running again since
    // 110.
    std::int64_t P = 0, S = 0, E = 0;
};

/// Gives AJob the stamps AWant by marking it in the order in which the
/// marks would have happened, on the clock ANow.
void Apply(std::int64_t& ANow, TActionState& AJob, TStamps AWant) {
    // The order of these values breaks ties in the sort below. For {100, 100, 100} the marks are
    // made as plan, start, done, so the start covers the request and the job ends up settled.
    enum { plan, start, done };
    std::vector<std::tuple<std::int64_t, int>> marks;
    // A stamp of 0 gives no mark at all, so the job keeps its initial 0 there. Time 0 can
    // therefore not be used as a real moment in the tables.
    if (AWant.P)
        marks.emplace_back(AWant.P, plan);
    if (AWant.S)
        marks.emplace_back(AWant.S, start);
    if (AWant.E)
        marks.emplace_back(AWant.E, done);
    // Sorts by time first and kind second. {0, 110, 100} is marked done at 100 and then started at
    // 110, which leaves the job running.
    std::sort(marks.begin(), marks.end());
    for (auto [when, kind] : marks) {
        // Sets the variable that the job's clock reads, so the next mark takes this time. The
        // clock may run backwards from one job to the next; only the resulting stamps count.
        ANow = when;
        if (kind == plan)
            AJob.MarkAsPlanned();
        else if (kind == start)
            AJob.MarkAsStarted();
        else
            AJob.MarkAsExecuted();
    }
    // Confirms that the marks really produced the wanted stamps. Without this a case could pass or
    // fail on a table other than the one written down.
    ASSERT_EQ(AJob.GetPlanned(), AWant.P) << ToUtf8(AJob.GetDescription());
    ASSERT_EQ(AJob.GetStarted(), AWant.S) << ToUtf8(AJob.GetDescription());
    ASSERT_EQ(AJob.GetExecuted(), AWant.E) << ToUtf8(AJob.GetDescription());
}

// Looks a job up by name and always returns a usable reference. For an unknown name it records a
// failure and hands out FReportIdle, so the caller need not deal with null and the test still
// fails.
TActionState& Job(TActionStates& AStates, const std::string& AName) {
    TActionState* job = AStates.FindJob(FromAscii(AName));
    if (!job)
        ADD_FAILURE() << "no job " << AName;
    return job ? *job : AStates.FReportIdle;
}

using TTable = std::map<std::string, TStamps>;

/// Gives every job of AStates its stamps from ATable, ADefault to the others.
void ApplyTable(std::int64_t& ANow, TActionStates& AStates, const TTable& ATable,
                TStamps ADefault) {
    // Names are checked first, because the loop below goes through the jobs and would silently
    // skip a misspelt table entry.
    for (const auto& [name, stamps] : ATable)
        ASSERT_NE(AStates.FindJob(FromAscii(name)), nullptr) << "no job " << name;
    for (TActionState* job : AStates.Jobs()) {
        // Jobs without an entry get the default, so a table only has to name what differs from the
        // settled state.
        const auto found = ATable.find(ToUtf8(job->GetDescription()));
        Apply(ANow, *job, found != ATable.end() ? found->second : ADefault);
    }
}

// Turns null into "(none)", so a selection of nothing can be compared as text and reads well in a
// failure.
std::string NameOf(const TActionState* AJob) {
    return AJob ? ToUtf8(AJob->GetDescription()) : std::string("(none)");
}

// ---------------------------------------------------------------------------
// One job's stamps

struct TMark {
    // Marks are made in the order listed, not sorted. That lets two marks of the same millisecond
    // come in either order, which TStamps with its fixed order for ties cannot express.
    char Kind; // 'p' planned, 's' started, 'e' executed, 'c' cancelled
    std::int64_t At;
};

// The name becomes part of the test's name, so it must be unique in the table and made of letters,
// digits or underscores.
struct TStateCase {
    const char* Name;
    std::vector<TMark> Marks;
    bool Running;
    bool NeedsUpdate;
};

// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes of the
// structure.
void PrintTo(const TStateCase& ACase, std::ostream* AOut) {
    *AOut << ACase.Name;
}

class ActionStateMarks : public testing::TestWithParam<TStateCase> {};

// Replays the marks on one job and then looks at both answers together, since a job can be running
// and requested again at the same time.
TEST_P(ActionStateMarks, GiveRunningAndNeedsUpdate) {
    std::int64_t now = 0;
    const TClock clock = [&] { return now; };
    TActionState job(u"Job", clock);
    for (const TMark& mark : GetParam().Marks) {
        // The time is set before the mark, because the job reads its clock while marking.
        now = mark.At;
        switch (mark.Kind) {
        case 'p':
            job.MarkAsPlanned();
            break;
        case 's':
            job.MarkAsStarted();
            break;
        case 'e':
            job.MarkAsExecuted();
            break;
        case 'c':
            job.MarkAsCanceled();
            break;
        default:
            FAIL() << "bad mark";
        }
    }
    EXPECT_EQ(job.GetIsRunning(), GetParam().Running);
    EXPECT_EQ(job.GetNeedsUpdate(), GetParam().NeedsUpdate);
}

// Order decides where times are equal: {p 10, s 10} is covered by the start, {s 20, p 20} is a new
// request. In CancelledAfterNewRequest the request at 15 is later than the start at 10, so it
// outlives the cancel at 30; in Cancelled the request at 5 was covered and nothing is left to do.
// A completion without a start does not make a job look running.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActionStateMarks,
    testing::Values(
        TStateCase{"Fresh", {}, false, false}, TStateCase{"Planned", {{'p', 10}}, false, true},
        TStateCase{"StartedAfterPlan", {{'p', 10}, {'s', 20}}, true, false},
        TStateCase{"PlanAndStartInOneMillisecond", {{'p', 10}, {'s', 10}}, true, false},
        TStateCase{"AllInOneMillisecond", {{'p', 10}, {'s', 10}, {'e', 10}}, false, false},
        TStateCase{
            "BurstOfPlansThenOneStart", {{'p', 10}, {'p', 20}, {'p', 30}, {'s', 35}}, true, false},
        TStateCase{"PlannedWhileRunning", {{'p', 10}, {'s', 20}, {'p', 30}}, true, true},
        // The request comes after the start, in the same millisecond: it is
        // not covered by that start.
        TStateCase{"PlannedInTheMillisecondOfItsStart", {{'s', 20}, {'p', 20}}, true, true},
        // A new run that starts in the millisecond the last one ended runs.
        TStateCase{"RestartedInTheMillisecondOfCompletion",
                   {{'s', 10}, {'e', 20}, {'s', 20}},
                   true,
                   false},
        TStateCase{"RestartedAndDoneInOneMillisecond",
                   {{'s', 10}, {'e', 20}, {'s', 20}, {'e', 20}},
                   false,
                   false},
        TStateCase{"Cancelled", {{'p', 5}, {'s', 10}, {'c', 30}}, false, false},
        TStateCase{
            "CancelledAfterNewRequest", {{'p', 5}, {'s', 10}, {'p', 15}, {'c', 30}}, false, true},
        TStateCase{"ExecutedWithoutStart", {{'e', 10}}, false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// A cancelled job is stamped as completed when it started, not when it stopped. It so stays older
// than any input that was completed after that start and is run again, although the cancel itself
// came later.
TEST(ActionState, CancelledMakesTheCompletionItsStart) {
    std::int64_t now = 0;
    const TClock clock = [&] { return now; };
    TActionState job(u"Job", clock), other(u"Other", clock);
    now = 10;
    job.MarkAsStarted();
    now = 50;
    job.MarkAsCanceled();
    // Started at 10 and cancelled at 50: the completion reads 10, and the 50 does not appear.
    EXPECT_EQ(job.GetExecuted(), 10);
    // Sets the clock back so that the other job ends in the same millisecond as the stamp under
    // test. The comparison is strict, so 10 against 10 is not older, and 10 against 11 is.
    now = 10;
    other.MarkAsStarted();
    other.MarkAsExecuted();
    EXPECT_FALSE(job.IsOlderThan(other)) << "equal completions are not older";
    now = 11;
    other.MarkAsExecuted();
    EXPECT_TRUE(job.IsOlderThan(other));
    EXPECT_FALSE(other.IsOlderThan(job));
}

// ---------------------------------------------------------------------------
// The job table

TEST(ActionStates, HoldsEveryJobByItsNameInTableOrder) {
    // Compares the complete list, so a missing job, an extra one and a changed order all fail. The
    // names are the keys for FindJob and for the tables in the tests below.
    TActionStates states;
    const std::vector<std::string> expected = {"DelItems",
                                               "AddItems",
                                               "UpdateList",
                                               "ClearList",
                                               "ClearFileLv",
                                               "FillFileLv",
                                               "ClearFilteredLv",
                                               "FillFilteredLv",
                                               "CalculateFullPreview",
                                               "CalculateSelPreview",
                                               "CalculateTextPreview",
                                               "UpdateDisplayStates",
                                               "UpdateDescrControls",
                                               "CancelAddItems",
                                               "UpdatePreview",
                                               "WriteFiles",
                                               "ReportIdle",
                                               "CheckProcessingState",
                                               "CheckFileParameters"};
    std::vector<std::string> names;
    for (const TActionState* job : states.Jobs())
        names.push_back(NameOf(job));
    EXPECT_EQ(names, expected);
    EXPECT_EQ(states.FindJob(u"CalculateSelPreview"), &states.FCalculateSelPreview);
    // The lookup wants the job's name, not the name of the member that holds it, and compares it
    // exactly, case included. The empty name, which stands for "nothing dispatched", must not
    // match a job.
    EXPECT_EQ(states.FindJob(u"FCheckFileParameters"), nullptr);
    EXPECT_EQ(states.FindJob(u"calculateselpreview"), nullptr) << "names are exact";
    EXPECT_EQ(states.FindJob(u""), nullptr);
}

// Dispatch is a matter of the name alone: writing it into FActionToExecute is enough, whatever the
// job's stamps say. The cancel flag is one for the whole table, not one per job.
TEST(ActionStates, TellsTheDispatchedJobAndTheCancelFlag) {
    TActionStates states;
    EXPECT_FALSE(states.IsDispatched(states.FUpdatePreview)) << "nothing at start";
    states.FActionToExecute = u"UpdatePreview";
    EXPECT_TRUE(states.IsDispatched(states.FUpdatePreview));
    EXPECT_FALSE(states.IsDispatched(states.FCalculateSelPreview));
    EXPECT_FALSE(states.IsCanceled());
    states.FCancel = true;
    EXPECT_TRUE(states.IsCanceled());
}

// The scan order is not the table order: AddItems is found first although DelItems stands first in
// the table. The test starts the whole table at 10, since 0 would look like "not started".
TEST(ActionStates, FindsTheRunningJobInTheScanOrder) {
    std::int64_t now = 10;
    TActionStates states([&] { return now; });
    for (TActionState* job : states.Jobs())
        job->MarkAsStarted();
    // With every job running, finishing the one found reveals the next.
    std::vector<std::string> order;
    now = 20;
    // Ends because the job found is marked executed each time and so cannot be found again.
    // FindRunningJob returns null once the last one is done.
    while (TActionState* running = FindRunningJob(states)) {
        order.push_back(NameOf(running));
        running->MarkAsExecuted();
    }
    const std::vector<std::string> expected = {"AddItems",
                                               "CancelAddItems",
                                               "DelItems",
                                               "CheckFileParameters",
                                               "ClearList",
                                               "UpdateList",
                                               "CalculateFullPreview",
                                               "CalculateSelPreview",
                                               "CalculateTextPreview",
                                               "ClearFileLv",
                                               "FillFileLv",
                                               "ClearFilteredLv",
                                               "FillFilteredLv",
                                               "UpdateDisplayStates",
                                               "UpdateDescrControls",
                                               "UpdatePreview",
                                               "WriteFiles",
                                               "CheckProcessingState",
                                               "ReportIdle"};
    EXPECT_EQ(order, expected);
}

// ---------------------------------------------------------------------------
// Cancellation of the running job

struct TCancelCase {
    // The job that is under way when the question is asked.
    const char* Running;
    const char* Planned; ///< nullptr: nothing planned
    bool Enabled;
    bool Cancel;
};

// Prints both job names, with "-" when nothing is planned, so a failing case can be read without
// its bytes.
void PrintTo(const TCancelCase& ACase, std::ostream* AOut) {
    *AOut << ACase.Running << "/" << (ACase.Planned ? ACase.Planned : "-");
}

class CancelRule : public testing::TestWithParam<TCancelCase> {};

// Builds a table with one running job and at most one new request, and asks MustCancel about the
// running one.
TEST_P(CancelRule, AsksTheRunningJobToStopOnlyWhenItsInputsWereRequested) {
    const TCancelCase& c = GetParam();
    TTable table;
    // Last ended at 100 and started again at 110, so the job counts as running.
    table[c.Running] = {0, 110, 100};
    if (c.Planned) {
        // When the planned job is the running one, the entry exists already and try_emplace leaves
        // it alone. Setting P then gives {120, 110, 100}: running and requested again after its
        // start. Another job becomes {120, 100, 100}: idle with a new request.
        auto [entry, added] = table.try_emplace(c.Planned, TStamps{0, 100, 100});
        entry->second.P = 120;
    }
    std::int64_t now = 0;
    TActionStates states([&] { return now; });
    ApplyTable(now, states, table, {0, 100, 100});
    // The answer is only computed here; raising the flag is the handler's part, covered by the
    // tick tests.
    EXPECT_EQ(MustCancel(states, Job(states, c.Running), c.Enabled), c.Cancel);
}

// A job stops when one of its inputs is requested. The previews also stop for a repeat of their
// own request, as their result would be outdated, while AddItems, UpdateList and
// CheckFileParameters finish first and run again. AddItems gives way to ClearList and
// CancelAddItems, and WriteFiles is not interrupted by the requests tried here. With the handler
// disabled the answer is yes even without a request.
INSTANTIATE_TEST_SUITE_P(
    Cases, CancelRule,
    testing::Values(TCancelCase{"AddItems", nullptr, true, false},
                    TCancelCase{"AddItems", "ClearList", true, true},
                    TCancelCase{"AddItems", "CancelAddItems", true, true},
                    TCancelCase{"AddItems", "AddItems", true, false},
                    TCancelCase{"AddItems", "DelItems", true, false},
                    TCancelCase{"AddItems", "CheckFileParameters", true, false},
                    TCancelCase{"UpdateList", "AddItems", true, true},
                    TCancelCase{"UpdateList", "DelItems", true, true},
                    TCancelCase{"UpdateList", "ClearList", true, true},
                    TCancelCase{"UpdateList", "CheckFileParameters", true, true},
                    TCancelCase{"UpdateList", "UpdateList", true, false},
                    TCancelCase{"UpdateList", "CancelAddItems", true, false},
                    TCancelCase{"CheckFileParameters", "AddItems", true, true},
                    TCancelCase{"CheckFileParameters", "ClearList", true, true},
                    TCancelCase{"CheckFileParameters", "DelItems", true, false},
                    TCancelCase{"CheckFileParameters", "CheckFileParameters", true, false},
                    TCancelCase{"CalculateFullPreview", "AddItems", true, true},
                    TCancelCase{"CalculateFullPreview", "DelItems", true, true},
                    TCancelCase{"CalculateFullPreview", "ClearList", true, true},
                    TCancelCase{"CalculateFullPreview", "CheckFileParameters", true, true},
                    TCancelCase{"CalculateFullPreview", "CalculateFullPreview", true, true},
                    TCancelCase{"CalculateFullPreview", "CalculateSelPreview", true, false},
                    TCancelCase{"CalculateFullPreview", "UpdateList", true, false},
                    TCancelCase{"CalculateSelPreview", "AddItems", true, true},
                    TCancelCase{"CalculateSelPreview", "DelItems", true, true},
                    TCancelCase{"CalculateSelPreview", "ClearList", true, true},
                    TCancelCase{"CalculateSelPreview", "CheckFileParameters", true, true},
                    TCancelCase{"CalculateSelPreview", "CalculateSelPreview", true, true},
                    TCancelCase{"CalculateSelPreview", "CalculateFullPreview", true, false},
                    TCancelCase{"CalculateSelPreview", "CalculateTextPreview", true, false},
                    TCancelCase{"CalculateTextPreview", "AddItems", true, true},
                    TCancelCase{"CalculateTextPreview", "CalculateTextPreview", true, true},
                    TCancelCase{"CalculateTextPreview", "CalculateSelPreview", true, false},
                    TCancelCase{"WriteFiles", "AddItems", true, false},
                    TCancelCase{"WriteFiles", "WriteFiles", true, false},
                    TCancelCase{"FillFileLv", "ClearList", true, false},
                    TCancelCase{"ClearList", "ClearList", true, false},
                    TCancelCase{"ReportIdle", "AddItems", true, false},
                    // After StopTimer every running job is asked to stop.
                    TCancelCase{"WriteFiles", nullptr, false, true},
                    TCancelCase{"AddItems", nullptr, false, true},
                    TCancelCase{"UpdatePreview", nullptr, false, true}),
    [](const auto& info) {
        // Builds a unique test name from the case, for example AddItems_ClearList. "Nothing"
        // replaces the null pointer, and the _Stopped suffix keeps AddItems_Nothing apart from its
        // disabled twin.
        return std::string(info.param.Running) + "_" +
               (info.param.Planned ? info.param.Planned : "Nothing") +
               (info.param.Enabled ? "" : "_Stopped");
    });

// ---------------------------------------------------------------------------
// Selection of the next job

using TChanges = std::vector<std::pair<std::string, TStamps>>;

/// Both list views emptied after they were last filled.
const TChanges ViewsCleared = {{"ClearFileLv", {0, 105, 105}}, {"ClearFilteredLv", {0, 105, 105}}};

// Joins two change lists. Entries of the right one come last and win when both name a job, because
// the test writes them into its table one after the other.
TChanges operator+(TChanges a, const TChanges& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

/// Source list changed and everything up to the list views has caught up.
const TChanges ListCaughtUp = {
    {"AddItems", {0, 120, 120}},   {"CheckFileParameters", {0, 120, 120}},
    {"DelItems", {0, 120, 120}},   {"UpdateList", {0, 120, 120}},
    {"FillFileLv", {0, 120, 120}}, {"FillFilteredLv", {0, 120, 120}}};

// One question to SelectNextJob: the changes to a settled table, the idle count and the answer.
// The defaults suit the usual case of an enabled handler that has not been idle.
struct TSelectionCase {
    const char* Name;
    TChanges Changes;
    const char* Expected; ///< nullptr: nothing to do
    // How many idle ticks have passed; it matters only for the idle notice.
    std::int32_t IdleCount = 0;
    bool Enabled = true;
};

// Prints the case's name only; its vector of changes would bury the message.
void PrintTo(const TSelectionCase& ACase, std::ostream* AOut) {
    *AOut << ACase.Name;
}

// Carries no state of its own: each case builds its table afresh in the test body.
class SelectionRule : public testing::TestWithParam<TSelectionCase> {};

/// Starts from a settled table (every job done at 100, the preview shown at
/// 110, both list views filled), applies the case's changes and asks for
/// the next job.
TEST_P(SelectionRule, PicksTheNextJob) {
    const TSelectionCase& c = GetParam();
    // The preview must be strictly newer than the quick previews done at 100. A tie counts as "not
    // shown yet", as the case UpdatePreviewAfterSelPreviewSameMillisecond with 110 against 110
    // shows, so a default of 100 would leave the table unsettled.
    TTable table{{"UpdatePreview", {0, 110, 110}}};
    // Replaces the whole set of stamps, so a change has to give all three, and a later change for
    // the same job overrides an earlier one.
    for (const auto& [name, stamps] : c.Changes)
        table[name] = stamps;
    std::int64_t now = 0;
    TActionStates states([&] { return now; });
    ApplyTable(now, states, table, {0, 100, 100});
    // A running job is a matter for MustCancel, so a case that leaves one running by mistake is
    // rejected before the selection is judged.
    ASSERT_EQ(FindRunningJob(states), nullptr) << "cases describe idle tables";
    EXPECT_EQ(NameOf(SelectNextJob(states, c.IdleCount, c.Enabled)),
              c.Expected ? c.Expected : "(none)");
}

// The numbers give the order of the rules; the first that applies wins. {120, 100, 100} is a
// request, {0, 120, 120} a completion that makes dependents older. With AddItems at {0, 120, 120},
// CheckFileParameters from 100 is out of date and is picked. Jobs that change the list first need
// both views emptied: with full views the answer is ClearFileLv, then ClearFilteredLv, then the
// job itself. ViewsCleared, at 105 against a fill at 100, skips those two steps.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionRule,
    testing::Values(
        TSelectionCase{"Settled", {}, nullptr},
        // 1: clearing the list waits for both list views to be emptied.
        TSelectionCase{"ClearListPlanned", {{"ClearList", {120, 100, 100}}}, "ClearFileLv"},
        TSelectionCase{"ClearListPlannedFileViewEmpty",
                       {{"ClearList", {120, 100, 100}}, {"ClearFileLv", {0, 105, 105}}},
                       "ClearFilteredLv"},
        TSelectionCase{"ClearListPlannedViewsEmpty",
                       TChanges{{"ClearList", {120, 100, 100}}} + ViewsCleared, "ClearList"},
        TSelectionCase{"ClearListRequestCoveredByStart", {{"ClearList", {100, 100, 100}}}, nullptr},
        TSelectionCase{
            "ClearListBeforeCancelAddItems",
            TChanges{{"ClearList", {120, 100, 100}}, {"CancelAddItems", {120, 100, 100}}} +
                ViewsCleared,
            "ClearList"},
        // 2: cancelling the folder walk needs no empty views.
        TSelectionCase{
            "CancelAddItemsPlanned", {{"CancelAddItems", {120, 100, 100}}}, "CancelAddItems"},
        TSelectionCase{
            "CancelAddItemsBeforeAddItems",
            TChanges{{"CancelAddItems", {120, 100, 100}}, {"AddItems", {120, 100, 100}}} +
                ViewsCleared,
            "CancelAddItems"},
        // 3
        TSelectionCase{"AddItemsPlanned", {{"AddItems", {120, 100, 100}}}, "ClearFileLv"},
        TSelectionCase{"AddItemsPlannedViewsEmpty",
                       TChanges{{"AddItems", {120, 100, 100}}} + ViewsCleared, "AddItems"},
        // 4
        TSelectionCase{"CheckFileParametersPlanned",
                       TChanges{{"CheckFileParameters", {120, 100, 100}}} + ViewsCleared,
                       "CheckFileParameters"},
        TSelectionCase{"CheckFileParametersPlannedViewsFull",
                       {{"CheckFileParameters", {120, 100, 100}}},
                       "ClearFileLv"},
        TSelectionCase{"CheckFileParametersOlderThanAddItems",
                       TChanges{{"AddItems", {0, 120, 120}}} + ViewsCleared, "CheckFileParameters"},
        TSelectionCase{"CheckFileParametersBeforeDelItems",
                       TChanges{{"AddItems", {0, 120, 120}}, {"DelItems", {120, 100, 100}}} +
                           ViewsCleared,
                       "CheckFileParameters"},
        // 5: every check of the file parameters is followed by DelItems.
        TSelectionCase{"DelItemsOlderThanCheckFileParameters",
                       TChanges{{"CheckFileParameters", {0, 120, 120}}} + ViewsCleared, "DelItems"},
        TSelectionCase{"DelItemsOlderThanCheckViewsFull",
                       {{"CheckFileParameters", {0, 120, 120}}},
                       "ClearFileLv"},
        TSelectionCase{"DelItemsPlanned", TChanges{{"DelItems", {120, 100, 100}}} + ViewsCleared,
                       "DelItems"},
        // 6: the list update follows every change of the list and of the files.
        TSelectionCase{"UpdateListPlanned",
                       TChanges{{"UpdateList", {120, 100, 100}}} + ViewsCleared, "UpdateList"},
        TSelectionCase{
            "UpdateListPlannedViewsFull", {{"UpdateList", {120, 100, 100}}}, "ClearFileLv"},
        TSelectionCase{"UpdateListAfterWriteFiles",
                       TChanges{{"WriteFiles", {0, 120, 120}}} + ViewsCleared, "UpdateList"},
        TSelectionCase{"UpdateListAfterClearList",
                       TChanges{{"ClearList", {0, 120, 120}}} + ViewsCleared, "UpdateList"},
        TSelectionCase{"UpdateListAfterCancelAddItems",
                       TChanges{{"CancelAddItems", {0, 120, 120}}} + ViewsCleared, "UpdateList"},
        TSelectionCase{"UpdateListAfterDelItems",
                       TChanges{{"DelItems", {0, 120, 120}}} + ViewsCleared, "UpdateList"},
        TSelectionCase{"UpdateListAfterFullPreview",
                       TChanges{{"CalculateFullPreview", {0, 120, 120}}} + ViewsCleared,
                       "UpdateList"},
        TSelectionCase{"UpdateListAfterFullPreviewViewsFull",
                       {{"CalculateFullPreview", {0, 120, 120}}},
                       "ClearFileLv"},
        // 7, 8: list views fill without a guard.
        TSelectionCase{"FillFileLvAfterListChange", {{"UpdateList", {0, 120, 120}}}, "FillFileLv"},
        TSelectionCase{"FillFileLvPlanned", {{"FillFileLv", {120, 100, 100}}}, "FillFileLv"},
        TSelectionCase{"FillFilteredLvAfterListChange",
                       {{"UpdateList", {0, 120, 120}}, {"FillFileLv", {0, 120, 120}}},
                       "FillFilteredLv"},
        TSelectionCase{
            "FillFilteredLvPlanned", {{"FillFilteredLv", {120, 100, 100}}}, "FillFilteredLv"},
        // 9, 10: the quick previews.
        TSelectionCase{
            "SelPreviewPlanned", {{"CalculateSelPreview", {120, 100, 100}}}, "CalculateSelPreview"},
        TSelectionCase{"SelPreviewOlderThanAddItems", ListCaughtUp, "CalculateSelPreview"},
        TSelectionCase{
            "SelPreviewBeforeTextPreview",
            {{"CalculateSelPreview", {120, 100, 100}}, {"CalculateTextPreview", {120, 100, 100}}},
            "CalculateSelPreview"},
        TSelectionCase{"TextPreviewPlanned",
                       {{"CalculateTextPreview", {120, 100, 100}}},
                       "CalculateTextPreview"},
        TSelectionCase{
            "TextPreviewBeforeUpdatePreview",
            {{"CalculateTextPreview", {120, 100, 100}}, {"CalculateSelPreview", {0, 120, 120}}},
            "CalculateTextPreview"},
        // 11: the preview is shown after every quick preview.
        TSelectionCase{"UpdatePreviewAfterSelPreview",
                       {{"CalculateSelPreview", {0, 120, 120}}},
                       "UpdatePreview"},
        TSelectionCase{"UpdatePreviewAfterSelPreviewSameMillisecond",
                       {{"CalculateSelPreview", {0, 110, 110}}},
                       "UpdatePreview"},
        TSelectionCase{"UpdatePreviewAfterTextPreview",
                       {{"CalculateTextPreview", {0, 120, 120}}},
                       "UpdatePreview"},
        TSelectionCase{
            "UpdatePreviewBeforeFullPreview",
            {{"CalculateSelPreview", {0, 120, 120}}, {"CalculateFullPreview", {120, 100, 100}}},
            "UpdatePreview"},
        // 12
        TSelectionCase{"FullPreviewPlanned",
                       {{"CalculateFullPreview", {120, 100, 100}}},
                       "CalculateFullPreview"},
        TSelectionCase{"FullPreviewOlderThanAddItems",
                       ListCaughtUp + TChanges{{"CalculateSelPreview", {0, 120, 120}},
                                               {"UpdatePreview", {0, 125, 125}}},
                       "CalculateFullPreview"},
        // 13, 14: display states, then the descriptive labels.
        TSelectionCase{"DisplayStatesPlanned",
                       {{"UpdateDisplayStates", {120, 100, 100}}},
                       "UpdateDisplayStates"},
        TSelectionCase{"DisplayStatesOlderThanSelPreview",
                       {{"CalculateSelPreview", {0, 120, 120}}, {"UpdatePreview", {0, 125, 125}}},
                       "UpdateDisplayStates"},
        TSelectionCase{"DisplayStatesAfterListChange",
                       {{"WriteFiles", {0, 120, 120}},
                        {"UpdateList", {0, 120, 120}},
                        {"FillFileLv", {0, 120, 120}},
                        {"FillFilteredLv", {0, 120, 120}}},
                       "UpdateDisplayStates"},
        TSelectionCase{"DisplayStatesAfterFullPreview",
                       {{"CalculateFullPreview", {0, 120, 120}},
                        {"UpdateList", {0, 121, 121}},
                        {"FillFileLv", {0, 122, 122}},
                        {"FillFilteredLv", {0, 122, 122}}},
                       "UpdateDisplayStates"},
        TSelectionCase{"DescrControlsOlderThanDisplayStates",
                       {{"UpdateDisplayStates", {0, 120, 120}}},
                       "UpdateDescrControls"},
        // 15
        TSelectionCase{"WriteFilesPlanned", {{"WriteFiles", {120, 100, 100}}}, "WriteFiles"},
        TSelectionCase{"WriteFilesBeforeProcessingState",
                       {{"WriteFiles", {120, 100, 100}}, {"CheckProcessingState", {120, 100, 100}}},
                       "WriteFiles"},
        // 16
        TSelectionCase{"ProcessingStatePlanned",
                       {{"CheckProcessingState", {120, 100, 100}}},
                       "CheckProcessingState"},
        TSelectionCase{"ProcessingStateAfterListChange",
                       {{"WriteFiles", {0, 120, 120}},
                        {"UpdateList", {0, 120, 120}},
                        {"FillFileLv", {0, 120, 120}},
                        {"FillFilteredLv", {0, 120, 120}},
                        {"UpdateDisplayStates", {0, 120, 120}},
                        {"UpdateDescrControls", {0, 120, 120}}},
                       "CheckProcessingState"},
        // 17, 18: the idle notice comes after exactly 50 idle ticks.
        TSelectionCase{"IdleNotice", {}, "ReportIdle", 50},
        TSelectionCase{"NoIdleNoticeBefore", {}, nullptr, 49},
        TSelectionCase{"NoIdleNoticeAfter", {}, nullptr, 51},
        TSelectionCase{"WorkBeforeIdleNotice", {{"WriteFiles", {120, 100, 100}}}, "WriteFiles", 50},
        // Stopped: nothing is selected any more.
        TSelectionCase{"StoppedWithWork", {{"ClearList", {120, 100, 100}}}, nullptr, 0, false},
        TSelectionCase{"StoppedWhenIdle", {}, nullptr, 50, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// Before a mark is made the stamps are equal, so no job is older than another and nothing is due.
// An idle count of 50 yields the notice even then.
TEST(SelectNextJob, FreshTableWaitsForWorkOrTheIdleNotice) {
    TActionStates states;
    EXPECT_EQ(SelectNextJob(states, 0, true), nullptr);
    EXPECT_EQ(SelectNextJob(states, 50, true), &states.FReportIdle);
    states.FAddItems.MarkAsPlanned();
    // AddItems was requested, but the views come first: without stamps they are not taken as
    // emptied, so the clearing jobs run even though nothing was ever shown.
    EXPECT_EQ(SelectNextJob(states, 0, true), &states.FClearFileLv)
        << "at start the list views count as showing content";
}

// ---------------------------------------------------------------------------
// The timer tick, driven through the manual main loop

/// Performs every job it is notified of: marks it started and, unless it is
/// one of the asynchronous jobs, executed at once. An asynchronous job stays
/// running until the test ends it (as its worker thread would).
class TPerformer : public IReadStateInfo {
public:
    // Keeps a reference, so the states must outlive the performer; the fixture declares them
    // before it.
    explicit TPerformer(TActionStates& AStates) : FStates(AStates) {}

    // Called by the handler when the dispatch changes. Marking the job inside the notice means
    // that the handler finds it already done, or running, when the call returns.
    void OnStateChanged() override {
        const std::string name = ToUtf8(FStates.FActionToExecute);
        // Recorded before the empty name is sorted out, so the closing notice appears as "" in the
        // expected sequences.
        Notices.push_back(name);
        if (name.empty())
            return;
        TActionState& job = Job(FStates, name);
        job.MarkAsStarted();
        // An asynchronous job is left running and remembered; the test has to end it and reset
        // Pending itself.
        if (Async.count(name))
            Pending = &job;
        else
            job.MarkAsExecuted();
    }

    // Names of the jobs that are to stay running; empty by default, so that jobs are done within
    // their notice.
    std::set<std::string> Async;
    // The dispatched names in order of the notices, with "" where the dispatch was cleared.
    std::vector<std::string> Notices;
    // The asynchronous job not yet ended, or null. One pointer is enough, since a new job is not
    // dispatched while another is running. It points into the states and owns nothing.
    TActionState* Pending = nullptr;

private:
    TActionStates& FStates;
};

// Joins states, handler and performer on one manual loop. Tests plan jobs, move the loop and read
// the performer's notices.
class SchedulerTick : public testing::Test {
protected:
    // Registering in the body is possible because the members, the performer included, are built
    // by then.
    SchedulerTick() { FHandler.AddReceiver(FPerformer); }
    // Unregisters while both objects still exist. A test that swaps the performer out has to add
    // it again before it ends.
    ~SchedulerTick() override { FHandler.RemoveReceiver(FPerformer); }

    /// Runs one tick; false when the timer is off.
    bool Tick() {
        // Once the handler has switched its timer off there is nothing to run, and callers such as
        // Drive take false as the end.
        if (!FHandler.IsTimerActive())
            return false;
        const auto due = FLoop.NextTimerIn();
        EXPECT_TRUE(due.has_value());
        // Runs the next due timer without real waiting, whatever its interval is, so a test counts
        // ticks and not milliseconds.
        FLoop.RunNextTimer();
        return true;
    }

    /// Ticks until nothing is dispatched any more, ending each asynchronous
    /// job after the tick that saw it running; returns the notices seen.
    std::vector<std::string> Drive() {
        // Remembers where this call's notices begin, so a test can drive several times and compare
        // each round by itself.
        const std::size_t first = FPerformer.Notices.size();
        // The limit keeps an endless chain of jobs from hanging the test. It leaves ample room for
        // the idle notice, which needs some fifty ticks.
        for (int tick = 0; tick < 200; ++tick) {
            // Taken before the tick, to tell a job that was already running from one the tick has
            // just dispatched.
            TActionState* wasPending = FPerformer.Pending;
            if (!Tick())
                break;
            // The job is ended only after a tick has met it running, so the handler's watching is
            // exercised too. A job dispatched in this very tick waits for the next one.
            if (wasPending && FPerformer.Pending == wasPending) {
                EXPECT_TRUE(wasPending->GetIsRunning());
                wasPending->MarkAsExecuted();
                FPerformer.Pending = nullptr;
            }
            // Stops when nothing is dispatched or pending, but only after at least one new notice.
            // Without that last condition the call would return on the first idle tick, before the
            // idle notice could come.
            if (FStates.FActionToExecute.empty() && !FPerformer.Pending &&
                FPerformer.Notices.size() > first)
                break;
        }
        return {FPerformer.Notices.begin() + static_cast<std::ptrdiff_t>(first),
                FPerformer.Notices.end()};
    }

    static long Count(const std::vector<std::string>& ANotices, const std::string& AName) {
        return std::count(ANotices.begin(), ANotices.end(), AName);
    }

    // The order of these members matters: the states take their clock from the loop, the handler
    // works on both and the shutdown flag, and the performer on the states. Destruction in reverse
    // ends them from the user to the used.
    TManualMainLoop FLoop;
    TActionStates FStates{ClockOf(FLoop)};
    TShutdownFlag FShutdown;
    TActionHandler FHandler{FStates, FLoop, FShutdown};
    TPerformer FPerformer{FStates};
};

/// Adding files to an empty list: list views emptied, files added, checked,
/// listed, previewed, listed again with the figures of the full preview.
const std::vector<std::string> AddFilesSequence = {"ClearFileLv",
                                                   "ClearFilteredLv",
                                                   "AddItems",
                                                   "CheckFileParameters",
                                                   "DelItems",
                                                   "UpdateList",
                                                   "FillFileLv",
                                                   "FillFilteredLv",
                                                   "CalculateSelPreview",
                                                   "UpdatePreview",
                                                   "CalculateFullPreview",
                                                   "ClearFileLv",
                                                   "ClearFilteredLv",
                                                   "UpdateList",
                                                   "FillFileLv",
                                                   "FillFilteredLv",
                                                   "UpdateDisplayStates",
                                                   "UpdateDescrControls",
                                                   "CheckProcessingState",
                                                   ""};

/// An edit of the action list: the selected file's preview, shown, then the
/// display states and labels that depend on it.
const std::vector<std::string> PreviewSequence = {"CalculateSelPreview", "UpdatePreview",
                                                  "UpdateDisplayStates", "UpdateDescrControls", ""};

// A request alone sets nothing in motion. Ten seconds pass without a timer or a notice, and the
// request waits until StartTimer is called.
TEST_F(SchedulerTick, NothingTicksBeforeStartTimer) {
    FStates.FAddItems.MarkAsPlanned();
    FLoop.Advance(10'000);
    EXPECT_TRUE(FPerformer.Notices.empty());
    EXPECT_EQ(FLoop.TimerCount(), 0u);

    FHandler.StartTimer();
    FHandler.StartTimer();
    EXPECT_EQ(FLoop.TimerCount(), 1u) << "a second start must not add a second timer";
    // The first tick comes after the idle interval, even though a job is already waiting.
    EXPECT_EQ(FLoop.NextTimerIn(), 50);
}

// The count rises by one on each idle tick, and the tick that finds 50 dispatches the notice: 50
// silent ticks, then the 51st. After it comes one tick at 30 ms that clears the dispatch. A round
// so takes 51 * 50 + 30 = 2580 ms.
TEST_F(SchedulerTick, IdleTicksLeadToTheIdleNoticeAgainAndAgain) {
    FHandler.StartTimer();
    // The second round proves that the count starts again from 0 and that the notice is repeated
    // for as long as nothing else happens.
    for (int round = 0; round < 2; ++round) {
        for (int tick = 1; tick <= 50; ++tick) {
            ASSERT_TRUE(Tick());
            ASSERT_EQ(FHandler.GetIdleCount(), tick);
            ASSERT_EQ(FLoop.NextTimerIn(), 50);
        }
        EXPECT_TRUE(FPerformer.Notices.empty()) << "no notice while idle";
        // Dispatching resets the count; otherwise it would go on to 51, which no longer gives a
        // notice.
        ASSERT_TRUE(Tick());
        EXPECT_EQ(FPerformer.Notices, std::vector<std::string>{"ReportIdle"});
        EXPECT_EQ(FHandler.GetIdleCount(), 0);
        EXPECT_EQ(FLoop.NextTimerIn(), 30);
        // ReportIdle was done within its notice, so this tick finds nothing running or due and
        // tells the receivers with an empty name.
        ASSERT_TRUE(Tick());
        EXPECT_EQ(FPerformer.Notices, (std::vector<std::string>{"ReportIdle", ""}))
            << "receivers learn that nothing is dispatched any more";
        EXPECT_EQ(FHandler.GetIdleCount(), 0) << "the clearing tick is not idle";
        EXPECT_EQ(FLoop.NextTimerIn(), 50);
        // Emptied so that the second round can expect the same list as the first.
        FPerformer.Notices.clear();
    }
}

// With intervals of 7 and 3 the idle notice still comes on the 51st tick, now after 51 * 7 = 357
// ms: it is counted in ticks, not in time.
TEST(SchedulerPace, OtherIntervalsChangeThePaceButNotTheNumberOfIdleTicks) {
    TManualMainLoop loop;
    TActionStates states{ClockOf(loop)};
    TShutdownFlag shutdown;
    TActionHandler handler{states, loop, shutdown, TTickIntervals{7, 3}};
    TPerformer performer{states};
    handler.AddReceiver(performer);
    handler.StartTimer();
    EXPECT_EQ(loop.NextTimerIn(), 7);
    for (int tick = 1; tick <= 50; ++tick) {
        loop.RunNextTimer();
        ASSERT_EQ(loop.NextTimerIn(), 7);
    }
    EXPECT_TRUE(performer.Notices.empty());
    loop.RunNextTimer();
    // The dispatch happens in the tick after the fifty idle ones, as with the default pace.
    EXPECT_EQ(performer.Notices, std::vector<std::string>{"ReportIdle"});

    EXPECT_EQ(loop.NextTimerIn(), 3) << "a dispatch is followed at the busy pace";
    loop.RunNextTimer();
    EXPECT_EQ(loop.NextTimerIn(), 7) << "back to the idle pace once nothing is dispatched";
    // The performer was registered by hand here, so it is taken out by hand before the locals are
    // destroyed.
    handler.RemoveReceiver(performer);
}

TEST(SchedulerPace, AJobDoneDuringItsNoticeIsFollowedAtTheIdlePaceWhenThatIsFaster) {
    // As the command line's pace (idle ticks at once, busy ones every
    // millisecond), with intervals a manual loop can step through.
    TManualMainLoop loop;
    // The jobs are stamped from the same loop that drives the ticks, so their times and the
    // intervals agree.
    TActionStates states{ClockOf(loop)};
    TShutdownFlag shutdown;
    // Idle is the faster interval here, 2 against 5. After a job that is already done the shorter
    // wait is taken; with the default pace of 50 and 30 that is the busy one. A job still running
    // is watched at 5 regardless.
    TActionHandler handler{states, loop, shutdown, TTickIntervals{2, 5}};
    TPerformer performer{states};
    // AddItems alone stays running, so one sequence shows both paces: the clearing jobs before it
    // are done in their notices, the walk is not.
    performer.Async = {"AddItems"};
    handler.AddReceiver(performer);
    states.FAddItems.MarkAsPlanned();
    handler.StartTimer();
    // The list views are emptied during their notices, then the walk starts.
    for (int tick = 0; tick < 5 && !states.FAddItems.GetIsRunning(); ++tick) {
        // Each pass dispatches one job: ClearFileLv, ClearFilteredLv, then AddItems, which ends
        // the loop. The limit of five only guards against a walk that does not start.
        loop.RunNextTimer();
        ASSERT_FALSE(states.FActionToExecute.empty());
        if (!states.FAddItems.GetIsRunning()) {
            EXPECT_EQ(loop.NextTimerIn(), 2) << performer.Notices.back() << ": nothing to watch";
        }
    }
    ASSERT_EQ(performer.Notices.back(), "AddItems");
    EXPECT_EQ(loop.NextTimerIn(), 5) << "a running job is watched at the busy pace";
    // A second tick on the same running job keeps the busy pace; the handler does not fall back to
    // the idle one while it waits.
    loop.RunNextTimer();
    EXPECT_EQ(loop.NextTimerIn(), 5);
    states.FAddItems.MarkAsExecuted(); // its worker ends
    // The jobs that follow the walk are done during their notices.
    for (int job = 0; job < 3; ++job) {
        // The next job follows in the tick that finds the last one ended, with no empty notice in
        // between, so FActionToExecute is filled after each of these ticks.
        loop.RunNextTimer();
        ASSERT_FALSE(states.FActionToExecute.empty());
        EXPECT_EQ(loop.NextTimerIn(), 2) << performer.Notices.back() << ": nothing to watch";
    }
    handler.RemoveReceiver(performer);
}

// One request for AddItems pulls in the rest, because each completed job makes others out of date.
// UpdateList runs twice: after the files were checked, and again after the full preview, with both
// views emptied before it each time.
TEST_F(SchedulerTick, AddingFilesRunsTheDependentJobsInOrder) {
    FPerformer.Async = {"AddItems", "CalculateFullPreview"};
    FStates.FAddItems.MarkAsPlanned();
    FHandler.StartTimer();
    EXPECT_EQ(Drive(), AddFilesSequence);
    EXPECT_EQ(FLoop.NextTimerIn(), 50);
    // Proves that the chain comes to rest. If two jobs kept outdating each other, this round would
    // show them in place of the idle notice.
    EXPECT_EQ(Drive(), (std::vector<std::string>{"ReportIdle", ""}))
        << "settled: only the idle notice follows";
}

TEST_F(SchedulerTick, WatchesARunningJobWithoutNoticesEvery30Ms) {
    FPerformer.Async = {"AddItems"};
    FStates.FAddItems.MarkAsPlanned();
    FHandler.StartTimer();
    // Three ticks, one each for the two list views and the walk itself.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Tick());
    ASSERT_EQ(FPerformer.Notices.back(), "AddItems");
    ASSERT_TRUE(FStates.FAddItems.GetIsRunning());
    const std::size_t notices = FPerformer.Notices.size();
    // The handler looks at the job each time but has nothing to tell, so neither the notices nor
    // the dispatched name may change.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(Tick());
        EXPECT_EQ(FLoop.NextTimerIn(), 30);
    }
    EXPECT_EQ(FPerformer.Notices.size(), notices);
    EXPECT_EQ(FStates.FActionToExecute, u"AddItems");
    EXPECT_FALSE(FStates.IsCanceled()) << "nothing it depends on was requested";
    // Waiting for a job is not idleness. If these ticks counted, a long walk would be followed too
    // early by the idle notice.
    EXPECT_EQ(FHandler.GetIdleCount(), 0);
}

// Brings the table to rest, starts a full preview and then requests one of its inputs, so the
// cancel, the wait for the job and the repeat are seen in turn.
TEST_F(SchedulerTick, AddItemsDuringAFullPreviewCancelsItThenRunsInOrder) {
    FPerformer.Async = {"AddItems", "CalculateFullPreview"};
    FStates.FAddItems.MarkAsPlanned();
    FHandler.StartTimer();
    ASSERT_EQ(Drive(), AddFilesSequence);

    // Requests the preview alone, so that the next tick dispatches it straight away and it is the
    // only job under way.
    FStates.FCalculateFullPreview.MarkAsPlanned();
    ASSERT_TRUE(Tick());
    ASSERT_EQ(FPerformer.Notices.back(), "CalculateFullPreview");
    // Kept because Pending is reset below, while the job still has to be marked.
    TActionState* preview = FPerformer.Pending;
    ASSERT_EQ(preview, &FStates.FCalculateFullPreview);

    // Shorter than the 30 ms to the next tick, so no tick runs in between, and the request is
    // clearly later than the preview's start.
    FLoop.Advance(5);
    FStates.FAddItems.MarkAsPlanned();
    // This tick raises the flag but must not dispatch AddItems yet: one job runs at a time, and
    // the handler waits until the preview has given up.
    ASSERT_TRUE(Tick());
    EXPECT_TRUE(FStates.IsCanceled());
    EXPECT_EQ(FStates.FActionToExecute, u"CalculateFullPreview") << "still waiting for it";
    // The preview's worker sees the flag and gives up.
    preview->MarkAsCanceled();
    // Without this Drive would take the preview for still pending and mark it executed, which
    // would hide that it was cancelled.
    FPerformer.Pending = nullptr;

    // The whole sequence comes again, the full preview included: as a cancelled job it is older
    // than the files just added.
    EXPECT_EQ(Drive(), AddFilesSequence);
    EXPECT_FALSE(FStates.IsCanceled()) << "every new dispatch clears the flag";
}

// Planning only stamps the job, so three requests before a tick leave one stamp. The edits take 30
// ms, and the tick is due 50 ms after the first one, so it sees them together.
TEST_F(SchedulerTick, ThreeEditsWithin30MsGiveOnePreview) {
    FHandler.StartTimer();
    ASSERT_TRUE(Tick());
    for (int edit = 0; edit < 3; ++edit) {
        FLoop.Advance(10);
        FStates.FCalculateSelPreview.MarkAsPlanned();
    }
    EXPECT_EQ(Drive(), PreviewSequence);
}

// Several edits during a run lead to one cancel and one repeat, not to a repeat for each edit.
TEST_F(SchedulerTick, EditsDuringAPreviewCancelItAndGiveOneMoreRun) {
    FPerformer.Async = {"CalculateSelPreview"};
    FHandler.StartTimer();
    FStates.FCalculateSelPreview.MarkAsPlanned();
    ASSERT_TRUE(Tick());
    ASSERT_EQ(FPerformer.Pending, &FStates.FCalculateSelPreview);
    // The edits take 15 ms in all, less than the 30 ms to the next tick, so the handler first
    // hears of them together.
    for (int edit = 0; edit < 3; ++edit) {
        FLoop.Advance(5);
        FStates.FCalculateSelPreview.MarkAsPlanned();
    }
    ASSERT_TRUE(Tick());
    ASSERT_TRUE(FStates.IsCanceled());
    // Plays the worker that has seen the flag. The requests came after the start, so the job still
    // needs its update and is dispatched again.
    FPerformer.Pending->MarkAsCanceled();
    FPerformer.Pending = nullptr;

    const auto notices = Drive();
    EXPECT_EQ(notices, PreviewSequence);
}

// Both stamps carry the same time here, so a plain comparison of times would take the new request
// for the one the start had covered. The cancel on the next tick shows that it was recognised as
// new.
TEST_F(SchedulerTick, AnEditInTheMillisecondOfTheStartIsNotLost) {
    FPerformer.Async = {"CalculateSelPreview"};
    FHandler.StartTimer();
    FStates.FCalculateSelPreview.MarkAsPlanned();
    ASSERT_TRUE(Tick());
    ASSERT_EQ(FPerformer.Pending, &FStates.FCalculateSelPreview);
    FStates.FCalculateSelPreview.MarkAsPlanned(); // same millisecond as the start
    ASSERT_TRUE(Tick());
    EXPECT_TRUE(FStates.IsCanceled());
}

// Stopping does not remove the timer at once: it is still there for one last tick, which finds
// nothing running and switches it off.
TEST_F(SchedulerTick, StopTimerWhenIdleLeavesTheTimerOff) {
    FHandler.StartTimer();
    ASSERT_TRUE(Tick());
    // Taken to show that StopTimer lets time pass only when a job is running.
    const std::int64_t before = FLoop.Now();
    FHandler.StopTimer();
    EXPECT_EQ(FLoop.Now(), before) << "no job, no worker to wait for";
    EXPECT_TRUE(FStates.IsCanceled());
    EXPECT_FALSE(FHandler.GetEnabled());
    EXPECT_TRUE(FPerformer.Notices.empty());

    // A request made after the stop has to be ignored; the ten seconds below give it plenty of
    // time to show up.
    FStates.FClearList.MarkAsPlanned();
    ASSERT_TRUE(Tick());
    EXPECT_FALSE(FHandler.IsTimerActive());
    EXPECT_EQ(FLoop.TimerCount(), 0u);
    FLoop.Advance(10'000);
    EXPECT_TRUE(FPerformer.Notices.empty()) << "nothing is dispatched after StopTimer";
}

// Shows the order in which a stop goes through while a job is running: raise the flag, allow the
// workers 100 ms, keep watching on the timer, and clear the dispatch only when the job has ended.
TEST_F(SchedulerTick, StopTimerWaitsForTheRunningJobThenClearsTheDispatch) {
    FPerformer.Async = {"WriteFiles"};
    FHandler.StartTimer();
    FStates.FWriteFiles.MarkAsPlanned();
    ASSERT_TRUE(Tick());
    ASSERT_EQ(FStates.FActionToExecute, u"WriteFiles");
    ASSERT_FALSE(FStates.IsCanceled());

    const std::int64_t before = FLoop.Now();
    FHandler.StopTimer();
    EXPECT_EQ(FLoop.Now(), before + 100) << "gives the job's workers 100 ms";
    // The 100 ms passed without the job ending, so the timer goes on at the busy pace and the name
    // stays dispatched.
    ASSERT_TRUE(Tick());
    EXPECT_TRUE(FStates.IsCanceled());
    EXPECT_TRUE(FHandler.IsTimerActive()) << "keeps watching the running job";
    EXPECT_EQ(FLoop.NextTimerIn(), 30);
    EXPECT_EQ(FStates.FActionToExecute, u"WriteFiles");

    // The job gives up, and another request is made at the same time to show that the last tick
    // clears the dispatch instead of picking it.
    FPerformer.Pending->MarkAsCanceled();
    FStates.FUpdateList.MarkAsPlanned();
    ASSERT_TRUE(Tick());
    EXPECT_EQ(FStates.FActionToExecute, u"") << "the main window may now finish closing";
    EXPECT_FALSE(FHandler.IsTimerActive());
    // Unlike a normal end, clearing the dispatch is silent here: the list has no "" after
    // WriteFiles.
    EXPECT_EQ(FPerformer.Notices, std::vector<std::string>{"WriteFiles"})
        << "no notice after StopTimer";
}

// The dispatch itself still takes place, and the name is set; the shutdown flag only keeps the
// receivers from being called.
TEST_F(SchedulerTick, NoReceiverIsCalledOnceShutDownHasBegun) {
    FHandler.StartTimer();
    FShutdown.Raise();
    FStates.FWriteFiles.MarkAsPlanned();
    ASSERT_TRUE(Tick());
    EXPECT_EQ(FStates.FActionToExecute, u"WriteFiles");
    EXPECT_TRUE(FPerformer.Notices.empty());
}

/// Records into a shared log; can remove another receiver from its notice.
class TLoggingReceiver : public IReadStateInfo {
public:
    // The log belongs to the test and is shared by several receivers, so its order shows who was
    // called first.
    TLoggingReceiver(std::string AName, std::vector<std::string>& ALog)
        : FName(std::move(AName)), FLog(ALog) {}
    // Logs before it calls back, so the receiver's own entry is there even if the callback changes
    // the registrations.
    void OnStateChanged() override {
        FLog.push_back(FName);
        if (OnNotice)
            OnNotice();
    }
    // Optional; while it is empty the receiver only logs.
    std::function<void()> OnNotice;

private:
    std::string FName;
    std::vector<std::string>& FLog;
};

// A receiver may change the registrations during its own notice. The one removed is next in line
// and must be skipped in this same round, while the one after it is still reached.
TEST_F(SchedulerTick, NotifiesInRegistrationOrderAndNeverARemovedReceiver) {
    std::vector<std::string> log;
    TLoggingReceiver first("first", log), second("second", log), third("third", log);
    FHandler.AddReceiver(first);
    FHandler.AddReceiver(second);
    FHandler.AddReceiver(third);
    // Runs while the handler is going through its receivers, which is the moment this test is
    // about.
    first.OnNotice = [&] { FHandler.RemoveReceiver(second); };
    FHandler.StartTimer();
    FStates.FWriteFiles.MarkAsPlanned();
    ASSERT_TRUE(Tick());
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
    // The receivers are locals, and the handler outlives them as a member of the fixture, so they
    // are taken out before they are destroyed.
    FHandler.RemoveReceiver(first);
    FHandler.RemoveReceiver(third);
}

// Ticks run on the test's thread while the job polls the flag from its own, so this covers the
// states being used from two threads at once.
TEST_F(SchedulerTick, AWorkerThreadStopsWhenItsInputsAreRequestedAgain) {
    // The full preview runs on a real thread that polls the cancel flag.
    std::latch ended(1);
    // Declared outside the performer, because the test has to join the thread that the performer
    // starts.
    std::thread worker;
    class TPreviewPerformer : public IReadStateInfo {
    public:
        TPreviewPerformer(TActionStates& AStates, std::latch& AEnded, std::thread& AWorker)
            : FStates(AStates), FEnded(AEnded), FWorker(AWorker) {}
        void OnStateChanged() override {
            // Ignores notices for other jobs and the empty one, so the worker is started just for
            // the full preview.
            if (!FStates.IsDispatched(FStates.FCalculateFullPreview))
                return;
            // Marked before the thread is created. The next tick must find the job running,
            // however late the thread gets to work.
            FStates.FCalculateFullPreview.MarkAsStarted();
            FWorker = std::thread([this] {
                // Has no other way out, so the test depends on the handler raising the flag;
                // yielding keeps the wait from taking the whole processor.
                while (!FStates.IsCanceled())
                    std::this_thread::yield();
                // Marked before the latch is released, so whoever returns from the wait sees the
                // job as ended.
                FStates.FCalculateFullPreview.MarkAsCanceled();
                FEnded.count_down();
            });
        }

    private:
        TActionStates& FStates;
        std::latch& FEnded;
        std::thread& FWorker;
    } preview(FStates, ended, worker);
    // The usual performer would mark the job executed within the notice, leaving nothing for the
    // thread to do.
    FHandler.RemoveReceiver(FPerformer);
    FHandler.AddReceiver(preview);

    FHandler.StartTimer();
    FStates.FCalculateFullPreview.MarkAsPlanned();
    ASSERT_TRUE(Tick());
    ASSERT_TRUE(worker.joinable());
    // A tick without a new request must leave the worker alone; the flag is checked right after
    // it.
    ASSERT_TRUE(Tick());
    EXPECT_FALSE(FStates.IsCanceled());
    // DelItems is an input of the full preview, so this request makes the next tick raise the
    // flag.
    FStates.FDelItems.MarkAsPlanned();
    ASSERT_TRUE(Tick());
    // The tick has raised the flag, so the worker leaves its loop; the wait ends once the job is
    // marked.
    ended.wait();
    // Must come before the thread object is destroyed, as destroying a joinable std::thread ends
    // the program.
    worker.join();
    EXPECT_FALSE(FStates.FCalculateFullPreview.GetIsRunning());
    ASSERT_TRUE(Tick());
    // DelItems was requested, but it needs both list views emptied first, so ClearFileLv is
    // dispatched before it.
    EXPECT_EQ(FStates.FActionToExecute, u"ClearFileLv") << "the list change comes next";
    FHandler.RemoveReceiver(preview);
    // Put back because the fixture's destructor removes this receiver.
    FHandler.AddReceiver(FPerformer);
}

} // namespace
} // namespace morvane::app::jobs
