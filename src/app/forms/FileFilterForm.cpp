/*
 * Edits a private copy of the profile's file filter and writes it back only when it differs. Load
 * takes the copy and a second one as the baseline, the setters change the first, and Apply
 * compares the two, stores the result and renews the baseline. ValueEditorOf is the hub: it
 * derives the control from property and comparison, and the error, hint, caption and emptying of
 * values all follow from its answer. The filter's lock is held while Load and Apply copy, not
 * while the user edits. The rest formats dates, sizes and cells for display.
 */
#include "app/forms/FileFilterForm.h"

#include "app/shared/Translation.h"
#include "rtl/files/FilterUtils.h"
#include "rtl/files/MetaSize.h"
#include "rtl/strings/DateTimeText.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <string>

namespace morvane::app::forms {

namespace {

using enum TCompareType;

constexpr std::array kFilteredColumns{TFileProperty::sokName, TFileProperty::sokPath,
                                      TFileProperty::sokSize, TFileProperty::sokModificationDate};

// AWidth is a minimum: 7 in width 2 gives "07", while a longer number is not cut.
String Digits(int AValue, std::size_t AWidth) {
    std::string text = std::to_string(AValue);
    if (text.size() < AWidth)
        text.insert(0, AWidth - text.size(), '0');
    return String(text.begin(), text.end());
}

// Does not check the length: the caller must make sure that AFrom + ACount lies within the text.
// Signs and blanks are refused like any other character that is not a digit.
std::optional<int> DigitsAt(StringView AText, std::size_t AFrom, std::size_t ACount) {
    int value = 0;
    for (std::size_t i = AFrom; i < AFrom + ACount; ++i) {
        if (AText[i] < u'0' || AText[i] > u'9')
            return std::nullopt;
        value = value * 10 + (AText[i] - u'0');
    }
    return value;
}

String SizeText(std::int64_t ABytes) {
    using rtl::files::TSizeUnit;
    TSizeUnit unit = TSizeUnit::suByte;
    // The last unit whose factor the size reaches wins, which relies on the units being declared
    // from small to large. A size of 0 reaches none and stays in bytes.
    for (const TSizeUnit candidate : rtl::EnumMembers<TSizeUnit>())
        if (ABytes >= rtl::files::SizeUnitFactor(candidate))
            unit = candidate;
    const std::int64_t factor = rtl::files::SizeUnitFactor(unit);
    std::string number = std::to_string(ABytes / factor);
    if (factor > 1) {
        // One decimal, cut (never rounded up to a unit the size has not reached).
        const std::int64_t tenth = (ABytes % factor) * 10 / factor;
        number += "," + std::to_string(tenth);
    }
    String text(number.begin(), number.end());
    text += u' ';
    text += rtl::files::SizeUnitCaption(unit);
    return text;
}

} // namespace

std::span<const TFileProperty> FilterProperties() {
    return rtl::files::FilePropertyGroups().GeneralList;
}

std::vector<TCompareType> FilterCompareTypes(TFileProperty AProperty) {
    const rtl::files::TCompareTypes offered = rtl::files::OfferedCompareTypes(AProperty);
    std::vector<TCompareType> types;
    // Walks the enum rather than the set, which gives the ordinal order.
    for (const TCompareType type : rtl::EnumMembers<TCompareType>())
        if (offered.Contains(type))
            types.push_back(type);
    return types;
}

TFilterValueEditor ValueEditorOf(const TFilterItem& AItem) {
    using rtl::files::TFileValueKind;
    const TFileValueKind kind = rtl::files::GetValueKind(AItem.FileProperty);
    // These cases need no value at all, so they are settled before the kind of the property is
    // looked at.
    if (kind == TFileValueKind::fvkNone || rtl::files::IsFlagProperty(AItem.FileProperty) ||
        AItem.CompareType == cmpUnknown || AItem.CompareType == cmpIsEmpty ||
        AItem.CompareType == cmpIsNotEmpty)
        return TFilterValueEditor::fveNone;
    // From here on only order comparisons remain. The others are edited as text even on a number,
    // size or date, which is why the kind alone cannot choose the control.
    if (!rtl::files::IsOrderCompareType(AItem.CompareType))
        return TFilterValueEditor::fveText;
    switch (kind) {
    case TFileValueKind::fvkInteger:
        return TFilterValueEditor::fveNumber;
    case TFileValueKind::fvkSize:
        return TFilterValueEditor::fveSize;
    case TFileValueKind::fvkDate:
        return TFilterValueEditor::fveDate;
    case TFileValueKind::fvkText:
    case TFileValueKind::fvkNone:
        break;
    }
    return TFilterValueEditor::fveText;
}

bool UsesTextOptions(TCompareType AType) {
    // Equality and inequality count as text comparisons too, but the two options do not apply to
    // them.
    return rtl::files::IsTextCompareType(AType) && AType != cmpIsEqualToStr &&
           AType != cmpIsUnequalToStr;
}

String FilterDateText(const TFilterDate& ADate) {
    // The fixed widths matter, because FilterDateOf reads the fields back by position. 5 March
    // 2024, 07:08:09 becomes "20240305T070809".
    return Digits(ADate.Year, 4) + Digits(ADate.Month, 2) + Digits(ADate.Day, 2) + u"T" +
           Digits(ADate.Hour, 2) + Digits(ADate.Minute, 2) + Digits(ADate.Second, 2);
}

std::optional<TFilterDate> FilterDateOf(StringView AText) {
    // The same reading as the filter's: a value it rejects is no date here.
    if (!rtl::strings::DateTimeFromText(AText))
        return std::nullopt;
    // Position 8 holds the "T" and is skipped. In "20240305T070809" the hour is read at 9, the
    // minute at 11 and the second at 13.
    const auto year = DigitsAt(AText, 0, 4), month = DigitsAt(AText, 4, 2),
               day = DigitsAt(AText, 6, 2), hour = DigitsAt(AText, 9, 2),
               minute = DigitsAt(AText, 11, 2), second = DigitsAt(AText, 13, 2);
    if (!year || !month || !day || !hour || !minute || !second)
        return std::nullopt;
    return TFilterDate{*year, *month, *day, *hour, *minute, *second};
}

std::optional<StringView> ValueError(const TFilterItem& AItem) {
    // Judged by the control, not by the property: a text comparison on a number property may hold
    // any text without an error.
    switch (ValueEditorOf(AItem)) {
    case TFilterValueEditor::fveNumber:
        if (!rtl::files::ReadInt32(AItem.Text))
            return kInvalidInteger;
        break;
    case TFilterValueEditor::fveSize:
        if (!rtl::files::ReadInt64(AItem.Text))
            return kInvalidInteger;
        break;
    case TFilterValueEditor::fveDate:
        if (!FilterDateOf(AItem.Text))
            return kInvalidDate;
        break;
    case TFilterValueEditor::fveNone:
    case TFilterValueEditor::fveText:
        break;
    }
    return std::nullopt;
}

std::optional<StringView> ValueHint(const TFilterItem& AItem) {
    if (ValueEditorOf(AItem) != TFilterValueEditor::fveText)
        return std::nullopt;
    // Asks for the alternatives rather than for an empty text, so the note follows the same
    // splitting at "|" as the filter's own helper. It takes precedence over the general hint.
    if (rtl::files::IsTextCompareType(AItem.CompareType) &&
        rtl::files::SplitAlternatives(AItem.Text).empty())
        return kEmptyValue;
    if (rtl::files::IsTextCompareType(AItem.CompareType))
        return kFilterAlternativesHint;
    return std::nullopt;
}

String FilterItemCaption(const TFilterItem& AItem) {
    constexpr StringView kSeparator = u" – ";
    String caption = settings::Tr(rtl::files::FilePropertyCaption(AItem.FileProperty));
    // An item without a known comparison shows its property alone, since ValueEditorOf gives
    // fveNone for it as well.
    if (AItem.CompareType != cmpUnknown) {
        caption += kSeparator;
        caption += settings::Tr(rtl::files::CompareTypeCaption(AItem.CompareType));
    }
    switch (ValueEditorOf(AItem)) {
    case TFilterValueEditor::fveNone:
        break;
    case TFilterValueEditor::fveText:
    case TFilterValueEditor::fveNumber:
        caption += kSeparator;
        caption += AItem.Text;
        break;
    case TFilterValueEditor::fveSize:
        caption += kSeparator;
        caption += AItem.Text;
        caption += u' ';
        caption += rtl::files::SizeUnitCaption(AItem.SizeUnit);
        break;
    case TFilterValueEditor::fveDate:
        caption += kSeparator;
        // A stored value that does not read as a date is shown as it is, so the user can still see
        // what the item holds.
        if (const auto date = FilterDateOf(AItem.Text))
            caption += Digits(date->Year, 4) + u"-" + Digits(date->Month, 2) + u"-" +
                       Digits(date->Day, 2) + u" " + Digits(date->Hour, 2) + u":" +
                       Digits(date->Minute, 2) + u":" + Digits(date->Second, 2);
        else
            caption += AItem.Text;
        break;
    }
    return caption;
}

// ---------------------------------------------------------------------------
// TFileFilterEditor

void TFileFilterEditor::Load(const rtl::files::TProfileFilter& AFilter) {
    // One lock spans the items and the switch, so both belong to the same state of the filter.
    const std::lock_guard lock(AFilter.Lock);
    FItems.Assign(AFilter);
    FEnabled = AFilter.Enabled;
    // The baseline for Changed. It is copied from FItems, so the editor starts out unchanged.
    FLoadedItems.Assign(FItems);
    FLoadedEnabled = FEnabled;
}

namespace {

// Compares the fields one by one. A field added to TFilterItem has to be added here too, otherwise
// Changed overlooks an edit to it and Apply drops that edit.
bool SameItem(const TFilterItem& A, const TFilterItem& B) {
    return A.FileProperty == B.FileProperty && A.CompareType == B.CompareType &&
           A.SizeUnit == B.SizeUnit && A.Text == B.Text && A.CharType == B.CharType &&
           A.WholeWordsOnly == B.WholeWordsOnly && A.IgnoreCase == B.IgnoreCase &&
           A.Active == B.Active;
}

} // namespace

bool TFileFilterEditor::Changed() const {
    // Compares contents, not edits: a value changed and then set back counts as unchanged. Lists
    // of different length are unequal, and so are the same items in another order.
    return FEnabled != FLoadedEnabled ||
           !std::equal(FItems.begin(), FItems.end(), FLoadedItems.begin(), FLoadedItems.end(),
                       SameItem);
}

void TFileFilterEditor::SetEnabled(bool AOn) {
    FEnabled = AOn;
}

std::size_t TFileFilterEditor::AddItem() {
    TFilterItem item;
    // Both calls to front need a list that is not empty: there must be an offered property, and
    // the first one must have a comparison. The remaining fields keep the defaults of TFilterItem.
    item.FileProperty = FilterProperties().front();
    item.CompareType = FilterCompareTypes(item.FileProperty).front();
    FItems.push_back(item);
    return FItems.size() - 1;
}

void TFileFilterEditor::RemoveItem(std::size_t AIndex) {
    if (AIndex >= FItems.size())
        return;
    FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(AIndex));
}

