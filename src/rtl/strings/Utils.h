#pragma once
// String tests shared by every text engine and filter: case folding that keeps
// lengths, the word-character and whole-word rule, containment tests, counting
// occurrences and the line-break helpers.
//
// Positions are 1-based UTF-16 code-unit indexes; 0 means "not found".

#include "rtl/strings/Types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace morvane::rtl::strings {

// ---------------------------------------------------------------------------
// Case mapping
// ---------------------------------------------------------------------------

/// Upper case of a text, one UTF-16 unit for one unit, so every position in the
/// result is the position in the input. A surrogate pair is mapped as one code
/// point when its upper case is again a pair; a character whose simple upper
/// case would change the number of units (and every unpaired surrogate) stays
/// as it is. This is the folding every search that ignores case runs on.
String UpperCase(StringView text);

/// Lower case of a text with the same length-keeping rules as UpperCase.
String LowerCase(StringView text);

/// Upper case of a single code point, or the code point itself when its simple
/// upper case needs a different number of UTF-16 units.
char32_t UpperCaseChar(char32_t c);

/// Lower case of a single code point, with the rule of UpperCaseChar.
char32_t LowerCaseChar(char32_t c);

// ---------------------------------------------------------------------------
// Characters of a UTF-16 text
// ---------------------------------------------------------------------------

/// The code point that starts at the 0-based unit index: a surrogate pair is
/// combined; an unpaired surrogate is returned as its own unit value. The index
/// must be inside the text.
char32_t CodePointAt(StringView text, std::size_t index);

/// The code point that ends right before the 0-based unit index (index > 0),
/// combining a surrogate pair that ends there.
char32_t CodePointBefore(StringView text, std::size_t index);

/// Number of units (1 or 2) of the character that starts at the index.
std::size_t CharUnitsAt(StringView text, std::size_t index);

// ---------------------------------------------------------------------------
// Words
// ---------------------------------------------------------------------------

/// A Unicode letter: Lu, Ll, Lt, Lm or Lo.
bool IsLetterChar(char32_t c);

/// A Unicode decimal digit (Nd); below U+0100 exactly "0" to "9".
bool IsDecimalDigitChar(char32_t c);

/// A word character is a Unicode letter (Lu, Ll, Lt, Lm, Lo) or a decimal digit
/// (Nd); everything else, the underscore included, is not.
bool IsWordChar(char32_t c);

/// Whether an occurrence of a search text of the given length found at the
/// 1-based position counts as a whole word: at each side either the text ends,
/// the neighbouring character is not a word character, or the occurrence's own
/// character on that side is not one. So a search text that begins or ends
/// with a non-word character needs no boundary on that side. Only the length
/// of the search text matters; a position outside the text gives false.
bool IsWholeWordAt(StringView text, StringView searchText, std::int32_t pos);

// ---------------------------------------------------------------------------
// Counting and containment
// ---------------------------------------------------------------------------

/// Number of non-overlapping occurrences scanned from the left: a qualifying
/// occurrence is skipped as a whole, one that fails the whole-word rule is
/// skipped by one position. This is the number of replacements that
/// FastStringReplace with rfReplaceAll makes. 0 for an empty search text or text.
std::int32_t CountOccurrences(StringView searchText, StringView text, bool ignoreCase,
                              bool wholeWords);

/// Whether the text contains the search text (with whole words: an occurrence
/// that passes IsWholeWordAt). False for an empty search text.
bool TextContains(StringView searchText, StringView text, bool ignoreCase, bool wholeWords);

/// Whether the text begins with the search text (with whole words: the
/// occurrence at position 1 is a whole word). True for an empty search text.
bool TextStartsWith(StringView searchText, StringView text, bool ignoreCase, bool wholeWords);

/// Whether the text ends with the search text (with whole words: the occurrence
/// is a whole word where it begins). False for an empty search text.
bool TextEndsWith(StringView searchText, StringView text, bool ignoreCase, bool wholeWords);

// ---------------------------------------------------------------------------
// Line breaks
// ---------------------------------------------------------------------------

/// The break string of a kind: lbrNone nothing, lbrAuto and lbr1310 CR LF,
/// lbr13 CR, lbr10 LF.
String LineBreakToStr(TLineBreak lineBreak);

/// The same characters as a view of a constant, for joining many lines.
StringView LineBreakChars(TLineBreak lineBreak);

/// The kind of a text's line breaks: lbr1310 when it contains CR LF anywhere,
/// else lbr10 when it contains LF, else lbr13 when it contains CR, else lbr1310.
TLineBreak DetectLineBreak(StringView text);

/// The lines of a text split at CR LF, CR and LF (every other character,
/// U+0000 included, belongs to its line): empty lines inside are kept, a final
/// break adds no empty line, an empty text has no lines. The views point into
/// `text`.
std::vector<StringView> SplitAtLineBreaks(StringView text);

/// The position of the first occurrence of `needle` in `hay` that starts at
/// or after `from`, StringView::npos when there is none: hay.find(needle,
/// from), several places at a time.
std::size_t FindText(StringView hay, StringView needle, std::size_t from = 0) noexcept;

/// The position of the first CR or LF at or after `from`; text.size() when
/// there is none. Looks at several units at a time.
std::size_t FindLineEnd(StringView text, std::size_t from) noexcept;

/// Calls `onLine(start, length, kind)` (0-based start of the line's text, its
/// length, the kind of break that ends it) for every line of a text, split the
/// way the line model splits: CR, LF and CR LF end a line with that kind
/// (every other character, U+0000 included, belongs to its line); a final
/// break adds no empty line; an empty text has no lines. Stops early when onLine returns false.
template <class OnLine> void ForEachLine(StringView text, OnLine&& onLine) {
    const std::size_t n = text.size();
    std::size_t start = 0;
    for (std::size_t i = FindLineEnd(text, 0); i < n; i = FindLineEnd(text, start)) {
        TLineBreak kind = TLineBreak::lbr10;
        std::size_t next = i + 1;
        if (text[i] == u'\r') {
            kind = TLineBreak::lbr13;
            if (next < n && text[next] == u'\n') {
                kind = TLineBreak::lbr1310;
                ++next;
            }
        }
        if (!onLine(start, i - start, kind))
            return;
        start = next;
    }
    if (start < n)
        onLine(start, n - start, TLineBreak::lbrNone);
}

} // namespace morvane::rtl::strings
