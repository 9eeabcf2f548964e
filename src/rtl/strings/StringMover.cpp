/*
 * Both engines reorder a text by locating ranges in the unchanged input, turning them into 0-based
 * pieces and joining slices of the input anew. The move cuts its piece out first, so a destination
 * measured in the full text has to be corrected by the piece's length when it lies behind the
 * piece. The swap sorts its two pieces into text order and rebuilds the text around them. When a
 * piece is missing, the input comes back unchanged.
 */
#include "rtl/strings/StringMover.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace morvane::rtl::strings {

namespace {

// LocatePiece relies on the three operation enumerations listing the
// locators in one order.
static_assert(EnumCount<TMoveOperation>() == 6 && EnumCount<TSwapOperation>() == 6 &&
              EnumCount<TSwapWithOperation>() == 6);
// The enumerators are cast to the index that LocatePiece switches on, so a member moved in one
// enumeration would select another locator. The checks compare the counts and the last member; the
// order of the others has to be kept by hand.
static_assert(static_cast<int>(TMoveOperation::mooMovePartRegex) ==
                  static_cast<int>(TSwapOperation::swoSwapPartRegex) &&
              static_cast<int>(TSwapOperation::swoSwapPartRegex) ==
                  static_cast<int>(TSwapWithOperation::swwSwapWithPartRegex));

/// The units of a located range that exist in the text, 0-based.
struct TPiece {
    std::size_t From = 0;
    std::size_t Count = 0;
    std::size_t End() const { return From + Count; }
};

/// Nothing when the range is missing, empty or starts outside the text; a
/// range that runs past the end keeps the units that exist.
std::optional<TPiece> ExistingPiece(StringView text, const TRangeInfo& range) {
    // Both fields are tested because a search text that is not found still reports its full
    // Length, with StartPos 0.
    if (range.StartPos < 1 || range.Length <= 0 || range.StartPos > Len(text))
        return std::nullopt;
    const auto from = static_cast<std::size_t>(range.StartPos - 1);
    // In a text of 5 units, StartPos 4 and Length 10 give From 3 and Count 2. The test above keeps
    // `from` below the size, so the subtraction cannot wrap.
    return TPiece{from, std::min(static_cast<std::size_t>(range.Length), text.size() - from)};
}

// Stops at the nearest 32-bit limit, where a plain cast could turn a large position into a
// negative one.
std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

/// `text` with `piece` inserted in front of the 1-based position, clamped to
/// the start and to the end.
String InsertAt(String text, std::int64_t pos, StringView piece) {
    // Clamping comes before the cast, since a negative value would become a huge index. Position 1
    // gives index 0, and Len(text) + 1 appends.
    const auto at = static_cast<std::size_t>(std::clamp<std::int64_t>(pos - 1, 0, Len(text)));
    text.insert(at, piece);
    return text;
}

/// The anchor of a "before" destination: the delimiter's own position, so
/// that the piece lands in front of it.
std::int32_t BeforeAnchor(std::int32_t anchor) {
    // An anchor of 4 becomes position 5. The values 0 and -1 pass through, so a destination at the
    // very start stays distinct from one that is not found.
    return anchor > 0 ? anchor + 1 : anchor;
}

} // namespace

TRangeInfo TPieceLocators::LocatePiece(std::size_t locatorIndex, StringView text) const {
    switch (locatorIndex) {
    case 0:
        return FTextInfo.GetOccurrenceRange(text);
    case 1:
        return CharTypeInfo().GetPartRange(text);
    case 2:
        return PartTextInfo().GetPartRange(text);
    case 3:
        return PartTypeInfo().GetPartRange(text);
    case 4:
        return PositionsInfo().GetPartRange(text);
    case 5:
        // The match number is fixed at 1; another match can be chosen through case 0 with Regex
        // set on the search text.
        return RegExInfo().GetMatchRange(text, 1);
    default:
        return {};
    }
}

TRangeInfo TMoveInfo::GetPieceRange(StringView text) const {
    return LocatePiece(static_cast<std::size_t>(FMoveOperation), text);
}

TRangeInfo TSwapInfo::GetPieceRange(StringView text) const {
    return LocatePiece(static_cast<std::size_t>(FSwapOperation), text);
}

TRangeInfo TSwapWithInfo::GetPieceRange(StringView text) const {
    return LocatePiece(static_cast<std::size_t>(FSwapWithOperation), text);
}

