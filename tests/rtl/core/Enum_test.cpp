/*
 * Checks how an enumeration declared through the macro converts to and from its names and
 * ordinals, and how TSet stores members of it as text and as bits. Every test works on the three
 * members of TSample, whose ordinals run from 0 to 2. A name that can't be given comes back empty,
 * and a value that can't be read comes back as std::nullopt.
 */
#include "rtl/core/Enum.h"
#include "rtl/core/Set.h"

#include <gtest/gtest.h>

namespace morvane::rtl {
namespace {

MORVANE_ENUM(TSample, smpFirst, smpSecond, smpThird)

TEST(EnumNames, ListsMembersInOrdinalOrder) {
    EXPECT_EQ(EnumCount<TSample>(), 3u);
    const auto names = EnumNames<TSample>();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "smpFirst");
    EXPECT_EQ(names[2], "smpThird");
}

TEST(EnumNames, ConvertsBothWays) {
    EXPECT_EQ(EnumToName(TSample::smpSecond), "smpSecond");
    EXPECT_EQ(EnumFromName<TSample>("smpThird"), TSample::smpThird);
    EXPECT_EQ(EnumFromName<TSample>("SMPTHIRD"), TSample::smpThird);
    EXPECT_EQ(EnumFromName<TSample>("smpFourth"), std::nullopt);
    EXPECT_EQ(EnumFromName<TSample>(""), std::nullopt);
    // Ordinal 7 has no member, so the name is empty.
    EXPECT_EQ(EnumToName(static_cast<TSample>(7)), "");
}

TEST(EnumNames, ConvertsOrdinals) {
    EXPECT_EQ(EnumFromOrd<TSample>(1), TSample::smpSecond);
    EXPECT_EQ(EnumFromOrd<TSample>(3), std::nullopt);
    EXPECT_EQ(EnumFromOrd<TSample>(-1), std::nullopt);
}

TEST(EnumSet, StoredFormsRoundTrip) {
    const TSet<TSample> set{TSample::smpThird, TSample::smpFirst};
    // Members are written by ordinal, not in the order given: smpThird was listed first above.
    EXPECT_EQ(set.ToText(true), "[smpFirst,smpThird]");
    EXPECT_EQ(set.ToText(false), "smpFirst,smpThird");
    EXPECT_EQ(TSet<TSample>{}.ToText(true), "[]");
    EXPECT_EQ(TSet<TSample>::FromText("[smpFirst,smpThird]"), set);
    EXPECT_EQ(TSet<TSample>::FromText(" smpThird , smpFirst "), set);
    EXPECT_EQ(TSet<TSample>::FromText("[]"), TSet<TSample>{});
    EXPECT_EQ(TSet<TSample>::FromText(""), TSet<TSample>{});
}

TEST(EnumSet, RejectsUnknownNamesAndBrokenBrackets) {
    EXPECT_EQ(TSet<TSample>::FromText("[smpFirst,bogus]"), std::nullopt);
    EXPECT_EQ(TSet<TSample>::FromText("[smpFirst"), std::nullopt);
    // An empty entry is refused, although an empty text as a whole is the empty set.
    EXPECT_EQ(TSet<TSample>::FromText("smpFirst,,smpSecond"), std::nullopt);
}

TEST(EnumSet, BitsFollowOrdinals) {
    TSet<TSample> set{TSample::smpSecond};
    // The member with ordinal n owns bit n: smpSecond is 2, adding smpThird makes 2 + 4 = 6, and
    // excluding smpSecond leaves 4.
    EXPECT_EQ(set.ToBits(), 2u);
    set.Include(TSample::smpThird);
    EXPECT_EQ(set.ToBits(), 6u);
    EXPECT_TRUE(set.Contains(TSample::smpThird));
    set.Exclude(TSample::smpSecond);
    EXPECT_EQ(set, TSet<TSample>::FromBits(4));
    EXPECT_EQ(set.Size(), 1u);
}

} // namespace
} // namespace morvane::rtl
