#pragma once
// Work areas: line ranges found by a start rule and an end rule. This header
// holds the rules themselves; a rule names a line by its number or by a
// comparison of its text, and may shift the found line up or down.

#include "rtl/core/Enum.h"
#include "rtl/core/Properties.h"
#include "rtl/strings/Types.h"
#include "rtl/text/ActionTypes.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace morvane::rtl::strings {
class TPartTextData;
}

namespace morvane::rtl::text {

/// How a rule finds its line. A rule for line texts offers every member from
/// warLineNumberEquals to warLineDoesNotMatchRegex.
MORVANE_ENUM(TWorkAreaRestriction, warUnknown, warLineNumberEquals, warLineContains,
             warLineContainsNot, warLineStartsWith, warLineStartsNotWith, warLineEndsWith,
             warLineEndsNotWith, warLineIsEmpty, warLineIsNotEmpty, warLineEquals,
             warLineDoesNotEqual, warLineMatchesRegex, warLineDoesNotMatchRegex)

/// How many ranges a work area takes: one, all, or the first and X more.
MORVANE_ENUM(TWorkAreaRepetition, warNone, warAll, warXTimes)

/// A shift of a found line by Value lines in VertDirection.
class TWorkAreaAdjustmentInfo final : public TPersistent {
public:
    strings::TVertDirection VertDirection = strings::TVertDirection::vdUp;
    std::int32_t Value = 0;

    void Assign(const TWorkAreaAdjustmentInfo& source) { *this = source; }

    std::string_view ClassName() const override { return "TWorkAreaAdjustmentInfo"; }
    const TPropertyList& Properties() const override { return PropertyList(); }
    static const TPropertyList& PropertyList();
};

/// One rule of a work area. The adjustment is part of the rule and is copied
/// with it.
class TWorkAreaRestrictionInfo final : public TPersistent {
public:
    /// A rule for the given editing type: it starts with the first
    /// restriction that editing type offers (warLineNumberEquals for
    /// editTextOfLines, warUnknown otherwise).
    explicit TWorkAreaRestrictionInfo(TEditingType AType);

    TWorkAreaRestriction Restriction = TWorkAreaRestriction::warUnknown;
    TWorkAreaAdjustmentInfo AdjustmentInfo;
    strings::String Value;
    std::int32_t OcrIndex = 1;
    strings::TOccurrenceType OcrType = strings::TOccurrenceType::octIndexFromStart;
    bool IgnoreCase = true;
    bool WholeWords = false;

    /// Copies every field, the adjustment included.
    void Assign(const TWorkAreaRestrictionInfo& source) { *this = source; }
    /// Sets up a one-delimiter search from the rule: Value as the plain
    /// search word, the occurrence selection, IgnoreCase and WholeWords.
    void AssignTo(strings::TPartTextData& ADest) const;

    /// The signed shift of the adjustment: -Value up, +Value down.
    std::int64_t Offset() const;

    /// Whether a line's text (without break) is the rule's kind of line:
    /// - contains, starts with, ends with (and their negations) search Value
    ///   as plain text with IgnoreCase and WholeWords; an empty Value is
    ///   contained nowhere, so the positive tests fail and the negated pass;
    /// - "ends with" means an occurrence ends the line, also when an earlier
    ///   overlapping occurrence exists ('aa' ends 'aaa');
    /// - empty and not empty test the text itself (blanks are not empty);
    /// - equals and does not equal compare exactly, whatever the options;
    /// - the pattern tests match Value anywhere (caseless with IgnoreCase,
    ///   not multi-line); an empty or invalid pattern never matches, so the
    ///   negation passes every line;
    /// - warLineNumberEquals and warUnknown pass no line (the number rule is
    ///   decided by position, see FindLine).
    bool IsLineMatching(strings::StringView ALineText, std::int32_t ALineIndex) const;

    /// The rule's line among ACount lines (their texts given by ALineText),
    /// searched from the 0-based index AStart:
    /// - warLineNumberEquals: counted from AStart (number 1 is AStart itself)
    ///   for octIndexFromStart, else from the last line backwards; the line
    ///   must lie in AStart to ACount-1;
    /// - other rules: the OcrIndex-th line that passes IsLineMatching, the
    ///   lines tested from AStart down to the end for octIndexFromStart, else
    ///   from the last line back to AStart.
    /// The found line plus the adjustment's offset when AAdjust is set (the
    /// result may then lie outside the text), or -1 when no such line exists.
    std::int32_t FindLine(std::int32_t ACount,
                          const std::function<strings::StringView(std::int32_t)>& ALineText,
                          std::int32_t AStart, bool AAdjust = true) const;

