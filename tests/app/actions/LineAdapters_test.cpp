/*
 * Checks how the records of a line action become an edit of a list of lines. Small builders make
 * the records, a TCase pairs them with an input and the expected text, and RunTable sends each
 * case through Run, which puts the records into an action, asks TOpHelper for a line operation and
 * applies it to a TLines. The fixture's Variables are shared by the cases of a test and must be
 * filled before Run, since the records are read when the operation is made. A second fixture sends
 * whole action lists through TProcessor, where each action works on the result of the one before.
 */
#include "app/actions/LineAdapters.h"

#include "app/actions/OpHelper.h"
#include "app/actions/Processor.h"
#include "rtl/strings/Unicode.h"
#include "support/Records.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace morvane::app::actions {
namespace {

using enum TOperationPartType;
using rtl::strings::TOccurrenceType;
using rtl::strings::TRelativePosition;
using rtl::text::TWorkAreaRestriction;

using morvane::testing::Record;

// For part types that need no settings, such as "all lines" or "duplicates": the part type alone
// tells the adapter what to do.
IAmSerializable Plain(TOperationPartType APartType) {
    return CreateSerData(APartType);
}

// APos counts from 1 in both directions. On the lines a b c d, 1 from the start is a, and 1 with
// octIndexFromEnd is d.
IAmSerializable LineNo(TOperationPartType APartType, std::int32_t APos,
                       TOccurrenceType AType = TOccurrenceType::octIndexFromStart) {
    return Record<TSimplePosData>(APartType, [&](TSimplePosData& r) {
        r.Pos = APos;
        r.PosType = AType;
    });
}

/// "the first X lines" (repUntil) or "the last X lines" (repFrom).
IAmSerializable Lines(TOperationPartType APartType, TRelativePosition AWhich, std::int32_t ACount) {
    return Record<TRelCharPosData>(APartType, [&](TRelCharPosData& r) {
        r.RelativePos = AWhich;
        // StartPos holds a number of lines here, not a position. With repFrom and 2 the lines a b
        // c d give c and d, not b to d.
        r.StartPos = ACount;
    });
}

/// The lines from the first one containing AFrom to the next one containing ATo.
IAmSerializable Area(TOperationPartType APartType, const char16_t* AFrom, const char16_t* ATo) {
    // Both end lines belong to the area: b to c on a b c d selects b and c. The end may also be
    // found on the start line itself, so a to a selects just that one line.
    return Record<TAreaFilterData>(APartType, [&](TAreaFilterData& r) {
        r.StartInfo.Restriction = TWorkAreaRestriction::warLineContains;
        r.StartInfo.Value = AFrom;
        r.EndInfo.Restriction = TWorkAreaRestriction::warLineContains;
        r.EndInfo.Value = ATo;
    });
}

/// The lines containing AText (all of them, or the AIndex-th).
IAmSerializable Filter(TOperationPartType APartType, const char16_t* AText,
                       TOccurrenceType AType = TOccurrenceType::octAll, std::int32_t AIndex = 1) {
    // AText may hold several texts, one per line, and a line passes if it contains one of them:
    // "b\r\nd" selects b and d. AIndex counts among the matching lines and matters when AType asks
    // for a single occurrence; with octAll its default of 1 does not limit the selection.
    return Record<TLineFilterData>(APartType, [&](TLineFilterData& r) {
        rtl::text::TFilterItem item;
        item.CompareType = rtl::files::TCompareType::cmpContainsStr;
        item.Value = AText;
        // A new item looks for whole words. That has to be off here, or the text x would not be
        // found in the line x1.
        item.SetWholeWordsOnly(false);
        r.FilterItems().push_back(item);
        r.OcrType = AType;
        r.OcrIndex = AIndex;
    });
}

/// The same filter as a profile holds it: only its stored form, not decoded yet.
IAmSerializable StoredFilter(TOperationPartType APartType, const char16_t* AText) {
    // The cast relies on Filter making a TLineFilterData; a static cast does not check this at run
    // time.
    auto decoded = std::static_pointer_cast<TLineFilterData>(Filter(APartType, AText));
    decoded->EncodeValues();
    // The new record receives nothing but the string written by EncodeValues. Its item list is not
    // filled here, so a case with this record passes only if the items are decoded on the way to
    // the filter.
    return Record<TLineFilterData>(APartType,
                                   [&](TLineFilterData& r) { r.SetValues(decoded->Values()); });
}

// AText may contain line breaks, which make several lines, and placeholders such as {Variable1},
// which are replaced by the content of that variable.
IAmSerializable Text(TOperationPartType APartType, const char16_t* AText) {
    return Record<TTextOcsData>(APartType, [&](TTextOcsData& r) { r.Text = AText; });
}

// ASlot counts from 0 while the placeholders count from 1: slot 0 is the variable that a text
// calls {Variable1}.
IAmSerializable Variable(TOperationPartType APartType, std::int32_t ASlot,
                         const char16_t* AName = u"") {
    return Record<TVariableData>(APartType, [&](TVariableData& r) {
        r.Value = ASlot;
        r.Name = AName;
    });
}

IAmSerializable Shift(std::int32_t AValue, rtl::strings::TMoveToOperation ADirection) {
    return Record<TShiftData>(optMoveLinesToUpDown, [&](TShiftData& r) {
        r.Value = AValue;
        r.MoveToType = ADirection;
    });
}

// One row of a test table. The records are held as functions, so they are made when the row runs
// and not while the table is being built.
struct TCase {
    const char* Name;
    TOperationType OpType;
    std::function<IAmSerializable()> Left;
    // May be empty: the action then has no right record, as in deletions and extractions, which
    // are described by the left one alone.
    std::function<IAmSerializable()> Right;
    const char16_t* Input;
    const char16_t* Expected;
};

// Makes line breaks visible, so that a failed comparison shows where they differ instead of
// printing broken lines.
std::string ShowText(const String& AText) {
    std::string shown;
    // Going through the UTF-8 form byte by byte is enough, since the bytes of a multi-byte
    // character are never equal to a carriage return or line feed.
    for (char c : rtl::strings::ToUtf8(AText))
        shown += c == '\r'   ? std::string("\\r")
                 : c == '\n' ? std::string("\\n")
                             : std::string(1, c);
    return shown;
}

/// Runs an action of the case through the operation helper on a line list,
/// as the processor does with a line action.
class LineAdapterTest : public ::testing::Test {
protected:
    // Returns the edited text. A missing operation is reported as a failure and gives an empty
    // text, so the caller's comparison can still go on to the next case.
    String Run(const TCase& ACase) {
        auto action = TSerInfo::Create(ACase.OpType);
        // An empty std::function throws when it is called, so both sides are tested first and an
        // absent builder becomes a null record.
        action->FFrameLeft = ACase.Left ? ACase.Left() : nullptr;
        action->FFrameRight = ACase.Right ? ACase.Right() : nullptr;
        TOpHelper helper(Item, Variables);
        const auto operation = helper.GetLineOperation(*action);
        TLines lines{StringView(ACase.Input)};
        if (!operation) {
            // The fatal ASSERT macros of GoogleTest work only in functions that return void, so
            // the failure is added by hand and the function left with a return.
            ADD_FAILURE() << "no line operation";
            return {};
        }
        operation->EditLines(lines);
        return lines.ToString();
    }
    // Uses EXPECT, so one failing row does not hide the rows after it; the row's name identifies
    // it in the output. Rows run in order and share Variables.
    void RunTable(std::span<const TCase> ACases) {
        for (const TCase& c : ACases)
            EXPECT_EQ(ShowText(Run(c)), ShowText(c.Expected)) << c.Name;
    }

