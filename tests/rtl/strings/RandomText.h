#pragma once
// Random short texts over a small alphabet (letters in both cases, umlauts, a
// space and a hyphen), so that overlapping, repeated and case-folded search
// texts and word boundaries are common.

#include "rtl/strings/Types.h"

#include <iterator>
#include <random>

namespace morvane::rtl::strings {

class TRandomText {
public:
    explicit TRandomText(std::uint32_t seed) : FRandom(seed) {}

    /// A text of 0 to maxLength units.
    String operator()(std::size_t maxLength) {
        static constexpr Char kAlphabet[] = {u'a', u'b', u'A', u' ', u'ä', u'Ä', u'-'};
        String text(FRandom() % (maxLength + 1), u'a');
        for (auto& c : text)
            c = kAlphabet[FRandom() % std::size(kAlphabet)];
        return text;
    }

    /// A number below the bound.
    std::size_t Below(std::size_t bound) { return FRandom() % bound; }

private:
    std::mt19937 FRandom;
};

/// Reference rules for the texts above (and plain ASCII or German test
/// texts), written out on their own so that the agreement tests do not check
/// the production code against itself.
/// Upper case of ASCII letters and the umlauts; every other unit stays (so
/// "ß" keeps its length, as the per-unit folding does).
inline String ReferenceUpper(StringView text) {
    String upper(text);
    for (auto& c : upper) {
        if (c >= u'a' && c <= u'z')
            c = static_cast<Char>(c - u'a' + u'A');
        else if (c == u'\u00E4' || c == u'\u00F6' || c == u'\u00FC')
            c = static_cast<Char>(c - 0x20); // ä ö ü -> Ä Ö Ü
    }
    return upper;
}

/// Word characters of such texts: ASCII letters and digits, umlauts, ß, and
/// the common CJK ideographs.
inline bool ReferenceIsWordUnit(Char c) {
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
        (c >= u'\u4E00' && c <= u'\u9FFF'))
        return true;
    switch (c) {
    case u'\u00E4': case u'\u00F6': case u'\u00FC': case u'\u00C4': case u'\u00D6':
    case u'\u00DC': case u'\u00DF':
        return true;
    default:
        return false;
    }
}

/// True when text[first, first + length) has no word character joined to it
/// on either side (a side whose own unit is no word character needs no
/// boundary).
inline bool ReferenceWholeWordAt(StringView text, std::size_t first, std::size_t length) {
    const std::size_t end = first + length;
    const bool startOk = first == 0 || !ReferenceIsWordUnit(text[first - 1]) ||
                         !ReferenceIsWordUnit(text[first]);
    const bool endOk = end == text.size() || !ReferenceIsWordUnit(text[end]) ||
                       !ReferenceIsWordUnit(text[end - 1]);
    return startOk && endOk;
}

} // namespace morvane::rtl::strings
