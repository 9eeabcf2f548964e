#pragma once
// Inserting lines: copies of existing lines, the lines of a new text or the
// lines of a variable, at a line number or before or after every selected
// filtered line.

#include "rtl/lines/LineSelection.h"

namespace morvane::rtl::lines {

/// Where new lines go.
class TLineInsertInfo : public TRangeAndFilterInfo {
public:
    /// linInsertOnLineNumber: before line PosInfo (counted from the first
    /// line; from the last line, line 1 means after the last line);
    /// linInsertBeforeFilteredLines / linInsertAfterFilteredLines: before or
    /// after each selected filtered line.
    TLineInsertOperation InsertOperation = TLineInsertOperation::linInsertOnLineNumber;
    /// Set to repAfter for the insertion after filtered lines; informative only.
    strings::TRelativePosition RelPos = strings::TRelativePosition::repBefore;
};

/// What is inserted.
class TLineInsertPatternInfo : public TRangeAndFilterInfo {
public:
    /// Copies of one line, of a range by numbers or of the first range by
    /// text; the lines of NewLineText; the lines of Lines.
    TLineInsertPattern InsertPattern = TLineInsertPattern::lipInsertLineNumber;
    /// Variables already expanded.
    String NewLineText;
    /// A copy of a variable's lines.
    TLines Lines;
};

class TLineInserter {
public:
    TLineInsertInfo InsertInfo;
    TLineInsertPatternInfo InsertPatternInfo;

    /// Inserts at every position (an index before which lines go; the number
    /// of lines means after the last line):
    /// - copies of existing lines need a valid source range, taken before
    ///   anything is inserted; each copy keeps its line's text and break kind
    ///   and gets as many empty levels as its line has. A position outside
    ///   the text (negative, or after the last line) appends them at the end;
    /// - new lines and variable lines (a final break of NewLineText adds no
    ///   line; an empty text gives none) take the break kind of the line
    ///   above the position (for the first position: lbrAuto in a text of at
    ///   most one line, else the kind of the second line) and as many empty
    ///   levels as the lead line. A position outside 0 to Count inserts
    ///   nothing.
    /// The text ends with a break exactly when it did before.
    text::TLines& Insert(text::TLines& ALines) const;
};

} // namespace morvane::rtl::lines
