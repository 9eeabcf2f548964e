#pragma once
// A ZIP archive written entry by entry, without rewriting what is already
// written: a run that backs up thousands of files pays for each file once.
// Entries (stored, uncompressed) are gathered in memory and written to the
// file many at a time; an entry is on disk when Append returns with AFlush,
// else after the next Flush. The central directory, which makes the file a
// ZIP archive, grows with the entries and is written behind them at Finish.
// An archive whose writer was killed before Finish is completed by
// CompleteZip from its entries, which carry their comments in an extra
// field for that purpose.

#include "platform/UniqueFd.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::app::output {

class TZipAppender {
public:
    /// Creates AFile, which must not exist yet. 0 or an errno value.
    int Create(const std::filesystem::path& AFile);
    bool IsOpen() const { return FFile.IsOpen(); }
    bool Contains(std::string_view AName) const;
    std::size_t Count() const { return FEntries.size(); }

    /// Appends a stored entry and flushes it to disk; without AFlush, Flush
    /// does that later, and until then the entry may still be in memory
    /// only. AModified, the file's last write time, is recorded to the
    /// nanosecond and as the entry's MS-DOS time (else that is now). An entry
    /// of 4 GiB or more is refused (EFBIG). 0 or an errno value; the entry is
    /// not added then.
    ///
    /// When entries appended without AFlush are lost (they could not be
    /// written) or may not have reached the disk (a flush failed), every
    /// later Append and Flush fails with that error, so that no file is
    /// overwritten in the belief that they are safe; TakeBackTo a count of
    /// entries that were on disk ends that.
    int Append(const std::string& AName, std::string_view AComment, std::string_view ABytes,
               bool AFlush = true, std::optional<std::timespec> AModified = std::nullopt);
    /// Writes the entries appended so far and flushes them to disk. 0 or an
    /// errno value.
    int Flush();
    /// Removes the entries after the first ACount; what of them was written
    /// is cut off the file, which is flushed then. 0 or an errno value.
    int TakeBackTo(std::size_t ACount);

    /// Writes what is left of the entries, and the central directory behind
    /// them, flushes the file and closes it. After a lost write the archive
    /// holds the entries written before it. 0 or an errno value.
    int Finish();
    /// Closes the file as it is (the caller removes it).
    void Abandon() { FFile.Reset(); }

private:
    /// Where an entry's records are.
    struct TEntrySpot {
        std::uint64_t Offset = 0;    ///< of its local header in the file
        std::size_t DirectoryAt = 0; ///< of its central header in FDirectory
        std::uint16_t NameSize = 0;
    };

    std::uint64_t End() const { return FWrittenEnd + FPending.size(); }
    std::string_view NameOf(std::size_t AIndex) const;
    /// Writes FPending, then AHeader and AData behind it, at FWrittenEnd.
    /// On failure the entries held in FPending are dropped.
    int WriteOut(std::string_view AHeader = {}, std::string_view AData = {});
    /// Flushes the file; every entry is on disk after success.
    int Sync();
    /// The error of entries lost or not known to be on disk (see Append).
    void FailAcceptedEntries(int AError);
    void DropEntriesFrom(std::size_t ACount);
    void IndexName(std::size_t AIndex);
    void RebuildNameIndex();

    platform::TUniqueFd FFile;
    /// The length of the whole entries in the file.
    std::uint64_t FWrittenEnd = 0;
    /// Local headers and data of entries not written yet, which belong at
    /// FWrittenEnd.
    std::string FPending;
    /// The central headers of all entries, in their order.
    std::string FDirectory;
    std::vector<TEntrySpot> FEntries;
    /// The entries known to be on disk: the first FDurableCount.
    std::size_t FDurableCount = 0;
    int FFailure = 0;
    /// The names' hash table: entry index + 1 in each used slot, 0 in a
    /// free one; a power of two in size, at most half full.
    std::vector<std::uint32_t> FNameSlots;
    /// Reused for each entry's local header.
    std::string FHeader;
};

/// Completes an archive that TZipAppender wrote without finishing it: keeps
/// every whole entry, cuts off a torn last one and writes the central
/// directory. Only for files TZipAppender created: anything behind the
/// last whole entry is cut off. 0 or an errno value.
int CompleteZip(const std::filesystem::path& AFile);

} // namespace morvane::app::output
