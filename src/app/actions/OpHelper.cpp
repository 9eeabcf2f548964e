/*
 * Turns one node of the action tree into what the text engine needs to run it. The editing type
 * decides which of the three operation factories fits, and each factory answers null for operation
 * types outside its own set. Group nodes go through the filter, limiter and repeater readers
 * instead, which check the action type first and the class of the left record second, and leave
 * the caller's settings alone when either does not match. Variable contents are read from and
 * written back to the shared variables, so later actions see earlier results.
 */
#include "app/actions/OpHelper.h"

#include "app/actions/LineAdapters.h"
#include "app/actions/LineConversions.h"
#include "app/actions/PhraseAdapters.h"
#include "app/actions/TextAdapters.h"
#include "app/actions/VariableController.h"
#include "rtl/text/AreaFilter.h"
#include "rtl/text/Filter.h"
#include "rtl/text/Repeater.h"

namespace morvane::app::actions {

// Both arguments are held by reference, so the item and the variables must outlive the helper. The
// item is used for the file information operation alone.
TOpHelper::TOpHelper(sources::TSourceInfo& AItem, TVariables& AVariables)
    : FItem(AItem), FVariables(AVariables) {}

// The downcast is unchecked here and in the factories below: every action handed to this class
// must really be a TSerInfo.
TEditingType TOpHelper::GetEditingType(const rtl::text::TTextAction& AAction) {
    return static_cast<const TSerInfo&>(AAction).EditingType();
}

std::shared_ptr<rtl::text::IAmTextOperation>
TOpHelper::GetTextOperation(const rtl::text::TTextAction& AAction,
                            rtl::strings::TLineBreak ALineBreak) {
    using O = TOperationType;
    const auto& action = static_cast<const TSerInfo&>(AAction);
    const TSerData* left = action.FFrameLeft.get();
    const TSerData* right = action.FFrameRight.get();
    const TEditingType target = action.EditingType();
    // Whole-text and line-text types share one adapter class; the editing type passed as target
    // tells the adapter which of the two it serves. A new pair therefore needs both case labels,
    // or one variant falls through to null.
    switch (action.FOpType) {
    case O::otTextReplace:
    case O::otLineTextReplace:
        return std::make_shared<TXTStringReplacer>(left, right, ALineBreak, target, FVariables);
    case O::otTextInsert:
    case O::otLineTextInsert:
        return std::make_shared<TXTStringInserter>(left, right, ALineBreak, target, FVariables);
    case O::otTextMove:
    case O::otLineTextMove:
        return std::make_shared<TXTStringMover>(left, right, ALineBreak, target, FVariables);
    case O::otTextSwap:
    case O::otLineTextSwap:
        return std::make_shared<TXTStringSwapper>(left, right, ALineBreak, target, FVariables);
    case O::otTextRemove:
    case O::otLineTextRemove:
        return std::make_shared<TXTStringDeleter>(left, ALineBreak, target, FVariables);
    case O::otTextExtract:
    case O::otLineTextExtract:
        return std::make_shared<TXTStringExtractor>(left, ALineBreak, target, FVariables);
    case O::otTextChangeCase:
    case O::otLineTextChangeCase:
        return std::make_shared<TXTStringNotationChanger>(left, right, ALineBreak, target,
                                                          FVariables);
    case O::otTextMultiReplaceDictionary:
    case O::otTextMultiReplaceSequence:
    case O::otLineTextMultiReplaceDictionary:
    case O::otLineTextMultiReplaceSequence:
        return std::make_shared<TXTMultiReplacer>(left, FVariables);
    case O::otTextCsvReplace:
    case O::otLineTextCsvReplace:
        return std::make_shared<TXTCsvReplacer>(left);
    case O::otTextAdjustLbPos:
        return std::make_shared<TXTStringLbPosAdjuster>(left);
    case O::otSaveToVariableText:
    case O::otSaveToVariableLineText:
        return std::make_shared<TXTStringToVariable>(left, right, ALineBreak, target, FVariables);
    default:
        return nullptr;
    }
}

std::shared_ptr<rtl::text::IAmLineOperation>
TOpHelper::GetLineOperation(const rtl::text::TTextAction& AAction) {
    const auto& action = static_cast<const TSerInfo&>(AAction);
    // These bind to the record handles inside the action, whereas GetTextOperation passes plain
    // pointers taken from them.
    const IAmSerializable& left = action.FFrameLeft;
    const IAmSerializable& right = action.FFrameRight;
    using enum TOperationType;
    switch (action.FOpType) {
    case otLinesReplace:
        return std::make_shared<TXTLineReplacer>(left, right, FVariables);
    case otLinesMove:
        return std::make_shared<TXTLineMover>(left, right);
    case otLinesSwap:
        return std::make_shared<TXTLineSwapper>(left, right);
    case otLinesIndent:
        return std::make_shared<TXTLineIndenter>(left, right, FVariables);
    case otLinesRemove:
        return std::make_shared<TXTLineDeleter>(left, FVariables);
    case otLinesInsert:
        return std::make_shared<TXTLineInserter>(left, right, FVariables);
    case otLinesExtract:
        return std::make_shared<TXTLineExtractor>(left);
    case otSaveToVariableLines:
        return std::make_shared<TXTLinesToVariable>(left, right, FVariables);
    default:
        return nullptr;
    }
}

std::shared_ptr<rtl::text::IAmVariableOperation>
TOpHelper::GetVariableOperation(const rtl::text::TTextAction& AAction) {
    const auto& action = static_cast<const TSerInfo&>(AAction);
    using enum TOperationType;
    switch (action.FOpType) {
    case otSaveToVariableVariable:
    case otSaveToVariableConstant:
    case otSaveToVariableFileContent:
    case otSaveToVariableCurrentDateTime:
        return std::make_shared<TXTVariableController>(action.FFrameLeft, action.FFrameRight,
                                                       FVariables);
    // Kept apart from the other variable types because its source is the file being processed, so
    // this controller also receives the item.
    case otSaveToVariableFileInfo:
        return std::make_shared<TXTVariableController>(action.FFrameLeft, action.FFrameRight,
                                                       FVariables, FItem);
    default:
        return nullptr;
    }
}

const rtl::text::TFilterItemList* TOpHelper::GetLineFilter(const rtl::text::TTextAction& AAction) {
    if (AAction.ActionType() != TTextActionType::tatLineFilter)
        return nullptr;
    // LeftRecord yields a non-const record even from a const action, which lets FilterItems()
    // decode the stored form on first need. The result points at that list rather than at a copy,
    // so it must not be kept longer than the record.
    auto* data = LeftRecord<TLineFilterData>(AAction);
    return data ? &data->FilterItems() : nullptr;
}

void TOpHelper::AssignAreaFilter(const rtl::text::TTextAction& AAction,
                                 rtl::text::TWorkAreaInfo& AAreaFilter) {
    if (AAction.ActionType() != TTextActionType::tatAreaLimiter)
        return;
    if (const auto* data = LeftRecord<TAreaFilterData>(AAction))
        AssignWorkArea(*data, AAreaFilter);
}

void TOpHelper::AssignRepeater(const rtl::text::TTextAction& AAction,
                               rtl::text::TRepetitionInfo& ARepetitionInfo) {
    if (AAction.ActionType() != TTextActionType::tatRepeater)
        return;
    // A missing record and one of another class both give null here, and the repetition settings
    // then keep the values the caller put in.
    if (const auto* data = LeftRecord<TRepetitionData>(AAction)) {
        ARepetitionInfo.AllowedNumberOfNoChanges = data->AllowedNumberOfNoChanges;
        ARepetitionInfo.RepetitionType = data->RepetitionType;
        ARepetitionInfo.RepetitionCount = data->RepetitionCount;
    }
}

void TOpHelper::AssignTextFilter(const rtl::text::TTextAction& AAction,
                                 rtl::text::TTextFilter& ATextFilter, String& ATextToValidate) {
    if (AAction.ActionType() != TTextActionType::tatContentFilter)
        return;
    const auto* data = LeftRecord<TTextFilterData>(AAction);
    if (!data)
        return;
    ATextFilter.Value = data->Text;
    ATextFilter.CompareType = data->CompareType;
    ATextFilter.SetIgnoreCase(data->IgnoreCase);
    ATextFilter.SetWholeWordsOnly(data->WholeWords);
    // Only a variable filter replaces the text to test. For the other compare objects
    // ATextToValidate keeps what the caller passed in.
    if (data->CompareObjectType == TCompareObjectType::cotVariable)
        ATextToValidate = FVariables.GetContentText(data->VarIndex);
}

std::int32_t TOpHelper::GetVariableData(const rtl::text::TTextAction& AAction, String& AVarText) {
    // Cleared before any check, so a result of -1 always comes with an empty text. With slot 3
    // stored, the text of slot 3 is returned along with 3; with slot 20 stored, the text stays
    // empty and the result is -1.
    AVarText.clear();
    const auto* data = AAction.ActionType() == TTextActionType::tatVariableLimiter
                           ? LeftRecord<TVariableData>(AAction)
                           : nullptr;
    if (!data || !TVariables::IsValidIndex(data->Value))
        return -1;
    AVarText = FVariables.GetContentText(data->Value);
    return data->Value;
}

std::int32_t TOpHelper::GetVariableData(const rtl::text::TTextAction& AAction, TLines& AVarLines) {
    // Same checks and same -1 rule as the text overload, but the content arrives as separate lines
    // instead of one text.
    AVarLines.Clear();
    const auto* data = AAction.ActionType() == TTextActionType::tatVariableLimiter
                           ? LeftRecord<TVariableData>(AAction)
                           : nullptr;
    if (!data || !TVariables::IsValidIndex(data->Value))
        return -1;
    AVarLines.SimpleCopyFromList(FVariables.GetLines(data->Value));
    return data->Value;
}

// The text is wrapped in TLines first, so both overloads store through the same call. The index is
// passed on unchecked; it is meant to be one that GetVariableData returned, not its -1.
void TOpHelper::SetVariableData(std::int32_t AVarIndex, const String& AVarText) {
    FVariables.SetVariableContent(AVarIndex, TLines(AVarText));
}

void TOpHelper::SetVariableData(std::int32_t AVarIndex, const TLines& AVarLines) {
    FVariables.SetVariableContent(AVarIndex, AVarLines);
}

} // namespace morvane::app::actions
