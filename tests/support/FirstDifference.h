#pragma once
// Where two texts or byte strings first differ, for readable failures on
// long ones.

#include <sstream>
#include <string>

namespace morvane::testing {

/// "equal", or the (hexadecimal) place of the first difference with both
/// units there.
template <class Text> std::string FirstDifference(const Text& actual, const Text& expected) {
    std::size_t i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
        ++i;
    if (i == actual.size() && i == expected.size())
        return "equal";
    auto unit = [](const Text& t, std::size_t k) {
        std::ostringstream out;
        if (k < t.size())
            out << std::hex << (static_cast<unsigned>(t[k]) & 0xFFFF);
        else
            out << "end";
        return out.str();
    };
    std::ostringstream out;
    out << "at " << std::hex << i << ": " << unit(actual, i) << " instead of " << unit(expected, i);
    return out.str();
}

} // namespace morvane::testing
