#pragma once
// The area limiter's editor without its controls: what its pages show for a
// TAreaFilterData record, which fields each start or end rule uses, and how
// the shown values are stored.

#include "app/actions/SerTypes.h"
#include "app/actions/editors/EditorTexts.h"

#include <cstdint>
#include <vector>

namespace morvane::app::actions::editors {

using rtl::text::TWorkAreaRestriction;

/// One rule page ("Von Zeile" or "Bis Zeile") with the rule's shift from
/// the page "Erweitert".
struct TAreaRuleView {
    TWorkAreaRestriction Restriction = TWorkAreaRestriction::warLineNumberEquals;
    String Value;
    bool MatchCase = false; ///< "Aa": the negation of IgnoreCase
    bool WholeWords = false;
    std::int32_t Number = 1; ///< line number or occurrence number
    bool FromEnd = false;    ///< "vom Ende"
    rtl::strings::TVertDirection Direction = rtl::strings::TVertDirection::vdUp;
    std::int32_t Shift = 0; ///< "um" X "Zeilen"
    bool operator==(const TAreaRuleView&) const = default;
};

struct TAreaFilterView {
    TAreaRuleView Start;
    TAreaRuleView End;
    bool FindFollowing = false; ///< "nachfolgende passende Bereiche finden:"
    bool All = true;            ///< "alle", else X further ranges
    std::int32_t Count = 1;
    bool operator==(const TAreaFilterView&) const = default;
};

/// The restrictions a rule page offers, in display order.
std::vector<TWorkAreaRestriction> AreaRestrictions();
/// The caption of a restriction ("Zeile Nr. X", "Zeile enthält", ...).
StringView AreaRestrictionCaption(TWorkAreaRestriction ARestriction);

/// Whether the rule compares the line with its Value (the rules from
/// "Zeile enthält" to "Zeile endet nicht mit" and from "Zeile entspricht" to
/// the pattern rules); only those show and store a value.
bool AreaRuleUsesValue(TWorkAreaRestriction ARestriction);
/// Whether "Aa" means anything: the text searches and the pattern rules.
bool AreaRuleShowsMatchCase(TWorkAreaRestriction ARestriction);
/// Whether "W" means anything: the text searches only.
bool AreaRuleShowsWholeWords(TWorkAreaRestriction ARestriction);
/// "Zeile Nr." for the number rule, "Vorkommen Nr." for the others.
StringView AreaRuleNumberCaption(TWorkAreaRestriction ARestriction);

TAreaRuleView LoadAreaRule(const rtl::text::TWorkAreaRestrictionInfo& ARule);
/// Writes the page into the rule; Value only for the rules that use one
/// (empty for the others), the other fields as shown.
void SaveAreaRule(const TAreaRuleView& AView, rtl::text::TWorkAreaRestrictionInfo& ARule);

TAreaFilterView LoadAreaFilter(const TAreaFilterData& ARecord);
/// Continuation off: warNone; "alle": warAll; otherwise warXTimes. The
/// count is stored as shown whichever is chosen.
void SaveAreaFilter(const TAreaFilterView& AView, TAreaFilterData& ARecord);

} // namespace morvane::app::actions::editors
