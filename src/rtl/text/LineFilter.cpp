/*
 * Tests lines against conditions and holds the settings code that line and content filters share.
 * A list asks its items in order until one fails, and an item picks its comparison from
 * CompareType.
 */
#include "rtl/text/LineFilter.h"

#include <algorithm>

namespace morvane::rtl::text {

using strings::TReplaceFlag;

void TFilterCondition::SetIgnoreCase(bool AValue) {
    AValue ? Flags.Include(TReplaceFlag::rfIgnoreCase) : Flags.Exclude(TReplaceFlag::rfIgnoreCase);
}

void TFilterCondition::SetWholeWordsOnly(bool AValue) {
    AValue ? Flags.Include(TReplaceFlag::rfWholeWordsOnly)
           : Flags.Exclude(TReplaceFlag::rfWholeWordsOnly);
}

bool TFilterItem::IsValidLine(strings::StringView ALineText) const {
    using enum TCompareType;
    const bool needsValue =
        CompareType != cmpIsEmpty && CompareType != cmpIsNotEmpty && !ComparesCharType();
    // Negated comparisons fail here too, so one such item makes its whole list reject every line.
    if (needsValue && Value.empty())
        return false;
    if (files::IsTextCompareType(CompareType)) {
        // With cmpContainsNotStr and a Value of "foo", CR LF, "bar", the line "a bar" fails
        // because one alternative is found.
        const auto alternatives = files::LineFilterAlternatives(Value);
        return files::CompareTextAlternatives(CompareType, ALineText, alternatives, IgnoreCase(),
                                              WholeWordsOnly());
    }
    if (ComparesCharType())
        return files::CompareCharType(CompareType, ALineText, CharType);
    // The fixed false ignores rfIgnoreCase, which a new condition has set; TTextFilter passes its
    // flag instead.
    if (CompareType == cmpMatchesRegex || CompareType == cmpDoesNotContainRegex)
        return files::CompareRegex(CompareType, ALineText, Value, false);
    // Empty tests; every other comparison does not apply to lines.
    return files::CompareEmpty(CompareType, ALineText);
}

const TPropertyList& TFilterCondition::PropertyList() {
    using C = TFilterCondition;
    // Built once on first use and returned by both TFilterItem and TTextFilter, so a change here
    // alters the stored form of both.
    static const TPropertyList list{Field("CompareType", &C::CompareType),
                                    Field("CharType", &C::CharType), Field("Value", &C::Value),
                                    Field("Flags", &C::Flags)};
    return list;
}

std::vector<std::string_view> TFilterItem::GetPropertiesToSerialize() {
    return PropertyNames(PropertyList());
}

bool TFilterItemList::IsValidLine(strings::StringView ALineText) const {
    return std::all_of(begin(), end(),
                       [&](const TFilterItem& AItem) { return AItem.IsValidLine(ALineText); });
}

} // namespace morvane::rtl::text
