#pragma once
// What the main window decides and shows, without the window: its texts,
// the counters of the source list, the status bar, the batch switch, the
// meaning of the program's arguments and the question at closing.

#include "app/actions/ActionList.h"
#include "app/actions/ProcessingManager.h"
#include "app/jobs/ActionHandler.h"
#include "app/jobs/Messages.h"
#include "app/preview/Preview.h"
#include "app/shared/Translation.h"
#include "app/sources/Planner.h"
#include "app/sources/Sources.h"
#include "rtl/core/Enum.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace morvane::app::forms {

using rtl::strings::String;
using rtl::strings::StringView;
using settings::TTranslation;

// The main window's German texts (translated when shown).
inline constexpr StringView kProgramTitle = u"Morvane";
inline constexpr StringView kMenuFile = u"Datei";
inline constexpr StringView kMenuExtras = u"Extras";
inline constexpr StringView kMenuHelp = u"Hilfe";
/// The header's name (its tool bar).
inline constexpr StringView kHeader = u"Befehle";
inline constexpr StringView kFilesPage = u"Dateien";
inline constexpr StringView kActionsPage = u"Aktionen";
inline constexpr StringView kPreviewPage = u"Vorschau";
inline constexpr StringView kBatchMode = u"Stapelverarbeitung";
inline constexpr StringView kChanged = u"Geändert";
inline constexpr StringView kFiles = u"Dateien";
inline constexpr StringView kFiltered = u"Gefiltert";
inline constexpr StringView kUnknownCount = u"???";
inline constexpr StringView kCurrentProfile = u"Aktuelles Profil";
inline constexpr StringView kCancelOperation = u"Vorgang abbrechen";
inline constexpr StringView kCancelPreview = u"Vorschau abbrechen";
inline constexpr StringView kUnsavedChangesQuestion =
    u"Die letzten Änderungen an der Aktionsliste wurden noch nicht gespeichert! Möchten Sie diese "
    u"Änderungen jetzt speichern?";
/// The category of a profile opened from the command line or a file manager.
inline constexpr StringView kGeneralCategory = u"Allgemein";
/// The files page until the file list comes.
inline constexpr StringView kDropFilesHint =
    u"Ziehen Sie Dateien und Ordner auf das Fenster, um sie hinzuzufügen.";
/// Where the pages of the windows still to come will show.
inline constexpr StringView kPageNotYetAvailable =
    u"Diese Ansicht folgt in einer späteren Version.";
/// The help could not be shown; %s1 is the help file.
inline constexpr StringView kHelpNotShown = u"Die Hilfe \"%s1\" konnte nicht geöffnet werden.";

/// The counters of the source list: changed files (nothing while unknown),
/// files in the list and files the filter keeps out.
struct TFileCounters {
    std::optional<std::int32_t> Changed;
    std::int32_t Files = 0;
    std::int32_t Filtered = 0;
    bool operator==(const TFileCounters&) const = default;
};

/// "Geändert: C/N Dateien", with "???" for an unknown C.
String FileCounterText(const TFileCounters& ACounters, const TTranslation& ATranslation);
/// "Gefiltert: F".
String FilterCounterText(const TFileCounters& ACounters, const TTranslation& ATranslation);

/// The counters as they stand when the scheduler has just dispatched
/// ADispatched (empty: nothing): while a preview of the selected file or of
/// all files is computed the changed count is unknown; when the descriptions
/// are refreshed it is the source list's count if the full preview is on,
/// else unknown; otherwise it stays as APrevious had it. The file and
/// filter counts are always read anew.
TFileCounters CountersAfterDispatch(const TFileCounters& APrevious,
                                    const jobs::TActionStates& AStates,
                                    preview::TPreviewStateType APreviewState,
                                    const sources::TSources& ASources);

/// The counter panel shows in batch mode only.
bool CounterPanelVisible(actions::TProcessingMode AMode);

