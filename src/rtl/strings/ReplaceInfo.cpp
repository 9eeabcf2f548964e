#include "rtl/strings/ReplaceInfo.h"

#include "rtl/strings/FastReplace.h"

namespace morvane::rtl::strings {

String ReplaceEveryLineBreak(StringView text, StringView newText) {
    std::size_t breaks = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')))
            ++breaks;
    }
    if (breaks == 0)
        return String(text);
    String result;
    result.reserve(text.size() + breaks * newText.size());
    std::size_t copied = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Char c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        result.append(text.substr(copied, i - copied));
        result.append(newText);
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        copied = i + 1;
    }
    result.append(text.substr(copied));
    return result;
}

String ReplaceLineBreaks(StringView text, StringView newText) {
    // A new text with CR LF converts the pairs only; replacing lone CR and LF
    // as well would take apart the breaks just inserted.
    if (newText.find(u"\r\n") != StringView::npos)
        return FastStringReplace(text, u"\r\n", newText, TReplaceFlags{TReplaceFlag::rfReplaceAll});
    return ReplaceEveryLineBreak(text, newText);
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
        FRegExInfo.SetReplaceAll(false);
        return FRegExInfo.ReplaceFirstOrAll(AStr, newText);
    case reoReplaceWholeText:
        return {String(newText), newText != AStr};
    case reoReplaceLinebreaks: {
        String result = ReplaceLineBreaks(AStr, newText);
        const bool found = result != AStr;
        return {std::move(result), found};
    }
    }
    return {String(AStr), false};
}

} // namespace morvane::rtl::strings
