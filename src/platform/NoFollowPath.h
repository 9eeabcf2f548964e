#pragma once
// Reaching a folder by its recorded path without following a symbolic link
// at any part of it: each part is opened inside the one before, from the
// root, so no link that appears on the way can lead elsewhere.

#include "platform/UniqueFd.h"

#include <filesystem>

namespace morvane::platform {

struct TNoFollowFolder {
    /// The opened folder; not open on failure.
    TUniqueFd Folder;
    /// 0, ELOOP when a part is a symbolic link, ENOTDIR when it is something
    /// else than a folder, or another errno value.
    int Error = 0;
    /// On failure: the path up to the part that failed.
    std::filesystem::path FailedAt;
};

/// Opens the folder at the absolute, normal path AFolder part by part from
/// the root, never following a symbolic link. With ACreate, missing folders
/// are created on the way (as mkdir would make them).
TNoFollowFolder OpenFolderNoFollow(const std::filesystem::path& AFolder, bool ACreate);

/// A path by which the entry AName of an open folder is reached through
/// that folder itself ("/proc/self/fd/N/NAME"), whatever happens to the
/// folder's path meanwhile. Valid while AFolder stays open.
std::filesystem::path PathInOpenFolder(const TUniqueFd& AFolder,
                                       const std::filesystem::path& AName);

} // namespace morvane::platform
