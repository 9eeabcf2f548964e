/*
 * Tests filter items and filter lists on lines of text, from single comparisons to hiding lines in
 * a TLines model and storing an item as text. The comparison table goes through Item, which builds
 * a filter item from a row, and IsValidLine, which gives the verdict. Lists combine such verdicts,
 * and TLines uses a list as the condition for keeping a line visible. The storage tests go through
 * Stored and Restore, which look up a property by name, turn its value into text and parse it
 * back.
 */
#include "rtl/text/LineFilter.h"

#include "rtl/text/Lines.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvane::rtl::text {
namespace {

using enum TCompareType;
using strings::TCharType;

// Rows write !IC and !WW for the opposite setting, so the two adjacent bools stay readable in the
// table.
constexpr bool IC = true; // ignore case
constexpr bool WW = true; // whole words only

struct Case {
    TCompareType type;
    String value;
    bool ignoreCase;
    bool wholeWords;
    String line;
    bool passes;
    TCharType charType = TCharType::chtDigit;
};

// A new item has both flags on, so both setters must be called to make the item match the row.
TFilterItem Item(const Case& c) {
    TFilterItem item;
    item.CompareType = c.type;
    item.Value = c.value;
    item.SetIgnoreCase(c.ignoreCase);
    item.SetWholeWordsOnly(c.wholeWords);
    item.CharType = c.charType;
    return item;
}

/// Every comparison a line filter can hold, on line texts.
TEST(FilterItem, ComparisonRulesOnLines) {
    // A CR LF anywhere makes the value a list of alternatives, and then a lone CR separates too:
    // the row tested on z holds x, y and z. Empty alternatives are dropped, so a value of just CR
    // LF holds none. A positive comparison needs one alternative to match; a negated one needs
    // every alternative to be absent, so the line foo is rejected although bar is missing from it.
    // With no alternatives left, positive comparisons fail and negated ones pass, unlike a wholly
    // empty value, which fails both.
    const std::vector<Case> cases = {
        // contains: whole words and ignore case
        {cmpContainsStr, u"cat", !IC, WW, u"the cat sat", true},
        {cmpContainsStr, u"cat", !IC, WW, u"concat", false},
        {cmpContainsStr, u"cat", IC, WW, u"The CAT", true},
        {cmpContainsStr, u"cat", !IC, WW, u"The CAT", false},
        {cmpContainsStr, u"cat", !IC, !WW, u"concat", true},
        {cmpContainsStr, u"cat", !IC, WW, u"concat cat", true}, // a later occurrence is a word
        {cmpContainsNotStr, u"cat", !IC, WW, u"concat", true},
        {cmpContainsNotStr, u"cat", IC, !WW, u"CAT", false},
        // starts with
        {cmpStartsStr, u"Ab", !IC, !WW, u"abc", false},
        {cmpStartsStr, u"Ab", IC, !WW, u"abc", true},
        {cmpStartsStr, u"ab", !IC, WW, u"abc", false},
        {cmpStartsStr, u"ab", !IC, WW, u"ab c", true},
        {cmpStartsStr, u"abc", !IC, !WW, u"ab", false},
        {cmpStartsNotStr, u"Ab", !IC, !WW, u"abc", true},
        // ends with
        {cmpEndsStr, u"cat", !IC, WW, u"the cat", true},
        {cmpEndsStr, u"cat", !IC, WW, u"concat", false},
        {cmpEndsStr, u"CAT", IC, !WW, u"concat", true},
        {cmpEndsNotStr, u"cat", !IC, WW, u"concat", true},
        // equals: exact, the flags are not consulted
        {cmpIsEqualToStr, u"abc", IC, !WW, u"ABC", false},
        {cmpIsEqualToStr, u"abc", IC, WW, u"abc", true},
        {cmpIsEqualToStr, u"abc", !IC, !WW, u"abc ", false},
        {cmpIsUnequalToStr, u"abc", IC, !WW, u"ABC", true},
        {cmpIsUnequalToStr, u"abc", IC, !WW, u"abc", false},
        // alternatives on lines of their own when the value holds a CR LF
        {cmpContainsStr, u"foo\r\nbar", IC, !WW, u"a foo", true},
        {cmpContainsStr, u"foo\r\nbar", IC, !WW, u"bar b", true},
        {cmpContainsStr, u"foo\r\nbar", IC, !WW, u"baz", false},
        {cmpContainsNotStr, u"foo\r\nbar", IC, !WW, u"baz", true},
        {cmpContainsNotStr, u"foo\r\nbar", IC, !WW, u"foo", false},
        {cmpContainsNotStr, u"foo\r\nbar", IC, !WW, u"bar", false},
        {cmpIsEqualToStr, u"x\r\ny\rz", !IC, !WW, u"z", true},
        {cmpStartsStr, u"\r\nab\r\n\r\ncd", !IC, !WW, u"cde", true},
        // LF breaks alone keep the value one alternative
        {cmpContainsStr, u"foo\nbar", IC, !WW, u"foo", false},
        // a value of only a break: positive types reject, negated ones pass
        {cmpContainsStr, u"\r\n", IC, !WW, u"x", false},
        {cmpIsEqualToStr, u"\r\n", IC, !WW, u"", false},
        {cmpContainsNotStr, u"\r\n", IC, !WW, u"x", true},
        {cmpIsUnequalToStr, u"\r\n", IC, !WW, u"", true},
        // an empty value rejects every line where a value is needed
        {cmpContainsStr, u"", IC, !WW, u"x", false},
        {cmpContainsNotStr, u"", IC, !WW, u"x", false},
        {cmpIsUnequalToStr, u"", IC, !WW, u"x", false},
        {cmpDoesNotContainRegex, u"", IC, !WW, u"x", false},
        // empty tests
        {cmpIsEmpty, u"", IC, !WW, u"", true},
        {cmpIsEmpty, u"", IC, !WW, u" ", false},
        {cmpIsNotEmpty, u"", IC, !WW, u" ", true},
        {cmpIsNotEmpty, u"x", IC, !WW, u"", false},
        // character classes ignore the value
        {cmpContainsType, u"", IC, !WW, u"a1", true, TCharType::chtDigit},
        {cmpContainsType, u"", IC, !WW, u"ab", false, TCharType::chtDigit},
        {cmpContainsNotType, u"", IC, !WW, u"ab", true, TCharType::chtDigit},
        {cmpStartsType, u"", IC, !WW, u"", false, TCharType::chtDigit},
        {cmpStartsNotType, u"", IC, !WW, u"", true, TCharType::chtDigit},
        {cmpStartsType, u"", IC, !WW, u"Ab", true, TCharType::chtUpper},
        {cmpEndsType, u"", IC, !WW, u"ab.", true, TCharType::chtPunct},
        {cmpEndsNotType, u"", IC, !WW, u"it'", false, TCharType::chtPunct},
        {cmpEndsNotType, u"", IC, !WW, u"it'", true, TCharType::chtPunctExclAp},
        {cmpContainsType, u"", IC, !WW, u"a\u00a0b", true, TCharType::chtSpace},
        // regular expressions: case-sensitive, once over the whole line
        {cmpMatchesRegex, u"^\\d+$", IC, !WW, u"123", true},
        {cmpMatchesRegex, u"^\\d+$", IC, !WW, u"12a", false},
        {cmpMatchesRegex, u"x*", IC, !WW, u"abc", false}, // an empty match does not count
        {cmpMatchesRegex, u"x*", IC, !WW, u"axb", true},
        {cmpMatchesRegex, u"abc", IC, !WW, u"ABC", false},
        {cmpMatchesRegex, u"(?i)abc", !IC, !WW, u"xABCx", true},
        {cmpMatchesRegex, u"(", IC, !WW, u"(", false},
        {cmpDoesNotContainRegex, u"(", IC, !WW, u"(", true},
        {cmpMatchesRegex, u".*", IC, !WW, u"", false}, // an empty line never matches
        {cmpDoesNotContainRegex, u".*", IC, !WW, u"", true},
        {cmpDoesNotContainRegex, u"\\d", IC, !WW, u"a1", false},
        // comparisons that do not apply to lines
        {cmpUnknown, u"5", IC, !WW, u"5", false},
        {cmpIsEqual, u"5", IC, !WW, u"5", false},
        {cmpIsUnequal, u"5", IC, !WW, u"4", false},
        {cmpLessThan, u"5", IC, !WW, u"3", false},
        {cmpLessThanOrEqual, u"5", IC, !WW, u"3", false},
        {cmpGreaterThan, u"5", IC, !WW, u"7", false},
        {cmpGreaterThanOrEqual, u"5", IC, !WW, u"7", false},
    };
    // Expectations instead of assertions let the loop go on after a mismatch, and the message
    // names the row, so one run lists every rule that broke.
    for (const Case& c : cases)
        EXPECT_EQ(Item(c).IsValidLine(c.line), c.passes)
            << EnumToName(c.type) << " value " << testing::PrintToString(c.value) << " line "
            << testing::PrintToString(c.line) << " ic " << c.ignoreCase << " ww " << c.wholeWords;
}

TEST(FilterItem, NewItemAndFlags) {
    TFilterItem item;
    EXPECT_EQ(item.CompareType, cmpContainsStr);
    EXPECT_EQ(item.CharType, TCharType::chtDigit);
    EXPECT_TRUE(item.Value.empty());
    EXPECT_TRUE(item.IgnoreCase());
    EXPECT_TRUE(item.WholeWordsOnly());
    EXPECT_FALSE(item.ComparesCharType());

    // Starts from both flags on, so clearing one must leave exactly the other, and setting ignore
    // case again must not bring whole words back.
    item.SetIgnoreCase(false);
    EXPECT_EQ(item.Flags, strings::TReplaceFlags{strings::TReplaceFlag::rfWholeWordsOnly});
    item.SetWholeWordsOnly(false);
    EXPECT_TRUE(item.Flags.Empty());
    item.SetIgnoreCase(true);
    EXPECT_EQ(item.Flags, strings::TReplaceFlags{strings::TReplaceFlag::rfIgnoreCase});

    item.CompareType = cmpEndsNotType;
    EXPECT_TRUE(item.ComparesCharType());
    TFilterItem copy;
    copy.Assign(item);
    EXPECT_TRUE(SameProperties(copy, item));
}

TEST(FilterItemList, AllItemsMustPass) {
    TFilterItemList list;
    // With no items nothing can fail, so an empty list lets through any line, the empty one
    // included.
    EXPECT_TRUE(list.IsValidLine(u"anything"));
    EXPECT_TRUE(list.IsValidLine(u""));

    TFilterItem first;
    first.Value = u"a";
    first.SetWholeWordsOnly(false);
    TFilterItem second = first;
    second.CompareType = cmpEndsStr;
    second.Value = u"z";
    // The line a..z holds an a and ends in z; a..y fails the second item and b..z the first, so
    // neither item alone may decide a pass.
    list = {first, second};
    EXPECT_TRUE(list.IsValidLine(u"a..z"));
    EXPECT_FALSE(list.IsValidLine(u"a..y"));
    EXPECT_FALSE(list.IsValidLine(u"b..z"));

    TFilterItemList copy;
    copy.Assign(list);
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_EQ(copy[1].Value, u"z");
}

TEST(FilterItemList, HidesTheLinesOfALineFilter) {
    TFilterItem item;
    item.CompareType = cmpContainsNotStr;
    // CR LF splits the value into skip and drop, and a line stays when it holds neither. The line
    // with DROP goes as well, because a new item ignores case.
    item.Value = u"skip\r\ndrop";
    item.SetWholeWordsOnly(false);
    TLines lines(u"keep 1\r\nskip\r\nkeep 2\r\nDROP it\r\n");
    lines.AddFilter(TFilterItemList{item});
    EXPECT_EQ(lines.ToString(), u"keep 1\r\nkeep 2\r\n");
    lines.RemoveFilter();
    EXPECT_EQ(lines.ToString(), u"keep 1\r\nskip\r\nkeep 2\r\nDROP it\r\n");
}

// --- stored form -------------------------------------------------------------

std::string Stored(const TFilterItem& AItem, std::string_view AName) {
    const TPropertyInfo* info = FindProperty(AItem, AName);
    // The question mark keeps an unknown property apart from a stored value that is truly empty,
    // as Value is on a new item.
    return info ? FormatPropertyValue(*info, info->Get(AItem), TSetForm::sfPlain) : "?";
}

bool Restore(TFilterItem& AItem, std::string_view AName, std::string_view AText) {
    const TPropertyInfo* info = FindProperty(AItem, AName);
    if (!info)
        return false;
    const auto value = ParsePropertyValue(*info, AText, TSetForm::sfPlain);
    // Set runs only after a successful parse, so text that cannot be read leaves the item
    // untouched; the result of Set then decides.
    return value && info->Set(AItem, *value);
}

TEST(FilterItem, StoredPropertiesInOrder) {
    EXPECT_EQ(TFilterItem::GetPropertiesToSerialize(),
              (std::vector<std::string_view>{"CompareType", "CharType", "Value", "Flags"}));
    const TFilterItem item;
    EXPECT_EQ(Stored(item, "CompareType"), "cmpContainsStr");
    EXPECT_EQ(Stored(item, "CharType"), "chtDigit");
    EXPECT_EQ(Stored(item, "Value"), "");
    EXPECT_EQ(Stored(item, "Flags"), "rfIgnoreCase,rfWholeWordsOnly");
}

TEST(FilterItem, StoredFormRoundTrips) {
    TFilterItem item;
    // Every property is set away from its default, so one that failed to come back would show in
    // the comparison. The value mixes a non-ASCII letter with a CR LF, and the empty flag set has
    // to be stored as text that parses back to no flags.
    item.CompareType = cmpStartsNotType;
    item.CharType = TCharType::chtPunctExclAp;
    item.Value = u"\u00e4\r\nb";
    item.Flags = {};
    TFilterItem restored;
    for (std::string_view name : TFilterItem::GetPropertiesToSerialize())
        EXPECT_TRUE(Restore(restored, name, Stored(item, name))) << name;
    EXPECT_TRUE(SameProperties(restored, item));
}

TEST(FilterItem, DamagedStoredValuesKeepTheDefaults) {
    struct Damage {
        std::string_view name;
        std::string_view text;
    };
    // A value is taken whole or not at all: rfIgnoreCase is a known flag, yet the unknown name
    // beside it spoils the set. Enumeration values are read by name, so digits and empty text
    // fail, and an unknown property fails before any parsing.
    const std::vector<Damage> damages = {
        {"CompareType", "cmpSomethingElse"},
        {"CompareType", "17"},
        {"CompareType", ""},
        {"CharType", "chtNothing"},
        {"Flags", "rfIgnoreCase,rfNoSuchFlag"},
        {"Flags", "[rfIgnoreCase"},
        {"NoSuchProperty", "x"},
    };
    for (const Damage& d : damages) {
        TFilterItem item;
        EXPECT_FALSE(Restore(item, d.name, d.text)) << d.name << " = " << d.text;
        EXPECT_TRUE(SameProperties(item, TFilterItem())) << d.name << " = " << d.text;
    }
    TFilterItem item;
    // Empty text is a valid set with no members, though it is no valid enumeration value.
    // Enumeration names are matched without regard to case.
    EXPECT_TRUE(Restore(item, "Flags", ""));
    EXPECT_TRUE(item.Flags.Empty());
    EXPECT_TRUE(Restore(item, "CompareType", "CMPISEMPTY"));
    EXPECT_EQ(item.CompareType, cmpIsEmpty);
}

} // namespace
} // namespace morvane::rtl::text
