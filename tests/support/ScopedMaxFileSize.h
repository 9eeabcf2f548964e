#pragma once
// Sets the process's size limit of the files edited for the lifetime of the
// object, as the options do, and puts the default back.

#include "rtl/strings/Encodings.h"

#include <cstdint>

namespace morvane::testing {

class TScopedMaxFileSize {
public:
    explicit TScopedMaxFileSize(std::int64_t ABytes) { rtl::strings::SetMaxFileSize(ABytes); }
    ~TScopedMaxFileSize() { rtl::strings::SetMaxFileSize(rtl::strings::kMaxFileSize); }
    TScopedMaxFileSize(const TScopedMaxFileSize&) = delete;
    TScopedMaxFileSize& operator=(const TScopedMaxFileSize&) = delete;
};

} // namespace morvane::testing
