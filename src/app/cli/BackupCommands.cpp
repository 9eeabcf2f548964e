#include "app/cli/BackupCommands.h"

#include "app/cli/ExitCodes.h"
#include "app/output/Backup.h"
#include "app/output/Restore.h"
#include "app/settings/DataFolder.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/Unicode.h"

#include <optional>
#include <ostream>

namespace morvane::app::cli {

namespace fs = std::filesystem;
using output::TRestoreInfo;
using output::TRestorer;
using output::TRestoreState;

namespace {

constexpr StringView kArchiveExtension = u".zip";

/// The name an archive is listed and restored by: its file name without
/// the extension.
std::string ArchiveName(const fs::path& AArchive) {
    return AArchive.stem().string();
}

/// The index of the archive named AName in the restorer's list.
std::optional<std::int32_t> FindArchive(const TRestorer& ARestorer, const std::string& AName) {
    for (std::int32_t i = 0; i < ARestorer.GetBackupCount(); ++i)
        if (ArchiveName(ARestorer.BackupList[static_cast<std::size_t>(i)].FullPath) == AName)
            return i;
    return std::nullopt;
}

/// A file's outcome: the state's own text, and for a file that was not
/// restored why not.
std::string OutcomeText(const TRestoreInfo& AInfo) {
    std::string text = rtl::strings::ToUtf8(AInfo.GetStateAsString());
    if (AInfo.State == TRestoreState::rstReady)
        text += " (not restored: the archive holds no data for it)";
    else if (const String failure = AInfo.GetFailureAsString(); !failure.empty())
        text += " (" + rtl::strings::ToUtf8(failure) + ")";
    return text;
}

} // namespace

bool IsBackupName(StringView AName) {
    if (AName.ends_with(kArchiveExtension))
        AName.remove_suffix(kArchiveExtension.size());
    // Without a separator the whole name is the stem that the check reads.
    return AName.find_first_of(u"/\\") == StringView::npos &&
           output::IsBackupFileName(
               rtl::strings::PathFromText(String(AName) + String(kArchiveExtension)));
}

int ListBackups(std::ostream& AOut) {
    TRestorer restorer(settings::BackupsFolderPath());
    restorer.ReadAvailableBackups();
    for (const output::TBackupInfo& backup : restorer.BackupList)
        AOut << ArchiveName(backup.FullPath) << "  " << rtl::strings::ToUtf8(backup.GetReadableDT())
             << '\n';
    return kExitOk;
}

int RestoreBackup(StringView AName, std::ostream& AOut, std::ostream& AErr) {
    if (!IsBackupName(AName)) {
        AErr << "Not a backup name: \"" << rtl::strings::ToUtf8(AName)
             << "\" (expected yyyymmddThhnnss, as /listbackups shows)\n";
        return kExitInvalidCommandLine;
    }
    if (AName.ends_with(kArchiveExtension))
        AName.remove_suffix(kArchiveExtension.size());
    const std::string name = rtl::strings::ToUtf8(AName);

    TRestorer restorer(settings::BackupsFolderPath());
    restorer.ReadAvailableBackups();
    const std::optional<std::int32_t> index = FindArchive(restorer, name);
    if (!index) {
        AErr << "No backup named " << name << " (see /listbackups)\n";
        return kExitInvalidCommandLine;
    }
    restorer.ReadContainedFiles(*index);
    const output::TRestoreResult result = restorer.RestoreFileList();

    bool allRestored = restorer.GetFileCount() > 0;
    for (const TRestoreInfo& info : restorer.RestoreList) {
        AOut << OutcomeText(info) << ": " << info.FullPath.string() << '\n';
        allRestored = allRestored && info.State == TRestoreState::rstRestored;
    }
    (allRestored ? AOut : AErr) << rtl::strings::ToUtf8(TRestorer::GetRestoreResultAsString(result))
                                << '\n';
    return allRestored ? kExitOk : kExitFilesFailed;
}

} // namespace morvane::app::cli
