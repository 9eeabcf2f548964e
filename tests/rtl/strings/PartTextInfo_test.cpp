/*
 * Pins down how TPartTextInfo locates a part of a text by one or two delimiters, reads it,
 * replaces it, reports its range and anchor, and inserts at the delimiters' occurrences.
 * SetDelimiter and MakePart prepare the settings: Data() holds the first delimiter and Data2() the
 * second, which is searched behind the first. Several tests put one set of settings through
 * reading, range, replacement and anchor, so the answers must fit together. Found positions count
 * UTF-16 code units from 1.
 */
#include "rtl/strings/PartTextInfo.h"

#include "rtl/strings/LocatePrinters.h"

#include <gtest/gtest.h>

#include <limits>

namespace morvane::rtl::strings {
namespace {

using enum TRelativePosition;
using enum TOccurrenceType;

// Writes all five settings, so a second call also resets the options left at their defaults. The
// default occurrence is 1 because a new object starts with index 0, which selects no occurrence.
void SetDelimiter(TPartTextData& data, String word, TOccurenceInfo ocr = {octIndexFromStart, 1},
                  bool regex = false, bool ignoreCase = false, bool wholeWords = false) {
    data.SetSearchWord(std::move(word));
    data.SetOccurrenceInfo(ocr);
    data.SetRegex(regex);
    data.SetIgnoreCase(ignoreCase);
    data.SetWholeWords(wholeWords);
}

// Repetitions keeps its initial value, the largest 32-bit integer, so a repeating part runs
// through the whole text unless a test sets a limit.
TPartTextInfo MakePart(TRelativePosition pos, String first, String second = {},
                       bool repeat = false) {
    TPartTextInfo info;
    info.SetRelativePos(pos);
    SetDelimiter(info.Data(), std::move(first));
    SetDelimiter(info.Data2(), std::move(second));
    info.SetRepeatExecution(repeat);
    return info;
}

TEST(PartTextInfo, InitialSettings) {
    const TPartTextInfo info;
    EXPECT_EQ(info.RelativePos(), repBefore);
    EXPECT_EQ(info.Repetitions(), std::numeric_limits<std::int32_t>::max());
    EXPECT_FALSE(info.RepeatExecution());
    EXPECT_EQ(info.Data().SearchWord(), u"");
    EXPECT_EQ(info.Data().OccurrenceInfo(), (TOccurenceInfo{octIndexFromStart, 0}));
    EXPECT_FALSE(info.Data2().Regex());
}

TEST(PartTextData, GetOffset) {
    struct Case {
        String Word;
        TOccurenceInfo Ocr;
        bool Regex;
        bool IgnoreCase;
        String Text;
        std::int32_t StartPos;
        std::int32_t Pos;
        String Matched;
    };
    // The start position counts from 1 as well and is itself searched: from 3, "\d+" finds the "2"
    // of "a12b345" at 3. A start behind the end gives 0. In the last row "ä" takes one code unit
    // and the emoji two, which puts "=" at 4.
    const Case cases[] = {
        {u"/", {octIndexFromStart, 1}, false, false, u"a/b/c", 0, 2, u"/"},
        {u"/", {octIndexFromStart, 1}, false, false, u"a/b/c", 3, 4, u"/"},
        {u"/", {octIndexFromStart, 2}, false, false, u"a/b/c", 3, 0, u"/"}, // counted in the rest
        {u"/", {octIndexFromStart, 1}, false, false, u"a/b/c", 5, 0, u"/"},
        {u"/", {octIndexFromStart, 1}, false, false, u"a/b/c", 40, 0, u"/"},
        {u"/", {octIndexFromEnd, 1}, false, false, u"a/b/c/d", 3, 6, u"/"},
        {u"/", {octIndexFromEnd, 3}, false, false, u"a/b/c/d", 3, 0, u"/"},
        {u"/", {octAll, 1}, false, false, u"a/b/c", 0, 4, u"/"}, // any other type counts from the end
        {u"x", {octIndexFromStart, 1}, false, false, u"a/b/c", 0, 0, u"x"}, // the word, found or not
        {u"Ab", {octIndexFromStart, 1}, false, true, u"xxAB", 0, 3, u"Ab"},
        {u"\\d+", {octIndexFromStart, 2}, true, false, u"a12b345", 0, 5, u"345"},
        {u"\\d+", {octIndexFromEnd, 1}, true, false, u"a12b345", 0, 5, u"345"},
        {u"\\d+", {octIndexFromStart, 1}, true, false, u"a12b345", 3, 3, u"2"}, // the rest only
        {u"\\d+", {octIndexFromStart, 3}, true, false, u"a12b345", 0, 0, u""},
        {u"(", {octIndexFromStart, 1}, true, false, u"a(b", 0, 0, u""},
        {u"b\\d", {octIndexFromStart, 1}, true, true, u"aB1", 0, 2, u"B1"},
        {u"b\\d", {octIndexFromStart, 1}, true, false, u"aB1", 0, 0, u""},
        {u"=", {octIndexFromStart, 1}, false, false, u"ä\U0001F600=x", 0, 4, u"="},
    };
    for (const auto& c : cases) {
        TPartTextData data;
        SetDelimiter(data, c.Word, c.Ocr, c.Regex, c.IgnoreCase);
        // Starts with a marker because GetOffset must overwrite it even when nothing is found:
        // with the word itself for a plain search, with an empty text for a regular expression.
        String matched = u"stale";
        EXPECT_EQ(data.GetOffset(c.Text, c.StartPos, matched), c.Pos)
            << "from " << c.StartPos << " " << EnumToName(c.Ocr.FOcrType) << c.Ocr.FOcrIndex;
        EXPECT_EQ(matched, c.Matched);
    }
}

// Regular-expression delimiters honour the case flag of their own side.
TEST(PartTextInfo, RegexDelimitersFollowTheirCaseFlag) {
    struct Case {
        bool IgnoreCaseFirst;
        bool IgnoreCaseSecond;
        String Part;
    };
    // The text holds "AB" and "CD" in upper case, so a side that respects case finds nothing, and
    // one such side is enough to leave the part empty. The brackets are character classes; taken
    // literally, neither delimiter occurs in the text.
    const Case cases[] = {
        {true, true, u"qq"},
        {false, true, u""},
        {true, false, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.IgnoreCaseFirst << c.IgnoreCaseSecond);
        TPartTextInfo info;
        info.SetRelativePos(repBetween);
        SetDelimiter(info.Data(), u"a[b]", {octIndexFromStart, 1}, true, c.IgnoreCaseFirst);
        SetDelimiter(info.Data2(), u"c[d]", {octIndexFromStart, 1}, true, c.IgnoreCaseSecond);
        EXPECT_EQ(info.GetTextPart(u"zzABqqCDzz"), c.Part);
    }
}

// Every relative position on one text with '=' as both delimiters.
TEST(PartTextInfo, EachRelativePosition) {
    struct Case {
        TRelativePosition Pos;
        String Text;
        std::int32_t StartPos;
        std::int32_t Length;
        String Replaced; // by "X"
        std::int32_t Anchor;
    };
    // The first "=" is at 3 and the second at 6, so repBetween covers 4 to 5 and repFromTo 3 to 6.
    // The anchor is not the start of the part: it is 2 for repBefore, 4 for repAfter and 3, the
    // delimiter itself, for the others, including repBetween, whose part starts at 4. repSurround
    // selects no part but still has an anchor.
    const Case cases[] = {
        {repBefore, u"ab", 1, 2, u"X=cd=ef", 2},
        {repUntil, u"ab=", 1, 3, u"Xcd=ef", 3},
        {repFrom, u"=cd=ef", 3, 6, u"abX", 3},
        {repAfter, u"cd=ef", 4, 5, u"ab=X", 4},
        {repBetween, u"cd", 4, 2, u"ab=X=ef", 3},
        {repFromTo, u"=cd=", 3, 4, u"abXef", 3},
        {repSurround, u"", 0, 0, u"ab=cd=ef", 3},
    };
    const String text = u"ab=cd=ef";
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumToName(c.Pos));
        TPartTextInfo info = MakePart(c.Pos, u"=", u"=");
        EXPECT_EQ(info.GetTextPart(text), c.Text);
        const TRangeInfo range = info.GetPartRange(text);
        EXPECT_EQ(range.StartPos, c.StartPos);
        EXPECT_EQ(range.Length, c.Length);
        EXPECT_EQ(info.ReplacePart(text, u"X"),
                  (TReplaceResult{c.Replaced, c.Pos != repSurround}));
        EXPECT_EQ(info.GetAnchorPos(text), c.Anchor);
    }
}