// Null for an index outside the list, which turns the setters into no-ops. The pointer is for
// immediate use; do not keep it across AddItem, RemoveItem or Load.
TFilterItem* TFileFilterEditor::At(std::size_t AIndex) {
    return AIndex < FItems.size() ? &FItems[AIndex] : nullptr;
}

void TFileFilterEditor::SetProperty(std::size_t AIndex, TFileProperty AProperty) {
    TFilterItem* item = At(AIndex);
    if (!item || item->FileProperty == AProperty)
        return;
    // Must be asked before the item changes, since the answer depends on both the property and the
    // comparison.
    const TFilterValueEditor before = ValueEditorOf(*item);
    item->FileProperty = AProperty;
    const std::vector<TCompareType> offered = FilterCompareTypes(AProperty);
    // Runs before the control is compared again, because a replaced comparison can change the
    // control as well.
    if (std::find(offered.begin(), offered.end(), item->CompareType) == offered.end())
        item->CompareType = offered.empty() ? cmpUnknown : offered.front();
    // Text typed for one control may mean nothing in another. Going from a size to a date under an
    // order comparison empties it; between two properties that both use a text field it stays.
    if (ValueEditorOf(*item) != before)
        item->Text.clear();
}

void TFileFilterEditor::SetCompareType(std::size_t AIndex, TCompareType AType) {
    TFilterItem* item = At(AIndex);
    if (!item || item->CompareType == AType)
        return;
    const TFilterValueEditor before = ValueEditorOf(*item);
    item->CompareType = AType;
    // On a size, switching between two order comparisons keeps the number, while switching to a
    // text comparison empties it.
    if (ValueEditorOf(*item) != before)
        item->Text.clear();
}

