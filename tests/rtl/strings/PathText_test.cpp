/*
 * Checks the two-way mapping between the raw bytes of a file name and UTF-16 text, in which a byte
 * outside valid UTF-8 becomes the lone low surrogate 0xDC00 plus its value. One table of names
 * with their expected texts serves the round-trip test and the test that distinct names get
 * distinct texts. A sweep over short byte sequences checks the round trip without expected texts.
 * The remaining tests cover units that stand for no byte and the lossy form meant for display.
 */
#include "rtl/strings/PathText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace morvane::rtl::strings {
namespace {

/// The escape that stands for one byte 0x80..0xFF that is not UTF-8.
constexpr Char Escaped(unsigned char AByte) { return static_cast<Char>(0xDC00 + AByte); }

struct TNameCase {
    const char* What;
    std::string Bytes;
    String Text;
};

/// Every kind of name a Linux file system may hold, with the text it must
/// become: valid UTF-8 as its characters, each other byte as its escape.
const std::vector<TNameCase>& NameCases() {
    // Built on the first call and then shared by the tests. Literals such as "a\xBF" "b" are split
    // because a hex escape takes in the hex digits that follow it. In the last row E4 opens a
    // three-byte sequence, but C3 is no continuation byte, so E4 alone is escaped and decoding
    // starts again at C3.
    static const std::vector<TNameCase> cases = {
        {"ASCII", "notes.txt", u"notes.txt"},
        {"two-byte UTF-8", "caf\xC3\xA9", u"caf\u00E9"},
        {"three-byte UTF-8", "\xE2\x82\xAC", u"\u20AC"},
        {"four-byte UTF-8", "\xF0\x9F\x98\x80.txt", u"\U0001F600.txt"},
        {"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"U+FFFD itself", "\xEF\xBF\xBD", u"\uFFFD"},
        {"Latin-1 bytes", "\xFF\xFE.txt", String{Escaped(0xFF), Escaped(0xFE), u'.', u't', u'x', u't'}},
        {"Latin-1 folder", "caf\xE9/in.txt",
         String{u'c', u'a', u'f', Escaped(0xE9), u'/', u'i', u'n', u'.', u't', u'x', u't'}},
        {"lowest lone byte", "\x80", String{Escaped(0x80)}},
        {"lone continuation", "a\xBF" "b", String{u'a', Escaped(0xBF), u'b'}},
        {"lead at the end", "a\xC3", String{u'a', Escaped(0xC3)}},
        {"truncated three bytes", "\xE2\x82", String{Escaped(0xE2), Escaped(0x82)}},
        {"truncated before ASCII", "\xE2\x82" "A", String{Escaped(0xE2), Escaped(0x82), u'A'}},
        {"truncated four bytes", "\xF0\x9F\x98", String{Escaped(0xF0), Escaped(0x9F), Escaped(0x98)}},
        {"overlong NUL", "\xC0\x80", String{Escaped(0xC0), Escaped(0x80)}},
        {"overlong slash", "\xC0\xAF", String{Escaped(0xC0), Escaped(0xAF)}},
        {"overlong three bytes", "\xE0\x80\xAF", String{Escaped(0xE0), Escaped(0x80), Escaped(0xAF)}},
        {"overlong four bytes", "\xF0\x80\x80\xAF",
         String{Escaped(0xF0), Escaped(0x80), Escaped(0x80), Escaped(0xAF)}},
        {"encoded high surrogate", "\xED\xA0\x80", String{Escaped(0xED), Escaped(0xA0), Escaped(0x80)}},
        {"encoded U+DC80", "\xED\xB2\x80", String{Escaped(0xED), Escaped(0xB2), Escaped(0x80)}},
        {"above U+10FFFF", "\xF4\x90\x80\x80",
         String{Escaped(0xF4), Escaped(0x90), Escaped(0x80), Escaped(0x80)}},
        {"lead F5", "\xF5\x80", String{Escaped(0xF5), Escaped(0x80)}},
        {"five-byte form", "\xF8\x88\x80\x80\x80",
         String{Escaped(0xF8), Escaped(0x88), Escaped(0x80), Escaped(0x80), Escaped(0x80)}},
        {"valid and invalid mixed", "\xC3\xA4\xE4\xC3\xA4",
         String{u'\u00E4', Escaped(0xE4), u'\u00E4'}},
    };
    return cases;
}

TEST(PathText, NamesBecomeTheirCharactersOrEscapedBytesAndComeBackExactly) {
    for (const TNameCase& name : NameCases()) {
        const String text = PathTextFromBytes(name.Bytes);
        EXPECT_EQ(text, name.Text) << name.What;
        EXPECT_EQ(PathBytesFromText(text), name.Bytes) << name.What;
        EXPECT_TRUE(IsPathText(text)) << name.What;
        // Reads a unit in 0xDC80..0xDCFF as an escape without looking at the unit before it. That
        // fits the pairs in the table, whose low halves are 0xDE00 and 0xDFFF; a row with U+10080,
        // which is 0xD800 0xDC80, would be mistaken for an escaped byte.
        const bool escapesNothing =
            std::ranges::none_of(text, [](Char c) { return c >= 0xDC80 && c <= 0xDCFF; });
        EXPECT_EQ(IsUtf8Name(name.Bytes), escapesNothing) << name.What;
        const std::filesystem::path path = PathFromText(text);
        EXPECT_EQ(path.native(), name.Bytes) << name.What;
        EXPECT_EQ(PathToText(path), text) << name.What;
    }
}

TEST(PathText, DifferentBytesNeverShareAText) {
    // The byte 0x80 and the three bytes that would encode U+DC80 in UTF-8
    // are two names, and so are all the names of the table.
    EXPECT_NE(PathTextFromBytes("\x80"), PathTextFromBytes("\xED\xB2\x80"));
    std::set<String> texts;
    for (const TNameCase& name : NameCases())
        EXPECT_TRUE(texts.insert(PathTextFromBytes(name.Bytes)).second) << name.What;
}

TEST(PathText, EveryShortByteSequenceRoundTrips) {
    // All names of one and two bytes, and three-byte names behind the lead
    // bytes whose second byte has a narrowed range (E0, ED, F0, F4).
    std::string name;
    // The name is captured by reference, so each loop fills it before the call. A failed ASSERT
    // leaves just this lambda, and the loops go on to the next name.
    const auto check = [&name] {
        const String text = PathTextFromBytes(name);
        ASSERT_EQ(PathBytesFromText(text), name);
        ASSERT_TRUE(IsPathText(text));
    };
    for (int a = 1; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            name = {static_cast<char>(a), static_cast<char>(b)};
            check();
        }
    }
    // E0 80 would be overlong and ED A0 a surrogate, so those bytes must become escapes. Behind F0
    // and F4 three bytes cannot complete a sequence, which leaves the lead byte escaped whatever
    // follows.
    for (const int lead : {0xE0, 0xED, 0xF0, 0xF4}) {
        for (int b = 0; b < 256; ++b) {
            for (int c = 0; c < 256; ++c) {
                name = {static_cast<char>(lead), static_cast<char>(b), static_cast<char>(c)};
                check();
            }
        }
    }
}

// Such units turn into EF BF BD, the UTF-8 form of U+FFFD, so the way back to the text is lost;
// IsPathText tells this beforehand. 0xDC7F and 0xDD00 sit directly outside the escapes
// 0xDC80..0xDCFF.
TEST(PathText, UnitsThatStandForNoByteAreTold) {
    struct TCase {
        const char* What;
        String Text;
        std::string Bytes;
    };
    const std::vector<TCase> cases = {
        {"lone high surrogate", String{u'a', static_cast<Char>(0xD800), u'b'}, "a\xEF\xBF\xBD" "b"},
        {"high surrogate at the end", String{u'a', static_cast<Char>(0xDBFF)}, "a\xEF\xBF\xBD"},
        {"low surrogate below the escapes", String{static_cast<Char>(0xDC7F)}, "\xEF\xBF\xBD"},
        {"low surrogate above the escapes", String{static_cast<Char>(0xDD00)}, "\xEF\xBF\xBD"},
    };
    for (const TCase& c : cases) {
        EXPECT_FALSE(IsPathText(c.Text)) << c.What;
        EXPECT_EQ(PathBytesFromText(c.Text), c.Bytes) << c.What;
    }
    EXPECT_TRUE(IsPathText(u"\U0001F600"));
    EXPECT_TRUE(IsPathText(String{Escaped(0x80), Escaped(0xFF)}));
}

// One mark per escaped byte, so FF FE gives two. Names that differ just in such bytes look alike
// here, and the shown text cannot lead back to the file.
TEST(PathText, EscapedBytesAreShownAsReplacementMarks) {
    EXPECT_EQ(PathForDisplay(PathTextFromBytes("/tmp/\xFF\xFE.txt")), u"/tmp/\uFFFD\uFFFD.txt");
    EXPECT_EQ(PathForDisplay(PathTextFromBytes("caf\xC3\xA9/\xF0\x9F\x98\x80")),
              u"caf\u00E9/\U0001F600");
}

} // namespace
} // namespace morvane::rtl::strings
