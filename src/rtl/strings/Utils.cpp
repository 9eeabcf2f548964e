/*
 * Folds case, classifies characters, tests whole words, and searches and splits UTF-16 text, as
 * free functions that share no state. Case folding writes exactly as many units as it reads, so a
 * position in a folded text is also valid in the original. The prefix and suffix tests compare
 * folded copies and then apply the whole-word rule, while counting and containment go through
 * TOccurrenceSearch. The two unit scanners work in blocks of eight units where SSE2 is available
 * and finish unit by unit. Line-break detection is built on them.
 */
#include "rtl/strings/Utils.h"

#include "rtl/strings/Occurrences.h"

#include <bit>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace morvane::rtl::strings {

namespace {

constexpr bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

/// Maps a text unit for unit with a code-point mapping that keeps the number of
/// units of every character.
template <class MapChar> String MapUnits(StringView text, MapChar mapChar) {
    // The mapping works in place on a copy. This is possible because a write never changes how
    // many units a character takes, so i stays valid for reading and writing alike.
    String out(text);
    const std::size_t n = out.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Char unit = out[i];
        if (unit < 0x80) {
            out[i] = static_cast<Char>(mapChar(unit));
            continue;
        }
        if (U16_IS_LEAD(unit) && i + 1 < n && U16_IS_TRAIL(out[i + 1])) {
            const char32_t mapped = mapChar(U16_GET_SUPPLEMENTARY(unit, out[i + 1]));
            // A mapping that drops to a single unit would leave the second place of the pair
            // unfilled, so the original pair stays.
            if (mapped > 0xFFFF) {
                out[i] = U16_LEAD(mapped);
                out[i + 1] = U16_TRAIL(mapped);
            }
            // The trail was handled together with its lead. Without this step the next round would
            // see it as an unpaired surrogate.
            ++i;
            continue;
        }
        if (IsSurrogate(unit))
            continue;
        const char32_t mapped = mapChar(unit);
        // A result that needs two units, or that is itself a surrogate value, is dropped, because
        // the single place can't hold a valid form of it.
        if (mapped <= 0xFFFF && !IsSurrogate(mapped))
            out[i] = static_cast<Char>(mapped);
    }
    return out;
}

/// The mapped code point when it needs as many UTF-16 units as the original.
char32_t KeepWidth(char32_t original, UChar32 mapped) {
    const bool wideBefore = original > 0xFFFF;
    const bool wideAfter = static_cast<char32_t>(mapped) > 0xFFFF;
    return wideBefore == wideAfter ? static_cast<char32_t>(mapped) : original;
}

} // namespace

char32_t UpperCaseChar(char32_t c) {
    if (c < 0x80)
        return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
    // The ICU call maps one code point to one code point. U+00DF has no single upper-case
    // counterpart there and stays, so it never equals "SS" when case is ignored.
    return KeepWidth(c, u_toupper(static_cast<UChar32>(c)));
}

char32_t LowerCaseChar(char32_t c) {
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    return KeepWidth(c, u_tolower(static_cast<UChar32>(c)));
}

String UpperCase(StringView text) {
    return MapUnits(text, UpperCaseChar);
}

String LowerCase(StringView text) {
    return MapUnits(text, LowerCaseChar);
}

char32_t CodePointAt(StringView text, std::size_t index) {
    const Char unit = text[index];
    // The bounds test comes before the read of the next unit, so a lead at the very end of the
    // text is returned as its own value.
    if (U16_IS_LEAD(unit) && index + 1 < text.size() && U16_IS_TRAIL(text[index + 1]))
        return U16_GET_SUPPLEMENTARY(unit, text[index + 1]);
    return unit;
}

char32_t CodePointBefore(StringView text, std::size_t index) {
    const Char unit = text[index - 1];
    if (U16_IS_TRAIL(unit) && index >= 2 && U16_IS_LEAD(text[index - 2]))
        return U16_GET_SUPPLEMENTARY(text[index - 2], unit);
    return unit;
}

std::size_t CharUnitsAt(StringView text, std::size_t index) {
    // An unpaired surrogate lies below U+10000 and therefore counts as one unit.
    return CodePointAt(text, index) > 0xFFFF ? 2 : 1;
}

