/*
 * Finds, counts and replaces matches of one pattern, addressing a match by its 1-based number from
 * the start. Each operation first gets the compiled pattern through Compiled; a null one means no
 * matches and unchanged text. SelectedIndex turns an occurrence counted from the end into a number
 * from the start, which costs an extra pass over the text. The walking and rebuilding are left to
 * ForEachMatch and ReplaceMatches, with lambdas supplying what happens at each match.
 */
#include "rtl/strings/RegExInfo.h"

#include "rtl/strings/RegExTemplate.h"

namespace morvane::rtl::strings {

namespace {
std::int32_t CountIn(const TCompiledRegEx& regEx, StringView text) {
    std::int32_t count = 0;
    ForEachMatch(regEx, text, [&](const TMatcher&) {
        ++count;
        return true;
    });
    return count;
}
} // namespace

std::shared_ptr<const TCompiledRegEx> TRegExInfo::Compiled() const {
    return TCompiledRegEx::Get(FRegEx, TRegExOptions{FIgnoreCase, FMultiLine});
}

std::int32_t TRegExInfo::SelectedIndex(const TCompiledRegEx& regEx, StringView text,
                                       const TOccurenceInfo& ocrInfo) const {
    if (ocrInfo.FOcrType == TOccurrenceType::octIndexFromStart)
        return ocrInfo.FOcrIndex;
    // Without this, index 0 would give count + 1, a match that does not exist, after a needless
    // pass.
    if (ocrInfo.FOcrIndex <= 0)
        return 0;
    // Of five matches, index 2 from the end is number 4. An index above the count gives 0 or less,
    // which GetMatchRange and ReplaceMatches both treat as not found.
    return CountIn(regEx, text) - ocrInfo.FOcrIndex + 1;
}

std::int32_t TRegExInfo::CountMatches(StringView text) const {
    const auto regEx = Compiled();
    return regEx ? CountIn(*regEx, text) : 0;
}

TRangeInfo TRegExInfo::GetMatchRange(StringView text, std::int32_t k) const {
    TRangeInfo range;
    const auto regEx = Compiled();
    if (!regEx || k < 1)
        return range;
    std::int32_t index = 0;
    ForEachMatch(*regEx, text, [&](const TMatcher& matcher) {
        // Returning true moves on to the next match; returning false after filling the range ends
        // the walk, so later text is not searched.
        if (++index < k)
            return true;
        const auto start = static_cast<std::int32_t>(matcher.Start());
        const auto end = static_cast<std::int32_t>(matcher.End());
        const std::int32_t length = Len(text);
        // Offsets 2 to 5 become StartPos 3, EndPos 6 and Length 3. In a text of five characters
        // EndPosInRange is then false, as the end bound is exclusive.
        range.StartPos = start + 1;
        range.EndPos = end + 1;
        range.Length = end - start;
        range.StartPosInRange = range.StartPos > 0 && range.StartPos <= length;
        range.EndPosInRange = range.EndPos > 0 && range.EndPos <= length;
        range.MatchedText = String(text.substr(matcher.Start(), matcher.End() - matcher.Start()));
        return false;
    });
    return range;
}

TRangeInfo TRegExInfo::GetMatchRange(StringView text, const TOccurenceInfo& ocrInfo) const {
    const auto regEx = Compiled();
    if (!regEx)
        return {};
    return GetMatchRange(text, SelectedIndex(*regEx, text, ocrInfo));
}

String TRegExInfo::GetTextPart(StringView AStr) const { return GetMatchRange(AStr, 1).MatchedText; }

String TRegExInfo::GetTextPart(StringView AStr, const TOccurenceInfo& AOcrInfo) const {
    return GetMatchRange(AStr, AOcrInfo).MatchedText;
}

TReplaceResult TRegExInfo::ReplaceWithTemplate(StringView text, StringView replaceTemplate,
                                               std::int32_t first, bool all) const {
    const auto regEx = Compiled();
    if (!regEx)
        return {String(text), false};
    // The template is expanded afresh for each match, against the text with the earlier
    // replacements already in it.
    return ReplaceMatches(*regEx, text, first, all, [&](const TMatchView& match, String& out) {
        ExpandReplaceTemplate(replaceTemplate, match, out);
    });
}

TReplaceResult TRegExInfo::ReplaceMatch(StringView text, StringView replaceTemplate,
                                        const TOccurenceInfo& ocrInfo) const {
    // Handled before SelectedIndex, which treats every type but octIndexFromStart as counted from
    // the end.
    if (ocrInfo.FOcrType == TOccurrenceType::octAll)
        return ReplaceWithTemplate(text, replaceTemplate, 1, true);
    const auto regEx = Compiled();
    if (!regEx)
        return {String(text), false};
    return ReplaceWithTemplate(text, replaceTemplate, SelectedIndex(*regEx, text, ocrInfo), false);
}

TReplaceResult TRegExInfo::ReplaceFirstOrAll(StringView text, StringView replaceTemplate) const {
    return ReplaceWithTemplate(text, replaceTemplate, 1, FReplaceAll);
}

TReplaceResult TRegExInfo::ReplaceMatchesBy(StringView text) const {
    const auto regEx = Compiled();
    if (!regEx)
        return {String(text), false};
    return ReplaceMatches(*regEx, text, 1, true, [&](const TMatchView& match, String& out) {
        // Without a function each match is written back as it was, so the text stays the same
        // although Found is true if there was a match.
        if (FStringFunc)
            out.append(FStringFunc(match.Match()));
        else
            out.append(match.Match());
    });
}

} // namespace morvane::rtl::strings
