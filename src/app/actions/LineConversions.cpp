/*
 * Translates action records into the selection structures of the line engines. AssignLineSelection
 * tries a filter record first and hands the others to AssignLineRange, which picks the target
 * member by the record's dynamic type; false means that no known record type matched.
 */
#include "app/actions/LineConversions.h"

#include "rtl/lines/WorkAreaRanges.h"

namespace morvane::app::actions {

rtl::lines::TLinePosInfo LinePosInfo(const TSimplePosData& ARecord) {
    rtl::lines::TLinePosInfo info;
    info.Pos = ARecord.Pos;
    info.PosType = ARecord.PosType;
    return info;
}

rtl::lines::TLinePositionsInfo LinePositionsInfo(const TRelCharPosData& ARecord) {
    rtl::lines::TLinePositionsInfo info;
    info.StartInfo.Pos = ARecord.StartPos;
    info.StartInfo.PosType = ARecord.StartPosType;
    info.EndInfo.Pos = ARecord.EndPos;
    info.EndInfo.PosType = ARecord.EndPosType;
    info.RelativePos = ARecord.RelativePos;
    return info;
}

void AssignWorkArea(const TAreaFilterData& ARecord, rtl::text::TWorkAreaInfo& AArea) {
    AArea.BeginInfo.Assign(ARecord.StartInfo);
    AArea.EndInfo.Assign(ARecord.EndInfo);
    AArea.Repetition = ARecord.Repetition;
    AArea.RepetitionCount = ARecord.RepetitionCount;
}

void AssignLineFilter(TLineFilterData& ARecord, rtl::lines::TRangeAndFilterInfo& ASelection) {
    ASelection.LineFilter.Assign(ARecord.FilterItems());
    ASelection.OcrInfo = {ARecord.OcrType, ARecord.OcrIndex};
}

// A null ARecord fails each dynamic_cast and so ends in false, with ASelection untouched.
bool AssignLineRange(const TSerData* ARecord, rtl::lines::TRangeInfo& ASelection) {
    if (const auto* position = dynamic_cast<const TSimplePosData*>(ARecord)) {
        ASelection.PosInfo = LinePosInfo(*position);
        return true;
    }
    if (const auto* positions = dynamic_cast<const TRelCharPosData*>(ARecord)) {
        ASelection.PositionsInfo = LinePositionsInfo(*positions);
        return true;
    }
    if (const auto* area = dynamic_cast<const TAreaFilterData*>(ARecord)) {
        // Area records take two steps: the settings go into a temporary TWorkAreaInfo, and only
        // the ranges made from it are stored.
        rtl::text::TWorkAreaInfo workArea;
        AssignWorkArea(*area, workArea);
        ASelection.AreaInfo = rtl::lines::MakeWorkAreaRanges(workArea);
        return true;
    }
    return false;
}

// ARecord is not const here because AssignLineFilter needs a mutable record. A plain position
// record leaves the filter members of ASelection as they were.
bool AssignLineSelection(TSerData* ARecord, rtl::lines::TRangeAndFilterInfo& ASelection) {
    if (auto* filter = dynamic_cast<TLineFilterData*>(ARecord)) {
        AssignLineFilter(*filter, ASelection);
        return true;
    }
    return AssignLineRange(ARecord, ASelection);
}

} // namespace morvane::app::actions
