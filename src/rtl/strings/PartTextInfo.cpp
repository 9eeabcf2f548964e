/*
 * Finds parts by search words or regular expressions and leaves the part arithmetic to the
 * functions of PartRules.h. Each call wraps the two TPartTextData settings and the text in a
 * short-lived TTextDelimiters, whose searches are prepared once and reused over all passes of that
 * call. InsertAtAllOccurrences goes its own way: it collects the plain occurrences first and
 * builds the result in one run.
 */
#include "rtl/strings/PartTextInfo.h"

#include "rtl/strings/FastReplace.h"
#include "rtl/strings/Insertion.h"
#include "rtl/strings/Occurrences.h"
#include "rtl/strings/RegExInfo.h"

#include <optional>

namespace morvane::rtl::strings {

namespace {

/// A delimiter search prepared for many searches in one text: the text is
/// folded (ignoring case) at most once, on the first search.
class TPreparedDelimiter {
public:
    // Only a reference to the settings and a view of the text are kept, so both must outlive this
    // object and the settings must not change while it is in use.
    TPreparedDelimiter(const TPartTextData& data, StringView text) : FData(data), FText(text) {
        FRegEx.SetRegEx(data.SearchWord());
        FRegEx.SetIgnoreCase(data.IgnoreCase());
        FRegEx.SetMultiLine(true);
    }

    TDelimiterHit Find(std::int32_t startPos) const {
        if (FData.Regex())
            return FindMatch(startPos);
        // Built on the first plain search, so a delimiter that is not needed, such as the second
        // one for repBefore, costs no folding.
        if (!FPlain)
            FPlain.emplace(FText, FData.SearchWord(), FData.IgnoreCase(), FData.WholeWords());
        // Length and Text are filled in even when Pos is 0; GetDelimitedPartRange uses that length
        // for repAfter.
        return {FPlain->FindSelected(FData.OccurrenceInfo(), startPos), Len(FData.SearchWord()),
                FData.SearchWord()};
    }

private:
    TDelimiterHit FindMatch(std::int32_t startPos) const {
        StringView rest = FText;
        std::int32_t offset = 0;
        // A start below 1 means the whole text; subtracting 1 from it would wrap to a huge
        // unsigned skip.
        if (startPos >= 1) {
            const auto skip = static_cast<std::size_t>(startPos - 1);
            rest = skip >= FText.size() ? StringView{} : FText.substr(skip);
            offset = startPos - 1;
        }
        TRangeInfo range = FRegEx.GetMatchRange(rest, FData.OccurrenceInfo());
        if (range.StartPos <= 0)
            return {};
        // The match position counts within the rest, so the skipped units are added back: from
        // start 4 the offset is 3, and a match at 2 in the rest is at 5 in the text.
        return {range.StartPos + offset, range.Length, std::move(range.MatchedText)};
    }

    const TPartTextData& FData;
    StringView FText;
    TRegExInfo FRegEx;
    mutable std::optional<TOccurrenceSearch> FPlain;
};

class TTextDelimiters final : public IPartDelimiters {
public:
    TTextDelimiters(const TPartTextInfo& info, StringView text)
        : FFirst(info.Data(), text), FSecond(info.Data2(), text) {}

    TDelimiterHit First(std::int32_t startPos) const override { return FFirst.Find(startPos); }
    TDelimiterHit Second(std::int32_t startPos) const override { return FSecond.Find(startPos); }

private:
    TPreparedDelimiter FFirst;
    TPreparedDelimiter FSecond;
};

} // namespace

// Prepares a search for this one call, so repeated calls that ignore case fold the text again each
// time.
std::int32_t TPartTextData::GetOffset(StringView AStr, std::int32_t AStartPos,
                                      String& AMatchedText) const {
    TDelimiterHit hit = TPreparedDelimiter(*this, AStr).Find(AStartPos);
    AMatchedText = std::move(hit.Text);
    return hit.Pos;
}

// The 1 is stored, not just returned: switching RepeatExecution on later still handles one part
// until SetRepetitions is called.
std::int32_t TPartTextInfo::EffectiveRepetitions() {
    if (!FRepeatExecution)
        FRepetitions = 1;
    return FRepetitions;
}

String TPartTextInfo::GetTextPart(StringView AStr) {
    const std::int32_t repetitions = EffectiveRepetitions();
    return GetDelimitedPartText(AStr, FRelativePos, TTextDelimiters(*this, AStr), repetitions);
}

TRangeInfo TPartTextInfo::GetPartRange(StringView AStr) const {
    return GetDelimitedPartRange(AStr, FRelativePos, TTextDelimiters(*this, AStr));
}

TReplaceResult TPartTextInfo::ReplacePart(StringView AStr, StringView newText) {
    const std::int32_t repetitions = EffectiveRepetitions();
    return ReplaceDelimitedPart(AStr, newText, FRelativePos, TTextDelimiters(*this, AStr),
                                repetitions);
}

std::int32_t TPartTextInfo::GetAnchorPos(StringView AStr) const {
    return GetDelimitedAnchorPos(FRelativePos, TTextDelimiters(*this, AStr));
}

TReplaceResult TPartTextInfo::InsertAtOccurrence(StringView AStr, StringView newText) const {
    return InsertAtDelimiter(AStr, newText, FRelativePos, TTextDelimiters(*this, AStr));
}

TReplaceResult TPartTextInfo::InsertAtAllOccurrences(StringView AStr, StringView newText) const {
    const String& word = FData.SearchWord();
    // The scan meets a qualifying occurrence exactly when TextContains does:
    // both step one position past an occurrence that fails the whole-word rule.
    const std::vector<std::size_t> positions =
        CollectOccurrences(AStr, word, FData.IgnoreCase(), FData.WholeWords(), true);
    // Tested before the side, so positions that insert nothing still report whether the word
    // occurs.
    if (positions.empty())
        return {String(AStr), false};
    const TInsertSide side = InsertSideOf(FRelativePos);
    if (side == TInsertSide::isNone)
        return {String(AStr), true};
    // Where N goes, relative to an occurrence's start.
    const std::size_t offset = side == TInsertSide::isAfter ? word.size() : 0;
    String result;
    // This is the exact final size, since newText is added once for each position and nothing is
    // removed.
    result.reserve(AStr.size() + positions.size() * newText.size());
    std::size_t copied = 0;
    for (const std::size_t at : positions) {
        // Needs ascending positions, or the unsigned length would wrap. For ',' in 'a,b,c' the
        // positions are 1 and 3; with 'X' behind, the pieces 'a,' and 'b,' are each followed by
        // 'X' and the tail 'c' gives 'a,Xb,Xc'.
        result.append(AStr.substr(copied, at + offset - copied));
        result.append(newText);
        copied = at + offset;
    }
    result.append(AStr.substr(copied));
    return {std::move(result), true};
}

} // namespace morvane::rtl::strings
