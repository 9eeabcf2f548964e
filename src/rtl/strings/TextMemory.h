#pragma once
// Handing the memory of texts back when they are done with.

#include "rtl/strings/Types.h"

namespace morvane::rtl::strings {

/// Empties a text and gives its memory back. Assigning an empty string (or
/// clear()) would keep the room of a long text allocated.
inline void ReleaseText(String& text) {
    String().swap(text);
}

} // namespace morvane::rtl::strings
