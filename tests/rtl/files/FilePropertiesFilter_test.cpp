/*
 * Tests the filters that decide whether an object passes by one of its properties, and the lists
 * that combine such filters. TFakeFile supplies property values as texts, and Check runs one
 * filter against one value. The property decides how the value is compared: as text, size, 32-bit
 * integer, date or flag. Where a number or date can't be read, the filter excludes the object,
 * whereas a filter without property or comparison lets everything pass. The list tests add the
 * rule that all active items must pass, and the storage of items as lines of text.
 */
#include "rtl/files/FilePropertiesFilter.h"

#include "rtl/strings/Unicode.h"
#include "support/LocalTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <map>

namespace morvane::rtl::files {
namespace {

using strings::String;
using strings::ToUtf8;
using enum TCompareType;
using enum TFileProperty;

/// An object whose property values are given as texts.
class TFakeFile final : public IAmFilterable {
public:
    // The pairs have a const key because that is the element type of the map, which can then take
    // the list as it is.
    TFakeFile(std::initializer_list<std::pair<const TFileProperty, String>> AValues)
        : FValues(AValues) {}
    // A property that wasn't given reads as an empty text, so a filter can't tell it from one that
    // is empty.
    String GetData(TFileProperty AProperty) const override {
        const auto found = FValues.find(AProperty);
        return found == FValues.end() ? String() : found->second;
    }

private:
    std::map<TFileProperty, String> FValues;
};

// Sets what the cases vary and leaves the rest at its defaults, which include bytes as the unit,
// whole words off and the item active.
TFilterItem Item(TFileProperty AProperty, TCompareType AType, String AText,
                 bool AIgnoreCase = true) {
    TFilterItem item;
    item.FileProperty = AProperty;
    item.CompareType = AType;
    item.Text = std::move(AText);
    item.IgnoreCase = AIgnoreCase;
    return item;
}

struct TCase {
    const char* What;
    TFilterItem Filter;
    String Value;
    bool Passes;
};

// The object has just the one property the filter asks for. Splitting the filter text at bars is
// allowed unless the caller says otherwise.
void Check(const TCase& ACase, bool AAllowSplitting = true) {
    const TFakeFile file{{ACase.Filter.FileProperty, ACase.Value}};
    EXPECT_EQ(ACase.Filter.IsValid(file, AAllowSplitting), ACase.Passes)
        << ACase.What << ": value '" << ToUtf8(ACase.Value) << "'";
}

TEST(FilePropertyFilter, TextComparisons) {
    // The filter text may hold alternatives, parted by bars or line breaks. A plain comparison
    // passes when one of them fits, a negated one only when none does: old_notes contains "old",
    // so contains-not draft|old fails. Comparing an extension for equality puts the missing dot
    // before each alternative, so txt equals .txt. If no alternative has any text, the filter
    // excludes nothing.
    const TCase cases[] = {
        {"ends with txt|log", Item(sokExtension, cmpEndsStr, u"txt|log"), u".txt", true},
        {"ends with txt|log, other case", Item(sokExtension, cmpEndsStr, u"txt|log"), u".LOG",
         true},
        {"ends with txt|log, last extension .bak", Item(sokExtension, cmpEndsStr, u"txt|log"),
         u".bak", false},
        {"ends with, case kept", Item(sokExtension, cmpEndsStr, u"log", false), u".LOG", false},
        {"equal is exact whatever the case option", Item(sokExtension, cmpIsEqualToStr, u"TXT"),
         u".txt", false},
        {"equal, dot added", Item(sokExtension, cmpIsEqualToStr, u"txt"), u".txt", true},
        {"unequal, dot added", Item(sokExtension, cmpIsUnequalToStr, u"txt|md"), u".txt", false},
        {"contains gets no dot", Item(sokExtension, cmpContainsStr, u"tx"), u".txt", true},
        {"contains-not draft|old, final", Item(sokNameWithoutExt, cmpContainsNotStr, u"draft|old"),
         u"final", true},
        {"contains-not draft|old, old_notes",
         Item(sokNameWithoutExt, cmpContainsNotStr, u"draft|old"), u"old_notes", false},
        {"alternatives on lines", Item(sokName, cmpStartsStr, u"x\r\nab"), u"abc", true},
        {"starts-not", Item(sokName, cmpStartsNotStr, u"ab"), u"abc", false},
        {"ends-not", Item(sokName, cmpEndsNotStr, u"ab"), u"abc", true},
        {"only empty alternatives pass", Item(sokName, cmpContainsStr, u"||"), u"abc", true},
        {"empty text passes", Item(sokName, cmpIsEqualToStr, u""), u"abc", true},
        {"is empty", Item(sokPath, cmpIsEmpty, u"ignored"), u"", true},
        {"is empty, not empty", Item(sokPath, cmpIsEmpty, u""), u" ", false},
        {"is not empty", Item(sokPath, cmpIsNotEmpty, u""), u"/a/", true},
        {"a size compared as text", Item(sokSize, cmpContainsStr, u"02"), u"1024", true},
        {"order comparison on a text property fails", Item(sokName, cmpLessThan, u"b"), u"a",
         false},
    };
    for (const TCase& c : cases)
        Check(c);
}

TEST(FilePropertyFilter, SplittingAtBarOnlyWhenAllowed) {
    // With splitting, b fits the second alternative. Without it the bar is an ordinary character,
    // and only the whole text a|b is equal.
    const TFilterItem filter = Item(sokName, cmpIsEqualToStr, u"a|b");
    EXPECT_TRUE(filter.IsValid(TFakeFile{{sokName, u"b"}}, true));
    EXPECT_FALSE(filter.IsValid(TFakeFile{{sokName, u"b"}}, false));
    EXPECT_TRUE(filter.IsValid(TFakeFile{{sokName, u"a|b"}}, false));
}

TEST(FilePropertyFilter, WholeWordsOption) {
    TFilterItem filter = Item(sokNameWithoutExt, cmpContainsStr, u"old");
    filter.WholeWordsOnly = true;
    // "golden" does contain "old", but inside a word, so the option rules it out.
    EXPECT_FALSE(filter.IsValid(TFakeFile{{sokNameWithoutExt, u"golden"}}, true));
    EXPECT_TRUE(filter.IsValid(TFakeFile{{sokNameWithoutExt, u"my old notes"}}, true));
}

TEST(FilePropertyFilter, SizeComparisonsCountInTheUnit) {
    // Builds a size filter whose number counts in the given unit, while the value of the file
    // stays in bytes.
    auto size = [](TCompareType type, String text, TSizeUnit unit) {
        TFilterItem item = Item(sokSize, type, std::move(text));
        item.SizeUnit = unit;
        return item;
    };
    // The filter number is multiplied by its unit in steps of 1024: 2 MB is 2 * 1024 * 1024 =
    // 2097152 bytes, which equals the value exactly. 9000000000000 PB is more than 64 bits can
    // hold and has to act as larger than any file, not wrap around to a small number. A text that
    // is no whole number fails, and so does an empty value.
    const TCase cases[] = {
        {"1025 > 1 KB", size(cmpGreaterThan, u"1", TSizeUnit::suKiloByte), u"1025", true},
        {"1024 > 1 KB", size(cmpGreaterThan, u"1", TSizeUnit::suKiloByte), u"1024", false},
        {"1024 >= 1 KB", size(cmpGreaterThanOrEqual, u"1", TSizeUnit::suKiloByte), u"1024", true},
        {"= 2 MB", size(cmpIsEqual, u"2", TSizeUnit::suMegaByte), u"2097152", true},
        {"<> 2 MB", size(cmpIsUnequal, u"2", TSizeUnit::suMegaByte), u"2097152", false},
        {"< 1 GB", size(cmpLessThan, u"1", TSizeUnit::suGigaByte), u"1073741823", true},
        {"<= 1 TB", size(cmpLessThanOrEqual, u"1", TSizeUnit::suTeraByte), u"1099511627777", false},
        {"< 1 PB, beyond 32 bits", size(cmpLessThan, u"1", TSizeUnit::suPetaByte), u"5000000000",
         true},
        {"bytes", size(cmpIsEqual, u"0", TSizeUnit::suByte), u"0", true},
        {"a filter size beyond every file",
         size(cmpLessThan, u"9000000000000", TSizeUnit::suPetaByte), u"9000000000000000000", true},
        {"and not above it", size(cmpGreaterThan, u"9000000000000", TSizeUnit::suPetaByte), u"1",
         false},
        {"a fraction is no size", size(cmpGreaterThan, u"1.5", TSizeUnit::suKiloByte), u"5000",
         false},
        {"no size value", size(cmpLessThan, u"5", TSizeUnit::suByte), u"", false},
        {"regex on the digits", size(cmpMatchesRegex, u"^10+$", TSizeUnit::suByte), u"1000", true},
    };
    for (const TCase& c : cases)
        Check(c);
}

TEST(FilePropertyFilter, IntegerComparisonsNeedTwo32BitNumbers) {
    // 4294967296 is 2 to the power of 32, too large for either side, so the comparison fails
    // instead of using a shortened number. A filter text that is no number fails even for
    // cmpIsUnequal, where one might expect a pass. Text comparisons on the same property don't
    // need numbers.
    const TCase cases[] = {
        {"12 < 20", Item(sokPathLength, cmpLessThan, u"20"), u"12", true},
        {"20 < 20", Item(sokPathLength, cmpLessThan, u"20"), u"20", false},
        {"20 <= 20", Item(sokPathLength, cmpLessThanOrEqual, u"20"), u"20", true},
        {"-3 = -3", Item(sokPathLength, cmpIsEqual, u"-3"), u"-3", true},
        {"value beyond 32 bits", Item(sokPathLength, cmpGreaterThan, u"1"), u"4294967296", false},
        {"filter beyond 32 bits", Item(sokPathLength, cmpLessThan, u"4294967296"), u"1", false},
        {"no number", Item(sokPathLength, cmpIsUnequal, u"abc"), u"1", false},
        {"contains compares text", Item(sokPathLength, cmpContainsStr, u"2"), u"123", true},
    };
    for (const TCase& c : cases)
        Check(c);
}

using morvane::testing::LocalTime;

TEST(FilePropertyFilter, DateComparisonsToTheSecond) {
    // The extra 700 milliseconds have to be cut off. Rounded up, the value would read as the first
    // second of 2021, and the case "earlier" would fail.
    const String lastSecondOf2020 =
        FileDateToText(LocalTime(2020, 12, 31, 23, 59, 59) + std::chrono::milliseconds(700));
    const String newYear = FileDateToText(LocalTime(2021, 1, 1, 0, 0, 0));
    // Dates are written as year, month, day, T, hour, minute and second without separators. A text
    // in another form, or one naming February 30 or hour 24, fails with less than as well as with
    // greater than, so a broken filter date never lets a file through by reversing the comparison.
    const TCase cases[] = {
        {"earlier", Item(sokModificationDate, cmpLessThan, u"20210101T000000"), lastSecondOf2020,
         true},
        {"not later", Item(sokModificationDate, cmpGreaterThan, u"20210101T000000"),
         lastSecondOf2020, false},
        {"the same second is equal", Item(sokModificationDate, cmpIsEqual, u"20210101T000000"),
         newYear, true},
        {"the same second is not earlier",
         Item(sokModificationDate, cmpLessThan, u"20210101T000000"), newYear, false},
        {"not earlier", Item(sokCreationDate, cmpGreaterThanOrEqual, u"20210101T000000"), newYear,
         true},
        {"unequal", Item(sokCreationDate, cmpIsUnequal, u"20210101T000001"), newYear, true},
        {"filter 2021-01-01 is no date", Item(sokModificationDate, cmpLessThan, u"2021-01-01"),
         lastSecondOf2020, false},
        {"and fails the other way too", Item(sokModificationDate, cmpGreaterThan, u"2021-01-01"),
         lastSecondOf2020, false},
        {"impossible date", Item(sokModificationDate, cmpLessThan, u"20210230T000000"),
         lastSecondOf2020, false},
        {"hour 24", Item(sokModificationDate, cmpLessThan, u"20210101T240000"), lastSecondOf2020,
         false},
        {"value that is no date", Item(sokModificationDate, cmpLessThan, u"20210101T000000"),
         u"yesterday", false},
    };
    for (const TCase& c : cases)
        Check(c);
}

TEST(FilePropertyFilter, FlagPropertiesPassUnlessTheValueReadsFalse) {
    // The comparison does not matter for flag properties.
    const TCase cases[] = {
        {"true", Item(sokIsFile, cmpIsEqualToStr, u"x"), u"True", true},
        {"false", Item(sokIsFile, cmpIsEqualToStr, u"x"), u"false", false},
        {"zero", Item(sokHasExifData, cmpUnknown, u""), u"0", false},
        {"one", Item(sokHasNoEmailData, cmpUnknown, u""), u"1", true},
        {"no Boolean counts as true", Item(sokIsFolder, cmpContainsStr, u"zzz"), u"maybe", true},
        {"empty counts as true", Item(sokIsFolder, cmpContainsStr, u"zzz"), u"", true},
    };
    for (const TCase& c : cases)
        Check(c);
}

TEST(FilePropertyFilter, PatternsAndCharacterClasses) {
    // This comparison looks at CharType and not at Text, so the empty text doesn't make it pass
    // the way it does in text comparisons.
    TFilterItem digitStart = Item(sokName, cmpStartsType, u"");
    digitStart.CharType = strings::TCharType::chtDigit;
    // Patterns keep to case although Item leaves IgnoreCase on. An invalid pattern matches
    // nothing, so the plain comparison excludes the file and the negated one lets it pass. An
    // empty value isn't matched even by ".*", which would otherwise accept it.
    const TCase cases[] = {
        {"pattern matches", Item(sokName, cmpMatchesRegex, u"^re.*\\.txt$"), u"report.txt", true},
        {"pattern is case-sensitive", Item(sokName, cmpMatchesRegex, u"^RE"), u"report.txt", false},
        {"invalid pattern excludes", Item(sokName, cmpMatchesRegex, u"(["), u"report.txt", false},
        {"invalid pattern, negated, passes", Item(sokName, cmpDoesNotContainRegex, u"(["),
         u"report.txt", true},
        {"empty value never matches", Item(sokPath, cmpMatchesRegex, u".*"), u"", false},
        {"negated pattern", Item(sokName, cmpDoesNotContainRegex, u"\\d"), u"report.txt", true},
        {"starts with a digit", digitStart, u"2024.txt", true},
        {"does not start with a digit", digitStart, u"x2024.txt", false},
    };
    for (const TCase& c : cases)
        Check(c);
}

TEST(FilePropertyFilter, WithoutPropertyOrComparisonEverythingPasses) {
    // In the last case 9 is not less than 5, so it passes only because no comparison is made for
    // this property.
    const TCase cases[] = {
        {"no property", Item(sokNone, cmpIsEqualToStr, u"x"), u"", true},
        {"no comparison", Item(sokName, cmpUnknown, u"x"), u"y", true},
        {"property without comparable value", Item(sokData1, cmpLessThan, u"5"), u"9", true},
    };
    for (const TCase& c : cases)
        Check(c);
}

TEST(FilePropertyFilterList, EveryActiveItemMustPass) {
    const TFakeFile file{{sokExtension, u".txt"}, {sokName, u"a.txt"}};
    TFilterItemList list;
    EXPECT_TRUE(list.IsValid(file, true)) << "an empty list passes";
    list.push_back(Item(sokExtension, cmpIsEqualToStr, u"txt"));
    list.push_back(Item(sokName, cmpStartsStr, u"b"));
    // The extension fits, but a.txt doesn't start with b, and one failing item is enough to
    // exclude the file.
    EXPECT_FALSE(list.IsValid(file, true));
    list[1].Active = false;
    EXPECT_TRUE(list.IsValid(file, true)) << "an inactive item excludes nothing";
    // Makes the only active item fail, which shows that the inactive one doesn't rescue the
    // result.
    list[0].Text = u"md";
    EXPECT_FALSE(list.IsValid(file, true));
}

TEST(FilePropertyFilterList, StringListFormRoundTrips) {
    TFilterItemList list;
    TFilterItem size = Item(sokSize, cmpGreaterThan, u"10");
    size.SizeUnit = TSizeUnit::suMegaByte;
    // An inactive item is stored like the others, flag included, and isn't left out.
    size.Active = false;
    list.push_back(size);
    // The text holds a colon, a blank and a bar, characters that could be mistaken for separators
    // when the line is read back.
    TFilterItem name = Item(sokName, cmpContainsStr, u"a: b|c", false);
    name.WholeWordsOnly = true;
    name.CharType = strings::TCharType::chtUpper;
    list.push_back(name);

    const auto names = TFilterItem::GetPropertiesToSerialize();
    const TStringList lines = list.SaveToStringList(names);
    // Each item takes one line per property plus its opening and closing tag. Properties therefore
    // start at index 1, and the closing tag of the first item is at names.size() + 1.
    ASSERT_EQ(lines.size(), 2 * (names.size() + 2));
    EXPECT_EQ(lines[0], u"<Item>");
    EXPECT_EQ(lines[1], u"FileProperty:sokSize");
    EXPECT_EQ(lines[3], u"SizeUnit:suMegaByte");
    EXPECT_EQ(lines[names.size() + 1], u"</Item>");

    TFilterItemList read;
    read.LoadFromStringList(lines);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_TRUE(SameProperties(read[0], list[0]));
    EXPECT_TRUE(SameProperties(read[1], list[1]));
    EXPECT_EQ(read[1].Text, u"a: b|c") << "split at the first colon only";
}

TEST(FilePropertyFilterList, StringListReadingDropsBrokenItems) {
    // Five things are mixed here. An unknown property or a line without a colon is skipped and its
    // item kept, but a value that can't be read, such as cmpNoSuchThing, drops the whole item.
    // Lines outside the tags are ignored, and an item that is never closed isn't added. That
    // leaves the first and the third of the four items.
    const std::vector<String> lines{u"<Item>",
                                    u"FileProperty:sokPath",
                                    u"Unknown:1",
                                    u"no colon",
                                    u"</Item>",
                                    u"<Item>",
                                    u"CompareType:cmpNoSuchThing",
                                    u"</Item>",
                                    u"outside:ignored",
                                    u"<Item>",
                                    u"Text:kept",
                                    u"IgnoreCase:False",
                                    u"</Item>",
                                    u"<Item>",
                                    u"Text:never closed"};
    TFilterItemList list;
    // Put in beforehand to show that loading replaces the content of the list and doesn't append
    // to it.
    list.push_back(Item(sokName, cmpIsEmpty, u"replaced"));
    list.LoadFromStringList(lines);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].FileProperty, sokPath);
    EXPECT_EQ(list[1].Text, u"kept");
    EXPECT_FALSE(list[1].IgnoreCase);
    EXPECT_EQ(list[1].FileProperty, sokNone) << "defaults where nothing was given";
}

