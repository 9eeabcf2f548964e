#pragma once
// Paths held as program text (UTF-16) and as file-system paths.

#include "rtl/strings/Types.h"

#include <filesystem>

namespace morvane::rtl::strings {

/// The file-system path of a path text (UTF-8 on this platform).
std::filesystem::path PathFromText(StringView path);

/// The text of a file-system path.
String PathToText(const std::filesystem::path& path);

} // namespace morvane::rtl::strings
