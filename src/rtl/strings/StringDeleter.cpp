/*
 * Most deletions are replacements by nothing: the configured operation picks a locator from the
 * settings, which is called with an empty new text. Only the Text of the result is kept, so the
 * return value does not say whether anything was found. Trimming, line breaks and the whole text
 * take paths without a locator.
 */
#include "rtl/strings/StringDeleter.h"

#include "rtl/strings/FastReplace.h"

namespace morvane::rtl::strings {

String DeleteLineBreaks(StringView text) {
    const TReplaceFlags all{TReplaceFlag::rfReplaceAll};
    // The two later passes would also remove both halves of a pair, so no CR or LF is left
    // whatever the mix: "a\r\nb\rc\n" becomes "abc".
    String result = FastStringReplace(text, u"\r\n", u"", all);
    result = FastStringReplace(result, u"\r", u"", all);
    return FastStringReplace(result, u"\n", u"", all);
}

String DeleteTrailingLineBreak(StringView text) {
    // The pair must be tested before the single units, otherwise "a\r\n" would lose only its LF.
    // One break at most goes: "a\n\n" becomes "a\n".
    if (text.ends_with(u"\r\n"))
        text.remove_suffix(2);
    else if (text.ends_with(u'\r') || text.ends_with(u'\n'))
        text.remove_suffix(1);
    return String(text);
}

String TStringDeleterV2::Delete(StringView AStrToProcess, StringView /*AFolderName*/,
                                StringView /*AExtension*/) {
    const StringView text = AStrToProcess;
    switch (FDeleteInfo.DeleteOperation()) {
        using enum TDeleteOperation;
    case deoDeleteOccurrences:
        return FDeleteInfo.OccurrenceInfo().ReplaceOccurrence(text, u"").Text;
    case deoDeleteType:
        return FDeleteInfo.CharTypeInfo().ReplaceOccurrence(text, u"").Text;
    case deoDeletePartText:
        return FDeleteInfo.PartTextInfo().ReplacePart(text, u"").Text;
    case deoDeletePartType:
        return FDeleteInfo.PartTypeInfo().ReplacePart(text, u"").Text;
    case deoDeletePartPos:
        return FDeleteInfo.PositionsInfo().ReplacePart(text, u"").Text;
    case deoDeletePartRegex:
        return FDeleteInfo.RegExInfo().ReplaceFirstOrAll(text, u"").Text;
    case deoDeleteSpaces:
        return TrimText(text, FDeleteInfo.TrimInfo());
    case deoDeleteLineBreaks:
        return DeleteLineBreaks(text);
    case deoDeleteTrailingLineBreak:
        return DeleteTrailingLineBreak(text);
    case deoDeleteWholeText:
        return String();
    }
    // Reached only with a value outside the enumeration.
    return String(text);
}

} // namespace morvane::rtl::strings
