#pragma once
// Operating-system facts the program asks for: the code page that stands for
// "the system's ANSI code page" and the per-user data folder.

#include <cstdint>
#include <filesystem>

namespace morvane::platform {

/// MORVANE_ANSI_CODEPAGE when set to a number, else 1252.
std::uint32_t AnsiCodePage();

/// $MORVANE_DATA_DIR when set, else ${XDG_DATA_HOME:-~/.local/share}/Morvane/1.0.0.
std::filesystem::path DataFolder();

} // namespace morvane::platform
