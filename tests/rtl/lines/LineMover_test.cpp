/*
 * Checks moving a block of lines to another place in the same text. A setup names the block
 * through MoveInfo and the target through MoveToInfo, and one table runs such pairs on plain texts
 * while a second runs them under a filter that hides lines. A block or target that is not valid
 * leaves the text unchanged. Moving also has to repair breaks, since a text must end with or
 * without one as before, and it has to leave hidden lines behind, because only visible lines
 * travel.
 */
#include "rtl/lines/LineMover.h"

#include "support/LineModelProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace morvane::rtl::lines {
namespace {

using enum strings::TOccurrenceType;
using enum strings::TRelativePosition;
using enum TLineMoveOperation;
using enum TLineMoveToOperation;
using morvane::testing::LevelsConsistent;
using morvane::testing::LineContains;
using morvane::testing::RunUnderFilters;
using morvane::testing::TFixedWorkArea;

using TSetup = std::function<void(TLineMover&)>;

/// Settings of the block and of the target, combined.
TSetup Both(TSetup ABlock, TSetup ATarget) {
    // The order does not matter: the block helpers write only MoveInfo and the target helpers only
    // MoveToInfo.
    return [=](TLineMover& AMover) {
        ABlock(AMover);
        ATarget(AMover);
    };
}

TSetup Line(std::int32_t ANumber, strings::TOccurrenceType AType = octIndexFromStart) {
    return [=](TLineMover& AMover) {
        AMover.MoveInfo.MoveOperation = lmoMoveLine;
        AMover.MoveInfo.PosInfo = {AType, ANumber};
    };
}

TSetup Lines(TLinePositionsInfo APositions) {
    return [=](TLineMover& AMover) {
        AMover.MoveInfo.MoveOperation = lmoMoveLineRangeNumbers;
        AMover.MoveInfo.PositionsInfo = APositions;
    };
}

TSetup FirstLines(std::int32_t ACount) {
    return Lines({{octIndexFromStart, ACount}, {}, repUntil});
}

TSetup Area(TRange ARange) {
    return [=](TLineMover& AMover) {
        AMover.MoveInfo.MoveOperation = lmoMoveLineRangeArea;
        AMover.MoveInfo.AreaInfo =
            std::make_unique<TFixedWorkArea>(std::vector<TRange>{ARange}, false);
    };
}

TSetup ToLine(std::int32_t ANumber, strings::TOccurrenceType AType = octIndexFromStart) {
    return [=](TLineMover& AMover) {
        AMover.MoveToInfo.MoveToOperation = lmtoMoveToLineNumber;
        AMover.MoveToInfo.PosInfo = {AType, ANumber};
    };
}

TSetup Shift(TLineMoveToOperation AOperation, std::int32_t AValue) {
    return [=](TLineMover& AMover) {
        AMover.MoveToInfo.MoveToOperation = AOperation;
        AMover.MoveToInfo.ShiftValue = AValue;
    };
}

// A move has one target, so with the default octAll the first matching line is used. With x1, a,
// x2, b the block goes to x1, while {octIndexFromEnd, 1} picks x2.
TSetup ByFilter(TLineMoveToOperation AOperation, String AValue,
                strings::TOccurenceInfo AOcr = {octAll, 0}) {
    return [=](TLineMover& AMover) {
        AMover.MoveToInfo.MoveToOperation = AOperation;
        AMover.MoveToInfo.LineFilter = {LineContains(AValue)};
        AMover.MoveToInfo.OcrInfo = AOcr;
    };
}

struct MoveCase {
    const char* name;
    String text;
    TSetup setup;
    String expected;
};

class LineMoverTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(LineMoverTest, MovesTheBlock) {
    const MoveCase& c = GetParam();
    TLines lines(c.text);
    TLineMover mover;
    c.setup(mover);
    // Move works in place and returns its argument, also when nothing is moved.
    EXPECT_EQ(&mover.Move(lines), &lines);
    EXPECT_EQ(lines.ToString(), c.expected);
    EXPECT_TRUE(LevelsConsistent(lines));
}

// One text ends without a break and the other with one, and the expected results must end the same
// way.
const String kFive = u"1\n2\n3\n4\n5";
const String kSix = u"1\n2\n3\n4\n5\n6\n";

// When the last line has no break and moves up, it takes the kind of the line before it: from a
// LF, b CR LF, c, moving c to the top gives c CR LF, a LF, b, and b is now the line without a
// break. A range that reaches past the text moves nothing and is not shortened. A filtered target
// inside the block also moves nothing, as the block cannot go next to a line of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineMoverTest,
    ::testing::Values(
        MoveCase{"ThirdToFirst", kFive, Both(Line(3), ToLine(1)), u"3\n1\n2\n4\n5"},
        MoveCase{"ThirdToLast", kFive, Both(Line(3), ToLine(5)), u"1\n2\n4\n5\n3"},
        MoveCase{"LastWithoutBreakToTop", u"a\r\nb\r\nc", Both(Line(3), ToLine(1)), u"c\r\na\r\nb"},
        MoveCase{"LastWithoutBreakTakesKindOfTheLineBefore", u"a\nb\r\nc", Both(Line(3), ToLine(1)),
                 u"c\r\na\nb"},
        MoveCase{"LastUpByOne", u"a\nb\nc", Both(Line(1, octIndexFromEnd), Shift(lmtoMoveToUp, 1)),
                 u"a\nc\nb"},
        MoveCase{"FirstToEndOfTextWithoutBreak", u"a\nb\nc",
                 Both(Line(1), ToLine(1, octIndexFromEnd)), u"b\nc\na"},
        MoveCase{"FirstToEndKeepsFinalBreak", u"a\nb\nc\n", Both(Line(1), ToLine(3)), u"b\nc\na\n"},
        MoveCase{"ThreeDownByThree", kSix, Both(FirstLines(3), Shift(lmtoMoveToDown, 3)),
                 u"4\n5\n6\n1\n2\n3\n"},
        MoveCase{"ThreeDownByFourStopsAtTheEnd", kSix,
                 Both(FirstLines(3), Shift(lmtoMoveToDown, 4)), u"4\n5\n6\n1\n2\n3\n"},
        MoveCase{"ThreeDownBySixDoesNothing", kSix, Both(FirstLines(3), Shift(lmtoMoveToDown, 6)),
                 kSix},
        MoveCase{"UpPastTheFirstLineDoesNothing", kFive, Both(Line(2), Shift(lmtoMoveToUp, 2)),
                 kFive},
        MoveCase{"RangeToLineOneFromTheEnd", kFive,
                 Both(Lines({{octIndexFromStart, 2}, {octIndexFromStart, 2}, repBetween}),
                      ToLine(1, octIndexFromEnd)),
                 u"1\n4\n5\n2\n3"},
        MoveCase{"TargetBeyondTheTextDoesNothing", kFive, Both(Line(1), ToLine(6)), kFive},
        MoveCase{"LineBeyondTheTextDoesNothing", kFive, Both(Line(6), ToLine(1)), kFive},
        MoveCase{"RangeReachingPastTheTextDoesNothing", u"a", Both(FirstLines(3), ToLine(1)), u"a"},
        MoveCase{"SamePlaceChangesNothing", kFive, Both(Line(2), ToLine(2)), kFive},
        MoveCase{"AreaRange", kFive, Both(Area({3, 4}), ToLine(1)), u"4\n5\n1\n2\n3"},
        MoveCase{"AreaRangeOutsideTheText", kFive, Both(Area({3, 5}), ToLine(1)), kFive},
        MoveCase{"BeforeAFilteredLineAbove", u"a\nb\nc\nd\n",
                 Both(Line(4), ByFilter(lmtoMoveToBeforeLineByFilter, u"b")), u"a\nd\nb\nc\n"},
        MoveCase{"AfterAFilteredLineBelow", u"a\nb\nc\nd\ne\n",
                 Both(FirstLines(2), ByFilter(lmtoMoveToAfterLineByFilter, u"d")),
                 u"c\nd\na\nb\ne\n"},
        MoveCase{"BeforeAFilteredLineBelow", u"a\nb\nc\nd\n",
                 Both(Line(1), ByFilter(lmtoMoveToBeforeLineByFilter, u"d")), u"b\nc\na\nd\n"},
        MoveCase{"AfterAFilteredLineAbove", u"a\nb\nc\nd",
                 Both(Line(4), ByFilter(lmtoMoveToAfterLineByFilter, u"a")), u"a\nd\nb\nc"},
        MoveCase{"FirstFilteredLineOfSeveral", u"x1\na\nx2\nb\n",
                 Both(Line(4), ByFilter(lmtoMoveToBeforeLineByFilter, u"x")), u"b\nx1\na\nx2\n"},
        MoveCase{"FilteredLineCountedFromTheEnd", u"x1\na\nx2\nb\n",
                 Both(Line(4), ByFilter(lmtoMoveToBeforeLineByFilter, u"x", {octIndexFromEnd, 1})),
                 u"x1\na\nb\nx2\n"},
        MoveCase{"NoFilteredLineDoesNothing", u"a\nb\nc\n",
                 Both(Line(1), ByFilter(lmtoMoveToBeforeLineByFilter, u"x")), u"a\nb\nc\n"},
        MoveCase{"FilteredLineInsideTheBlockDoesNothing", u"a\nb\nc\nd\n",
                 Both(FirstLines(2), ByFilter(lmtoMoveToAfterLineByFilter, u"a")), u"a\nb\nc\nd\n"},
        MoveCase{"EmptyText", u"", Both(Line(1), ToLine(1)), u""},
        MoveCase{"SingleLineDown", u"a", Both(Line(1), Shift(lmtoMoveToDown, 1)), u"a"}),
    [](const ::testing::TestParamInfo<MoveCase>& AInfo) { return AInfo.param.name; });

