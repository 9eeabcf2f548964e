/*
 * Deletes lines in two steps: LinesToDelete sets one mark per line according to the chosen
 * operation, then RemoveMarkedLines takes the marked lines out. Marking leaves the text alone, so
 * the line indices stay valid and each rule judges the text as it was before the deletion. The
 * Mark functions only ever set marks, so marking a line twice does no harm.
 */
#include "rtl/lines/LineDeleter.h"

#include "rtl/lines/LineEditing.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <vector>

namespace morvane::rtl::lines {

using strings::TOccurrenceType;
using strings::TTrimType;

namespace {

// A line that holds only spaces is not empty.
bool IsEmptyLine(const TLines& ALines, std::int32_t AIndex) {
    return ALines[AIndex].Text().empty();
}

void MarkAll(TLineMarks& AMarks, const TLineNumberList& AIndices) {
    for (const std::int32_t i : AIndices)
        if (i >= 0 && static_cast<std::size_t>(i) < AMarks.size())
            AMarks[static_cast<std::size_t>(i)] = true;
}

void MarkNthEmptyLine(const TLines& ALines, const strings::TOccurenceInfo& AOcr,
                      TLineMarks& AMarks) {
    if (AOcr.FOcrIndex < 0)
        return;
    const std::int32_t count = ALines.Count();
    const bool fromEnd = AOcr.FOcrType == TOccurrenceType::octIndexFromEnd;
    std::int32_t seen = 0;
    for (std::int32_t k = 0; k < count; ++k) {
        const std::int32_t i = fromEnd ? count - 1 - k : k;
        // The counter advances only on empty lines, because the right-hand side is not evaluated
        // for others.
        if (IsEmptyLine(ALines, i) && seen++ == AOcr.FOcrIndex) {
            AMarks[static_cast<std::size_t>(i)] = true;
            return;
        }
    }
}

/// The lines equal to `AText` (every empty line for an empty text) in each
/// run of such lines after its first `AKeep`.
void MarkRunsBeyond(const TLines& ALines, StringView AText, std::int32_t AKeep,
                    TLineMarks& AMarks) {
    // Counts the lines kept in the current run and stops at AKeep. With AKeep 2, a run of four
    // keeps its first two lines and gets the other two marked; with 0 or less every matching line
    // is marked.
    std::int32_t run = 0;
    for (std::int32_t i = 0; i < ALines.Count(); ++i) {
        if (ALines[i].Text() != AText) {
            run = 0;
        } else if (run < AKeep) {
            ++run;
        } else {
            AMarks[static_cast<std::size_t>(i)] = true;
        }
    }
}

// When all lines are empty, either direction alone marks the whole text.
void MarkSurroundingEmptyLines(const TLines& ALines, TTrimType ATrimType, TLineMarks& AMarks) {
    const bool begin = ATrimType == TTrimType::trtBoth || ATrimType == TTrimType::trtBegin;
    const bool end = ATrimType == TTrimType::trtBoth || ATrimType == TTrimType::trtEnd;
    const std::int32_t count = ALines.Count();
    if (begin)
        for (std::int32_t i = 0; i < count && IsEmptyLine(ALines, i); ++i)
            AMarks[static_cast<std::size_t>(i)] = true;
    if (end)
        for (std::int32_t i = count - 1; i >= 0 && IsEmptyLine(ALines, i); --i)
            AMarks[static_cast<std::size_t>(i)] = true;
}

/// Marks every line whose text an earlier line has. The texts seen are kept
/// in one flat table with linear probing (a slot holds part of the hash and
/// the index of the first line with the text), so two million lines cost two
/// allocations and about one cache miss per line instead of a node each.
void MarkDuplicates(const TLines& ALines, TLineMarks& AMarks) {
    struct TSlot {
        std::uint32_t Hash = 0;
        // A negative index means the slot is free.
        std::int32_t Line = -1;
    };
    const auto count = static_cast<std::size_t>(ALines.Count());
    // With at least twice as many slots as lines, a free slot always remains, so the probing below
    // ends. The power of two lets the mask replace a modulo: 1000 lines give 2048 slots.
    const std::size_t size = std::bit_ceil(std::max<std::size_t>(count * 2, 16));
    const std::size_t mask = size - 1;
    std::vector<TSlot> slots(size);
    const std::hash<StringView> hasher;
    for (std::size_t i = 0; i < count; ++i) {
        const StringView text = ALines[static_cast<std::int32_t>(i)].Text();
        const std::size_t hash = hasher(text);
        // Mixes the upper half of the hash into the tag, since the low bits already choose the
        // slot and tell neighbouring entries apart poorly.
        const auto tag = static_cast<std::uint32_t>(hash >> 32) ^ static_cast<std::uint32_t>(hash);
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            TSlot& entry = slots[slot];
            // Entries are never removed, so reaching a free slot proves that the text is new.
            if (entry.Line < 0) {
                entry = {tag, static_cast<std::int32_t>(i)};
                break;
            }
            // The tag is compared first to avoid reading the other line's text in most mismatches.
            // Equal tags do not prove equal texts, so the text comparison decides.
            if (entry.Hash == tag && ALines[entry.Line].Text() == text) {
                AMarks[i] = true;
                break;
            }
        }
    }
}

TLineMarks LinesToDelete(const TLineDeleteInfo& AInfo, const TLines& ALines) {
    using enum TLineDeleteOperation;
    using enum TLineSelectionKind;
    // One mark per line, all false at first, so an operation that finds nothing deletes nothing.
    TLineMarks marks(static_cast<std::size_t>(ALines.Count()), false);
    switch (AInfo.DeleteOperation) {
    case ldoDeleteLineNumber:
        MarkAll(marks, AInfo.GetLineNumbers(lskLineNumber, ALines));
        break;
    case ldoDeleteLineRangeNumbers:
        MarkAll(marks, AInfo.GetLineNumbers(lskRangeNumbers, ALines));
        break;
    case ldoDeleteLineRangeText:
        MarkAll(marks, AInfo.GetLineNumbers(lskRangeText, ALines));
        break;
    case ldoDeleteLinesByFilter:
        MarkAll(marks, AInfo.GetFilteredLines(ALines));
        break;
    case ldoDeleteBlanksLineNumber:
        MarkNthEmptyLine(ALines, AInfo.OcrInfo, marks);
        break;
    case ldoDeleteBlanksAllLines:
        // Keeping 0 lines of each run marks every empty line.
        MarkRunsBeyond(ALines, {}, 0, marks);
        break;
    case ldoDeleteBlanksMoreThanXLines:
        MarkRunsBeyond(ALines, {}, AInfo.MaxRepetitions, marks);
        break;
    case ldoDeleteBlanksSurroundingLines:
        MarkSurroundingEmptyLines(ALines, AInfo.TrimType, marks);
        break;
    case ldoDeleteDuplicateLines:
        MarkDuplicates(ALines, marks);
        break;
    case ldoDeleteConsecutiveLinesWithSameText:
        MarkRunsBeyond(ALines, AInfo.Text, AInfo.MaxRepetitions, marks);
        break;
    case ldoDeleteAllLines:
        marks.assign(marks.size(), true);
        break;
    }
    return marks;
}

} // namespace

text::TLines& TLineDeleter::Delete(text::TLines& ALines) const {
    if (ALines.Count() == 0)
        return ALines;
    const TLineMarks marks = LinesToDelete(DeleteInfo, ALines);
    // Without any mark the text is returned untouched and RemoveMarkedLines is not called.
    if (std::find(marks.begin(), marks.end(), true) == marks.end())
        return ALines;
    RemoveMarkedLines(ALines, marks);
    return ALines;
}

} // namespace morvane::rtl::lines
