#pragma once
// Single-byte code pages that the codec library lacks (Mac OS Arabic 10004,
// Hebrew 10005, Ukrainian 10017, Icelandic 10079, Croatian 10082), with
// tables generated from Apple's public mapping files (data/encodings/).

#include "rtl/strings/Types.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvane::rtl::strings {

/// A code page of 256 bytes, each standing for one UTF-16 code unit.
class TSingleByteTable {
public:
    explicit TSingleByteTable(const std::array<Char, 256>& toUnicode);

    /// Appends the table character of every byte to `text`.
    void Decode(std::string_view bytes, String& text) const;
    /// Appends the byte of every character to `bytes`; when several bytes
    /// stand for one character, the lowest is written. Anything else, a
    /// surrogate pair or a lone surrogate included, becomes one `substitute`.
    void Encode(StringView text, std::string& bytes, char substitute) const;

private:
    std::array<Char, 256> FToUnicode;
    std::vector<std::pair<Char, unsigned char>> FFromUnicode; ///< sorted by character
};

/// The own table of a code page, or null when there is none.
const TSingleByteTable* FindMacCodePageTable(std::uint32_t codePage);

} // namespace morvane::rtl::strings
