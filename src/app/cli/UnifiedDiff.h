#pragma once
// The changes between two texts as a unified diff, the form `diff -u` writes
// and `patch` applies, for showing what a run would change.

#include "rtl/strings/Types.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace morvane::app::cli {

/// Unchanged lines shown before and after each change.
inline constexpr std::int32_t kUnifiedDiffContext = 3;

/// The unified diff from AOldBytes to ANewBytes, a file's bytes as they are
/// and as they would be written (in their own encoding, with their
/// byte-order mark); empty when the two are equal.
///
/// The headers are "--- a/" + AOldPath and "+++ b/" + ANewPath (a leading
/// "/" of an absolute path dropped, so that `patch -p1` run in the root
/// folder finds the file), in the paths' own bytes. A path with a space,
/// a control character, a quote, a backslash or a byte beyond ASCII is
/// quoted and escaped as git quotes it (octal escapes for bytes), which GNU
/// patch reads, so that it can neither be cut at a blank nor pose as further
/// diff lines. The hunks follow GNU diff: changes at most 2 × AContext
/// unchanged lines apart share a hunk; a range of one line is written "n",
/// an empty range "n,0" with n the line before it.
///
/// Lines are split after each LF byte, as `patch` splits them, and keep
/// every other byte (CR, NUL, the bytes of UTF-16): `patch` recreates the
/// new bytes exactly. A last line without a LF is followed by
/// "\ No newline at end of file".
///
/// The changes are a shortest edit script (fewest lines removed plus
/// inserted), found in time O(N · D) for N lines and D edits.
std::string UnifiedDiff(std::string_view AOldBytes, std::string_view ANewBytes,
                        const std::filesystem::path& AOldPath,
                        const std::filesystem::path& ANewPath,
                        std::int32_t AContext = kUnifiedDiffContext);

} // namespace morvane::app::cli
