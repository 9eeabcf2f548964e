/*
 * Converts between stored records and the plain views that the blank-line, indentation and
 * line-range editors work on, and supplies the captions for their choices. The load functions
 * build a fresh view from a record, and the save functions write a view back into a record the
 * caller already holds. The functions share no state. SaveLineRange writes only part of the record
 * for some forms, so it has to be given the loaded record, not a fresh one, if the other fields
 * are to survive. Caption functions answer an empty text for values that have no caption.
 */
#include "app/actions/editors/LineEditorRules.h"

namespace morvane::app::actions::editors {

using rtl::lines::TLineDeleteOperation;
using rtl::strings::TOccurrenceType;
using rtl::strings::TRelativePosition;
using rtl::strings::TTrimType;

std::vector<TLineDeleteOperation> BlankLineOperations() {
    using enum TLineDeleteOperation;
    return {ldoDeleteBlanksLineNumber, ldoDeleteBlanksAllLines, ldoDeleteBlanksMoreThanXLines,
            ldoDeleteBlanksSurroundingLines};
}

// The operations without a caption are listed instead of caught by a default, so a compiler can
// warn when an enumerator is added and not handled here. The return after the switch covers values
// outside the enumeration.
StringView BlankLineOperationCaption(TLineDeleteOperation AOperation) {
    using enum TLineDeleteOperation;
    switch (AOperation) {
    case ldoDeleteBlanksLineNumber:
        return kBlankNumber;
    case ldoDeleteBlanksAllLines:
        return kBlankAll;
    case ldoDeleteBlanksMoreThanXLines:
        return kBlankMoreThan;
    case ldoDeleteBlanksSurroundingLines:
        return kBlankSurrounding;
    case ldoDeleteLineNumber:
    case ldoDeleteLineRangeNumbers:
    case ldoDeleteLineRangeText:
    case ldoDeleteLinesByFilter:
    case ldoDeleteDuplicateLines:
    case ldoDeleteConsecutiveLinesWithSameText:
    case ldoDeleteAllLines:
        return {};
    }
    return {};
}

std::vector<TTrimType> BlankLineEnds() {
    return {TTrimType::trtBoth, TTrimType::trtBegin, TTrimType::trtEnd};
}

StringView BlankLineEndsCaption(TTrimType AType) {
    switch (AType) {
    case TTrimType::trtBoth:
        return kBothEnds;
    case TTrimType::trtBegin:
        return kAtStart;
    case TTrimType::trtEnd:
        return kAtEnd;
    case TTrimType::trtLinesWoText:
        return {};
    }
    return {};
}

TBlankLineView LoadBlankLines(const TBlankLineData& ARecord) {
    TBlankLineView view;
    view.Operation = ARecord.Operation;
    // The record counts from 0 and the view from 1: a stored 0 is shown as 1, and SaveBlankLines
    // subtracts the 1 again.
    view.Number = ARecord.OcrIndex + 1;
    // Anything but octIndexFromStart is shown as counted from the end, and saving then stores
    // octIndexFromEnd, so another stored type does not survive a load and save.
    view.FromEnd = ARecord.OcrType != TOccurrenceType::octIndexFromStart;
    view.MoreThan = ARecord.Value;
    view.Ends = ARecord.TrimType;
    return view;
}

void SaveBlankLines(const TBlankLineView& AView, TBlankLineData& ARecord) {
    ARecord.Operation = AView.Operation;
    // Number has to be at least 1 here, because the value is stored without a range check.
    ARecord.OcrIndex = AView.Number - 1;
    ARecord.OcrType =
        AView.FromEnd ? TOccurrenceType::octIndexFromEnd : TOccurrenceType::octIndexFromStart;
    // A limit entered for one operation is not remembered under another: MoreThan 5 with
    // ldoDeleteBlanksAllLines stores 1, and the next load shows 1.
    ARecord.Value =
        AView.Operation == TLineDeleteOperation::ldoDeleteBlanksMoreThanXLines ? AView.MoreThan : 1;
    ARecord.TrimType = AView.Ends;
}

// All fields start as false and a case turns on exactly one, so a part type outside the four shows
// none of them.
TIndentFields IndentFieldsOf(TOperationPartType APartType) {
    TIndentFields fields;
    switch (APartType) {
    case TOperationPartType::optIndentLinesLikeSpecified:
        fields.Amount = true;
        break;
    case TOperationPartType::optIndentLinesLikeLineByNumber:
        fields.LineNumber = true;
        break;
    case TOperationPartType::optIndentLinesLikeRelativeLine:
        fields.Distance = true;
        break;
    case TOperationPartType::optIndentLinesLikeLineWithText:
        fields.Text = true;
        break;
    default:
        break;
    }
    return fields;
}

StringView AmountCaption(rtl::strings::TAmountType AType) {
    switch (AType) {
    case rtl::strings::TAmountType::amtExactly:
        return kExactly;
    case rtl::strings::TAmountType::amtPlus:
        return kPlus;
    case rtl::strings::TAmountType::amtMinus:
        return kMinus;
    }
    return {};
}

StringView WhiteSpaceCaption(rtl::strings::TWhiteSpace AType) {
    return AType == rtl::strings::TWhiteSpace::wstTab ? kTabs : kSpaces;
}

bool IndentIsBelow(TRelativePosition APosition) {
    return APosition == TRelativePosition::repBeyond;
}

// Both tests are needed: the record class alone also admits part types whose operation does not
// edit lines, and their positions are not line numbers.
bool IsLineRangeByNumbers(TOperationPartType APartType) {
    const TPartTypeInfo& info = PartTypeInfo(APartType);
    return info.RecordClass == TSerDataClass::sdcRelCharPosData &&
           GetEditingType(info.Operation) == TEditingType::editLines;
}

StringView LineRangeFormCaption(TLineRangeForm AForm) {
    switch (AForm) {
    case TLineRangeForm::lrfFirstLines:
        return kFirstLines;
    case TLineRangeForm::lrfLastLines:
        return kLastLines;
    case TLineRangeForm::lrfBetween:
        return kLinesBetween;
    }
    return {};
}

// Kept in step with SaveLineRange, which writes StartPosType only for lrfBetween; a form that
// shows the choice without saving it would lose the input.
bool LineRangeShowsStartCount(TLineRangeForm AForm) {
    return AForm == TLineRangeForm::lrfBetween;
}

bool LineRangeShowsEnd(TLineRangeForm AForm) {
    return AForm == TLineRangeForm::lrfBetween;
}

TLineRangeView LoadLineRange(const TRelCharPosData& ARecord) {
    TLineRangeView view;
    // Every other relative position becomes lrfBetween, and saving that form writes repBetween in
    // its place.
    view.Form = ARecord.RelativePos == TRelativePosition::repUntil  ? TLineRangeForm::lrfFirstLines
                : ARecord.RelativePos == TRelativePosition::repFrom ? TLineRangeForm::lrfLastLines
                                                                    : TLineRangeForm::lrfBetween;
    view.Start = ARecord.StartPos;
    view.StartFromEnd = ARecord.StartPosType != TOccurrenceType::octIndexFromStart;
    view.End = ARecord.EndPos;
    view.EndIsLineFromEnd = ARecord.EndPosType != TOccurrenceType::octIndexFromStart;
    return view;
}

// With lrfLastLines and Start 3 the record gets StartPos 3 and repFrom, while StartPosType, EndPos
// and EndPosType stay as they were.
void SaveLineRange(const TLineRangeView& AView, TRelCharPosData& ARecord) {
    ARecord.StartPos = AView.Start;
    switch (AView.Form) {
    case TLineRangeForm::lrfFirstLines:
        ARecord.RelativePos = TRelativePosition::repUntil;
        // Returning instead of breaking is what protects the fields below the switch from being
        // overwritten.
        return;
    case TLineRangeForm::lrfLastLines:
        ARecord.RelativePos = TRelativePosition::repFrom;
        return;
    case TLineRangeForm::lrfBetween:
        ARecord.RelativePos = TRelativePosition::repBetween;
        break;
    }
    // Reached for lrfBetween, the one case that breaks out of the switch.
    ARecord.StartPosType =
        AView.StartFromEnd ? TOccurrenceType::octIndexFromEnd : TOccurrenceType::octIndexFromStart;
    ARecord.EndPos = AView.End;
    ARecord.EndPosType = AView.EndIsLineFromEnd ? TOccurrenceType::octIndexFromEnd
                                                : TOccurrenceType::octIndexFromStart;
}

} // namespace morvane::app::actions::editors
