#pragma once
// The changes between two texts as a unified diff, the form `diff -u` writes
// and `patch` applies, for showing on a terminal what a run would change.

#include "rtl/strings/Types.h"

#include <cstdint>
#include <string>

namespace morvane::app::cli {

using rtl::strings::String;
using rtl::strings::StringView;

/// Unchanged lines shown before and after each change.
inline constexpr std::int32_t kUnifiedDiffContext = 3;

/// The unified diff from AOldText to ANewText in UTF-8; empty when the texts
/// are equal.
///
/// The headers are "--- a/" + AOldPath and "+++ b/" + ANewPath (a leading
/// "/" of an absolute path dropped, so that `patch -p1` run in the root
/// folder finds the file); a path with control characters is quoted and
/// escaped like a C string, so that it cannot pose as further diff lines.
/// The hunks follow GNU diff: changes at most 2 × AContext unchanged lines
/// apart share a hunk; a range of one line is written "n", an empty range
/// "n,0" with n the line before it.
///
/// Lines are compared with their break, as the preview compares them: a line
/// whose only change is its break kind (CR LF against LF) is removed and added
/// again. Every diff line keeps the break it has in its text, so such a change
/// shows in the bytes ("-a\r\n", "+a\n") exactly as `diff -u` shows it, and
/// `patch` recreates the new text byte for byte. A last line without a break
/// is followed by "\ No newline at end of file". A line ending in a lone CR
/// cannot be written in this line-based form: it is shown ending in CR LF.
std::string UnifiedDiff(StringView AOldText, StringView ANewText, StringView AOldPath,
                        StringView ANewPath, std::int32_t AContext = kUnifiedDiffContext);

} // namespace morvane::app::cli