TEST(PartTextInfo, MissingDelimiter) {
    struct Case {
        TRelativePosition Pos;
        bool Regex;
        std::int32_t StartPos;
    };
    // StartPos alone does not reveal a missing delimiter, since 0, 1 and 2 all occur with length
    // 0. The repAfter values fit position plus matched length: 0 + 2 for the plain "##", and 0 + 0
    // for the regular expression, whose match is empty when it fails.
    const Case cases[] = {
        {repBefore, false, 1}, {repUntil, false, 1},  {repFrom, false, 0},
        {repAfter, false, 2},  // the search word's length, with length 0
        {repAfter, true, 0},   {repBetween, false, 0}, {repFromTo, false, 0},
    };
    const String text = u"ab=cd";
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << EnumToName(c.Pos) << " regex " << c.Regex);
        // The second delimiter does occur in the text, so the empty results come from the first
        // one alone.
        TPartTextInfo info = MakePart(c.Pos, u"##", u"=");
        info.Data().SetRegex(c.Regex);
        EXPECT_EQ(info.GetTextPart(text), u"");
        EXPECT_EQ(info.GetPartRange(text).StartPos, c.StartPos);
        EXPECT_EQ(info.GetPartRange(text).Length, 0);
        EXPECT_EQ(info.ReplacePart(text, u"X"), (TReplaceResult{text, false}));
        EXPECT_EQ(info.GetAnchorPos(text), -1);
    }
    // The second delimiter missing behind the first one.
    TPartTextInfo between = MakePart(repBetween, u"=", u"=");
    // The text has a single "=", which the first delimiter takes. The second search begins behind
    // it, so one character cannot serve as both.
    EXPECT_EQ(between.GetTextPart(u"ab=cd"), u"");
    EXPECT_EQ(between.ReplacePart(u"ab=cd", u"X"), (TReplaceResult{u"ab=cd", false}));
    EXPECT_EQ(between.GetPartRange(u"ab=cd"), TRangeInfo{});
}

