/*
 * Checks the bit values and text form of the flag set, then holds FastStringReplace to a table of
 * worked cases and to a slow reference scan on random texts. The random test draws the texts and
 * the two search options, builds the matching flag set and compares both results. It then replaces
 * by the empty text and derives from the lost length what CountOccurrences must return, so
 * counting and replacing have to agree on what an occurrence is.
 */
#include "rtl/strings/FastReplace.h"

#include "rtl/strings/RandomText.h"

#include <gtest/gtest.h>

#include <random>

namespace morvane::rtl::strings {
namespace {

using enum TReplaceFlag;

TEST(ReplaceFlags, BitValuesFollowMemberOrder) {
    EXPECT_EQ(TReplaceFlags{rfReplaceAll}.ToBits(), 1u);
    EXPECT_EQ(TReplaceFlags{rfIgnoreCase}.ToBits(), 2u);
    EXPECT_EQ(TReplaceFlags{rfReplaceFirstOfAll}.ToBits(), 4u);
    EXPECT_EQ(TReplaceFlags{rfWholeWordsOnly}.ToBits(), 8u);
    EXPECT_EQ(TReplaceFlags{rfReplaceWithSequence}.ToBits(), 16u);
    EXPECT_EQ(TReplaceFlags{rfReplaceWithVariation}.ToBits(), 32u);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ((TReplaceFlags{rfReplaceAll, rfIgnoreCase}.ToText(true)),
              "[rfReplaceAll,rfIgnoreCase]");
}

TEST(FastStringReplace, Cases) {
    struct Case {
        String Text;
        String Old;
        String New;
        TReplaceFlags Flags;
        String Result;
    };
    const Case cases[] = {
        {u"aaaa", u"aa", u"b", {rfReplaceAll}, u"bb"}, // never overlapping
        {u"aaaaa", u"aa", u"b", {rfReplaceAll}, u"bba"},
        {u"xABCx", u"abc", u"-", {rfReplaceAll, rfIgnoreCase}, u"x-x"},
        {u"xABCx", u"abc", u"-", {rfReplaceAll}, u"xABCx"},
        {u"ÄbÄ", u"ä", u"x", {rfReplaceAll, rfIgnoreCase}, u"xbx"},
        {u"cat concat cat", u"cat", u"dog", {rfReplaceAll, rfWholeWordsOnly}, u"dog concat dog"},
        {u"concat cat cat", u"cat", u"dog", {rfWholeWordsOnly}, u"concat dog cat"},
        {u"a.a.a", u".", u"-", {}, u"a-a.a"}, // without a repeating flag: the first only
        {u"a.a.a", u".", u"-", {rfReplaceFirstOfAll}, u"a-a-a"},
        {u"a.a.a", u".", u"", {rfReplaceAll}, u"aaa"},
        {u"a.a", u".", u"<->", {rfReplaceAll}, u"a<->a"},
        {u"\U0001F600a\U0001F600a", u"a", u"bc", {rfReplaceAll}, u"\U0001F600bc\U0001F600bc"},
        {u"abc", u"", u"x", {rfReplaceAll}, u"abc"},    // empty old text: never found
        {u"", u"a", u"x", {rfReplaceAll}, u""},
        {u"ab", u"abc", u"x", {rfReplaceAll}, u"ab"},
        {u"abc", u"abc", u"", {rfReplaceAll}, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FastStringReplace(c.Text, c.Old, c.New, c.Flags), c.Result)
            << "flags " << c.Flags.ToText(true);
}

// Reference: the scan written the obvious way, one position at a time.
String NaiveReplaceAll(StringView text, StringView oldText, StringView newText, bool ignoreCase,
                       bool wholeWords) {
    // Positions found in hay are used to read text, so the upper-casing must keep the length.
    // Characters outside a match are copied from text and keep their case.
    const String hay = ignoreCase ? ReferenceUpper(text) : String(text);
    const String needle = ignoreCase ? ReferenceUpper(oldText) : String(oldText);
    String out;
    std::size_t i = 0;
    // oldText must not be empty: an empty needle would match everywhere and advance i by 0, so the
    // loop would not end.
    while (i < text.size()) {
        if (i + needle.size() <= hay.size() && hay.compare(i, needle.size(), needle) == 0 &&
            (!wholeWords || ReferenceWholeWordAt(hay, i, needle.size()))) {
            out += newText;
            // Jumping behind the match rules out overlaps: "aa" in "aaaaa" matches at 0 and 2, and
            // the last "a" is copied.
            i += needle.size();
        } else {
            out += text[i];
            ++i;
        }
    }
    return out;
}

TEST(FastStringReplace, AgreesWithOneByOneScanOnRandomTexts) {
    TRandomText randomText(20240501);
    for (int round = 0; round < 3000; ++round) {
        const String text = randomText(24);
        String oldText = randomText(3);
        // An empty draw is replaced because the reference scan would not end on it and the
        // division below would be by zero.
        if (oldText.empty())
            oldText = u"a";
        const String newText = randomText(3);
        const bool ignoreCase = randomText.Below(2) == 0;
        const bool wholeWords = randomText.Below(2) == 0;
        TReplaceFlags flags{rfReplaceAll};
        if (ignoreCase)
            flags.Include(rfIgnoreCase);
        if (wholeWords)
            flags.Include(rfWholeWordsOnly);
        const String expected = NaiveReplaceAll(text, oldText, newText, ignoreCase, wholeWords);
        ASSERT_EQ(FastStringReplace(text, oldText, newText, flags), expected)
            << "round " << round;
        // The count is the number of replacements made.
        const auto removed = text.size() - FastStringReplace(text, oldText, u"", flags).size();
        // Each removal shortens the text by oldText.size(): "abcab" without "ab" loses 4 code
        // units, and 4 / 2 gives 2 occurrences.
        ASSERT_EQ(CountOccurrences(oldText, text, ignoreCase, wholeWords),
                  static_cast<std::int32_t>(removed / oldText.size()))
            << "round " << round;
    }
}

} // namespace
} // namespace morvane::rtl::strings
