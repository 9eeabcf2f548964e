/*
 * Converts between program text and file-system paths by way of UTF-8, in both directions.
 */
#include "rtl/strings/PathText.h"

#include "rtl/strings/Unicode.h"

namespace morvane::rtl::strings {

std::filesystem::path PathFromText(StringView path) { return std::filesystem::path(ToUtf8(path)); }

String PathToText(const std::filesystem::path& path) { return FromUtf8(path.native()); }

} // namespace morvane::rtl::strings
