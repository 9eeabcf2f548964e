#include "rtl/core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace morvane::rtl {
namespace {

std::vector<std::int32_t> Draw(int count, std::int32_t upper) {
    std::vector<std::int32_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(RandomBelow(upper));
    return values;
}

TEST(Random, SameSeedGivesSameSequence) {
    SeedRandom(42);
    const auto first = Draw(50, 1000);
    SeedRandom(42);
    EXPECT_EQ(Draw(50, 1000), first);
    SeedRandom(43);
    EXPECT_NE(Draw(50, 1000), first);
}

TEST(Random, StaysInRangeAndCoversIt) {
    SeedRandom(7);
    std::set<std::int32_t> seen;
    for (std::int32_t v : Draw(500, 5)) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(RandomBelow(0), 0);
    EXPECT_EQ(RandomBelow(-3), 0);
    EXPECT_EQ(RandomBelow(1), 0);
}

} // namespace
} // namespace morvane::rtl
