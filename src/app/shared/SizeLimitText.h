#pragma once
// The size limit of the files edited, as the texts that name it show it.

#include "rtl/strings/Types.h"

namespace morvane::app::shared {

/// The process's current limit (rtl::strings::MaxFileSize, which the
/// options set) in whole MB, as digits: "40" by default.
rtl::strings::String MaxFileSizeMBText();

} // namespace morvane::app::shared
