/*
 * Drives a processing manager with a source list set-up, scheduler states, action handler and
 * messenger on a main loop run by hand, and checks when its mode changes and how often it says so.
 * List edits are booked with the planner and take effect when Run() drains the loop, while the
 * user's choice is set on the manager itself and acts at once. Both ways end in a message that
 * TModeChanges counts, and ChangesBy() turns that count into the announcements of a single step.
 */
#include "app/actions/ProcessingManager.h"

#include "app/jobs/ManualMainLoop.h"
#include "app/settings/SourceListSetup.h"
#include "rtl/strings/PathText.h"
#include "support/JobFakes.h"
#include "support/SchedulerRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace morvane::app::actions {
namespace {

using enum TProcessingMode;
using morvane::testing::RunUntilIdle;
using morvane::testing::TTempFolder;
using rtl::strings::PathToText;
using rtl::strings::String;
using rtl::strings::StringView;

/// Counts the announcements of a mode change.
class TModeChanges final : public jobs::IReceiveMessages {
public:
    void OnMessage(const jobs::TMsgInfo& AMsg) override {
        if (AMsg.Msg == jobs::msgProcessingStateChanged)
            ++Count;
    }
    int Count = 0;
};

// The fields are declared in the order they depend on each other: later ones take references to
// earlier ones, and FManager comes last because it needs the sources of FSetup.
class ProcessingManager : public ::testing::Test {
protected:
    ProcessingManager() {
        FHandler.AddReceiver(FOthers);
        FMessenger.AddReceiver(FChanges);
        FHandler.StartTimer();
    }
    // The manager refers to the sources of FSetup, so it must go first. Resetting both here also
    // ends them before the receivers are taken off.
    ~ProcessingManager() override {
        FManager.reset();
        FSetup.reset();
        FMessenger.RemoveReceiver(FChanges);
        FHandler.RemoveReceiver(FOthers);
    }

    // Being idle is not enough while the planner still walks over booked items, hence the extra
    // condition. A failed ASSERT_TRUE leaves only Run(); the calling test goes on.
    void Run() { ASSERT_TRUE(RunUntilIdle(FLoop, FStates, FHandler, [this] { return !FSetup->Planner().IsWalking(); })); }
    /// The number of announcements the step caused.
    int ChangesBy(const std::function<void()>& AStep) {
        const int before = FChanges.Count;
        AStep();
        return FChanges.Count - before;
    }
    std::vector<String> FileItem() const { return {PathToText(FFile)}; }

    TTempFolder FFolder;
    const std::filesystem::path FFile = FFolder.Write("a.txt", "text");
    settings::TOptions FOptions{FFolder / "Options.xml"};
    settings::TSettings FSettings{FFolder / "Settings.xml"};
    settings::TTranslation FTranslation;
    rtl::files::TProfileFilter FFilter;
    jobs::TManualMainLoop FLoop;
    jobs::TShutdownFlag FShutdown;
    jobs::TActionStates FStates{jobs::ClockOf(FLoop)};
    jobs::TActionHandler FHandler{FStates, FLoop, FShutdown};
    jobs::TMessenger FMessenger{FLoop, FShutdown};
    // The manager performs the processing state check itself.
    morvane::testing::TListAndPreviewJobs FOthers{FStates, false, false};
    TModeChanges FChanges;
    std::unique_ptr<settings::TSourceListSetup> FSetup =
        std::make_unique<settings::TSourceListSetup>(FOptions, FSettings, FFilter, FTranslation,
                                                     FStates, FHandler, FMessenger,
                                                     [](StringView) {});
    std::unique_ptr<TProcessingManager> FManager =
        std::make_unique<TProcessingManager>(FStates, FHandler, FMessenger, FSetup->Sources());
};

TEST_F(ProcessingManager, TheFirstAndTheLastFileSwitchTheModeOnceEach) {
    EXPECT_EQ(FManager->UserDefinedMode(), procBatch);
    // The user's choice and the mode in force are two values: batch is wished for, but an empty
    // list gives free text.
    EXPECT_EQ(FManager->Mode(), procFreeText) << "nothing to process in batch";
    EXPECT_EQ(ChangesBy([&] { Run(); }), 0) << "the list has not changed yet";
    // The main window hands over the check box at start-up: the first check
    // announces the start mode.
    EXPECT_EQ(ChangesBy([&] { FManager->SetUserDefinedMode(procBatch); }), 1);

    EXPECT_EQ(ChangesBy([&] {
                  FSetup->Planner().BookAddItems(FileItem());
                  Run();
              }),
              1);
    EXPECT_EQ(FManager->Mode(), procBatch);
    EXPECT_GT(FStates.FCheckProcessingState.GetExecuted(), 0) << "the manager performs the job";
    EXPECT_FALSE(FStates.FCheckProcessingState.GetIsRunning());

    const std::filesystem::path second = FFolder.Write("b.txt", "more");
    EXPECT_EQ(ChangesBy([&] {
                  FSetup->Planner().BookAddItems(std::vector{PathToText(second)});
                  Run();
              }),
              0)
        << "still batch";

    EXPECT_EQ(ChangesBy([&] {
                  FSetup->Planner().BookClear();
                  Run();
              }),
              1);
    EXPECT_EQ(FManager->Mode(), procFreeText);
    EXPECT_EQ(ChangesBy([&] { Run(); }), 0);
}

TEST_F(ProcessingManager, TheUsersChoiceSwitchesAtOnce) {
    FSetup->Planner().BookAddItems(FileItem());
    Run();
    ASSERT_EQ(FManager->Mode(), procBatch);

    struct Step {
        TProcessingMode choice;
        TProcessingMode mode;
        int changes;
    };
    // The rows build on each other from batch mode: free text switches, free text again does not,
    // procUnknown leaves the mode alone, and batch switches back.
    for (const Step& step :
         {Step{procFreeText, procFreeText, 1}, Step{procFreeText, procFreeText, 0},
          Step{procUnknown, procFreeText, 0}, Step{procBatch, procBatch, 1}}) {
        SCOPED_TRACE(rtl::EnumToName(step.choice));
        EXPECT_EQ(ChangesBy([&] { FManager->SetUserDefinedMode(step.choice); }), step.changes);
        EXPECT_EQ(FManager->Mode(), step.mode);
        EXPECT_EQ(ChangesBy([&] { Run(); }), 0) << "the scheduler's check finds nothing new";
    }

    // Free text chosen, files come and go: the mode stays free text.
    FManager->SetUserDefinedMode(procFreeText);
    // With batch chosen, emptying and refilling the list would be two switches; with free text
    // chosen neither edit may announce anything.
    EXPECT_EQ(ChangesBy([&] {
                  FSetup->Planner().BookClear();
                  Run();
                  FSetup->Planner().BookAddItems(FileItem());
                  Run();
              }),
              0);
    EXPECT_EQ(FManager->Mode(), procFreeText);
}

} // namespace
} // namespace morvane::app::actions
