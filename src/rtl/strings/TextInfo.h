#pragma once
// TTextInfo: a search text with its options and occurrence selection, the
// locator of plain occurrences (or, with Regex set, of regular-expression
// matches through a TRegExInfo made for the call).

#include "rtl/strings/ReplaceResult.h"
#include "rtl/strings/Types.h"

#include <cstdint>

namespace morvane::rtl::strings {

class TRegExInfo;

class TTextInfo {
public:
    /// The search text, or the pattern when Regex is set.
    const String& Text() const { return FText; }
    void SetText(String value) { FText = std::move(value); }

    /// Which occurrence the selecting methods work on (initially the 0th from
    /// the start, which selects nothing).
    const TOccurenceInfo& OccurenceInfo() const { return FOcrInfo; }
    void SetOccurenceInfo(const TOccurenceInfo& value) { FOcrInfo = value; }

    bool IgnoreCase() const { return FIgnoreCase; }
    void SetIgnoreCase(bool value) { FIgnoreCase = value; }

    /// Count only whole-word occurrences (plain search only).
    bool WholeWords() const { return FWholeWords; }
    void SetWholeWords(bool value) { FWholeWords = value; }

    /// Text is a regular expression.
    bool Regex() const { return FRegex; }
    void SetRegex(bool value) { FRegex = value; }

    /// Position of the k-th qualifying plain occurrence from the start,
    /// overlapping occurrences each counting; 0 if there is none, for an empty
    /// search text or text, and for k <= 0. Regex is not used.
    std::int32_t FindOccurrence(StringView text, std::int32_t k) const;

    /// Replaces the selected occurrence, or with octAll every occurrence
    /// (non-overlapping, through FastStringReplace). The replaced characters
    /// are those of the text, whatever their case. Found: the selected
    /// occurrence exists (also when replaced by an identical text); with
    /// octAll, the text contains the search text at all, the whole-word rule
    /// left aside. With Regex the selected match is replaced, newText serving
    /// as the replacement template.
    TReplaceResult ReplaceOccurrence(StringView text, StringView newText) const;

    /// StartPos of the selected occurrence (0 for octAll or when missing) and
    /// Length = length of the search text in every case. With Regex the range
    /// of the selected match (TRegExInfo::GetMatchRange).
    TRangeInfo GetOccurrenceRange(StringView text) const;

    /// The text an insertion of the occurrence inserts: the search text itself
    /// whether or not it occurs, or with Regex the text of the selected match.
    String GetOccurrenceText(StringView text) const;

private:
    /// The short-lived regular-expression locator of regex mode.
    TRegExInfo MakeRegExInfo() const;
    /// Position of the selected plain occurrence; 0 for octAll.
    std::int32_t SelectedPosition(StringView text) const;

    String FText;
    TOccurenceInfo FOcrInfo;
    bool FIgnoreCase = false;
    bool FWholeWords = false;
    bool FRegex = false;
};

} // namespace morvane::rtl::strings
