#pragma once
// Backups of the files an output run overwrites: one ZIP archive per run in
// the backup folder, named after the run's start ("yyyymmddThhnnss.zip"),
// each file stored uncompressed under its path without the root, with its
// full path as the entry's comment (Base64 of UTF-8).

#include "rtl/core/Enum.h"
#include "rtl/strings/DateTimeText.h"
#include "rtl/strings/Types.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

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

/// Whether a file name is a backup's: 15 characters before the extension,
/// the ninth "T", the others digits.
bool IsBackupFileName(const std::filesystem::path& AFileName);
/// The date and time a backup's name holds (local time).
std::optional<rtl::strings::TDateTime> BackupDateTime(const std::filesystem::path& AFileName);

/// The archive of one output run.
class TBackup {
public:
    /// Status: the archive could not be prepared, is prepared, or is open.
    static constexpr int kNotPrepared = 0;
    static constexpr int kPrepared = 1;
    static constexpr int kOpen = 2;

    /// Names the archive after ACreated in AFolder and creates the folder
    /// with its parents; the status stays kNotPrepared when that fails.
    /// ACancel, when given, is asked while the archive is written.
    TBackup(const std::filesystem::path& AFolder, rtl::strings::TDateTime ACreated,
            std::function<bool()> ACancel = {});
    /// The archive named after now.
    explicit TBackup(const std::filesystem::path& AFolder, std::function<bool()> ACancel = {});

    int Status() const { return FStatus; }
    const std::filesystem::path& ZipFileName() const { return FZipFileName; }

    /// Stores the file's current bytes in the archive and saves the archive
    /// to disk before returning, so that the file may be overwritten next.
    /// A file already in the archive (an earlier run in the same second)
    /// keeps its first, older copy. False when the archive cannot be opened
    /// or written or the file cannot be read; the archive then holds what
    /// it held before.
    bool Add(const std::filesystem::path& AFile);

private:
    std::filesystem::path FZipFileName;
    std::function<bool()> FCancel;
    int FStatus = kNotPrepared;
};

} // namespace morvane::app::output