// Stores the text unchecked, so that half-typed values can be held; ValueError and IsValid judge
// them later.
void TFileFilterEditor::SetText(std::size_t AIndex, StringView AText) {
    if (TFilterItem* item = At(AIndex))
        item->Text = String(AText);
}

void TFileFilterEditor::SetSizeUnit(std::size_t AIndex, TSizeUnit AUnit) {
    if (TFilterItem* item = At(AIndex))
        item->SizeUnit = AUnit;
}

void TFileFilterEditor::SetActive(std::size_t AIndex, bool AOn) {
    if (TFilterItem* item = At(AIndex))
        item->Active = AOn;
}

void TFileFilterEditor::SetIgnoreCase(std::size_t AIndex, bool AOn) {
    if (TFilterItem* item = At(AIndex))
        item->IgnoreCase = AOn;
}

void TFileFilterEditor::SetWholeWordsOnly(std::size_t AIndex, bool AOn) {
    if (TFilterItem* item = At(AIndex))
        item->WholeWordsOnly = AOn;
}

bool TFileFilterEditor::IsValid() const {
    // Inactive items are judged too. An empty list is valid.
    return std::none_of(FItems.begin(), FItems.end(),
                        [](const TFilterItem& AItem) { return ValueError(AItem).has_value(); });
}

