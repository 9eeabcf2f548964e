/*
 * Splices a text in at a clamped position and maps a relative position to the side of an
 * insertion.
 */
#include "rtl/strings/Insertion.h"

#include <algorithm>

namespace morvane::rtl::strings {

String InsertAt(StringView text, std::int64_t pos, StringView newText) {
    // Clamped while still signed, so position 0 gives index 0 instead of wrapping. For a text of 3
    // units, position 2 gives index 1, and 4 or 9 gives 3, which appends.
    const auto at = static_cast<std::size_t>(
        std::clamp<std::int64_t>(pos - 1, 0, static_cast<std::int64_t>(text.size())));
    String result;
    result.reserve(text.size() + newText.size());
    result.append(text.substr(0, at));
    result.append(newText);
    result.append(text.substr(at));
    return result;
}

TInsertSide InsertSideOf(TRelativePosition relativePos) {
    switch (relativePos) {
        using enum TRelativePosition;
    case repBefore:
        return TInsertSide::isBefore;
    case repAfter:
        return TInsertSide::isAfter;
    case repUntil:
    case repFrom:
    case repBetween:
    case repFromTo:
    case repSurround:
    case repAbove:
    case repBeyond:
        return TInsertSide::isNone;
    }
    return TInsertSide::isNone;
}

} // namespace morvane::rtl::strings
