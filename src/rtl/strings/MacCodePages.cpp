/*
 * Converts between single bytes and UTF-16 units by table. Decoding indexes the 256 entries
 * directly, while encoding searches a reverse list that the constructor derives from the same
 * entries. FindMacCodePageTable builds its tables on the first call and then returns pointers into
 * that static list, which callers must not delete.
 */
#include "rtl/strings/MacCodePages.h"

#include <algorithm>

namespace morvane::rtl::strings {

namespace {

struct TTableData {
    std::uint32_t CodePage;
    std::array<Char, 256> ToUnicode;
};

constexpr TTableData kTables[] = {
#include "rtl/strings/MacCodePageTables.inc"
};

bool IsSurrogate(Char c) { return c >= 0xD800 && c <= 0xDFFF; }
bool IsHighSurrogate(Char c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(Char c) { return c >= 0xDC00 && c <= 0xDFFF; }

} // namespace

TSingleByteTable::TSingleByteTable(const std::array<Char, 256>& toUnicode)
    : FToUnicode(toUnicode) {
    FFromUnicode.reserve(256);
    for (std::size_t b = 0; b < 256; ++b)
        FFromUnicode.emplace_back(toUnicode[b], static_cast<unsigned char>(b));
    // Stable: of several bytes for one character the lowest comes first.
    std::stable_sort(FFromUnicode.begin(), FFromUnicode.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Leaves one entry per character, which lets Encode take the first hit. If bytes 0x20 and 0xA0
    // both stood for U+0020, only 0x20 would stay.
    FFromUnicode.erase(std::unique(FFromUnicode.begin(), FFromUnicode.end(),
                                   [](const auto& a, const auto& b) { return a.first == b.first; }),
                       FFromUnicode.end());
}

void TSingleByteTable::Decode(std::string_view bytes, String& text) const {
    // Without the cast a byte from 0x80 up could be negative where char is signed, and would index
    // outside the table.
    for (const char byte : bytes)
        text.push_back(FToUnicode[static_cast<unsigned char>(byte)]);
}

void TSingleByteTable::Encode(StringView text, std::string& bytes, char substitute) const {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Char c = text[i];
        // Shortcut past the search, valid only where the table maps the ASCII byte to itself;
        // other characters below 0x80 take the lookup.
        if (c < 0x80 && FToUnicode[c] == c) {
            bytes.push_back(static_cast<char>(c));
            continue;
        }
        if (IsSurrogate(c)) {
            if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
                ++i; // one substitute for the whole pair
            bytes.push_back(substitute);
            continue;
        }
        const auto it = std::lower_bound(FFromUnicode.begin(), FFromUnicode.end(), c,
                                         [](const auto& entry, Char key) { return entry.first < key; });
        // lower_bound yields the first entry not below c, so a character without a byte lands on a
        // larger neighbour or the end; both must be ruled out.
        bytes.push_back(it != FFromUnicode.end() && it->first == c ? static_cast<char>(it->second)
                                                                     : substitute);
    }
}

const TSingleByteTable* FindMacCodePageTable(std::uint32_t codePage) {
    static const std::vector<std::pair<std::uint32_t, TSingleByteTable>> tables = [] {
        std::vector<std::pair<std::uint32_t, TSingleByteTable>> result;
        for (const TTableData& data : kTables)
            result.emplace_back(data.CodePage, TSingleByteTable(data.ToUnicode));
        return result;
    }();
    for (const auto& [page, table] : tables)
        if (page == codePage)
            return &table;
    return nullptr;
}

} // namespace morvane::rtl::strings