std::int32_t TMoveToInfo::GetTargetPos(StringView text) const {
    switch (FMoveToOperation) {
        using enum TMoveToOperation;
    case mtoMoveToBeforeText:
        return BeforeAnchor(FPartTextInfo.GetAnchorPos(text));
    case mtoMoveToAfterText:
        return FPartTextInfo.GetAnchorPos(text);
    case mtoMoveToBeforeType:
        return BeforeAnchor(FPartTypeInfo.GetAnchorPos(text));
    case mtoMoveToAfterType:
        return FPartTypeInfo.GetAnchorPos(text);
    case mtoMoveToPos:
        switch (FPosInfo.PosType()) {
            using enum TOccurrenceType;
        case octIndexFromStart:
            return FPosInfo.Pos();
        case octIndexFromEnd:
            // This is the position right behind the Pos-th character from the end: with 10 units,
            // Pos 1 gives 11 and Pos 3 gives 9. The sum is made in 64 bits because Pos may be
            // negative or large.
            return Saturate(std::int64_t{Len(text)} - FPosInfo.Pos() + 2);
        case octAll:
            return 0;
        }
        return 0;
    case mtoMoveToLeft:
    case mtoMoveToRight:
        return -1;
    }
    return -1;
}

String TStringMover::Move(StringView AStrToProcess) const {
    const StringView text = AStrToProcess;
    const auto piece = ExistingPiece(text, FMoveInfo.GetPieceRange(text));
    if (!piece)
        return String(text);

    // A view into the input, not into `rest`, so it stays valid while `rest` is edited and handed
    // on.
    const StringView moved = text.substr(piece->From, piece->Count);
    const std::int64_t start = static_cast<std::int64_t>(piece->From) + 1;
    const std::int64_t length = Len(moved);
    const std::int64_t end = std::int64_t{Len(text)} + 1; // the position of appending
    String rest(text.substr(0, piece->From));
    rest.append(text.substr(piece->End()));

    switch (FMoveToInfo.MoveToOperation()) {
        using enum TMoveToOperation;
    case mtoMoveToPos: {
        const std::int64_t target = std::min<std::int64_t>(FMoveToInfo.GetTargetPos(text), end);
        switch (FMoveToInfo.PosInfo().PosType()) {
            using enum TOccurrenceType;
        case octIndexFromStart:
            // The target is already the start in the result: moving "bc" of "abcdef" to 4 inserts
            // into "adef" and gives "adebcf".
            return InsertAt(std::move(rest), target, moved);
        case octIndexFromEnd:
            // The target lies behind the piece's last character, so its length is subtracted to
            // get the start. For "bc" in "abcdef", Pos 1 gives 7 - 2 = 5 and the result "adefbc".
            return InsertAt(std::move(rest), target - length, moved);
        case octAll:
            return String(text);
        }
        return String(text);
    }
    case mtoMoveToLeft:
    case mtoMoveToRight: {
        const std::int64_t shift = FMoveToInfo.ShiftValue();
        const std::int64_t target =
            FMoveToInfo.MoveToOperation() == mtoMoveToLeft ? start - shift : start + shift;
        // A place in `rest` equals the piece's start in the result, so the shift needs no length
        // correction: "bc" in "abcdef" moved right by 1 goes from 2 to 3, giving "adbcef".
        return InsertAt(std::move(rest), std::min(std::max<std::int64_t>(target, 1), end), moved);
    }
    case mtoMoveToBeforeText:
    case mtoMoveToAfterText:
    case mtoMoveToBeforeType:
    case mtoMoveToAfterType: {
        const std::int64_t target = FMoveToInfo.GetTargetPos(text);
        // Only -1 means not found; 0 is a real destination in front of the first character and is
        // raised to 1 below.
        if (target == -1 || target == start)
            return String(text);
        if (target > start) {
            // A single character needs no such test: its only target here would be start + 1, and
            // subtracting the length gives start again.
            if (length > 1 && target <= start + length)
                return String(text); // the destination lies inside the piece or at its end
            // The target counts the piece that `rest` no longer holds. Moving "bc" of "abcdef"
            // behind "e" has target 6, so it goes in at 4: "adebcf".
            return InsertAt(std::move(rest), std::min(target, end) - length, moved);
        }
        // Everything before the piece has the same position in `rest`, so a backward target is
        // used as it is.
        return InsertAt(std::move(rest), std::max<std::int64_t>(target, 1), moved);
    }
    }
    return String(text);
}

String TStringSwapper::Swap(StringView AStrToProcess) const {
    const StringView text = AStrToProcess;
    auto first = ExistingPiece(text, FSwapInfo.GetPieceRange(text));
    auto second = ExistingPiece(text, FSwapWithInfo.GetPieceRange(text));
    if (!first || !second || first->From == second->From)
        return String(text);
    // The exchange is symmetric, so the pieces may trade roles; the slices below need the earlier
    // one first.
    if (first->From > second->From)
        std::swap(first, second);
    // Pieces that merely touch pass this test and leave an empty middle slice.
    if (first->End() > second->From)
        return String(text); // overlapping pieces have no sound exchange

    // The stretch between the pieces keeps its content but may shift when their lengths differ:
    // exchanging "b" and "de" in "abcdef" gives "adecbf".
    String result;
    result.reserve(text.size());
    result.append(text.substr(0, first->From));
    result.append(text.substr(second->From, second->Count));
    result.append(text.substr(first->End(), second->From - first->End()));
    result.append(text.substr(first->From, first->Count));
    result.append(text.substr(second->End()));
    return result;
}

} // namespace morvane::rtl::strings
