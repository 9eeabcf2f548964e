/*
 * Builds a new line list in one pass: lines outside the targets are moved over, while each target
 * gives way to its own block of copied or new lines, or to nothing. The replacement lines and the
 * targets are both worked out on the unchanged text, then the pass walks the old list and the
 * sorted targets side by side. The old list owns the replaced lines until the pass ends, so a
 * source line that is itself replaced can still be copied for a later target.
 */
#include "rtl/lines/LineReplacer.h"

#include "rtl/lines/HiddenLines.h"
#include "rtl/lines/LineEditing.h"
#include "rtl/lines/TrailingLbInfo.h"

#include <algorithm>
#include <optional>

namespace morvane::rtl::lines {

using text::TLine;
using text::TLineArray;
using text::TLineBreak;
using text::TLineList;

namespace {

/// The replacement lines: references to the copied lines, or to the lines of
/// `AOwnNew` (the split new text) or of the variable.
struct TReplacement {
    TLineArray Lines;
    bool Copies = false; ///< keep their own break kinds
};

TReplacement ReplacementLines(const TLineReplaceWithInfo& AInfo, const TLines& ALines,
                              const TLines& ANewText) {
    switch (AInfo.ReplaceWithOperation) {
    case TLineReplaceWithOperation::lrwReplaceWithNewLines:
        return {ANewText.List().ToArray(), false};
    case TLineReplaceWithOperation::lrwReplaceWithLinesFromVariable:
        return {AInfo.Lines.List().ToArray(), false};
    default:
        break;
    }
    const std::optional<TLineSelectionKind> kind =
        SelectionOfFirstThree(AInfo.ReplaceWithOperation);
    if (!kind)
        return {};
    const TRange range = AInfo.GetRange(*kind, ALines);
    if (!TRangeInfo::IsValidRange(ALines, range))
        return {};
    return {ALines.GetLineRangeAsArray(Ordered(range)), true};
}

/// The ranges replaced, in text order, ends in order and without overlap.
std::vector<TRange> Targets(const TLineReplaceInfo& AInfo, const TLines& ALines) {
    using enum TLineReplaceOperation;
    using enum TLineSelectionKind;
    std::vector<TRange> ranges;
    switch (AInfo.ReplaceOperation) {
    case lroReplaceLineNumber:
        ranges = AInfo.GetRanges(lskLineNumber, ALines);
        break;
    case lroReplaceLineRangeNumbers:
        ranges = AInfo.GetRanges(lskRangeNumbers, ALines);
        break;
    case lroReplaceLineRangeText:
        ranges = AInfo.GetRanges(lskRangeText, ALines);
        break;
    case lroReplaceLinesByFilter:
        // One range per line, even for neighbours, so two adjacent filtered lines yield two
        // replacement blocks.
        for (const std::int32_t i : AInfo.GetFilteredLines(ALines))
            ranges.push_back({i, i});
        break;
    case lroReplaceAllLines:
        ranges = AInfo.GetRanges(lskAllLines, ALines);
        break;
    }
    std::vector<TRange> targets;
    std::int64_t limit = ALines.Count(); // first line taken so far
    for (auto it = ranges.rbegin(); it != ranges.rend(); ++it) {
        // Ends the whole walk, not just this step: ranges nearer the start of the text are
        // dropped, while those already taken stay. On an empty text the all-lines range (0, -1)
        // ends here too.
        if (!TRangeInfo::IsValidRange(ALines, *it))
            break;
        TRange range = Ordered(*it);
        // With 4-7 already taken, limit is 4 and a range 2-5 shrinks to 2-3. A range 4-6 would
        // become 4-3, which the next check skips.
        if (range.Stop >= limit)
            range.Stop = static_cast<std::int32_t>(limit - 1);
        if (range.Start > range.Stop)
            continue;
        targets.push_back(range);
        limit = range.Start;
    }
    std::reverse(targets.begin(), targets.end());
    return targets;
}

} // namespace

text::TLines& TLineReplacer::Replace(text::TLines& ALines) const {
    TTrailingLbInfo guard;
    // Must run before break kinds are read or copied, so that a last line without a break does not
    // pass lbrNone on to lines placed in mid-text.
    guard.InitializeLines(ALines);
    // Has to live as long as the replacement, which only refers to these lines.
    const TLines newText(ReplaceWithInfo.ReplaceWithOperation ==
                                 TLineReplaceWithOperation::lrwReplaceWithNewLines
                             ? StringView(ReplaceWithInfo.NewLineText)
                             : StringView());
    const TReplacement replacement = ReplacementLines(ReplaceWithInfo, ALines, newText);
    const std::vector<TRange> targets = Targets(ReplaceInfo, ALines);
    if (!targets.empty()) {
        TLineList& list = ALines.List();
        TLine& lead = ALines.LeadLine();
        TLineList result;
        result.reserve(list.size() + targets.size() * replacement.Lines.size());
        TLine* receiver = &lead;                // the last line kept, for deleted targets
        TLineBreak above = TLineBreak::lbrAuto; // the kind of the line above a target
        std::size_t atTop = 0;
        std::size_t next = 0;
        const std::int32_t count = ALines.Count();
        for (std::int32_t i = 0; i < count;) {
            // Comparing with the next start is enough because targets are sorted and disjoint, and
            // i jumps from one target's end to the line after it.
            if (next == targets.size() || targets[next].Start != i) {
                above = list[static_cast<std::size_t>(i)]->LineBreak();
                receiver = list[static_cast<std::size_t>(i)].get();
                result.push_back(std::move(list[static_cast<std::size_t>(i)]));
                ++i;
                continue;
            }
            const TRange target = targets[next++];
            if (replacement.Lines.empty()) {
                // Here receiver is the last kept line even across several deleted targets in a
                // row, or the lead line if none was kept yet.
                for (std::int32_t k = target.Start; k <= target.Stop; ++k)
                    AppendHiddenLines(*receiver, *list[static_cast<std::size_t>(k)]);
            } else {
                const text::TLinePtr hidden = TakeHiddenLines(ALines, target);
                TLineList block = replacement.Copies ? CopyLines(replacement.Lines)
                                                     : NewLines(replacement.Lines, above, lead);
                AppendHiddenLines(*block.back(), *hidden);
                // These lines were built with lbrAuto because nothing stands above them. Their
                // final kind depends on the lines that end up below, so it is set after the pass.
                if (target.Start == 0 && !replacement.Copies)
                    atTop = block.size();
                result.AddFromList(block);
            }
            // Still readable, since only kept lines are moved out of the list. A target directly
            // below thus takes the kind of the replaced line, not that of its replacement.
            above = list[static_cast<std::size_t>(target.Stop)]->LineBreak();
            i = target.Stop + 1;
        }
        SetLineBreaks(result, atTop, BreakKindAtTop(result, atTop));
        list = std::move(result); // frees the replaced lines, whose levels are empty now
    }
    guard.FinalizeLines(ALines);
    return ALines;
}

} // namespace morvane::rtl::lines
