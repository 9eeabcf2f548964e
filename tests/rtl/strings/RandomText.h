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

} // namespace morvane::rtl::strings
