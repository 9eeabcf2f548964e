/*
 * Checks inserting lines into a text: new text, lines held in a variable, or copies of lines
 * already there. A setup joins a place, written to InsertInfo, with a content, written to
 * InsertPatternInfo, and the tables run such pairs on fresh texts. The content decides more than
 * the words inserted: copies keep their own kind of break and new lines adopt one from their
 * surroundings, and the two also differ when the place does not exist. The last test repeats
 * insertions while filters hide lines and looks at the text again as each filter ends.
 */
#include "rtl/lines/LineInserter.h"

#include "support/LineModelProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace morvane::rtl::lines {
namespace {

using enum strings::TOccurrenceType;
using enum strings::TRelativePosition;
using enum TLineInsertOperation;
using enum TLineInsertPattern;
using morvane::testing::LevelsConsistent;
using morvane::testing::LineContains;
using morvane::testing::RunUnderFilters;

using TSetup = std::function<void(TLineInserter&)>;

// Place and content live in separate members of the inserter, so the order of the two calls has no
// effect.
TSetup Both(TSetup AWhere, TSetup AWhat) {
    return [=](TLineInserter& AInserter) {
        AWhere(AInserter);
        AWhat(AInserter);
    };
}

// Counted from the start, the new lines go before the line with that number. Counted from the end,
// 1 is the place behind the last line, so x goes after b in a, b.
TSetup OnLine(std::int32_t ANumber, strings::TOccurrenceType AType = octIndexFromStart) {
    return [=](TLineInserter& AInserter) {
        AInserter.InsertInfo.InsertOperation = linInsertOnLineNumber;
        AInserter.InsertInfo.PosInfo = {AType, ANumber};
    };
}

TSetup AtFiltered(TLineInsertOperation AOperation, String AValue) {
    return [=](TLineInserter& AInserter) {
        AInserter.InsertInfo.InsertOperation = AOperation;
        AInserter.InsertInfo.LineFilter = {LineContains(AValue)};
        // octAll repeats the insertion at each match: with b on two lines, x appears twice.
        AInserter.InsertInfo.OcrInfo = {octAll, 0};
    };
}

TSetup NewText(String AText) {
    return [=](TLineInserter& AInserter) {
        AInserter.InsertPatternInfo.InsertPattern = lipInsertNewLines;
        AInserter.InsertPatternInfo.NewLineText = AText;
    };
}

TSetup FromVariable(String ALines) {
    return [=](TLineInserter& AInserter) {
        AInserter.InsertPatternInfo.InsertPattern = lipInsertLinesFromVariable;
        // The lines are built anew on each run of the setup, complete with their own breaks, which
        // the insertion then replaces by the kind above.
        AInserter.InsertPatternInfo.Lines = TLines(ALines);
    };
}

TSetup CopyOfLine(std::int32_t ANumber) {
    return [=](TLineInserter& AInserter) {
        AInserter.InsertPatternInfo.InsertPattern = lipInsertLineNumber;
        AInserter.InsertPatternInfo.PosInfo = {octIndexFromStart, ANumber};
    };
}

TSetup CopyOfFirstLines(std::int32_t ACount) {
    return [=](TLineInserter& AInserter) {
        AInserter.InsertPatternInfo.InsertPattern = lipInsertLineRangeNumbers;
        AInserter.InsertPatternInfo.PositionsInfo = {{octIndexFromStart, ACount}, {}, repUntil};
    };
}

struct InsertCase {
    const char* name;
    String text;
    TSetup setup;
    String expected;
};

class LineInserterTest : public ::testing::TestWithParam<InsertCase> {};

TEST_P(LineInserterTest, Inserts) {
    const InsertCase& c = GetParam();
    TLines lines(c.text);
    TLineInserter inserter;
    c.setup(inserter);
    EXPECT_EQ(&inserter.Insert(lines), &lines);
    EXPECT_EQ(lines.ToString(), c.expected);
    // LevelsConsistent looks at the line structure, which a comparison of the text alone would not
    // cover.
    EXPECT_TRUE(LevelsConsistent(lines));
}

INSTANTIATE_TEST_SUITE_P(
    NewLines, LineInserterTest,
    ::testing::Values(
        InsertCase{"OnLineOneFromTheEndWithoutFinalBreak", u"a\nb",
                   Both(OnLine(1, octIndexFromEnd), NewText(u"x")), u"a\nb\nx"},
        InsertCase{"OnLineOneFromTheEndWithFinalBreak", u"a\nb\n",
                   Both(OnLine(1, octIndexFromEnd), NewText(u"x")), u"a\nb\nx\n"},
        InsertCase{"OnLineTenOfThreeInsertsNothing", u"a\nb\nc", Both(OnLine(10), NewText(u"x")),
                   u"a\nb\nc"},
        InsertCase{"OnLineZeroInsertsNothing", u"a\nb", Both(OnLine(0), NewText(u"x")), u"a\nb"},
        InsertCase{"BeforeEveryFilteredLine", u"a\nb\nc\nb",
                   Both(AtFiltered(linInsertBeforeFilteredLines, u"b"), NewText(u"x")),
                   u"a\nx\nb\nc\nx\nb"},
        InsertCase{"AfterEveryFilteredLine", u"b\nc\nb",
                   Both(AtFiltered(linInsertAfterFilteredLines, u"b"), NewText(u"x")),
                   u"b\nx\nc\nb\nx"},
        InsertCase{"NoFilteredLine", u"a\nb\n",
                   Both(AtFiltered(linInsertBeforeFilteredLines, u"z"), NewText(u"x")), u"a\nb\n"},
        // New lines take the kind of the line above them.
        InsertCase{"TwoLinesTakeTheKindAbove", u"a\r\nb\nc", Both(OnLine(2), NewText(u"x\ny\n")),
                   u"a\r\nx\r\ny\r\nb\nc"},
        // Before the first line: the kind of the second line, or CR LF when
        // there is at most one line.
        InsertCase{"AtTheTop", u"a\nb\r\nc", Both(OnLine(1), NewText(u"x")), u"x\r\na\nb\r\nc"},
        InsertCase{"AtTheTopOfOneLine", u"a\n", Both(OnLine(1), NewText(u"x")), u"x\r\na\n"},
        InsertCase{"IntoAnEmptyText", u"", Both(OnLine(1), NewText(u"x")), u"x"},
        InsertCase{"EmptyNewText", u"a\nb", Both(OnLine(1), NewText(u"")), u"a\nb"},
        InsertCase{"VariableLinesTakeTheKindAbove", u"a\nb",
                   Both(OnLine(2), FromVariable(u"p\rq\r")), u"a\np\nq\nb"},
        InsertCase{"EmptyVariable", u"a\nb", Both(OnLine(2), FromVariable(u"")), u"a\nb"}),
    [](const ::testing::TestParamInfo<InsertCase>& AInfo) { return AInfo.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Copies, LineInserterTest,
    ::testing::Values(
        InsertCase{"OnLineTenOfThreeAppends", u"a\nb\nc", Both(OnLine(10), CopyOfLine(1)),
                   u"a\nb\nc\na"},
        InsertCase{"OnLineZeroAppends", u"a\nb\n", Both(OnLine(0), CopyOfLine(1)), u"a\nb\na\n"},
        InsertCase{"BeforeTheFirstLine", u"a\nb\nc", Both(OnLine(1), CopyOfLine(3)), u"c\na\nb\nc"},
        InsertCase{"KeepTheirOwnKinds", u"a\r\nb\nc\n",
                   Both(OnLine(1, octIndexFromEnd), CopyOfFirstLines(2)), u"a\r\nb\nc\na\r\nb\n"},
        InsertCase{"BeforeEveryFilteredLine", u"a\nb\nc\nb\n",
                   Both(AtFiltered(linInsertBeforeFilteredLines, u"b"), CopyOfLine(1)),
                   u"a\na\nb\nc\na\nb\n"},
        InsertCase{"AfterTheLastLine", u"a\nb",
                   Both(AtFiltered(linInsertAfterFilteredLines, u"b"), CopyOfLine(1)), u"a\nb\na"},
        InsertCase{"SourceNotValid", u"a\nb", Both(OnLine(1), CopyOfLine(3)), u"a\nb"},
        InsertCase{"SourceRangePastTheText", u"a\nb", Both(OnLine(1), CopyOfFirstLines(3)),
                   u"a\nb"}),
    [](const ::testing::TestParamInfo<InsertCase>& AInfo) { return AInfo.param.name; });

TEST(LineInserter, UnderFilters) {
    struct Case {
        const char* name;
        String text;
        // Each character stands for one filter, the outermost first, so xy nests the filter for y
        // inside the one for x.
        std::u16string_view hidden; // the filters hide lines starting with these
        TSetup setup;
        // The number of entries is the number of filters plus one.
        std::vector<String> expected; // right after, then as each filter ends
    };
    // A new line goes behind the hidden lines that follow its upper neighbour, so x lands after h1
    // and not directly after a or b. If h1 ended the text without a break, it receives one and x
    // ends the text without. When everything is hidden the visible text is empty, yet x gets a
    // break, CR LF, because the hidden text ended with one. In the nested case the middle entry
    // lacks x1: only the inner filter has ended by then.
    const std::vector<Case> cases = {
        {"after a hidden last line without break",
         u"a\nb\nh1",
         u"h",
         Both(OnLine(1, octIndexFromEnd), NewText(u"x")),
         {u"a\nb\nh1\nx", u"a\nb\nh1\nx"}},
        {"after a hidden last line with break",
         u"a\nb\nh1\n",
         u"h",
         Both(OnLine(1, octIndexFromEnd), NewText(u"x")),
         {u"a\nb\nh1\nx\n", u"a\nb\nh1\nx\n"}},
        {"after the hidden lines of the line above",
         u"a\nh1\nb\n",
         u"h",
         Both(OnLine(2), NewText(u"x")),
         {u"a\nh1\nx\nb\n", u"a\nh1\nx\nb\n"}},
        {"after the hidden lines before the first line",
         u"h0\na\n",
         u"h",
         Both(OnLine(1), CopyOfLine(1)),
         {u"h0\na\na\n", u"h0\na\na\n"}},
        {"every line hidden",
         u"h0\nh1\n",
         u"h",
         Both(OnLine(1), NewText(u"x")),
         {u"h0\nh1\nx\r\n", u"h0\nh1\nx\r\n"}},
        // The outer filter hides x..., the inner y...: the new line gets both
        // levels and comes back after y1.
        {"two nested filters",
         u"a\nx1\nb\ny1\nc",
         u"xy",
         Both(AtFiltered(linInsertAfterFilteredLines, u"b"), NewText(u"n")),
         {u"a\nx1\nb\ny1\nn\nc", u"a\nb\ny1\nn\nc", u"a\nx1\nb\ny1\nn\nc"}},
    };
    for (const Case& c : cases) {
        const auto insert = [&](TLines& ALines) {
            // Each run gets its own inserter, so no settings carry over from the case before.
            TLineInserter inserter;
            c.setup(inserter);
            inserter.Insert(ALines);
        };
        EXPECT_EQ(RunUnderFilters(c.text, c.hidden, insert), c.expected) << c.name;
    }
}

} // namespace
} // namespace morvane::rtl::lines
