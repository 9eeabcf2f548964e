/*
 * Answers each question afresh from environment variables, the C library or the kernel, and keeps
 * no state between calls. Variables are read through NonEmptyEnv, and each lookup has a fallback,
 * so a missing setting shows up as a default or an empty value and not as an error.
 */
#include "platform/Environment.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <limits>
#include <signal.h>
#include <system_error>
#include <unistd.h>

namespace morvane::platform {

namespace {
constexpr std::uint32_t kDefaultAnsiCodePage = 1252;

// Treats a variable set to the empty string like an unset one, so callers need only a null test.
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
    // The whole text must be a decimal number that fits 32 bits: "1250" is taken, while "1250x",
    // "-1", "0" and an overflowing value all give the default.
    const auto [ptr, ec] = std::from_chars(value, end, codePage);
    if (ec != std::errc{} || ptr != end || codePage == 0)
        return kDefaultAnsiCodePage;
    return codePage;
}

std::filesystem::path RoamingDataFolder() {
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"))
        return xdg;
    if (const char* home = NonEmptyEnv("HOME"))
        return std::filesystem::path(home) / ".local" / "share";
    return std::filesystem::temp_directory_path();
}

std::filesystem::path DataFolder() {
    if (const char* dir = NonEmptyEnv("MORVANE_DATA_DIR"))
        return dir;
    return RoamingDataFolder() / "Morvane" / "1.0.0";
}

std::filesystem::path ProgramFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

std::string MessagesLocaleName() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = NonEmptyEnv(name))
            return value;
    return {};
}

std::string ListSeparator() {
    if (const char* separator = NonEmptyEnv("MORVANE_LIST_SEPARATOR"))
        return separator;
    // The user's numeric locale as the environment names it (LC_ALL,
    // LC_NUMERIC, LANG), independent of the process locale.
    const locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    // The call fails when the environment names a locale that is not installed; the comma then
    // stands in.
    if (locale == static_cast<locale_t>(nullptr))
        return ",";
    const std::string_view decimalSeparator = nl_langinfo_l(RADIXCHAR, locale);
    // The choice is made before freelocale, because decimalSeparator points into data of the
    // locale object.
    std::string separator = decimalSeparator == "," ? ";" : ",";
    freelocale(locale);
    return separator;
}

bool IsProcessRunning(long long APid) {
    // kill() takes zero and negative ids as process groups, and a larger value would change in the
    // cast to pid_t.
    if (APid <= 0 || APid > std::numeric_limits<pid_t>::max())
        return false;
    // Signal 0 delivers nothing and only checks that the target exists; EPERM means it exists but
    // may not be signalled.
    return APid == ::getpid() || ::kill(static_cast<pid_t>(APid), 0) == 0 || errno == EPERM;
}

bool StandardInputIsTerminal() {
    return ::isatty(STDIN_FILENO) == 1;
}

bool StandardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

} // namespace morvane::platform
