#pragma once
// The one owner of libzip archive handles.

#include <filesystem>
#include <memory>

struct zip;

namespace morvane::app::output {

struct TZipDiscarder {
    void operator()(zip* AArchive) const;
};

/// An open archive; dropping it discards the changes made since opening.
using TZipHandle = std::unique_ptr<zip, TZipDiscarder>;

/// Opens an archive with libzip's open flags; null when it cannot be opened.
TZipHandle OpenZip(const std::filesystem::path& AFile, int AFlags);

/// Writes the changes and closes the archive, then flushes the file and its
/// folder to disk. False (and the changes discarded) when writing fails.
bool CommitZip(TZipHandle& AArchive, const std::filesystem::path& AFile);

} // namespace morvane::app::output