    // Stays as constructed; the line operations tested here take their input from the records, the
    // variables and the line list.
    sources::TSourceInfo Item;
    // GoogleTest makes a new fixture object for each test, so content set here does not reach
    // another test.
    TVariables Variables;
};

// Four lines of one letter each, with a break after the last one. The letters show in a result
// which line went where, and the final break shows whether the line ending survives an edit.
constexpr const char16_t* kAbcd = u"a\r\nb\r\nc\r\nd\r\n";

TEST_F(LineAdapterTest, ReplacerTakesTheLinesOfTheLeftRecordAndTheReplacementOfTheRight) {
    // Two lines without a final break. Inside "<{Variable1}>" they give "<p" and "q>": the break
    // in the content splits the text around the placeholder into two lines.
    Variables.SetVariableContent(0, TLines(u"p\r\nq"));
    Variables.SetVariableContent(1, StringView(u"v"));
    const TCase cases[] = {
        {"line 2 by a new text of two lines", TOperationType::otLinesReplace,
         [] { return LineNo(optReplaceLinesLineByNumber, 2); },
         [] { return Text(optReplaceLinesWithNewLines, u"x\r\ny"); }, kAbcd,
         u"a\r\nx\r\ny\r\nc\r\nd\r\n"},
        {"first two lines by a copy of the last line", TOperationType::otLinesReplace,
         [] { return Lines(optReplaceLinesRangeByNumbers, TRelativePosition::repUntil, 2); },
         [] {
             // The last line, d, is copied and not moved: a and b give way to one d while the old
             // one stays, which makes d c d.
             return LineNo(optReplaceLinesWithLineByNumber, 1, TOccurrenceType::octIndexFromEnd);
         },
         kAbcd, u"d\r\nc\r\nd\r\n"},
        {"range b..c by text", TOperationType::otLinesReplace,
         [] { return Area(optReplaceLinesRangeByText, u"b", u"c"); },
         [] { return Text(optReplaceLinesWithNewLines, u"z"); }, kAbcd, u"a\r\nz\r\nd\r\n"},
        {"each filtered line by the lines of variable 2", TOperationType::otLinesReplace,
         [] { return Filter(optReplaceLinesByFilter, u"b\r\nd"); },
         [] { return Variable(optReplaceLinesWithVariable, 1); }, kAbcd, u"a\r\nv\r\nc\r\nv\r\n"},
        {"all lines by the whole content of variable 1", TOperationType::otLinesReplace,
         [] { return Plain(optReplaceLinesAllLines); },
         [] { return Text(optReplaceLinesWithNewLines, u"<{Variable1}>"); }, kAbcd,
         u"<p\r\nq>\r\n"},
        {"lines 3 and 4 by a copy of the range a..b", TOperationType::otLinesReplace,
         [] { return Lines(optReplaceLinesRangeByNumbers, TRelativePosition::repFrom, 2); },
         [] { return Area(optReplaceLinesWithRangeByText, u"a", u"b"); }, kAbcd,
         u"a\r\nb\r\na\r\nb\r\n"},
        {"no right record leaves the lines", TOperationType::otLinesReplace,
         [] { return LineNo(optReplaceLinesLineByNumber, 2); }, nullptr, kAbcd, kAbcd},
    };
    // The last row needs more than an unchanged text: Run fails on a null operation, so a missing
    // right record must still give an operation, one that edits nothing.
    RunTable(cases);
}

TEST_F(LineAdapterTest, InserterPutsTheRightRecordsLinesWhereTheLeftRecordSays) {
    // Two lines again, which arrive as v1 and v2 when inserted as lines, but as "[v1" and "v2]"
    // when the placeholder stands between brackets in a new text.
    Variables.SetVariableContent(0, TLines(u"v1\r\nv2"));
    const TCase cases[] = {
        {"new line at line 1", TOperationType::otLinesInsert,
         [] { return LineNo(optInsertLinesOnPos, 1); },
         [] { return Text(optInsertLinesNewLines, u"n"); }, kAbcd, u"n\r\na\r\nb\r\nc\r\nd\r\n"},
        {"variable lines after the line with b", TOperationType::otLinesInsert,
         [] { return Filter(optInsertLinesOnAfterFilteredLine, u"b"); },
         [] { return Variable(optInsertLinesFromVariable, 0); }, kAbcd,
         u"a\r\nb\r\nv1\r\nv2\r\nc\r\nd\r\n"},
        {"copy of line 1 before the line with c", TOperationType::otLinesInsert,
         [] { return Filter(optInsertLinesOnBeforeFilteredLine, u"c"); },
         [] { return LineNo(optInsertLinesLineByNumber, 1); }, kAbcd, u"a\r\nb\r\na\r\nc\r\nd\r\n"},
        {"copies of the last two lines at line 1", TOperationType::otLinesInsert,
         [] { return LineNo(optInsertLinesOnPos, 1); },
         [] { return Lines(optInsertLinesRangeByNumbers, TRelativePosition::repFrom, 2); }, kAbcd,
         u"c\r\nd\r\na\r\nb\r\nc\r\nd\r\n"},
        {"copies of the range b..c after the last line", TOperationType::otLinesInsert,
         [] { return LineNo(optInsertLinesOnPos, 1, TOccurrenceType::octIndexFromEnd); },
         [] { return Area(optInsertLinesRangeByText, u"b", u"c"); }, kAbcd,
         u"a\r\nb\r\nc\r\nd\r\nb\r\nc\r\n"},
        {"the whole variable in a new text", TOperationType::otLinesInsert,
         [] { return LineNo(optInsertLinesOnPos, 2); },
         [] { return Text(optInsertLinesNewLines, u"[{Variable1}]"); }, kAbcd,
         u"a\r\n[v1\r\nv2]\r\nb\r\nc\r\nd\r\n"},
    };
    RunTable(cases);
}

TEST_F(LineAdapterTest, MoverMovesTheLeftBlockToTheRightPlace) {
    using rtl::strings::TMoveToOperation;
    const TCase cases[] = {
        {"line 1 to line 3", TOperationType::otLinesMove,
         [] { return LineNo(optMoveLinesLineByNumber, 1); },
         [] { return LineNo(optMoveLinesToLineByNumer, 3); }, kAbcd, u"b\r\nc\r\na\r\nd\r\n"},
        {"line 4 up by 2", TOperationType::otLinesMove,
         [] { return LineNo(optMoveLinesLineByNumber, 4); },
         [] { return Shift(2, TMoveToOperation::mtoMoveToLeft); }, kAbcd, u"a\r\nd\r\nb\r\nc\r\n"},
        {"first two lines down by 1", TOperationType::otLinesMove,
         [] { return Lines(optMoveLinesRangeByNumbers, TRelativePosition::repUntil, 2); },
         [] { return Shift(1, TMoveToOperation::mtoMoveToRight); }, kAbcd, u"c\r\na\r\nb\r\nd\r\n"},
        {"range c..d before the line with b", TOperationType::otLinesMove,
         [] { return Area(optMoveLinesRangeByText, u"c", u"d"); },
         [] { return Filter(optMoveLinesToBeforeLineByFilter, u"b"); }, kAbcd,
         u"a\r\nc\r\nd\r\nb\r\n"},
        {"line 1 after the line with c", TOperationType::otLinesMove,
         [] { return LineNo(optMoveLinesLineByNumber, 1); },
         [] { return Filter(optMoveLinesToAfterLineByFilter, u"c"); }, kAbcd,
         u"b\r\nc\r\na\r\nd\r\n"},
        // Only up and down are shifts of lines; any other direction keeps the
        // move to a line number, whose number is not set: nothing moves.
        {"a shift in another direction", TOperationType::otLinesMove,
         [] { return LineNo(optMoveLinesLineByNumber, 1); },
         [] { return Shift(1, TMoveToOperation::mtoMoveToPos); }, kAbcd, kAbcd},
    };
    RunTable(cases);
}

TEST_F(LineAdapterTest, SwapperExchangesTheTwoBlocks) {
    const TCase cases[] = {
        {"line 1 with line 4", TOperationType::otLinesSwap,
         [] { return LineNo(optSwapLinesLineByNumber, 1); },
         [] { return LineNo(optSwapLinesWithLineByNumber, 4); }, kAbcd, u"d\r\nb\r\nc\r\na\r\n"},
        {"first two lines with the last line", TOperationType::otLinesSwap,
         [] { return Lines(optSwapLinesRangeByNumbers, TRelativePosition::repUntil, 2); },
         [] { return Lines(optSwapLinesWithRangeByNumbers, TRelativePosition::repFrom, 1); }, kAbcd,
         u"d\r\nc\r\na\r\nb\r\n"},
        {"range a..a with range c..d", TOperationType::otLinesSwap,
         [] { return Area(optSwapLinesRangeByText, u"a", u"a"); },
         [] { return Area(optSwapLinesWithRangeByText, u"c", u"d"); }, kAbcd,
         u"c\r\nd\r\nb\r\na\r\n"},
    };
    RunTable(cases);
}

// Fields that ASetUp does not touch keep the values of a new TIndentData, so a case lists just the
// settings it depends on.
IAmSerializable Indent(TOperationPartType APartType,
                       const std::function<void(TIndentData&)>& ASetUp) {
    return Record<TIndentData>(APartType, ASetUp);
}

TEST_F(LineAdapterTest, IndenterTakesTheOperationFromThePartTypeAndTheRestFromTheRecord) {
    using rtl::strings::TAmountType;
    using rtl::strings::TWhiteSpace;
    // This is the text that the placeholder in the case with three tabs looks for, so it has to be
    // set before the table runs.
    Variables.SetVariableContent(0, StringView(u"key"));
    // The four lines begin with a tab, nothing, two spaces and nothing, so a result shows whether
    // old indentation was kept, copied or replaced.
    constexpr const char16_t* text = u"\tkey\r\nx\r\n  y\r\nz\r\n";
    const TCase cases[] = {
        // The record's own Operation names another rule; the part type wins.
        {"two more spaces on every line", TOperationType::otLinesIndent,
         [] { return Plain(optIndentLinesAllLines); },
         [] {
             return Indent(optIndentLinesLikeSpecified, [](TIndentData& r) {
                 // amtPlus keeps the indentation a line has and adds to it after the old
                 // characters: the tab before key stays and two spaces follow it.
                 r.PartInfo.Amount = TAmountType::amtPlus;
                 r.PartInfo.Whitespace = TWhiteSpace::wstSpace;
                 r.PartInfo.Value = 2;
                 r.Operation = rtl::lines::TLineIndentOperation::lioIndentLikeLineX;
                 r.IntValue = 3;
             });
         },
         text, u"\t  key\r\n  x\r\n    y\r\n  z\r\n"},
        {"line 2 like line 3", TOperationType::otLinesIndent,
         [] { return LineNo(optIndentLinesLineByNumber, 2); },
         [] {
             return Indent(optIndentLinesLikeLineByNumber, [](TIndentData& r) {
                 r.PartInfo.Amount = TAmountType::amtPlus;
                 // Nothing is added to what the other line has, so x gets exactly the two spaces
                 // of y.
                 r.PartInfo.Value = 0;
                 // Counts from 1 and names the line to copy from, here the one with y.
                 r.IntValue = 3;
             });
         },
         text, u"\tkey\r\n  x\r\n  y\r\nz\r\n"},
        {"last two lines like the line one above", TOperationType::otLinesIndent,
         [] { return Lines(optIndentLinesRangeByNumbers, TRelativePosition::repFrom, 2); },
         [] {
             return Indent(optIndentLinesLikeRelativeLine, [](TIndentData& r) {
                 r.PartInfo.Amount = TAmountType::amtPlus;
                 r.PartInfo.Value = 0;
                 // Both selected lines look one line up. y takes the missing indentation of x,
                 // while z takes the two spaces that y had before this action. If z were set from
                 // the new state of y, it would stay without spaces.
                 r.IntValue = 1;
                 r.RelPos = TRelativePosition::repAbove;
             });
         },
         text, u"\tkey\r\nx\r\ny\r\n  z\r\n"},
        {"line with z gets three tabs as a line above holds the variable's text",
         TOperationType::otLinesIndent, [] { return Filter(optIndentLinesByFilter, u"z"); },
         [] {
             return Indent(optIndentLinesLikeLineWithText, [](TIndentData& r) {
                 // The three tabs come from these settings and not from the line found, which
                 // begins with a single tab.
                 r.PartInfo.Amount = TAmountType::amtExactly;
                 r.PartInfo.Whitespace = TWhiteSpace::wstTab;
                 r.PartInfo.Value = 3;
                 r.TextValue = u"{Variable1}";
                 r.RelPos = TRelativePosition::repAbove;
             });
         },
         text, u"\tkey\r\nx\r\n  y\r\n\t\t\tz\r\n"},
        {"range x..y set to one tab", TOperationType::otLinesIndent,
         [] { return Area(optIndentLinesRangeByText, u"x", u"y"); },
         [] {
             return Indent(optIndentLinesLikeSpecified, [](TIndentData& r) {
                 // amtExactly replaces the old indentation: the two spaces before y are gone and
                 // one tab takes their place.
                 r.PartInfo.Amount = TAmountType::amtExactly;
                 r.PartInfo.Whitespace = TWhiteSpace::wstTab;
                 r.PartInfo.Value = 1;
             });
         },
         text, u"\tkey\r\n\tx\r\n\ty\r\nz\r\n"},
    };
    RunTable(cases);
}

// No case has a right record, since the left one alone says what goes. Duplicates keep their first
// occurrence, so a b a b c becomes a b c, and that text, which has no final break, does not gain
// one.
TEST_F(LineAdapterTest, DeleterRemovesTheSelectedLinesOrByItsRules) {
    using rtl::lines::TLineDeleteOperation;
    // The text whose runs are shortened in the case with TTextAndCountData.
    Variables.SetVariableContent(0, StringView(u"x"));
    // Makes a builder for TCase::Left instead of a record, so the rows can differ in the rule
    // alone.
    const auto blanks = [](TLineDeleteOperation AOperation) {
        // The rule is captured by value because the returned function runs after blanks has
        // returned; a reference to the parameter would dangle by then.
        return [AOperation] {
            return Record<TBlankLineData>(optRemoveLinesBlanks,
                                          [&](TBlankLineData& r) { r.Operation = AOperation; });
        };
    };
    const TCase cases[] = {
        {"line 2", TOperationType::otLinesRemove,
         [] { return LineNo(optRemoveLinesLineByNumber, 2); }, nullptr, kAbcd, u"a\r\nc\r\nd\r\n"},
        {"first two lines", TOperationType::otLinesRemove,
         [] { return Lines(optRemoveLinesRangeByNumbers, TRelativePosition::repUntil, 2); },
         nullptr, kAbcd, u"c\r\nd\r\n"},
        {"range b..c", TOperationType::otLinesRemove,
         [] { return Area(optRemoveLinesRangeByText, u"b", u"c"); }, nullptr, kAbcd, u"a\r\nd\r\n"},
        {"the second line with c or d", TOperationType::otLinesRemove,
         [] {
             // The index counts the lines matched by either text. These are c and d, so the second
             // one is d and a b c remain.
             return Filter(optRemoveLinesByFilter, u"c\r\nd", TOccurrenceType::octIndexFromStart,
                           2);
         },
         nullptr, kAbcd, u"a\r\nb\r\nc\r\n"},
        {"lines with b by a filter in its stored form", TOperationType::otLinesRemove,
         [] { return StoredFilter(optRemoveLinesByFilter, u"b"); }, nullptr, kAbcd,
         u"a\r\nc\r\nd\r\n"},
        {"every empty line", TOperationType::otLinesRemove,
         blanks(TLineDeleteOperation::ldoDeleteBlanksAllLines), nullptr, u"a\r\n\r\nb\r\n\r\n",
         u"a\r\nb\r\n"},
        {"empty lines at both ends", TOperationType::otLinesRemove,
         blanks(TLineDeleteOperation::ldoDeleteBlanksSurroundingLines), nullptr,
         u"\r\na\r\n\r\nb\r\n\r\n", u"a\r\n\r\nb\r\n"},
        // A damaged record whose rule is not an empty-line rule deletes nothing.
        {"a blank-line record with another rule", TOperationType::otLinesRemove,
         blanks(TLineDeleteOperation::ldoDeleteAllLines), nullptr, kAbcd, kAbcd},
        {"duplicates", TOperationType::otLinesRemove,
         [] { return Plain(optRemoveLinesDuplicates); }, nullptr, u"a\r\nb\r\na\r\nb\r\nc",
         u"a\r\nb\r\nc"},
        {"runs of the variable's text beyond one", TOperationType::otLinesRemove,
         [] {
             return Record<TTextAndCountData>(optRemoveLinesRepetitions, [](TTextAndCountData& r) {
                 r.Text = u"{Variable1}";
                 // The number of lines that may remain of each run. The runs of three and of two x
                 // lines are both cut to one, and y between them keeps them apart: x y x.
                 r.Count = 1;
             });
         },
         nullptr, u"x\r\nx\r\nx\r\ny\r\nx\r\nx\r\n", u"x\r\ny\r\nx\r\n"},
        {"all lines", TOperationType::otLinesRemove, [] { return Plain(optRemoveLinesAllLines); },
         nullptr, kAbcd, u""},
    };
    RunTable(cases);
}

// The reverse of the deleter: the selected lines stay, in their old order, and the others go. In
// the last row the part type belongs to another action, yet Run still needs an operation, so the
// adapter must exist and leave the lines alone.
TEST_F(LineAdapterTest, ExtractorKeepsOnlyTheSelectedLines) {
    const TCase cases[] = {
        {"line 2", TOperationType::otLinesExtract,
         [] { return LineNo(optExtractLinesLineByNumber, 2); }, nullptr, kAbcd, u"b\r\n"},
        {"last two lines", TOperationType::otLinesExtract,
         [] { return Lines(optExtractLinesRangeByNumbers, TRelativePosition::repFrom, 2); },
         nullptr, kAbcd, u"c\r\nd\r\n"},
        {"range a..b", TOperationType::otLinesExtract,
         [] { return Area(optExtractLinesRangeByText, u"a", u"b"); }, nullptr, kAbcd,
         u"a\r\nb\r\n"},
        {"lines with a or c", TOperationType::otLinesExtract,
         [] { return Filter(optExtractLinesByFilter, u"a\r\nc"); }, nullptr, kAbcd, u"a\r\nc\r\n"},
        // "All lines" belongs to saving lines; as an extraction it is not offered.
        {"all lines is not an extraction", TOperationType::otLinesExtract,
         [] { return Plain(optSaveLinesAllLines); }, nullptr, kAbcd, kAbcd},
    };
    RunTable(cases);
}

TEST_F(LineAdapterTest, LinesToVariableStoresTheSelectedLinesAndLeavesTheText) {
    // The input is kAbcd in each case, so a row needs just the selection and the text expected in
    // the variable.
    struct TSaveCase {
        const char* Name;
        std::function<IAmSerializable()> Left;
        const char16_t* Stored;
    };
    const TSaveCase cases[] = {
        {"line 3", [] { return LineNo(optSaveLinesLineBynumber, 3); }, u"c\r\n"},
        {"first two lines",
         [] { return Lines(optSaveLinesRangeByNumbers, TRelativePosition::repUntil, 2); },
         u"a\r\nb\r\n"},
        {"range b..c", [] { return Area(optSaveLinesRangeByText, u"b", u"c"); }, u"b\r\nc\r\n"},
        {"lines with b or d", [] { return Filter(optSaveLinesByFilter, u"b\r\nd"); },
         u"b\r\nd\r\n"},
        {"all lines", [] { return Plain(optSaveLinesAllLines); }, kAbcd},
    };
    for (const TSaveCase& c : cases) {
        // Starts each case with reset variables, so a case that stores nothing cannot pass on what
        // the previous one left.
        Variables.Reset();
        // The input also serves as the expected text, because saving must not edit the lines. Slot
        // 2 is neither the first nor the default one, so a save that ignores the slot shows up.
        const TCase run{c.Name, TOperationType::otSaveToVariableLines,
                        c.Left, [] { return Variable(optSaveToVariable, 2, u"Auswahl"); },
                        kAbcd,  kAbcd};
        EXPECT_EQ(ShowText(Run(run)), ShowText(kAbcd)) << c.Name;
        // Lines are stored with their break, so a single saved line is c followed by a break and
        // not the bare letter.
        EXPECT_EQ(ShowText(Variables.GetContentText(2)), ShowText(c.Stored)) << c.Name;
        EXPECT_EQ(Variables.GetName(2), u"Auswahl") << c.Name;
    }
}

// "All lines" means the lines that pass the filter of the list: with b hidden, the variable gets
// a, c and d.
TEST_F(LineAdapterTest, LinesToVariableSeesOnlyTheLinesAFilterLetsThrough) {
    auto action = TSerInfo::Create(TOperationType::otSaveToVariableLines);
    action->FFrameLeft = Plain(optSaveLinesAllLines);
    action->FFrameRight = Variable(optSaveToVariable, 0);
    TLines lines{StringView(kAbcd)};
    // The function returns true for a line that stays visible.
    lines.AddFilter([](StringView ALine) { return ALine != u"b"; });
    // The temporary helper lives until the end of this statement, which covers the call of
    // EditLines.
    TOpHelper(Item, Variables).GetLineOperation(*action)->EditLines(lines);
    lines.RemoveFilter();
    EXPECT_EQ(ShowText(Variables.GetContentText(0)), ShowText(u"a\r\nc\r\nd\r\n"));
    // With the filter removed, b is still in the list: it was hidden from the save, not deleted.
    EXPECT_EQ(ShowText(lines.ToString()), ShowText(kAbcd));
}

TEST_F(LineAdapterTest, RecordsAreReadWhenTheAdapterIsMade) {
    // A variable changed after the adapter was made does not reach it.
    Variables.SetVariableContent(0, StringView(u"old"));
    auto action = TSerInfo::Create(TOperationType::otLinesInsert);
    action->FFrameLeft = LineNo(optInsertLinesOnPos, 1);
    action->FFrameRight = Text(optInsertLinesNewLines, u"{Variable1}");
    // The placeholder is replaced during this call. The helper is a temporary that is gone when
    // EditLines runs below, so the operation must not depend on it.
    const auto operation = TOpHelper(Item, Variables).GetLineOperation(*action);
    // Comes between making and using the operation, which is the step under test: the edit must
    // still insert "old".
    Variables.SetVariableContent(0, StringView(u"new"));
    TLines lines{u"a"};
    operation->EditLines(lines);
    EXPECT_EQ(lines.ToString(), u"old\r\na");
}

// A null result marks an action that does not work on lines. This differs from a line action with
// an unusable or missing record, which gets an operation that changes nothing. Storing a constant
// writes a variable too, but takes no lines and so belongs here.
TEST_F(LineAdapterTest, OnlyLineOperationTypesHaveALineOperation) {
    TOpHelper helper(Item, Variables);
    EXPECT_EQ(helper.GetLineOperation(*TSerInfo::Create(TOperationType::otTextReplace)), nullptr);
    EXPECT_EQ(helper.GetLineOperation(*TSerInfo::Create(TOperationType::otSaveToVariableConstant)),
              nullptr);
}

// Through the processor with a real action list: the operation helper makes
// the adapters of every family.
class LineActionsInTheProcessor : public ::testing::Test {
protected:
    // Appends an action to List and returns it, so that it can be passed as AParent for an action
    // below it. Without a parent the action stands at the top level.
    TSerInfo& Add(TOperationType AType, IAmSerializable ALeft, IAmSerializable ARight = nullptr,
                  TSerInfo* AParent = nullptr) {
        return morvane::testing::AddAction(List, AType, std::move(ALeft), std::move(ARight),
                                           AParent);
    }
    // Runs the actions in List on AText, so they have to be added before this call.
    String Process(const char16_t* AText) {
        TProcessorEnvironment environment;
        // The processor works on the fixture's own variables, so content saved by one action can
        // be read by a later one.
        environment.Variables = &Variables;
        TProcessor processor(List, false, environment);
        sources::TSourceInfo item;
        // PreviewText is both input and output: ProcessText puts its result back into the same
        // field.
        item.PreviewText = AText;
        // The break passed here is not forced on the text: a text with plain line feeds comes back
        // with line feeds.
        processor.ProcessText(item, rtl::strings::TLineBreak::lbr1310);
        return item.PreviewText;
    }

