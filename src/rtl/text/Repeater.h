#pragma once
// The counter of a repeater group: how many passes its children get.

#include "rtl/text/RepeaterSettings.h"

#include <cstdint>

namespace morvane::rtl::text {

class TRepetitionInfo {
public:
    TActionRepetitionType RepetitionType = TActionRepetitionType::artRepeatFor;
    std::int32_t RepetitionCount = 1;
    std::int32_t AllowedNumberOfNoChanges = 1000;
    /// Passes made so far.
    std::int32_t Index = 0;
    /// Passes that changed nothing so far; not reset by a pass that changes.
    std::int32_t NumberOfNoChanges = 0;

    /// Whether another pass may run: for artRepeatFor while fewer than
    /// RepetitionCount passes were made; for artRepeatWhile while at most
    /// AllowedNumberOfNoChanges passes changed nothing. So repeat-while with
    /// 0 allowed stops after the first pass without change, and with k after
    /// the (k+1)-th.
    bool HasNext() const;
    /// Counts a pass and, when it changed nothing, a pass without change.
    void Next(bool ATextChanged);
    /// Sets Index and NumberOfNoChanges to 0.
    void Reset();
    /// Copies the settings and the counters.
    void Assign(const TRepetitionInfo& ASource) { *this = ASource; }
};

} // namespace morvane::rtl::text
