/*
 * Decides whether one whole text meets a single comparison, trying each kind of comparison in turn
 * until one fits CompareType. GetCompareTypeSet lists the choices offered, but IsValid does not
 * consult it.
 */
#include "rtl/text/Filter.h"

namespace morvane::rtl::text {

using files::TCompareType;

bool TTextFilter::IsValid(strings::StringView AText) const {
    using enum TCompareType;
    if (CompareType == cmpIsEmpty || CompareType == cmpIsNotEmpty)
        return files::CompareEmpty(CompareType, AText);
    if (ComparesCharType())
        return files::CompareCharType(CompareType, AText, CharType);
    // The tests above need no Value, so they must come before this check; past it, even a negated
    // comparison fails when Value is empty.
    if (Value.empty())
        return false;
    if (files::IsTextCompareType(CompareType))
        return files::CompareTextValue(CompareType, AText, Value, IgnoreCase(), WholeWordsOnly());
    if (CompareType == cmpMatchesRegex || CompareType == cmpDoesNotContainRegex)
        return files::CompareRegex(CompareType, AText, Value, IgnoreCase());
    return false;
}

files::TCompareTypes TTextFilter::GetCompareTypeSet() {
    using enum TCompareType;
    return files::TCompareTypes{cmpContainsStr, cmpContainsNotStr, cmpStartsStr,
                                cmpStartsNotStr, cmpEndsStr,        cmpEndsNotStr,
                                cmpIsEqualToStr, cmpIsUnequalToStr, cmpIsEmpty,
                                cmpIsNotEmpty,   cmpMatchesRegex,   cmpDoesNotContainRegex};
}

} // namespace morvane::rtl::text
