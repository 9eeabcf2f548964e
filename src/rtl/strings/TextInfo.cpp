/*
 * Finds, replaces or reads occurrences of one search text in two modes. Plain mode works with
 * 1-based positions, 0 meaning none. In regex mode the replacing and reading methods build a new
 * expression locator from the current settings on each call and pass it the occurrence selection.
 */
#include "rtl/strings/TextInfo.h"

#include "rtl/strings/FastReplace.h"
#include "rtl/strings/Occurrences.h"
#include "rtl/strings/RegExInfo.h"
#include "rtl/strings/Utils.h"

namespace morvane::rtl::strings {

TRegExInfo TTextInfo::MakeRegExInfo() const {
    TRegExInfo regEx;
    regEx.SetRegEx(FText);
    regEx.SetIgnoreCase(FIgnoreCase);
    regEx.SetReplaceAll(false);
    return regEx;
}

std::int32_t TTextInfo::FindOccurrence(StringView text, std::int32_t k) const {
    return TOccurrenceSearch(text, FText, FIgnoreCase, FWholeWords).FindFromStart(k);
}

std::int32_t TTextInfo::SelectedPosition(StringView text) const {
    switch (FOcrInfo.FOcrType) {
        using enum TOccurrenceType;
    case octIndexFromStart:
    case octIndexFromEnd:
        return TOccurrenceSearch(text, FText, FIgnoreCase, FWholeWords).FindSelected(FOcrInfo);
    case octAll:
        return 0;
    }
    return 0;
}

TReplaceResult TTextInfo::ReplaceOccurrence(StringView text, StringView newText) const {
    if (FRegex)
        return MakeRegExInfo().ReplaceMatch(text, newText, FOcrInfo);
    if (FOcrInfo.FOcrType == TOccurrenceType::octAll) {
        TReplaceFlags flags{TReplaceFlag::rfReplaceAll};
        if (FIgnoreCase)
            flags.Include(TReplaceFlag::rfIgnoreCase);
        if (FWholeWords)
            flags.Include(TReplaceFlag::rfWholeWordsOnly);
        // Found needs its own search because the replacement yields only a text. Replacing "cat"
        // as a whole word in "catalog" changes nothing, yet Found is true.
        return {FastStringReplace(text, FText, newText, flags),
                TextContains(FText, text, FIgnoreCase, false)};
    }
    const std::int32_t pos = SelectedPosition(text);
    if (pos <= 0)
        return {String(text), false};
    String result(text);
    // The cut is as long as the search text: "bc" at position 5 of "abcabc" replaced by "x" gives
    // "abcax".
    result.replace(static_cast<std::size_t>(pos - 1), FText.size(), newText);
    return {std::move(result), true};
}

TRangeInfo TTextInfo::GetOccurrenceRange(StringView text) const {
    if (FRegex)
        return MakeRegExInfo().GetMatchRange(text, FOcrInfo);
    TRangeInfo range;
    // Length is filled in even when StartPos is 0, so callers must check StartPos first.
    range.StartPos = SelectedPosition(text);
    range.Length = Len(FText);
    return range;
}

String TTextInfo::GetOccurrenceText(StringView text) const {
    if (FRegex)
        return MakeRegExInfo().GetTextPart(text, FOcrInfo);
    // With IgnoreCase this keeps the spelling of the search text, not that of the occurrence.
    return FText;
}

} // namespace morvane::rtl::strings
