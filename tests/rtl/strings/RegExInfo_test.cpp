/*
 * Exercises a regular expression class by counting, locating, extracting and replacing matches,
 * and then the template language used for replacements. Many tests get their object from MakeRegEx
 * and run it over a small table of cases. Positions are 1-based and count UTF-16 units, and a
 * pattern that does not compile gives ordinary results: no match, a default TRangeInfo or the
 * unchanged text. Replacing all matches searches the text as already changed, so a run can
 * multiply its length, and two tests check the limit on that growth.
 */
#include "rtl/strings/RegExInfo.h"

#include "rtl/strings/FastReplace.h"
#include "rtl/strings/RegExTemplate.h"
#include "rtl/strings/Utils.h"

#include "rtl/strings/LocatePrinters.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace morvane::rtl::strings {
namespace {

using enum TOccurrenceType;

TRegExInfo MakeRegEx(String pattern, bool ignoreCase = false, bool multiLine = true) {
    TRegExInfo info;
    info.SetRegEx(std::move(pattern));
    info.SetIgnoreCase(ignoreCase);
    info.SetMultiLine(multiLine);
    return info;
}

TEST(RegExInfo, InitialSettings) {
    const TRegExInfo info;
    EXPECT_EQ(info.RegEx(), u"");
    EXPECT_FALSE(info.ReplaceAll());
    EXPECT_FALSE(info.IgnoreCase());
    EXPECT_TRUE(info.MultiLine());
    EXPECT_FALSE(info.StringFunc());
}

TEST(RegExInfo, CountMatches) {
    struct Case {
        String Pattern;
        String Text;
        bool IgnoreCase;
        bool MultiLine;
        std::int32_t Count;
    };
    // In the text with five lines \r\n is one break, so ^ holds before a, c, e, g and i. \w+ finds
    // d and f in dëf because ë is no word character here, and a* drops its empty matches in baab
    // but keeps aa. Ignoring case pairs ä with Ä but does not equate ß with SS, so STRASSE is not
    // counted.
    const Case cases[] = {
        {u"\\d+", u"a1b22", false, true, 2},
        {u"aa", u"aaaaa", false, true, 2}, // matches never overlap
        {u"x*", u"abc", false, true, 0},   // empty matches are never reported
        {u"a*", u"baab", false, true, 1},
        {u"(", u"abc", false, true, 0}, // does not compile
        {u"", u"abc", false, true, 0},  // empty pattern
        {u"a", u"", false, true, 0},
        {u"^\\w", u"ab\ncd\r\nef\rgh\u2028ij", false, true, 5}, // newline "any"
        {u"^\\w", u"ab\ncd", false, false, 1},
        {u"\\w$", u"ab\r\ncd", false, true, 2},
        {u".", u"a\r\nb\n", false, true, 2}, // the dot does not match line ends
        {u"ä", u"ÄäÄ", true, true, 3},
        {u"ä", u"ÄäÄ", false, true, 1},
        {u"straße", u"STRASSE Straße", true, true, 1},
        {u".", u"\U0001F600x", false, true, 2}, // a pair is one character
        {u"\\d", u"١٢3", false, true, 1},       // \d is ASCII, as in the classic engine
        {u"\\w+", u"dëf", false, true, 2},
    };
    for (const auto& c : cases) {
        const TRegExInfo info = MakeRegEx(c.Pattern, c.IgnoreCase, c.MultiLine);
        EXPECT_EQ(info.CountMatches(c.Text), c.Count)
            << "pattern of length " << c.Pattern.size() << " ignoreCase " << c.IgnoreCase;
    }
}

TEST(RegExInfo, OptionsAreNeverMixedUpBetweenCalls) {
    TRegExInfo info = MakeRegEx(u"A");
    EXPECT_EQ(info.CountMatches(u"a"), 0);
    info.SetIgnoreCase(true);
    EXPECT_EQ(info.CountMatches(u"a"), 1);
    // Back to the first setting with the same pattern text: a compiled form kept under the pattern
    // alone, without its options, would still count 1.
    info.SetIgnoreCase(false);
    EXPECT_EQ(info.CountMatches(u"a"), 0);

    TRegExInfo lines = MakeRegEx(u"^b");
    EXPECT_EQ(lines.CountMatches(u"a\nb"), 1);
    lines.SetMultiLine(false);
    EXPECT_EQ(lines.CountMatches(u"a\nb"), 0);
}

TEST(RegExInfo, MatchRangeFields) {
    const TRegExInfo digits = MakeRegEx(u"\\d+");
    // Größe and the space fill positions 1 to 6, so 42 starts at 7. EndPos is one past the match,
    // here 9 in a text of 8 units, which is why EndPosInRange is false; in a12b below it is 4, the
    // last position.
    const TRangeInfo behindUmlauts = digits.GetMatchRange(u"Größe 42", 1);
    EXPECT_EQ(behindUmlauts.StartPos, 7);
    EXPECT_EQ(behindUmlauts.EndPos, 9);
    EXPECT_EQ(behindUmlauts.Length, 2);
    EXPECT_EQ(behindUmlauts.MatchedText, u"42");
    EXPECT_TRUE(behindUmlauts.StartPosInRange);
    EXPECT_FALSE(behindUmlauts.EndPosInRange); // ends with the text's last character

    const TRangeInfo inside = digits.GetMatchRange(u"a12b", 1);
    EXPECT_TRUE(inside.EndPosInRange);

    const TRangeInfo behindPair = digits.GetMatchRange(u"\U0001F600 7", 1);
    EXPECT_EQ(behindPair.StartPos, 4);

    const TRangeInfo pair = MakeRegEx(u"\\S").GetMatchRange(u" \U0001F600", 1);
    EXPECT_EQ(pair.StartPos, 2);
    EXPECT_EQ(pair.Length, 2);
    EXPECT_EQ(pair.MatchedText, u"\U0001F600");

    // Match numbers start at 1; a number beyond the last match, zero and a negative one give a
    // default TRangeInfo.
    EXPECT_EQ(digits.GetMatchRange(u"a1b22", 3), TRangeInfo{});
    EXPECT_EQ(digits.GetMatchRange(u"a1b22", 0), TRangeInfo{});
    EXPECT_EQ(digits.GetMatchRange(u"a1b22", -1), TRangeInfo{});
}

TEST(RegExInfo, SelectedMatch) {
    struct Case {
        TOccurenceInfo Ocr;
        String Text; // of the selected match in 'a1b22c333'
    };
    const Case cases[] = {
        {{octIndexFromStart, 1}, u"1"}, {{octIndexFromStart, 3}, u"333"},
        {{octIndexFromStart, 4}, u""},  {{octIndexFromStart, 0}, u""},
        {{octIndexFromEnd, 1}, u"333"}, {{octIndexFromEnd, 3}, u"1"},
        {{octIndexFromEnd, 4}, u""},    {{octIndexFromEnd, 0}, u""},
        {{octIndexFromEnd, -1}, u""},   {{octAll, 1}, u"333"}, // octAll counts from the end
    };
    // The matches are 1, 22 and 333, so index 3 from the end is 1 and index 4 from either side
    // selects nothing.
    const TRegExInfo digits = MakeRegEx(u"\\d+");
    for (const auto& c : cases) {
        EXPECT_EQ(digits.GetTextPart(u"a1b22c333", c.Ocr), c.Text)
            << EnumToName(c.Ocr.FOcrType) << " " << c.Ocr.FOcrIndex;
        EXPECT_EQ(digits.GetMatchRange(u"a1b22c333", c.Ocr).MatchedText, c.Text);
    }
    EXPECT_EQ(digits.GetTextPart(u"a1b22c333"), u"1");
    EXPECT_EQ(digits.GetTextPart(u"abc"), u"");
}

// octAll replaces both matches although its index is 0, while in the lookups above it picks a
// single match by its index from the end. One object serves all rows, so a call that left
// ReplaceAll switched on would show.
TEST(RegExInfo, ReplaceMatchSelectsOneOrAll) {
    struct Case {
        TOccurenceInfo Ocr;
        String Result;
        bool Found;
    };
    const Case cases[] = {
        {{octAll, 0}, u"a<1>b<22>", true},          {{octIndexFromStart, 1}, u"a<1>b22", true},
        {{octIndexFromStart, 2}, u"a1b<22>", true}, {{octIndexFromStart, 3}, u"a1b22", false},
        {{octIndexFromStart, 0}, u"a1b22", false},  {{octIndexFromEnd, 1}, u"a1b<22>", true},
        {{octIndexFromEnd, 2}, u"a<1>b22", true},   {{octIndexFromEnd, 3}, u"a1b22", false},
    };
    TRegExInfo digits = MakeRegEx(u"\\d+");
    for (const auto& c : cases) {
        const TReplaceResult result = digits.ReplaceMatch(u"a1b22", u"<$0>", c.Ocr);
        EXPECT_EQ(result.Text, c.Result) << EnumToName(c.Ocr.FOcrType) << " " << c.Ocr.FOcrIndex;
        EXPECT_EQ(result.Found, c.Found) << EnumToName(c.Ocr.FOcrType) << " " << c.Ocr.FOcrIndex;
        EXPECT_FALSE(digits.ReplaceAll());
    }
}

TEST(RegExInfo, ReplaceFirstOrAll) {
    TRegExInfo info = MakeRegEx(u"o");
    EXPECT_EQ(info.ReplaceFirstOrAll(u"foo boo", u"0"), (TReplaceResult{u"f0o boo", true}));
    info.SetReplaceAll(true);
    EXPECT_EQ(info.ReplaceFirstOrAll(u"foo boo", u"0"), (TReplaceResult{u"f00 b00", true}));
    EXPECT_EQ(info.ReplaceFirstOrAll(u"bar", u"0"), (TReplaceResult{u"bar", false}));
    // A replacement equal to the match still counts as found.
    EXPECT_EQ(info.ReplaceFirstOrAll(u"foo", u"$0"), (TReplaceResult{u"foo", true}));
}

// ReplaceMatchesBy replaces both words although ReplaceAll was not set. Without a function each
// match is put back as it was, so the text is unchanged but Found is true.
TEST(RegExInfo, ReplaceMatchesByFunction) {
    TRegExInfo words = MakeRegEx(u"[a-zë]+");
    words.SetStringFunc([](StringView s) { return UpperCase(s) + u"$1"; });
    // The function's result is inserted literally: no template forms.
    EXPECT_EQ(words.ReplaceMatchesBy(u"abc, dëf"), (TReplaceResult{u"ABC$1, DËF$1", true}));
    EXPECT_EQ(words.ReplaceMatchesBy(u"!?"), (TReplaceResult{u"!?", false}));

    const TRegExInfo unset = MakeRegEx(u"\\w+");
    EXPECT_EQ(unset.ReplaceMatchesBy(u"ab cd"), (TReplaceResult{u"ab cd", true}));
}

TEST(RegExInfo, InvalidAndEmptyPatternsNeverMatch) {
    // The searched text contains "((", so treating the broken "(" as plain text would find
    // matches. ReplaceAll and the function are set so that a match would visibly alter the text.
    for (const String& pattern : {String(u"("), String(u"a{2,1}"), String(u"[z-a]"), String(u"")}) {
        TRegExInfo info = MakeRegEx(pattern);
        info.SetReplaceAll(true);
        info.SetStringFunc([](StringView) { return String(u"X"); });
        EXPECT_EQ(info.CountMatches(u"abc(("), 0);
        EXPECT_EQ(info.GetMatchRange(u"abc((", 1), TRangeInfo{});
        EXPECT_EQ(info.GetTextPart(u"abc(("), u"");
        EXPECT_EQ(info.ReplaceFirstOrAll(u"abc((", u"x"), (TReplaceResult{u"abc((", false}));
        EXPECT_EQ(info.ReplaceMatch(u"abc((", u"x", {octIndexFromEnd, 1}),
                  (TReplaceResult{u"abc((", false}));
        EXPECT_EQ(info.ReplaceMatchesBy(u"abc(("), (TReplaceResult{u"abc((", false}));
    }
    // \C would match half a surrogate pair: not allowed.
    EXPECT_EQ(MakeRegEx(u"\\C").CountMatches(u"\U0001F600"), 0);
    // A pattern that is not valid UTF-16 does not compile either.
    const String lone = {u'a', static_cast<Char>(0xD800)};
    EXPECT_EQ(MakeRegEx(lone).CountMatches(u"aaa"), 0);
}

// A run of n letters can be split among the nested quantifiers in 2^(n-1) ways, and the b at the
// end makes each of them miss $. With 5000 letters trying them all would not finish, so the search
// has to give up, and callers must see that as no match.
TEST(RegExInfo, CatastrophicPatternEndsAsNoMatch) {
    const String text = String(5000, u'a') + u"b";
    TRegExInfo info = MakeRegEx(u"(a+)+$");
    info.SetReplaceAll(true);
    EXPECT_EQ(info.CountMatches(text), 0);
    EXPECT_EQ(info.ReplaceFirstOrAll(text, u"x"), (TReplaceResult{text, false}));
    EXPECT_EQ(info.GetMatchRange(text, {octIndexFromEnd, 1}), TRangeInfo{});

    // Matches found before the failure are kept.
    const String mixed = u"x" + text;
    TRegExInfo alternative = MakeRegEx(u"x|(a+)+$");
    alternative.SetReplaceAll(true);
    EXPECT_EQ(alternative.CountMatches(mixed), 1);
    EXPECT_EQ(alternative.ReplaceFirstOrAll(mixed, u"y"), (TReplaceResult{u"y" + text, true}));
}

TEST(RegExInfo, UnpairedSurrogatesAreSkippedNotFatal) {
    // Five units, two of them lone surrogates: a, b and 1 match, while the lone units are passed
    // over and copied as they are. They still count as positions, so the digit is at 5.
    const String text = {u'a', static_cast<Char>(0xD800), u'b', static_cast<Char>(0xDC00), u'1'};
    TRegExInfo word = MakeRegEx(u"\\w");
    word.SetReplaceAll(true);
    EXPECT_EQ(word.CountMatches(text), 3);
    const String expected = {u'x', static_cast<Char>(0xD800), u'x', static_cast<Char>(0xDC00),
                             u'x'};
    EXPECT_EQ(word.ReplaceFirstOrAll(text, u"x"), (TReplaceResult{expected, true}));
    EXPECT_EQ(MakeRegEx(u".").CountMatches(text), 3);
    EXPECT_EQ(MakeRegEx(u"\\d").GetMatchRange(text, 1).StartPos, 5);
}

TEST(RegExInfo, ReplaceAllSearchesTheTextAsItStands) {
    TRegExInfo info;
    info.SetReplaceAll(true);

    // Lookbehind and \b see the replacement made just before.
    info.SetRegEx(u"(?<=-)b");
    EXPECT_EQ(info.ReplaceFirstOrAll(u"-bbb", u"-").Text, u"----");
    info.SetRegEx(u"\\bb");
    EXPECT_EQ(info.ReplaceFirstOrAll(u"bb", u"-").Text, u"--");
    info.SetRegEx(u"(?<=\\d{3})a");
    const String prefix(100, u'q');
    EXPECT_EQ(info.ReplaceFirstOrAll(prefix + u"123aaaa", u"9").Text, prefix + u"1239999");

    // Deleting and growing replacements, many times over.
    info.SetRegEx(u"(?<=a)b");
    EXPECT_EQ(info.ReplaceFirstOrAll(u"abbb", u"").Text, u"a");
    // Each z becomes six q, so the four units before the next z are q again and all 2000 match,
    // leaving 4 + 12000 units.
    info.SetRegEx(u"(?<=q{4})z");
    String grown = u"qqqq";
    for (int i = 0; i < 2000; ++i)
        grown += u"qqqqqq";
    EXPECT_EQ(info.ReplaceFirstOrAll(u"qqqq" + String(2000, u'z'), u"qqqqqq").Text, grown);

    // The texts before the match and the whole text include earlier replacements.
    info.SetRegEx(u"b");
    // In abab the first b becomes [a], giving a[a]ab; the second then sees a[a]a before it. In the
    // next check the inserted (bb) holds letters the pattern would match, but the search goes on
    // behind a replacement, which is also what lets the run end.
    EXPECT_EQ(info.ReplaceFirstOrAll(u"abab", u"[$`]").Text, u"a[a]a[a[a]a]");
    EXPECT_EQ(info.ReplaceFirstOrAll(u"bb", u"($_)").Text, u"(bb)((bb)b)");
    EXPECT_EQ(info.ReplaceFirstOrAll(u"abab", u"[$']").Text, u"a[ab]a[]");

    // A line start after an inserted line break.
    TRegExInfo lineStart = MakeRegEx(u"^x");
    lineStart.SetStringFunc([](StringView) { return String(u"\r\n"); });
    EXPECT_EQ(lineStart.ReplaceMatchesBy(u"xxy").Text, u"\r\n\r\ny");
}

// The limit is inclusive: 12 admits the 12-unit result, 11 keeps the text after the first
// replacement, and 5 refuses even the 6-unit step. Found stays true in that last case although
// nothing was replaced, since it reports a match.
TEST(ReplaceMatches, ARunStopsBeforeTheReplacementThatMakesTheTextTooLong) {
    const auto regEx = TCompiledRegEx::Get(u"b", {});
    ASSERT_NE(regEx, nullptr);
    const auto beforeInBrackets = [](const TMatchView& match, String& out) {
        ExpandReplaceTemplate(u"[$`]", match, out);
    };
    struct TCase {
        std::size_t MaxLength;
        String Expected;
    };
    // "abab" becomes "a[a]ab" (6 units), then "a[a]a[a[a]a]" (12 units).
    for (const auto& [maxLength, expected] : std::vector<TCase>{
             {100, u"a[a]a[a[a]a]"}, {12, u"a[a]a[a[a]a]"}, {11, u"a[a]ab"}, {5, u"abab"}}) {
        SCOPED_TRACE(maxLength);
        EXPECT_EQ(ReplaceMatches(*regEx, u"abab", 1, true, beforeInBrackets, maxLength),
                  (TReplaceResult{expected, true}));
    }
}

TEST(RegExInfo, ReplacementsThatMultiplyTheTextStopAtTheLimit) {
    // Every match is followed by the text before it, replacements included:
    // the text doubles with each of the 40 matches.
    const String text = String(39, u'a') + u"Z";
    // The n units before a match become 2n + 1 behind it: 0, 1, 3, 7 and so on, which after 40
    // matches would be 2^40 - 1 units.
    TRegExInfo doubling = MakeRegEx(u".");
    doubling.SetReplaceAll(true);
    const TReplaceResult doubled = doubling.ReplaceFirstOrAll(text, u"$&$`");
    EXPECT_TRUE(doubled.Found);
    EXPECT_LE(doubled.Text.size(), MaxReplacedLength());
    // A step at most doubles the text, so a run that takes the last step that fits ends above half
    // the limit; a smaller result would mean it stopped early.
    EXPECT_GT(doubled.Text.size(), MaxReplacedLength() / 2);
    // The part not reached is copied unchanged, so Z stays last. Had it been replaced, the text
    // before it would follow it, and that ends in a.
    EXPECT_EQ(doubled.Text.back(), u'Z');

    // One replacement alone too long: nothing is replaced.
    const String longText(1'000'000, u'b');
    String manyWholeTexts;
    for (int i = 0; i < 200; ++i)
        manyWholeTexts += u"$_";
    EXPECT_EQ(MakeRegEx(u"b").ReplaceFirstOrAll(longText, manyWholeTexts),
              (TReplaceResult{longText, true}));
}

TEST(RegExInfo, ReplaceAllOnLongTextsAgreesWithPlainReplace) {
    String text;
    // Each seventh piece mixes an umlaut and a surrogate pair into the text, so offsets counted in
    // characters or bytes instead of units would drift away from the plain replacement.
    for (int i = 0; i < 3000; ++i)
        text += (i % 7 == 0) ? u"Ä\U0001F600 a" : u"ab ";
    TRegExInfo info = MakeRegEx(u"a");
    info.SetReplaceAll(true);
    const TReplaceFlags all{TReplaceFlag::rfReplaceAll};
    EXPECT_EQ(info.ReplaceFirstOrAll(text, u"<$0$0>").Text,
              FastStringReplace(text, u"a", u"<aa>", all));
    EXPECT_EQ(info.ReplaceFirstOrAll(text, u"").Text, FastStringReplace(text, u"a", u"", all));
    // In this text each b is followed by a space, so replacing the whitespace behind b equals
    // replacing "b " by "b_".
    info.SetRegEx(u"(?<=b)\\s");
    EXPECT_EQ(info.ReplaceFirstOrAll(text, u"_").Text, FastStringReplace(text, u"b ", u"b_", all));
}

TEST(RegExInfo, ConcurrentUseOfOnePattern) {
    const String text = u"a1b22c333 " + String(2000, u'x') + u" 4";
    // Sized in full before the threads start, so each writes its own element and nothing is
    // reallocated; -1 marks a thread that stored no total. The text holds 1, 22, 333 and 4, hence
    // four matches in each of the 200 rounds.
    std::vector<std::int32_t> counts(4, -1);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < counts.size(); ++t)
        threads.emplace_back([&, t] {
            const TRegExInfo info = MakeRegEx(u"\\d+");
            std::int32_t total = 0;
            for (int round = 0; round < 200; ++round)
                total += info.CountMatches(text);
            counts[t] = total;
        });
    // Joining first makes the totals visible here and ends the threads before text and counts,
    // which they hold by reference, go away.
    for (auto& thread : threads)
        thread.join();
    for (const std::int32_t count : counts)
        EXPECT_EQ(count, 4 * 200);
}

