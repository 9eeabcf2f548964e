#pragma once
// The editors of the content filter, the variable filter, the repeater and
// the variable choices without their controls.

#include "app/actions/SerTypes.h"
#include "app/actions/editors/EditorTexts.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace morvane::app::actions::editors {

/// The number of variable slots; the user numbers them 1 to 20.
inline constexpr std::int32_t kVariableCount = 20;

// ---- content filter and variable filter ----

struct TContentFilterView {
    rtl::files::TCompareType CompareType = rtl::files::TCompareType::cmpContainsStr;
    String Value;
    bool MatchCase = false; ///< "Aa": the negation of IgnoreCase
    bool WholeWords = false;
    std::int32_t VarIndex = 0; ///< 0-based slot, for the variable filter
    bool operator==(const TContentFilterView&) const = default;
};

/// The comparisons the content filter offers, in display order (their
/// general captions, CompareTypeCaption).
std::vector<rtl::files::TCompareType> ContentFilterCompareTypes();
/// "W" is not shown for the pattern comparisons.
bool ContentFilterShowsWholeWords(rtl::files::TCompareType AType);
/// Whether the part type chooses a variable (the variable filter).
bool ContentFilterChoosesVariable(TOperationPartType APartType);

TContentFilterView LoadContentFilter(const TTextFilterData& ARecord);
/// The text filter stores cotText, the variable filter cotVariable and its
/// slot (the text filter keeps the slot it had); WholeWords only while "W"
/// is shown, else false.
void SaveContentFilter(const TContentFilterView& AView, TOperationPartType APartType,
                       TTextFilterData& ARecord);

// ---- variable choices ----

/// The name a variable will have at the point of the list being edited
/// (0-based slot); "Unbenannt" when none.
using TVariableNameOf = std::function<String(std::int32_t)>;

/// "Variable %s1" with the slot number (translated), then the name in
/// parentheses: "Variable 3 (Kunde)".
String VariableChoiceCaption(std::int32_t AIndex, const TVariableNameOf& ANameOf);
/// A variable's name as the editors show it: "Unbenannt" (translated) for
/// an empty name or the unnamed mark.
String ShownVariableName(const String& AName);
/// Whether the part type's editor has the field "Neuer Name:" (the saving
/// side of every save-to-variable action); the others keep the name their
/// record has.
bool VariableEditorHasName(TOperationPartType APartType);
/// A slot stored outside 0 to 19 is shown as slot 0.
std::int32_t ShownVariableIndex(std::int32_t AStored);

// ---- repeater ----

struct TRepeaterView {
    bool RepeatWhile = false;    ///< "solange Änderungen hervorgerufen wurden"
    std::int32_t Times = 1;      ///< X "mal"
    bool Allow = true;           ///< "Erlaube"
    std::int32_t Allowed = 1000; ///< k "mal keine Änderung"
    bool operator==(const TRepeaterView&) const = default;
};

TRepeaterView LoadRepeater(const TRepetitionData& ARecord);
/// RepetitionCount = X for "mal", 1 for repeat-while;
/// AllowedNumberOfNoChanges = k with "Erlaube", else 0.
void SaveRepeater(const TRepeaterView& AView, TRepetitionData& ARecord);

} // namespace morvane::app::actions::editors
