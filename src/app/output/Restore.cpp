#include "app/output/Restore.h"

#include "app/output/Backup.h"
#include "app/output/ZipArchive.h"
#include "app/shared/Translation.h"
#include "platform/AtomicFileWriter.h"
#include "platform/DesktopOpen.h"
#include "platform/Trash.h"
#include "rtl/strings/Encodings.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/Unicode.h"
#include "rtl/strings/Utils.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>
#include <system_error>
#include <zip.h>

namespace morvane::app::output {

namespace fs = std::filesystem;
using settings::Tr;

namespace {

/// The backup archives of a folder in ascending name order (oldest first).
std::vector<fs::path> BackupFilesOldestFirst(const fs::path& AFolder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(AFolder, error))
        if (std::error_code kindError;
            entry.is_regular_file(kindError) && IsBackupFileName(entry.path().filename()))
            files.push_back(entry.path());
    std::ranges::sort(files);
    return files;
}

/// Whether a recorded path may be written by a restore of the named entry.
bool IsRestorablePath(const fs::path& APath, std::string_view AEntryName) {
    if (!APath.is_absolute() || !APath.has_filename() ||
        APath.string().find('\0') != std::string::npos)
        return false;
    for (const fs::path& part : APath.relative_path())
        if (part == "." || part == ".." || part.empty())
            return false;
    return BackupEntryName(APath) == AEntryName;
}

/// Reads a whole entry into memory. No file larger than the program edits is
/// ever backed up: a larger entry comes from a crafted archive (a few bytes
/// that claim or unpack to gigabytes) and is refused before its memory is
/// taken.
bool ReadEntry(zip* AArchive, zip_int64_t AIndex, std::string& ABytes) {
    zip_stat_t facts;
    zip_stat_init(&facts);
    if (zip_stat_index(AArchive, static_cast<zip_uint64_t>(AIndex), 0, &facts) != 0 ||
        !(facts.valid & ZIP_STAT_SIZE) ||
        facts.size > static_cast<zip_uint64_t>(rtl::strings::kMaxFileSize))
        return false;
    zip_file_t* file = zip_fopen_index(AArchive, static_cast<zip_uint64_t>(AIndex), 0);
    if (!file)
        return false;
    ABytes.resize(static_cast<std::size_t>(facts.size));
    const zip_int64_t read = zip_fread(file, ABytes.data(), facts.size);
    const bool closed = zip_fclose(file) == 0;
    return closed && read == static_cast<zip_int64_t>(facts.size);
}

/// Restores the entry at AIndex to its path; false when it cannot be read
/// or written there.
bool RestoreEntry(zip* AArchive, zip_int64_t AIndex, const fs::path& APath) {
    std::string bytes;
    if (!ReadEntry(AArchive, AIndex, bytes))
        return false;
    std::error_code error;
    fs::create_directories(APath.parent_path(), error);
    const std::string_view parts[] = {bytes};
    return platform::WriteFileSafely(APath, parts) == 0;
}

} // namespace

// --- TBackupInfo, TRestoreInfo -------------------------------------------------

String TBackupInfo::GetReadableDT() const {
    const auto when = BackupDateTime(FullPath.filename());
    if (!when)
        return {};
    const std::time_t time = std::chrono::system_clock::to_time_t(*when);
    std::tm local{};
    localtime_r(&time, &local);
    char text[128];
    const std::size_t length = std::strftime(text, sizeof text, "%x %X", &local);
    return rtl::strings::FromUtf8(std::string_view(text, length));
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

// --- TRestorer ----------------------------------------------------------------

TRestorer::TRestorer(fs::path ABackupFolder) : FBackupFolder(std::move(ABackupFolder)) {}

void TRestorer::ReadAvailableBackups() {
    BackupList.clear();
    CompleteInterruptedBackups(FBackupFolder);
    for (const fs::path& file : BackupFilesOldestFirst(FBackupFolder))
        BackupList.insert(BackupList.begin(), TBackupInfo{file});
}

const TBackupInfo& TRestorer::GetBackupInfo(std::int32_t AIndex) {
    BackupIndex = AIndex;
    return BackupList[static_cast<std::size_t>(AIndex)];
}

void TRestorer::ReadContainedFiles(std::int32_t AIndex) {
    RestoreList.clear();
    BackupIndex = AIndex;
    if (AIndex < 0 || AIndex >= GetBackupCount())
        return;
    TZipHandle archive = OpenZip(BackupList[static_cast<std::size_t>(AIndex)].FullPath, ZIP_RDONLY);
    if (!archive)
        return;
    std::vector<fs::path> paths;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_uint32_t length = 0;
        const char* comment =
            zip_file_get_comment(archive.get(), static_cast<zip_uint64_t>(i), &length, ZIP_FL_ENC_RAW);
        if (!comment)
            continue;
        if (auto path = PathOfBackupComment(std::string_view(comment, length)))
            paths.push_back(std::move(*path));
    }
    // Sorted without regard to case; two paths differing only in case are
    // two files here and both stay.
    std::ranges::sort(paths, [](const fs::path& A, const fs::path& B) {
        const String a = rtl::strings::LowerCase(rtl::strings::PathToText(A));
        const String b = rtl::strings::LowerCase(rtl::strings::PathToText(B));
        return a != b ? a < b : A < B;
    });
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    for (fs::path& path : paths)
        RestoreList.push_back(TRestoreInfo{std::move(path)});
}

