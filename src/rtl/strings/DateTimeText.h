#pragma once
// The date-time text "yyyymmddThhnnss" (15 characters, local time) used in
// file-property filter values, new output file names and backup names.

#include "rtl/strings/Types.h"

#include <chrono>
#include <optional>

namespace morvane::rtl::strings {

using TDateTime = std::chrono::system_clock::time_point;

/// e.g. "20261214T135600"; seconds are truncated.
String DateTimeToText(TDateTime when);

/// Reads the 15-character form back (local time); nothing for any other text
/// or for an impossible date.
std::optional<TDateTime> DateTimeFromText(StringView text);

} // namespace morvane::rtl::strings
