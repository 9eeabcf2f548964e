/*
 * Converts between UTF-16 and UTF-8 through ICU: each direction allocates for the worst case, lets
 * the library report how much it wrote and shrinks the string to that count.
 */
#include "rtl/strings/Unicode.h"

#include <unicode/ustring.h>

namespace morvane::rtl::strings {

namespace {
constexpr UChar32 kReplacementChar = 0xFFFD;
}

std::string ToUtf8(StringView text) {
    if (text.empty())
        return {};
    // Every UTF-16 unit becomes at most three UTF-8 bytes.
    std::string out(text.size() * 3, '\0');
    int32_t written = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &written,
                       reinterpret_cast<const UChar*>(text.data()),
                       static_cast<int32_t>(text.size()), kReplacementChar, nullptr, &status);
    // A failure status gives an empty result, which a caller cannot tell from the conversion of an
    // empty text.
    if (U_FAILURE(status))
        return {};
    // A surrogate pair reserves six bytes but needs four, so the unused zero bytes have to be cut
    // off.
    out.resize(static_cast<std::size_t>(written));
    return out;
}

String FromUtf8(std::string_view utf8) {
    if (utf8.empty())
        return {};
    // Every UTF-8 byte becomes at most one UTF-16 unit.
    String out(utf8.size(), u'\0');
    int32_t written = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                         &written, utf8.data(), static_cast<int32_t>(utf8.size()),
                         kReplacementChar, nullptr, &status);
    if (U_FAILURE(status))
        return {};
    // Multi-byte sequences leave spare units: a three-byte character fills one of the three
    // reserved.
    out.resize(static_cast<std::size_t>(written));
    return out;
}

String FromAscii(std::string_view ascii) { return String(ascii.begin(), ascii.end()); }

} // namespace morvane::rtl::strings
