/*
 * Converts between single-byte code pages and UTF-16 units. Each page pairs its 256-entry forward
 * table with a reverse index built in the constructor: decoding reads the forward table, while
 * encoding takes a candidate byte from the index and confirms it against the forward table. Where
 * a page passes ASCII, both directions alternate between bulk-copied ASCII runs and looked-up
 * stretches. FindSingleByteTable builds the pages on its first call and shares them afterwards.
 */
#include "rtl/strings/SingleByteTables.h"

#include "rtl/strings/AsciiRuns.h"

#include <algorithm>
#include <utility>

namespace morvane::rtl::strings {

namespace {

struct TTableData {
    std::uint32_t CodePage;
    std::array<Char, 256> ToUnicode;
};

constexpr TTableData kTables[] = {
#include "rtl/strings/SingleByteTables.inc"
};

// FindSingleByteTable does a binary search over entries kept in this order, so an unsorted page
// could go unfound.
static_assert(std::ranges::is_sorted(kTables, {}, &TTableData::CodePage));

bool IsSurrogate(Char c) { return c >= 0xD800 && c <= 0xDFFF; }
bool IsHighSurrogate(Char c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(Char c) { return c >= 0xDC00 && c <= 0xDFFF; }

} // namespace

TSingleByteTable::TSingleByteTable(const std::array<Char, 256>& toUnicode)
    : FToUnicode(toUnicode), FBlocks(1) {
    FPassesAscii = true;
    for (std::size_t b = 0; b < 0x80; ++b)
        FPassesAscii = FPassesAscii && toUnicode[b] == b;
    // From the highest byte down: of several bytes for one character the
    // lowest is written.
    for (std::size_t b = 256; b-- > 0;) {
        const Char c = toUnicode[b];
        if (c == kUndefined)
            continue;
        std::uint16_t& block = FBlockOf[c >> 8];
        // Index 0 means no block yet, as block 0 stays empty and serves every high byte the page
        // lacks. If U+0416 is mapped, high byte 0x04 gets its own block and entry 0x16 receives
        // the byte.
        if (block == 0) {
            block = static_cast<std::uint16_t>(FBlocks.size());
            FBlocks.emplace_back();
            FBlocks.back().fill(0);
        }
        FBlocks[block][c & 0xFF] = static_cast<unsigned char>(b);
    }
    FBlocks.front().fill(0);
    // An unmapped "?" yields candidate 0, so the lookup back decides; without a match the default
    // stays.
    if (const unsigned char byte = CandidateByte(u'?'); FToUnicode[byte] == u'?')
        FQuestionMark = static_cast<char>(byte);
}

void TSingleByteTable::Decode(std::string_view bytes, String& text) const {
    // One unit a byte: the room is made once and written in place.
    const std::size_t old = text.size();
    text.resize(old + bytes.size());
    Char* out = text.data() + old;
    while (!bytes.empty()) {
        if (FPassesAscii) {
            const std::size_t ascii = AsciiPrefixLength(bytes);
            CopyAscii(bytes.substr(0, ascii), out);
            out += ascii;
            bytes.remove_prefix(ascii);
        }
        std::size_t i = 0;
        // Without ASCII passing this takes all remaining bytes at once. Otherwise the copy above
        // has consumed any leading ASCII, and this stops at the next ASCII byte.
        for (; i < bytes.size() && !(FPassesAscii && IsAscii(bytes[i])); ++i)
            out[i] = FToUnicode[static_cast<unsigned char>(bytes[i])];
        out += i;
        bytes.remove_prefix(i);
    }
}

std::size_t TSingleByteTable::EncodeRun(StringView text, char* out, std::size_t& written,
                                        char substitute) const {
    std::size_t i = 0;
    for (; i < text.size() && !(FPassesAscii && IsAscii(text[i])); ++i) {
        const Char c = text[i];
        if (IsSurrogate(c)) {
            if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
                ++i; // one substitute for the whole pair
            out[written++] = substitute;
            continue;
        }
        const unsigned char byte = CandidateByte(c);
        // Candidate 0 may mean no entry, hence the check against the forward table. U+FFFD needs
        // its own test because it would match an undefined byte 0.
        out[written++] = FToUnicode[byte] == c && c != kUndefined ? static_cast<char>(byte)
                                                                    : substitute;
    }
    return i;
}

void TSingleByteTable::Encode(StringView text, std::string& bytes, char substitute) const {
    // At most one byte a unit: the room is made once and cut to what was written.
    const std::size_t old = bytes.size();
    bytes.resize(old + text.size());
    char* const out = bytes.data() + old;
    std::size_t written = 0;
    while (!text.empty()) {
        if (FPassesAscii) {
            const std::size_t ascii = AsciiPrefixLength(text);
            CopyAscii(text.substr(0, ascii), out + written);
            written += ascii;
            text.remove_prefix(ascii);
        }
        text.remove_prefix(EncodeRun(text, out, written, substitute));
    }
    // A surrogate pair and "A", three units, give two bytes, leaving one to cut.
    bytes.resize(old + written);
}

const TSingleByteTable* FindSingleByteTable(std::uint32_t codePage) {
    // Built once and never changed, so returned pointers stay valid until program exit.
    static const std::vector<std::pair<std::uint32_t, TSingleByteTable>> tables = [] {
        std::vector<std::pair<std::uint32_t, TSingleByteTable>> result;
        for (const TTableData& data : kTables)
            result.emplace_back(data.CodePage, TSingleByteTable(data.ToUnicode));
        return result;
    }();
    const auto found = std::ranges::lower_bound(tables, codePage, {},
                                                &std::pair<std::uint32_t, TSingleByteTable>::first);
    return found != tables.end() && found->first == codePage ? &found->second : nullptr;
}

} // namespace morvane::rtl::strings