bool IsLetterChar(char32_t c) {
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    switch (u_charType(static_cast<UChar32>(c))) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
        return true;
    default:
        return false;
    }
}

bool IsDecimalDigitChar(char32_t c) {
    if (c < 0x80)
        return c >= '0' && c <= '9';
    return u_charType(static_cast<UChar32>(c)) == U_DECIMAL_DIGIT_NUMBER;
}

bool IsWordChar(char32_t c) {
    return IsLetterChar(c) || IsDecimalDigitChar(c);
}

bool IsWholeWordAt(StringView text, StringView searchText, std::int32_t pos) {
    const std::size_t length = searchText.size();
    // pos < 1 is tested first because the cast to an unsigned type would turn a negative position
    // into a huge one. Passing this check also guarantees that the neighbour reads below stay
    // inside the text.
    if (pos < 1 || length == 0 || static_cast<std::size_t>(pos) - 1 + length > text.size())
        return false;
    const std::size_t first = static_cast<std::size_t>(pos) - 1; // 0-based start
    const std::size_t end = first + length;                      // 0-based exclusive end
    // For "cat" at position 1 of "cat5", first is 0 and end is 3. The start passes because the
    // text begins there, but the end fails because "t" and "5" are both word characters, so the
    // result is false.
    const bool startOk = first == 0 || !IsWordChar(CodePointBefore(text, first)) ||
                         !IsWordChar(CodePointAt(text, first));
    const bool endOk = end == text.size() || !IsWordChar(CodePointAt(text, end)) ||
                       !IsWordChar(CodePointBefore(text, end));
    return startOk && endOk;
}

std::int32_t CountOccurrences(StringView searchText, StringView text, bool ignoreCase,
                              bool wholeWords) {
    return TOccurrenceSearch(text, searchText, ignoreCase, wholeWords).Count();
}

bool TextContains(StringView searchText, StringView text, bool ignoreCase, bool wholeWords) {
    return TOccurrenceSearch(text, searchText, ignoreCase, wholeWords).FindFromStart(1) > 0;
}

namespace {
bool SameText(StringView a, StringView b, bool ignoreCase) {
    return ignoreCase ? UpperCase(a) == UpperCase(b) : a == b;
}
} // namespace

bool TextStartsWith(StringView searchText, StringView text, bool ignoreCase, bool wholeWords) {
    if (searchText.empty())
        return true;
    if (searchText.size() > text.size() ||
        !SameText(text.substr(0, searchText.size()), searchText, ignoreCase))
        return false;
    return !wholeWords || IsWholeWordAt(text, searchText, 1);
}

bool TextEndsWith(StringView searchText, StringView text, bool ignoreCase, bool wholeWords) {
    if (searchText.empty() || searchText.size() > text.size())
        return false;
    // The size check above keeps this unsigned subtraction from wrapping.
    const std::size_t start = text.size() - searchText.size();
    if (!SameText(text.substr(start), searchText, ignoreCase))
        return false;
    // Adding 1 turns the 0-based start into a position: "cat" at the end of "a cat" starts at
    // index 2, which is position 3.
    return !wholeWords || IsWholeWordAt(text, searchText, static_cast<std::int32_t>(start) + 1);
}

String LineBreakToStr(TLineBreak lineBreak) { return String(LineBreakChars(lineBreak)); }

StringView LineBreakChars(TLineBreak lineBreak) {
    switch (lineBreak) {
        using enum TLineBreak;
    case lbrNone:
        return {};
    case lbrAuto:
    case lbr1310:
        // The views refer to string literals, which live as long as the program, so a caller may
        // keep them.
        return u"\r\n";
    case lbr13:
        return u"\r";
    case lbr10:
        return u"\n";
    }
    return {};
}

