/*
 * Finds, counts, splits and replaces the characters of a class in UTF-16 text. One forward scan,
 * ForEachOccurrence, defines what an occurrence is, and the other searches pass it a callback that
 * collects, counts or stops early. SelectCharTypeOccurrence turns an occurrence index and a start
 * position into a 1-based place in the whole text, which the TCharTypeInfo methods then use to
 * describe, cut out or replace that part. Offsets inside the scan are 0-based, so each crossing
 * between the two conventions shifts by one.
 */
#include "rtl/strings/CharType.h"

#include "rtl/strings/Utils.h"

#include <unicode/uchar.h>

namespace morvane::rtl::strings {

namespace {

bool IsPunct(char32_t c) {
    switch (u_charType(static_cast<UChar32>(c))) {
    case U_CONNECTOR_PUNCTUATION:
    case U_DASH_PUNCTUATION:
    case U_START_PUNCTUATION:
    case U_END_PUNCTUATION:
    case U_INITIAL_PUNCTUATION:
    case U_FINAL_PUNCTUATION:
    case U_OTHER_PUNCTUATION:
        return true;
    default:
        return false;
    }
}

// Up to U+00FF the list is explicit, because tab, line feed and U+0085 are control characters by
// Unicode category and the switch below would miss them.
bool IsSpace(char32_t c) {
    if (c <= 0xFF)
        return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0;
    switch (u_charType(static_cast<UChar32>(c))) {
    case U_SPACE_SEPARATOR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
        return true;
    default:
        return false;
    }
}

// Positions 0 and 1, and negative ones, all mean the whole text. A start beyond the end gives an
// empty rest, which also keeps substr from throwing.
StringView RestFrom(StringView text, std::int32_t startPos) {
    if (startPos <= 1)
        return text;
    const auto skip = static_cast<std::size_t>(startPos - 1);
    return skip >= text.size() ? StringView{} : text.substr(skip);
}

/// Calls onOccurrence(start, length) (0-based, in units) for each occurrence
/// of the class in order; it returns false to stop.
template <class OnOccurrence>
void ForEachOccurrence(StringView text, TCharType type, OnOccurrence&& onOccurrence) {
    const bool group = IsGroupType(type);
    std::size_t i = 0;
    while (i < text.size()) {
        // Steps by whole code points, so the scan does not stop between the halves of a surrogate
        // pair.
        const std::size_t units = CharUnitsAt(text, i);
        if (!TCharTypeInfo::IsTypeMatch(CodePointAt(text, i), type)) {
            i += units;
            continue;
        }
        const std::size_t start = i;
        i += units;
        // Only group classes extend the match: in "a12" chtDigitGroup reports (1, 2), while
        // chtDigit reports (1, 1) and then (2, 1).
        while (group && i < text.size() && TCharTypeInfo::IsTypeMatch(CodePointAt(text, i), type))
            i += CharUnitsAt(text, i);
        if (!onOccurrence(start, i - start))
            return;
    }
}

/// The k-th occurrence (1-based) of the text from its start, as 0-based start
/// and length; length 0 when there is none.
std::pair<std::size_t, std::size_t> NthOccurrence(StringView text, TCharType type, std::int32_t k) {
    // Length 0 can stand for "none" because a real occurrence has at least one unit.
    std::pair<std::size_t, std::size_t> found{0, 0};
    if (k < 1)
        return found;
    std::int32_t index = 0;
    ForEachOccurrence(text, type, [&](std::size_t start, std::size_t length) {
        if (++index < k)
            return true;
        found = {start, length};
        return false;
    });
    return found;
}

} // namespace

bool IsGroupType(TCharType type) {
    switch (type) {
        using enum TCharType;
    case chtAlphaGroup:
    case chtDigitGroup:
    case chtAlnumGroup:
        return true;
    case chtDigit:
    case chtAlpha:
    case chtLower:
    case chtUpper:
    case chtAlnum:
    case chtPunct:
    case chtPunctExclAp:
    case chtSpace:
        return false;
    }
    return false;
}

// The group classes share the test of their single counterparts; grouping happens only in
// ForEachOccurrence.
bool TCharTypeInfo::IsTypeMatch(char32_t AChar, TCharType AType) {
    switch (AType) {
        using enum TCharType;
    case chtDigit:
    case chtDigitGroup:
        return IsDecimalDigitChar(AChar);
    case chtAlpha:
    case chtAlphaGroup:
        return IsLetterChar(AChar);
    case chtLower:
        return u_charType(static_cast<UChar32>(AChar)) == U_LOWERCASE_LETTER;
    case chtUpper:
        return u_charType(static_cast<UChar32>(AChar)) == U_UPPERCASE_LETTER;
    case chtAlnum:
    case chtAlnumGroup:
        return IsWordChar(AChar);
    case chtPunct:
        return IsPunct(AChar);
    case chtPunctExclAp:
        // Only U+0027 is left out; the curly apostrophe U+2019 still counts as punctuation.
        return AChar != u'\'' && IsPunct(AChar);
    case chtSpace:
        return IsSpace(AChar);
    }
    return false;
}

bool TCharTypeInfo::ContainsType(StringView AStr, TCharType AType) {
    bool found = false;
    ForEachOccurrence(AStr, AType, [&](std::size_t, std::size_t) {
        found = true;
        return false;
    });
    return found;
}

bool TCharTypeInfo::StartsType(StringView AStr, TCharType AType) {
    return !AStr.empty() && IsTypeMatch(CodePointAt(AStr, 0), AType);
}

// Reads the last code point backwards from the end, so a closing surrogate pair is judged as one
// character.
bool TCharTypeInfo::EndsType(StringView AStr, TCharType AType) {
    return !AStr.empty() && IsTypeMatch(CodePointBefore(AStr, AStr.size()), AType);
}

// The variable done marks the end of what has been emitted, so adjacent occurrences leave no empty
// segment between them. "ab12c" gives "ab", "1", "2", "c" for chtDigit and "ab", "12", "c" for
// chtDigitGroup.
std::vector<String> SplitByCharType(StringView text, TCharType type) {
    std::vector<String> segments;
    std::size_t done = 0;
    ForEachOccurrence(text, type, [&](std::size_t start, std::size_t length) {
        if (start > done)
            segments.emplace_back(text.substr(done, start - done));
        segments.emplace_back(text.substr(start, length));
        done = start + length;
        return true;
    });
    if (done < text.size())
        segments.emplace_back(text.substr(done));
    return segments;
}

std::int32_t CountCharTypeOccurrences(StringView text, TCharType type) {
    std::int32_t count = 0;
    ForEachOccurrence(text, type, [&](std::size_t, std::size_t) {
        ++count;
        return true;
    });
    return count;
}

TCharTypeOccurrence SelectCharTypeOccurrence(StringView text, const TOccurenceInfo& ocrInfo,
                                             TCharType type, std::int32_t startPos) {
    // The search sees only the rest, so a start inside a run cuts it: "a123" from position 3 has
    // the digit group "23".
    const StringView rest = RestFrom(text, startPos);
    std::int32_t k = ocrInfo.FOcrIndex;
    // Counting from the end takes a first pass for the total: with 5 occurrences, index 2 becomes
    // 5 - 2 + 1 = 4. An index above the total becomes 0 or less, which NthOccurrence answers with
    // none. octAll takes this branch too.
    if (ocrInfo.FOcrType != TOccurrenceType::octIndexFromStart)
        k = k <= 0 ? 0 : CountCharTypeOccurrences(rest, type) - k + 1;
    const auto [start, length] = NthOccurrence(rest, type, k);
    // The default result has Pos 0 but Length 1, so callers must test Pos to learn whether
    // something was found.
    if (length == 0)
        return {};
    // Moves the place back into the whole text: in "a1b2c3" from position 4 the second digit
    // starts at 2 in the rest, giving 2 + 1 + 3 = 6.
    const std::int32_t offset = startPos <= 1 ? 0 : startPos - 1;
    return {static_cast<std::int32_t>(start) + 1 + offset, static_cast<std::int32_t>(length)};
}

std::int32_t FindCharTypeOccurrence(StringView text, const TOccurenceInfo& ocrInfo, TCharType type,
                                    std::int32_t startPos) {
    return SelectCharTypeOccurrence(text, ocrInfo, type, startPos).Pos;
}

std::int32_t GetCharTypeOccurrenceLength(StringView text, const TOccurenceInfo& ocrInfo,
                                         TCharType type, std::int32_t startPos) {
    return SelectCharTypeOccurrence(text, ocrInfo, type, startPos).Length;
}

TRangeInfo TCharTypeInfo::GetPartRange(StringView AStr) const {
    TRangeInfo range;
    const TCharTypeOccurrence found = SelectCharTypeOccurrence(AStr, FOcrInfo, FCharType, 0);
    if (found.Pos == 0)
        return range;
    const std::int32_t length = Len(AStr);
    range.StartPos = found.Pos;
    range.Length = found.Length;
    // EndPos is one past the last unit. For the digit group of "ab12" it is 5, so EndPosInRange is
    // false although the occurrence lies wholly inside the text.
    range.EndPos = found.Pos + found.Length;
    range.StartPosInRange = range.StartPos > 0 && range.StartPos <= length;
    range.EndPosInRange = range.EndPos > 0 && range.EndPos <= length;
    return range;
}

String TCharTypeInfo::GetTextPart(StringView AStr) const {
    const TCharTypeOccurrence found = SelectCharTypeOccurrence(AStr, FOcrInfo, FCharType, 0);
    if (found.Pos == 0)
        return {};
    return String(AStr.substr(static_cast<std::size_t>(found.Pos - 1),
                              static_cast<std::size_t>(found.Length)));
}

// The callback receives the result built so far and should only append to it. Its view points into
// the source text, so that text must stay alive and unchanged during the call.
TReplaceResult RewriteCharTypeOccurrences(
    StringView text, TCharType type,
    const std::function<void(StringView occurrence, String& out)>& writeOccurrence) {
    String result;
    result.reserve(text.size());
    std::size_t done = 0;
    bool found = false;
    ForEachOccurrence(text, type, [&](std::size_t start, std::size_t length) {
        result.append(text.substr(done, start - done));
        writeOccurrence(text.substr(start, length), result);
        done = start + length;
        found = true;
        return true;
    });
    if (!found)
        return {String(text), false};
    // When the last occurrence ends the text, done equals its size and substr gives an empty tail.
    result.append(text.substr(done));
    return {std::move(result), true};
}

TReplaceResult TCharTypeInfo::ReplaceOccurrence(StringView AStr, StringView newText) const {
    // Must come before the selection, which would treat octAll as an index from the end and
    // replace at most one occurrence.
    if (FOcrInfo.FOcrType == TOccurrenceType::octAll)
        return RewriteCharTypeOccurrences(AStr, FCharType,
                                          [&](StringView, String& out) { out.append(newText); });
    const TCharTypeOccurrence found = SelectCharTypeOccurrence(AStr, FOcrInfo, FCharType, 0);
    if (found.Pos == 0)
        return {String(AStr), false};
    String result(AStr);
    // The new text may differ in length from the old one, and an empty one deletes the occurrence.
    result.replace(static_cast<std::size_t>(found.Pos - 1), static_cast<std::size_t>(found.Length),
                   newText);
    return {std::move(result), true};
}

} // namespace morvane::rtl::strings
