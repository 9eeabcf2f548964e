/*
 * Names the size units and converts sizes to bytes, with factors derived from the declaration
 * order of TSizeUnit.
 */
#include "rtl/files/MetaSize.h"

namespace morvane::rtl::files {

strings::StringView SizeUnitCaption(TSizeUnit AUnit) {
    using enum TSizeUnit;
    switch (AUnit) {
    case suByte:
        return u"B";
    case suKiloByte:
        return u"KB";
    case suMegaByte:
        return u"MB";
    case suGigaByte:
        return u"GB";
    case suTeraByte:
        return u"TB";
    case suPetaByte:
        return u"PB";
    }
    return {};
}

std::int64_t SizeUnitFactor(TSizeUnit AUnit) {
    // Each step in the order adds ten bits: suMegaByte, at ordinal 2, gives 1 << 20 = 1048576.
    return std::int64_t{1} << (10 * Ord(AUnit));
}

std::optional<std::int64_t> SizeInBytes(std::int64_t AValue, TSizeUnit AUnit) {
    std::int64_t bytes = 0;
    // Catches products beyond 64 bits: 8192 suPetaByte would be 2^63, one too many.
    if (__builtin_mul_overflow(AValue, SizeUnitFactor(AUnit), &bytes))
        return std::nullopt;
    return bytes;
}

} // namespace morvane::rtl::files
