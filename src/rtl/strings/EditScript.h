#pragma once
// A shortest edit script between two sequences of lines: the fewest lines
// removed plus inserted that turn the first into the second (Wu, Manber,
// Myers and Miller's O(NP) comparison, or Myers' O(ND) comparison in linear
// space where the first would need too much). Lines are given as numbers
// that are equal exactly when the lines are, so that the comparison never
// looks at text.

#include "rtl/strings/Diff.h"

#include <cstdint>
#include <span>
#include <vector>

namespace morvane::rtl::strings {

/// The differences of a shortest edit script from AFirst to ASecond, in
/// text order: each is a maximal run of removed and inserted lines, and
/// consecutive differences are separated by at least one common line.
/// Time O((N + M) · P) for N and M lines and P lines removed from the
/// shorter one when that stays within a budget linear in N + M, otherwise
/// O((N + M) · D) for D edits; memory O(N + M); the recursion is about
/// log D deep.
std::vector<TDifference> ShortestEditScript(std::span<const std::uint32_t> AFirst,
                                            std::span<const std::uint32_t> ASecond);

} // namespace morvane::rtl::strings
