/*
 * Inserts blocks of lines by turning the request into sorted indices and merging the old list with
 * the new blocks in one pass. Positions gives the indices before which blocks go, and Insert then
 * chooses between copies of lines in the text and new lines from a string or variable. The two
 * kinds differ in their treatment of positions outside the text: InsertCopies appends them at the
 * end, InsertNewLines drops them. Positions and source are both worked out before the list
 * changes, since their indices refer to the old text.
 */
#include "rtl/lines/LineInserter.h"

#include "rtl/lines/LineEditing.h"
#include "rtl/lines/TrailingLbInfo.h"

#include <algorithm>
#include <optional>

namespace morvane::rtl::lines {

using text::TLineArray;
using text::TLineBreak;
using text::TLineList;

namespace {

std::vector<std::int32_t> Positions(const TLineInsertInfo& AInfo, const TLines& ALines) {
    using enum TLineInsertOperation;
    std::vector<std::int32_t> positions;
    switch (AInfo.InsertOperation) {
    case linInsertOnLineNumber: {
        const TLinePosInfo& pos = AInfo.PosInfo;
        const std::int64_t position = pos.PosType == strings::TOccurrenceType::octIndexFromEnd
                                          ? std::int64_t{ALines.Count()} - pos.Pos + 1
                                          : std::int64_t{pos.Pos} - 1;
        positions.push_back(ClampIndex(position));
        break;
    }
    case linInsertBeforeFilteredLines:
        for (const std::int32_t i : AInfo.GetFilteredLines(ALines))
            positions.push_back(i);
        break;
    case linInsertAfterFilteredLines:
        for (const std::int32_t i : AInfo.GetFilteredLines(ALines))
            positions.push_back(i + 1);
        break;
    }
    // Both merge functions walk the positions once with an index that only moves forward, so they
    // need ascending order.
    std::sort(positions.begin(), positions.end());
    return positions;
}

/// The lines whose copies are inserted; empty unless the source range is valid.
TLineArray CopySource(const TLineInsertPatternInfo& AInfo, const TLines& ALines) {
    const std::optional<TLineSelectionKind> kind = SelectionOfFirstThree(AInfo.InsertPattern);
    if (!kind)
        return {};
    const TRange range = AInfo.GetRange(*kind, ALines);
    if (!TRangeInfo::IsValidRange(ALines, range))
        return {};
    return ALines.GetLineRangeAsArray(Ordered(range));
}

/// Copies of `ASource` before every position that lies in the text, and at
/// the end for every other position.
void InsertCopies(TLines& ALines, const TLineArray& ASource,
                  const std::vector<std::int32_t>& APositions) {
    // The source lines belong to this same list. They stay alive while it is rebuilt, because
    // moving an entry moves its owning pointer and not the line, so later blocks can still be
    // copied from them.
    TLineList& list = ALines.List();
    const auto count = static_cast<std::int32_t>(list.size());
    TLineList result;
    result.reserve(list.size() + APositions.size() * ASource.size());
    // Each position needs its own copies, since a line has a single owner.
    const auto appendBlock = [&] {
        TLineList block = CopyLines(ASource);
        result.AddFromList(block);
    };
    std::size_t next = 0;
    std::size_t outside = 0;
    while (next < APositions.size() && APositions[next] < 0) {
        ++outside;
        ++next;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        for (; next < APositions.size() && APositions[next] == i; ++next)
            appendBlock();
        result.push_back(std::move(list[static_cast<std::size_t>(i)]));
    }
    outside += APositions.size() - next;
    for (std::size_t k = 0; k < outside; ++k)
        appendBlock();
    list = std::move(result);
}

/// New lines with the texts of `ASource` before every position in 0 to Count.
void InsertNewLines(TLines& ALines, const TLineArray& ASource,
                    const std::vector<std::int32_t>& APositions) {
    TLineList& list = ALines.List();
    const auto count = static_cast<std::int32_t>(list.size());
    TLineList result;
    result.reserve(list.size() + APositions.size() * ASource.size());
    // Number of new lines placed before the first old line, whose break kind is still provisional.
    std::size_t atTop = 0;
    TLineBreak above = TLineBreak::lbrAuto; // kind of the line above the position
    std::size_t next = 0;
    while (next < APositions.size() && APositions[next] < 0)
        ++next;
    // The loop runs one step past the last line so that a position equal to count is served;
    // larger positions are never reached.
    for (std::int32_t i = 0; i <= count; ++i) {
        for (; next < APositions.size() && APositions[next] == i; ++next) {
            TLineList block = NewLines(ASource, above, ALines.LeadLine());
            if (i == 0)
                atTop += block.size();
            result.AddFromList(block);
        }
        if (i < count) {
            // The kind has to be read before the line is moved out of the list on the next line.
            above = list[static_cast<std::size_t>(i)]->LineBreak();
            result.push_back(std::move(list[static_cast<std::size_t>(i)]));
        }
    }
    // Lines before the first line take their kind from the text below them.
    SetLineBreaks(result, atTop, BreakKindAtTop(result, atTop));
    list = std::move(result);
}

} // namespace

text::TLines& TLineInserter::Insert(text::TLines& ALines) const {
    // The guard spans the whole operation and is finalized even when nothing was inserted.
    TTrailingLbInfo guard;
    guard.InitializeLines(ALines);
    const std::vector<std::int32_t> positions = Positions(InsertInfo, ALines);
    if (!positions.empty()) {
        using enum TLineInsertPattern;
        switch (InsertPatternInfo.InsertPattern) {
        case lipInsertLineNumber:
        case lipInsertLineRangeNumbers:
        case lipInsertLineRangeText: {
            const TLineArray source = CopySource(InsertPatternInfo, ALines);
            if (!source.empty())
                InsertCopies(ALines, source, positions);
            break;
        }
        case lipInsertNewLines: {
            // This object owns the lines that the array is made from, so it has to live until
            // InsertNewLines has copied them.
            const TLines newLines(InsertPatternInfo.NewLineText);
            InsertNewLines(ALines, newLines.List().ToArray(), positions);
            break;
        }
        case lipInsertLinesFromVariable:
            InsertNewLines(ALines, InsertPatternInfo.Lines.List().ToArray(), positions);
            break;
        }
    }
    guard.FinalizeLines(ALines);
    return ALines;
}

} // namespace morvane::rtl::lines
