#pragma once
// Deleting whole lines: by number, by range, by text range, by filter, the
// empty-line rules, duplicates, runs of one text, or all lines. Hidden lines
// of a deleted line stay in place in the text.

#include "rtl/lines/LineSelection.h"
#include "rtl/strings/StringSettings.h"

namespace morvane::rtl::lines {

/// What a line deletion removes. Text comparisons are exact and
/// case-sensitive; an empty line is a line whose text is empty (a line of
/// spaces is not).
class TLineDeleteInfo : public TRangeAndFilterInfo {
public:
    /// The selections and rules:
    /// - ldoDeleteLineNumber, ldoDeleteLineRangeNumbers, ldoDeleteLineRangeText,
    ///   ldoDeleteLinesByFilter: the selected lines that lie in the text;
    /// - ldoDeleteBlanksLineNumber: the empty line whose place among the empty
    ///   lines, counted from 0 from the first (or, with octIndexFromEnd, the
    ///   last) line, is OcrInfo.FOcrIndex;
    /// - ldoDeleteBlanksAllLines: every empty line;
    /// - ldoDeleteBlanksMoreThanXLines: the empty lines of every run of empty
    ///   lines after its first MaxRepetitions;
    /// - ldoDeleteBlanksSurroundingLines: the empty lines before the first
    ///   non-empty line (trtBoth, trtBegin) and after the last one (trtBoth,
    ///   trtEnd);
    /// - ldoDeleteDuplicateLines: every line whose text an earlier line has;
    /// - ldoDeleteConsecutiveLinesWithSameText: the lines equal to Text in
    ///   every run of such lines after its first MaxRepetitions;
    /// - ldoDeleteAllLines: all lines.
    TLineDeleteOperation DeleteOperation = TLineDeleteOperation::ldoDeleteLineNumber;
    strings::TTrimType TrimType = strings::TTrimType::trtBoth;
    std::int32_t MaxRepetitions = 0;
    /// Variables already expanded.
    String Text;
};

class TLineDeleter {
public:
    TLineDeleteInfo DeleteInfo;

    /// Deletes the lines `DeleteInfo` selects from the visible lines. The
    /// hidden lines of a deleted line follow the last line kept before it (the
    /// lead line when none is), and the text ends with a break exactly when
    /// it did before. Nothing happens when nothing is selected.
    text::TLines& Delete(text::TLines& ALines) const;
};

} // namespace morvane::rtl::lines
