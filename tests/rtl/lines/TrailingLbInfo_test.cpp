#include "rtl/lines/TrailingLbInfo.h"

#include "support/LineModelProbe.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvane::rtl::lines {
namespace {

using enum text::TLineBreak;
using morvane::testing::Hide;
using text::String;
using text::TLine;
using text::TLines;

TEST(TrailingLbInfo, GivesTheLastLineABreakForTheOperation) {
    struct Case {
        String text;
        text::TLineBreak lastDuring;
        bool endsWithLb;
    };
    const std::vector<Case> cases = {
        {u"a\r\nb", lbr1310, false}, // the kind of the line before
        {u"a\rb", lbr13, false},
        {u"single", lbrAuto, false},
        {u"a\nb\n", lbr10, true}, // already ends with a break: untouched
        {u"a\r", lbr13, true},
        // A NUL is a character of its line, not a break.
        {String(u"a\0\nb\0", 5), lbr10, false},
    };
    for (const auto& c : cases) {
        TLines lines(c.text);
        TTrailingLbInfo guard;
        guard.InitializeLines(lines);
        EXPECT_EQ(guard.EndsWithLb(), c.endsWithLb) << ::testing::PrintToString(c.text);
        EXPECT_EQ(lines[lines.Count() - 1].LineBreak(), c.lastDuring)
            << ::testing::PrintToString(c.text);
        const String before = TLines(c.text).ToString();
        guard.FinalizeLines(lines);
        EXPECT_EQ(lines.ToString(), before);
    }
}

TEST(TrailingLbInfo, TheTextEndsAsBeforeAfterLinesWereMoved) {
    TLines lines(u"a\nb\nc");
    TTrailingLbInfo guard;
    guard.InitializeLines(lines);
    // Move the last line to the front.
    auto moved = lines.DeleteRange({2, 2});
    lines.List().insert(lines.List().begin(), std::move(moved.front()));
    guard.FinalizeLines(lines);
    EXPECT_EQ(lines.ToString(), u"c\na\nb");

    TLines withBreak(u"a\nb\n");
    TTrailingLbInfo other;
    other.InitializeLines(withBreak);
    withBreak.AddLine(TLine::Create(u"c", lbr10));
    other.FinalizeLines(withBreak);
    EXPECT_EQ(withBreak.ToString(), u"a\nb\nc\n");
}

TEST(TrailingLbInfo, EmptyTextStaysWithoutFinalBreak) {
    TLines lines;
    TTrailingLbInfo guard;
    guard.InitializeLines(lines);
    EXPECT_EQ(lines.Count(), 0);
    lines.AddLine(TLine::Create(u"x", lbrAuto));
    guard.FinalizeLines(lines);
    EXPECT_EQ(lines.ToString(), u"x");

    TLines stillEmpty;
    guard.FinalizeLines(stillEmpty);
    EXPECT_EQ(stillEmpty.Count(), 0);
}

TEST(TrailingLbInfo, AHiddenLineEndingTheTextCounts) {
    // The text ends with the hidden line h, without a break; a line added
    // behind it must end the text without a break instead.
    TLines lines(u"a\nb\nh");
    lines.AddFilter(Hide(u'h'));
    TTrailingLbInfo guard;
    guard.InitializeLines(lines);
    EXPECT_FALSE(guard.EndsWithLb());
    lines.AddLine(TLine::Create(u"x", lbr10));
    guard.FinalizeLines(lines);
    lines.RemoveFilter();
    EXPECT_EQ(lines.ToString(), u"a\nb\nh\nx");

    // Every line hidden, the text ending with a break: a new line keeps one.
    TLines hidden(u"h1\nh2\n");
    hidden.AddFilter(Hide(u'h'));
    TTrailingLbInfo other;
    other.InitializeLines(hidden);
    EXPECT_TRUE(other.EndsWithLb());
    hidden.AddLine(TLine::Create(u"x", lbr10));
    other.FinalizeLines(hidden);
    hidden.RemoveFilter();
    EXPECT_EQ(hidden.ToString(), u"h1\nh2\nx\n");
}

} // namespace
} // namespace morvane::rtl::lines
