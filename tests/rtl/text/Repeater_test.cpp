/*
 * Checks how a repetition counter decides whether another pass follows, both for a fixed count and
 * for repeating while passes change something. Two helpers build the counters, and a driver
 * alternates HasNext() and Next() as a real loop would, feeding in scripted changes. The table
 * compares pass counts; the other tests read the counter's fields directly.
 */
#include "rtl/text/Repeater.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvane::rtl::text {
namespace {

/// Runs the counter over passes whose changes are given in order (passes
/// beyond the list change nothing) and returns the number of passes made,
/// stopping at 100.
int CountPasses(TRepetitionInfo AInfo, const std::vector<bool>& AChanges) {
    int passes = 0;
    // The cap turns a counter that never finishes into a wrong result of 100 instead of a hanging
    // test.
    while (AInfo.HasNext() && passes < 100) {
        const bool changed =
            static_cast<std::size_t>(passes) < AChanges.size() && AChanges[passes];
        ++passes;
        AInfo.Next(changed);
    }
    return passes;
}

TRepetitionInfo RepeatWhile(std::int32_t AAllowed) {
    TRepetitionInfo info;
    info.RepetitionType = TActionRepetitionType::artRepeatWhile;
    info.AllowedNumberOfNoChanges = AAllowed;
    return info;
}

TRepetitionInfo RepeatFor(std::int32_t ACount) {
    // The type keeps its default, artRepeatFor, which the NewCounter test pins down.
    TRepetitionInfo info;
    info.RepetitionCount = ACount;
    return info;
}

TEST(RepetitionInfo, NewCounter) {
    const TRepetitionInfo info;
    EXPECT_EQ(info.RepetitionType, TActionRepetitionType::artRepeatFor);
    EXPECT_EQ(info.RepetitionCount, 1);
    EXPECT_EQ(info.AllowedNumberOfNoChanges, 1000);
    EXPECT_EQ(info.Index, 0);
    EXPECT_EQ(info.NumberOfNoChanges, 0);
}

TEST(RepetitionInfo, Passes) {
    struct TCase {
        const char* Name;
        TRepetitionInfo Info;
        std::vector<bool> Changes;
        int Expected;
    };
    // With 1 allowed and changes {false, true, true, false}, the unchanged count reaches 2 on pass
    // 4 and ends the loop; a count restarted by each change would give 5.
    const TCase cases[] = {
        {"for 3 runs three times", RepeatFor(3), {}, 3},
        {"for 0 runs none", RepeatFor(0), {}, 0},
        {"for -2 runs none", RepeatFor(-2), {true}, 0},
        {"while without allowance stops after the first unchanged pass",
         RepeatWhile(0),
         {true, true, true},
         4},
        {"while with 2 allowed over no change runs three", RepeatWhile(2), {}, 3},
        // The passes without change add up over the whole loop.
        {"unchanged passes are cumulative", RepeatWhile(1), {false, true, true, false}, 4},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(CountPasses(c.Info, c.Changes), c.Expected) << c.Name;
}

TEST(RepetitionInfo, ResetStartsCountingAgain) {
    TRepetitionInfo info = RepeatFor(1);
    info.Next(false);
    EXPECT_FALSE(info.HasNext());
    // Unchanged passes are counted in a fixed-count repetition too, so Reset() has two counters to
    // clear.
    EXPECT_EQ(info.NumberOfNoChanges, 1);
    info.Reset();
    EXPECT_TRUE(info.HasNext());
    EXPECT_EQ(info.Index, 0);
    EXPECT_EQ(info.NumberOfNoChanges, 0);
}

} // namespace
} // namespace morvane::rtl::text
