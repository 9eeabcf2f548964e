#pragma once
// The line filter's editor without its controls: a grid of conditions, each
// an operator with either a text or a character class, and the choice of
// the matching lines meant.

#include "app/actions/SerTypes.h"
#include "app/actions/editors/EditorTexts.h"

#include <cstdint>
#include <vector>

namespace morvane::app::actions::editors {

using rtl::files::TCompareType;

/// One row of the grid. Operator is one of the text comparisons the editor
/// offers (the character-class comparisons appear as their text partner
/// with UsesCharType set).
struct TConditionRow {
    TCompareType Operator = TCompareType::cmpContainsStr;
    bool UsesCharType = false; ///< "<Zeichentyp>" instead of "Text"
    rtl::strings::TCharType CharType = rtl::strings::TCharType::chtDigit;
    String Value;
    bool MatchCase = false; ///< "Aa": clears rfIgnoreCase
    bool WholeWords = false;
    /// The options the row was loaded with, kept for the conditions that
    /// hide the toggles (a pattern is not changed by them).
    rtl::strings::TReplaceFlags HiddenFlags{rtl::strings::TReplaceFlag::rfIgnoreCase};
    bool operator==(const TConditionRow&) const = default;
};

struct TLineFilterView {
    std::vector<TConditionRow> Rows;
    rtl::strings::TOccurrenceType OcrType = rtl::strings::TOccurrenceType::octAll;
    std::int32_t OcrIndex = 1;
    bool operator==(const TLineFilterView&) const = default;
};

/// The operators of the grid in display order, with their line-filter
/// captions.
std::vector<TCompareType> LineFilterOperators();
/// The character classes offered ("Ziffer" ... "Leerzeichen") and their
/// captions.
std::vector<rtl::strings::TCharType> LineFilterCharTypes();
StringView CharTypeCaption(rtl::strings::TCharType AType);

/// Whether the operator has the choice "Text" / "<Zeichentyp>" beside it
/// (contains to ends not with).
bool OperatorOffersCharType(TCompareType AOperator);
/// The comparison a row stands for.
TCompareType RowCompareType(const TConditionRow& ARow);
/// Whether the row shows the value field (a text comparison or a pattern).
bool RowShowsValue(const TConditionRow& ARow);
/// Whether the row shows the class chooser.
bool RowShowsCharType(const TConditionRow& ARow);
/// Whether the row shows "Aa" and "W": not for the pattern comparisons.
bool RowShowsTextOptions(const TConditionRow& ARow);
/// Whether the number of the matching line is shown (not for "alle").
bool ShowsOccurrenceIndex(rtl::strings::TOccurrenceType AType);

/// A value as its field shows it (one alternative per line, LF between)
/// and as it is stored (CR LF between alternatives, which is what makes
/// them alternatives).
String ValueForField(StringView AStored);
String ValueFromField(StringView AShown);

/// A row as a new condition starts: contains, text, both toggles off.
TConditionRow NewConditionRow();
TConditionRow LoadConditionRow(const rtl::text::TFilterItem& AItem);
/// The condition of a row. Hidden toggles keep the options the row was
/// loaded with; a value or class that is hidden is kept as loaded.
rtl::text::TFilterItem SaveConditionRow(const TConditionRow& ARow);

/// Decodes the record's conditions when they are newer than its list.
TLineFilterView LoadLineFilter(TLineFilterData& ARecord);
/// Writes the rows as the record's conditions and their stored form (empty
/// without conditions, as in a new record).
void SaveLineFilter(const TLineFilterView& AView, TLineFilterData& ARecord);

} // namespace morvane::app::actions::editors
