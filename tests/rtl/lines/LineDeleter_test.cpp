/*
 * Runs TLineDeleter over small texts and compares what is left. A TSetup first fills the
 * DeleteInfo of a fresh deleter with the operation and its parameters, and Delete then changes the
 * given TLines in place. Helper functions build these setups, and two parameterized suites feed
 * them through one test body: Selections picks lines by number, range or filter, Rules mostly by
 * emptiness or repetition. The last test deletes while filters hide lines, where the lines hidden
 * behind a deleted one must survive and move to the line before.
 */
#include "rtl/lines/LineDeleter.h"

#include "rtl/strings/Unicode.h"
#include "support/LineModelProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace morvane::rtl::lines {
namespace {

using enum strings::TOccurrenceType;
using enum strings::TRelativePosition;
using enum strings::TTrimType;
using enum TLineDeleteOperation;
using morvane::testing::LevelsConsistent;
using morvane::testing::LineContains;
using morvane::testing::RunUnderFilters;
using morvane::testing::TFixedWorkArea;

using TSetup = std::function<void(TLineDeleteInfo&)>;

TSetup Op(TLineDeleteOperation AOperation, std::function<void(TLineDeleteInfo&)> AMore = {}) {
    // Captures by value, because the setup runs after the arguments of this call are gone. Calling
    // an empty std::function throws, hence the test of AMore.
    return [=](TLineDeleteInfo& AInfo) {
        AInfo.DeleteOperation = AOperation;
        if (AMore)
            AMore(AInfo);
    };
}

// ANumber counts from 1 at either end, so 1 with octIndexFromEnd is the last line; 0 and numbers
// past the text select nothing.
TSetup LineNumber(std::int32_t ANumber, strings::TOccurrenceType AType = octIndexFromStart) {
    return Op(ldoDeleteLineNumber, [=](TLineDeleteInfo& AInfo) {
        AInfo.PosInfo = {AType, ANumber};
    });
}

TSetup RangeNumbers(TLinePositionsInfo APositions) {
    return Op(ldoDeleteLineRangeNumbers,
              [=](TLineDeleteInfo& AInfo) { AInfo.PositionsInfo = APositions; });
}

// Ranges are zero-based with both ends included, so {0, 1} is the first two lines. Without
// ARepeats just the first range is applied. Unlike a range of numbers, one reaching past the text,
// such as {3, 7} in five lines, deletes nothing.
TSetup RangesByText(std::vector<TRange> ARanges, bool ARepeats) {
    return Op(ldoDeleteLineRangeText, [=](TLineDeleteInfo& AInfo) {
        // The work area is made anew whenever the setup runs, since std::function needs a copyable
        // target and a lambda holding a unique_ptr is not.
        AInfo.AreaInfo = std::make_unique<TFixedWorkArea>(ARanges, ARepeats);
    });
}

TSetup Filtered(String AValue, strings::TOccurenceInfo AOcr = {octAll, 0}) {
    return Op(ldoDeleteLinesByFilter, [=](TLineDeleteInfo& AInfo) {
        AInfo.LineFilter = {LineContains(AValue)};
        AInfo.OcrInfo = AOcr;
    });
}

// AIndex counts from 0, unlike the line numbers and filter occurrences, which count from 1: index
// 1 from the end is the last empty line but one.
TSetup NthEmptyLine(strings::TOccurrenceType AType, std::int32_t AIndex) {
    return Op(ldoDeleteBlanksLineNumber, [=](TLineDeleteInfo& AInfo) {
        AInfo.OcrInfo = {AType, AIndex};
    });
}

TSetup EmptyLinesBeyond(std::int32_t AKeep) {
    return Op(ldoDeleteBlanksMoreThanXLines,
              [=](TLineDeleteInfo& AInfo) { AInfo.MaxRepetitions = AKeep; });
}

TSetup Surrounding(strings::TTrimType ATrim) {
    return Op(ldoDeleteBlanksSurroundingLines,
              [=](TLineDeleteInfo& AInfo) { AInfo.TrimType = ATrim; });
}

TSetup RunsOf(String AText, std::int32_t AKeep) {
    return Op(ldoDeleteConsecutiveLinesWithSameText, [=](TLineDeleteInfo& AInfo) {
        AInfo.Text = AText;
        AInfo.MaxRepetitions = AKeep;
    });
}

struct DeleteCase {
    const char* name;
    String text;
    TSetup setup;
    String expected;
};

class LineDeleterTest : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(LineDeleterTest, Deletes) {
    const DeleteCase& c = GetParam();
    TLines lines(c.text);
    TLineDeleter deleter;
    c.setup(deleter.DeleteInfo);
    EXPECT_EQ(&deleter.Delete(lines), &lines);
    EXPECT_EQ(lines.ToString(), c.expected);
    EXPECT_TRUE(LevelsConsistent(lines));
}

const String kFive = u"1\n2\n3\n4\n5";

INSTANTIATE_TEST_SUITE_P(
    Selections, LineDeleterTest,
    ::testing::Values(
        DeleteCase{"SecondLine", kFive, LineNumber(2), u"1\n3\n4\n5"},
        DeleteCase{"LastLineWithoutFinalBreak", u"a\r\nb\nc", LineNumber(1, octIndexFromEnd),
                   u"a\r\nb"},
        DeleteCase{"LastLineWithFinalBreak", u"a\nb\n", LineNumber(2), u"a\n"},
        DeleteCase{"FirstLine", u"a\nb", LineNumber(1), u"b"},
        DeleteCase{"OnlyLine", u"a\n", LineNumber(1), u""},
        DeleteCase{"LineBeyondTheText", kFive, LineNumber(6), kFive},
        DeleteCase{"LineZero", kFive, LineNumber(0), kFive},
        DeleteCase{"FirstTenOfFive", kFive, RangeNumbers({{octIndexFromStart, 10}, {}, repUntil}),
                   u""},
        DeleteCase{"RangeReachingPastTheEnd", kFive,
                   RangeNumbers({{octIndexFromStart, 4}, {octIndexFromStart, 9}, repBetween}),
                   u"1\n2\n3"},
        DeleteCase{"LastTwo", kFive, RangeNumbers({{octIndexFromStart, 2}, {}, repFrom}),
                   u"1\n2\n3"},
        DeleteCase{"FirstZeroLines", kFive, RangeNumbers({{octIndexFromStart, 0}, {}, repUntil}),
                   kFive},
        DeleteCase{"RangesByText", kFive, RangesByText({{0, 1}, {3, 3}}, true), u"3\n5"},
        DeleteCase{"FirstRangeByTextOnly", kFive, RangesByText({{0, 1}, {3, 3}}, false),
                   u"3\n4\n5"},
        DeleteCase{"FirstRangeByTextNotValid", kFive, RangesByText({{3, 7}}, false), kFive},
        DeleteCase{"FilteredLines", u"ab\nc\nAB\nd", Filtered(u"ab"), u"c\nd"},
        DeleteCase{"SecondFilteredLineFromTheEnd", u"ab\nc\nAB\nd",
                   Filtered(u"ab", {octIndexFromEnd, 2}), u"c\nAB\nd"},
        DeleteCase{"NoFilteredLine", u"a\nb", Filtered(u"x"), u"a\nb"},
        DeleteCase{"AllLines", u"a\nb\n", Op(ldoDeleteAllLines), u""},
        DeleteCase{"EmptyText", u"", Op(ldoDeleteAllLines), u""}),
    [](const ::testing::TestParamInfo<DeleteCase>& AInfo) { return AInfo.param.name; });

// A line is empty when it has no characters, so a space or tab saves it. Duplicates compare the
// text without its break: a with CR LF and a later a with CR are duplicates, and the first one
// stays with its own break.
INSTANTIATE_TEST_SUITE_P(
    Rules, LineDeleterTest,
    ::testing::Values(
        DeleteCase{"AllEmptyLines", u"a\n\n\nb\n", Op(ldoDeleteBlanksAllLines), u"a\nb\n"},
        DeleteCase{"SpacesAreNotEmpty", u"a\n \n\t\nb", Op(ldoDeleteBlanksAllLines),
                   u"a\n \n\t\nb"},
        DeleteCase{"EmptyLinesBeyondOne", u"a\n\n\nb\n\n\n\n", EmptyLinesBeyond(1), u"a\n\nb\n\n"},
        DeleteCase{"EmptyLinesBeyondZero", u"a\n\nb\n", EmptyLinesBeyond(0), u"a\nb\n"},
        DeleteCase{"SecondEmptyLineFromTheEnd", u"\na\n\nb\n\n", NthEmptyLine(octIndexFromEnd, 1),
                   u"\na\nb\n\n"},
        DeleteCase{"FirstEmptyLineFromTheStart", u"a\n\nb\n\n", NthEmptyLine(octIndexFromStart, 0),
                   u"a\nb\n\n"},
        DeleteCase{"NoSuchEmptyLine", u"a\n\nb", NthEmptyLine(octIndexFromStart, 1), u"a\n\nb"},
        DeleteCase{"SurroundingBoth", u"\n\na\n\nb\n\n", Surrounding(trtBoth), u"a\n\nb\n"},
        DeleteCase{"SurroundingBegin", u"\n\na\n\nb\n\n", Surrounding(trtBegin), u"a\n\nb\n\n"},
        DeleteCase{"SurroundingEnd", u"\n\na\n\nb\n\n", Surrounding(trtEnd), u"\n\na\n\nb\n"},
        DeleteCase{"SurroundingOnlyEmptyLines", u"\n\n\n", Surrounding(trtBoth), u""},
        DeleteCase{"SurroundingLinesWithoutText", u"\na\n", Surrounding(trtLinesWoText), u"\na\n"},
        // Exact, case-sensitive comparison of the texts.
        DeleteCase{"Duplicates", u"x\ny\nx\nX\ny", Op(ldoDeleteDuplicateLines), u"x\ny\nX"},
        DeleteCase{"DuplicatesDifferingInSpaceOrCase", u"a\na \nA\n a\na",
                   Op(ldoDeleteDuplicateLines), u"a\na \nA\n a"},
        DeleteCase{"DuplicatesWithOtherBreaksAreStillDuplicates", u"a\r\nb\na\rc",
                   Op(ldoDeleteDuplicateLines), u"a\r\nb\nc"},
        DeleteCase{"DuplicateEmptyLines", u"\na\n\n", Op(ldoDeleteDuplicateLines), u"\na\n"},
        DeleteCase{"RunsKeepOne", u"-\n-\n-\na\n-\n-", RunsOf(u"-", 1), u"-\na\n-"},
        DeleteCase{"RunsKeepNone", u"-\na\n-\n-\n", RunsOf(u"-", 0), u"a\n"},
        DeleteCase{"RunsCompareExactly", u"-\n- \n-\n-", RunsOf(u"-", 1), u"-\n- \n-"}),
    [](const ::testing::TestParamInfo<DeleteCase>& AInfo) { return AInfo.param.name; });

TEST(LineDeleter, DuplicatesAmongManyLinesKeepEachFirstOccurrence) {
    // Enough lines for the table of texts seen to wrap around and collide;
    // the expected text is built with an ordered set instead.
    String text;
    String expected;
    std::set<String> seen;
    for (int i = 0; i < 5000; ++i) {
        // 7919 and 1500 share no factor, so the keys run through all 1500 values before one
        // repeats. Since 1500 is a multiple of 3, the capital letter comes back with its key: at i
        // = 1500 the line is Key 0 again, as at i = 0. The first 1500 lines stay and the other
        // 3500 go.
        const int key = (i * 7919) % 1500;
        String line = (i % 3 == 0 ? u"Key " : u"key ") + strings::FromAscii(std::to_string(key));
        if (seen.insert(line).second)
            expected += line + u"\n";
        text += line + u"\n";
    }
    TLines lines(text);
    TLineDeleter deleter;
    deleter.DeleteInfo.DeleteOperation = ldoDeleteDuplicateLines;
    deleter.Delete(lines);
    EXPECT_EQ(lines.ToString(), expected);
    EXPECT_EQ(lines.Count(), static_cast<std::int32_t>(seen.size()));
}

TEST(LineDeleter, HiddenLinesFollowTheLineBefore) {
    struct Case {
        const char* name;
        String text;
        std::u16string_view hidden; // the filters hide lines starting with these
        TSetup setup;
        // One filter gives two entries and two filters three. The first holds the hidden lines
        // too; after the inner of two filters ends, the lines of the outer one are still missing,
        // as in a, y1, c.
        std::vector<String> expected; // right after, then as each filter ends
    };
    // Line numbers count visible lines: number 3 selects nothing in h0, a, h1, b, where just a and
    // b show. A deleted first line has no visible line before it, so h1 joins h0 at the lead line.
    const std::vector<Case> cases = {
        {"middle line",
         u"a\nb\nh1\nh2\nc\n",
         u"h",
         LineNumber(2),
         {u"a\nh1\nh2\nc\n", u"a\nh1\nh2\nc\n"}},
        {"first line: to the lead line",
         u"h0\na\nh1\nb\n",
         u"h",
         LineNumber(1),
         {u"h0\nh1\nb\n", u"h0\nh1\nb\n"}},
        {"every line", u"a\nh1\nb\nh2", u"h", Op(ldoDeleteAllLines), {u"h1\nh2", u"h1\nh2"}},
        {"last visible line, a hidden line ends the text",
         u"a\nb\nh1",
         u"h",
         LineNumber(2),
         {u"a\nh1", u"a\nh1"}},
        {"nothing selected",
         u"h0\na\nh1\nb",
         u"h",
         LineNumber(3),
         {u"h0\na\nh1\nb", u"h0\na\nh1\nb"}},
        // The outer filter hides x..., the inner y...: visible a(x1), b(y1
        // hiding x2), c.
        {"two nested filters",
         u"a\nx1\nb\ny1\nx2\nc",
         u"xy",
         LineNumber(2),
         {u"a\nx1\ny1\nx2\nc", u"a\ny1\nc", u"a\nx1\ny1\nx2\nc"}},
    };
    for (const Case& c : cases) {
        const auto remove = [&](TLines& ALines) {
            TLineDeleter deleter;
            c.setup(deleter.DeleteInfo);
            deleter.Delete(ALines);
        };
        EXPECT_EQ(RunUnderFilters(c.text, c.hidden, remove), c.expected) << c.name;
    }
}

} // namespace
} // namespace morvane::rtl::lines
