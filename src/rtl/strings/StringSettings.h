#pragma once
// Settings of the string engines that parameter records store: case changes,
// numbering, moving, deleting, trimming and line-break positions. The stored
// formats keep them by member name; the member order is fixed because tables
// are indexed by it.

#include "rtl/core/Enum.h"
#include "rtl/core/Set.h"

namespace morvane::rtl::strings {

MORVANE_ENUM(TCaseType, catUpperCase, catLowerCase)

MORVANE_ENUM(TNotationOperation, nooUpAfterSpaces, nooUpAfterNonLit, nooUpAll, nooUpFirstLetter,
             nooUpFirstChar)

MORVANE_ENUM(TSequenceFormat, seqNumber, seqLetters)

/// When a numbering starts again: on a new folder, file type or file name.
MORVANE_ENUM(TSequenceRestartFlag, srFolder, srFileType, srName)
using TSequenceRestartFlags = TSet<TSequenceRestartFlag>;

MORVANE_ENUM(TMoveToOperation, mtoMoveToBeforeText, mtoMoveToAfterText, mtoMoveToBeforeType,
             mtoMoveToAfterType, mtoMoveToPos, mtoMoveToLeft, mtoMoveToRight)

MORVANE_ENUM(TDeleteOperation, deoDeleteOccurrences, deoDeleteType, deoDeletePartText,
             deoDeletePartType, deoDeletePartPos, deoDeletePartRegex, deoDeleteSpaces,
             deoDeleteLineBreaks, deoDeleteTrailingLineBreak, deoDeleteWholeText)

/// Which ends are trimmed; trtLinesWoText is used by the line deleter.
MORVANE_ENUM(TTrimType, trtBoth, trtBegin, trtEnd, trtLinesWoText)

MORVANE_ENUM(TTrimOption, trmSpaces, trmTabs, trmControlChars)
using TTrimOptions = TSet<TTrimOption>;

MORVANE_ENUM(TLineBreakOperation, lboBeforeOccurrence, lboAfterOccurrence, lboAfterXChars)

MORVANE_ENUM(TWhiteSpace, wstTab, wstSpace)

} // namespace morvane::rtl::strings
