/*
 * Replaces the leading white space of selected lines with an indent computed from a reference
 * line, which may be the line itself. Indent picks the lines through LinesToIndent, finds each
 * reference, lets AdjustIndent derive the new indent from the reference's text, and writes it with
 * SetIndent. Lines are changed in place while others may still need to read them, so the order of
 * processing is part of the result. An empty optional travels through these steps as the sign to
 * leave a line alone, whereas an empty string removes its indent.
 */
#include "rtl/lines/LineIndenter.h"

#include "rtl/strings/Utils.h"

#include <algorithm>
#include <set>

namespace morvane::rtl::lines {

using strings::Char;
using strings::TAmountType;
using strings::TRelativePosition;

namespace {

bool IsRelative(TLineIndentOperation AOperation) {
    return AOperation == TLineIndentOperation::lioIndentLikeLineRel ||
           AOperation == TLineIndentOperation::lioIndentLikeLineWithTxt;
}

bool Contains(const TLineIndentChangeInfo& AInfo, StringView AText) {
    return strings::TextContains(AInfo.TextValue, AText, true, false);
}

/// Gives a line a new indent; `ABuffer` is reused from line to line.
void SetIndent(text::TLine& ALine, const TIndent& AIndent, String& ABuffer) {
    if (!AIndent)
        return;
    // The text is put together in the buffer because RemoveIndent returns a view, which has to
    // stay readable until its characters are copied.
    ABuffer.assign(*AIndent);
    ABuffer.append(TLineIndenter::RemoveIndent(ALine.Text()));
    ALine.SetText(ABuffer);
}

} // namespace

// --- TIndentPartInfo ----------------------------------------------------------

TIndent TIndentPartInfo::AdjustIndent(std::optional<StringView> ALineText) const {
    if (!ALineText)
        return std::nullopt;
    const Char whiteSpace = Whitespace == strings::TWhiteSpace::wstTab ? u'\t' : u' ';
    // With amtExactly, a Value of 0 or less therefore gives an empty indent, which strips the
    // line's white space.
    const auto count = static_cast<std::size_t>(std::max(Value, 0));
    const StringView indent = TLineIndenter::GetIndentOfStr(*ALineText);
    switch (Amount) {
    case TAmountType::amtExactly:
        return String(count, whiteSpace);
    case TAmountType::amtPlus:
        return String(indent) + String(count, whiteSpace);
    // Only the chosen character counts towards Value, wherever it stands in the indent. Taking 2
    // tabs from tab, space, tab, tab leaves space, tab; if there are fewer than Value, all of them
    // go and nothing else does.
    case TAmountType::amtMinus: {
        String result;
        std::size_t removed = 0;
        for (const Char c : indent) {
            if (c == whiteSpace && removed < count)
                ++removed;
            else
                result += c;
        }
        return result;
    }
    }
    return std::nullopt;
}

// --- TLineIndentChangeInfo ----------------------------------------------------

std::int32_t TLineIndentChangeInfo::GetReferenceLine(const TLines& ALines,
                                                     std::int32_t ALineNo) const {
    using enum TLineIndentOperation;
    // Line numbers are handled in 64 bits so that adding or subtracting any IntValue cannot
    // overflow; the range test at the end brings the result back to 32 bits.
    const std::int64_t count = ALines.Count();
    const bool above = RelPos == TRelativePosition::repAbove;
    if (IsRelative(Operation) && !above && RelPos != TRelativePosition::repBeyond)
        return -1;
    std::int64_t line = -1;
    switch (Operation) {
    case lioIndentBySpecification:
        line = ALineNo;
        break;
    case lioIndentLikeLineX:
        line = std::int64_t{IntValue} - 1;
        break;
    case lioIndentLikeLineRel:
        line = above ? std::int64_t{ALineNo} - IntValue : std::int64_t{ALineNo} + IntValue;
        break;
    case lioIndentLikeLineWithTxt:
        if (above) {
            // The search moves away from ALineNo and stops at the first hit, so the nearest line
            // wins and the line itself is not considered. The test against count in the body lets
            // ALineNo lie beyond the text.
            for (std::int64_t i = std::int64_t{ALineNo} - 1; i >= 0 && line < 0; --i)
                if (i < count && Contains(*this, ALines[static_cast<std::int32_t>(i)].Text()))
                    line = i;
        } else {
            for (std::int64_t i = std::int64_t{ALineNo} + 1; i < count && line < 0; ++i)
                if (i >= 0 && Contains(*this, ALines[static_cast<std::int32_t>(i)].Text()))
                    line = i;
        }
        break;
    }
    // An IntValue that points before the first or past the last line ends here as -1, just like a
    // text that was not found.
    return line >= 0 && line < count ? static_cast<std::int32_t>(line) : -1;
}

TIndent TLineIndentChangeInfo::GetIndent(const TLines& ALines, std::int32_t ALineNo) const {
    const std::int32_t reference = GetReferenceLine(ALines, ALineNo);
    if (reference < 0)
        return std::nullopt;
    return PartInfo.AdjustIndent(ALines[reference].Text());
}

// --- TLineIndenter --------------------------------------------------------------

StringView TLineIndenter::GetIndentOfStr(StringView AStr) {
    std::size_t length = 0;
    // In a line made up of white space alone the whole text is the indent, so RemoveIndent leaves
    // nothing of it.
    while (length < AStr.size() && AStr[length] <= u' ')
        ++length;
    return AStr.substr(0, length);
}

StringView TLineIndenter::RemoveIndent(StringView AStr) {
    return AStr.substr(GetIndentOfStr(AStr).size());
}

TLineNumberList TLineIndenter::LinesToIndent(const TLines& ALines) const {
    using enum TLineIndentArea;
    using enum TLineSelectionKind;
    const TLineIndentAreaInfo& area = IndentAreaInfo;
    switch (area.IndentArea) {
    case liaIndentAllLines:
        return area.GetLineNumbers(lskAllLines, ALines);
    case liaIndentLineNumber:
        return area.GetLineNumbers(lskLineNumber, ALines);
    case liaIndentLineRangeNumbers:
        return area.GetLineNumbers(lskRangeNumbers, ALines);
    case liaIndentLineRangeText:
        return area.GetLineNumbers(lskRangeText, ALines);
    case liaIndentFilteredLines:
        return area.GetFilteredLines(ALines);
    }
    return {};
}

text::TLines& TLineIndenter::Indent(text::TLines& ALines) const {
    using enum TLineIndentOperation;
    const TLineIndentChangeInfo& change = IndentChangeInfo;
    const TRelativePosition relPos = change.RelPos;
    if (ALines.Count() == 0 ||
        (IsRelative(change.Operation) && relPos != TRelativePosition::repAbove &&
         relPos != TRelativePosition::repBeyond))
        return ALines;
    TLineNumberList lines = LinesToIndent(ALines);
    if (lines.empty())
        return ALines;
    if (IsRelative(change.Operation) && relPos == TRelativePosition::repAbove)
        std::reverse(lines.begin(), lines.end());
    String buffer;

    switch (change.Operation) {
    case lioIndentBySpecification:
    // When a line is its own reference, order does not matter; for a reference at a distance, the
    // order set above does.
    case lioIndentLikeLineRel:
        for (const std::int32_t i : lines)
            SetIndent(ALines[i], change.GetIndent(ALines, i), buffer);
        break;
    case lioIndentLikeLineX: {
        const TIndent indent = change.GetIndent(ALines, 0);
        for (const std::int32_t i : lines)
            SetIndent(ALines[i], indent, buffer);
        break;
    }
    case lioIndentLikeLineWithTxt: {
        // The lines that contain the text, kept up to date as lines change,
        // so each line finds its nearest one without a scan.
        std::set<std::int32_t> matches;
        for (std::int32_t i = 0; i < ALines.Count(); ++i)
            if (Contains(change, ALines[i].Text()))
                matches.insert(matches.end(), i);
        for (const std::int32_t i : lines) {
            std::int32_t reference = -1;
            if (relPos == TRelativePosition::repAbove) {
                // The first match at or after i is found and then stepped back from, which skips
                // line i itself. With matches 1, 4 and 7 and i = 4, the reference is 1.
                const auto it = matches.lower_bound(i);
                if (it != matches.begin())
                    reference = *std::prev(it);
            } else {
                // The first match strictly after i, so with matches 1, 4 and 7 and i = 4 the
                // reference is 7.
                const auto it = matches.upper_bound(i);
                if (it != matches.end())
                    reference = *it;
            }
            if (reference < 0)
                continue;
            SetIndent(ALines[i], change.PartInfo.AdjustIndent(ALines[reference].Text()), buffer);
            // The searched text may contain white space, so a new indent can make the line start
            // or stop matching; the set has to follow the current text. Inserting a present index
            // or erasing an absent one changes nothing.
            if (Contains(change, ALines[i].Text()))
                matches.insert(i);
            else
                matches.erase(i);
        }
        break;
    }
    }
    return ALines;
}

} // namespace morvane::rtl::lines
