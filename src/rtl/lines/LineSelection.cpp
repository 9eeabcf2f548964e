/*
 * Turns the selection settings into 0-based index ranges or index lists. The range methods compute
 * in 64 bits and may return ends outside the text; what happens then is up to the consumer.
 * Operations that need a whole block test it with IsValidRange, while GetLineNumbers mostly cuts
 * it to the lines that exist. Either way the ends may come in reverse order, so Ordered is applied
 * before looping over them.
 */
#include "rtl/lines/LineSelection.h"

#include <algorithm>
#include <limits>

namespace morvane::rtl::lines {

using strings::TOccurrenceType;
using strings::TRelativePosition;

std::int32_t ClampIndex(std::int64_t AIndex) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(AIndex, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

TRange Ordered(TRange ARange) {
    if (ARange.Stop < ARange.Start)
        std::swap(ARange.Start, ARange.Stop);
    return ARange;
}

namespace {

bool FromEnd(const TLinePosInfo& AInfo) {
    return AInfo.PosType == TOccurrenceType::octIndexFromEnd;
}

/// Appends the indices of a range that lie in 0 to ACount-1.
void AppendClipped(TLineNumberList& AList, TRange ARange, std::int32_t ACount) {
    // A range -2 to 2 on five lines gives 0, 1, 2. With no lines, last is -1 and nothing is
    // appended.
    const TRange range = Ordered(ARange);
    const std::int32_t first = std::max(range.Start, 0);
    const std::int32_t last = std::min(range.Stop, ACount - 1);
    for (std::int32_t i = first; i <= last; ++i)
        AList.push_back(i);
}

} // namespace

TRange TLinePosInfo::GetRange(const TLines& ALines) const {
    const std::int64_t last = ALines.Count() - 1;
    // Applies to both counting directions. On five lines, Pos 6 gives kNoRange, and Pos 2 from the
    // end gives 4 - 2 + 1 = 3. Pos 0 gives -1 from the start and 5 from the end, both outside the
    // text.
    if (std::int64_t{Pos} - 1 > last)
        return kNoRange;
    const std::int64_t i = FromEnd(*this) ? last - Pos + 1 : std::int64_t{Pos} - 1;
    return {ClampIndex(i), ClampIndex(i)};
}

TRange TLinePositionsInfo::GetRange(const TLines& ALines) const {
    if (ALines.Count() == 0)
        return kNoRange;
    const std::int64_t last = ALines.Count() - 1;
    const std::int64_t count = StartInfo.Pos;
    std::int64_t start = 0;
    std::int64_t stop = 0;
    switch (RelativePos) {
    case TRelativePosition::repUntil:
        if (count < 1)
            return kNoRange;
        start = 0;
        stop = count - 1;
        break;
    case TRelativePosition::repFrom:
        if (count < 1)
            return kNoRange;
        // May go negative: the last 7 of five lines give -2 to 4. IsValidRange rejects that range,
        // whereas GetLineNumbers cuts it to all five lines.
        start = last - count + 1;
        stop = last;
        break;
    case TRelativePosition::repBetween:
        start = FromEnd(StartInfo) ? last - StartInfo.Pos + 1 : std::int64_t{StartInfo.Pos} - 1;
        if (FromEnd(EndInfo)) {
            stop = last - EndInfo.Pos + 1;
        } else {
            if (EndInfo.Pos < 1)
                return kNoRange;
            stop = start + EndInfo.Pos - 1;
        }
        if (stop < start)
            std::swap(start, stop);
        break;
    default:
        return kNoRange;
    }
    return {ClampIndex(start), ClampIndex(stop)};
}

TRange TRangeInfo::GetRange(TLineSelectionKind AKind, const TLines& ALines) const {
    using enum TLineSelectionKind;
    switch (AKind) {
    case lskAllLines:
        return {0, ALines.Count() - 1};
    case lskLineNumber:
        return PosInfo.GetRange(ALines);
    case lskRangeNumbers:
        return PositionsInfo.GetRange(ALines);
    case lskRangeText:
        return AreaInfo ? AreaInfo->GetRange(ALines) : kNoRange;
    }
    return kNoRange;
}

std::vector<TRange> TRangeInfo::GetRanges(TLineSelectionKind AKind, const TLines& ALines) const {
    if (AKind == TLineSelectionKind::lskRangeText)
        return AreaInfo ? AreaInfo->GetRanges(ALines) : std::vector<TRange>{};
    // Holds one element even when that range selects nothing or lies outside the text, so callers
    // still have to check it.
    return {GetRange(AKind, ALines)};
}

TLineNumberList TRangeInfo::GetLineNumbers(TLineSelectionKind AKind, const TLines& ALines) const {
    TLineNumberList numbers;
    const std::int32_t count = ALines.Count();
    if (AKind == TLineSelectionKind::lskRangeText && AreaInfo && AreaInfo->HasRepetition()) {
        // Ranges are joined without removing duplicates: a line in two overlapping ranges is
        // listed twice.
        for (const TRange range : AreaInfo->GetRanges(ALines))
            AppendClipped(numbers, range, count);
        return numbers;
    }
    const TRange range = GetRange(AKind, ALines);
    if (AKind == TLineSelectionKind::lskRangeText && !IsValidRange(ALines, range))
        return numbers;
    AppendClipped(numbers, range, count);
    return numbers;
}

bool TRangeInfo::IsValidRange(const TLines& ALines, TRange ARange) {
    const std::int32_t count = ALines.Count();
    // Does not require Start <= Stop, and is false for every range on an empty text.
    return ARange.Start >= 0 && ARange.Start < count && ARange.Stop >= 0 && ARange.Stop < count;
}

TLineNumberList TRangeAndFilterInfo::GetFilteredLines(const TLines& ALines) const {
    TLineNumberList lines;
    if (LineFilter.empty())
        return lines;
    const std::int32_t count = ALines.Count();
    const auto passes = [&](std::int32_t AIndex) {
        return LineFilter.IsValidLine(ALines[AIndex].Text());
    };
    switch (OcrInfo.FOcrType) {
    case TOccurrenceType::octAll:
        // Ascending order matters to callers that treat the result as sorted ranges.
        for (std::int32_t i = 0; i < count; ++i)
            if (passes(i))
                lines.push_back(i);
        break;
    case TOccurrenceType::octIndexFromStart: {
        std::int32_t found = 0;
        for (std::int32_t i = 0; i < count && OcrInfo.FOcrIndex > 0; ++i)
            if (passes(i) && ++found == OcrInfo.FOcrIndex) {
                lines.push_back(i);
                break;
            }
        break;
    }
    case TOccurrenceType::octIndexFromEnd: {
        std::int32_t found = 0;
        for (std::int32_t i = count - 1; i >= 0 && OcrInfo.FOcrIndex > 0; --i)
            if (passes(i) && ++found == OcrInfo.FOcrIndex) {
                lines.push_back(i);
                break;
            }
        break;
    }
    }
    return lines;
}

} // namespace morvane::rtl::lines
