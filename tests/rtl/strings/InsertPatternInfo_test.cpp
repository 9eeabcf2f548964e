/*
 * Pins the text an insert pattern yields for each kind of source: literal text, occurrences,
 * character types, parts of the text, regex matches and line breaks. The table test configures a
 * fresh object per row through a callback and reads GetPatternText, which stays empty for
 * sequences and columns. The second test reads those two through GetNewText, where a read leaves
 * the position alone and ConsumeNewText moves it on.
 */
#include "rtl/strings/InsertPatternInfo.h"

#include "rtl/strings/Unicode.h"

#include <gtest/gtest.h>

#include <functional>

namespace morvane::rtl::strings {
namespace {

using enum TInsertPatternOperation;
using enum TOccurrenceType;
using enum TRelativePosition;
using enum TCharType;
using enum TLineBreak;

using TConfigure = std::function<void(TInsertPatternInfo&)>;

// Returns a configuring function instead of applying the settings, so that a row can be written in
// one line. The captures are copies because the function runs later, in the test loop, when these
// parameters no longer exist.
TConfigure LineBreaks(TLineBreak kind, std::int32_t count) {
    return [=](TInsertPatternInfo& info) {
        info.SetInsertPatternOperation(inpInsertLineBreak);
        info.SetLineBreak(kind);
        info.SetLineBreakCount(count);
    };
}

TEST(InsertPatternInfo, PatternTextByOperation) {
    struct Case {
        const char* Name;
        TConfigure Configure;
        String Text;
        String Expected;
    };
    // The automatic kind copies the break found in the text, so "a\nb" with count 2 gives two LF,
    // and it falls back to CR LF when the text has none. A count of zero or below gives an empty
    // text.
    const Case cases[] = {
        {"literal", [](auto& i) { i.SetText(u"new"); }, u"abc", u"new"},
        {"occurrence: the search text, found or not",
         [](auto& i) {
             // Without a regex the search text itself is the result and its presence is not
             // required: "xyz" does not contain "abc", yet "abc" comes back.
             i.SetInsertPatternOperation(inpInsertOccurrence);
             i.TextInfo().SetText(u"abc");
         },
         u"xyz", u"abc"},
        {"occurrence: the selected match",
         [](auto& i) {
             // The pattern matches "1" and then "22" in "a1b22", and index 2 selects the second
             // match.
             i.SetInsertPatternOperation(inpInsertOccurrence);
             i.TextInfo().SetText(u"\\d+");
             i.TextInfo().SetRegex(true);
             i.TextInfo().SetOccurenceInfo({octIndexFromStart, 2});
         },
         u"a1b22", u"22"},
        {"occurrence: no match",
         [](auto& i) {
             i.SetInsertPatternOperation(inpInsertOccurrence);
             i.TextInfo().SetText(u"\\d+");
             i.TextInfo().SetRegex(true);
             i.TextInfo().SetOccurenceInfo({octIndexFromStart, 1});
         },
         u"abc", u""},
        {"character type",
         [](auto& i) {
             // The group kind takes a whole run of digits as one occurrence, so the first one in
             // "ab12cd" is "12" and not "1".
             i.SetInsertPatternOperation(inpInsertCharType);
             i.CharTypeInfo().SetCharType(chtDigitGroup);
             i.CharTypeInfo().SetOccurrenceInfo({octIndexFromStart, 1});
         },
         u"ab12cd", u"12"},
        {"character type missing",
         [](auto& i) {
             i.SetInsertPatternOperation(inpInsertCharType);
             i.CharTypeInfo().SetCharType(chtDigitGroup);
             i.CharTypeInfo().SetOccurrenceInfo({octIndexFromStart, 1});
         },
         u"abcd", u""},
        {"part by text",
         [](auto& i) {
             i.SetInsertPatternOperation(inpInsertPartText);
             i.PartTextInfo().SetRelativePos(repAfter);
             i.PartTextInfo().Data().SetSearchWord(u":");
             i.PartTextInfo().Data().SetOccurrenceInfo({octIndexFromStart, 1});
         },
         u"key:value", u"value"},
        {"part by text missing",
         [](auto& i) {
             // A missing delimiter gives an empty part, not the whole text.
             i.SetInsertPatternOperation(inpInsertPartText);
             i.PartTextInfo().SetRelativePos(repAfter);
             i.PartTextInfo().Data().SetSearchWord(u":");
             i.PartTextInfo().Data().SetOccurrenceInfo({octIndexFromStart, 1});
         },
         u"key=value", u""},
        {"part by type",
         [](auto& i) {
             i.SetInsertPatternOperation(inpInsertPartType);
             i.PartTypeInfo().SetRelativePos(repBefore);
             i.PartTypeInfo().SetCharType(chtDigit);
             i.PartTypeInfo().SetOccurrenceInfo({octIndexFromStart, 1});
         },
         u"ab1c", u"ab"},
        {"part by positions",
         [](auto& i) {
             // Position 2 itself belongs to the part, so "abcdef" gives "ab".
             i.SetInsertPatternOperation(inpInsertPartPos);
             i.PositionsInfo().SetRelativePos(repUntil);
             i.PositionsInfo().StartInfo().SetPos(2);
         },
         u"abcdef", u"ab"},
        {"first match",
         [](auto& i) {
             i.SetInsertPatternOperation(inpInsertPartRegex);
             i.RegExInfo().SetRegEx(u"[A-Z]+");
         },
         u"abCDeFG", u"CD"},
        {"line breaks LF", LineBreaks(lbr10, 3), u"a\r\nb", u"\n\n\n"},
        {"line breaks CR LF", LineBreaks(lbr1310, 2), u"a\nb", u"\r\n\r\n"},
        {"line breaks CR", LineBreaks(lbr13, 1), u"", u"\r"},
        {"line breaks of the text", LineBreaks(lbrAuto, 2), u"a\nb", u"\n\n"},
        {"line breaks of a text without", LineBreaks(lbrAuto, 1), u"ab", u"\r\n"},
        {"no line breaks", LineBreaks(lbr10, 0), u"ab", u""},
        {"negative count", LineBreaks(lbr10, -2), u"ab", u""},
        {"no kind", LineBreaks(lbrNone, 2), u"ab", u""},
        {"sequence is not a pattern",
         [](auto& i) {
             // The start value is set to show that the empty result comes from the operation and
             // not from missing numbering settings.
             i.SetInsertPatternOperation(inpInsertSequence);
             i.SequenceInfo().NumberingInfo().SetStartValue(u"1");
         },
         u"ab", u""},
        {"column is not a pattern",
         [](auto& i) {
             i.SetInsertPatternOperation(inpInsertLinesAsColumn);
             i.LinesAsColumnInfo().SetText(u"p");
         },
         u"ab", u""},
    };
    for (const auto& c : cases) {
        TInsertPatternInfo info;
        c.Configure(info);
        EXPECT_EQ(info.GetPatternText(c.Text), c.Expected) << c.Name;
    }
}

TEST(InsertPatternInfo, NewTextTakesSequenceAndColumnWithoutMovingThem) {
    TInsertPatternInfo sequence;
    sequence.SetInsertPatternOperation(inpInsertSequence);
    // The start value's leading zero sets the width, so the value after "01" is "02" and not "2".
    sequence.SequenceInfo().NumberingInfo().SetStartValue(u"01");
    EXPECT_EQ(sequence.GetNewText(u"ab", u"f", u"txt", u"ab"), u"01");
    EXPECT_EQ(sequence.GetNewText(u"ab", u"f", u"txt", u"ab"), u"01");
    // This call moves the numbering on. The two reads before it both gave "01", so a caller can
    // look at the new text without using it up.
    sequence.ConsumeNewText(u"f", u"txt", u"ab");
    EXPECT_EQ(sequence.GetNewText(u"ab", u"f", u"txt", u"ab"), u"02");

    TInsertPatternInfo column;
    column.SetInsertPatternOperation(inpInsertLinesAsColumn);
    column.LinesAsColumnInfo().SetText(u"p\nq");
    EXPECT_EQ(column.GetNewText(u"ab", {}, {}, {}), u"p");
    EXPECT_EQ(column.GetNewText(u"ab", {}, {}, {}), u"p");
    // The column follows the same protocol as the sequence: read as often as needed, then consume
    // once to reach the next line, here from "p" to "q".
    column.ConsumeNewText({}, {}, {});
    EXPECT_EQ(column.GetNewText(u"ab", {}, {}, {}), u"q");

    // A literal has no position to move, so consuming it leaves the text unchanged and callers can
    // consume without looking at the operation.
    TInsertPatternInfo literal;
    literal.SetText(u"x");
    literal.ConsumeNewText({}, {}, {});
    EXPECT_EQ(literal.GetNewText(u"ab", {}, {}, {}), u"x");
}

} // namespace
} // namespace morvane::rtl::strings
