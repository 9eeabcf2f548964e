/*
 * Feeds texts through one replacer object and checks both the replaced text and what the object
 * carries over to its next call. The helpers fill in two halves of the settings, namely what is to
 * be replaced and how the inserted pattern is made. The tests then call Replace on the same object
 * several times, because a counter or a column position moves on from call to call. The expected
 * lists therefore depend on the order of the lines, and a counter goes back to its start through
 * Reset or a new object.
 */
#include "rtl/strings/StringReplacer.h"

#include "rtl/strings/Unicode.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvane::rtl::strings {
namespace {

using enum TReplaceOperation;
using enum TInsertPatternOperation;
using enum TOccurrenceType;
using enum TRelativePosition;
using enum TSequenceRestartFlag;

using Lines = std::vector<String>;

void ReplaceOccurrences(TStringReplacer& replacer, String text, TOccurenceInfo ocr) {
    replacer.ReplaceInfo().SetReplaceOperation(reoReplaceOccurrences);
    replacer.ReplaceInfo().OccurrenceInfo().SetText(std::move(text));
    replacer.ReplaceInfo().OccurrenceInfo().SetOccurenceInfo(ocr);
}

void WithSequence(TStringReplacer& replacer, StringView start) {
    replacer.InsertPatternInfo().SetInsertPatternOperation(inpInsertSequence);
    replacer.InsertPatternInfo().SequenceInfo().NumberingInfo().SetStartValue(start);
}

void WithColumn(TStringReplacer& replacer, StringView lines, bool repeat) {
    replacer.InsertPatternInfo().SetInsertPatternOperation(inpInsertLinesAsColumn);
    replacer.InsertPatternInfo().LinesAsColumnInfo().SetText(lines);
    replacer.InsertPatternInfo().LinesAsColumnInfo().SetRepeatText(repeat);
}

/// Each line through the one engine, as line mode does.
Lines ReplaceLines(TStringReplacer& replacer, const Lines& lines) {
    // The replacer comes in by reference and serves all lines, so its counter or column position
    // carries over from one line to the next.
    Lines result;
    for (const String& line : lines)
        result.push_back(replacer.Replace(line));
    return result;
}

// A value is drawn per call with a match, not per occurrence: "x x x" becomes "3 3 3". The line
// "none" draws nothing, so the next "x" still gets 2.
TEST(StringReplacer, AllOccurrencesShareOneSequenceValuePerCall) {
    TStringReplacer replacer;
    ReplaceOccurrences(replacer, u"x", {octAll, 1});
    WithSequence(replacer, u"1");
    EXPECT_EQ(ReplaceLines(replacer, {u"x-x", u"none", u"x", u"x x x"}),
              (Lines{u"1-1", u"none", u"2", u"3 3 3"}));
}

// The first line already reads "1", so replacing it by 1 changes nothing and the value stays free.
// "a" then takes 1 and "b" takes 2.
TEST(StringReplacer, WholeTextReplacedByItselfUsesNoValue) {
    TStringReplacer replacer;
    replacer.ReplaceInfo().SetReplaceOperation(reoReplaceWholeText);
    WithSequence(replacer, u"1");
    EXPECT_EQ(ReplaceLines(replacer, {u"1", u"a", u"b"}), (Lines{u"1", u"1", u"2"}));
}

// CR LF is one break, so "a\r\nb\nc" receives the value 1 twice, not three times. The line without
// a break leaves 2 for "d\re".
TEST(StringReplacer, LineBreaksAreFoundOnlyWhenTheTextChanges) {
    TStringReplacer replacer;
    replacer.ReplaceInfo().SetReplaceOperation(reoReplaceLinebreaks);
    WithSequence(replacer, u"1");
    EXPECT_EQ(ReplaceLines(replacer, {u"a\r\nb\nc", u"none", u"d\re"}),
              (Lines{u"a1b1c", u"none", u"d2e"}));
}

// The column has two lines, and "y" uses neither. At the third match the column is used up:
// without repeating, the match is replaced by empty text; with repeating, it starts over at "p".
TEST(StringReplacer, ColumnLineUsedOnlyByLinesWithAMatch) {
    TStringReplacer once;
    ReplaceOccurrences(once, u"x", {octIndexFromStart, 1});
    WithColumn(once, u"p\r\nq", false);
    EXPECT_EQ(ReplaceLines(once, {u"x", u"y", u"x", u"x"}), (Lines{u"p", u"y", u"q", u""}));

    TStringReplacer repeating;
    ReplaceOccurrences(repeating, u"x", {octIndexFromStart, 1});
    WithColumn(repeating, u"p\r\nq", true);
    EXPECT_EQ(ReplaceLines(repeating, {u"x", u"y", u"x", u"x"}),
              (Lines{u"p", u"y", u"q", u"p"}));
}

TEST(StringReplacer, MissingPartDeletesWhatIsReplaced) {
    TStringReplacer replacer;
    ReplaceOccurrences(replacer, u"v", {octIndexFromStart, 1});
    TInsertPatternInfo& pattern = replacer.InsertPatternInfo();
    pattern.SetInsertPatternOperation(inpInsertPartText);
    pattern.PartTextInfo().SetRelativePos(repAfter);
    pattern.PartTextInfo().Data().SetSearchWord(u":");
    pattern.PartTextInfo().Data().SetOccurrenceInfo({octIndexFromStart, 1});
    // There is no ":" here, so the part is empty and "v" simply disappears. In the next text the
    // part after ":" is "ok", which takes the place of "v".
    EXPECT_EQ(replacer.Replace(u"v=1"), u"=1");
    EXPECT_EQ(replacer.Replace(u"v=1:ok"), u"ok=1:ok");
}

// The pattern is made from the text before any change.
TEST(StringReplacer, PatternComesFromTheUnchangedText) {
    TStringReplacer replacer;
    ReplaceOccurrences(replacer, u"a", {octAll, 1});
    TInsertPatternInfo& pattern = replacer.InsertPatternInfo();
    pattern.SetInsertPatternOperation(inpInsertPartRegex);
    pattern.RegExInfo().SetRegEx(u"a\\w");
    // The expression first matches "ab", and that one result replaces both "a"s: "ab" + "b", a
    // space, then "ab".
    EXPECT_EQ(replacer.Replace(u"ab a"), u"abb ab");
}

// Extension "csv" starts its own count at 1 and leaves the one for "txt" alone. "TXT" goes on with
// 2, so letter case does not separate counters.
TEST(StringReplacer, FolderAndExtensionChooseTheCounterButNotTheName) {
    TStringReplacer replacer;
    ReplaceOccurrences(replacer, u"x", {octAll, 1});
    WithSequence(replacer, u"1");
    replacer.InsertPatternInfo().SequenceInfo().SetSequenceRestart({srFileType, srName});
    EXPECT_EQ(replacer.Replace(u"x", u"f", u"txt"), u"1");
    EXPECT_EQ(replacer.Replace(u"x", u"f", u"csv"), u"1");
    EXPECT_EQ(replacer.Replace(u"x y", u"f", u"TXT"), u"2 y"); // another text, same counter
}

TEST(StringReplacer, ResetStartsTheSequenceAgain) {
    TStringReplacer replacer;
    ReplaceOccurrences(replacer, u"x", {octAll, 1});
    // The start value is given as text; the letters format set next makes "B" follow "A".
    WithSequence(replacer, u"A");
    replacer.InsertPatternInfo().SequenceInfo().SetSequenceFormat(TSequenceFormat::seqLetters);
    EXPECT_EQ(ReplaceLines(replacer, {u"x", u"x"}), (Lines{u"A", u"B"}));
    replacer.Reset();
    EXPECT_EQ(replacer.Replace(u"x"), u"A");
}

} // namespace
} // namespace morvane::rtl::strings
