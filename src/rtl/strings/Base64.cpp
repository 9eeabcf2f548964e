/*
 * Converts bytes to Base64 text and back, with two wrappers that carry program strings through
 * UTF-8 on the way. Encoding packs three bytes into four characters and wraps lines as it writes;
 * decoding looks characters up in a reverse table built at compile time. No state outlives a call,
 * and a text that is refused gives no partial result.
 */
#include "rtl/strings/Base64.h"

#include "rtl/strings/Unicode.h"

#include <array>
#include <cstdint>

namespace morvane::rtl::strings {

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kLineLength = 76;
constexpr int kInvalid = -1;

// Inverts the alphabet, so 'A' gives 0 and '/' gives 63. Other bytes keep kInvalid, because 0 is
// itself a valid value.
constexpr std::array<int, 256> MakeDecodeTable() {
    std::array<int, 256> table{};
    for (auto& v : table)
        v = kInvalid;
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    return table;
}
constexpr auto kDecodeTable = MakeDecodeTable();

} // namespace

std::string EncodeBase64(std::string_view bytes) {
    const std::size_t encodedLength = (bytes.size() + 2) / 3 * 4;
    std::string out;
    // Each full line adds two units: 57 bytes give 76 characters and one CR LF, 78 in all.
    out.reserve(encodedLength + encodedLength / kLineLength * 2);
    std::size_t column = 0;
    auto put = [&](char c) {
        out += c;
        if (++column == kLineLength) {
            out += "\r\n";
            column = 0;
        }
    };
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = (static_cast<unsigned char>(bytes[i]) << 16) |
                                (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                                static_cast<unsigned char>(bytes[i + 2]);
        put(kAlphabet[(v >> 18) & 63]);
        put(kAlphabet[(v >> 12) & 63]);
        put(kAlphabet[(v >> 6) & 63]);
        put(kAlphabet[v & 63]);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The absent bytes count as zero bits: "Ma" gives the values 19, 22 and 4, hence "TWE" and
        // one "=".
        std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2)
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        put(kAlphabet[(v >> 18) & 63]);
        put(kAlphabet[(v >> 12) & 63]);
        put(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
        put('=');
    }
    return out;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t buffer = 0;
    int bits = 0;
    int padding = 0;
    std::size_t symbols = 0;
    for (char c : text) {
        if (c == '\r' || c == '\n')
            continue;
        if (c == '=') {
            ++padding;
            ++symbols;
            continue;
        }
        const int value = kDecodeTable[static_cast<unsigned char>(c)];
        // After the first "=" only more padding or line breaks may follow, so "AB=C" is refused.
        if (value == kInvalid || padding > 0)
            return std::nullopt;
        ++symbols;
        buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        // The count of bits not yet written runs 6, 4, 2, 0 over four characters. Older bits may
        // shift out of the buffer, as they have already been written.
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    if (symbols % 4 != 0 || padding > 2)
        return std::nullopt;
    return out;
}

std::string EncodeBase64Text(StringView text) { return EncodeBase64(ToUtf8(text)); }

std::optional<String> DecodeBase64Text(std::string_view text) {
    auto bytes = DecodeBase64(text);
    if (!bytes)
        return std::nullopt;
    return FromUtf8(*bytes);
}

} // namespace morvane::rtl::strings
