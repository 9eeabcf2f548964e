#include "rtl/lines/HiddenLines.h"

#include "support/LineModelProbe.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvane::rtl::lines {
namespace {

using morvane::testing::FullText;
using morvane::testing::Hide;
using morvane::testing::LevelsConsistent;
using morvane::testing::VisibleTexts;
using text::TLine;

/// An outer filter that hides the lines starting with x, then an inner one
/// that hides the lines starting with y.
void AddNestedFilters(TLines& ALines) {
    ALines.AddFilter(Hide(u'x'));
    ALines.AddFilter(Hide(u'y'));
}

TEST(HiddenLines, AppendedLinesKeepTheirDepth) {
    // Visible a (hiding x1 at depth 0), b (hiding y1 at depth 1, which hides
    // x2 at depth 0), c.
    TLines lines(u"a\nx1\nb\ny1\nx2\nc\n");
    AddNestedFilters(lines);
    ASSERT_EQ(VisibleTexts(lines), (std::vector<String>{u"a", u"b", u"c"}));

    AppendHiddenLines(lines[2], lines[0]);
    AppendHiddenLines(lines[2], lines[1]);
    EXPECT_TRUE(LevelsConsistent(lines));
    EXPECT_EQ(FullText(lines), u"a\nb\nc\nx1\ny1\nx2\n");

    // The inner filter ends: only y1 comes back; x1 and x2 stay hidden.
    lines.RemoveFilter();
    EXPECT_EQ(VisibleTexts(lines), (std::vector<String>{u"a", u"b", u"c", u"y1"}));
    lines.RemoveFilter();
    EXPECT_EQ(lines.ToString(), u"a\nb\nc\nx1\ny1\nx2\n");
}

TEST(HiddenLines, OuterLinesGoBehindTheDeeperLinesTheyFollow) {
    // b's hidden lines end with y1, which itself hides x2: a line of depth 0
    // appended to b must come after x2, so it goes into y1's level.
    TLines lines(u"a\nx1\nb\ny1\nx2\nc\n");
    AddNestedFilters(lines);
    AppendHiddenLines(lines[1], lines[0]);
    EXPECT_TRUE(LevelsConsistent(lines));
    EXPECT_EQ(FullText(lines), u"a\nb\ny1\nx2\nx1\nc\n");

    lines.RemoveFilter();
    EXPECT_EQ(VisibleTexts(lines), (std::vector<String>{u"a", u"b", u"y1", u"c"}));
    lines.RemoveFilter();
    EXPECT_EQ(lines.ToString(), u"a\nb\ny1\nx2\nx1\nc\n");
}

TEST(HiddenLines, HolderAndDestinationWithoutLevels) {
    TLines lines(u"a\nx1\nb\ny1\nc\n");
    AddNestedFilters(lines);
    const text::TLinePtr holder = NewHiddenLinesHolder(lines.LeadLine());
    EXPECT_EQ(holder->FilteredLines().size(), 2u);
    EXPECT_FALSE(holder->FilteredLines().HasHiddenLines());

    AppendHiddenLines(*holder, lines[0]);
    AppendHiddenLines(*holder, lines[1]);
    EXPECT_FALSE(lines[0].FilteredLines().HasHiddenLines());
    EXPECT_FALSE(lines[1].FilteredLines().HasHiddenLines());

    const text::TLinePtr bare = TLine::Create(u"new", text::TLineBreak::lbr10);
    AppendHiddenLines(*bare, *holder);
    ASSERT_EQ(bare->FilteredLines().size(), 2u);
    EXPECT_EQ(bare->FilteredLines()[0].ToString(), u"x1\n");
    EXPECT_EQ(bare->FilteredLines()[1].ToString(), u"y1\n");
    // Appending a line to itself changes nothing.
    AppendHiddenLines(*bare, *bare);
    EXPECT_EQ(bare->FilteredLines()[0].size(), 1u);
}

TEST(HiddenLines, LastLineOfTheWholeText) {
    struct Case {
        const char* name;
        String text;
        int filters;          // 0, 1 (hide x...) or 2 (then hide y...)
        const char16_t* last; // null: no line
    };
    const std::vector<Case> cases = {
        {"no filter", u"a\nb", 0, u"b"},
        {"last visible line", u"a\nx1\nb", 1, u"b"},
        {"hidden line after the last visible one", u"a\nb\nx1", 1, u"x1"},
        {"every line hidden", u"x1\nx2", 1, u"x2"},
        {"deepest hidden line", u"a\ny1\nx1\nx2", 2, u"x2"},
        {"empty text", u"", 1, nullptr},
    };
    for (const Case& c : cases) {
        TLines lines(c.text);
        if (c.filters >= 1)
            lines.AddFilter(Hide(u'x'));
        if (c.filters >= 2)
            lines.AddFilter(Hide(u'y'));
        const TLine* last = LastLineOfText(lines);
        if (!c.last) {
            EXPECT_EQ(last, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(last, nullptr) << c.name;
        EXPECT_EQ(last->Text(), StringView(c.last)) << c.name;
    }
}

} // namespace
} // namespace morvane::rtl::lines
