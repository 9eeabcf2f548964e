#pragma once
// Ways to make writes fail that work for root too, each undone when the
// guard goes out of scope. A guard that could not be set up says so through
// IsActive(); tests then skip with its reason.

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace morvane::testing {

/// Sets the immutable attribute (chattr +i) on a file or folder: nobody, not
/// even root, may change, replace or create anything in it.
class TImmutableGuard {
public:
    explicit TImmutableGuard(std::filesystem::path path) : FPath(std::move(path)) {
        FActive = Change(true);
    }
    ~TImmutableGuard() {
        if (FActive)
            Change(false);
    }
    TImmutableGuard(const TImmutableGuard&) = delete;
    TImmutableGuard& operator=(const TImmutableGuard&) = delete;

    bool IsActive() const { return FActive; }
    std::string Reason() const { return "cannot set the immutable attribute: " + FError; }

private:
    bool Change(bool on) {
        const int fd = ::open(FPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            FError = std::strerror(errno);
            return false;
        }
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (!ok)
            FError = std::strerror(errno);
        ::close(fd);
        return ok;
    }

    std::filesystem::path FPath;
    std::string FError;
    bool FActive = false;
};

/// Mounts a small tmpfs on an empty folder, so that a disk-full condition
/// can be met on purpose (needs the right to mount).
class TSmallDiskGuard {
public:
    TSmallDiskGuard(std::filesystem::path folder, std::size_t kibibytes)
        : FFolder(std::move(folder)) {
        const std::string options = "size=" + std::to_string(kibibytes) + "k,mode=0755";
        FActive = ::mount("tmpfs", FFolder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                          options.c_str()) == 0;
        if (!FActive)
            FError = std::strerror(errno);
    }
    ~TSmallDiskGuard() {
        if (FActive)
            ::umount2(FFolder.c_str(), MNT_DETACH);
    }
    TSmallDiskGuard(const TSmallDiskGuard&) = delete;
    TSmallDiskGuard& operator=(const TSmallDiskGuard&) = delete;

    bool IsActive() const { return FActive; }
    std::string Reason() const { return "cannot mount a small tmpfs: " + FError; }

private:
    std::filesystem::path FFolder;
    std::string FError;
    bool FActive = false;
};

} // namespace morvane::testing
