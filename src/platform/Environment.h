#pragma once
// Operating-system facts the program asks for: the code page that stands for
// "the system's ANSI code page", the per-user data folder and the locale's
// list separator.

#include <cstdint>
#include <filesystem>
#include <string>

namespace morvane::platform {

/// MORVANE_ANSI_CODEPAGE when set to a number, else 1252.
std::uint32_t AnsiCodePage();

/// $MORVANE_DATA_DIR when set, else ${XDG_DATA_HOME:-~/.local/share}/Morvane/1.0.0.
std::filesystem::path DataFolder();

/// The separator of list items in the user's locale, as UTF-8:
/// MORVANE_LIST_SEPARATOR when set, else ";" where the locale writes decimal
/// numbers with a comma and "," elsewhere.
std::string ListSeparator();

} // namespace morvane::platform
