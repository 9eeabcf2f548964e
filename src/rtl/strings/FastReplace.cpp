#include "rtl/strings/FastReplace.h"

#include "rtl/strings/RunFault.h"

#include <algorithm>

namespace morvane::rtl::strings {

std::vector<std::size_t> CollectOccurrences(StringView text, StringView searchText, bool ignoreCase,
                                            bool wholeWords, bool repeat) {
    std::vector<std::size_t> positions;
    if (searchText.empty() || text.size() < searchText.size())
        return positions;
    String foldedText;
    String foldedSearch;
    StringView hay = text;
    StringView needle = searchText;
    if (ignoreCase) {
        foldedText = UpperCase(text);
        foldedSearch = UpperCase(searchText);
        hay = foldedText;
        needle = foldedSearch;
    }
    ScanOccurrences(hay, needle, wholeWords, repeat,
                    [&](std::size_t at) { positions.push_back(at); });
    return positions;
}

String FastStringReplace(StringView text, StringView oldText, StringView newText,
                         TReplaceFlags flags) {
    const bool repeat = flags.Contains(TReplaceFlag::rfReplaceAll) ||
                        flags.Contains(TReplaceFlag::rfReplaceFirstOfAll);
    const std::vector<std::size_t> positions =
        CollectOccurrences(text, oldText, flags.Contains(TReplaceFlag::rfIgnoreCase),
                           flags.Contains(TReplaceFlag::rfWholeWordsOnly), repeat);
    if (positions.empty())
        return String(text);

    const std::size_t resultLength =
        text.size() - positions.size() * oldText.size() + positions.size() * newText.size();
    if (resultLength > kMaxTextLength) {
        ReportRunFault(TRunFaultKind::rfkTextTooLarge);
        return String(text);
    }
    String result;
    result.resize(resultLength);
    Char* out = result.data();
    std::size_t copiedUpTo = 0;
    for (const std::size_t at : positions) {
        out = std::copy(text.begin() + copiedUpTo, text.begin() + at, out);
        out = std::copy(newText.begin(), newText.end(), out);
        copiedUpTo = at + oldText.size();
    }
    std::copy(text.begin() + copiedUpTo, text.end(), out);
    return result;
}

} // namespace morvane::rtl::strings
