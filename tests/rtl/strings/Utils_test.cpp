#include "rtl/strings/Utils.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace morvane::rtl::strings {
namespace {

TEST(CaseMapping, UpperCaseKeepsEveryLength) {
    struct Case {
        String Input;
        String Upper;
    };
    const Case cases[] = {
        {u"abc xyz 09_", u"ABC XYZ 09_"},
        {u"äöü éñ", u"ÄÖÜ ÉÑ"},
        {u"straße", u"STRAßE"},   // the one-unit mapping keeps ß
        {u"σς ıi", u"ΣΣ II"},     // final sigma, dotless i
        {u"\U00010428x", u"\U00010400X"}, // Deseret: a pair that stays a pair
        {u"\U0001F600a", u"\U0001F600A"}, // no case: untouched
        {u"", u""},
    };
    for (const auto& c : cases) {
        const String upper = UpperCase(c.Input);
        EXPECT_EQ(upper, c.Upper);
        // With equal sizes, a position found in the mapped copy is also valid in the input.
        // Writing ß as "SS" would shift everything after it.
        EXPECT_EQ(upper.size(), c.Input.size());
    }
}

// The full lower case of U+0130 is an i plus a combining dot, two units, which would break the
// rule of equal lengths.
TEST(CaseMapping, LowerCaseKeepsEveryLength) {
    EXPECT_EQ(LowerCase(u"ÄÖÜ ABC Σ"), u"äöü abc σ");
    EXPECT_EQ(LowerCase(u"\U00010400"), u"\U00010428");
    // U+0130 has a one-unit simple lower case.
    EXPECT_EQ(LowerCase(u"\u0130").size(), 1u);
}

TEST(CaseMapping, UnpairedSurrogatesStayAsTheyAre) {
    // Side by side, 0xD801 and 0xDC28 would form the Deseret letter U+10428 and be mapped. The b
    // between them leaves two lone halves, which must pass through unchanged.
    const String lone = {u'a', static_cast<Char>(0xD801), u'b', static_cast<Char>(0xDC28)};
    const String expected = {u'A', static_cast<Char>(0xD801), u'B', static_cast<Char>(0xDC28)};
    EXPECT_EQ(UpperCase(lone), expected);
}

// The arguments are whole code points, so a surrogate pair has to be joined before it can be
// classified.
TEST(WordChars, LettersAndDecimalDigitsOnly) {
    EXPECT_TRUE(IsWordChar(U'a'));
    EXPECT_TRUE(IsWordChar(U'Z'));
    EXPECT_TRUE(IsWordChar(U'7'));
    EXPECT_TRUE(IsWordChar(U'ß'));
    EXPECT_TRUE(IsWordChar(U'\u0663'));    // Arabic-Indic digit three
    EXPECT_TRUE(IsWordChar(U'\U00020000')); // CJK letter outside the BMP
    EXPECT_FALSE(IsWordChar(U'_'));
    EXPECT_FALSE(IsWordChar(U'-'));
    EXPECT_FALSE(IsWordChar(U'\u00B2')); // superscript two is No, not Nd
    EXPECT_FALSE(IsWordChar(U'\U0001F600'));
}

TEST(WholeWord, BoundariesOnBothSides) {
    struct Case {
        String Text;
        String Search;
        std::int32_t Pos;
        bool Whole;
    };
    const Case cases[] = {
        {u"concat cat", u"cat", 8, true},
        {u"concat cat", u"cat", 4, false},
        {u"cat_x", u"cat", 1, true}, // underscore is no word character
        {u"cats", u"cat", 1, false},
        {u"a1cat", u"cat", 3, false}, // digits are word characters
        {u"a-b c", u"-b", 2, true},   // starts with a non-word character
        {u"ab- c", u"b-", 2, false},  // left side still needs a boundary
        {u"x- c", u"-", 2, true},
        {u"a-b", u"a-", 1, true},   // ends with a non-word character before a letter
        {u"a-b", u"-b", 2, true},
        {u"ca-b", u"a-", 2, false}, // the start still needs its boundary
        {u"x-", u"x-", 1, true},
        {u"écat", u"cat", 2, false},
        {u"Größe cat", u"cat", 7, true},
        {u"\U00020000cat", u"cat", 3, false}, // a letter outside the BMP
        {u"\U0001F600cat", u"cat", 3, true},  // an emoji is no word character
        {u"cat", u"cat", 0, false},
        {u"cat", u"cat", 2, false}, // runs past the end
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsWholeWordAt(c.Text, c.Search, c.Pos), c.Whole)
            << "pos " << c.Pos << " in text of length " << c.Text.size();
}

// A counted match is passed over as a whole: in "aaaaa", "aa" takes units 1-2 and 3-4, and the
// fifth is left. In "catcat cat" both halves of the first word touch another letter, so only the
// last "cat" counts. An empty search text gives 0.
TEST(CountOccurrences, NonOverlappingAndQualifying) {
    struct Case {
        String Search;
        String Text;
        bool IgnoreCase;
        bool WholeWords;
        std::int32_t Count;
    };
    const Case cases[] = {
        {u"aa", u"aaaa", false, false, 2},
        {u"aa", u"aaaaa", false, false, 2},
        {u"AB", u"abAbaB", true, false, 3},
        {u"AB", u"abAbaB", false, false, 0},
        {u"ä", u"ÄäÄ", true, false, 3},
        {u"cat", u"cat concat cat", false, true, 2},
        {u"cat", u"catcat cat", false, true, 1},
        {u"", u"abc", false, false, 0},
        {u"abc", u"", false, false, 0},
        {u"abcd", u"abc", false, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountOccurrences(c.Search, c.Text, c.IgnoreCase, c.WholeWords), c.Count);
}

// The three answers cannot be derived from one another: an empty search text starts a text, but is
// neither contained in it nor ends it. With whole words, a rejected match must not end the search,
// as "cats cat" shows.
TEST(Containment, ContainsStartsEnds) {
    struct Case {
        String Search;
        String Text;
        bool IgnoreCase;
        bool WholeWords;
        bool Contains;
        bool Starts;
        bool Ends;
    };
    const Case cases[] = {
        {u"cat", u"concat", false, false, true, false, true},
        {u"cat", u"concat", false, true, false, false, false},
        {u"cat", u"the cat", false, true, true, false, true},
        {u"the", u"theme cat", false, true, false, false, false},
        {u"the", u"the cat", false, true, true, true, false},
        {u"THE", u"The cat", true, false, true, true, false},
        {u"THE", u"The cat", false, false, false, false, false},
        {u"CAT", u"the cät", true, false, false, false, false},
        {u"ÄB", u"xäb", true, false, true, false, true},
        // the first occurrence is not a whole word, a later one is
        {u"cat", u"cats cat", false, true, true, false, true},
        {u"cat", u"ca", false, false, false, false, false},
        {u"", u"abc", false, false, false, true, false},
        {u"", u"", false, true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ignoreCase " << c.IgnoreCase << " wholeWords "
                                        << c.WholeWords << " text length " << c.Text.size());
        EXPECT_EQ(TextContains(c.Search, c.Text, c.IgnoreCase, c.WholeWords), c.Contains);
        EXPECT_EQ(TextStartsWith(c.Search, c.Text, c.IgnoreCase, c.WholeWords), c.Starts);
        EXPECT_EQ(TextEndsWith(c.Search, c.Text, c.IgnoreCase, c.WholeWords), c.Ends);
    }
}

TEST(FindText, FindsWhatFindFindsFromEveryStart) {
    // Texts of a small alphabet, so that first and last units of the needle
    // match at many places where the rest does not.
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        // Unsigned arithmetic wraps around by definition and the seed is fixed, so each run sees
        // the same texts. The higher bits are used because the low bits of such a generator repeat
        // after few steps.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % 3;
    };
    const Char alphabet[] = {u'a', u'b', u'\u0161'};
    // 41 and 5 have no common factor, so 300 rounds cover all 205 pairings of text length 0 to 40
    // with needle length 1 to 5, including needles longer than the text.
    for (int round = 0; round < 300; ++round) {
        String hay(static_cast<std::size_t>(round % 41), u' ');
        for (Char& unit : hay)
            unit = alphabet[next()];
        String needle(1 + static_cast<std::size_t>(round % 5), u' ');
        for (Char& unit : needle)
            unit = alphabet[next()];
        // Goes one past the end, where find reports npos instead of reading further.
        for (std::size_t from = 0; from <= hay.size() + 1; ++from)
            EXPECT_EQ(FindText(hay, needle, from), StringView(hay).find(needle, from))
                << "needle of " << needle.size() << " in " << hay.size() << " from " << from;
    }
    // The rounds above use no empty needle. It is found at any start up to and including the end,
    // but not beyond.
    EXPECT_EQ(FindText(u"abc", u"", 3), 3u);
    EXPECT_EQ(FindText(u"abc", u"", 4), StringView::npos);
    EXPECT_EQ(FindText(u"", u"a", 0), StringView::npos);
}

// The automatic kind writes CR LF, the same kind that detection falls back to for a text without
// breaks.
TEST(LineBreaks, BreakStrings) {
    EXPECT_EQ(LineBreakToStr(TLineBreak::lbrNone), u"");
    EXPECT_EQ(LineBreakToStr(TLineBreak::lbrAuto), u"\r\n");
    EXPECT_EQ(LineBreakToStr(TLineBreak::lbr1310), u"\r\n");
    EXPECT_EQ(LineBreakToStr(TLineBreak::lbr13), u"\r");
    EXPECT_EQ(LineBreakToStr(TLineBreak::lbr10), u"\n");
}

// A lone LF cannot settle the answer until the rest has been searched for CR LF. Without CR LF, an
// LF wins over a CR even when the CR comes first.
TEST(LineBreaks, DetectionOrder) {
    struct Case {
        String Text;
        TLineBreak Kind;
    };
    const Case cases[] = {
        {u"a\nb\r\nc", TLineBreak::lbr1310}, // CR LF anywhere wins
        {u"abc", TLineBreak::lbr1310},
        {u"", TLineBreak::lbr1310},
        {u"a\nb", TLineBreak::lbr10},
        {u"a\rb\nc", TLineBreak::lbr10}, // LF before CR
        {u"a\rb", TLineBreak::lbr13},
        {u"a\n\rb", TLineBreak::lbr10}, // LF CR is no CR LF
        // Longer texts, looked at several units at a time.
        {String(20, u'a') + u"\n" + String(20, u'b') + u"\r\n", TLineBreak::lbr1310},
        {String(30, u'x') + u"\r" + String(9, u'y') + u"\n" + String(17, u'z'), TLineBreak::lbr10},
        {String(33, u'x') + u"\r", TLineBreak::lbr13},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetectLineBreak(c.Text), c.Kind) << EnumToName(c.Kind);
}

TEST(LineBreaks, DetectionAgreesWithItsDefinitionOnRandomTexts) {
    // CR LF anywhere, else LF, else CR, else CR LF; texts of every length
    // around the blocks of several units, with and without CR.
    const auto expected = [](StringView AText) {
        if (AText.find(u"\r\n") != StringView::npos)
            return TLineBreak::lbr1310;
        if (AText.find(u'\n') != StringView::npos)
            return TLineBreak::lbr10;
        return AText.find(u'\r') != StringView::npos ? TLineBreak::lbr13 : TLineBreak::lbr1310;
    };
    std::mt19937 random(20270101);
    const char16_t units[] = {u'a', u'a', u'a', u'a', u'\n', u'\r', u'\0'};
    for (int i = 0; i < 4000; ++i) {
        const std::size_t length = std::uniform_int_distribution<std::size_t>(0, 40)(random);
        const bool withoutCr = i % 2 == 0;
        String text;
        for (std::size_t k = 0; k < length; ++k) {
            char16_t unit = units[std::uniform_int_distribution<std::size_t>(0, 6)(random)];
            text += withoutCr && unit == u'\r' ? u'b' : unit;
        }
        ASSERT_EQ(DetectLineBreak(text), expected(text)) << "case " << i;
    }
}

TEST(LineBreaks, FindLineEndStopsAtCrAndLfOnly) {
    // Units that a test of bytes or of "at most CR" would take for an end;
    // U+0000 belongs to its line like any other character.
    const Char lookalikes[] = {u'a',      u'\t',     u'\v',     u'\f', u'\x0E',
                               u'\u0D0A', u'\u0A0D', u'\u0D00', u'\0'};
    for (const Char end : {u'\r', u'\n'})
        for (std::size_t length = 1; length <= 33; ++length)
            for (std::size_t at = 0; at < length; ++at) {
                String text(length, u' ');
                for (std::size_t i = 0; i < length; ++i)
                    text[i] = lookalikes[i % std::size(lookalikes)];
                text[at] = end;
                SCOPED_TRACE(::testing::Message() << "end " << int(end) << " at " << at << " of "
                                                << length);
                EXPECT_EQ(FindLineEnd(text, 0), at);
                EXPECT_EQ(FindLineEnd(text, at), at);
                EXPECT_EQ(FindLineEnd(text, at + 1), length);
            }
    EXPECT_EQ(FindLineEnd(u"", 0), 0u);
}

// An empty text gives no line, while a lone break gives one empty line. A NUL does not split,
// although FindLineEnd stops at it, so splitting has to carry on past that stop.
TEST(LineBreaks, SplitAtLineBreaks) {
    struct Case {
        const char* Name;
        String Text;
        std::vector<String> Lines;
    };
    const Case cases[] = {
        {"empty text", u"", {}},
        {"no break", u"a", {u"a"}},
        {"every kind", u"a\r\nb\rc\nd", {u"a", u"b", u"c", u"d"}},
        {"final break adds no line", u"a\r\n", {u"a"}},
        {"only a break", u"\n", {u""}},
        {"empty lines inside are kept", u"a\n\r\n\rb", {u"a", u"", u"", u"b"}},
        {"LF CR is two breaks", u"a\n\rb", {u"a", u"", u"b"}},
        {"NUL stays in its line", String(u"a\0b\nc", 5), {String(u"a\0b", 3), u"c"}},
    };
    for (const Case& c : cases) {
        std::vector<String> lines;
        // The loop receives views and copies them into strings to compare them with the expected
        // list.
        for (const StringView line : SplitAtLineBreaks(c.Text))
            lines.emplace_back(line);
        EXPECT_EQ(lines, c.Lines) << c.Name;
    }
}

} // namespace
} // namespace morvane::rtl::strings
