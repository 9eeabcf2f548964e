#pragma once
// Reducing a text to one located part of it (the extract action and saving a
// part of the text into a variable).

#include "rtl/core/Enum.h"
#include "rtl/strings/CharType.h"
#include "rtl/strings/PartTextInfo.h"
#include "rtl/strings/PartTypeInfo.h"
#include "rtl/strings/PositionsInfo.h"
#include "rtl/strings/RegExInfo.h"
#include "rtl/strings/Types.h"

namespace morvane::rtl::strings {

/// Which locator gives the part to keep.
MORVANE_ENUM(TExtractOperation, extExtractType, extExtractPartText, extExtractPartType,
             extExtractPartPos, extExtractPartRegex, extExtractWholeText)

class TStringExtractor {
public:
    TPositionsInfo& PositionsInfo() { return FPosInfo; }
    const TPositionsInfo& PositionsInfo() const { return FPosInfo; }
    TPartTextInfo& PartTextInfo() { return FPartTextInfo; }
    const TPartTextInfo& PartTextInfo() const { return FPartTextInfo; }
    TPartTypeInfo& PartTypeInfo() { return FPartTypeInfo; }
    const TPartTypeInfo& PartTypeInfo() const { return FPartTypeInfo; }
    TCharTypeInfo& CharTypeInfo() { return FCharTypeInfo; }
    const TCharTypeInfo& CharTypeInfo() const { return FCharTypeInfo; }
    TRegExInfo& RegExInfo() { return FRegExInfo; }
    const TRegExInfo& RegExInfo() const { return FRegExInfo; }

    TExtractOperation ExtractOperation() const { return FExtractOperation; }
    void SetExtractOperation(TExtractOperation value) { FExtractOperation = value; }

    /// The located part: the selected class occurrence; the part by
    /// delimiter texts (with repetitions, all parts joined without
    /// separator); the first part by classes; the part by positions; the
    /// first regular-expression match; or the whole text. Empty when the part
    /// is not found.
    String Extract(StringView AStrToProcess);

private:
    TPositionsInfo FPosInfo;
    TPartTextInfo FPartTextInfo;
    TPartTypeInfo FPartTypeInfo;
    TCharTypeInfo FCharTypeInfo;
    TRegExInfo FRegExInfo;
    TExtractOperation FExtractOperation = TExtractOperation::extExtractType;
};

} // namespace morvane::rtl::strings
