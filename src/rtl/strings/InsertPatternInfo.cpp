/*
 * Produces the new text in two steps: GetNewText supplies the current value, and ConsumeNewText
 * moves the sequence or column on once that value has been used. Sequences and columns are handled
 * ahead of GetPatternText, which serves the remaining kinds from the processed text and the
 * settings.
 */
#include "rtl/strings/InsertPatternInfo.h"

#include "rtl/strings/Utils.h"

namespace morvane::rtl::strings {

String TInsertPatternInfo::LineBreakText(StringView AStr) const {
    // Only lbrAuto looks at the processed text; any other kind is used as set.
    const TLineBreak kind = FLineBreak == TLineBreak::lbrAuto ? DetectLineBreak(AStr) : FLineBreak;
    const String lineBreak = LineBreakToStr(kind);
    String text;
    // Must come before the cast below, where a negative count would turn into a huge size.
    if (FLineBreakCount <= 0)
        return text;
    text.reserve(lineBreak.size() * static_cast<std::size_t>(FLineBreakCount));
    for (std::int32_t i = 0; i < FLineBreakCount; ++i)
        text.append(lineBreak);
    return text;
}

String TInsertPatternInfo::GetPatternText(StringView AStr) {
    switch (FInsertPatternOperation) {
        using enum TInsertPatternOperation;
    case inpInsertText:
        return FText;
    case inpInsertOccurrence:
        return FTextInfo.GetOccurrenceText(AStr);
    case inpInsertCharType:
        return FCharTypeInfo.GetTextPart(AStr);
    case inpInsertPartText:
        return FPartTextInfo.GetTextPart(AStr);
    case inpInsertPartType:
        return FPartTypeInfo.GetTextPart(AStr);
    case inpInsertPartPos:
        return FPosInfo.GetTextPart(AStr);
    case inpInsertPartRegex:
        return FRegExInfo.GetTextPart(AStr);
    case inpInsertLineBreak:
        return LineBreakText(AStr);
    // These depend on running state, so GetNewText answers for them before it gets here.
    case inpInsertSequence:
    case inpInsertLinesAsColumn:
        return {};
    }
    return {};
}

// The three names matter only to the sequence, which uses them to select its counter.
String TInsertPatternInfo::GetNewText(StringView AStr, StringView AFolderName,
                                      StringView AExtension, StringView AName) {
    if (FInsertPatternOperation == TInsertPatternOperation::inpInsertSequence)
        return FSequenceInfo.GetSequenceText(AFolderName, AExtension, AName);
    if (FInsertPatternOperation == TInsertPatternOperation::inpInsertLinesAsColumn)
        return FLinesAsColumnInfo.GetColumnLine();
    return GetPatternText(AStr);
}

// Pass the same folder, extension and name as to GetNewText, otherwise a different counter may
// advance. For kinds other than sequence and column this does nothing.
void TInsertPatternInfo::ConsumeNewText(StringView AFolderName, StringView AExtension,
                                        StringView AName) {
    if (FInsertPatternOperation == TInsertPatternOperation::inpInsertSequence)
        FSequenceInfo.AdvanceSequence(AFolderName, AExtension, AName);
    if (FInsertPatternOperation == TInsertPatternOperation::inpInsertLinesAsColumn)
        FLinesAsColumnInfo.NextColumnLine();
}

} // namespace morvane::rtl::strings
