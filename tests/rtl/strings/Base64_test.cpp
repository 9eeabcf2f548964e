/*
 * Pins down Base64 coding of bytes and of text, which passes through UTF-8, including CRLF breaks
 * in the output and strict decoding that reports bad input as nullopt.
 */
#include "rtl/strings/Base64.h"

#include <gtest/gtest.h>

namespace morvane::rtl::strings {
namespace {

TEST(Base64, EncodesUtf8OfText) {
    EXPECT_EQ(EncodeBase64Text(u""), "");
    EXPECT_EQ(EncodeBase64Text(u"a"), "YQ==");
    EXPECT_EQ(EncodeBase64Text(u"ab"), "YWI=");
    EXPECT_EQ(EncodeBase64Text(u"abc"), "YWJj");
    EXPECT_EQ(EncodeBase64Text(u"Größe"), "R3LDtsOfZQ==");
}

TEST(Base64, BreaksAfterEveryCompleteRunOf76) {
    // 57 bytes make exactly 76 characters: the break follows the last run too.
    const std::string exact = EncodeBase64(std::string(57, 'x'));
    ASSERT_EQ(exact.size(), 78u);
    EXPECT_EQ(exact.substr(76), "\r\n");

    // 57 of the 58 bytes fill the first 76 characters; the last byte makes one padded group of
    // four after the break, and no break follows it.
    const std::string longer = EncodeBase64(std::string(58, 'x'));
    EXPECT_EQ(longer.find("\r\n"), 76u);
    EXPECT_EQ(longer.size(), 76u + 2u + 4u);
    EXPECT_NE(longer.substr(longer.size() - 2), "\r\n");
}

TEST(Base64, DecodingIgnoresLineBreaksAndRoundTrips) {
    const String text(200, u'ä');
    const std::string encoded = EncodeBase64Text(text);
    EXPECT_NE(encoded.find("\r\n"), std::string::npos);
    EXPECT_EQ(DecodeBase64Text(encoded), text);
    EXPECT_EQ(DecodeBase64Text("YW\nJj"), String(u"abc"));
}

TEST(Base64, RejectsMalformedInput) {
    // In order: a foreign character, an incomplete group, padding too early, data after padding,
    // and a character after a single padding sign.
    for (const char* bad : {"YW!j", "YWJ", "Y===", "YQ==YQ==", "YQ=a"})
        EXPECT_EQ(DecodeBase64(bad), std::nullopt) << bad;
}

TEST(Base64, KeepsArbitraryBytes) {
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    EXPECT_EQ(DecodeBase64(EncodeBase64(bytes)), bytes);
}

} // namespace
} // namespace morvane::rtl::strings
