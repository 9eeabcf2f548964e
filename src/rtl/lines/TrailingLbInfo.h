#pragma once
// The guard for the final line break, used around every operation that moves,
// copies, inserts or deletes whole lines.
//
// While the guard is active every visible line has a real break, so an
// operation need not care which line is last; afterwards the text ends
// without a break exactly when it did before. "The text" is the whole text,
// hidden lines included: under a line filter the line that ends the text may
// be a hidden one, and an operation may put visible lines behind it.

#include "rtl/text/Lines.h"

namespace morvane::rtl::lines {

class TTrailingLbInfo {
public:
    /// Notes whether the text (hidden lines included) ends with a break.
    /// When the last visible line has none, it gets the break kind of the
    /// line before it (lbrAuto when it is the only line) until
    /// `FinalizeLines`. When a hidden line ends the text without a break, it
    /// gets the kind of the last visible line (lbrAuto when there is none or
    /// it has none).
    void InitializeLines(text::TLines& ALines);
    /// When the text did not end with a break at `InitializeLines`, the line
    /// that now ends the text (hidden lines included) loses its break. A
    /// guard never initialised counts as a text without final break.
    void FinalizeLines(text::TLines& ALines) const;

    bool EndsWithLb() const { return FEndsWithLb; }
    /// The break the last visible line received temporarily (lbrNone when none).
    text::TLineBreak Lb() const { return FLb; }

private:
    text::TLineBreak FLb = text::TLineBreak::lbrNone;
    bool FEndsWithLb = false;
};

} // namespace morvane::rtl::lines
