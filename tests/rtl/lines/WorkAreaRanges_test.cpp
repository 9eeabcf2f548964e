/*
 * Checks how a begin marker and an end marker pick line ranges out of a text. BlocksBetween
 * describes the area, MakeWorkAreaRanges turns it into a range source, and the tests read that
 * source through TRangeInfo or directly.
 */
#include "rtl/lines/WorkAreaRanges.h"

#include <gtest/gtest.h>

namespace morvane::rtl::lines {
namespace {

using text::TWorkAreaRepetition;
using text::TWorkAreaRestriction;

text::TWorkAreaInfo BlocksBetween(strings::StringView AStart, strings::StringView AEnd,
                                  TWorkAreaRepetition ARepetition) {
    text::TWorkAreaInfo area;
    area.BeginInfo.Restriction = TWorkAreaRestriction::warLineContains;
    area.BeginInfo.Value = String(AStart);
    area.EndInfo.Restriction = TWorkAreaRestriction::warLineContains;
    area.EndInfo.Value = String(AEnd);
    area.EndInfo.OcrType = strings::TOccurrenceType::octIndexFromStart;
    area.EndInfo.AdjustmentInfo.Value = 0;
    area.Repetition = ARepetition;
    return area;
}

TEST(WorkAreaRanges, LineSelectionByTextUsesTheWorkArea) {
    // Line numbers count from 0 and both marker lines belong to a block, so the two blocks are 1
    // to 3 and 5 to 6.
    const TLines lines(u"a\nB\nx\nE\ny\nB\nE\nz");
    TRangeInfo all;
    all.AreaInfo = MakeWorkAreaRanges(BlocksBetween(u"B", u"E", TWorkAreaRepetition::warAll));
    EXPECT_EQ(all.GetLineNumbers(TLineSelectionKind::lskRangeText, lines),
              (TLineNumberList{1, 2, 3, 5, 6}));

    TRangeInfo first;
    first.AreaInfo = MakeWorkAreaRanges(BlocksBetween(u"B", u"E", TWorkAreaRepetition::warNone));
    EXPECT_EQ(first.GetLineNumbers(TLineSelectionKind::lskRangeText, lines),
              (TLineNumberList{1, 2, 3}));
    EXPECT_FALSE(first.AreaInfo->HasRepetition());
    EXPECT_TRUE(all.AreaInfo->HasRepetition());
}

TEST(WorkAreaRanges, KeepsItsOwnCopyOfTheArea) {
    text::TWorkAreaInfo area = BlocksBetween(u"B", u"E", TWorkAreaRepetition::warNone);
    const auto ranges = MakeWorkAreaRanges(area);
    // Neither text contains q, so ranges that still looked at the caller's area would miss the
    // block expected at 0 to 1.
    area.BeginInfo.Value = u"q";
    const TLines lines(u"B\nE");
    EXPECT_EQ(ranges->GetRange(lines), (TRange{0, 1}));
    const TLines none(u"x\ny");
    // Without a match the single query yields kNoRange and the list query an empty list.
    EXPECT_EQ(ranges->GetRange(none), kNoRange);
    EXPECT_TRUE(ranges->GetRanges(none).empty());
}

} // namespace
} // namespace morvane::rtl::lines
