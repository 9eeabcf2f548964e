/*
 * Checks FormatDateTime against a table of patterns, then with German names, and
 * LocalDateTimeParts against a known local time. Morning() supplies one fixed moment whose fields
 * from month to millisecond are single digits, so padded and unpadded forms give different text,
 * while At() moves only the hour. Formatted texts are compared as UTF-8.
 */
#include "rtl/strings/DateTimePattern.h"

#include "rtl/strings/Unicode.h"
#include "support/LocalTime.h"

#include <gtest/gtest.h>

namespace morvane::rtl::strings {
namespace {

/// Saturday, 7 March 2026, 09:05:04.007.
TDateTimeParts Morning() {
    TDateTimeParts parts;
    parts.Year = 2026;
    parts.Month = 3;
    parts.Day = 7;
    // Weekdays count from Monday as 1, which makes Saturday 6; the German test sets 1 and expects
    // Montag.
    parts.DayOfWeek = 6;
    parts.Hour = 9;
    parts.Minute = 5;
    parts.Second = 4;
    parts.Millisecond = 7;
    return parts;
}

// Reaches the turning points of the 12-hour clock, where 0 and 12 both print as 12, and 15 and 21
// become 3 and 9.
TDateTimeParts At(int AHour) {
    TDateTimeParts parts = Morning();
    parts.Hour = AHour;
    return parts;
}

struct TCase {
    const char16_t* Pattern;
    TDateTimeParts When;
    const char16_t* Expected;
};

TEST(FormatDateTime, PatternsInEnglish) {
    const TDateNames names = LocaleDateNames("en_US");
    const TCase cases[] = {
        {u"d.m.yy", Morning(), u"7.3.26"},
        {u"dd.mm.yyyy", Morning(), u"07.03.2026"},
        {u"YYYY-MM-DD", Morning(), u"2026-03-07"},
        {u"y|yyy", Morning(), u"26|2026"},
        {u"ddd, dddd", Morning(), u"Sat, Saturday"},
        {u"mmm mmmm", Morning(), u"Mar March"},
        {u"h:n:s", Morning(), u"9:5:4"},
        {u"hh:nn:ss", Morning(), u"09:05:04"},
        {u"z|zzz", Morning(), u"7|007"},
        // An m right after an hour is the minute; later it is the month again.
        {u"hh:mm dd.mm", Morning(), u"09:05 07.03"},
        {u"h am/pm", Morning(), u"9 am"},
        {u"h AM/PM", At(21), u"9 PM"},
        {u"hh Am/Pm", At(12), u"12 Pm"},
        {u"h a/p", At(0), u"12 a"},
        {u"h ampm", At(15), u"3 PM"},
        // Without a marker the clock has 24 hours; a marker after the next
        // hour does not count for the first one.
        {u"hh", At(21), u"21"},
        {u"hh hh am/pm", At(21), u"21 09 pm"},
        {u"'dd' \"mm\" 'yyyy' dd", Morning(), u"dd mm yyyy 07"},
        {u"yyyymmdd\"T\"hhnnss", Morning(), u"20260307T090504"},
        {u"'unterminated", Morning(), u"unterminated"},
        {u"hh:nn x!", Morning(), u"09:05 x!"},
        {u"", Morning(), u""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ToUtf8(FormatDateTime(c.Pattern, c.When, names)), ToUtf8(c.Expected))
            << ToUtf8(c.Pattern);
}

TEST(FormatDateTime, NamesOfTheGivenLocale) {
    const TDateNames names = LocaleDateNames("de_DE");
    EXPECT_EQ(ToUtf8(FormatDateTime(u"dddd, d. mmmm yyyy", Morning(), names)),
              "Samstag, 7. März 2026");
    // Nothing here derives the weekday from the date, so month and weekday are changed together: 7
    // December 2026 is a Monday.
    TDateTimeParts december = Morning();
    december.Month = 12;
    december.DayOfWeek = 1;
    EXPECT_EQ(ToUtf8(FormatDateTime(u"dddd mmmm", december, names)), "Montag Dezember");
}

TEST(LocalDateTimeParts, BreaksALocalTimeIntoItsFields) {
    // LocalTime takes whole seconds, so the 7 milliseconds are added on top; the expected fields
    // are then those of Morning().
    const TDateTime when = testing::LocalTime(2026, 3, 7, 9, 5, 4) + std::chrono::milliseconds(7);
    const TDateTimeParts parts = LocalDateTimeParts(when);
    EXPECT_EQ(parts.Year, 2026);
    EXPECT_EQ(parts.Month, 3);
    EXPECT_EQ(parts.Day, 7);
    EXPECT_EQ(parts.DayOfWeek, 6);
    EXPECT_EQ(parts.Hour, 9);
    EXPECT_EQ(parts.Minute, 5);
    EXPECT_EQ(parts.Second, 4);
    EXPECT_EQ(parts.Millisecond, 7);
}

} // namespace
} // namespace morvane::rtl::strings
