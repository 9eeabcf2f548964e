/*
 * Turns stored action records into settings of the text engines and runs the engines on a text or
 * on a list of lines. The free functions map a record's OpPartType to an engine operation and fill
 * in where it applies; when a record does not fit they return false or nothing. The line-wise
 * adapters share EditText and EditTextOfLines, which call Configure before each text or line, run
 * the engine if that succeeded and otherwise leave the text as it is. Numbering is the exception:
 * it runs over all lines on the settings made at creation, so that its counter continues. Saving
 * to a variable and adjusting line-break positions work without this shared base.
 */
#include "app/actions/TextAdapters.h"

#include "rtl/strings/RandomList.h"

#include <optional>

namespace morvane::app::actions {

using namespace rtl::strings;
using P = TOperationPartType;
using rtl::text::TLine;

namespace {

// The pointers lead into the engine's own settings, so whatever FillLocator writes through them
// configures the engine directly, and the result must not outlive the engine. The order is fixed:
// text, class, part by text, part by class, positions. AText is null for an engine that has no
// plain text to look for.
TLocatorTargets LocatorsOf(TPartLocators& AEngine, TTextInfo* AText) {
    return {AText, &AEngine.CharTypeInfo(), &AEngine.PartTextInfo(), &AEngine.PartTypeInfo(),
            &AEngine.PositionsInfo()};
}

// A replace keeps its text target in OccurrenceInfo, so no separate argument is needed for it.
TLocatorTargets LocatorsOf(TReplaceInfo& AInfo) {
    return {&AInfo.OccurrenceInfo(), &AInfo.CharTypeInfo(), &AInfo.PartTextInfo(),
            &AInfo.PartTypeInfo(), &AInfo.PositionsInfo()};
}

// The record types for a whole text and for single lines share one engine operation, because the
// adapter and not the engine goes through the lines. An unlisted type gives nothing, which makes
// Configure fail and leaves the text unchanged.
std::optional<TReplaceOperation> ReplaceOperationOf(P APartType) {
    switch (APartType) {
    case P::optReplaceText:
    case P::optReplaceLineText:
        return TReplaceOperation::reoReplaceOccurrences;
    case P::optReplaceTextType:
    case P::optReplaceLineTextType:
        return TReplaceOperation::reoReplaceType;
    case P::optReplaceTextPartByText:
    case P::optReplaceLineTextPartByText:
        return TReplaceOperation::reoReplacePartText;
    case P::optReplaceTextPartByType:
    case P::optReplaceLineTextPartByType:
        return TReplaceOperation::reoReplacePartType;
    case P::optReplaceTextPartByPos:
    case P::optReplaceLineTextPartByPos:
        return TReplaceOperation::reoReplacePartPos;
    case P::optReplaceTextWholeText:
    case P::optReplaceLineTextWholeText:
        return TReplaceOperation::reoReplaceWholeText;
    case P::optReplaceTextLineBreaks:
        return TReplaceOperation::reoReplaceLinebreaks;
    default:
        return std::nullopt;
    }
}

/// The new text of a replace (right side) or an insert (right side).
std::optional<TInsertPatternOperation> PatternOperationOf(P APartType) {
    using O = TInsertPatternOperation;
    switch (APartType) {
    case P::optReplaceTextWithText:
    case P::optReplaceLineTextWithText:
    case P::optReplaceTextWithVariable:
    case P::optReplaceLineTextWithVariable:
    case P::optInsertText:
    case P::optInsertLineText:
    case P::optInsertTextFromVariable:
    case P::optInsertLineTextFromVariable:
        // Fixed text and text from a variable are the same operation to the engine; the operation
        // does not record where the text came from.
        return O::inpInsertOccurrence;
    case P::optReplaceTextWithCharType:
    case P::optReplaceLineTextWithCharType:
    case P::optInsertTextCharType:
    case P::optInsertLineTextCharType:
        return O::inpInsertCharType;
    case P::optReplaceTextWithLineBreak:
    case P::optInsertTextLineBreak:
        return O::inpInsertLineBreak;
    case P::optReplaceTextWithPartByText:
    case P::optReplaceLineTextWithPartByText:
    case P::optInsertTextPartByText:
    case P::optInsertLineTextPartByText:
        return O::inpInsertPartText;
    case P::optReplaceTextWithPartByType:
    case P::optReplaceLineTextWithPartByType:
    case P::optInsertTextPartByType:
    case P::optInsertLineTextPartByType:
        return O::inpInsertPartType;
    case P::optReplaceTextWithPartByPos:
    case P::optReplaceLineTextWithPartByPos:
    case P::optInsertTextPartByPos:
    case P::optInsertLineTextPartByPos:
        return O::inpInsertPartPos;
    case P::optReplaceLineTextWithList:
    case P::optInsertLineTextList:
        return O::inpInsertLinesAsColumn;
    case P::optReplaceLineTextWithSequenceOrdered:
    case P::optReplaceLineTextWithSequenceRandom:
    case P::optInsertLineTextSequenceOrdered:
    case P::optInsertLineTextSequenceRandom:
        // Ordered and random sequences share one operation too. The difference lies only in the
        // order the lines are visited, which NumberingOf reports and NumberLines carries out.
        return O::inpInsertSequence;
    default:
        return std::nullopt;
    }
}

// Sets up the new text in three steps: the operation from OpPartType, then the extras that depend
// on the record's class, then the locator. Both the replacer and the inserter use it for their
// right-hand record.
bool FillInsertPattern(const TSerData& ARecord, const TRecordTexts& ATexts,
                       TInsertPatternInfo& AInfo) {
    const std::optional<TInsertPatternOperation> operation = PatternOperationOf(ARecord.OpPartType);
    if (!operation)
        return false;
    AInfo.SetInsertPatternOperation(*operation);
    // The extras are chosen by the record's actual class and not by its OpPartType, so a record of
    // another class simply goes on to the locator step with the operation alone.
    if (const auto* lineBreak = dynamic_cast<const TLineBreakData*>(&ARecord)) {
        AInfo.SetLineBreak(lineBreak->LineBreak);
        AInfo.SetLineBreakCount(lineBreak->Count);
    } else if (const auto* sequence = dynamic_cast<const TSequenceData*>(&ARecord)) {
        // Must come before the restart flags are read, because the flags adjusted below are the
        // ones this conversion brings in from the record.
        ConvertSequence(*sequence, AInfo.SequenceInfo());
        // One text is one file: its lines share one counter, whatever the
        // restart flags say. The inserter passes each line's text as the
        // name, which would give every distinct line a counter of its own.
        TSequenceRestartFlags restart = AInfo.SequenceInfo().SequenceRestart();
        AInfo.SequenceInfo().SetSequenceRestart(restart.Exclude(TSequenceRestartFlag::srName));
    } else if (const auto* column = dynamic_cast<const TLinesAsColumnData*>(&ARecord)) {
        ConvertLinesAsColumn(*column, ATexts, AInfo.LinesAsColumnInfo());
    }
    // Reached by every recognised record, also after the special cases above, and its result
    // decides whether the whole pattern counts as usable.
    return FillLocator(ARecord, ATexts,
                       {&AInfo.TextInfo(), &AInfo.CharTypeInfo(), &AInfo.PartTextInfo(),
                        &AInfo.PartTypeInfo(), &AInfo.PositionsInfo()});
}

/// Numbering on the right side: which order the lines get their numbers in.
std::optional<TSequenceType> NumberingOf(const TSerData& ASerR) {
    // The answer concerns only the order of lines; the numbers themselves come from the sequence
    // settings that FillInsertPattern makes.
    if (ASerR.SpecialDataType() != TSpecialDataType::sdtSequence)
        return std::nullopt;
    const auto* sequence = dynamic_cast<const TSequenceData*>(&ASerR);
    // A record that reports sequence data but is of another class is treated as ordered, so its
    // lines are numbered from top to bottom.
    return sequence ? sequence->SequenceType : TSequenceType::sqtOrdered;
}

// Translates the left-hand record of an insert into a place. Each case checks the record's class
// before it writes anything, so a record whose class does not match its OpPartType is refused with
// AInfo untouched.
bool FillInsertPlace(const TSerData& ARecord, const TRecordTexts& ATexts, TInsertInfo& AInfo) {
    using O = TInsertOperation;
    switch (ARecord.OpPartType) {
    case P::optInsertTextOnPos:
    case P::optInsertLineTextOnPos: {
        const auto* pos = dynamic_cast<const TSimplePosData*>(&ARecord);
        if (!pos)
            return false;
        ConvertPosition(*pos, AInfo.PosInfo().StartInfo());
        // A position counted from the start inserts before it and one counted from the end inserts
        // after it. RelativePos and the operation are set together so that the two agree.
        if (pos->PosType == TOccurrenceType::octIndexFromStart) {
            AInfo.PosInfo().SetRelativePos(TRelativePosition::repBefore);
            AInfo.SetInsertOperation(O::inoInsertBeforePos);
        } else if (pos->PosType == TOccurrenceType::octIndexFromEnd) {
            AInfo.PosInfo().SetRelativePos(TRelativePosition::repAfter);
            AInfo.SetInsertOperation(O::inoInsertAfterPos);
        }
        return true;
    }
    case P::optInsertTextOnBeforeOrAfterText:
    case P::optInsertLineTextOnBeforeOrAfterText: {
        const auto* part = dynamic_cast<const TTextPartWordData*>(&ARecord);
        if (!part)
            return false;
        // The engine has separate operations for one occurrence and for all of them. With
        // repBefore, octAll selects inoInsertBeforeAllTextOcs and any other occurrence type
        // selects inoInsertBeforeText.
        const bool all = part->OcrType == TOccurrenceType::octAll;
        if (part->RelativePos == TRelativePosition::repBefore)
            AInfo.SetInsertOperation(all ? O::inoInsertBeforeAllTextOcs : O::inoInsertBeforeText);
        else if (part->RelativePos == TRelativePosition::repAfter)
            AInfo.SetInsertOperation(all ? O::inoInsertAfterAllTextOcs : O::inoInsertAfterText);
        // This conversion takes ATexts and can fail; its result then stands for the whole place,
        // even though the operation is already set.
        return ConvertPartByText(*part, ATexts, AInfo.TextPartInfo());
    }
    case P::optInsertTextOnBeforeOrAfterType:
    case P::optInsertLineTextOnBeforeOrAfterType: {
        const auto* part = dynamic_cast<const TTextPartTypeData*>(&ARecord);
        if (!part)
            return false;
        const bool all = part->OcrType == TOccurrenceType::octAll;
        if (part->RelativePos == TRelativePosition::repBefore)
            AInfo.SetInsertOperation(all ? O::inoInsertBeforeAllTypeOcs : O::inoInsertBeforeType);
        else if (part->RelativePos == TRelativePosition::repAfter)
            AInfo.SetInsertOperation(all ? O::inoInsertAfterAllTypeOcs : O::inoInsertAfterType);
        // A class has no text to look up, so this conversion takes no ATexts and the place counts
        // as filled.
        ConvertPartByType(*part, AInfo.TypePartInfo());
        return true;
    }
    case P::optInsertTextOnBeforeOrAfterChars:
    case P::optInsertLineTextOnBeforeOrAfterChars: {
        // Uses the same record class as the text case above but other operations: OcrType plays no
        // part in the choice, and inserting on both sides is possible through repSurround.
        const auto* part = dynamic_cast<const TTextPartWordData*>(&ARecord);
        if (!part)
            return false;
        if (part->RelativePos == TRelativePosition::repBefore)
            AInfo.SetInsertOperation(O::inoInsertBeforeChar);
        else if (part->RelativePos == TRelativePosition::repAfter)
            AInfo.SetInsertOperation(O::inoInsertAfterChar);
        else if (part->RelativePos == TRelativePosition::repSurround)
            AInfo.SetInsertOperation(O::inoInsertSurroundChar);
        return ConvertPartByText(*part, ATexts, AInfo.TextPartInfo());
    }
    default:
        // TXTStringInserter::Configure stops at this result and leaves the insert pattern as it
        // was.
        return false;
    }
}

/// The piece a move or a swap works on, in the order the three operation
/// enumerations share (text, class, part by text, by class, by positions).
std::optional<std::size_t> PieceLocatorOf(P APartType) {
    // The callers cast the number straight to TMoveOperation, TSwapOperation or
    // TSwapWithOperation, so reordering any of these enumerations changes which piece is worked
    // on. optMoveLineTextPartByType, for instance, gives 3, the fourth operation. Moves and swaps
    // are not told apart here; the caller knows which one it is configuring.
    switch (APartType) {
    case P::optMoveText:
    case P::optMoveLineText:
    case P::optSwapText:
    case P::optSwapLineText:
    case P::optSwapWithText:
    case P::optSwapWithLineText:
        return 0;
    case P::optMoveTextCharType:
    case P::optMoveLineTextCharType:
    case P::optSwapTextCharType:
    case P::optSwapLineTextCharType:
    case P::optSwapWithTextCharType:
    case P::optSwapWithLineTextCharType:
        return 1;
    case P::optMoveTextPartByText:
    case P::optMoveLineTextPartByText:
    case P::optSwapTextPartByText:
    case P::optSwapLineTextPartByText:
    case P::optSwapWithTextPartByText:
    case P::optSwapWithLineTextPartByText:
        return 2;
    case P::optMoveTextPartByType:
    case P::optMoveLineTextPartByType:
    case P::optSwapTextPartByType:
    case P::optSwapLineTextPartByType:
    case P::optSwapWithTextPartByType:
    case P::optSwapWithLineTextPartByType:
        return 3;
    case P::optMoveTextPartByPos:
    case P::optMoveLineTextPartByPos:
    case P::optSwapTextPartByPos:
    case P::optSwapLineTextPartByPos:
    case P::optSwapWithTextPartByPos:
    case P::optSwapWithLineTextPartByPos:
        return 4;
    default:
        return std::nullopt;
    }
}

// Serves the moved piece and both sides of a swap, since all three have a text target of their own
// next to the shared locators.
bool FillPiece(const TSerData& ARecord, const TRecordTexts& ATexts, TPieceLocators& AInfo) {
    return FillLocator(ARecord, ATexts, LocatorsOf(AInfo, &AInfo.TextInfo()));
}

// Translates the right-hand record of a move into its destination. As in FillInsertPlace, the
// record's class is checked before anything is written.
bool FillMoveTarget(const TSerData& ARecord, const TRecordTexts& ATexts, TMoveToInfo& AInfo) {
    using O = TMoveToOperation;
    switch (ARecord.OpPartType) {
    case P::optMoveTextToLeftOrRight:
    case P::optMoveLineTextToLeftOrRight: {
        const auto* shift = dynamic_cast<const TShiftData*>(&ARecord);
        if (!shift)
            return false;
        AInfo.SetShiftValue(shift->Value);
        // Only here does the record hold the engine's operation itself; the other cases derive it
        // from RelativePos or from the record type.
        AInfo.SetMoveToOperation(shift->MoveToType);
        return true;
    }
    case P::optMoveTextToBeforeOrAfterText:
    case P::optMoveLineTextToBeforeOrAfterText: {
        const auto* part = dynamic_cast<const TTextPartWordData*>(&ARecord);
        if (!part)
            return false;
        // The operation tells the side, the part settings tell the text it refers to. Both are
        // needed: the conversion below fills in the second and can still refuse the record.
        if (part->RelativePos == TRelativePosition::repBefore)
            AInfo.SetMoveToOperation(O::mtoMoveToBeforeText);
        else if (part->RelativePos == TRelativePosition::repAfter)
            AInfo.SetMoveToOperation(O::mtoMoveToAfterText);
        return ConvertPartByText(*part, ATexts, AInfo.PartTextInfo());
    }
    case P::optMoveTextToBeforeOrAfterType:
    case P::optMoveLineTextToBeforeOrAfterType: {
        const auto* part = dynamic_cast<const TTextPartTypeData*>(&ARecord);
        if (!part)
            return false;
        if (part->RelativePos == TRelativePosition::repBefore)
            AInfo.SetMoveToOperation(O::mtoMoveToBeforeType);
        else if (part->RelativePos == TRelativePosition::repAfter)
            AInfo.SetMoveToOperation(O::mtoMoveToAfterType);
        // As with inserts, a class needs no text looked up, so nothing is left that could fail.
        ConvertPartByType(*part, AInfo.PartTypeInfo());
        return true;
    }
    case P::optMoveTextToPos:
    case P::optMoveLineTextToPos: {
        const auto* pos = dynamic_cast<const TSimplePosData*>(&ARecord);
        if (!pos)
            return false;
        ConvertPosition(*pos, AInfo.PosInfo());
        AInfo.SetMoveToOperation(O::mtoMoveToPos);
        return true;
    }
    default:
        return false;
    }
}

// Takes the whole record and not just its type, because for line breaks the type alone does not
// settle the operation.
std::optional<TDeleteOperation> DeleteOperationOf(const TSerData& ARecord) {
    using O = TDeleteOperation;
    switch (ARecord.OpPartType) {
    case P::optRemoveText:
    case P::optRemoveLineText:
        return O::deoDeleteOccurrences;
    case P::optRemoveTextCharType:
    case P::optRemoveLineTextCharType:
        return O::deoDeleteType;
    case P::optRemoveTextPartByText:
    case P::optRemoveLineTextPartByText:
        return O::deoDeletePartText;
    case P::optRemoveTextPartByType:
    case P::optRemoveLineTextPartByType:
        return O::deoDeletePartType;
    case P::optRemoveTextPartByPos:
    case P::optRemoveLineTextPartByPos:
        return O::deoDeletePartPos;
    case P::optRemoveTextSpaces:
    case P::optRemoveLineTextSpaces:
        return O::deoDeleteSpaces;
    case P::optRemoveTextLineBreaks: {
        // Only a line-break record that explicitly asks for the trailing break gets that
        // operation. Any other DeleteOperation, or a record of another class, removes line breaks
        // in general.
        const auto* lineBreak = dynamic_cast<const TLineBreakData*>(&ARecord);
        if (lineBreak && lineBreak->DeleteOperation == O::deoDeleteTrailingLineBreak)
            return O::deoDeleteTrailingLineBreak;
        return O::deoDeleteLineBreaks;
    }
    case P::optRemoveTextWholeText:
    case P::optRemoveLineTextWholeText:
        return O::deoDeleteWholeText;
    default:
        return std::nullopt;
    }
}

// Extracting and saving to a variable share this mapping, since both cut a piece out of the text.
// The whole text is accepted only for saving.
std::optional<TExtractOperation> ExtractOperationOf(P APartType) {
    using O = TExtractOperation;
    switch (APartType) {
    case P::optExtractTextCharType:
    case P::optExtractLineTextCharType:
    case P::optSaveTextCharType:
    case P::optSaveLineTextCharType:
        return O::extExtractType;
    case P::optExtractTextPartByText:
    case P::optExtractLineTextPartByText:
    case P::optSaveTextPartByText:
    case P::optSaveLineTextPartByText:
        return O::extExtractPartText;
    case P::optExtractTextPartByType:
    case P::optExtractLineTextPartByType:
    case P::optSaveTextPartByType:
    case P::optSaveLineTextPartByType:
        return O::extExtractPartType;
    case P::optExtractTextPartByPos:
    case P::optExtractLineTextPartByPos:
    case P::optSaveTextPartByPos:
    case P::optSaveLineTextPartByPos:
        return O::extExtractPartPos;
    case P::optSaveTextWholeText:
    case P::optSaveLineTextWholeText:
        return O::extExtractWholeText;
    default:
        return std::nullopt;
    }
}

// Used by TXTStringExtractor for each text or line and by TXTStringToVariable once, at creation.
bool FillExtractor(const TSerData& ARecord, const TRecordTexts& ATexts, TStringExtractor& AEngine) {
    const std::optional<TExtractOperation> operation = ExtractOperationOf(ARecord.OpPartType);
    if (!operation)
        return false;
    AEngine.SetExtractOperation(*operation);
    // The null text target fits because ExtractOperationOf yields no operation that searches for
    // plain text occurrences.
    return FillLocator(ARecord, ATexts, LocatorsOf(AEngine, nullptr));
}

// Needs the record itself, as searching by text splits into two areas depending on its Regex flag.
std::optional<TNotationArea> NotationAreaOf(const TSerData& ARecord) {
    using A = TNotationArea;
    switch (ARecord.OpPartType) {
    case P::optChangeCaseOfTextWholeText:
    case P::optChangeCaseOfLineTextWholeText:
        return A::noaEntireText;
    case P::optChangeCaseOfText:
    case P::optChangeCaseOfLineText: {
        const auto* text = dynamic_cast<const TTextOcsData*>(&ARecord);
        // Reads as `(text && text->Regex) ? … : …`, so a record of another class counts as plain
        // text and is not dereferenced.
        return text && text->Regex ? A::noaRegexOccurrences : A::noaText;
    }
    case P::optChangeCaseOfTextCharType:
    case P::optChangeCaseOfLineTextCharType:
        return A::noaCharType;
    case P::optChangeCaseOfTextPartByText:
    case P::optChangeCaseOfLineTextPartByText:
        return A::noaPartText;
    case P::optChangeCaseOfTextPartByType:
    case P::optChangeCaseOfLineTextPartByType:
        return A::noaPartType;
    case P::optChangeCaseOfTextPartByPos:
    case P::optChangeCaseOfLineTextPartByPos:
        return A::noaPartPos;
    default:
        return std::nullopt;
    }
}

} // namespace

// The adapter gets a copy of its own, so it does not depend on how long the caller's record lives
// or whether it changes later. When there is nothing to copy, a plain TSerData takes its place;
// the result is therefore never null, and the Configure methods dereference their records without
// a check.
std::unique_ptr<TSerData> PrivateRecordCopy(const TSerData* ARecord) {
    if (std::unique_ptr<TSerData> copy = CopySerData(ARecord))
        return copy;
    return std::make_unique<TSerData>();
}

// ---------------------------------------------------------------------------
// Line-wise base
// ---------------------------------------------------------------------------

TLineWiseTextAdapter::TLineWiseTextAdapter(const TVariables& AVariables, TLineBreak ALineBreak)
    : FVariables(AVariables), FLineBreak(ALineBreak) {}

// Called at the end of each derived constructor and not from the base one, because Configure reads
// records that belong to the derived class and do not exist yet while the base is being built. The
// result is kept for NumberLines, which does not configure again.
void TLineWiseTextAdapter::ConfigureAtCreation(TEditingType ATarget) {
    FCreatedInRange = Configure(TRecordTexts(FVariables, FLineBreak, ATarget));
}

// Switches EditTextOfLines over to NumberLines; EditText does not look at the flag. Called from
// the constructors of the replacer and the inserter when their right-hand record is a sequence.
void TLineWiseTextAdapter::UseNumbering(TSequenceType ASequenceType) {
    FNumbering = true;
    FSequenceType = ASequenceType;
}

String TLineWiseTextAdapter::EditText(const String& AText) {
    // Settings are made afresh for each text, so the engine works with the variables as they are
    // now and not as they were at creation.
    if (!Configure(TRecordTexts(FVariables, FLineBreak, TEditingType::editText)))
        return AText;
    return Run(AText);
}

void TLineWiseTextAdapter::EditTextOfLines(TLines& ALines, bool ACancel) {
    // Checked once, before the first line, so a cancelled call changes nothing at all.
    if (ACancel)
        return;
    if (FNumbering) {
        NumberLines(ALines);
        return;
    }
    for (std::int32_t i = 0; i < ALines.Count(); ++i) {
        if (!Configure(TRecordTexts(FVariables, FLineBreak, TEditingType::editTextOfLines, i)))
            continue;
        ALines[i].SetText(Run(ALines[i].Text()));
    }
}

void TLineWiseTextAdapter::NumberLines(TLines& ALines) {
    // The settings of the creation stay, so the counter runs on; when they
    // referred to a variable without a value, no line is edited, as for the
    // other line-wise edits.
    if (!FCreatedInRange)
        return;
    if (FSequenceType == TSequenceType::sqtRandom) {
        TRandomList order(ALines.Count());
        while (order.HasNext()) {
            TLine& line = ALines[order.GetNext()];
            line.SetText(Run(line.Text()));
        }
        return;
    }
    // Every type other than sqtRandom numbers the lines from top to bottom.
    for (std::int32_t i = 0; i < ALines.Count(); ++i)
        ALines[i].SetText(Run(ALines[i].Text()));
}

// ---------------------------------------------------------------------------
// Replace and insert
// ---------------------------------------------------------------------------

TXTStringReplacer::TXTStringReplacer(const TSerData* ASerL, const TSerData* ASerR,
                                     TLineBreak ALineBreak, TEditingType AEditingType,
                                     const TVariables& AVariables)
    : TLineWiseTextAdapter(AVariables, ALineBreak), FSerL(PrivateRecordCopy(ASerL)),
      FSerR(PrivateRecordCopy(ASerR)) {
    // Reads the private copy, which is never null, so a missing right-hand record needs no
    // separate test.
    if (const auto numbering = NumberingOf(*FSerR))
        UseNumbering(*numbering);
    // Has to stay after the record copies are in place, because it calls Configure, which reads
    // them.
    ConfigureAtCreation(AEditingType);
}

// Translates the left record into what is replaced and the right one into the new text. The engine
// may be left half set when a step fails, but EditText and EditTextOfLines do not run it after a
// false result.
bool TXTStringReplacer::Configure(const TRecordTexts& ATexts) {
    const std::optional<TReplaceOperation> operation = ReplaceOperationOf(FSerL->OpPartType);
    if (!operation)
        return false;
    TReplaceInfo& info = FEngine.ReplaceInfo();
    info.SetReplaceOperation(*operation);
    // The order counts: the right-hand record is converted only if the left one was accepted.
    return FillLocator(*FSerL, ATexts, LocatorsOf(info)) &&
           FillInsertPattern(*FSerR, ATexts, FEngine.InsertPatternInfo());
}

TXTStringInserter::TXTStringInserter(const TSerData* ASerL, const TSerData* ASerR,
                                     TLineBreak ALineBreak, TEditingType AEditingType,
                                     const TVariables& AVariables)
    : TLineWiseTextAdapter(AVariables, ALineBreak), FSerL(PrivateRecordCopy(ASerL)),
      FSerR(PrivateRecordCopy(ASerR)) {
    // As in the replacer, only the right-hand record can ask for numbering, since it supplies the
    // inserted text.
    if (const auto numbering = NumberingOf(*FSerR))
        UseNumbering(*numbering);
    ConfigureAtCreation(AEditingType);
}

// Needs no operation lookup of its own: FillInsertPlace chooses the operation along with the
// place, because it depends on the record's side and occurrence type.
bool TXTStringInserter::Configure(const TRecordTexts& ATexts) {
    return FillInsertPlace(*FSerL, ATexts, FEngine.InsertInfo()) &&
           FillInsertPattern(*FSerR, ATexts, FEngine.InsertPatternInfo());
}

// ---------------------------------------------------------------------------
// Move and swap
// ---------------------------------------------------------------------------

TXTStringMover::TXTStringMover(const TSerData* ASerL, const TSerData* ASerR, TLineBreak ALineBreak,
                               TEditingType AEditingType, const TVariables& AVariables)
    : TLineWiseTextAdapter(AVariables, ALineBreak), FSerL(PrivateRecordCopy(ASerL)),
      FSerR(PrivateRecordCopy(ASerR)) {
    // Numbering is not considered for moves, so their lines are always configured one by one.
    ConfigureAtCreation(AEditingType);
}

// The left record names the piece to move and the right one its destination; both must convert for
// the text to be edited.
bool TXTStringMover::Configure(const TRecordTexts& ATexts) {
    const std::optional<std::size_t> piece = PieceLocatorOf(FSerL->OpPartType);
    if (!piece)
        return false;
    // Relies on TMoveOperation listing its values in PieceLocatorOf's order: a part found by text
    // gives 2 and so the third operation.
    FEngine.MoveInfo().SetMoveOperation(static_cast<TMoveOperation>(*piece));
    return FillPiece(*FSerL, ATexts, FEngine.MoveInfo()) &&
           FillMoveTarget(*FSerR, ATexts, FEngine.MoveToInfo());
}

TXTStringSwapper::TXTStringSwapper(const TSerData* ASerL, const TSerData* ASerR,
                                   TLineBreak ALineBreak, TEditingType AEditingType,
                                   const TVariables& AVariables)
    : TLineWiseTextAdapter(AVariables, ALineBreak), FSerL(PrivateRecordCopy(ASerL)),
      FSerR(PrivateRecordCopy(ASerR)) {
    ConfigureAtCreation(AEditingType);
}

// Both records describe a piece in the same way, so each goes through PieceLocatorOf and
// FillPiece.
bool TXTStringSwapper::Configure(const TRecordTexts& ATexts) {
    const std::optional<std::size_t> piece = PieceLocatorOf(FSerL->OpPartType);
    const std::optional<std::size_t> otherPiece = PieceLocatorOf(FSerR->OpPartType);
    // Both sides are checked before the engine is touched, so an unknown type on either side
    // leaves the earlier settings whole.
    if (!piece || !otherPiece)
        return false;
    // The two sides may be of different kinds: swapping a text with a character class gives 0 here
    // and 1 below. Each number is cast to its own enumeration, and both must keep the shared
    // order.
    FEngine.SwapInfo().SetSwapOperation(static_cast<TSwapOperation>(*piece));
    FEngine.SwapWithInfo().SetSwapWithOperation(static_cast<TSwapWithOperation>(*otherPiece));
    return FillPiece(*FSerL, ATexts, FEngine.SwapInfo()) &&
           FillPiece(*FSerR, ATexts, FEngine.SwapWithInfo());
}

// ---------------------------------------------------------------------------
// Delete, extract, change of case
// ---------------------------------------------------------------------------

TXTStringDeleter::TXTStringDeleter(const TSerData* ASer, TLineBreak ALineBreak,
                                   TEditingType AEditingType, const TVariables& AVariables)
    : TLineWiseTextAdapter(AVariables, ALineBreak), FSer(PrivateRecordCopy(ASer)) {
    ConfigureAtCreation(AEditingType);
}

bool TXTStringDeleter::Configure(const TRecordTexts& ATexts) {
    const std::optional<TDeleteOperation> operation = DeleteOperationOf(*FSer);
    if (!operation)
        return false;
    TDeleteInfo& info = FEngine.DeleteInfo();
    info.SetDeleteOperation(*operation);
    // Trim settings are copied only from a trim record; for other records the engine keeps the
    // ones it has, which the chosen operation does not come from.
    if (const auto* trim = dynamic_cast<const TTrimData*>(FSer.get())) {
        info.TrimInfo().SetTrimType(trim->TrimType);
        info.TrimInfo().SetTrimOptions(trim->TrimOptions);
    }
    // Called for every delete operation. A delete keeps its text target in OccurrenceInfo, which
    // is passed separately because the other locators come from the shared base.
    return FillLocator(*FSer, ATexts, LocatorsOf(info, &info.OccurrenceInfo()));
}

TXTStringExtractor::TXTStringExtractor(const TSerData* ASer, TLineBreak ALineBreak,
                                       TEditingType AEditingType, const TVariables& AVariables)
    : TLineWiseTextAdapter(AVariables, ALineBreak), FSer(PrivateRecordCopy(ASer)) {
    ConfigureAtCreation(AEditingType);
}

// The operation and the locators sit in the engine itself, so it is passed whole, unlike in the
// adapters that configure a separate info object.
bool TXTStringExtractor::Configure(const TRecordTexts& ATexts) {
    return FillExtractor(*FSer, ATexts, FEngine);
}

TXTStringNotationChanger::TXTStringNotationChanger(const TSerData* ASerL, const TSerData* ASerR,
                                                   TLineBreak ALineBreak, TEditingType AEditingType,
                                                   const TVariables& AVariables)
    : TLineWiseTextAdapter(AVariables, ALineBreak), FSer(PrivateRecordCopy(ASerL)) {
    // The case settings are copied straight from the record and need no variable or line index, so
    // they are made once here, and the right-hand record is not kept. If it is null or of another
    // class, the cast gives null and the engine keeps its own defaults.
    if (const auto* notation = dynamic_cast<const TNotationData*>(ASerR)) {
        FEngine.SetCaseType(notation->CaseType);
        FEngine.SetOperation(notation->Operation);
    }
    ConfigureAtCreation(AEditingType);
}

// Only the area to change is set again for each text or line; the kind of change stays as the
// constructor set it.
bool TXTStringNotationChanger::Configure(const TRecordTexts& ATexts) {
    const std::optional<TNotationArea> area = NotationAreaOf(*FSer);
    if (!area)
        return false;
    TNotationAreaInfo& info = FEngine.NotationAreaInfo();
    info.SetNotationArea(*area);
    return FillLocator(*FSer, ATexts, LocatorsOf(info));
}

// ---------------------------------------------------------------------------
// Save to a variable
// ---------------------------------------------------------------------------

TXTStringToVariable::TXTStringToVariable(const TSerData* ASerL, const TSerData* ASerR,
                                         TLineBreak ALineBreak, TEditingType AEditingType,
                                         TVariables& AVariables)
    : FVariables(AVariables) {
    if (const auto* target = dynamic_cast<const TVariableData*>(ASerR)) {
        // Kept because EditText and EditTextOfLines both store their result under this index. The
        // name is set at once, before any text has been saved.
        FVarIndex = target->Value;
        FVariables.SetName(FVarIndex, target->Name);
    }
    // The extractor is configured once, here, and not again for each text or line as in the
    // line-wise adapters. A null left-hand record is ruled out first, since FillExtractor takes a
    // reference, and then counts as naming no part.
    FNamesPart =
        ASerL && FillExtractor(*ASerL, TRecordTexts(AVariables, ALineBreak, AEditingType), FEngine);
}

String TXTStringToVariable::Extract(StringView AText) {
    // A record that names no part saves nothing rather than something the
    // user did not ask for.
    return FNamesPart ? FEngine.Extract(AText) : String();
}

// The text passes through unchanged; the effect lies in the variable, which receives the extracted
// part. If the record names no part, the variable is set to an empty text.
String TXTStringToVariable::EditText(const String& AText) {
    FVariables.SetVariableContent(FVarIndex, StringView(Extract(AText)));
    return AText;
}

void TXTStringToVariable::EditTextOfLines(TLines& ALines, bool ACancel) {
    // Returning before anything is stored means that a cancelled call leaves the variable with its
    // earlier content.
    if (ACancel)
        return;
    // Collects one extract per line, also where the extract is empty, and gives it the line break
    // of its source. Line i of the variable therefore always belongs to line i of ALines, which is
    // itself not changed.
    TLines extracts;
    for (std::int32_t i = 0; i < ALines.Count(); ++i)
        extracts.AddLine(TLine::Create(Extract(ALines[i].Text()), ALines[i].LineBreak()));
    // Stored once after the loop, so the variable receives the whole list and not one line after
    // another.
    FVariables.SetVariableContent(FVarIndex, extracts);
}

// ---------------------------------------------------------------------------
// Line-break position
// ---------------------------------------------------------------------------

TXTStringLbPosAdjuster::TXTStringLbPosAdjuster(const TSerData* ASer)
    : FSer(PrivateRecordCopy(ASer)) {
    Configure();
}

// Copies the record's settings to the engine as they are, without looking up variables. A record
// of another class leaves the engine alone, and EditText tests for the same class before it uses
// the engine.
void TXTStringLbPosAdjuster::Configure() {
    const auto* data = dynamic_cast<const TLinebreakAdjustmentData*>(FSer.get());
    if (!data)
        return;
    FEngine.SetOperation(data->Operation);
    FEngine.SetMaxChars(data->MaxChars);
    FEngine.SetRetainWords(data->RetainWords);
    FEngine.SetRetainParagraphs(data->RetainParagraphs);
    FEngine.SetDelimitingText(data->DelimitingText);
}

String TXTStringLbPosAdjuster::EditText(const String& AText) {
    // Without an adjustment record the engine was given no settings, so the text is returned as it
    // came.
    if (!dynamic_cast<const TLinebreakAdjustmentData*>(FSer.get()))
        return AText;
    // Repeated before each run, so every text starts from the record's settings.
    Configure();
    return FEngine.Adjust(AText);
}

} // namespace morvane::app::actions
