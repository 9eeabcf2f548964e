/*
 * Compares pairs of short texts line by line and checks the figures and the German header texts
 * built from them. The comparison tests pass both texts to a TDiffManager through AssignTexts,
 * then read its Original and Edited sides: the marked lines, their neighbours and the map from a
 * line of one text to its place in the other. ContainsLine and SurroundsLine count lines from 1,
 * whereas List and GetNewLineIndex count from 0. The TDiffInfo tests need no comparison: they set
 * the counts directly and read the texts made from them.
 */
#include "app/preview/Diff.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvane::app::preview {
namespace {

TEST(DiffManager, EqualTextsGiveNothing) {
    TDiffManager manager;
    // A differing pair goes first, so that the equal pair after it shows that a second AssignTexts
    // on the same manager clears the changes found before.
    manager.AssignTexts(u"a\nb\n", u"x\n");
    ASSERT_TRUE(manager.HasChanges());
    manager.AssignTexts(u"a\nb\n", u"a\nb\n");
    EXPECT_FALSE(manager.HasChanges());
    EXPECT_EQ(manager.Count(), 0);
    EXPECT_EQ(manager.GetCurrentIndex(), 0);
    for (std::int32_t line = 0; line <= 3; ++line) {
        EXPECT_FALSE(manager.Original.ContainsLine(line));
        EXPECT_FALSE(manager.Original.SurroundsLine(line));
        EXPECT_EQ(manager.Edited.GetNewLineIndex(line), line);
    }
}

TEST(DiffManager, OneReplacedLine) {
    TDiffManager manager;
    manager.AssignTexts(u"a\nb\nc\n", u"a\nx\nc\n");
    for (TDiffOccurrences* side : {&manager.Original, &manager.Edited}) {
        EXPECT_EQ(side->GetCount(), 1);
        EXPECT_TRUE(side->ContainsLine(2)); // 1-based
        EXPECT_FALSE(side->ContainsLine(1));
        // The neighbours of a changed line surround it, but the changed line itself does not count
        // as surrounding.
        EXPECT_TRUE(side->SurroundsLine(1));
        EXPECT_TRUE(side->SurroundsLine(3));
        EXPECT_FALSE(side->SurroundsLine(2));
    }
    EXPECT_EQ(manager.List(), std::vector<std::int32_t>{1});
    EXPECT_EQ(manager.GetCurrentIndex(), 1);
}

TEST(DiffManager, BreakKindsCount) {
    TDiffManager manager;
    // The old last line gains a break, so it changes too.
    manager.AssignTexts(u"a\nb", u"a\nb\nc");
    EXPECT_TRUE(manager.Original.ContainsLine(2));
    EXPECT_FALSE(manager.Original.ContainsLine(1));
    // Both the line "b" with its new break and the added line "c" count on this side.
    EXPECT_EQ(manager.Edited.GetCount(), 2);

    // CR LF against LF: every line with a break differs.
    manager.AssignTexts(u"a\r\nb\r\nc", u"a\nb\nc");
    EXPECT_EQ(manager.Original.GetCount(), 2);
    EXPECT_FALSE(manager.Original.ContainsLine(3));
}

TEST(DiffManager, InsertedLinesShiftTheMap) {
    TDiffManager manager;
    manager.AssignTexts(u"0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n", u"0\nn\nm\n1\n2\n3\n4\n5\n6\n7\n8\n9\n");
    EXPECT_EQ(manager.Original.GetCount(), 0);
    EXPECT_TRUE(manager.Original.SurroundsLine(1));
    EXPECT_TRUE(manager.Original.SurroundsLine(2));
    EXPECT_FALSE(manager.Original.SurroundsLine(3));
    EXPECT_EQ(manager.Edited.GetCount(), 2);
    // The map of Edited leads from old to new: old entry 5 stands behind two inserted lines, 5 + 2
    // = 7. The map of Original leads back, from 7 to 5.
    EXPECT_EQ(manager.Edited.GetNewLineIndex(5), 7);
    EXPECT_EQ(manager.Edited.GetNewLineIndex(0), 0);
    EXPECT_EQ(manager.Original.GetNewLineIndex(7), 5);
    // Outside the map an index comes back unchanged.
    EXPECT_EQ(manager.Edited.GetNewLineIndex(10), 10);
    EXPECT_EQ(manager.Edited.GetNewLineIndex(-1), -1);
}

TEST(DiffManager, EntryZeroOfAMapNeverMoves) {
    TDiffManager manager;
    manager.AssignTexts(u"a\nb\n", u"x\ny\na\nb\n");
    // The old first line now stands at index 2, yet entry 0 still gives 0. Entry 1 takes the shift
    // of two lines and gives 3.
    EXPECT_EQ(manager.Edited.GetNewLineIndex(0), 0);
    EXPECT_EQ(manager.Edited.GetNewLineIndex(1), 3);
    EXPECT_EQ(manager.List(), std::vector<std::int32_t>{0});
}

TEST(DiffManager, EmptyLinesAlignByTheirPlaceInTheRun) {
    // Plain comparison pairs the single empty line of the result with the
    // second empty line of the source run; numbered runs pair it with the
    // first, so the map moves the lines after it by the one removed line.
    TDiffManager manager;
    manager.AssignTexts(u"a\n\n\nb\nc\n", u"a\n\nb\nc\n");
    EXPECT_EQ(manager.Original.GetCount(), 1);
    EXPECT_EQ(manager.Edited.GetNewLineIndex(1), 1);
    EXPECT_EQ(manager.Edited.GetNewLineIndex(3), 2);
    EXPECT_EQ(manager.Edited.GetNewLineIndex(4), 3);
    // Index 2 is the second empty line of the source, the one that was removed.
    EXPECT_EQ(manager.List(), std::vector<std::int32_t>{2});
}

TEST(DiffInfo, Headers) {
    struct Case {
        TDiffInfo info;
        String original;
        String preview;
    };
    const auto info = [](std::int32_t AOriginal, std::int32_t ANew, std::int32_t AShownOriginal,
                         std::int32_t AShownNew) {
        TDiffInfo result;
        result.OriginalLinesCount = AOriginal;
        result.NewLinesCount = ANew;
        result.DisplayedOriginalLinesCount = AShownOriginal;
        result.DisplayedNewLinesCount = AShownNew;
        return result;
    };
    for (const Case& c : {
             // The bracket holds new minus original count. It is left out when both are equal and
             // also when the original has no lines, as in the case 0 to 3. The slash form appears
             // when fewer lines are displayed than exist, and the difference still uses the full
             // counts: 6001 - 6000 = +1. A displayed count of -1 gives the plain form.
             Case{info(10, 12, 10, 12), u"Original (10 Zeilen)", u"Vorschau (12 Zeilen) [ +2 ]"},
             Case{info(10, 8, 10, 8), u"Original (10 Zeilen)", u"Vorschau (8 Zeilen) [ -2 ]"},
             Case{info(10, 10, 10, 10), u"Original (10 Zeilen)", u"Vorschau (10 Zeilen)"},
             Case{info(0, 3, 0, 3), u"Original (0 Zeilen)", u"Vorschau (3 Zeilen)"},
             Case{info(6000, 6001, 5000, 5000), u"Original (5000/6000 Zeilen)",
                  u"Vorschau (5000/6001 Zeilen) [ +1 ]"},
             Case{TDiffInfo{}, u"Original (0 Zeilen)", u"Vorschau (0 Zeilen)"},
             Case{info(4, 4, -1, -1), u"Original (4 Zeilen)", u"Vorschau (4 Zeilen)"},
         }) {
        EXPECT_EQ(c.info.OriginalHeader(), c.original);
        EXPECT_EQ(c.info.PreviewHeader(), c.preview);
    }
}

TEST(DiffInfo, ChangeTexts) {
    TDiffInfo info;
    info.OriginalLinesCount = 10;
    info.OriginalCharsCount = 100;
    struct Case {
        std::int32_t lines;
        std::int32_t chars;
        String linesText;
        String charsText;
    };
    for (const Case& c : {Case{12, 90, u"+2 Zeilen", u"-10 Zeichen"},
                          Case{10, 100, u"+/- 0 Zeilen", u"+/- 0 Zeichen"},
                          Case{7, 101, u"-3 Zeilen", u"+1 Zeichen"}}) {
        info.NewLinesCount = c.lines;
        info.NewCharsCount = c.chars;
        EXPECT_EQ(info.ChangedLinesText(true), c.linesText);
        EXPECT_EQ(info.ChangedCharsText(true), c.charsText);
        // With false the texts report zero, although the counts set above differ.
        EXPECT_EQ(info.ChangedLinesText(false), u"+/- 0 Zeilen");
        EXPECT_EQ(info.ChangedCharsText(false), u"+/- 0 Zeichen");
    }
    // A first argument of false wins over the second.
    EXPECT_EQ(TDiffInfo::ChangeStateText(false, true), u"n.v.");
    EXPECT_EQ(TDiffInfo::ChangeStateText(true, true), u"ja");
    EXPECT_EQ(TDiffInfo::ChangeStateText(true, false), u"nein");

    info.ChangedLines = 3;
    info.Reset();
    EXPECT_EQ(info.ChangedLines, 0);
    // Reset puts the displayed counts to -1 and not to 0, since 0 is a valid displayed count.
    EXPECT_EQ(info.DisplayedOriginalLinesCount, -1);
    EXPECT_EQ(info.DisplayedNewLinesCount, -1);
}

TEST(DiffInfo, ChangedLinesCountOnlyTheFirstText) {
    using rtl::strings::TDifference;
    const std::vector<TDifference> diffs = {{{1, 3}, {1, 1}}, {{5, 5}, {3, 9}}, {{7, 8}, {10, 12}}};
    // The ranges are half-open, so the first text gives 2 + 0 + 1 = 3. The ranges of the second
    // text, 0, 6 and 2 lines long, do not enter the sum.
    EXPECT_EQ(ChangedLineCount(diffs), 3);
}

} // namespace
} // namespace morvane::app::preview
