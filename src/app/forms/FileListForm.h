#pragma once
// What the file list window decides and shows, without the window: the
// columns with their texts and sort kinds, the commands with their enabling
// rules, the check marks, the selection commands, removing entries, the
// caption and the override of the reading code page, and the window's own
// state between the jobs that fill it (the entry shown, the row to select).

#include "app/jobs/Messages.h"
#include "app/sources/Planner.h"
#include "app/sources/Sorting.h"
#include "app/sources/Sources.h"
#include "rtl/core/Enum.h"
#include "rtl/core/LanguageType.h"
#include "rtl/strings/Types.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace morvane::app::forms {

using rtl::strings::String;
using rtl::strings::StringView;
using sources::TSourceInfo;
using sources::TSourceInfoList;

// The file list's German texts (translated when shown).
inline constexpr StringView kFlColPath = u"Pfad";
inline constexpr StringView kFlColName = u"Dateiname";
inline constexpr StringView kFlColExtension = u"Dateityp";
inline constexpr StringView kFlColChanges = u"Änderungen";
inline constexpr StringView kFlColChangedLines = u"Zeilenanzahl (Geändert)";
inline constexpr StringView kFlColChangedChars = u"Zeichenanzahl (Geändert)";
inline constexpr StringView kFlColEncoding = u"Kodierung (Original)";
inline constexpr StringView kFlColNewEncoding = u"Kodierung (Neu)";
inline constexpr StringView kFlColModified = u"Änderungsdatum";
inline constexpr StringView kFlColCreated = u"Erstelldatum";
inline constexpr StringView kFlColSize = u"Dateigröße (aktuell)";
/// The name of the check mark column for screen readers (it has no caption).
inline constexpr StringView kFlColChecked = u"Aktiviert";
inline constexpr StringView kFlListName = u"Dateiliste";
inline constexpr StringView kFlToolBar = u"Dateiliste – Befehle";
inline constexpr StringView kFlAdd = u"Hinzufügen";
inline constexpr StringView kFlAddFiles = u"Dateien";
inline constexpr StringView kFlAddFolders = u"Ordner";
inline constexpr StringView kFlEncodingLabel = u"Erkannte Kodierung ändern:";
inline constexpr StringView kFlVarious = u"Verschiedene";
inline constexpr StringView kFlList = u"Liste";
inline constexpr StringView kFlClearList = u"Liste leeren";
inline constexpr StringView kFlSelectAll = u"Alles auswählen";
inline constexpr StringView kFlInvertSelection = u"Auswahl umkehren";
inline constexpr StringView kFlSelectedEntries = u"Ausgewählte Einträge";
inline constexpr StringView kFlActivateExclusive = u"Exklusiv aktivieren";
inline constexpr StringView kFlActivate = u"Aktivieren";
inline constexpr StringView kFlDeactivate = u"Deaktivieren";
inline constexpr StringView kFlRemove = u"Entfernen";
inline constexpr StringView kFlShowInFileManager = u"Im Explorer zeigen";
inline constexpr StringView kFlOpen = u"Öffnen";
inline constexpr StringView kFlSelectByState = u"Auswahl nach Status";
inline constexpr StringView kFlSelectChecked = u"Aktivierte auswählen";
inline constexpr StringView kFlSelectUnchecked = u"Deaktivierte auswählen";
inline constexpr StringView kFlFilter = u"Filter";
inline constexpr StringView kFlFileSearch = u"In Dateien suchen...";
inline constexpr StringView kFlOpenWithEditor = u"Mit Standard-Text-Editor öffnen";
/// The words of the comparison figures the list shows.
inline constexpr StringView kFlLines = u"Zeilen";
inline constexpr StringView kFlChars = u"Zeichen";
inline constexpr StringView kFlYes = u"ja";
inline constexpr StringView kFlNo = u"nein";
inline constexpr StringView kFlNotAvailable = u"n.v.";

/// Every text of the window, for the translation table.
std::vector<StringView> FileListTexts();

// ---------------------------------------------------------------- columns

MORVANE_ENUM(TFileListColumn, flcChecked, flcPath, flcName, flcExtension, flcChanges,
             flcChangedLines, flcChangedChars, flcEncoding, flcNewEncoding, flcModified, flcCreated,
             flcSize)

struct TFileListColumnInfo {
    TFileListColumn Column;
    /// German; empty for the check mark column.
    StringView Caption;
    /// The property the column sorts by; none for the check mark column.
    std::optional<rtl::files::TFileProperty> SortKind;
};

