#pragma once
// Single-byte code pages converted by tables of our own, generated from the
// vendors' mapping files in data/encodings/ (scripts/gen_code_page_tables.py):
// the pages the codec library lacks (Mac OS Arabic 10004, Hebrew 10005,
// Ukrainian 10017, Icelandic 10079, Croatian 10082), and those whose library
// table differs from the vendor's (the DOS pages, whose library tables swap
// control characters with graphics, the Windows pages, whose library tables
// define bytes the vendor leaves undefined, and a few more).

#include "rtl/strings/Types.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::rtl::strings {

/// A code page of 256 bytes, each standing for one UTF-16 code unit.
class TSingleByteTable {
public:
    /// What a byte the code page does not define decodes to; it is never
    /// written back, so such a byte does not survive a round trip.
    static constexpr Char kUndefined = 0xFFFD;

    explicit TSingleByteTable(const std::array<Char, 256>& toUnicode);

    /// Appends the table character of every byte to `text`.
    void Decode(std::string_view bytes, String& text) const;
    /// Appends the byte of every character to `bytes`; when several bytes
    /// stand for one character, the lowest is written. Anything else, a
    /// surrogate pair or a lone surrogate included, becomes one `substitute`.
    void Encode(StringView text, std::string& bytes, char substitute) const;
    /// Every ASCII byte stands for the same character, so ASCII runs are
    /// copied, not looked up.
    bool PassesAscii() const { return FPassesAscii; }
    /// The byte of "?", written for what the code page cannot represent
    /// (not 0x3F in EBCDIC).
    char QuestionMark() const { return FQuestionMark; }

private:
    /// The byte of `c` when the table maps it (checked by the caller).
    unsigned char CandidateByte(Char c) const { return FBlocks[FBlockOf[c >> 8]][c & 0xFF]; }
    /// Appends the bytes of `text`, which starts with a unit beyond ASCII or
    /// is not passed as ASCII, up to the next ASCII unit; gives the units used.
    std::size_t EncodeRun(StringView text, char* out, std::size_t& written, char substitute) const;

    std::array<Char, 256> FToUnicode;
    bool FPassesAscii = false;
    char FQuestionMark = '?';
    /// From the high byte of a character to its block of FBlocks, in which
    /// the low byte finds the byte to write; block 0 holds none.
    std::array<std::uint16_t, 256> FBlockOf{};
    std::vector<std::array<unsigned char, 256>> FBlocks;
};

/// The own table of a code page, or null when there is none.
const TSingleByteTable* FindSingleByteTable(std::uint32_t codePage);

} // namespace morvane::rtl::strings
