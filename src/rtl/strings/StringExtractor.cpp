/*
 * Passes the text to the one inherited locator that the operation selects, so the locators decide
 * how a part is found.
 */
#include "rtl/strings/StringExtractor.h"

namespace morvane::rtl::strings {

String TStringExtractor::Extract(StringView AStrToProcess) {
    switch (FExtractOperation) {
        using enum TExtractOperation;
    case extExtractType:
        return CharTypeInfo().GetTextPart(AStrToProcess);
    case extExtractPartText:
        return PartTextInfo().GetTextPart(AStrToProcess);
    case extExtractPartType:
        return PartTypeInfo().GetTextPart(AStrToProcess);
    case extExtractPartPos:
        return PositionsInfo().GetTextPart(AStrToProcess);
    case extExtractPartRegex:
        return RegExInfo().GetTextPart(AStrToProcess);
    case extExtractWholeText:
        return String(AStrToProcess);
    }
    // Reached only with a value outside the enumeration, and empty here, whereas the delete engine
    // returns its input.
    return String();
}

} // namespace morvane::rtl::strings
