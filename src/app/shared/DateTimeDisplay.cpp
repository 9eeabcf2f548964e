#include "app/shared/DateTimeDisplay.h"

namespace morvane::app::shared {

using rtl::strings::String;

String DateTimeDisplayText(const rtl::strings::TDateTimeParts& AWhen,
                           rtl::TLanguageType ALanguage) {
    // Only numbers: no names are needed.
    static const rtl::strings::TDateNames noNames;
    const rtl::strings::StringView pattern =
        ALanguage == rtl::TLanguageType::lngDe ? u"dd.mm.yyyy hh:nn:ss" : u"yyyy-mm-dd hh:nn:ss";
    return rtl::strings::FormatDateTime(pattern, AWhen, noNames);
}

String DateTimeDisplayText(rtl::strings::TDateTime AWhen, rtl::TLanguageType ALanguage) {
    return DateTimeDisplayText(rtl::strings::LocalDateTimeParts(AWhen), ALanguage);
}

} // namespace morvane::app::shared
