/*
 * Moves a file by rename, which works only within one file system, so the trash folder is chosen
 * by comparing device numbers. MoveToTrash then reserves a name by creating the info file, fills
 * it, and renames the source last. When a step after the reservation fails, the info file is
 * removed again, so that no record is left for a file that did not move.
 */
#include "platform/Trash.h"

#include "platform/Environment.h"
#include "platform/UniqueFd.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace morvane::platform {

namespace fs = std::filesystem;

namespace {

/// The path as the trash info file keeps it: percent-encoded bytes except
/// the unreserved characters and "/".
std::string EncodePath(const std::string& APath) {
    std::string encoded;
    // The byte must be unsigned: a negative char would be sign-extended and print as more than two
    // hex digits. A space becomes "%20", and the UTF-8 bytes C3 A4 become "%C3%A4".
    for (const unsigned char c : APath) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' ||
                           c == '~' || c == '/';
        if (plain) {
            encoded += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            encoded += hex;
        }
    }
    return encoded;
}

std::string LocalTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// Uses lstat, so a symbolic link counts by its own place and not by its target's. On failure it
// gives -1 and leaves errno for the caller.
dev_t DeviceOf(const fs::path& APath) {
    struct stat facts {};
    return ::lstat(APath.c_str(), &facts) == 0 ? facts.st_dev : static_cast<dev_t>(-1);
}

/// The top folder of the file system that holds APath.
fs::path MountTop(const fs::path& APath) {
    // Climbs while the parent is on the same device. With a file system mounted at /mnt/usb,
    // /mnt/usb/docs/a.txt starts at /mnt/usb/docs, moves up to /mnt/usb and stops there, since
    // /mnt is on another device.
    const dev_t device = DeviceOf(APath);
    fs::path top = APath.parent_path();
    while (top.has_relative_path() && DeviceOf(top.parent_path()) == device)
        top = top.parent_path();
    return top;
}

/// The trash folder for a file: the home trash on the same file system,
/// else the file system's own per-user trash.
fs::path TrashFolderFor(const fs::path& APath) {
    const fs::path home = HomeTrashFolder();
    std::error_code error;
    // The folder has to exist before its device can be compared; if it cannot be created, the
    // other trash is used.
    fs::create_directories(home, error);
    if (!error && DeviceOf(home) == DeviceOf(APath))
        return home;
    return MountTop(APath) / (".Trash-" + std::to_string(::getuid()));
}

} // namespace

fs::path HomeTrashFolder() {
    return RoamingDataFolder() / "Trash";
}

int MoveToTrash(const fs::path& APath) {
    std::error_code error;
    // Symbolic links are not resolved here, so a link is itself moved and not the file it points
    // to.
    const fs::path source = fs::absolute(APath, error).lexically_normal();
    if (error)
        return ENOENT;
    if (DeviceOf(source) == static_cast<dev_t>(-1))
        return errno;
    const fs::path trash = TrashFolderFor(source);
    fs::create_directories(trash / "files", error);
    fs::create_directories(trash / "info", error);
    if (error)
        return error.value();
    ::chmod(trash.c_str(), 0700);

    // Claim a free name by creating its info file exclusively.
    const std::string base = source.filename().string();
    // For notes.txt the names tried are notes.txt, notes.txt.1 and so on up to notes.txt.999.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::string name = attempt == 0 ? base : base + "." + std::to_string(attempt);
        const fs::path info = trash / "info" / (name + ".trashinfo");
        // O_EXCL makes check and creation one step, so two processes cannot claim the same name.
        TUniqueFd fd(::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (!fd.IsOpen()) {
            if (errno == EEXIST)
                continue;
            return errno;
        }
        const std::string text = "[Trash Info]\nPath=" + EncodePath(source.string()) +
                                 "\nDeletionDate=" + LocalTimeNow() + "\n";
        // A short write counts as a failure too, as a cut-off record could not lead the file back.
        const bool written =
            ::write(fd.Get(), text.data(), text.size()) == static_cast<ssize_t>(text.size());
        fd.Reset();
        const fs::path target = trash / "files" / name;
        if (!written) {
            ::unlink(info.c_str());
            return EIO;
        }
        // rename would silently replace an existing file. symlink_status also sees a link whose
        // target is gone.
        if (fs::exists(fs::symlink_status(target, error))) {
            ::unlink(info.c_str()); // a file without its info: take another name
            continue;
        }
        if (::rename(source.c_str(), target.c_str()) != 0) {
            // Saved first, because unlink may overwrite errno.
            const int failure = errno;
            ::unlink(info.c_str());
            return failure;
        }
        return 0;
    }
    return EEXIST;
}

} // namespace morvane::platform
