/*
 * Drives the preview presenter with two in-memory editors in place of the window's and a real data
 * module on a hand-run main loop. Text or scrolling enters through the fake editors, settings
 * through a changed field followed by its message; the presenter then writes to the editors, the
 * settings or the label callbacks, where the tests read the outcome. Work booked as jobs shows
 * only after the loop has run until idle, while messages, scrolling and ShowResult are checked
 * right after the call. The scrolling tests share one prepared pair of texts in which the line
 * numbers of the two sides differ.
 */
#include "app/preview/PreviewPresenter.h"

#include "rtl/strings/Unicode.h"
#include "support/DataModuleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace morvane::app::preview {
namespace {

using actions::TProcessingMode;
namespace fs = std::filesystem;
using morvane::testing::TTempFolder;

/// An editor as plain text: it tells of scrolling at once, as the window's
/// editor does, and counts how its text was set.
class TFakeEditor final : public IPreviewEditor {
public:
    String Text() const override { return FText; }
    // Counts even an assignment of the same text, so a needless one shows in Assigned. The text is
    // stored before the view goes to the top, and that reports a scroll only if the view was not
    // there already.
    void SetText(StringView AText) override {
        FText = String(AText);
        ++Assigned;
        SetFirstVisibleLine(0);
    }
    void Repaint() override { ++Repainted; }
    void SetReadOnly(bool AReadOnly) override { ReadOnly = AReadOnly; }
    void SetBackground(std::uint32_t AColour) override { Background = AColour; }
    std::int32_t LineCount() const override { return EditorLineCount(FText); }
    std::int32_t FirstVisibleLine() const override { return FTop; }
    // Clamps to the lines there are; an empty text counts as one line, so the range is never
    // empty. An unchanged line is not reported, which ends the exchange when two coupled editors
    // set each other. FTop is stored before the callback because the fixture's callbacks read it
    // back through FirstVisibleLine.
    void SetFirstVisibleLine(std::int32_t ALine) override {
        const std::int32_t line = std::clamp(ALine, 0, LineCount() - 1);
        if (line == FTop)
            return;
        FTop = line;
        if (OnScrolled)
            OnScrolled();
    }
    void ResetHorizontalRange() override { ++RangeResets; }
    void SetLineMarks(const std::vector<TLineMarkAt>& AMarks) override { Marks = AMarks; }
    void SetFontSize(int APoints) override { FontSize = APoints; }
    bool LineEndsShown() const override { return LineEnds; }
    void SetLineEndsShown(bool AShown) override { LineEnds = AShown; }
    bool WhiteSpaceShown() const override { return WhiteSpace; }
    void SetWhiteSpaceShown(bool AShown) override { WhiteSpace = AShown; }

    /// The user typed: the text changes, the view does not move.
    void Type(StringView AText) { FText = String(AText); }

    std::function<void()> OnScrolled;
    int Assigned = 0;
    int Repainted = 0;
    int RangeResets = 0;
    bool ReadOnly = false;
    std::uint32_t Background = 0;
    std::vector<TLineMarkAt> Marks;
    int FontSize = 0;
    bool LineEnds = false;
    bool WhiteSpace = false;

private:
    String FText;
    std::int32_t FTop = 0;
};

String Lines(int AFrom, int ATo) {
    String text;
    for (int i = AFrom; i < ATo; ++i)
        text += u"line " + rtl::strings::FromUtf8(std::to_string(i)) + u"\n";
    return text;
}

// The order of the members matters: the presenter takes the data module and both editors, so they
// are declared before it and outlive it.
class PreviewPresenter : public ::testing::Test {
protected:
    PreviewPresenter()
        : FData(FLoop, morvane::testing::TestDataModuleSetup(FTemp)),
          FOtherWindows(FData.States, FData.Handler,
                        {&FData.States.FClearFileLv, &FData.States.FFillFileLv,
                         &FData.States.FClearFilteredLv, &FData.States.FFillFilteredLv,
                         &FData.States.FUpdateDescrControls}),
          FPresenter({FData.States, FData.Handler, FData.Messenger, *FData.Preview,
                      FData.Processing, FData.Sources(), FData.Settings, FData.ActionList},
                     FOriginal, FEdited, Labels()) {
        // Both editors are wired before SetUp, so that a scroll caused there is reported as well.
        // Each callback passes the line the editor really reached, after clamping.
        FOriginal.OnScrolled = [this] {
            FPresenter.OnScrolled(TEditCtrlType::ectOriginal, FOriginal.FirstVisibleLine());
        };
        FEdited.OnScrolled = [this] {
            FPresenter.OnScrolled(TEditCtrlType::ectPreview, FEdited.FirstVisibleLine());
        };
        FPresenter.SetUp();
        FData.Handler.StartTimer();
    }

