/*
 * Holds the natural ordering to one definition by several routes: fixed cases, a slow reference on
 * random pairs, and sort keys compared as plain strings. In the reference, Tokens cuts a text into
 * runs, ByDefinition pads or rewrites the tokens that stand at the same index in both texts, and
 * the joined results are compared by code unit. The sort keys are in turn checked against
 * TNaturalKey::Compare, and texts for which AppendSortKey must refuse a key have their own test.
 */
#include "rtl/strings/NaturalCompare.h"

#include "rtl/strings/Unicode.h"
#include "rtl/strings/Utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace morvane::rtl::strings {
namespace {

// String comparison promises no more than the sign of its result, so results are reduced to -1, 0
// or 1 before they are compared.
int Sign(int AValue) {
    return AValue < 0 ? -1 : (AValue > 0 ? 1 : 0);
}

TEST(NaturalCompare, OrdersNumbersByValueAndKindsByPunctuationNumberWord) {
    struct Case {
        String A;
        String B;
        bool IgnoreLeadingZeros;
        int Expected;
    };
    const Case cases[] = {
        {u"file2", u"file10", false, -1},
        {u"file2", u"file10", true, -1},
        {u"file10", u"file9", true, 1},
        {u"abc", u"ABC", false, 0}, // letters without regard to case
        {u"abc", u"abd", false, -1},
        {u"-x", u"1", false, -1}, // punctuation before numbers
        {u"1", u"a", false, -1},  // numbers before words
        {u"-x", u"a", false, -1},
        {u"007", u"7", true, 0}, // leading zeros ignored
        {u"x007", u"x7", true, 0},
        {u"x007", u"x7", false, 1},        // zeros join the word: ":X007" after ":X"
        {u"file010", u"file10", false, 1}, // the zero joins the word: ":FILE010"
        {u"a1", u"a1b", false, -1},        // fewer tokens, equal so far: first
        {u"", u"a", false, -1},
        {u"", u"", true, 0},
        {u"10", u"09", true, 1},
        {u"v1.10", u"v1.9", true, 1},
        {u"file\u0663", u"file10", true, -1}, // Arabic-Indic three, padded as digits
        {u"\u00e4", u"b", false, 1},          // upper case then code units: Ä after B
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sign(NaturalCompare(c.A, c.B, c.IgnoreLeadingZeros)), c.Expected)
            << ToUtf8(c.A) << " vs " << ToUtf8(c.B) << " zeros ignored " << c.IgnoreLeadingZeros;
        // Swapping the arguments must flip the sign and leave 0 at 0; a sort relies on that
        // symmetry.
        EXPECT_EQ(Sign(NaturalCompare(c.B, c.A, c.IgnoreLeadingZeros)), -c.Expected)
            << ToUtf8(c.B) << " vs " << ToUtf8(c.A);
    }
}

// ---------------------------------------------------------------------------
// The comparison written out as its definition: tokens, pairwise rewriting,
// texts joined with CR LF, ordinal comparison. The fast comparison must
// agree with it on every pair.

std::vector<String> Tokens(StringView AText, bool AIgnoreLeadingZeros) {
    std::vector<String> tokens;
    for (char16_t c : AText) {
        const bool digit = IsDecimalDigitChar(c);
        // When leading zeros count, a zero joins whatever token comes before it, even a word.
        // "file010" thus stays one token: "file" takes the 0, and the 1 then follows a digit and
        // joins too. "file10" splits into "file" and "10".
        if (!AIgnoreLeadingZeros && c == u'0') {
            // A zero with no token before it is dropped, so "007" gives the token "7" and "0"
            // gives no token at all.
            if (!tokens.empty())
                tokens.back() += c;
            continue;
        }
        // The last character of the token decides, not its first; a word that has taken in a zero
        // therefore goes on taking digits. Tokens are created with one character, so back() has
        // something to read.
        if (!tokens.empty() && IsDecimalDigitChar(tokens.back().back()) == digit)
            tokens.back() += c;
        else
            tokens.emplace_back(1, c);
    }
    return tokens;
}

// The prefixes make code unit order do the work: "." sorts below the digits and ":" right above
// them, which gives punctuation, numbers, words. The first character alone decides the kind, and
// only words lose their case.
String Rewritten(const String& AToken) {
    if (IsDecimalDigitChar(AToken.front()))
        return AToken;
    if (IsLetterChar(AToken.front()))
        return u":" + UpperCase(AToken);
    return u"." + AToken;
}

int ByDefinition(StringView A, StringView B, bool AIgnoreLeadingZeros) {
    std::vector<String> a = Tokens(A, AIgnoreLeadingZeros);
    std::vector<String> b = Tokens(B, AIgnoreLeadingZeros);
    // Tokens beyond the shorter list stay unchanged. If everything before them is equal, they make
    // their text the longer and so the later one, as with "a1" before "a1b".
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (IsDecimalDigitChar(a[i].front()) && IsDecimalDigitChar(b[i].front())) {
            // Numbers of equal length compare digit by digit, so the shorter one is padded: 2
            // against 10 becomes "02" against "10". With equal lengths nothing is inserted.
            String& shorter = a[i].size() < b[i].size() ? a[i] : b[i];
            const std::size_t length = std::max(a[i].size(), b[i].size());
            shorter.insert(0, length - shorter.size(), u'0');
        } else {
            a[i] = Rewritten(a[i]);
            b[i] = Rewritten(b[i]);
        }
    }
    String joinedA, joinedB;
    // The CR behind a token sorts below letters and digits, so a word that ends comes before one
    // that goes on: ":X" with its CR before ":X007".
    for (const String& t : a)
        joinedA += t + u"\r\n";
    for (const String& t : b)
        joinedB += t + u"\r\n";
    return Sign(joinedA.compare(joinedB));
}

