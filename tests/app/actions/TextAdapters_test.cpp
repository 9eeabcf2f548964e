/*
 * Checks the text operations one at a time: each test fills in one or two records, hands them with
 * a break kind, an edit target and the shared variables to an operation, and compares the edited
 * text with a literal. A left record says where to act, and a right record, where the operation
 * takes one, says what to put there or where to move it. Whole texts go through EditText as one
 * string, while line texts go through EditTextOfLines, where the position of a line decides which
 * line of a variable applies to it. Variables and counters outlast a single edit, so the order of
 * setting variables, creating operations and calling them is part of what the tests check.
 */
#include "app/actions/TextAdapters.h"

#include "rtl/strings/Unicode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace morvane::app::actions {
namespace {

using namespace rtl::strings;
using rtl::text::TLine;
using P = TOperationPartType;
using enum rtl::text::TEditingType;

// The part type is set on its own because it, and not the C++ type of the record, tells an
// operation how to read the record. Fields that a test leaves alone keep the defaults of T, and
// several expected results depend on those defaults.
template <class T> std::unique_ptr<T> Record(P APartType) {
    auto record = std::make_unique<T>();
    record->OpPartType = APartType;
    return record;
}

// By default every occurrence is meant. AOcrIndex matters for the indexed kinds and counts from 1,
// so octIndexFromStart without an index means the first match.
std::unique_ptr<TTextOcsData> TextRecord(P APartType, StringView AText,
                                         TOccurrenceType AOcrType = TOccurrenceType::octAll,
                                         std::int32_t AOcrIndex = 1) {
    auto record = Record<TTextOcsData>(APartType);
    record->Text = String(AText);
    record->OcrType = AOcrType;
    record->OcrIndex = AOcrIndex;
    return record;
}

// Each line carries a CR LF break, whatever break kind the operation under test is given. The
// break is kept beside the text, so TextsOf returns the bare line texts.
TLines LinesOf(std::initializer_list<StringView> ATexts) {
    TLines lines;
    for (StringView text : ATexts)
        lines.AddLine(TLine::Create(text, TLineBreak::lbr1310));
    return lines;
}

std::vector<String> TextsOf(const TLines& ALines) {
    std::vector<String> texts;
    for (std::int32_t i = 0; i < ALines.Count(); ++i)
        texts.emplace_back(ALines[i].Text());
    return texts;
}

// Builds fresh lines for each call but uses the caller's operation, so whatever the operation
// keeps between calls carries over. The false means the edit is not cancelled; the last test of
// this file passes true.
std::vector<String> Edit(rtl::text::IAmTextOperation& AOperation,
                         std::initializer_list<StringView> ATexts) {
    TLines lines = LinesOf(ATexts);
    AOperation.EditTextOfLines(lines, false);
    return TextsOf(lines);
}

using Texts = std::vector<String>;

class TextAdaptersTest : public ::testing::Test {
protected:
    // Passes on the fixture's own Variables, so a test may change them after creating the replacer
    // and see the effect in the next EditText. Both records are passed by address from the caller.
    TXTStringReplacer Replacer(const TSerData& ALeft, const TSerData& ARight,
                               TLineBreak ALineBreak = TLineBreak::lbr1310,
                               TEditingType ATarget = editText) {
        return TXTStringReplacer(&ALeft, &ARight, ALineBreak, ATarget, Variables);
    }

