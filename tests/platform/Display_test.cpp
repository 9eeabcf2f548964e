/*
 * Runs DisplayAvailable over a table of environments kept in maps, so the result does not depend
 * on the session the test runs in.
 */
#include "platform/Display.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace morvane::platform {
namespace {

TEST(DisplayAvailable, AWindowNeedsADisplayOrADisplaylessPlatform) {
    using TEnv = std::map<std::string, std::string>;
    struct TCase {
        TEnv Env;
        bool Available;
    };
    const TCase cases[] = {
        {{}, false},
        {{{"DISPLAY", ":0"}}, true},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, true},
        {{{"DISPLAY", ""}}, false},
        {{{"QT_QPA_PLATFORM", "offscreen"}}, true},
        {{{"QT_QPA_PLATFORM", "xcb"}}, false},
        {{{"QT_QPA_PLATFORM", "wayland;xcb"}}, false},
        {{{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":1"}}, true},
    };
    for (const TCase& c : cases) {
        // An absent variable reads as an empty string, so an unset DISPLAY and an empty one look
        // alike to DisplayAvailable.
        const auto reader = [&](const char* AName) {
            const auto found = c.Env.find(AName);
            return found == c.Env.end() ? std::string() : found->second;
        };
        // Names the failing case; the last one reads DISPLAY=:1 QT_QPA_PLATFORM=xcb, in the map's
        // sorted order.
        std::string shown;
        for (const auto& [name, value] : c.Env)
            shown += name + "=" + value + " ";
        EXPECT_EQ(DisplayAvailable(reader), c.Available) << shown;
    }
}

} // namespace
} // namespace morvane::platform
