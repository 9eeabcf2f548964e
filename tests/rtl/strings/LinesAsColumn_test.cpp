/*
 * Checks a column text that is split into lines and handed out one line at a time. SetText splits,
 * GetColumnLine reads the line at the current index, and NextColumnLine moves that index on.
 * Prefix, suffix and repetition affect what is handed out, while the index outlives a change of
 * the text.
 */
#include "rtl/strings/LinesAsColumn.h"

#include "rtl/strings/Unicode.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvane::rtl::strings {
namespace {

using Lines = std::vector<String>;

TEST(LinesAsColumn, TextSplitsAtEveryKindOfBreak) {
    struct Case {
        String Text;
        Lines Expected;
    };
    const Case cases[] = {
        {u"a\r\nb\nc\rd", {u"a", u"b", u"c", u"d"}},
        {u"a\r\n", {u"a"}},
        {u"a\r\n\r\n", {u"a", u""}},
        {u"a\r\n\r\nb", {u"a", u"", u"b"}},
        {u"\r\n", {u""}},
        {u"a\n\r", {u"a", u""}}, // LF CR is two breaks
        {u"", {}},
        {u"single", {u"single"}},
    };
    for (const auto& c : cases) {
        TLinesAsColumnInfo column;
        column.SetText(c.Text);
        EXPECT_EQ(column.Lines(), c.Expected) << ToUtf8(c.Text);
        // The text read back gives the same lines again.
        TLinesAsColumnInfo copy;
        // Text() closes each line with CR LF and a closing break opens no further line, so reading
        // back and splitting again must not add an empty line.
        copy.SetText(column.Text());
        EXPECT_EQ(copy.Lines(), c.Expected) << ToUtf8(c.Text);
    }
}

TEST(LinesAsColumn, TextEndsEveryLineWithCrLf) {
    TLinesAsColumnInfo column;
    column.SetText(u"a\nb");
    EXPECT_EQ(column.Text(), u"a\r\nb\r\n");
    column.SetText(u"");
    EXPECT_EQ(column.Text(), u"");
}

/// The column's lines for `calls` calls, moving on after each.
Lines Take(TLinesAsColumnInfo& column, int calls) {
    Lines taken;
    for (int i = 0; i < calls; ++i) {
        taken.push_back(column.GetColumnLine());
        column.NextColumnLine();
    }
    return taken;
}

TEST(LinesAsColumn, HandsOutOneLinePerCall) {
    TLinesAsColumnInfo column;
    column.SetText(u"p\r\nq");
    column.SetPrefix(u"<");
    column.SetSuffix(u">");
    // Past the last line the result is entirely empty, without the prefix and suffix.
    EXPECT_EQ(Take(column, 4), (Lines{u"<p>", u"<q>", u"", u""}));

    TLinesAsColumnInfo repeating;
    repeating.SetText(u"p\r\nq");
    repeating.SetRepeatText(true);
    EXPECT_EQ(Take(repeating, 5), (Lines{u"p", u"q", u"p", u"q", u"p"}));

    TLinesAsColumnInfo empty;
    // Repetition with no lines at all has nothing to wrap around to and must still give an empty
    // text.
    empty.SetRepeatText(true);
    empty.SetPrefix(u"<");
    EXPECT_EQ(Take(empty, 2), (Lines{u"", u""}));
}

TEST(LinesAsColumn, LineWithoutMovingOnStaysTheSame) {
    TLinesAsColumnInfo column;
    column.SetText(u"p\nq");
    EXPECT_EQ(column.GetColumnLine(), u"p");
    EXPECT_EQ(column.GetColumnLine(), u"p");
}

TEST(LinesAsColumn, NewTextKeepsTheCurrentIndex) {
    TLinesAsColumnInfo column;
    column.SetText(u"a\nb");
    column.NextColumnLine();
    column.NextColumnLine();
    EXPECT_EQ(column.GetColumnLine(), u"");
    // Two moves left the index at 2, beyond the two old lines. The new text has a line there, its
    // third, so "z" appears without a restart at "x".
    column.SetText(u"x\ny\nz");
    EXPECT_EQ(column.GetColumnLine(), u"z");
}

} // namespace
} // namespace morvane::rtl::strings
