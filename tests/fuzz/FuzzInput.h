#pragma once
// Small tools shared by the fuzz targets: the input as bytes, split into
// parts, and a hard stop when a target's property is broken.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace morvane::fuzz {

inline std::string_view AsBytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Takes the first byte off `bytes` (0 when there is none): targets use it
/// to choose settings, so that the fuzzer explores them with the content.
inline std::uint8_t TakeByte(std::string_view& bytes) {
    if (bytes.empty())
        return 0;
    const auto byte = static_cast<std::uint8_t>(bytes.front());
    bytes.remove_prefix(1);
    return byte;
}

/// The parts of `bytes` between the separators.
inline std::vector<std::string_view> SplitAt(std::string_view bytes, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t end = bytes.find(separator);
        parts.push_back(bytes.substr(0, end));
        if (end == std::string_view::npos)
            return parts;
        bytes.remove_prefix(end + 1);
    }
}

/// Stops the run with the broken property: libFuzzer keeps the input as a
/// crash, the replay fails.
[[noreturn]] inline void PropertyBroken(const char* what) {
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::abort();
}

} // namespace morvane::fuzz
