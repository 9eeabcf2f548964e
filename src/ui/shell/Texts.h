#pragma once
// Program texts as Qt strings: translated at the moment they are shown.

#include "app/shared/Translation.h"

#include <QString>

namespace morvane::ui::shell {

using rtl::strings::String;
using rtl::strings::StringView;

inline QString ToQString(StringView AText) {
    return QString::fromUtf16(AText.data(), static_cast<qsizetype>(AText.size()));
}

inline String FromQString(const QString& AText) {
    return String(reinterpret_cast<const char16_t*>(AText.utf16()),
                  static_cast<std::size_t>(AText.size()));
}

/// The German text in the current language.
inline QString Tr(StringView AGerman) {
    return ToQString(app::settings::Tr(AGerman));
}

} // namespace morvane::ui::shell
