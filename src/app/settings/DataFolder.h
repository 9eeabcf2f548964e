#pragma once
// The per-user data folder and what lives in it, the program's own folder
// with the translation file and the sample profiles, and the take-over of
// the data of the earlier product.

#include "rtl/core/LanguageType.h"

#include <filesystem>
#include <string_view>

namespace morvane::app::settings {

inline constexpr std::string_view kOptionsFileName = "Options.xml";
inline constexpr std::string_view kSettingsFileName = "Settings.xml";
inline constexpr std::string_view kDefaultValuesFileName = "DefaultValues.xml";
inline constexpr std::string_view kRecentlyUsedProfilesFileName = "RecentlyUsedProfiles.xml";
inline constexpr std::string_view kRecentlyUsedSearchFoldersFileName =
    "RecentlyUsedSearchFolders.dat";
inline constexpr std::string_view kRecentlyUsedSearchFiltersFileName =
    "RecentlyUsedSearchFilters.dat";
inline constexpr std::string_view kProfilesFolderName = "Profiles";
inline constexpr std::string_view kBackupsFolderName = "Backups";
inline constexpr std::string_view kLanguagesFileName = "languages.xml";

/// The data folder (platform::DataFolder) and the places in it. Nothing is
/// created here: the folder appears when something is first saved.
std::filesystem::path DataFolderPath();
std::filesystem::path OptionsFilePath();
std::filesystem::path SettingsFilePath();
std::filesystem::path DefaultValuesFilePath();
std::filesystem::path RecentlyUsedProfilesFilePath();
std::filesystem::path RecentlyUsedSearchFoldersFilePath();
std::filesystem::path RecentlyUsedSearchFiltersFilePath();
/// The user's profiles, one subfolder per category.
std::filesystem::path ProfilesFolderPath();
std::filesystem::path BackupsFolderPath();

/// The folder with the program's own files: the executable's folder when it
/// holds languages.xml, else the shared data folder of an installation
/// (<prefix>/share/morvane beside <prefix>/bin); the executable's folder when
/// neither holds it.
std::filesystem::path ProgramDataFolder();
/// languages.xml in ProgramDataFolder().
std::filesystem::path LanguagesFilePath();
/// The sample profiles of a language: ProgramDataFolder() + "Languages" +
/// "lngDe" or "lngEn" + "Profiles".
std::filesystem::path SampleProfilesFolderPath(rtl::TLanguageType ALanguage);

/// When the data folder lies in a folder named "Morvane" that does not exist
/// yet, while a sibling "Lexmoor" does, renames "Lexmoor" to "Morvane", so
/// that the earlier product's options and profiles are found. Errors are
/// ignored. True when the folder was renamed.
bool TakeOverEarlierProductData();
/// The same for an explicit data folder.
bool TakeOverEarlierProductData(const std::filesystem::path& ADataFolder);

} // namespace morvane::app::settings
