/*
 * Checks how line breaks are moved: existing breaks are joined into spaces, then new ones are set
 * at a maximum width or around a delimiter. A table pins exact results for the separate settings,
 * and another test pins the defaults. The last test wraps 300 generated words and checks two
 * properties instead of exact text: no word is lost or reordered, and a line of several words
 * stays within the limit.
 */
#include "rtl/strings/LbPosAdjuster.h"

#include "rtl/strings/Unicode.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace morvane::rtl::strings {
namespace {

using enum TLineBreakOperation;

struct AdjustCase {
    const char* Name;
    TLineBreakOperation Operation;
    std::int32_t MaxChars;
    bool RetainWords;
    String Delimiter;
    bool RetainParagraphs;
    String Text;
    String Expected;
};

/// Shows the breaks of a text so that a failure is readable.
std::string Visible(StringView text) {
    std::string out;
    // Walking the UTF-8 bytes one at a time is sound here, since the bytes of CR and LF do not
    // occur inside a multi-byte sequence.
    for (const char c : ToUtf8(text)) {
        if (c == '\r')
            out += "<CR>";
        else if (c == '\n')
            out += "<LF>";
        else
            out += c;
    }
    return out;
}

TEST(StringLbPosAdjuster, Adjust) {
    // With a maximum of 10, "aaa bbb" is 7 long and " ccc" would make it 11, so the break replaces
    // the space before "ccc". In the surrogate row "a" plus the pair would take 3 code units
    // against a maximum of 2, so the pair moves to the next line as a whole.
    const AdjustCase cases[] = {
        {"characters without words", lboAfterXChars, 3, false, u"", false, u"abcdefg",
         u"abc\r\ndef\r\ng"},
        {"characters fill lines exactly", lboAfterXChars, 3, false, u"", false, u"abcdef",
         u"abc\r\ndef"},
        {"words up to the maximum", lboAfterXChars, 10, true, u"", false, u"aaa bbb ccc ddd",
         u"aaa bbb\r\nccc ddd"},
        {"a long word stands alone", lboAfterXChars, 5, true, u"", false, u"abcdefgh ij",
         u"abcdefgh\r\nij"},
        {"a line exactly at the maximum", lboAfterXChars, 7, true, u"", false, u"aaa bbb ccc",
         u"aaa bbb\r\nccc"},
        {"two spaces keep an empty word", lboAfterXChars, 80, true, u"", false, u"a  b", u"a  b"},
        {"breaks of the text's own kind", lboAfterXChars, 3, true, u"", false, u"aa\nbb cc",
         u"aa\nbb\ncc"},
        {"maximum below 1 counts as 1", lboAfterXChars, 0, false, u"", false, u"abc",
         u"a\r\nb\r\nc"},
        {"surrogate pair is not cut", lboAfterXChars, 2, false, u"", false, u"a\U0001F600b",
         u"a\r\n\U0001F600\r\nb"},
        {"after every delimiter", lboAfterOccurrence, 80, true, u".", false, u"a. b.",
         u"a.\r\n b.\r\n"},
        {"before every delimiter", lboBeforeOccurrence, 80, true, u"- ", false, u"x- y- z",
         u"x\r\n- y\r\n- z"},
        {"delimiter is case-sensitive", lboBeforeOccurrence, 80, true, u"A", false, u"aAa",
         u"a\r\nAa"},
        {"empty delimiter only joins", lboAfterOccurrence, 80, true, u"", false, u"a\r\nb", u"a b"},
        {"joining", lboAfterOccurrence, 80, true, u"", false, u"a\r\nb", u"a b"},
        {"joining leaves no double space", lboAfterOccurrence, 80, true, u"", false, u"a \r\n b",
         u"a b"},
        {"joining mixed breaks", lboAfterOccurrence, 80, true, u"", false, u"a\rb\nc \r\nd",
         u"a b c d"},
        {"paragraphs stay apart", lboAfterXChars, 80, true, u"", true, u"aa\r\nbb\r\n\r\ncc",
         u"aa bb\r\ncc"},
        {"every empty line adds its break", lboAfterXChars, 80, true, u"", true, u"aa\n\n\nbb\n",
         u"aa\n\nbb"},
        {"paragraph after delimiters", lboAfterOccurrence, 80, true, u".", true, u"a. b.\r\n\r\nc.",
         u"a.\r\n b.\r\n \r\nc.\r\n"},
        {"single line paragraph", lboAfterOccurrence, 80, true, u".", true, u"a. b.",
         u"a.\r\n b.\r\n"},
        {"empty text", lboAfterXChars, 80, true, u"", true, u"", u""},
    };
    for (const AdjustCase& c : cases) {
        TStringLbPosAdjuster adjuster;
        adjuster.SetOperation(c.Operation);
        adjuster.SetMaxChars(c.MaxChars);
        adjuster.SetRetainWords(c.RetainWords);
        adjuster.SetDelimitingText(c.Delimiter);
        adjuster.SetRetainParagraphs(c.RetainParagraphs);
        // Both sides go through the same substitution, so a wrong kind of break, such as LF in
        // place of CR LF, still fails the row.
        EXPECT_EQ(Visible(adjuster.Adjust(c.Text)), Visible(c.Expected)) << c.Name;
    }
}

TEST(StringLbPosAdjuster, StartsWithTheRecordDefaults) {
    // The wrapping test below leaves the operation and RetainWords at these defaults, so a changed
    // default would alter what it exercises.
    const TStringLbPosAdjuster adjuster;
    EXPECT_EQ(adjuster.Operation(), lboAfterXChars);
    EXPECT_EQ(adjuster.MaxChars(), 80);
    EXPECT_TRUE(adjuster.RetainWords());
    EXPECT_TRUE(adjuster.DelimitingText().empty());
    EXPECT_TRUE(adjuster.RetainParagraphs());
}

TEST(StringLbPosAdjuster, WrappedLinesKeepTheWordsAndTheLimit) {
    // Words of varying length, separated by single spaces or line breaks:
    // the wrapped lines, joined by single spaces, give the words in order, and
    // a line that holds more than one word never exceeds the maximum.
    String text;
    String words;
    for (int i = 0; i < 300; ++i) {
        // The product is taken before the remainder, so lengths run from 1 to 13: i = 2 gives 1 +
        // 14 % 13 = 2, the word "cc". The letter changes from word to word, which exposes a swap
        // of neighbours.
        const String word(static_cast<std::size_t>(1 + i * 7 % 13),
                          static_cast<Char>(u'a' + i % 26));
        if (i > 0) {
            // Words 17, 34 and so on follow a line break instead of a space, so the wrapping has
            // old breaks to join. They are CR LF, the kind the splitting loop below looks for,
            // because the result takes over the text's own kind.
            text += i % 17 == 0 ? u"\r\n" : u" ";
            words += u' ';
        }
        text += word;
        words += word;
    }
    // The limits range from 1, which forces each word onto its own line, through 12, one short of
    // the longest word, to 40, where several words share a line.
    for (const std::int32_t maxChars : {1, 5, 12, 40}) {
        TStringLbPosAdjuster adjuster;
        adjuster.SetMaxChars(maxChars);
        adjuster.SetRetainParagraphs(false);
        const String wrapped = adjuster.Adjust(text);
        String rejoined;
        std::size_t begin = 0;
        // The comparison includes equality so that a stray break at the end would show up as an
        // empty last line and add a space to rejoined. After the real last line, begin becomes
        // size + 2 and the loop ends.
        while (begin <= wrapped.size()) {
            // A failed find returns npos, the largest value, which min turns into the end of the
            // text.
            const std::size_t end = std::min(wrapped.find(u"\r\n", begin), wrapped.size());
            const StringView line = StringView(wrapped).substr(begin, end - begin);
            // A line without a space is a single word, and that may exceed the limit because words
            // are not cut: 13 letters stand alone under a maximum of 5.
            if (line.find(u' ') != StringView::npos) {
                EXPECT_LE(Len(line), maxChars) << ToUtf8(line);
            }
            if (begin > 0)
                rejoined += u' ';
            rejoined += line;
            begin = end + 2;
        }
        EXPECT_EQ(ToUtf8(rejoined), ToUtf8(words)) << maxChars;
    }
}

} // namespace
} // namespace morvane::rtl::strings
