#pragma once
// Runs of ASCII in bytes or UTF-16 text: found several units at a time and
// copied between the two unit types. Most text is ASCII, and in most code
// pages ASCII stands for itself, so a run copied costs far less than one
// converted unit by unit.

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace morvane::rtl::strings {

/// Whether a byte or a UTF-16 unit is ASCII.
template <class Unit> bool IsAscii(Unit unit) {
    return static_cast<std::make_unsigned_t<Unit>>(unit) < 0x80;
}

/// How many units at the start of `input` are ASCII; several at a time.
template <class In> std::size_t AsciiPrefixLength(std::basic_string_view<In> input) {
    std::size_t i = 0;
#if defined(__SSE2__)
    constexpr std::size_t kWidth = sizeof(__m128i) / sizeof(In);
    // Bits that only units beyond ASCII have.
    const __m128i high = sizeof(In) == 1 ? _mm_set1_epi8(static_cast<char>(0x80))
                                         : _mm_set1_epi16(static_cast<short>(0xFF80));
    for (; i + kWidth <= input.size(); i += kWidth) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(input.data() + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(block, high), _mm_setzero_si128())) !=
            0xFFFF)
            break;
    }
#endif
    return i + static_cast<std::size_t>(
                   std::find_if_not(input.begin() + static_cast<std::ptrdiff_t>(i), input.end(),
                                    IsAscii<In>) -
                   (input.begin() + static_cast<std::ptrdiff_t>(i)));
}

/// Copies ASCII units to `target` as units of another type, widened or
/// narrowed.
template <class In, class Unit> void CopyAscii(std::basic_string_view<In> ascii, Unit* target) {
    for (std::size_t i = 0; i < ascii.size(); ++i)
        target[i] = static_cast<Unit>(ascii[i]);
}

/// Appends ASCII units to a text of another unit type, widened or narrowed
/// in place (appending them through a range of the other type builds a
/// temporary text first; through a block on the stack, the block's copy
/// costs more than the conversion).
template <class In, class Out> void AppendAscii(std::basic_string_view<In> ascii, Out& out) {
    using Unit = typename Out::value_type;
    if constexpr (std::is_same_v<In, Unit>) {
        out.append(ascii.data(), ascii.size());
    } else {
        const std::size_t old = out.size();
        out.resize(old + ascii.size());
        CopyAscii(ascii, out.data() + old);
    }
}

} // namespace morvane::rtl::strings
