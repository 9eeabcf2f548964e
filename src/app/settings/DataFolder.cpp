/*
 * Builds the paths of the stored files from two bases: the per-user folder, asked of the platform
 * layer on each call, and the program's folder, found by probing for the translation file. The
 * path functions only compute or look; the take-over alone changes the disk. It has to run before
 * anything is saved in the data folder, because an existing product folder stops the rename.
 */
#include "app/settings/DataFolder.h"

#include "platform/Environment.h"

#include <system_error>

namespace morvane::app::settings {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kProductFolderName = "Morvane";
constexpr std::string_view kEarlierProductFolderName = "Lexmoor";

bool FileExists(const fs::path& APath) {
    std::error_code ec;
    // With the error_code overload a failed lookup counts as "not there" instead of throwing.
    return fs::is_regular_file(APath, ec);
}

} // namespace

fs::path DataFolderPath() {
    return platform::DataFolder();
}
fs::path OptionsFilePath() {
    return DataFolderPath() / kOptionsFileName;
}
fs::path SettingsFilePath() {
    return DataFolderPath() / kSettingsFileName;
}
fs::path DefaultValuesFilePath() {
    return DataFolderPath() / kDefaultValuesFileName;
}
fs::path RecentlyUsedProfilesFilePath() {
    return DataFolderPath() / kRecentlyUsedProfilesFileName;
}
fs::path RecentlyUsedSearchFoldersFilePath() {
    return DataFolderPath() / kRecentlyUsedSearchFoldersFileName;
}
fs::path RecentlyUsedSearchFiltersFilePath() {
    return DataFolderPath() / kRecentlyUsedSearchFiltersFileName;
}
fs::path ProfilesFolderPath() {
    return DataFolderPath() / kProfilesFolderName;
}
fs::path BackupsFolderPath() {
    return DataFolderPath() / kBackupsFolderName;
}

fs::path ProgramDataFolder() {
    const fs::path program = platform::ProgramFolder();
    if (FileExists(program / kLanguagesFileName))
        return program;
    // For a program folder of /opt/x/bin this gives /opt/x/share/morvane.
    const fs::path installed = program.parent_path() / "share" / "morvane";
    if (FileExists(installed / kLanguagesFileName))
        return installed;
    return program;
}

fs::path LanguagesFilePath() {
    return ProgramDataFolder() / kLanguagesFileName;
}

fs::path SampleProfilesFolderPath(rtl::TLanguageType ALanguage) {
    return ProgramDataFolder() / "Languages" / std::string(rtl::EnumToName(ALanguage)) / "Profiles";
}

bool TakeOverEarlierProductData(const fs::path& ADataFolder) {
    fs::path folder = ADataFolder;
    // "/a/Morvane/data/" has an empty filename; parent_path() then strips only the separator, so
    // the next parent_path() yields "/a/Morvane" and not "/a/Morvane/data".
    if (!folder.has_filename())
        folder = folder.parent_path(); // a trailing separator
    const fs::path product = folder.parent_path();
    if (product.filename() != kProductFolderName)
        return false;
    std::error_code ec;
    const fs::path earlier = product.parent_path() / kEarlierProductFolderName;
    // A missing folder leaves ec clear, so a set ec means its state is unknown, and nothing is
    // renamed then.
    if (fs::exists(product, ec) || ec || !fs::is_directory(earlier, ec))
        return false;
    fs::rename(earlier, product, ec);
    return !ec;
}

bool TakeOverEarlierProductData() {
    return TakeOverEarlierProductData(DataFolderPath());
}

} // namespace morvane::app::settings
