#pragma once
// Result of a replacing locator method.

#include "rtl/strings/Types.h"

namespace morvane::rtl::strings {

/// The text after a replace, and whether the search found what it looked for.
/// When nothing was replaced, Text is the input text. Callers use Found to
/// decide whether a sequence value or a column line was consumed, so it can be
/// true although the text did not change (a text replaced by itself).
struct TReplaceResult {
    String Text;
    bool Found = false;

    bool operator==(const TReplaceResult&) const = default;
};

} // namespace morvane::rtl::strings
