#pragma once
// What the program does with its settings at start: take over the earlier
// product's data, load the options, the translation file and the language,
// then the window settings; and the registry of the program's texts.

#include "app/settings/Options.h"
#include "app/settings/Settings.h"
#include "app/shared/Translation.h"

#include <filesystem>

namespace morvane::app::data {

struct TStartupResult {
    bool TookOverEarlierData = false;
    bool OptionsRead = false;
    bool TranslationRead = false;
    bool SettingsRead = false;
    bool operator==(const TStartupResult&) const = default;
};

/// In this order: the earlier product's data folder is taken over (beside
/// the options' folder); the options are loaded; the translation file is
/// loaded and the options' language applied; the window settings are loaded.
TStartupResult LoadApplicationSettings(settings::TOptions& AOptions, settings::TSettings& ASettings,
                                       settings::TTranslation& ATranslation,
                                       const std::filesystem::path& ALanguagesFile);

/// The language the program starts in: the options' when they were read
/// from their file (AOptionsRead), else the system's (German for a German
/// locale, English otherwise).
rtl::TLanguageType StartLanguage(const settings::TOptions& AOptions, bool AOptionsRead);

/// Only the language of the start: reads the options' language from
/// AOptionsFile and the translation file, and applies the language; for the
/// modes that need no other settings.
void LoadLanguage(const std::filesystem::path& AOptionsFile, settings::TTranslation& ATranslation,
                  const std::filesystem::path& ALanguagesFile);

/// Registers every user-visible German text the program's tables hold (file
/// property captions, comparisons, the catalogue of operations and the
/// descriptions of their sides, encoding groups, the messages of file
/// reading, checking and saving).
void RegisterProgramTexts(settings::TTranslation& ATranslation);

} // namespace morvane::app::data
