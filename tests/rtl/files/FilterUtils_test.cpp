/*
 * Tests the comparisons a filter can apply: the enum with its ordinals, captions and groupings,
 * then the functions that evaluate a comparison against text, patterns, emptiness, numbers and
 * dates. A filter value is split into alternatives or read as an integer, and the comparison type
 * decides how the property is held against it. The evaluating functions share one convention:
 * given a type outside their own group they return false and do not fail, so a caller has to pick
 * the function that fits the type.
 */
#include "rtl/files/FilterUtils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace morvane::rtl::files {
namespace {

using enum TCompareType;

TEST(CompareType, NamesAndOrderAreFixed) {
    EXPECT_EQ(EnumCount<TCompareType>(), 25u);
    // The tests for sets and groups below rely on ordinals too, so inserting a member shifts every
    // number after it.
    EXPECT_EQ(Ord(cmpIsEmpty), 11);
    EXPECT_EQ(Ord(cmpContainsType), 17);
    EXPECT_EQ(Ord(cmpDoesNotContainRegex), 24);
    EXPECT_EQ(EnumFromName<TCompareType>("cmpGreaterThanOrEqual"), cmpGreaterThanOrEqual);
}

TEST(CompareType, Captions) {
    struct Case {
        TCompareType type;
        StringView general;
        StringView lower;
        StringView lineFilter;
    };
    // The lower form changes the first letter alone: Regex-Muster keeps its capital as a German
    // noun. The line-filter caption cannot be derived by putting Zeile before the lower form,
    // since cmpIsEqual gives "Zeile entspricht", not "Zeile ist gleich".
    const std::vector<Case> cases = {
        {cmpUnknown, u"", u"", u""},
        {cmpContainsStr, u"Enthält", u"enthält", u"Zeile enthält"},
        {cmpStartsNotStr, u"Beginnt nicht mit", u"beginnt nicht mit", u"Zeile beginnt nicht mit"},
        {cmpIsUnequalToStr, u"Entspricht nicht", u"entspricht nicht", u"Zeile entspricht nicht"},
        {cmpIsEqual, u"Ist gleich", u"ist gleich", u"Zeile entspricht"},
        {cmpIsNotEmpty, u"Ist nicht leer", u"ist nicht leer", u"Zeile ist nicht leer"},
        {cmpGreaterThan, u"Ist größer als", u"ist größer als", u""},
        {cmpGreaterThanOrEqual, u"Ist größer gleich", u"ist größer gleich", u""},
        {cmpEndsNotType, u"Endet nicht mit", u"endet nicht mit", u"Zeile endet nicht mit"},
        {cmpDoesNotContainRegex, u"Enthält nicht Regex-Muster", u"enthält nicht Regex-Muster",
         u"Zeile enthält nicht Regex-Muster"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompareTypeCaption(c.type), c.general) << EnumToName(c.type);
        EXPECT_EQ(CompareTypeCaptionLower(c.type), c.lower) << EnumToName(c.type);
        EXPECT_EQ(LineFilterCompareTypeCaption(c.type), c.lineFilter) << EnumToName(c.type);
    }
    // Every comparison but the unknown one has a general caption; exactly the
    // four order relations lack a line-filter caption.
    for (TCompareType type : EnumMembers<TCompareType>()) {
        if (type == cmpUnknown)
            continue;
        EXPECT_FALSE(CompareTypeCaption(type).empty()) << EnumToName(type);
        const bool order = Ord(type) >= Ord(cmpLessThan) && Ord(type) <= Ord(cmpGreaterThanOrEqual);
        EXPECT_EQ(LineFilterCompareTypeCaption(type).empty(), order) << EnumToName(type);
    }
}

TEST(CompareType, SetsOfferedByTheEditors) {
    // Member n of a set is bit n, so {1, 2} becomes 6. Writing the ordinals as literals makes the
    // test fail when members move, which names from the enum would hide.
    auto bits = [](std::initializer_list<int> ordinals) {
        std::uint64_t value = 0;
        for (int o : ordinals)
            value |= std::uint64_t{1} << o;
        return value;
    };
    EXPECT_EQ(TextCompareTypes().ToBits(), bits({1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 23, 24}));
    EXPECT_EQ(CharTypeCompareTypes().ToBits(), bits({17, 18, 19, 20, 21, 22}));
    // Numbers take in ordinals 1 and 2 from the text group next to the six order relations, but
    // not 11, the test for emptiness.
    EXPECT_EQ(NumberCompareTypes().ToBits(), bits({1, 2, 9, 10, 13, 14, 15, 16, 23, 24}));
}

TEST(CompareType, GroupsAndNegations) {
    for (TCompareType type : EnumMembers<TCompareType>()) {
        const int o = Ord(type);
        EXPECT_EQ(IsTextCompareType(type), o >= 1 && o <= 8) << EnumToName(type);
        EXPECT_EQ(IsCharTypeCompareType(type), o >= 17 && o <= 22) << EnumToName(type);
        EXPECT_EQ(IsOrderCompareType(type), o == 9 || o == 10 || (o >= 13 && o <= 16))
            << EnumToName(type);
    }
    const std::vector<std::pair<TCompareType, TCompareType>> negations = {
        {cmpContainsNotStr, cmpContainsStr},
        {cmpStartsNotStr, cmpStartsStr},
        {cmpEndsNotStr, cmpEndsStr},
        {cmpIsUnequalToStr, cmpIsEqualToStr},
        {cmpIsUnequal, cmpIsEqual},
        {cmpIsNotEmpty, cmpIsEmpty},
        {cmpContainsNotType, cmpContainsType},
        {cmpStartsNotType, cmpStartsType},
        {cmpEndsNotType, cmpEndsType},
        {cmpDoesNotContainRegex, cmpMatchesRegex}};
    // Counting over the whole enum closes the gap that the list leaves: ten listed pairs and ten
    // negated members mean that no comparison outside the list claims to be negated.
    std::size_t negated = 0;
    for (TCompareType type : EnumMembers<TCompareType>())
        if (IsNegatedCompareType(type))
            ++negated;
    EXPECT_EQ(negated, negations.size());
    for (const auto& [negative, positive] : negations) {
        EXPECT_TRUE(IsNegatedCompareType(negative)) << EnumToName(negative);
        EXPECT_EQ(PositiveCompareType(negative), positive) << EnumToName(negative);
        EXPECT_EQ(PositiveCompareType(positive), positive) << EnumToName(positive);
    }
}

TEST(FilterValue, Alternatives) {
    using Views = std::vector<StringView>;
    EXPECT_EQ(SplitAlternatives(u"a\r\nb\rc\nd"), (Views{u"a", u"b", u"c", u"d"}));
    // Empty pieces at the front, between breaks and at the end are dropped, so an empty value
    // gives no alternative at all, not one empty one.
    EXPECT_EQ(SplitAlternatives(u"\r\n\r\na\n\n"), (Views{u"a"}));
    EXPECT_EQ(SplitAlternatives(u""), Views{});
    EXPECT_EQ(SplitAlternatives(u"one"), (Views{u"one"}));

    // Only a CR LF pair makes a line-filter value several alternatives.
    EXPECT_EQ(LineFilterAlternatives(u"foo\r\nbar\nbaz"), (Views{u"foo", u"bar", u"baz"}));
    // Without a CR LF the lone LF stays part of the one alternative. In the case above, the CR LF
    // makes the later lone LF split too, which is why it yields three pieces.
    EXPECT_EQ(LineFilterAlternatives(u"foo\nbar"), (Views{u"foo\nbar"}));
    EXPECT_EQ(LineFilterAlternatives(u"\r\n"), Views{});
    EXPECT_EQ(LineFilterAlternatives(u""), Views{});
    EXPECT_EQ(LineFilterAlternatives(u" "), (Views{u" "}));
}

TEST(FilterValue, TextAlternatives) {
    const std::vector<StringView> none;
    const std::vector<StringView> two = {u"foo", u"bar"};
    // The positive comparison asks whether at least one alternative fits, and the negated one is
    // its inverse. With no alternatives nothing can fit, so the positive form is false and the
    // negated form true.
    EXPECT_FALSE(CompareTextAlternatives(cmpContainsStr, u"foo", none, true, false));
    EXPECT_TRUE(CompareTextAlternatives(cmpContainsNotStr, u"foo", none, true, false));
    EXPECT_TRUE(CompareTextAlternatives(cmpEndsStr, u"a BAR", two, true, false));
    EXPECT_FALSE(CompareTextAlternatives(cmpEndsNotStr, u"a BAR", two, true, false));
    EXPECT_FALSE(CompareTextAlternatives(cmpMatchesRegex, u"foo", two, true, false));
    EXPECT_FALSE(CompareTextValue(cmpIsEmpty, u"", u"", true, false));
}

/// Patterns on whole texts, as content filters and file properties use them.
TEST(FilterValue, RegexOnWholeTexts) {
    struct Case {
        StringView pattern;
        StringView text;
        bool ignoreCase;
        bool matches;
    };
    // The search may hit anywhere in the text, as ABC does inside xabcx. An empty pattern and the
    // malformed [ count as no match rather than as an error, and since the negated comparison is
    // the exact inverse, both make cmpDoesNotContainRegex true.
    const std::vector<Case> cases = {
        {u"^b", u"a\nb", false, false}, // not multi-line: ^ only at the start
        {u"b$", u"a\nb", false, true},    {u"a$", u"a\r\nb", false, false},
        {u"a.b", u"a\rb", false, false}, // CR ends a line: the dot does not match it
        {u"ABC", u"xabcx", true, true},   {u"ABC", u"xabcx", false, false},
        {u"\\d{2}", u"a12", false, true}, {u"[", u"[", false, false},
        {u"", u"abc", false, false},
    };
    for (const auto& c : cases) {
        const String label = String(c.pattern) + u" on " + String(c.text);
        EXPECT_EQ(CompareRegex(cmpMatchesRegex, c.text, c.pattern, c.ignoreCase), c.matches)
            << testing::PrintToString(label);
        EXPECT_EQ(CompareRegex(cmpDoesNotContainRegex, c.text, c.pattern, c.ignoreCase), !c.matches)
            << testing::PrintToString(label);
    }
    EXPECT_FALSE(CompareRegex(cmpContainsStr, u"abc", u"b", false));
}

TEST(FilterValue, EmptyTests) {
    EXPECT_TRUE(CompareEmpty(cmpIsEmpty, u""));
    EXPECT_FALSE(CompareEmpty(cmpIsEmpty, u" "));
    EXPECT_TRUE(CompareEmpty(cmpIsNotEmpty, u" "));
    EXPECT_FALSE(CompareEmpty(cmpIsNotEmpty, u""));
    EXPECT_FALSE(CompareEmpty(cmpContainsStr, u""));
}

TEST(FilterValue, ReadsIntegers) {
    // Blanks around the number, one sign and leading zeros are accepted; other characters reject
    // the whole text, so 1.5 does not read as 1. The last two cases straddle the 64-bit limit:
    // 2^63 - 1 is read, 2^63 is refused and not wrapped.
    const std::vector<std::pair<StringView, std::optional<std::int64_t>>> cases = {
        {u"12", 12},
        {u" -5 ", -5},
        {u"+7", 7},
        {u"0007", 7},
        {u"", std::nullopt},
        {u"-", std::nullopt},
        {u"+", std::nullopt},
        {u"1.5", std::nullopt},
        {u"1 000", std::nullopt},
        {u"0x10", std::nullopt},
        {u"--1", std::nullopt},
        {u"\u0661", std::nullopt}, // a digit of another script
        {u"2147483648", 2147483648},
        {u"9223372036854775807", 9223372036854775807},
        {u"9223372036854775808", std::nullopt},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(ReadInt64(text), value) << testing::PrintToString(String(text));
        // The optional is tested first, so an unreadable text is not dereferenced. 2147483648 is
        // one above INT32_MAX: ReadInt64 returns it, while ReadInt32 must give nothing, not a
        // truncated value.
        const bool fits = value && *value >= INT32_MIN && *value <= INT32_MAX;
        EXPECT_EQ(ReadInt32(text).has_value(), fits) << testing::PrintToString(String(text));
        if (fits) {
            EXPECT_EQ(*ReadInt32(text), *value);
        }
    }
}

TEST(FilterValue, OrderRelationsCompareThePropertyWithTheFilterValue) {
    struct Case {
        TCompareType type;
        bool less, equal, greater; // results for property 1, 2, 3 against filter 2
    };
    const std::vector<Case> cases = {
        {cmpIsEqual, false, true, false},      {cmpIsUnequal, true, false, true},
        {cmpLessThan, true, false, false},     {cmpLessThanOrEqual, true, true, false},
        {cmpGreaterThan, false, false, true},  {cmpGreaterThanOrEqual, false, true, true},
        {cmpContainsStr, false, false, false}, {cmpIsEmpty, false, false, false},
    };
    using std::chrono::microseconds;
    const strings::TDateTime filterDate{std::chrono::seconds(1'600'000'000)};
    for (const auto& c : cases) {
        // The property comes first and the filter value second: cmpLessThan with 1 and 2 is true.
        // Swapping the arguments would exchange the less and greater columns.
        EXPECT_EQ(CompareNumbers(c.type, 1, 2), c.less) << EnumToName(c.type);
        EXPECT_EQ(CompareNumbers(c.type, 2, 2), c.equal) << EnumToName(c.type);
        EXPECT_EQ(CompareNumbers(c.type, 3, 2), c.greater) << EnumToName(c.type);

        // Closer than a millisecond is equal; a millisecond apart is not.
        EXPECT_EQ(CompareDateTimes(c.type, filterDate - microseconds(1000), filterDate), c.less)
            << EnumToName(c.type);
        // The distance between the two dates counts, not their millisecond fields: 999
        // microseconds before a whole second lies in the previous millisecond, so cutting both
        // dates to milliseconds first would make them unequal.
        EXPECT_EQ(CompareDateTimes(c.type, filterDate - microseconds(999), filterDate), c.equal)
            << EnumToName(c.type);
        EXPECT_EQ(CompareDateTimes(c.type, filterDate + microseconds(999), filterDate), c.equal)
            << EnumToName(c.type);
        EXPECT_EQ(CompareDateTimes(c.type, filterDate + microseconds(1000), filterDate), c.greater)
            << EnumToName(c.type);
    }
}

} // namespace
} // namespace morvane::rtl::files