bool TFileFilterEditor::Apply(rtl::files::TProfileFilter& AFilter, jobs::TActionStates& AStates) {
    // Leaving here plans no work, so opening and closing the window without an edit costs no list
    // update.
    if (!Changed())
        return false;
    {
        // The inner block releases the lock before the steps are planned. Items and switch change
        // under one lock, so a reader that takes it never sees new items with the old switch.
        const std::lock_guard lock(AFilter.Lock);
        AFilter.Assign(FItems);
        AFilter.Enabled = FEnabled;
    }
    // Makes the applied state the new baseline: a second Apply without further edits returns
    // false.
    FLoadedItems.Assign(FItems);
    FLoadedEnabled = FEnabled;
    AStates.FCheckFileParameters.MarkAsPlanned();
    AStates.FUpdateList.MarkAsPlanned();
    return true;
}

bool CloseFileFilter(TFileFilterEditor& AEditor, data::TDataModule& AData) {
    if (!AEditor.Apply(AData.Filter, AData.States))
        return false;
    // Reached only after a real change, so merely closing the window does not mark the profile as
    // unsaved.
    AData.ActionList.FChanged = true;
    return true;
}

// ---------------------------------------------------------------------------
// The list of filtered-out files

std::span<const TFileProperty> FilteredFileColumns() {
    // The span points to a constant with static storage, so callers may keep it.
    return kFilteredColumns;
}

String FilteredFileCell(const sources::TSourceInfo& AEntry, TFileProperty AColumn) {
    // Sizes go through SizeText to get a fitting unit and one decimal; the other columns show the
    // entry's own text.
    if (AColumn == TFileProperty::sokSize)
        return SizeText(AEntry.FileInfo.Size);
    return AEntry.GetData(AColumn);
}

// A new caption constant of this window must be listed here as well, or the translation table will
// not receive it from this function.
std::vector<StringView> FileFilterTexts() {
    return {kFileFilterTitle,
            kFilterEnabled,
            kFilterItemsCaption,
            kFilteredFilesCaption,
            kAddFilterItem,
            kRemoveFilterItem,
            kFilterProperty,
            kFilterComparison,
            kFilterValue,
            kFilterUnit,
            kFilterIgnoreCase,
            kFilterWholeWords,
            kFilterAlternativesHint,
            kFilterNoItems,
            kInvalidInteger,
            kInvalidDate,
            kEmptyValue,
            kCloseFilter};
}

} // namespace morvane::app::forms