TEST(PartTextInfo, RepeatedParts) {
    struct Case {
        TRelativePosition Pos;
        String First;
        String Second;
        String Text;
        String Part;
        String NewText;
        TReplaceResult Replaced;
    };
    // Reading joins the parts without their delimiters, or with them for repFromTo. For the quoted
    // text it yields three parts, "a", the blank and "b", while replacing treats the closing quote
    // as used up and leaves the blank alone. A last part that is not closed stays untouched and
    // does not take back the success of earlier passes.
    const Case cases[] = {
        {repBetween, u"[", u"]", u"[a][b]", u"ab", u"x", {u"[x][x]", true}},
        // a closing quote opens the next part when reading
        {repBetween, u"\"", u"\"", u"\"a\" \"b\"", u"a b", u"x", {u"\"x\" \"x\"", true}},
        // the first pass changes nothing: the passes end there
        {repBetween, u"[", u"]", u"[a][b]", u"ab", u"a", {u"[a][b]", true}},
        {repFromTo, u"<", u">", u"x<a>y<b>z", u"<a><b>", u"#", {u"x#y#z", true}},
        {repFromTo, u"<", u">", u"<a><b>", u"<a><b>", u"", {u"", true}},
        {repBetween, u"[", u"]", u"[a][b", u"a", u"x", {u"[x][b", true}},
        {repBetween, u"[", u"]", u"[\U0001F600][ä]", u"\U0001F600ä", u"-", {u"[-][-]", true}},
    };
    for (const auto& c : cases) {
        TPartTextInfo info = MakePart(c.Pos, c.First, c.Second, true);
        EXPECT_EQ(info.GetTextPart(c.Text), c.Part);
        EXPECT_EQ(info.ReplacePart(c.Text, c.NewText), c.Replaced);
    }
}

