// A library loaded into the program ahead of the C library (LD_PRELOAD) that
// fails calls on the program's temporary files with EIO: write, close, fsync
// or syncfs, those that MORVANE_FAIL_TEMP_CALL names (separated by commas);
// and fdatasync or fsync on a backup archive being written (".part"), those
// that MORVANE_FAIL_ARCHIVE_CALL names.
// With MORVANE_DELAY_COMMIT_US, each rename of a temporary file (and each
// exchange of its name with another) and each reservation of room in a file
// (posix_fallocate, which an in-place rewrite begins with) waits that many
// microseconds before it is made, which widens the moment between a
// commit's checks and its change for races with other writers. With
// MORVANE_NO_RENAME_EXCHANGE, an exchange of names fails with EINVAL, as on a
// file system without it.
// Built without the sanitizers, which intercept the same calls.
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <time.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

/// Whether fd is open on a temporary file of a safe write
/// (".morvane-PID-HEX.tmp").
bool IsTemporaryFile(int fd) {
    char link[64];
    char target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t size = ::readlink(link, target, sizeof target - 1);
    if (size <= 0)
        return false;
    target[size] = '\0';
    const char* slash = std::strrchr(target, '/');
    const char* name = slash ? slash + 1 : target;
    const std::size_t length = std::strlen(name);
    return std::strncmp(name, ".morvane-", 9) == 0 && length > 4 &&
           std::strcmp(name + length - 4, ".tmp") == 0;
}

/// Whether fd is open on a backup archive under its temporary name
/// ("NAME.zip.PID.part").
bool IsUnfinishedArchive(int fd) {
    char link[64];
    char target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t size = ::readlink(link, target, sizeof target - 1);
    if (size <= 0)
        return false;
    target[size] = '\0';
    const std::size_t length = std::strlen(target);
    return length > 5 && std::strcmp(target + length - 5, ".part") == 0 &&
           std::strstr(target, ".zip.") != nullptr;
}

/// Whether the variable AVariable names the call.
bool IsNamedIn(const char* AVariable, const char* call) {
    const char* chosen = std::getenv(AVariable);
    const std::size_t length = std::strlen(call);
    for (const char* name = chosen; name && *name;) {
        const char* comma = std::strchr(name, ',');
        const std::size_t nameLength = comma ? std::size_t(comma - name) : std::strlen(name);
        if (nameLength == length && std::strncmp(name, call, length) == 0)
            return true;
        name = comma ? comma + 1 : nullptr;
    }
    return false;
}

/// Whether this call on fd is to fail.
bool Fails(const char* call, int fd) {
    return (IsNamedIn("MORVANE_FAIL_TEMP_CALL", call) && IsTemporaryFile(fd)) ||
           (IsNamedIn("MORVANE_FAIL_ARCHIVE_CALL", call) && IsUnfinishedArchive(fd));
}

template <class T> T Next(const char* name) {
    return reinterpret_cast<T>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" ssize_t write(int fd, const void* buffer, size_t size) {
    static const auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
    if (Fails("write", fd)) {
        errno = EIO;
        return -1;
    }
    return real(fd, buffer, size);
}

extern "C" int close(int fd) {
    static const auto real = Next<int (*)(int)>("close");
    if (Fails("close", fd)) {
        real(fd); // a failed close releases the descriptor all the same

        errno = EIO;
        return -1;
    }
    return real(fd);
}

extern "C" int fsync(int fd) {
    static const auto real = Next<int (*)(int)>("fsync");
    if (Fails("fsync", fd)) {
        errno = EIO;
        return -1;
    }
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    static const auto real = Next<int (*)(int)>("fdatasync");
    if (Fails("fdatasync", fd)) {
        errno = EIO;
        return -1;
    }
    return real(fd);
}

extern "C" int syncfs(int fd) {
    static const auto real = Next<int (*)(int)>("syncfs");
    if (Fails("syncfs", fd)) {
        errno = EIO;
        return -1;
    }
    return real(fd);
}

namespace {

/// Whether the name (a path or a name inside a folder) is a temporary file's.
bool IsTemporaryName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    const std::size_t length = std::strlen(name);
    return std::strncmp(name, ".morvane-", 9) == 0 && length > 4 &&
           std::strcmp(name + length - 4, ".tmp") == 0;
}

void DelayCommit() {
    const char* delay = std::getenv("MORVANE_DELAY_COMMIT_US");
    if (!delay)
        return;
    const long microseconds = std::strtol(delay, nullptr, 10);
    timespec pause{microseconds / 1000000, (microseconds % 1000000) * 1000};
    while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

} // namespace

extern "C" int renameat(int olddirfd, const char* oldpath, int newdirfd, const char* newpath) {
    static const auto real = Next<int (*)(int, const char*, int, const char*)>("renameat");
    if (IsTemporaryName(oldpath))
        DelayCommit();
    return real(olddirfd, oldpath, newdirfd, newpath);
}

extern "C" int renameat2(int olddirfd, const char* oldpath, int newdirfd, const char* newpath,
                         unsigned int flags) {
    static const auto real =
        Next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    if (IsTemporaryName(oldpath))
        DelayCommit();
    if ((flags & RENAME_EXCHANGE) && std::getenv("MORVANE_NO_RENAME_EXCHANGE")) {
        errno = EINVAL;
        return -1;
    }
    return real(olddirfd, oldpath, newdirfd, newpath, flags);
}

extern "C" int posix_fallocate(int fd, off_t offset, off_t length) {
    static const auto real = Next<int (*)(int, off_t, off_t)>("posix_fallocate");
    DelayCommit();
    return real(fd, offset, length);
}
