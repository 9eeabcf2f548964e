/*
 * Replaces the part of a text that the chosen operation locates. ReplaceText passes the text to
 * one of the locators held by the object, or handles the whole text and line breaks itself, and
 * hands back the new text with a found flag.
 */
#include "rtl/strings/ReplaceInfo.h"

#include "rtl/strings/FastReplace.h"

namespace morvane::rtl::strings {

String ReplaceLineBreaks(StringView text, StringView newText) {
    const TReplaceFlags all{TReplaceFlag::rfReplaceAll};
    // Pairs go first; otherwise one CR LF would count as two breaks and insert the new text twice.
    String result = FastStringReplace(text, u"\r\n", newText, all);
    // A new text with CR LF converts the pairs only; replacing lone CR and LF
    // as well would take apart the breaks just inserted.
    if (newText.find(u"\r\n") != StringView::npos)
        return result;
    result = FastStringReplace(result, u"\r", newText, all);
    return FastStringReplace(result, u"\n", newText, all);
}

TReplaceResult TReplaceInfo::ReplaceText(StringView AStr, StringView newText) {
    switch (FReplaceOperation) {
        using enum TReplaceOperation;
    case reoReplaceOccurrences:
        return FOcrInfo.ReplaceOccurrence(AStr, newText);
    case reoReplaceType:
        return FCharTypeInfo.ReplaceOccurrence(AStr, newText);
    case reoReplacePartText:
        return FPartTextInfo.ReplacePart(AStr, newText);
    case reoReplacePartType:
        return FPartTypeInfo.ReplacePart(AStr, newText);
    case reoReplacePartPos:
        return FPosInfo.ReplacePart(AStr, newText);
    case reoReplacePartRegex:
        // The stored locator keeps this setting after the call.
        FRegExInfo.SetReplaceAll(false);
        return FRegExInfo.ReplaceFirstOrAll(AStr, newText);
    case reoReplaceWholeText:
        return {String(newText), newText != AStr};
    case reoReplaceLinebreaks: {
        String result = ReplaceLineBreaks(AStr, newText);
        // Compared before the result is moved away. Replacing LF by LF therefore counts as not
        // found.
        const bool found = result != AStr;
        return {std::move(result), found};
    }
    }
    return {String(AStr), false};
}

} // namespace morvane::rtl::strings
