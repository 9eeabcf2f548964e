/*
 * Hands out stored lines one at a time, wrapped in prefix and suffix. Reading leaves the index
 * where it is, so a caller pairs GetColumnLine with NextColumnLine to move on.
 */
#include "rtl/strings/LinesAsColumn.h"

#include <limits>

namespace morvane::rtl::strings {

String TLinesAsColumnInfo::Text() const {
    String text;
    for (const String& line : FLines) {
        text.append(line);
        text.append(u"\r\n");
    }
    return text;
}

void TLinesAsColumnInfo::SetText(StringView value) {
    FLines.clear();
    std::size_t start = 0;
    while (start < value.size()) {
        const std::size_t end = value.find_first_of(u"\r\n", start);
        if (end == StringView::npos) {
            FLines.emplace_back(value.substr(start));
            break;
        }
        FLines.emplace_back(value.substr(start, end - start));
        start = end + 1;
        // CR LF counts as one break: in "a\r\nb" start goes from 2 to 3, so no empty line arises.
        if (value[end] == u'\r' && start < value.size() && value[start] == u'\n')
            ++start;
    }
}

String TLinesAsColumnInfo::GetColumnLine() {
    const auto count = static_cast<std::int64_t>(FLines.size());
    if (FIndex >= count && FRepeatText)
        FIndex = 0;
    if (FIndex >= count)
        return {};
    return FPrefix + FLines[static_cast<std::size_t>(FIndex)] + FSuffix;
}

void TLinesAsColumnInfo::NextColumnLine() {
    // Stops at the maximum, because a further increment would overflow.
    if (FIndex < std::numeric_limits<std::int32_t>::max())
        ++FIndex;
}

} // namespace morvane::rtl::strings