    TOpActionList List;
    TVariables Variables;
};

// The line numbers refer to the text left by the action before, as the notes beside the calls
// show. Changing the order of two actions changes the lines that the later numbers hit.
TEST_F(LineActionsInTheProcessor, EveryFamilyRunsInOrder) {
    using rtl::strings::TMoveToOperation;
    Add(TOperationType::otSaveToVariableLines, LineNo(optSaveLinesLineBynumber, 3),
        Variable(optSaveToVariable, 0)); // variable 1: c
    // Reads the variable that the first action fills. As a record is read when its adapter is
    // made, this gives "c!" only if the adapter is made after the first action has run.
    Add(TOperationType::otLinesInsert, LineNo(optInsertLinesOnPos, 1),
        Text(optInsertLinesNewLines, u"{Variable1}!")); // c! a b c
    Add(TOperationType::otLinesSwap, LineNo(optSwapLinesLineByNumber, 1),
        LineNo(optSwapLinesWithLineByNumber, 2)); // a c! b c
    Add(TOperationType::otLinesMove, LineNo(optMoveLinesLineByNumber, 3),
        Shift(2, TMoveToOperation::mtoMoveToLeft)); // b a c! c
    Add(TOperationType::otLinesReplace, Filter(optReplaceLinesByFilter, u"b"),
        Text(optReplaceLinesWithNewLines, u"B")); // B a c! c
    Add(TOperationType::otLinesIndent, LineNo(optIndentLinesLineByNumber, 2),
        Indent(optIndentLinesLikeSpecified, [](TIndentData& r) {
            // The amount is left as a new record has it. The line a has no indentation, so adding
            // one space and setting exactly one give the same result.
            r.PartInfo.Whitespace = rtl::strings::TWhiteSpace::wstSpace;
            r.PartInfo.Value = 1;
        }));                                                                   // B " a" c! c
    Add(TOperationType::otLinesRemove, LineNo(optRemoveLinesLineByNumber, 1)); // " a" c! c
    Add(TOperationType::otLinesExtract,
        Lines(optExtractLinesRangeByNumbers, TRelativePosition::repUntil, 2)); // " a" c!
    // The text did not end with a break, and still does not.
    EXPECT_EQ(ShowText(Process(u"a\nb\nc")), ShowText(u" a\nc!"));
}

TEST_F(LineActionsInTheProcessor, LineActionsBelowALineFilterSeeOnlyItsLines) {
    TSerInfo& filter = Add(TOperationType::otLineFilter, Filter(optLineFilter, u"x"));
    // Passing the filter as parent is what limits this action; at the top level it would see the
    // unfiltered text.
    Add(TOperationType::otLinesRemove, LineNo(optRemoveLinesLineByNumber, 1), nullptr, &filter);
    EXPECT_EQ(ShowText(Process(u"a\r\nx1\r\nb\r\nx2\r\n")), ShowText(u"a\r\nb\r\nx2\r\n"));
}

} // namespace
} // namespace morvane::app::actions
