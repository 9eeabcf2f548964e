#pragma once
// The texts of the about box.

#include "rtl/strings/Types.h"

namespace morvane::app::forms {

using rtl::strings::String;
using rtl::strings::StringView;

inline constexpr StringView kAboutTitle = u"Über Morvane";
inline constexpr StringView kAboutDescription =
    u"Bearbeitet den Text vieler Dateien auf einmal mit einer Aktionsliste.";
inline constexpr StringView kAboutClose = u"Schließen";

/// The program's name and version, "Morvane 1.0.0".
String AboutProgramLine();

} // namespace morvane::app::forms
