/*
 * Tests the decisions behind the main window through free functions, without creating a form:
 * counter and status texts, start arguments, the question on closing and the orderly shutdown.
 * Most tests share a fixture with a data module over a temporary folder. Some only name a job as
 * dispatched and look at what is derived from it. Others start the handler's timer and let the
 * loop run, so that planned jobs really happen before the results are read.
 */
#include "app/forms/MainForm.h"

#include "rtl/strings/Unicode.h"
#include "support/DataModuleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <vector>

namespace morvane::app::forms {
namespace {

using jobs::TMsgInfo;
using preview::TPreviewStateType;
using rtl::strings::FromUtf8;
using testing::TTempFolder;

// Pairs of German text and its English translation. The German text is the key, so a text missing
// here has no English counterpart in the tests that load this table.
constexpr std::string_view kEnglish = R"(<Translation>
<Item><lngDe>Geändert</lngDe><lngEn>Changed</lngEn></Item>
<Item><lngDe>Dateien</lngDe><lngEn>files</lngEn></Item>
<Item><lngDe>Gefiltert</lngDe><lngEn>Filtered</lngEn></Item>
<Item><lngDe>Aktuelles Profil</lngDe><lngEn>Current profile</lngEn></Item>
<Item><lngDe>Neues Profil</lngDe><lngEn>New profile</lngEn></Item>
<Item><lngDe>Debug-Modus ist eingeschaltet</lngDe><lngEn>Debug mode is on</lngEn></Item>
</Translation>)";

// Keeps the numbers of the messages in the order they arrive. The messenger it is registered with
// lives in the fixture and outlasts it, so a test has to remove it before it goes out of scope.
class TRecordedMessages final : public jobs::IReceiveMessages {
public:
    void OnMessage(const TMsgInfo& AMsg) override { Numbers.push_back(AMsg.Msg); }
    std::vector<jobs::TMsgNumber> Numbers;
};

TEST(MainFormTexts, CountersAndStatusInEitherLanguage) {
    settings::TTranslation table;
    ASSERT_TRUE(table.LoadFromText(kEnglish));
    struct TCase {
        rtl::TLanguageType Language;
        TFileCounters Counters;
        String Files, Filter;
    };
    const TCase cases[] = {
        {rtl::TLanguageType::lngDe,
         {std::nullopt, 12, 3},
         u"Geändert: ??"
         u"?/12 Dateien",
         u"Gefiltert: 3"},
        {rtl::TLanguageType::lngDe, {0, 0, 0}, u"Geändert: 0/0 Dateien", u"Gefiltert: 0"},
        {rtl::TLanguageType::lngEn, {5, 7, 0}, u"Changed: 5/7 files", u"Filtered: 0"},
        {rtl::TLanguageType::lngEn,
         {std::nullopt, 1, 2},
         u"Changed: ??"
         u"?/1 files",
         u"Filtered: 2"},
    };
    for (const TCase& c : cases) {
        table.SetLanguage(c.Language);
        EXPECT_EQ(FileCounterText(c.Counters, table), c.Files);
        EXPECT_EQ(FilterCounterText(c.Counters, table), c.Filter);
    }

    TStatusBarState status;
    status.ProfileName = u"Neues Profil";
    table.SetLanguage(rtl::TLanguageType::lngDe);
    EXPECT_EQ(StatusBarText(status, table), u"Aktuelles Profil: Neues Profil");
    table.SetLanguage(rtl::TLanguageType::lngEn);
    EXPECT_EQ(StatusBarText(status, table), u"Current profile: New profile")
        << "the model keeps the German name; the text is translated when shown";
    // A preview text takes the place of the profile part, and clearing it below brings the profile
    // back. The debug note is independent of both and is appended after a dash to whichever is
    // shown.
    status.PreviewText = u"Calculating the preview";
    EXPECT_EQ(StatusBarText(status, table), u"Calculating the preview");
    status.DebugMode = true;
    EXPECT_EQ(StatusBarText(status, table), u"Calculating the preview – Debug mode is on");
    status.PreviewText.clear();
    table.SetLanguage(rtl::TLanguageType::lngDe);
    EXPECT_EQ(StatusBarText(status, table),
              u"Aktuelles Profil: Neues Profil – Debug-Modus ist eingeschaltet");
}

class MainFormWithData : public ::testing::Test {
protected:
    // Only names the job as the dispatched one by its description; nothing is started or marked as
    // running. A null job leaves an empty description, which means that no job is dispatched.
    void Dispatch(jobs::TActionState* AJob) {
        FRun.Data.States.FActionToExecute = AJob ? AJob->GetDescription() : String();
    }

