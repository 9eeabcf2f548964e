#pragma once
// The options dialog without the dialog: its captions, the values it edits
// (a copy of the options) and what taking them over does.

#include "app/data/DataModule.h"
#include "app/settings/Options.h"

#include <cstdint>
#include <optional>

namespace morvane::app::forms {

using rtl::TLanguageType;
using rtl::strings::String;
using rtl::strings::StringView;

// The dialog's German captions (translated when shown).
inline constexpr StringView kOptionsTitle = u"Optionen";
inline constexpr StringView kOptLanguage = u"Sprache:";
inline constexpr StringView kOptCheckForUpdates =
    u"Beim Programmstart nach Aktualisierungen suchen";
inline constexpr StringView kOptLimitBackups = u"Anzahl der Sicherungen begrenzen auf";
inline constexpr StringView kOptMaxBackups = u"Maximale Anzahl der aufbewahrten Sicherungen:";
inline constexpr StringView kOptConfirmBackupDeletion = u"Automatische Löschung bestätigen";
inline constexpr StringView kOptConfirmClearActionList =
    u"Vor dem Leeren der Aktionsliste und vor dem Verwerfen von Änderungen nachfragen";
inline constexpr StringView kOptDefaultTextEditor = u"Standard-Text-Editor:";
inline constexpr StringView kOptExcludeFolders = u"Ordner (Namen/Pfade)";
inline constexpr StringView kOptExcludeFiles = u"Dateien (Namen/Endungen)";
inline constexpr StringView kOptAmbiguousEncoding = u"Verwende bei mehrdeutiger Kodierung:";
inline constexpr StringView kOptUtf8 = u"UTF-8";
inline constexpr StringView kOptAnsi = u"ANSI (System-Zeichensatz)";
inline constexpr StringView kOptStartWithTab = u"Starte mit Registerkarte:";
inline constexpr StringView kOptFilesTab = u"Dateien";
inline constexpr StringView kOptActionsTab = u"Aktionen";
inline constexpr StringView kOptSecondaryProfilePath =
    u"Mit anderen Anwendern geteiltes, gemeinsames Profilverzeichnis:";
inline constexpr StringView kOptActionInfoTextVisible = u"Aktionsbeschreibungen anzeigen";
inline constexpr StringView kOptActionInfoTextCaptionVisible =
    u"Überschrift der Aktionsbeschreibung anzeigen";
inline constexpr StringView kOptYorvEvaluatorPath = u"Pfad zu YORV Evaluator:";
inline constexpr StringView kOptMaxFileSize = u"Größte bearbeitete Datei:";
/// The unit after the largest file's size.
inline constexpr StringView kOptMegabytes = u"MB";
// The dialog's groups and buttons.
inline constexpr StringView kOptGroupGeneral = u"Allgemein";
inline constexpr StringView kOptGroupBackups = u"Sicherungen";
inline constexpr StringView kOptGroupExclusions = u"Ausschlüsse";
inline constexpr StringView kOptGroupPaths = u"Programme und Ordner";
inline constexpr StringView kOk = u"OK";
inline constexpr StringView kCancel = u"Abbrechen";

/// A language's name, as it calls itself (not translated).
StringView LanguageName(TLanguageType ALanguage);

/// What the dialog edits; the masks as plain lines.
struct TOptionsFormValues {
    TLanguageType Language = TLanguageType::lngDe;
    bool CheckForUpdates = false;
    bool LimitBackups = false;
    std::int32_t MaxBackups = 20;
    bool ConfirmBackupDeletion = true;
    bool ConfirmClearActionList = true;
    String DefaultTextEditor;
    bool ExcludeFolders = false;
    bool ExcludeFiles = false;
    String ExcludedFolderMasks;
    String ExcludedFileMasks;
    bool AnsiAsUtf8 = true;
    bool StartWithFilesTab = false;
    String SecondaryProfilePath;
    bool ActionInfoTextVisible = true;
    bool ActionInfoTextCaptionVisible = true;
    String YorvEvaluatorPath;
    std::int32_t MaxFileSizeMB = settings::kDefaultMaxFileSizeMB;
    bool operator==(const TOptionsFormValues&) const = default;
};

/// The smallest and largest number of kept backups the dialog accepts.
inline constexpr std::int32_t kMinBackups = 1;
inline constexpr std::int32_t kMaxBackups = 9999;

/// The options as the dialog shows them (the effective language).
TOptionsFormValues OptionsFormValuesOf(const settings::TOptions& AOptions);

struct TOptionsApplyResult {
    bool Saved = false;
    bool LanguageChanged = false;
    /// The error box to show (translated); nothing when saved.
    std::optional<String> Error;
};

/// Takes the dialog's values over: the options change (the chosen language
/// counts as chosen), the exclusion filter is rebuilt and the options are
/// saved; the translation switches to the language, and when it changed
/// the windows are told (2026). Then the loaded-or-saved notice (2070) and
/// the closing of the dialog (2058) go out, the sources read ambiguous files
/// as now chosen, and the source list is updated and checked anew. A save
/// that fails keeps the new options in effect and gives the error box.
TOptionsApplyResult ApplyOptionsForm(const TOptionsFormValues& AValues, data::TDataModule& AData);

} // namespace morvane::app::forms
