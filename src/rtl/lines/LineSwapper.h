#pragma once
// Swapping two blocks of lines.

#include "rtl/lines/LineSelection.h"

namespace morvane::rtl::lines {

/// The first block.
class TLineSwapInfo : public TRangeInfo {
public:
    /// One line, a range by numbers, or the first range by text.
    TLineSwapOperation SwapOperation = TLineSwapOperation::lswSwapLineNumber;
};

/// The block it is swapped with.
class TLineSwapWithInfo : public TRangeInfo {
public:
    TLineSwapWithOperation SwapWithOperation = TLineSwapWithOperation::lswwSwapWithLineNumber;
};

class TLineSwapper {
public:
    TLineSwapInfo SwapInfo;
    TLineSwapWithInfo SwapWithInfo;

    /// Exchanges the places of the two blocks, which may differ in size; the
    /// lines between them stay. Nothing happens unless both are valid ranges
    /// without a line in common. Hidden lines stay in place: those after the
    /// upper block's place follow the last line of the block that now fills
    /// it, and the same for the lower place. The text ends with a break
    /// exactly when it did before.
    text::TLines& Swap(text::TLines& ALines) const;
};

} // namespace morvane::rtl::lines
