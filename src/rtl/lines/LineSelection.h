#pragma once
// How a line operation picks its lines: one line by number, a range by
// numbers, the ranges a work area finds by text, the lines that pass a line
// filter, or all lines. Every operation works on the visible lines of a
// `TLines`; indices are 0-based, while the numbers users enter are 1-based.

#include "rtl/lines/LineSettings.h"
#include "rtl/strings/Types.h"
#include "rtl/text/LineFilter.h"
#include "rtl/text/Lines.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace morvane::rtl::lines {

using strings::String;
using strings::StringView;
using strings::TRange;
using text::TLineNumberList;
using text::TLines;

/// Which selection of a `TRangeInfo` an operation uses.
MORVANE_ENUM(TLineSelectionKind, lskAllLines, lskLineNumber, lskRangeNumbers, lskRangeText)

/// The selection of the operation settings whose first three members pick one
/// line, a range by numbers and a range by text, in this order: the blocks of
/// moving and swapping, and the copies that inserting and replacing use.
/// Nothing for their other members.
template <NamedEnum E> std::optional<TLineSelectionKind> SelectionOfFirstThree(E AOperation) {
    switch (Ord(AOperation)) {
    case 0:
        return TLineSelectionKind::lskLineNumber;
    case 1:
        return TLineSelectionKind::lskRangeNumbers;
    case 2:
        return TLineSelectionKind::lskRangeText;
    default:
        return std::nullopt;
    }
}

/// The range that selects nothing.
inline constexpr TRange kNoRange{-1, -1};

/// One line by its number, counted from the first or from the last line.
struct TLinePosInfo {
    /// octIndexFromEnd counts from the last line; anything else from the first.
    strings::TOccurrenceType PosType = strings::TOccurrenceType::octIndexFromStart;
    /// 1-based.
    std::int32_t Pos = 0;

    /// The range i to i with i = Pos-1 (from the first line) or last-Pos+1
    /// (from the last line); `kNoRange` when Pos-1 lies beyond the last line.
    /// Not clipped: for Pos below 1 the range lies outside the text, which
    /// `TRangeInfo::IsValidRange` catches.
    TRange GetRange(const TLines& ALines) const;
};

/// A range of lines by numbers: "die ersten X Zeilen" (repUntil, X in
/// StartInfo.Pos), "die letzten X Zeilen" (repFrom) and "von Zeile X bis Zeile
/// Y" (repBetween: the first line by StartInfo; the end as a number of lines
/// when EndInfo counts from the first line, as a line counted from the last
/// one otherwise).
struct TLinePositionsInfo {
    TLinePosInfo StartInfo;
    TLinePosInfo EndInfo;
    strings::TRelativePosition RelativePos = strings::TRelativePosition::repBefore;

    /// The range, its ends in order; not clipped to the text. `kNoRange` on an
    /// empty text, for any other RelativePos, and for a count of lines (X of
    /// the first or last X lines, or the number of lines of repBetween) below
    /// 1, which selects no line.
    TRange GetRange(const TLines& ALines) const;
};

/// What a line operation needs of a work area (the line ranges between a
/// line found by a start rule and a line found by an end rule): the ranges it
/// finds on the visible lines. The work area itself, with its rules, lives
/// with the processor's area limiter and is handed in through this interface.
class IWorkAreaRanges {
public:
    virtual ~IWorkAreaRanges() = default;
    /// The first range, searched from the first line: the start rule's line
    /// with its adjustment, and the end rule's line searched from the
    /// unadjusted start line, with its adjustment (-1 when there is none);
    /// `kNoRange` when the start rule finds no line. The ends may lie
    /// outside the text.
    virtual TRange GetRange(const TLines& ALines) const = 0;
    /// All ranges in text order, as many as the repetition setting allows;
    /// none with a negative end.
    virtual std::vector<TRange> GetRanges(const TLines& ALines) const = 0;
    /// Whether the repetition setting takes more than the first range (any
    /// setting but "none").
    virtual bool HasRepetition() const = 0;
};

/// The selections every line operation offers; an operation chooses one of
/// them by its own operation setting.
class TRangeInfo {
public:
    TLinePositionsInfo PositionsInfo;
    /// The work area for the ranges by text; none selects no range.
    std::unique_ptr<IWorkAreaRanges> AreaInfo;
    TLinePosInfo PosInfo;

    /// The range of a selection: all lines (0 to last; (0, -1) on an empty
    /// text), one line, a range by numbers, or the first range of the work
    /// area. Not clipped to the text.
    TRange GetRange(TLineSelectionKind AKind, const TLines& ALines) const;
    /// All ranges of the work area for lskRangeText, the one range of
    /// `GetRange` for the other kinds.
    std::vector<TRange> GetRanges(TLineSelectionKind AKind, const TLines& ALines) const;
    /// The indices of the selected lines that lie in the text, every range
    /// taken from its smaller to its larger end. For the ranges by text: the
    /// lines of all ranges joined in order when the work area repeats, else
    /// the lines of the first range if it is valid, else none.
    TLineNumberList GetLineNumbers(TLineSelectionKind AKind, const TLines& ALines) const;

    /// Whether both ends of the range lie in 0 to Count-1.
    static bool IsValidRange(const TLines& ALines, TRange ARange);
};

/// A selection that also offers the lines passing a line filter.
class TRangeAndFilterInfo : public TRangeInfo {
public:
    text::TFilterItemList LineFilter;
    /// octAll: every passing line; octIndexFromStart / octIndexFromEnd: the
    /// FOcrIndex-th passing line (1-based) counted from the first or the last
    /// line.
    strings::TOccurenceInfo OcrInfo;

    /// The selected lines that pass every item of `LineFilter`, in text
    /// order. None when `LineFilter` is empty, when FOcrIndex is below 1 for
    /// a single line, or when fewer lines pass.
    TLineNumberList GetFilteredLines(const TLines& ALines) const;
};

/// The 32-bit index nearest to a computed one; values outside the int32 range
/// lie outside every text and stay outside.
std::int32_t ClampIndex(std::int64_t AIndex);

/// The range with its ends in order (the smaller first).
TRange Ordered(TRange ARange);

} // namespace morvane::rtl::lines
