#pragma once
// The languages of the user interface. Texts that exist in both languages
// (code page names, translations) are indexed by it.

#include "rtl/core/Enum.h"

namespace morvane::rtl {

MORVANE_ENUM(TLanguageType, lngDe, lngEn)

} // namespace morvane::rtl
