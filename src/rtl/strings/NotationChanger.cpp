/*
 * Changes letter case in a whole string or in one area of it. ChangeNotationOfArea gets a 1-based
 * range from LocateArea, clips it to the text, converts that piece with ChangeNotation and puts it
 * back. With octAll, the text and regex areas instead replace throughout the string. Locating a
 * regex occurrence writes into the shared RegExInfo, so it must come before the replacement that
 * uses that pattern.
 */
#include "rtl/strings/NotationChanger.h"

#include "rtl/strings/FastReplace.h"
#include "rtl/strings/Utils.h"

#include <algorithm>

namespace morvane::rtl::strings {

namespace {

/// Converts the character at the 0-based index to upper case in place and
/// returns its number of units; UpperCaseChar keeps that number.
std::size_t UpperCaseAt(String& text, std::size_t index) {
    const char32_t c = CodePointAt(text, index);
    const char32_t upper = UpperCaseChar(c);
    if (c <= 0xFFFF) {
        text[index] = static_cast<Char>(upper);
        return 1;
    }
    // Splits a code point above U+FFFF into its pair; 0xD7C0 is 0xD800 less 0x40, which takes off
    // the 0x10000 offset. U+10400 gives 0xD7C0 + 0x41 = 0xD801 and then 0xDC00.
    text[index] = static_cast<Char>(0xD7C0 + (upper >> 10));
    text[index + 1] = static_cast<Char>(0xDC00 | (upper & 0x3FF));
    return 2;
}

/// Upper case for the first character and every one whose predecessor
/// satisfies startsWord(text, index of the character).
template <class StartsWord> String UpperCaseWordStarts(StringView text, StartsWord startsWord) {
    String result(text);
    // Steps by whole characters, so a low surrogate is never taken for a word start. The tests
    // read the unchanged text while only the copy is written.
    for (std::size_t i = 0; i < text.size(); i += CharUnitsAt(text, i))
        if (i == 0 || startsWord(i))
            UpperCaseAt(result, i);
    return result;
}

/// Whether the character at the index (> 0) follows a non-word character,
/// not counting an apostrophe between two word characters.
bool FollowsNonWordChar(StringView text, std::size_t index) {
    if (IsWordChar(CodePointBefore(text, index)))
        return false;
    // In "don't" the "t" at index 4 has the apostrophe at 3 between "n" and "t", so it stays as it
    // is. In "'tis" nothing precedes the apostrophe, so the "t" counts as a word start.
    const std::size_t apostrophe = index - 1;
    const bool inWord = text[apostrophe] == u'\'' && apostrophe > 0 &&
                        IsWordChar(CodePointBefore(text, apostrophe)) &&
                        IsWordChar(CodePointAt(text, index));
    return !inWord;
}

String UpperCaseFirstWordChar(StringView text) {
    String result(text);
    for (std::size_t i = 0; i < text.size(); i += CharUnitsAt(text, i)) {
        if (IsWordChar(CodePointAt(text, i))) {
            UpperCaseAt(result, i);
            break;
        }
    }
    return result;
}

} // namespace

TRangeInfo TNotationAreaInfo::LocateArea(StringView AStr) {
    switch (FNotationArea) {
        using enum TNotationArea;
    case noaEntireText: {
        TRangeInfo range;
        range.StartPos = 1;
        range.Length = Len(AStr);
        return range;
    }
    case noaText: {
        // Works on a copy so that replacing octAll, which names no single range, leaves the stored
        // setting alone; ChangeNotationOfArea still tests it for octAll afterwards.
        TTextInfo search = OccurrenceInfo();
        if (search.OccurenceInfo().FOcrType == TOccurrenceType::octAll)
            search.SetOccurenceInfo(
                {TOccurrenceType::octIndexFromStart, search.OccurenceInfo().FOcrIndex});
        return search.GetOccurrenceRange(AStr);
    }
    case noaRegexOccurrences:
        // These settings stay in RegExInfo after the call, replacing any pattern set there before.
        RegExInfo().SetRegEx(OccurrenceInfo().Text());
        RegExInfo().SetIgnoreCase(OccurrenceInfo().IgnoreCase());
        return RegExInfo().GetMatchRange(AStr, OccurrenceInfo().OccurenceInfo());
    case noaCharType:
        return CharTypeInfo().GetPartRange(AStr);
    case noaPartText:
        return PartTextInfo().GetPartRange(AStr);
    case noaPartType:
        return PartTypeInfo().GetPartRange(AStr);
    case noaPartPos:
        return PositionsInfo().GetPartRange(AStr);
    case noaPartRegex:
        return RegExInfo().GetMatchRange(AStr, 1);
    }
    return {};
}

String TStringNotationChanger::ChangeNotation(StringView AStrToProcess) const {
    // Also guards nooUpFirstChar, which accesses index 0 without a check of its own.
    if (AStrToProcess.empty())
        return {};
    if (FCaseType == TCaseType::catLowerCase)
        return LowerCase(AStrToProcess);
    switch (FOperation) {
        using enum TNotationOperation;
    case nooUpAfterSpaces:
        return UpperCaseWordStarts(AStrToProcess,
                                   [&](std::size_t i) { return AStrToProcess[i - 1] == u' '; });
    case nooUpAfterNonLit:
        return UpperCaseWordStarts(AStrToProcess, [&](std::size_t i) {
            return FollowsNonWordChar(AStrToProcess, i);
        });
    case nooUpAll:
        return UpperCase(AStrToProcess);
    case nooUpFirstLetter:
        return UpperCaseFirstWordChar(AStrToProcess);
    case nooUpFirstChar: {
        String result(AStrToProcess);
        UpperCaseAt(result, 0);
        return result;
    }
    }
    return String(AStrToProcess);
}

String TStringNotationChanger::ChangeNotationOfArea(StringView AStrToProcess) {
    if (AStrToProcess.empty())
        return {};
    const TRangeInfo range = FNotationAreaInfo.LocateArea(AStrToProcess);
    // Must precede the cast below: a StartPos of 0 would turn into a huge unsigned offset.
    if (range.StartPos <= 0 || range.Length <= 0)
        return String(AStrToProcess);
    // The range may reach beyond the text; only its existing characters count.
    const auto from = static_cast<std::size_t>(range.StartPos - 1);
    if (from >= AStrToProcess.size())
        return String(AStrToProcess);
    // For a text of 5 units with StartPos 4 and Length 10, from is 3 and count is 2.
    const std::size_t count =
        std::min(static_cast<std::size_t>(range.Length), AStrToProcess.size() - from);
    const StringView area = AStrToProcess.substr(from, count);
    // ChangeNotation sees the area alone, so its first character counts as a word start even
    // inside a word: "bc" in "abc" gives "aBc" with nooUpAfterSpaces.
    const String changed = ChangeNotation(area);

    const TTextInfo& search = FNotationAreaInfo.OccurrenceInfo();
    const bool all = search.OccurenceInfo().FOcrType == TOccurrenceType::octAll;
    // The first occurrence's result serves for all: with case ignored and nooUpFirstChar, "ab AB"
    // becomes "Ab Ab".
    if (all && FNotationAreaInfo.NotationArea() == TNotationArea::noaText) {
        TReplaceFlags flags{TReplaceFlag::rfReplaceAll};
        if (search.IgnoreCase())
            flags.Include(TReplaceFlag::rfIgnoreCase);
        if (search.WholeWords())
            flags.Include(TReplaceFlag::rfWholeWordsOnly);
        return FastStringReplace(AStrToProcess, area, changed, flags);
    }
    if (all && FNotationAreaInfo.NotationArea() == TNotationArea::noaRegexOccurrences) {
        // The function captures this and stays installed after the call, so RegExInfo must not run
        // it once this object is gone.
        FNotationAreaInfo.RegExInfo().SetStringFunc(
            [this](StringView match) { return ChangeNotation(match); });
        return FNotationAreaInfo.RegExInfo().ReplaceMatchesBy(AStrToProcess).Text;
    }
    String result(AStrToProcess);
    result.replace(from, count, changed);
    return result;
}

} // namespace morvane::rtl::strings