    TVariables Variables;
};

TEST_F(TextAdaptersTest, MultiLineSearchFollowsTheBreaksOfTheFile) {
    const auto search = TextRecord(P::optReplaceText, u"a\r\nb");
    const auto with = TextRecord(P::optReplaceTextWithText, u"X");
    // The CR LF in the search text stands for the break kind passed in. With lbr10 it matches a,
    // LF, b and leaves the CR LF pair alone, although the record asks for all occurrences.
    EXPECT_EQ(Replacer(*search, *with, TLineBreak::lbr10).EditText(u"a\nb a\r\nb"), u"X a\r\nb");
    EXPECT_EQ(Replacer(*search, *with, TLineBreak::lbr13).EditText(u"a\rb a\nb"), u"X a\nb");
    EXPECT_EQ(Replacer(*search, *with, TLineBreak::lbr1310).EditText(u"a\nb a\r\nb"), u"a\nb X");
    // The new text follows the file as well.
    const auto twoLines = TextRecord(P::optReplaceTextWithText, u"1\r\n2");
    EXPECT_EQ(Replacer(*search, *twoLines, TLineBreak::lbr10).EditText(u"a\nb"), u"1\n2");

    // Lines hold no breaks, so line-text editing finds nothing.
    const auto lineSearch = TextRecord(P::optReplaceLineText, u"a\r\nb");
    const auto lineWith = TextRecord(P::optReplaceLineTextWithText, u"X");
    // The same break kind that matched in the whole text is used here, so the only difference is
    // the target. Lines a and b are searched separately, and neither contains a break to match.
    TXTStringReplacer lineReplacer(lineSearch.get(), lineWith.get(), TLineBreak::lbr10,
                                   editTextOfLines, Variables);
    EXPECT_EQ(Edit(lineReplacer, {u"a", u"b"}), (Texts{u"a", u"b"}));
}

TEST_F(TextAdaptersTest, LineTextTakesTheVariablesLineAndSkipsLinesBeyondIt) {
    const auto search = TextRecord(P::optReplaceLineText, u"{Variable1}");
    const auto with = TextRecord(P::optReplaceLineTextWithText, u"x");
    TXTStringReplacer replacer(search.get(), with.get(), TLineBreak::lbr1310, editTextOfLines,
                               Variables);

    Variables.SetVariableContent(0, LinesOf({u"p", u"q"}));
    EXPECT_EQ(Edit(replacer, {u"pq", u"pq", u"pq", u"pq"}), (Texts{u"xq", u"px", u"pq", u"pq"}));

    // A variable of one line serves every line.
    Variables.SetVariableContent(0, u"p");
    EXPECT_EQ(Edit(replacer, {u"pq", u"pq", u"pq"}), (Texts{u"xq", u"xq", u"xq"}));

    // An empty variable has no line at all: every line is left alone, even
    // one holding the reference itself.
    Variables.Reset();
    EXPECT_EQ(Edit(replacer, {u"p{Variable1}"}), (Texts{u"p{Variable1}"}));
}

TEST_F(TextAdaptersTest, WholeTextStaysWhenAReferencedVariableHasNoValue) {
    const auto search = TextRecord(P::optReplaceText, u"{Variable1}");
    const auto with = TextRecord(P::optReplaceTextWithText, u"[{Variable2}]");
    // Neither variable is set yet. The reference in the text must not be matched literally, nor
    // may the search run with an empty string.
    EXPECT_EQ(Replacer(*search, *with).EditText(u"x{Variable1}"), u"x{Variable1}");

    // Values are read at the call, not at creation.
    TXTStringReplacer replacer = Replacer(*search, *with);
    // Slots count from 0 while the references count from 1, so slot 0 fills {Variable1} and slot 1
    // fills {Variable2}.
    Variables.SetVariableContent(0, u"x");
    EXPECT_EQ(replacer.EditText(u"x{Variable1}"), u"x{Variable1}"); // right side still empty
    Variables.SetVariableContent(1, u"b");
    // The search text is now x and the new text [b]. The {Variable1} in the edited text is plain
    // content: references are resolved in the records, not in the text being edited.
    EXPECT_EQ(replacer.EditText(u"x{Variable1}"), u"[b]{Variable1}");
}

TEST_F(TextAdaptersTest, ReplaceByVariableGivesEmptyTextBeyondItsLines) {
    Variables.SetVariableContent(0, LinesOf({u"A", u"B"}));
    const auto search = TextRecord(P::optReplaceLineText, u"o");
    auto with = Record<TVariableData>(P::optReplaceLineTextWithVariable);
    with->Value = 0;
    TXTStringReplacer replacer(search.get(), with.get(), TLineBreak::lbr1310, editTextOfLines,
                               Variables);
    // The third line has no variable line, yet its matches are still replaced, by nothing, so o3o
    // becomes 3. That differs from a reference inside a search or replacement text, where a
    // missing line leaves the text line alone.
    EXPECT_EQ(Edit(replacer, {u"o1o", u"o2", u"o3o"}), (Texts{u"A1A", u"B2", u"3"}));
}

TEST_F(TextAdaptersTest, ReplaceUsesTheRightSidesKind) {
    // A plain TSerData is enough here, since the part type alone names the target. CR LF counts as
    // one break and a lone CR as another, and each becomes two LF because Count is 2. The lbr1310
    // passed by Replacer does not limit which breaks are found.
    const auto lineBreaks = Record<TSerData>(P::optReplaceTextLineBreaks);
    auto withBreak = Record<TLineBreakData>(P::optReplaceTextWithLineBreak);
    withBreak->LineBreak = TLineBreak::lbr10;
    withBreak->Count = 2;
    EXPECT_EQ(Replacer(*lineBreaks, *withBreak).EditText(u"a\r\nb\rc"), u"a\n\nb\n\nc");

    auto digits = Record<TTextTypeData>(P::optReplaceTextType);
    digits->OcrType = TOccurrenceType::octAll;
    auto byPart = Record<TTextPartWordData>(P::optReplaceTextWithPartByText);
    // The new text is cut out of the edited text itself: the part after = in k1=v is v, and it
    // takes the place of the digit, giving kv=v.
    byPart->SearchWord = u"=";
    byPart->RelativePos = TRelativePosition::repAfter;
    EXPECT_EQ(Replacer(*digits, *byPart).EditText(u"k1=v"), u"kv=v");

    const auto whole = Record<TSerData>(P::optReplaceTextWholeText);
    auto positions = Record<TRelCharPosData>(P::optReplaceTextWithPartByPos);
    // EndPos is not a position counted from the start, as that would give bc. The expected bcd is
    // three characters beginning at position 2, which is also what an end counted from the back
    // would give.
    positions->StartPos = 2;
    positions->EndPos = 3;
    positions->RelativePos = TRelativePosition::repBetween;
    EXPECT_EQ(Replacer(*whole, *positions).EditText(u"abcdef"), u"bcd");
}

TEST_F(TextAdaptersTest, UnknownPartTypesLeaveTheTextAlone) {
    const auto search = TextRecord(P::optReplaceText, u"a");
    // The record has the C++ type a replacement text would have, but its part type belongs to an
    // insert. The replacer has to go by the part type and do nothing, just as it does for null
    // records.
    const auto wrongSide = TextRecord(P::optInsertTextOnPos, u"x");
    EXPECT_EQ(Replacer(*search, *wrongSide).EditText(u"abc"), u"abc");
    TXTStringReplacer noRecords(nullptr, nullptr, TLineBreak::lbr1310, editText, Variables);
    EXPECT_EQ(noRecords.EditText(u"abc"), u"abc");
}

TEST_F(TextAdaptersTest, NumberingRunsOnFromLineToLineAndStartsAgainPerText) {
    auto place = Record<TSimplePosData>(P::optInsertLineTextOnPos);
    // Positions count from 1, so position 1 puts the number in front of the first character.
    place->Pos = 1;
    auto numbering = Record<TSequenceData>(P::optInsertLineTextSequenceOrdered);
    numbering->StartValue = u"001";
    // A restart by name would give every line text a counter of its own.
    numbering->RestartFlags = TSequenceRestartFlags{TSequenceRestartFlag::srName};

    TXTStringInserter first(place.get(), numbering.get(), TLineBreak::lbr1310, editTextOfLines,
                            Variables);
    EXPECT_EQ(Edit(first, {u"a", u"b", u"c"}), (Texts{u"001a", u"002b", u"003c"}));
    // The counter belongs to the inserter object, so a new object with the same records begins at
    // 001 again. The leading zeros of StartValue set the width: 002 follows 001.
    TXTStringInserter next(place.get(), numbering.get(), TLineBreak::lbr1310, editTextOfLines,
                           Variables);
    EXPECT_EQ(Edit(next, {u"d", u"e"}), (Texts{u"001d", u"002e"}));
}

TEST_F(TextAdaptersTest, RandomNumberingGivesEveryNumberExactlyOnce) {
    auto place = Record<TSimplePosData>(P::optInsertLineTextOnPos);
    place->Pos = 1;
    auto numbering = Record<TSequenceData>(P::optInsertLineTextSequenceRandom);
    numbering->SequenceType = TSequenceType::sqtRandom;
    numbering->StartValue = u"10";
    numbering->Suffix = u":";
    TXTStringInserter inserter(place.get(), numbering.get(), TLineBreak::lbr1310, editTextOfLines,
                               Variables);

    TLines lines;
    // Thirty lines starting at 10 use exactly the numbers 10 to 39.
    for (int i = 0; i < 30; ++i)
        lines.AddLine(TLine::Create(u"line", TLineBreak::lbr1310));
    inserter.EditTextOfLines(lines, false);
    Texts numbers = TextsOf(lines);
    // The order of the numbers is random, so only the set can be compared. All numbers have two
    // digits, which makes the string order equal to the numeric order in which the expected list
    // is built.
    std::sort(numbers.begin(), numbers.end());
    Texts expected;
    for (int i = 10; i < 40; ++i)
        expected.push_back(FromAscii(std::to_string(i)) + u":line");
    EXPECT_EQ(numbers, expected);
}

// The value is drawn once per line and used for all its matches, so #-# becomes 1-1 and not 1-2.
TEST_F(TextAdaptersTest, NumberingReplacesEveryMatchOfALineWithOneValue) {
    const auto search = TextRecord(P::optReplaceLineText, u"#");
    auto numbering = Record<TSequenceData>(P::optReplaceLineTextWithSequenceOrdered);
    numbering->StartValue = u"1";
    TXTStringReplacer replacer(search.get(), numbering.get(), TLineBreak::lbr1310, editTextOfLines,
                               Variables);
    // A line without a match uses up no number.
    EXPECT_EQ(Edit(replacer, {u"#-#", u"none", u"#"}), (Texts{u"1-1", u"none", u"2"}));
}

TEST_F(TextAdaptersTest, InsertBeforeAllOrOneOccurrence) {
    // RelativePos keeps its default, which the first two results show to mean before the match.
    auto place = Record<TTextPartWordData>(P::optInsertTextOnBeforeOrAfterText);
    place->SearchWord = u"-";
    place->OcrType = TOccurrenceType::octAll;
    const auto text = TextRecord(P::optInsertText, u"+");
    TXTStringInserter all(place.get(), text.get(), TLineBreak::lbr1310, editText, Variables);
    EXPECT_EQ(all.EditText(u"a-b-c"), u"a+-b+-c");

    place->OcrType = TOccurrenceType::octIndexFromStart;
    // The index counts matches from 1, so only the second hyphen of a-b-c gets the plus sign.
    place->OcrIndex = 2;
    TXTStringInserter second(place.get(), text.get(), TLineBreak::lbr1310, editText, Variables);
    EXPECT_EQ(second.EditText(u"a-b-c"), u"a-b+-c");

    // Still the second hyphen, as OcrIndex stays 2; only the side changes, from b+-c to b-+c.
    place->RelativePos = TRelativePosition::repAfter;
    TXTStringInserter after(place.get(), text.get(), TLineBreak::lbr1310, editText, Variables);
    EXPECT_EQ(after.EditText(u"a-b-c"), u"a-b-+c");
}

TEST_F(TextAdaptersTest, InsertAtPositionsCharactersAndTypes) {
    const auto text = TextRecord(P::optInsertText, u"|");
    auto fromEnd = Record<TSimplePosData>(P::optInsertTextOnPos);
    fromEnd->Pos = 1;
    // Counted from the end, position 1 lies behind the last character, not in front of it.
    fromEnd->PosType = TOccurrenceType::octIndexFromEnd;
    EXPECT_EQ(TXTStringInserter(fromEnd.get(), text.get(), TLineBreak::lbr1310, editText, Variables)
                  .EditText(u"abc"),
              u"abc|");

    auto chars = Record<TTextPartWordData>(P::optInsertTextOnBeforeOrAfterChars);
    // For this part type the word is a set of characters. Both a and b are surrounded on their
    // own, which leaves two bars between them; taken as a word, ab would give x|ab|y.
    chars->SearchWord = u"ab";
    chars->RelativePos = TRelativePosition::repSurround;
    EXPECT_EQ(TXTStringInserter(chars.get(), text.get(), TLineBreak::lbr1310, editText, Variables)
                  .EditText(u"xaby"),
              u"x|a||b|y");

    // CharType is left at its default, which picks the digits here and not the letters.
    auto digit = Record<TTextPartTypeData>(P::optInsertTextOnBeforeOrAfterType);
    digit->OcrType = TOccurrenceType::octAll;
    digit->RelativePos = TRelativePosition::repAfter;
    EXPECT_EQ(TXTStringInserter(digit.get(), text.get(), TLineBreak::lbr1310, editText, Variables)
                  .EditText(u"a1b2"),
              u"a1|b2|");
}

TEST_F(TextAdaptersTest, ColumnListGivesOneLinePerEditedLine) {
    auto place = Record<TSimplePosData>(P::optInsertLineTextOnPos);
    place->Pos = 1;
    auto list = Record<TLinesAsColumnData>(P::optInsertLineTextList);
    list->Text = u"x\r\n{Variable1}";
    list->Suffix = u" ";
    Variables.SetVariableContent(0, LinesOf({u"p", u"q", u"r"}));
    TXTStringInserter inserter(place.get(), list.get(), TLineBreak::lbr1310, editTextOfLines,
                               Variables);
    // The second list line takes the variable's line of the text line it
    // lands on; the list runs out after two lines.
    EXPECT_EQ(Edit(inserter, {u"a", u"b", u"c"}), (Texts{u"x a", u"q b", u"c"}));
}

TEST_F(TextAdaptersTest, MoveAndSwap) {
    const auto piece = TextRecord(P::optMoveText, u"x", TOccurrenceType::octIndexFromStart);
    auto toStart = Record<TSimplePosData>(P::optMoveTextToPos);
    toStart->Pos = 1;
    EXPECT_EQ(TXTStringMover(piece.get(), toStart.get(), TLineBreak::lbr1310, editText, Variables)
                  .EditText(u"abx"),
              u"xab");

    // Moves the piece one character to the left from where it was found.
    auto shift = Record<TShiftData>(P::optMoveLineTextToLeftOrRight);
    shift->Value = 1;
    shift->MoveToType = TMoveToOperation::mtoMoveToLeft;
    const auto linePiece =
        TextRecord(P::optMoveLineText, u"{Variable1}", TOccurrenceType::octIndexFromStart);
    Variables.SetVariableContent(0, LinesOf({u"b", u"c"}));
    TXTStringMover mover(linePiece.get(), shift.get(), TLineBreak::lbr1310, editTextOfLines,
                         Variables);
    EXPECT_EQ(Edit(mover, {u"abc", u"abc", u"abc"}), (Texts{u"bac", u"acb", u"abc"}));

    auto behind = Record<TTextPartWordData>(P::optMoveTextToBeforeOrAfterText);
    behind->SearchWord = u"c";
    behind->RelativePos = TRelativePosition::repAfter;
    const auto a = TextRecord(P::optMoveText, u"a", TOccurrenceType::octIndexFromStart);
    // The piece is taken out and put behind the c that was there: abcd loses its a and becomes
    // bcad.
    EXPECT_EQ(TXTStringMover(a.get(), behind.get(), TLineBreak::lbr1310, editText, Variables)
                  .EditText(u"abcd"),
              u"bcad");

    const auto first = TextRecord(P::optSwapText, u"a", TOccurrenceType::octIndexFromStart);
    auto second = Record<TTextTypeData>(P::optSwapWithTextCharType);
    // The two pieces differ in kind, a literal and a character type, and trade places while the
    // hyphens between and after them stay put.
    EXPECT_EQ(TXTStringSwapper(first.get(), second.get(), TLineBreak::lbr1310, editText, Variables)
                  .EditText(u"a-7-"),
              u"7-a-");
}

TEST_F(TextAdaptersTest, DeleteByKind) {
    struct TCase {
        // A shared_ptr to the base lets one table hold records of different types, and each keeps
        // the deleter of the type it was created with.
        std::shared_ptr<TSerData> Record;
        const char16_t* Text;
        const char16_t* Expected;
    };
    auto trim = std::shared_ptr<TTrimData>(Record<TTrimData>(P::optRemoveTextSpaces));
    trim->TrimType = TTrimType::trtEnd;
    auto trailing =
        std::shared_ptr<TLineBreakData>(Record<TLineBreakData>(P::optRemoveTextLineBreaks));
    trailing->DeleteOperation = TDeleteOperation::deoDeleteTrailingLineBreak;
    // Differs from the trailing record only in leaving DeleteOperation at its default, which
    // removes every break and not just the last.
    auto all = std::shared_ptr<TLineBreakData>(Record<TLineBreakData>(P::optRemoveTextLineBreaks));
    auto part =
        std::shared_ptr<TTextPartWordData>(Record<TTextPartWordData>(P::optRemoveTextPartByText));
    part->SearchWord = u"#";
    part->RelativePos = TRelativePosition::repFrom;
    // All cases run with lbr10, so the CR LF in the first search text matches a bare LF and both
    // copies of LF b go. With repFrom the search word is deleted along with what follows it, and
    // the blank before # stays.
    const TCase cases[] = {
        {std::shared_ptr<TSerData>(TextRecord(P::optRemoveText, u"\r\nb")), u"a\nb\nb", u"a"},
        {trim, u" a \t", u" a"},
        {trailing, u"a\nb\n", u"a\nb"},
        {all, u"a\nb\n", u"ab"},
        {part, u"code # note", u"code "},
        {std::shared_ptr<TSerData>(Record<TSerData>(P::optRemoveTextWholeText)), u"abc", u""},
    };
    for (const TCase& c : cases) {
        TXTStringDeleter deleter(c.Record.get(), TLineBreak::lbr10, editText, Variables);
        EXPECT_EQ(deleter.EditText(c.Text), c.Expected) << ToUtf8(c.Text);
    }
}

TEST_F(TextAdaptersTest, ExtractAndChangeOfCase) {
    auto digits = Record<TTextTypeData>(P::optExtractLineTextCharType);
    digits->CharType = TCharType::chtDigitGroup;
    TXTStringExtractor extractor(digits.get(), TLineBreak::lbr1310, editTextOfLines, Variables);
    // The digit group comes out as one piece, 12. A line without digits becomes empty but is not
    // dropped, so the number of lines stays the same.
    EXPECT_EQ(Edit(extractor, {u"a12b", u"none"}), (Texts{u"12", u""}));

    auto notation = Record<TNotationData>(P::optChangeTextCaseBySpecification);
    notation->CaseType = TCaseType::catUpperCase;
    notation->Operation = TNotationOperation::nooUpAll;
    // The trailing 2 picks the second b, so only the later half of abcabc changes.
    const auto word =
        TextRecord(P::optChangeCaseOfText, u"b", TOccurrenceType::octIndexFromStart, 2);
    EXPECT_EQ(TXTStringNotationChanger(word.get(), notation.get(), TLineBreak::lbr1310, editText,
                                       Variables)
                  .EditText(u"abcabc"),
              u"abcaBc");

    auto regex = TextRecord(P::optChangeCaseOfText, u"[a-b]+", TOccurrenceType::octAll);
    // As a pattern, [a-b]+ matches ab and ba whole. Without this flag the brackets would have to
    // stand in the text literally.
    regex->Regex = true;
    EXPECT_EQ(TXTStringNotationChanger(regex.get(), notation.get(), TLineBreak::lbr1310, editText,
                                       Variables)
                  .EditText(u"ab-c-ba"),
              u"AB-c-BA");
}

TEST_F(TextAdaptersTest, SavedLineTextsKeepOneLinePerTextLine) {
    auto digits = Record<TTextTypeData>(P::optSaveLineTextCharType);
    digits->CharType = TCharType::chtDigitGroup;
    auto target = Record<TVariableData>(P::optSaveToVariable);
    target->Value = 1;
    target->Name = u"Nummer";
    TXTStringToVariable save(digits.get(), target.get(), TLineBreak::lbr1310, editTextOfLines,
                             Variables);
    // Checked before any edit has run: creating the operation is what names the variable.
    EXPECT_EQ(Variables.GetName(1), u"Nummer");

    TLines lines = LinesOf({u"a1", u"b", u"c22"});
    save.EditTextOfLines(lines, false);
    EXPECT_EQ(TextsOf(lines), (Texts{u"a1", u"b", u"c22"}));
    EXPECT_EQ(TextsOf(Variables.GetLines(1)), (Texts{u"1", u"", u"22"}));
}

TEST_F(TextAdaptersTest, SavedWholeTextIsOneLine) {
    const auto whole = Record<TSerData>(P::optSaveTextWholeText);
    auto target = Record<TVariableData>(P::optSaveToVariable);
    target->Value = 0;
    Variables.SetName(0, u"old");
    TXTStringToVariable save(whole.get(), target.get(), TLineBreak::lbr1310, editText, Variables);
    EXPECT_EQ(save.EditText(u"x\r\ny"), u"x\r\ny");
    // The saved text contains a break but must not be split at it, since a variable of one line
    // serves every line of a later edit. ASSERT stops the test before an empty list could be
    // indexed.
    ASSERT_EQ(Variables.GetLines(0).Count(), 1);
    EXPECT_EQ(Variables.GetLines(0)[0].Text(), u"x\r\ny");
    EXPECT_EQ(Variables.GetName(0), u""); // an empty name removes the old one
}

TEST_F(TextAdaptersTest, LineBreakPositionsFollowTheRecord) {
    auto record = Record<TLinebreakAdjustmentData>(P::optTextAdjustLbPosBeforeAfter);
    // No two of the words fit into three characters, so each blank turns into a break. The
    // adjuster gets no break kind, and the expected breaks are CR LF.
    record->MaxChars = 3;
    TXTStringLbPosAdjuster adjuster(record.get());
    EXPECT_EQ(adjuster.EditText(u"aa bb cc"), u"aa\r\nbb\r\ncc");

    // MaxChars is still 3 and a;b is no longer than that, so the break comes from the delimiter.
    // It is placed before the semicolon, which stays in the text.
    record->Operation = TLineBreakOperation::lboBeforeOccurrence;
    record->DelimitingText = u";";
    TXTStringLbPosAdjuster byDelimiter(record.get());
    EXPECT_EQ(byDelimiter.EditText(u"a;b"), u"a\r\n;b");
}

TEST_F(TextAdaptersTest, CancelledLinesStayUnedited) {
    const auto search = TextRecord(P::optReplaceLineText, u"a");
    const auto with = TextRecord(P::optReplaceLineTextWithText, u"b");
    TXTStringReplacer replacer(search.get(), with.get(), TLineBreak::lbr1310, editTextOfLines,
                               Variables);
    TLines lines = LinesOf({u"a"});
    // The flag is already set when the call begins, so even the first line, which does contain a
    // match, must come back unchanged.
    replacer.EditTextOfLines(lines, true);
    EXPECT_EQ(TextsOf(lines), (Texts{u"a"}));
}

} // namespace
} // namespace morvane::app::actions
