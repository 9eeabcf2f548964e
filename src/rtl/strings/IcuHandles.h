#pragma once
// Owning handles for the ICU objects. No other code holds a raw ICU handle:
// each is created straight into one of these.

#include <unicode/ucnv.h>

#include <memory>

namespace morvane::rtl::strings::icu {

struct TConverterDeleter {
    void operator()(UConverter* converter) const noexcept { ucnv_close(converter); }
};

/// A code-page converter.
using TConverter = std::unique_ptr<UConverter, TConverterDeleter>;

/// The converter ICU knows by the name (or alias), null when it knows none.
/// ICU reports some aliases with a warning status; only a failure counts.
inline TConverter OpenConverter(const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    TConverter converter(ucnv_open(name, &status));
    if (U_FAILURE(status))
        return nullptr;
    return converter;
}

} // namespace morvane::rtl::strings::icu
