#pragma once
// The rules shared by the locators of parts between delimiters (delimiter
// texts or character-class occurrences): which characters form the part for
// each relative position, its range, its replacement with repetitions, and
// the anchor position next to the first delimiter.
//
// Notation: P1/m1 are the position and length of the first delimiter searched
// from the start position, P2/m2 those of the second delimiter searched from
// P1 + m1, so the second is always looked for after the first.

#include "rtl/strings/ReplaceResult.h"
#include "rtl/strings/Types.h"

#include <cstdint>

namespace morvane::rtl::strings {

/// One delimiter located in a text.
struct TDelimiterHit {
    std::int32_t Pos = 0;    ///< 1-based position; 0 = missing
    std::int32_t Length = 0; ///< its length m, defined by the locator also when missing
    String Text;             ///< the delimiter text that repUntil appends
};

/// Locates the two delimiters of a part in one fixed text.
class IPartDelimiters {
public:
    virtual ~IPartDelimiters() = default;
    /// The first delimiter in the rest of the text from the 1-based start
    /// position (0 = the whole text); positions are positions in the text.
    virtual TDelimiterHit First(std::int32_t startPos) const = 0;
    /// The second delimiter, likewise.
    virtual TDelimiterHit Second(std::int32_t startPos) const = 0;
};

/// The part's text: repBefore 1..P1-1; repUntil 1..P1-1 followed by the first
/// delimiter's Text; repFrom P1..end; repAfter P1+m1..end; repBetween
/// P1+m1..P2-1; repFromTo P1..P2+m2-1; empty when a delimiter is missing and
/// for other positions. repBetween and repFromTo take up to `repetitions`
/// parts, concatenated: the next pass starts at P1+m1+1 (repBetween, so a
/// closing delimiter may open the next part) or P2+m2 (repFromTo), and the
/// passes end when that start reaches the length of the text.
String GetDelimitedPartText(StringView text, TRelativePosition relativePos,
                            const IPartDelimiters& delimiters, std::int32_t repetitions);

/// Range of the first part (no repetition): StartPos 1 for repBefore and
/// repUntil (also when the delimiter is missing), P1 for repFrom, P1+m1 for
/// repAfter (also when missing), P1+m1 or P1 for repBetween and repFromTo when
/// both delimiters are found (else 0). Length is the part's text length.
TRangeInfo GetDelimitedPartRange(StringView text, TRelativePosition relativePos,
                                 const IPartDelimiters& delimiters);

/// Replaces the part by newText: repBefore and repUntil replace from the start,
/// repFrom and repAfter up to the end. repBetween and repFromTo replace up to
/// `repetitions` parts; each pass resumes right behind the second delimiter's
/// first character (repBetween) or the inserted text (repFromTo), searching
/// the text as it now stands; the passes end when a pass changed nothing or
/// the resume point reaches the end. Found: the first delimiter (pair) was
/// found. Other positions change nothing.
TReplaceResult ReplaceDelimitedPart(StringView text, StringView newText,
                                    TRelativePosition relativePos,
                                    const IPartDelimiters& delimiters, std::int32_t repetitions);

/// Insertion position next to the first delimiter: -1 when it is missing,
/// P1-1 for repBefore, P1+m1 for repAfter, P1 otherwise.
std::int32_t GetDelimitedAnchorPos(TRelativePosition relativePos,
                                   const IPartDelimiters& delimiters);

/// Inserts newText in front of the first delimiter (repBefore, at P1) or
/// behind it (repAfter, at P1+m1); other positions insert nothing. Found: the
/// first delimiter exists, also when nothing was inserted.
TReplaceResult InsertAtDelimiter(StringView text, StringView newText,
                                 TRelativePosition relativePos,
                                 const IPartDelimiters& delimiters);

} // namespace morvane::rtl::strings
