#include "platform/FileIO.h"

#include "platform/UniqueFd.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace morvane::platform {

namespace {

/// Opens a regular file (or a folder, which reading then refuses) for
/// reading. A FIFO, a device or a socket is refused: reading one could wait
/// for ever or never end. O_NONBLOCK keeps the open itself from waiting for
/// a FIFO's writer; it changes nothing for regular files.
int OpenForReading(const std::filesystem::path& path, TUniqueFd& fd, struct stat& st) {
    fd.Reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.IsOpen())
        return errno;
    if (::fstat(fd.Get(), &st) != 0)
        return errno;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    return S_ISREG(st.st_mode) ? 0 : EINVAL;
}

/// Whether a read that returned `got` of `wanted` bytes, bringing what was
/// read of the file to `total`, met the end of a file that had `size` bytes
/// when it was opened: a short read that ends exactly there needs no further
/// read to see the end. (A file that grew since is read on; one that grows
/// after this read differs from the version taken before reading it in size
/// and last write time, which the writer checks.)
bool ReachedOpenedSize(std::size_t got, std::size_t wanted, std::uint64_t total, off_t size) {
    return got < wanted && size > 0 && total == static_cast<std::uint64_t>(size);
}

/// Appends up to `limit` bytes read from `fd` until end of file (`size`: the
/// file's size when it was opened).
int ReadUpTo(int fd, std::size_t limit, off_t size, std::string& bytes) {
    constexpr std::size_t kChunk = 1 << 16;
    while (bytes.size() < limit) {
        const std::size_t old = bytes.size();
        // Fill the reserved room first, so that a file read in one go needs no
        // second allocation just to see its end; but open no more than a
        // chunk at a time, since the room is cleared before it is read into
        // and a small file must not pay for clearing a large reserve.
        const std::size_t room = bytes.capacity() > old ? bytes.capacity() - old : kChunk;
        const std::size_t want = std::min({room, kChunk, limit - old});
        bytes.resize(old + want);
        const ssize_t got = ::read(fd, bytes.data() + old, want);
        if (got < 0) {
            if (errno == EINTR) {
                bytes.resize(old);
                continue;
            }
            return errno;
        }
        bytes.resize(old + static_cast<std::size_t>(got));
        if (got == 0 || ReachedOpenedSize(static_cast<std::size_t>(got), want, bytes.size(), size))
            break;
    }
    return 0;
}

std::chrono::system_clock::time_point ToTimePoint(std::int64_t seconds, std::uint32_t nanoseconds) {
    using namespace std::chrono;
    return system_clock::time_point(
        duration_cast<system_clock::duration>(std::chrono::seconds(seconds) + nanoseconds * 1ns));
}

} // namespace

int ReadFileBytes(const std::filesystem::path& path, std::string& bytes) {
    bytes.clear();
    TUniqueFd fd;
    struct stat st {};
    if (const int error = OpenForReading(path, fd, st))
        return error;
    // The size is a hint only: the file may grow or shrink while it is read.
    if (st.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(st.st_size) + 1);
    const int error = ReadUpTo(fd.Get(), bytes.max_size(), st.st_size, bytes);
    if (error)
        bytes.clear();
    return error;
}

int OpenFileForReading(const std::filesystem::path& path, TUniqueFd& fd, struct stat& status) {
    return OpenForReading(path, fd, status);
}

int ReadOpenFile(int fd, std::string& bytes) {
    bytes.clear();
    // No size to stop at: the file is read until a read finds its end.
    const int error = ReadUpTo(fd, bytes.max_size(), 0, bytes);
    if (error)
        bytes.clear();
    return error;
}

int ReadFileHead(const std::filesystem::path& path, std::size_t count, std::string& bytes) {
    bytes.clear();
    TUniqueFd fd;
    struct stat st {};
    if (const int error = OpenForReading(path, fd, st))
        return error;
    const int error = ReadUpTo(fd.Get(), count, st.st_size, bytes);
    if (error)
        bytes.clear();
    return error;
}

