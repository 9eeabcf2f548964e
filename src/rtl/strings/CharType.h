#pragma once
// Character classes and their occurrences in a text.
//
// A text splits into segments for a class: a run of characters outside the
// class is one segment; a character of the class is a segment of its own,
// except for the group classes, where a maximal run of class characters is
// one segment. An occurrence of the class is a segment whose first character
// belongs to it. Characters are code points: a surrogate pair is one
// character that takes two positions.

#include "rtl/core/Enum.h"
#include "rtl/strings/ReplaceResult.h"
#include "rtl/strings/Types.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace morvane::rtl::strings {

/// Character classes. The last three are group classes: a run of matching
/// characters counts as one occurrence.
MORVANE_ENUM(TCharType, chtDigit, chtAlpha, chtLower, chtUpper, chtAlnum, chtPunct,
             chtPunctExclAp, chtSpace, chtAlphaGroup, chtDigitGroup, chtAlnumGroup)

/// Whether a run of matching characters counts as one occurrence.
bool IsGroupType(TCharType type);

/// The segments of a text for a class, in order; joined they give the text.
std::vector<String> SplitByCharType(StringView text, TCharType type);

/// Number of occurrences of the class.
std::int32_t CountCharTypeOccurrences(StringView text, TCharType type);

/// Position in the text of the selected occurrence, searched in the rest from
/// the 1-based start position (0 = the whole text): the FOcrIndex-th from the
/// start for octIndexFromStart, from the end for any other type; 0 if none.
std::int32_t FindCharTypeOccurrence(StringView text, const TOccurenceInfo& ocrInfo, TCharType type,
                                    std::int32_t startPos);

/// Length of the occurrence FindCharTypeOccurrence selects: the length of its
/// segment (one character for single classes, which is two units for a
/// surrogate pair), and 1 when there is none.
std::int32_t GetCharTypeOccurrenceLength(StringView text, const TOccurenceInfo& ocrInfo,
                                         TCharType type, std::int32_t startPos);

/// The text rebuilt with every occurrence of the class written by
/// writeOccurrence(occurrence, out) in place of itself, the characters between
/// occurrences copied as they are. Found: the text has an occurrence; without
/// one the text comes back unchanged.
TReplaceResult RewriteCharTypeOccurrences(
    StringView text, TCharType type,
    const std::function<void(StringView occurrence, String& out)>& writeOccurrence);

/// Position and length of a selected occurrence (Pos 0 and Length 1 when there
/// is none), found in one pass.
struct TCharTypeOccurrence {
    std::int32_t Pos = 0;
    std::int32_t Length = 1;
};
TCharTypeOccurrence SelectCharTypeOccurrence(StringView text, const TOccurenceInfo& ocrInfo,
                                             TCharType type, std::int32_t startPos);

/// An occurrence of a character class, selected by OccurrenceInfo.
class TCharTypeInfo {
public:
    TCharType CharType() const { return FCharType; }
    void SetCharType(TCharType value) { FCharType = value; }

    const TOccurenceInfo& OccurrenceInfo() const { return FOcrInfo; }
    void SetOccurrenceInfo(const TOccurenceInfo& value) { FOcrInfo = value; }

    /// Whether the character belongs to the class:
    /// digits: Unicode Nd (in U+0000..U+00FF exactly "0".."9"); alpha: a letter
    /// (Lu, Ll, Lt, Lm, Lo); lower: Ll; upper: Lu; alnum: letter or digit;
    /// punct: Pc, Pd, Ps, Pe, Pi, Pf, Po (not symbols such as "+", "$", "<");
    /// punct without apostrophe: the same without U+0027; space: U+0009 to
    /// U+000D, U+0020, U+0085, U+00A0 and above U+00FF Zs, Zl, Zp.
    static bool IsTypeMatch(char32_t AChar, TCharType AType);
    /// Some character of the text belongs to the class.
    static bool ContainsType(StringView AStr, TCharType AType);
    /// The first character belongs to the class; false for an empty text.
    static bool StartsType(StringView AStr, TCharType AType);
    /// The last character belongs to the class; false for an empty text.
    static bool EndsType(StringView AStr, TCharType AType);

    /// StartPos, Length, EndPos and both in-range flags of the selected
    /// occurrence; all zero when there is none.
    TRangeInfo GetPartRange(StringView AStr) const;
    /// The selected occurrence's characters, empty if there is none.
    String GetTextPart(StringView AStr) const;
    /// With octAll every occurrence is replaced (Found: the text contains the
    /// class); otherwise only the selected one (Found: it exists).
    TReplaceResult ReplaceOccurrence(StringView AStr, StringView newText) const;

private:
    TCharType FCharType = TCharType::chtDigit;
    TOccurenceInfo FOcrInfo;
};

} // namespace morvane::rtl::strings
