/*
 * Finds parts by character classes: TTypeDelimiters turns each selected class occurrence into a
 * delimiter hit, and the functions of PartRules.h do the rest. Inserting at all occurrences
 * bypasses that adapter and rewrites the text through a callback.
 */
#include "rtl/strings/PartTypeInfo.h"

#include "rtl/strings/Insertion.h"
#include "rtl/strings/PartRules.h"

namespace morvane::rtl::strings {

namespace {

// Holds a reference and a view, so it is made as a temporary for a single call and must not
// outlive the settings or the text.
class TTypeDelimiters final : public IPartDelimiters {
public:
    TTypeDelimiters(const TPartTypeInfo& info, StringView text) : FInfo(info), FText(text) {}

    TDelimiterHit First(std::int32_t startPos) const override {
        return Find(FInfo.CharType(), FInfo.OccurrenceInfo(), startPos);
    }
    TDelimiterHit Second(std::int32_t startPos) const override {
        return Find(FInfo.CharType2(), FInfo.OccurrenceInfo2(), startPos);
    }

private:
    TDelimiterHit Find(TCharType type, const TOccurenceInfo& ocrInfo,
                       std::int32_t startPos) const {
        const TCharTypeOccurrence found = SelectCharTypeOccurrence(FText, ocrInfo, type, startPos);
        TDelimiterHit hit{found.Pos, found.Length, {}};
        // With Pos 0 the index would wrap, so Text stays empty. Otherwise it is the text's own
        // characters: Pos 3 and Length 2 in 'ab12c' give '12', which repUntil then appends
        // unchanged.
        if (found.Pos > 0)
            hit.Text = String(FText.substr(static_cast<std::size_t>(found.Pos - 1),
                                           static_cast<std::size_t>(found.Length)));
        return hit;
    }

    const TPartTypeInfo& FInfo;
    StringView FText;
};

} // namespace

String TPartTypeInfo::GetTextPart(StringView AStr) const {
    // The fixed 1 means that Repetitions and RepeatExecution affect ReplacePart only.
    return GetDelimitedPartText(AStr, FRelativePos, TTypeDelimiters(*this, AStr), 1);
}

TRangeInfo TPartTypeInfo::GetPartRange(StringView AStr) const {
    return GetDelimitedPartRange(AStr, FRelativePos, TTypeDelimiters(*this, AStr));
}

TReplaceResult TPartTypeInfo::ReplacePart(StringView AStr, StringView newText) {
    // Overwrites the stored count, so a later SetRepeatExecution(true) alone does not bring back
    // the former number.
    if (!FRepeatExecution)
        FRepetitions = 1;
    return ReplaceDelimitedPart(AStr, newText, FRelativePos, TTypeDelimiters(*this, AStr),
                                FRepetitions);
}

std::int32_t TPartTypeInfo::GetAnchorPos(StringView AStr) const {
    return GetDelimitedAnchorPos(FRelativePos, TTypeDelimiters(*this, AStr));
}

TReplaceResult TPartTypeInfo::InsertAtTypeOccurrence(StringView AStr, StringView newText) const {
    return InsertAtDelimiter(AStr, newText, FRelativePos, TTypeDelimiters(*this, AStr));
}

TReplaceResult TPartTypeInfo::InsertAtAllTypeOccurrences(StringView AStr,
                                                         StringView newText) const {
    const TInsertSide side = InsertSideOf(FRelativePos);
    const bool before = side == TInsertSide::isBefore;
    const bool after = side == TInsertSide::isAfter;
    // OccurrenceInfo plays no part here. The callback writes the occurrence back itself and adds
    // newText on at most one side; for positions without a side both flags are false and each
    // occurrence is written back unchanged.
    return RewriteCharTypeOccurrences(AStr, FCharType, [&](StringView occurrence, String& out) {
        if (before)
            out.append(newText);
        out.append(occurrence);
        if (after)
            out.append(newText);
    });
}

} // namespace morvane::rtl::strings
