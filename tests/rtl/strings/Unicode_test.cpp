/*
 * Checks conversion between UTF-16 and UTF-8: surrogate pairs survive the round trip, while a lone
 * surrogate or an invalid byte becomes U+FFFD and its neighbours stay.
 */
#include "rtl/strings/Unicode.h"

#include <gtest/gtest.h>

namespace morvane::rtl::strings {
namespace {

TEST(Unicode, RoundTripsIncludingSurrogatePairs) {
    const String text = u"a\u00e4\u20ac\U0001F600z";
    EXPECT_EQ(ToUtf8(text), "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80z");
    EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
}

TEST(Unicode, ReplacesWhatCannotBeConverted) {
    const String lone = {u'a', static_cast<Char>(0xD800), u'b'};
    // The literal is split because "\xBDb" would read the b as a further hex digit.
    EXPECT_EQ(ToUtf8(lone), "a\xEF\xBF\xBD"
                            "b");
    EXPECT_EQ(FromUtf8("a\xFF"
                       "b"),
              u"a\uFFFDb");
}

} // namespace
} // namespace morvane::rtl::strings
