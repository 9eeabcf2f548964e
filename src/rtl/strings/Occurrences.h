#pragma once
// Searching the k-th occurrence of a plain search text, from the start or the
// end, optionally ignoring case and requiring whole words.

#include "rtl/strings/Types.h"

#include <cstdint>

namespace morvane::rtl::strings {

/// A text and a search text prepared for repeated searches: when case is
/// ignored both are folded once here, so searches in many rests of the same
/// text cost no further folding. Holds views of the text and the search text
/// when case matters: both must outlive the object.
///
/// A "rest" is the text from a 1-based start position on, searched as if it
/// were a text of its own (its first character has no left neighbour for the
/// whole-word rule); positions returned are positions in the whole text.
/// A rest start of 1 or less means the whole text.
class TOccurrenceSearch {
public:
    TOccurrenceSearch(StringView text, StringView searchText, bool ignoreCase, bool wholeWords);
    TOccurrenceSearch(const TOccurrenceSearch&) = delete;
    TOccurrenceSearch& operator=(const TOccurrenceSearch&) = delete;

    /// Position of the k-th qualifying occurrence counted from the start of
    /// the rest. The search steps one position past the start of each
    /// occurrence, so overlapping occurrences each count ('aa' in 'aaaa' is at
    /// 1, 2 and 3). 0 when there is none, k <= 0 or the search text is empty.
    std::int32_t FindFromStart(std::int32_t k, std::int32_t restStart = 1) const;

    /// Number of non-overlapping qualifying occurrences in the rest (see
    /// CountOccurrences).
    std::int32_t Count(std::int32_t restStart = 1) const;

    /// The k-th occurrence from the end: the (C - k + 1)-th from the start, C
    /// being Count. Because Count does not overlap and FindFromStart does, a
    /// self-overlapping search text need not give the last overlapping one
    /// (the last 'aa' in 'aaaa' is at 2). 0 for k <= 0 or k > C.
    std::int32_t FindFromEnd(std::int32_t k, std::int32_t restStart = 1) const;

    /// FindFromStart for octIndexFromStart, FindFromEnd for every other type.
    std::int32_t FindSelected(const TOccurenceInfo& ocrInfo, std::int32_t restStart = 1) const;

private:
    StringView Rest(std::int32_t restStart) const;

    String FFoldedText;
    String FFoldedSearch;
    StringView FHay;
    StringView FNeedle;
    bool FWholeWords;
};

} // namespace morvane::rtl::strings
