#pragma once
// Adding sources from the windows without the windows: the files chosen in
// the file dialog, the items dropped on the window, and the folder
// selection with its list of folders, its subfolder switch and its folder
// selection lists (".fsl").

#include "app/settings/Settings.h"
#include "app/sources/Planner.h"
#include "rtl/strings/Types.h"

#include <cstddef>
#include <filesystem>
#include <span>
#include <vector>

namespace morvane::app::forms {

using rtl::strings::String;
using rtl::strings::StringView;

// German captions (translated when shown).
inline constexpr StringView kChooseFilesTitle = u"Dateien auswählen";
inline constexpr StringView kAllFilesFilter = u"Alle Dateien";
inline constexpr StringView kFolderSelectionTitle = u"Ordnerauswahl";
inline constexpr StringView kFolderTreeCaption = u"Verfügbare Ordner:";
inline constexpr StringView kSelectedFoldersCaption = u"Ausgewählte Ordner:";
inline constexpr StringView kIncludeSubFolders = u"Unterordner einbeziehen";
inline constexpr StringView kAddFolder = u"Ordner übernehmen";
inline constexpr StringView kRemoveFolders = u"Entfernen";
inline constexpr StringView kLoadFolderList = u"Ordnerliste laden...";
inline constexpr StringView kSaveFolderList = u"Ordnerliste speichern...";
inline constexpr StringView kAddSelectedFolders = u"Ordner hinzufügen";
inline constexpr StringView kFolderListUnreadable =
    u"Die Ordnerauswahlliste \"%s1\" konnte nicht gelesen werden.";
inline constexpr StringView kFolderListUnwritable =
    u"Die Ordnerauswahlliste \"%s1\" konnte nicht gespeichert werden.";

/// Books items chosen in the file dialog or dropped on the window: folders
/// (given a trailing separator) first, then files; the window setting
/// LastPath becomes the folder of a single file, a single folder itself, or
/// the longest common beginning of several items. Nothing happens for no
/// items. The number of items booked.
std::size_t BookChosenItems(std::span<const String> AItems, settings::TSettings& ASettings,
                            sources::TPlanner& APlanner);

/// The folder the file dialog starts in: LastPath when it is an existing
/// folder, else empty (the dialog's own choice).
String ChooseFilesStartFolder(const settings::TSettings& ASettings);

/// A file dialog's filter in the form "Description (*.ext)" from the stored
/// form "Description (*.ext)|*.ext".
String DialogFilterText(StringView AStoredFilter);

/// APath with the extension ".fsl" appended unless it ends with it (letters
/// compared without regard to case).
std::filesystem::path WithFolderListExtension(const std::filesystem::path& APath);

/// The folders the folder selection will book, and its switch for subfolders.
class TFolderSelection {
public:
    /// Starts with the subfolder switch of the window settings and no folders.
    explicit TFolderSelection(bool AIncludeSubFolders = true)
        : FIncludeSubFolders(AIncludeSubFolders) {}

    const std::vector<String>& Folders() const { return FFolders; }
    bool IncludeSubFolders() const { return FIncludeSubFolders; }
    void SetIncludeSubFolders(bool AOn) { FIncludeSubFolders = AOn; }

    /// Appends a folder, taken without a trailing separator (the root stays
    /// "/"). False, and nothing added, for an empty path or one already in
    /// the list.
    bool Add(StringView AFolder);
    /// Removes the folders at these indexes; indexes outside the list are
    /// ignored.
    void Remove(std::span<const std::size_t> AIndexes);
    void Clear() { FFolders.clear(); }

    /// Appends the folders of a folder selection list (each once). False,
    /// and nothing added, when the list cannot be read.
    bool LoadList(const std::filesystem::path& AFile);
    /// Writes the folders as a folder selection list. False when it cannot
    /// be written.
    bool SaveList(const std::filesystem::path& AFile) const;

    /// "Entfernen" needs selected rows, saving and taking over need folders.
    static bool CanRemove(std::size_t ASelectedCount) { return ASelectedCount > 0; }
    bool CanSave() const { return !FFolders.empty(); }
    bool CanAccept() const { return !FFolders.empty(); }

    /// Taking the selection over: the switch becomes the window setting
    /// IncludeSubFolders, ALastShownFolder (the folder the tree showed)
    /// becomes LastFolderSelPath when not empty, and the folders are booked
    /// as dropped items are (BookChosenItems). The number of folders booked.
    std::size_t Accept(settings::TSettings& ASettings, sources::TPlanner& APlanner,
                       StringView ALastShownFolder) const;

private:
    std::vector<String> FFolders;
    bool FIncludeSubFolders;
};

/// The folder the folder selection's tree shows first: LastFolderSelPath,
/// else LastPath, when it is an existing folder; else empty.
String FolderSelectionStartFolder(const settings::TSettings& ASettings);

/// Every caption of these windows, for the translation table.
std::vector<StringView> AddSourcesTexts();

} // namespace morvane::app::forms
