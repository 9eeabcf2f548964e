/*
 * Brings the stored options, translation and window settings into memory at start, and hands the
 * German texts of the program's tables to the translation. LoadApplicationSettings is the full
 * path and LoadLanguage the short one; both read the options first, then the translation file, and
 * let StartLanguage pick the language from whether the options could be read. A failed read does
 * not stop either sequence; the full path reports it in TStartupResult. RegisterProgramTexts
 * stands apart and works only on the translation object it is given.
 */
#include "app/data/Startup.h"

#include "app/actions/ActionListCommands.h"
#include "app/actions/OperationTexts.h"
#include "app/actions/OperationTypes.h"
#include "app/settings/DataFolder.h"
#include "app/sources/FileInfo.h"
#include "app/sources/FileParameters.h"
#include "rtl/files/FileProperties.h"
#include "rtl/files/FilterUtils.h"
#include "rtl/strings/EncodingGroups.h"

namespace morvane::app::data {

using rtl::strings::StringView;
using settings::TTranslation;

namespace {

void RegisterIfAny(TTranslation& ATranslation, StringView AText) {
    // Table fields can be empty; skipping them here keeps blank entries out of the registry.
    if (!AText.empty())
        ATranslation.Register(AText);
}

template <class T>
void RegisterMenu(TTranslation& ATranslation, const std::vector<actions::TMenuEntry<T>>& AMenu) {
    // Goes depth first: an entry's caption is registered before those of its submenu. An empty
    // SubMenu ends the recursion, because the loop then has nothing to visit.
    for (const auto& entry : AMenu) {
        RegisterIfAny(ATranslation, entry.Caption);
        RegisterMenu(ATranslation, entry.SubMenu);
    }
}

} // namespace

rtl::TLanguageType StartLanguage(const settings::TOptions& AOptions, bool AOptionsRead) {
    // Without saved options nobody has chosen a language yet.
    return AOptionsRead ? AOptions.EffectiveLanguage() : shared::SystemLanguage();
}

void LoadLanguage(const std::filesystem::path& AOptionsFile, TTranslation& ATranslation,
                  const std::filesystem::path& ALanguagesFile) {
    // A local object: the caller gets the language applied to ATranslation, but not the options
    // themselves.
    settings::TOptions options(AOptionsFile);
    const bool read = options.Load();
    ATranslation.LoadFromFile(ALanguagesFile);
    ATranslation.SetLanguage(StartLanguage(options, read));
}

TStartupResult LoadApplicationSettings(settings::TOptions& AOptions, settings::TSettings& ASettings,
                                       TTranslation& ATranslation,
                                       const std::filesystem::path& ALanguagesFile) {
    TStartupResult result;
    // Has to come before the loads of the options and the window settings, so that they can
    // already find what was taken over.
    result.TookOverEarlierData =
        settings::TakeOverEarlierProductData(AOptions.FileName().parent_path());
    result.OptionsRead = AOptions.Load();
    result.TranslationRead = ATranslation.LoadFromFile(ALanguagesFile);
    // Needs OptionsRead, so it must follow AOptions.Load(). The language is set even if the
    // translation file could not be read.
    ATranslation.SetLanguage(StartLanguage(AOptions, result.OptionsRead));
    result.SettingsRead = ASettings.Load();
    return result;
}

void RegisterProgramTexts(TTranslation& ATranslation) {
    for (StringView caption : rtl::files::FilePropertyCaptions())
        RegisterIfAny(ATranslation, caption);
    for (const auto type : rtl::EnumMembers<rtl::files::TCompareType>()) {
        RegisterIfAny(ATranslation, rtl::files::CompareTypeCaption(type));
        RegisterIfAny(ATranslation, rtl::files::LineFilterCompareTypeCaption(type));
    }
    for (const auto type : rtl::EnumMembers<actions::TOperationType>())
        RegisterIfAny(ATranslation, actions::OperationTypeInfo(type).Caption);
    for (const auto part : rtl::EnumMembers<actions::TOperationPartType>()) {
        RegisterIfAny(ATranslation, actions::PartTypeInfo(part).MenuEntry);
        RegisterIfAny(ATranslation, actions::PartTypeInfo(part).SubMenu);
    }
    RegisterMenu(ATranslation, actions::AddActionMenu());
    // A menu depends on both the operation and the side, so each pair is queried; a caption found
    // in several menus is passed on several times.
    for (const auto type : rtl::EnumMembers<actions::TOperationType>())
        for (const auto side : {actions::TFrameType::tftLeft, actions::TFrameType::tftRight})
            RegisterMenu(ATranslation, actions::PartTypeMenu(type, side));
    // The questions, verbs and part-type captions of the settings panel, and
    // the action list window's question.
    for (StringView text : actions::ActionDescriptionTexts())
        ATranslation.Register(text);
    ATranslation.Register(actions::kClearListQuestion);
    for (StringView group : rtl::strings::TEncodingGroups::GroupNames())
        RegisterIfAny(ATranslation, group);
    ATranslation.Register(u"ohne BOM"); // the UTF-8 entry without byte-order mark
    // These constants are not reached through the tables above, so a new message of this kind has
    // to be added to the list by hand.
    for (StringView text :
         {sources::read_errors::kPathTooLong, sources::read_errors::kInvalidCharacters,
          sources::read_errors::kUnsupportedFormat, sources::read_errors::kFolderNotFound,
          sources::read_errors::kFileNotFound, sources::read_errors::kUnknown,
          sources::read_errors::kDialogCaption, sources::read_errors::kDialogText,
          sources::check_texts::kInvalidCaption, sources::check_texts::kInvalidMessage,
          sources::check_texts::kConflictedMessage, settings::kOptionsSaveError})
        ATranslation.Register(text);
}

} // namespace morvane::app::data