int ReadFileChunks(const std::filesystem::path& path, std::size_t chunkSize,
                   const std::function<bool(std::string_view chunk)>& consume) {
    TUniqueFd fd;
    struct stat st {};
    if (const int error = OpenForReading(path, fd, st))
        return error;
    std::uint64_t total = 0;
    // The buffer is never cleared (a std::string would zero every byte it
    // grows by) and starts small: most files are far smaller than a chunk,
    // and each of them would otherwise pay for a buffer of the chunk's size.
    constexpr std::size_t kInitialRoom = 1 << 16;
    std::size_t room = std::min(chunkSize, kInitialRoom);
    auto buffer = std::make_unique_for_overwrite<char[]>(room);
    for (;;) {
        std::size_t filled = 0;
        bool atEnd = false;
        while (filled < chunkSize) {
            if (filled == room) {
                const std::size_t larger = std::min(chunkSize, room * 2);
                auto grown = std::make_unique_for_overwrite<char[]>(larger);
                std::copy_n(buffer.get(), filled, grown.get());
                buffer = std::move(grown);
                room = larger;
            }
            const std::size_t wanted = room - filled;
            const ssize_t got = ::read(fd.Get(), buffer.get() + filled, wanted);
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            if (got == 0) {
                atEnd = true;
                break;
            }
            filled += static_cast<std::size_t>(got);
            total += static_cast<std::uint64_t>(got);
            if (ReachedOpenedSize(static_cast<std::size_t>(got), wanted, total, st.st_size)) {
                atEnd = true;
                break;
            }
        }
        if (filled == 0 || !consume(std::string_view(buffer.get(), filled)) || atEnd)
            return 0;
    }
}

int WriteAllAt(int fd, std::string_view bytes, std::uint64_t offset) {
    while (!bytes.empty()) {
        const ssize_t written =
            ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += static_cast<std::uint64_t>(written);
    }
    return 0;
}

int SyncFd(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

namespace {

constexpr unsigned kFactsMask = STATX_BASIC_STATS | STATX_BTIME;

void TakeFacts(const struct statx& stx, TFileFacts& facts) {
    facts.Device = makedev(stx.stx_dev_major, stx.stx_dev_minor);
    facts.Inode = stx.stx_ino;
    facts.Size = static_cast<std::int64_t>(stx.stx_size);
    facts.IsDirectory = S_ISDIR(stx.stx_mode);
    facts.IsRegularFile = S_ISREG(stx.stx_mode);
    facts.LastModified = ToTimePoint(stx.stx_mtime.tv_sec, stx.stx_mtime.tv_nsec);
    facts.Created = (stx.stx_mask & STATX_BTIME)
                        ? ToTimePoint(stx.stx_btime.tv_sec, stx.stx_btime.tv_nsec)
                        : facts.LastModified;
}

} // namespace

int QueryFileFacts(const std::filesystem::path& path, TFileFacts& facts) {
    struct statx stx {};
    // The path itself first: a link is looked at again through to its
    // target, everything else needs no second call.
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, kFactsMask, &stx) != 0)
        return errno;
    const bool isLink = S_ISLNK(stx.stx_mode);
    if (isLink && ::statx(AT_FDCWD, path.c_str(), 0, kFactsMask, &stx) != 0)
        return errno;
    TakeFacts(stx, facts);
    facts.IsSymbolicLink = isLink;
    return 0;
}

int QueryOpenFileFacts(int fd, TFileFacts& facts, TFileOwner* owner) {
    struct statx stx {};
    if (::statx(fd, "", AT_EMPTY_PATH, kFactsMask, &stx) != 0)
        return errno;
    TakeFacts(stx, facts);
    facts.IsSymbolicLink = false;
    if (owner)
        *owner = {.User = stx.stx_uid, .Group = stx.stx_gid};
    return 0;
}

TFileIdentity IdentityOf(const struct stat& status) {
    return {.Device = status.st_dev,
            .Inode = status.st_ino,
            .Size = status.st_size,
            .ModifiedNs = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 +
                          status.st_mtim.tv_nsec};
}

int QueryFileIdentity(const std::filesystem::path& path, TFileIdentity& identity) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return errno;
    identity = IdentityOf(st);
    return 0;
}

int CheckFileIdentity(const std::filesystem::path& path, const TFileIdentity& identity) {
    TFileIdentity now;
    if (const int error = QueryFileIdentity(path, now))
        return error;
    return now == identity ? 0 : ESTALE;
}

} // namespace morvane::platform
