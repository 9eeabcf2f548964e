/*
 * Copies the fields of action records into the settings objects of the string engines. Search and
 * delimiter texts pass through TRecordTexts::Take, which adapts line breaks, expands variable
 * references for one line and clears a shared flag when a reference has no value there.
 * FillLocator picks the conversion by the record's runtime class and hands that flag back as its
 * result. Conversions without such texts cannot fail and return nothing. Settings are written even
 * when the result is false, so a caller has to check it before using them.
 */
#include "app/actions/RecordConversions.h"

#include "rtl/strings/FastReplace.h"
#include "rtl/strings/Utils.h"

#include <limits>

namespace morvane::app::actions {

using namespace rtl::strings;
using rtl::text::TWorkAreaRepetition;

String AdaptLineBreaks(StringView ARecordText, TLineBreak ALineBreak, TEditingType ATarget) {
    const StringView breakChars = LineBreakChars(ALineBreak);
    // Replacing CR LF by itself would change nothing, so that case returns early along with the
    // line-wise targets. With LF breaks, "a\r\nb" becomes "a\nb"; with an empty break string it
    // becomes "ab".
    if (ATarget != TEditingType::editText || breakChars == u"\r\n")
        return String(ARecordText);
    return FastStringReplace(ARecordText, u"\r\n", breakChars,
                             TReplaceFlags{TReplaceFlag::rfReplaceAll});
}

String TRecordTexts::Take(StringView ARecordText, bool& AInRange) const {
    bool inRange = true;
    // Breaks are adapted before expansion, so the replacement touches only the record's own text
    // and not the variable values inserted afterwards.
    String text = FVariables.ExpandText(AdaptLineBreaks(ARecordText, FLineBreak, FTarget),
                                        FLineIndex, FTarget, inRange);
    // And-ing keeps an earlier false, so several texts can share one flag in any order.
    AInRange = AInRange && inRange;
    return text;
}

String TRecordTexts::VariableValue(std::int32_t AVarIndex) const {
    bool inRange = false;
    return FVariables.GetText(AVarIndex, FLineIndex, FTarget, inRange);
}

// The target is fixed to editTextOfLines whatever FTarget holds, and the range result is dropped.
String TRecordTexts::ExpandForLine(StringView ARecordText) const {
    bool inRange = true;
    return FVariables.ExpandText(ARecordText, FLineIndex, TEditingType::editTextOfLines, inRange);
}

// With warXTimes a count of 2 gives 3 and a count of 0 gives 1; the largest count is returned
// unchanged because adding one would overflow.
std::int32_t PartRepetitions(TWorkAreaRepetition ARepetition, std::int32_t ARepetitionCount) {
    switch (ARepetition) {
    case TWorkAreaRepetition::warNone:
        return 0;
    case TWorkAreaRepetition::warAll:
        return std::numeric_limits<std::int32_t>::max();
    case TWorkAreaRepetition::warXTimes:
        // A count at the top of the range means all parts, not an overflow.
        return ARepetitionCount == std::numeric_limits<std::int32_t>::max() ? ARepetitionCount
                                                                            : ARepetitionCount + 1;
    }
    // Reached only for a value outside the three enumerators, which then counts as no repetition.
    return 0;
}

bool ConvertTextOccurrence(const TTextOcsData& ARecord, const TRecordTexts& ATexts,
                           TTextInfo& AInfo) {
    bool inRange = true;
    AInfo.SetText(ATexts.Take(ARecord.Text, inRange));
    AInfo.SetIgnoreCase(ARecord.IgnoreCase);
    AInfo.SetWholeWords(ARecord.WholeWords);
    AInfo.SetRegex(ARecord.Regex);
    AInfo.SetOccurenceInfo({ARecord.OcrType, ARecord.OcrIndex});
    return inRange;
}

bool ConvertPartByText(const TTextPartWordData& ARecord, const TRecordTexts& ATexts,
                       TPartTextInfo& AInfo) {
    AInfo.SetRelativePos(ARecord.RelativePos);
    // The flag and the number come from the same choice: warNone gives false and 0, warAll gives
    // true and the 32-bit maximum.
    AInfo.SetRepeatExecution(ARecord.Repetition != TWorkAreaRepetition::warNone);
    AInfo.SetRepetitions(PartRepetitions(ARecord.Repetition, ARecord.RepetitionCount));

    // One flag serves both delimiters, so a valid second text cannot hide a first one that is out
    // of range.
    bool inRange = true;
    TPartTextData& first = AInfo.Data();
    first.SetSearchWord(ATexts.Take(ARecord.SearchWord, inRange));
    first.SetIgnoreCase(ARecord.IgnoreCase);
    first.SetWholeWords(ARecord.WholeWords);
    first.SetRegex(ARecord.Regex);
    first.SetOccurrenceInfo({ARecord.OcrType, ARecord.OcrIndex});

    TPartTextData& second = AInfo.Data2();
    second.SetSearchWord(ATexts.Take(ARecord.SearchWord2, inRange));
    second.SetIgnoreCase(ARecord.IgnoreCase2);
    second.SetWholeWords(ARecord.WholeWords2);
    second.SetRegex(ARecord.Regex2);
    second.SetOccurrenceInfo({ARecord.OcrType2, ARecord.OcrIndex2});
    return inRange;
}

void ConvertCharType(const TTextTypeData& ARecord, TCharTypeInfo& AInfo) {
    AInfo.SetCharType(ARecord.CharType);
    AInfo.SetOccurrenceInfo({ARecord.OcrType, ARecord.OcrIndex});
}

void ConvertPartByType(const TTextPartTypeData& ARecord, rtl::strings::TPartTypeInfo& AInfo) {
    AInfo.SetRelativePos(ARecord.RelativePos);
    AInfo.SetRepeatExecution(ARecord.Repetition != TWorkAreaRepetition::warNone);
    AInfo.SetRepetitions(PartRepetitions(ARecord.Repetition, ARecord.RepetitionCount));
    AInfo.SetCharType(ARecord.CharType);
    AInfo.SetOccurrenceInfo({ARecord.OcrType, ARecord.OcrIndex});
    AInfo.SetCharType2(ARecord.CharType2);
    AInfo.SetOccurrenceInfo2({ARecord.OcrType2, ARecord.OcrIndex2});
}

void ConvertPositions(const TRelCharPosData& ARecord, TPositionsInfo& AInfo) {
    AInfo.StartInfo().SetPos(ARecord.StartPos);
    AInfo.StartInfo().SetPosType(ARecord.StartPosType);
    AInfo.EndInfo().SetPos(ARecord.EndPos);
    AInfo.EndInfo().SetPosType(ARecord.EndPosType);
    AInfo.SetRelativePos(ARecord.RelativePos);
}

void ConvertPosition(const TSimplePosData& ARecord, TPosInfo& AInfo) {
    AInfo.SetPos(ARecord.Pos);
    AInfo.SetPosType(ARecord.PosType);
}

void ConvertSequence(const TSequenceData& ARecord, TSequenceInfo& AInfo) {
    // The reset has to come before the setters, otherwise it could wipe the values they store.
    AInfo.Reset();
    AInfo.SetIncrement(ARecord.Increment);
    AInfo.SetSequenceRestart(ARecord.RestartFlags);
    AInfo.SetSequenceFormat(ARecord.SequenceFormat);
    AInfo.NumberingInfo().SetStartValue(ARecord.StartValue);
    AInfo.NumberingInfo().SetPrefix(ARecord.Prefix);
    AInfo.NumberingInfo().SetSuffix(ARecord.Suffix);
}

void ConvertLinesAsColumn(const TLinesAsColumnData& ARecord, const TRecordTexts& ATexts,
                          TLinesAsColumnInfo& AInfo) {
    AInfo.SetPrefix(ARecord.Prefix);
    AInfo.SetSuffix(ARecord.Suffix);
    AInfo.SetRepeatText(ARecord.RepeatText);
    AInfo.SetText(ARecord.Text);
    // Expansion reads the list back from AInfo and stores the result over it; prefix and suffix
    // stay unexpanded.
    AInfo.SetText(ATexts.ExpandForLine(AInfo.Text()));
}

bool ConvertVariableText(const TVariableData& ARecord, const TRecordTexts& ATexts,
                         TTextInfo& AInfo) {
    TTextOcsData literal;
    // Only the text is set, so the other options keep the record's defaults. The value then goes
    // through Take like a typed text, which also adapts any CR LF in it when a whole text is
    // edited.
    literal.Text = ATexts.VariableValue(ARecord.Value);
    return ConvertTextOccurrence(literal, ATexts, AInfo);
}

bool FillLocator(const TSerData& ARecord, const TRecordTexts& ATexts,
                 const TLocatorTargets& ATargets) {
    // A missing target counts as success, and the short circuit keeps the null pointer from being
    // dereferenced.
    if (const auto* text = dynamic_cast<const TTextOcsData*>(&ARecord))
        return !ATargets.Text || ConvertTextOccurrence(*text, ATexts, *ATargets.Text);
    if (const auto* variable = dynamic_cast<const TVariableData*>(&ARecord))
        return !ATargets.Text || ConvertVariableText(*variable, ATexts, *ATargets.Text);
    if (const auto* part = dynamic_cast<const TTextPartWordData*>(&ARecord))
        return !ATargets.PartText || ConvertPartByText(*part, ATexts, *ATargets.PartText);
    // These three kinds hold no expandable text, so whether or not a target is filled, control
    // ends at the final true.
    if (const auto* type = dynamic_cast<const TTextTypeData*>(&ARecord); type && ATargets.CharType)
        ConvertCharType(*type, *ATargets.CharType);
    else if (const auto* partType = dynamic_cast<const TTextPartTypeData*>(&ARecord);
             partType && ATargets.PartType)
        ConvertPartByType(*partType, *ATargets.PartType);
    else if (const auto* positions = dynamic_cast<const TRelCharPosData*>(&ARecord);
             positions && ATargets.Positions)
        ConvertPositions(*positions, *ATargets.Positions);
    return true;
}

} // namespace morvane::app::actions
