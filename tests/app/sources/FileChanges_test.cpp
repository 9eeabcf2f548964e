/*
 * Tests the two edits a user can ask for on a file: ApplyEncodingChange alters the output half of
 * a TFileInfo in place, and ChangeLineBreaks returns a converted text. Both tests run tables of
 * cases without touching the disk.
 */
#include "app/sources/FileChanges.h"

#include <gtest/gtest.h>

namespace morvane::app::sources {
namespace {

using rtl::strings::TLineBreak;
using namespace std::string_literals;

TEST(FileChanges, EncodingChangeSetsTheOutputCodePageAndItsBom) {
    struct Case {
        std::uint32_t codePage;
        bool writeBom;
        TBomType bom;
    };
    // The flag decides the BOM for 65001 alone. UTF-16 and UTF-32 get theirs even when it is
    // false, and 1252 and 65000 get none even when it is true.
    const Case cases[] = {
        {65001, true, TBomType::bomUTF8},     {65001, false, TBomType::bomUnknown},
        {1200, false, TBomType::bomUTF16LE},  {1201, false, TBomType::bomUTF16BE},
        {12000, false, TBomType::bomUTF32LE}, {12001, false, TBomType::bomUTF32BE},
        {1252, true, TBomType::bomUnknown},   {65000, true, TBomType::bomUnknown},
    };
    for (const Case& c : cases) {
        TFileInfo info;
        info.CodePage = 850;
        info.BomType = TBomType::bomUTF8;
        ApplyEncodingChange(info, c.codePage, c.writeBom);
        EXPECT_EQ(info.NewCodePage, c.codePage);
        EXPECT_EQ(info.NewBOM, c.bom) << c.codePage << " " << c.writeBom;
        EXPECT_EQ(info.CodePage, 850u); // how the file is read stays
        EXPECT_EQ(info.BomType, TBomType::bomUTF8);
    }
}

TEST(FileChanges, LineBreakChangeRewritesEveryBreakAndNothingElse) {
    struct Case {
        String text;
        TLineBreak kind;
        String expected;
    };
    // A CR directly followed by LF is one break, so "\n\r" is two and becomes two CRLF pairs.
    // lbrAuto gives CRLF here, lbrNone returns the text unchanged, and an embedded NUL does not
    // end the text.
    const Case cases[] = {
        {u"a\r\nb\rc\nd", TLineBreak::lbr10, u"a\nb\nc\nd"},
        {u"a\r\nb\rc\nd", TLineBreak::lbr1310, u"a\r\nb\r\nc\r\nd"},
        {u"a\r\nb\rc\nd", TLineBreak::lbr13, u"a\rb\rc\rd"},
        {u"a\r\nb\rc\nd", TLineBreak::lbrAuto, u"a\r\nb\r\nc\r\nd"},
        {u"end\n", TLineBreak::lbr1310, u"end\r\n"},
        {u"\n\r", TLineBreak::lbr1310, u"\r\n\r\n"},
        {u"\r\n\r\n", TLineBreak::lbr10, u"\n\n"},
        {u"no break", TLineBreak::lbr10, u"no break"},
        {u"", TLineBreak::lbr10, u""},
        {u"a\0b\nc"s, TLineBreak::lbr1310, u"a\0b\r\nc"s},
        {u"a\r\nb", TLineBreak::lbrNone, u"a\r\nb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChangeLineBreaks(c.text, c.kind), c.expected);
}

} // namespace
} // namespace morvane::app::sources
