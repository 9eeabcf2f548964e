#include "app/sources/FileParameterChecker.h"

#include "app/jobs/ManualMainLoop.h"
#include "rtl/strings/PathText.h"
#include "support/JobFakes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <deque>
#include <latch>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>

namespace morvane::app::sources {
namespace {

using morvane::testing::TTempFolder;
using rtl::strings::PathToText;
using namespace std::string_literals;

/// Bytes that do not survive reading and writing (binary after a NUL).
const std::string kBinary = "x\x00\xFF"s;

/// The source list as the check sees it: entries, the planner's removal
/// list, the selection.
class TFakeSources final : public ICheckedSources {
public:
    std::vector<TFileInfo> GetFilesToCheck() override { return {Files.begin(), Files.end()}; }
    void ApplyCheckedFacts(std::span<const TFileInfo> AFacts) override {
        for (const TFileInfo& facts : AFacts)
            for (TFileInfo& info : Files)
                if (info.FullPath == facts.FullPath)
                    info = facts;
    }
    void AddItemToDel(const String& APath) override {
        {
            const std::lock_guard lock(FLock);
            FItemsToDel.push_back(APath);
        }
        if (OnAddItemToDel)
            OnAddItemToDel();
    }
    String GetSelPath() const override { return SelPath; }
    void ClearSelection() override {
        SelPath.clear();
        ++SelectionCleared;
    }
    void BookRemoveItems(const std::vector<String>& APaths) override {
        Booked.insert(Booked.end(), APaths.begin(), APaths.end());
    }

    std::vector<String> ItemsToDel() const {
        const std::lock_guard lock(FLock);
        return FItemsToDel;
    }

    std::deque<TFileInfo> Files; ///< addresses stay put while entries are added
    /// Runs on the check thread after each booking.
    std::function<void()> OnAddItemToDel;
    String SelPath;
    int SelectionCleared = 0;
    std::vector<String> Booked;

private:
    mutable std::mutex FLock;
    std::vector<String> FItemsToDel; // guarded by FLock
};

/// Performs every job but the check at once, as the list views and the
/// planner would.
class TOtherJobs final : public jobs::IReadStateInfo {
public:
    explicit TOtherJobs(jobs::TActionStates& AStates) : FStates(AStates) {}
    void OnStateChanged() override {
        jobs::TActionState* job = FStates.FindJob(FStates.FActionToExecute);
        if (!job || job == &FStates.FCheckFileParameters)
            return;
        if (OnDispatch)
            OnDispatch(FStates.FActionToExecute);
        job->MarkAsStarted();
        job->MarkAsExecuted();
    }

    /// Sees every job but the check as it is performed.
    std::function<void(StringView)> OnDispatch;

private:
    jobs::TActionStates& FStates;
};

/// The check thread is held after booking its first invalid file until the
/// test releases it.
struct TGate {
    std::latch Reached{1};
    std::latch Released{1};
    bool Used = false; // check thread only
};

class ParameterCheckJob : public ::testing::Test {
protected:
    ParameterCheckJob() {
        FHandler.AddReceiver(FOtherJobs);
        FMessenger.AddReceiver(FDialogs);
        FChecker = std::make_unique<TFileParameterChecker>(FStates, FHandler, FMessenger, FSources,
                                                           FReader, FInvalid);
        FHandler.StartTimer();
    }
    ~ParameterCheckJob() override {
        FChecker.reset();
        FMessenger.RemoveReceiver(FDialogs);
        FHandler.RemoveReceiver(FOtherJobs);
    }

    /// Adds an entry for a new file with the given bytes; returns its path.
    String AddFile(std::string_view AName, std::string_view ABytes) {
        TFileInfo info;
        info.FullPath = PathToText(FFolder.Write(AName, ABytes));
        FSources.Files.push_back(info);
        return info.FullPath;
    }

    /// Holds the check thread at its first booking (see TGate).
    void HoldAtFirstBooking(TGate& AGate) {
        FSources.OnAddItemToDel = [&AGate] {
            if (std::exchange(AGate.Used, true))
                return;
            AGate.Reached.count_down();
            AGate.Released.wait();
        };
    }

    /// The check thread waits inside its first booking until it is asked to
    /// stop; AReached tells that it got there.
    void WaitForCancelAtFirstBooking(std::latch& AReached) {
        FSources.OnAddItemToDel = [this, &AReached, first = true]() mutable {
            if (!std::exchange(first, false))
                return;
            AReached.count_down();
            while (!FStates.IsCanceled())
                std::this_thread::yield();
        };
    }

