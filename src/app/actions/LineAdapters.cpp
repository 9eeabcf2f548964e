/*
 * Turns action records into configured line engines. Each constructor maps a record's part type to
 * an engine operation, fills the engine's info members from the record and sets FReady only when
 * every needed half succeeded; EditLines does nothing unless FReady is set. Select and PartTypeOf
 * carry the shared part of this. Variable references are expanded in the constructors, while
 * TXTLinesToVariable writes its variable in EditLines, so an adapter that reads a variable must be
 * made after the one that fills it has run.
 */
#include "app/actions/LineAdapters.h"

#include "app/actions/LineConversions.h"

#include <optional>
#include <type_traits>

namespace morvane::app::actions {

using enum TOperationPartType;
using namespace rtl::lines;

namespace {

// A null record reads as optUnKnown. No mapping below lists that value, so it ends in the default
// branch or in nullopt and the adapter stays inactive, without a null check in each constructor.
TOperationPartType PartTypeOf(const IAmSerializable& ARecord) {
    return ARecord ? ARecord->OpPartType : optUnKnown;
}

/// Sets AOperation and fills the selection from ARecord, for the part types
/// whose record is a selection; "all lines" part types take no record.
template <class TOperation, class TSelection>
bool Select(std::optional<TOperation> AChoice, TOperation& AOperation,
            const IAmSerializable& ARecord, TSelection& ASelection, bool ANeedsRecord = true) {
    if (!AChoice)
        return false;
    // The operation is written before the record is checked, so a false result can leave it
    // changed. Callers must use the return value, not AOperation, to tell whether the engine is
    // configured.
    AOperation = *AChoice;
    if (!ANeedsRecord)
        return true;
    // Decided at compile time because AssignLineSelection accepts only types derived from
    // TRangeAndFilterInfo. A plain range type has no place for a filter, so it goes to
    // AssignLineRange, which does not look for filter records.
    if constexpr (std::is_base_of_v<TRangeAndFilterInfo, TSelection>)
        return AssignLineSelection(ARecord.get(), ASelection);
    else
        return AssignLineRange(ARecord.get(), ASelection);
}

/// The lines of a text with every variable reference replaced by the
/// variable's whole content.
std::optional<String> NewLinesText(const IAmSerializable& ARecord, const TVariables& AVariables) {
    // The cast tests the record's real type, since the part type alone does not prove that Text
    // exists. The nullopt keeps a wrong record apart from a text that expands to nothing, which is
    // valid.
    const auto* text = dynamic_cast<const TTextOcsData*>(ARecord.get());
    if (!text)
        return std::nullopt;
    return AVariables.ExpandLines(text->Text);
}

/// A copy of the lines of the variable a TVariableData names.
bool CopyVariableLines(const IAmSerializable& ARecord, TVariables& AVariables, TLines& ALines) {
    const auto* variable = dynamic_cast<const TVariableData*>(ARecord.get());
    // The index comes from a record and is checked before it reaches GetLines. On failure ALines
    // stays untouched.
    if (!variable || !TVariables::IsValidIndex(variable->Value))
        return false;
    ALines.SimpleCopyFromList(AVariables.GetLines(variable->Value));
    return true;
}

// Extracting lines and saving them to a variable share one engine, so each pair of part types maps
// to one operation, for example optExtractLinesByFilter and optSaveLinesByFilter both to
// leoExtractLinesByFilter. Saving all lines has no extracting partner.
std::optional<TLineExtractOperation> ExtractOperationOf(TOperationPartType APartType) {
    using enum TLineExtractOperation;
    switch (APartType) {
    case optExtractLinesLineByNumber:
    case optSaveLinesLineBynumber:
        return leoExtractLineNumber;
    case optExtractLinesRangeByNumbers:
    case optSaveLinesRangeByNumbers:
        return leoExtractLineRangeNumbers;
    case optExtractLinesRangeByText:
    case optSaveLinesRangeByText:
        return leoExtractLineRangeText;
    case optExtractLinesByFilter:
    case optSaveLinesByFilter:
        return leoExtractLinesByFilter;
    case optSaveLinesAllLines:
        return leoExtractAllLines;
    default:
        return std::nullopt;
    }
}

// AAllLinesAllowed separates the two users: TXTLineExtractor passes false, TXTLinesToVariable
// true. The flag guards optSaveLinesAllLines only; the other save part types are accepted for
// both.
bool ConfigureExtractor(TLineExtractInfo& AInfo, const IAmSerializable& ARecord,
                        bool AAllLinesAllowed) {
    const std::optional<TLineExtractOperation> operation = ExtractOperationOf(PartTypeOf(ARecord));
    if (!operation)
        return false;
    const bool allLines = *operation == TLineExtractOperation::leoExtractAllLines;
    if (allLines && !AAllLinesAllowed)
        return false;
    // All lines need no position, range or filter, so Select then stops after setting the
    // operation.
    return Select(operation, AInfo.ExtractOperation, ARecord, AInfo, !allLines);
}

} // namespace

// ---------------------------------------------------------------------------

TXTLineReplacer::TXTLineReplacer(const IAmSerializable& ASerL, const IAmSerializable& ASerR,
                                 TVariables& AVariables) {
    const auto replaceOperation = [](TOperationPartType APartType) {
        using enum TLineReplaceOperation;
        switch (APartType) {
        case optReplaceLinesLineByNumber:
            return std::optional(lroReplaceLineNumber);
        case optReplaceLinesRangeByNumbers:
            return std::optional(lroReplaceLineRangeNumbers);
        case optReplaceLinesRangeByText:
            return std::optional(lroReplaceLineRangeText);
        case optReplaceLinesByFilter:
            return std::optional(lroReplaceLinesByFilter);
        case optReplaceLinesAllLines:
            return std::optional(lroReplaceAllLines);
        default:
            return std::optional<TLineReplaceOperation>();
        }
    }(PartTypeOf(ASerL));
    // Only lroReplaceAllLines waives the selection. An empty optional also compares unequal to it,
    // but Select returns false for an empty choice before it looks at the record.
    const bool left = Select(replaceOperation, ReplaceInfo.ReplaceOperation, ASerL, ReplaceInfo,
                             replaceOperation != TLineReplaceOperation::lroReplaceAllLines);

    using enum TLineReplaceWithOperation;
    bool right = false;
    // The right part type decides where the replacement comes from: the first three cases select
    // lines by position or range, the last two carry their own lines and therefore bypass Select.
    switch (PartTypeOf(ASerR)) {
    case optReplaceLinesWithLineByNumber:
        right = Select(std::optional(lrwReplaceWithLineNumber),
                       ReplaceWithInfo.ReplaceWithOperation, ASerR, ReplaceWithInfo);
        break;
    case optReplaceLinesWithRangeByNumbers:
        right = Select(std::optional(lrwReplaceWithLineRangeNumbers),
                       ReplaceWithInfo.ReplaceWithOperation, ASerR, ReplaceWithInfo);
        break;
    case optReplaceLinesWithRangeByText:
        right = Select(std::optional(lrwReplaceWithLineRangeText),
                       ReplaceWithInfo.ReplaceWithOperation, ASerR, ReplaceWithInfo);
        break;
    case optReplaceLinesWithNewLines:
        if (std::optional<String> text = NewLinesText(ASerR, AVariables)) {
            ReplaceWithInfo.ReplaceWithOperation = lrwReplaceWithNewLines;
            ReplaceWithInfo.NewLineText = std::move(*text);
            right = true;
        }
        break;
    case optReplaceLinesWithVariable:
        // If the copy fails, the operation stays set, but right is false and FReady keeps the
        // engine from running.
        ReplaceWithInfo.ReplaceWithOperation = lrwReplaceWithLinesFromVariable;
        right = CopyVariableLines(ASerR, AVariables, ReplaceWithInfo.Lines);
        break;
    default:
        break;
    }
    FReady = left && right;
}

void TXTLineReplacer::EditLines(TLines& ALines) {
    if (FReady)
        Replace(ALines);
}

// ---------------------------------------------------------------------------

TXTLineInserter::TXTLineInserter(const IAmSerializable& ASerL, const IAmSerializable& ASerR,
                                 TVariables& AVariables) {
    using enum TLineInsertOperation;
    bool left = false;
    switch (PartTypeOf(ASerL)) {
    case optInsertLinesOnPos:
        left = Select(std::optional(linInsertOnLineNumber), InsertInfo.InsertOperation, ASerL,
                      InsertInfo);
        break;
    case optInsertLinesOnBeforeFilteredLine:
        left = Select(std::optional(linInsertBeforeFilteredLines), InsertInfo.InsertOperation,
                      ASerL, InsertInfo);
        break;
    case optInsertLinesOnAfterFilteredLine:
        left = Select(std::optional(linInsertAfterFilteredLines), InsertInfo.InsertOperation, ASerL,
                      InsertInfo);
        // Only this case sets RelPos; the other two leave it as InsertInfo starts out. It is set
        // even if Select failed, which has no effect while FReady is false.
        InsertInfo.RelPos = rtl::strings::TRelativePosition::repAfter;
        break;
    default:
        break;
    }

    using enum TLineInsertPattern;
    bool right = false;
    switch (PartTypeOf(ASerR)) {
    case optInsertLinesLineByNumber:
        right = Select(std::optional(lipInsertLineNumber), InsertPatternInfo.InsertPattern, ASerR,
                       InsertPatternInfo);
        break;
    case optInsertLinesRangeByNumbers:
        right = Select(std::optional(lipInsertLineRangeNumbers), InsertPatternInfo.InsertPattern,
                       ASerR, InsertPatternInfo);
        break;
    case optInsertLinesRangeByText:
        right = Select(std::optional(lipInsertLineRangeText), InsertPatternInfo.InsertPattern,
                       ASerR, InsertPatternInfo);
        break;
    case optInsertLinesNewLines:
        // New lines are expanded here, once; later changes to a variable do not alter what this
        // adapter inserts.
        if (std::optional<String> text = NewLinesText(ASerR, AVariables)) {
            InsertPatternInfo.InsertPattern = lipInsertNewLines;
            InsertPatternInfo.NewLineText = std::move(*text);
            right = true;
        }
        break;
    case optInsertLinesFromVariable:
        InsertPatternInfo.InsertPattern = lipInsertLinesFromVariable;
        right = CopyVariableLines(ASerR, AVariables, InsertPatternInfo.Lines);
        break;
    default:
        break;
    }
    FReady = left && right;
}

void TXTLineInserter::EditLines(TLines& ALines) {
    if (FReady)
        Insert(ALines);
}

// ---------------------------------------------------------------------------

namespace {

/// The first block of moving and swapping: one line, a range by numbers, a
/// range by text.
template <class TOperation>
std::optional<TOperation> BlockOperation(TOperationPartType APartType, TOperationPartType ALine,
                                         TOperationPartType ARangeNumbers,
                                         TOperationPartType ARangeText) {
    // The numbers stand for positions in the engine's enum, so one template serves moving and both
    // sides of swapping. With the swap arguments, optSwapLinesRangeByNumbers matches ARangeNumbers
    // and gives TOperation(1). An enum used here must keep the order line, range by numbers, range
    // by text.
    if (APartType == ALine)
        return TOperation(0);
    if (APartType == ARangeNumbers)
        return TOperation(1);
    if (APartType == ARangeText)
        return TOperation(2);
    return std::nullopt;
}

} // namespace

TXTLineMover::TXTLineMover(const IAmSerializable& ASerL, const IAmSerializable& ASerR) {
    // BlockOperation returns 2 for a range by text; the build stops if a reordered enum gives this
    // enumerator another value.
    static_assert(rtl::Ord(TLineMoveOperation::lmoMoveLineRangeArea) == 2);
    const bool left = Select(
        BlockOperation<TLineMoveOperation>(PartTypeOf(ASerL), optMoveLinesLineByNumber,
                                           optMoveLinesRangeByNumbers, optMoveLinesRangeByText),
        MoveInfo.MoveOperation, ASerL, MoveInfo);

    using enum TLineMoveToOperation;
    bool right = false;
    switch (PartTypeOf(ASerR)) {
    case optMoveLinesToLineByNumer:
        right = Select(std::optional(lmtoMoveToLineNumber), MoveToInfo.MoveToOperation, ASerR,
                       MoveToInfo);
        break;
    case optMoveLinesToUpDown:
        // This target is a distance, not a line selection, so it bypasses Select and reads
        // TShiftData directly.
        if (const auto* shift = dynamic_cast<const TShiftData*>(ASerR.get())) {
            MoveToInfo.ShiftValue = shift->Value;
            // The record stores horizontal directions: left means up and right means down. A left
            // shift with Value 3 thus becomes lmtoMoveToUp with ShiftValue 3.
            if (shift->MoveToType == rtl::strings::TMoveToOperation::mtoMoveToLeft)
                MoveToInfo.MoveToOperation = lmtoMoveToUp;
            else if (shift->MoveToType == rtl::strings::TMoveToOperation::mtoMoveToRight)
                MoveToInfo.MoveToOperation = lmtoMoveToDown;
            right = true;
        }
        break;
    case optMoveLinesToBeforeLineByFilter:
        right = Select(std::optional(lmtoMoveToBeforeLineByFilter), MoveToInfo.MoveToOperation,
                       ASerR, MoveToInfo);
        break;
    case optMoveLinesToAfterLineByFilter:
        right = Select(std::optional(lmtoMoveToAfterLineByFilter), MoveToInfo.MoveToOperation,
                       ASerR, MoveToInfo);
        break;
    default:
        break;
    }
    FReady = left && right;
}

void TXTLineMover::EditLines(TLines& ALines) {
    if (FReady)
        Move(ALines);
}

// ---------------------------------------------------------------------------

TXTLineSwapper::TXTLineSwapper(const IAmSerializable& ASerL, const IAmSerializable& ASerR) {
    // Both sides of a swap use BlockOperation, so both enums need their text range at 2.
    static_assert(rtl::Ord(TLineSwapOperation::lswSwapLineRangeText) == 2);
    static_assert(rtl::Ord(TLineSwapWithOperation::lswwSwapWithLineRangeText) == 2);
    const bool left = Select(
        BlockOperation<TLineSwapOperation>(PartTypeOf(ASerL), optSwapLinesLineByNumber,
                                           optSwapLinesRangeByNumbers, optSwapLinesRangeByText),
        SwapInfo.SwapOperation, ASerL, SwapInfo);
    // The right block goes through the same mapping with its own part types and enum; a left part
    // type here gives nullopt and disables the swap.
    const bool right = Select(BlockOperation<TLineSwapWithOperation>(
                                  PartTypeOf(ASerR), optSwapLinesWithLineByNumber,
                                  optSwapLinesWithRangeByNumbers, optSwapLinesWithRangeByText),
                              SwapWithInfo.SwapWithOperation, ASerR, SwapWithInfo);
    FReady = left && right;
}

void TXTLineSwapper::EditLines(TLines& ALines) {
    if (FReady)
        Swap(ALines);
}

// ---------------------------------------------------------------------------

TXTLineIndenter::TXTLineIndenter(const IAmSerializable& ASerL, const IAmSerializable& ASerR,
                                 const TVariables& AVariables) {
    const auto area = [](TOperationPartType APartType) {
        using enum TLineIndentArea;
        switch (APartType) {
        case optIndentLinesLineByNumber:
            return std::optional(liaIndentLineNumber);
        case optIndentLinesRangeByNumbers:
            return std::optional(liaIndentLineRangeNumbers);
        case optIndentLinesRangeByText:
            return std::optional(liaIndentLineRangeText);
        case optIndentLinesByFilter:
            return std::optional(liaIndentFilteredLines);
        case optIndentLinesAllLines:
            return std::optional(liaIndentAllLines);
        default:
            return std::optional<TLineIndentArea>();
        }
    }(PartTypeOf(ASerL));
    const bool left = Select(area, IndentAreaInfo.IndentArea, ASerL, IndentAreaInfo,
                             area != TLineIndentArea::liaIndentAllLines);

    // The operation follows from the part type; the record's own Operation
    // field is not consulted.
    const auto operation = [](TOperationPartType APartType) {
        using enum TLineIndentOperation;
        switch (APartType) {
        case optIndentLinesLikeSpecified:
            return std::optional(lioIndentBySpecification);
        case optIndentLinesLikeLineByNumber:
            return std::optional(lioIndentLikeLineX);
        case optIndentLinesLikeRelativeLine:
            return std::optional(lioIndentLikeLineRel);
        case optIndentLinesLikeLineWithText:
            return std::optional(lioIndentLikeLineWithTxt);
        default:
            return std::optional<TLineIndentOperation>();
        }
    }(PartTypeOf(ASerR));
    // The part type says what to indent like, while the values come from TIndentData; both must be
    // present before anything is copied.
    const auto* indent = dynamic_cast<const TIndentData*>(ASerR.get());
    if (operation && indent) {
        IndentChangeInfo.Operation = *operation;
        IndentChangeInfo.PartInfo.Amount = indent->PartInfo.Amount;
        IndentChangeInfo.PartInfo.Whitespace = indent->PartInfo.Whitespace;
        IndentChangeInfo.PartInfo.Value = indent->PartInfo.Value;
        IndentChangeInfo.IntValue = indent->IntValue;
        // ExpandText requires a variable for this argument; its value is not used afterwards.
        bool inRange = false;
        IndentChangeInfo.TextValue =
            AVariables.ExpandText(indent->TextValue, 0, TEditingType::editText, inRange);
        IndentChangeInfo.RelPos = indent->RelPos;
    }
    // The optional and the pointer count as true when they hold something, so an operation whose
    // enum value is 0 still passes.
    FReady = left && operation && indent;
}

void TXTLineIndenter::EditLines(TLines& ALines) {
    if (FReady)
        Indent(ALines);
}

// ---------------------------------------------------------------------------

namespace {

// TBlankLineData stores a full TLineDeleteOperation, so it could also hold a value such as
// ldoDeleteAllLines. Only the four rules named here pass.
bool IsBlankLineRule(TLineDeleteOperation AOperation) {
    using enum TLineDeleteOperation;
    return AOperation == ldoDeleteBlanksLineNumber || AOperation == ldoDeleteBlanksAllLines ||
           AOperation == ldoDeleteBlanksMoreThanXLines ||
           AOperation == ldoDeleteBlanksSurroundingLines;
}

} // namespace

TXTLineDeleter::TXTLineDeleter(const IAmSerializable& ASer, const TVariables& AVariables) {
    using enum TLineDeleteOperation;
    // Four part types select lines through Select; the rest set DeleteInfo directly. An unlisted
    // part type leaves FReady at its initial false.
    switch (PartTypeOf(ASer)) {
    case optRemoveLinesLineByNumber:
        FReady = Select(std::optional(ldoDeleteLineNumber), DeleteInfo.DeleteOperation, ASer,
                        DeleteInfo);
        break;
    case optRemoveLinesRangeByNumbers:
        FReady = Select(std::optional(ldoDeleteLineRangeNumbers), DeleteInfo.DeleteOperation, ASer,
                        DeleteInfo);
        break;
    case optRemoveLinesRangeByText:
        FReady = Select(std::optional(ldoDeleteLineRangeText), DeleteInfo.DeleteOperation, ASer,
                        DeleteInfo);
        break;
    case optRemoveLinesByFilter:
        FReady = Select(std::optional(ldoDeleteLinesByFilter), DeleteInfo.DeleteOperation, ASer,
                        DeleteInfo);
        break;
    case optRemoveLinesBlanks:
        // A record whose rule is not one of the empty-line rules (a damaged
        // profile) deletes nothing rather than lines the user never chose.
        if (const auto* blanks = dynamic_cast<const TBlankLineData*>(ASer.get());
            blanks && IsBlankLineRule(blanks->Operation)) {
            // Here the record, not the part type, chooses the operation, because one part type
            // covers all blank-line rules.
            DeleteInfo.DeleteOperation = blanks->Operation;
            DeleteInfo.MaxRepetitions = blanks->Value;
            DeleteInfo.TrimType = blanks->TrimType;
            DeleteInfo.OcrInfo = {blanks->OcrType, blanks->OcrIndex};
            FReady = true;
        }
        break;
    case optRemoveLinesDuplicates:
        DeleteInfo.DeleteOperation = ldoDeleteDuplicateLines;
        FReady = true;
        break;
    case optRemoveLinesRepetitions:
        if (const auto* repeated = dynamic_cast<const TTextAndCountData*>(ASer.get())) {
            DeleteInfo.DeleteOperation = ldoDeleteConsecutiveLinesWithSameText;
            // Text is expanded once, so the engine gets the variables' contents as they are when
            // the adapter is made.
            DeleteInfo.Text = AVariables.ExpandLines(repeated->Text);
            DeleteInfo.MaxRepetitions = repeated->Count;
            FReady = true;
        }
        break;
    case optRemoveLinesAllLines:
        // A missing record cannot get here: PartTypeOf gives optUnKnown for it, so deleting
        // everything takes an explicit choice.
        DeleteInfo.DeleteOperation = ldoDeleteAllLines;
        FReady = true;
        break;
    default:
        break;
    }
}

void TXTLineDeleter::EditLines(TLines& ALines) {
    if (FReady)
        Delete(ALines);
}

// ---------------------------------------------------------------------------

TXTLineExtractor::TXTLineExtractor(const IAmSerializable& ASer)
    : FReady(ConfigureExtractor(ExtractInfo, ASer, false)) {}

void TXTLineExtractor::EditLines(TLines& ALines) {
    if (FReady)
        Extract(ALines);
}

// ---------------------------------------------------------------------------

TXTLinesToVariable::TXTLinesToVariable(const IAmSerializable& ASerL, const IAmSerializable& ASerR,
                                       TVariables& AVariables)
    : FVariables(AVariables) {
    // The target is checked first: without a valid variable the constructor returns with FVarIndex
    // at -1 and FReady false, and no name is changed.
    const auto* target = dynamic_cast<const TVariableData*>(ASerR.get());
    if (!target || !TVariables::IsValidIndex(target->Value))
        return;
    FVarIndex = target->Value;
    // The name is set before the left record is examined, so it changes even if that record turns
    // out not to fit.
    FVariables.SetName(FVarIndex, target->Name);
    FReady = ConfigureExtractor(ExtractInfo, ASerL, true);
}

// The variable is written on each run, not at construction. FVariables is a reference, so the
// variables must outlive this adapter.
void TXTLinesToVariable::EditLines(TLines& ALines) {
    if (FReady)
        FVariables.SetVariableContent(FVarIndex, ExtractCopy(ALines));
}

} // namespace morvane::app::actions
