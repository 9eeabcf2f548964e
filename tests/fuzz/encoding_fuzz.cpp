// Bytes of a file of any content: the code page is detected, the bytes are
// decoded, and the round-trip check must agree with what encoding the text
// back really gives. Well-formed text must also survive UTF-8 and UTF-16.

#include "FuzzInput.h"
#include "rtl/strings/Encodings.h"

#include <array>
#include <string>

using namespace morvane;
using namespace morvane::rtl::strings;

namespace {

/// Code pages the detection may fall back to or a user may choose: the
/// system's, single-byte ones of each family, multi-byte ones, Mac tables of
/// our own, a code page nothing converts, and the Unicode forms.
constexpr std::array<std::uint32_t, 16> kCodePages{
    0, 1252, 1250, 1251, 437, 866, 874, 932, 936, 949, 10000, 10007, 1, 65000, 65001, 1200};

std::string Encoded(StringView text, std::uint32_t codePage, TBomType bom) {
    std::string bytes;
    if (!EncodeFileText(text, codePage, bom, [&bytes](std::string_view slice) {
            bytes += slice;
            return true;
        }))
        fuzz::PropertyBroken("text does not encode");
    return bytes;
}

bool IsWellFormed(StringView text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            return false;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                return false;
            ++i;
        }
    }
    return true;
}

void CheckRoundTrip(std::string_view bytes, std::uint32_t codePage) {
    const TBomType bom = DetectBomTypeOfBytes(bytes);
    String text;
    if (RoundTripsUnchanged(bytes, codePage, bom, text) && Encoded(text, codePage, bom) != bytes)
        fuzz::PropertyBroken("bytes said to round-trip encode back differently");
}

void CheckUnicodeForms(StringView text) {
    if (!IsWellFormed(text))
        return;
    for (const std::uint32_t codePage : {kCodePageUtf8, kCodePageUtf16BE, kCodePageUtf32LE}) {
        const TBomType bom = CodePageToBomType(codePage);
        String decoded;
        if (!DecodeFileBytes(Encoded(text, codePage, bom), codePage, decoded) || decoded != text)
            fuzz::PropertyBroken("well-formed text does not survive a Unicode form");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes = fuzz::AsBytes(data, size);
    const std::uint32_t chosen = kCodePages[fuzz::TakeByte(bytes) % kCodePages.size()];

    const std::uint32_t detected = DetectCodePageOfBytes(bytes, chosen);
    String text;
    if (!DecodeFileBytes(bytes, detected, text))
        fuzz::PropertyBroken("the detected code page does not decode");

    CheckRoundTrip(bytes, detected);
    CheckRoundTrip(bytes, chosen);
    CheckUnicodeForms(text);
    return 0;
}
