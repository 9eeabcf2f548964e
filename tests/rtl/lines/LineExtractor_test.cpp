/*
 * Checks which lines an extractor keeps, first on plain text, then while filters hide some lines,
 * and last when the result goes into a separate copy. Two helpers build ready-configured
 * extractors, and a table pairs each with a text and the expected result. Extract changes the
 * lines it is given and returns that same object, while ExtractCopy leaves its source as it was
 * and returns new lines. Expected strings spell out every break, because a result must end with or
 * without one just as the source did.
 */
#include "rtl/lines/LineExtractor.h"

#include "support/LineModelProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace morvane::rtl::lines {
namespace {

using enum strings::TOccurrenceType;
using enum strings::TRelativePosition;
using enum TLineExtractOperation;
using morvane::testing::FullText;
using morvane::testing::Hide;
using morvane::testing::LineContains;
using morvane::testing::RunUnderFilters;
using morvane::testing::TFixedWorkArea;

// ASetup runs after the operation is set and may be left out; the check is needed because calling
// an empty std::function throws.
TLineExtractor Extractor(TLineExtractOperation AOperation,
                         const std::function<void(TLineExtractInfo&)>& ASetup = {}) {
    TLineExtractor extractor;
    extractor.ExtractInfo.ExtractOperation = AOperation;
    if (ASetup)
        ASetup(extractor.ExtractInfo);
    return extractor;
}

TLineExtractor Filtered(String AValue) {
    // Capturing AValue by reference is fine here, since Extractor runs the lambda before it
    // returns and does not keep it.
    return Extractor(leoExtractLinesByFilter, [&](TLineExtractInfo& AInfo) {
        AInfo.LineFilter = {LineContains(AValue)};
        AInfo.OcrInfo = {octAll, 0};
    });
}

TEST(LineExtractor, KeepsTheSelectedLines) {
    struct Case {
        const char* name;
        String text;
        TLineExtractor extractor;
        String expected;
    };
    std::vector<Case> cases;
    // The text keeps ending without a break.
    cases.push_back({"filtered lines", u"a\nb\nc", Filtered(u"b"), u"b"});
    // The source ends with a break, so the result does too; in the case above, b loses the break
    // it had because c, the last line, had none.
    cases.push_back({"filtered lines with final break", u"a\nb\nc\n", Filtered(u"b"), u"b\n"});
    cases.push_back({"no filtered line", u"a\nb\nc", Filtered(u"x"), u""});
    cases.push_back({"last line without break", u"a\r\nb\r\nc", Filtered(u"c"), u"c"});
    cases.push_back({"line number", u"a\nb\nc",
                     Extractor(leoExtractLineNumber,
                               [](TLineExtractInfo& AInfo) {
                                   // Counting from the end starts at 1, so 2 of three lines is b.
                                   AInfo.PosInfo = {octIndexFromEnd, 2};
                               }),
                     u"b"});
    cases.push_back({"line beyond the text", u"a\nb\nc",
                     Extractor(leoExtractLineNumber,
                               [](TLineExtractInfo& AInfo) {
                                   // A number past the last line selects nothing, which empties
                                   // the text instead of leaving it unchanged.
                                   AInfo.PosInfo = {octIndexFromStart, 4};
                               }),
                     u""});
    cases.push_back({"range reaching past the end", u"a\nb\nc",
                     Extractor(leoExtractLineRangeNumbers,
                               [](TLineExtractInfo& AInfo) {
                                   // With repFrom the first position is the start and the rest of
                                   // the text follows; the second position keeps its default.
                                   AInfo.PositionsInfo = {{octIndexFromStart, 2}, {}, repFrom};
                               }),
                     u"b\nc"});
    cases.push_back({"ranges by text", u"a\nb\nc\nd",
                     Extractor(leoExtractLineRangeText,
                               [](TLineExtractInfo& AInfo) {
                                   // Ranges of a work area are 0-based and include both ends,
                                   // unlike the line numbers above: {0, 0} is a and {2, 2} is c.
                                   AInfo.AreaInfo = std::make_unique<TFixedWorkArea>(
                                       std::vector<TRange>{{0, 0}, {2, 2}}, true);
                               }),
                     u"a\nc"});
    cases.push_back({"all lines", u"a\nb", Extractor(leoExtractAllLines), u"a\nb"});
    cases.push_back({"empty text", u"", Extractor(leoExtractAllLines), u""});
    for (const Case& c : cases) {
        TLines lines(c.text);
        // Comparing addresses proves that the result is the argument itself and not an equal copy.
        EXPECT_EQ(&c.extractor.Extract(lines), &lines);
        EXPECT_EQ(lines.ToString(), c.expected) << c.name;
    }
}

TEST(LineExtractor, RemovedLinesLeaveTheirHiddenLinesInPlace) {
    const String kept = u"h0\nh1\nb\nh2\nh3\n";
    // One filter gives two results: the whole text right after the extraction, and the text once
    // the filter has ended. They match because a and c are gone while h1 and h2 stay.
    EXPECT_EQ(RunUnderFilters(u"h0\na\nh1\nb\nh2\nc\nh3\n", u"h",
                              [](TLines& ALines) { Filtered(u"b").Extract(ALines); }),
              (std::vector<String>{kept, kept}));
    // The outer filter hides x..., the inner y...: visible a(x1), b(y1 hiding
    // x2), c; keeping c leaves y1 hidden until the inner filter ends and x1,
    // x2 until the outer one does.
    EXPECT_EQ(RunUnderFilters(u"a\nx1\nb\ny1\nx2\nc\n", u"xy",
                              [](TLines& ALines) { Filtered(u"c").Extract(ALines); }),
              (std::vector<String>{u"x1\ny1\nx2\nc\n", u"y1\nc\n", u"x1\ny1\nx2\nc\n"}));
}

TEST(LineExtractor, CopyForAVariableLeavesTheTextAlone) {
    TLines lines(u"a\nh1\nb\nc");
    lines.AddFilter(Hide(u'h'));
    const TLines copy = Filtered(u"b").ExtractCopy(lines);
    EXPECT_EQ(copy.ToString(), u"b");
    // Hidden lines do not travel with the copy, neither those ahead of the first line nor those
    // behind a kept line.
    EXPECT_TRUE(copy.LeadLine().FilteredLines().empty());
    EXPECT_FALSE(copy[0].FilteredLines().HasHiddenLines());
    // FullText includes the hidden h1, so this also notices a change that ToString would not show.
    EXPECT_EQ(FullText(lines), u"a\nh1\nb\nc");

    // Even a copy of all lines takes just the visible ones: h1 is missing although nothing was
    // filtered out by the extraction.
    const TLines all = Extractor(leoExtractAllLines).ExtractCopy(lines);
    EXPECT_EQ(all.ToString(), u"a\nb\nc");
}

} // namespace
} // namespace morvane::rtl::lines
