#pragma once
// Handing files and folders to the desktop: opening them with the user's
// chosen program (a folder in the file browser), showing files in the file
// manager, and opening a file in a text editor. Programs are started with an
// argument vector, never through a shell, and nobody waits for them.

#include <filesystem>
#include <string>
#include <vector>

namespace morvane::platform {

/// Starts "xdg-open" on APath with an argument vector (never through a
/// shell) and does not wait for it. Returns 0 or an errno value when it
/// could not be started.
int OpenWithDesktop(const std::filesystem::path& APath);

/// A "file://" address of an absolute path: every byte but the unreserved
/// characters and "/" percent-encoded (so a "," cannot split a list of
/// addresses, nor a "#" or "?" end the path).
std::string FileUri(const std::filesystem::path& APath);

/// Shows the files in the file manager, each selected in its folder: asks
/// the desktop's file manager service (org.freedesktop.FileManager1
/// ShowItems on the session bus, through "dbus-send"); when that cannot be
/// started or is refused (no such service), opens each folder that holds
/// one of the files once, with "xdg-open". Returns at once; the work goes on
/// on a background thread.
void ShowInFileManager(std::vector<std::filesystem::path> AFiles);

/// How ShowInFileManagerAndWait showed the files.
enum class TShowOutcome { shoFileManager, shoFolders, shoNothing };
/// The work of ShowInFileManager on the calling thread: waits for the file
/// manager service's answer (the folders are opened without waiting).
TShowOutcome ShowInFileManagerAndWait(const std::vector<std::filesystem::path>& AFiles);

/// The program that opens files as text: AConfigured when it names an
/// executable file (a path, or a name found on PATH); else $VISUAL, else
/// $EDITOR, found the same way; else empty (the desktop decides).
std::filesystem::path FindTextEditor(const std::string& AConfigured);

/// Opens AFile in the program FindTextEditor(AConfigured) names, with the
/// file as its one argument, or with "xdg-open" when it names none. Does not
/// wait. Returns 0 or an errno value when it could not be started.
int OpenWithTextEditor(const std::filesystem::path& AFile, const std::string& AConfigured);

} // namespace morvane::platform
