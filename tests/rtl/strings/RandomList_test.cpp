/*
 * Checks that a random list hands out the values 0 to count - 1 once each, in an order that
 * depends on the seed. DrawAll empties a list through HasNext and GetNext, and Ordered supplies
 * the ascending sequence to compare with. Tests that depend on the order call SeedRandom before
 * they build the list.
 */
#include "rtl/strings/RandomList.h"

#include "rtl/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <vector>

namespace morvane::rtl::strings {
namespace {

// Leaves the list exhausted, so a caller can go on to check its end state.
std::vector<std::int32_t> DrawAll(TRandomList& list) {
    std::vector<std::int32_t> drawn;
    while (list.HasNext())
        drawn.push_back(list.GetNext());
    return drawn;
}

std::vector<std::int32_t> Ordered(std::int32_t count) {
    std::vector<std::int32_t> values(static_cast<std::size_t>(count));
    std::iota(values.begin(), values.end(), 0);
    return values;
}

TEST(RandomList, GivesEveryValueExactlyOnce) {
    SeedRandom(123);
    for (const std::int32_t count : {1, 3, 100, 5000}) {
        TRandomList list(count);
        std::vector<std::int32_t> drawn = DrawAll(list);
        // Three values come out in ascending order once in six shuffles, so only the longer lists
        // must differ.
        if (count > 3) {
            EXPECT_NE(drawn, Ordered(count)) << count; // a shuffle, not the ordered list
        }
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, Ordered(count)) << count;
        EXPECT_FALSE(list.HasNext());
        EXPECT_EQ(list.GetNext(), -1);
    }
}

TEST(RandomList, SameSeedSameOrder) {
    SeedRandom(7);
    TRandomList first(50);
    const auto order = DrawAll(first);
    SeedRandom(7);
    TRandomList second(50);
    EXPECT_EQ(DrawAll(second), order);
}

TEST(RandomList, EmptyForNoValues) {
    for (const std::int32_t count : {0, -3}) {
        TRandomList list(count);
        EXPECT_FALSE(list.HasNext());
        EXPECT_EQ(list.GetNext(), -1);
    }
}

// Every order of three values is about equally likely.
TEST(RandomList, OrdersAreUniform) {
    SeedRandom(2024);
    std::map<std::vector<std::int32_t>, int> seen;
    constexpr int kRuns = 6000;
    for (int run = 0; run < kRuns; ++run) {
        TRandomList list(3);
        ++seen[DrawAll(list)];
    }
    EXPECT_EQ(seen.size(), 6u);
    for (const auto& [order, times] : seen) {
        // About 1000 runs are expected for each order; counts from 801 to 1199 pass.
        EXPECT_GT(times, kRuns / 6 * 8 / 10);
        EXPECT_LT(times, kRuns / 6 * 12 / 10);
    }
}

} // namespace
} // namespace morvane::rtl::strings
