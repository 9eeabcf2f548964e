#pragma once
// Units of file sizes (binary multiples of a byte).

#include "rtl/core/Enum.h"
#include "rtl/strings/Types.h"

#include <cstdint>
#include <optional>

namespace morvane::rtl::files {

MORVANE_ENUM(TSizeUnit, suByte, suKiloByte, suMegaByte, suGigaByte, suTeraByte, suPetaByte)

/// "B", "KB", "MB", "GB", "TB", "PB".
strings::StringView SizeUnitCaption(TSizeUnit AUnit);
/// Bytes per unit: 1, 1024, 1024², ... 1024⁵.
std::int64_t SizeUnitFactor(TSizeUnit AUnit);
/// AValue units in bytes; nothing when that does not fit a signed 64-bit
/// number.
std::optional<std::int64_t> SizeInBytes(std::int64_t AValue, TSizeUnit AUnit);

} // namespace morvane::rtl::files
