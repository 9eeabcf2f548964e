#pragma once
// Whether the program can show a window.

#include <functional>
#include <string>

namespace morvane::platform {

/// Reads an environment variable; empty when it is not set.
using TEnvironmentReader = std::function<std::string(const char*)>;

/// A window can be shown when DISPLAY (X11) or WAYLAND_DISPLAY is set, or
/// when QT_QPA_PLATFORM names a platform that needs neither (offscreen,
/// vnc, ...). Without AReader the process environment is read.
bool DisplayAvailable(const TEnvironmentReader& AReader = {});

} // namespace morvane::platform
