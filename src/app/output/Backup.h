#pragma once
// Backups of the files an output run overwrites: one ZIP archive per run in
// the backup folder, named after the run's start ("yyyymmddThhnnss.zip";
// the second and later runs of the same second get "yyyymmddThhnnss-2.zip",
// "-3" ...), each file stored uncompressed under its path without the root,
// with its full path as the entry's comment (Base64 of UTF-8) and its last
// write time.

#include "app/output/ZipAppender.h"
#include "rtl/core/Enum.h"
#include "rtl/strings/DateTimeText.h"
#include "rtl/strings/Types.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace morvane::app::output {

using rtl::strings::String;
using rtl::strings::StringView;

MORVANE_ENUM(TBackupType, bakNoBackup, bakBackupToZip)

/// The entry name of a file: its full path without the root and the
/// separator after it, with "/" between the parts ("/home/a/x.txt" ->
/// "home/a/x.txt").
std::string BackupEntryName(const std::filesystem::path& AFile);
/// The entry comment: the full path as UTF-8 in Base64, CR LF after every
/// 76 characters.
std::string BackupEntryComment(const std::filesystem::path& AFile);
/// The full path an entry comment records; nothing when it is not Base64.
std::optional<std::filesystem::path> PathOfBackupComment(std::string_view AComment);

/// Whether a file name is a backup's: before the extension 15 characters,
/// the ninth "T" and the others digits, optionally followed by "-" and the
/// number (2 to 9999, without leading zero) of a later run in that second.
bool IsBackupFileName(const std::filesystem::path& AFileName);
/// The date and time a backup's name holds (local time).
std::optional<rtl::strings::TDateTime> BackupDateTime(const std::filesystem::path& AFileName);
/// The number of the run within its second a backup's name holds: 1
/// without a suffix, N for "-N".
std::optional<int> BackupRunNumber(const std::filesystem::path& AFileName);
/// The file name of the ARunNumber-th backup archive of a second.
std::filesystem::path BackupFileName(rtl::strings::TDateTime ACreated, int ARunNumber = 1);
/// Whether backup archive A was made before B: by the date and time of
/// their names, then by their run numbers (which a plain text order of the
/// names would not give: "x-2.zip" < "x.zip", "x-10" < "x-9").
bool IsOlderBackup(const std::filesystem::path& A, const std::filesystem::path& B);

/// Completes the archives in AFolder whose run ended before it could close
/// them (killed, or the machine went down), so that they can be listed and
/// restored; those of runs still going are left alone. The number completed.
std::size_t CompleteInterruptedBackups(const std::filesystem::path& AFolder);

/// The archive of one output run.
class TBackup {
public:
    /// Status: the archive could not be prepared, is prepared, or is open.
    static constexpr int kNotPrepared = 0;
    static constexpr int kPrepared = 1;
    static constexpr int kOpen = 2;

    /// Names the archive after ACreated in AFolder and creates the folder
    /// with its parents; the status stays kNotPrepared when that fails.
    /// Archives of interrupted runs in AFolder are completed first.
    TBackup(const std::filesystem::path& AFolder, rtl::strings::TDateTime ACreated);
    /// The archive named after now.
    explicit TBackup(const std::filesystem::path& AFolder);
    /// Closes the archive when Close was not called.
    ~TBackup();
    TBackup(const TBackup&) = delete;
    TBackup& operator=(const TBackup&) = delete;

    int Status() const { return FStatus; }
    /// The archive's name once it is closed: named after its second, with
    /// the first free run number when an archive of that second exists
    /// (another run in the same second), so that every run has its own.
    const std::filesystem::path& ZipFileName() const { return FZipFileName; }
    /// Whether the archive holds a file of this run.
    bool BackedUpAny() const { return FBackedUpAny; }

    /// Stores the file's current bytes and last write time in the archive
    /// and has them on disk before returning, so that the file may be
    /// overwritten next. The file is recorded by its real path (links
    /// resolved), which a restore writes without following any link. A file
    /// already in the archive keeps its first copy. False when the archive
    /// cannot be created or written or the file cannot be read; the archive
    /// then holds what it held before.
    ///
    /// The archive is written under a temporary name ("NAME.zip.PID.part")
    /// entry by entry and becomes a ZIP file under its name at Close.
    /// Without AFlush the entry may stay in memory, to be written with
    /// others (CanTakeBack): Flush must follow before the file is
    /// overwritten. When entries added so could not be written, this and
    /// every later Add and Flush fail until TakeBackTo the entries on disk.
    bool Add(const std::filesystem::path& AFile, bool AFlush = true);

    /// Whether entries added can be flushed later and taken back: the
    /// archive is open.
    bool CanTakeBack() const { return FStatus == kOpen; }
    /// The number of entries, to take back to; with CanTakeBack only.
    std::size_t EntryCount() const { return FAppender.Count(); }
    /// Has every entry on disk. False (errno set) when that failed; the
    /// entries that could not be written are gone from the archive then.
    bool Flush();
    /// Removes the entries after the first ACount (CanTakeBack only): their
    /// files were not overwritten after all. False (errno set) when that
    /// failed; every later Add fails then too.
    bool TakeBackTo(std::size_t ACount);
    /// Completes the archive under its name. True when that worked or
    /// nothing was added; false leaves the entries for the next run to
    /// complete.
    bool Close();

private:
    bool Append(const std::filesystem::path& AFile, bool AFlush);
    /// Reads the open file and appends its entry. 0 or an errno value.
    int AppendOpenFile(int AFd, const struct stat& AStatus, const std::string& AName,
                       const std::filesystem::path& ARecorded, bool AFlush);

    std::filesystem::path FZipFileName;
    std::filesystem::path FPartFileName;
    int FStatus = kNotPrepared;
    bool FBackedUpAny = false;
    int FTakeBackError = 0;
    /// Why the backup folder could not be prepared (an errno value).
    int FPrepareError = 0;
    TZipAppender FAppender;
    /// The bytes of the file being added, its room kept from one to the next.
    std::string FBytes;
};

} // namespace morvane::app::output
