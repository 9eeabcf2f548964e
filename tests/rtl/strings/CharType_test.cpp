/*
 * Checks how characters are classed and how occurrences of a class are split, counted, found and
 * replaced in UTF-16 text. The first tests settle which characters belong to a class; the later
 * ones build on that with free functions and with TCharTypeInfo, which combines a class with an
 * occurrence choice. Two rules run through the tests: a plain type treats each character as an
 * occurrence while a group type joins a run, and a surrogate pair counts as one character although
 * positions and lengths count code units.
 */
#include "rtl/strings/CharType.h"

#include "rtl/strings/LocatePrinters.h"

#include <gtest/gtest.h>

namespace morvane::rtl::strings {
namespace {

using enum TCharType;
using enum TOccurrenceType;

TEST(CharType, ClassesOfCharacters) {
    // Each row: a character and the single classes it belongs to, in the
    // order digit, alpha, lower, upper, alnum, punct, punct-without-apostrophe, space.
    struct Case {
        char32_t Char;
        const char* Classes;
    };
    const Case cases[] = {
        {U'5', "d...a..."},
        {U'\u0663', "d...a..."},     // Arabic-Indic three (Nd above U+00FF)
        {U'\u00B2', "........"},     // superscript two: No, not a decimal digit
        {U'\U0001D7CE', "d...a..."}, // mathematical bold zero, outside the BMP
        {U'a', ".al.a..."},
        {U'ß', ".al.a..."},
        {U'A', ".a.ua..."},
        {U'\U0001D400', ".a.ua..."}, // mathematical bold capital A
        {U'\u01C5', ".a..a..."},     // title case: a letter, neither lower nor upper
        {U'\u02B0', ".a..a..."},     // modifier letter
        {U'中', ".a..a..."},
        {U'_', ".....pP."},
        {U'-', ".....pP."},
        {U'(', ".....pP."},
        {U'«', ".....pP."},
        {U'!', ".....pP."},
        {U'\'', ".....p.."}, // the apostrophe is punctuation, but not for chtPunctExclAp
        {U'+', "........"},  // symbols are no punctuation
        {U'$', "........"},
        {U'<', "........"},
        {U' ', ".......s"},
        {U'\t', ".......s"},
        {U'\r', ".......s"},
        {U'\u0085', ".......s"},
        {U'\u00A0', ".......s"},
        {U'\u2003', ".......s"}, // em space (Zs)
        {U'\u2028', ".......s"}, // line separator (Zl)
        {U'\u200B', "........"}, // zero-width space is a format character
        {U'\u001F', "........"},
    };
    // Column i of a Classes string belongs to singles[i], so this order and the strings must
    // change together.
    const TCharType singles[] = {chtDigit, chtAlpha, chtLower, chtUpper,
                                 chtAlnum, chtPunct, chtPunctExclAp, chtSpace};
    for (const auto& c : cases) {
        for (std::size_t i = 0; i < std::size(singles); ++i) {
            const bool expected = c.Classes[i] != '.';
            EXPECT_EQ(TCharTypeInfo::IsTypeMatch(c.Char, singles[i]), expected)
                << "U+" << std::hex << static_cast<std::uint32_t>(c.Char) << " "
                << EnumToName(singles[i]);
        }
        // A group type differs from its plain type only in how neighbours are joined, so for one
        // character both must give the same answer.
        EXPECT_EQ(TCharTypeInfo::IsTypeMatch(c.Char, chtDigitGroup),
                  TCharTypeInfo::IsTypeMatch(c.Char, chtDigit));
        EXPECT_EQ(TCharTypeInfo::IsTypeMatch(c.Char, chtAlphaGroup),
                  TCharTypeInfo::IsTypeMatch(c.Char, chtAlpha));
        EXPECT_EQ(TCharTypeInfo::IsTypeMatch(c.Char, chtAlnumGroup),
                  TCharTypeInfo::IsTypeMatch(c.Char, chtAlnum));
    }
    // An unpaired surrogate belongs to no class.
    EXPECT_FALSE(TCharTypeInfo::IsTypeMatch(0xD800, chtAlpha));
}

TEST(CharType, ContainsStartsEnds) {
    EXPECT_TRUE(TCharTypeInfo::ContainsType(u"ab12cd", chtDigit));
    EXPECT_FALSE(TCharTypeInfo::StartsType(u"ab12cd", chtDigit));
    EXPECT_FALSE(TCharTypeInfo::EndsType(u"ab12cd", chtDigit));
    EXPECT_TRUE(TCharTypeInfo::StartsType(u"12a", chtDigitGroup));
    // The last code unit here is only the low half of a pair; the check has to take in both units
    // to see a capital letter.
    EXPECT_TRUE(TCharTypeInfo::EndsType(u"x\U0001D400", chtUpper)); // a pair at the end
    EXPECT_TRUE(TCharTypeInfo::StartsType(u"\U0001D400x", chtUpper));
    EXPECT_FALSE(TCharTypeInfo::ContainsType(u"a+b", chtPunct));
    EXPECT_FALSE(TCharTypeInfo::ContainsType(u"", chtSpace));
    EXPECT_FALSE(TCharTypeInfo::StartsType(u"", chtSpace));
    EXPECT_FALSE(TCharTypeInfo::EndsType(u"", chtSpace));
}

TEST(CharType, SplitIntoSegments) {
    using Segments = std::vector<String>;
    // Text between occurrences stays in one piece, while each matching digit becomes a segment of
    // its own; the group type on the next line keeps 12 together.
    EXPECT_EQ(SplitByCharType(u"ab12cd", chtDigit), (Segments{u"ab", u"1", u"2", u"cd"}));
    EXPECT_EQ(SplitByCharType(u"ab12cd", chtDigitGroup), (Segments{u"ab", u"12", u"cd"}));
    EXPECT_EQ(SplitByCharType(u"ab12cd", chtAlpha), (Segments{u"a", u"b", u"12", u"c", u"d"}));
    EXPECT_EQ(SplitByCharType(u"ab12cd", chtAlphaGroup), (Segments{u"ab", u"12", u"cd"}));
    // The middle digit takes two code units but forms one segment, so cutting must go by
    // characters.
    EXPECT_EQ(SplitByCharType(u"1\U0001D7CE2", chtDigit),
              (Segments{u"1", u"\U0001D7CE", u"2"}));
    EXPECT_EQ(SplitByCharType(u"1\U0001D7CE2", chtDigitGroup), (Segments{u"1\U0001D7CE2"}));
    // Empty text gives no segments at all, not one empty segment, whereas a text without any match
    // comes back whole.
    EXPECT_EQ(SplitByCharType(u"", chtDigit), Segments{});
    EXPECT_EQ(SplitByCharType(u"x y", chtDigit), (Segments{u"x y"}));
}

TEST(CharType, CountAndFindOccurrences) {
    EXPECT_EQ(CountCharTypeOccurrences(u"ab12cd", chtAlphaGroup), 2);
    // The plain type counts the letters a, b, c and d; the group type above counts the runs ab and
    // cd.
    EXPECT_EQ(CountCharTypeOccurrences(u"ab12cd", chtAlpha), 4);
    EXPECT_EQ(CountCharTypeOccurrences(u"ab12cd", chtDigitGroup), 1);
    EXPECT_EQ(CountCharTypeOccurrences(u"", chtDigit), 0);

    struct Case {
        String Text;
        TOccurenceInfo Ocr;
        TCharType Type;
        // Positions count code units from 1, and a start of 0 searches the whole text. The result
        // stays relative to the full text: starting at 5 in ab12cd34, the first digit run is 34 at
        // position 7.
        std::int32_t StartPos;
        std::int32_t Pos;
        std::int32_t Length;
    };
    // A failed search gives position 0 with length 1, so the length alone cannot tell whether
    // something was found. This holds for an index of 0, an index beyond the last occurrence and a
    // start beyond the end of the text.
    const Case cases[] = {
        {u"ab12cd", {octIndexFromStart, 1}, chtDigitGroup, 0, 3, 2},
        {u"ab12cd", {octIndexFromEnd, 1}, chtDigit, 0, 4, 1},
        {u"ab12cd", {octAll, 2}, chtDigit, 0, 3, 1}, // any type but "from start" counts from the end
        {u"ab12cd", {octIndexFromStart, 2}, chtDigitGroup, 0, 0, 1},
        {u"ab12cd", {octIndexFromStart, 0}, chtDigit, 0, 0, 1},
        {u"ab12cd", {octIndexFromEnd, 0}, chtDigit, 0, 0, 1},
        {u"ab12cd34", {octIndexFromStart, 1}, chtDigitGroup, 5, 7, 2},
        {u"ab12cd34", {octIndexFromStart, 1}, chtDigitGroup, 4, 4, 1}, // the rest starts mid-run
        {u"12ab34", {octIndexFromEnd, 2}, chtDigitGroup, 2, 2, 1},
        {u"12ab34", {octIndexFromStart, 1}, chtDigitGroup, 9, 0, 1},
        {u"\U0001F600x1", {octIndexFromStart, 1}, chtDigit, 0, 4, 1},
        {u"x\U0001D7CE", {octIndexFromStart, 1}, chtDigit, 0, 2, 2}, // one character, two units
    };
    for (const auto& c : cases) {
        // Both checks of a row report these values on failure, since the loop alone would not say
        // which row was meant.
        SCOPED_TRACE(testing::Message() << EnumToName(c.Type) << " " << EnumToName(c.Ocr.FOcrType)
                                        << " " << c.Ocr.FOcrIndex << " from " << c.StartPos);
        EXPECT_EQ(FindCharTypeOccurrence(c.Text, c.Ocr, c.Type, c.StartPos), c.Pos);
        EXPECT_EQ(GetCharTypeOccurrenceLength(c.Text, c.Ocr, c.Type, c.StartPos), c.Length);
    }
}

TCharTypeInfo MakeInfo(TCharType type, TOccurenceInfo ocr) {
    TCharTypeInfo info;
    info.SetCharType(type);
    info.SetOccurrenceInfo(ocr);
    return info;
}

TEST(CharTypeInfo, RangeAndTextOfTheSelectedOccurrence) {
    const TCharTypeInfo first = MakeInfo(chtDigitGroup, {octIndexFromStart, 1});
    TRangeInfo expected;
    // EndPos is the position just after the occurrence: 12 starts at 3, has length 2 and so ends
    // at 5.
    expected.StartPos = 3;
    expected.EndPos = 5;
    expected.Length = 2;
    expected.StartPosInRange = true;
    expected.EndPosInRange = true;
    EXPECT_EQ(first.GetPartRange(u"ab12cd"), expected);
    EXPECT_EQ(first.GetTextPart(u"ab12cd"), u"12");

    // The end position is still 5, but ab12 has only four units, so that position no longer lies
    // inside the text.
    expected.EndPosInRange = false; // the occurrence ends the text
    EXPECT_EQ(first.GetPartRange(u"ab12"), expected);

    // With no occurrence the range equals a default TRangeInfo and the text part is empty.
    EXPECT_EQ(first.GetPartRange(u"abcd"), TRangeInfo{});
    EXPECT_EQ(first.GetTextPart(u"abcd"), u"");
    EXPECT_EQ(MakeInfo(chtUpper, {octIndexFromEnd, 1}).GetTextPart(u"aB\U0001D400c"),
              u"\U0001D400");
}

TEST(CharTypeInfo, ReplaceOccurrence) {
    struct Case {
        TCharType Type;
        TOccurenceInfo Ocr;
        String Text;
        String Result;
        bool Found;
    };
    // Here octAll replaces each occurrence and the index 0 does not prevent it, unlike in the
    // searches above, where an index of 0 finds nothing. The run 22 becomes one # for the group
    // type and two for the plain type. If nothing matches, the text comes back unchanged with the
    // flag false.
    const Case cases[] = {
        {chtDigitGroup, {octAll, 0}, u"a1b22", u"a#b#", true},
        {chtDigit, {octAll, 0}, u"a1b22", u"a#b##", true},
        {chtDigit, {octAll, 0}, u"abc", u"abc", false},
        {chtDigit, {octIndexFromEnd, 1}, u"a1b22", u"a1b2#", true},
        {chtDigitGroup, {octIndexFromStart, 2}, u"a1b22", u"a1b#", true},
        {chtDigitGroup, {octIndexFromStart, 3}, u"a1b22", u"a1b22", false},
        {chtSpace, {octIndexFromStart, 1}, u"a b", u"a#b", true},
        // a character outside the BMP is replaced whole, never half a pair
        {chtDigit, {octIndexFromStart, 1}, u"a\U0001D7CEb", u"a#b", true},
        {chtAlpha, {octAll, 0}, u"\U0001D400\U0001D400!", u"##!", true},
    };
    for (const auto& c : cases) {
        const TReplaceResult result = MakeInfo(c.Type, c.Ocr).ReplaceOccurrence(c.Text, u"#");
        EXPECT_EQ(result, (TReplaceResult{c.Result, c.Found}))
            << EnumToName(c.Type) << " " << EnumToName(c.Ocr.FOcrType) << " " << c.Ocr.FOcrIndex;
    }
}

} // namespace
} // namespace morvane::rtl::strings
