#pragma once
// Work areas: line ranges found by a start rule and an end rule. This header
// holds the rules themselves; a rule names a line by its number or by a
// comparison of its text, and may shift the found line up or down.

#include "rtl/core/Enum.h"
#include "rtl/core/Properties.h"
#include "rtl/strings/Types.h"
#include "rtl/text/ActionTypes.h"

#include <cstdint>

namespace morvane::rtl::text {

/// How a rule finds its line. A rule for line texts offers every member from
/// warLineNumberEquals to warLineDoesNotMatchRegex.
MORVANE_ENUM(TWorkAreaRestriction, warUnknown, warLineNumberEquals, warLineContains,
             warLineContainsNot, warLineStartsWith, warLineStartsNotWith, warLineEndsWith,
             warLineEndsNotWith, warLineIsEmpty, warLineIsNotEmpty, warLineEquals,
             warLineDoesNotEqual, warLineMatchesRegex, warLineDoesNotMatchRegex)

/// How many ranges a work area takes: one, all, or the first and X more.
MORVANE_ENUM(TWorkAreaRepetition, warNone, warAll, warXTimes)

/// A shift of a found line by Value lines in VertDirection.
class TWorkAreaAdjustmentInfo final : public TPersistent {
public:
    strings::TVertDirection VertDirection = strings::TVertDirection::vdUp;
    std::int32_t Value = 0;

    void Assign(const TWorkAreaAdjustmentInfo& source) { *this = source; }

    std::string_view ClassName() const override { return "TWorkAreaAdjustmentInfo"; }
    const TPropertyList& Properties() const override { return PropertyList(); }
    static const TPropertyList& PropertyList();
};

/// One rule of a work area. The adjustment is part of the rule and is copied
/// with it.
class TWorkAreaRestrictionInfo final : public TPersistent {
public:
    /// A rule for the given editing type: it starts with the first
    /// restriction that editing type offers (warLineNumberEquals for
    /// editTextOfLines, warUnknown otherwise).
    explicit TWorkAreaRestrictionInfo(TEditingType AType);

    TWorkAreaRestriction Restriction = TWorkAreaRestriction::warUnknown;
    TWorkAreaAdjustmentInfo AdjustmentInfo;
    strings::String Value;
    std::int32_t OcrIndex = 1;
    strings::TOccurrenceType OcrType = strings::TOccurrenceType::octIndexFromStart;
    bool IgnoreCase = true;
    bool WholeWords = false;

    /// Copies every field, the adjustment included.
    void Assign(const TWorkAreaRestrictionInfo& source) { *this = source; }

    std::string_view ClassName() const override { return "TWorkAreaRestrictionInfo"; }
    const TPropertyList& Properties() const override { return PropertyList(); }
    static const TPropertyList& PropertyList();
};

} // namespace morvane::rtl::text
