#pragma once
// The desktop's trash (the recycle bin of other systems), laid out as the
// freedesktop.org desktops share it: the file moves to "files/" of a trash
// folder, and "info/<name>.trashinfo" records where it came from and when,
// so that file managers can put it back.

#include <filesystem>

namespace morvane::platform {

/// The home trash: ${XDG_DATA_HOME:-~/.local/share}/Trash.
std::filesystem::path HomeTrashFolder();

/// Moves a file or folder to the trash: the home trash when it lies on the
/// same file system, else "$topdir/.Trash-$uid" of its file system. Returns
/// 0 or an errno value; on failure the file stays where it was.
int MoveToTrash(const std::filesystem::path& APath);

} // namespace morvane::platform
