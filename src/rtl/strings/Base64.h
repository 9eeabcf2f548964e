#pragma once
// Base64 of the UTF-8 bytes of a string, as the stored formats keep texts:
// standard alphabet with padding, and a CR LF after every complete run of 76
// output characters (also after the last run when the output length is a
// multiple of 76). Decoding ignores line breaks.

#include "rtl/strings/Types.h"

#include <optional>
#include <string>
#include <string_view>

namespace morvane::rtl::strings {

std::string EncodeBase64(std::string_view bytes);
/// The bytes, or nothing when the text holds a character outside the
/// alphabet (line breaks aside) or its length does not fit.
std::optional<std::string> DecodeBase64(std::string_view text);

std::string EncodeBase64Text(StringView text);
std::optional<String> DecodeBase64Text(std::string_view text);

} // namespace morvane::rtl::strings
