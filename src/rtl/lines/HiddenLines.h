#pragma once
// Hidden lines under nested line filters, as the line engines move them.
//
// A line hidden by the filter at depth j (0 the outermost) sits in level j of
// the line it follows and carries j levels of its own, for the filters it
// passed. The helpers here keep that shape when they move hidden lines from
// one line to another, so that every hidden line comes back exactly when its
// own filter ends, and in its place. (`TLine::AddFilteredLines` puts every
// level into the destination's innermost one, which would let lines hidden
// by an outer filter reappear when the inner filter ends.)

#include "rtl/text/Lines.h"

namespace morvane::rtl::lines {

/// Moves every hidden line of `ASrc` behind every hidden line of `ADest`, each
/// at its own depth, in text order: after the filters end, the lines of
/// `ASrc` follow the last line that `ADest` brought back. `ADest` gets as many
/// levels as `ASrc` when it has fewer; `ASrc` keeps its levels, now empty.
/// Nothing happens when both are the same line.
void AppendHiddenLines(text::TLine& ADest, text::TLine& ASrc);

/// A line that is not part of any text and holds no hidden lines, with as
/// many empty levels as `AModel`: a place to collect hidden lines in text
/// order before they are handed to another line.
text::TLinePtr NewHiddenLinesHolder(const text::TLine& AModel);

/// A holder (see `NewHiddenLinesHolder`) with the hidden lines of the visible
/// lines `ABlock.Start` to `ABlock.Stop`, in text order; those lines keep
/// their levels, now empty. The block must lie in the text.
text::TLinePtr TakeHiddenLines(text::TLines& ALines, text::TRange ABlock);

/// The line that ends the whole text, hidden lines included: the deepest last
/// hidden line behind the last visible line (or behind the lead line when no
/// line is visible). Null when the text has no line at all.
text::TLine* LastLineOfText(text::TLines& ALines);

} // namespace morvane::rtl::lines
