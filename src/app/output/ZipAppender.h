#pragma once
// A ZIP archive written entry by entry, without rewriting what is already
// written: a run that backs up thousands of files pays for each file once.
// Every entry (stored, uncompressed) is on disk when Append returns; the
// central directory, which makes the file a ZIP archive, follows at Finish.
// An archive whose writer was killed before Finish is completed by
// CompleteZip from its entries, which carry their comments in an extra
// field for that purpose.

#include "platform/UniqueFd.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::app::output {

/// What the central directory says of one entry.
struct TZipEntryRecord {
    std::string Name;
    std::string Comment;
    std::uint32_t Crc = 0;
    std::uint32_t Size = 0;
    std::uint64_t Offset = 0; ///< of the local header
    std::uint16_t DosTime = 0;
    std::uint16_t DosDate = 0;
    /// The backed-up file's last write time, when it was recorded.
    std::optional<std::timespec> Modified;
};

class TZipAppender {
public:
    /// Creates AFile, which must not exist yet. 0 or an errno value.
    int Create(const std::filesystem::path& AFile);
    bool IsOpen() const { return FFile.IsOpen(); }
    bool Contains(const std::string& AName) const { return FNames.contains(AName); }
    std::size_t Count() const { return FEntries.size(); }

    /// Appends a stored entry and flushes it to disk (without AFlush, Flush
    /// does that later). AModified, the file's last write time, is recorded
    /// to the nanosecond and as the entry's MS-DOS time (else that is now).
    /// An entry of 4 GiB or more is refused (EFBIG). 0 or an errno value;
    /// after an error the entries appended before are still complete.
    int Append(const std::string& AName, std::string_view AComment, std::string_view ABytes,
               bool AFlush = true, std::optional<std::timespec> AModified = std::nullopt);
    /// Flushes the entries appended so far to disk. 0 or an errno value.
    int Flush();
    /// Removes the entries after the first ACount from the file, which is
    /// flushed then. 0 or an errno value.
    int TakeBackTo(std::size_t ACount);

    /// Writes the central directory behind the entries, flushes the file and
    /// closes it. 0 or an errno value.
    int Finish();
    /// Closes the file as it is (the caller removes it).
    void Abandon() { FFile.Reset(); }

private:
    platform::TUniqueFd FFile;
    std::uint64_t FEnd = 0; ///< where the next entry goes
    std::vector<TZipEntryRecord> FEntries;
    std::set<std::string> FNames;
};

/// Completes an archive that TZipAppender wrote without finishing it: keeps
/// every whole entry, cuts off a torn last one and writes the central
/// directory. Only for files TZipAppender created: anything behind the
/// last whole entry is cut off. 0 or an errno value.
int CompleteZip(const std::filesystem::path& AFile);

} // namespace morvane::app::output