    std::string_view ClassName() const override { return "TWorkAreaRestrictionInfo"; }
    const TPropertyList& Properties() const override { return PropertyList(); }
    static const TPropertyList& PropertyList();
};

class TLines;

/// A work area: the line ranges between a line found by a start rule and a
/// line found by an end rule.
class TWorkAreaInfo {
public:
    TWorkAreaInfo();

    TWorkAreaRestrictionInfo BeginInfo;
    TWorkAreaRestrictionInfo EndInfo;
    TWorkAreaRepetition Repetition = TWorkAreaRepetition::warNone;
    std::int32_t RepetitionCount = 1;

    /// The most ranges the area yields: 1 for warNone, 2147483647 for warAll,
    /// RepetitionCount + 1 for warXTimes (at least 1).
    std::int32_t GetRepetitions() const;
    /// Copies both rules, Repetition and RepetitionCount.
    void Assign(const TWorkAreaInfo& ASource) { *this = ASource; }

    /// One range from the 0-based index AStart: Start is the start rule's
    /// line with its adjustment; Stop the end rule's line, searched from the
    /// unadjusted start line (so it may be that line itself), with its
    /// adjustment, or -1 when the end rule finds none. (-1, -1) when the start
    /// rule finds no line. The ends may lie outside the text.
    strings::TRange GetRange(std::span<const strings::StringView> ALines,
                             std::int32_t AStart = 0) const;
    strings::TRange GetRange(const TLines& ALines, std::int32_t AStart = 0) const;

    /// All ranges in text order, at most AMaxCount (GetRepetitions() when
    /// negative). Every range after the first begins at the first line at
    /// or after the previous range's unadjusted end + 1 that passes the start
    /// rule (for a number rule: that line itself), whatever the start rule's
    /// occurrence selection. The search ends at the first range with a
    /// negative adjusted end. Unadjusted ranges never overlap.
    std::vector<strings::TRange> GetRanges(std::span<const strings::StringView> ALines,
                                           std::int32_t AMaxCount = -1) const;
    std::vector<strings::TRange> GetRanges(const TLines& ALines, std::int32_t AMaxCount = -1) const;
    std::vector<strings::TRange> GetRanges(strings::StringView AText,
                                           std::int32_t AMaxCount = -1) const;
};

/// A line of a text as the area limiter cuts it: its text and its break.
struct TTextLineSpan {
    strings::StringView Text;
    std::size_t Begin = 0;  ///< offset of the line in the text
    std::size_t Length = 0; ///< characters of text and break
};

/// The lines of a text: CR, LF and CR LF end a line; characters after the
/// last break form a last line; an empty text has none and a text ending
/// with a break has no empty last line. Every other character, U+0000
/// included, stays in its line, so the lines put together are the text.
std::vector<TTextLineSpan> SplitTextLines(strings::StringView AText);

/// A text cut by a line range.
struct TAreaParts {
    strings::String Prefix;  ///< the lines before the range
    strings::String Limited; ///< the lines of the range
    strings::String Suffix;  ///< the lines after the range
};

/// Cuts a text by a range of lines, each line with its own break, so that
/// Prefix + Limited + Suffix is the text. Ends beyond the text are clipped;
/// a range starting after the last line gives an empty Limited. A range
/// whose Start lies after Stop + 1 selects no line and stands before line
/// Start: Limited is empty, Prefix the lines before Start, Suffix the rest,
/// so no line is lost or repeated.
TAreaParts SplitByRange(strings::StringView AText, strings::TRange ARange);

/// How the area limiter runs on text.
struct TAreaRunInfo {
    /// The limiter is the break point: the result is the last range's text.
    bool IsBreakPoint = false;
    /// A node below the limiter is the break point: only the last range's
    /// edited text is the result.
    bool HasChildWithBreakPoint = false;
    /// Edits the text of one range (runs the limiter's children on it).
    std::function<strings::String(strings::String)> EditRange;
};

/// Runs an area limiter on AText: the area's ranges are found on AText as it
/// is, then taken from the last to the first; each range's text is cut from
/// the current result, edited and put back between the unchanged lines
/// before and after it. No range: the text unchanged, EditRange not called.
strings::String RunAreaLimiter(const TWorkAreaInfo& AArea, strings::StringView AText,
                               const TAreaRunInfo& ARun);

} // namespace morvane::rtl::text