// --- replacement template -------------------------------------------------

struct TemplateCase {
    const char16_t* Pattern;
    const char16_t* Text;
    const char16_t* Template;
    const char16_t* Result; // after replacing the first match
};

// Group 1 is the letters, also named word, and group 2 the digits. In "x abc12 y" the match is
// abc12, since no digit follows the x, which leaves "x " for $` and " y" for $'.
constexpr const char16_t* kWords = u"(?<word>[a-z]+)(\\d+)";

// A number uses two digits only if that group exists: $12 with two groups is group 1 and a literal
// 2, while with twelve groups it is l, and $13 is a3. A number without a group and an unknown \g
// name give nothing, but an unknown ${} name and forms left open stay as written, and expansion
// goes on behind them.
TEST(ReplaceTemplate, EveryForm) {
    const TemplateCase cases[] = {
        {kWords, u"x abc12 y", u"[$$]", u"x [$] y"},
        {kWords, u"x abc12 y", u"[\\$]", u"x [$] y"},
        {kWords, u"x abc12 y", u"[\\\\]", u"x [\\] y"},
        {kWords, u"x abc12 y", u"[$1|\\2|$0|\\0]", u"x [abc|12|abc12|abc12] y"},
        {kWords, u"x abc12 y", u"[$12]", u"x [abc2] y"}, // only 2 groups
        {kWords, u"x abc12 y", u"[$3|\\9]", u"x [|] y"}, // no such group
        {kWords, u"x abc12 y", u"[${2}|${word}|${0}]", u"x [12|abc|abc12] y"},
        {kWords, u"x abc12 y", u"[${nope}|${}|${7}]", u"x [${nope}|${}|] y"},
        {kWords, u"x abc12 y", u"[${word]", u"x [${word] y"},
        {kWords, u"x abc12 y", u"[${2]$1", u"x [${2]abc y"},
        {kWords, u"x abc12 y", u"[\\g<word>|\\g<nope>|\\g<word]", u"x [abc||\\g<word] y"},
        {kWords, u"x abc12 y", u"[$&|\\&]", u"x [abc12|abc12] y"},
        {kWords, u"x abc12 y", u"[$`|\\`]", u"x [x |x ] y"},
        {kWords, u"x abc12 y", u"[$'|\\']", u"x [ y| y] y"},
        {kWords, u"x abc12 y", u"[$_]", u"x [x abc12 y] y"},
        {kWords, u"x abc12 y", u"[\\_|$x|\\n|\\t|\\q]", u"x [\\_|$x|\\n|\\t|\\q] y"},
        {kWords, u"x abc12 y", u"[\\U|\\g]$", u"x [\\U|\\g]$ y"},
        {kWords, u"x abc12 y", u"end\\", u"x end\\ y"},
        {kWords, u"x abc12 y", u"[\\U1|\\u1|\\L1|\\F1|\\I1]", u"x [ABC|ABC|abc|Abc|Abc] y"},
        {u"(a)|(b)", u"b", u"[$+|\\+]", u"[b|b]"},
        {u"(a)|(b)", u"a", u"[$+|$2]", u"[a|]"}, // group 2 did not take part
        {u"x", u"x", u"[$+]", u"[]"},            // no group took part
        {u"(a)?b", u"b", u"[$1]", u"[]"},
        {u"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)", u"abcdefghijkl", u"[$12|$13|\\U12|$01|\\12]",
         u"[l|a3|L|a|l]"},
        {u"(\\S+)", u"éCOLE", u"\\L1/\\U1/\\F1", u"école/ÉCOLE/École"},
        {u"(\\S+)", u"straße", u"\\U1", u"STRAßE"},
        {u"(\\S+)", u"\U00010428\U00010428", u"\\F1", u"\U00010400\U00010428"},
        {u"(.+)", u"o'neil mcdonald-smith (the great)", u"\\I1",
         u"O'neil Mcdonald-Smith (The Great)"},
        {u"(.+)", u"a.b,c/d:e·f x+y", u"\\i1", u"A.B,C/d:e·F X+Y"},
        {u"(.+)", u"'quoted' wORDS", u"\\I1", u"'quoted' Words"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.Template));
        // ReplaceAll is off in a new object, so one match is replaced and the rest of the text
        // must stand unchanged around it.
        const TReplaceResult result = MakeRegEx(c.Pattern).ReplaceFirstOrAll(c.Text, c.Template);
        EXPECT_TRUE(result.Found);
        EXPECT_EQ(ToUtf8(result.Text), ToUtf8(c.Result));
    }
}

} // namespace
} // namespace morvane::rtl::strings