    TTempFolder FFolder;
    // Built from FFolder, so it has to be declared after it. It is also destroyed first, while the
    // folder still exists.
    testing::TDataModuleRun FRun{FFolder};
};

TEST_F(MainFormWithData, StatusBarFollowsTheDispatchedJob) {
    auto& s = FRun.Data.States;
    ASSERT_TRUE(FRun.Data.Preview);
    auto& preview = *FRun.Data.Preview;
    struct TCase {
        jobs::TActionState* Job;
        TPreviewStateType Preview;
        String Text;
        bool CancelPreview, CancelAdding;
    };
    // Cancelling a preview is offered only for the full preview, and only while the preview state
    // is active. The inactive case keeps the same text but loses the button. The counts are 0 / 0
    // because no file was added.
    const TCase cases[] = {
        {nullptr, TPreviewStateType::pstActive, u"Aktuelles Profil: P", false, false},
        {&s.FAddItems, TPreviewStateType::pstActive, u"Aktuelles Profil: P", false, true},
        {&s.FCalculateFullPreview, TPreviewStateType::pstActive,
         u"Änderungen werden berechnet [ 0 / 0 Dateien ]", true, false},
        {&s.FCalculateFullPreview, TPreviewStateType::pstInactive,
         u"Änderungen werden berechnet [ 0 / 0 Dateien ]", false, false},
        {&s.FCalculateSelPreview, TPreviewStateType::pstActive, u"Vorschau wird berechnet", false,
         false},
        {&s.FFillFileLv, TPreviewStateType::pstActive, u"Aktuelles Profil: P", false, false},
    };
    for (const TCase& c : cases) {
        Dispatch(c.Job);
        preview.SetPreviewState(c.Preview);
        const TStatusBarState state = StatusBarOf(s, u"P", &preview);
        const std::string job = c.Job ? rtl::strings::ToUtf8(c.Job->GetDescription()) : "none";
        EXPECT_EQ(StatusBarText(state, FRun.Data.Translation), c.Text) << job;
        EXPECT_EQ(state.CanCancelPreview, c.CancelPreview) << job;
        EXPECT_EQ(state.CanCancelAdding, c.CancelAdding) << job;
    }
}

TEST_F(MainFormWithData, ChangedCountIsUnknownWhilePreviewsRunAndReadWhenDescriptionsRefresh) {
    // Two files, one of which the profile changes (trailing blanks).
    FFolder.Write("changes.txt", "alpha   \nbeta\n");
    FFolder.Write("stays.txt", "gamma\n");
    TWindowStart start =
        WindowStartOf(std::vector<String>{FromUtf8((FFolder / "changes.txt").string()),
                                          FromUtf8((FFolder / "stays.txt").string())},
                      false);
    // The profile trims trailing blanks: "alpha   " loses three characters, while "gamma" has none
    // to lose. That makes one changed file out of two.
    start.Profile = testing::SourceDataFolder() / "Languages" / "lngEn" / "Profiles" /
                    "Trim trailing blanks.LxProfile";
    // The environment only holds pointers into FRun.Data, so it must not be used after the run is
    // gone.
    actions::TProfileEnvironment environment;
    environment.Messenger = &FRun.Data.Messenger;
    environment.Planner = &FRun.Data.SourceList().Planner();
    environment.Filter = &FRun.Data.Filter;
    ASSERT_EQ(OpenPendingStart(start, FRun.Data.ActionList, environment,
                               FRun.Data.SourceList().Planner()),
              actions::TLoadResult::ldrOk);
    FRun.Data.Handler.StartTimer();
    // The files are added and their previews calculated by scheduled jobs. Before the loop is idle
    // there would be no counts to read.
    ASSERT_TRUE(FRun.RunUntilIdle());

    auto& s = FRun.Data.States;
    const auto& sources = FRun.Data.Sources();
    // Each call gets the counters of the call before and returns the new ones, so a count that a
    // job does not touch is carried along.
    TFileCounters counters;
    Dispatch(&s.FUpdateDescrControls);
    counters = CountersAfterDispatch(counters, s, TPreviewStateType::pstActive, sources);
    EXPECT_EQ(counters, (TFileCounters{1, 2, 0}));

    // A running preview makes the changed count unknown; the next refresh of the descriptions
    // reads it again. From {1, 2, 0} it goes to std::nullopt and back to 1.
    Dispatch(&s.FCalculateSelPreview);
    counters = CountersAfterDispatch(counters, s, TPreviewStateType::pstActive, sources);
    EXPECT_EQ(counters.Changed, std::nullopt);
    Dispatch(&s.FUpdateDescrControls);
    counters = CountersAfterDispatch(counters, s, TPreviewStateType::pstActive, sources);
    EXPECT_EQ(counters.Changed, 1);
    Dispatch(&s.FFillFileLv);
    counters = CountersAfterDispatch(counters, s, TPreviewStateType::pstActive, sources);
    EXPECT_EQ(counters.Changed, 1) << "other jobs leave the changed count as it was";
    Dispatch(&s.FCalculateFullPreview);
    counters = CountersAfterDispatch(counters, s, TPreviewStateType::pstActive, sources);
    EXPECT_EQ(counters.Changed, std::nullopt);
    // The same job gave 1 above with an active preview. With an inactive one the count stays
    // unknown, but the number of files is still read.
    Dispatch(&s.FUpdateDescrControls);
    counters = CountersAfterDispatch(counters, s, TPreviewStateType::pstInactive, sources);
    EXPECT_EQ(counters.Changed, std::nullopt) << "without the full preview nobody counted";
    EXPECT_EQ(counters.Files, 2);
}

// Switching goes through the user-defined mode and tells the receivers each time, for both
// directions. The count at the end looks at one message number only, so other messages in between
// would not disturb it.
TEST_F(MainFormWithData, BatchSwitchSetsTheModeAndAnnouncesIt) {
    TRecordedMessages messages;
    FRun.Data.Messenger.AddReceiver(messages);
    SwitchBatchMode(false, FRun.Data.Processing, FRun.Data.Messenger);
    EXPECT_EQ(FRun.Data.Processing.UserDefinedMode(), actions::TProcessingMode::procFreeText);
    EXPECT_FALSE(CounterPanelVisible(FRun.Data.Processing.Mode()));
    SwitchBatchMode(true, FRun.Data.Processing, FRun.Data.Messenger);
    EXPECT_EQ(FRun.Data.Processing.UserDefinedMode(), actions::TProcessingMode::procBatch);
    FRun.Data.Messenger.RemoveReceiver(messages);
    EXPECT_EQ(
        std::count(messages.Numbers.begin(), messages.Numbers.end(), jobs::msgActionListChanged),
        2);
}

TEST(WindowStart, ArgumentsBecomeAProfileOrExistingSourcesFoldersFirst) {
    TTempFolder folder;
    const String file = FromUtf8(folder.Write("a.txt", "a").string());
    std::filesystem::create_directory(folder / "sub");
    const String sub = FromUtf8((folder / "sub").string());
    const String missing = FromUtf8((folder / "missing.txt").string());
    const String profile = FromUtf8((folder / "Mine.lxprofile").string());

    // The profile is never written to the folder and is still taken, so its existence is not
    // checked at this point. Source paths are treated differently, as the next case shows.
    const TWindowStart opened = WindowStartOf(std::vector<String>{profile}, true);
    EXPECT_EQ(opened.Profile, folder / "Mine.lxprofile");
    EXPECT_TRUE(opened.Paths.empty()) << "a profile alone adds no source";

    // Paths that do not exist are dropped and folders move to the front: {file, missing, sub, /x}
    // becomes {sub, file}.
    const TWindowStart paths = WindowStartOf(std::vector<String>{file, missing, sub, u"/x"}, false);
    EXPECT_FALSE(paths.Profile);
    EXPECT_EQ(paths.Paths, (std::vector<String>{sub, file}));

    // With the profile in first place, the remaining arguments are still sorted as sources, so
    // both parts of the start are filled.
    const TWindowStart both = WindowStartOf(std::vector<String>{profile, file, sub}, false);
    EXPECT_EQ(both.Profile, folder / "Mine.lxprofile");
    EXPECT_EQ(both.Paths, (std::vector<String>{sub, file}));

    // A profile named later is a file like any other.
    EXPECT_EQ(WindowStartOf(std::vector<String>{file, profile}, false).Profile, std::nullopt);
}

TEST_F(MainFormWithData, PendingStartLoadsTheProfileInTheGeneralCategoryThenAddsThePaths) {
    FFolder.Write("one.txt", "x\n");
    TWindowStart start;
    start.Profile = testing::SourceDataFolder() / "Languages" / "lngDe" / "Profiles" /
                    "Zeilen nummerieren.LxProfile";
    start.Paths = {FromUtf8((FFolder / "one.txt").string())};
    actions::TProfileEnvironment environment;
    environment.Messenger = &FRun.Data.Messenger;
    ASSERT_EQ(OpenPendingStart(start, FRun.Data.ActionList, environment,
                               FRun.Data.SourceList().Planner()),
              actions::TLoadResult::ldrOk);
    // The call empties the start it was given, so the same profile and paths cannot be opened a
    // second time from it.
    EXPECT_EQ(start, TWindowStart{}) << "nothing stays pending";
    EXPECT_FALSE(FRun.Data.ActionList.FSerList.FList.empty());
    EXPECT_EQ(FRun.Data.ActionList.FProfileCategory, kGeneralCategory);
    // The actions are in the list as soon as the call returns, whereas the sources are looked at
    // only after the scheduler has run idle.
    FRun.Data.Handler.StartTimer();
    ASSERT_TRUE(FRun.RunUntilIdle());
    ASSERT_EQ(FRun.Data.Sources().SourceList().size(), 1u);

    TWindowStart broken;
    // A profile that cannot be read gives an error result, and the list goes by the name of a new
    // profile instead of keeping the one loaded before.
    broken.Profile = FFolder.Write("broken.LxProfile", "<no profile");
    EXPECT_NE(OpenPendingStart(broken, FRun.Data.ActionList, environment,
                               FRun.Data.SourceList().Planner()),
              actions::TLoadResult::ldrOk);
    EXPECT_EQ(FRun.Data.ActionList.FProfileName, actions::kNewProfileName);
}

TEST_F(MainFormWithData, ClosingAsksOnlyForUnsavedActionsWithTheOptionOnOutsideCommandMode) {
    auto& actions = FRun.Data.ActionList;
    EXPECT_FALSE(AsksToSaveOnClose(actions, true, false)) << "empty and unchanged";
    // With an action in the list there is something to lose, so from here on the answer depends on
    // the three flags alone.
    actions.AddAction(actions::TOperationType::otTextReplace);
    actions.FChanged = true;
    struct TCase {
        bool Changed, Confirm, CommandMode, Asks;
    };
    // The flags are changed, option on and command mode. Only {true, true, false} asks; each other
    // case turns one of them the wrong way and must close without a question.
    for (const TCase& c : {TCase{true, true, false, true}, TCase{true, false, false, false},
                           TCase{true, true, true, false}, TCase{false, true, false, false}}) {
        actions.FChanged = c.Changed;
        EXPECT_EQ(AsksToSaveOnClose(actions, c.Confirm, c.CommandMode), c.Asks)
            << c.Changed << c.Confirm << c.CommandMode;
    }
    actions.ClearList();
    // Set again after the clearing, so that only the empty list can be the reason for not asking.
    actions.FChanged = true;
    EXPECT_FALSE(AsksToSaveOnClose(actions, true, false)) << "changed, but nothing to keep";
}

TEST_F(MainFormWithData, ShutDownWaitsUntilTheDispatchedJobHasEnded) {
    // A performer that keeps its job running until a posted call ends it,
    // the way a worker thread does.
    class TSlowJob final : public jobs::IReadStateInfo {
    public:
        TSlowJob(jobs::TActionStates& AStates, jobs::IMainLoop& ALoop)
            : FStates(AStates), FLoop(ALoop) {}
        void OnStateChanged() override {
            // State changes are reported repeatedly. Without the check for a running job, a second
            // report would mark it as started again and set another timer.
            if (!FStates.IsDispatched(FStates.FWriteFiles) || FStates.FWriteFiles.GetIsRunning())
                return;
            FStates.FWriteFiles.MarkAsStarted();
            // The callback runs only when the loop advances, and it captures this, so the object
            // has to live until the timer has fired.
            FLoop.StartOneShotTimer(400, [this] {
                FStates.FWriteFiles.MarkAsExecuted();
                Ended = true;
            });
        }
        bool Ended = false;

    private:
        jobs::TActionStates& FStates;
        jobs::IMainLoop& FLoop;
    } slow(FRun.Data.States, FRun.Loop);
    FRun.Data.Handler.AddReceiver(slow);
    FRun.Data.States.FWriteFiles.MarkAsPlanned();
    FRun.Data.Handler.StartTimer();
    // Advances in steps of the handler's busy interval until the job has been picked up. The limit
    // of 100 steps makes a job that is never dispatched fail at the assertion below instead of
    // looping forever.
    for (int i = 0; i < 100 && !FRun.Data.States.FWriteFiles.GetIsRunning(); ++i)
        FRun.Loop.Advance(jobs::TActionHandler::BusyInterval);
    ASSERT_TRUE(FRun.Data.States.FWriteFiles.GetIsRunning());

    // The job is still running and its timer pending here. Ended is set by the timer callback
    // alone, so the call has to keep the loop going until the job is over, not merely switch the
    // handler off.
    StopSchedulerAndWait(FRun.Data.Handler, FRun.Data.States, FRun.Loop);
    EXPECT_TRUE(slow.Ended);
    EXPECT_TRUE(FRun.Data.States.FActionToExecute.empty());
    EXPECT_FALSE(FRun.Data.Handler.GetEnabled());
    // The handler belongs to the fixture and outlasts the local receiver, so the receiver is taken
    // off before the test ends.
    FRun.Data.Handler.RemoveReceiver(slow);
}

} // namespace
} // namespace morvane::app::forms
