#pragma once
// TInsertPatternInfo: the new text of a replace or an insert, made from a
// literal text, something located in the processed text, line breaks, the
// value of a numbering sequence or the next line of a column.

#include "rtl/core/Enum.h"
#include "rtl/strings/CharType.h"
#include "rtl/strings/LinesAsColumn.h"
#include "rtl/strings/PartTextInfo.h"
#include "rtl/strings/PartTypeInfo.h"
#include "rtl/strings/PositionsInfo.h"
#include "rtl/strings/RegExInfo.h"
#include "rtl/strings/Sequence.h"
#include "rtl/strings/TextInfo.h"
#include "rtl/strings/Types.h"

#include <cstdint>

namespace morvane::rtl::strings {

/// Which setting of TInsertPatternInfo makes the new text.
MORVANE_ENUM(TInsertPatternOperation, inpInsertText, inpInsertOccurrence, inpInsertCharType,
             inpInsertPartText, inpInsertPartType, inpInsertPartPos, inpInsertSequence,
             inpInsertPartRegex, inpInsertLineBreak, inpInsertLinesAsColumn)

class TInsertPatternInfo {
public:
    /// The literal text of inpInsertText.
    const String& Text() const { return FText; }
    void SetText(String value) { FText = std::move(value); }

    TTextInfo& TextInfo() { return FTextInfo; }
    const TTextInfo& TextInfo() const { return FTextInfo; }
    TPartTextInfo& PartTextInfo() { return FPartTextInfo; }
    const TPartTextInfo& PartTextInfo() const { return FPartTextInfo; }
    TPartTypeInfo& PartTypeInfo() { return FPartTypeInfo; }
    const TPartTypeInfo& PartTypeInfo() const { return FPartTypeInfo; }
    TPositionsInfo& PositionsInfo() { return FPosInfo; }
    const TPositionsInfo& PositionsInfo() const { return FPosInfo; }

    TInsertPatternOperation InsertPatternOperation() const { return FInsertPatternOperation; }
    void SetInsertPatternOperation(TInsertPatternOperation value) {
        FInsertPatternOperation = value;
    }

    TSequenceInfo& SequenceInfo() { return FSequenceInfo; }
    const TSequenceInfo& SequenceInfo() const { return FSequenceInfo; }
    TCharTypeInfo& CharTypeInfo() { return FCharTypeInfo; }
    const TCharTypeInfo& CharTypeInfo() const { return FCharTypeInfo; }
    TRegExInfo& RegExInfo() { return FRegExInfo; }
    const TRegExInfo& RegExInfo() const { return FRegExInfo; }

    /// Kind of line break that inpInsertLineBreak produces; lbrAuto takes the
    /// kind found in the processed text.
    TLineBreak LineBreak() const { return FLineBreak; }
    void SetLineBreak(TLineBreak value) { FLineBreak = value; }

    /// How many line breaks inpInsertLineBreak produces.
    std::int32_t LineBreakCount() const { return FLineBreakCount; }
    void SetLineBreakCount(std::int32_t value) { FLineBreakCount = value; }

    TLinesAsColumnInfo& LinesAsColumnInfo() { return FLinesAsColumnInfo; }
    const TLinesAsColumnInfo& LinesAsColumnInfo() const { return FLinesAsColumnInfo; }

    /// The new text for the kinds without running state, made from the
    /// processed text AStr:
    /// - inpInsertText: Text;
    /// - inpInsertOccurrence: TextInfo's search text, or with Regex the text
    ///   of the selected match;
    /// - inpInsertCharType, inpInsertPartText, inpInsertPartType,
    ///   inpInsertPartPos: the located occurrence or part;
    /// - inpInsertPartRegex: the first match of RegExInfo;
    /// - inpInsertLineBreak: the break string LineBreakCount times (nothing
    ///   for a count below 1);
    /// - inpInsertSequence, inpInsertLinesAsColumn: empty.
    /// Whatever is not found gives an empty text.
    String GetPatternText(StringView AStr);

    /// The new text of one engine call: the sequence value for the counter of
    /// folder, extension and name, the current column line, or GetPatternText.
    String GetNewText(StringView AStr, StringView AFolderName, StringView AExtension,
                      StringView AName);
    /// Uses up the new text after a call that found its place: the sequence
    /// counter of the same key advances, or the column moves to its next
    /// line; the other kinds keep no state.
    void ConsumeNewText(StringView AFolderName, StringView AExtension, StringView AName);

private:
    String LineBreakText(StringView AStr) const;

    String FText;
    TTextInfo FTextInfo;
    TPartTextInfo FPartTextInfo;
    TPartTypeInfo FPartTypeInfo;
    TPositionsInfo FPosInfo;
    TInsertPatternOperation FInsertPatternOperation = TInsertPatternOperation::inpInsertText;
    TSequenceInfo FSequenceInfo;
    TCharTypeInfo FCharTypeInfo;
    TRegExInfo FRegExInfo;
    TLineBreak FLineBreak = TLineBreak::lbrNone;
    std::int32_t FLineBreakCount = 0;
    TLinesAsColumnInfo FLinesAsColumnInfo;
};

} // namespace morvane::rtl::strings
