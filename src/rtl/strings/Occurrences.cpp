/*
 * Finds the k-th occurrence of a text, counted from either end of the text or of its remainder
 * from restStart. The constructor prepares the upper-case forms once, and all searches share them.
 * Positions are 1-based, and 0 means not found.
 */
#include "rtl/strings/Occurrences.h"

#include "rtl/strings/FastReplace.h"
#include "rtl/strings/Utils.h"

namespace morvane::rtl::strings {

TOccurrenceSearch::TOccurrenceSearch(StringView text, StringView searchText, bool ignoreCase,
                                     bool wholeWords)
    : FHay(text), FNeedle(searchText), FWholeWords(wholeWords) {
    // Folding is skipped where no match is possible. Positions found in the folded text are
    // returned as they are, which relies on UpperCase keeping the length.
    if (ignoreCase && !searchText.empty() && searchText.size() <= text.size()) {
        FFoldedText = UpperCase(text);
        FFoldedSearch = UpperCase(searchText);
        FHay = FFoldedText;
        FNeedle = FFoldedSearch;
    }
}

StringView TOccurrenceSearch::Rest(std::int32_t restStart) const {
    if (restStart <= 1)
        return FHay;
    const auto skip = static_cast<std::size_t>(restStart - 1);
    return skip >= FHay.size() ? StringView{} : FHay.substr(skip);
}

std::int32_t TOccurrenceSearch::FindFromStart(std::int32_t k, std::int32_t restStart) const {
    const StringView rest = Rest(restStart);
    if (k <= 0 || FNeedle.empty() || rest.size() < FNeedle.size())
        return 0;
    // Turns a position in the rest into one in the full text: "a" in "xaxa" from 3 is found at 1,
    // giving 1 + 1 + 2 = 4.
    const std::int32_t offset = restStart <= 1 ? 0 : restStart - 1;
    std::int32_t count = 0;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = FindText(rest, FNeedle, from);
        if (at == StringView::npos)
            return 0;
        if (!FWholeWords || IsWholeWordAt(rest, FNeedle, static_cast<std::int32_t>(at + 1))) {
            if (++count == k)
                return static_cast<std::int32_t>(at) + 1 + offset;
        }
        // Advances one unit, not the needle's length, so overlapping matches count: "aa" occurs
        // twice in "aaa".
        from = at + 1;
    }
}

std::int32_t TOccurrenceSearch::Count(std::int32_t restStart) const {
    std::int32_t count = 0;
    ScanOccurrences(Rest(restStart), FNeedle, FWholeWords, true, [&](std::size_t) { ++count; });
    return count;
}

std::int32_t TOccurrenceSearch::FindFromEnd(std::int32_t k, std::int32_t restStart) const {
    if (k <= 0)
        return 0;
    const std::int32_t count = Count(restStart);
    if (k > count)
        return 0;
    // The second from the end of 5 is the fourth from the start. This holds only while Count and
    // FindFromStart count the same occurrences.
    return FindFromStart(count - k + 1, restStart);
}

std::int32_t TOccurrenceSearch::FindSelected(const TOccurenceInfo& ocrInfo,
                                             std::int32_t restStart) const {
    if (ocrInfo.FOcrType == TOccurrenceType::octIndexFromStart)
        return FindFromStart(ocrInfo.FOcrIndex, restStart);
    // Every other type, octAll included, counts from the end.
    return FindFromEnd(ocrInfo.FOcrIndex, restStart);
}

} // namespace morvane::rtl::strings
