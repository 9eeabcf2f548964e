#pragma once
// Dates and times as the windows show them: in the program's language, not
// in the locale of the process, with a four-digit year and seconds.
//   German:  "31.12.2026 21:49:23"
//   English: "2026-12-31 21:49:23" (the same for every English-speaking
//            reader; month and day cannot be mistaken for each other)

#include "rtl/core/LanguageType.h"
#include "rtl/strings/DateTimePattern.h"
#include "rtl/strings/Types.h"

namespace morvane::app::shared {

/// AWhen (local calendar fields) in the form of ALanguage.
rtl::strings::String DateTimeDisplayText(const rtl::strings::TDateTimeParts& AWhen,
                                         rtl::TLanguageType ALanguage);
/// The local date and time of AWhen in the form of ALanguage.
rtl::strings::String DateTimeDisplayText(rtl::strings::TDateTime AWhen,
                                         rtl::TLanguageType ALanguage);

} // namespace morvane::app::shared
