#pragma once
// "^" that never matches between the CR and the LF of a CR LF.
//
// With the newline convention "any", a CR alone ends a line, and PCRE2's
// "^" in multi-line mode matches after it, also when an LF follows: the
// interpreter only skips that place while it advances to the next line
// start, the JIT never does, and neither does it for a "^" that does not
// begin the pattern ("x|^\n"). A CR LF is one line end, so every "^"
// assertion of a pattern is rewritten to refuse that place, which makes both
// engines agree and keeps the start-of-line optimisation.

#include "rtl/strings/Types.h"

namespace morvane::rtl::strings {

/// The pattern with every circumflex assertion replaced by one that does not
/// match between a CR and an LF. Circumflexes that are not assertions (in a
/// character class, escaped, quoted by \Q...\E, in a comment, a callout
/// string, a verb's name, an option reset "(?^") stay as they are. A pattern
/// that sets the newline convention to CR alone ("(*CR)") is left unchanged,
/// since its lines do end between CR and LF.
String GuardLineStarts(StringView pattern);

} // namespace morvane::rtl::strings
