/*
 * Swaps two blocks by rebuilding the line list from five consecutive slices with the two blocks
 * exchanged. Both ranges are resolved on the unchanged text, and hidden lines are rehung before
 * any line moves, while the old indices still hold.
 */
#include "rtl/lines/LineSwapper.h"

#include "rtl/lines/HiddenLines.h"
#include "rtl/lines/TrailingLbInfo.h"

#include <utility>

namespace morvane::rtl::lines {

using text::TLine;
using text::TLineList;

namespace {

// Leaves moved-from slots behind, so AFrom keeps its size and indices. A range with ALast below
// AFirst moves nothing, as for a block at the first line.
void MoveLines(TLineList& AFrom, std::int32_t AFirst, std::int32_t ALast, TLineList& ATo) {
    for (std::int32_t i = AFirst; i <= ALast; ++i)
        ATo.push_back(std::move(AFrom[static_cast<std::size_t>(i)]));
}

} // namespace

text::TLines& TLineSwapper::Swap(text::TLines& ALines) const {
    TTrailingLbInfo guard;
    guard.InitializeLines(ALines);
    // Dereferencing is fine because both swap enums have exactly three members.
    const TRange a = SwapInfo.GetRange(*SelectionOfFirstThree(SwapInfo.SwapOperation), ALines);
    const TRange b =
        SwapWithInfo.GetRange(*SelectionOfFirstThree(SwapWithInfo.SwapWithOperation), ALines);
    if (ALines.Count() > 0 && TRangeInfo::IsValidRange(ALines, a) &&
        TRangeInfo::IsValidRange(ALines, b)) {
        TRange upper = Ordered(a);
        TRange lower = Ordered(b);
        if (lower.Start < upper.Start)
            std::swap(upper, lower);
        // Adjacent blocks pass; equal starts or any shared line fail.
        if (upper.Stop < lower.Start) {
            TLineList& list = ALines.List();
            const text::TLinePtr upperHidden = TakeHiddenLines(ALines, upper);
            // Both takes must precede the appends, or the upper block's hidden lines would be
            // taken again with the lower block's.
            const text::TLinePtr lowerHidden = TakeHiddenLines(ALines, lower);
            AppendHiddenLines(*list[static_cast<std::size_t>(lower.Stop)], *upperHidden);
            AppendHiddenLines(*list[static_cast<std::size_t>(upper.Stop)], *lowerHidden);
            TLineList result;
            result.reserve(list.size());
            // With upper 1-2 and lower 4-6 of eight lines, the order becomes 0, 4, 5, 6, 3, 1, 2,
            // 7.
            MoveLines(list, 0, upper.Start - 1, result);
            MoveLines(list, lower.Start, lower.Stop, result);
            MoveLines(list, upper.Stop + 1, lower.Start - 1, result);
            MoveLines(list, upper.Start, upper.Stop, result);
            MoveLines(list, lower.Stop + 1, static_cast<std::int32_t>(list.size()) - 1, result);
            list = std::move(result);
        }
    }
    // Needed even without a swap, to remove a break the guard added.
    guard.FinalizeLines(ALines);
    return ALines;
}

} // namespace morvane::rtl::lines
