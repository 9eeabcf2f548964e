/*
 * Runs TLineReplacer over small texts and compares the whole result, line breaks included, since
 * the kind of break a new line receives is part of what is tested. Small functions return setups
 * that each fill one half of a replacer: ReplaceInfo says which lines go, ReplaceWithInfo says
 * what comes in, and Both joins the two. A table of cases covers unfiltered texts, and a second
 * test repeats the operation while filters hide some of the lines.
 */
#include "rtl/lines/LineReplacer.h"

#include "support/LineModelProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace morvane::rtl::lines {
namespace {

using enum strings::TOccurrenceType;
using enum strings::TRelativePosition;
using enum TLineReplaceOperation;
using enum TLineReplaceWithOperation;
using morvane::testing::LevelsConsistent;
using morvane::testing::LineContains;
using morvane::testing::RunUnderFilters;
using morvane::testing::TFixedWorkArea;

using TSetup = std::function<void(TLineReplacer&)>;

// Captures both setups by value, because the returned function outlives the arguments. The halves
// write to different members of the replacer, so neither overwrites the other.
TSetup Both(TSetup ATarget, TSetup AWith) {
    return [=](TLineReplacer& AReplacer) {
        ATarget(AReplacer);
        AWith(AReplacer);
    };
}

// The number is 1-based and may lie past the end: Line(6) on a text of five lines must leave it
// unchanged.
TSetup Line(std::int32_t ANumber) {
    return [=](TLineReplacer& AReplacer) {
        AReplacer.ReplaceInfo.ReplaceOperation = lroReplaceLineNumber;
        AReplacer.ReplaceInfo.PosInfo = {octIndexFromStart, ANumber};
    };
}

// The second position is a count, not a last line: Range(2, 3) on five lines covers 2, 3 and 4, so
// replacing it with x leaves 1, x, 5.
TSetup Range(std::int32_t AFirst, std::int32_t ACount) {
    return [=](TLineReplacer& AReplacer) {
        AReplacer.ReplaceInfo.ReplaceOperation = lroReplaceLineRangeNumbers;
        AReplacer.ReplaceInfo.PositionsInfo = {
            {octIndexFromStart, AFirst}, {octIndexFromStart, ACount}, repBetween};
    };
}

// Unlike the numbers above, these ranges are zero-based with both ends included, so {2, 3} means
// the third and fourth lines. The work area is built when the setup runs: a lambda holding a
// unique_ptr could not be copied, which std::function requires.
TSetup Areas(std::vector<TRange> ARanges) {
    return [=](TLineReplacer& AReplacer) {
        AReplacer.ReplaceInfo.ReplaceOperation = lroReplaceLineRangeText;
        AReplacer.ReplaceInfo.AreaInfo = std::make_unique<TFixedWorkArea>(ARanges, true);
    };
}

// With octAll every line that passes is replaced separately: in b, a, b both b lines become x,
// giving two x lines and not one.
TSetup Filtered(String AValue) {
    return [=](TLineReplacer& AReplacer) {
        AReplacer.ReplaceInfo.ReplaceOperation = lroReplaceLinesByFilter;
        AReplacer.ReplaceInfo.LineFilter = {LineContains(AValue)};
        AReplacer.ReplaceInfo.OcrInfo = {octAll, 0};
    };
}

TSetup AllLines() {
    return [](TLineReplacer& AReplacer) {
        AReplacer.ReplaceInfo.ReplaceOperation = lroReplaceAllLines;
    };
}

// The text may hold several lines, but its own breaks only separate them. An empty text supplies
// no lines, which turns the replacement into a deletion.
TSetup WithText(String AText) {
    return [=](TLineReplacer& AReplacer) {
        AReplacer.ReplaceWithInfo.ReplaceWithOperation = lrwReplaceWithNewLines;
        AReplacer.ReplaceWithInfo.NewLineText = AText;
    };
}

// A final break adds no empty line: "p\r\nq\r\n" supplies just p and q, and both end with \n when
// placed after a line ending so.
TSetup WithVariable(String ALines) {
    return [=](TLineReplacer& AReplacer) {
        AReplacer.ReplaceWithInfo.ReplaceWithOperation = lrwReplaceWithLinesFromVariable;
        AReplacer.ReplaceWithInfo.Lines = TLines(ALines);
    };
}

TSetup WithLine(std::int32_t ANumber) {
    return [=](TLineReplacer& AReplacer) {
        AReplacer.ReplaceWithInfo.ReplaceWithOperation = lrwReplaceWithLineNumber;
        AReplacer.ReplaceWithInfo.PosInfo = {octIndexFromStart, ANumber};
    };
}

// repUntil needs only the first position, so the second stays default. The copied lines may
// themselves be replaced, as when all of a, b, c give way to the first two.
TSetup WithFirstLines(std::int32_t ACount) {
    return [=](TLineReplacer& AReplacer) {
        AReplacer.ReplaceWithInfo.ReplaceWithOperation = lrwReplaceWithLineRangeNumbers;
        AReplacer.ReplaceWithInfo.PositionsInfo = {{octIndexFromStart, ACount}, {}, repUntil};
    };
}

// The name becomes part of the test name, so it must be unique and made of letters and digits.
struct ReplaceCase {
    const char* name;
    String text;
    TSetup setup;
    String expected;
};

class LineReplacerTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(LineReplacerTest, Replaces) {
    const ReplaceCase& c = GetParam();
    TLines lines(c.text);
    TLineReplacer replacer;
    c.setup(replacer);
    // Replace edits the given lines in place and returns that same object, hence the comparison of
    // addresses.
    EXPECT_EQ(&replacer.Replace(lines), &lines);
    EXPECT_EQ(lines.ToString(), c.expected);
    EXPECT_TRUE(LevelsConsistent(lines));
}

const String kFive = u"1\n2\n3\n4\n5";

INSTANTIATE_TEST_SUITE_P(
    Cases, LineReplacerTest,
    ::testing::Values(
        // Both new lines take the kind of the line above.
        ReplaceCase{"LineWithTwoNewLines", u"a\r\nb\nc", Both(Line(2), WithText(u"x\r\ny")),
                    u"a\r\nx\r\ny\r\nc"},
        ReplaceCase{"LastLineWithoutFinalBreak", u"a\nb", Both(Line(2), WithText(u"x\r\ny")),
                    u"a\nx\ny"},
        ReplaceCase{"FirstLineTakesTheSecondRemainingKind", u"a\nb\r\nc",
                    Both(Line(1), WithText(u"x")), u"x\r\nb\r\nc"},
        ReplaceCase{"FirstOfTwoLines", u"a\nb\n", Both(Line(1), WithText(u"x")), u"x\r\nb\n"},
        ReplaceCase{"EveryFilteredLine", u"b\na\nb\n", Both(Filtered(u"b"), WithText(u"x")),
                    u"x\na\nx\n"},
        ReplaceCase{"EveryFilteredLineWithACopy", u"a\nb1\nc\nb2",
                    Both(Filtered(u"b"), WithLine(1)), u"a\na\nc\na"},
        ReplaceCase{"AllLinesWithTheFirstTwo", u"a\nb\nc", Both(AllLines(), WithFirstLines(2)),
                    u"a\nb"},
        ReplaceCase{"CopiesKeepTheirKinds", u"a\r\nb\nc\n", Both(Line(3), WithFirstLines(2)),
                    u"a\r\nb\na\r\nb\n"},
        ReplaceCase{"WithLineBeyondTheTextDeletes", kFive, Both(Line(2), WithLine(10)),
                    u"1\n3\n4\n5"},
        ReplaceCase{"WithEmptyTextDeletes", u"a\nb\nc", Both(Line(3), WithText(u"")), u"a\nb"},
        ReplaceCase{"WithEmptyVariableDeletes", u"a\nb\nc", Both(Range(1, 2), WithVariable(u"")),
                    u"c"},
        ReplaceCase{"WithVariableLines", u"a\nb\nc", Both(Line(2), WithVariable(u"p\r\nq\r\n")),
                    u"a\np\nq\nc"},
        ReplaceCase{"RangeWithOneLine", kFive, Both(Range(2, 3), WithText(u"x")), u"1\nx\n5"},
        ReplaceCase{"RangePastTheTextReplacesNothing", kFive, Both(Range(4, 3), WithText(u"x")),
                    kFive},
        ReplaceCase{"LineBeyondTheTextReplacesNothing", kFive, Both(Line(6), WithText(u"x")),
                    kFive},
        ReplaceCase{"AreasFromTheLast", kFive, Both(Areas({{0, 0}, {2, 3}}), WithText(u"x")),
                    u"x\n2\nx\n5"},
        ReplaceCase{"InvalidLastAreaStopsEverything", kFive,
                    Both(Areas({{0, 0}, {3, 7}}), WithText(u"x")), kFive},
        // An area that overlaps a later one keeps only its lines before it.
        ReplaceCase{"OverlappingAreasReplaceEachLineOnce", kFive,
                    Both(Areas({{0, 2}, {1, 3}}), WithText(u"x")), u"x\nx\n5"},
        ReplaceCase{"EmptyText", u"", Both(AllLines(), WithText(u"x")), u""}),
    [](const ::testing::TestParamInfo<ReplaceCase>& AInfo) { return AInfo.param.name; });

// Line numbers count visible lines only. A hidden line follows the visible line before it, or the
// lead line when none precedes it, and must survive even if that visible line is deleted.
TEST(LineReplacer, HiddenLinesStayInPlace) {
    struct Case {
        const char* name;
        String text;
        // Each letter stands for one filter, the outermost first, so "xy" nests a filter for y
        // inside one for x.
        std::u16string_view hidden; // the filters hide lines starting with these
        TSetup setup;
        // One filter gives two entries, two filters give three. In the nested case the middle
        // entry lacks x1 and x2, because the inner filter has ended while the outer still hides
        // them.
        std::vector<String> expected; // right after, then as each filter ends
    };
    const std::vector<Case> cases = {
        {"after the last replacement line",
         u"a\nb\nh1\nc\n",
         u"h",
         Both(Line(2), WithText(u"x\ny")),
         {u"a\nx\ny\nh1\nc\n", u"a\nx\ny\nh1\nc\n"}},
        {"of every replaced line",
         u"a\nh1\nb\nh2\nc\n",
         u"h",
         Both(Range(1, 2), WithLine(3)),
         {u"c\nh1\nh2\nc\n", u"c\nh1\nh2\nc\n"}},
        {"after the line before, when replaced by nothing",
         u"a\nb\nh1\nc",
         u"h",
         Both(Line(2), WithText(u"")),
         {u"a\nh1\nc", u"a\nh1\nc"}},
        {"on the lead line, when the first line is replaced by nothing",
         u"h0\na\nh1\nb",
         u"h",
         Both(Line(1), WithText(u"")),
         {u"h0\nh1\nb", u"h0\nh1\nb"}},
        {"hidden last line keeps ending the text",
         u"a\nb\nh1",
         u"h",
         Both(Line(2), WithText(u"x")),
         {u"a\nx\nh1", u"a\nx\nh1"}},
        // The outer filter hides x..., the inner y...: visible a(x1), b(y1
        // hiding x2), c.
        {"two nested filters",
         u"a\nx1\nb\ny1\nx2\nc\n",
         u"xy",
         Both(Line(2), WithText(u"n")),
         {u"a\nx1\nn\ny1\nx2\nc\n", u"a\nn\ny1\nc\n", u"a\nx1\nn\ny1\nx2\nc\n"}},
    };
    for (const Case& c : cases) {
        // A new replacer is configured on each call, so no settings carry over between cases.
        const auto replace = [&](TLines& ALines) {
            TLineReplacer replacer;
            c.setup(replacer);
            replacer.Replace(ALines);
        };
        EXPECT_EQ(RunUnderFilters(c.text, c.hidden, replace), c.expected) << c.name;
    }
}

} // namespace
} // namespace morvane::rtl::lines
