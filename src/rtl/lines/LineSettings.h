#pragma once
// Settings of the line engines that parameter records store, and the choices
// that select what each line engine works on.

#include "rtl/core/Enum.h"

namespace morvane::rtl::lines {

MORVANE_ENUM(TLineIndentOperation, lioIndentBySpecification, lioIndentLikeLineX,
             lioIndentLikeLineRel, lioIndentLikeLineWithTxt)

MORVANE_ENUM(TLineDeleteOperation, ldoDeleteLineNumber, ldoDeleteLineRangeNumbers,
             ldoDeleteLineRangeText, ldoDeleteLinesByFilter, ldoDeleteBlanksLineNumber,
             ldoDeleteBlanksAllLines, ldoDeleteBlanksMoreThanXLines,
             ldoDeleteBlanksSurroundingLines, ldoDeleteDuplicateLines,
             ldoDeleteConsecutiveLinesWithSameText, ldoDeleteAllLines)

/// The block a line move takes: one line, a range by numbers, a range by text.
MORVANE_ENUM(TLineMoveOperation, lmoMoveLine, lmoMoveLineRangeNumbers, lmoMoveLineRangeArea)

/// Where a moved block goes.
MORVANE_ENUM(TLineMoveToOperation, lmtoMoveToLineNumber, lmtoMoveToUp, lmtoMoveToDown,
             lmtoMoveToBeforeLineByFilter, lmtoMoveToAfterLineByFilter)

/// The first block of a swap and the block it is swapped with.
MORVANE_ENUM(TLineSwapOperation, lswSwapLineNumber, lswSwapLineRangeNumbers, lswSwapLineRangeText)
MORVANE_ENUM(TLineSwapWithOperation, lswwSwapWithLineNumber, lswwSwapWithLineRangeNumbers,
             lswwSwapWithLineRangeText)

/// The lines whose indentation changes.
MORVANE_ENUM(TLineIndentArea, liaIndentAllLines, liaIndentLineNumber, liaIndentLineRangeNumbers,
             liaIndentLineRangeText, liaIndentFilteredLines)

/// The lines an extraction keeps.
MORVANE_ENUM(TLineExtractOperation, leoExtractLineNumber, leoExtractLineRangeNumbers,
             leoExtractLineRangeText, leoExtractLinesByFilter, leoExtractAllLines)

/// Where new lines go.
MORVANE_ENUM(TLineInsertOperation, linInsertOnLineNumber, linInsertBeforeFilteredLines,
             linInsertAfterFilteredLines)

/// What is inserted: copies of existing lines, new lines of a text, or the
/// lines of a variable.
MORVANE_ENUM(TLineInsertPattern, lipInsertLineNumber, lipInsertLineRangeNumbers,
             lipInsertLineRangeText, lipInsertNewLines, lipInsertLinesFromVariable)

/// The lines that are replaced.
MORVANE_ENUM(TLineReplaceOperation, lroReplaceLineNumber, lroReplaceLineRangeNumbers,
             lroReplaceLineRangeText, lroReplaceLinesByFilter, lroReplaceAllLines)

/// What replaces them.
MORVANE_ENUM(TLineReplaceWithOperation, lrwReplaceWithLineNumber, lrwReplaceWithLineRangeNumbers,
             lrwReplaceWithLineRangeText, lrwReplaceWithNewLines, lrwReplaceWithLinesFromVariable)

} // namespace morvane::rtl::lines
