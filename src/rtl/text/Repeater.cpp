/*
 * Decides from two counters whether a repeater group gets another pass: Next advances them after a
 * pass, and HasNext only reads them.
 */
#include "rtl/text/Repeater.h"

namespace morvane::rtl::text {

bool TRepetitionInfo::HasNext() const {
    switch (RepetitionType) {
    case TActionRepetitionType::artRepeatWhile:
        return NumberOfNoChanges <= AllowedNumberOfNoChanges;
    case TActionRepetitionType::artRepeatFor:
        return Index < RepetitionCount;
    }
    return false;
}

void TRepetitionInfo::Next(bool ATextChanged) {
    // Both counters stop at INT32_MAX, since signed overflow is undefined.
    if (Index < INT32_MAX)
        ++Index;
    if (!ATextChanged && NumberOfNoChanges < INT32_MAX)
        ++NumberOfNoChanges;
}

void TRepetitionInfo::Reset() {
    Index = 0;
    NumberOfNoChanges = 0;
}

} // namespace morvane::rtl::text
