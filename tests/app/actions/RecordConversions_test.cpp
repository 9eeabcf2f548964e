/*
 * Checks how the stored records of an action become the locator, sequence and column settings that
 * the text functions work with. Texts go through TRecordTexts, which carries the variables, the
 * line break kind, the editing type (a whole text or a text of lines) and a zero-based line index.
 * Breaks typed in a record are adapted first, and variable references are expanded after that. A
 * false result means that a reference has no value for the line; ConvertVariableText gives an
 * empty text and true instead. Neighbouring fields mostly get different values, so that a mixed-up
 * assignment shows.
 */
#include "app/actions/RecordConversions.h"

#include "rtl/strings/Unicode.h"

#include <gtest/gtest.h>

#include <limits>

namespace morvane::app::actions {
namespace {

using namespace rtl::strings;
using rtl::text::TLine;
using rtl::text::TWorkAreaRepetition;
using enum rtl::text::TEditingType;

// Gives every line a CR LF break, the last one included, so LinesOf({u"p", u"q"}) stands for the
// text "p\r\nq\r\n". Expected texts further down rely on that closing break.
TLines LinesOf(std::initializer_list<StringView> ATexts) {
    TLines lines;
    for (StringView text : ATexts)
        lines.AddLine(TLine::Create(text, TLineBreak::lbr1310));
    return lines;
}

TEST(RecordConversions, LineBreaksAdaptOnlyForWholeTexts) {
    struct TCase {
        TLineBreak Kind;
        TEditingType Target;
        const char16_t* Expected;
    };
    // The same input goes through each row: CR LF pairs with a reversed LF CR between them. For
    // lbr10 the pairs shrink to LF while the reversed pair survives, which gives "a\nb\n\rc\n".
    // lbrNone drops the pairs and so joins a and b. lbrAuto keeps CR LF, and so does a text of
    // lines for both kinds tried in the last two rows.
    const TCase cases[] = {
        {TLineBreak::lbr10, editText, u"a\nb\n\rc\n"},
        {TLineBreak::lbr13, editText, u"a\rb\n\rc\r"},
        {TLineBreak::lbr1310, editText, u"a\r\nb\n\rc\r\n"},
        {TLineBreak::lbrAuto, editText, u"a\r\nb\n\rc\r\n"},
        {TLineBreak::lbrNone, editText, u"ab\n\rc"},
        {TLineBreak::lbr10, editTextOfLines, u"a\r\nb\n\rc\r\n"},
        {TLineBreak::lbr13, editTextOfLines, u"a\r\nb\n\rc\r\n"},
    };
    // Only CR LF pairs are typed breaks; a lone LF or CR is left alone.
    for (const TCase& c : cases)
        EXPECT_EQ(AdaptLineBreaks(u"a\r\nb\n\rc\r\n", c.Kind, c.Target), c.Expected)
            << static_cast<int>(c.Kind) << " " << static_cast<int>(c.Target);
}

TEST(RecordConversions, TextOccurrenceAdaptsThenExpandsForTheLine) {
    TVariables variables;
    variables.SetVariableContent(0, LinesOf({u"p", u"q"}));
    TTextOcsData record;
    record.Text = u"{Variable1}\r\nx";
    record.IgnoreCase = false;
    record.WholeWords = true;
    record.Regex = true;
    record.OcrType = TOccurrenceType::octIndexFromEnd;
    record.OcrIndex = 3;

    TTextInfo info;
    // Adaptation turns "{Variable1}\r\nx" into "{Variable1}\nx"; then the reference is replaced by
    // "p\r\nq\r\n", which gives "p\r\nq\r\n\nx". Expanding first would have turned the variable's
    // own breaks into LF as well.
    EXPECT_TRUE(
        ConvertTextOccurrence(record, TRecordTexts(variables, TLineBreak::lbr10, editText), info));
    // The record's own break is adapted; the variable's content comes in as
    // it is, after the adaptation.
    EXPECT_EQ(info.Text(), u"p\r\nq\r\n\nx");
    EXPECT_FALSE(info.IgnoreCase());
    EXPECT_TRUE(info.WholeWords());
    EXPECT_TRUE(info.Regex());
    EXPECT_EQ(info.OccurenceInfo(), (TOccurenceInfo{TOccurrenceType::octIndexFromEnd, 3}));

    // In a text of lines the reference stands for a single line: index 1 is the second one, "q",
    // without its break. The record's own CR LF stays, because only whole texts are adapted.
    EXPECT_TRUE(ConvertTextOccurrence(
        record, TRecordTexts(variables, TLineBreak::lbr10, editTextOfLines, 1), info));
    EXPECT_EQ(info.Text(), u"q\r\nx");

    // Index 2 is past the two lines of the variable. The text is then the record's own with the
    // reference still in it, so a caller must look at the result before it searches for that text.
    EXPECT_FALSE(ConvertTextOccurrence(
        record, TRecordTexts(variables, TLineBreak::lbr10, editTextOfLines, 2), info));
    EXPECT_EQ(info.Text(), u"{Variable1}\r\nx");
}

TEST(RecordConversions, PartByTextFillsBothDelimitersAndNeedsBothInRange) {
    TVariables variables;
    // Variable1 has one value per line, while the plain text of Variable2 holds for line index 1
    // and 2 alike. That lets the last check fail through the second delimiter alone.
    variables.SetVariableContent(0, LinesOf({u"p", u"q"}));
    variables.SetVariableContent(1, u"only");
    TTextPartWordData record;
    record.SearchWord = u"[{Variable2}";
    record.IgnoreCase = false;
    record.WholeWords = true;
    record.OcrType = TOccurrenceType::octAll;
    record.OcrIndex = 4;
    record.SearchWord2 = u"{Variable1}]";
    // These flags are the opposite of the first delimiter's, counting the ones left at their
    // default of false. Swapped or doubly copied delimiters therefore fail the checks.
    record.IgnoreCase2 = true;
    record.Regex2 = true;
    record.OcrType2 = TOccurrenceType::octIndexFromEnd;
    record.OcrIndex2 = 2;
    record.RelativePos = TRelativePosition::repBetween;

    TPartTextInfo info;
    EXPECT_TRUE(ConvertPartByText(
        record, TRecordTexts(variables, TLineBreak::lbr1310, editTextOfLines, 1), info));
    EXPECT_EQ(info.RelativePos(), TRelativePosition::repBetween);
    EXPECT_EQ(info.Data().SearchWord(), u"[only");
    EXPECT_FALSE(info.Data().IgnoreCase());
    EXPECT_TRUE(info.Data().WholeWords());
    EXPECT_FALSE(info.Data().Regex());
    EXPECT_EQ(info.Data().OccurrenceInfo(), (TOccurenceInfo{TOccurrenceType::octAll, 4}));
    EXPECT_EQ(info.Data2().SearchWord(), u"q]");
    EXPECT_TRUE(info.Data2().IgnoreCase());
    EXPECT_FALSE(info.Data2().WholeWords());
    EXPECT_TRUE(info.Data2().Regex());
    EXPECT_EQ(info.Data2().OccurrenceInfo(), (TOccurenceInfo{TOccurrenceType::octIndexFromEnd, 2}));

    // The second delimiter has no value on line 2: the part is out of range
    // although the first one has.
    EXPECT_FALSE(ConvertPartByText(
        record, TRecordTexts(variables, TLineBreak::lbr1310, editTextOfLines, 2), info));
}

TEST(RecordConversions, RepetitionsOfParts) {
    struct TCase {
        TWorkAreaRepetition Repetition;
        std::int32_t Count;
        bool Repeat;
        std::int32_t Repetitions;
    };
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // For warXTimes the expected number is the count plus one: 2 gives 3, and 0 still gives 1.
    // With the largest count the addition would overflow a signed 32-bit integer, so the result
    // stays at kMax. warNone and warAll disregard the count of 5.
    const TCase cases[] = {
        {TWorkAreaRepetition::warNone, 5, false, 0},
        {TWorkAreaRepetition::warAll, 5, true, kMax},
        {TWorkAreaRepetition::warXTimes, 2, true, 3},
        {TWorkAreaRepetition::warXTimes, 0, true, 1},
        {TWorkAreaRepetition::warXTimes, kMax, true, kMax},
    };
    TVariables variables;
    for (const TCase& c : cases) {
        // Parts by text and parts by character type must follow the same repetition rule, so both
        // go through each row. Records and infos are new in each pass, and nothing carries over
        // from the row before.
        TTextPartWordData byText;
        byText.Repetition = c.Repetition;
        byText.RepetitionCount = c.Count;
        TPartTextInfo textInfo;
        ConvertPartByText(byText, TRecordTexts(variables, TLineBreak::lbr1310, editText), textInfo);
        EXPECT_EQ(textInfo.RepeatExecution(), c.Repeat);
        EXPECT_EQ(textInfo.Repetitions(), c.Repetitions);

        TTextPartTypeData byType;
        byType.Repetition = c.Repetition;
        byType.RepetitionCount = c.Count;
        rtl::strings::TPartTypeInfo typeInfo;
        ConvertPartByType(byType, typeInfo);
        EXPECT_EQ(typeInfo.RepeatExecution(), c.Repeat);
        EXPECT_EQ(typeInfo.Repetitions(), c.Repetitions);
    }
}

TEST(RecordConversions, TypesAndPositionsKeepEveryField) {
    TTextTypeData type;
    type.CharType = TCharType::chtUpper;
    type.OcrType = TOccurrenceType::octIndexFromEnd;
    type.OcrIndex = 2;
    TCharTypeInfo typeInfo;
    ConvertCharType(type, typeInfo);
    EXPECT_EQ(typeInfo.CharType(), TCharType::chtUpper);
    EXPECT_EQ(typeInfo.OccurrenceInfo(), (TOccurenceInfo{TOccurrenceType::octIndexFromEnd, 2}));

    // A part has two delimiters, and the type and occurrence of each get values of their own. A
    // converter that copied the first set twice would be noticed.
    TTextPartTypeData partType;
    partType.CharType = TCharType::chtSpace;
    partType.OcrType = TOccurrenceType::octAll;
    partType.OcrIndex = 3;
    partType.CharType2 = TCharType::chtPunct;
    partType.OcrType2 = TOccurrenceType::octIndexFromEnd;
    partType.OcrIndex2 = 4;
    partType.RelativePos = TRelativePosition::repFromTo;
    rtl::strings::TPartTypeInfo partTypeInfo;
    ConvertPartByType(partType, partTypeInfo);
    EXPECT_EQ(partTypeInfo.RelativePos(), TRelativePosition::repFromTo);
    EXPECT_EQ(partTypeInfo.CharType(), TCharType::chtSpace);
    EXPECT_EQ(partTypeInfo.OccurrenceInfo(), (TOccurenceInfo{TOccurrenceType::octAll, 3}));
    EXPECT_EQ(partTypeInfo.CharType2(), TCharType::chtPunct);
    EXPECT_EQ(partTypeInfo.OccurrenceInfo2(),
              (TOccurenceInfo{TOccurrenceType::octIndexFromEnd, 4}));

    // Start and end count from opposite sides. In "abcdefgh" the 2nd character from the end is g;
    // five characters from there would run past the end, so the part stops at "gh".
    TRelCharPosData positions;
    positions.StartPos = 2;
    positions.StartPosType = TOccurrenceType::octIndexFromEnd;
    positions.EndPos = 5;
    positions.EndPosType = TOccurrenceType::octIndexFromStart;
    positions.RelativePos = TRelativePosition::repBetween;
    TPositionsInfo positionsInfo;
    ConvertPositions(positions, positionsInfo);
    EXPECT_EQ(positionsInfo.StartInfo().Pos(), 2);
    EXPECT_EQ(positionsInfo.StartInfo().PosType(), TOccurrenceType::octIndexFromEnd);
    EXPECT_EQ(positionsInfo.EndInfo().Pos(), 5);
    EXPECT_EQ(positionsInfo.EndInfo().PosType(), TOccurrenceType::octIndexFromStart);
    EXPECT_EQ(positionsInfo.RelativePos(), TRelativePosition::repBetween);
    // Counted from the end, the 2nd character is the start; 5 characters long.
    EXPECT_EQ(positionsInfo.GetTextPart(u"abcdefgh"), u"gh");

    TSimplePosData position;
    position.Pos = 7;
    position.PosType = TOccurrenceType::octIndexFromEnd;
    TPosInfo positionInfo;
    ConvertPosition(position, positionInfo);
    EXPECT_EQ(positionInfo.Pos(), 7);
    EXPECT_EQ(positionInfo.PosType(), TOccurrenceType::octIndexFromEnd);
}

TEST(RecordConversions, SequenceStartsEveryCounterAgain) {
    TSequenceData record;
    record.StartValue = u"007";
    record.Increment = 5;
    record.Prefix = u"<";
    record.Suffix = u">";
    record.RestartFlags = TSequenceRestartFlags{TSequenceRestartFlag::srFolder};
    record.SequenceFormat = TSequenceFormat::seqNumber;

    TSequenceInfo info;
    // The info has already been used: it has another start value and its counter stands at 40.
    // ConvertSequence has to replace both, or the first text would not be "<007>".
    info.NumberingInfo().SetStartValue(u"1");
    info.SetCurrentIndex(u"", u"", u"", 40);
    ConvertSequence(record, info);
    EXPECT_EQ(info.GetSequenceText(u"", u"", u""), u"<007>");
    // One step adds the increment: 7 + 5 = 12, padded to the three digits of "007", hence "<012>".
    info.AdvanceSequence(u"", u"", u"");
    EXPECT_EQ(info.GetSequenceText(u"", u"", u""), u"<012>");
    EXPECT_EQ(info.SequenceRestart(), record.RestartFlags);

    // The counter has moved on by one step here, so "<AA>" shows that converting into the same
    // info again puts it back to the start once more.
    record.StartValue = u"AA";
    record.SequenceFormat = TSequenceFormat::seqLetters;
    ConvertSequence(record, info);
    EXPECT_EQ(info.GetSequenceText(u"", u"", u""), u"<AA>");
}

TEST(RecordConversions, ColumnListIsExpandedForTheLineAndKeepsItsPlace) {
    TVariables variables;
    variables.SetVariableContent(0, LinesOf({u"p", u"q"}));
    TLinesAsColumnData record;
    record.Prefix = u"(";
    record.Suffix = u")";
    record.RepeatText = true;
    record.Text = u"a{Variable1}\r\nb{Variable1}\r\n{Variable2}";

    TLinesAsColumnInfo info;
    // Each line of the record's text becomes one entry. Variable2 has no content, so its reference
    // stays in the list as it was written.
    ConvertLinesAsColumn(record, TRecordTexts(variables, TLineBreak::lbr10, editText, 1), info);
    // Always one line of the variable: the line's own, never its whole content.
    EXPECT_EQ(info.Lines(), (std::vector<String>{u"aq", u"bq", u"{Variable2}"}));
    EXPECT_TRUE(info.RepeatText());
    // Prefix and suffix are added when a line is fetched; the entries in Lines() do not contain
    // them.
    EXPECT_EQ(info.GetColumnLine(), u"(aq)");
    info.NextColumnLine();

    // NextColumnLine has moved on to the second entry. Had the conversion gone back to the first
    // one, the result would be "(ap)"; the place is kept while the content follows line index 0.
    ConvertLinesAsColumn(record, TRecordTexts(variables, TLineBreak::lbr10, editText, 0), info);
    EXPECT_EQ(info.GetColumnLine(), u"(bp)");
}

TEST(RecordConversions, VariableTextTakesTheLinesValueAsALiteral) {
    TVariables variables;
    variables.SetVariableContent(0, LinesOf({u"p", u"q"}));
    variables.SetVariableContent(1, u"{Variable3}");
    variables.SetVariableContent(2, u"z");
    TVariableData record;
    // Value is the zero-based number of the variable: 0 is the one that texts call {Variable1}.
    record.Value = 0;

    TTextInfo info;
    // Both flags start as the opposite of what is expected, so the converter has to set them
    // itself: letter case ignored, no regular expression, and the first occurrence from the start.
    info.SetIgnoreCase(false);
    info.SetRegex(true);
    EXPECT_TRUE(ConvertVariableText(
        record, TRecordTexts(variables, TLineBreak::lbr10, editTextOfLines, 1), info));
    EXPECT_EQ(info.Text(), u"q");
    EXPECT_TRUE(info.IgnoreCase());
    EXPECT_FALSE(info.Regex());
    EXPECT_EQ(info.OccurenceInfo(), (TOccurenceInfo{TOccurrenceType::octIndexFromStart, 1}));

    // No line 3: the empty text, still in range.
    EXPECT_TRUE(ConvertVariableText(
        record, TRecordTexts(variables, TLineBreak::lbr10, editTextOfLines, 2), info));
    // A {Variable1} reference inside a text record reports false for this same line index; a
    // variable used as the text itself does not.
    EXPECT_EQ(info.Text(), u"");

    // The whole content, with its breaks adapted to the text.
    EXPECT_TRUE(
        ConvertVariableText(record, TRecordTexts(variables, TLineBreak::lbr10, editText), info));
    // Here the value itself is adapted, from "p\r\nq\r\n" to "p\nq\n". Content that comes in
    // through a reference in a text record keeps its CR LF.
    EXPECT_EQ(info.Text(), u"p\nq\n");

    // References inside the value are expanded as well.
    record.Value = 1;
    EXPECT_TRUE(
        ConvertVariableText(record, TRecordTexts(variables, TLineBreak::lbr10, editText), info));
    EXPECT_EQ(info.Text(), u"z");

    // Nothing was set for this variable number. That counts as an empty text, not as out of range.
    record.Value = 5;
    EXPECT_TRUE(
        ConvertVariableText(record, TRecordTexts(variables, TLineBreak::lbr10, editText), info));
    EXPECT_EQ(info.Text(), u"");
}

TEST(RecordConversions, LocatorFilledIsChosenByTheRecordClass) {
    TVariables variables;
    const TRecordTexts texts(variables, TLineBreak::lbr1310, editText);
    TTextInfo text;
    TCharTypeInfo charType;
    TPartTextInfo partText;
    rtl::strings::TPartTypeInfo partType;
    TPositionsInfo positions;
    // All five locators are offered at once, so the class of the record alone decides which one is
    // filled. The members are pointers, and a null pointer stands for a locator the engine does
    // not have.
    const TLocatorTargets all{&text, &charType, &partText, &partType, &positions};

    TTextOcsData textRecord;
    textRecord.Text = u"t";
    TTextTypeData typeRecord;
    typeRecord.CharType = TCharType::chtAlpha;
    TTextPartWordData partRecord;
    partRecord.SearchWord = u"w";
    TTextPartTypeData partTypeRecord;
    partTypeRecord.CharType2 = TCharType::chtSpace;
    TRelCharPosData positionsRecord;
    positionsRecord.StartPos = 9;

    EXPECT_TRUE(FillLocator(textRecord, texts, all));
    EXPECT_TRUE(FillLocator(typeRecord, texts, all));
    EXPECT_TRUE(FillLocator(partRecord, texts, all));
    EXPECT_TRUE(FillLocator(partTypeRecord, texts, all));
    EXPECT_TRUE(FillLocator(positionsRecord, texts, all));
    EXPECT_EQ(text.Text(), u"t");
    EXPECT_EQ(charType.CharType(), TCharType::chtAlpha);
    EXPECT_EQ(partText.Data().SearchWord(), u"w");
    EXPECT_EQ(partType.CharType2(), TCharType::chtSpace);
    EXPECT_EQ(positions.StartInfo().Pos(), 9);

    // Records of other classes, and engines without a matching locator, fill
    // nothing and are not out of range.
    TTrimData trim;
    EXPECT_TRUE(FillLocator(trim, texts, all));
    textRecord.Text = u"{Variable1}";
    // The variable has no content, so converting this text would report false. Without a text
    // locator nothing is converted and the result stays true; the next call passes the same record
    // with a locator and gets false.
    EXPECT_TRUE(FillLocator(textRecord, texts, TLocatorTargets{}));
    EXPECT_FALSE(FillLocator(textRecord, texts, all));
}

} // namespace
} // namespace morvane::app::actions