/// What the status bar shows: the preview's own status while a preview is
/// computed, else the current profile; and which cancel command it offers.
struct TStatusBarState {
    String ProfileName;
    /// The preview's status text (translated), empty while no preview runs.
    String PreviewText;
    /// The command that cancels the full preview (only while it is on).
    bool CanCancelPreview = false;
    /// "Vorgang abbrechen" while files are added.
    bool CanCancelAdding = false;
    /// The debug mode is on: the status bar says so.
    bool DebugMode = false;
    bool operator==(const TStatusBarState&) const = default;
};

/// The status bar now. APreview may be null (no preview controller).
TStatusBarState StatusBarOf(const jobs::TActionStates& AStates, StringView AProfileName,
                            const preview::TPreview* APreview, bool ADebugMode = false);
/// The status bar's text: the preview's, else "Aktuelles Profil: name";
/// in debug mode followed by " – Debug-Modus ist eingeschaltet".
String StatusBarText(const TStatusBarState& AState, const TTranslation& ATranslation);

/// The batch check box of the files page: checked is batch mode. Sets the
/// user's mode and announces the switch (2034).
void SwitchBatchMode(bool AChecked, actions::TProcessingManager& AProcessing,
                     jobs::TMessenger& AMessenger);

/// What the window does with the program's arguments once it shows.
struct TWindowStart {
    /// The one profile file given (opened in the category "Allgemein").
    std::optional<std::filesystem::path> Profile;
    /// The existing files and folders given, folders first, then files.
    std::vector<String> Paths;
    bool operator==(const TWindowStart&) const = default;
};

/// AOpensProfile: the arguments are one profile file. Otherwise every
/// argument that names an existing file or folder becomes a source, except
/// that a first argument ending with ".LxProfile" that is followed by others
/// is opened as the profile (a file manager passes a profile together with
/// the files to work on).
TWindowStart WindowStartOf(std::span<const String> AArguments, bool AOpensProfile);
/// Whether the path names a profile file by its extension (any case).
bool IsProfilePath(StringView APath);

/// Opens the pending profile, then books the pending paths as sources and
/// clears both. The result of the load (ldrOk without a profile).
actions::TLoadResult OpenPendingStart(TWindowStart& AStart, actions::TOpActionList& AActions,
                                      const actions::TProfileEnvironment& AEnvironment,
                                      sources::TPlanner& APlanner);

/// Whether closing asks to save the action list: it has unsaved changes and
/// actions, the option ConfirmClearActionList is on, and no command-line run
/// is going on.
bool AsksToSaveOnClose(const actions::TOpActionList& AActions, bool AConfirmClearActionList,
                       bool ACommandMode);

/// The scheduler stops, and the main loop keeps running in 50 ms steps
/// until no job is being dispatched any more.
void StopSchedulerAndWait(jobs::TActionHandler& AHandler, const jobs::TActionStates& AStates,
                          jobs::IMainLoop& ALoop);

/// Saves the current profile into the file it was read from or last saved
/// to; a new list or a sample under its name and category (user profile).
bool SaveCurrentProfile(actions::TOpActionList& AActions,
                        const actions::TProfileEnvironment& AEnvironment);

/// The program's help for ALanguage: the README shipped with the program,
/// <prefix>/share/doc/morvane/README.md beside <prefix>/bin (the build tree
/// holds the same layout). There is one README, in English, for both
/// languages today; a translated one would be chosen here.
std::filesystem::path HelpFilePath(const std::filesystem::path& AProgramFolder,
                                   rtl::TLanguageType ALanguage);
/// Opens the help file in the desktop's program for it (the browser or a
/// viewer), without waiting. The message to show when the file is missing
/// or nothing could be started; nothing when it was handed over.
std::optional<String> OpenHelp(const std::filesystem::path& AHelpFile,
                               const TTranslation& ATranslation);

} // namespace morvane::app::forms
