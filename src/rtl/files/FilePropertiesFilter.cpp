/*
 * Decides whether an object passes a list of filter conditions, and turns such a list into text
 * lines and back. The list asks its active items in turn; an item fetches one property's text from
 * the IAmFilterable and picks a comparison by compare type first and by the property's value kind
 * second. Values arrive as text, so the number, size and date comparisons parse both sides and
 * reject what cannot be read. Saving and loading go through the property table of TFilterItem,
 * with one block of lines per item.
 */
#include "rtl/files/FilePropertiesFilter.h"

#include "rtl/strings/Unicode.h"

#include <limits>
#include <string>

namespace morvane::rtl::files {

using strings::String;
using strings::StringView;

namespace {

/// Whether a flag property's value reads as false: "False" in any letter
/// case, or a decimal number equal to 0. Any other text counts as true.
bool ReadsAsFalse(StringView AValue) {
    if (AValue.size() == 5) {
        constexpr StringView word = u"false";
        bool same = true;
        for (std::size_t i = 0; i < word.size(); ++i) {
            char16_t c = AValue[i];
            if (c >= u'A' && c <= u'Z')
                c = static_cast<char16_t>(c - u'A' + u'a');
            same = same && c == word[i];
        }
        if (same)
            return true;
    }
    // Five-character texts other than the word also arrive here, so "00000" is still read as a
    // number.
    const auto number = ReadInt64(AValue);
    return number && *number == 0;
}

bool CompareText(const TFilterItem& AItem, StringView AValue, bool AAllowSplitting) {
    using enum TCompareType;
    // These two test the value alone, so they are settled before an empty filter text can let the
    // item pass.
    if (AItem.CompareType == cmpIsEmpty || AItem.CompareType == cmpIsNotEmpty)
        return CompareEmpty(AItem.CompareType, AValue);

    // A copy is needed because AItem is const and the separators are rewritten: with splitting
    // allowed, "txt|doc" becomes two lines. It has to outlive the views made from it.
    String text = AItem.Text;
    if (AAllowSplitting)
        for (char16_t& c : text)
            if (c == u'|')
                c = u'\n';
    std::vector<StringView> views = SplitAlternatives(text);
    if (views.empty())
        return true;

    // "txt" and ".txt" mean the same extension, except for "contains".
    std::vector<String> dotted;
    // The dot is added to the filter side, so "txt" is compared as ".txt". Taking front() requires
    // that no alternative is empty.
    if (AItem.FileProperty == TFileProperty::sokExtension && AItem.CompareType != cmpContainsStr) {
        dotted.reserve(views.size());
        for (StringView view : views)
            dotted.push_back(view.front() == u'.' ? String(view) : u"." + String(view));
        // The views are taken after the last push_back, when the strings no longer move, and
        // dotted is declared outside the block so that they remain valid for the comparison.
        views.assign(dotted.begin(), dotted.end());
    }
    // Reached when a text property is paired with a comparison meant for numbers. An empty filter
    // text has already passed above.
    if (!IsTextCompareType(AItem.CompareType))
        return false;
    return CompareTextAlternatives(AItem.CompareType, AValue, views, AItem.IgnoreCase,
                                   AItem.WholeWordsOnly);
}

// If either side does not read as a number the item fails, whichever comparison was chosen.
bool CompareInteger(const TFilterItem& AItem, StringView AValue) {
    const auto value = ReadInt32(AValue);
    const auto filter = ReadInt32(AItem.Text);
    return value && filter && CompareNumbers(AItem.CompareType, *value, *filter);
}

bool CompareSize(const TFilterItem& AItem, StringView AValue) {
    const auto value = ReadInt64(AValue);
    const auto filter = ReadInt64(AItem.Text);
    if (!value || !filter)
        return false;
    // A filter size beyond the range of sizes is beyond every file's size.
    const auto bytes = SizeInBytes(*filter, AItem.SizeUnit);
    const std::int64_t limit = bytes         ? *bytes
                               : *filter > 0 ? std::numeric_limits<std::int64_t>::max()
                                             : std::numeric_limits<std::int64_t>::min();
    return CompareNumbers(AItem.CompareType, *value, limit);
}

// The two sides have different readers: the value must be in the form FileDateToText writes, while
// the filter text goes through DateTimeFromText.
bool CompareDate(const TFilterItem& AItem, StringView AValue) {
    const auto value = FileDateFromText(AValue);
    const auto filter = strings::DateTimeFromText(AItem.Text);
    return value && filter && CompareDateTimes(AItem.CompareType, *value, *filter);
}

} // namespace

TCompareTypes OfferedCompareTypes(TFileProperty AProperty) {
    if (IsFlagProperty(AProperty))
        return {};
    switch (GetValueKind(AProperty)) {
    case TFileValueKind::fvkText:
        return TextCompareTypes();
    case TFileValueKind::fvkInteger:
    case TFileValueKind::fvkSize:
    case TFileValueKind::fvkDate:
        return NumberCompareTypes();
    case TFileValueKind::fvkNone:
        return {};
    }
    return {};
}

// The order of the tests matters. A flag is decided by its value alone, ignoring CompareType and
// Text, and text, character-type and regex comparisons come before the value kind, so "contains"
// also works on the digits of a size. Active is not looked at here but in the list.
bool TFilterItem::IsValid(const IAmFilterable& AObject, bool AAllowSplitting) const {
    if (FileProperty == TFileProperty::sokNone)
        return true;
    const String value = AObject.GetData(FileProperty);
    if (IsFlagProperty(FileProperty))
        return !ReadsAsFalse(value);

    using enum TCompareType;
    if (CompareType == cmpUnknown)
        return true;
    if (IsTextCompareType(CompareType) || CompareType == cmpIsEmpty || CompareType == cmpIsNotEmpty)
        return CompareText(*this, value, AAllowSplitting);
    if (IsCharTypeCompareType(CompareType))
        return CompareCharType(CompareType, value, CharType);
    if (CompareType == cmpMatchesRegex || CompareType == cmpDoesNotContainRegex)
        return CompareRegex(CompareType, value, Text, false);

    switch (GetValueKind(FileProperty)) {
    case TFileValueKind::fvkText:
        return CompareText(*this, value, AAllowSplitting);
    case TFileValueKind::fvkInteger:
        return CompareInteger(*this, value);
    case TFileValueKind::fvkSize:
        return CompareSize(*this, value);
    case TFileValueKind::fvkDate:
        return CompareDate(*this, value);
    // A property without a value kind, such as sokData1, does not restrict the result when a
    // number comparison is set.
    case TFileValueKind::fvkNone:
        return true;
    }
    return true;
}

const TPropertyList& TFilterItem::PropertyList() {
    using C = TFilterItem;
    static const TPropertyList list{
        Field("FileProperty", &C::FileProperty), Field("CompareType", &C::CompareType),
        Field("SizeUnit", &C::SizeUnit),         Field("Text", &C::Text),
        Field("CharType", &C::CharType),         Field("WholeWordsOnly", &C::WholeWordsOnly),
        Field("IgnoreCase", &C::IgnoreCase),     Field("Active", &C::Active)};
    return list;
}

std::vector<std::string_view> TFilterItem::GetPropertiesToSerialize() {
    return PropertyNames(PropertyList());
}

// The conditions are joined by "and", stopping at the first failure. An empty list, or one with no
// active item, lets the object pass.
bool TFilterItemList::IsValid(const IAmFilterable& AObject, bool AAllowSplitting) const {
    for (const TFilterItem& item : *this)
        if (item.Active && !item.IsValid(AObject, AAllowSplitting))
            return false;
    return true;
}

TStringList TFilterItemList::SaveToStringList(std::span<const std::string_view> ANames) const {
    TStringList lines;
    for (const TFilterItem& item : *this) {
        lines.push_back(u"<Item>");
        for (std::string_view name : ANames) {
            const TPropertyInfo* info = FindProperty(item, name);
            // A name without a matching readable property is left out of the block rather than
            // failing the save.
            if (!info || !info->Get)
                continue;
            const std::string value =
                FormatPropertyValue(*info, info->Get(item), TSetForm::sfPlain);
            lines.push_back(strings::FromUtf8(std::string(name) + ":" + value));
        }
        lines.push_back(u"</Item>");
    }
    return lines;
}

// The old items go first. An item joins the list at its closing line, so a block that is never
// closed is dropped, and properties without a line keep the defaults of a new item.
void TFilterItemList::LoadFromStringList(std::span<const String> ALines) {
    clear();
    std::optional<TFilterItem> item;
    bool failed = false;
    for (const String& line : ALines) {
        if (line == u"<Item>") {
            item.emplace();
            failed = false;
        } else if (line == u"</Item>") {
            // One unreadable value discards its whole item, while the other blocks still load. A
            // closing line with no open block does nothing.
            if (item && !failed)
                push_back(*item);
            item.reset();
        } else if (item) {
            // The first colon separates name and value, so a value may contain colons: "Text:a:b"
            // gives the value text "a:b". Without a colon the whole line is the name and the value
            // is empty.
            const auto colon = line.find(u':');
            const std::string name = strings::ToUtf8(StringView(line).substr(0, colon));
            const TPropertyInfo* info = FindProperty(*item, name);
            // Lines with unknown or read-only names are skipped without marking the item as
            // failed.
            if (!info || info->IsReadOnly())
                continue;
            const StringView text =
                colon == String::npos ? StringView() : StringView(line).substr(colon + 1);
            const auto value = ParsePropertyValue(*info, strings::ToUtf8(text), TSetForm::sfPlain);
            if (!value || !info->Set(*item, *value))
                failed = true;
        }
    }
}

} // namespace morvane::rtl::files
