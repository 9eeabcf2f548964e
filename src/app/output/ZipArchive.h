#pragma once
// The one owner of libzip archive handles.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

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

/// The index of the entry whose stored name is the bytes AName; -1 when there
/// is none. A name that is not UTF-8 is compared byte for byte (libzip's
/// quick look-up knows such names only converted from code page 437).
std::int64_t LocateEntry(zip* AArchive, const std::string& AName);

} // namespace morvane::app::output
