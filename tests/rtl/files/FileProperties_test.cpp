#include "rtl/files/FileProperties.h"

#include <gtest/gtest.h>

namespace morvane::rtl::files {
namespace {

// Tables and stored ranges depend on these ordinals.
TEST(FileProperty, OrdinalsOfTheFlagRangeAndTheLastMember) {
    EXPECT_EQ(EnumCount<TFileProperty>(), 181u);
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
