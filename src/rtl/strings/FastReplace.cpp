#include "rtl/strings/FastReplace.h"

#include <algorithm>
#include <vector>

namespace morvane::rtl::strings {

String FastStringReplace(StringView text, StringView oldText, StringView newText,
                         TReplaceFlags flags) {
    if (oldText.empty() || text.size() < oldText.size())
        return String(text);

    const bool ignoreCase = flags.Contains(TReplaceFlag::rfIgnoreCase);
    String foldedText;
    String foldedOld;
    StringView hay = text;
    StringView needle = oldText;
    if (ignoreCase) {
        foldedText = UpperCase(text);
        foldedOld = UpperCase(oldText);
        hay = foldedText;
        needle = foldedOld;
    }

    const bool repeat = flags.Contains(TReplaceFlag::rfReplaceAll) ||
                        flags.Contains(TReplaceFlag::rfReplaceFirstOfAll);
    std::vector<std::size_t> positions;
    ScanOccurrences(hay, needle, flags.Contains(TReplaceFlag::rfWholeWordsOnly), repeat,
                    [&](std::size_t at) { positions.push_back(at); });
    if (positions.empty())
        return String(text);

    const std::size_t resultLength =
        text.size() - positions.size() * oldText.size() + positions.size() * newText.size();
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
