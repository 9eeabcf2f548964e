#include "app/cli/BackupCommands.h"

#include "app/cli/CliTexts.h"
#include "app/cli/ExitCodes.h"
#include "app/output/Backup.h"
#include "app/output/Restore.h"
#include "app/settings/DataFolder.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/Unicode.h"

#include <chrono>
#include <ctime>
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
        text += " (" + CliText(cli_texts::kNoDataForFile) + ")";
    else if (const String failure = AInfo.GetFailureAsString(); !failure.empty())
        text += " (" + rtl::strings::ToUtf8(failure) + ")";
    return text;
}

/// The date and time an archive's name gives, as ISO 8601 in local time
/// ("2026-12-31 17:17:49"), with the run's number for a later run of the
/// same second.
std::string ListedDateTime(const fs::path& AArchive) {
    const auto when = output::BackupDateTime(AArchive.filename());
    if (!when)
        return {};
    const std::time_t time = std::chrono::system_clock::to_time_t(*when);
    std::tm local{};
    localtime_r(&time, &local);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    std::string listed(text, length);
    if (const int number = output::BackupRunNumber(AArchive.filename()).value_or(1); number > 1)
        listed.append(" ").append(CliText(cli_texts::kRunNumber, std::to_string(number)));
    return listed;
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

int ListBackups(std::ostream& AOut, std::ostream& AErr) {
    TRestorer restorer(settings::BackupsFolderPath());
    restorer.ReadAvailableBackups();
    if (restorer.BackupList.empty())
        AErr << CliMessage(cli_texts::kNoBackups, settings::BackupsFolderPath().string());
    for (const output::TBackupInfo& backup : restorer.BackupList)
        AOut << ArchiveName(backup.FullPath) << "  " << ListedDateTime(backup.FullPath) << '\n';
    return kExitOk;
}

int RestoreBackup(StringView AName, std::ostream& AOut, std::ostream& AErr) {
    if (!IsBackupName(AName)) {
        AErr << CliMessage(cli_texts::kNotABackupName, rtl::strings::ToUtf8(AName));
        return kExitInvalidCommandLine;
    }
    if (AName.ends_with(kArchiveExtension))
        AName.remove_suffix(kArchiveExtension.size());
    const std::string name = rtl::strings::ToUtf8(AName);

    TRestorer restorer(settings::BackupsFolderPath());
    restorer.ReadAvailableBackups();
    const std::optional<std::int32_t> index = FindArchive(restorer, name);
    if (!index) {
        AErr << CliMessage(cli_texts::kNoSuchBackup, name);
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
