/*
 * Checks how a new indent is computed and how it is applied to chosen lines. A setup has two
 * independent halves, one naming the lines to change and one describing the change, and a table
 * runs each pair on a fresh text and indenter. The indent is built from a base, which is the line
 * itself or a reference line, and then adjusted by a TIndentPartInfo. When no base exists the
 * result is nullopt and the line stays as it is. Line numbers in settings count from 1, but the
 * indexes passed to GetReferenceLine and GetIndent count from 0.
 */
#include "rtl/lines/LineIndenter.h"

#include "support/LineModelProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace morvane::rtl::lines {
namespace {

using enum strings::TAmountType;
using enum strings::TWhiteSpace;
using enum strings::TOccurrenceType;
using enum strings::TRelativePosition;
using enum TLineIndentArea;
using enum TLineIndentOperation;
using morvane::testing::LineContains;
using morvane::testing::RunUnderFilters;
using morvane::testing::TFixedWorkArea;

// AdjustIndent takes a whole line but returns just its new indent, without the text behind it.
TEST(IndentPartInfo, AdjustsTheIndentOfAText) {
    struct Case {
        TIndentPartInfo part;
        // No text differs from an empty text: nullopt means there is no line to start from, while
        // an empty one has an indent of length zero.
        std::optional<StringView> text;
        TIndent expected;
    };
    // Plus appends behind the existing indent. Minus takes away characters of the given kind only
    // and keeps the others in order, so removing 2 spaces from space, tab, space, tab leaves two
    // tabs, and removing 5 tabs where there are 2 stops at none. Exactly discards the old indent,
    // and a negative count acts like 0. Without a text even Exactly gives nullopt, although it
    // needs no old indent.
    const std::vector<Case> cases = {
        {{amtPlus, 2, wstTab}, u"  x", u"  \t\t"},
        {{amtPlus, 1, wstSpace}, u"x", u" "},
        {{amtMinus, 1, wstTab}, u" \t\tx", u" \t"},
        {{amtMinus, 2, wstSpace}, u" \t \tx", u"\t\t"},
        {{amtMinus, 5, wstTab}, u"\t \tx", u" "},
        {{amtMinus, 1, wstSpace}, u"\tx", u"\t"},
        {{amtExactly, 0, wstTab}, u"\t\t x", u""},
        {{amtExactly, 3, wstSpace}, u"\tx", u"   "},
        {{amtExactly, -2, wstSpace}, u"\tx", u""},
        {{amtPlus, 1, wstTab}, std::nullopt, std::nullopt},
        {{amtExactly, 1, wstTab}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.part.AdjustIndent(c.text), c.expected)
            << EnumToName(c.part.Amount) << " " << c.part.Value << " "
            << ::testing::PrintToString(c.text ? String(*c.text) : String(u"(none)"));
    // A new part adds one tab.
    EXPECT_EQ(TIndentPartInfo().AdjustIndent(StringView(u" x")), u" \t");
}

TEST(LineIndenter, IndentIsThePrefixOfCharactersUpToSpace) {
    // Control characters count as indent as well as spaces and tabs, and the space behind x is not
    // reached. In the literal, the escape \x1F ends because x is no hex digit; a letter from a to
    // f there would become part of the escape.
    EXPECT_EQ(TLineIndenter::GetIndentOfStr(u" \t\x01\x1Fx y"), u" \t\x01\x1F");
    EXPECT_EQ(TLineIndenter::RemoveIndent(u" \t\x01\x1Fx y"), u"x y");
    // A no-break space is not white space here.
    EXPECT_EQ(TLineIndenter::GetIndentOfStr(u"\u00A0x"), u"");
    // A line made up of spaces is all indent, so removing the indent leaves nothing.
    EXPECT_EQ(TLineIndenter::GetIndentOfStr(u"  "), u"  ");
    EXPECT_EQ(TLineIndenter::RemoveIndent(u"  "), u"");
    EXPECT_EQ(TLineIndenter::GetIndentOfStr(u""), u"");
}

using TSetup = std::function<void(TLineIndenter&)>;

TSetup Area(TLineIndentArea AArea, std::function<void(TLineIndentAreaInfo&)> AMore = {}) {
    // The closure holds copies of its arguments because it runs long after this helper has
    // returned. AMore runs last and fills in whatever the chosen area needs, such as a line number
    // or a filter.
    return [=](TLineIndenter& AIndenter) {
        AIndenter.IndentAreaInfo.IndentArea = AArea;
        if (AMore)
            AMore(AIndenter.IndentAreaInfo);
    };
}

// The defaults let rows that work by specification name only the part; IntValue and ATextValue
// matter just for the operations that look up a reference line.
TSetup Change(TLineIndentOperation AOperation, TIndentPartInfo APart, std::int32_t AIntValue = 0,
              strings::TRelativePosition ARelPos = repAbove, String ATextValue = {}) {
    return [=](TLineIndenter& AIndenter) {
        AIndenter.IndentChangeInfo.Operation = AOperation;
        AIndenter.IndentChangeInfo.PartInfo = APart;
        AIndenter.IndentChangeInfo.IntValue = AIntValue;
        AIndenter.IndentChangeInfo.RelPos = ARelPos;
        AIndenter.IndentChangeInfo.TextValue = ATextValue;
    };
}

// The order of the two calls has no effect, since Area writes IndentAreaInfo and Change writes
// IndentChangeInfo.
TSetup Both(TSetup AArea, TSetup AChange) {
    return [=](TLineIndenter& AIndenter) {
        AArea(AIndenter);
        AChange(AIndenter);
    };
}

TSetup Lines(std::int32_t AFirst, std::int32_t ACount) {
    return Area(liaIndentLineRangeNumbers, [=](TLineIndentAreaInfo& AInfo) {
        AInfo.PositionsInfo = {
            {octIndexFromStart, AFirst}, {octIndexFromStart, ACount}, repBetween};
    });
}

const TIndentPartInfo kPlusTab{amtPlus, 1, wstTab};
// Adding zero tabs takes over the indent of the reference line unchanged.
const TIndentPartInfo kSame{amtPlus, 0, wstTab};

// The name becomes part of the test name, so it must be unique within the suite and consist of
// letters and digits.
struct IndentCase {
    const char* name;
    String text;
    TSetup setup;
    String expected;
};

class LineIndenterTest : public ::testing::TestWithParam<IndentCase> {};

TEST_P(LineIndenterTest, Indents) {
    const IndentCase& c = GetParam();
    TLines lines(c.text);
    // A new indenter for each row keeps settings of one case from reaching the next.
    TLineIndenter indenter;
    c.setup(indenter);
    EXPECT_EQ(&indenter.Indent(lines), &lines);
    EXPECT_EQ(lines.ToString(), c.expected);
}

// Breaks survive as they were, including a mix of kinds in one text. For operations that refer to
// another line, a line whose reference lies outside the text is left alone: with two lines above
// as reference, a and b stay and only c and d change. The reference is read with the indent it had
// before the run, so a chain of neighbours moves by one step and does not spread the first indent
// down the text.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineIndenterTest,
    ::testing::Values(
        IndentCase{
            "PlusTwoTabsAfterTheIndent", u"a\r\n  b\n\tc",
            Both(Area(liaIndentAllLines), Change(lioIndentBySpecification, {amtPlus, 2, wstTab})),
            u"\t\ta\r\n  \t\tb\n\t\t\tc"},
        IndentCase{"ExactlyZeroRemovesEveryIndent", u" a\n\t\tb\n \t c\n",
                   Both(Area(liaIndentAllLines),
                        Change(lioIndentBySpecification, {amtExactly, 0, wstSpace})),
                   u"a\nb\nc\n"},
        IndentCase{
            "MinusOneTabKeepsOtherCharacters", u" \t\ta\n",
            Both(Area(liaIndentAllLines), Change(lioIndentBySpecification, {amtMinus, 1, wstTab})),
            u" \ta\n"},
        IndentCase{"SpacesOnlyIndentedLineBecomesIndentOnly", u"   \n",
                   Both(Area(liaIndentAllLines),
                        Change(lioIndentBySpecification, {amtExactly, 1, wstTab})),
                   u"\t\n"},
        IndentCase{"OneLine", u"a\nb\nc",
                   Both(Area(liaIndentLineNumber,
                             [](TLineIndentAreaInfo& AInfo) {
                                 AInfo.PosInfo = {octIndexFromEnd, 1};
                             }),
                        Change(lioIndentBySpecification, kPlusTab)),
                   u"a\nb\n\tc"},
        IndentCase{"LineBeyondTheText", u"a\nb",
                   Both(Area(liaIndentLineNumber,
                             [](TLineIndentAreaInfo& AInfo) {
                                 AInfo.PosInfo = {octIndexFromStart, 3};
                             }),
                        Change(lioIndentBySpecification, kPlusTab)),
                   u"a\nb"},
        IndentCase{"FirstThreeLinesOfAOneLineText", u"a",
                   Both(Area(liaIndentLineRangeNumbers,
                             [](TLineIndentAreaInfo& AInfo) {
                                 // The range asks for three lines but the text has one; it is cut
                                 // to what exists, so a is still indented.
                                 AInfo.PositionsInfo = {{octIndexFromStart, 3}, {}, repUntil};
                             }),
                        Change(lioIndentBySpecification, kPlusTab)),
                   u"\ta"},
        IndentCase{"RangesByText", u"a\nb\nc\nd\ne",
                   Both(Area(liaIndentLineRangeText,
                             [](TLineIndentAreaInfo& AInfo) {
                                 // The ranges are 0-based and include both ends: {0, 1} is a and
                                 // b, {3, 3} is d, and c and e stay.
                                 AInfo.AreaInfo = std::make_unique<TFixedWorkArea>(
                                     std::vector<TRange>{{0, 1}, {3, 3}}, true);
                             }),
                        Change(lioIndentBySpecification, kPlusTab)),
                   u"\ta\n\tb\nc\n\td\ne"},
        IndentCase{"FilteredLines", u"x1\ny\nx2",
                   Both(Area(liaIndentFilteredLines,
                             [](TLineIndentAreaInfo& AInfo) {
                                 AInfo.LineFilter = {LineContains(u"x")};
                                 // octAll indents every match, here x1 and x2, and leaves the line
                                 // between them alone.
                                 AInfo.OcrInfo = {octAll, 0};
                             }),
                        Change(lioIndentBySpecification, kPlusTab)),
                   u"\tx1\ny\n\tx2"},
        IndentCase{"LikeLineX", u"a\n  \tb\nc\n d",
                   Both(Area(liaIndentAllLines), Change(lioIndentLikeLineX, kSame, 2)),
                   u"  \ta\n  \tb\n  \tc\n  \td"},
        // Line 2 is read once, before it changes itself.
        IndentCase{"LikeLineXAdjusted", u"a\n\tb\nc",
                   Both(Area(liaIndentAllLines), Change(lioIndentLikeLineX, kPlusTab, 2)),
                   u"\t\ta\n\t\tb\n\t\tc"},
        IndentCase{"LikeLineXThatDoesNotExist", u" a\nb",
                   Both(Area(liaIndentAllLines), Change(lioIndentLikeLineX, kPlusTab, 3)),
                   u" a\nb"},
        // Each line takes the indent its upper neighbour had before.
        IndentCase{"LikeTheLineAbove", u"\ta\n  b\n   c\n    d\ne",
                   Both(Lines(2, 3), Change(lioIndentLikeLineRel, kSame, 1)),
                   u"\ta\n\tb\n  c\n   d\ne"},
        IndentCase{"LikeTheLineBelow", u"a\n b\n  c\n   d",
                   Both(Area(liaIndentAllLines), Change(lioIndentLikeLineRel, kSame, 1, repBeyond)),
                   u" a\n  b\n   c\n   d"},
        IndentCase{"LikeTheLineTwoAboveAdjusted", u"a\nb\nc\nd",
                   Both(Area(liaIndentAllLines), Change(lioIndentLikeLineRel, kPlusTab, 2)),
                   u"a\nb\n\tc\n\td"},
        IndentCase{"OtherRelativePositionDoesNothing", u" a\nb",
                   Both(Area(liaIndentAllLines), Change(lioIndentLikeLineRel, kSame, 1, repAfter)),
                   u" a\nb"},
        IndentCase{"LikeTheLineWithTextAbove", u"\tBEGIN\nx\n  begin 2\ny\nz",
                   Both(Area(liaIndentAllLines),
                        Change(lioIndentLikeLineWithTxt, kPlusTab, 0, repAbove, u"begin")),
                   u"\tBEGIN\n\t\tx\n\t\tbegin 2\n  \ty\n  \tz"},
        IndentCase{"NoLineWithTextAbove", u"a\n begin",
                   Both(Area(liaIndentLineNumber,
                             [](TLineIndentAreaInfo& AInfo) {
                                 AInfo.PosInfo = {octIndexFromStart, 1};
                             }),
                        Change(lioIndentLikeLineWithTxt, kPlusTab, 0, repAbove, u"begin")),
                   u"a\n begin"},
        IndentCase{"LikeTheLineWithTextBelow", u"a\n\tend\nb\n  END",
                   Both(Area(liaIndentAllLines),
                        Change(lioIndentLikeLineWithTxt, kSame, 0, repBeyond, u"end")),
                   u"\ta\n  end\n  b\n  END"},
        IndentCase{"EmptyText", u"",
                   Both(Area(liaIndentAllLines), Change(lioIndentBySpecification, kPlusTab)), u""}),
    [](const ::testing::TestParamInfo<IndentCase>& AInfo) { return AInfo.param.name; });

TEST(LineIndenter, ALineListedTwiceSeesItsReferenceAsItIsThen) {
    // Overlapping ranges by text list lines 1 and 2 twice (0-based); the
    // second time line 1 looks below, line 2 already contains " k".
    TLines lines(u"a\nb\nk\n k");
    TLineIndenter indenter;
    indenter.IndentAreaInfo.IndentArea = liaIndentLineRangeText;
    indenter.IndentAreaInfo.AreaInfo =
        std::make_unique<TFixedWorkArea>(std::vector<TRange>{{0, 2}, {1, 2}}, true);
    indenter.IndentChangeInfo.Operation = lioIndentLikeLineWithTxt;
    indenter.IndentChangeInfo.RelPos = repBeyond;
    // The leading space matters: the third line, k, does not match at first and does so only once
    // it has been indented.
    indenter.IndentChangeInfo.TextValue = u" k";
    indenter.IndentChangeInfo.PartInfo = {amtPlus, 1, wstSpace};
    indenter.Indent(lines);
    EXPECT_EQ(lines.ToString(), u"  a\n   b\n  k\n k");
}

TEST(LineIndenter, GetIndentForOneLine) {
    // The lines are const because looking up a reference and computing an indent must not change
    // the text.
    const TLines lines(u"\ta\nb\n  begin\nc");
    TLineIndentChangeInfo change;
    change.Operation = lioIndentLikeLineWithTxt;
    change.TextValue = u"BEGIN";
    change.PartInfo = {amtPlus, 1, wstSpace};
    // Searching upwards from index 3 starts at the line above it and ignores case, so BEGIN finds
    // the line at index 2.
    EXPECT_EQ(change.GetReferenceLine(lines, 3), 2);
    EXPECT_EQ(change.GetIndent(lines, 3), u"   ");
    // Only the first line lies above index 1 and it does not match, so there is no indent to give.
    EXPECT_EQ(change.GetIndent(lines, 1), std::nullopt);
    change.RelPos = repBeyond;
    EXPECT_EQ(change.GetReferenceLine(lines, 0), 2);
    // The line at index 2 contains the text itself, but a line is not its own reference, and -1
    // reports that none follows.
    EXPECT_EQ(change.GetReferenceLine(lines, 2), -1);

    change.Operation = lioIndentLikeLineRel;
    // For a relative reference IntValue is the distance: 0 + 3 is the last line, while 1 + 3 lies
    // past it and gives -1.
    change.IntValue = 3;
    EXPECT_EQ(change.GetReferenceLine(lines, 0), 3);
    EXPECT_EQ(change.GetReferenceLine(lines, 1), -1);
    // repBefore is no direction for this lookup, so the result is -1 whatever the distance.
    change.RelPos = repBefore;
    EXPECT_EQ(change.GetReferenceLine(lines, 0), -1);

    // By specification the line is its own base: the tab of the first line plus one space. The
    // reference settings made above no longer count.
    change.Operation = lioIndentBySpecification;
    EXPECT_EQ(change.GetIndent(lines, 0), u"\t ");
    // The text has indexes 0 to 3; one past the end yields nullopt.
    EXPECT_EQ(change.GetIndent(lines, 4), std::nullopt);
}

TEST(LineIndenter, BreaksAndHiddenLinesStayUnderAFilter) {
    TLineIndenter indenter;
    // Nothing but the part is set, so this test also relies on a new indenter changing all visible
    // lines by specification.
    indenter.IndentChangeInfo.PartInfo = {amtExactly, 2, wstSpace};
    // The line b goes from one space to two, h1 and h2 keep their text, and the three kinds of
    // break stay where they were.
    const String indented = u"  a\r\nh1\n  b\rh2";
    EXPECT_EQ(
        RunUnderFilters(u"a\r\nh1\n b\rh2", u"h", [&](TLines& ALines) { indenter.Indent(ALines); }),
        (std::vector<String>{indented, indented}));
}

} // namespace
} // namespace morvane::rtl::lines
