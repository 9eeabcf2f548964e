#include "rtl/lines/LineSwapper.h"

#include "support/LineModelProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace morvane::rtl::lines {
namespace {

using enum strings::TOccurrenceType;
using enum strings::TRelativePosition;
using enum TLineSwapOperation;
using enum TLineSwapWithOperation;
using morvane::testing::LevelsConsistent;
using morvane::testing::RunUnderFilters;
using morvane::testing::TFixedWorkArea;

/// The two blocks: each is one line (a range of length 1 written as {n, n}
/// with 1-based numbers), a range by numbers, or a range by text.
struct TBlock {
    enum { Line, Numbers, Text } Kind = Line;
    std::int32_t First = 1; ///< 1-based
    std::int32_t Count = 1; ///< for Numbers: exactly Count lines from First
    TRange Area{};          ///< for Text
};

TBlock L(std::int32_t ANumber) {
    return {TBlock::Line, ANumber, 1, {}};
}
TBlock R(std::int32_t AFirst, std::int32_t ACount) {
    return {TBlock::Numbers, AFirst, ACount, {}};
}
TBlock A(TRange AArea) {
    return {TBlock::Text, 0, 0, AArea};
}

void Configure(TRangeInfo& AInfo, const TBlock& ABlock) {
    AInfo.PosInfo = {octIndexFromStart, ABlock.First};
    AInfo.PositionsInfo = {
        {octIndexFromStart, ABlock.First}, {octIndexFromStart, ABlock.Count}, repBetween};
    AInfo.AreaInfo = std::make_unique<TFixedWorkArea>(std::vector<TRange>{ABlock.Area}, false);
}

TLineSwapper MakeSwapper(const TBlock& AFirst, const TBlock& ASecond) {
    TLineSwapper swapper;
    Configure(swapper.SwapInfo, AFirst);
    Configure(swapper.SwapWithInfo, ASecond);
    swapper.SwapInfo.SwapOperation = AFirst.Kind == TBlock::Line      ? lswSwapLineNumber
                                     : AFirst.Kind == TBlock::Numbers ? lswSwapLineRangeNumbers
                                                                      : lswSwapLineRangeText;
    swapper.SwapWithInfo.SwapWithOperation = ASecond.Kind == TBlock::Line ? lswwSwapWithLineNumber
                                             : ASecond.Kind == TBlock::Numbers
                                                 ? lswwSwapWithLineRangeNumbers
                                                 : lswwSwapWithLineRangeText;
    return swapper;
}

struct SwapCase {
    const char* name;
    String text;
    TBlock first;
    TBlock second;
    String expected;
};

class LineSwapperTest : public ::testing::TestWithParam<SwapCase> {};

TEST_P(LineSwapperTest, SwapsTheBlocks) {
    const SwapCase& c = GetParam();
    TLines lines(c.text);
    const TLineSwapper swapper = MakeSwapper(c.first, c.second);
    EXPECT_EQ(&swapper.Swap(lines), &lines);
    EXPECT_EQ(lines.ToString(), c.expected);
    EXPECT_TRUE(LevelsConsistent(lines));
}

const String kFive = u"1\n2\n3\n4\n5";

INSTANTIATE_TEST_SUITE_P(
    Cases, LineSwapperTest,
    ::testing::Values(SwapCase{"RangeWithLine", kFive, R(1, 2), L(4), u"4\n3\n1\n2\n5"},
                      SwapCase{"LowerBlockGivenFirst", kFive, L(4), R(1, 2), u"4\n3\n1\n2\n5"},
                      SwapCase{"AdjacentBlocks", kFive, R(2, 2), L(4), u"1\n4\n2\n3\n5"},
                      // The old last line takes the kind of the line before it.
                      SwapCase{"FirstAndLastWithoutFinalBreak", u"a\r\nb\nc", L(1), L(3),
                               u"c\nb\na"},
                      SwapCase{"LastLineGetsABreakInTheMiddle", u"a\nb\nc", L(3), L(2), u"a\nc\nb"},
                      SwapCase{"FinalBreakKept", u"a\nb\n", L(1), L(2), u"b\na\n"},
                      SwapCase{"AreaRanges", kFive, A({0, 0}), A({2, 4}), u"3\n4\n5\n2\n1"},
                      SwapCase{"OverlappingDoesNothing", kFive, R(1, 3), R(3, 2), kFive},
                      SwapCase{"SameLineDoesNothing", kFive, L(2), L(2), kFive},
                      SwapCase{"RangePastTheTextDoesNothing", kFive, R(4, 3), L(1), kFive},
                      SwapCase{"LineBeyondTheTextDoesNothing", kFive, L(6), L(1), kFive},
                      SwapCase{"AreaNotFoundDoesNothing", kFive, A({-1, -1}), L(1), kFive},
                      SwapCase{"SingleLine", u"a", L(1), L(1), u"a"},
                      SwapCase{"EmptyText", u"", L(1), L(2), u""}),
    [](const ::testing::TestParamInfo<SwapCase>& AInfo) { return AInfo.param.name; });

TEST(LineSwapper, HiddenLinesStayInTheirSlots) {
    const auto swap = [](const TBlock& AFirst, const TBlock& ASecond) {
        return [=](TLines& ALines) { MakeSwapper(AFirst, ASecond).Swap(ALines); };
    };
    // Visible: lead(h0), a(h1), b, c(h2, h3), d. d, which ended the text, now
    // stands in the middle with a break, and the last hidden line ends the
    // text without one.
    const String swapped = u"h0\nc\nd\nh1\nb\na\nh2\nh3";
    EXPECT_EQ(RunUnderFilters(u"h0\na\nh1\nb\nc\nh2\nh3\nd", u"h", swap(L(1), R(3, 2))),
              (std::vector<String>{swapped, swapped}));
    // Two nested filters: the outer hides x..., the inner y...; visible a(x1),
    // b(y1 hiding x2), c.
    EXPECT_EQ(RunUnderFilters(u"a\nx1\nb\ny1\nx2\nc\n", u"xy", swap(L(1), L(2))),
              (std::vector<String>{u"b\nx1\na\ny1\nx2\nc\n", u"b\na\ny1\nc\n",
                                   u"b\nx1\na\ny1\nx2\nc\n"}));
}

} // namespace
} // namespace morvane::rtl::lines
