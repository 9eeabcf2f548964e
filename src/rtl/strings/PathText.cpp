/*
 * Converts paths between raw bytes and UTF-16 text without losing bytes that are not valid UTF-8.
 * Decoding turns each such byte into one lone low surrogate, and encoding turns that unit back
 * into the byte. The two directions, the validity check and the display form all depend on the
 * same escape range and on telling a lone surrogate from a real pair. The conversions to and from
 * file-system paths are thin wrappers around the byte conversions.
 */
#include "rtl/strings/PathText.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace morvane::rtl::strings {

namespace {

constexpr Char kFirstEscape = 0xDC80; // stands for the byte 0x80
constexpr Char kLastEscape = 0xDCFF;  // stands for the byte 0xFF
constexpr Char kReplacement = 0xFFFD;

bool IsEscape(Char AUnit) { return AUnit >= kFirstEscape && AUnit <= kLastEscape; }

// Chooses one to four bytes by the size of the code point: U+20AC falls in the three-byte branch
// and gives E2 82 AC. Surrogate values are not rejected here, so callers must filter them out
// first.
void AppendUtf8(std::string& AOut, char32_t ACodePoint) {
    if (ACodePoint < 0x80) {
        AOut.push_back(static_cast<char>(ACodePoint));
    } else if (ACodePoint < 0x800) {
        AOut.push_back(static_cast<char>(0xC0 | (ACodePoint >> 6)));
        AOut.push_back(static_cast<char>(0x80 | (ACodePoint & 0x3F)));
    } else if (ACodePoint < 0x10000) {
        AOut.push_back(static_cast<char>(0xE0 | (ACodePoint >> 12)));
        AOut.push_back(static_cast<char>(0x80 | ((ACodePoint >> 6) & 0x3F)));
        AOut.push_back(static_cast<char>(0x80 | (ACodePoint & 0x3F)));
    } else {
        AOut.push_back(static_cast<char>(0xF0 | (ACodePoint >> 18)));
        AOut.push_back(static_cast<char>(0x80 | ((ACodePoint >> 12) & 0x3F)));
        AOut.push_back(static_cast<char>(0x80 | ((ACodePoint >> 6) & 0x3F)));
        AOut.push_back(static_cast<char>(0x80 | (ACodePoint & 0x3F)));
    }
}

} // namespace

String PathTextFromBytes(std::string_view bytes) {
    String text;
    // Enough for any input: a byte yields at most one unit, and a four-byte character yields two.
    text.reserve(bytes.size());
    // ICU's walk indexes with 32 bits; no path or argument comes near that.
    const auto length = static_cast<std::int32_t>(
        std::min<std::size_t>(bytes.size(), std::numeric_limits<std::int32_t>::max()));
    const char* data = bytes.data();
    std::int32_t i = 0;
    while (i < length) {
        const auto lead = static_cast<unsigned char>(data[i]);
        if (lead < 0x80) {
            text.push_back(lead);
            ++i;
            continue;
        }
        const std::int32_t start = i;
        UChar32 codePoint = 0;
        // Strict: overlong forms, surrogates and values above U+10FFFF are
        // ill-formed; `i` then moves past the longest ill-formed beginning.
        U8_NEXT(data, i, length, codePoint);
        if (codePoint < 0) {
            // Every byte in this range is 0x80 or above, so OR-ing lands in the escape range: a
            // truncated E2 82 before "a" becomes DC82 after DCE2, and "a" is then read normally.
            for (std::int32_t k = start; k < i; ++k)
                text.push_back(static_cast<Char>(0xDC00 | static_cast<unsigned char>(data[k])));
        } else if (codePoint < 0x10000) {
            text.push_back(static_cast<Char>(codePoint));
        } else {
            text.push_back(U16_LEAD(codePoint));
            text.push_back(U16_TRAIL(codePoint));
        }
    }
    return text;
}

std::string PathBytesFromText(StringView path) {
    std::string bytes;
    bytes.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        const Char unit = path[i];
        if (unit < 0x80) {
            bytes.push_back(static_cast<char>(unit));
        } else if (U16_IS_LEAD(unit) && i + 1 < path.size() && U16_IS_TRAIL(path[i + 1])) {
            AppendUtf8(bytes, static_cast<char32_t>(U16_GET_SUPPLEMENTARY(unit, path[i + 1])));
            ++i;
        } else if (IsEscape(unit)) {
            bytes.push_back(static_cast<char>(unit & 0xFF));
        } else if (U16_IS_SURROGATE(unit)) {
            AppendUtf8(bytes, kReplacement);
        } else {
            AppendUtf8(bytes, unit);
        }
    }
    return bytes;
}

bool IsPathText(StringView path) {
    for (std::size_t i = 0; i < path.size(); ++i) {
        const Char unit = path[i];
        // A lone escape passes here, while a lead unit goes on to the pair test below.
        if (!U16_IS_SURROGATE(unit) || IsEscape(unit))
            continue;
        if (!U16_IS_LEAD(unit) || i + 1 == path.size() || !U16_IS_TRAIL(path[i + 1]))
            return false;
        ++i;
    }
    return true;
}

bool IsUtf8Name(std::string_view bytes) {
    const auto length = static_cast<std::int32_t>(
        std::min<std::size_t>(bytes.size(), std::numeric_limits<std::int32_t>::max()));
    for (std::int32_t i = 0; i < length;) {
        UChar32 codePoint = 0;
        U8_NEXT(bytes.data(), i, length, codePoint);
        if (codePoint < 0)
            return false;
    }
    return true;
}

// Replaces unit for unit, so the length stays the same and real pairs survive. Different escaped
// bytes all look alike afterwards, so the result cannot be converted back to the original path.
String PathForDisplay(StringView path) {
    String shown(path);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (U16_IS_LEAD(shown[i]) && i + 1 < shown.size() && U16_IS_TRAIL(shown[i + 1]))
            ++i;
        else if (U16_IS_SURROGATE(shown[i]))
            shown[i] = kReplacement;
    }
    return shown;
}

std::filesystem::path PathFromText(StringView path) {
    // On Linux the path stores these bytes unchanged, so escaped bytes reach the file system as
    // they were.
    return std::filesystem::path(PathBytesFromText(path));
}

String PathToText(const std::filesystem::path& path) { return PathTextFromBytes(path.native()); }

} // namespace morvane::rtl::strings
