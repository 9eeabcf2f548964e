#pragma once
// A random order of the numbers 0 to n - 1, for visiting lines in random
// order.

#include <cstdint>
#include <vector>

namespace morvane::rtl::strings {

class TRandomList {
public:
    /// A list of the values 0 to AValuesCount - 1 (none for a count below 1).
    explicit TRandomList(std::int32_t AValuesCount);

    /// Removes one of the remaining values, chosen uniformly at random with
    /// the program's generator (rtl/core/Random.h), and returns it; -1 when no
    /// value remains.
    std::int32_t GetNext();
    /// Whether values remain.
    bool HasNext() const { return !FList.empty(); }

private:
    std::vector<std::int32_t> FList;
};

} // namespace morvane::rtl::strings