    /// Ticks the scheduler until AName is dispatched; false if it never is.
    bool TickUntilDispatched(StringView AName) {
        for (int tick = 0; tick < 20; ++tick) {
            if (!FLoop.RunNextTimer())
                return false;
            if (FStates.FActionToExecute == AName)
                return true;
        }
        return false;
    }

    /// Requests the check and ticks until it is dispatched (after the list
    /// views were emptied).
    void StartCheck() {
        FStates.FCheckFileParameters.MarkAsPlanned();
        ASSERT_TRUE(TickUntilDispatched(u"CheckFileParameters"));
    }

    /// Marked cancelled rather than executed; tells the two apart only when
    /// the clock moved on after the start.
    bool WasCancelled() const {
        const jobs::TActionState& job = FStates.FCheckFileParameters;
        return !job.GetIsRunning() && job.GetExecuted() == job.GetStarted();
    }

    TTempFolder FFolder;
    jobs::TManualMainLoop FLoop;
    jobs::TShutdownFlag FShutdown;
    jobs::TActionStates FStates{jobs::ClockOf(FLoop)};
    jobs::TActionHandler FHandler{FStates, FLoop, FShutdown};
    jobs::TMessenger FMessenger{FLoop, FShutdown};
    TFileInfoReader FReader;
    TInvalidFiles FInvalid;
    TFakeSources FSources;
    TOtherJobs FOtherJobs{FStates};
    morvane::testing::TInvalidFilesDialogs FDialogs;
    std::unique_ptr<TFileParameterChecker> FChecker;
};

TEST_F(ParameterCheckJob, CheckRunsOnItsThreadThenTheMainThreadReportsAndRemovalFollows) {
    AddFile("good.txt", "fine");
    const String bad1 = AddFile("bad1.bin", kBinary);
    const String bad2 = AddFile("bad2.bin", kBinary);
    FSources.SelPath = bad2;
    const TTranslateText translate = [](StringView AText) { return u"EN " + String(AText); };
    FChecker->SetTranslate(translate);
    TGate gate;
    HoldAtFirstBooking(gate);
    std::optional<std::int64_t> sizeSeenByRemoval;
    FOtherJobs.OnDispatch = [&](StringView AJob) {
        if (AJob == u"DelItems")
            sizeSeenByRemoval = FSources.Files[0].Size;
    };

    StartCheck();
    gate.Reached.wait();
    EXPECT_TRUE(FStates.FCheckFileParameters.GetIsRunning());
    ASSERT_TRUE(FLoop.RunNextTimer()); // the scheduler watches the running check
    EXPECT_FALSE(FStates.IsCanceled());
    gate.Released.count_down();
    FChecker->WaitFor();

    const jobs::TActionState& job = FStates.FCheckFileParameters;
    EXPECT_TRUE(job.GetIsRunning()) << "the job ends only once its findings are in the list";
    EXPECT_EQ(FSources.ItemsToDel(), (std::vector<String>{bad1, bad2}));
    EXPECT_EQ(FSources.Files[0].Size, 0) << "the check thread never writes into the entries";
    EXPECT_TRUE(FDialogs.Texts.empty()) << "reported on the main thread only";
    EXPECT_EQ(FSources.SelectionCleared, 0);
    const String expected = FInvalid.GetMsgText(translate);

    FLoop.RunPending(); // the posted end of the check
    EXPECT_FALSE(job.GetIsRunning());
    EXPECT_GT(job.GetExecuted(), job.GetStarted()) << "executed, not cancelled";
    EXPECT_EQ(FSources.Files[0].Size, 4) << "the facts read again are applied on the main thread";
    EXPECT_EQ(FDialogs.Texts, std::vector<String>{expected});
    EXPECT_EQ(FSources.SelectionCleared, 1);
    EXPECT_TRUE(FInvalid.IsEmpty());
    EXPECT_TRUE(TickUntilDispatched(u"DelItems")) << "the removal follows the check";
    EXPECT_EQ(sizeSeenByRemoval, 4) << "the jobs after the check see its findings";
}

TEST_F(ParameterCheckJob, ChangingTheDefaultCodePageDuringTheCheckDoesNotReachIt) {
    FReader.SetDefaultCodePage(65001);
    AddFile("bad.bin", kBinary);
    const String ascii = AddFile("plain.txt", "only ascii");
    TGate gate;
    HoldAtFirstBooking(gate);

    StartCheck();
    gate.Reached.wait(); // the check thread is between its two files
    FReader.SetDefaultCodePage(1252); // the user switches the option meanwhile
    gate.Released.count_down();
    FChecker->WaitFor();
    FLoop.RunPending();

    ASSERT_EQ(FSources.Files[1].FullPath, ascii);
    EXPECT_EQ(FSources.Files[1].CodePage, 65001u) << "the code page as the check started";
    EXPECT_EQ(FReader.DefaultCodePage(), 1252u);

    StartCheck(); // the next check takes the new choice
    FChecker->WaitFor();
    FLoop.RunPending();
    EXPECT_EQ(FSources.Files[1].CodePage, 1252u);
}

TEST_F(ParameterCheckJob, CancelledCheckLeavesTheEntriesAsTheyWere) {
    AddFile("bad.bin", kBinary);
    AddFile("good.txt", "fine");
    TGate gate;
    HoldAtFirstBooking(gate);

    StartCheck();
    gate.Reached.wait();
    FStates.FAddItems.MarkAsPlanned();
    ASSERT_TRUE(FLoop.RunNextTimer());
    gate.Released.count_down();
    FChecker->WaitFor();
    FLoop.RunPending();
    ASSERT_TRUE(WasCancelled());
    EXPECT_EQ(FSources.Files[0].Size, 0) << "facts of an unfinished check are not applied";
}

TEST_F(ParameterCheckJob, CommandLineModeClearsTheSelectionWithoutDialog) {
    FSources.SelPath = AddFile("bad.bin", kBinary);
    FChecker->SetCommandLineMode(true);

    StartCheck();
    FChecker->WaitFor();
    FLoop.RunPending();
    EXPECT_TRUE(FDialogs.Texts.empty());
    EXPECT_EQ(FSources.SelectionCleared, 1);
    EXPECT_TRUE(FInvalid.IsEmpty());
}

TEST_F(ParameterCheckJob, AllValidFilesGiveNoDialog) {
    FSources.SelPath = AddFile("a.txt", "one");
    AddFile("b.txt", "two");

    StartCheck();
    FChecker->WaitFor();
    FLoop.RunPending();
    EXPECT_TRUE(FDialogs.Texts.empty());
    EXPECT_EQ(FSources.SelectionCleared, 0);
    EXPECT_TRUE(FSources.ItemsToDel().empty());
    EXPECT_FALSE(FStates.FCheckFileParameters.GetIsRunning());
}

TEST_F(ParameterCheckJob, AddingFilesDuringTheCheckCancelsItAndTheNextCheckReportsOnce) {
    const String bad1 = AddFile("bad1.bin", kBinary);
    const String bad2 = AddFile("bad2.bin", kBinary);
    FSources.SelPath = bad1;
    TGate gate;
    HoldAtFirstBooking(gate);

    StartCheck();
    gate.Reached.wait();
    FStates.FAddItems.MarkAsPlanned(); // the user drops more files
    ASSERT_TRUE(FLoop.RunNextTimer());
    EXPECT_TRUE(FStates.IsCanceled()) << "the scheduler asks the check to stop";
    gate.Released.count_down();
    FChecker->WaitFor();
    EXPECT_EQ(FSources.ItemsToDel(), std::vector<String>{bad1}) << "stopped before the next file";
    EXPECT_EQ(FSources.Files[1].Size, 0) << "the next file was never looked at";

    FLoop.RunPending(); // the posted end of the cancelled check
    EXPECT_TRUE(WasCancelled());
    EXPECT_TRUE(FDialogs.Texts.empty());
    EXPECT_EQ(FSources.SelectionCleared, 0);
    EXPECT_EQ(FSources.SelPath, bad1);
    EXPECT_TRUE(FInvalid.IsEmpty());

    // Adding runs, then the check again over every file, reported once.
    ASSERT_TRUE(TickUntilDispatched(u"CheckFileParameters"));
    EXPECT_LT(FStates.FAddItems.GetPlanned(), FStates.FAddItems.GetExecuted());
    FChecker->WaitFor();
    FLoop.RunPending();
    ASSERT_EQ(FDialogs.Texts.size(), 1u);
    EXPECT_NE(FDialogs.Texts[0].find(bad1), String::npos);
    EXPECT_NE(FDialogs.Texts[0].find(bad2), String::npos);
    EXPECT_EQ(FSources.SelectionCleared, 1);
}

TEST_F(ParameterCheckJob, ClearingTheListDuringTheCheckLeavesNothingToReport) {
    AddFile("bad1.bin", kBinary);
    AddFile("bad2.bin", kBinary);
    TGate gate;
    HoldAtFirstBooking(gate);

    StartCheck();
    gate.Reached.wait();
    FStates.FClearList.MarkAsPlanned();
    ASSERT_TRUE(FLoop.RunNextTimer());
    gate.Released.count_down();
    FChecker->WaitFor();
    FLoop.RunPending(); // the end of the cancelled check
    EXPECT_TRUE(WasCancelled());

    FSources.Files.clear(); // the list is cleared; new files come and are checked
    const String later = AddFile("later.bin", kBinary);
    StartCheck();
    FChecker->WaitFor();
    FLoop.RunPending();
    TInvalidFiles onlyLater;
    onlyLater.Add(later);
    EXPECT_EQ(FDialogs.Texts, std::vector<String>{onlyLater.GetMsgText()})
        << "what the cancelled check found is not reported";
}

TEST_F(ParameterCheckJob, DestroyedWhileTheCheckRunsStopsItAndReportsNothing) {
    const String bad1 = AddFile("bad1.bin", kBinary);
    AddFile("bad2.bin", kBinary);
    FSources.SelPath = bad1;
    std::latch reached(1);
    WaitForCancelAtFirstBooking(reached);

    StartCheck();
    reached.wait();
    FLoop.Wait(10);
    FShutdown.Raise();
    FChecker.reset(); // asks the thread to stop and joins it

    EXPECT_TRUE(WasCancelled());
    EXPECT_EQ(FSources.ItemsToDel(), std::vector<String>{bad1});
    FLoop.RunPending();
    EXPECT_TRUE(FDialogs.Texts.empty());
    EXPECT_EQ(FSources.SelectionCleared, 0);
}

TEST_F(ParameterCheckJob, ClosingTheWindowDuringTheCheckEndsItUnreported) {
    const String bad1 = AddFile("bad1.bin", kBinary);
    AddFile("bad2.bin", kBinary);
    FSources.SelPath = bad1;
    std::latch reached(1);
    WaitForCancelAtFirstBooking(reached);

    StartCheck();
    reached.wait();
    // The main window stops the scheduler and waits until nothing is dispatched.
    FHandler.StopTimer();
    FChecker->WaitFor();
    while (!FStates.FActionToExecute.empty())
        FLoop.ProcessEvents(50);
    EXPECT_FALSE(FHandler.IsTimerActive());
    EXPECT_TRUE(WasCancelled());
    EXPECT_EQ(FSources.ItemsToDel(), std::vector<String>{bad1}) << "stopped before the next file";
    FShutdown.Raise();
    FChecker.reset();
    FLoop.RunPending();

    EXPECT_TRUE(FDialogs.Texts.empty());
    EXPECT_EQ(FSources.SelectionCleared, 0);
    EXPECT_EQ(FSources.SelPath, bad1);
}

// ---------------------------------------------------------------------------
// Files that could not be read while processing

TEST(ConflictedFilesHandler, AfterProcessingBooksTheFilesForRemovalAndTellsTheUser) {
    for (const bool commandLine : {false, true}) {
        jobs::TManualMainLoop loop;
        jobs::TShutdownFlag shutdown;
        jobs::TMessenger messenger(loop, shutdown);
        TFakeSources sources;
        sources.SelPath = u"/b.txt";
        TConflictedFiles conflicted;
        std::vector<String> shown;
        TConflictedFilesHandler handler(messenger, sources, conflicted,
                                        [&](StringView AText) { shown.emplace_back(AText); });
        handler.SetCommandLineMode(commandLine);

        messenger.InformReceiversUsingPost(jobs::msgPreviewThreadEnded);
        loop.RunPending();
        EXPECT_TRUE(shown.empty()) << "nothing to report";
        EXPECT_TRUE(sources.Booked.empty());

        conflicted.Add(u"/a.txt");
        conflicted.Add(u"/b.txt");
        const String message = conflicted.GetMsgText();
        messenger.InformReceiversUsingPost(jobs::msgFileCheckEnded); // not its message
        messenger.InformReceiversUsingPost(jobs::msgPreviewThreadEnded);
        loop.RunPending();
        EXPECT_EQ(sources.Booked, (std::vector<String>{u"/a.txt", u"/b.txt"})) << commandLine;
        EXPECT_EQ(sources.SelectionCleared, 1) << commandLine;
        EXPECT_EQ(shown, commandLine ? std::vector<String>{} : std::vector<String>{message});
        EXPECT_TRUE(conflicted.IsEmpty());
    }
}

} // namespace
} // namespace morvane::app::sources
