/*
 * Cuts runs of trimmable units off the ends of a text: two counters walk inwards from either end
 * with IsTrimmable as their test, the trim functions copy what remains, and TrimText picks one of
 * them by trim type.
 */
#include "rtl/strings/Trim.h"

#include <algorithm>

namespace morvane::rtl::strings {

bool IsTrimmable(Char c, TTrimOptions options) {
    using enum TTrimOption;
    if (c == u' ')
        return options.Contains(trmSpaces);
    // Tabs are settled before the range test below; otherwise trmControlChars alone would remove
    // them too.
    if (c == u'\t')
        return options.Contains(trmTabs);
    return c < 0x20 && options.Contains(trmControlChars);
}

namespace {

std::size_t LeadingTrimmable(StringView text, TTrimOptions options) {
    std::size_t i = 0;
    while (i < text.size() && IsTrimmable(text[i], options))
        ++i;
    return i;
}

std::size_t TrailingTrimmable(StringView text, TTrimOptions options) {
    std::size_t i = 0;
    while (i < text.size() && IsTrimmable(text[text.size() - 1 - i], options))
        ++i;
    return i;
}

} // namespace

String TrimLeftChars(StringView text, TTrimOptions options) {
    return String(text.substr(LeadingTrimmable(text, options)));
}

String TrimRightChars(StringView text, TTrimOptions options) {
    return String(text.substr(0, text.size() - TrailingTrimmable(text, options)));
}

String TrimBothChars(StringView text, TTrimOptions options) {
    text.remove_prefix(LeadingTrimmable(text, options));
    // Counted on the already shortened view: three spaces give a prefix of 3 and then a suffix of
    // 0, so no unit is taken twice.
    text.remove_suffix(TrailingTrimmable(text, options));
    return String(text);
}

String TrimIfNoText(StringView text, TTrimOptions options) {
    // The options play no part in this test. With trmSpaces alone, a tab followed by a space has
    // no text and comes back as the tab.
    const bool hasText = std::any_of(text.begin(), text.end(), [](Char c) { return c > 0x20; });
    return hasText ? String(text) : TrimBothChars(text, options);
}

String TrimText(StringView text, const TTrimInfo& trimInfo) {
    switch (trimInfo.TrimType()) {
        using enum TTrimType;
    case trtBoth:
        return TrimBothChars(text, trimInfo.TrimOptions());
    case trtBegin:
        return TrimLeftChars(text, trimInfo.TrimOptions());
    case trtEnd:
        return TrimRightChars(text, trimInfo.TrimOptions());
    case trtLinesWoText:
        return TrimIfNoText(text, trimInfo.TrimOptions());
    }
    return String(text);
}

} // namespace morvane::rtl::strings
