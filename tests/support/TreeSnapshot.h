#pragma once
// The state of a folder tree as a program run leaves it: for every entry its
// kind, bytes (or link target), mode, owner, group, inode, link count and
// modification time, so that a test can compare the tree before and after
// a run, entry by entry; or only the bytes of its files, to compare with
// the bytes a test expects.

#include "support/TempFolder.h"

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <system_error>

namespace morvane::testing {

struct TEntryState {
    char Kind = '?';   ///< 'f' file, 'd' folder, 'l' symbolic link, '?' other or missing
    std::string Bytes; ///< a file's content or a link's target
    mode_t Mode = 0;   ///< permission bits with set-user-ID, set-group-ID and sticky
    uid_t Owner = 0;
    gid_t Group = 0;
    ino_t Inode = 0;
    nlink_t Links = 0;
    std::int64_t ModifiedNs = 0; ///< modification time in nanoseconds since the epoch

    bool operator==(const TEntryState&) const = default;
};

inline std::ostream& operator<<(std::ostream& AOut, const TEntryState& AState) {
    return AOut << AState.Kind << " mode " << std::oct << AState.Mode << std::dec << " owner "
                << AState.Owner << ":" << AState.Group << " inode " << AState.Inode << " links "
                << AState.Links << " mtime " << AState.ModifiedNs << " bytes \"" << AState.Bytes
                << "\"";
}

/// The state of one entry; a symbolic link is described, not followed.
inline TEntryState EntryState(const std::filesystem::path& APath) {
    TEntryState state;
    struct stat st {};
    if (::lstat(APath.c_str(), &st) != 0)
        return state;
    state.Mode = st.st_mode & 07777;
    state.Owner = st.st_uid;
    state.Group = st.st_gid;
    state.Inode = st.st_ino;
    state.Links = st.st_nlink;
    state.ModifiedNs =
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    if (S_ISREG(st.st_mode)) {
        state.Kind = 'f';
        state.Bytes = TTempFolder::Read(APath);
    } else if (S_ISDIR(st.st_mode)) {
        state.Kind = 'd';
    } else if (S_ISLNK(st.st_mode)) {
        state.Kind = 'l';
        std::error_code error;
        state.Bytes = std::filesystem::read_symlink(APath, error).string();
    }
    return state;
}

using TTreeSnapshot = std::map<std::filesystem::path, TEntryState>;

/// Every entry below ARoot (not ARoot itself) by its path relative to ARoot;
/// symbolic links are not followed into.
inline TTreeSnapshot SnapshotTree(const std::filesystem::path& ARoot) {
    TTreeSnapshot snapshot;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(ARoot, error), end; !error && it != end;
         it.increment(error))
        snapshot.emplace(it->path().lexically_relative(ARoot), EntryState(it->path()));
    return snapshot;
}

/// Path relative to the root (generic form) -> the file's bytes.
using TTreeBytes = std::map<std::string, std::string>;

/// The bytes of every regular file below ARoot, in every subfolder;
/// symbolic links are neither followed nor listed.
inline TTreeBytes ReadTreeBytes(const std::filesystem::path& ARoot) {
    TTreeBytes bytes;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(ARoot, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_symlink(error) || !it->is_regular_file(error))
            continue;
        bytes[it->path().lexically_relative(ARoot).generic_string()] = TTempFolder::Read(it->path());
    }
    return bytes;
}

} // namespace morvane::testing