std::size_t FindText(StringView hay, StringView needle, std::size_t from) noexcept {
    const std::size_t length = needle.size();
    if (length == 0)
        return from <= hay.size() ? from : StringView::npos;
    // The first test protects the subtraction in the second from wrapping when the needle is
    // longer than the text.
    if (hay.size() < length || from > hay.size() - length)
        return StringView::npos;
    const std::size_t lastStart = hay.size() - length;
    const auto matchesAt = [&](std::size_t AAt) {
        return std::char_traits<Char>::compare(hay.data() + AAt, needle.data(), length) == 0;
    };
    std::size_t i = from;
#if defined(__SSE2__)
    // Places where both the first and the last unit of the needle match are
    // compared in full.
    constexpr std::size_t kWidth = sizeof(__m128i) / sizeof(Char);
    const __m128i first = _mm_set1_epi16(static_cast<short>(needle.front()));
    const __m128i last = _mm_set1_epi16(static_cast<short>(needle.back()));
    // The second load reads up to unit i + length + 6, and this bound keeps that inside the text.
    // With 20 units and a needle of 3, lastStart is 17: blocks run at 0 and 8, and the loop below
    // checks 16 and 17.
    for (; i + kWidth - 1 <= lastStart; i += kWidth) {
        const Char* const at = hay.data() + i;
        const __m128i starts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i ends = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + length - 1));
        // Two mask bits for every unit.
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpeq_epi16(starts, first), _mm_cmpeq_epi16(ends, last))));
        // Candidates are taken from the lowest bit up, so the leftmost match wins. A mask of 0x30
        // gives bit 4, which is unit 2. Clearing both bits of a failed unit moves on to the next
        // candidate.
        while (mask != 0) {
            const auto bit = static_cast<unsigned>(std::countr_zero(mask));
            if (matchesAt(i + bit / 2))
                return i + bit / 2;
            mask &= ~(3u << bit);
        }
    }
#endif
    for (; i <= lastStart; ++i)
        if (hay[i] == needle.front() && matchesAt(i))
            return i;
    return StringView::npos;
}

std::size_t FindLineEnd(StringView text, std::size_t from) noexcept {
    const Char* const units = text.data();
    const std::size_t n = text.size();
    // A start at or past the end skips both loops and returns n, so callers may pass the index
    // after the last unit.
    std::size_t i = from;
#if defined(__SSE2__)
    constexpr std::size_t kWidth = sizeof(__m128i) / sizeof(Char);
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i lf = _mm_set1_epi16(u'\n');
    for (; i + kWidth <= n; i += kWidth) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
        const __m128i ends = _mm_or_si128(_mm_cmpeq_epi16(block, cr), _mm_cmpeq_epi16(block, lf));
        // Two mask bits for every unit.
        if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(ends)))
            return i + static_cast<std::size_t>(std::countr_zero(mask)) / 2;
    }
#endif
    for (; i < n; ++i)
        if (units[i] == u'\r' || units[i] == u'\n')
            return i;
    return n;
}

TLineBreak DetectLineBreak(StringView text) {
    // Most texts hold no CR at all: one search for it that does not stop at
    // every line's end, then one for the first LF.
    if (FindText(text, u"\r") == StringView::npos)
        return FindLineEnd(text, 0) < text.size() ? TLineBreak::lbr10 : TLineBreak::lbr1310;
    bool lf = false;
    bool cr = false;
    for (std::size_t i = FindLineEnd(text, 0); i < text.size(); i = FindLineEnd(text, i + 1)) {
        if (text[i] == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                return TLineBreak::lbr1310;
            // A lone CR can't settle the kind yet, since a later CR LF outranks it: "a\rb\r\n"
            // notes the CR at index 1 and returns lbr1310 at index 3.
            cr = true;
        } else if (text[i] == u'\n') {
            lf = true;
        }
    }
    if (lf)
        return TLineBreak::lbr10;
    return cr ? TLineBreak::lbr13 : TLineBreak::lbr1310;
}

std::vector<StringView> SplitAtLineBreaks(StringView text) {
    std::vector<StringView> lines;
    std::size_t start = 0;
    // "a\r\n\nb\n" gives "a", an empty line and "b". After the last break start equals the size,
    // so the loop ends without adding another line.
    while (start < text.size()) {
        const std::size_t end = text.find_first_of(u"\r\n", start);
        if (end == StringView::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        // The LF of a CR LF pair is passed over here; otherwise it would count as a break of its
        // own and produce an extra empty line.
        if (text[end] == u'\r' && start < text.size() && text[start] == u'\n')
            ++start;
    }
    return lines;
}

} // namespace morvane::rtl::strings