    // Runs while the presenter is being initialised, before FHeaders and FLimitMessages exist. The
    // callbacks therefore only capture this and must not be called until the fixture is built.
    TPreviewLabels Labels() {
        TPreviewLabels labels;
        labels.Headers = [this](const String& AOriginal, const String& APreview) {
            FHeaders = {AOriginal, APreview};
        };
        labels.FreeTextLimit = [this] { ++FLimitMessages; };
        return labels;
    }

    /// The free text as the user typed it, and the free-text preview run.
    void TypeFreeText(StringView AText) {
        // Type instead of SetText, so that Assigned counts only what the presenter assigns. A
        // failed assertion here leaves this helper but not the calling test.
        FOriginal.Type(AText);
        FPresenter.OnSourceEdited();
        ASSERT_TRUE(morvane::testing::RunUntilIdle(FLoop, FData.States, FData.Handler));
    }

    // Declared first, so the language is set before the data module and the presenter are built;
    // the German header expected below depends on it.
    morvane::testing::TScopedEnv FLocale{"LC_ALL", "de_DE.UTF-8"};
    TTempFolder FTemp;
    jobs::TManualMainLoop FLoop;
    data::TDataModule FData;
    jobs::TCompletedJobs FOtherWindows;
    TFakeEditor FOriginal;
    TFakeEditor FEdited;
    TPreviewPresenter FPresenter;
    std::pair<String, String> FHeaders;
    int FLimitMessages = 0;
};

TEST_F(PreviewPresenter, FreeTextIsShownWithoutAssigningWhatTheUserTyped) {
    ASSERT_EQ(FData.Processing.Mode(), TProcessingMode::procFreeText); // no files
    EXPECT_FALSE(FOriginal.ReadOnly);
    EXPECT_TRUE(FEdited.ReadOnly);
    EXPECT_EQ(FEdited.Background, colours::kReadOnlyBackground);
    EXPECT_EQ(FOriginal.Background, colours::kWritableBackground);

    TypeFreeText(u"a\nb\n");
    EXPECT_EQ(FOriginal.Text(), u"a\nb\n");
    // Counted since the editor was built, so the presenter's SetUp assigned nothing either.
    EXPECT_EQ(FOriginal.Assigned, 0) << "an equal text keeps the caret: it is only repainted";
    EXPECT_GT(FOriginal.Repainted, 0);
    EXPECT_EQ(FEdited.Text(), u"a\nb\n");
    // The header counts two lines for "a\nb\n", while the editor's own count is three with the
    // empty line behind the last break.
    EXPECT_EQ(FHeaders.first, u"Original (2 Zeilen)");
}

TEST_F(PreviewPresenter, FreeTextBeyondItsLimitsIsEmptiedWithAMessage) {
    // A valid text first, so that the empty views below show a text being removed and not one that
    // never arrived.
    TypeFreeText(u"short");
    String tooLong;
    for (int i = 0; i < 5000; ++i)
        tooLong += u"x\r\n"; // 5001 lines in the editor
    // 5000 breaks make 15,000 characters, far below the character limit: the number of lines alone
    // decides.
    TypeFreeText(tooLong);
    EXPECT_EQ(FLimitMessages, 1);
    EXPECT_TRUE(FData.Processing.FSourceInfo.OriginalText.empty());
    EXPECT_EQ(FOriginal.Text(), u"");
    EXPECT_EQ(FEdited.Text(), u"");
}

TEST_F(PreviewPresenter, InBatchModeTheSourceViewIsReadOnlyAndItsEditsAreNoFreeText) {
    TypeFreeText(u"free");
    const fs::path file = FTemp.Write("a.txt", "file text\n");
    const std::vector<String> paths{rtl::strings::FromUtf8(file.string())};
    // Adding a file is what switches the mode to batch, once the booked work has run.
    FData.SourceList().Planner().BookAddItems(paths);
    ASSERT_TRUE(morvane::testing::RunUntilIdle(FLoop, FData.States, FData.Handler));
    ASSERT_EQ(FData.Processing.Mode(), TProcessingMode::procBatch);
    EXPECT_TRUE(FOriginal.ReadOnly);
    EXPECT_EQ(FOriginal.Background, colours::kReadOnlyBackground);

    // The fake does not enforce ReadOnly, so the text does change and only the presenter can keep
    // it out of the free text.
    FOriginal.Type(u"typed into a file's view");
    FPresenter.OnSourceEdited();
    EXPECT_EQ(FData.Processing.FSourceInfo.OriginalText, u"free");
}

TEST_F(PreviewPresenter, BatchModeWithoutASelectedFileEmptiesBothViewsAndKeepsTheHeaders) {
    TypeFreeText(u"free");
    // Copied before the file is added, as the callback overwrites FHeaders with each call.
    const std::pair<String, String> headers = FHeaders;
    const fs::path file = FTemp.Write("a.txt", "file text\n");
    const std::vector<String> paths{rtl::strings::FromUtf8(file.string())};
    FData.SourceList().Planner().BookAddItems(paths);
    ASSERT_TRUE(morvane::testing::RunUntilIdle(FLoop, FData.States, FData.Handler));
    FPresenter.ShowResult();
    EXPECT_EQ(FOriginal.Text(), u"");
    EXPECT_EQ(FEdited.Text(), u"");
    EXPECT_TRUE(FOriginal.Marks.empty());
    EXPECT_EQ(FHeaders, headers);
}

/// Source lines 10 to 19 are gone in the result.
class PreviewPresenterScrolling : public PreviewPresenter {
protected:
    // The order counts: the run behind TypeFreeText fills PreviewText itself, so the shortened
    // result is put in afterwards and shown directly, without another run. From then on source
    // line n, for n of 20 or more, is result line n - 10.
    void SetUp() override {
        TypeFreeText(Lines(0, 100));
        // What a run of an action dropping lines 10 to 19 leaves.
        FData.Processing.FSourceInfo.PreviewText = Lines(0, 10) + Lines(20, 100);
        FPresenter.ShowResult();
        ASSERT_EQ(FEdited.Text(), Lines(0, 10) + Lines(20, 100));
    }
};

TEST_F(PreviewPresenterScrolling, TheFollowerNeverScrollsTheLeaderBack) {
    // Source 50 is result 40, and 40 maps back to 50 exactly. This pair alone would not reveal a
    // follower that moves its leader; the scroll into the dropped block does.
    FOriginal.SetFirstVisibleLine(50);
    EXPECT_EQ(FEdited.FirstVisibleLine(), 40);
    EXPECT_EQ(FOriginal.FirstVisibleLine(), 50);

    FEdited.SetFirstVisibleLine(30);
    EXPECT_EQ(FOriginal.FirstVisibleLine(), 40);

    // Inside the dropped block: result line 5 would map back to source 5.
    FOriginal.SetFirstVisibleLine(15);
    EXPECT_EQ(FEdited.FirstVisibleLine(), 5);
    EXPECT_EQ(FOriginal.FirstVisibleLine(), 15);
}

TEST_F(PreviewPresenterScrolling, WithScrollingInStepOffOnlyAFindMatchMovesTheOtherView) {
    // The setting is written first, since the message carries no value.
    FData.Settings.VSyncScrolling = false;
    FData.Messenger.InformReceivers(jobs::msgSyncScrollingToggled);
    FEdited.SetFirstVisibleLine(60);
    EXPECT_EQ(FOriginal.FirstVisibleLine(), 0);
    // The match message moves the other view by the line the sending view stands on: result 60
    // gives source 70. With the coupling off, the later scroll of the source to 80 leaves the
    // result at 60 until its own message brings it to 70.
    FData.Messenger.InformReceivers(jobs::msgPreviewMatchSelected);
    EXPECT_EQ(FOriginal.FirstVisibleLine(), 70);
    FOriginal.SetFirstVisibleLine(80);
    FData.Messenger.InformReceivers(jobs::msgOriginalMatchSelected);
    EXPECT_EQ(FEdited.FirstVisibleLine(), 70);
}

TEST_F(PreviewPresenterScrolling, TheJumpToTheFirstChangeWhenSwitchedOn) {
    FOriginal.SetFirstVisibleLine(80);
    FData.Settings.JumpToFirstChange = true;
    FData.Messenger.InformReceivers(jobs::msgJumpToFirstChangeToggled);
    EXPECT_EQ(FOriginal.FirstVisibleLine(), 9);
    EXPECT_EQ(FEdited.FirstVisibleLine(), 9);

    FOriginal.SetFirstVisibleLine(80);
    FData.Settings.JumpToFirstChange = false;
    FData.Messenger.InformReceivers(jobs::msgJumpToFirstChangeToggled);
    EXPECT_EQ(FOriginal.FirstVisibleLine(), 80);
}

TEST_F(PreviewPresenter, LineEndsAndWhiteSpaceFlipTogetherByTheSourceView) {
    // If each editor flipped its own state, this one would now go off while the source goes on.
    FEdited.LineEnds = true; // out of step: the source decides
    FData.Messenger.InformReceivers(jobs::msgShowLineEndsToggled);
    EXPECT_TRUE(FOriginal.LineEnds);
    EXPECT_TRUE(FEdited.LineEnds);
    FData.Messenger.InformReceivers(jobs::msgShowLineEndsToggled);
    EXPECT_FALSE(FOriginal.LineEnds);
    EXPECT_FALSE(FEdited.LineEnds);
    FData.Messenger.InformReceivers(jobs::msgShowWhiteSpaceToggled);
    EXPECT_TRUE(FOriginal.WhiteSpace);
    EXPECT_TRUE(FEdited.WhiteSpace);
}

TEST_F(PreviewPresenter, SettingsLoadedGiveBothEditorsTheFontSizeAndZoomKeepsThemTogether) {
    FData.Settings.EditorFontSize = 14;
    FData.Messenger.InformReceivers(jobs::msgSettingsLoaded);
    EXPECT_EQ(FOriginal.FontSize, 14);
    EXPECT_EQ(FEdited.FontSize, 14);
    // False zooms out: one point less, stored in the settings and given to both editors.
    FPresenter.Zoom(false);
    EXPECT_EQ(FData.Settings.EditorFontSize, 13);
    EXPECT_EQ(FOriginal.FontSize, 13);
    EXPECT_EQ(FEdited.FontSize, 13);
}

TEST_F(PreviewPresenter, AChangedDescriptionIsStoredAndMarksTheListChanged) {
    // Cleared first, so that the flag can only come from the call below.
    FData.ActionList.FChanged = false;
    FPresenter.ChangeDescription(u"What it does");
    EXPECT_EQ(FData.ActionList.FProfileInfoText, u"What it does");
    EXPECT_TRUE(FData.ActionList.FChanged);
}

} // namespace
} // namespace morvane::app::preview
