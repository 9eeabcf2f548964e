#pragma once
// How a repeater group repeats its children.

#include "rtl/core/Enum.h"

namespace morvane::rtl::text {

/// Repeat while the children still change the text, or a fixed number of times.
MORVANE_ENUM(TActionRepetitionType, artRepeatWhile, artRepeatFor)

} // namespace morvane::rtl::text
