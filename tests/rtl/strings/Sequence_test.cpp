/*
 * Checks running numbers: how a start value sets the first number and the width, how a value is
 * written as digits or letters, and how separate counters are kept. GetSequenceText only reads the
 * current value and AdvanceSequence moves it by the increment, so a caller alternates the two.
 * Folder, extension and name choose the counter according to the restart flags and have to be the
 * same in both calls. Tests with a single counter pass them empty.
 */
#include "rtl/strings/Sequence.h"

#include "rtl/strings/Unicode.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace morvane::rtl::strings {
namespace {

using enum TSequenceFormat;
using enum TSequenceRestartFlag;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// The start value goes in before the counter is first used, because a counter that already exists
// would not pick it up.
TSequenceInfo MakeSequence(StringView start, std::int32_t increment = 1,
                           TSequenceFormat format = seqNumber) {
    TSequenceInfo sequence;
    sequence.NumberingInfo().SetStartValue(start);
    sequence.SetIncrement(increment);
    sequence.SetSequenceFormat(format);
    return sequence;
}

/// The first `count` values of the one counter, advancing after each.
std::vector<String> Values(TSequenceInfo& sequence, int count) {
    // Reads before it advances, so the start value comes first and the counter ends one step
    // beyond the last value returned.
    std::vector<String> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(sequence.GetSequenceText({}, {}, {}));
        sequence.AdvanceSequence({}, {}, {});
    }
    return values;
}

TEST(NumberingInfo, StartValueSetsMinValueAndWidth) {
    struct Case {
        String Given;
        String StartValue;
        std::int32_t MinValue;
        std::int32_t MinLength;
    };
    // Letters count in base 26 without a zero: "AA" is 26 + 1 = 27. Their start value is rewritten
    // as that number, while the width remains the length of the text given, so "Z" becomes "26"
    // with width 1. A text that is not an integer keeps its wording and width but starts at 0.
    // Letter values too large for 32 bits stop at the maximum.
    const Case cases[] = {
        {u"007", u"007", 7, 3},
        {u"10", u"10", 10, 2},
        {u"000", u"000", 0, 3},
        {u"", u"0", 0, 1},
        {u"-5", u"-5", -5, 2},
        {u"12x", u"12x", 0, 3},
        {u"99999999999", u"99999999999", 0, 11}, // beyond 32 bits: not an integer
        {u"2147483647", u"2147483647", kMax, 10},
        // Letters: the first character decides; lower case counts as capitals after it.
        {u"A", u"1", 1, 1},
        {u"B", u"2", 2, 1},
        {u"Z", u"26", 26, 1},
        {u"AA", u"27", 27, 2},
        {u"AB", u"28", 28, 2},
        {u"Ab", u"28", 28, 2},
        {u"ab", u"ab", 0, 2}, // not a capital first: read as a number
        {u"ZZZZZZZZ", u"2147483647", kMax, 8},
    };
    for (const auto& c : cases) {
        TNumberingInfo info;
        info.SetStartValue(c.Given);
        EXPECT_EQ(info.StartValue(), c.StartValue) << ToUtf8(c.Given);
        EXPECT_EQ(info.MinValue(), c.MinValue) << ToUtf8(c.Given);
        EXPECT_EQ(info.MinLength(), c.MinLength) << ToUtf8(c.Given);
    }
}

