/*
 * Moves values between the stored records and the editor views of the content filter, the variable
 * filter and the repeater, and words the variable choices. The load functions also tidy what they
 * read, such as a slot out of range, and the save functions drop values the chosen mode does not
 * use. One view serves both filters; the part type passed when saving decides which kind of record
 * results.
 */
#include "app/actions/editors/GroupEditorRules.h"

#include "app/actions/ActionList.h"

#include <string>

namespace morvane::app::actions::editors {

using rtl::files::TCompareType;

std::vector<TCompareType> ContentFilterCompareTypes() {
    std::vector<TCompareType> result;
    // Walks the enumeration and not the set, so the display order is the order of the
    // enumeration's members.
    for (TCompareType type : rtl::EnumMembers<TCompareType>())
        if (rtl::files::TextCompareTypes().Contains(type))
            result.push_back(type);
    return result;
}

bool ContentFilterShowsWholeWords(TCompareType AType) {
    return AType != TCompareType::cmpMatchesRegex && AType != TCompareType::cmpDoesNotContainRegex;
}

bool ContentFilterChoosesVariable(TOperationPartType APartType) {
    return APartType == TOperationPartType::optVariableFilter;
}

TContentFilterView LoadContentFilter(const TTextFilterData& ARecord) {
    TContentFilterView view;
    view.CompareType = ARecord.CompareType;
    view.Value = ARecord.Text;
    view.MatchCase = !ARecord.IgnoreCase;
    view.WholeWords = ARecord.WholeWords;
    view.VarIndex = ShownVariableIndex(ARecord.VarIndex);
    return view;
}

void SaveContentFilter(const TContentFilterView& AView, TOperationPartType APartType,
                       TTextFilterData& ARecord) {
    ARecord.CompareType = AView.CompareType;
    ARecord.Text = AView.Value;
    ARecord.IgnoreCase = !AView.MatchCase;
    // A tick left over from a plain comparison is not stored once a pattern comparison is chosen.
    ARecord.WholeWords = ContentFilterShowsWholeWords(AView.CompareType) && AView.WholeWords;
    if (ContentFilterChoosesVariable(APartType)) {
        ARecord.CompareObjectType = TCompareObjectType::cotVariable;
        ARecord.VarIndex = AView.VarIndex;
    } else {
        ARecord.CompareObjectType = TCompareObjectType::cotText;
    }
}

String VariableChoiceCaption(std::int32_t AIndex, const TVariableNameOf& ANameOf) {
    // Slots count from 0 inside and from 1 for the user.
    const std::string number = std::to_string(AIndex + 1);
    String caption = settings::Tr(kVariableCaption, String(number.begin(), number.end()));
    // Without a lookup function the name is empty, which ShownVariableName turns into the unnamed
    // text.
    return caption + u" (" + ShownVariableName(ANameOf ? ANameOf(AIndex) : String()) + u")";
}

String ShownVariableName(const String& AName) {
    return AName.empty() || AName == kUnnamedVariable ? settings::Tr(kUnnamedVariable) : AName;
}

bool VariableEditorHasName(TOperationPartType APartType) {
    return APartType == TOperationPartType::optSaveToVariable;
}

std::int32_t ShownVariableIndex(std::int32_t AStored) {
    // 19 stays 19, while 20 and -1 both become 0.
    return AStored >= 0 && AStored < kVariableCount ? AStored : 0;
}

TRepeaterView LoadRepeater(const TRepetitionData& ARecord) {
    TRepeaterView view;
    view.RepeatWhile = ARecord.RepetitionType == rtl::text::TActionRepetitionType::artRepeatWhile;
    view.Times = ARecord.RepetitionCount;
    view.Allow = ARecord.AllowedNumberOfNoChanges > 0;
    // A stored 0 means "not allowed"; the field then shows the record's default, so ticking
    // "Erlaube" starts from a usable number.
    view.Allowed =
        view.Allow ? ARecord.AllowedNumberOfNoChanges : TRepetitionData().AllowedNumberOfNoChanges;
    return view;
}

void SaveRepeater(const TRepeaterView& AView, TRepetitionData& ARecord) {
    using rtl::text::TActionRepetitionType;
    ARecord.RepetitionType = AView.RepeatWhile ? TActionRepetitionType::artRepeatWhile
                                               : TActionRepetitionType::artRepeatFor;
    // The entered count is lost in repeat-while mode: 5 is stored as 1 and loaded as 1.
    ARecord.RepetitionCount = AView.RepeatWhile ? 1 : AView.Times;
    // "Erlaube" with 0 is stored like the switch turned off and is loaded that way.
    ARecord.AllowedNumberOfNoChanges = AView.Allow ? AView.Allowed : 0;
}

} // namespace morvane::app::actions::editors
