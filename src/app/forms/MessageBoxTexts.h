#pragma once
// The answers of the program's questions (message boxes), in its own words:
// the toolkit's standard buttons would read in English whatever the language.

#include "rtl/strings/Types.h"

namespace morvane::app::forms {

inline constexpr rtl::strings::StringView kAnswerYes = u"Ja";
inline constexpr rtl::strings::StringView kAnswerNo = u"Nein";

} // namespace morvane::app::forms
