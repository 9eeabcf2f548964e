#pragma once
// Moving one located piece of a text elsewhere, and swapping two located
// pieces. Neither engine changes the characters of the text, only their order.

#include "rtl/core/Enum.h"
#include "rtl/strings/PartLocators.h"
#include "rtl/strings/StringSettings.h"
#include "rtl/strings/TextInfo.h"
#include "rtl/strings/Types.h"

#include <cstdint>

namespace morvane::rtl::strings {

/// How the piece to move is located.
MORVANE_ENUM(TMoveOperation, mooMoveText, mooMoveCharType, mooMovePartText, mooMovePartType,
             mooMovePartPos, mooMovePartRegex)

/// How the first piece of a swap is located.
MORVANE_ENUM(TSwapOperation, swoSwapText, swoSwapCharType, swoSwapPartText, swoSwapPartType,
             swoSwapPartPos, swoSwapPartRegex)

/// How the second piece of a swap is located.
MORVANE_ENUM(TSwapWithOperation, swwSwapWithText, swwSwapWithCharType, swwSwapWithPartText,
             swwSwapWithPartType, swwSwapWithPartPos, swwSwapWithPartRegex)

/// The locators a piece can be found with: those of a part, and a search
/// text. The derived classes choose one by their operation; the three
/// operation enumerations list the locators in the same order.
class TPieceLocators : public TPartLocators {
public:
    /// The selected occurrence of a search text, or the selected match when
    /// its Regex is set; octAll locates nothing.
    TTextInfo& TextInfo() { return FTextInfo; }
    const TTextInfo& TextInfo() const { return FTextInfo; }

protected:
    /// The range found by the locator with the given index in the common
    /// order (text, character class, part by text, part by class, part by
    /// positions, first regular-expression match). Only StartPos and Length
    /// matter.
    TRangeInfo LocatePiece(std::size_t locatorIndex, StringView text) const;

private:
    TTextInfo FTextInfo;
};

/// The piece to move.
class TMoveInfo : public TPieceLocators {
public:
    TMoveOperation MoveOperation() const { return FMoveOperation; }
    void SetMoveOperation(TMoveOperation value) { FMoveOperation = value; }

    /// The piece as located by MoveOperation; StartPos 0 when it is missing.
    TRangeInfo GetPieceRange(StringView text) const;

private:
    TMoveOperation FMoveOperation = TMoveOperation::mooMoveText;
};

/// Where a moved piece goes.
class TMoveToInfo {
public:
    /// The delimiter of mtoMoveToBeforeText and mtoMoveToAfterText; its
    /// RelativePos is repBefore or repAfter accordingly.
    TPartTextInfo& PartTextInfo() { return FPartTextInfo; }
    const TPartTextInfo& PartTextInfo() const { return FPartTextInfo; }
    /// The class occurrence of mtoMoveToBeforeType and mtoMoveToAfterType.
    TPartTypeInfo& PartTypeInfo() { return FPartTypeInfo; }
    const TPartTypeInfo& PartTypeInfo() const { return FPartTypeInfo; }
    /// The position of mtoMoveToPos, counted from the start or the end.
    TPosInfo& PosInfo() { return FPosInfo; }
    const TPosInfo& PosInfo() const { return FPosInfo; }

    TMoveToOperation MoveToOperation() const { return FMoveToOperation; }
    void SetMoveToOperation(TMoveToOperation value) { FMoveToOperation = value; }

    /// Number of places for mtoMoveToLeft and mtoMoveToRight.
    std::int32_t ShiftValue() const { return FShiftValue; }
    void SetShiftValue(std::int32_t value) { FShiftValue = value; }

    /// The destination in the unchanged text, -1 when it is not found:
    /// before a delimiter or class occurrence its position (0 when it is the
    /// first character), after one the position right behind it; for
    /// mtoMoveToPos the position counted from the start, or L - Pos + 2 from
    /// the end (0 for other position types). The shifts have no destination
    /// of their own and give -1.
    std::int32_t GetTargetPos(StringView text) const;

private:
    TPartTextInfo FPartTextInfo;
    TPartTypeInfo FPartTypeInfo;
    TPosInfo FPosInfo;
    TMoveToOperation FMoveToOperation = TMoveToOperation::mtoMoveToBeforeText;
    std::int32_t FShiftValue = 0;
};

/// Takes a located piece out of a text and puts it in again elsewhere.
class TStringMover {
public:
    TMoveInfo& MoveInfo() { return FMoveInfo; }
    const TMoveInfo& MoveInfo() const { return FMoveInfo; }
    TMoveToInfo& MoveToInfo() { return FMoveToInfo; }
    const TMoveToInfo& MoveToInfo() const { return FMoveToInfo; }

    /// The text with the piece moved. Unchanged when the piece or the
    /// destination is missing, and when a forward destination lies inside the
    /// piece or right at its end. To a position: from the start the piece
    /// begins at Pos in the result, from the end it ends at the Pos-th
    /// character from the end. Shifts move the piece by ShiftValue places
    /// (negative values the other way), as far as the text reaches. Insertion
    /// points below the start or beyond the end are clamped.
    String Move(StringView AStrToProcess) const;

private:
    TMoveInfo FMoveInfo;
    TMoveToInfo FMoveToInfo;
};

/// The first piece of a swap.
class TSwapInfo : public TPieceLocators {
public:
    TSwapOperation SwapOperation() const { return FSwapOperation; }
    void SetSwapOperation(TSwapOperation value) { FSwapOperation = value; }

    TRangeInfo GetPieceRange(StringView text) const;

private:
    TSwapOperation FSwapOperation = TSwapOperation::swoSwapText;
};

/// The second piece of a swap.
class TSwapWithInfo : public TPieceLocators {
public:
    TSwapWithOperation SwapWithOperation() const { return FSwapWithOperation; }
    void SetSwapWithOperation(TSwapWithOperation value) { FSwapWithOperation = value; }

    TRangeInfo GetPieceRange(StringView text) const;

private:
    TSwapWithOperation FSwapWithOperation = TSwapWithOperation::swwSwapWithText;
};

/// Exchanges two located pieces of a text.
class TStringSwapper {
public:
    TSwapInfo& SwapInfo() { return FSwapInfo; }
    const TSwapInfo& SwapInfo() const { return FSwapInfo; }
    TSwapWithInfo& SwapWithInfo() { return FSwapWithInfo; }
    const TSwapWithInfo& SwapWithInfo() const { return FSwapWithInfo; }

    /// The text with the two pieces (both located in the unchanged text)
    /// exchanged. Unchanged when either is missing or empty, when both start
    /// at the same position, and when they overlap.
    String Swap(StringView AStrToProcess) const;

private:
    TSwapInfo FSwapInfo;
    TSwapWithInfo FSwapWithInfo;
};

} // namespace morvane::rtl::strings
