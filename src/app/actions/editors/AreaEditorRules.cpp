/*
 * Converts between the stored area limiter record and the plain values its editor pages show, and
 * decides which fields matter for each kind of rule. LoadAreaFilter and SaveAreaFilter handle the
 * whole record and pass its start and end rule to LoadAreaRule and SaveAreaRule. The predicates
 * share two helpers that classify a restriction, and saving asks one of them whether the text
 * value is kept. Nothing here holds state, so the functions can be called in any order.
 */
#include "app/actions/editors/AreaEditorRules.h"

namespace morvane::app::actions::editors {

using rtl::strings::TOccurrenceType;

// The order is the one EnumMembers delivers, so reordering the enumeration reorders the choices on
// the page. warUnknown is left out because it has no caption to show.
std::vector<TWorkAreaRestriction> AreaRestrictions() {
    std::vector<TWorkAreaRestriction> result;
    for (TWorkAreaRestriction r : rtl::EnumMembers<TWorkAreaRestriction>())
        if (r != TWorkAreaRestriction::warUnknown)
            result.push_back(r);
    return result;
}

StringView AreaRestrictionCaption(TWorkAreaRestriction ARestriction) {
    using enum TWorkAreaRestriction;
    // There is no default branch, which lets a compiler warn when a new enumerator has no caption
    // here.
    switch (ARestriction) {
    case warUnknown:
        return {};
    case warLineNumberEquals:
        return u"Zeile Nr. X";
    case warLineContains:
        return u"Zeile enthält";
    case warLineContainsNot:
        return u"Zeile enthält nicht";
    case warLineStartsWith:
        return u"Zeile beginnt mit";
    case warLineStartsNotWith:
        return u"Zeile beginnt nicht mit";
    case warLineEndsWith:
        return u"Zeile endet mit";
    case warLineEndsNotWith:
        return u"Zeile endet nicht mit";
    case warLineIsEmpty:
        return u"Zeile ist leer";
    case warLineIsNotEmpty:
        return u"Zeile ist nicht leer";
    case warLineEquals:
        return u"Zeile entspricht";
    case warLineDoesNotEqual:
        return u"Zeile entspricht nicht";
    case warLineMatchesRegex:
        return u"Zeile enthält Regex-Muster";
    case warLineDoesNotMatchRegex:
        return u"Zeile enthält nicht Regex-Muster";
    }
    // Reached only for a number that matches no enumerator, for example one cast from stored data;
    // it gets the same empty caption as warUnknown.
    return {};
}

namespace {

// A range test on the enumerators' numeric order: a restriction declared between these two bounds
// counts as a text search without any change here.
bool IsTextSearch(TWorkAreaRestriction ARestriction) {
    return ARestriction >= TWorkAreaRestriction::warLineContains &&
           ARestriction <= TWorkAreaRestriction::warLineEndsNotWith;
}

bool IsPatternRule(TWorkAreaRestriction ARestriction) {
    return ARestriction == TWorkAreaRestriction::warLineMatchesRegex ||
           ARestriction == TWorkAreaRestriction::warLineDoesNotMatchRegex;
}

} // namespace

// The second range also depends on declaration order, from warLineEquals through the pattern
// rules. The number rule and the two empty-line rules have nothing to compare with, so they must
// stay outside both ranges.
bool AreaRuleUsesValue(TWorkAreaRestriction ARestriction) {
    return IsTextSearch(ARestriction) ||
           (ARestriction >= TWorkAreaRestriction::warLineEquals &&
            ARestriction <= TWorkAreaRestriction::warLineDoesNotMatchRegex);
}

// The two equality rules use a value but get no case switch.
bool AreaRuleShowsMatchCase(TWorkAreaRestriction ARestriction) {
    return IsTextSearch(ARestriction) || IsPatternRule(ARestriction);
}

bool AreaRuleShowsWholeWords(TWorkAreaRestriction ARestriction) {
    return IsTextSearch(ARestriction);
}

StringView AreaRuleNumberCaption(TWorkAreaRestriction ARestriction) {
    return ARestriction == TWorkAreaRestriction::warLineNumberEquals ? kLineNumber
                                                                     : kOccurrenceNumber;
}

TAreaRuleView LoadAreaRule(const rtl::text::TWorkAreaRestrictionInfo& ARule) {
    TAreaRuleView view;
    view.Restriction = ARule.Restriction;
    view.Value = ARule.Value;
    view.MatchCase = !ARule.IgnoreCase;
    view.WholeWords = ARule.WholeWords;
    view.Number = ARule.OcrIndex;
    // Any type other than octIndexFromStart is shown as counted from the end, and saving the view
    // then writes octIndexFromEnd.
    view.FromEnd = ARule.OcrType != TOccurrenceType::octIndexFromStart;
    view.Direction = ARule.AdjustmentInfo.VertDirection;
    view.Shift = ARule.AdjustmentInfo.Value;
    return view;
}

void SaveAreaRule(const TAreaRuleView& AView, rtl::text::TWorkAreaRestrictionInfo& ARule) {
    ARule.Restriction = AView.Restriction;
    // Switching from a text rule to "Zeile ist leer" and saving therefore drops the typed text
    // instead of leaving it hidden in the record.
    ARule.Value = AreaRuleUsesValue(AView.Restriction) ? AView.Value : String();
    // Both switches are stored even for rules that do not show them, so a choice survives a change
    // of rule.
    ARule.IgnoreCase = !AView.MatchCase;
    ARule.WholeWords = AView.WholeWords;
    ARule.OcrIndex = AView.Number;
    ARule.OcrType =
        AView.FromEnd ? TOccurrenceType::octIndexFromEnd : TOccurrenceType::octIndexFromStart;
    ARule.AdjustmentInfo.VertDirection = AView.Direction;
    ARule.AdjustmentInfo.Value = AView.Shift;
}

TAreaFilterView LoadAreaFilter(const TAreaFilterData& ARecord) {
    using rtl::text::TWorkAreaRepetition;
    TAreaFilterView view;
    view.Start = LoadAreaRule(ARecord.StartInfo);
    view.End = LoadAreaRule(ARecord.EndInfo);
    // The three stored modes become two switches: warNone gives off and "alle", warAll gives on
    // and "alle", warXTimes gives on without "alle".
    view.FindFollowing = ARecord.Repetition != TWorkAreaRepetition::warNone;
    view.All = ARecord.Repetition != TWorkAreaRepetition::warXTimes;
    view.Count = ARecord.RepetitionCount;
    return view;
}

void SaveAreaFilter(const TAreaFilterView& AView, TAreaFilterData& ARecord) {
    using rtl::text::TWorkAreaRepetition;
    SaveAreaRule(AView.Start, ARecord.StartInfo);
    SaveAreaRule(AView.End, ARecord.EndInfo);
    // With continuation off, All is not looked at: off without "alle" is stored as warNone and
    // comes back with All set.
    ARecord.Repetition = !AView.FindFollowing ? TWorkAreaRepetition::warNone
                         : AView.All          ? TWorkAreaRepetition::warAll
                                              : TWorkAreaRepetition::warXTimes;
    ARecord.RepetitionCount = AView.Count;
}

} // namespace morvane::app::actions::editors
