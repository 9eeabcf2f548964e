#include "rtl/strings/Diff.h"

#include "rtl/core/Random.h"
#include "rtl/strings/Unicode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace morvane::rtl::strings {
namespace {

using Lines = std::vector<String>;
using Diffs = std::vector<TDifference>;

// The items are copied into a vector because the comparer that holds them ends with this call.
Diffs Compare(const Lines& A1, const Lines& A2, std::int32_t AHeuristic = 0) {
    TStandardTextComparer comparer;
    comparer.Heuristic = AHeuristic;
    comparer.Compare(A1, A2);
    return {comparer.Items().begin(), comparer.Items().end()};
}

TDifference Diff(std::int32_t L1, std::int32_t L2, std::int32_t R1, std::int32_t R2) {
    return {{L1, L2}, {R1, R2}};
}

struct CompareCase {
    const char* name;
    Lines first;
    Lines second;
    Diffs expected;
};

class TextComparerTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(TextComparerTest, FindsTheDifferences) {
    const CompareCase& c = GetParam();
    EXPECT_EQ(Compare(c.first, c.second), c.expected);
}

// "az" and "bg" have the same standard hash.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextComparerTest,
    ::testing::Values(
        CompareCase{"Equal", {u"a", u"b"}, {u"a", u"b"}, {}}, CompareCase{"BothEmpty", {}, {}, {}},
        CompareCase{"OneLineReplaced", {u"a", u"b", u"c"}, {u"a", u"x", u"c"}, {Diff(1, 2, 1, 2)}},
        CompareCase{"AllInserted", {}, {u"a", u"b"}, {Diff(0, 0, 0, 2)}},
        CompareCase{"AllDeleted", {u"a", u"b"}, {}, {Diff(0, 2, 0, 0)}},
        CompareCase{"NothingInCommon", {u"a", u"b"}, {u"c"}, {Diff(0, 2, 0, 1)}},
        CompareCase{"TwoInsertedAfterTheFirst",
                    {u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9"},
                    {u"0", u"n", u"m", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9"},
                    {Diff(1, 1, 1, 3)}},
        // Of two equally long blocks the first found stays: the last "a".
        CompareCase{"TieKeepsTheFirstFound", {u"a", u"b", u"a"}, {u"a"}, {Diff(0, 2, 0, 0)}},
        // The later "a" is strictly better balanced than the first found.
        CompareCase{"BetterBalancedWins", {u"a", u"b"}, {u"a", u"c", u"a"}, {Diff(1, 2, 1, 3)}},
        CompareCase{"LongestBlockFirst",
                    {u"x", u"a", u"b", u"c", u"y"},
                    {u"a", u"b", u"c", u"x", u"y"},
                    {Diff(0, 1, 0, 0), Diff(4, 4, 3, 4)}},
        CompareCase{"EqualHashIsNoMatch", {u"az"}, {u"bg"}, {Diff(0, 1, 0, 1)}},
        CompareCase{
            "EqualHashesEndABlock", {u"p", u"az", u"q"}, {u"p", u"bg", u"q"}, {Diff(1, 2, 1, 2)}},
        CompareCase{"SeveralDifferencesInOrder",
                    {u"a", u"1", u"b", u"c", u"2", u"d"},
                    {u"a", u"b", u"3", u"c", u"d", u"4"},
                    {Diff(1, 2, 1, 1), Diff(3, 3, 2, 3), Diff(4, 5, 4, 4), Diff(6, 6, 5, 6)}}),
    [](const ::testing::TestParamInfo<CompareCase>& AInfo) { return AInfo.param.name; });

TEST(TextComparer, StandardHash) {
    EXPECT_EQ(StandardLineHash(u""), 0u);
    // The hash starts with the length and then takes hash * 19 + character. For az that is 2 * 19
    // + 97 = 135, then 135 * 19 + 122 = 2687; for bg it is 136, then 136 * 19 + 103 = 2687.
    EXPECT_EQ(StandardLineHash(u"a"), 97u + 19u);
    EXPECT_EQ(StandardLineHash(u"az"), StandardLineHash(u"bg"));
    // Wraps at 32 bits instead of overflowing.
    const String longLine(100, u'\uFFFF');
    std::uint32_t expected = 100;
    for (int i = 0; i < 100; ++i)
        expected = 0xFFFFu + expected * 19u;
    EXPECT_EQ(StandardLineHash(longLine), expected);
}

TEST(TextComparer, HeuristicTakesTheFirstLongEnoughBlock) {
    const Lines first = {u"q", u"a", u"b", u"c"};
    const Lines second = {u"a", u"b", u"c", u"z", u"q"};
    EXPECT_EQ(Compare(first, second), (Diffs{Diff(0, 1, 0, 0), Diff(4, 4, 3, 5)}));
    // With 1, a single equal line is long enough, so q at 0 and 4 is taken before a, b, c is
    // reached. The four lines ahead of q then count as inserted and a, b, c as deleted.
    EXPECT_EQ(Compare(first, second, 1), (Diffs{Diff(0, 0, 0, 4), Diff(1, 4, 5, 5)}));
}

TEST(TextComparer, InvalidItemIndex) {
    TCustomTextComparer comparer;
    const Lines first = {u"a"};
    const Lines second = {u"b"};
    comparer.Compare(first, second);
    EXPECT_EQ(comparer.Item(0), Diff(0, 1, 0, 1));
    EXPECT_THROW(comparer.Item(1), ETextComparerError);
    EXPECT_THROW(comparer.Item(-1), ETextComparerError);
    comparer.Clear();
    EXPECT_EQ(comparer.Count(), 0);
}

TEST(TextComparer, OptionsAndInstalledFunctions) {
    const Lines first = {u"A  b", u"c\td"};
    const Lines second = {u"a b", u"cd"};
    TStandardTextComparer comparer;
    comparer.Compare(first, second);
    // Both pairs differ, and neighbouring lines form a single difference.
    EXPECT_EQ(comparer.Count(), 1);

    // The count stays 1 for another reason: ignoring case and merging the two blanks makes the
    // first lines equal, so only the second pair is left.
    comparer.IgnoreCase = true;
    comparer.SpacesAsOne = true;
    comparer.Compare(first, second);
    EXPECT_EQ(comparer.Count(), 1); // "c d" against "cd"
    comparer.SpacesAsOne = false;
    // The tab counts as a space too, so dropping spaces turns the second line into cd.
    comparer.IgnoreSpaces = true;
    comparer.Compare(first, second);
    EXPECT_EQ(comparer.Count(), 0);

    // The caller's own functions come back after a comparison with options.
    int calls = 0;
    // IgnoreSpaces and IgnoreCase are still on, so the next comparison must use the option
    // functions and leave this counter at 0.
    comparer.OnCompare = [&calls](StringView ALeft, StringView ARight) {
        ++calls;
        return ALeft == ARight;
    };
    comparer.Compare(first, second);
    ASSERT_TRUE(comparer.OnCompare);
    EXPECT_EQ(calls, 0);
    // Without options the standard functions serve, not the caller's; the
    // base comparer uses the caller's.
    comparer.IgnoreSpaces = false;
    comparer.IgnoreCase = false;
    const Lines same = {u"x"};
    comparer.Compare(same, same);
    EXPECT_EQ(calls, 0);
    // The qualified name selects the base version although the object is a TStandardTextComparer.
    // One equal line on each side takes exactly one call.
    comparer.TCustomTextComparer::Compare(same, same);
    EXPECT_EQ(calls, 1);
}

/// Checks that the differences describe the second text exactly: in order,
/// never both sides empty, the lines between them equal, and applying them
/// to the first text gives the second.
void ExpectExactDifferences(const Lines& AFirst, const Lines& ASecond, const Diffs& ADiffs) {
    // Both cursors stand on the first line not yet accounted for. A failed ASSERT leaves only this
    // helper; the calling test goes on.
    std::int32_t left = 0;
    std::int32_t right = 0;
    Lines rebuilt;
    for (const TDifference& d : ADiffs) {
        ASSERT_TRUE(d.Left.Length() > 0 || d.Right.Length() > 0);
        ASSERT_GE(d.Left.Start, left);
        // The equal run before a difference must be as long on both sides. After Diff(1, 2, 1, 1)
        // the cursors are 2 and 1, so a left start of 3 requires a right start of 2.
        ASSERT_EQ(d.Left.Start - left, d.Right.Start - right);
        for (; left < d.Left.Start; ++left, ++right) {
            ASSERT_EQ(AFirst[static_cast<std::size_t>(left)],
                      ASecond[static_cast<std::size_t>(right)]);
            rebuilt.push_back(AFirst[static_cast<std::size_t>(left)]);
        }
        for (std::int32_t r = d.Right.Start; r < d.Right.Stop; ++r)
            rebuilt.push_back(ASecond[static_cast<std::size_t>(r)]);
        left = d.Left.Stop;
        right = d.Right.Stop;
    }
    ASSERT_EQ(AFirst.size() - static_cast<std::size_t>(left),
              ASecond.size() - static_cast<std::size_t>(right));
    rebuilt.insert(rebuilt.end(), AFirst.begin() + left, AFirst.end());
    EXPECT_EQ(rebuilt, ASecond);
}

TEST(TextComparer, GeneratedTextsAgainstTheReference) {
    // The fixed seed repeats the same texts in each run, so the traced round number identifies a
    // failing pair.
    SeedRandom(20261214);
    for (int round = 0; round < 400; ++round) {
        // A small alphabet gives many repeated lines and equal hashes.
        auto make = [](std::int32_t ACount) {
            Lines lines;
            for (std::int32_t i = 0; i < ACount; ++i)
                lines.push_back(String(1, static_cast<Char>(u'a' + RandomBelow(5))));
            return lines;
        };
        const Lines first = make(RandomBelow(40));
        const Lines second = make(RandomBelow(40));
        SCOPED_TRACE(round);
        ExpectExactDifferences(first, second, Compare(first, second));
    }
}

/// The comparison by brute force: for each part the longest common block,
/// searched over the lines of the smaller part (of the second text when both
/// are as long) from the first, each against the lines of the other part
/// from the last; of equally long blocks the first found, unless a later one
/// splits the part strictly more evenly. The search over a part's lines stops
/// once the lines left cannot hold a longer block.
Diffs ReferenceCompare(const Lines& AFirst, const Lines& ASecond) {
    Diffs diffs;
    // Counts the equal lines from AI and AJ on. The ends AE1 and AE2 keep a block inside its part.
    const auto blockAt = [&](std::int32_t AI, std::int32_t AJ, std::int32_t AE1, std::int32_t AE2) {
        std::int32_t length = 0;
        while (AI + length < AE1 && AJ + length < AE2 &&
               AFirst[static_cast<std::size_t>(AI + length)] ==
                   ASecond[static_cast<std::size_t>(AJ + length)])
            ++length;
        return length;
    };
    const auto compare = [&](const auto& ASelf, std::int32_t S1, std::int32_t E1, std::int32_t S2,
                             std::int32_t E2) -> void {
        std::int32_t bestI = 0, bestJ = 0, best = 0;
        // Adds up how far the two sides differ in length before and after the block. For a, b
        // against a, c, a the last a gives 2 + 1 = 3 and the first gives 0 + 1 = 1, so the first
        // one wins.
        const auto imbalance = [&](std::int32_t AI, std::int32_t AJ) {
            return std::abs((AI - S1) - (AJ - S2)) + std::abs((E1 - AI) - (E2 - AJ));
        };
        const bool scanFirst = E1 - S1 < E2 - S2;
        const std::int32_t scanStart = scanFirst ? S1 : S2, scanStop = scanFirst ? E1 : E2;
        const std::int32_t otherStart = scanFirst ? S2 : S1, otherStop = scanFirst ? E2 : E1;
        // The order of both loops decides ties. For a, b, a against a, index 2 is met before index
        // 0; both have an imbalance of 2, so index 2 stays.
        for (std::int32_t a = scanStart; scanStop - a > best; ++a)
            for (std::int32_t b = otherStop - 1; b >= otherStart; --b) {
                const std::int32_t i = scanFirst ? a : b, j = scanFirst ? b : a;
                const std::int32_t length = blockAt(i, j, E1, E2);
                // The balance is compared only once best is above 0, so the starting zeros of
                // bestI and bestJ never pass for a block.
                if (length > best ||
                    (length > 0 && length == best && imbalance(i, j) < imbalance(bestI, bestJ))) {
                    bestI = i;
                    bestJ = j;
                    best = length;
                }
            }
        // Without a common line the whole part is one difference. A part empty on both sides adds
        // nothing, which keeps empty differences out of the list.
        if (best == 0) {
            if (S1 < E1 || S2 < E2)
                diffs.push_back(Diff(S1, E1, S2, E2));
            return;
        }
        // The part before the block goes first, which puts the differences in ascending order.
        // Neither call includes the block, so the parts shrink until nothing matches.
        ASelf(ASelf, S1, bestI, S2, bestJ);
        ASelf(ASelf, bestI + best, E1, bestJ + best, E2);
    };
    compare(compare, 0, static_cast<std::int32_t>(AFirst.size()), 0,
            static_cast<std::int32_t>(ASecond.size()));
    return diffs;
}

TEST(TextComparer, ChoosesTheBlocksOfTheExhaustiveSearch) {
    SeedRandom(20261215);
    for (int round = 0; round < 600; ++round) {
        // Few distinct lines give many equally long blocks to choose from;
        // an edited copy gives long common blocks.
        const std::int32_t kinds = 1 + RandomBelow(round % 2 ? 4 : 30);
        auto make = [kinds](std::int32_t ACount) {
            Lines lines;
            for (std::int32_t i = 0; i < ACount; ++i)
                lines.push_back(FromAscii(std::to_string(RandomBelow(kinds))));
            return lines;
        };
        const Lines first = make(RandomBelow(60));
        // Every third round copies the first text and overwrites up to five lines with x.
        // Generated lines are numbers, so an x matches nothing in the first text. An empty copy is
        // left alone, as it has no index to draw.
        Lines second = round % 3 ? make(RandomBelow(60)) : first;
        if (round % 3 == 0)
            for (std::int32_t k = RandomBelow(6); k > 0 && !second.empty(); --k)
                second[static_cast<std::size_t>(
                    RandomBelow(static_cast<std::int32_t>(second.size())))] = u"x";
        SCOPED_TRACE(round);
        EXPECT_EQ(Compare(first, second), ReferenceCompare(first, second));
    }
}

TEST(TextComparer, LargeTextsWithFewChanges) {
    SeedRandom(7);
    Lines first;
    for (int i = 0; i < 100'000; ++i)
        first.push_back(u"line " + FromAscii(std::to_string(i % 9973)));
    Lines second = first;
    for (int k = 0; k < 1000; ++k) {
        // Drawn from the current size each time, since earlier insertions and deletions have
        // changed it.
        const std::size_t at =
            static_cast<std::size_t>(RandomBelow(static_cast<std::int32_t>(second.size())));
        switch (RandomBelow(3)) {
        case 0:
            second[at] = u"changed";
            break;
        case 1:
            second.insert(second.begin() + static_cast<std::ptrdiff_t>(at), u"new");
            break;
        default:
            second.erase(second.begin() + static_cast<std::ptrdiff_t>(at));
            break;
        }
    }
    // The exhaustive search would need billions of line pairs here, so only the exactness of the
    // result is checked, not the choice of blocks.
    const Diffs diffs = Compare(first, second);
    EXPECT_GT(diffs.size(), 0u);
    ExpectExactDifferences(first, second, diffs);
}

/// ALines lines, each "", "{" or "}" at random, and a copy with about one
/// line in a hundred replaced: every line has thousands of equal lines.
struct TRepeatedLines {
    Lines First;
    Lines Second;
    std::int32_t Replaced = 0;
};

TRepeatedLines RepeatedLines(std::int32_t ALines) {
    SeedRandom(static_cast<std::uint64_t>(ALines));
    static const char16_t* const kLines[] = {u"", u"{", u"}"};
    TRepeatedLines texts;
    for (std::int32_t i = 0; i < ALines; ++i) {
        texts.First.push_back(kLines[RandomBelow(3)]);
        const bool replace = RandomBelow(100) == 0;
        texts.Second.push_back(replace ? u"changed" : texts.First.back());
        texts.Replaced += replace ? 1 : 0;
    }
    return texts;
}

TEST(TextComparer, FrequentLinesKeepTheWorkPerLineBounded) {
    // Every line used to be weighed against each of its equal lines in the
    // other part: four times the lines took twenty times the line
    // comparisons, now between six and seven (the texts are seeded, the
    // counts exact), which shows the growth without timing anything.
    std::int64_t comparisons[2] = {};
    const std::int32_t sizes[2] = {5'000, 20'000};
    for (int k = 0; k < 2; ++k) {
        const TRepeatedLines texts = RepeatedLines(sizes[k]);
        TCustomTextComparer comparer;
        comparer.OnCompare = [&comparisons, k](StringView ALeft, StringView ARight) {
            ++comparisons[k];
            return ALeft == ARight;
        };
        comparer.Compare(texts.First, texts.Second);
        const Diffs diffs(comparer.Items().begin(), comparer.Items().end());
        SCOPED_TRACE(sizes[k]);
        ExpectExactDifferences(texts.First, texts.Second, diffs);
        // The blocks found are those the copy shares: hardly more lines are
        // marked than were replaced.
        std::int32_t changed = 0;
        for (const TDifference& d : diffs)
            changed += d.Left.Length();
        EXPECT_LE(changed, 2 * texts.Replaced);
    }
    EXPECT_LT(comparisons[1], 8 * comparisons[0]);
}

} // namespace
} // namespace morvane::rtl::strings
