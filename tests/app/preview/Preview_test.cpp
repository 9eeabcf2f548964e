/*
 * Exercises the preview end to end: planning its jobs, running the actions on a worker thread,
 * shortening texts for display, and dropping or repeating runs that were cancelled. The fixture
 * drives a real scheduler by hand, so time moves only when a test advances the loop, while the
 * worker runs in real time. A gate inside one of the test actions holds the worker at a known
 * point, and tests then edit, cancel or destroy things around it. Helper receivers complete
 * unrelated jobs and play the preview window, so the scheduler can come to rest. A typical test
 * adds files and actions, selects a file, asks for an update, runs until idle and then compares
 * figures, texts and messages.
 */
#include "app/preview/Preview.h"

#include "app/actions/OpHelper.h"
#include "app/actions/ProcessingFailure.h"
#include "app/actions/SerTypes.h"
#include "rtl/strings/Encodings.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/RunFault.h"
#include "rtl/strings/Unicode.h"
#include "support/SchedulerRun.h"
#include "support/TempFolder.h"

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace morvane::app::preview {
namespace {

namespace fs = std::filesystem;
using actions::TOperationType;
using actions::TProcessingMode;
using actions::TSerInfo;
using morvane::testing::TTempFolder;
using rtl::strings::PathToText;
using rtl::strings::TLineBreak;
using sources::TSourceInfo;

/// Holds the worker inside an action until the test lets it pass (or the
/// run is cancelled), and tells how many workers were inside at once.
class TGate {
public:
    explicit TGate(const jobs::TActionStates& AStates) : FStates(AStates) {}

    // Called on the worker thread from the "gate" action. A worker leaves when a permit is there
    // or the run is cancelled. A run cancelled without permits takes none, so FPermits does not
    // fall below zero.
    void Pass() {
        const int inside = ++FInside;
        FMaxInside = std::max(FMaxInside.load(), inside);
        std::unique_lock lock(FLock);
        // Counts arrivals, not workers still waiting, and is not reduced on leaving. A test can
        // therefore wait for the second arrival after letting the first one through.
        ++FEntered;
        // The cancel flag is nobody's to notify: look at it now and then.
        while (!FChanged.wait_for(lock, std::chrono::milliseconds(1),
                                  [this] { return FPermits > 0 || FStates.IsCanceled(); })) {
        }
        if (FPermits > 0)
            --FPermits;
        --FInside;
    }
    /// Lets the next APasses through.
    void Allow(int APasses) {
        const std::lock_guard lock(FLock);
        FPermits += APasses;
        FChanged.notify_all();
    }
    // Enough permits that no run in these tests uses them up, so the gate in effect stays open for
    // later runs too.
    void Open() { Allow(1'000'000); }
    int Entered() {
        const std::lock_guard lock(FLock);
        return FEntered;
    }
    int MaxInside() const { return FMaxInside.load(); }

    /// The nice value of the worker that ran a "nice" action.
    std::atomic<int> WorkerNice{100};

private:
    const jobs::TActionStates& FStates;
    std::mutex FLock;
    std::condition_variable FChanged;
    int FPermits = 0;
    int FEntered = 0;
    std::atomic<int> FInside{0};
    std::atomic<int> FMaxInside{0};
};

/// Text operations chosen by the action's caption: "upper" upper-cases ASCII
/// letters, "append:X" appends X, "gate" waits at the test's gate.
class TCaptionHelper final : public actions::TOpHelper {
public:
    TCaptionHelper(TSourceInfo& AItem, actions::TVariables& AVariables, TGate& AGate)
        : TOpHelper(AItem, AVariables), FGate(AGate) {}

    std::shared_ptr<rtl::text::IAmTextOperation>
    GetTextOperation(const rtl::text::TTextAction& AAction, TLineBreak) override {
        // The operation gets its own UTF-8 copy of the caption. An edit of the action's caption
        // after this point does not reach an operation that already exists.
        return std::make_shared<TTextOp>(
            rtl::strings::ToUtf8(static_cast<const TSerInfo&>(AAction).FCaption), FGate);
    }

private:
    class TTextOp final : public rtl::text::IAmTextOperation {
    public:
        TTextOp(std::string ACaption, TGate& AGate) : FCaption(std::move(ACaption)), FGate(AGate) {}
        String EditText(const String& AText) override {
            String text = AText;
            // A caption that matches none of the branches returns the text unchanged.
            if (FCaption == "gate")
                FGate.Pass();
            else if (FCaption == "upper")
                std::transform(text.begin(), text.end(), text.begin(), [](char16_t c) {
                    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
                });
            else if (FCaption.starts_with("append:"))
                text += rtl::strings::FromUtf8(FCaption.substr(7));
            else if (FCaption == "nice")
                FGate.WorkerNice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
            else if (FCaption == "matchlimit")
                rtl::strings::ReportRunFault(rtl::strings::TRunFaultKind::rfkMatchLimit);
            return text;
        }
        void EditTextOfLines(rtl::text::TLines&, bool) override {}

    private:
        std::string FCaption;
        TGate& FGate;
    };

    TGate& FGate;
};

/// Completes at once every job that neither the preview, the processing
/// manager nor the window stand-in performs.
class TOtherJobs final : public jobs::IReadStateInfo {
public:
    explicit TOtherJobs(jobs::TActionStates& AStates) : FStates(AStates) {}
    // The five jobs left out have a performer of their own: three belong to the preview,
    // FUpdatePreview to TWindow and FCheckProcessingState to the processing manager. Completing
    // one of them here would end it without its work being done. Everything else, such as
    // FDelItems, is started and finished in the same call, so a test can plan it as a cause
    // without performing it.
    void OnStateChanged() override {
        auto& s = FStates;
        for (jobs::TActionState* job : s.Jobs())
            if (job != &s.FCalculateFullPreview && job != &s.FCalculateSelPreview &&
                job != &s.FCalculateTextPreview && job != &s.FUpdatePreview &&
                job != &s.FCheckProcessingState && s.IsDispatched(*job)) {
                job->MarkAsStarted();
                job->MarkAsExecuted();
            }
    }

private:
    jobs::TActionStates& FStates;
};

/// Stands in for the preview window: performs UpdatePreview by reading what
/// the preview offers, and records every result text it was given.
class TWindow final : public jobs::IReadStateInfo {
public:
    explicit TWindow(jobs::TActionStates& AStates) : FStates(AStates) {}
    void OnStateChanged() override {
        // Without a preview the job is left as it is. This covers the time before the fixture has
        // built the preview and after it has been destroyed.
        if (!FStates.IsDispatched(FStates.FUpdatePreview) || !Preview)
            return;
        FStates.FUpdatePreview.MarkAsStarted();
        Shown.push_back(Preview->Content());
        FStates.FUpdatePreview.MarkAsExecuted();
    }
    std::vector<String> ShownResults() const {
        std::vector<String> results;
        for (const TPreviewContent& content : Shown)
            results.push_back(content.PreviewText);
        return results;
    }

    // Not owned. It has to be set to null before the preview is destroyed, because the scheduler
    // may still notify this window afterwards.
    TPreview* Preview = nullptr;
    std::vector<TPreviewContent> Shown;

private:
    jobs::TActionStates& FStates;
};

/// Records the messages the preview sends and posts.
class TMessageLog final : public jobs::IReceiveMessages {
public:
    void OnMessage(const jobs::TMsgInfo& AMsg) override { Numbers.push_back(AMsg.Msg); }
    int CountOf(jobs::TMsgNumber AMsg) const {
        return static_cast<int>(std::count(Numbers.begin(), Numbers.end(), AMsg));
    }
    std::vector<jobs::TMsgNumber> Numbers;
};

// A count of zero gives an empty text.
String Repeat(std::u16string_view ALine, int ACount) {
    String text;
    for (int i = 0; i < ACount; ++i)
        text += ALine;
    return text;
}

/// The scheduler on a manual loop, a source list over a temporary folder,
/// an action list with test operations, the processing manager, the preview
/// and a stand-in for its window.
class PreviewTest : public ::testing::Test {
protected:
    PreviewTest() {
        // The helpers are registered before the preview is created and the timer starts last, so
        // the first tick finds every performer in place.
        FHandler.AddReceiver(FOtherJobs);
        FHandler.AddReceiver(FWindow);
        FMessenger.AddReceiver(FMessages);
        // The end of a run is a posted message and needs a registration of its own. The same log
        // receives both kinds, so CountOf covers messages sent and posted.
        FMessenger.AddReceiverForPostedMsg(FMessages, jobs::msgPreviewThreadEnded);
        actions::TProcessorEnvironment environment;
        // The factory captures the fixture and hands its gate to every helper, so all runs of a
        // test meet the same gate. The preview must therefore not outlive the fixture's members.
        environment.MakeOpHelper = [this](TSourceInfo& AItem, actions::TVariables& AVariables) {
            return std::make_unique<TCaptionHelper>(AItem, AVariables, FGate);
        };
        FPreview = std::make_unique<TPreview>(FStates, FHandler, FLoop, FMessenger, &FActions,
                                              FSources, FManager, environment);
        FWindow.Preview = FPreview.get();
        FHandler.StartTimer();
    }
    ~PreviewTest() override {
        // Destroying the preview waits for its worker. Opening the gate first makes sure that a
        // worker still standing there, after a failed assertion for instance, can go on.
        FGate.Open();
        // Cleared before the reset so that the window cannot reach a destroyed preview. Both steps
        // are harmless when a test has already done them itself.
        FWindow.Preview = nullptr;
        FPreview.reset();
        FMessenger.RemoveReceiverForPostedMsg(FMessages, jobs::msgPreviewThreadEnded);
        FMessenger.RemoveReceiver(FMessages);
        FHandler.RemoveReceiver(FWindow);
        FHandler.RemoveReceiver(FOtherJobs);
        FSources.ClearLists();
    }

    /// A file in the source list.
    TSourceInfo& Source(std::string_view AName, std::string_view ABytes) {
        const fs::path path = FTemp / AName;
        TTempFolder::WriteFile(path, ABytes);
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function that returns a reference. The display limit test calls this repeatedly with one
        // name, so adding a path again has to succeed as well.
        EXPECT_TRUE(FRoot.AddFile(PathToText(path)));
        FSources.UpdateList();
        return *FRoot.Find(PathToText(path));
    }
    // Sets the path only. The test has to ask the preview for a run afterwards.
    void Select(const TSourceInfo& AEntry) { FSources.SelPath = AEntry.FileInfo.FullPath; }

    TSerInfo& Add(TOperationType AType, const char* ACaption) {
        auto action = TSerInfo::Create(AType);
        action->FCaption = rtl::strings::FromUtf8(ACaption);
        FActions.FSerList.FList.push_back(std::move(action));
        // The list holds pointers, so the returned reference stays good while more actions are
        // added. The stale run test edits a caption through it while a worker is busy.
        return *FActions.FSerList.FList.back();
    }
    TSerInfo& AddText(const char* ACaption) { return Add(TOperationType::otTextReplace, ACaption); }
    void ChangeEncoding(std::uint32_t ACodePage) {
        TSerInfo& action = Add(TOperationType::otChangeEncoding, "encoding");
        // The cast relies on the action having been created as otChangeEncoding just above. With
        // another operation type the frame data would be of a different class.
        static_cast<actions::TEncodingData&>(*action.FFrameLeft).CodePage = ACodePage;
    }

    // A failed ASSERT leaves only this helper, not the calling test, which goes on with its own
    // checks. The same holds for RunUntilGateEntered.
    void RunUntilIdle() {
        ASSERT_TRUE(morvane::testing::RunUntilIdle(FLoop, FStates, FHandler))
            << "the scheduler never came to rest";
    }
    /// Ticks until a worker waits at the gate for the n-th time.
    void RunUntilGateEntered(int ATimes) {
        // Two clocks are at work: Advance moves the scheduler by one tick, and the sleep gives the
        // worker thread real time to get to the gate. The bound turns a worker that does not
        // arrive into a failure instead of an endless loop.
        for (int i = 0; i < 100000 && FGate.Entered() < ATimes; ++i) {
            FLoop.Advance(jobs::TActionHandler::BusyInterval);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(FGate.Entered(), ATimes) << "no worker reached the gate";
    }

    // The order of the fields matters. Later ones are built with references to earlier ones, such
    // as FHandler with FStates and FLoop, and are destroyed before them. FPreview comes last
    // because it uses nearly all the others.
    TTempFolder FTemp;
    jobs::TManualMainLoop FLoop;
    jobs::TShutdownFlag FShutdown;
    // The states read their clock from the manual loop, so their time moves with Advance and not
    // with the wall clock.
    jobs::TActionStates FStates{jobs::ClockOf(FLoop)};
    jobs::TActionHandler FHandler{FStates, FLoop, FShutdown};
    jobs::TMessenger FMessenger{FLoop, FShutdown};
    TOtherJobs FOtherJobs{FStates};
    TWindow FWindow{FStates};
    TMessageLog FMessages;
    TGate FGate{FStates};

    sources::TFileInfoReader FReader{rtl::strings::kCodePageUtf8};
    sources::TExclusionFilter FExclusions;
    rtl::files::TProfileFilter FFilter;
    sources::TSourceInfoRoot FRoot{FReader, FExclusions, FFilter};
    sources::TSortingSettings FSorting;
    sources::TSources FSources{FRoot, FSorting};

    actions::TOpActionList FActions;
    actions::TProcessingManager FManager{FStates, FHandler, FMessenger, FSources};
    std::unique_ptr<TPreview> FPreview;
};

// Update plans two runs here, one for the selected file and one for all the others. They differ in
// what they leave behind: texts and a changed line count in the first case, plain figures in the
// second.
TEST_F(PreviewTest, SelectedFileKeepsItsTextsAndTheOthersTheirFiguresOnly) {
    TSourceInfo& first = Source("a.txt", "abc\nxyz\n");
    TSourceInfo& selected = Source("b.txt", "one\nTWO\nthree");
    TSourceInfo& same = Source("c.txt", "SAME\n");
    Select(selected);
    AddText("upper");

    FPreview->Update();
    RunUntilIdle();

    EXPECT_EQ(selected.OriginalText, u"one\nTWO\nthree");
    EXPECT_EQ(selected.PreviewText, u"ONE\nTWO\nTHREE");
    EXPECT_TRUE(selected.Changed);
    const TDiffInfo& shown = selected.DiffInfo;
    // "one" and "three" become upper case and "TWO" stays, which makes 2 of 3 lines.
    EXPECT_EQ(shown.ChangedLines, 2) << "the unchanged middle line does not count";
    EXPECT_EQ(shown.OriginalLinesCount, 3);
    EXPECT_EQ(shown.NewLinesCount, 3);
    EXPECT_EQ(shown.DisplayedOriginalLinesCount, 3);
    EXPECT_EQ(shown.DisplayedNewLinesCount, 3);
    // 3 + 1 + 3 + 1 + 5 = 13, so line breaks count as characters.
    EXPECT_EQ(shown.OriginalCharsCount, 13);
    EXPECT_EQ(shown.NewCharsCount, 13);

    EXPECT_TRUE(first.Changed);
    EXPECT_FALSE(same.Changed);
    EXPECT_TRUE(first.OriginalText.empty() && first.PreviewText.empty())
        << "the full preview keeps no texts";
    // "abc\nxyz\n" has 2 lines and 8 characters. A break at the end opens no third line.
    EXPECT_EQ(first.DiffInfo.OriginalLinesCount, 2);
    EXPECT_EQ(first.DiffInfo.NewCharsCount, 8);
    EXPECT_EQ(first.DiffInfo.ChangedLines, 0)
        << "changed lines are counted for the shown file only";
    EXPECT_EQ(FPreview->Progress(), u"3 / 3") << "the selected file is counted, not processed";
    // Both the selected file's run and the full run have ended, yet the message is expected once.
    EXPECT_EQ(FMessages.CountOf(jobs::msgPreviewThreadEnded), 1);

    ASSERT_FALSE(FWindow.Shown.empty());
    const TPreviewContent& content = FWindow.Shown.back();
    EXPECT_TRUE(content.HasEntry);
    EXPECT_EQ(content.FileName, u"b.txt");
    EXPECT_EQ(content.PreviewText, u"ONE\nTWO\nTHREE");
    EXPECT_EQ(content.OriginalHeader, u"Original (3 Zeilen)");
    EXPECT_EQ(content.PreviewHeader, u"Vorschau (3 Zeilen)");
}

TEST_F(PreviewTest, FreeTextIsProcessedWithCrLfAndNeverShortened) {
    FManager.SetUserDefinedMode(TProcessingMode::procFreeText);
    // With no file in the list the preview would use free text anyway. This file makes sure that
    // the chosen mode is what decides.
    Source("ignored.txt", "abc\n");
    AddText("upper");
    TSourceInfo& freeText = FManager.FSourceInfo;
    // 6000 terminated lines and an unterminated "end" make 6001 lines, well above the 5000 at
    // which a file's text is cut. The expected result carries no end mark and the displayed count
    // is the full 6001.
    freeText.OriginalText = Repeat(u"line\r\n", 6000) + u"end";
    freeText.Changed = true;

    FPreview->Update();
    RunUntilIdle();

    EXPECT_EQ(freeText.PreviewText, Repeat(u"LINE\r\n", 6000) + u"END");
    EXPECT_TRUE(freeText.Changed) << "Changed is no free-text figure";
    EXPECT_EQ(freeText.DiffInfo.ChangedLines, 6001);
    EXPECT_EQ(freeText.DiffInfo.OriginalLinesCount, 6001);
    EXPECT_EQ(freeText.DiffInfo.DisplayedNewLinesCount, 6001);
    EXPECT_EQ(freeText.DiffInfo.OriginalCharsCount, 0);
    EXPECT_EQ(FStates.FCalculateSelPreview.GetStarted(), 0) << "no file preview in free-text mode";
    ASSERT_FALSE(FWindow.Shown.empty());
    EXPECT_TRUE(FWindow.Shown.back().FileName.empty());
    EXPECT_EQ(FWindow.Shown.back().PreviewText, freeText.PreviewText);
}

TEST_F(PreviewTest, ShownTextsAreShortenedToTheDisplayLimits) {
    struct TCase {
        const char* Name;
        String Text;
        std::int32_t Lines;
        std::int32_t ShownLines;
        std::size_t ShownChars; ///< before the end mark
        bool Marked;
    };
    // The first two cases lie on either side of the line limit: 5001 lines are cut to 5000, which
    // is 5000 * 3 = 15000 characters, while exactly 5000 stay whole and get no mark. The third has
    // 2,500,000 characters in a single line and is cut at 2,000,000. Its line count is 0 because a
    // text without any line break counts as no lines.
    const TCase cases[] = {
        {"5001 lines", Repeat(u"ab\n", 5001), 5001, 5000, 15000, true},
        {"exactly 5000 lines", Repeat(u"ab\n", 5000), 5000, 5000, 15000, false},
        {"one line of 2.5 million characters", Repeat(u"ab", 1'250'000), 0, 0, 2'000'000, true},
    };
    AddText("upper");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSourceInfo& entry = Source("big.txt", rtl::strings::ToUtf8(c.Text));
        Select(entry);
        // Only the selected file is asked for, which keeps the full preview out of this test.
        FPreview->UpdateSelected();
        RunUntilIdle();

        // The mark is put on a line of its own after the cut text and stands in both the original
        // and the result, so it adds no changed line.
        const String mark = c.Marked ? String(u"\r\n") + String(kEndOfPreview) : String();
        String upper = c.Text.substr(0, c.ShownChars);
        std::transform(upper.begin(), upper.end(), upper.begin(), [](char16_t ch) {
            return ch == u'a' ? u'A' : ch == u'b' ? u'B' : ch;
        });
        EXPECT_EQ(entry.OriginalText.size(), c.ShownChars + mark.size());
        // A plain comparison inside EXPECT_TRUE, because EXPECT_EQ would print both texts on a
        // mismatch, up to two million characters each.
        EXPECT_TRUE(entry.OriginalText == c.Text.substr(0, c.ShownChars) + mark);
        EXPECT_TRUE(entry.PreviewText == upper + mark);
        EXPECT_EQ(entry.DiffInfo.OriginalLinesCount, c.Lines);
        EXPECT_EQ(entry.DiffInfo.DisplayedOriginalLinesCount, c.ShownLines);
        EXPECT_EQ(entry.DiffInfo.DisplayedNewLinesCount, c.ShownLines);
        // Counted on the whole text, not on the part shown: 15003 in the first case, where 15000
        // characters are displayed.
        EXPECT_EQ(entry.DiffInfo.OriginalCharsCount, static_cast<std::int32_t>(c.Text.size()));
        // The single long line has a line count of 0 but still differs, hence the lower bound of
        // 1.
        EXPECT_EQ(entry.DiffInfo.ChangedLines, std::max(c.ShownLines, 1))
            << "counted on the shown texts";
    }
    // Left from the last case, the text without a line break. Changing the order of the cases
    // changes this header.
    EXPECT_EQ(FWindow.Shown.back().OriginalHeader, u"Original (0 Zeilen)");
}

TEST_F(PreviewTest, HeaderShowsTheShortenedCount) {
    AddText("append:x");
    TSourceInfo& entry = Source("a.txt", rtl::strings::ToUtf8(Repeat(u"l\n", 5001)));
    Select(entry);
    FPreview->UpdateSelected();
    RunUntilIdle();
    ASSERT_FALSE(FWindow.Shown.empty());
    EXPECT_EQ(FWindow.Shown.back().OriginalHeader, u"Original (5000/5001 Zeilen)");
    EXPECT_EQ(FWindow.Shown.back().PreviewHeader, u"Vorschau (5000/5002 Zeilen) [ +1 ]");
}

TEST_F(PreviewTest, UncheckedSelectedFileShowsItsWholeTextAndANotice) {
    AddText("upper");
    // One line more than the display limit, so a text that had been shortened would show up in the
    // checks below.
    TSourceInfo& entry = Source("a.txt", rtl::strings::ToUtf8(Repeat(u"abc\n", 5001)));
    entry.Checked = false;
    Select(entry);

    FPreview->UpdateSelected();
    RunUntilIdle();

    EXPECT_TRUE(entry.OriginalText == Repeat(u"abc\n", 5001)) << "not shortened";
    EXPECT_EQ(entry.PreviewText, kNoPreviewOfUncheckedFile);
    EXPECT_EQ(entry.DiffInfo.OriginalLinesCount, 5001);
    EXPECT_EQ(entry.DiffInfo.DisplayedOriginalLinesCount, 5001);
    // The result figures describe the notice, since that is the text standing in the preview.
    EXPECT_EQ(entry.DiffInfo.NewCharsCount,
              static_cast<std::int32_t>(kNoPreviewOfUncheckedFile.size()));
    EXPECT_FALSE(entry.Changed);
    ASSERT_FALSE(FWindow.Shown.empty());
    EXPECT_FALSE(FWindow.Shown.back().Checked);
    EXPECT_EQ(FWindow.Shown.back().OriginalHeader, u"Original (5001 Zeilen)");
}

TEST_F(PreviewTest, AFailedRunShowsWhyInPlaceOfTheResult) {
    const String why =
        actions::ProcessingFailureText({rtl::strings::TRunFaultKind::rfkMatchLimit, {}});
    AddText("upper");
    // The fault comes from the second action, after "upper" has already done its work. The
    // half-finished result must not be shown, while the original text stays visible.
    AddText("matchlimit");
    TSourceInfo& entry = Source("a.txt", "abc\n");
    Select(entry);
    FPreview->UpdateSelected();
    RunUntilIdle();
    EXPECT_EQ(entry.OriginalText, u"abc\n");
    EXPECT_EQ(entry.PreviewText, why);
    EXPECT_EQ(entry.ProcessingError, why);
    EXPECT_FALSE(entry.Changed);

    // The same failing action list now runs on free text, which has to report the failure in the
    // same way.
    FManager.SetUserDefinedMode(TProcessingMode::procFreeText);
    TSourceInfo& freeText = FManager.FSourceInfo;
    freeText.OriginalText = u"typed";
    FPreview->Update();
    RunUntilIdle();
    EXPECT_EQ(freeText.PreviewText, why);
    ASSERT_FALSE(FWindow.Shown.empty());
    EXPECT_EQ(FWindow.Shown.back().PreviewText, why);
}

TEST_F(PreviewTest, AnEncodingChangeAloneChangesTheSelectedFileOnly) {
    TSourceInfo& other = Source("a.txt", "abc\n");
    TSourceInfo& selected = Source("b.txt", "abc\n");
    // Figures planted as if left by an earlier run. Without them the reset expected below could
    // not be told from an entry that was not touched at all.
    other.Changed = true;
    other.DiffInfo.ChangedLines = 4;
    Select(selected);
    ChangeEncoding(rtl::strings::kCodePageUtf16LE);

    FPreview->Update();
    RunUntilIdle();

    EXPECT_TRUE(selected.Changed);
    // The text stays the same and only its encoding differs. The file still counts as changed,
    // with 0 changed lines.
    EXPECT_EQ(selected.OriginalText, selected.PreviewText);
    EXPECT_EQ(selected.DiffInfo.ChangedLines, 0);
    EXPECT_FALSE(other.Changed) << "the full preview computes nothing and resets";
    EXPECT_EQ(other.DiffInfo.ChangedLines, 0);
    // After a reset the displayed count is -1, which sets it apart from a real count of 0.
    EXPECT_EQ(other.DiffInfo.DisplayedOriginalLinesCount, -1);
    EXPECT_EQ(FPreview->ProgressInfo().ComputedCount(), 0);
}

TEST_F(PreviewTest, WithTheFullPreviewOffEachRunResetsEveryOtherFile) {
    TSourceInfo& other = Source("a.txt", "abc\n");
    TSourceInfo& selected = Source("b.txt", "abc\n");
    Select(selected);
    AddText("upper");
    FPreview->Update();
    RunUntilIdle();
    ASSERT_TRUE(other.Changed);

    FPreview->SetPreviewState(TPreviewStateType::pstInactive);
    // Taken after switching off and before the scheduler runs again, so any file computed in
    // between would change the number.
    const std::int32_t computed = FPreview->ProgressInfo().ComputedCount();
    RunUntilIdle();
    EXPECT_TRUE(other.Changed) << "switching off leaves the figures computed";
    EXPECT_EQ(FPreview->ProgressInfo().ComputedCount(), computed)
        << "the full preview that follows ends without a run";
    EXPECT_FALSE(FStates.FCalculateFullPreview.GetIsRunning());

    // Switching off alone keeps the old figures. It is the next run for the selected file that
    // clears those of the others.
    FPreview->UpdateSelected();
    RunUntilIdle();
    EXPECT_FALSE(other.Changed);
    EXPECT_EQ(other.DiffInfo.NewLinesCount, 0);
    EXPECT_TRUE(selected.Changed);
}

TEST_F(PreviewTest, ProgressCountsTheSelectedFileToo) {
    std::vector<TSourceInfo*> entries;
    for (char name = 'a'; name < 'a' + 10; ++name)
        entries.push_back(&Source(std::string(1, name) + ".txt", "abc\n"));
    // The full run processes the other nine files and the selected one is added to the count,
    // which gives 10 / 10 rather than 9 / 10.
    Select(*entries[2]);
    AddText("upper");

    FPreview->Update();
    RunUntilIdle();

    EXPECT_EQ(FPreview->Progress(), u"10 / 10");
    for (const TSourceInfo* entry : entries)
        EXPECT_TRUE(entry->Changed);
}

TEST_F(PreviewTest, TheWorkerRunsAboveNormalPriority) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "raising a priority needs root here";
    const int normal = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
    // -20 is the lowest nice value on Linux. Starting from there, the worker could not be one step
    // lower.
    ASSERT_GT(normal, -20);
    TSourceInfo& entry = Source("a.txt", "abc\n");
    Select(entry);
    AddText("nice");
    FPreview->UpdateSelected();
    RunUntilIdle();
    // A lower nice value means a higher priority. The field starts at 100, outside the range of
    // nice values, so an action that did not run cannot pass by chance.
    EXPECT_EQ(FGate.WorkerNice.load(), normal - 1);
}

// --- Cancellation --------------------------------------------------------------

/// The action list is edited while the worker runs the old snapshot: how
/// the stale run ends must never show its result.
class StaleRun : public PreviewTest, public ::testing::WithParamInterface<bool> {};

// With the parameter true, a tick notices the new request and cancels the worker at the gate. With
// false, the worker finishes before any tick, so no cancel flag is set and the preview has to
// recognise by itself that the result is out of date. Both ways must lead to one more run with the
// new caption.
TEST_P(StaleRun, ResultOfAnEditedActionListIsNeverShown) {
    const bool workerSeesTheCancel = GetParam();
    TSourceInfo& entry = Source("a.txt", "text");
    Select(entry);
    // With the full preview off, only the selected file's run can reach the gate.
    FPreview->SetPreviewState(TPreviewStateType::pstInactive);
    AddText("gate");
    TSerInfo& append = AddText("append:old");
    FPreview->Update();
    RunUntilGateEntered(1);

    append.FCaption = u"append:new"; // the user edits the action
    FPreview->Update();
    if (workerSeesTheCancel) {
        FLoop.Advance(jobs::TActionHandler::BusyInterval); // the tick that cancels
        ASSERT_TRUE(FStates.IsCanceled());
    } else {
        FGate.Open();
        FPreview->WaitForWorker(); // done before the scheduler noticed
        ASSERT_FALSE(FStates.IsCanceled());
        FLoop.RunPending(); // its end arrives
        EXPECT_EQ(entry.PreviewText.find(u"old"), String::npos) << "the stale result is dropped";
    }
    // The repeated run passes the gate as well. In the cancelled branch it has not been opened
    // yet; in the other one this only adds permits.
    FGate.Open();
    RunUntilIdle();

    for (const String& shown : FWindow.ShownResults())
        EXPECT_EQ(shown.find(u"old"), String::npos) << rtl::strings::ToUtf8(shown);
    EXPECT_EQ(entry.PreviewText, u"textnew");
    ASSERT_FALSE(FWindow.Shown.empty());
    EXPECT_EQ(FWindow.Shown.back().PreviewText, u"textnew");
    // The repeated run must wait until the stale worker has left. Two workers at the gate together
    // would make this 2.
    EXPECT_EQ(FGate.MaxInside(), 1) << "one worker at a time";
}

INSTANTIATE_TEST_SUITE_P(Preview, StaleRun, ::testing::Bool(), [](const auto& AInfo) {
    return AInfo.param ? "CancelledWorker" : "FinishedWorker";
});

TEST_F(PreviewTest, FreeTextTypedDuringARunDropsItsResult) {
    FManager.SetUserDefinedMode(TProcessingMode::procFreeText);
    AddText("gate");
    AddText("upper");
    FManager.FSourceInfo.OriginalText = u"old";
    FPreview->Update();
    RunUntilGateEntered(1);

    // The window writes the typed text and plans the preview.
    FManager.FSourceInfo.OriginalText = u"new";
    // Set to the typed text so that a stale result would be visible: accepting the old run would
    // replace it with "OLD".
    FManager.FSourceInfo.PreviewText = u"new";
    FGate.Open();
    FPreview->WaitForWorker();
    FLoop.RunPending(); // the run's end arrives before the window's notice
    EXPECT_EQ(FManager.FSourceInfo.PreviewText, u"new") << "the old text's result is dropped";
    // Only this call asks for a run on the new text. The steps before it check that the old run's
    // end alone changes nothing.
    FPreview->Update();
    RunUntilIdle();

    for (const String& shown : FWindow.ShownResults())
        EXPECT_NE(shown, u"OLD");
    EXPECT_EQ(FManager.FSourceInfo.PreviewText, u"NEW");
}

TEST_F(PreviewTest, SwitchingTheFullPreviewOffStopsBeforeTheNextFile) {
    TSourceInfo& first = Source("a.txt", "abc\n");
    TSourceInfo& second = Source("b.txt", "abc\n");
    TSourceInfo& third = Source("c.txt", "abc\n");
    AddText("gate");
    AddText("upper");
    FPreview->Update(); // no file selected: the full preview covers all
    RunUntilGateEntered(1);
    EXPECT_EQ(FPreview->StatusText(), u"Änderungen werden berechnet [ 1 / 3 Dateien ]");
    EXPECT_TRUE(FPreview->CanCancel());
    // One permit lets the first file through and is then used up, so the second file is held at
    // the gate.
    FGate.Allow(1);
    RunUntilGateEntered(2); // in the second file

    FPreview->CancelPreview();
    EXPECT_FALSE(FPreview->CanCancel());
    // The gate stays closed here. The second file can leave it only because the run is cancelled,
    // and the third must not get there, which keeps the number of arrivals at 2.
    RunUntilIdle();

    EXPECT_TRUE(first.Changed);
    EXPECT_EQ(first.DiffInfo.NewLinesCount, 1);
    EXPECT_FALSE(second.Changed) << "cancelled while processed: neither counted nor kept";
    EXPECT_EQ(second.DiffInfo.OriginalLinesCount, 0);
    EXPECT_FALSE(third.Changed);
    EXPECT_EQ(FPreview->Progress(), u"2 / 3") << "the job that follows runs no worker";
    EXPECT_EQ(FGate.Entered(), 2);
    EXPECT_EQ(FMessages.CountOf(jobs::msgPreviewCancelled), 1);
    EXPECT_EQ(FMessages.CountOf(jobs::msgPreviewThreadEnded), 0);
    EXPECT_FALSE(FStates.FCalculateFullPreview.GetIsRunning());
    EXPECT_EQ(FPreview->PreviewState(), TPreviewStateType::pstInactive);
}

TEST_F(PreviewTest, AFullPreviewHandsOverTheFiguresOfTheFilesDoneWhileItRuns) {
    TSourceInfo& first = Source("a.txt", "abc\n");
    TSourceInfo& second = Source("b.txt", "abc\n");
    // The gate stands behind "upper" here, so a waiting file has been converted but its run is not
    // finished.
    AddText("upper");
    AddText("gate");
    FPreview->Update();
    RunUntilGateEntered(1);
    FGate.Allow(1);
    RunUntilGateEntered(2); // the first file is done, the second waits
    // Finished figures are handed over while the scheduler ticks, so the loop goes on ticking
    // until the first progress message appears. The second file still waits, which keeps the job
    // running meanwhile.
    for (int i = 0; i < 100000 && FMessages.CountOf(jobs::msgPreviewProgress) == 0; ++i) {
        FLoop.Advance(jobs::TActionHandler::BusyInterval);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GE(FMessages.CountOf(jobs::msgPreviewProgress), 1);
    EXPECT_TRUE(FStates.FCalculateFullPreview.GetIsRunning());
    EXPECT_TRUE(first.Changed) << "the file list can show the first file's figures already";
    EXPECT_EQ(first.DiffInfo.ChangedLines, 0) << "a full preview counts no changed lines";
    EXPECT_EQ(first.DiffInfo.NewLinesCount, 1);
    EXPECT_FALSE(second.Changed);
    EXPECT_EQ(second.DiffInfo.OriginalLinesCount, 0);

    FGate.Open();
    RunUntilIdle();
    EXPECT_TRUE(second.Changed);
    EXPECT_TRUE(first.Changed) << "handed over once, kept at the end";
    EXPECT_EQ(first.DiffInfo.NewLinesCount, 1);
    EXPECT_EQ(FMessages.CountOf(jobs::msgPreviewThreadEnded), 1);
}

TEST_F(PreviewTest, DestroyedWhileItsWorkerRunsEndsTheJobCancelled) {
    TSourceInfo& entry = Source("a.txt", "abc\n");
    Select(entry);
    AddText("gate");
    FPreview->UpdateSelected();
    RunUntilGateEntered(1);

    // The window must let go of the preview before it is destroyed.
    FWindow.Preview = nullptr;
    FPreview.reset(); // asks the worker to stop and waits for it
    EXPECT_FALSE(FStates.FCalculateSelPreview.GetIsRunning());
    // The end posted by the worker may still be in the loop. Delivering it must not touch the
    // destroyed preview.
    FLoop.Advance(jobs::TActionHandler::BusyInterval); // the posted end finds nobody
    EXPECT_TRUE(entry.PreviewText.empty());
}

/// A preview cancelled because other work was requested while it ran (files
/// removed, file parameters checked) must run again once that work is done,
/// although nobody requested the preview itself anew.
struct TCancelledByOtherWork {
    const char* Name;
    TPreviewMode Mode;
    // A pointer to member, so that each case can name the job that interrupts the preview and the
    // test can apply it to its own FStates.
    jobs::TActionState jobs::TActionStates::*Cause;
};

// GoogleTest finds this function by its name and argument type and prints the case's name in place
// of its raw bytes.
void PrintTo(const TCancelledByOtherWork& ACase, std::ostream* AOut) {
    *AOut << ACase.Name;
}

class CancelledByOtherWork : public PreviewTest,
                             public ::testing::WithParamInterface<TCancelledByOtherWork> {};

TEST_P(CancelledByOtherWork, RunsAgainOnceThatWorkIsDone) {
    const TCancelledByOtherWork& c = GetParam();
    std::vector<TSourceInfo*> files;
    if (c.Mode == TPreviewMode::pmFreeText) {
        FManager.SetUserDefinedMode(TProcessingMode::procFreeText);
        // What the window writes when the user types.
        FManager.FSourceInfo.OriginalText = u"typed";
        FManager.FSourceInfo.PreviewText = u"typed";
    } else {
        files = {&Source("a.txt", "one"), &Source("b.txt", "two")};
    }
    if (c.Mode == TPreviewMode::pmSelectedFile) {
        Select(*files[0]);
        // Without this the full preview would also pass the gate and disturb the count of
        // arrivals.
        FPreview->SetPreviewState(TPreviewStateType::pstInactive);
    }
    AddText("gate");
    AddText("upper");
    FPreview->Update();
    RunUntilGateEntered(1);
    const jobs::TActionState& job =
        c.Mode == TPreviewMode::pmAllFiles   ? FStates.FCalculateFullPreview
        : c.Mode == TPreviewMode::pmFreeText ? FStates.FCalculateTextPreview
                                             : FStates.FCalculateSelPreview;
    ASSERT_TRUE(FStates.IsDispatched(job));

    (FStates.*c.Cause).MarkAsPlanned();
    // The tick has to come before the gate opens. Otherwise the run could end normally and nothing
    // would be left to repeat.
    FLoop.Advance(jobs::TActionHandler::BusyInterval); // the tick that cancels
    ASSERT_TRUE(FStates.IsCanceled());
    // The repeated run goes through the same gate, so it has to be open by then.
    FGate.Open();
    RunUntilIdle();

    // The new run passes the gate once per file it processes.
    const int rerun = c.Mode == TPreviewMode::pmAllFiles ? static_cast<int>(files.size()) : 1;
    // The cancelled run arrived once. With two files the repeated full run adds 2, which makes 3;
    // the other two modes add 1, which makes 2.
    EXPECT_EQ(FGate.Entered(), 1 + rerun) << "one more run after the cancelled one";
    EXPECT_GT((FStates.*c.Cause).GetExecuted(), 0);
    switch (c.Mode) {
    case TPreviewMode::pmFreeText:
        // The result field already held "typed" before the run. That must not be taken for a
        // finished preview.
        EXPECT_EQ(FManager.FSourceInfo.PreviewText, u"TYPED")
            << "the typed text is not its own result";
        ASSERT_FALSE(FWindow.Shown.empty());
        EXPECT_EQ(FWindow.Shown.back().PreviewText, u"TYPED");
        break;
    case TPreviewMode::pmSelectedFile:
        EXPECT_EQ(files[0]->PreviewText, u"ONE");
        ASSERT_FALSE(FWindow.Shown.empty());
        EXPECT_EQ(FWindow.Shown.back().PreviewText, u"ONE") << "the view is not left empty";
        break;
    case TPreviewMode::pmAllFiles:
        for (const TSourceInfo* file : files)
            EXPECT_TRUE(file->Changed) << "every file gets its figures";
        EXPECT_EQ(FPreview->Progress(), u"2 / 2");
        // The cancelled run sends no end message; the single one comes from the repeated run.
        EXPECT_EQ(FMessages.CountOf(jobs::msgPreviewThreadEnded), 1);
        break;
    }
}

// Each of the three modes is paired with both causes. The names become parts of test names, so
// they have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Preview, CancelledByOtherWork,
    ::testing::Values(TCancelledByOtherWork{"SelectedFileByDelItems", TPreviewMode::pmSelectedFile,
                                            &jobs::TActionStates::FDelItems},
                      TCancelledByOtherWork{"SelectedFileByFileCheck", TPreviewMode::pmSelectedFile,
                                            &jobs::TActionStates::FCheckFileParameters},
                      TCancelledByOtherWork{"FreeTextByFileCheck", TPreviewMode::pmFreeText,
                                            &jobs::TActionStates::FCheckFileParameters},
                      TCancelledByOtherWork{"FreeTextByDelItems", TPreviewMode::pmFreeText,
                                            &jobs::TActionStates::FDelItems},
                      TCancelledByOtherWork{"FullPreviewByDelItems", TPreviewMode::pmAllFiles,
                                            &jobs::TActionStates::FDelItems},
                      TCancelledByOtherWork{"FullPreviewByFileCheck", TPreviewMode::pmAllFiles,
                                            &jobs::TActionStates::FCheckFileParameters}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(PreviewTest, ACancelledRunOfAnotherModeIsNotRequestedAgain) {
    TSourceInfo& entry = Source("a.txt", "one");
    Select(entry);
    FPreview->SetPreviewState(TPreviewStateType::pstInactive);
    AddText("gate");
    FPreview->UpdateSelected();
    RunUntilGateEntered(1);

    // The user switches to free text while files are removed.
    FManager.SetUserDefinedMode(TProcessingMode::procFreeText);
    // The mode changes before the cancel, so when the removal is done the cancelled file run no
    // longer fits the mode and has to be forgotten. Free text has not been asked for either, hence
    // no second arrival at the gate.
    FStates.FDelItems.MarkAsPlanned();
    FLoop.Advance(jobs::TActionHandler::BusyInterval);
    ASSERT_TRUE(FStates.IsCanceled());
    FGate.Open();
    RunUntilIdle();

    EXPECT_EQ(FGate.Entered(), 1) << "no preview of a file in free-text mode";
    EXPECT_FALSE(FStates.FCalculateSelPreview.GetNeedsUpdate());
}

// --- Planning --------------------------------------------------------------------

TEST_F(PreviewTest, PlansTheJobsOfTheModeAndState) {
    struct TCase {
        const char* Name;
        bool WithFile;
        TProcessingMode Chosen;
        TPreviewStateType State;
        bool Selected; ///< UpdateSelected instead of Update
        bool Sel, Full, Text;
    };
    using enum TProcessingMode;
    using enum TPreviewStateType;
    // The mode decides first: free text, whether chosen or forced by an empty file list, plans the
    // text job alone, even when only the selection was to be updated. In batch mode the full
    // preview is added by Update while the state is active, but not by UpdateSelected.
    const TCase cases[] = {
        {"batch, full preview on", true, procBatch, pstActive, false, true, true, false},
        {"batch, full preview off", true, procBatch, pstInactive, false, true, false, false},
        {"free text chosen", true, procFreeText, pstActive, false, false, false, true},
        {"no files means free text", false, procBatch, pstActive, false, false, false, true},
        {"selection in batch mode", true, procBatch, pstActive, true, true, false, false},
        {"selection in free-text mode", true, procFreeText, pstActive, true, false, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets its own states, handler, manager and preview, so plans from one case
        // cannot show up in the next. No timer is started for this handler; only the planning is
        // looked at, which is why an empty environment will do.
        jobs::TActionStates states;
        jobs::TActionHandler handler{states, FLoop, FShutdown};
        sources::TSources sources{FRoot, FSorting};
        if (c.WithFile) {
            TTempFolder::WriteFile(FTemp / "a.txt", "x");
            FRoot.AddFile(PathToText(FTemp / "a.txt"));
        }
        sources.UpdateList();
        actions::TProcessingManager manager{states, handler, FMessenger, sources};
        manager.SetUserDefinedMode(c.Chosen);
        TPreview preview{states, handler, FLoop, FMessenger, &FActions, sources, manager, {}};
        preview.SetPreviewState(c.State);
        // Read after SetPreviewState, because a change of state can plan the full preview by
        // itself. Only what the update adds is to be counted.
        const std::int64_t fullBefore = states.FCalculateFullPreview.GetPlanned();
        if (c.Selected)
            preview.UpdateSelected();
        else
            preview.Update();
        EXPECT_EQ(states.FCalculateSelPreview.GetNeedsUpdate(), c.Sel);
        EXPECT_EQ(states.FCalculateFullPreview.GetPlanned() != fullBefore, c.Full);
        EXPECT_EQ(states.FCalculateTextPreview.GetNeedsUpdate(), c.Text);
        // The lists are emptied before the root they were filled from is cleared. The root is
        // shared by the cases, so a file left in it would spoil the case without files.
        sources.ClearLists();
        FRoot.Clear();
    }
}

TEST_F(PreviewTest, OutputWindowSuspendsTheFullPreviewUntilItCloses) {
    Source("a.txt", "x");
    const auto planned = [this] {
        return std::pair(FStates.FCalculateSelPreview.GetPlanned(),
                         FStates.FCalculateFullPreview.GetPlanned());
    };
    const auto before = planned();

    // The messages take effect within the call, so the state can be checked without a tick.
    FMessenger.InformReceivers(jobs::msgOutputOrRestoreShown);
    EXPECT_EQ(FPreview->PreviewState(), TPreviewStateType::pstInactive);
    EXPECT_EQ(planned(), before) << "suspending plans nothing";
    // An update is still accepted while suspended, but it must leave out the full preview.
    FPreview->Update();
    EXPECT_EQ(FStates.FCalculateFullPreview.GetPlanned(), before.second)
        << "no full preview while suspended";

    FLoop.Advance(5);
    FMessenger.InformReceivers(jobs::msgOutputOrRestoreClosed);
    EXPECT_EQ(FPreview->PreviewState(), TPreviewStateType::pstActive);
    EXPECT_GT(FStates.FCalculateFullPreview.GetPlanned(), before.second);
    EXPECT_GT(FStates.FCalculateSelPreview.GetPlanned(), before.first);
}

TEST_F(PreviewTest, SuspendedWhileSwitchedOffStaysOff) {
    Source("a.txt", "x");
    FPreview->SetPreviewState(TPreviewStateType::pstInactive);
    const std::int64_t full = FStates.FCalculateFullPreview.GetPlanned();
    FLoop.Advance(5);
    FPreview->SetPreviewState(TPreviewStateType::pstInactive);
    EXPECT_EQ(FStates.FCalculateFullPreview.GetPlanned(), full) << "no change, nothing planned";

    // The saved state is the inactive one, so restoring must not switch the preview on or plan
    // anything.
    FPreview->SavePreviewState();
    FPreview->RestorePreviewState();
    EXPECT_EQ(FPreview->PreviewState(), TPreviewStateType::pstInactive);
    EXPECT_EQ(FStates.FCalculateFullPreview.GetPlanned(), full);
}

TEST(ShortenForDisplay, NeverEndsInHalfASurrogatePair) {
    // U+1F600 takes two UTF-16 units. The first falls on the last place within the limit and the
    // second just outside it, so a plain cut would keep half a character. The result is therefore
    // one unit shorter than the limit.
    String text(kMaxDisplayedChars - 1, u'a');
    text += u"\U0001F600tail";
    const String shown = ShortenForDisplay(text);
    EXPECT_EQ(shown, String(kMaxDisplayedChars - 1, u'a'));
}

} // namespace
} // namespace morvane::app::preview
