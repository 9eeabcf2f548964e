#pragma once
// Parts of a text given by character positions.

#include "rtl/strings/ReplaceResult.h"
#include "rtl/strings/Types.h"

#include <cstdint>

namespace morvane::rtl::strings {

/// A 1-based character position counted from the start (octIndexFromStart)
/// or from the end (octIndexFromEnd) of a text.
class TPosInfo {
public:
    TOccurrenceType PosType() const { return FPosType; }
    void SetPosType(TOccurrenceType value) { FPosType = value; }

    std::int32_t Pos() const { return FPos; }
    void SetPos(std::int32_t value) { FPos = value; }

private:
    TOccurrenceType FPosType = TOccurrenceType::octIndexFromStart;
    std::int32_t FPos = 0;
};

/// A part by positions. With L the text's length, P = StartInfo.Pos and
/// Q = EndInfo.Pos, the part [start, end) is
///   repBefore  1 .. P            (from the end: 1 .. L-P+1)
///   repUntil   1 .. P+1          (from the end: 1 .. L-P+2)
///   repFrom    P .. L+1          (from the end: L-P+1 .. L+1)
///   repAfter   P+1 .. L+1        (from the end: L-P+2 .. L+1)
///   repBetween P (from the end L-P+1) .. start+Q when EndInfo counts from the
///              start (Q characters), L-Q+2 when it counts from the end (up to
///              and including the Q-th character from the end).
/// Other positions and position types give nothing; so does a part whose end
/// lies before its start or that has a negative bound.
class TPositionsInfo {
public:
    TPosInfo& StartInfo() { return FStartInfo; }
    const TPosInfo& StartInfo() const { return FStartInfo; }
    TPosInfo& EndInfo() { return FEndInfo; }
    const TPosInfo& EndInfo() const { return FEndInfo; }

    TRelativePosition RelativePos() const { return FRelativePos; }
    void SetRelativePos(TRelativePosition value) { FRelativePos = value; }

    /// StartPos, EndPos, Length and both in-range flags; the bounds may lie
    /// beyond the text.
    TRangeInfo GetPartRange(StringView AStr) const;
    /// The characters of the range that exist in the text.
    String GetTextPart(StringView AStr) const;
    /// When the range starts or ends inside the text, its characters that
    /// exist are replaced by newText (Found true); otherwise nothing changes.
    TReplaceResult ReplacePart(StringView AStr, StringView newText) const;

    /// Inserts newText at the range's end position for repBefore and at its
    /// start position for repAfter, the position clamped to the text (below 1
    /// inserts at the start, beyond the end appends); other positions insert
    /// nothing. Found: the position is one of these two (also for an empty
    /// newText, so that an empty column line is used up like any other).
    TReplaceResult InsertAtPosition(StringView AStr, StringView newText) const;

private:
    TPosInfo FStartInfo;
    TPosInfo FEndInfo;
    TRelativePosition FRelativePos = TRelativePosition::repBefore;
};

} // namespace morvane::rtl::strings
