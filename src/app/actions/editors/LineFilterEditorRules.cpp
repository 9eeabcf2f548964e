/*
 * Turns the conditions of a line filter into editable rows and back, and decides which fields a
 * row shows. A comparison with a character class is split into its text partner plus the
 * UsesCharType mark, and RowCompareType joins the two again. The questions about a row's visible
 * fields and the saving of a row go through RowCompareType, so they agree on what the row means.
 * Loading and saving a whole filter apply the row functions to each condition in order.
 */
#include "app/actions/editors/LineFilterEditorRules.h"

namespace morvane::app::actions::editors {

using rtl::strings::TCharType;
using rtl::strings::TReplaceFlag;

namespace {

// The distance from a text comparison to its character-class partner. It holds for the whole group
// only while both groups list their members in the same order in TCompareType: cmpContainsStr plus
// the shift gives cmpContainsType.
constexpr int kCharTypeShift = static_cast<int>(TCompareType::cmpContainsType) -
                               static_cast<int>(TCompareType::cmpContainsStr);

bool IsPattern(TCompareType AType) {
    return AType == TCompareType::cmpMatchesRegex || AType == TCompareType::cmpDoesNotContainRegex;
}

} // namespace

std::vector<TCompareType> LineFilterOperators() {
    std::vector<TCompareType> result;
    // The display order is that of the enumeration; the set only decides which members are taken.
    for (TCompareType type : rtl::EnumMembers<TCompareType>())
        if (rtl::files::TextCompareTypes().Contains(type))
            result.push_back(type);
    return result;
}

std::vector<TCharType> LineFilterCharTypes() {
    std::vector<TCharType> result;
    // Depends on the enumeration's order: a class inserted before chtSpace would be offered at
    // once and needs a caption in CharTypeCaption.
    for (TCharType type : rtl::EnumMembers<TCharType>())
        if (type <= TCharType::chtSpace)
            result.push_back(type);
    return result;
}

StringView CharTypeCaption(TCharType AType) {
    using enum TCharType;
    switch (AType) {
    case chtDigit:
        return u"Ziffer";
    case chtAlpha:
        return u"Buchstabe";
    case chtLower:
        return u"Kleinbuchstabe";
    case chtUpper:
        return u"Großbuchstabe";
    case chtAlnum:
        return u"Buchstabe oder Ziffer";
    case chtPunct:
        return u"Satzzeichen";
    case chtPunctExclAp:
        return u"Satzzeichen ohne Apostroph";
    case chtSpace:
        return u"Leerzeichen";
    case chtAlphaGroup:
    case chtDigitGroup:
    case chtAlnumGroup:
        return {};
    }
    return {};
}

// A range test on the enumeration's order. It bounds the operators for which adding kCharTypeShift
// is meaningful.
bool OperatorOffersCharType(TCompareType AOperator) {
    return AOperator >= TCompareType::cmpContainsStr && AOperator <= TCompareType::cmpEndsNotStr;
}

TCompareType RowCompareType(const TConditionRow& ARow) {
    // The mark may still be set after the operator was changed to a pattern. It is ignored then,
    // since shifting such an operator would give an unrelated comparison.
    if (ARow.UsesCharType && OperatorOffersCharType(ARow.Operator))
        return static_cast<TCompareType>(static_cast<int>(ARow.Operator) + kCharTypeShift);
    return ARow.Operator;
}

bool RowShowsValue(const TConditionRow& ARow) {
    const TCompareType type = RowCompareType(ARow);
    return rtl::files::IsTextCompareType(type) || IsPattern(type);
}

bool RowShowsCharType(const TConditionRow& ARow) {
    return rtl::files::IsCharTypeCompareType(RowCompareType(ARow));
}

bool RowShowsTextOptions(const TConditionRow& ARow) {
    return !IsPattern(RowCompareType(ARow));
}

bool ShowsOccurrenceIndex(rtl::strings::TOccurrenceType AType) {
    return AType != rtl::strings::TOccurrenceType::octAll;
}

// Drops a CR only when an LF follows directly: CR LF becomes LF, while a lone CR stays in the
// text.
String ValueForField(StringView AStored) {
    String shown;
    for (std::size_t i = 0; i < AStored.size(); ++i) {
        if (AStored[i] == u'\r' && i + 1 < AStored.size() && AStored[i + 1] == u'\n')
            continue;
        shown += AStored[i];
    }
    return shown;
}

// Expects line breaks as a single LF, as ValueForField gives them, because a CR is put before
// every LF without looking at what precedes it.
String ValueFromField(StringView AShown) {
    String stored;
    for (const char16_t c : AShown) {
        if (c == u'\n')
            stored += u'\r';
        stored += c;
    }
    return stored;
}

TConditionRow NewConditionRow() {
    return {};
}

TConditionRow LoadConditionRow(const rtl::text::TFilterItem& AItem) {
    TConditionRow row;
    row.UsesCharType = AItem.ComparesCharType();
    // Undoes the shift of RowCompareType: cmpContainsType is loaded as cmpContainsStr with
    // UsesCharType set.
    row.Operator =
        row.UsesCharType
            ? static_cast<TCompareType>(static_cast<int>(AItem.CompareType) - kCharTypeShift)
            : AItem.CompareType;
    row.CharType = AItem.CharType;
    row.Value = AItem.Value;
    row.MatchCase = !AItem.IgnoreCase();
    row.WholeWords = AItem.WholeWordsOnly();
    row.HiddenFlags = AItem.Flags;
    return row;
}

rtl::text::TFilterItem SaveConditionRow(const TConditionRow& ARow) {
    rtl::text::TFilterItem item;
    item.CompareType = RowCompareType(ARow);
    item.CharType = ARow.CharType;
    item.Value = ARow.Value;
    // With visible toggles the flags are rebuilt from nothing, so only the two options shown can
    // be set. A pattern row gets back the complete set it was loaded with.
    if (RowShowsTextOptions(ARow)) {
        item.Flags = {};
        item.SetIgnoreCase(!ARow.MatchCase);
        item.SetWholeWordsOnly(ARow.WholeWords);
    } else {
        item.Flags = ARow.HiddenFlags;
    }
    return item;
}

TLineFilterView LoadLineFilter(TLineFilterData& ARecord) {
    TLineFilterView view;
    for (const rtl::text::TFilterItem& item : ARecord.FilterItems())
        view.Rows.push_back(LoadConditionRow(item));
    view.OcrType = ARecord.OcrType;
    view.OcrIndex = ARecord.OcrIndex;
    return view;
}

void SaveLineFilter(const TLineFilterView& AView, TLineFilterData& ARecord) {
    // A reference to the record's own list, so the rows have to be in it before EncodeValues is
    // called below.
    rtl::text::TFilterItemList& items = ARecord.FilterItems();
    items.clear();
    for (const TConditionRow& row : AView.Rows)
        items.push_back(SaveConditionRow(row));
    // No condition is stored as the new record has it.
    if (items.empty())
        ARecord.SetValues({});
    else
        ARecord.EncodeValues();
    ARecord.SetValuesEncoded(false);
    ARecord.OcrType = AView.OcrType;
    ARecord.OcrIndex = AView.OcrIndex;
}

} // namespace morvane::app::actions::editors
