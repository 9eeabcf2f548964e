#pragma once
// TReplaceInfo: what a replace locates in the text, and the replacement of
// it by a new text.

#include "rtl/core/Enum.h"
#include "rtl/strings/CharType.h"
#include "rtl/strings/PartTextInfo.h"
#include "rtl/strings/PartTypeInfo.h"
#include "rtl/strings/PositionsInfo.h"
#include "rtl/strings/RegExInfo.h"
#include "rtl/strings/ReplaceResult.h"
#include "rtl/strings/TextInfo.h"
#include "rtl/strings/Types.h"

namespace morvane::rtl::strings {

/// Which locator of TReplaceInfo finds what is replaced.
MORVANE_ENUM(TReplaceOperation, reoReplaceOccurrences, reoReplaceType, reoReplacePartText,
             reoReplacePartType, reoReplacePartPos, reoReplacePartRegex, reoReplaceWholeText,
             reoReplaceLinebreaks)

class TReplaceInfo {
public:
    TPositionsInfo& PositionsInfo() { return FPosInfo; }
    const TPositionsInfo& PositionsInfo() const { return FPosInfo; }
    TPartTextInfo& PartTextInfo() { return FPartTextInfo; }
    const TPartTextInfo& PartTextInfo() const { return FPartTextInfo; }
    TPartTypeInfo& PartTypeInfo() { return FPartTypeInfo; }
    const TPartTypeInfo& PartTypeInfo() const { return FPartTypeInfo; }

    TReplaceOperation ReplaceOperation() const { return FReplaceOperation; }
    void SetReplaceOperation(TReplaceOperation value) { FReplaceOperation = value; }

    /// Search text with its occurrence selection.
    TTextInfo& OccurrenceInfo() { return FOcrInfo; }
    const TTextInfo& OccurrenceInfo() const { return FOcrInfo; }
    TCharTypeInfo& CharTypeInfo() { return FCharTypeInfo; }
    const TCharTypeInfo& CharTypeInfo() const { return FCharTypeInfo; }
    TRegExInfo& RegExInfo() { return FRegExInfo; }
    const TRegExInfo& RegExInfo() const { return FRegExInfo; }

    /// Replaces what ReplaceOperation locates in AStr by newText:
    /// - reoReplaceOccurrences: the selected occurrence of OccurrenceInfo, or
    ///   every one with octAll (with Regex, newText is a template);
    /// - reoReplaceType: the selected class occurrence, or every one;
    /// - reoReplacePartText, reoReplacePartType, reoReplacePartPos: the part;
    /// - reoReplacePartRegex: the first match of RegExInfo, newText serving
    ///   as the template (RegExInfo's ReplaceAll is cleared);
    /// - reoReplaceWholeText: the whole text; found when newText differs;
    /// - reoReplaceLinebreaks: every CR LF, then, unless newText contains CR
    ///   LF, every CR and then every LF, each pass on the result of the one
    ///   before; found when the text changed.
    /// Found tells the caller whether a sequence value or a column line was
    /// used up.
    TReplaceResult ReplaceText(StringView AStr, StringView newText);

private:
    TPositionsInfo FPosInfo;
    TPartTextInfo FPartTextInfo;
    TPartTypeInfo FPartTypeInfo;
    TReplaceOperation FReplaceOperation = TReplaceOperation::reoReplaceOccurrences;
    TTextInfo FOcrInfo;
    TCharTypeInfo FCharTypeInfo;
    TRegExInfo FRegExInfo;
};

/// Every line break replaced by newText, as reoReplaceLinebreaks does.
String ReplaceLineBreaks(StringView text, StringView newText);

} // namespace morvane::rtl::strings
