#pragma once
// Settings of the line engines that parameter records store.

#include "rtl/core/Enum.h"

namespace morvane::rtl::lines {

MORVANE_ENUM(TLineIndentOperation, lioIndentBySpecification, lioIndentLikeLineX,
             lioIndentLikeLineRel, lioIndentLikeLineWithTxt)

MORVANE_ENUM(TLineDeleteOperation, ldoDeleteLineNumber, ldoDeleteLineRangeNumbers,
             ldoDeleteLineRangeText, ldoDeleteLinesByFilter, ldoDeleteBlanksLineNumber,
             ldoDeleteBlanksAllLines, ldoDeleteBlanksMoreThanXLines,
             ldoDeleteBlanksSurroundingLines, ldoDeleteDuplicateLines,
             ldoDeleteConsecutiveLinesWithSameText, ldoDeleteAllLines)

} // namespace morvane::rtl::lines
