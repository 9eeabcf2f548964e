#pragma once
// Shared vocabulary of the text engines: the string type, positions, located
// ranges, occurrence selection and line-break kinds.
//
// Text is UTF-16 everywhere. A position is the 1-based index of a UTF-16 code
// unit, 0 meaning "not found"; a surrogate pair takes two positions and
// lengths count code units.

#include "rtl/core/Enum.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace morvane::rtl::strings {

using Char = char16_t;
using String = std::u16string;
using StringView = std::u16string_view;

/// Which occurrence an operation works on: the k-th from the start, the k-th
/// from the end, or every occurrence.
MORVANE_ENUM(TOccurrenceType, octIndexFromStart, octIndexFromEnd, octAll)

/// Occurrence selection; an index of 0 or below never selects anything.
struct TOccurenceInfo {
    TOccurrenceType FOcrType = TOccurrenceType::octIndexFromStart;
    std::int32_t FOcrIndex = 0;

    bool operator==(const TOccurenceInfo&) const = default;
};

/// Where a part lies relative to what was found. repAbove and repBeyond are
/// used only by line indentation.
MORVANE_ENUM(TRelativePosition, repBefore, repUntil, repFrom, repAfter, repBetween, repFromTo,
             repSurround, repAbove, repBeyond)

MORVANE_ENUM(TAmountType, amtExactly, amtPlus, amtMinus)

MORVANE_ENUM(TVertDirection, vdUp, vdDown)

/// A pair of indexes used by the line operations.
struct TRange {
    std::int32_t Start = 0;
    std::int32_t Stop = 0;

    bool operator==(const TRange&) const = default;
};

/// The result of locating something in a text. Every producer fills StartPos
/// and Length; the other fields only where a producer says so.
struct TRangeInfo {
    std::int32_t StartPos = 0; ///< first position of the range; 0 = nothing located
    std::int32_t EndPos = 0;   ///< first position after the range
    std::int32_t Length = 0;
    bool StartPosInRange = false; ///< 0 < StartPos <= length of the text
    bool EndPosInRange = false;   ///< 0 < EndPos <= length of the text
    String MatchedText;

    bool operator==(const TRangeInfo&) const = default;
};

/// Kind of line break. lbrAuto writes CR LF like lbr1310.
MORVANE_ENUM(TLineBreak, lbrNone, lbrAuto, lbr1310, lbr13, lbr10)

/// Length of a string as a 32-bit position count.
inline std::int32_t Len(StringView s) { return static_cast<std::int32_t>(s.size()); }

} // namespace morvane::rtl::strings
