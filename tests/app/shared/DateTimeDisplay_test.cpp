/*
 * Checks the text shown for a date and time in German and English. Calendar fields go straight to
 * the formatting, while a point in time is first converted to local time.
 */
#include "app/shared/DateTimeDisplay.h"

#include "rtl/strings/Unicode.h"
#include "support/LocalTime.h"

#include <gtest/gtest.h>

namespace morvane::app::shared {
namespace {

using rtl::TLanguageType;
using rtl::strings::TDateTimeParts;
using rtl::strings::ToUtf8;

TEST(DateTimeDisplay, EachLanguageHasItsOwnUnambiguousForm) {
    struct TCase {
        // The fourth value is the weekday counted from Sunday as 0, and it does not appear in the
        // text: 2026-12-31 is a Thursday, hence 4.
        TDateTimeParts When;
        TLanguageType Language;
        const char* Text;
    };
    const TCase cases[] = {
        {{2026, 12, 31, 4, 21, 49, 23, 0}, TLanguageType::lngDe, "31.12.2026 21:49:23"},
        {{2026, 12, 31, 4, 21, 49, 23, 0}, TLanguageType::lngEn, "2026-12-31 21:49:23"},
        // Leading zeros everywhere, midnight on the 24-hour clock.
        {{2027, 1, 2, 6, 0, 5, 9, 0}, TLanguageType::lngDe, "02.01.2027 00:05:09"},
        {{2027, 1, 2, 6, 0, 5, 9, 0}, TLanguageType::lngEn, "2027-01-02 00:05:09"},
        // An afternoon hour stays 13, never "1 PM"; milliseconds are not shown.
        {{1999, 7, 4, 0, 13, 0, 0, 999}, TLanguageType::lngEn, "1999-07-04 13:00:00"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ToUtf8(DateTimeDisplayText(c.When, c.Language)), c.Text) << c.Text;
}

TEST(DateTimeDisplay, APointInTimeShowsInLocalTime) {
    // The instant is built from local clock fields, so the expected text does not depend on the
    // time zone of the machine.
    const auto when = testing::LocalTime(2023, 3, 15, 14, 25, 30);
    EXPECT_EQ(ToUtf8(DateTimeDisplayText(when, TLanguageType::lngDe)), "15.03.2023 14:25:30");
    EXPECT_EQ(ToUtf8(DateTimeDisplayText(when, TLanguageType::lngEn)), "2023-03-15 14:25:30");
}

} // namespace
} // namespace morvane::app::shared
