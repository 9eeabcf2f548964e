/*
 * Checks how a selection of lines, given by number, by text or by filter, becomes zero-based
 * ranges or line numbers. Positions are first turned into ranges that may reach outside the text;
 * validity tests and clipping come later, in TRangeInfo, which picks the setting to use from the
 * selection kind. The filter tests then select by content and narrow the passing lines by
 * occurrence. Expected values therefore include negative and too large indexes where a step hands
 * them on unchanged.
 */
#include "rtl/lines/LineSelection.h"

#include "support/LineModelProbe.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace morvane::rtl::lines {
namespace {

using enum strings::TOccurrenceType;
using enum strings::TRelativePosition;
using enum TLineSelectionKind;
using morvane::testing::TFixedWorkArea;

// The extremes check that index arithmetic stops at the limits of the type. Counting kMinInt from
// the end of five lines would give 5 + 2^31, which does not fit, so kMaxInt is expected.
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMinInt = std::numeric_limits<std::int32_t>::min();

/// Five lines "1" to "5".
TLines FiveLines() {
    return TLines(u"1\n2\n3\n4\n5");
}

// From the start the index is pos - 1, from the end it is lineCount - pos: position 5 from the end
// of five lines gives 0. A position larger than the line count yields kNoRange, while zero or a
// negative one yields an index outside the text that IsValidRange has to reject.
TEST(LinePosInfo, OneLineCountedFromEitherEnd) {
    struct Case {
        strings::TOccurrenceType type;
        std::int32_t pos;
        std::int32_t lineCount;
        TRange expected;
    };
    const std::vector<Case> cases = {
        {octIndexFromStart, 1, 5, {0, 0}},
        {octIndexFromStart, 5, 5, {4, 4}},
        {octIndexFromStart, 6, 5, kNoRange}, // beyond the last line
        {octIndexFromStart, 0, 5, {-1, -1}}, // before the first: left to the validity test
        {octIndexFromEnd, 1, 5, {4, 4}},
        {octIndexFromEnd, 5, 5, {0, 0}},
        {octIndexFromEnd, 6, 5, kNoRange},
        {octIndexFromEnd, 0, 5, {5, 5}},     // after the last line, not valid
        {octIndexFromStart, 1, 0, kNoRange}, // empty text
        {octIndexFromEnd, kMinInt, 5, {kMaxInt, kMaxInt}},
        {octIndexFromStart, kMinInt, 5, {kMinInt, kMinInt}},
    };
    for (const Case& c : cases) {
        String text;
        // The final break adds no extra line, so the text has exactly lineCount lines, and none at
        // all for 0.
        for (std::int32_t i = 0; i < c.lineCount; ++i)
            text += u"x\n";
        const TLines lines(text);
        const TLinePosInfo info{c.type, c.pos};
        EXPECT_EQ(info.GetRange(lines), c.expected)
            << EnumToName(c.type) << " " << c.pos << " of " << c.lineCount;
    }
}

TEST(LinePositionsInfo, RangesByNumbers) {
    struct Case {
        const char* name;
        TLinePositionsInfo info;
        String text;
        TRange expected;
    };
    const String five = u"1\n2\n3\n4\n5";
    const std::vector<Case> cases = {
        {"first three", {{octIndexFromStart, 3}, {}, repUntil}, five, {0, 2}},
        {"first three of one line, not clipped",
         {{octIndexFromStart, 3}, {}, repUntil},
         u"x",
         {0, 2}},
        {"first zero lines", {{octIndexFromStart, 0}, {}, repUntil}, five, kNoRange},
        {"last two", {{octIndexFromStart, 2}, {}, repFrom}, five, {3, 4}},
        {"last ten", {{octIndexFromStart, 10}, {}, repFrom}, five, {-5, 4}},
        {"last zero lines", {{octIndexFromStart, 0}, {}, repFrom}, five, kNoRange},
        {"from line 2 exactly 3 lines",
         {{octIndexFromStart, 2}, {octIndexFromStart, 3}, repBetween},
         five,
         {1, 3}},
        {"from line 2 from the end exactly 2 lines",
         {{octIndexFromEnd, 2}, {octIndexFromStart, 2}, repBetween},
         five,
         {3, 4}},
        {"from line 2 to line 1 from the end",
         {{octIndexFromStart, 2}, {octIndexFromEnd, 1}, repBetween},
         five,
         {1, 4}},
        {"ends exchanged when the end lies before the start",
         {{octIndexFromStart, 4}, {octIndexFromEnd, 4}, repBetween},
         five,
         {1, 3}},
        {"exactly zero lines",
         {{octIndexFromStart, 2}, {octIndexFromStart, 0}, repBetween},
         five,
         kNoRange},
        {"reaching past the end",
         {{octIndexFromStart, 4}, {octIndexFromStart, 5}, repBetween},
         five,
         {3, 7}},
        {"empty text", {{octIndexFromStart, 1}, {}, repUntil}, u"", kNoRange},
        {"other relative position", {{octIndexFromStart, 1}, {}, repAfter}, five, kNoRange},
    };
    for (const Case& c : cases) {
        const TLines lines(c.text);
        EXPECT_EQ(c.info.GetRange(lines), c.expected) << c.name;
    }
}

// Each end must lie between 0 and the last index, but their order is free: {3, 1} is valid. An
// empty text has no index, so even {0, 0} fails there.
TEST(RangeInfo, IsValidRangeNeedsBothEndsInTheText) {
    const TLines lines = FiveLines();
    EXPECT_TRUE(TRangeInfo::IsValidRange(lines, {0, 4}));
    EXPECT_TRUE(TRangeInfo::IsValidRange(lines, {3, 1}));
    EXPECT_FALSE(TRangeInfo::IsValidRange(lines, {-1, 2}));
    EXPECT_FALSE(TRangeInfo::IsValidRange(lines, {2, 5}));
    EXPECT_FALSE(TRangeInfo::IsValidRange(TLines(), {0, 0}));
}

// One object carries the settings for several kinds at once, and the kind passed in selects which
// is read. The same info therefore answers each call differently.
TEST(RangeInfo, RangesOfEachKind) {
    const TLines lines = FiveLines();
    TRangeInfo info;
    info.PosInfo = {octIndexFromEnd, 2};
    info.PositionsInfo = {{octIndexFromStart, 2}, {}, repUntil};
    EXPECT_EQ(info.GetRange(lskAllLines, lines), (TRange{0, 4}));
    EXPECT_EQ(info.GetRange(lskLineNumber, lines), (TRange{3, 3}));
    EXPECT_EQ(info.GetRange(lskRangeNumbers, lines), (TRange{0, 1}));
    EXPECT_EQ(info.GetRange(lskRangeText, lines), kNoRange); // no work area
    // Without a work area the list is empty; it does not hold a single kNoRange, so callers can
    // loop over it directly.
    EXPECT_TRUE(info.GetRanges(lskRangeText, lines).empty());
    EXPECT_EQ(info.GetRanges(lskLineNumber, lines), (std::vector<TRange>{{3, 3}}));

    info.AreaInfo = std::make_unique<TFixedWorkArea>(std::vector<TRange>{{1, 2}, {4, 4}}, true);
    // The single-range call returns just the first area, the list call returns both.
    EXPECT_EQ(info.GetRange(lskRangeText, lines), (TRange{1, 2}));
    EXPECT_EQ(info.GetRanges(lskRangeText, lines), (std::vector<TRange>{{1, 2}, {4, 4}}));
}

// Unlike GetRange, GetLineNumbers returns only indexes that exist: numbers 4 with count 5 give {3,
// 7}, which is cut to 3 and 4.
TEST(RangeInfo, LineNumbersLieInTheText) {
    struct Case {
        const char* name;
        TLineSelectionKind kind;
        std::vector<TRange> areaRanges;
        // Decides how ranges by text are treated. When true, they are joined and clipped, so {3,
        // 9} gives 3 and 4. When false, only the first counts and it must be valid as it stands,
        // so the same {3, 9} gives nothing.
        bool repeats;
        TLineNumberList expected;
    };
    const std::vector<Case> cases = {
        {"all lines", lskAllLines, {}, false, {0, 1, 2, 3, 4}},
        {"range by numbers clipped at the end", lskRangeNumbers, {}, false, {3, 4}},
        {"ranges by text joined", lskRangeText, {{0, 1}, {3, 3}}, true, {0, 1, 3}},
        {"ranges by text clipped", lskRangeText, {{3, 9}}, true, {3, 4}},
        {"reversed range from its smaller end", lskRangeText, {{2, 0}}, true, {0, 1, 2}},
        {"first range by text only", lskRangeText, {{0, 1}, {3, 3}}, false, {0, 1}},
        {"first range by text not valid", lskRangeText, {{3, 9}}, false, {}},
        {"no range by text", lskRangeText, {}, false, {}},
    };
    const TLines lines = FiveLines();
    for (const Case& c : cases) {
        TRangeInfo info;
        // Both settings are filled for every case, though a case reads at most the one its kind
        // calls for.
        info.PositionsInfo = {{octIndexFromStart, 4}, {octIndexFromStart, 5}, repBetween};
        info.AreaInfo = std::make_unique<TFixedWorkArea>(c.areaRanges, c.repeats);
        EXPECT_EQ(info.GetLineNumbers(c.kind, lines), c.expected) << c.name;
    }
    // Position 0 becomes {-1, -1}, which must end as an empty list and not as line number -1.
    TRangeInfo beyond;
    beyond.PosInfo = {octIndexFromStart, 0};
    EXPECT_TRUE(beyond.GetLineNumbers(lskLineNumber, lines).empty());
    EXPECT_TRUE(TRangeInfo().GetLineNumbers(lskAllLines, TLines()).empty());
}

TEST(RangeAndFilterInfo, FilteredLinesBySelection) {
    struct Case {
        strings::TOccurrenceType type;
        std::int32_t index;
        TLineNumberList expected;
    };
    const std::vector<Case> cases = {
        {octAll, 0, {0, 2, 4}},      {octIndexFromStart, 1, {0}},
        {octIndexFromStart, 3, {4}}, {octIndexFromStart, 4, {}}, // fewer lines pass
        {octIndexFromStart, 0, {}},  {octIndexFromEnd, 1, {4}},
        {octIndexFromEnd, 2, {2}},   {octIndexFromEnd, -1, {}},
    };
    const TLines lines(u"ab\nc\nAB\nd\nxaby");
    for (const Case& c : cases) {
        TRangeAndFilterInfo info;
        info.LineFilter.push_back(morvane::testing::LineContains(u"ab"));
        info.OcrInfo = {c.type, c.index};
        EXPECT_EQ(info.GetFilteredLines(lines), c.expected) << EnumToName(c.type) << " " << c.index;
    }
}

// With no filter items nothing is selected, even under octAll, so an unset filter never stands for
// the whole text.
TEST(RangeAndFilterInfo, EmptyFilterSelectsNothingAndItemsAreAConjunction) {
    const TLines lines(u"ab\na\nb\nba");
    TRangeAndFilterInfo info;
    info.OcrInfo = {octAll, 0};
    EXPECT_TRUE(info.GetFilteredLines(lines).empty());

    info.LineFilter = {morvane::testing::LineContains(u"a"), morvane::testing::LineContains(u"b")};
    EXPECT_EQ(info.GetFilteredLines(lines), (TLineNumberList{0, 3}));
}

} // namespace
} // namespace morvane::rtl::lines
