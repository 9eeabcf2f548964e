#include "platform/Environment.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>

namespace morvane::platform {

namespace {
constexpr std::uint32_t kDefaultAnsiCodePage = 1252;

const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}
} // namespace

std::uint32_t AnsiCodePage() {
    const char* value = NonEmptyEnv("MORVANE_ANSI_CODEPAGE");
    if (!value)
        return kDefaultAnsiCodePage;
    std::uint32_t codePage = 0;
    const char* end = value + std::strlen(value);
    const auto [ptr, ec] = std::from_chars(value, end, codePage);
    if (ec != std::errc{} || ptr != end || codePage == 0)
        return kDefaultAnsiCodePage;
    return codePage;
}

std::filesystem::path DataFolder() {
    if (const char* dir = NonEmptyEnv("MORVANE_DATA_DIR"))
        return dir;
    std::filesystem::path base;
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"))
        base = xdg;
    else if (const char* home = NonEmptyEnv("HOME"))
        base = std::filesystem::path(home) / ".local" / "share";
    else
        base = std::filesystem::temp_directory_path();
    return base / "Morvane" / "1.0.0";
}

std::string ListSeparator() {
    if (const char* separator = NonEmptyEnv("MORVANE_LIST_SEPARATOR"))
        return separator;
    // The user's numeric locale as the environment names it (LC_ALL,
    // LC_NUMERIC, LANG), independent of the process locale.
    const locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr))
        return ",";
    const std::string_view decimalSeparator = nl_langinfo_l(RADIXCHAR, locale);
    std::string separator = decimalSeparator == "," ? ";" : ",";
    freelocale(locale);
    return separator;
}

} // namespace morvane::platform
