/*
 * GoogleTest finds these PrintTo overloads by argument-dependent lookup, so they belong in the
 * namespace of the types they print. Texts are converted to UTF-8 because a narrow stream cannot
 * show UTF-16 strings as readable text.
 */
#pragma once
// Readable test output for the located ranges and replace results.

#include "rtl/strings/ReplaceResult.h"
#include "rtl/strings/Types.h"
#include "rtl/strings/Unicode.h"

#include <ostream>

namespace morvane::rtl::strings {

inline void PrintTo(const TReplaceResult& result, std::ostream* os) {
    *os << "{Text \"" << ToUtf8(result.Text) << "\", Found " << result.Found << "}";
}

inline void PrintTo(const TRangeInfo& range, std::ostream* os) {
    *os << "{StartPos " << range.StartPos << ", EndPos " << range.EndPos << ", Length "
        << range.Length << ", InRange " << range.StartPosInRange << "/" << range.EndPosInRange
        << ", MatchedText \"" << ToUtf8(range.MatchedText) << "\"}";
}

} // namespace morvane::rtl::strings
