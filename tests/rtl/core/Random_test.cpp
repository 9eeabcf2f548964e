/*
 * Tests RandomBelow with the seeded generator and with an injected source. Seed and source are
 * state that lasts beyond a single call, so each test seeds before it relies on a sequence, and
 * the last one takes its source out again.
 */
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
    // The fixed seed makes the coverage check below repeatable: the same 500 draws are made on
    // every run.
    SeedRandom(7);
    std::set<std::int32_t> seen;
    for (std::int32_t v : Draw(500, 5)) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    // An empty or negative range gives 0, and an upper bound of 1 leaves 0 as the only answer.
    EXPECT_EQ(RandomBelow(0), 0);
    EXPECT_EQ(RandomBelow(-3), 0);
    EXPECT_EQ(RandomBelow(1), 0);
}

TEST(Random, InjectedSourceDictatesEveryDraw) {
    std::vector<std::int32_t> uppers;
    // With an upper bound of 5, the answers 2 and 0 pass unchanged, 9 becomes 4 and -4 becomes 0.
    const std::vector<std::int32_t> script{2, 0, 9, -4};
    std::size_t next = 0;
    const TRandomSource previous = SetRandomSource([&](std::int32_t upper) {
        uppers.push_back(upper);
        return script[next++ % script.size()];
    });
    EXPECT_FALSE(previous) << "the seeded generator is the default";
    // Out-of-range answers are clamped into [0, upper).
    EXPECT_EQ(Draw(4, 5), (std::vector<std::int32_t>{2, 0, 4, 0}));
    EXPECT_EQ(RandomBelow(0), 0) << "no draw without a range";
    EXPECT_EQ(uppers, (std::vector<std::int32_t>{5, 5, 5, 5}));

    // The source refers to local variables of this test, so it must be removed before they go out
    // of scope.
    EXPECT_TRUE(SetRandomSource({})) << "the replaced source is handed back";
    SeedRandom(42);
    const auto seeded = Draw(20, 1000);
    SeedRandom(42);
    EXPECT_EQ(Draw(20, 1000), seeded) << "the seeded generator is back";
}

} // namespace
} // namespace morvane::rtl
