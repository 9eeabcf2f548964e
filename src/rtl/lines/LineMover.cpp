/*
 * Moves a block of visible lines by rotating the list of owning pointers, while the hidden lines
 * attached to the block stay where they were. Target computes the index that the block's first
 * line should have after the move, and Move checks and limits it before touching anything. Hidden
 * lines must be detached before the rotation, because afterwards the block's indices name other
 * lines.
 */
#include "rtl/lines/LineMover.h"

#include "rtl/lines/HiddenLines.h"
#include "rtl/lines/TrailingLbInfo.h"

#include <algorithm>

namespace morvane::rtl::lines {

using text::TLine;
using text::TLineList;

std::int64_t TLineMover::Target(const TLines& ALines, TRange ABlock) const {
    using enum TLineMoveToOperation;
    const std::int64_t count = ALines.Count();
    const std::int64_t length = std::int64_t{ABlock.Stop} - ABlock.Start + 1;
    switch (MoveToInfo.MoveToOperation) {
    case lmtoMoveToLineNumber:
        return MoveToInfo.PosInfo.PosType == strings::TOccurrenceType::octIndexFromEnd
                   ? count - MoveToInfo.PosInfo.Pos
                   : std::int64_t{MoveToInfo.PosInfo.Pos} - 1;
    case lmtoMoveToUp:
        return std::int64_t{ABlock.Start} - MoveToInfo.ShiftValue;
    case lmtoMoveToDown:
        return std::int64_t{ABlock.Start} + MoveToInfo.ShiftValue;
    case lmtoMoveToBeforeLineByFilter:
    case lmtoMoveToAfterLineByFilter: {
        const TLineNumberList found = MoveToInfo.GetFilteredLines(ALines);
        if (found.empty())
            return -1;
        const std::int64_t line = found.front();
        // A block cannot go before or after one of its own lines.
        if (line >= ABlock.Start && line <= ABlock.Stop)
            return -1;
        const std::int64_t before = line < ABlock.Start ? line : line - length;
        return MoveToInfo.MoveToOperation == lmtoMoveToBeforeLineByFilter ? before : before + 1;
    }
    }
    return -1;
}

text::TLines& TLineMover::Move(text::TLines& ALines) const {
    const std::int32_t count = ALines.Count();
    if (count == 0)
        return ALines;
    TTrailingLbInfo guard;
    guard.InitializeLines(ALines);
    const TRange range = MoveInfo.GetRange(*SelectionOfFirstThree(MoveInfo.MoveOperation), ALines);
    if (TRangeInfo::IsValidRange(ALines, range)) {
        const TRange block = Ordered(range);
        const std::int64_t target = Target(ALines, block);
        const std::int32_t length = block.Stop - block.Start + 1;
        // A target near the end is pulled back so that the whole block fits: with 10 lines, a
        // block of 3 and target 9, it starts at 7. The target itself must still lie in the text,
        // or nothing moves.
        const std::int64_t place = std::min<std::int64_t>(target, count - length);
        if (target >= 0 && target < count && place != block.Start) {
            TLine& lead = ALines.LeadLine();
            TLineList& list = ALines.List();
            // The block's hidden lines stay behind, after the line before it.
            const text::TLinePtr hidden = TakeHiddenLines(ALines, block);
            TLine& before =
                block.Start > 0 ? *list[static_cast<std::size_t>(block.Start) - 1] : lead;
            AppendHiddenLines(before, *hidden);
            // Bound before the rotation, while the index still names the block's last line; the
            // reference then follows the line to its new place.
            TLine& last = *list[static_cast<std::size_t>(block.Stop)];
            // Rotating in place moves no line more than once and needs no copy
            // of the list.
            const auto first = list.begin() + block.Start;
            const auto end = list.begin() + block.Stop + 1;
            // Upwards, the lines from place to the block slide below it; downwards, the lines
            // after the block slide above it. Moving block 2 to 3 to place 4 rotates indices 2 to
            // 5. The limit on place keeps the end of that range inside the list.
            if (place < block.Start)
                std::rotate(list.begin() + place, first, end);
            else
                std::rotate(first, end, end + (place - block.Start));
            // The lead line's hidden lines would otherwise still precede the block. Handing them
            // to the block's last line puts the block at the very top of the whole text.
            if (place == 0)
                AppendHiddenLines(last, lead);
        }
    }
    guard.FinalizeLines(ALines);
    return ALines;
}

} // namespace morvane::rtl::lines
