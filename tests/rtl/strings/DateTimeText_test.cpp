/*
 * Pins the compact text form of a local time, eight digits, a capital T and six digits, by writing
 * known times, reading one back and feeding the reader texts it has to refuse.
 */
#include "rtl/strings/DateTimeText.h"

#include "support/LocalTime.h"

#include <gtest/gtest.h>

#include <ctime>

namespace morvane::rtl::strings {
namespace {

using morvane::testing::LocalTime;

TEST(DateTimeText, FormatsLocalTimeWithPadding) {
    EXPECT_EQ(DateTimeToText(LocalTime(2026, 3, 4, 5, 6, 7)), u"20260304T050607");
    EXPECT_EQ(DateTimeToText(LocalTime(1999, 12, 31, 23, 59, 59)), u"19991231T235959");
}

TEST(DateTimeText, ReadsBackWhatItWrites) {
    const auto when = LocalTime(2024, 2, 29, 12, 0, 1);
    EXPECT_EQ(DateTimeFromText(DateTimeToText(when)), when);
}

TEST(DateTimeText, RejectsOtherTexts) {
    // In turn: empty, no T, one digit short, a letter among the digits, 30 February, month 13,
    // hour 24, a small t, a space for the T.
    for (const char16_t* bad : {u"", u"20260304050607", u"20260304T05060", u"2026030xT050607",
                                u"20260230T000000", u"20261301T000000", u"20260101T240000",
                                u"20210101t000000", u"20210101 000000"})
        EXPECT_EQ(DateTimeFromText(bad), std::nullopt);
}

} // namespace
} // namespace morvane::rtl::strings
