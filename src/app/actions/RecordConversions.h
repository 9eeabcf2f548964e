#pragma once
// How the records of text and line-text actions become the settings of the
// string engines: record texts are adapted to the break kind of the edited
// text and their variable references expanded for one line (or the whole
// text), and every text conversion tells whether each variable it refers to
// has a value there (the in-range result), so that the caller can leave that
// line or text alone.

#include "app/actions/SerTypes.h"
#include "app/actions/Variables.h"
#include "rtl/strings/CharType.h"
#include "rtl/strings/LinesAsColumn.h"
#include "rtl/strings/PartTextInfo.h"
#include "rtl/strings/PartTypeInfo.h"
#include "rtl/strings/PositionsInfo.h"
#include "rtl/strings/Sequence.h"
#include "rtl/strings/TextInfo.h"

#include <cstdint>

namespace morvane::app::actions {

using rtl::strings::TLineBreak;

/// Texts typed in the editors carry CR LF. For whole-text editing every CR LF
/// of ARecordText becomes the break string of ALineBreak (nothing for
/// lbrNone), so that a multi-line search text matches a file with LF or CR
/// breaks; lines hold no breaks, so for any other target the text stays.
String AdaptLineBreaks(StringView ARecordText, TLineBreak ALineBreak, TEditingType ATarget);

/// The texts of records as the engines see them for one line of the edited
/// text (line 0 and editText for a whole text).
class TRecordTexts {
public:
    TRecordTexts(const TVariables& AVariables, TLineBreak ALineBreak, TEditingType ATarget,
                 std::int32_t ALineIndex = 0)
        : FVariables(AVariables), FLineBreak(ALineBreak), FTarget(ATarget), FLineIndex(ALineIndex) {
    }

    /// ARecordText adapted to the break kind, then with its references
    /// expanded for the line. AInRange becomes false (and stays so) when a
    /// referenced variable has no value for the line.
    String Take(StringView ARecordText, bool& AInRange) const;
    /// The value of a variable slot for the line; empty when it has none.
    String VariableValue(std::int32_t AVarIndex) const;
    /// ARecordText expanded for the line as a line-text edit sees it, with
    /// neither break adaptation nor in-range result.
    String ExpandForLine(StringView ARecordText) const;

private:
    const TVariables& FVariables;
    TLineBreak FLineBreak;
    TEditingType FTarget;
    std::int32_t FLineIndex;
};

/// Repetitions of a part for a repetition choice: none, all (2147483647) or
/// the count plus one.
std::int32_t PartRepetitions(rtl::text::TWorkAreaRepetition ARepetition,
                             std::int32_t ARepetitionCount);

/// The search text, its options and occurrence. False when out of range.
bool ConvertTextOccurrence(const TTextOcsData& ARecord, const TRecordTexts& ATexts,
                           rtl::strings::TTextInfo& AInfo);
/// Relative position, repetitions and both delimiters. False when either
/// delimiter text is out of range.
bool ConvertPartByText(const TTextPartWordData& ARecord, const TRecordTexts& ATexts,
                       rtl::strings::TPartTextInfo& AInfo);
/// The class and its occurrence.
void ConvertCharType(const TTextTypeData& ARecord, rtl::strings::TCharTypeInfo& AInfo);
/// Relative position, repetitions and both class occurrences.
void ConvertPartByType(const TTextPartTypeData& ARecord, rtl::strings::TPartTypeInfo& AInfo);
/// Start, end and relative position of a part by character positions.
void ConvertPositions(const TRelCharPosData& ARecord, rtl::strings::TPositionsInfo& AInfo);
/// One character position.
void ConvertPosition(const TSimplePosData& ARecord, rtl::strings::TPosInfo& AInfo);
/// A numbering from its start value; every counter starts again. Nothing is
/// expanded.
void ConvertSequence(const TSequenceData& ARecord, rtl::strings::TSequenceInfo& AInfo);
/// Prefix, suffix, repetition and the list, expanded for the line (a
/// reference without a value stays as written). The column keeps its current
/// line.
void ConvertLinesAsColumn(const TLinesAsColumnData& ARecord, const TRecordTexts& ATexts,
                          rtl::strings::TLinesAsColumnInfo& AInfo);
/// The variable's value for the line as a literal text with the default
/// options of a text record, then as ConvertTextOccurrence. A variable without
/// a value gives the empty text, which is in range.
bool ConvertVariableText(const TVariableData& ARecord, const TRecordTexts& ATexts,
                         rtl::strings::TTextInfo& AInfo);

/// The locators of one engine that a record may fill; null where the engine
/// has none of that kind.
struct TLocatorTargets {
    rtl::strings::TTextInfo* Text = nullptr;
    rtl::strings::TCharTypeInfo* CharType = nullptr;
    rtl::strings::TPartTextInfo* PartText = nullptr;
    rtl::strings::TPartTypeInfo* PartType = nullptr;
    rtl::strings::TPositionsInfo* Positions = nullptr;
};

/// Fills the locator that matches the record's class (a text or variable
/// record the text locator, a character-type record the class locator, and
/// so on); records of other classes fill nothing. False when a text is out of
/// range.
bool FillLocator(const TSerData& ARecord, const TRecordTexts& ATexts,
                 const TLocatorTargets& ATargets);

} // namespace morvane::app::actions
