#pragma once
// Reading backup archives: the central directory, and the data of an entry
// checked against everything the archive says of it before anyone uses it.

#include "platform/UniqueFd.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace morvane::app::output {

/// What the central directory says of one entry.
struct TZipEntryInfo {
    std::string Name;
    std::string Comment;
    std::uint16_t Flags = 0;
    std::uint16_t Method = 0;
    std::uint32_t Crc = 0;
    std::uint64_t CompressedSize = 0;
    std::uint64_t Size = 0;
    std::uint64_t LocalHeaderOffset = 0;
    std::uint16_t DosTime = 0;
    std::uint16_t DosDate = 0;
    /// The file's last write time to the nanosecond, when recorded.
    std::optional<std::timespec> Modified;

    /// The recorded last write time, else the entry's MS-DOS time; nothing
    /// when neither is a valid time.
    std::optional<std::timespec> ModificationTime() const;
};

/// Why an entry's data cannot be used.
enum class TZipEntryFault {
    zefNone,
    /// Compressed or encrypted: backups store their files as they are.
    zefUnsupported,
    /// Larger than any file the program backs up.
    zefTooLarge,
    /// Its local header is missing or disagrees with the directory.
    zefBadHeader,
    /// Its recorded size is not the size of the data it has: the data runs
    /// into what follows, or bytes follow that no record accounts for.
    zefSizeMismatch,
    /// Its data do not have the recorded CRC-32.
    zefCrcMismatch,
    /// The archive could not be read.
    zefReadError,
};

class TZipReader {
public:
    /// Opens the archive (never through a symbolic link) and reads its
    /// central directory. False when it is no ZIP archive or cannot be read;
    /// the entries read before a malformed one are kept then.
    bool Open(const std::filesystem::path& AFile);

    const std::vector<TZipEntryInfo>& Entries() const { return FEntries; }
    /// The first entry named AName.
    std::optional<std::size_t> Find(std::string_view AName) const;

    /// The data of the entry at AIndex, stored and at most AMaxSize bytes:
    /// its local header must agree with the directory, its data must fill
    /// exactly the room up to the next record and match its CRC-32.
    /// zefNone, with ABytes the data, or what is wrong with it.
    TZipEntryFault ReadChecked(std::size_t AIndex, std::uint64_t AMaxSize,
                               std::string& ABytes) const;

private:
    bool ReadDirectory();
    /// Where the record after the entry's data begins: the next local
    /// header in the file, else the central directory.
    std::uint64_t NextRecordAfter(std::uint64_t AOffset) const;
    /// The length of a data descriptor at AAt that repeats the entry's
    /// facts, 0 when there is none there.
    std::uint64_t DataDescriptorAt(std::uint64_t AAt, std::uint64_t ALimit,
                                   const TZipEntryInfo& AEntry) const;

    platform::TUniqueFd FFile;
    std::uint64_t FFileSize = 0;
    std::uint64_t FDirectoryOffset = 0;
    std::vector<TZipEntryInfo> FEntries;
    std::vector<std::uint64_t> FLocalOffsets; ///< sorted, each once
    std::unordered_map<std::string, std::size_t> FFirstByName;
};

} // namespace morvane::app::output