// --- under line filters -------------------------------------------------------

void Apply(const TSetup& ASetup, TLines& ALines) {
    // A new mover for each call starts from default settings, so only ASetup decides what is
    // moved.
    TLineMover mover;
    ASetup(mover);
    mover.Move(ALines);
}

/// The whole text right after the move under a filter hiding the lines that
/// start with h; the same text comes back when the filter ends.
struct FilteredMoveCase {
    const char* name;
    String text;
    TSetup setup;
    String expected;
};

class LineMoverFilteredTest : public ::testing::TestWithParam<FilteredMoveCase> {};

TEST_P(LineMoverFilteredTest, HiddenLinesStayInPlace) {
    const FilteredMoveCase& c = GetParam();
    // Both entries are the same text, so the hidden lines must stand in their final places right
    // after the move and must not shift when the filter ends.
    EXPECT_EQ(RunUnderFilters(c.text, u"h", [&](TLines& ALines) { Apply(c.setup, ALines); }),
              (std::vector<String>{c.expected, c.expected}));
}

// A hidden line belongs to the visible line above it, and when that line leaves, it passes to the
// next one up. Moving c before b in a, b, h1, c, h2, d leaves h2 behind h1 under b. If the block
// was first, nothing visible is left above and its hidden lines open the text, as h1 and h2 do
// when a and b go to the end. The missing final break belongs to the whole text, hidden lines
// included: with b moved to the top, h1 is last and ends without one.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineMoverFilteredTest,
    ::testing::Values(
        // The block's hidden lines follow the line that preceded it.
        FilteredMoveCase{"Down", u"a\nb\nh1\nc\nd\n", Both(Line(2), ToLine(3)),
                         u"a\nh1\nc\nb\nd\n"},
        FilteredMoveCase{"DownFromTheFirstLine", u"a\nh1\nb\nc\n", Both(Line(1), ToLine(2)),
                         u"h1\nb\na\nc\n"},
        FilteredMoveCase{"UpNotToTheTop", u"a\nb\nh1\nc\nh2\nd\n", Both(Line(3), ToLine(2)),
                         u"a\nc\nb\nh1\nh2\nd\n"},
        // To the first line: ahead of every hidden line.
        FilteredMoveCase{"ToTheTop", u"h0\na\nb\nh1\nc\n", Both(Line(2), ToLine(1)),
                         u"b\nh0\na\nh1\nc\n"},
        // The last line without a break moves to the top; the text still ends
        // without a break, now with the last hidden line.
        FilteredMoveCase{"LastWithoutBreakToTheTop", u"h0\na\nh1\nb", Both(Line(2), ToLine(1)),
                         u"b\nh0\na\nh1"},
        FilteredMoveCase{"BlockWithHiddenLinesToTheEnd", u"a\nh1\nb\nh2\nc\nd",
                         Both(FirstLines(2), ToLine(1, octIndexFromEnd)), u"h1\nh2\nc\nd\na\nb"},
        FilteredMoveCase{"HiddenTailWithoutBreakStaysLast", u"a\nb\nh1", Both(Line(2), ToLine(1)),
                         u"b\na\nh1"},
        FilteredMoveCase{"NothingMovedNothingChanged", u"h0\na\nh1\nb\nh2",
                         Both(Line(1), ToLine(1)), u"h0\na\nh1\nb\nh2"}),
    [](const ::testing::TestParamInfo<FilteredMoveCase>& AInfo) { return AInfo.param.name; });

// With a gone, x1 has no visible line above and comes first, while y1 and x2 stay behind b in
// their old order. The middle result shows that x1 remains under the outer filter and was not
// released together with y1.
TEST(LineMover, TwoNestedFiltersKeepEachHiddenLineAtItsDepth) {
    // The outer filter hides x..., the inner one y...: visible a, b, c. When
    // the inner filter ends only y1 is back; x1 and x2 stay hidden.
    EXPECT_EQ(RunUnderFilters(u"a\nx1\nb\ny1\nx2\nc\n", u"xy",
                              [](TLines& ALines) { Apply(Both(Line(1), ToLine(3)), ALines); }),
              (std::vector<String>{u"x1\nb\ny1\nx2\nc\na\n", u"b\ny1\nc\na\n",
                                   u"x1\nb\ny1\nx2\nc\na\n"}));
}

} // namespace
} // namespace morvane::rtl::lines
