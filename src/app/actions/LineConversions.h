#pragma once
// How the records of line operations become the selections of the line
// engines: one line by number, a range by numbers, a range by search text
// (a work area), or the lines that pass a line filter.

#include "app/actions/SerTypes.h"
#include "rtl/lines/LineSelection.h"
#include "rtl/text/AreaFilter.h"

namespace morvane::app::actions {

/// Pos and PosType.
rtl::lines::TLinePosInfo LinePosInfo(const TSimplePosData& ARecord);

/// StartInfo from StartPos and StartPosType, EndInfo from EndPos and
/// EndPosType, RelativePos.
rtl::lines::TLinePositionsInfo LinePositionsInfo(const TRelCharPosData& ARecord);

/// Copies of the start rule and the end rule, Repetition and RepetitionCount.
void AssignWorkArea(const TAreaFilterData& ARecord, rtl::text::TWorkAreaInfo& AArea);

/// A copy of the filter conditions (decoded first when the stored form is
/// newer) and the occurrence selection.
void AssignLineFilter(TLineFilterData& ARecord, rtl::lines::TRangeAndFilterInfo& ASelection);

/// Fills the selection the record's class stands for: PosInfo from a
/// TSimplePosData, PositionsInfo from a TRelCharPosData, AreaInfo from a
/// TAreaFilterData. False for a record of any other class (or none).
bool AssignLineRange(const TSerData* ARecord, rtl::lines::TRangeInfo& ASelection);

/// The same, and LineFilter with OcrInfo from a TLineFilterData.
bool AssignLineSelection(TSerData* ARecord, rtl::lines::TRangeAndFilterInfo& ASelection);

} // namespace morvane::app::actions
