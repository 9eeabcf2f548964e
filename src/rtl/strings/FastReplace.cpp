#include "rtl/strings/FastReplace.h"

#include "platform/Memory.h"
#include "rtl/strings/RunFault.h"

#include <algorithm>

namespace morvane::rtl::strings {

namespace {

/// ScanOccurrences on the texts, both folded first when `ignoreCase`.
template <class OnFound>
void ForEachOccurrence(StringView text, StringView searchText, bool ignoreCase, bool wholeWords,
                       bool repeat, OnFound&& onFound) {
    if (searchText.empty() || text.size() < searchText.size())
        return;
    if (!ignoreCase)
        return ScanOccurrences(text, searchText, wholeWords, repeat, onFound);
    const String foldedText = UpperCase(text);
    const String foldedSearch = UpperCase(searchText);
    ScanOccurrences(foldedText, foldedSearch, wholeWords, repeat, onFound);
}

} // namespace

std::vector<std::size_t> CollectOccurrences(StringView text, StringView searchText, bool ignoreCase,
                                            bool wholeWords, bool repeat) {
    std::vector<std::size_t> positions;
    ForEachOccurrence(text, searchText, ignoreCase, wholeWords, repeat,
                      [&](std::size_t at) { positions.push_back(at); });
    return positions;
}

String FastStringReplace(StringView text, StringView oldText, StringView newText,
                         TReplaceFlags flags) {
    const bool repeat = flags.Contains(TReplaceFlag::rfReplaceAll) ||
                        flags.Contains(TReplaceFlag::rfReplaceFirstOfAll);
    const bool ignoreCase = flags.Contains(TReplaceFlag::rfIgnoreCase);
    const bool wholeWords = flags.Contains(TReplaceFlag::rfWholeWordsOnly);
    // When the text could outgrow the limit, the occurrences are counted
    // before they are collected, so that a refused result costs no list of
    // as many positions as the text has units.
    if (!oldText.empty() && newText.size() > oldText.size() &&
        text.size() + text.size() / oldText.size() * (newText.size() - oldText.size()) >
            MaxTextLength()) {
        std::size_t count = 0;
        ForEachOccurrence(text, oldText, ignoreCase, wholeWords, repeat,
                          [&count](std::size_t) { ++count; });
        if (text.size() + count * (newText.size() - oldText.size()) > MaxTextLength()) {
            ReportRunFault(TRunFaultKind::rfkTextTooLarge);
            return String(text);
        }
    }
    const std::vector<std::size_t> positions =
        CollectOccurrences(text, oldText, ignoreCase, wholeWords, repeat);
    if (positions.empty())
        return String(text);

    const std::size_t resultLength =
        text.size() - positions.size() * oldText.size() + positions.size() * newText.size();
    if (resultLength > MaxTextLength()) {
        ReportRunFault(TRunFaultKind::rfkTextTooLarge);
        return String(text);
    }
    // Built by appending into room mapped in one go: a resize would first
    // fill the whole result with zeros, page fault by page fault.
    String result;
    result.reserve(resultLength);
    platform::PrefaultForWriting(result.data(), resultLength * sizeof(Char));
    std::size_t copiedUpTo = 0;
    for (const std::size_t at : positions) {
        result.append(text.substr(copiedUpTo, at - copiedUpTo));
        result.append(newText);
        copiedUpTo = at + oldText.size();
    }
    result.append(text.substr(copiedUpTo));
    return result;
}

} // namespace morvane::rtl::strings
