#include "rtl/strings/RandomList.h"

#include "rtl/core/Random.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace morvane::rtl::strings {

TRandomList::TRandomList(std::int32_t AValuesCount) {
    FList.resize(static_cast<std::size_t>(std::max(AValuesCount, 0)));
    std::iota(FList.begin(), FList.end(), 0);
}

std::int32_t TRandomList::GetNext() {
    if (FList.empty())
        return -1;
    const auto index = static_cast<std::size_t>(RandomBelow(static_cast<std::int32_t>(FList.size())));
    const std::int32_t value = FList[index];
    // The order of the remaining values does not matter, so the last one
    // fills the gap: each draw costs constant time.
    FList[index] = FList.back();
    FList.pop_back();
    return value;
}

} // namespace morvane::rtl::strings
