#pragma once
// The guard for the final line break, used around every operation that moves,
// copies, inserts or deletes whole lines.
//
// While the guard is active every line has a real break, so an operation need
// not care which line is last; afterwards the text ends without a break
// exactly when it did before.

#include "rtl/text/Lines.h"

namespace morvane::rtl::lines {

class TTrailingLbInfo {
public:
    /// Nothing happens on a text without lines. When the last line has a
    /// break, it is noted and nothing changes. Otherwise the last line gets the
    /// break kind of the line before it (lbrAuto when it is the only line)
    /// until `FinalizeLines`.
    void InitializeLines(text::TLines& ALines);
    /// When the text has lines and did not end with a break at
    /// `InitializeLines`, the line now last loses its break. A guard never
    /// initialised on a text with lines counts as a text without final break.
    void FinalizeLines(text::TLines& ALines) const;

    bool EndsWithLb() const { return FEndsWithLb; }
    /// The break the last line received temporarily (lbrNone when none).
    text::TLineBreak Lb() const { return FLb; }

private:
    text::TLineBreak FLb = text::TLineBreak::lbrNone;
    bool FEndsWithLb = false;
};

} // namespace morvane::rtl::lines
