/*
 * Text helpers for splitting a comma-separated name list, trimming blanks and comparing names. The
 * pieces are views into the caller's text, which must outlive them.
 */
#include "rtl/core/Enum.h"

#include <algorithm>

namespace morvane::rtl::detail {

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
} // namespace

std::vector<std::string_view> SplitEnumMemberList(std::string_view list) {
    std::vector<std::string_view> names;
    while (!list.empty()) {
        const auto comma = list.find(',');
        // " a, b " gives "a" and "b". An empty item between two commas is kept as an empty name,
        // but a trailing comma adds none.
        names.push_back(Trim(list.substr(0, comma)));
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
    return names;
}

std::string_view TrimSetText(std::string_view text) { return Trim(text); }

// Only ASCII letters are folded, whatever the locale; other bytes must match exactly.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

} // namespace morvane::rtl::detail