TEST(FilePropertyFilter, ComparisonsOfferedByKind) {
    // Text properties offer patterns and the test for emptiness but no order. Sizes, dates and
    // integers have it the other way round for order and emptiness, and flags and data properties
    // offer nothing to choose.
    EXPECT_TRUE(OfferedCompareTypes(sokExtension).Contains(cmpMatchesRegex));
    EXPECT_TRUE(OfferedCompareTypes(sokExtension).Contains(cmpIsEmpty));
    EXPECT_FALSE(OfferedCompareTypes(sokExtension).Contains(cmpLessThan));
    for (TFileProperty property : {sokSize, sokModificationDate, sokPathLength}) {
        EXPECT_TRUE(OfferedCompareTypes(property).Contains(cmpGreaterThanOrEqual));
        EXPECT_FALSE(OfferedCompareTypes(property).Contains(cmpIsEmpty));
    }
    EXPECT_TRUE(OfferedCompareTypes(sokIsFile).Empty());
    EXPECT_TRUE(OfferedCompareTypes(sokData2).Empty());
}

TEST(FilePropertyFilterItem, DefaultsAndAssign) {
    // These defaults also fill in for properties missing from a stored item, so changing one
    // changes how such an item is read.
    const TFilterItem item;
    EXPECT_EQ(item.FileProperty, sokNone);
    EXPECT_EQ(item.CompareType, cmpUnknown);
    EXPECT_EQ(item.SizeUnit, TSizeUnit::suByte);
    EXPECT_TRUE(item.Text.empty());
    EXPECT_EQ(item.CharType, strings::TCharType::chtDigit);
    EXPECT_FALSE(item.WholeWordsOnly);
    EXPECT_TRUE(item.IgnoreCase);
    EXPECT_TRUE(item.Active);

    // Differs from a new item in several properties, so an Assign that skipped one of them would
    // show in the comparison.
    TFilterItem source = Item(sokSize, cmpEndsNotType, u"x", false);
    source.Active = false;
    TFilterItem copy;
    copy.Assign(source);
    EXPECT_TRUE(SameProperties(copy, source));
    // Follows from the comparison type alone: cmpEndsNotType looks at a character class, while
    // cmpUnknown in the default item doesn't.
    EXPECT_TRUE(copy.ComparesCharType());
    EXPECT_FALSE(item.ComparesCharType());
}

} // namespace
} // namespace morvane::rtl::files
