#pragma once
// Restoring backed-up files, and limiting how many backups are kept.

#include "rtl/core/Enum.h"
#include "rtl/core/LanguageType.h"
#include "rtl/strings/Types.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace morvane::app::output {

using rtl::strings::String;
using rtl::strings::StringView;

/// One backup archive.
struct TBackupInfo {
    std::filesystem::path FullPath;
    /// The date and time of the archive's name in the form of ALanguage.
    String GetReadableDT(rtl::TLanguageType ALanguage) const;
};

MORVANE_ENUM(TRestoreState, rstReady, rstRestoring, rstRestored, rstFailed)
MORVANE_ENUM(TRestoreResult, rsrNoChanges, rsrSuccess, rsrFailed, rsrCancelled)

/// Why a file could not be restored.
enum class TRestoreFailure {
    rfNone,
    /// The recorded path is not absolute, has "." or ".." parts, or does
    /// not give the entry's name.
    rfUnsafePath,
    /// The entry is compressed or encrypted.
    rfUnsupportedEntry,
    /// The entry is larger than any file the program backs up.
    rfEntryTooLarge,
    /// The entry's local header disagrees with the archive's directory.
    rfEntryHeaderMismatch,
    /// The entry's recorded size is not the size of its data.
    rfEntrySizeMismatch,
    /// The entry's data do not have its recorded CRC-32.
    rfEntryCrcMismatch,
    /// The archive could not be read.
    rfArchiveUnreadable,
    /// A folder on the path is a symbolic link now (FailedAt).
    rfLinkInPath,
    /// A part of the path is no folder now (FailedAt).
    rfNotAFolderInPath,
    /// The file itself is a symbolic link now.
    rfTargetIsLink,
    /// The folder could not be reached or created, or the file not be
    /// written (Error).
    rfWriteFailed,
    /// The content was restored, its last write time could not be set (Error).
    rfTimeNotSet,
};

/// One file of the selected archive.
struct TRestoreInfo {
    /// Where the file came from (the entry's comment).
    std::filesystem::path FullPath;
    bool Checked = true;
    TRestoreState State = TRestoreState::rstReady;
    /// For a failed file: why, where on its path, and the system's error.
    TRestoreFailure Failure = TRestoreFailure::rfNone;
    std::filesystem::path FailedAt;
    int Error = 0;

    String GetStateAsString() const;
    /// Why the file failed, in a few words (naming FailedAt where that is
    /// where it failed); empty when it did not fail.
    String GetFailureAsString() const;
};

class TRestorer {
public:
    explicit TRestorer(std::filesystem::path ABackupFolder);
    ~TRestorer();
    TRestorer(const TRestorer&) = delete;
    TRestorer& operator=(const TRestorer&) = delete;

    std::vector<TRestoreInfo> RestoreList;
    std::vector<TBackupInfo> BackupList;
    /// The selected archive; -1 for none.
    std::int32_t BackupIndex = -1;

    std::function<void()> OnRestoringStarted;
    std::function<void(std::int32_t APercent)> OnRestoreProgress;
    std::function<void()> OnRestoringFinished;

    /// Lists the archives of the backup folder, the newest first, after
    /// completing those of interrupted runs.
    void ReadAvailableBackups();
    std::int32_t GetBackupCount() const { return static_cast<std::int32_t>(BackupList.size()); }
    /// The archive at AIndex, which becomes the selected one.
    const TBackupInfo& GetBackupInfo(std::int32_t AIndex);
    /// Lists the files of an archive by the paths its entries came from,
    /// sorted without regard to case, each once. A damaged archive gives
    /// what could be read.
    void ReadContainedFiles(std::int32_t AIndex);
    std::int32_t GetFileCount() const { return static_cast<std::int32_t>(RestoreList.size()); }
    TRestoreInfo& GetRestoreInfo(std::int32_t AIndex) {
        return RestoreList[static_cast<std::size_t>(AIndex)];
    }
    /// Writes the checked files back to the paths they came from, with the
    /// last write times the entries record. An entry is written only to the
    /// path its comment records, and only when that path is absolute, has
    /// no "." or ".." part and gives the entry's name; its data must be
    /// whole (header, size and CRC-32 as recorded) before anything of its
    /// path is touched; the path is followed folder by folder from the root
    /// without following any symbolic link, and a file that is a link now is
    /// not written. Otherwise the file fails and says why. A failed file
    /// makes the result rsrFailed while the others are still restored;
    /// `Cancel` stops before the next file.
    TRestoreResult RestoreFileList();

    /// RestoreFileList in steps, for a caller that keeps its loop running
    /// between the files (a window with its cancel button):
    /// BeginRestore starts (false, and nothing happens, when there is
    /// nothing to restore: the result is rsrNoChanges); each RestoreNext
    /// restores the next checked file and is true while a file was done;
    /// the call that finds none left, or a cancel, ends the restore (with
    /// OnRestoringFinished) and is false. Then LastResult holds the result.
    bool BeginRestore();
    bool RestoreNext();
    /// Whether a restore was begun and has not ended.
    bool IsRestoring() const { return FRun != nullptr; }
    /// The result of the restore that ended last.
    TRestoreResult LastResult() const { return FFinalResult; }
    /// Asks a running restore to stop (any thread).
    void Cancel() { FCancel = true; }
    void Reset();
    /// Moves the archive to the trash and lists the archives again; false
    /// when it could not be moved.
    bool DeleteBackup(std::int32_t AIndex);
    /// Opens the desktop's file browser on the archive's folder.
    void ShowBackupInExplorer(std::int32_t AIndex) const;

    static String GetRestoreResultAsString(TRestoreResult AResult);

private:
    struct TRun;
    void EndRestore();

    std::filesystem::path FBackupFolder;
    std::atomic<bool> FCancel{false};
    std::unique_ptr<TRun> FRun;
    TRestoreResult FFinalResult = TRestoreResult::rsrNoChanges;
};

/// Deletes the oldest backups beyond the limit of the options.
class TBackupLimiter {
public:
    /// The archives of the folder to delete to keep AMaxBackups, oldest first.
    static std::vector<std::filesystem::path> BackupsToDelete(const std::filesystem::path& AFolder,
                                                              std::int32_t AMaxBackups);
    /// The question listing the archives to delete.
    static String ConfirmationText(const std::vector<std::filesystem::path>& ABackups);
    static String DeletionErrorText();
    /// Moves the archives to the trash, silently; false when any of them
    /// could not be moved (the others are moved still).
    static bool MoveBackupsToTrash(const std::vector<std::filesystem::path>& ABackups,
                                   std::int32_t* ADeleted = nullptr);

    /// With ALimitBackups on, moves the archives beyond AMaxBackups to the
    /// trash. With AConfirm on, AAskUser must agree first; in command-line
    /// mode nothing is deleted then. AShowError gets the error text when an
    /// archive could not be deleted (not in command-line mode). Returns how
    /// many were deleted.
    static std::int32_t Run(const std::filesystem::path& AFolder, bool ALimitBackups,
                            std::int32_t AMaxBackups, bool AConfirm, bool ACommandLineMode,
                            const std::function<bool(StringView)>& AAskUser,
                            const std::function<void(StringView)>& AShowError);
};

} // namespace morvane::app::output
