/*
 * Checks parts that are bounded by occurrences of a character type, such as a digit or a run of
 * letters, instead of by delimiter text. MakePart configures a TPartTypeInfo, which then reads,
 * measures or replaces the part, or inserts text beside one or all occurrences. The second
 * occurrence is searched behind the first, and that order decides what repBetween, repFromTo and
 * repeated replacing yield. Positions are 1-based code units, so the length of an occurrence
 * matters wherever a part begins behind it.
 */
#include "rtl/strings/PartTypeInfo.h"

#include "rtl/strings/LocatePrinters.h"

#include <gtest/gtest.h>

namespace morvane::rtl::strings {
namespace {

using enum TRelativePosition;
using enum TOccurrenceType;
using enum TCharType;

// Both occurrences default to the first from the start, since the index 0 of a fresh object would
// not select one. The second type matters only to positions with two ends; other tests pass it as
// a filler.
TPartTypeInfo MakePart(TRelativePosition pos, TCharType first, TCharType second,
                       TOccurenceInfo ocr1 = {octIndexFromStart, 1},
                       TOccurenceInfo ocr2 = {octIndexFromStart, 1}) {
    TPartTypeInfo info;
    info.SetRelativePos(pos);
    info.SetCharType(first);
    info.SetCharType2(second);
    info.SetOccurrenceInfo(ocr1);
    info.SetOccurrenceInfo2(ocr2);
    return info;
}

TEST(PartTypeInfo, InitialSettings) {
    const TPartTypeInfo info;
    EXPECT_EQ(info.RelativePos(), repBefore);
    EXPECT_EQ(info.CharType(), chtDigit);
    EXPECT_EQ(info.CharType2(), chtDigit);
    EXPECT_EQ(info.OccurrenceInfo(), (TOccurenceInfo{octIndexFromStart, 0}));
    EXPECT_FALSE(info.RepeatExecution());
}

// First digit group '12' at 3, second digit group behind it '34' at 7.
TEST(PartTypeInfo, EachRelativePosition) {
    // A group counts with its full length. repAfter and repBetween therefore start at 3 + 2 = 5,
    // and repFromTo runs from 3 to the end of '34' at 8, length 6.
    struct Case {
        TRelativePosition Pos;
        String Text;
        std::int32_t StartPos;
        std::int32_t Length;
        String Replaced; // by "X"
        // For repAfter the anchor lies behind the whole group, at 5, not one unit behind its
        // start.
        std::int32_t Anchor;
    };
    const Case cases[] = {
        {repBefore, u"ab", 1, 2, u"X12cd34ef", 2},
        {repUntil, u"ab12", 1, 4, u"Xcd34ef", 3},
        {repFrom, u"12cd34ef", 3, 8, u"abX", 3},
        {repAfter, u"cd34ef", 5, 6, u"ab12X", 5},
        {repBetween, u"cd", 5, 2, u"ab12X34ef", 3},
        {repFromTo, u"12cd34", 3, 6, u"abXef", 3},
        {repSurround, u"", 0, 0, u"ab12cd34ef", 3},
    };
    const String text = u"ab12cd34ef";
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumToName(c.Pos));
        TPartTypeInfo info = MakePart(c.Pos, chtDigitGroup, chtDigitGroup);
        EXPECT_EQ(info.GetTextPart(text), c.Text);
        const TRangeInfo range = info.GetPartRange(text);
        EXPECT_EQ(range.StartPos, c.StartPos);
        EXPECT_EQ(range.Length, c.Length);
        EXPECT_EQ(info.ReplacePart(text, u"X"),
                  (TReplaceResult{c.Replaced, c.Pos != repSurround}));
        EXPECT_EQ(info.GetAnchorPos(text), c.Anchor);
    }
}

TEST(PartTypeInfo, SecondOccurrenceCountsBehindTheFirst) {
    // 'ab' is the first letter group, and the count for the second restarts behind it, so index 1
    // means 'cd' and the part is '12'.
    TPartTypeInfo info = MakePart(repBetween, chtAlphaGroup, chtAlphaGroup);
    EXPECT_EQ(info.GetTextPart(u"ab12cd"), u"12");

    // The first digit is at 2. Counted from the end, the last digit behind it is '3' at 6, so the
    // part spans positions 2 to 6 and takes in the '2' between.
    TPartTypeInfo last = MakePart(repFromTo, chtDigit, chtDigit, {octIndexFromStart, 1},
                                  {octIndexFromEnd, 1});
    EXPECT_EQ(last.GetTextPart(u"x1y2z3w"), u"1y2z3");

    // A character outside the BMP is one occurrence of two units.
    TPartTypeInfo after = MakePart(repAfter, chtUpper, chtDigit);
    EXPECT_EQ(after.GetTextPart(u"a\U0001D400bc"), u"bc");
    // The capital letter occupies units 2 and 3, so the part starts at 4.
    EXPECT_EQ(after.GetPartRange(u"a\U0001D400bc").StartPos, 4);
}

// One missing occurrence gives the same outcome for all six kinds: empty text, length 0, unchanged
// text with false, and anchor -1.
TEST(PartTypeInfo, MissingOccurrence) {
    const String text = u"abc";
    for (const TRelativePosition pos : {repBefore, repUntil, repFrom, repAfter, repBetween, repFromTo}) {
        SCOPED_TRACE(EnumToName(pos));
        TPartTypeInfo info = MakePart(pos, chtDigit, chtDigit);
        EXPECT_EQ(info.GetTextPart(text), u"");
        EXPECT_EQ(info.GetPartRange(text).Length, 0);
        EXPECT_EQ(info.ReplacePart(text, u"X"), (TReplaceResult{text, false}));
        EXPECT_EQ(info.GetAnchorPos(text), -1);
    }
    EXPECT_EQ(MakePart(repFrom, chtDigit, chtDigit).GetPartRange(text).StartPos, 0);
    // The digit in 'a1b' is found but has no successor, and the range is empty as if the first
    // were missing too.
    EXPECT_EQ(MakePart(repBetween, chtDigit, chtDigit).GetPartRange(u"a1b").StartPos, 0);
}

