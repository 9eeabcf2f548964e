/*
 * Checks where TStringInserter puts text and which text it takes. An inserter has two halves:
 * InsertInfo locates the place, and InsertPatternInfo supplies the literal, number, column line or
 * part of the processed text. Sequences and columns keep their progress inside the inserter from
 * one Insert call to the next, so the order of the lines matters and a second run needs Reset or a
 * new inserter. The helpers set up one half each, and InsertLines feeds a list of lines through
 * one inserter.
 */
#include "rtl/strings/StringInserter.h"

#include "rtl/core/Random.h"
#include "rtl/strings/RandomList.h"
#include "rtl/strings/Unicode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace morvane::rtl::strings {
namespace {

using enum TInsertOperation;
using enum TInsertPatternOperation;
using enum TOccurrenceType;
using enum TRelativePosition;
using enum TSequenceRestartFlag;

using Lines = std::vector<String>;

// Callers must pass an operation and a side that agree, for example inoInsertAfterText with
// repAfter. With an operation for all occurrences the default index 1 does not limit the insertion
// to the first match.
void AtText(TStringInserter& inserter, TInsertOperation operation, TRelativePosition side,
            String word, TOccurenceInfo ocr = {octIndexFromStart, 1}) {
    inserter.InsertInfo().SetInsertOperation(operation);
    inserter.InsertInfo().TextPartInfo().SetRelativePos(side);
    inserter.InsertInfo().TextPartInfo().Data().SetSearchWord(std::move(word));
    inserter.InsertInfo().TextPartInfo().Data().SetOccurrenceInfo(ocr);
}

// Places the insertion in front of position 1, which works for an empty line as well, so every
// line takes a number or column line.
void AtLineStart(TStringInserter& inserter) {
    inserter.InsertInfo().SetInsertOperation(inoInsertBeforePos);
    inserter.InsertInfo().PosInfo().SetRelativePos(repBefore);
    inserter.InsertInfo().PosInfo().StartInfo().SetPos(1);
}

// The start value is text because its leading zeros set the width: "01" is followed by "02".
void WithSequence(TStringInserter& inserter, StringView start) {
    inserter.InsertPatternInfo().SetInsertPatternOperation(inpInsertSequence);
    inserter.InsertPatternInfo().SequenceInfo().NumberingInfo().SetStartValue(start);
}

// `lines` is split into column lines at CR LF or at LF. With `repeat` the column starts again
// after its last line; without it, later lines stay unchanged.
void WithColumn(TStringInserter& inserter, StringView lines, bool repeat) {
    inserter.InsertPatternInfo().SetInsertPatternOperation(inpInsertLinesAsColumn);
    inserter.InsertPatternInfo().LinesAsColumnInfo().SetText(lines);
    inserter.InsertPatternInfo().LinesAsColumnInfo().SetRepeatText(repeat);
}

// Goes from first to last line on the same inserter, since each call may use up a number or a
// column line.
Lines InsertLines(TStringInserter& inserter, const Lines& lines) {
    Lines result;
    for (const String& line : lines)
        result.push_back(inserter.Insert(line));
    return result;
}

TEST(StringInserter, LiteralTextAtEveryOccurrence) {
    TStringInserter inserter;
    AtText(inserter, inoInsertBeforeAllTextOcs, repBefore, u"a");
    // No pattern operation is set here: inserting the literal text is what a new inserter does.
    inserter.InsertPatternInfo().SetText(u"[");
    EXPECT_EQ(inserter.Insert(u"banana"), u"b[an[an[a");
}

TEST(StringInserter, LinesWithoutTheTextUseNoNumber) {
    TStringInserter inserter;
    AtText(inserter, inoInsertAfterText, repAfter, u"x");
    WithSequence(inserter, u"1");
    // The "y" line has no place to insert, so it leaves the counter alone and the next "x" gets 2,
    // not 3.
    EXPECT_EQ(InsertLines(inserter, {u"x", u"y", u"x"}), (Lines{u"x1", u"y", u"x2"}));
}

TEST(StringInserter, EveryOccurrenceInOneCallGetsTheSameNumber) {
    TStringInserter inserter;
    AtText(inserter, inoInsertBeforeAllTextOcs, repBefore, u"x");
    WithSequence(inserter, u"1");
    // The number is drawn once per Insert call, not per match: both places in "x-x" get 1, and the
    // next matching line gets 2.
    EXPECT_EQ(InsertLines(inserter, {u"x-x", u"y", u"x-x"}), (Lines{u"1x-1x", u"y", u"2x-2x"}));
}

TEST(StringInserter, ColumnLinesGoToTheLinesThatMatch) {
    TStringInserter once;
    AtText(once, inoInsertBeforeText, repBefore, u"x");
    WithColumn(once, u"p\r\nq", false);
    // The column has two lines, so the third "x" finds it used up and stays as it is.
    EXPECT_EQ(InsertLines(once, {u"x", u"x", u"x"}), (Lines{u"px", u"qx", u"x"}));

    TStringInserter repeating;
    AtText(repeating, inoInsertBeforeText, repBefore, u"x");
    WithColumn(repeating, u"p\r\nq", true);
    EXPECT_EQ(InsertLines(repeating, {u"x", u"x", u"x"}), (Lines{u"px", u"qx", u"px"}));

    TStringInserter skipping;
    AtText(skipping, inoInsertBeforeText, repBefore, u"x");
    WithColumn(skipping, u"p\r\nq", false);
    // "y" does not match and takes no column line, which leaves "q" for the third line.
    EXPECT_EQ(InsertLines(skipping, {u"x", u"y", u"x"}), (Lines{u"px", u"y", u"qx"}));
}

// An empty column line is used up by the line that takes it; the column
// must not stop there.
TEST(StringInserter, EmptyColumnLineIsUsedUp) {
    const Lines lines{u"1x", u"2x", u"3x"};
    // Holds for the inserters that place the text in front of the leading digit. The second line
    // takes the empty column line and looks unchanged, but "b" must still reach the third.
    const Lines expected{u"a1x", u"2x", u"b3x"};

    TStringInserter atStart;
    AtLineStart(atStart);
    WithColumn(atStart, u"a\n\nb", false);
    EXPECT_EQ(InsertLines(atStart, lines), expected);

    TStringInserter everyOccurrence;
    AtText(everyOccurrence, inoInsertBeforeAllTextOcs, repBefore, u"x");
    WithColumn(everyOccurrence, u"a\n\nb", false);
    EXPECT_EQ(InsertLines(everyOccurrence, lines), (Lines{u"1ax", u"2x", u"3bx"}));

    TStringInserter everyType;
    everyType.InsertInfo().SetInsertOperation(inoInsertBeforeAllTypeOcs);
    everyType.InsertInfo().TypePartInfo().SetCharType(TCharType::chtDigit);
    WithColumn(everyType, u"a\n\nb", false);
    EXPECT_EQ(InsertLines(everyType, lines), expected);

    TStringInserter everyChar;
    everyChar.InsertInfo().SetInsertOperation(inoInsertBeforeChar);
    // The search word is a set of characters here: "1x", "2x" and "3x" contain just one of the
    // three each and still match.
    everyChar.InsertInfo().TextPartInfo().Data().SetSearchWord(u"123");
    WithColumn(everyChar, u"a\n\nb", false);
    EXPECT_EQ(InsertLines(everyChar, lines), expected);
}

TEST(StringInserter, NumberingEveryLine) {
    TStringInserter inserter;
    AtLineStart(inserter);
    WithSequence(inserter, u"01");
    inserter.InsertPatternInfo().SequenceInfo().NumberingInfo().SetSuffix(u". ");
    EXPECT_EQ(InsertLines(inserter, {u"a", u"", u"c"}), (Lines{u"01. a", u"02. ", u"03. c"}));
    // Reset takes the counter back to the start value, so the next line gets "01" and not "04".
    inserter.Reset();
    EXPECT_EQ(inserter.Insert(u"d"), u"01. d");
}

// The text itself is the name of the sequence key, compared in lower case.
TEST(StringInserter, NameRestartCountsEachTextOnItsOwn) {
    TStringInserter inserter;
    AtLineStart(inserter);
    WithSequence(inserter, u"1");
    inserter.InsertPatternInfo().SequenceInfo().SetSequenceRestart({srName});
    // "a" and "A" share one counter and get 1, 2 and 3 in turn, while "b" starts its own at 1.
    EXPECT_EQ(InsertLines(inserter, {u"a", u"A", u"b", u"a"}),
              (Lines{u"1a", u"2A", u"1b", u"3a"}));
}

TEST(StringInserter, FolderAndExtensionChooseTheCounter) {
    TStringInserter inserter;
    AtLineStart(inserter);
    WithSequence(inserter, u"1");
    inserter.InsertPatternInfo().SequenceInfo().SetSequenceRestart({srFolder});
    EXPECT_EQ(inserter.Insert(u"a", u"one", u"txt"), u"1a");
    EXPECT_EQ(inserter.Insert(u"a", u"two", u"txt"), u"1a");
    // The folder "one" was numbered once before, so this is 2; a different extension starts no new
    // counter under srFolder.
    EXPECT_EQ(inserter.Insert(u"a", u"one", u"csv"), u"2a");
}

// Random numbering: the lines are visited in the order of a TRandomList, so
// the numbers are a shuffle of the ordered numbering.
TEST(StringInserter, RandomOrderNumbersEveryLineOnce) {
    SeedRandom(99);
    Lines lines;
    for (int i = 0; i < 200; ++i)
        lines.push_back(u"line");

    TStringInserter inserter;
    AtLineStart(inserter);
    WithSequence(inserter, u"1");
    inserter.InsertPatternInfo().SequenceInfo().NumberingInfo().SetSuffix(u" ");
    TRandomList order(static_cast<std::int32_t>(lines.size()));
    // Starts as a copy so that results can be stored by index in any order. An index that was
    // never visited would keep its plain "line" and fail the comparison below.
    Lines numbered = lines;
    while (order.HasNext()) {
        const auto index = static_cast<std::size_t>(order.GetNext());
        numbered[index] = inserter.Insert(lines[index]);
    }

    // The first inserter has used up 1 to 200, so the reference needs one that starts at 1.
    TStringInserter ordered;
    AtLineStart(ordered);
    WithSequence(ordered, u"1");
    ordered.InsertPatternInfo().SequenceInfo().NumberingInfo().SetSuffix(u" ");
    Lines expected = InsertLines(ordered, lines);

    // Makes sure the lines were shuffled at all; the sorted comparison alone would also pass for
    // an ordered run.
    EXPECT_NE(numbered, expected);
    // Sorting as text puts "10 line" before "2 line", which does no harm because both lists are
    // sorted alike.
    std::sort(numbered.begin(), numbered.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(numbered, expected);
}

TEST(StringInserter, PatternFromTheProcessedText) {
    TStringInserter inserter;
    inserter.InsertInfo().SetInsertOperation(inoInsertAfterPos);
    inserter.InsertInfo().PosInfo().SetRelativePos(repAfter);
    inserter.InsertInfo().PosInfo().StartInfo().SetPosType(octIndexFromEnd);
    // Position 1 from the end is the last character, and inserting after it appends to the line.
    inserter.InsertInfo().PosInfo().StartInfo().SetPos(1);
    TInsertPatternInfo& pattern = inserter.InsertPatternInfo();
    pattern.SetInsertPatternOperation(inpInsertPartText);
    pattern.PartTextInfo().SetRelativePos(repBefore);
    pattern.PartTextInfo().Data().SetSearchWord(u"=");
    // The pattern is cut from the line being processed: the part before the first "=" in
    // "key=value" is "key".
    pattern.PartTextInfo().Data().SetOccurrenceInfo({octIndexFromStart, 1});
    EXPECT_EQ(inserter.Insert(u"key=value"), u"key=valuekey");
    EXPECT_EQ(inserter.Insert(u"no pair"), u"no pair"); // empty part: nothing inserted
}

} // namespace
} // namespace morvane::rtl::strings
