#pragma once
// Putting a new text into a text at a character position.

#include "rtl/strings/Types.h"

#include <cstdint>

namespace morvane::rtl::strings {

/// The text with newText put in front of the character at the 1-based
/// position; a position below 1 inserts at the start, one beyond the end
/// appends.
String InsertAt(StringView text, std::int64_t pos, StringView newText);

} // namespace morvane::rtl::strings
