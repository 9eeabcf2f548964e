/*
 * Works out which characters of a text form a part beside or between delimiters, and reads,
 * measures, replaces or inserts there. Positions arrive 1-based from IPartDelimiters, become
 * 0-based half-open spans for slicing and turn back to 1-based in ranges. Positions with one
 * delimiter need a single search from start 0; repBetween and repFromTo go through FindPair and
 * PairSpan, and NextPassStart moves the search on between passes. The functions keep no state of
 * their own between calls.
 */
#include "rtl/strings/PartRules.h"

#include "rtl/strings/Insertion.h"

#include <algorithm>
#include <optional>

namespace morvane::rtl::strings {

namespace {

// Built only by FindPair after both searches succeeded, so both Pos values are above 0 and
// PairSpan and NextPassStart need no check for a missing delimiter.
struct TDelimiterPair {
    TDelimiterHit First;
    TDelimiterHit Second;
};

// The second search starts right behind the first delimiter, so equal delimiters are not matched
// twice at one place: with '|' in 'a|b|c' the first is at 2, the second is searched from 3 and
// found at 4. A part that opens but does not close counts as no part.
std::optional<TDelimiterPair> FindPair(const IPartDelimiters& delimiters, std::int32_t startPos) {
    TDelimiterHit first = delimiters.First(startPos);
    if (first.Pos <= 0)
        return std::nullopt;
    TDelimiterHit second = delimiters.Second(first.Pos + first.Length);
    if (second.Pos <= 0)
        return std::nullopt;
    return TDelimiterPair{std::move(first), std::move(second)};
}

/// The units [from, to) of the text as 0-based indexes, clamped to the text.
StringView Slice(StringView text, std::int64_t from, std::int64_t to) {
    const auto size = static_cast<std::int64_t>(text.size());
    from = std::clamp<std::int64_t>(from, 0, size);
    // The end is clamped against the already clamped start, so a reversed span gives an empty view
    // instead of a negative length: from 4 and to 2 in 5 units become 4 and 4.
    to = std::clamp<std::int64_t>(to, from, size);
    return text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
}

/// 0-based [start, end) of the part between or from-to a pair.
std::pair<std::int64_t, std::int64_t> PairSpan(const TDelimiterPair& pair,
                                               TRelativePosition relativePos) {
    // In '(ab)c' the brackets are at 1 and 4: repBetween gives [1, 3), 'ab', and repFromTo gives
    // [0, 4), '(ab)'. Any other position would be handled like repFromTo, so callers test
    // IsPairPosition first.
    if (relativePos == TRelativePosition::repBetween)
        return {pair.First.Pos - 1 + pair.First.Length, pair.Second.Pos - 1};
    return {pair.First.Pos - 1, pair.Second.Pos - 1 + pair.Second.Length};
}

bool IsPairPosition(TRelativePosition relativePos) {
    return relativePos == TRelativePosition::repBetween ||
           relativePos == TRelativePosition::repFromTo;
}

/// Start position of the next pass, in the text's own positions.
std::int64_t NextPassStart(const TDelimiterPair& pair, TRelativePosition relativePos,
                           bool replacing) {
    if (relativePos == TRelativePosition::repFromTo)
        return pair.Second.Pos + pair.Second.Length;
    // Reading resumes one after the part's start, replacing one after the
    // second delimiter's start.
    return replacing ? pair.Second.Pos + 1 : pair.First.Pos + pair.First.Length + 1;
}

String SinglePartText(StringView text, TRelativePosition relativePos, const TDelimiterHit& first) {
    if (first.Pos <= 0)
        return {};
    const std::int64_t p1 = first.Pos - 1; // 0-based
    switch (relativePos) {
        using enum TRelativePosition;
    case repBefore:
        return String(Slice(text, 0, p1));
    // The delimiter is taken from the hit, not from the text, so a plain search ignoring case
    // gives the search word's spelling: 'x' searched in 'abXc' yields 'abx'.
    case repUntil:
        return String(Slice(text, 0, p1)) + first.Text;
    case repFrom:
        return String(Slice(text, p1, Len(text)));
    case repAfter:
        return String(Slice(text, p1 + first.Length, Len(text)));
    case repBetween:
    case repFromTo:
    case repSurround:
    case repAbove:
    case repBeyond:
        return {};
    }
    return {};
}

} // namespace

String GetDelimitedPartText(StringView text, TRelativePosition relativePos,
                            const IPartDelimiters& delimiters, std::int32_t repetitions) {
    if (!IsPairPosition(relativePos))
        return SinglePartText(text, relativePos, delimiters.First(0));
    String result;
    std::int64_t startPos = 0;
    // With repetitions at 0 or below no pass runs and the result stays empty.
    for (std::int32_t pass = 0; pass < repetitions; ++pass) {
        const auto pair = FindPair(delimiters, static_cast<std::int32_t>(startPos));
        if (!pair)
            break;
        const auto [from, to] = PairSpan(*pair, relativePos);
        result.append(Slice(text, from, to));
        // With '|' as both delimiters of 'a|b|c|d' the first part is 'b' and the next start is 2 +
        // 1 + 1 = 4, so the bar that closed 'b' opens 'c' and the result is 'bc'.
        startPos = NextPassStart(*pair, relativePos, false);
        // A start equal to the length leaves one character, too few for two non-empty delimiters.
        if (startPos >= Len(text))
            break;
    }
    return result;
}

TRangeInfo GetDelimitedPartRange(StringView text, TRelativePosition relativePos,
                                 const IPartDelimiters& delimiters) {
    TRangeInfo range;
    if (IsPairPosition(relativePos)) {
        if (const auto pair = FindPair(delimiters, 0)) {
            const auto [from, to] = PairSpan(*pair, relativePos);
            range.StartPos = static_cast<std::int32_t>(from + 1);
            range.Length = static_cast<std::int32_t>(to - from);
        }
        return range;
    }
    const TDelimiterHit first = delimiters.First(0);
    // Measured on the same text that reading returns, so a missing delimiter gives Length 0
    // whatever StartPos the switch sets.
    range.Length = Len(SinglePartText(text, relativePos, first));
    switch (relativePos) {
        using enum TRelativePosition;
    case repBefore:
    case repUntil:
        range.StartPos = 1;
        break;
    case repFrom:
        range.StartPos = first.Pos;
        break;
    // A missing delimiter has Pos 0 but may still carry its length: a plain search for 'ab'
    // without a hit gives StartPos 2.
    case repAfter:
        range.StartPos = first.Pos + first.Length;
        break;
    case repBetween:
    case repFromTo:
    case repSurround:
    case repAbove:
    case repBeyond:
        break;
    }
    return range;
}

TReplaceResult ReplaceDelimitedPart(StringView text, StringView newText,
                                    TRelativePosition relativePos,
                                    const IPartDelimiters& delimiters, std::int32_t repetitions) {
    if (!IsPairPosition(relativePos)) {
        const TDelimiterHit first = delimiters.First(0);
        if (first.Pos <= 0)
            return {String(text), false};
        const std::int64_t p1 = first.Pos - 1;
        const std::int64_t end = Len(text);
        String result;
        // With '=' in 'k=v' and 'X' as newText, repBefore gives 'X=v', repUntil 'Xv', repFrom 'kX'
        // and repAfter 'k=X'.
        switch (relativePos) {
            using enum TRelativePosition;
        case repBefore:
            result = String(newText) + String(Slice(text, p1, end));
            break;
        case repUntil:
            result = String(newText) + String(Slice(text, p1 + first.Length, end));
            break;
        case repFrom:
            result = String(Slice(text, 0, p1)) + String(newText);
            break;
        case repAfter:
            result = String(Slice(text, 0, p1 + first.Length)) + String(newText);
            break;
        case repBetween:
        case repFromTo:
        case repSurround:
        case repAbove:
        case repBeyond:
            return {String(text), false};
        }
        return {std::move(result), true};
    }

    // Every pass searches only behind the previous replacement, and that rest
    // is still the original text: the result is built front to back while the
    // delimiters are searched in the original, which keeps the work linear.
    String result;
    std::int64_t copied = 0; // 0-based index of the first unit not yet in result
    std::int64_t startPos = 0;
    bool found = false;
    // Unlike reading, a closing delimiter does not open the next part: in 'a|b|c|d|e' with 'X'
    // between bars, the first pass replaces 'b' and resumes at 5, the second replaces 'd', and the
    // result is 'a|X|c|X|e'.
    for (std::int32_t pass = 0; pass < repetitions; ++pass) {
        const auto pair = FindPair(delimiters, static_cast<std::int32_t>(startPos));
        if (!pair)
            break;
        found = true;
        const auto [from, to] = PairSpan(*pair, relativePos);
        const StringView replaced = Slice(text, from, to);
        // Carries over the untouched text since the previous part, including the delimiters that
        // repBetween keeps.
        result.append(Slice(text, copied, from));
        result.append(newText);
        copied = std::max(copied, to);
        // The part is already appended here, so stopping leaves result and copied in step and the
        // tail completes the text. Later parts stay even when they differ: putting 'x' between the
        // brackets of '(x)(y)' ends after the first pass.
        if (replaced == newText)
            break;
        startPos = NextPassStart(*pair, relativePos, true);
        if (startPos >= Len(text))
            break;
    }
    if (!found)
        return {String(text), false};
    result.append(Slice(text, copied, Len(text)));
    return {std::move(result), true};
}

std::int32_t GetDelimitedAnchorPos(TRelativePosition relativePos,
                                   const IPartDelimiters& delimiters) {
    const TDelimiterHit first = delimiters.First(0);
    // Missing must be -1, because 0 is a valid anchor: repBefore with the delimiter at position 1.
    if (first.Pos <= 0)
        return -1;
    switch (relativePos) {
        using enum TRelativePosition;
    case repBefore:
        return first.Pos - 1;
    case repAfter:
        return first.Pos + first.Length;
    case repUntil:
    case repFrom:
    case repBetween:
    case repFromTo:
    case repSurround:
    case repAbove:
    case repBeyond:
        return first.Pos;
    }
    return first.Pos;
}

TReplaceResult InsertAtDelimiter(StringView text, StringView newText,
                                 TRelativePosition relativePos,
                                 const IPartDelimiters& delimiters) {
    const TDelimiterHit first = delimiters.First(0);
    if (first.Pos <= 0)
        return {String(text), false};
    switch (InsertSideOf(relativePos)) {
    case TInsertSide::isNone:
        return {String(text), true};
    case TInsertSide::isBefore:
        return {InsertAt(text, first.Pos, newText), true};
    // The sum is formed in 64 bits, so a position near the 32-bit limit cannot overflow.
    case TInsertSide::isAfter:
        return {InsertAt(text, std::int64_t{first.Pos} + first.Length, newText), true};
    }
    return {String(text), true};
}

} // namespace morvane::rtl::strings
