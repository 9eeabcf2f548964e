/*
 * Checks four contracts of the file-property code: fixed enum ordinals, file dates as text and as
 * sort keys, value kinds with their captions, and size units with overflow detection. Dates go out
 * through FileDateToText and come back through FileDateFromText, so the two are held to each other
 * rather than to a literal format, whereas the sort key is compared digit by digit. The tests
 * share no state and can run in any order.
 */
#include "rtl/files/FileProperties.h"

#include "rtl/strings/Unicode.h"
#include "support/LocalTime.h"

#include <gtest/gtest.h>

namespace morvane::rtl::files {
namespace {

// Tables and stored ranges depend on these ordinals.
TEST(FileProperty, OrdinalsOfTheFlagRangeAndTheLastMember) {
    EXPECT_EQ(EnumCount<TFileProperty>(), 181u);
    // The flag range is inclusive at both ends, 33 to 52, and so spans 20 ordinals, with
    // sokExifDate at 53 the first one past it.
    EXPECT_EQ(Ord(TFileProperty::sokIsFile), 33);
    EXPECT_EQ(Ord(TFileProperty::sokHasNoEmailData), 52);
    EXPECT_EQ(Ord(TFileProperty::sokData3), 180);
    EXPECT_EQ(Ord(kFirstFlagProperty), 33);
    EXPECT_EQ(Ord(kLastFlagProperty), 52);
    EXPECT_EQ(EnumToName(TFileProperty::sokExifDate), "sokExifDate");
    EXPECT_EQ(Ord(TFileProperty::sokExifDate), 53);
}

} // namespace
} // namespace morvane::rtl::files

#include "rtl/files/MetaSize.h"

#include <chrono>
#include <ctime>

namespace morvane::rtl::files {
namespace {

using strings::String;
using namespace std::chrono;

constexpr auto Local = morvane::testing::LocalTime;

TEST(FileDateText, ReadsBackToTheSecond) {
    for (const auto when : {Local(2020, 12, 31, 23, 59, 59), Local(1999, 1, 2, 3, 4, 5),
                            Local(2024, 7, 15, 12, 0, 0), Local(2038, 1, 19, 4, 14, 8)}) {
        // The extra 999 ms must be cut off, not rounded: 23:59:59.999 on 31 December 2020 has to
        // read back as 23:59:59, while rounding up would carry into the next year.
        const String text = FileDateToText(when + milliseconds(999));
        ASSERT_FALSE(text.empty());
        const auto read = FileDateFromText(text);
        ASSERT_TRUE(read.has_value()) << strings::ToUtf8(text);
        EXPECT_EQ(*read, when) << strings::ToUtf8(text) << ": fractions are dropped";
    }
    EXPECT_NE(FileDateToText(Local(2020, 1, 2, 3, 4, 5)),
              FileDateToText(Local(2020, 2, 1, 3, 4, 5)));
}

TEST(FileDateText, RefusesOtherTexts) {
    const String good = FileDateToText(Local(2021, 3, 4, 5, 6, 7));
    // A good text with one character added, even a blank, is refused, so the reader must match the
    // string to its end.
    for (const String& text :
         {String(), String(u"20210304T050607"), String(u"yesterday"), good + u"x", good + u" "})
        EXPECT_FALSE(FileDateFromText(text).has_value()) << strings::ToUtf8(text);
}

TEST(FileDateText, SortKeyHasSeventeenDigitsInTimeOrder) {
    // Four digits for the year, two each for month, day, hour, minute and second and three for
    // milliseconds make 17. Zero padding keeps the width fixed, 89 ms giving 089; without it,
    // comparing the keys as strings would not follow time.
    EXPECT_EQ(FileDateSortKey(Local(2021, 3, 4, 5, 6, 7) + milliseconds(89)), u"20210304050607089");
    EXPECT_EQ(FileDateSortKey(Local(1999, 12, 31, 23, 59, 59)), u"19991231235959000");
    EXPECT_LT(FileDateSortKey(Local(2021, 3, 4, 5, 6, 7)),
              FileDateSortKey(Local(2021, 3, 4, 5, 6, 7) + milliseconds(1)));
}

TEST(FileProperty, ValueKindsOfThePropertiesWithValues) {
    using enum TFileProperty;
    using enum TFileValueKind;
    const std::pair<TFileProperty, TFileValueKind> cases[] = {
        {sokNone, fvkNone},
        {sokName, fvkText},
        {sokNameWithoutExt, fvkText},
        {sokPath, fvkText},
        {sokFullPath, fvkText},
        {sokExtension, fvkText},
        {sokCreationDate, fvkDate},
        {sokModificationDate, fvkDate},
        {sokSize, fvkSize},
        {sokTextEncoding, fvkText},
        {sokNewTextEncoding, fvkText},
        {sokData1, fvkNone},
        {sokData2, fvkNone},
        {sokData3, fvkNone},
        {sokIsType, fvkNone},
        {sokHasNoEmailData, fvkNone},
        {sokModificationTime, fvkNone},
        {sokPathLength, fvkInteger},
        {sokAudioBitrate, fvkInteger},
        {sokExifDate, fvkDate},
    };
    for (const auto& [property, kind] : cases)
        EXPECT_EQ(GetValueKind(property), kind) << EnumToName(property);
    EXPECT_TRUE(IsFlagProperty(sokIsFile));
    EXPECT_FALSE(IsFlagProperty(sokIsType));
    EXPECT_FALSE(IsFlagProperty(sokExifDate));
}

TEST(FileProperty, SortCaptionsOnlyForTheMainList) {
    for (TFileProperty property : FilePropertyGroups().MainList)
        EXPECT_FALSE(GetCurrentSortCaption(property).empty()) << EnumToName(property);
    EXPECT_TRUE(GetCurrentSortCaption(TFileProperty::sokData1).empty());
    // Every property the filter offers has a caption to show.
    for (TFileProperty property : FilePropertyGroups().GeneralList)
        EXPECT_FALSE(FilePropertyCaption(property).empty()) << EnumToName(property);
}

TEST(SizeUnit, FactorsAreBinaryAndOverflowIsReported) {
    EXPECT_EQ(SizeUnitFactor(TSizeUnit::suByte), 1);
    EXPECT_EQ(SizeUnitFactor(TSizeUnit::suKiloByte), 1024);
    EXPECT_EQ(SizeUnitFactor(TSizeUnit::suPetaByte), std::int64_t{1} << 50);
    EXPECT_EQ(SizeInBytes(3, TSizeUnit::suGigaByte), std::int64_t{3} << 30);
    EXPECT_EQ(SizeInBytes(-2, TSizeUnit::suMegaByte), -(std::int64_t{2} << 20));
    // 2^14 times 2^50 is 2^64, beyond the signed 64-bit maximum of 2^63 - 1. Wrapping would give
    // 0, so no value is returned instead.
    EXPECT_FALSE(SizeInBytes(std::int64_t{1} << 14, TSizeUnit::suPetaByte).has_value());
    EXPECT_EQ(SizeUnitCaption(TSizeUnit::suTeraByte), u"TB");
}

} // namespace
} // namespace morvane::rtl::files
