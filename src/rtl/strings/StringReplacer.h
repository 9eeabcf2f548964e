#pragma once
// TStringReplacer: the replace engine. Replaces what its TReplaceInfo locates
// by the new text of its TInsertPatternInfo.

#include "rtl/strings/InsertPatternInfo.h"
#include "rtl/strings/ReplaceInfo.h"
#include "rtl/strings/Types.h"

namespace morvane::rtl::strings {

class TStringReplacer {
public:
    virtual ~TStringReplacer() = default;

    TReplaceInfo& ReplaceInfo() { return FReplaceInfo; }
    const TReplaceInfo& ReplaceInfo() const { return FReplaceInfo; }
    TInsertPatternInfo& InsertPatternInfo() { return FInsertPatternInfo; }
    const TInsertPatternInfo& InsertPatternInfo() const { return FInsertPatternInfo; }

    /// The processed text. The new text is made once, before anything is
    /// replaced, so every replacement of the call uses the same text (all
    /// occurrences get the same sequence value). A sequence counter (chosen by
    /// folder, extension and an empty name) or a column advances only when
    /// the replace found what it looked for.
    String Replace(StringView AStrToProcess, StringView AFolderName = {},
                   StringView AExtension = {});
    /// Restarts the sequence: every counter is removed.
    void Reset() { FInsertPatternInfo.SequenceInfo().Reset(); }

private:
    TReplaceInfo FReplaceInfo;
    TInsertPatternInfo FInsertPatternInfo;
};

} // namespace morvane::rtl::strings
