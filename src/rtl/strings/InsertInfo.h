#pragma once
// TInsertInfo: where an insert puts its new text.

#include "rtl/core/Enum.h"
#include "rtl/strings/PartTextInfo.h"
#include "rtl/strings/PartTypeInfo.h"
#include "rtl/strings/PositionsInfo.h"
#include "rtl/strings/ReplaceResult.h"
#include "rtl/strings/Types.h"

namespace morvane::rtl::strings {

/// Kind of insertion. For the text, type and position insertions the side is
/// taken from the locator's RelativePos, not from the member's name.
MORVANE_ENUM(TInsertOperation, inoInsertBeforeText, inoInsertAfterText, inoInsertBeforeAllTextOcs,
             inoInsertAfterAllTextOcs, inoInsertBeforeType, inoInsertAfterType,
             inoInsertBeforeAllTypeOcs, inoInsertAfterAllTypeOcs, inoInsertBeforePos,
             inoInsertAfterPos, inoInsertBeforeChar, inoInsertAfterChar, inoInsertSurroundChar)

class TInsertInfo {
public:
    TPositionsInfo& PosInfo() { return FPosInfo; }
    const TPositionsInfo& PosInfo() const { return FPosInfo; }

    TInsertOperation InsertOperation() const { return FInsertOperation; }
    void SetInsertOperation(TInsertOperation value) { FInsertOperation = value; }

    /// Search-text locator; its first delimiter text is also the character
    /// set of the character insertions.
    TPartTextInfo& TextPartInfo() { return FTextPartInfo; }
    const TPartTextInfo& TextPartInfo() const { return FTextPartInfo; }
    TPartTypeInfo& TypePartInfo() { return FPartTypeInfo; }
    const TPartTypeInfo& TypePartInfo() const { return FPartTypeInfo; }

    /// Inserts newText into AStr by InsertOperation:
    /// - text: TextPartInfo.InsertAtOccurrence or InsertAtAllOccurrences;
    /// - type: TypePartInfo.InsertAtTypeOccurrence or
    ///   InsertAtAllTypeOccurrences;
    /// - position: PosInfo.InsertAtPosition;
    /// - character: newText before, after or on both sides of every code unit
    ///   of AStr that occurs in TextPartInfo's first SearchWord (compared
    ///   exactly); found when there is such a unit.
    /// An empty newText changes nothing but is found wherever a non-empty
    /// one would be, so a sequence or column moves on past an empty value.
    /// Found tells the caller whether a sequence value or a column line was
    /// used up.
    TReplaceResult InsertText(StringView AStr, StringView newText) const;

private:
    TReplaceResult InsertAtChars(StringView AStr, StringView newText, bool before,
                                 bool after) const;

    TPositionsInfo FPosInfo;
    TInsertOperation FInsertOperation = TInsertOperation::inoInsertBeforeText;
    TPartTextInfo FTextPartInfo;
    TPartTypeInfo FPartTypeInfo;
};

} // namespace morvane::rtl::strings
