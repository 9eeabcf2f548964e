#include "rtl/strings/EditScript.h"

#include "support/LongestCommonSubsequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace morvane::rtl::strings {
namespace {

using morvane::testing::LongestCommonSubsequence;
using Lines = std::vector<std::uint32_t>;
using Diffs = std::vector<TDifference>;

TDifference Diff(std::int32_t L1, std::int32_t L2, std::int32_t R1, std::int32_t R2) {
    return {{L1, L2}, {R1, R2}};
}

/// Checks that the differences turn the first sequence into the second:
/// in order, never both sides empty, separated by at least one common line,
/// the lines between them equal; and that they remove and insert no more
/// lines than a shortest edit script does.
void ExpectShortestScript(const Lines& AFirst, const Lines& ASecond, const Diffs& ADiffs) {
    std::int32_t left = 0;
    std::int32_t right = 0;
    std::int64_t edits = 0;
    for (std::size_t k = 0; k < ADiffs.size(); ++k) {
        const TDifference& d = ADiffs[k];
        ASSERT_TRUE(d.Left.Length() > 0 || d.Right.Length() > 0) << "difference " << k;
        ASSERT_GE(d.Left.Length(), 0);
        ASSERT_GE(d.Right.Length(), 0);
        ASSERT_EQ(d.Left.Start - left, d.Right.Start - right) << "difference " << k;
        if (k > 0)
            ASSERT_GT(d.Left.Start, left) << "differences " << k - 1 << " and " << k << " touch";
        else
            ASSERT_GE(d.Left.Start, 0);
        for (; left < d.Left.Start; ++left, ++right)
            ASSERT_EQ(AFirst[static_cast<std::size_t>(left)],
                      ASecond[static_cast<std::size_t>(right)]);
        left = d.Left.Stop;
        right = d.Right.Stop;
        edits += d.Left.Length() + d.Right.Length();
    }
    ASSERT_LE(static_cast<std::size_t>(left), AFirst.size());
    ASSERT_EQ(AFirst.size() - static_cast<std::size_t>(left),
              ASecond.size() - static_cast<std::size_t>(right));
    for (; static_cast<std::size_t>(left) < AFirst.size(); ++left, ++right)
        ASSERT_EQ(AFirst[static_cast<std::size_t>(left)], ASecond[static_cast<std::size_t>(right)]);
    EXPECT_EQ(edits, static_cast<std::int64_t>(AFirst.size() + ASecond.size()) -
                         2 * LongestCommonSubsequence(AFirst, ASecond));
}

struct ScriptCase {
    const char* name;
    Lines first;
    Lines second;
    Diffs expected;
};

class ShortestEditScriptTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ShortestEditScriptTest, FindsTheOnlyShortestScript) {
    const ScriptCase& c = GetParam();
    EXPECT_EQ(ShortestEditScript(c.first, c.second), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShortestEditScriptTest,
    ::testing::Values(
        ScriptCase{"BothEmpty", {}, {}, {}}, ScriptCase{"Equal", {1, 2, 3}, {1, 2, 3}, {}},
        ScriptCase{"AllInserted", {}, {1, 2}, {Diff(0, 0, 0, 2)}},
        ScriptCase{"AllRemoved", {1, 2}, {}, {Diff(0, 2, 0, 0)}},
        ScriptCase{"NothingInCommon", {1, 2}, {3}, {Diff(0, 2, 0, 1)}},
        ScriptCase{"OneReplaced", {1, 2, 3}, {1, 9, 3}, {Diff(1, 2, 1, 2)}},
        ScriptCase{
            "InsertedAtBothEnds", {1, 2}, {7, 1, 2, 8}, {Diff(0, 0, 0, 1), Diff(2, 2, 3, 4)}},
        // The longest common block (1 2 3) is not part of the shortest
        // script: keeping 4 5 6 7 removes and inserts fewer lines.
        ScriptCase{"LongestSubsequenceNotLongestBlock",
                   {1, 2, 3, 9, 4, 5, 6, 7},
                   {4, 5, 6, 7, 8, 1, 2, 3},
                   {Diff(0, 4, 0, 0), Diff(8, 8, 4, 8)}},
        ScriptCase{"SeveralInOrder",
                   {1, 10, 2, 3, 11, 4},
                   {1, 2, 12, 3, 4, 13},
                   {Diff(1, 2, 1, 1), Diff(3, 3, 2, 3), Diff(4, 5, 4, 4), Diff(6, 6, 5, 6)}}),
    [](const ::testing::TestParamInfo<ScriptCase>& AInfo) { return AInfo.param.name; });

/// Random sequences from few distinct lines, so that they share many lines
/// and have many shortest scripts; every other one an edited copy of the
/// first, so that they share long runs; now and then a line that occurs only
/// on one side.
class TSequenceGenerator {
public:
    explicit TSequenceGenerator(unsigned ASeed) : FRandom(ASeed) {}

