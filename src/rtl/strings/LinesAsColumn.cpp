#include "rtl/strings/LinesAsColumn.h"

#include "rtl/strings/Utils.h"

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
    for (const StringView line : SplitAtLineBreaks(value))
        FLines.emplace_back(line);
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
    if (FIndex < std::numeric_limits<std::int32_t>::max())
        ++FIndex;
}

} // namespace morvane::rtl::strings
