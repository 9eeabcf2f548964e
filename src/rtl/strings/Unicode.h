#pragma once
// Conversions between UTF-16 and UTF-8. Unpaired surrogates and malformed
// UTF-8 become U+FFFD; nothing here fails.

#include "rtl/strings/Types.h"

#include <string>
#include <string_view>

namespace morvane::rtl::strings {

std::string ToUtf8(StringView text);
String FromUtf8(std::string_view utf8);

/// ASCII-only convenience for literals and names (each byte one unit).
String FromAscii(std::string_view ascii);

} // namespace morvane::rtl::strings