    Lines Make(std::int32_t ACount, std::int32_t AKinds) {
        Lines lines;
        for (std::int32_t i = 0; i < ACount; ++i)
            lines.push_back(Pick(0, 9) == 0 ? ++FUnique
                                            : static_cast<std::uint32_t>(Pick(0, AKinds - 1)));
        return lines;
    }

    Lines Edited(Lines ALines, std::int32_t AEdits) {
        for (; AEdits > 0; --AEdits) {
            const auto at =
                static_cast<std::size_t>(Pick(0, static_cast<std::int32_t>(ALines.size())));
            const auto place = ALines.begin() + static_cast<std::ptrdiff_t>(at);
            switch (Pick(0, 2)) {
            case 0:
                ALines.insert(place,
                              Pick(0, 1) ? ++FUnique : static_cast<std::uint32_t>(Pick(0, 2)));
                break;
            case 1:
                if (at < ALines.size())
                    ALines.erase(place);
                break;
            default:
                if (at < ALines.size())
                    *place = ++FUnique;
            }
        }
        return ALines;
    }

    std::int32_t Pick(std::int32_t AFrom, std::int32_t ATo) {
        return std::uniform_int_distribution<std::int32_t>(AFrom, ATo)(FRandom);
    }

private:
    std::mt19937 FRandom;
    std::uint32_t FUnique = 1000;
};

TEST(ShortestEditScript, IsAsShortAsTheLongestCommonSubsequenceAllows) {
    TSequenceGenerator generate(20261231);
    for (int round = 0; round < 1500; ++round) {
        const std::int32_t kinds = 1 + generate.Pick(0, round % 2 ? 3 : 12);
        const Lines first = generate.Make(generate.Pick(0, 40), kinds);
        const Lines second = round % 2 ? generate.Make(generate.Pick(0, 40), kinds)
                                       : generate.Edited(first, generate.Pick(1, 8));
        SCOPED_TRACE(round);
        ExpectShortestScript(first, second, ShortestEditScript(first, second));
        if (::testing::Test::HasFailure())
            return;
    }
}

TEST(ShortestEditScript, LongTextsOfThreeDistinctLinesWithScatteredEdits) {
    // The text the command line's preview was slowest on: every line has
    // thousands of equal lines on the other side.
    TSequenceGenerator generate(7);
    for (const std::int32_t edits : {1, 30, 300}) {
        const Lines first = generate.Make(3000, 3);
        const Lines second = generate.Edited(first, edits);
        SCOPED_TRACE(edits);
        ExpectShortestScript(first, second, ShortestEditScript(first, second));
    }
}

TEST(ShortestEditScript, LongTextsWithLinesOnlyAddedOrOnlyRemovedOrNothingInCommon) {
    // Lines only inserted into one side (few lines removed from the shorter
    // text, the preview's usual case) and texts without any order in common
    // (far too many edits to follow every furthest point), both directions.
    TSequenceGenerator generate(11);
    const Lines base = generate.Make(4000, 3);
    Lines inserted = base;
    for (std::size_t at = 7; at < inserted.size(); at += 41)
        inserted.insert(inserted.begin() + static_cast<std::ptrdiff_t>(at),
                        static_cast<std::uint32_t>(at % 3));
    Lines fewRemoved = inserted;
    for (std::size_t at = 100; at < fewRemoved.size(); at += 997)
        fewRemoved.erase(fewRemoved.begin() + static_cast<std::ptrdiff_t>(at));
    const Lines unrelated = generate.Make(4000, 3);
    const Lines empty;
    struct Case {
        const char* name;
        const Lines& first;
        const Lines& second;
    };
    for (const Case& c : {Case{"inserted", base, inserted}, Case{"removed", inserted, base},
                          Case{"few removed, many inserted", fewRemoved, base},
                          Case{"nothing in common", base, unrelated},
                          Case{"nothing in common, the other way", unrelated, base},
                          Case{"into nothing", empty, base}, Case{"all removed", base, empty}}) {
        SCOPED_TRACE(c.name);
        ExpectShortestScript(c.first, c.second, ShortestEditScript(c.first, c.second));
    }
}

} // namespace
} // namespace morvane::rtl::strings
