// Line-filter conditions through the stored form of a line-filter record.

#include "app/actions/StoredForms.h"
#include "rtl/text/LineFilter.h"

#include <gtest/gtest.h>

namespace morvane::app::actions {
namespace {

using rtl::text::TCompareType;
using rtl::text::TFilterItem;
using rtl::text::TFilterItemList;

// The pointers refer to the items of AList itself, so they are valid only while the list lives
// unchanged, which covers this call.
String Encode(const TFilterItemList& AList) {
    std::vector<const rtl::TPersistent*> items;
    for (const TFilterItem& item : AList)
        items.push_back(&item);
    return EncodeFilterItems(items);
}

bool Decode(StringView AStored, TFilterItemList& AList) {
    // The callback appends a new item and hands it out to be filled, so a property that is missing
    // in the stored form keeps its initial value.
    return DecodeFilterItems(AStored, [&]() -> rtl::TPersistent& { return AList.emplace_back(); });
}

TEST(LineFilterItems, RoundTripThroughTheStoredForm) {
    TFilterItemList list(3);
    // Markup characters, a letter outside ASCII and a line break must all survive the stored form.
    list[0].Value = u"<a> & \u00e4\r\nzweite";
    list[0].SetWholeWordsOnly(false);
    list[1].CompareType = TCompareType::cmpStartsNotType;
    list[1].CharType = rtl::strings::TCharType::chtSpace;
    // An empty set differs from the flags of a new item, so it has to be written to come back.
    list[1].Flags = {};
    list[2].CompareType = TCompareType::cmpMatchesRegex;
    list[2].Value = u"^\\d+$";

    const String stored = Encode(list);
    EXPECT_NE(stored.find(u"<Flags>rfIgnoreCase</Flags>"), String::npos);
    EXPECT_NE(stored.find(u"<CompareType>cmpStartsNotType</CompareType>"), String::npos);

    TFilterItemList decoded;
    ASSERT_TRUE(Decode(stored, decoded));
    ASSERT_EQ(decoded.size(), list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_TRUE(rtl::SameProperties(decoded[i], list[i])) << i;
    // Shows that the value is still split at its break and compared without regard to case after
    // decoding.
    EXPECT_TRUE(decoded[0].IsValidLine(u"x ZWEITE y"));
    EXPECT_FALSE(decoded[0].IsValidLine(u"dritte"));
}

TEST(LineFilterItems, DamagedItemsKeepTheValuesOfANewItem) {
    const String stored = u"<><Items>"
                          u"<Item0><CompareType>cmpBogus</CompareType><Value>%%%</Value>"
                          u"<Flags>rfIgnoreCase,rfBogus</Flags></Item0>"
                          u"<Item1><CompareType>cmpIsEmpty</CompareType></Item1>"
                          u"</Items></>";
    TFilterItemList decoded;
    ASSERT_TRUE(Decode(stored, decoded));
    ASSERT_EQ(decoded.size(), 2u);
    // One unknown flag name discards the whole set. Keeping just rfIgnoreCase would leave whole
    // words off, while a new item has both on.
    EXPECT_TRUE(rtl::SameProperties(decoded[0], TFilterItem()));
    EXPECT_EQ(decoded[1].CompareType, TCompareType::cmpIsEmpty);
    EXPECT_TRUE(decoded[1].IgnoreCase() && decoded[1].WholeWordsOnly());

    TFilterItemList untouched;
    EXPECT_FALSE(Decode(u"<><Items><Item0>", untouched));
    // A form that breaks off inside an item adds nothing to the list.
    EXPECT_TRUE(untouched.empty());
}

} // namespace
} // namespace morvane::app::actions
