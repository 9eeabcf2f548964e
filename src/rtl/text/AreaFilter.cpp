/*
 * Selects ranges of lines by a begin rule and an end rule and runs an edit on them. FindLine
 * resolves one rule to a 0-based line index, FindRange pairs the two, and GetRanges repeats that
 * further down the text until a rule fails or the repetition limit is reached. RunAreaLimiter then
 * applies the edit from the last range to the first and puts the text together again. Ranges
 * include their last line, and offsets from the adjustments may push them outside the text, so the
 * splitting code clamps them.
 */
#include "rtl/text/AreaFilter.h"

#include "rtl/files/FilterUtils.h"
#include "rtl/strings/PartTextInfo.h"
#include "rtl/strings/Utils.h"
#include "rtl/text/Lines.h"

#include <algorithm>
#include <climits>

namespace morvane::rtl::text {

const TPropertyList& TWorkAreaAdjustmentInfo::PropertyList() {
    using C = TWorkAreaAdjustmentInfo;
    // Built on the first call and shared by every later one.
    static const TPropertyList list{Field("VertDirection", &C::VertDirection),
                                    Field("Value", &C::Value)};
    return list;
}

TWorkAreaRestrictionInfo::TWorkAreaRestrictionInfo(TEditingType AType)
    : Restriction(AType == TEditingType::editTextOfLines ? TWorkAreaRestriction::warLineNumberEquals
                                                         : TWorkAreaRestriction::warUnknown) {}

const TPropertyList& TWorkAreaRestrictionInfo::PropertyList() {
    using C = TWorkAreaRestrictionInfo;
    static const TPropertyList list{Field("OcrType", &C::OcrType),
                                    Field("OcrIndex", &C::OcrIndex),
                                    Field("IgnoreCase", &C::IgnoreCase),
                                    Field("WholeWords", &C::WholeWords),
                                    Field("Restriction", &C::Restriction),
                                    Field("Value", &C::Value),
                                    Field("AdjustmentInfo", &C::AdjustmentInfo)};
    return list;
}

} // namespace morvane::rtl::text

