#pragma once
// Replacing lines by copies of existing lines, by the lines of a new text or
// by the lines of a variable.

#include "rtl/lines/LineSelection.h"

namespace morvane::rtl::lines {

/// The lines replaced.
class TLineReplaceInfo : public TRangeAndFilterInfo {
public:
    /// One line, a range by numbers, the ranges by text, each selected
    /// filtered line on its own, or all lines as one range.
    TLineReplaceOperation ReplaceOperation = TLineReplaceOperation::lroReplaceLineNumber;
};

/// What replaces them.
class TLineReplaceWithInfo : public TRangeAndFilterInfo {
public:
    /// Copies of one line, of a range by numbers or of the first range by
    /// text; the lines of NewLineText; the lines of Lines.
    TLineReplaceWithOperation ReplaceWithOperation =
        TLineReplaceWithOperation::lrwReplaceWithLineNumber;
    /// Variables already expanded.
    String NewLineText;
    /// A copy of a variable's lines.
    TLines Lines;
};

class TLineReplacer {
public:
    TLineReplaceInfo ReplaceInfo;
    TLineReplaceWithInfo ReplaceWithInfo;

    /// Replaces every target by the replacement lines, fixed once before
    /// anything changes: copies of a valid source range (their own break
    /// kinds), or the lines of the new text or the variable with the break
    /// kind of the line above the target (for a target at the first line:
    /// lbrAuto when at most one line remains below it, else the kind of the
    /// second line after the removal). The last replacement line of a target
    /// receives the hidden lines of the replaced lines.
    ///
    /// Without replacement lines (an empty new text, an empty variable, a
    /// source range that is not valid) the targets are deleted, their hidden
    /// lines following the last line kept before them.
    ///
    /// Targets are taken from the last to the first, and the processing stops
    /// at the first one that is not a valid range. A target that overlaps
    /// one taken after it (ranges by text with adjustments) is cut to its
    /// lines before that one, so no line is replaced twice.
    ///
    /// The text ends with a break exactly when it did before.
    text::TLines& Replace(text::TLines& ALines) const;
};

} // namespace morvane::rtl::lines
