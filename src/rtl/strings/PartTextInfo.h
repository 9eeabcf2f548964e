#pragma once
// Parts of a text delimited by search texts (or regular expressions): the
// text before, until, from or after a delimiter, between two delimiters, or
// from one to the other.

#include "rtl/strings/PartRules.h"
#include "rtl/strings/ReplaceResult.h"
#include "rtl/strings/Types.h"

#include <cstdint>
#include <limits>

namespace morvane::rtl::strings {

/// One delimiter search.
class TPartTextData {
public:
    bool IgnoreCase() const { return FIgnoreCase; }
    void SetIgnoreCase(bool value) { FIgnoreCase = value; }

    /// The delimiter text, or a pattern when Regex is set.
    const String& SearchWord() const { return FSearchWord; }
    void SetSearchWord(String value) { FSearchWord = std::move(value); }

    /// Which occurrence of the delimiter: the FOcrIndex-th from the start for
    /// octIndexFromStart, from the end for any other type.
    const TOccurenceInfo& OccurrenceInfo() const { return FOcrInfo; }
    void SetOccurrenceInfo(const TOccurenceInfo& value) { FOcrInfo = value; }

    /// Whole words only (plain search).
    bool WholeWords() const { return FWholeWords; }
    void SetWholeWords(bool value) { FWholeWords = value; }

    bool Regex() const { return FRegex; }
    void SetRegex(bool value) { FRegex = value; }

    /// Position in AStr of the selected delimiter occurrence, searched and
    /// counted within the rest of AStr from AStartPos (0 = all of AStr); 0 if
    /// there is none. AMatchedText receives SearchWord itself for a plain
    /// search, found or not, and the match's text (empty if none) for a
    /// regular expression.
    std::int32_t GetOffset(StringView AStr, std::int32_t AStartPos, String& AMatchedText) const;

private:
    bool FIgnoreCase = false;
    String FSearchWord;
    TOccurenceInfo FOcrInfo;
    bool FWholeWords = false;
    bool FRegex = false;
};

/// A part by delimiter texts. See PartRules.h for the exact part, range,
/// replacement and anchor of each relative position.
class TPartTextInfo {
public:
    /// Where the part lies (initially repBefore).
    TRelativePosition RelativePos() const { return FRelativePos; }
    void SetRelativePos(TRelativePosition value) { FRelativePos = value; }

    /// How many parts repBetween and repFromTo handle when RepeatExecution is
    /// set (initially all: 2147483647).
    std::int32_t Repetitions() const { return FRepetitions; }
    void SetRepetitions(std::int32_t value) { FRepetitions = value; }

    /// Handle more than one part.
    bool RepeatExecution() const { return FRepeatExecution; }
    void SetRepeatExecution(bool value) { FRepeatExecution = value; }

    /// First delimiter.
    TPartTextData& Data() { return FData; }
    const TPartTextData& Data() const { return FData; }
    /// Second delimiter (repBetween, repFromTo).
    TPartTextData& Data2() { return FData2; }
    const TPartTextData& Data2() const { return FData2; }

    /// The part's text, with repetitions for repBetween and repFromTo.
    /// Without RepeatExecution, Repetitions is first set to 1.
    String GetTextPart(StringView AStr);
    /// StartPos and Length of the first part.
    TRangeInfo GetPartRange(StringView AStr) const;
    /// Replaces the part, with repetitions for repBetween and repFromTo.
    /// Without RepeatExecution, Repetitions is first set to 1.
    TReplaceResult ReplacePart(StringView AStr, StringView newText);
    /// Insertion position next to the first delimiter, -1 if it is missing.
    std::int32_t GetAnchorPos(StringView AStr) const;

    /// Inserts newText in front of the first delimiter (repBefore) or behind
    /// it (repAfter); other positions insert nothing. Found: the first
    /// delimiter exists, also when nothing was inserted.
    TReplaceResult InsertAtOccurrence(StringView AStr, StringView newText) const;
    /// Inserts newText in front of (repBefore) or behind (repAfter) every
    /// plain occurrence of Data's SearchWord, scanned from the left without
    /// overlap with Data's case and whole-word settings; Data's Regex and
    /// occurrence selection play no part. Found: the text contains SearchWord
    /// (also for an empty newText, so that an empty column line is used up
    /// like any other); other positions then insert nothing but still report
    /// found.
    TReplaceResult InsertAtAllOccurrences(StringView AStr, StringView newText) const;

private:
    std::int32_t EffectiveRepetitions();

    TRelativePosition FRelativePos = TRelativePosition::repBefore;
    std::int32_t FRepetitions = std::numeric_limits<std::int32_t>::max();
    bool FRepeatExecution = false;
    TPartTextData FData;
    TPartTextData FData2;
};

} // namespace morvane::rtl::strings
