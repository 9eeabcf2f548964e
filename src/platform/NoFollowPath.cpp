/*
 * Walks an absolute path from "/" one part at a time, holding just the folder reached so far as an
 * open descriptor. OpenPart checks a part inside that folder, makes it if asked, and opens it;
 * OpenFolderNoFollow then steps into it. The first error ends the walk, with no folder left open
 * and the path up to the failing part recorded.
 */
#include "platform/NoFollowPath.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>

namespace morvane::platform {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

/// Opens the part AName inside AParent (creating it with ACreate); errno.
int OpenPart(const TUniqueFd& AParent, const char* AName, bool ACreate, TUniqueFd& APart) {
    struct stat st {};
    if (::fstatat(AParent.Get(), AName, &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT || !ACreate)
            return errno;
        // EEXIST means something took the name since the lookup; the openat below decides whether
        // it is a folder.
        if (::mkdirat(AParent.Get(), AName, 0777) != 0 && errno != EEXIST)
            return errno;
    } else if (S_ISLNK(st.st_mode)) {
        return ELOOP;
    } else if (!S_ISDIR(st.st_mode)) {
        return ENOTDIR;
    }
    // O_NOFOLLOW holds even when a link took the folder's place since.
    APart.Reset(::openat(AParent.Get(), AName, kFolderFlags));
    if (APart.IsOpen())
        return 0;
    if (errno != ENOTDIR)
        return errno;
    // With O_DIRECTORY a link can fail as ENOTDIR too, so a second look tells the two apart.
    return ::fstatat(AParent.Get(), AName, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)
               ? ELOOP
               : ENOTDIR;
}

} // namespace

TNoFollowFolder OpenFolderNoFollow(const std::filesystem::path& AFolder, bool ACreate) {
    TNoFollowFolder result;
    if (!AFolder.is_absolute()) {
        result.Error = EINVAL;
        result.FailedAt = AFolder;
        return result;
    }
    result.Folder.Reset(::open("/", kFolderFlags));
    std::filesystem::path reached = AFolder.root_path();
    if (!result.Folder.IsOpen()) {
        result.Error = errno;
        result.FailedAt = reached;
        return result;
    }
    for (const std::filesystem::path& part : AFolder.relative_path()) {
        reached /= part;
        if (part.empty())
            continue; // a trailing separator
        // ".." would lead back out of the folder just reached, so such parts are refused rather
        // than resolved.
        if (part == "." || part == "..") {
            result.Error = EINVAL;
        } else {
            TUniqueFd next;
            result.Error = OpenPart(result.Folder, part.c_str(), ACreate, next);
            result.Folder = std::move(next);
        }
        if (result.Error) {
            result.Folder.Reset();
            result.FailedAt = reached;
            return result;
        }
    }
    return result;
}

std::filesystem::path PathInOpenFolder(const TUniqueFd& AFolder,
                                       const std::filesystem::path& AName) {
    return std::filesystem::path("/proc/self/fd") / std::to_string(AFolder.Get()) / AName;
}

} // namespace morvane::platform
