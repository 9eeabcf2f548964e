#pragma once
// Operating-system facts the program asks for: the code page that stands for
// "the system's ANSI code page", the per-user data folders, the program's own
// folder, the language of the user's messages locale and its list separator.

#include <cstdint>
#include <filesystem>
#include <string>

namespace morvane::platform {

/// MORVANE_ANSI_CODEPAGE when set to a number, else 1252.
std::uint32_t AnsiCodePage();

/// The per-user folder under which programs keep their data (the roaming
/// application-data folder of other systems): ${XDG_DATA_HOME:-~/.local/share}.
std::filesystem::path RoamingDataFolder();

/// $MORVANE_DATA_DIR when set, else RoamingDataFolder()/Morvane/1.0.0.
std::filesystem::path DataFolder();

/// The separator of list items in the user's locale, as UTF-8:
/// MORVANE_LIST_SEPARATOR when set, else ";" where the locale writes decimal
/// numbers with a comma and "," elsewhere.
std::string ListSeparator();

/// The folder that holds the running executable; empty when it cannot be
/// found out.
std::filesystem::path ProgramFolder();

/// The locale name that decides the language of messages: the first
/// non-empty of LC_ALL, LC_MESSAGES and LANG (as POSIX orders them), e.g.
/// "de_DE.UTF-8"; empty when none is set.
std::string MessagesLocaleName();

/// Whether standard input (standard error) is a terminal, where a user can
/// answer questions (and sees progress).
/// Whether a process with this id runs (one of another user counts too).
bool IsProcessRunning(long long APid);
bool StandardInputIsTerminal();
bool StandardErrorIsTerminal();

} // namespace morvane::platform
