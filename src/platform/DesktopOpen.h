#pragma once
// Handing a file or folder to the desktop, which opens it with the user's
// chosen program (a folder in the file browser).

#include <filesystem>

namespace morvane::platform {

/// Starts "xdg-open" on APath with an argument vector (never through a
/// shell) and does not wait for it. Returns 0 or an errno value when it
/// could not be started.
int OpenWithDesktop(const std::filesystem::path& APath);

} // namespace morvane::platform