TRestoreResult TRestorer::RestoreFileList() {
    using enum TRestoreResult;
    FCancel = false;
    TRestoreResult result = rsrNoChanges;
    std::error_code error;
    if (RestoreList.empty() || BackupIndex < 0 || BackupIndex >= GetBackupCount())
        return result;
    const fs::path& archivePath = BackupList[static_cast<std::size_t>(BackupIndex)].FullPath;
    if (!fs::is_regular_file(archivePath, error))
        return result;
    if (OnRestoringStarted)
        OnRestoringStarted();
    const auto checked = std::ranges::count_if(RestoreList, &TRestoreInfo::Checked);
    if (checked > 0) {
        TZipHandle archive = OpenZip(archivePath, ZIP_RDONLY);
        std::int64_t processed = 0;
        for (TRestoreInfo& info : RestoreList) {
            if (!archive || FCancel)
                break;
            if (!info.Checked)
                continue;
            const std::string name = BackupEntryName(info.FullPath);
            const zip_int64_t index =
                zip_name_locate(archive.get(), name.c_str(), ZIP_FL_ENC_UTF_8);
            if (index >= 0) {
                info.State = TRestoreState::rstRestoring;
                if (IsRestorablePath(info.FullPath, name) &&
                    RestoreEntry(archive.get(), index, info.FullPath)) {
                    info.State = TRestoreState::rstRestored;
                    if (result != rsrFailed)
                        result = rsrSuccess;
                } else {
                    info.State = TRestoreState::rstFailed;
                    result = rsrFailed;
                }
            }
            ++processed;
            if (OnRestoreProgress)
                OnRestoreProgress(static_cast<std::int32_t>(
                    std::lround(static_cast<double>(processed) * 100.0 / static_cast<double>(checked))));
        }
    }
    if (OnRestoringFinished)
        OnRestoringFinished();
    if (FCancel && result != rsrFailed)
        result = rsrCancelled;
    return result;
}

void TRestorer::Reset() {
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
    const std::size_t keep = static_cast<std::size_t>(std::max(AMaxBackups, 0));
    if (files.size() <= keep)
        return {};
    files.resize(files.size() - keep);
    return files;
}

String TBackupLimiter::ConfirmationText(const std::vector<fs::path>& ABackups) {
    String text = Tr(u"Sie haben die automatische L\u00F6schung von Sicherungen aktiviert. Sollen "
                     u"die folgenden Sicherungen wirklich gel\u00F6scht werden: ");
    text += u"\n";
    for (const fs::path& backup : ABackups)
        text += u"\n" + rtl::strings::PathToText(backup);
    return text;
}

String TBackupLimiter::DeletionErrorText() {
    return Tr(u"Ein Fehler trat beim L\u00F6schen auf! M\u00F6glicherweise konnten einige "
              u"Sicherungen nicht gel\u00F6scht werden.");
}

std::int32_t TBackupLimiter::Run(const fs::path& AFolder, bool ALimitBackups,
                                 std::int32_t AMaxBackups, bool AConfirm, bool ACommandLineMode,
                                 const std::function<bool(StringView)>& AAskUser,
                                 const std::function<void(StringView)>& AShowError) {
    if (!ALimitBackups)
        return 0;
    const std::vector<fs::path> backups = BackupsToDelete(AFolder, AMaxBackups);
    if (backups.empty())
        return 0;
    if (AConfirm && (ACommandLineMode || !AAskUser || !AAskUser(ConfirmationText(backups))))
        return 0;
    std::int32_t deleted = 0;
    bool failed = false;
    for (const fs::path& backup : backups) {
        if (platform::MoveToTrash(backup) == 0)
            ++deleted;
        else
            failed = true;
    }
    if (failed && !ACommandLineMode && AShowError)
        AShowError(DeletionErrorText());
    return deleted;
}

} // namespace morvane::app::output
