/*
 * Compares two texts line by line and derives the marks, the scroll maps and the list of
 * differences for a preview. AssignTexts compares twice with one comparer: the plain line
 * identities give the marks, and identities with numbered empty lines give the maps and the list.
 * The list can therefore differ from the marked blocks. Each side's map is indexed by the lines of
 * the other side and is built front to back by StartMap and then AdvanceMap with rising stops.
 */
#include "app/preview/Diff.h"

#include "rtl/strings/Unicode.h"

#include <algorithm>
#include <string>

namespace morvane::app::preview {

using rtl::strings::TDifference;
using rtl::strings::TRangeOfLines;

namespace {

/// Gives every run of k empty lines that a non-empty line follows the texts
/// "1" to "k", so that a second comparison aligns empty lines by their place
/// in the run. Empty lines at the end keep their identity.
void NumberEmptyRuns(const rtl::text::TLines& ALines, std::vector<String>& AIdentities) {
    std::int32_t runStart = 0;
    for (std::int32_t i = 0; i < ALines.Count(); ++i) {
        if (ALines[i].Text().empty())
            continue;
        for (std::int32_t k = runStart; k < i; ++k)
            AIdentities[static_cast<std::size_t>(k)].insert(
                0, rtl::strings::FromAscii(std::to_string(k - runStart + 1)));
        runStart = i + 1;
    }
}

} // namespace

std::vector<String> LineIdentities(const rtl::text::TLines& ALines) {
    std::vector<String> identities;
    identities.reserve(static_cast<std::size_t>(ALines.Count()));
    for (std::int32_t i = 0; i < ALines.Count(); ++i)
        identities.push_back(ALines[i].GetTextIncludingLbType());
    return identities;
}

std::int32_t ChangedLineCount(std::span<const TDifference> ADiffs) {
    std::int32_t count = 0;
    // Three lines replaced by five count as 3, a pure insertion as 0.
    for (const TDifference& diff : ADiffs)
        count += diff.Left.Length();
    return count;
}

std::int32_t CountChangedLines(rtl::strings::TStandardTextComparer& ADiffer,
                               StringView AOriginalText, StringView ANewText) {
    // Leaves ADiffer untouched, so its items are still those of an earlier comparison.
    if (AOriginalText == ANewText)
        return 0;
    ADiffer.Compare(LineIdentities(rtl::text::TLines(AOriginalText)),
                    LineIdentities(rtl::text::TLines(ANewText)));
    return ChangedLineCount(ADiffer.Items());
}

// --- TDiffOccurrences --------------------------------------------------------

bool TDiffOccurrences::ContainsLine(std::int32_t ALineNumber) const {
    return FDict.contains(ALineNumber - 1);
}

bool TDiffOccurrences::SurroundsLine(std::int32_t ALineNumber) const {
    // The sets hold 0-based lines. A block at the very top stores -1 here, which no 1-based line
    // from 1 on matches.
    return FSurroundingDict.contains(ALineNumber - 1);
}

std::int32_t TDiffOccurrences::GetNewLineIndex(std::int32_t ALineNumber) const {
    if (ALineNumber < 0 || ALineNumber >= static_cast<std::int32_t>(FLineIndices.size()))
        return ALineNumber;
    return FLineIndices[static_cast<std::size_t>(ALineNumber)];
}

void TDiffOccurrences::Reset() {
    FDict.clear();
    FSurroundingDict.clear();
    FLineIndices.clear();
    FLastLineIndex = 0;
    FLastLineIndexDiff = 0;
}

void TDiffOccurrences::MarkBlock(TRangeOfLines ABlock) {
    for (std::int32_t line = ABlock.Start; line < ABlock.Stop; ++line)
        FDict.insert(line);
    FSurroundingDict.insert(ABlock.Start - 1);
    FSurroundingDict.insert(ABlock.Stop);
}

void TDiffOccurrences::StartMap(std::int32_t ALineCount) {
    FLineIndices.resize(static_cast<std::size_t>(ALineCount));
    for (std::int32_t i = 0; i < ALineCount; ++i)
        FLineIndices[static_cast<std::size_t>(i)] = i;
    FLastLineIndex = 0;
    FLastLineIndexDiff = 0;
}

void TDiffOccurrences::AdvanceMap(std::int32_t AStop, std::int32_t AGrowth) {
    const auto stop = std::min<std::int64_t>(AStop, static_cast<std::int64_t>(FLineIndices.size()));
    for (std::int64_t i = std::max(FLastLineIndex, 1); i < stop; ++i)
        FLineIndices[static_cast<std::size_t>(i)] += FLastLineIndexDiff;
    FLastLineIndexDiff += AGrowth;
    // Never moves back, so no entry is shifted twice.
    FLastLineIndex = std::max(FLastLineIndex, AStop);
}

// --- TDiffManager ------------------------------------------------------------

void TDiffManager::Reset() {
    // The view settings, such as SyncScroll and the top lines, survive a reset.
    Original.Reset();
    Edited.Reset();
    FList.clear();
    CurrentIndex = 0;
}

void TDiffManager::AssignTexts(StringView AOriginalText, StringView ANewText) {
    Reset();
    if (AOriginalText == ANewText)
        return;
    const rtl::text::TLines originalLines(AOriginalText);
    const rtl::text::TLines newLines(ANewText);
    std::vector<String> original = LineIdentities(originalLines);
    std::vector<String> edited = LineIdentities(newLines);

    FDiffer.Compare(original, edited);
    // The marks must be taken before the second comparison replaces the items.
    for (const TDifference& diff : FDiffer.Items()) {
        Original.MarkBlock(diff.Left);
        Edited.MarkBlock(diff.Right);
    }

    NumberEmptyRuns(originalLines, original);
    NumberEmptyRuns(newLines, edited);
    Edited.StartMap(originalLines.Count());
    Original.StartMap(newLines.Count());
    FDiffer.Compare(original, edited);
    for (const TDifference& diff : FDiffer.Items()) {
        // The same difference moves the two maps in opposite directions: one line turned into
        // three is +2 here and -2 below.
        Edited.AdvanceMap(diff.Left.Start, diff.Right.Length() - diff.Left.Length());
        Original.AdvanceMap(diff.Right.Start, diff.Left.Length() - diff.Right.Length());
        FList.push_back(diff.Left.Start);
    }
    // Shifts the lines behind the last difference, which no further item would reach.
    Edited.AdvanceMap(originalLines.Count(), 0);
    Original.AdvanceMap(newLines.Count(), 0);
}

bool TDiffManager::HasChanges() const {
    // Both sides count, because added lines are marked in Edited alone and removed ones in
    // Original alone.
    return Original.GetCount() > 0 || Edited.GetCount() > 0;
}

std::int32_t TDiffManager::GetCurrentIndex() const {
    // The 0 can also be a real difference at the first line; Count tells the two apart.
    if (CurrentIndex < 0 || CurrentIndex >= Count())
        return 0;
    return FList[static_cast<std::size_t>(CurrentIndex)];
}

} // namespace morvane::app::preview