/// The twelve columns in their order.
std::span<const TFileListColumnInfo> FileListColumns();
const TFileListColumnInfo& FileListColumnInfo(TFileListColumn AColumn);
/// The column that sorts by AKind, the one that carries the sort arrow;
/// none when no column sorts by it.
std::optional<TFileListColumn> ColumnSortedBy(rtl::files::TFileProperty AKind);

/// What decides the figures of a row besides its entry.
struct TFileListRowContext {
    bool Selected = false;
    /// The preview over all files is on.
    bool FullPreviewActive = false;
};

/// The text of a cell, translated now: folder, name, extension, the change
/// state ("n.v." for an entry neither selected nor covered by the full
/// preview, else "ja" or "nein"), the growth of the line and character
/// counts, the display names of the reading and output code pages, the
/// dates and the size with its unit. Empty for the check mark column.
String FileListCellText(const TSourceInfo& AEntry, TFileListColumn AColumn,
                        const TFileListRowContext& AContext);

/// A size with its unit: bytes below 1 KB ("512 B"), else in the largest
/// binary unit it reaches with one decimal ("1,5 KB"; "1.5 KB" in English).
String FileSizeText(std::int64_t ABytes, rtl::TLanguageType ALanguage);

/// Rows of changed entries are drawn on the light green background.
inline bool IsChangedRow(const TSourceInfo& AEntry) {
    return AEntry.Changed;
}

// ---------------------------------------------------------------- commands

/// Every command of the window, the two submenus of "Liste" among them.
MORVANE_ENUM(TFileListCommand, flcAddFiles, flcAddFolders, flcChangeEncoding, flcClearList,
             flcSelectAll, flcInvertSelection, flcSelectedEntries, flcActivateExclusive,
             flcActivate, flcDeactivate, flcRemove, flcShowInFileManager, flcOpen, flcSelectByState,
             flcSelectChecked, flcSelectUnchecked, flcFilter, flcFileSearch,
             flcContextShowInFileManager, flcContextOpenWithEditor)

struct TFileListCommandInfo {
    TFileListCommand Id;
    /// The stable object name of its QAction.
    std::string_view ObjectName;
    /// German; translated when shown.
    StringView Caption;
    /// In Qt's portable key-sequence text; empty for none.
    std::string_view Shortcut;
    /// Shown in upper case followed by "..." ("DATEIEN...").
    bool Ellipsis = false;
};

std::span<const TFileListCommandInfo> FileListCommands();
const TFileListCommandInfo& FileListCommandInfo(TFileListCommand ACommand);

/// The menu caption of a command: translated, in upper case (every menu
/// caption of this window), with "..." after those that open a window.
String FileListMenuCaption(TFileListCommand ACommand);

/// What the enabling rules look at.
struct TFileListCounts {
    std::size_t Rows = 0;     ///< rows of the list
    std::size_t Filtered = 0; ///< entries the filter keeps out
    std::size_t Selected = 0; ///< selected rows
};

/// Every entry of "Liste" is disabled while the list is empty, "Liste
/// leeren" enabled also while the filter keeps entries out; the commands on
/// the selected entries, the context menu and the encoding override need a
/// selection; adding, the filter and the file search are always enabled.
bool IsFileListCommandEnabled(TFileListCommand ACommand, const TFileListCounts& ACounts);

/// "Filter" + "...  (" + the number of entries filtered out + ")".
String FilterButtonCaption(std::size_t AFilteredCount);

// ------------------------------------------------------- rows and entries

/// A run of rows, AFirst to ALast inclusive.
struct TRowRange {
    std::size_t First = 0;
    std::size_t Last = 0;
    bool operator==(const TRowRange&) const = default;
};

/// The rows (of the first ARowCount of AList) whose entries are checked
/// (unchecked), as runs in ascending order.
std::vector<TRowRange> RowsWithCheckState(const TSourceInfoList& AList, std::size_t ARowCount,
                                          bool AChecked);

/// The entries of the given rows; rows outside the list are left out.
std::vector<TSourceInfo*> EntriesOfRows(const TSourceInfoList& AList,
                                        std::span<const std::size_t> ARows);

MORVANE_ENUM(TActivation, actExclusive, actActivate, actDeactivate)

/// "Exklusiv aktivieren" (the selected rows checked, all others of the
/// first ARowCount unchecked), "Aktivieren", "Deaktivieren"; then 2034.
void ApplyActivation(const TSourceInfoList& AList, std::size_t ARowCount,
                     std::span<const std::size_t> ASelectedRows, TActivation AActivation,
                     jobs::TMessenger& AMessenger);

