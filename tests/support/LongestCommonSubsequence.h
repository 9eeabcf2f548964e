#pragma once
// The length of the longest common subsequence of two sequences, by the
// plain O(N·M) table: the reference a shortest edit script is measured by.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace morvane::testing {

template <typename T>
std::int64_t LongestCommonSubsequence(const std::vector<T>& AFirst, const std::vector<T>& ASecond) {
    std::vector<std::int64_t> row(ASecond.size() + 1, 0);
    for (const T& a : AFirst) {
        std::int64_t diagonal = 0; // the previous row at column j-1
        for (std::size_t j = 1; j <= ASecond.size(); ++j) {
            const std::int64_t above = row[j];
            row[j] = a == ASecond[j - 1] ? diagonal + 1 : std::max(row[j], row[j - 1]);
            diagonal = above;
        }
    }
    return row.back();
}

} // namespace morvane::testing
