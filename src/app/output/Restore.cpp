/*
 * Lists the backup archives of a folder, writes files of a chosen archive back to the paths
 * recorded in its entry comments, and moves surplus archives to the trash. A restore needs
 * BackupList filled by ReadAvailableBackups, then RestoreList and BackupIndex set by
 * ReadContainedFiles; BeginRestore, RestoreNext and EndRestore step through RestoreList and keep
 * their place in FRun. An entry passes the path check, the data check and the folder and link
 * checks before it is written, and the first that fails leaves its reason in the TRestoreInfo.
 * TBackupLimiter holds no state and shares the oldest-first listing with the restorer.
 */
#include "app/output/Restore.h"

#include "app/output/Backup.h"
#include "app/output/OutputInfo.h"
#include "app/output/ZipArchive.h"
#include "app/shared/DateTimeDisplay.h"
#include "app/shared/Translation.h"
#include "platform/AtomicFileWriter.h"
#include "platform/DesktopOpen.h"
#include "platform/NoFollowPath.h"
#include "platform/Trash.h"
#include "rtl/strings/Encodings.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/Unicode.h"
#include "rtl/strings/Utils.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <string>
#include <system_error>
#include <fcntl.h>
#include <sys/stat.h>

namespace morvane::app::output {

namespace fs = std::filesystem;
using rtl::strings::ToUtf8;
using settings::Tr;

namespace {

/// The backup archives of a folder, oldest first.
std::vector<fs::path> BackupFilesOldestFirst(const fs::path& AFolder) {
    std::vector<fs::path> files;
    std::error_code error;
    // With the error code passed in, a folder that is missing or cannot be opened gives an empty
    // range, and so an empty list, instead of an exception. An entry whose kind cannot be read
    // counts as no regular file and is skipped.
    for (const fs::directory_entry& entry : fs::directory_iterator(AFolder, error))
        if (std::error_code kindError;
            entry.is_regular_file(kindError) && IsBackupFileName(entry.path().filename()))
            files.push_back(entry.path());
    // Directories are read in no particular order, and both users rely on this sort:
    // BackupsToDelete cuts the newest off the end, ReadAvailableBackups turns the order round.
    std::ranges::sort(files, IsOlderBackup);
    return files;
}

/// Whether a recorded path may be written by a restore of the named entry.
bool IsRestorablePath(const fs::path& APath, std::string_view AEntryName) {
    // A relative path would depend on the working directory, and system calls end a path at a NUL,
    // so they would reach another file than the one checked here. A path ending in a slash has no
    // file name to write.
    if (!APath.is_absolute() || !APath.has_filename() ||
        APath.string().find('\0') != std::string::npos)
        return false;
    for (const fs::path& part : APath.relative_path())
        if (part == "." || part == ".." || part.empty())
            return false;
    // Ties the comment to its entry: the name is worked out again from the path, and a comment
    // that records some other place is refused.
    return BackupEntryName(APath) == AEntryName;
}

TRestoreFailure FailureOfEntry(TZipEntryFault AFault) {
    using enum TZipEntryFault;
    // Without a default label a compiler can warn when a new fault has no case here. A value
    // outside the enumerators counts as an unreadable archive.
    switch (AFault) {
    case zefNone:
        return TRestoreFailure::rfNone;
    case zefUnsupported:
        return TRestoreFailure::rfUnsupportedEntry;
    case zefTooLarge:
        return TRestoreFailure::rfEntryTooLarge;
    case zefBadHeader:
        return TRestoreFailure::rfEntryHeaderMismatch;
    case zefSizeMismatch:
        return TRestoreFailure::rfEntrySizeMismatch;
    case zefCrcMismatch:
        return TRestoreFailure::rfEntryCrcMismatch;
    case zefReadError:
        return TRestoreFailure::rfArchiveUnreadable;
    }
    return TRestoreFailure::rfArchiveUnreadable;
}

/// Marks the file failed; false, for the caller to return.
bool Fail(TRestoreInfo& AInfo, TRestoreFailure AFailure, int AError = 0, fs::path AFailedAt = {}) {
    // State is left to RestoreNext, which sets it from the false handed up. The default arguments
    // clear Error and FailedAt, so nothing of an earlier attempt stays beside the new reason.
    AInfo.Failure = AFailure;
    AInfo.Error = AError;
    AInfo.FailedAt = std::move(AFailedAt);
    return false;
}

/// Writes ABytes as the file AInfo records, reached without following a
/// link, and gives it AModified as its last write time.
bool WriteRestoredFile(TRestoreInfo& AInfo, std::string_view ABytes,
                       const std::optional<std::timespec>& AModified) {
    const fs::path& path = AInfo.FullPath;
    // Kept open until the function returns, because the link check, the writer and the setting of
    // the time all work relative to this folder.
    platform::TNoFollowFolder folder = platform::OpenFolderNoFollow(path.parent_path(), true);
    if (folder.Error)
        return Fail(AInfo,
                    folder.Error == ELOOP     ? TRestoreFailure::rfLinkInPath
                    : folder.Error == ENOTDIR ? TRestoreFailure::rfNotAFolderInPath
                                              : TRestoreFailure::rfWriteFailed,
                    folder.Error, folder.FailedAt);
    const fs::path name = path.filename();
    // AT_SYMLINK_NOFOLLOW describes the link itself; had it been followed, S_ISLNK could not hold.
    // A failing fstatat, as for a file deleted since its backup, does not stop the restore: the
    // writer then creates the file or reports the error.
    struct stat st {};
    if (::fstatat(folder.Folder.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(st.st_mode))
        return Fail(AInfo, TRestoreFailure::rfTargetIsLink, ELOOP, path);

    // Through the open folder, so that its path no longer matters; a link
    // that takes the file's place meanwhile is refused by the writer.
    platform::TAtomicFileWriter writer(platform::PathInOpenFolder(folder.Folder, name));
    writer.RefuseLinkAtTarget();
    int error = writer.Open();
    // Zero is success, and each step runs only after the one before it succeeded. A failed Write
    // is therefore not committed, and error keeps the first code.
    if (!error)
        error = writer.Write(ABytes);
    if (!error)
        error = writer.Commit();
    if (error)
        return Fail(AInfo,
                    error == ELOOP ? TRestoreFailure::rfTargetIsLink
                                   : TRestoreFailure::rfWriteFailed,
                    error, path);
    if (AModified) {
        // UTIME_OMIT leaves the access time alone; the second element is the last write time. It
        // is set after Commit so that it applies to the file now standing under the name. If this
        // fails the new content stays in place, yet the file is reported as failed.
        const std::timespec times[2] = {{0, UTIME_OMIT}, *AModified};
        if (::utimensat(folder.Folder.Get(), name.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
            return Fail(AInfo, TRestoreFailure::rfTimeNotSet, errno, path);
    }
    return true;
}

/// Restores the archive's entry AIndex to the path AInfo records: the
/// entry is read and checked whole before anything of the path is touched.
bool RestoreEntry(const TZipReader& AArchive, std::size_t AIndex, TRestoreInfo& AInfo) {
    // AIndex is not checked here: it must come from Find on this same archive.
    const TZipEntryInfo& entry = AArchive.Entries()[AIndex];
    if (!IsRestorablePath(AInfo.FullPath, entry.Name))
        return Fail(AInfo, TRestoreFailure::rfUnsafePath);
    // No file larger than the program edits (by default or as the options
    // allow now) is ever backed up: a larger
    // entry comes from a crafted archive and is refused before its memory
    // is taken.
    std::string bytes;
    // The larger of the two limits counts. An option set below kMaxFileSize does not shut out
    // entries up to kMaxFileSize, and one set above it admits larger entries.
    if (const TZipEntryFault fault =
            AArchive.ReadChecked(AIndex,
                                 static_cast<std::uint64_t>(std::max(rtl::strings::kMaxFileSize,
                                                                     rtl::strings::MaxFileSize())),
                                 bytes);
        fault != TZipEntryFault::zefNone)
        return Fail(AInfo, FailureOfEntry(fault));
    return WriteRestoredFile(AInfo, bytes, entry.ModificationTime());
}

} // namespace

// --- TBackupInfo, TRestoreInfo -------------------------------------------------

String TBackupInfo::GetReadableDT(rtl::TLanguageType ALanguage) const {
    // A name that yields no date gives an empty text. Otherwise run number 2 adds "(2)" after the
    // time, while 1 or a missing number adds nothing.
    const auto when = BackupDateTime(FullPath.filename());
    if (!when)
        return {};
    String readable = shared::DateTimeDisplayText(*when, ALanguage);
    // A later run of the same second keeps its number, or two lines would
    // read the same.
    if (const int number = BackupRunNumber(FullPath.filename()).value_or(1); number > 1)
        readable += u" (" + rtl::strings::FromUtf8(std::to_string(number)) + u")";
    return readable;
}

String TRestoreInfo::GetStateAsString() const {
    using enum TRestoreState;
    switch (State) {
    case rstReady:
        return Tr(u"Bereit zur Wiederherstellung");
    case rstRestoring:
        return Tr(u"Wird wiederhergestellt");
    case rstRestored:
        return Tr(u"Wiederhergestellt");
    case rstFailed:
        return Tr(u"Wiederherstellung fehlgeschlagen");
    }
    return {};
}

// The texts are clauses without a capital or full stop, and several call the file "sie" or "ihr",
// so they read properly only after words that name it.
String TRestoreInfo::GetFailureAsString() const {
    using enum TRestoreFailure;
    // Both are built for every reason but shown only where a text has %s1: the place for the two
    // folder reasons, the system error for a failed write or time.
    const String at = rtl::strings::PathToText(FailedAt);
    const String error = Tr(SystemErrorText(Error));
    switch (Failure) {
    case rfNone:
        return {};
    case rfUnsafePath:
        return Tr(u"der Pfad, den sie verzeichnet, ist nicht der Ort ihres Eintrags");
    case rfUnsupportedEntry:
        return Tr(u"ihr Eintrag im Archiv ist komprimiert oder verschlüsselt");
    case rfEntryTooLarge:
        return Tr(u"ihr Eintrag im Archiv ist größer als jede gesicherte Datei");
    case rfEntryHeaderMismatch:
        return Tr(u"ihr Eintrag im Archiv ist beschädigt: sein Kopf widerspricht dem Verzeichnis "
                  u"des Archivs");
    case rfEntrySizeMismatch:
        return Tr(u"ihr Eintrag im Archiv ist beschädigt: die verzeichnete Größe ist nicht die "
                  u"Größe seiner Daten");
    case rfEntryCrcMismatch:
        return Tr(u"ihr Eintrag im Archiv ist beschädigt: die Daten passen nicht zur "
                  u"verzeichneten CRC-32");
    case rfArchiveUnreadable:
        return Tr(u"das Archiv konnte nicht gelesen werden");
    case rfLinkInPath:
        return Tr(u"der Pfad führt jetzt durch eine symbolische Verknüpfung bei %s1; nichts wurde "
                  u"geschrieben",
                  at);
    case rfNotAFolderInPath:
        return Tr(u"der Pfad führt jetzt durch etwas, das kein Ordner ist, bei %s1", at);
    case rfTargetIsLink:
        return Tr(u"die Datei ist jetzt eine symbolische Verknüpfung; nichts wurde geschrieben");
    case rfWriteFailed:
        return Tr(u"sie konnte nicht geschrieben werden: %s1", error);
    case rfTimeNotSet:
        return Tr(u"ihr Inhalt wurde wiederhergestellt, ihre letzte Schreibzeit konnte nicht "
                  u"gesetzt werden: %s1",
                  error);
    }
    return {};
}

// --- TRestorer ----------------------------------------------------------------

void TRestorer::ReadAvailableBackups() {
    // Interrupted backups are completed before the folder is read, so that their archives are in
    // the list too.
    BackupList.clear();
    CompleteInterruptedBackups(FBackupFolder);
    // Inserting at the front reverses the order: a, b, c from oldest to newest become c, b, a. An
    // index taken before this call may name another archive afterwards.
    for (const fs::path& file : BackupFilesOldestFirst(FBackupFolder))
        BackupList.insert(BackupList.begin(), TBackupInfo{file});
}

// AIndex must be within BackupList; it is not checked. Only BackupIndex moves, while RestoreList
// keeps its files until ReadContainedFiles. BeginRestore uses the two together, so both must
// belong to the same archive.
const TBackupInfo& TRestorer::GetBackupInfo(std::int32_t AIndex) {
    BackupIndex = AIndex;
    return BackupList[static_cast<std::size_t>(AIndex)];
}

void TRestorer::ReadContainedFiles(std::int32_t AIndex) {
    // Cleared before the index is checked, so an index out of range, such as -1, leaves an empty
    // list and BeginRestore then refuses to start.
    RestoreList.clear();
    BackupIndex = AIndex;
    if (AIndex < 0 || AIndex >= GetBackupCount())
        return;
    TZipReader archive;
    // The result is not needed: whatever entries could be read are listed, and with none the list
    // stays empty.
    archive.Open(BackupList[static_cast<std::size_t>(AIndex)].FullPath);
    std::vector<fs::path> paths;
    for (const TZipEntryInfo& entry : archive.Entries())
        if (auto path = entry.Comment.empty() ? std::nullopt : PathOfBackupComment(entry.Comment))
            paths.push_back(std::move(*path));
    // Sorted without regard to case; two paths differing only in case are
    // two files here and both stay.
    std::ranges::sort(paths, [](const fs::path& A, const fs::path& B) {
        const String a = rtl::strings::LowerCase(rtl::strings::PathToText(A));
        const String b = rtl::strings::LowerCase(rtl::strings::PathToText(B));
        // The exact comparison settles ties so that equal paths end up side by side, as
        // std::unique needs. By lower case alone /a/b, /a/B, /a/b could stay in that order, and
        // /a/b would be listed twice.
        return a != b ? a < b : A < B;
    });
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    for (fs::path& path : paths)
        RestoreList.emplace_back().FullPath = std::move(path);
}

/// A restore under way: the archive open for reading and where it stands.
struct TRestorer::TRun {
    TZipReader Archive;
    bool Opened = false;
    // Counted once in BeginRestore as the divisor of the progress, so the percentages fit only
    // while the Checked marks stay unchanged.
    std::int64_t Checked = 0;
    std::int64_t Processed = 0;
    // Index into RestoreList of the next file to look at, unchecked ones included; the list must
    // not be reordered or shortened during a run.
    std::size_t Next = 0;
    TRestoreResult Result = TRestoreResult::rsrNoChanges;
};

TRestorer::TRestorer(fs::path ABackupFolder) : FBackupFolder(std::move(ABackupFolder)) {}
// Defined here because the unique_ptr can delete a TRun only where that type is complete.
TRestorer::~TRestorer() = default;

bool TRestorer::BeginRestore() {
    // Clears a cancel left from before, so a Cancel that comes earlier than this call has no
    // effect. A run still open is dropped without OnRestoringFinished.
    FCancel = false;
    FRun.reset();
    FFinalResult = TRestoreResult::rsrNoChanges;
    std::error_code error;
    if (RestoreList.empty() || BackupIndex < 0 || BackupIndex >= GetBackupCount())
        return false;
    const fs::path& archivePath = BackupList[static_cast<std::size_t>(BackupIndex)].FullPath;
    if (!fs::is_regular_file(archivePath, error))
        return false;
    // Created before the callback, so IsRestoring is already true inside it. The callback must not
    // call Reset or change BackupList: FRun and the reference archivePath are used after it.
    FRun = std::make_unique<TRun>();
    if (OnRestoringStarted)
        OnRestoringStarted();
    // Counted after OnRestoringStarted, so marks changed in that callback still count. With
    // nothing checked the archive is not opened and the result is still true; the first
    // RestoreNext then ends the run with rsrNoChanges.
    FRun->Checked = std::ranges::count_if(RestoreList, &TRestoreInfo::Checked);
    if (FRun->Checked > 0)
        FRun->Opened = FRun->Archive.Open(archivePath) || !FRun->Archive.Entries().empty();
    return true;
}

bool TRestorer::RestoreNext() {
    using enum TRestoreResult;
    if (!FRun)
        return false;
    TRun& run = *FRun;
    // The unchecked files before the next checked one are passed over.
    while (run.Next < RestoreList.size() && !RestoreList[run.Next].Checked)
        ++run.Next;
    // All ways to the end meet here, so OnRestoringFinished follows each of them. FCancel is
    // looked at between files only: a file once begun is completed.
    if (run.Checked == 0 || !run.Opened || FCancel || run.Next >= RestoreList.size()) {
        EndRestore();
        return false;
    }
    TRestoreInfo& info = RestoreList[run.Next++];
    // Removes the reason of an earlier attempt; with rfNone, GetFailureAsString gives an empty
    // text whatever Error and FailedAt still hold.
    info.Failure = TRestoreFailure::rfNone;
    if (const std::optional<std::size_t> index = run.Archive.Find(BackupEntryName(info.FullPath))) {
        info.State = TRestoreState::rstRestoring;
        if (RestoreEntry(run.Archive, *index, info)) {
            info.State = TRestoreState::rstRestored;
            // One failure marks the whole run: success, failure, success gives rsrFailed.
            if (run.Result != rsrFailed)
                run.Result = rsrSuccess;
        } else {
            info.State = TRestoreState::rstFailed;
            run.Result = rsrFailed;
        }
    }
    // Counts the file whatever became of it, so that the last one brings the progress to 100.
    // Three checked files report 33, 67 and 100.
    ++run.Processed;
    if (OnRestoreProgress)
        OnRestoreProgress(static_cast<std::int32_t>(std::lround(
            static_cast<double>(run.Processed) * 100.0 / static_cast<double>(run.Checked))));
    return true;
}

void TRestorer::EndRestore() {
    if (!FRun)
        return;
    // Copied before FRun goes, since the run owns it. The archive is released and IsRestoring is
    // false by the time OnRestoringFinished runs.
    TRestoreResult result = FRun->Result;
    FRun.reset();
    if (OnRestoringFinished)
        OnRestoringFinished();
    // A failure outranks a cancel, so it is not hidden by one. FFinalResult is set after the
    // callback; inside OnRestoringFinished, LastResult still gives the rsrNoChanges of
    // BeginRestore.
    if (FCancel && result != TRestoreResult::rsrFailed)
        result = TRestoreResult::rsrCancelled;
    FFinalResult = result;
}

TRestoreResult TRestorer::RestoreFileList() {
    if (BeginRestore())
        while (RestoreNext()) {
        }
    // Also right when BeginRestore refused, as it sets rsrNoChanges before its checks.
    return FFinalResult;
}

void TRestorer::Reset() {
    // Drops a run under way without calling OnRestoringFinished; LastResult, the callbacks and the
    // backup folder stay as they are.
    FRun.reset();
    RestoreList.clear();
    BackupList.clear();
    BackupIndex = -1;
    FCancel = false;
}

bool TRestorer::DeleteBackup(std::int32_t AIndex) {
    if (AIndex < 0 || AIndex >= GetBackupCount())
        return false;
    if (platform::MoveToTrash(BackupList[static_cast<std::size_t>(AIndex)].FullPath) != 0)
        return false;
    // Reading the folder again shifts the indexes: with three archives, deleting index 1 moves the
    // one at 2 to 1.
    ReadAvailableBackups();
    return true;
}

void TRestorer::ShowBackupInExplorer(std::int32_t AIndex) const {
    if (AIndex >= 0 && AIndex < GetBackupCount())
        platform::OpenWithDesktop(BackupList[static_cast<std::size_t>(AIndex)].FullPath.parent_path());
}

String TRestorer::GetRestoreResultAsString(TRestoreResult AResult) {
    using enum TRestoreResult;
    switch (AResult) {
    case rsrNoChanges:
        return Tr(u"Keine Dateien zum Wiederherstellen gefunden");
    case rsrSuccess:
        return Tr(u"Wiederherstellung erfolgreich");
    case rsrFailed:
        return Tr(u"Wiederherstellung fehlgeschlagen");
    case rsrCancelled:
        return Tr(u"Wiederherstellung abgebrochen");
    }
    return {};
}

// --- TBackupLimiter -------------------------------------------------------------

std::vector<fs::path> TBackupLimiter::BackupsToDelete(const fs::path& AFolder,
                                                      std::int32_t AMaxBackups) {
    std::vector<fs::path> files = BackupFilesOldestFirst(AFolder);
    // A limit of zero or less keeps nothing, so all archives are returned.
    const std::size_t keep = static_cast<std::size_t>(std::max(AMaxBackups, 0));
    if (files.size() <= keep)
        return {};
    // The check above keeps this subtraction from wrapping below zero. With 5 archives and a limit
    // of 3, the first 2 remain, which are the oldest.
    files.resize(files.size() - keep);
    return files;
}

String TBackupLimiter::ConfirmationText(const std::vector<fs::path>& ABackups) {
    String text = Tr(u"Sie haben die automatische L\u00F6schung von Sicherungen aktiviert. Sollen "
                     u"die folgenden Sicherungen wirklich gel\u00F6scht werden: ");
    // This break and the one before each path leave an empty line between the question and the
    // list.
    text += u"\n";
    for (const fs::path& backup : ABackups)
        text.append(u"\n").append(rtl::strings::PathToText(backup));
    return text;
}

String TBackupLimiter::DeletionErrorText() {
    return Tr(u"Ein Fehler trat beim L\u00F6schen auf! M\u00F6glicherweise konnten einige "
              u"Sicherungen nicht gel\u00F6scht werden.");
}

bool TBackupLimiter::MoveBackupsToTrash(const std::vector<fs::path>& ABackups,
                                        std::int32_t* ADeleted) {
    bool allMoved = true;
    for (const fs::path& backup : ABackups) {
        // ADeleted is added to, not set, so the caller must start it at zero.
        if (platform::MoveToTrash(backup) == 0) {
            if (ADeleted)
                ++*ADeleted;
        } else {
            allMoved = false;
        }
    }
    return allMoved;
}

std::int32_t TBackupLimiter::Run(const fs::path& AFolder, bool ALimitBackups,
                                 std::int32_t AMaxBackups, bool AConfirm, bool ACommandLineMode,
                                 const std::function<bool(StringView)>& AAskUser,
                                 const std::function<void(StringView)>& AShowError) {
    if (!ALimitBackups)
        return 0;
    // Worked out once, so the archives named in the question are exactly those moved afterwards.
    const std::vector<fs::path> backups = BackupsToDelete(AFolder, AMaxBackups);
    if (backups.empty())
        return 0;
    // A confirmation that cannot be asked for, in command-line mode or without AAskUser, counts as
    // a refusal. With AConfirm off, command-line mode does delete.
    if (AConfirm && (ACommandLineMode || !AAskUser || !AAskUser(ConfirmationText(backups))))
        return 0;
    std::int32_t deleted = 0;
    // A partial failure still returns the number of archives that were moved.
    const bool failed = !MoveBackupsToTrash(backups, &deleted);
    if (failed && !ACommandLineMode && AShowError)
        AShowError(DeletionErrorText());
    return deleted;
}

} // namespace morvane::app::output
