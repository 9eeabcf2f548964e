/*
 * Checks the conversion of strftime formats into date and time patterns, and that the system's
 * short formats are usable.
 */
#include "platform/DateTimeFormat.h"

#include <gtest/gtest.h>

namespace morvane::platform {
namespace {

TEST(StrftimeToPattern, ConvertsLocaleFormats) {
    // Minutes become "nn" because "mm" means the month. A literal letter that would read as a
    // pattern letter is quoted, so "%Hh%M" gives hh"h"nn.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"%d.%m.%Y", "dd.mm.yyyy"},
        {"%m/%d/%y", "mm/dd/yy"},
        {"%Y-%m-%d", "yyyy-mm-dd"},
        {"%H:%M", "hh:nn"},
        {"%I:%M %p", "hh:nn am/pm"},
        {"%e. %B %Y", "d. mmmm yyyy"},
        {"%Ey", "yy"},
        {"%Hh%M", "hh\"h\"nn"},
        {"100%%", "100%"},
    };
    for (const auto& [format, pattern] : cases) {
        bool ok = false;
        EXPECT_EQ(StrftimeToPattern(format, ok), pattern) << format;
        EXPECT_TRUE(ok) << format;
    }
}

TEST(StrftimeToPattern, RefusesUnknownConversions) {
    for (std::string_view format : {"%Q", "%d.%", "%E", "%j"}) {
        // Starts with the opposite of the expected value, so a call that never sets it is noticed.
        bool ok = true;
        EXPECT_EQ(StrftimeToPattern(format, ok), "") << format;
        EXPECT_FALSE(ok) << format;
    }
}

TEST(ShortDateTimeFormats, AreNeverEmpty) {
    EXPECT_FALSE(ShortDateFormat().empty());
    const std::string time = ShortTimeFormat();
    EXPECT_NE(time.find("nn"), std::string::npos) << time;
    EXPECT_EQ(time.find("ss"), std::string::npos) << "short time has no seconds: " << time;
}

} // namespace
} // namespace morvane::platform
