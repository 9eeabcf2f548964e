/*
 * Turns 1-based positions, counted from either end of a text, into a half-open range and reads,
 * replaces or inserts at it. GetPartRange does the arithmetic without touching the characters, so
 * its bounds may lie beyond the text. Reading and replacing then pass that range through
 * ExistingUnits, which cuts it to real offsets, while inserting hands one bound straight to
 * InsertAt. Nothing is stored between calls, and the source text is never modified.
 */
#include "rtl/strings/PositionsInfo.h"

#include "rtl/strings/Insertion.h"

#include <algorithm>
#include <limits>

namespace morvane::rtl::strings {

namespace {

/// The existing units of the range as 0-based offset and count.
std::pair<std::size_t, std::size_t> ExistingUnits(StringView text, const TRangeInfo& range) {
    const std::int64_t size = Len(text);
    const std::int64_t from = std::clamp<std::int64_t>(range.StartPos - 1, 0, size);
    // The lower limit is `from`, so the count cannot go negative. For five characters, the range
    // 4..9 gives offset 3 and count 2; the empty range 0..0 gives offset 0 and count 0.
    const std::int64_t to = std::clamp<std::int64_t>(std::int64_t{range.EndPos} - 1, from, size);
    return {static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)};
}

} // namespace

TRangeInfo TPositionsInfo::GetPartRange(StringView AStr) const {
    // 64-bit arithmetic: positions near the 32-bit limits must not overflow.
    const std::int64_t L = Len(AStr);
    const std::int64_t P = FStartInfo.Pos();
    const std::int64_t Q = FEndInfo.Pos();
    const TOccurrenceType startType = FStartInfo.PosType();
    const bool fromStart = startType == TOccurrenceType::octIndexFromStart;
    // An octAll start names no position, so both bounds stay 0.
    const bool knownType = fromStart || startType == TOccurrenceType::octIndexFromEnd;
    std::int64_t start = 0;
    std::int64_t end = 0;
    if (knownType) {
        switch (FRelativePos) {
            using enum TRelativePosition;
        case repBefore:
            start = 1;
            end = fromStart ? P : L - P + 1;
            break;
        case repUntil:
            start = 1;
            end = fromStart ? P + 1 : L - P + 2;
            break;
        case repFrom:
            start = fromStart ? P : L - P + 1;
            end = L + 1;
            break;
        case repAfter:
            start = fromStart ? P + 1 : L - P + 2;
            end = L + 1;
            break;
        // With L = 10 and P = 3 from the start, Q = 4 from the start gives 3..7, four characters.
        // Q = 2 from the end gives 3..10, whose last character is the ninth, the second from the
        // end.
        case repBetween:
            start = fromStart ? P : L - P + 1;
            switch (FEndInfo.PosType()) {
                using enum TOccurrenceType;
            case octIndexFromStart:
                end = start + Q;
                break;
            case octIndexFromEnd:
                end = L - Q + 2;
                break;
            case octAll:
                start = 0;
                end = 0;
                break;
            }
            break;
        case repFromTo:
        case repSurround:
        case repAbove:
        case repBeyond:
            break;
        }
    }
    // Bounds past the 32-bit range (a huge P or Q) are as good as "the end".
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    end = std::min(end, kMax);
    // The start needs no cap of its own: one above kMax now exceeds the end and is reset here, so
    // the casts below cannot lose bits.
    if (end < start || start < 0 || end < 0) {
        start = 0;
        end = 0;
    }
    TRangeInfo range;
    range.StartPos = static_cast<std::int32_t>(start);
    range.EndPos = static_cast<std::int32_t>(end);
    range.Length = static_cast<std::int32_t>(end - start);
    range.StartPosInRange = start > 0 && start <= L;
    range.EndPosInRange = end > 0 && end <= L;
    return range;
}

String TPositionsInfo::GetTextPart(StringView AStr) const {
    const auto [offset, count] = ExistingUnits(AStr, GetPartRange(AStr));
    return String(AStr.substr(offset, count));
}

TReplaceResult TPositionsInfo::ReplacePart(StringView AStr, StringView newText) const {
    const TRangeInfo range = GetPartRange(AStr);
    // One bound inside is enough: 1..9 over five characters replaces all five, but 6..6 changes
    // nothing.
    if (!range.StartPosInRange && !range.EndPosInRange)
        return {String(AStr), false};
    const auto [offset, count] = ExistingUnits(AStr, range);
    String result(AStr);
    result.replace(offset, count, newText);
    return {std::move(result), true};
}

TReplaceResult TPositionsInfo::InsertAtPosition(StringView AStr, StringView newText) const {
    // Only one bound matters and no character is dropped. With P = 2 in a longer text, repBefore
    // inserts at 2 and repAfter at 3, either side of the second character.
    switch (InsertSideOf(FRelativePos)) {
    case TInsertSide::isNone:
        return {String(AStr), false};
    case TInsertSide::isBefore:
        return {InsertAt(AStr, GetPartRange(AStr).EndPos, newText), true};
    case TInsertSide::isAfter:
        return {InsertAt(AStr, GetPartRange(AStr).StartPos, newText), true};
    }
    return {String(AStr), false};
}

} // namespace morvane::rtl::strings
