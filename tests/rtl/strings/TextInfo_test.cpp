/*
 * Checks how a search setting picks occurrences in a text, reports their ranges and replaces them,
 * for plain text and for regular expressions. MakeInfo builds a configured object, and the tests
 * call its const query methods, so no case depends on an earlier one. Two ways of counting meet
 * here: an index from the start counts overlapping occurrences, while replacing all and the total
 * behind an index from the end do not overlap. Positions are 1-based and count UTF-16 units, with
 * 0 for "not found".
 */
#include "rtl/strings/TextInfo.h"

#include "rtl/strings/LocatePrinters.h"

#include <gtest/gtest.h>

namespace morvane::rtl::strings {
namespace {

using enum TOccurrenceType;

// FindOccurrence takes its own index, so its cases can leave the occurrence setting at the
// default.
TTextInfo MakeInfo(String text, TOccurenceInfo ocr = {}, bool ignoreCase = false,
                   bool wholeWords = false, bool regex = false) {
    TTextInfo info;
    info.SetText(std::move(text));
    info.SetOccurenceInfo(ocr);
    info.SetIgnoreCase(ignoreCase);
    info.SetWholeWords(wholeWords);
    info.SetRegex(regex);
    return info;
}

// Index 0 lies outside the 1-based count, so a fresh object names no occurrence.
TEST(TextInfo, StartsEmptyAndSelectsNothing) {
    const TTextInfo info;
    EXPECT_EQ(info.Text(), u"");
    EXPECT_EQ(info.OccurenceInfo(), (TOccurenceInfo{octIndexFromStart, 0}));
    EXPECT_FALSE(info.IgnoreCase());
    EXPECT_FALSE(info.WholeWords());
    EXPECT_FALSE(info.Regex());
}

TEST(TextInfo, FindOccurrenceCountsOverlappingOccurrences) {
    struct Case {
        String Search;
        String Text;
        // Counts from 1. Zero, a negative number or one beyond the last occurrence gives position
        // 0.
        std::int32_t K;
        bool IgnoreCase;
        bool WholeWords;
        std::int32_t Pos;
    };
    // "aa" starts at 1, 2 and 3 in "aaaa", so index 4 finds nothing. With whole words, the "cat"
    // inside "concat" is not counted at all, which makes the one at 8 the first. Ignoring case,
    // "xäbyÄB" has occurrences at 2 and 5; respecting it, 5 is the first.
    const Case cases[] = {
        {u"aa", u"aaaa", 1, false, false, 1},
        {u"aa", u"aaaa", 2, false, false, 2},
        {u"aa", u"aaaa", 3, false, false, 3},
        {u"aa", u"aaaa", 4, false, false, 0},
        {u"aa", u"aaaa", 0, false, false, 0},
        {u"aa", u"aaaa", -1, false, false, 0},
        {u"", u"aaaa", 1, false, false, 0},
        {u"a", u"", 1, false, false, 0},
        {u"cat", u"concat cat", 1, false, true, 8},
        {u"cat", u"concat cat", 2, false, true, 0},
        {u"cat", u"cat_x", 1, false, true, 1},
        {u"ÄB", u"xäbyÄB", 2, true, false, 5},
        {u"ÄB", u"xäbyÄB", 1, false, false, 5},
        {u"a", u"\U0001F600a\U0001F600a", 2, false, false, 6}, // a pair takes two positions
    };
    for (const auto& c : cases) {
        const TTextInfo info = MakeInfo(c.Search, {}, c.IgnoreCase, c.WholeWords);
        EXPECT_EQ(info.FindOccurrence(c.Text, c.K), c.Pos) << "k " << c.K;
    }
}

// An index n from the end corresponds to index count - n + 1 from the start. For "aa" in "aaaa"
// the count is 2, so n = 1 gives the second overlapping occurrence, at 2, and n = 3 falls to 0. By
// the same sum n = 0 would reach the occurrence at 3, yet the expected result is 0, so zero has to
// be refused separately. Selecting all occurrences names no single range and gives 0 as well.
TEST(TextInfo, OccurrenceRangeOfSelection) {
    struct Case {
        String Search;
        String Text;
        TOccurenceInfo Ocr;
        bool WholeWords;
        std::int32_t StartPos;
    };
    const Case cases[] = {
        {u"aa", u"aaaa", {octIndexFromStart, 3}, false, 3},
        {u"aa", u"aaaa", {octIndexFromEnd, 1}, false, 2}, // count 2 does not overlap
        {u"aa", u"aaaa", {octIndexFromEnd, 2}, false, 1},
        {u"aa", u"aaaa", {octIndexFromEnd, 3}, false, 0},
        {u"aa", u"aaaa", {octIndexFromEnd, 0}, false, 0},
        {u"aa", u"aaaa", {octAll, 1}, false, 0},
        {u"cat", u"cat concat cats cat x", {octIndexFromEnd, 1}, true, 17},
        {u"cat", u"cat concat cats cat x", {octIndexFromEnd, 2}, true, 1},
        {u"zz", u"aaaa", {octIndexFromStart, 1}, false, 0},
    };
    for (const auto& c : cases) {
        const TTextInfo info = MakeInfo(c.Search, c.Ocr, false, c.WholeWords);
        // A caller has to test StartPos to learn whether something was found, since a miss still
        // carries a length.
        const TRangeInfo range = info.GetOccurrenceRange(c.Text);
        EXPECT_EQ(range.StartPos, c.StartPos) << EnumToName(c.Ocr.FOcrType) << c.Ocr.FOcrIndex;
        // Length is the search text's length, found or not; nothing else is filled.
        EXPECT_EQ(range.Length, Len(c.Search));
        EXPECT_EQ(range.EndPos, 0);
        EXPECT_TRUE(range.MatchedText.empty());
    }
}

TEST(TextInfo, ReplaceOccurrence) {
    struct Case {
        String Search;
        TOccurenceInfo Ocr;
        bool IgnoreCase;
        bool WholeWords;
        String Text;
        String New;
        String Result;
        // Tells that the search text was located, not that the text changed: replacing "a" by "a"
        // counts as found. With octAll, a text that merely contains the search text inside other
        // words counts too.
        bool Found;
    };
    // Replacing all goes from left to right without overlap: "aaaaa" gives two "b" and one "a"
    // left over. A single index follows the overlapping count instead, so the second "aa" of
    // "aaaa" is the middle pair and the result is "aXa".
    const Case cases[] = {
        // the replaced characters are the text's, whatever their case
        {u"abc", {octIndexFromStart, 1}, true, false, u"xABCx", u"-", u"x-x", true},
        {u"abc", {octIndexFromStart, 1}, false, false, u"xABCx", u"-", u"xABCx", false},
        {u"aa", {octIndexFromStart, 2}, false, false, u"aaaa", u"X", u"aXa", true},
        {u"aa", {octIndexFromEnd, 1}, false, false, u"aaaa", u"X", u"aXa", true},
        {u"a", {octIndexFromEnd, 1}, false, false, u"a\U0001F600a", u"[]", u"a\U0001F600[]", true},
        {u"a", {octIndexFromStart, 1}, false, false, u"xay", u"a", u"xay", true}, // identical
        {u"a", {octIndexFromStart, 0}, false, false, u"xay", u"b", u"xay", false},
        {u"a", {octIndexFromStart, 2}, false, false, u"xay", u"b", u"xay", false},
        {u"aa", {octAll, 0}, false, false, u"aaaaa", u"b", u"bba", true},
        {u"ä", {octAll, 0}, true, false, u"ÄxäX", u"ae", u"aexaeX", true},
        // no whole word anywhere: unchanged, yet found because the text contains it
        {u"cat", {octAll, 0}, false, true, u"concat cats", u"dog", u"concat cats", true},
        {u"cat", {octAll, 0}, false, true, u"a cat, concat", u"dog", u"a dog, concat", true},
        {u"cow", {octAll, 0}, false, false, u"a cat", u"dog", u"a cat", false},
        {u"", {octAll, 0}, false, false, u"abc", u"x", u"abc", false},
    };
    for (const auto& c : cases) {
        const TTextInfo info = MakeInfo(c.Search, c.Ocr, c.IgnoreCase, c.WholeWords);
        const TReplaceResult result = info.ReplaceOccurrence(c.Text, c.New);
        EXPECT_EQ(result.Text, c.Result) << EnumToName(c.Ocr.FOcrType) << c.Ocr.FOcrIndex;
        EXPECT_EQ(result.Found, c.Found) << EnumToName(c.Ocr.FOcrType) << c.Ocr.FOcrIndex;
    }
}

TEST(TextInfo, RegexModeUsesMatches) {
    const String text = u"a1b22";
    // The text has two matches, "1" and "22". In the replacement, $0 stands for the whole match,
    // so each is wrapped with its own digits.
    const TTextInfo all = MakeInfo(u"\\d+", {octAll, 0}, false, false, true);
    EXPECT_EQ(all.ReplaceOccurrence(text, u"<$0>"), (TReplaceResult{u"a<1>b<22>", true}));

    const TTextInfo last = MakeInfo(u"\\d+", {octIndexFromEnd, 1}, false, false, true);
    EXPECT_EQ(last.ReplaceOccurrence(text, u"<$0>"), (TReplaceResult{u"a1b<22>", true}));
    // In regex mode the result is the matched text, not the pattern.
    EXPECT_EQ(last.GetOccurrenceText(text), u"22");

    const TTextInfo caseless = MakeInfo(u"B+", {octIndexFromStart, 1}, true, false, true);
    EXPECT_EQ(caseless.ReplaceOccurrence(u"abbc", u"-"), (TReplaceResult{u"a-c", true}));

    const TTextInfo behindUmlauts = MakeInfo(u"\\d+", {octIndexFromStart, 1}, false, false, true);
    const TRangeInfo range = behindUmlauts.GetOccurrenceRange(u"Größe 42");
    // Five letters and a space come before the match, so it starts at 7. Counted in UTF-8 bytes it
    // would be 9, because ö and ß take two bytes each. EndPos is one past the last character: 7 +
    // 2 = 9.
    EXPECT_EQ(range.StartPos, 7);
    EXPECT_EQ(range.Length, 2);
    EXPECT_EQ(range.EndPos, 9);
    EXPECT_EQ(range.MatchedText, u"42");

    // A lone "(" is no valid expression. The calls are expected to return normally, with the text
    // unchanged and not found, a default range and an empty occurrence text.
    const TTextInfo invalid = MakeInfo(u"(", {octAll, 0}, false, false, true);
    EXPECT_EQ(invalid.ReplaceOccurrence(text, u"x"), (TReplaceResult{text, false}));
    EXPECT_EQ(invalid.GetOccurrenceRange(text), TRangeInfo{});
    EXPECT_EQ(invalid.GetOccurrenceText(text), u"");
}

// Neither the spelling in the text nor a miss shows in the result, so it cannot serve as a test
// for presence.
TEST(TextInfo, OccurrenceTextOfPlainSearchIsTheSearchText) {
    const TTextInfo info = MakeInfo(u"Cat", {octIndexFromStart, 1}, true);
    EXPECT_EQ(info.GetOccurrenceText(u"the CAT"), u"Cat");
    EXPECT_EQ(info.GetOccurrenceText(u"no such thing"), u"Cat");
}

} // namespace
} // namespace morvane::rtl::strings
