/*
 * Checks parts that are given by numeric positions, counted from the start or the end of the text,
 * without any search. MakePositions stores P as start and Q as end information, and the tests read
 * the resulting range, its text, and the outcome of replacing or inserting. A range is half-open
 * with 1-based code units: EndPos is one behind the last unit. It may reach beyond the text, and
 * only reading, replacing and inserting cut it to what exists.
 */
#include "rtl/strings/PositionsInfo.h"

#include "rtl/strings/LocatePrinters.h"

#include <gtest/gtest.h>

#include <limits>

namespace morvane::rtl::strings {
namespace {

using enum TRelativePosition;
using enum TOccurrenceType;

// Q matters only for repBetween; the other kinds work from P alone, so most calls omit the last
// two arguments.
TPositionsInfo MakePositions(TRelativePosition pos, TOccurrenceType startType, std::int32_t p,
                             TOccurrenceType endType = octIndexFromStart, std::int32_t q = 0) {
    TPositionsInfo info;
    info.SetRelativePos(pos);
    info.StartInfo().SetPosType(startType);
    info.StartInfo().SetPos(p);
    info.EndInfo().SetPosType(endType);
    info.EndInfo().SetPos(q);
    return info;
}

TEST(PositionsInfo, Parts) {
    // From the end, P counts back from the last unit: in 'abcdef' P 2 is 'e' at 6 - 2 + 1 = 5, so
    // repUntil ends at 6 and repAfter starts there. For repBetween, Q from the start is a length,
    // so P 2 and Q 3 give 2 to 5. Q from the end names the last unit taken, so Q 1 gives an EndPos
    // of 7.
    struct Case {
        TRelativePosition Pos;
        TOccurrenceType StartType;
        std::int32_t P;
        TOccurrenceType EndType;
        std::int32_t Q;
        String Text;
        std::int32_t StartPos;
        std::int32_t EndPos;
        String Part;
        // Length 0 alone does not mean false. repBefore with P 1 yields the empty range 1 to 1,
        // which lies in the text, so 'X' is put in front; the range 0 to 0 selects nothing and
        // leaves the text as it is.
        TReplaceResult Replaced; // by "X"
    };
    const String abc = u"abcdef";
    const Case cases[] = {
        {repUntil, octIndexFromStart, 2, octIndexFromStart, 0, abc, 1, 3, u"ab", {u"Xcdef", true}},
        {repUntil, octIndexFromEnd, 2, octIndexFromStart, 0, abc, 1, 6, u"abcde", {u"Xf", true}},
        {repBefore, octIndexFromStart, 3, octIndexFromStart, 0, abc, 1, 3, u"ab", {u"Xcdef", true}},
        {repBefore, octIndexFromEnd, 3, octIndexFromStart, 0, abc, 1, 4, u"abc", {u"Xdef", true}},
        {repFrom, octIndexFromStart, 2, octIndexFromStart, 0, abc, 2, 7, u"bcdef", {u"aX", true}},
        {repFrom, octIndexFromEnd, 2, octIndexFromStart, 0, abc, 5, 7, u"ef", {u"abcdX", true}},
        {repAfter, octIndexFromStart, 2, octIndexFromStart, 0, abc, 3, 7, u"cdef", {u"abX", true}},
        {repAfter, octIndexFromEnd, 2, octIndexFromStart, 0, abc, 6, 7, u"f", {u"abcdeX", true}},
        {repBetween, octIndexFromStart, 2, octIndexFromStart, 3, abc, 2, 5, u"bcd", {u"aXef", true}},
        {repBetween, octIndexFromStart, 2, octIndexFromEnd, 1, abc, 2, 7, u"bcdef", {u"aX", true}},
        {repBetween, octIndexFromEnd, 3, octIndexFromStart, 2, abc, 4, 6, u"de", {u"abcXf", true}},
        // beyond the text: only what exists is taken
        {repUntil, octIndexFromStart, 10, octIndexFromStart, 0, u"abc", 1, 11, u"abc", {u"X", true}},
        {repBetween, octIndexFromStart, 5, octIndexFromStart, 10, abc, 5, 15, u"ef", {u"abcdX", true}},
        {repFrom, octIndexFromStart, 10, octIndexFromStart, 0, u"abc", 0, 0, u"", {u"abc", false}},
        {repBefore, octIndexFromEnd, 10, octIndexFromStart, 0, u"abc", 0, 0, u"", {u"abc", false}},
        {repFrom, octIndexFromStart, -1, octIndexFromStart, 0, abc, 0, 0, u"", {abc, false}},
        {repBefore, octIndexFromStart, 1, octIndexFromStart, 0, abc, 1, 1, u"", {u"Xabcdef", true}},
        // kinds that select nothing
        {repFromTo, octIndexFromStart, 2, octIndexFromStart, 3, abc, 0, 0, u"", {abc, false}},
        {repUntil, octAll, 2, octIndexFromStart, 0, abc, 0, 0, u"", {abc, false}},
        {repBetween, octIndexFromStart, 2, octAll, 3, abc, 0, 0, u"", {abc, false}},
        // positions are code units: a pair takes two
        {repFrom, octIndexFromEnd, 2, octIndexFromStart, 0, u"a\U0001F600", 2, 4, u"\U0001F600", {u"aX", true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << EnumToName(c.Pos) << " P " << c.P << " "
                                        << EnumToName(c.StartType) << " Q " << c.Q << " "
                                        << EnumToName(c.EndType));
        const TPositionsInfo info = MakePositions(c.Pos, c.StartType, c.P, c.EndType, c.Q);
        const TRangeInfo range = info.GetPartRange(c.Text);
        EXPECT_EQ(range.StartPos, c.StartPos);
        EXPECT_EQ(range.EndPos, c.EndPos);
        // The length is not cut to the text: repUntil with P 10 on 'abc' reports 10 although only
        // three units can be read.
        EXPECT_EQ(range.Length, c.EndPos - c.StartPos);
        EXPECT_EQ(info.GetTextPart(c.Text), c.Part);
        EXPECT_EQ(info.ReplacePart(c.Text, u"X"), c.Replaced);
    }
}

TEST(PositionsInfo, InRangeFlags) {
    const TRangeInfo toEnd = MakePositions(repFrom, octIndexFromStart, 2).GetPartRange(u"abcdef");
    EXPECT_TRUE(toEnd.StartPosInRange);
    // EndPos is 7, one behind the last of six units. A part that reaches the end of the text thus
    // has this flag false and is still complete.
    EXPECT_FALSE(toEnd.EndPosInRange);
    const TRangeInfo inside =
        MakePositions(repBetween, octIndexFromStart, 2, octIndexFromStart, 2).GetPartRange(u"abcdef");
    EXPECT_TRUE(inside.StartPosInRange);
    EXPECT_TRUE(inside.EndPosInRange);
    const TRangeInfo past = MakePositions(repAfter, octIndexFromStart, 6).GetPartRange(u"abcdef");
    // Behind position 6 comes 7, where no unit exists. ReplacePart therefore refuses, while
    // InsertAtPosition accepts such a place and appends.
    EXPECT_EQ(past.StartPos, 7);
    EXPECT_FALSE(past.StartPosInRange);
    EXPECT_FALSE(past.EndPosInRange);
    EXPECT_EQ(MakePositions(repAfter, octIndexFromStart, 6).ReplacePart(u"abcdef", u"X"),
              (TReplaceResult{u"abcdef", false}));
}

// These inputs would leave the range of int32 in plain 32-bit arithmetic, which is undefined for
// signed values: P + 1 for repUntil, 2 + Q for repBetween, and 3 minus the lowest value for
// repAfter. The expected results are those of the exact numbers, cut to the text.
TEST(PositionsInfo, HugePositionsDoNotOverflow) {
    const std::int32_t huge = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(MakePositions(repUntil, octIndexFromStart, huge).GetTextPart(u"abc"), u"abc");
    EXPECT_EQ(MakePositions(repBetween, octIndexFromStart, 2, octIndexFromStart, huge)
                  .GetTextPart(u"abc"),
              u"bc");
    // Counted back from the end this lies far before the first unit, so the part is empty and does
    // not begin at 1.
    EXPECT_EQ(MakePositions(repFrom, octIndexFromEnd, huge).GetTextPart(u"abc"), u"");
    const std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(MakePositions(repAfter, octIndexFromEnd, lowest).GetTextPart(u"abc"), u"");
}


// repBefore inserts at the end position, repAfter at the start position, both
// clamped to the text.
TEST(PositionsInfo, InsertAtPosition) {
    // In 'abc' P 2 from the end is 'b', so repAfter has StartPos 3 and inserts in front of 'c'. P
    // 40 on 'ab' gives repBefore an EndPos of 40, which is cut to 3, the place behind the last
    // unit.
    struct Case {
        TRelativePosition Pos;
        TOccurrenceType StartType;
        std::int32_t P;
        String Text;
        String NewText;
        // False means that the kind, here repFrom or repBetween, has no insertion side. A position
        // outside the text or an empty new text still gives true.
        TReplaceResult Expected;
    };
    const Case cases[] = {
        {repBefore, octIndexFromStart, 1, u"abc", u"N", {u"Nabc", true}},
        {repBefore, octIndexFromStart, 2, u"abc", u"N", {u"aNbc", true}},
        {repBefore, octIndexFromStart, 3, u"ab", u"N", {u"abN", true}},
        {repBefore, octIndexFromStart, 40, u"ab", u"N", {u"abN", true}},
        {repAfter, octIndexFromEnd, 1, u"abc", u"N", {u"abcN", true}},
        {repAfter, octIndexFromEnd, 2, u"abc", u"N", {u"abNc", true}},
        {repAfter, octIndexFromEnd, 3, u"abc", u"N", {u"aNbc", true}},
        // Before the start: the range is empty (StartPos 0), clamped to the start.
        {repAfter, octIndexFromEnd, 10, u"abc", u"N", {u"Nabc", true}},
        {repBefore, octIndexFromStart, 1, u"", u"N", {u"N", true}},
        {repBefore, octIndexFromStart, 2, u"abc", u"", {u"abc", true}},
        {repFrom, octIndexFromStart, 2, u"abc", u"N", {u"abc", false}},
        {repBetween, octIndexFromStart, 2, u"abc", u"N", {u"abc", false}},
    };
    for (const auto& c : cases) {
        const TPositionsInfo info = MakePositions(c.Pos, c.StartType, c.P);
        EXPECT_EQ(info.InsertAtPosition(c.Text, c.NewText), c.Expected)
            << ToUtf8(c.Text) << " " << EnumToName(c.Pos) << " " << EnumToName(c.StartType)
            << " " << c.P;
    }
}

} // namespace
} // namespace morvane::rtl::strings
