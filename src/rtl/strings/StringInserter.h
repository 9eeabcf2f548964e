#pragma once
// TStringInserter: the insert engine. Puts the new text of its
// TInsertPatternInfo where its TInsertInfo says.

#include "rtl/strings/InsertInfo.h"
#include "rtl/strings/InsertPatternInfo.h"
#include "rtl/strings/Types.h"

namespace morvane::rtl::strings {

class TStringInserter {
public:
    virtual ~TStringInserter() = default;

    TInsertInfo& InsertInfo() { return FInsertInfo; }
    const TInsertInfo& InsertInfo() const { return FInsertInfo; }
    TInsertPatternInfo& InsertPatternInfo() { return FInsertPatternInfo; }
    const TInsertPatternInfo& InsertPatternInfo() const { return FInsertPatternInfo; }

    /// The processed text. A sequence value is taken from the counter of
    /// folder, extension and the processed text itself as the name; the
    /// counter, or a column, advances only when the insertion found its
    /// place, so a text in which nothing is found uses up no number or line.
    String Insert(StringView AStrToProcess, StringView AFolderName = {},
                  StringView AExtension = {});
    /// Restarts the sequence: every counter is removed.
    void Reset() { FInsertPatternInfo.SequenceInfo().Reset(); }

private:
    TInsertInfo FInsertInfo;
    TInsertPatternInfo FInsertPatternInfo;
};

} // namespace morvane::rtl::strings