TEST(PartTextInfo, SecondDelimiterCountsFromTheFirst) {
    TPartTextInfo info = MakePart(repBetween, u"(", u")");
    // The count starts behind the "(" at 1, so the second ")" is the one at 6. The part runs from
    // 2 to 5, which is 4 code units and includes the inner ")(".
    SetDelimiter(info.Data2(), u")", {octIndexFromStart, 2});
    EXPECT_EQ(info.GetTextPart(u"(1)(2)"), u"1)(2");
    EXPECT_EQ(info.GetPartRange(u"(1)(2)").StartPos, 2);
    EXPECT_EQ(info.GetPartRange(u"(1)(2)").Length, 4);
}

TEST(PartTextInfo, RepetitionCounts) {
    const String text = u"[a][b][c]";
    TPartTextInfo info = MakePart(repBetween, u"[", u"]", true);
    info.SetRepetitions(2);
    EXPECT_EQ(info.GetTextPart(text), u"ab");
    EXPECT_EQ(info.ReplacePart(text, u"x").Text, u"[x][x][c]");
    // A count of 0 runs no pass at all: nothing is read, and replacing reports no success.
    info.SetRepetitions(0);
    EXPECT_EQ(info.GetTextPart(text), u"");
    EXPECT_EQ(info.ReplacePart(text, u"x"), (TReplaceResult{text, false}));

    // Without repetition one part is taken and Repetitions is set to 1.
    info.SetRepeatExecution(false);
    info.SetRepetitions(5);
    // Reading without repetition writes 1 back into the settings, so a count set before the call
    // is lost afterwards.
    EXPECT_EQ(info.GetTextPart(text), u"a");
    EXPECT_EQ(info.Repetitions(), 1);
    // The count has to be set again, or the check below could not show that replacing resets it
    // too.
    info.SetRepetitions(5);
    EXPECT_EQ(info.ReplacePart(text, u"x").Text, u"[x][b][c]");
    EXPECT_EQ(info.Repetitions(), 1);
}

TEST(PartTextInfo, DelimiterOptions) {
    TPartTextInfo until = MakePart(repUntil, u"world");
    until.Data().SetIgnoreCase(true);
    // The delimiter as written follows the part.
    EXPECT_EQ(until.GetTextPart(u"Hello WORLD!"), u"Hello world");
    // The range measures the text itself: 6 code units up to the word and 5 for the word.
    EXPECT_EQ(until.GetPartRange(u"Hello WORLD!").Length, 11);

    TPartTextInfo after = MakePart(repAfter, u"cat");
    // The "cat" inside "concat" comes first but is no whole word, so the part begins behind the
    // second one.
    after.Data().SetWholeWords(true);
    EXPECT_EQ(after.GetTextPart(u"concat cat x"), u" x");

    TPartTextInfo last = MakePart(repAfter, u"/");
    // Counted from the end, the first "/" is the one before "c", so repAfter gives the last piece
    // and repBefore everything in front of it.
    last.Data().SetOccurrenceInfo({octIndexFromEnd, 1});
    EXPECT_EQ(last.GetTextPart(u"a/b/c"), u"c");
    last.SetRelativePos(repBefore);
    EXPECT_EQ(last.GetTextPart(u"a/b/c"), u"a/b");

    TPartTextInfo regex = MakePart(repBetween, u"\\[", u"\\]", true);
    regex.Data().SetRegex(true);
    regex.Data2().SetRegex(true);
    // The second pass finds an opening bracket without a closing one and leaves "[b" as it is.
    EXPECT_EQ(regex.ReplacePart(u"[a][b", u"x"), (TReplaceResult{u"[x][b", true}));
    EXPECT_EQ(regex.GetPartRange(u"x[abc]").StartPos, 3);

    // An unclosed group does not compile as a regular expression. The part then behaves as if the
    // delimiter were missing, with an empty text and the anchor -1.
    TPartTextInfo invalid = MakePart(repAfter, u"(");
    invalid.Data().SetRegex(true);
    EXPECT_EQ(invalid.GetTextPart(u"a(b"), u"");
    EXPECT_EQ(invalid.GetAnchorPos(u"a(b"), -1);
}

