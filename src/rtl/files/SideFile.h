#pragma once
// Files an action reads besides its source: a CSV table, the content of a
// file for a variable. They are read only when they are regular files of at
// most the size of the largest source, so that a table naming /dev/zero, a
// pipe or a file of gigabytes is refused instead of read until memory ends.

#include "rtl/core/Enum.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace morvane::rtl::files {

/// The largest file an action reads besides its source, in bytes (40 MiB).
inline constexpr std::int64_t kMaxSideFileSize = 41'943'040;

/// - sfrRead: the bytes were read.
/// - sfrMissing: there is no file at the path.
/// - sfrRefused: the path names a device, a pipe or a socket, or a file
///   larger than kMaxSideFileSize.
/// - sfrUnreadable: the file exists but could not be read (a folder too).
MORVANE_ENUM(TSideFileRead, sfrRead, sfrMissing, sfrRefused, sfrUnreadable)

/// Reads the whole file (a link is followed) into `bytes`, which is empty
/// unless the result is sfrRead. Never reads more than kMaxSideFileSize + 1
/// bytes, also when the file grows or is replaced while it is read.
TSideFileRead ReadSideFile(const std::filesystem::path& APath, std::string& bytes);

} // namespace morvane::rtl::files