/// A click on a row's check mark: toggles Checked; a selected row announces
/// 2040 (its preview is computed anew), another row 2034 when it is now
/// checked and nothing when it is now unchecked.
void ToggleChecked(TSourceInfo& AEntry, bool ARowSelected, jobs::TMessenger& AMessenger);

/// "Liste leeren": plans ClearList and announces 2034.
void ClearSourceList(sources::TPlanner& APlanner, jobs::TMessenger& AMessenger);

/// Removing the selected rows: when every row is selected the list is
/// cleared as by "Liste leeren"; otherwise the full paths of the selected
/// entries are booked for removal.
struct TRemoval {
    bool ClearAll = false;
    std::vector<String> Paths;
    /// The row to select once the list is filled again: the last removed
    /// row's index plus 1 minus the number of removed rows.
    std::size_t RowToSelect = 0;
};
/// ASelectedRows in any order; nothing to do (no rows) gives an empty plan.
TRemoval PlanRemoval(const TSourceInfoList& AList, std::size_t ARowCount,
                     std::span<const std::size_t> ASelectedRows);
/// Carries out the plan.
void Remove(const TRemoval& ARemoval, sources::TPlanner& APlanner, jobs::TMessenger& AMessenger);

// ------------------------------------------------------------- encodings

/// The caption of the encoding override: the display name of the reading
/// code page the given entries share, else (different ones, or none)
/// "Verschiedene".
String EncodingButtonCaption(std::span<TSourceInfo* const> AEntries, rtl::TLanguageType ALanguage);

/// The user reads the entries in ACodePage from now on (and they are written
/// back in it unless an action changes the encoding); then 2034.
void OverrideReadCodePage(std::span<TSourceInfo* const> AEntries, std::uint32_t ACodePage,
                          jobs::TMessenger& AMessenger);

// ---------------------------------------------------------------- sorting

/// A click on the header of AColumn: a sortable column becomes the sort
/// order (the column already sorted flips its direction) and UpdateList is
/// planned; false (nothing changed) for the check mark column.
bool SortByColumn(TFileListColumn AColumn, sources::TSortingSettings& ASorting,
                  jobs::TActionStates& AStates);

// ----------------------------------------------------------- window state

/// The selection as the idle update sees it.
struct TFileListSelection {
    std::size_t Rows = 0;     ///< rows of the list
    std::size_t Selected = 0; ///< selected rows
    /// The lowest selected row, when there is one.
    std::optional<std::size_t> FirstSelected;
    /// Other rows are selected than at the last idle update (as many of
    /// them, with the same first one, may still read in another code page).
    bool RowsChanged = false;
};

/// What the idle update asks of the window.
struct TIdleOutcome {
    /// Select this row (there was no selection).
    std::optional<std::size_t> SelectRow;
    /// The entry shown changed: 2040 was sent.
    bool SelectionChanged = false;
    /// The encoding caption must be read anew.
    bool RefreshEncoding = false;
};

/// The window's memory between its jobs: the full path of the entry whose
/// preview is shown, the number of rows selected last time, the row to
/// select after a removal.
class TFileListState {
public:
    /// ASources must outlive the state.
    explicit TFileListState(sources::TSources& ASources) : FSources(ASources) {}

    /// ClearFileLv: the rows are gone; the entry shown is forgotten.
    void Cleared();
    /// FillFileLv with ARowCount rows: when there are rows and none is
    /// selected, the row to select: the entry shown before (the source
    /// list's selected path), else the row a removal left to select, else 0.
    std::optional<std::size_t> RowToSelectAfterFill(std::size_t ARowCount, bool AHasSelection);
    /// The idle update: without a selection, the entry shown is forgotten
    /// when the list is empty, else its row is to be selected again; with a
    /// selection whose first entry is not the one shown, that entry becomes
    /// the one shown and the source list's selected path, and 2040 is sent.
    /// The encoding caption is refreshed then and whenever the selected
    /// rows changed.
    TIdleOutcome IdleUpdate(const TFileListSelection& ASelection, jobs::TMessenger& AMessenger);
    /// A removal was booked; see TRemoval::RowToSelect.
    void RemovalBooked(std::size_t ARowToSelect) { FRowAfterRemoval = ARowToSelect; }

    /// The full path of the entry whose preview is shown; empty for none.
    const String& LastFullPath() const { return FLastFullPath; }

private:
    /// The row of SourceList (below ARowCount) whose entry has APath.
    std::optional<std::size_t> RowOf(StringView APath, std::size_t ARowCount) const;

    sources::TSources& FSources;
    String FLastFullPath;
    std::size_t FLastSelectedCount = 0;
    std::optional<std::size_t> FRowAfterRemoval;
};

} // namespace morvane::app::forms
