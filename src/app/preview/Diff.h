#pragma once
// What the preview marks and maps from a comparison of a source text with its
// result: the changed lines of each side, the lines around each changed
// block, a map from the lines of one side to the other for scrolling both
// views in step, and the places where differences begin.

#include "app/shared/DiffInfo.h"
#include "rtl/strings/Diff.h"
#include "rtl/strings/Types.h"
#include "rtl/text/Lines.h"

#include <cstdint>
#include <span>
#include <unordered_set>
#include <vector>

namespace morvane::app::preview {

using rtl::strings::String;
using rtl::strings::StringView;

/// The identities under which the lines of a text are compared: each line's
/// text followed by a marker of its break kind, so that equal texts with
/// different breaks differ.
std::vector<String> LineIdentities(const rtl::text::TLines& ALines);

/// The number of lines of the first text that the differences change or
/// remove (lines only added do not count).
std::int32_t ChangedLineCount(std::span<const rtl::strings::TDifference> ADiffs);

/// The changed lines (see ChangedLineCount) of ANewText against
/// AOriginalText, compared line by line with their breaks; 0 for equal texts.
/// ADiffer is the caller's, so that a run reuses one comparer.
std::int32_t CountChangedLines(rtl::strings::TStandardTextComparer& ADiffer,
                               StringView AOriginalText, StringView ANewText);

/// The marks of one side of a comparison.
class TDiffOccurrences {
public:
    /// Whether the 1-based line is a changed line of this side.
    bool ContainsLine(std::int32_t ALineNumber) const;
    /// Whether the 1-based line lies just before or just after a changed block.
    bool SurroundsLine(std::int32_t ALineNumber) const;
    /// The line of this side that corresponds to the 0-based line of the
    /// other side; an index outside the map comes back unchanged.
    std::int32_t GetNewLineIndex(std::int32_t ALineNumber) const;
    /// The number of changed lines.
    std::int32_t GetCount() const { return static_cast<std::int32_t>(FDict.size()); }
    void Reset();

private:
    friend class TDiffManager;

    /// Marks the changed lines of a block and the lines around it.
    void MarkBlock(rtl::strings::TRangeOfLines ABlock);
    /// Starts the map as the identity over the other side's lines.
    void StartMap(std::int32_t ALineCount);
    /// Shifts the entries from the last handled one up to AStop-1 by the
    /// running offset (entry 0 stays), then lets the offset grow.
    void AdvanceMap(std::int32_t AStop, std::int32_t AGrowth);

    std::unordered_set<std::int32_t> FDict;
    std::unordered_set<std::int32_t> FSurroundingDict;
    std::vector<std::int32_t> FLineIndices;
    std::int32_t FLastLineIndex = 0;
    std::int32_t FLastLineIndexDiff = 0;
};

/// The comparison one preview window shows.
class TDiffManager {
public:
    /// Marks of the source text; its map takes a result line to a source line.
    TDiffOccurrences Original;
    /// Marks of the result text; its map takes a source line to a result line.
    TDiffOccurrences Edited;
    std::int32_t CurrentIndex = 0;
    bool SyncScroll = true;
    bool ShowFirstDiff = true;
    std::int32_t OriginalTopLine = 0;
    std::int32_t EditedTopLine = 0;

    /// Recomputes everything for two texts. Equal texts give no marks, empty
    /// maps (every line maps to itself) and no differences.
    void AssignTexts(StringView AOriginalText, StringView ANewText);
    void Reset();
    /// Whether either side has a changed line.
    bool HasChanges() const;
    /// The source line (0-based) where difference CurrentIndex begins; 0
    /// when there is none.
    std::int32_t GetCurrentIndex() const;
    /// The source lines where the differences begin, in order.
    const std::vector<std::int32_t>& List() const { return FList; }
    std::int32_t Count() const { return static_cast<std::int32_t>(FList.size()); }

private:
    rtl::strings::TStandardTextComparer FDiffer;
    std::vector<std::int32_t> FList;
};

} // namespace morvane::app::preview
