#pragma once
// The limits of a text the actions work on: those of a source file (as many
// code units as a source may have bytes, two million lines). Actions that
// make a text larger end the processing of that text, so a repeater whose
// pass doubles the text stops promptly instead of exhausting memory.

#include "rtl/strings/Types.h"

namespace morvane::rtl::text {

/// Whether the text is longer than MaxTextLength() or has more lines than
/// kMaxLineCount (counted as TLines::CountLines counts them).
bool ExceedsTextLimits(strings::StringView AText);

/// Reports rfkTextTooLarge as the run's fault (RunFault.h) when the text
/// exceeds the limits; true then.
bool CheckTextLimits(strings::StringView AText);

} // namespace morvane::rtl::text