TEST(Sequence, NumberText) {
    struct Case {
        std::int32_t Value;
        std::int32_t Width;
        String Text;
    };
    // The minus sign counts towards the width and the zeros go behind it: -5 at width 3 is "-05".
    // A number longer than its width is written in full.
    const Case cases[] = {
        {7, 3, u"007"},   {1000, 3, u"1000"}, {0, 0, u"0"},     {0, 1, u"0"},
        {-5, 3, u"-05"},  {-5, 1, u"-5"},     {-5, 2, u"-5"},   {kMax, 0, u"2147483647"},
        {kMin, 12, u"-02147483648"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberToSequenceText(c.Value, c.Width), c.Text) << c.Value << " " << c.Width;
}

TEST(Sequence, LetterText) {
    struct Case {
        std::int32_t Value;
        std::int32_t Width;
        String Text;
    };
    // 702 is the last two-letter value, 26 * 26 + 26, so 703 needs three letters. Padding uses
    // "A", which is itself a digit, so different values can share a text: 2 at width 3 gives
    // "AAB", and so does 704 without padding.
    const Case cases[] = {
        {1, 0, u"A"},   {26, 1, u"Z"},   {27, 1, u"AA"},   {28, 2, u"AB"},  {52, 0, u"AZ"},
        {53, 0, u"BA"}, {702, 0, u"ZZ"}, {703, 0, u"AAA"}, {0, 0, u""},     {0, 2, u"AA"},
        {-3, 1, u"A"},  {2, 3, u"AAB"},  {kMax, 0, u"FXSHRXW"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LettersToSequenceText(c.Value, c.Width), c.Text) << c.Value << " " << c.Width;
}

TEST(Sequence, CountsFromTheStartValueWithItsWidth) {
    TSequenceInfo numbers = MakeSequence(u"007");
    // Entry i holds 7 + i. 994 values are just enough to reach 1000, the first number to outgrow
    // the width of three.
    const auto values = Values(numbers, 994);
    EXPECT_EQ(values[0], u"007");
    EXPECT_EQ(values[1], u"008");
    EXPECT_EQ(values[3], u"010");
    EXPECT_EQ(values[992], u"999");
    EXPECT_EQ(values[993], u"1000");

    TSequenceInfo letters = MakeSequence(u"A", 1, seqLetters);
    const auto alphabet = Values(letters, 28);
    EXPECT_EQ(alphabet[0], u"A");
    EXPECT_EQ(alphabet[25], u"Z");
    EXPECT_EQ(alphabet[26], u"AA");
    EXPECT_EQ(alphabet[27], u"AB");

    TSequenceInfo fromAB = MakeSequence(u"AB", 1, seqLetters);
    EXPECT_EQ(Values(fromAB, 3), (std::vector<String>{u"AB", u"AC", u"AD"}));

    TSequenceInfo empty = MakeSequence(u"");
    EXPECT_EQ(Values(empty, 2), (std::vector<String>{u"0", u"1"}));
}

TEST(Sequence, IncrementMayBeNegativeOrLarge) {
    TSequenceInfo down = MakeSequence(u"2", -1);
    EXPECT_EQ(Values(down, 4), (std::vector<String>{u"2", u"1", u"0", u"-1"}));

    // Values below 1 have no letters, only the padding to the width.
    TSequenceInfo downLetters = MakeSequence(u"B", -1, seqLetters);
    EXPECT_EQ(Values(downLetters, 3), (std::vector<String>{u"B", u"A", u"A"}));
    // The three values above were 2, 1 and 0, so the counter now stands at -1. Without a minimum
    // length nothing is left to write.
    downLetters.NumberingInfo().SetMinLength(0);
    EXPECT_EQ(downLetters.GetSequenceText({}, {}, {}), u"");

    TSequenceInfo tens = MakeSequence(u"5", 10);
    EXPECT_EQ(Values(tens, 3), (std::vector<String>{u"5", u"15", u"25"}));
}

TEST(Sequence, CounterStaysWithinThe32BitRange) {
    TSequenceInfo up = MakeSequence(u"1", 5);
    // One below the maximum, an increment of 5 would overflow. The counter stops at the maximum
    // and further advances leave it there.
    up.SetCurrentIndex({}, {}, {}, kMax - 1);
    up.AdvanceSequence({}, {}, {});
    EXPECT_EQ(up.GetCurrentIndex({}, {}, {}), kMax);
    up.AdvanceSequence({}, {}, {});
    EXPECT_EQ(up.GetCurrentIndex({}, {}, {}), kMax);

    TSequenceInfo down = MakeSequence(u"1", kMin);
    // The lower end behaves the same way: -5 plus the smallest 32-bit value stops at that smallest
    // value.
    down.SetCurrentIndex({}, {}, {}, -5);
    down.AdvanceSequence({}, {}, {});
    EXPECT_EQ(down.GetCurrentIndex({}, {}, {}), kMin);
}

TEST(Sequence, PrefixAndSuffixSurroundTheValue) {
    TSequenceInfo sequence = MakeSequence(u"01");
    sequence.NumberingInfo().SetPrefix(u"No. ");
    sequence.NumberingInfo().SetSuffix(u":");
    // The width covers the number alone; prefix and suffix add to it.
    EXPECT_EQ(sequence.GetSequenceText({}, {}, {}), u"No. 01:");
}

// Each restart flag adds its part of the file name to the counter's key;
// extension and name are compared in lower case, the folder as given.
TEST(Sequence, RestartFlagsChooseTheCounter) {
    struct Step {
        String Folder;
        String Extension;
        String Name;
        String Expected;
    };
    struct Case {
        TSequenceRestartFlags Flags;
        std::vector<Step> Steps; // each step reads a value and advances its counter
    };
    // The expected values show which steps share a counter. With srFileType, "TXT", "txt" and
    // "Txt" count 1, 2, 3 while "csv" starts its own at 1. With srFolder, "F1" and "f1" are two
    // folders. Without flags one counter runs on whatever the file is.
    const Case cases[] = {
        {{},
         {{u"f1", u"txt", u"a", u"1"}, {u"f2", u"csv", u"b", u"2"}, {u"", u"", u"", u"3"}}},
        {{srFolder},
         {{u"f1", u"txt", u"a", u"1"},
          {u"f1", u"csv", u"b", u"2"},
          {u"f2", u"txt", u"a", u"1"},
          {u"F1", u"txt", u"a", u"1"}}},
        {{srFileType},
         {{u"f1", u"TXT", u"a", u"1"},
          {u"f2", u"txt", u"b", u"2"},
          {u"f1", u"csv", u"a", u"1"},
          {u"f1", u"Txt", u"a", u"3"}}},
        {{srName},
         {{u"f1", u"txt", u"Line", u"1"},
          {u"f1", u"txt", u"LINE", u"2"},
          {u"f1", u"txt", u"other", u"1"}}},
        {{srFolder, srFileType},
         {{u"f1", u"txt", u"a", u"1"},
          {u"f1", u"csv", u"a", u"1"},
          {u"f2", u"txt", u"a", u"1"},
          {u"f1", u"TXT", u"b", u"2"}}},
        // The parts are kept apart: folder "a" with extension "" is not
        // folder "" with extension "a".
        {{srFolder, srFileType}, {{u"a", u"", u"", u"1"}, {u"", u"a", u"", u"1"}}},
    };
    for (const auto& c : cases) {
        // A new object for each case, so that its counters all begin at 1.
        TSequenceInfo sequence = MakeSequence(u"1");
        sequence.SetSequenceRestart(c.Flags);
        for (const auto& step : c.Steps) {
            EXPECT_EQ(sequence.GetSequenceText(step.Folder, step.Extension, step.Name),
                      step.Expected)
                << c.Flags.ToText(true) << " " << ToUtf8(step.Folder) << "|"
                << ToUtf8(step.Extension) << "|" << ToUtf8(step.Name);
            sequence.AdvanceSequence(step.Folder, step.Extension, step.Name);
        }
    }
}

TEST(Sequence, CountersStartAtMinValueUntilReset) {
    TSequenceInfo sequence = MakeSequence(u"5");
    EXPECT_EQ(sequence.GetCurrentIndex({}, {}, {}), 5);
    sequence.AdvanceSequence({}, {}, {});
    // The counter went from 5 to 6 and stays there. The new start value takes effect only after
    // Reset, when the next read begins again at MinValue.
    sequence.NumberingInfo().SetStartValue(u"9"); // an existing counter keeps its value
    EXPECT_EQ(sequence.GetCurrentIndex({}, {}, {}), 6);
    sequence.Reset();
    EXPECT_EQ(sequence.GetSequenceText({}, {}, {}), u"9");

    // Sets the value that the next read returns, not the one before it.
    sequence.SetCurrentIndex({}, {}, {}, 42);
    EXPECT_EQ(sequence.GetSequenceText({}, {}, {}), u"42");
}

} // namespace
} // namespace morvane::rtl::strings
