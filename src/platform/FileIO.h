#pragma once
// Plain file reading and the facts of a file (size, times, kind). Every
// function reports failure by its result, as an errno value (0 = success).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace morvane::platform {

class TUniqueFd;

/// Orders paths by their text, for sets and maps of many paths: path's own
/// comparison splits both paths into their parts every time. Two spellings
/// of one folder ("a/b", "a//b") count as two.
struct TPathTextLess {
    bool operator()(const std::filesystem::path& A, const std::filesystem::path& B) const noexcept {
        return A.native() < B.native();
    }
};

/// Reads the whole file into `bytes` (replaced). On failure `bytes` is empty
/// and the errno value is returned.
int ReadFileBytes(const std::filesystem::path& path, std::string& bytes);

/// Opens a regular file for reading as ReadFileBytes does (a folder, FIFO,
/// device or socket is refused) and gives the status of the file opened.
int OpenFileForReading(const std::filesystem::path& path, TUniqueFd& fd, struct stat& status);
/// Reads the open file from where it stands to its end into `bytes`
/// (replaced; its room is reused). On failure `bytes` is empty.
int ReadOpenFile(int fd, std::string& bytes);

/// Reads at most `count` bytes from the start of the file into `bytes`
/// (replaced); fewer when the file is shorter.
int ReadFileHead(const std::filesystem::path& path, std::size_t count, std::string& bytes);

/// Reads the file from the start in chunks of `chunkSize` bytes (the last one
/// may be shorter; every other is full) and hands each to `consume`, until
/// the end of the file or until `consume` returns false.
int ReadFileChunks(const std::filesystem::path& path, std::size_t chunkSize,
                   const std::function<bool(std::string_view chunk)>& consume);

/// Writes all of `bytes` to the open file at `offset`, going on after short
/// writes and interruptions.
int WriteAllAt(int fd, std::string_view bytes, std::uint64_t offset);

/// Flushes the open file (data and metadata) to the disk.
int SyncFd(int fd);

struct TFileFacts {
    std::int64_t Size = 0;
    std::chrono::system_clock::time_point LastModified;
    /// Birth time where the file system keeps one, else the last write time.
    std::chrono::system_clock::time_point Created;
    bool IsDirectory = false;
    bool IsRegularFile = false;
    /// Which file it is: two paths with the same device and inode name one
    /// file (hard links, or a symbolic link and its target).
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    /// The path itself is a symbolic link (the other facts are its target's).
    bool IsSymbolicLink = false;
};

/// Facts of the file or folder at `path` (symbolic links followed).
int QueryFileFacts(const std::filesystem::path& path, TFileFacts& facts);

/// Who owns a file.
struct TFileOwner {
    uid_t User = 0;
    gid_t Group = 0;
};

/// Facts of the open file `fd` (one call, no path looked up), and its owner
/// when `owner` is given.
int QueryOpenFileFacts(int fd, TFileFacts& facts, TFileOwner* owner = nullptr);

/// What tells one version of a file from another: which file it is (device
/// and inode) and its size and last write time. A file replaced by another
/// or written to since differs in at least one of them.
struct TFileIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::int64_t Size = 0;
    std::int64_t ModifiedNs = 0; ///< last write time, nanoseconds since the epoch
    bool operator==(const TFileIdentity&) const = default;
};

/// The identity of a file from its status.
TFileIdentity IdentityOf(const struct stat& status);

/// The identity of the file at `path` (symbolic links followed).
int QueryFileIdentity(const std::filesystem::path& path, TFileIdentity& identity);

/// 0 when the file at `path` is still the one `identity` describes; ENOENT
/// when it is gone, ESTALE when it is another file or was written to, or
/// another errno value when it cannot be looked at.
int CheckFileIdentity(const std::filesystem::path& path, const TFileIdentity& identity);

} // namespace morvane::platform