/// Texts of up to AMaxLength characters drawn from AAlphabet.
class TRandomTexts {
public:
    // The alphabet must not be empty, or size() - 1 wraps around. A character listed twice is
    // drawn twice as often, and a length of 0 is possible.
    TRandomTexts(String AAlphabet, std::size_t AMaxLength, unsigned ASeed)
        : FAlphabet(std::move(AAlphabet)), FRandom(ASeed), FLength(0, AMaxLength),
          FPick(0, FAlphabet.size() - 1) {}
    String operator()() {
        String text(FLength(FRandom), u' ');
        for (char16_t& c : text)
            c = FAlphabet[FPick(FRandom)];
        return text;
    }

private:
    // Members are initialized in this order: FPick reads the size of FAlphabet, so it has to stay
    // below it.
    const String FAlphabet;
    std::mt19937 FRandom;
    std::uniform_int_distribution<std::size_t> FLength;
    std::uniform_int_distribution<std::size_t> FPick;
};

TEST(NaturalCompare, AgreesWithItsDefinitionOnRandomTexts) {
    // Characters that exercise every rule: zeros, digits, letters of both
    // cases, punctuation, blanks, and CR LF inside a text.
    TRandomTexts text(u"0019aAbZ-._ \r\n", 7, 20240607);
    for (int i = 0; i < 20000; ++i) {
        const String a = text();
        const String b = text();
        for (bool zeros : {false, true})
            ASSERT_EQ(Sign(NaturalCompare(a, b, zeros)), ByDefinition(a, b, zeros))
                << "'" << ToUtf8(a) << "' vs '" << ToUtf8(b) << "' zeros " << zeros;
    }
}

TEST(NaturalCompare, SortKeysOrderAsTheComparisonOnRandomTexts) {
    // Tab sorts below the CR that ends a word, "ä" is a letter above ASCII,
    // and runs of zeros test both modes of leading zeros.
    TRandomTexts text(u"00019aAbZ-._ \t\u00e4\u00c4", 8, 20261231);
    // The alphabet here has no CR, no LF and no digit beyond ASCII, so a key must be available for
    // each text drawn.
    auto sortKey = [](const String& AText, bool AZeros) {
        String key;
        EXPECT_TRUE(TNaturalKey(AText, AZeros).AppendSortKey(key)) << ToUtf8(AText);
        return key;
    };
    for (int i = 0; i < 20000; ++i) {
        const String a = text();
        const String b = text();
        // The result of TNaturalKey::Compare is not passed through Sign, so it has to be exactly
        // -1, 0 or 1.
        for (bool zeros : {false, true})
            ASSERT_EQ(Sign(sortKey(a, zeros).compare(sortKey(b, zeros))),
                      TNaturalKey::Compare(TNaturalKey(a, zeros), TNaturalKey(b, zeros)))
                << "'" << ToUtf8(a) << "' vs '" << ToUtf8(b) << "' zeros " << zeros;
    }
}

TEST(NaturalCompare, NoSortKeyWhereTextsCannotOrderAsTheComparison) {
    const String longNumber(70000, u'7');
    const struct {
        String Text;
        bool Expected;
    } cases[] = {
        {u"name\r\n2", false},
        {u"a\nb", false},
        {u"file\u0663", false}, // Arabic-Indic three
        {longNumber, false},
        {u"file 0010 (copy).txt", true},
        {u"", true},
    };
    for (const auto& c : cases)
        for (bool zeros : {false, true}) {
            String key;
            // The message is cut to 20 characters because one of the texts has 70000 digits.
            EXPECT_EQ(TNaturalKey(c.Text, zeros).AppendSortKey(key), c.Expected)
                << ToUtf8(c.Text.substr(0, 20)) << " zeros " << zeros;
        }
}

TEST(NaturalCompare, SortingWithItIsConsistent) {
    std::vector<String> names{u"file10.txt",  u"File2.txt", u"file1.txt",  u"_notes",
                              u"2020-report", u"file2.txt", u"file02.txt", u"a"};
    std::vector<TNaturalKey> keys;
    for (const String& name : names)
        keys.emplace_back(name, true);
    std::vector<std::size_t> order(names.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // With zeros and case ignored, "File2.txt", "file2.txt" and "file02.txt" are equal; the stable
    // sort keeps them in input order, which the expected list relies on.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        return TNaturalKey::Compare(keys[x], keys[y]) < 0;
    });
    std::vector<String> sorted;
    for (std::size_t i : order)
        sorted.push_back(names[i]);
    const std::vector<String> expected{u"_notes",    u"2020-report", u"a",          u"file1.txt",
                                       u"File2.txt", u"file2.txt",   u"file02.txt", u"file10.txt"};
    EXPECT_EQ(sorted, expected);
}

} // namespace
} // namespace morvane::rtl::strings
