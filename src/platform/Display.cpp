/*
 * Decides from environment variables, read through a replaceable reader, whether a window can be
 * shown.
 */
#include "platform/Display.h"

#include <cstdlib>

namespace morvane::platform {

bool DisplayAvailable(const TEnvironmentReader& AReader) {
    // An empty std::function must not be called, hence the fallback; it turns getenv's null into
    // an empty string.
    const TEnvironmentReader read = AReader ? AReader : [](const char* AName) {
        const char* value = std::getenv(AName);
        return std::string(value ? value : "");
    };
    const std::string platform = read("QT_QPA_PLATFORM");
    // "xcb" and "wayland" (and lists of them) still need their display.
    const bool namesDisplayless = !platform.empty() && platform.find("xcb") == std::string::npos &&
                                  platform.find("wayland") == std::string::npos;
    return namesDisplayless || !read("DISPLAY").empty() || !read("WAYLAND_DISPLAY").empty();
}

} // namespace morvane::platform
