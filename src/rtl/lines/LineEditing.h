#pragma once
// Steps the line engines share: removing marked lines while their hidden
// lines stay in place, and making the blocks of new lines that inserting and
// replacing put into a text.

#include "rtl/text/Lines.h"

#include <cstddef>
#include <vector>

namespace morvane::rtl::lines {

/// One flag per visible line.
using TLineMarks = std::vector<bool>;

/// Removes and frees the visible lines whose mark is set (`AMarks` has one
/// entry per visible line). The hidden lines of a removed line follow the
/// last line kept before it, or the lead line when none is kept before it, so
/// they stay in place in the whole text. The trailing-break guard is applied
/// around the removal.
void RemoveMarkedLines(text::TLines& ALines, const TLineMarks& AMarks);

/// New lines with the texts and break kinds of `ASource`, each with as many
/// empty levels as the source line has.
text::TLineList CopyLines(const text::TLineArray& ASource);

/// New lines with the texts of `ASource`, all with the break kind `AKind` and
/// as many empty levels as `ALevelsModel` has.
text::TLineList NewLines(const text::TLineArray& ASource, text::TLineBreak AKind,
                         const text::TLine& ALevelsModel);

/// The break kind of lines inserted before the first line: lbrAuto when the
/// text they are inserted into has at most one line, else the kind of that
/// text's second line. `AList` is the text after the insertion, the inserted
/// block being its first `ABlockSize` lines.
text::TLineBreak BreakKindAtTop(const text::TLineList& AList, std::size_t ABlockSize);

/// Sets the break kind of the first `ACount` lines of a list.
void SetLineBreaks(text::TLineList& AList, std::size_t ACount, text::TLineBreak AKind);

} // namespace morvane::rtl::lines
