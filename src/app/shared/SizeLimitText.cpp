#include "app/shared/SizeLimitText.h"

#include "rtl/strings/Encodings.h"
#include "rtl/strings/Unicode.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace morvane::app::shared {

rtl::strings::String MaxFileSizeMBText() {
    constexpr std::int64_t kMiB = 1'048'576;
    // The options set whole MB; a limit below 1 MB still reads as 1.
    const std::int64_t megabytes = std::max<std::int64_t>(1, rtl::strings::MaxFileSize() / kMiB);
    return rtl::strings::FromUtf8(std::to_string(megabytes));
}

} // namespace morvane::app::shared
