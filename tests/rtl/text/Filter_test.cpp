/*
 * Checks the text filter's defaults, its verdict on single texts, and the set of comparisons it
 * offers. The main test is table driven: a row is copied into a new filter through its fields and
 * flag setters, then IsValid is called once and its answer compared with the row. The last test
 * walks the enumeration members and asks the offered set about each one. The tests share no state,
 * so their order does not matter.
 */
#include "rtl/text/Filter.h"

#include "rtl/strings/Unicode.h"

#include <gtest/gtest.h>

namespace morvane::rtl::text {
namespace {

using files::TCompareType;
using strings::String;
using enum files::TCompareType;

TEST(TextFilter, NewFilterContainsIgnoringCaseWithWholeWords) {
    // Both flags start on, which is why rows that want plain substring matching must switch whole
    // words off explicitly.
    const TTextFilter filter;
    EXPECT_EQ(filter.CompareType, cmpContainsStr);
    EXPECT_EQ(filter.CharType, strings::TCharType::chtDigit);
    EXPECT_TRUE(filter.Value.empty());
    EXPECT_TRUE(filter.IgnoreCase());
    EXPECT_TRUE(filter.WholeWordsOnly());
}

struct TFilterCase {
    TCompareType Type;
    const char16_t* Value;
    const char16_t* Text;
    bool IgnoreCase;
    bool WholeWords;
    bool Expected;
};

TEST(TextFilter, IsValid) {
    // Equality compares exactly even with ignore case set, so ABC does not equal abc, while a
    // pattern does follow the flag: B+ finds bb in abbc with ignore case on and nothing with it
    // off. A pattern that does not compile, such as a lone parenthesis, counts as no match, so its
    // negated comparison passes.
    const TFilterCase cases[] = {
        {cmpContainsStr, u"Foo", u"a foo b", true, true, true},
        {cmpContainsStr, u"Foo", u"a foo b", false, false, false},
        {cmpContainsStr, u"foo", u"afoob", true, true, false},
        {cmpContainsStr, u"foo", u"afoob", true, false, true},
        // The value is one alternative even with line breaks in it.
        {cmpContainsStr, u"a\r\nb", u"xa\r\nby", true, false, true},
        {cmpContainsStr, u"a\r\nb", u"a", true, false, false},
        {cmpContainsNotStr, u"q", u"abc", true, false, true},
        {cmpStartsStr, u"AB", u"abc", true, false, true},
        {cmpEndsNotStr, u"bc", u"abc", true, false, false},
        {cmpIsEqualToStr, u"ABC", u"abc", true, false, false},
        {cmpIsEqualToStr, u"abc", u"abc", true, false, true},
        {cmpIsUnequalToStr, u"ABC", u"abc", true, false, true},
        // An empty value fails every comparison that needs one, negated ones too.
        {cmpContainsStr, u"", u"abc", true, false, false},
        {cmpContainsNotStr, u"", u"abc", true, false, false},
        {cmpIsUnequalToStr, u"", u"abc", true, false, false},
        {cmpMatchesRegex, u"", u"abc", true, false, false},
        {cmpDoesNotContainRegex, u"", u"abc", true, false, false},
        {cmpIsEmpty, u"", u"", true, false, true},
        {cmpIsEmpty, u"", u" ", true, false, false},
        {cmpIsNotEmpty, u"", u" ", true, false, true},
        {cmpContainsType, u"", u"a1", true, false, true},
        {cmpMatchesRegex, u"B+", u"abbc", true, false, true},
        {cmpMatchesRegex, u"B+", u"abbc", false, false, false},
        {cmpMatchesRegex, u".", u"", true, false, false},
        {cmpMatchesRegex, u"(", u"(", true, false, false},
        {cmpDoesNotContainRegex, u"(", u"(", true, false, true},
        {cmpDoesNotContainRegex, u"x", u"", true, false, true},
        {cmpLessThan, u"5", u"3", true, false, false},
        {cmpIsEqual, u"3", u"3", true, false, false},
        {cmpUnknown, u"a", u"a", true, false, false},
    };
    for (const TFilterCase& c : cases) {
        // A new filter per row keeps the value and flags of one case from leaking into the next.
        TTextFilter filter;
        filter.CompareType = c.Type;
        filter.Value = c.Value;
        filter.SetIgnoreCase(c.IgnoreCase);
        filter.SetWholeWordsOnly(c.WholeWords);
        EXPECT_EQ(filter.IsValid(c.Text), c.Expected)
            << EnumToName(c.Type) << " '" << strings::ToUtf8(c.Value) << "' on '"
            << strings::ToUtf8(c.Text) << "'";
    }
}

TEST(TextFilter, OffersTheTextEmptyAndPatternComparisons) {
    const files::TCompareTypes offered = TTextFilter::GetCompareTypeSet();
    for (TCompareType type : EnumMembers<TCompareType>()) {
        // The first clause relies on the declaration order of the enumeration: a member inserted
        // between the two bounds is expected to be offered as well.
        const bool expected = (type >= cmpContainsStr && type <= cmpIsUnequalToStr) ||
                              type == cmpIsEmpty || type == cmpIsNotEmpty ||
                              type == cmpMatchesRegex || type == cmpDoesNotContainRegex;
        EXPECT_EQ(offered.Contains(type), expected) << EnumToName(type);
    }
}

} // namespace
} // namespace morvane::rtl::text
