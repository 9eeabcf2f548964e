// The end-to-end tests run the program as a shell user without a display
// would: a command line that is not valid would otherwise open the window
// on a developer's desktop and wait there.

#include <cstdlib>
#include <initializer_list>

namespace {

const bool kNoDisplay = [] {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        ::unsetenv(name);
    return true;
}();

} // namespace
