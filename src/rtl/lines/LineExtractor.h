#pragma once
// Keeping only chosen lines: by number, by range, by text range, by filter,
// or all lines (the last only when lines are saved into a variable).

#include "rtl/lines/LineSelection.h"

namespace morvane::rtl::lines {

class TLineExtractInfo : public TRangeAndFilterInfo {
public:
    /// The lines kept: one line, a range by numbers, the ranges by text, the
    /// selected filtered lines, all lines.
    TLineExtractOperation ExtractOperation = TLineExtractOperation::leoExtractLineNumber;
};

class TLineExtractor {
public:
    TLineExtractInfo ExtractInfo;

    /// Removes every visible line that `ExtractInfo` does not select; when it
    /// selects none (a line number beyond the text, a filter no line passes)
    /// no visible line stays. The hidden lines of a removed line follow the
    /// last line kept before it (the lead line when none is), and the text
    /// ends with a break exactly when it did before.
    text::TLines& Extract(text::TLines& ALines) const;

    /// What saving lines into a variable stores: a copy of the visible lines
    /// (text and break kind, no levels) with `Extract` applied. `ALines` is
    /// not changed.
    text::TLines ExtractCopy(const text::TLines& ALines) const;
};

} // namespace morvane::rtl::lines