TEST(PartTextInfo, RepeatedReplaceOnALongText) {
    String text;
    String expected;
    String dashes;
    for (int i = 0; i < 5000; ++i) {
        // The emoji in every third item takes two UTF-16 code units but is one character, and "ö"
        // takes two bytes in UTF-8, so positions counted in other units would drift further with
        // each item.
        text += u"<b>wört" + String(i % 3 == 0 ? u"\U0001F600" : u"") + u"</b> ";
        expected += u"wört" + String(i % 3 == 0 ? u"\U0001F600" : u"") + u" ";
        dashes += u"<b>-</b> ";
    }
    // Each item has an opening and a closing tag, so this makes 10000 replacements by the empty
    // text, with the search going on in a text that has become shorter.
    TPartTextInfo tags = MakePart(repFromTo, u"<", u">", true);
    EXPECT_EQ(tags.ReplacePart(text, u""), (TReplaceResult{expected, true}));

    // The delimiters are given in upper case and found by ignoring case. They lie outside the
    // part, so the result keeps the lower-case tags of the text.
    TPartTextInfo caseless = MakePart(repBetween, u"<B>", u"</B>", true);
    caseless.Data().SetIgnoreCase(true);
    caseless.Data2().SetIgnoreCase(true);
    EXPECT_EQ(caseless.ReplacePart(text, u"-"), (TReplaceResult{dashes, true}));
}


TEST(PartTextInfo, InsertAtOccurrence) {
    struct Case {
        TRelativePosition Pos;
        String Word;
        TOccurenceInfo Ocr;
        bool Regex;
        bool IgnoreCase;
        String Text;
        String NewText;
        TReplaceResult Expected;
    };
    // The flag tells whether the occurrence was found, not whether the text changed: a third "x"
    // in "x-x" gives false, as does index 0, while an empty new text gives true. In the second row
    // the occurrence at 3 is one code unit long, so the new text goes in right behind it.
    const Case cases[] = {
        {repBefore, u"x", {octIndexFromStart, 2}, false, false, u"x-x-x", u">", {u"x->x-x", true}},
        {repAfter, u"x", {octIndexFromStart, 2}, false, false, u"x-x-x", u">", {u"x-x>-x", true}},
        {repAfter, u"x", {octIndexFromEnd, 1}, false, false, u"x-x-x", u">", {u"x-x-x>", true}},
        {repBefore, u"AB", {octIndexFromStart, 1}, false, true, u"xab", u"#", {u"x#ab", true}},
        // Behind a match: m1 is the match's length, not the pattern's.
        {repAfter, u"\\d+", {octIndexFromStart, 1}, true, false, u"a12b", u"#", {u"a12#b", true}},
        {repBefore, u"x", {octIndexFromStart, 3}, false, false, u"x-x", u">", {u"x-x", false}},
        {repBefore, u"x", {octIndexFromStart, 0}, false, false, u"x-x", u">", {u"x-x", false}},
        // Found but nothing to insert, or no side to insert on.
        {repBefore, u"x", {octIndexFromStart, 1}, false, false, u"x-x", u"", {u"x-x", true}},
        {repBetween, u"x", {octIndexFromStart, 1}, false, false, u"x-x", u">", {u"x-x", true}},
        {repUntil, u"x", {octIndexFromStart, 1}, false, false, u"x-x", u">", {u"x-x", true}},
    };
    for (const auto& c : cases) {
        TPartTextInfo info = MakePart(c.Pos, c.Word);
        SetDelimiter(info.Data(), c.Word, c.Ocr, c.Regex, c.IgnoreCase);
        EXPECT_EQ(info.InsertAtOccurrence(c.Text, c.NewText), c.Expected)
            << ToUtf8(c.Text) << " " << EnumToName(c.Pos) << " " << ToUtf8(c.Word);
    }
}

