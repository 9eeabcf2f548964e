/*
 * Checks which environment variable wins for each setting and what is used when it is unset or
 * unusable; the scoped variables keep one case from affecting the next.
 */
#include "platform/Environment.h"

#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

namespace morvane::platform {
namespace {

using ScopedEnv = morvane::testing::TScopedEnv;

TEST(Environment, AnsiCodePageComesFromTheEnvironment) {
    struct Case {
        const char* value;
        std::uint32_t expected;
    };
    // Only a whole positive number counts: "1250" is taken, while "12x" is not cut to 12 but gives
    // the default 1252.
    for (const Case& c : {Case{nullptr, 1252}, Case{"1250", 1250}, Case{"", 1252},
                          Case{"12x", 1252}, Case{"0", 1252}, Case{"-5", 1252}}) {
        ScopedEnv env("MORVANE_ANSI_CODEPAGE", c.value);
        EXPECT_EQ(AnsiCodePage(), c.expected) << (c.value ? c.value : "(unset)");
    }
}

TEST(Environment, DataFolderPrefersOverrideThenXdg) {
    {
        ScopedEnv dir("MORVANE_DATA_DIR", "/tmp/morvane-test");
        EXPECT_EQ(DataFolder(), std::filesystem::path("/tmp/morvane-test"));
    }
    // The override is unset explicitly, since a value from the caller's environment would win over
    // XDG_DATA_HOME.
    ScopedEnv dir("MORVANE_DATA_DIR", nullptr);
    ScopedEnv xdg("XDG_DATA_HOME", "/tmp/xdg");
    EXPECT_EQ(DataFolder(), std::filesystem::path("/tmp/xdg/Morvane/1.0.0"));
}

TEST(Environment, ListSeparatorFollowsOverrideThenDecimalSeparator) {
    {
        ScopedEnv separator("MORVANE_LIST_SEPARATOR", "|");
        EXPECT_EQ(ListSeparator(), "|");
    }
    ScopedEnv separator("MORVANE_LIST_SEPARATOR", nullptr);
    // LC_ALL outranks the other locale variables, so the decimal point is certain here.
    ScopedEnv all("LC_ALL", "C"); // decimal point "."
    EXPECT_EQ(ListSeparator(), ",");
}

} // namespace
} // namespace morvane::platform
