#pragma once
// TRegExInfo: a regular expression with its options, the locator of matches.
//
// The first match is searched from the start of the text, every further one
// from the end of the previous match, so matches never overlap; an empty match
// is never reported ('x*' does not match 'abc'). An empty pattern never
// matches. A pattern that does not compile, or an engine failure (such as a
// pattern exceeding the match limits), ends the matches: methods return what
// they had found or replaced up to then and never report an error.
//
// Positions are 1-based UTF-16 positions of the text passed in.

#include "rtl/strings/RegExEngine.h"
#include "rtl/strings/ReplaceResult.h"
#include "rtl/strings/Types.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace morvane::rtl::strings {

/// Function applied to each match by TRegExInfo::ReplaceMatchesBy.
using TStringFunction = std::function<String(StringView AStr)>;

class TRegExInfo {
public:
    /// The pattern; see RegExEngine.h for the options it is compiled with.
    const String& RegEx() const { return FRegEx; }
    void SetRegEx(String value) { FRegEx = std::move(value); }

    /// Whether ReplaceFirstOrAll replaces every match instead of the first.
    bool ReplaceAll() const { return FReplaceAll; }
    void SetReplaceAll(bool value) { FReplaceAll = value; }

    bool IgnoreCase() const { return FIgnoreCase; }
    void SetIgnoreCase(bool value) { FIgnoreCase = value; }

    /// Whether ^ and $ match at every line start and end (initially true).
    bool MultiLine() const { return FMultiLine; }
    void SetMultiLine(bool value) { FMultiLine = value; }

    /// The function of ReplaceMatchesBy (initially unset).
    const TStringFunction& StringFunc() const { return FStringFunc; }
    void SetStringFunc(TStringFunction value) { FStringFunc = std::move(value); }

    /// Number of matches.
    std::int32_t CountMatches(StringView text) const;

    /// Range of the k-th match (1-based) with StartPos, EndPos, Length,
    /// MatchedText and both in-range flags; all zero or empty when there is no
    /// k-th match.
    TRangeInfo GetMatchRange(StringView text, std::int32_t k) const;

    /// Range of the selected match: k = FOcrIndex for octIndexFromStart; for
    /// any other type (octAll too) the FOcrIndex-th match from the end.
    TRangeInfo GetMatchRange(StringView text, const TOccurenceInfo& ocrInfo) const;

    /// Text of the first match, empty if none.
    String GetTextPart(StringView AStr) const;

    /// Text of the selected match (as GetMatchRange), empty if none.
    String GetTextPart(StringView AStr, const TOccurenceInfo& AOcrInfo) const;

    /// Replaces the selected match by the expanded template (RegExTemplate.h),
    /// or with octAll every match, each with its own expansion. Found: the
    /// selected match existed (octAll: there was a match). ReplaceAll is
    /// neither used nor changed.
    TReplaceResult ReplaceMatch(StringView text, StringView replaceTemplate,
                                const TOccurenceInfo& ocrInfo) const;

    /// Replaces the first match, or every match when ReplaceAll is set. Found:
    /// the pattern matches at all.
    TReplaceResult ReplaceFirstOrAll(StringView text, StringView replaceTemplate) const;

    /// Replaces every match by StringFunc applied to the matched text, inserted
    /// literally. Found: there was at least one match. Without a function the
    /// matches stay as they are.
    TReplaceResult ReplaceMatchesBy(StringView text) const;

private:
    std::shared_ptr<const TCompiledRegEx> Compiled() const;
    /// 1-based index of the selected match from the start; may be out of range.
    std::int32_t SelectedIndex(const TCompiledRegEx& regEx, StringView text,
                               const TOccurenceInfo& ocrInfo) const;
    TReplaceResult ReplaceWithTemplate(StringView text, StringView replaceTemplate,
                                       std::int32_t first, bool all) const;

    String FRegEx;
    bool FReplaceAll = false;
    bool FIgnoreCase = false;
    bool FMultiLine = true;
    TStringFunction FStringFunc;
};

} // namespace morvane::rtl::strings
