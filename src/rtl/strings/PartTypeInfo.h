#pragma once
// Parts of a text delimited by occurrences of character classes.

#include "rtl/strings/CharType.h"
#include "rtl/strings/ReplaceResult.h"
#include "rtl/strings/Types.h"

#include <cstdint>
#include <limits>

namespace morvane::rtl::strings {

/// A part by character classes: the first delimiter is the occurrence of
/// CharType selected by OccurrenceInfo, the second the occurrence of CharType2
/// selected by OccurrenceInfo2 in the rest behind the first. The part rules are
/// those of PartRules.h, with the occurrences' lengths as delimiter lengths.
class TPartTypeInfo {
public:
    TRelativePosition RelativePos() const { return FRelativePos; }
    void SetRelativePos(TRelativePosition value) { FRelativePos = value; }

    /// How many parts ReplacePart handles for repBetween and repFromTo when
    /// RepeatExecution is set (initially all: 2147483647).
    std::int32_t Repetitions() const { return FRepetitions; }
    void SetRepetitions(std::int32_t value) { FRepetitions = value; }

    bool RepeatExecution() const { return FRepeatExecution; }
    void SetRepeatExecution(bool value) { FRepeatExecution = value; }

    TCharType CharType() const { return FCharType; }
    void SetCharType(TCharType value) { FCharType = value; }

    const TOccurenceInfo& OccurrenceInfo() const { return FOcrInfo; }
    void SetOccurrenceInfo(const TOccurenceInfo& value) { FOcrInfo = value; }

    TCharType CharType2() const { return FCharType2; }
    void SetCharType2(TCharType value) { FCharType2 = value; }

    const TOccurenceInfo& OccurrenceInfo2() const { return FOcrInfo2; }
    void SetOccurrenceInfo2(const TOccurenceInfo& value) { FOcrInfo2 = value; }

    /// The part's text (first part only: no repetition here).
    String GetTextPart(StringView AStr) const;
    /// StartPos and Length of the first part.
    TRangeInfo GetPartRange(StringView AStr) const;
    /// Replaces the part, with repetitions for repBetween and repFromTo.
    /// Without RepeatExecution, Repetitions is first set to 1.
    TReplaceResult ReplacePart(StringView AStr, StringView newText);
    /// Insertion position next to the first occurrence, -1 if it is missing.
    std::int32_t GetAnchorPos(StringView AStr) const;

    /// Inserts newText in front of the occurrence selected by CharType and
    /// OccurrenceInfo (repBefore) or behind it (repAfter); other positions
    /// insert nothing. Found: the occurrence exists, also when nothing was
    /// inserted.
    TReplaceResult InsertAtTypeOccurrence(StringView AStr, StringView newText) const;
    /// Inserts newText in front of (repBefore) or behind (repAfter) every
    /// occurrence of CharType (a run of characters for the group classes).
    /// Found: the text contains the class (also for an empty newText); other
    /// positions then insert nothing but still report found.
    TReplaceResult InsertAtAllTypeOccurrences(StringView AStr, StringView newText) const;

private:
    TRelativePosition FRelativePos = TRelativePosition::repBefore;
    std::int32_t FRepetitions = std::numeric_limits<std::int32_t>::max();
    bool FRepeatExecution = false;
    TCharType FCharType = TCharType::chtDigit;
    TOccurenceInfo FOcrInfo;
    TCharType FCharType2 = TCharType::chtDigit;
    TOccurenceInfo FOcrInfo2;
};

} // namespace morvane::rtl::strings