TEST(PartTypeInfo, RepeatedReplace) {
    TPartTypeInfo fromTo = MakePart(repFromTo, chtDigit, chtDigit);
    fromTo.SetRepeatExecution(true);
    // The first pass turns '1b2' into '#', and the next one finds '3' and '4' behind it. The 'c'
    // lies between two parts and stays.
    EXPECT_EQ(fromTo.ReplacePart(u"a1b2c3d4", u"#"), (TReplaceResult{u"a#c#", true}));

    // The next pass starts one behind the second occurrence, which therefore
    // does not open the next part.
    TPartTypeInfo between = MakePart(repBetween, chtAlphaGroup, chtAlphaGroup);
    between.SetRepeatExecution(true);
    // 'a' and 'b' enclose '1', then 'c' and 'd' enclose '3'. The '2' lies between the passes and
    // is left alone.
    EXPECT_EQ(between.ReplacePart(u"a1b2c3d", u"#"), (TReplaceResult{u"a#b2c#d", true}));
    // No repetition for reading.
    EXPECT_EQ(between.GetTextPart(u"a1b2c3d"), u"1");

    between.SetRepeatExecution(false);
    // The 9 has no effect while repetition is off: one part is replaced and the count is then set
    // to 1.
    between.SetRepetitions(9);
    EXPECT_EQ(between.ReplacePart(u"a1b2c3d", u"#"), (TReplaceResult{u"a#b2c3d", true}));
    EXPECT_EQ(between.Repetitions(), 1);
}


// Digits in 'a1b22' are at 2, 4 and 5, so the last one puts '#' in front of 5. As groups there are
// only two, and the second is '22' at 4: repBefore inserts in front of 4, repAfter behind 5.
TEST(PartTypeInfo, InsertAtTypeOccurrence) {
    struct Case {
        TRelativePosition Pos;
        TCharType Type;
        TOccurenceInfo Ocr;
        String Text;
        String NewText;
        // The flag reports whether the occurrence exists. It is true even if the new text is empty
        // or the position, like repFromTo, offers no side to insert on.
        TReplaceResult Expected;
    };
    const Case cases[] = {
        {repBefore, chtDigit, {octIndexFromEnd, 1}, u"a1b22", u"#", {u"a1b2#2", true}},
        {repAfter, chtDigitGroup, {octIndexFromStart, 2}, u"a1b22c", u"#", {u"a1b22#c", true}},
        {repBefore, chtDigitGroup, {octIndexFromStart, 2}, u"a1b22c", u"#", {u"a1b#22c", true}},
        // A surrogate pair is one character of two units.
        {repAfter, chtAlpha, {octIndexFromStart, 1}, u"\U00010428" u"1", u"#",
         {u"\U00010428#1", true}},
        {repAfter, chtDigit, {octIndexFromStart, 1}, u"abc", u"#", {u"abc", false}},
        {repAfter, chtDigit, {octIndexFromStart, 1}, u"a1", u"", {u"a1", true}},
        {repFromTo, chtDigit, {octIndexFromStart, 1}, u"a1", u"#", {u"a1", true}},
    };
    for (const auto& c : cases) {
        // A const object suffices because inserting leaves the settings alone, whereas ReplacePart
        // may set Repetitions.
        const TPartTypeInfo info = MakePart(c.Pos, c.Type, chtDigit, c.Ocr);
        EXPECT_EQ(info.InsertAtTypeOccurrence(c.Text, c.NewText), c.Expected)
            << ToUtf8(c.Text) << " " << EnumToName(c.Pos) << " " << EnumToName(c.Type);
    }
}

// A single type marks each character, a group type each run: 'a1b22' gets three marks for chtDigit
// but two for chtDigitGroup. In 'ab 12 cd' the letter groups at 1 and 7 are marked and the digits
// between them are not.
TEST(PartTypeInfo, InsertAtAllTypeOccurrences) {
    struct Case {
        TRelativePosition Pos;
        TCharType Type;
        String Text;
        String NewText;
        TReplaceResult Expected;
    };
    const Case cases[] = {
        {repAfter, chtDigit, u"a1b22", u"#", {u"a1#b2#2#", true}},
        {repAfter, chtDigitGroup, u"a1b22", u"#", {u"a1#b22#", true}},
        {repBefore, chtUpper, u"aBcD", u"_", {u"a_Bc_D", true}},
        {repBefore, chtAlphaGroup, u"ab 12 cd", u"<", {u"<ab 12 <cd", true}},
        {repAfter, chtDigit, u"abc", u"#", {u"abc", false}},
        {repAfter, chtDigit, u"a1", u"", {u"a1", true}},
        {repAfter, chtDigit, u"ab", u"", {u"ab", false}},
        {repFrom, chtDigit, u"a1", u"#", {u"a1", true}},
    };
    for (const auto& c : cases) {
        const TPartTypeInfo info = MakePart(c.Pos, c.Type, chtDigit);
        EXPECT_EQ(info.InsertAtAllTypeOccurrences(c.Text, c.NewText), c.Expected)
            << ToUtf8(c.Text) << " " << EnumToName(c.Pos) << " " << EnumToName(c.Type);
    }
}

} // namespace
} // namespace morvane::rtl::strings
