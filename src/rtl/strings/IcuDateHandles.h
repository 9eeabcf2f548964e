/*
 * Ties ICU date formatters and pattern generators to unique_ptr, so each handle is closed with its
 * own ICU function when its owner goes away; unique_ptr does not call the closer for a null
 * handle.
 */
#pragma once
// Owning handles of ICU's date formatters and pattern generators.

#include <memory>
#include <unicode/udat.h>
#include <unicode/udatpg.h>

namespace morvane::rtl::strings {

struct TUDateFormatCloser {
    void operator()(UDateFormat* AFormat) const noexcept { udat_close(AFormat); }
};
struct TUDatePatternGeneratorCloser {
    void operator()(UDateTimePatternGenerator* AGenerator) const noexcept {
        udatpg_close(AGenerator);
    }
};

using TUDateFormat = std::unique_ptr<UDateFormat, TUDateFormatCloser>;
using TUDatePatternGenerator =
    std::unique_ptr<UDateTimePatternGenerator, TUDatePatternGeneratorCloser>;

} // namespace morvane::rtl::strings
