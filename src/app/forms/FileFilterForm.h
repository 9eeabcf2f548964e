#pragma once
// The file filter window without the window: the editor of the profile's
// file-property filter items (property, comparison, value, unit), what it
// offers and accepts, the captions of its items, the columns of the list of
// filtered-out files, and what closing it changes.

#include "app/data/DataModule.h"
#include "app/jobs/ActionHandler.h"
#include "app/sources/SourceInfo.h"
#include "rtl/files/FilePropertiesFilter.h"
#include "rtl/strings/Types.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace morvane::app::forms {

using rtl::files::TCompareType;
using rtl::files::TFileProperty;
using rtl::files::TFilterItem;
using rtl::files::TFilterItemList;
using rtl::files::TSizeUnit;
using rtl::strings::String;
using rtl::strings::StringView;

// German captions (translated when shown).
inline constexpr StringView kFileFilterTitle = u"Dateifilter";
inline constexpr StringView kFilterEnabled = u"Dateifilter anwenden";
inline constexpr StringView kFilterItemsCaption = u"Filterbedingungen:";
inline constexpr StringView kFilteredFilesCaption = u"Herausgefilterte Dateien:";
inline constexpr StringView kAddFilterItem = u"Neue Bedingung";
inline constexpr StringView kRemoveFilterItem = u"Bedingung entfernen";
inline constexpr StringView kFilterProperty = u"Eigenschaft:";
inline constexpr StringView kFilterComparison = u"Vergleich:";
inline constexpr StringView kFilterValue = u"Wert:";
inline constexpr StringView kFilterUnit = u"Einheit:";
inline constexpr StringView kFilterIgnoreCase = u"Groß-/Kleinschreibung nicht unterscheiden";
inline constexpr StringView kFilterWholeWords = u"Nur ganze Wörter";
inline constexpr StringView kFilterAlternativesHint =
    u"Mehrere Werte durch \"|\" trennen; einer genügt.";
inline constexpr StringView kFilterNoItems = u"Keine Bedingungen: alle Dateien passieren.";
inline constexpr StringView kInvalidInteger = u"Bitte eine ganze Zahl eingeben.";
inline constexpr StringView kInvalidDate = u"Bitte ein gültiges Datum mit Uhrzeit wählen.";
inline constexpr StringView kEmptyValue = u"Ohne Wert passiert jede Datei diese Bedingung.";
inline constexpr StringView kCloseFilter = u"Schließen";

/// Which control edits the value of an item.
MORVANE_ENUM(TFilterValueEditor, fveNone, fveText, fveNumber, fveSize, fveDate)

/// The properties the filter offers, in their order.
std::span<const TFileProperty> FilterProperties();
/// The comparisons offered for a property, in ordinal order.
std::vector<TCompareType> FilterCompareTypes(TFileProperty AProperty);
/// The control for the item's value: none for properties without a
/// comparable value and for "Ist leer"/"Ist nicht leer"; a text field for
/// text comparisons and patterns (also on numbers and dates, which they test
/// as text); a number field for integers, a number with a unit for sizes, a
/// date and time for dates.
TFilterValueEditor ValueEditorOf(const TFilterItem& AItem);
/// Whether the options "ignore case" and "whole words" mean anything for the
/// comparison (contains, starts with, ends with and their negations).
bool UsesTextOptions(TCompareType AType);

/// A date and time as the filter stores it, field by field.
struct TFilterDate {
    int Year = 0, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;
    bool operator==(const TFilterDate&) const = default;
};
/// "yyyymmddThhnnss".
String FilterDateText(const TFilterDate& ADate);
/// The fields of a stored date; nothing when it does not read as one.
std::optional<TFilterDate> FilterDateOf(StringView AText);

/// What is wrong with the item's value, as a German message; nothing when
/// it is fine. An empty value of a text comparison is no error but a hint
/// (see ValueHint).
std::optional<StringView> ValueError(const TFilterItem& AItem);
/// A hint beside the value: the "|" rule for text comparisons, the note that
/// an empty value lets every file pass.
std::optional<StringView> ValueHint(const TFilterItem& AItem);

/// The line that names an item in the list, translated: property,
/// comparison and value, e.g. "Dateityp – Endet mit – txt|log",
/// "Dateigröße – Ist größer als – 1 KB", dates as "yyyy-mm-dd hh:nn:ss".
String FilterItemCaption(const TFilterItem& AItem);

/// The editor's copy of the profile's filter; Apply writes it back when it
/// differs from what was loaded.
class TFileFilterEditor {
public:
    /// Copies the profile's filter (under its lock); not changed afterwards.
    void Load(const rtl::files::TProfileFilter& AFilter);

    const TFilterItemList& Items() const { return FItems; }
    bool Enabled() const { return FEnabled; }
    /// The items or the switch differ from what was loaded or applied last.
    bool Changed() const;

    void SetEnabled(bool AOn);
    /// Appends an item: the first offered property with its first
    /// comparison, active. Its index.
    std::size_t AddItem();
    /// Removes the item; an index outside the list is ignored.
    void RemoveItem(std::size_t AIndex);

    /// Another property: the comparison stays when it is offered for the
    /// new property, else the first offered one; the value is emptied when
    /// its control changes.
    void SetProperty(std::size_t AIndex, TFileProperty AProperty);
    /// Another comparison; the value is emptied when its control changes.
    void SetCompareType(std::size_t AIndex, TCompareType AType);
    void SetText(std::size_t AIndex, StringView AText);
    void SetSizeUnit(std::size_t AIndex, TSizeUnit AUnit);
    void SetActive(std::size_t AIndex, bool AOn);
    void SetIgnoreCase(std::size_t AIndex, bool AOn);
    void SetWholeWordsOnly(std::size_t AIndex, bool AOn);

    /// Whether every item's value is acceptable (ValueError gives nothing).
    bool IsValid() const;

    /// Closing the window: when something changed, the filter takes the
    /// items and the switch over (under its lock), the list update and the
    /// parameter check are planned, and the editor is unchanged again. True
    /// when the filter was changed.
    bool Apply(rtl::files::TProfileFilter& AFilter, jobs::TActionStates& AStates);

private:
    TFilterItem* At(std::size_t AIndex);

    TFilterItemList FItems;
    bool FEnabled = false;
    /// What the profile's filter holds, as far as the editor knows.
    TFilterItemList FLoadedItems;
    bool FLoadedEnabled = false;
};

/// Closing the window: the editor's changes go into the profile's filter
/// (TFileFilterEditor::Apply), and a changed filter is an unsaved change of
/// the profile it belongs to. True when the filter changed.
bool CloseFileFilter(TFileFilterEditor& AEditor, data::TDataModule& AData);

/// The columns of the list of filtered-out files, in order: name, path,
/// size, modification date. Their German captions.
std::span<const TFileProperty> FilteredFileColumns();
/// The text of a cell: the entry's property value (sizes with their unit).
String FilteredFileCell(const sources::TSourceInfo& AEntry, TFileProperty AColumn);

/// Every caption of the window, for the translation table.
std::vector<StringView> FileFilterTexts();

} // namespace morvane::app::forms