namespace morvane::rtl::text {

using strings::String;
using strings::StringView;
using strings::TOccurrenceType;
using strings::TRange;

namespace {

constexpr std::int32_t kNone = -1;

/// An index computed in 64 bits, kept inside the 32-bit range: values that
/// do not fit lie outside every text and stay outside.
std::int32_t ClampToInt32(std::int64_t AValue) {
    if (AValue > INT32_MAX)
        return INT32_MAX;
    if (AValue < INT32_MIN)
        return INT32_MIN;
    return static_cast<std::int32_t>(AValue);
}

bool EndsWithOccurrence(StringView AText, StringView AValue, bool AIgnoreCase, bool AWholeWords) {
    return !AValue.empty() && strings::TextEndsWith(AValue, AText, AIgnoreCase, AWholeWords);
}

bool StartsWithOccurrence(StringView AText, StringView AValue, bool AIgnoreCase,
                          bool AWholeWords) {
    // TextStartsWith is true for an empty search text, so the check for emptiness decides here: an
    // empty value is no start of any line, and warLineStartsNotWith then accepts every line.
    return !AValue.empty() && strings::TextStartsWith(AValue, AText, AIgnoreCase, AWholeWords);
}

} // namespace

// Hands over the search settings only; the restriction kind and the adjustment are not passed on.
void TWorkAreaRestrictionInfo::AssignTo(strings::TPartTextData& ADest) const {
    ADest.SetSearchWord(Value);
    ADest.SetOccurrenceInfo(strings::TOccurenceInfo{OcrType, OcrIndex});
    ADest.SetIgnoreCase(IgnoreCase);
    ADest.SetWholeWords(WholeWords);
    ADest.SetRegex(false);
}

std::int64_t TWorkAreaRestrictionInfo::Offset() const {
    const std::int64_t amount = AdjustmentInfo.Value;
    // Up means towards smaller indexes, so 2 with vdUp gives -2, and a negative amount turns the
    // direction round. Widening to 64 bits first lets even the smallest 32-bit value be negated.
    return AdjustmentInfo.VertDirection == strings::TVertDirection::vdUp ? -amount : amount;
}

bool TWorkAreaRestrictionInfo::IsLineMatching(StringView ALineText,
                                              std::int32_t /*ALineIndex*/) const {
    using enum TWorkAreaRestriction;
    switch (Restriction) {
    case warUnknown:
    // A line number cannot be judged from the text of a line; FindLine works it out without
    // calling this method.
    case warLineNumberEquals:
        return false;
    case warLineContains:
        return strings::TextContains(Value, ALineText, IgnoreCase, WholeWords);
    case warLineContainsNot:
        return !strings::TextContains(Value, ALineText, IgnoreCase, WholeWords);
    case warLineStartsWith:
        return StartsWithOccurrence(ALineText, Value, IgnoreCase, WholeWords);
    case warLineStartsNotWith:
        return !StartsWithOccurrence(ALineText, Value, IgnoreCase, WholeWords);
    case warLineEndsWith:
        return EndsWithOccurrence(ALineText, Value, IgnoreCase, WholeWords);
    case warLineEndsNotWith:
        return !EndsWithOccurrence(ALineText, Value, IgnoreCase, WholeWords);
    case warLineIsEmpty:
        return ALineText.empty();
    case warLineIsNotEmpty:
        return !ALineText.empty();
    case warLineEquals:
        // Equality compares unit for unit, so IgnoreCase and WholeWords have no effect on this
        // rule or its negation.
        return ALineText == StringView(Value);
    case warLineDoesNotEqual:
        return ALineText != StringView(Value);
    case warLineMatchesRegex:
        return files::CompareRegex(files::TCompareType::cmpMatchesRegex, ALineText, Value,
                                   IgnoreCase);
    case warLineDoesNotMatchRegex:
        return files::CompareRegex(files::TCompareType::cmpDoesNotContainRegex, ALineText, Value,
                                   IgnoreCase);
    }
    return false;
}

// Returns the index of the line that satisfies the rule, looking only at lines from AStart on, or
// kNone. With AAdjust the offset is added after the search, so the result may be negative or lie
// past the last line.
std::int32_t TWorkAreaRestrictionInfo::FindLine(
    std::int32_t ACount, const std::function<StringView(std::int32_t)>& ALineText,
    std::int32_t AStart, bool AAdjust) const {
    if (AStart < 0)
        AStart = 0;
    std::int64_t found = kNone;
    if (Restriction == TWorkAreaRestriction::warLineNumberEquals) {
        const std::int64_t candidate = OcrType == TOccurrenceType::octIndexFromStart
                                           ? std::int64_t{OcrIndex} + AStart - 1
                                           : std::int64_t{ACount} - OcrIndex;
        // Also rejects number 0, which gives AStart - 1 from the start and ACount from the end.
        if (candidate >= AStart && candidate <= ACount - 1)
            found = candidate;
    } else if (OcrIndex >= 1) {
        std::int32_t passed = 0;
        // Every occurrence type other than octIndexFromStart searches backwards from the last
        // line.
        const bool forward = OcrType == TOccurrenceType::octIndexFromStart;
        for (std::int32_t k = 0; k < ACount - AStart; ++k) {
            // Both directions cover the same lines, AStart to ACount - 1; with AStart at or past
            // ACount the loop does not run.
            const std::int32_t i = forward ? AStart + k : ACount - 1 - k;
            // The counter moves only on a matching line, because the left side of the && is
            // evaluated first.
            if (IsLineMatching(ALineText(i), i) && ++passed == OcrIndex) {
                found = i;
                break;
            }
        }
    }
    if (found == kNone)
        return kNone;
    return ClampToInt32(AAdjust ? found + Offset() : found);
}

TWorkAreaInfo::TWorkAreaInfo()
    : BeginInfo(TEditingType::editTextOfLines), EndInfo(TEditingType::editTextOfLines) {
    // Makes the end rule count back from the last line, so that an occurrence index of 1 selects
    // the last line of the text.
    EndInfo.OcrType = TOccurrenceType::octIndexFromEnd;
    EndInfo.AdjustmentInfo.VertDirection = strings::TVertDirection::vdDown;
}

std::int32_t TWorkAreaInfo::GetRepetitions() const {
    switch (Repetition) {
    case TWorkAreaRepetition::warNone:
        return 1;
    case TWorkAreaRepetition::warAll:
        return INT32_MAX;
    case TWorkAreaRepetition::warXTimes:
        // The count is of repeats after the first range: 2 gives three ranges and 0 gives one. The
        // sum is formed in 64 bits so that the largest count is clamped instead of overflowing.
        return RepetitionCount < 0 ? 1 : ClampToInt32(std::int64_t{RepetitionCount} + 1);
    }
    return 1;
}

namespace {

// Carries the end line as it was found beside the adjusted range, because the next search
// continues from the found line, whatever the offset did to it.
struct TFoundRange {
    TRange Adjusted{kNone, kNone};
    std::int32_t UnadjustedStop = kNone;
};

TFoundRange FindRange(const TWorkAreaInfo& AArea, std::span<const StringView> ALines,
                      std::int32_t AStart) {
    const auto count = static_cast<std::int32_t>(ALines.size());
    const auto text = [&](std::int32_t i) { return ALines[static_cast<std::size_t>(i)]; };
    TFoundRange result;
    const std::int32_t start = AArea.BeginInfo.FindLine(count, text, AStart, false);
    if (start == kNone)
        return result;
    result.Adjusted.Start = ClampToInt32(start + AArea.BeginInfo.Offset());
    // Searches from the begin line as found, before its offset, and includes that line, so one
    // line can satisfy both rules. When no end is found, Stop stays at kNone although Start is
    // set.
    result.UnadjustedStop = AArea.EndInfo.FindLine(count, text, start, false);
    if (result.UnadjustedStop != kNone)
        result.Adjusted.Stop = ClampToInt32(result.UnadjustedStop + AArea.EndInfo.Offset());
    return result;
}

std::vector<StringView> LineTexts(const TLines& ALines) {
    std::vector<StringView> texts;
    texts.reserve(static_cast<std::size_t>(ALines.Count()));
    for (std::int32_t i = 0; i < ALines.Count(); ++i)
        texts.push_back(ALines[i].Text());
    return texts;
}

} // namespace

TRange TWorkAreaInfo::GetRange(std::span<const StringView> ALines, std::int32_t AStart) const {
    return FindRange(*this, ALines, AStart).Adjusted;
}

TRange TWorkAreaInfo::GetRange(const TLines& ALines, std::int32_t AStart) const {
    // The temporary vector lives until the call returns, and the result holds only indexes, so
    // nothing refers to it afterwards.
    return GetRange(LineTexts(ALines), AStart);
}

std::vector<TRange> TWorkAreaInfo::GetRanges(std::span<const StringView> ALines,
                                             std::int32_t AMaxCount) const {
    // A negative maximum stands for the area's own repetition setting; zero yields no ranges.
    const std::int32_t maxCount = AMaxCount < 0 ? GetRepetitions() : AMaxCount;
    std::vector<TRange> ranges;
    // Works on a copy because the begin rule is rewritten after the first range.
    TWorkAreaInfo area(*this);
    std::int32_t from = 0;
    while (static_cast<std::int64_t>(ranges.size()) < maxCount) {
        if (!ranges.empty()) {
            // Later ranges begin at the next match after the previous end. For a line-number rule
            // this is the very next line: 1 + from - 1 = from.
            area.BeginInfo.OcrIndex = 1;
            area.BeginInfo.OcrType = TOccurrenceType::octIndexFromStart;
        }
        const TFoundRange found = FindRange(area, ALines, from);
        // Ends the whole search, not just this range, when a rule failed or an offset moved an
        // edge above the first line.
        if (found.Adjusted.Start < 0 || found.Adjusted.Stop < 0)
            break;
        ranges.push_back(found.Adjusted);
        // The end rule searches from the start line on, so the unadjusted end
        // is never before `from`: every search starts further down.
        if (found.UnadjustedStop >= INT32_MAX - 1)
            break;
        from = found.UnadjustedStop + 1;
    }
    return ranges;
}

std::vector<TRange> TWorkAreaInfo::GetRanges(const TLines& ALines, std::int32_t AMaxCount) const {
    return GetRanges(LineTexts(ALines), AMaxCount);
}

std::vector<TRange> TWorkAreaInfo::GetRanges(StringView AText, std::int32_t AMaxCount) const {
    std::vector<StringView> texts;
    for (const TTextLineSpan& line : SplitTextLines(AText))
        texts.push_back(line.Text);
    return GetRanges(texts, AMaxCount);
}

std::vector<TTextLineSpan> SplitTextLines(StringView AText) {
    std::vector<TTextLineSpan> lines;
    std::size_t begin = 0;
    const std::size_t n = AText.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = AText[i];
        if (c != u'\r' && c != u'\n')
            continue;
        // Remembered before i moves on to the LF of a CR LF, so that the line's text excludes both
        // units.
        const std::size_t textEnd = i;
        if (c == u'\r' && i + 1 < n && AText[i + 1] == u'\n')
            ++i;
        // The spans join without gaps because the last number counts the break: "ab\r\ncd" gives
        // "ab" at 0 with 4 units, then "cd" at 4 with 2.
        lines.push_back({AText.substr(begin, textEnd - begin), begin, i + 1 - begin});
        begin = i + 1;
    }
    if (begin < n)
        lines.push_back({AText.substr(begin), begin, n - begin});
    return lines;
}

