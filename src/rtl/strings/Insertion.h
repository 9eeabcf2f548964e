#pragma once
// Putting a new text into a text at a character position, in front of or
// behind something located.

#include "rtl/strings/Types.h"

#include <cstdint>

namespace morvane::rtl::strings {

/// The text with newText put in front of the character at the 1-based
/// position; a position below 1 inserts at the start, one beyond the end
/// appends.
String InsertAt(StringView text, std::int64_t pos, StringView newText);

/// Where an insertion next to something located goes.
enum class TInsertSide { isNone, isBefore, isAfter };

/// In front of it for repBefore, behind it for repAfter, nowhere for every
/// other relative position.
TInsertSide InsertSideOf(TRelativePosition relativePos);

} // namespace morvane::rtl::strings
