/*
 * Works out what a file list window shows and what its commands do, without touching a widget. Two
 * constant tables, read by enum position, supply captions, sort kinds and menu texts. A row number
 * is a position in the source list, and the row count passed in is capped by the list's size
 * because the two may differ. Check marks and code pages are written straight into the entries
 * before a message goes out, while clearing and removing are only booked with the planner.
 * TFileListState links these steps, carrying the shown path, the selected count and the row left
 * by a removal between calls.
 */
#include "app/forms/FileListForm.h"

#include "app/shared/Translation.h"
#include "rtl/files/MetaSize.h"
#include "rtl/strings/EncodingTypes.h"
#include "rtl/strings/Unicode.h"
#include "rtl/strings/Utils.h"

#include <algorithm>
#include <array>
#include <string>

namespace morvane::app::forms {

using rtl::files::TFileProperty;

namespace {

using enum TFileListColumn;

// clang-format off
constexpr std::array kColumns{
    TFileListColumnInfo{flcChecked, u"", std::nullopt},
    TFileListColumnInfo{flcPath, kFlColPath, TFileProperty::sokPath},
    TFileListColumnInfo{flcName, kFlColName, TFileProperty::sokName},
    TFileListColumnInfo{flcExtension, kFlColExtension, TFileProperty::sokExtension},
    TFileListColumnInfo{flcChanges, kFlColChanges, TFileProperty::sokData1},
    TFileListColumnInfo{flcChangedLines, kFlColChangedLines, TFileProperty::sokData2},
    TFileListColumnInfo{flcChangedChars, kFlColChangedChars, TFileProperty::sokData3},
    TFileListColumnInfo{flcEncoding, kFlColEncoding, TFileProperty::sokTextEncoding},
    TFileListColumnInfo{flcNewEncoding, kFlColNewEncoding, TFileProperty::sokNewTextEncoding},
    TFileListColumnInfo{flcModified, kFlColModified, TFileProperty::sokModificationDate},
    TFileListColumnInfo{flcCreated, kFlColCreated, TFileProperty::sokCreationDate},
    TFileListColumnInfo{flcSize, kFlColSize, TFileProperty::sokSize},
};

using enum TFileListCommand;
// Read by position, so each entry must stand where its enumerator stands in TFileListCommand; the
// same holds for kColumns. The caption of flcFileSearch already ends in dots, so its Ellipsis flag
// stays false, or the menu would show six of them.
constexpr std::array kCommands{
    TFileListCommandInfo{flcAddFiles, "cmdFlAddFiles", kFlAddFiles, "", true},
    TFileListCommandInfo{flcAddFolders, "cmdFlAddFolders", kFlAddFolders, "", true},
    TFileListCommandInfo{flcChangeEncoding, "cmdFlChangeEncoding", kFlEncodingLabel, "", false},
    TFileListCommandInfo{flcClearList, "cmdFlClearList", kFlClearList, "", false},
    TFileListCommandInfo{flcSelectAll, "cmdFlSelectAll", kFlSelectAll, "Ctrl+A", false},
    TFileListCommandInfo{flcInvertSelection, "cmdFlInvertSelection", kFlInvertSelection, "", false},
    TFileListCommandInfo{flcSelectedEntries, "menuFlSelectedEntries", kFlSelectedEntries, "", false},
    TFileListCommandInfo{flcActivateExclusive, "cmdFlActivateExclusive", kFlActivateExclusive, "", false},
    TFileListCommandInfo{flcActivate, "cmdFlActivate", kFlActivate, "", false},
    TFileListCommandInfo{flcDeactivate, "cmdFlDeactivate", kFlDeactivate, "", false},
    TFileListCommandInfo{flcRemove, "cmdFlRemove", kFlRemove, "Del", false},
    TFileListCommandInfo{flcShowInFileManager, "cmdFlShowInFileManager", kFlShowInFileManager, "", false},
    TFileListCommandInfo{flcOpen, "cmdFlOpen", kFlOpen, "", false},
    TFileListCommandInfo{flcSelectByState, "menuFlSelectByState", kFlSelectByState, "", false},
    TFileListCommandInfo{flcSelectChecked, "cmdFlSelectChecked", kFlSelectChecked, "", false},
    TFileListCommandInfo{flcSelectUnchecked, "cmdFlSelectUnchecked", kFlSelectUnchecked, "", false},
    TFileListCommandInfo{flcFilter, "cmdFlFilter", kFlFilter, "", true},
    TFileListCommandInfo{flcFileSearch, "cmdFlFileSearch", kFlFileSearch, "", false},
    TFileListCommandInfo{flcContextShowInFileManager, "cmdFlContextShowInFileManager", kFlShowInFileManager, "", false},
    TFileListCommandInfo{flcContextOpenWithEditor, "cmdFlContextOpenWithEditor", kFlOpenWithEditor, "", false},
};
// clang-format on

static_assert(kColumns.size() == rtl::EnumCount<TFileListColumn>());
// The array takes its length from its entries, so a new enumerator without an entry stops the
// build here instead of letting a lookup read past the end. Only the counts are compared; the
// order must be kept by hand.
static_assert(kCommands.size() == rtl::EnumCount<TFileListCommand>());

// The digits and a possible minus sign are all ASCII, so the conversion loses nothing. No
// thousands separators are added.
String Number(std::int64_t AValue) {
    return rtl::strings::FromAscii(std::to_string(AValue));
}

} // namespace

// The views point at constants that live as long as the program. A text can occur twice:
// kFlEncodingLabel is listed here and again as a command caption, and two commands share
// kFlShowInFileManager.
std::vector<StringView> FileListTexts() {
    std::vector<StringView> texts{kFlColChecked,    kFlListName, kFlToolBar, kFlAdd,
                                  kFlEncodingLabel, kFlVarious,  kFlList,
                                  kFlLines,         kFlChars,    kFlYes,     kFlNo,
                                  kFlNotAvailable};
    // The check mark column has an empty caption and is skipped; its spoken name, kFlColChecked,
    // is in the list above.
    for (const TFileListColumnInfo& column : kColumns)
        if (!column.Caption.empty())
            texts.push_back(column.Caption);
    for (const TFileListCommandInfo& command : kCommands)
        texts.push_back(command.Caption);
    return texts;
}

std::span<const TFileListColumnInfo> FileListColumns() {
    return kColumns;
}

// No range check: AColumn must be a real enumerator, and the enumerators must count up from zero
// in table order.
const TFileListColumnInfo& FileListColumnInfo(TFileListColumn AColumn) {
    return kColumns[static_cast<std::size_t>(AColumn)];
}

// An empty SortKind never equals a value, so the check mark column can't be the answer.
std::optional<TFileListColumn> ColumnSortedBy(TFileProperty AKind) {
    for (const TFileListColumnInfo& column : kColumns)
        if (column.SortKind == AKind)
            return column.Column;
    return std::nullopt;
}

String FileListCellText(const TSourceInfo& AEntry, TFileListColumn AColumn,
                        const TFileListRowContext& AContext) {
    const sources::TFileInfo& info = AEntry.FileInfo;
    switch (AColumn) {
    case flcChecked:
        return {};
    case flcPath:
        return info.GetPath();
    case flcName:
        return info.GetName();
    case flcExtension:
        return info.GetExtension();
    case flcChanges:
        return shared::TDiffInfo::ChangeStateText(AContext.Selected || AContext.FullPreviewActive,
                                                  AEntry.Changed);
    case flcChangedLines:
        // Unlike the change state above, the line and character figures are given the entry's
        // check mark, not the selection or the full preview.
        return AEntry.DiffInfo.ChangedLinesText(AEntry.Checked);
    case flcChangedChars:
        return AEntry.DiffInfo.ChangedCharsText(AEntry.Checked);
    case flcEncoding:
        return AEntry.GetData(TFileProperty::sokTextEncoding);
    case flcNewEncoding:
        return AEntry.GetData(TFileProperty::sokNewTextEncoding);
    case flcModified:
        return rtl::files::FileDateToText(info.LastModified);
    case flcCreated:
        return rtl::files::FileDateToText(info.Created);
    case flcSize:
        return FileSizeText(info.Size, settings::Translation().GetLanguage());
    }
    // Reached only by a value that is no enumerator. As the switch has no default, a compiler that
    // checks enum switches can report a column left out.
    return {};
}

String FileSizeText(std::int64_t ABytes, rtl::TLanguageType ALanguage) {
    using rtl::files::TSizeUnit;
    // A negative size also ends here and is printed in bytes with its minus sign.
    if (ABytes < rtl::files::SizeUnitFactor(TSizeUnit::suKiloByte))
        return Number(ABytes) + u" " + String(rtl::files::SizeUnitCaption(TSizeUnit::suByte));
    // Tenths of the unit, rounded half up, in integers; a size that rounds
    // to 1024 of a unit is shown in the next one ("1,0 MB", not "1024,0 KB").
    TSizeUnit unit = TSizeUnit::suKiloByte;
    std::int64_t tenths = 0;
    for (;;) {
        const std::int64_t factor = rtl::files::SizeUnitFactor(unit);
        // Whole units and remainder are scaled separately, because ABytes * 10 could overflow for
        // very large sizes. For 1536 bytes and a factor of 1024 this gives 1 * 10 + (5120 + 512) /
        // 1024 = 15, shown as 1,5.
        tenths = ABytes / factor * 10 + (ABytes % factor * 10 + factor / 2) / factor;
        // 10240 tenths are 1024.0 units. 1048575 bytes round to exactly that in KB, so the loop
        // goes on and gets 10 tenths of a MB. The last unit has no successor, so there the number
        // may grow beyond 1024.
        if (tenths < 10240 || unit == TSizeUnit::suPetaByte)
            break;
        // Relies on the size units being declared next to each other in ascending order.
        unit = static_cast<TSizeUnit>(static_cast<int>(unit) + 1);
    }
    const char16_t separator = ALanguage == rtl::TLanguageType::lngDe ? u',' : u'.';
    return Number(tenths / 10) + separator + Number(tenths % 10) + u" " +
           String(rtl::files::SizeUnitCaption(unit));
}

std::span<const TFileListCommandInfo> FileListCommands() {
    return kCommands;
}

const TFileListCommandInfo& FileListCommandInfo(TFileListCommand ACommand) {
    return kCommands[static_cast<std::size_t>(ACommand)];
}

String FileListMenuCaption(TFileListCommand ACommand) {
    const TFileListCommandInfo& info = FileListCommandInfo(ACommand);
    // Translation comes first because the German caption, in its own case, is what gets looked up;
    // an upper-case text would not be the same key.
    String caption = rtl::strings::UpperCase(settings::Tr(info.Caption));
    if (info.Ellipsis)
        caption += u"...";
    return caption;
}

bool IsFileListCommandEnabled(TFileListCommand ACommand, const TFileListCounts& ACounts) {
    const bool rows = ACounts.Rows > 0;
    // A selected count without rows is ignored, so an outdated count can't enable commands on an
    // empty list.
    const bool selected = rows && ACounts.Selected > 0;
    switch (ACommand) {
    case flcAddFiles:
    case flcAddFolders:
    case flcFilter:
    case flcFileSearch:
        return true;
    case flcClearList:
        // With no rows but 3 filtered entries, clearing is enabled while selecting all is not.
        return rows || ACounts.Filtered > 0;
    case flcSelectAll:
    case flcInvertSelection:
    case flcSelectByState:
    case flcSelectChecked:
    case flcSelectUnchecked:
        return rows;
    case flcChangeEncoding:
    case flcSelectedEntries:
    case flcActivateExclusive:
    case flcActivate:
    case flcDeactivate:
    case flcRemove:
    case flcShowInFileManager:
    case flcOpen:
    case flcContextShowInFileManager:
    case flcContextOpenWithEditor:
        return selected;
    }
    return false;
}

// Keeps the caption's own case, unlike the menu captions. With 3 entries filtered out the German
// text is "Filter...  (3)", with two spaces before the bracket.
String FilterButtonCaption(std::size_t AFilteredCount) {
    return settings::Tr(kFlFilter) + u"...  (" + Number(static_cast<std::int64_t>(AFilteredCount)) +
           u")";
}

std::vector<TRowRange> RowsWithCheckState(const TSourceInfoList& AList, std::size_t ARowCount,
                                          bool AChecked) {
    std::vector<TRowRange> ranges;
    const std::size_t count = std::min(ARowCount, AList.size());
    for (std::size_t row = 0; row < count; ++row) {
        if (AList[row]->Checked != AChecked)
            continue;
        // A row directly after the last run extends it, any other starts a new one. Matches in
        // rows 0, 1 and 3 give 0 to 1 and 3 to 3. The emptiness test must come first, since back()
        // needs an element.
        if (!ranges.empty() && ranges.back().Last + 1 == row)
            ranges.back().Last = row;
        else
            ranges.push_back({row, row});
    }
    return ranges;
}

// Keeps the order and any duplicates of ARows. The pointers are the list's own, so writing through
// them changes the listed entries.
std::vector<TSourceInfo*> EntriesOfRows(const TSourceInfoList& AList,
                                        std::span<const std::size_t> ARows) {
    std::vector<TSourceInfo*> entries;
    entries.reserve(ARows.size());
    for (const std::size_t row : ARows)
        if (row < AList.size())
            entries.push_back(AList[row]);
    return entries;
}

void ApplyActivation(const TSourceInfoList& AList, std::size_t ARowCount,
                     std::span<const std::size_t> ASelectedRows, TActivation AActivation,
                     jobs::TMessenger& AMessenger) {
    // Unchecking comes before the selected rows are checked; the other way round, it would wipe
    // their marks again. With no row selected, exclusive activation leaves every row in range
    // unchecked.
    if (AActivation == TActivation::actExclusive) {
        const std::size_t count = std::min(ARowCount, AList.size());
        for (std::size_t row = 0; row < count; ++row)
            AList[row]->Checked = false;
    }
    const bool checked = AActivation != TActivation::actDeactivate;
    for (TSourceInfo* entry : EntriesOfRows(AList, ASelectedRows))
        entry->Checked = checked;
    // Sent once after all entries are written, even when no row was selected.
    AMessenger.InformReceivers(jobs::msgActionListChanged);
}

void ToggleChecked(TSourceInfo& AEntry, bool ARowSelected, jobs::TMessenger& AMessenger) {
    // Toggled before the branches, because the second one tests the new state. A selected row
    // sends only the selection message, whichever way it was toggled.
    AEntry.Checked = !AEntry.Checked;
    if (ARowSelected)
        AMessenger.InformReceivers(jobs::msgFileSelectionChanged);
    else if (AEntry.Checked)
        AMessenger.InformReceivers(jobs::msgActionListChanged);
}

void ClearSourceList(sources::TPlanner& APlanner, jobs::TMessenger& AMessenger) {
    // Booked before the message, so a receiver that reacts at once already finds the clearing
    // planned.
    APlanner.BookClear();
    AMessenger.InformReceivers(jobs::msgActionListChanged);
}

TRemoval PlanRemoval(const TSourceInfoList& AList, std::size_t ARowCount,
                     std::span<const std::size_t> ASelectedRows) {
    TRemoval removal;
    std::vector<std::size_t> rows;
    rows.reserve(ASelectedRows.size());
    for (const std::size_t row : ASelectedRows)
        if (row < std::min(ARowCount, AList.size()))
            rows.push_back(row);
    // std::unique drops only neighbouring duplicates, hence the sort. Duplicates would falsify the
    // count: in a list of 3, the rows 1, 1, 1 would look like the whole list and clear it.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Must precede the comparison below, where an empty list with no selected rows would match as
    // 0 == 0 and plan a clearing.
    if (rows.empty())
        return removal;
    if (rows.size() == std::min(ARowCount, AList.size())) {
        removal.ClearAll = true;
        return removal;
    }
    removal.Paths.reserve(rows.size());
    // The plan holds paths rather than row numbers, which would shift once entries are gone.
    for (const std::size_t row : rows)
        removal.Paths.push_back(AList[row]->FileInfo.FullPath);
    // Gives the new index of the row after the last removed one. Removing 2, 3 and 5 yields 5 + 1
    // - 3 = 3, where old row 6 ends up. Distinct rows keep this from going below zero. If the last
    // row was removed, the index lies past the end and RowToSelectAfterFill caps it.
    removal.RowToSelect = rows.back() + 1 - rows.size();
    return removal;
}

// Only clearing sends a message here. RowToSelect is not used; it is meant for
// TFileListState::RemovalBooked.
void Remove(const TRemoval& ARemoval, sources::TPlanner& APlanner, jobs::TMessenger& AMessenger) {
    if (ARemoval.ClearAll)
        ClearSourceList(APlanner, AMessenger);
    else if (!ARemoval.Paths.empty())
        APlanner.BookRemoveItems(ARemoval.Paths);
}

String EncodingButtonCaption(std::span<TSourceInfo* const> AEntries, rtl::TLanguageType ALanguage) {
    // front() below needs at least one entry.
    if (AEntries.empty())
        return settings::Tr(kFlVarious);
    const std::uint32_t codePage = AEntries.front()->FileInfo.CodePage;
    for (const TSourceInfo* entry : AEntries)
        if (entry->FileInfo.CodePage != codePage)
            return settings::Tr(kFlVarious);
    return rtl::strings::EncodingInfoHelper().GetDisplayName(codePage, ALanguage);
}

void OverrideReadCodePage(std::span<TSourceInfo* const> AEntries, std::uint32_t ACodePage,
                          jobs::TMessenger& AMessenger) {
    // The entries are written through their pointers, so none may be null.
    for (TSourceInfo* entry : AEntries)
        sources::ChooseReadCodePage(entry->FileInfo, ACodePage);
    AMessenger.InformReceivers(jobs::msgActionListChanged);
}

bool SortByColumn(TFileListColumn AColumn, sources::TSortingSettings& ASorting,
                  jobs::TActionStates& AStates) {
    const std::optional<TFileProperty> kind = FileListColumnInfo(AColumn).SortKind;
    // Leaves before the sorting or the job states are touched.
    if (!kind)
        return false;
    ASorting.SelectColumn(*kind);
    AStates.FUpdateList.MarkAsPlanned();
    return true;
}

void TFileListState::Cleared() {
    // SelPath in the source list stays, so the next fill can still find the entry. The row left by
    // a removal stays too, as it is needed after the refill.
    FLastFullPath.clear();
}

std::optional<std::size_t> TFileListState::RowToSelectAfterFill(std::size_t ARowCount,
                                                                bool AHasSelection) {
    const std::optional<std::size_t> afterRemoval = FRowAfterRemoval;
    // Reset before the early returns, so the row serves one fill only, even if that fill has no
    // use for it.
    FRowAfterRemoval.reset();
    if (ARowCount == 0 || AHasSelection)
        return std::nullopt;
    if (const auto shown = RowOf(FSources.SelPath, ARowCount))
        return shown;
    // A path still in the list wins over this row. Row 9 with 9 rows left becomes 8; the
    // subtraction can't wrap because zero rows returned above.
    if (afterRemoval)
        return std::min(*afterRemoval, ARowCount - 1);
    return 0;
}

TIdleOutcome TFileListState::IdleUpdate(const TFileListSelection& ASelection,
                                        jobs::TMessenger& AMessenger) {
    TIdleOutcome outcome;
    // Without a selection this only proposes a row and keeps the remembered path, so the proposal
    // is repeated on later calls until a row is selected or the list is empty.
    if (ASelection.Selected == 0 || !ASelection.FirstSelected) {
        if (ASelection.Rows == 0)
            FLastFullPath.clear();
        else if (!FLastFullPath.empty())
            outcome.SelectRow = RowOf(FLastFullPath, ASelection.Rows);
    } else if (const TSourceInfo* first =
                   FSources.GetItemInfo(static_cast<std::int64_t>(*ASelection.FirstSelected));
               first && first->FileInfo.FullPath != FLastFullPath) {
        // Both paths are set before the message, so a receiver reading SelPath sees the new entry.
        // The remembered path also keeps the next call from announcing the same entry again.
        FLastFullPath = first->FileInfo.FullPath;
        FSources.SelPath = FLastFullPath;
        AMessenger.InformReceivers(jobs::msgFileSelectionChanged);
        outcome.SelectionChanged = true;
        outcome.RefreshEncoding = true;
    }
    // Checked in every case, also when the selection is lost: going from 3 selected rows to 0
    // refreshes the encoding caption.
    if (ASelection.Selected != FLastSelectedCount || ASelection.RowsChanged) {
        FLastSelectedCount = ASelection.Selected;
        outcome.RefreshEncoding = true;
    }
    return outcome;
}

std::optional<std::size_t> TFileListState::RowOf(StringView APath, std::size_t ARowCount) const {
    if (APath.empty())
        return std::nullopt;
    // The source list decides which entry matches the path; the loop below only finds its row by
    // comparing pointers. An entry at or beyond ARowCount counts as not found.
    const TSourceInfo* entry = FSources.FindInSourceList(APath);
    if (!entry)
        return std::nullopt;
    const TSourceInfoList& list = FSources.SourceList();
    const std::size_t count = std::min(ARowCount, list.size());
    for (std::size_t row = 0; row < count; ++row)
        if (list[row] == entry)
            return row;
    return std::nullopt;
}

} // namespace morvane::app::forms