namespace {

/// The texts of the lines, without their breaks.
std::vector<StringView> TextsOf(const std::vector<TTextLineSpan>& ALines) {
    std::vector<StringView> texts;
    texts.reserve(ALines.size());
    for (const TTextLineSpan& line : ALines)
        texts.push_back(line.Text);
    return texts;
}

/// The offset at which line AIndex begins in the text the lines were split
/// from: 0 before the first line, the text's length from the last line on.
std::size_t OffsetOfLine(const std::vector<TTextLineSpan>& ALines, std::size_t ATextLength,
                         std::int64_t AIndex) {
    if (AIndex <= 0)
        return 0;
    if (AIndex >= static_cast<std::int64_t>(ALines.size()))
        return ATextLength;
    return ALines[static_cast<std::size_t>(AIndex)].Begin;
}

} // namespace

TAreaParts SplitByRange(StringView AText, TRange ARange) {
    const std::vector<TTextLineSpan> lines = SplitTextLines(AText);
    const auto offsetOfLine = [&](std::int64_t AIndex) {
        return OffsetOfLine(lines, AText.size(), AIndex);
    };
    const std::int64_t first = std::max<std::int64_t>(ARange.Start, 0);
    // A stop before the start gives an empty middle part placed at the start: for 5 to 2,
    // afterLast is max(3, 5) = 5. The three parts always add up to the whole text.
    const std::int64_t afterLast = std::max<std::int64_t>(std::int64_t{ARange.Stop} + 1, first);
    const std::size_t limitedBegin = offsetOfLine(first);
    const std::size_t limitedEnd = offsetOfLine(afterLast);
    TAreaParts parts;
    parts.Prefix = String(AText.substr(0, limitedBegin));
    parts.Limited = String(AText.substr(limitedBegin, limitedEnd - limitedBegin));
    parts.Suffix = String(AText.substr(limitedEnd));
    return parts;
}

