#pragma once
// Moving a block of lines to a line number, up or down, or before or after a
// line that passes a filter.

#include "rtl/lines/LineSelection.h"

namespace morvane::rtl::lines {

/// The block moved.
class TLineMoveInfo : public TRangeInfo {
public:
    /// One line, a range by numbers, or the first range by text.
    TLineMoveOperation MoveOperation = TLineMoveOperation::lmoMoveLine;
};

/// Where the block goes.
class TLineMoveToInfo : public TRangeAndFilterInfo {
public:
    /// lmtoMoveToLineNumber: the block's first line gets line number PosInfo
    /// (from the last line, 1 puts the block at the end); lmtoMoveToUp /
    /// lmtoMoveToDown: by ShiftValue lines; lmtoMoveToBeforeLineByFilter /
    /// lmtoMoveToAfterLineByFilter: before or after the first selected
    /// filtered line.
    TLineMoveToOperation MoveToOperation = TLineMoveToOperation::lmtoMoveToLineNumber;
    std::int32_t ShiftValue = 0;
};

class TLineMover {
public:
    TLineMoveInfo MoveInfo;
    TLineMoveToInfo MoveToInfo;

    /// Moves the block. The target is the index its first line gets, computed
    /// on the text before the move; nothing happens when the block is not a
    /// valid range, when the target lies outside 0 to Count-1, when no
    /// filtered line is found or the one found belongs to the block, or when
    /// the block would stay where it is. A target beyond the place of the
    /// last line (a move down by more lines than follow the block) puts the
    /// block at the end.
    ///
    /// Hidden lines stay in place: those that followed lines of the block now
    /// follow the line that preceded the block (the lead line when the block
    /// started at the first line). A block moved to the first line stands
    /// before every hidden line: the lead line's hidden lines follow the
    /// block's last line.
    ///
    /// The text ends with a break exactly when it did before.
    text::TLines& Move(text::TLines& ALines) const;

private:
    /// The target index, or -1 when there is none.
    std::int64_t Target(const TLines& ALines, TRange ABlock) const;
};

} // namespace morvane::rtl::lines
