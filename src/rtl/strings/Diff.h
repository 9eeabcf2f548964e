#pragma once
// Line comparison: which blocks of lines of one text were replaced by which
// blocks of another. The lines are given as their identities (for texts, a
// line's text followed by a marker of its break kind), so that the comparison
// itself knows nothing of line breaks.

#include "rtl/strings/Types.h"

#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <vector>

namespace morvane::rtl::strings {

/// Lines Start to Stop-1 (0-based, Stop exclusive).
struct TRangeOfLines {
    std::int32_t Start = 0;
    std::int32_t Stop = 0;

    std::int32_t Length() const { return Stop - Start; }
    bool operator==(const TRangeOfLines&) const = default;
};

/// The lines `Left` of the first text were replaced by the lines `Right` of
/// the second; one of the two may be empty, never both.
struct TDifference {
    TRangeOfLines Left;
    TRangeOfLines Right;

    bool operator==(const TDifference&) const = default;
};

/// Reading a difference that does not exist.
class ETextComparerError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

using TTextComparerHash = std::function<std::uint32_t(StringView)>;
using TTextComparerCompare = std::function<bool(StringView, StringView)>;

/// The standard line hash: the length, then for every character
/// hash = code + hash * 19 (32-bit, wrapping).
std::uint32_t StandardLineHash(StringView ALine);

class TCustomTextComparer {
public:
    TCustomTextComparer() = default;
    virtual ~TCustomTextComparer() = default;

    /// Replaces the differences by those between the two lists of lines, in
    /// text order and never overlapping. Each step takes the longest common
    /// block of the two parts (of equally long ones, the first found unless a
    /// later one is strictly better balanced) and compares what lies before
    /// it and after it; what is left without a common block is one difference.
    virtual void Compare(std::span<const String> AList1, std::span<const String> AList2);
    /// No differences.
    void Clear() { FDiffs.clear(); }

    std::int32_t Count() const { return static_cast<std::int32_t>(FDiffs.size()); }
    /// The AIndex-th difference; ETextComparerError ("Invalid item index")
    /// outside 0 to Count-1.
    const TDifference& Item(std::int32_t AIndex) const;
    std::span<const TDifference> Items() const { return FDiffs; }

    /// Above 0: the search for a common block stops at the first block at
    /// least this long. 0 searches exhaustively.
    std::int32_t Heuristic = 0;
    /// Empty: `StandardLineHash` and exact equality.
    TTextComparerHash OnHash;
    TTextComparerCompare OnCompare;

private:
    std::vector<TDifference> FDiffs;
};

/// The comparer with the options of how lines are matched. With every option
/// off (as the program always uses it), lines are hashed and compared as
/// they are.
class TStandardTextComparer : public TCustomTextComparer {
public:
    bool IgnoreCase = false;
    /// Spaces, tabs, CR, LF and NUL do not count.
    bool IgnoreSpaces = false;
    /// Every run of spaces, tabs, CR, LF and NUL counts as one space.
    bool SpacesAsOne = false;

    /// Compares with the hash and equality of the options, then restores the
    /// previous ones.
    void Compare(std::span<const String> AList1, std::span<const String> AList2) override;
};

} // namespace morvane::rtl::strings