String RunAreaLimiter(const TWorkAreaInfo& AArea, StringView AText, const TAreaRunInfo& ARun) {
    const std::vector<TTextLineSpan> lines = SplitTextLines(AText);
    const std::vector<TRange> ranges = AArea.GetRanges(TextsOf(lines));
    // Without a range the text comes back as it was and the edit is not called.
    if (ranges.empty())
        return String(AText);

    const std::int64_t count = static_cast<std::int64_t>(lines.size());
    const auto offsetOfLine = [&](std::int64_t AIndex) {
        return OffsetOfLine(lines, AText.size(), AIndex);
    };
    // The result is the original lines before line `front` followed by the
    // pieces of `tail` (kept last piece first, so that adding in front is
    // cheap). Ranges are taken from the last to the first; a range that ends
    // before `front` is cut from the original text directly, any other from
    // the result put together.
    std::int64_t front = count;
    std::vector<String> tail;
    const auto joinTail = [&](String AHead) {
        // Walking the pieces backwards restores text order.
        for (auto piece = tail.rbegin(); piece != tail.rend(); ++piece)
            AHead += *piece;
        return AHead;
    };
    const auto edit = [&](String ALimited) {
        // Without an EditRange function the selected lines pass through unchanged.
        return ARun.EditRange ? ARun.EditRange(std::move(ALimited)) : ALimited;
    };
    for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
        const std::int64_t first = std::max<std::int64_t>(range->Start, 0);
        const std::int64_t afterLast = std::max<std::int64_t>(std::int64_t{range->Stop} + 1, first);
        // Fails when the range overlaps one already edited, and also when its end lies past the
        // last line.
        if (afterLast <= front) {
            const std::size_t begin = offsetOfLine(first);
            const std::size_t end = offsetOfLine(afterLast);
            String limited(AText.substr(begin, end - begin));
            // A break point on this node returns the selected lines before the edit, one on a
            // child returns them after it; either way only the last range is reached.
            if (ARun.IsBreakPoint)
                return limited;
            String edited = edit(std::move(limited));
            if (ARun.HasChildWithBreakPoint)
                return edited;
            // The untouched lines between this range and `front` are pushed before the edited
            // piece, since the list is in reverse order.
            tail.emplace_back(AText.substr(end, offsetOfLine(front) - end));
            tail.push_back(std::move(edited));
            front = first;
            continue;
        }
        const String current = joinTail(String(AText.substr(0, offsetOfLine(front))));
        // The line numbers now apply to the text as edited so far, which may have more or fewer
        // lines than the original.
        TAreaParts parts = SplitByRange(current, *range);
        if (ARun.IsBreakPoint)
            return std::move(parts.Limited);
        String edited = edit(std::move(parts.Limited));
        if (ARun.HasChildWithBreakPoint)
            return edited;
        // Before line `front` the result still equals the original, so an original offset can be
        // used to cut it below.
        front = std::min(first, front);
        String result = std::move(parts.Prefix) + edited + parts.Suffix;
        // The old pieces are already part of `result`; keeping them would add their text a second
        // time.
        tail.clear();
        tail.push_back(result.substr(offsetOfLine(front)));
    }
    return joinTail(String(AText.substr(0, offsetOfLine(front))));
}

} // namespace morvane::rtl::text
