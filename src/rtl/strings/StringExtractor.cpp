#include "rtl/strings/StringExtractor.h"

namespace morvane::rtl::strings {

String TStringExtractor::Extract(StringView AStrToProcess) {
    switch (FExtractOperation) {
        using enum TExtractOperation;
    case extExtractType:
        return FCharTypeInfo.GetTextPart(AStrToProcess);
    case extExtractPartText:
        return FPartTextInfo.GetTextPart(AStrToProcess);
    case extExtractPartType:
        return FPartTypeInfo.GetTextPart(AStrToProcess);
    case extExtractPartPos:
        return FPosInfo.GetTextPart(AStrToProcess);
    case extExtractPartRegex:
        return FRegExInfo.GetTextPart(AStrToProcess);
    case extExtractWholeText:
        return String(AStrToProcess);
    }
    return String();
}

} // namespace morvane::rtl::strings
