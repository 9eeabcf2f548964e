/*
 * Checks the rules of the preview window that need no window: plain functions get a text, a mode
 * or a diff and return a count, a decision or line marks. Most cases sit at a limit or differ from
 * a neighbour in one input, so that a failure points at one rule. For the marks a TDiffManager
 * first compares two texts, then each side is asked for its own marks with its editor's line
 * count.
 */
#include "app/preview/PreviewWindow.h"

#include "app/shared/Translation.h"
#include "rtl/strings/Unicode.h"

#include <gtest/gtest.h>

#include <string>

namespace morvane::app::preview {
namespace {

using actions::TProcessingMode;

// "\r\n" is one break, but "\r" and "\n" on their own are one each. So "\r\r\n\n" splits into
// "\r", "\r\n" and "\n": three breaks, four lines, where counting characters would give five.
TEST(EditorLineCount, CountsEveryKindOfBreakAndTheLineBehindTheLast) {
    const struct {
        StringView Text;
        std::int32_t Lines;
    } cases[] = {
        {u"", 1},        {u"a", 1},    {u"a\r\n", 2},      {u"a\r\nb", 2},
        {u"a\rb\nc", 3}, {u"\n\n", 3}, {u"a\n\r\nb\r", 4}, {u"\r\r\n\n", 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EditorLineCount(c.Text), c.Lines) << rtl::strings::ToUtf8(c.Text);
}

// Gives one editor line more than ABreaks, as the empty line behind the last break counts.
String LinesOf(int ABreaks) {
    String text;
    for (int i = 0; i < ABreaks; ++i)
        text += u"x\n";
    return text;
}

TEST(FreeTextLimits, HoldUpTo5000LinesAndTwoMillionCharacters) {
    EXPECT_TRUE(IsWithinFreeTextLimits(LinesOf(4999)));  // 5000 lines with the last, empty one
    EXPECT_FALSE(IsWithinFreeTextLimits(LinesOf(5000))); // 5001
    // A single line without breaks, so only the number of characters can decide; the texts above
    // stay below 10,001 characters and test the lines alone.
    EXPECT_TRUE(IsWithinFreeTextLimits(String(2'000'000, u'a')));
    EXPECT_FALSE(IsWithinFreeTextLimits(String(2'000'001, u'a')));
}

// The steps from 71 and 7 still reach the limits; at a limit the size comes back unchanged.
TEST(Zoom, StaysBetweenSixAnd72Points) {
    EXPECT_EQ(ZoomedIn(9), 10);
    EXPECT_EQ(ZoomedIn(71), 72);
    EXPECT_EQ(ZoomedIn(72), 72);
    EXPECT_EQ(ZoomedOut(9), 8);
    EXPECT_EQ(ZoomedOut(7), 6);
    EXPECT_EQ(ZoomedOut(6), 6);
}

TEST(EditCommands, FollowTheSelectionTheTextAndTheMode) {
    using enum TEditCtrlType;
    using enum TProcessingMode;
    // The first two rows differ only in the mode: batch takes away cut and paste but leaves copy
    // and select all. An empty source still accepts a paste in free text, while the result view
    // accepts none even there.
    const struct {
        TEditCtrlType Editor;
        bool Selection;
        bool Empty;
        TProcessingMode Mode;
        TEditCommands Expected; // cut, copy, paste, select all
    } cases[] = {
        {ectOriginal, true, false, procFreeText, {true, true, true, true}},
        {ectOriginal, true, false, procBatch, {false, true, false, true}},
        {ectOriginal, false, false, procFreeText, {false, false, true, true}},
        {ectOriginal, false, true, procFreeText, {false, false, true, false}},
        {ectOriginal, false, true, procBatch, {false, false, false, false}},
        {ectPreview, true, false, procFreeText, {false, true, false, true}},
        {ectPreview, false, true, procFreeText, {false, false, false, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EditCommandsOf(c.Editor, c.Selection, c.Empty, c.Mode), c.Expected)
            << rtl::EnumToName(c.Editor) << " selection " << c.Selection << " empty " << c.Empty
            << " " << rtl::EnumToName(c.Mode);
}

// Each mode has its own route without debug mode, yet both give the same refusal with it.
TEST(SaveRoute, DebugModeRefusesBeforeTheModeDecides) {
    using enum TSaveRoute;
    EXPECT_EQ(SaveRouteOf(true, TProcessingMode::procBatch), srRefuseInDebugMode);
    EXPECT_EQ(SaveRouteOf(true, TProcessingMode::procFreeText), srRefuseInDebugMode);
    EXPECT_EQ(SaveRouteOf(false, TProcessingMode::procBatch), srOutputDialog);
    EXPECT_EQ(SaveRouteOf(false, TProcessingMode::procFreeText), srSaveFreeText);
}

TEST(FileLabel, ShowsOnlyASelectedFileInBatchMode) {
    EXPECT_EQ(FileLabelOf(TProcessingMode::procBatch, true, u"a.txt"),
              String(u"Angezeigte Datei: a.txt"));
    // No label is an absent value, not an empty string. In the second case the selection flag is
    // set, so the mode alone suppresses the label.
    EXPECT_FALSE(FileLabelOf(TProcessingMode::procBatch, false, u""));
    EXPECT_FALSE(FileLabelOf(TProcessingMode::procFreeText, true, u""));
}

// Every line is different, so a diff can match it to one place only; the equal lines of LinesOf
// would leave that open.
String Numbered(int ACount) {
    String text;
    for (int i = 0; i < ACount; ++i)
        text += u"line " + rtl::strings::FromUtf8(std::to_string(i)) + u"\n";
    return text;
}

TEST(LineMarks, ChangedLinesAndTheirNeighboursOnEachSide) {
    TDiffManager diff;
    diff.AssignTexts(u"a\nb\nc\nd\n", u"a\nx\ny\nc\nd\n");
    // Four breaks make five editor lines here and six on the edited side. One source line, b,
    // became two, x and y, so each side marks its own count of changed lines and one neighbour
    // above and below.
    EXPECT_EQ(LineMarksOf(diff.Original, 5),
              (std::vector<TLineMarkAt>{{0, TLineMark::lmSurrounding},
                                        {1, TLineMark::lmChanged},
                                        {2, TLineMark::lmSurrounding}}));
    EXPECT_EQ(LineMarksOf(diff.Edited, 6),
              (std::vector<TLineMarkAt>{{0, TLineMark::lmSurrounding},
                                        {1, TLineMark::lmChanged},
                                        {2, TLineMark::lmChanged},
                                        {3, TLineMark::lmSurrounding}}));
}

TEST(LineMarks, APureInsertionMarksOnlyTheNeighboursInTheSource) {
    const String source = Numbered(10);
    String result = source;
    result.insert(7, u"new 1\nnew 2\n"); // after "line 0\n"
    TDiffManager diff;
    diff.AssignTexts(source, result);
    EXPECT_EQ(
        LineMarksOf(diff.Original, 11),
        (std::vector<TLineMarkAt>{{0, TLineMark::lmSurrounding}, {1, TLineMark::lmSurrounding}}));
    EXPECT_EQ(FirstChangeTopLine(diff), 0);
}

TEST(LineMarks, EqualTextsAndAFirstChangeAtTheTop) {
    TDiffManager diff;
    diff.AssignTexts(u"a\nb\n", u"a\nb\n");
    EXPECT_TRUE(LineMarksOf(diff.Original, 3).empty());
    EXPECT_TRUE(LineMarksOf(diff.Edited, 3).empty());
    EXPECT_EQ(FirstChangeTopLine(diff), 0);

    // The same manager is used again: each AssignTexts has to replace the outcome of the one
    // before.
    diff.AssignTexts(u"a\nb\n", u"z\nb\n");
    EXPECT_EQ(FirstChangeTopLine(diff), 0) << "the line before line 0 counts as 0";
    diff.AssignTexts(Numbered(50),
                     Numbered(30) + u"changed\n" + Numbered(50).substr(Numbered(31).size()));
    EXPECT_EQ(FirstChangeTopLine(diff), 29);
}

} // namespace
} // namespace morvane::app::preview
