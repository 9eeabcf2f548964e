#pragma once
// The bytes of every file below a folder, to compare a tree before and after
// a run byte for byte.

#include "support/TempFolder.h"

#include <filesystem>
#include <map>
#include <string>
#include <system_error>

namespace morvane::testing {

/// Path relative to the root (generic form) -> the file's bytes.
using TTreeSnapshot = std::map<std::string, std::string>;

/// Every regular file below ARoot, in every subfolder; symbolic links are
/// neither followed nor listed.
inline TTreeSnapshot SnapshotTree(const std::filesystem::path& ARoot) {
    TTreeSnapshot snapshot;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(ARoot, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_symlink(error) || !it->is_regular_file(error))
            continue;
        snapshot[it->path().lexically_relative(ARoot).generic_string()] =
            TTempFolder::Read(it->path());
    }
    return snapshot;
}

} // namespace morvane::testing