TEST(PartTextInfo, InsertAtAllOccurrences) {
    struct Case {
        TRelativePosition Pos;
        String Word;
        bool IgnoreCase;
        bool WholeWords;
        String Text;
        String NewText;
        TReplaceResult Expected;
    };
    // The text keeps its own case where the search ignores it: "an" is found as "AN", and the bar
    // goes in behind that. In "aaaaa" the search for "aa" goes on behind each occurrence, which
    // leaves a single "a" at the end. As with a single insertion, repFrom has no side to insert
    // on, yet the word counts as found.
    const Case cases[] = {
        {repBefore, u"a", false, false, u"banana", u"[", {u"b[an[an[a", true}},
        {repAfter, u"an", true, false, u"ANna", u"|", {u"AN|na", true}},
        {repBefore, u"cat", false, true, u"cat concat cat", u"#", {u"#cat concat #cat", true}},
        // Occurrences never overlap.
        {repAfter, u"aa", false, false, u"aaaaa", u"|", {u"aa|aa|a", true}},
        {repBefore, u"ß", true, false, u"Straße STRAßE", u"^", {u"Stra^ße STRA^ßE", true}},
        {repAfter, u"a", false, false, u"\U0001F600a\U0001F600", u"!", {u"\U0001F600a!\U0001F600", true}},
        {repBefore, u"a", false, false, u"xyz", u"[", {u"xyz", false}},
        // No whole-word occurrence means not found, although the text contains the word.
        {repBefore, u"cat", false, true, u"concat", u"#", {u"concat", false}},
        // An empty new text changes nothing but is found like any other.
        {repBefore, u"a", false, false, u"banana", u"", {u"banana", true}},
        {repBefore, u"z", false, false, u"banana", u"", {u"banana", false}},
        {repBefore, u"", false, false, u"banana", u"[", {u"banana", false}},
        {repFrom, u"a", false, false, u"banana", u"[", {u"banana", true}},
    };
    for (const auto& c : cases) {
        TPartTextInfo info = MakePart(c.Pos, c.Word);
        // Set after MakePart, which has switched both options off.
        info.Data().SetIgnoreCase(c.IgnoreCase);
        info.Data().SetWholeWords(c.WholeWords);
        EXPECT_EQ(info.InsertAtAllOccurrences(c.Text, c.NewText), c.Expected)
            << ToUtf8(c.Text) << " " << EnumToName(c.Pos) << " " << ToUtf8(c.Word);
    }
}

TEST(PartTextInfo, InsertAtAllOccurrencesIgnoresRegexAndSelection) {
    TPartTextInfo info = MakePart(repBefore, u"a.");
    info.Data().SetRegex(true);
    info.Data().SetOccurrenceInfo({octIndexFromStart, 2});
    // As a regular expression "a." would also match "ab", and the selection would pick one
    // occurrence. The two marks show that the word is taken literally and that both of its
    // occurrences are used.
    EXPECT_EQ(info.InsertAtAllOccurrences(u"a.b ab a.", u"#"),
              (TReplaceResult{u"#a.b ab #a.", true}));
}

} // namespace
} // namespace morvane::rtl::strings
