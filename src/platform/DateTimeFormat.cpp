/*
 * Turns the user's locale date and time formats from strftime notation into letter patterns such
 * as dd.mm.yyyy. The two short-format functions at the end ask the locale for its format, strip a
 * literal seconds part from the time, and translate the rest one conversion at a time. A format
 * that can't be read or translated in full gives way to a fixed fallback, so callers get a usable
 * pattern and no error.
 */
#include "platform/DateTimeFormat.h"

#include <langinfo.h>
#include <locale.h>

namespace morvane::platform {

namespace {

constexpr const char* kFallbackDate = "dd.mm.yyyy";
constexpr const char* kFallbackTime = "hh:nn";

/// nl_langinfo of the user's LC_TIME without touching the process locale.
std::string LocaleInfo(nl_item item) {
    // The empty name selects the locale from the environment; this fails when that locale is not
    // installed, hence the second try with "C".
    locale_t loc = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0))
        loc = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0))
        return {};
    // Copied into a string before freelocale, since the returned pointer may not outlive the
    // locale object.
    std::string value = nl_langinfo_l(item, loc);
    freelocale(loc);
    return value;
}

std::string Converted(nl_item item, const char* fallback, bool dropSeconds) {
    std::string format = LocaleInfo(item);
    if (dropSeconds) {
        // The short time format shows hours and minutes only.
        for (const char* seconds : {":%S", ".%S"})
            if (auto pos = format.find(seconds); pos != std::string::npos)
                format.erase(pos, 3);
    }
    // For example "%H:%M:%S" has become "%H:%M" by now and yields "hh:nn".
    bool ok = false;
    std::string pattern = StrftimeToPattern(format, ok);
    // Empty is tested separately because an empty format translates with ok set to true.
    return ok && !pattern.empty() ? pattern : fallback;
}

} // namespace

std::string StrftimeToPattern(std::string_view format, bool& ok) {
    std::string out;
    ok = true;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '%') {
            // Letters would be read as pattern letters: quote them.
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
                out += std::string("\"") + c + "\"";
            else
                out += c;
            continue;
        }
        // Steps onto the conversion letter; a lone % at the end has none and fails the whole
        // format.
        if (++i == format.size()) {
            ok = false;
            return {};
        }
        char spec = format[i];
        // The modifier is dropped, so "%Ey" gives "yy" just as "%y" does.
        if (spec == 'E' || spec == 'O') { // locale alternatives of the next conversion
            if (++i == format.size()) {
                ok = false;
                return {};
            }
            spec = format[i];
        }
        switch (spec) {
        case 'd':
            out += "dd";
            break;
        case 'e':
            out += "d";
            break;
        case 'm':
            out += "mm";
            break;
        case 'b':
        case 'h':
            out += "mmm";
            break;
        case 'B':
            out += "mmmm";
            break;
        case 'a':
            out += "ddd";
            break;
        case 'A':
            out += "dddd";
            break;
        case 'y':
            out += "yy";
            break;
        case 'Y':
            out += "yyyy";
            break;
        case 'H':
        case 'I':
            out += "hh";
            break;
        case 'k':
        case 'l':
            out += "h";
            break;
        // Minutes are "nn" because "mm" already means the month.
        case 'M':
            out += "nn";
            break;
        case 'S':
            out += "ss";
            break;
        case 'p':
            out += "am/pm";
            break;
        case 'D':
            out += "mm/dd/yy";
            break;
        case 'F':
            out += "yyyy-mm-dd";
            break;
        case 'R':
            out += "hh:nn";
            break;
        case 'T':
            out += "hh:nn:ss";
            break;
        case '%':
            out += '%';
            break;
        // One unknown conversion, such as %j, rejects everything rather than leaving a gap in the
        // pattern.
        default:
            ok = false;
            return {};
        }
    }
    return out;
}

std::string ShortDateFormat() {
    return Converted(D_FMT, kFallbackDate, false);
}

std::string ShortTimeFormat() {
    return Converted(T_FMT, kFallbackTime, true);
}

} // namespace morvane::platform
