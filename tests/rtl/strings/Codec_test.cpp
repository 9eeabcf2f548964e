#include "rtl/strings/Codec.h"

#include "platform/Environment.h"

#include "rtl/strings/EncodingTypes.h"
#include "rtl/strings/Encodings.h"
#include "rtl/strings/SingleByteTables.h"
#include "support/FirstDifference.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <set>
#include <unicode/ucnv.h>
#include <unicode/uset.h>

namespace morvane::rtl::strings {
namespace {

using namespace std::string_literals;

/// The code pages whose text gets a table of its own, not ISO 8859-1, when
/// a file is read.
constexpr std::uint32_t kTableCodePages[] = {
    437,  737,  775,  850,  852,  857,   860,   861,   862,   863,   864,   865,   866,
    869,  874,  1250, 1251, 1252, 1253,  1254,  1255,  1256,  1258,  10000, 10004, 10005,
    10006, 10007, 10017, 10029, 10079, 10081, 10082, 20127, 21866, 28591, 28592, 28593, 28594,
    28595, 28596, 28597, 28598, 28599, 28605};

/// Catalogued code pages that no codec converts: read and written as ISO 8859-1.
const std::set<std::uint32_t> kWithoutCodec = {
    1361,  10001, 10002, 10003, 10008, 10010, 10021, 20000, 20001, 20002, 20003, 20004, 20005,
    20105, 20106, 20107, 20108, 20261, 20269, 20423, 20833, 20880, 20905, 20924, 20949, 29001};

/// Encodes with ICU directly, failing on anything it cannot map exactly.
std::optional<std::string> StrictIcuEncode(std::uint32_t codePage, StringView text) {
    UErrorCode status = U_ZERO_ERROR;
    TUConverterPtr converter(ucnv_open(std::string(GetIcuConverterName(codePage)).c_str(), &status));
    if (U_FAILURE(status))
        return std::nullopt;
    // ICU's default callback writes a substitution character and reports success. The stop
    // callback makes an unmappable character an error, which is how this function comes to return
    // nullopt.
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                          &status);
    // Eight bytes per unit plus 16 leaves room for escape sequences. A buffer too small would make
    // ICU report an overflow, and the caller would take that for an unmappable character.
    std::string bytes(text.size() * 8 + 16, '\0');
    const int32_t length = ucnv_fromUChars(converter.get(), bytes.data(),
                                           static_cast<int32_t>(bytes.size()), text.data(),
                                           static_cast<int32_t>(text.size()), &status);
    // One check covers both calls above, because ICU functions do nothing when they are entered
    // with a failed status.
    if (U_FAILURE(status))
        return std::nullopt;
    bytes.resize(static_cast<std::size_t>(length));
    return bytes;
}

/// Decodes with ICU directly, failing on anything it cannot map.
std::optional<String> StrictIcuDecode(std::uint32_t codePage, std::string_view bytes) {
    UErrorCode status = U_ZERO_ERROR;
    TUConverterPtr converter(ucnv_open(std::string(GetIcuConverterName(codePage)).c_str(), &status));
    if (U_FAILURE(status))
        return std::nullopt;
    // Mirrors the encoder: an invalid or unmapped sequence ends the conversion with an error
    // instead of turning into U+FFFD.
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);
    String text(bytes.size() * 2 + 16, u'\0');
    const int32_t length = ucnv_toUChars(converter.get(), text.data(),
                                         static_cast<int32_t>(text.size()), bytes.data(),
                                         static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    // The buffer was oversized, so it is cut to the units actually written; otherwise trailing
    // zeros would spoil every comparison.
    text.resize(static_cast<std::size_t>(length));
    return text;
}

using morvane::testing::FirstDifference;

/// Characters the code page maps both ways (checked one by one: ICU's set is
/// too wide for ISO-2022-KR and ISCII), each followed by a space so that
/// neighbours cannot combine; about `limit` of them, spread over the set.
String RoundTripSample(std::uint32_t codePage, std::size_t limit) {
    UErrorCode status = U_ZERO_ERROR;
    TUConverterPtr converter(ucnv_open(std::string(GetIcuConverterName(codePage)).c_str(), &status));
    USet* set = uset_openEmpty();
    ucnv_getUnicodeSet(converter.get(), set, UCNV_ROUNDTRIP_SET, &status);
    // Lone surrogates are no characters and could not be encoded, so they leave the set before it
    // is sampled.
    uset_removeRange(set, 0xD800, 0xDFFF);
    const int32_t size = uset_size(set);
    // The division rounds down, so the sample can exceed the limit: 7000 characters with a limit
    // of 3000 give step 2 and 3500 candidates. The lower bound of 1 keeps the loop moving when the
    // set is smaller than the limit.
    const int32_t step = std::max<int32_t>(1, size / static_cast<int32_t>(limit));
    String text;
    for (int32_t i = 0; i < size; i += step) {
        const UChar32 c = uset_charAt(set, i);
        String one;
        if (c <= 0xFFFF) {
            one.push_back(static_cast<Char>(c));
        } else {
            // Builds the surrogate pair by hand. For U+1F600 the shift gives 0x7D and thus 0xD83D;
            // the low ten bits are 0x200 and give 0xDE00.
            one.push_back(static_cast<Char>(0xD7C0 + (c >> 10)));
            one.push_back(static_cast<Char>(0xDC00 | (c & 0x3FF)));
        }
        one.push_back(u' ');
        const std::optional<std::string> bytes = StrictIcuEncode(codePage, one);
        // Only a character that comes back identical is kept, so characters ICU maps in one
        // direction only never reach the tests.
        if (bytes && StrictIcuDecode(codePage, *bytes) == one)
            text += one;
    }
    // The set is a raw ICU handle and must be closed by hand, so a return added above this line
    // would have to close it too.
    uset_close(set);
    return text;
}

TEST(Codec, EveryCataloguedCodePageHasItsCodec) {
    for (const std::uint32_t page : EncodingInfoHelper().CodePages()) {
        const TCodecKind kind = GetCodecKind(page);
        // The list is exact in both directions: a listed page must fall back to Latin-1 and any
        // other catalogued page must not. Giving a page a codec therefore means removing it from
        // kWithoutCodec.
        if (kWithoutCodec.contains(page)) {
            EXPECT_EQ(kind, TCodecKind::ckLatin1) << page;
            continue;
        }
        EXPECT_NE(kind, TCodecKind::ckLatin1) << page;
        // The kind ckIcu is a promise that a converter can be opened, so it is tested here rather
        // than at first use.
        if (kind == TCodecKind::ckIcu) {
            EXPECT_TRUE(OpenCodePageConverter(page)) << page;
        }
    }
    // These pages are checked again by number, so the check holds even for one that the catalogue
    // does not list.
    for (const std::uint32_t page : kTableCodePages)
        EXPECT_NE(GetCodecKind(page), TCodecKind::ckLatin1) << page;
    for (const std::uint32_t page : {10004u, 10005u, 10017u, 10079u, 10082u})
        EXPECT_EQ(GetCodecKind(page), TCodecKind::ckOwnTable) << page;
}

TEST(Codec, ValidBytesOfEveryIcuCodePageSurviveDecodingAndEncoding) {
    for (const std::uint32_t page : EncodingInfoHelper().CodePages()) {
        if (GetCodecKind(page) != TCodecKind::ckIcu)
            continue;
        SCOPED_TRACE(page);
        const String sample = RoundTripSample(page, 3000);
        const std::optional<std::string> bytes = StrictIcuEncode(page, sample);
        ASSERT_TRUE(bytes);
        const std::optional<String> text = DecodeBytes(*bytes, page);
        ASSERT_TRUE(text);
        EXPECT_EQ(FirstDifference(*text, sample), "equal");
        const std::optional<std::string> again = EncodeText(*text, page);
        ASSERT_TRUE(again);
        if (page == 52936) {
            // ICU's own HZ bytes start with a needless shift, which ours leave out.
            EXPECT_EQ(FirstDifference(*DecodeBytes(*again, page), sample), "equal");
            continue;
        }
        EXPECT_EQ(FirstDifference(*again, *bytes), "equal");
    }
}

TEST(Codec, EveryIcuCodePageSurvivesWritingAndReadingAFile) {
    morvane::testing::TTempFolder folder;
    for (const std::uint32_t page : EncodingInfoHelper().CodePages()) {
        if (GetCodecKind(page) != TCodecKind::ckIcu)
            continue;
        SCOPED_TRACE(page);
        // Without U+0000: after a UTF-16LE BOM it would read as a UTF-32LE BOM.
        String sample = RoundTripSample(page, 500);
        std::erase(sample, u'\0');
        const auto path = folder / std::to_string(page);
        ASSERT_TRUE(WriteTextFile(path, page, CodePageToBomType(page), sample));
        String read;
        ASSERT_TRUE(ReadTextFile(path, page, read));
        EXPECT_EQ(FirstDifference(read, sample), "equal");
    }
}

TEST(Codec, EachCodePageGetsItsOwnConverter) {
    // A character that tells each code page apart from its neighbours.
    struct Case {
        std::uint32_t codePage;
        std::string bytes;
        char32_t character;
    };
    // Most rows hold a byte that other pages read differently: 0xC0 is U+0410 in 1251 but U+0104
    // in 1257. The longer rows carry their own switching, as in 50220, where ESC $ B enters the
    // two-byte set and ESC ( B leaves it. In UTF-7, AOQ is the Base64 form of 0x00E4. The literal
    // for 50225 is split because the 0 after \x0E would otherwise be read as part of the hex
    // escape.
    const Case cases[] = {
        {1252, "\x80", U'\u20ac'},   {1250, "\x8A", U'\u0160'},  {1251, "\xC0", U'\u0410'},
        {1253, "\xC1", U'\u0391'},   {1254, "\xD0", U'\u011e'},  {1255, "\xE0", U'\u05d0'},
        {1256, "\xC7", U'\u0627'},   {1257, "\xC0", U'\u0104'},  {1258, "\xC3", U'\u0102'},
        {874, "\xA1", U'\u0e01'},    {437, "\x81", U'\u00fc'},   {737, "\x80", U'\u0391'},
        {775, "\x80", U'\u0106'},    {850, "\x9B", U'\u00f8'},   {852, "\xA5", U'\u0105'},
        {857, "\x80", U'\u00c7'},    {860, "\x84", U'\u00e3'},   {861, "\x8B", U'\u00d0'},
        {862, "\x80", U'\u05d0'},    {863, "\x84", U'\u00c2'},   {864, "\xC7", U'\ufe8d'},
        {865, "\x9B", U'\u00f8'},    {866, "\x80", U'\u0410'},   {869, "\xA4", U'\u0391'},
        {20127, "A", U'A'},           {28591, "\xA4", U'\u00a4'}, {28592, "\xA1", U'\u0104'},
        {28593, "\xA1", U'\u0126'},  {28594, "\xA1", U'\u0104'},  {28595, "\xB0", U'\u0410'},
        {28596, "\xC7", U'\u0627'},  {28597, "\xC1", U'\u0391'},  {28598, "\xE0", U'\u05d0'},
        {28599, "\xD0", U'\u011e'},  {28603, "\xC0", U'\u0104'},  {28605, "\xA4", U'\u20ac'},
        {20866, "\xC1", U'\u0430'},  {21866, "\xA4", U'\u0454'},  {10000, "\x80", U'\u00c4'},
        {10006, "\xA1", U'\u0393'},  {10007, "\x80", U'\u0410'},  {10029, "\x81", U'\u0100'},
        {10081, "\xDA", U'\u011e'},  {37, "\xC1", U'A'},          {500, "\x4A", U'['},
        {875, "\x41", U'\u0391'},    {1026, "\x7B", U'\u00d6'},  {20273, "\x4A", U'\u00c4'},
        {1141, "\x9F", U'\u20ac'},   {932, "\x82\xA0", U'\u3042'}, {936, "\xC4\xE3", U'\u4f60'},
        {949, "\xB0\xA1", U'\uac00'}, {950, "\xA4\x40", U'\u4e00'}, {51932, "\xA4\xA2", U'\u3042'},
        {51949, "\xB0\xA1", U'\uac00'}, {54936, "\x81\x30\x81\x30", U'\u0080'},
        {50220, "\x1B$B$\"\x1B(B", U'\u3042'}, {50225, "\x1B$)C\x0E" "0!\x0F", U'\uac00'},
        {52936, "~{<:~}", U'\u5df1'}, {65000, "+AOQ-", U'\u00e4'},
    };
    for (const Case& c : cases) {
        const std::optional<String> text = DecodeBytes(c.bytes, c.codePage);
        ASSERT_TRUE(text) << c.codePage;
        // One unit is enough because each character in the table lies in the BMP; a row above
        // U+FFFF would be cut by this cast.
        EXPECT_EQ(*text, String(1, static_cast<Char>(c.character))) << c.codePage;
    }
}

TEST(Codec, EveryMappedByteOfASingleByteCodePageSurvives) {
    // All bytes at once, in one buffer, as a file would hold them.
    for (const std::uint32_t page : EncodingInfoHelper().CodePages()) {
        if (GetCodecKind(page) != TCodecKind::ckIcu)
            continue;
        const TUConverterPtr converter = OpenCodePageConverter(page);
        if (ucnv_getMaxCharSize(converter.get()) != 1)
            continue;
        SCOPED_TRACE(page);
        std::string bytes;
        for (int b = 0; b < 256; ++b) {
            const std::string one(1, static_cast<char>(b));
            const std::optional<String> decoded = DecodeBytes(one, page);
            if (!decoded || decoded->size() != 1)
                continue;
            const std::optional<std::string> strict = StrictIcuEncode(page, *decoded);
            if (strict == one) // mapped both ways, not by a one-way fallback
                bytes += one;
        }
        EXPECT_GE(bytes.size(), 128u);
        const std::optional<String> text = DecodeBytes(bytes, page);
        ASSERT_TRUE(text);
        const std::optional<std::string> again = EncodeText(*text, page);
        ASSERT_TRUE(again);
        EXPECT_EQ(FirstDifference(*again, bytes), "equal");
    }
}

TEST(Codec, OwnTablesMapEveryByteAndWriteTheLowestByteOfDuplicates) {
    for (const std::uint32_t page : {10004u, 10005u, 10017u, 10079u, 10082u}) {
        SCOPED_TRACE(page);
        std::string all;
        for (int b = 0; b < 256; ++b)
            all.push_back(static_cast<char>(b));
        const String text = *DecodeBytes(all, page);
        // The loop below indexes both results with values up to 255, so the sizes must be certain
        // before it runs.
        ASSERT_EQ(text.size(), 256u);
        const std::string back = *EncodeText(text, page);
        ASSERT_EQ(back.size(), 256u);
        for (int b = 0; b < 256; ++b) {
            // The cast matters because char may be signed and the value serves as an index. In
            // page 10004 the bytes 0x20 and 0xA0 both decode to a space; the encoder writes 0x20
            // for either, so for b = 0xA0 this is 0x20.
            const auto first = static_cast<unsigned char>(back[b]);
            // Either the byte itself or a lower byte that stands for the same character.
            EXPECT_LE(first, b);
            EXPECT_EQ(text[first], text[b]);
        }
        // The lower half of all five tables is plain ASCII, so text[b] equals b below 0x80.
        for (int b = 0; b < 0x80; ++b)
            EXPECT_EQ(text[b], static_cast<Char>(b)) << b;
    }
    // Bytes that are unique in their table survive as they are.
    const std::string hebrew = "\xE0\xE1\xA6\xC0\xDE\xCA\x81";
    EXPECT_EQ(EncodeText(*DecodeBytes(hebrew, 10005), 10005), hebrew);
}

TEST(Codec, OwnTablesFollowTheMacMappings) {
    struct Case {
        std::uint32_t codePage;
        unsigned char byte;
        Char character;
    };
    const Case cases[] = {
        {10004, 0xC7, 0x0627}, // ARABIC LETTER ALEF
        {10004, 0xB0, 0x0660}, // ARABIC-INDIC DIGIT ZERO
        {10004, 0xA0, 0x0020}, // space, right-left
        {10005, 0xE0, 0x05D0}, // HEBREW LETTER ALEF
        {10005, 0xA6, 0x20AA}, // NEW SHEQEL SIGN
        {10005, 0xA8, 0x0029}, // right parenthesis, right-left
        {10017, 0xA2, 0x0490}, // CYRILLIC CAPITAL LETTER GHE WITH UPTURN
        {10017, 0xFF, 0x00A4}, // CURRENCY SIGN (Mac Cyrillic has the euro here)
        {10079, 0xDC, 0x00D0}, // LATIN CAPITAL LETTER ETH
        {10079, 0xDF, 0x00FE}, // LATIN SMALL LETTER THORN
        {10082, 0xA9, 0x0160}, // LATIN CAPITAL LETTER S WITH CARON
        {10082, 0xC6, 0x0106}, // LATIN CAPITAL LETTER C WITH ACUTE
    };
    for (const Case& c : cases) {
        const std::string byte(1, static_cast<char>(c.byte));
        // The byte is cast to int for the message, since an unsigned char would be printed as a
        // character.
        EXPECT_EQ(DecodeBytes(byte, c.codePage), String(1, c.character))
            << c.codePage << " " << int(c.byte);
    }
    EXPECT_EQ(DecodeBytes("\xFF", 10007), u"\u20ac"); // the table 10017 differs from
}

TEST(Codec, UnrepresentableCharactersBecomeQuestionMarks) {
    struct Case {
        const char* what;
        std::uint32_t codePage;
        String text;
        std::string bytes;
    };
    // The replacement is the question mark of the target page: 0x6F in EBCDIC and two bytes in
    // UTF-16, where the s suffix keeps the zero byte in the expected string. A surrogate pair
    // yields one mark, not two, and a lone surrogate yields one as well. In 20261, read as
    // Latin-1, U+00E4 still fits into a byte but the euro sign does not.
    const Case cases[] = {
        {"EuroInLatin1", 28591, u"\u20ac", "?"},
        {"CjkIn1252", 1252, u"a\u4e2db", "a?b"},
        {"SurrogatePairIsOneCharacter", 1252, u"\U0001F600", "?"},
        {"LoneSurrogateInUtf8", 65001, String(1, Char(0xD800)) + u"a", "?a"},
        {"LoneSurrogateInUtf16", 1200, String(1, Char(0xDC00)), "?\0"s},
        {"EbcdicQuestionMark", 37, u"\u20ac", "\x6F"},
        {"AsciiHasNoUmlaut", 20127, u"\u00e4", "?"},
        {"OwnTable", 10005, u"\u20ac\U0001F600", "??"},
        {"OwnTableLoneSurrogate", 10079, String(1, Char(0xDBFF)) + u"x", "?x"},
        {"WithoutCodec", 20261, u"\u00e4\u20ac", "\xE4?"},
        {"Utf7", 65000, u"a", "a"},
        {"ShiftJisKeepsWhatItHas", 932, u"\u3042\u00e4", "\x82\xA0?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodeText(c.text, c.codePage), c.bytes) << c.what;
}

TEST(Codec, CodePagesWithoutCodecAreLatin1BothWays) {
    std::string all;
    String latin1;
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
        // In ISO 8859-1 each byte value is also the code point, so the expected text is a plain
        // count from 0 to 255.
        latin1.push_back(static_cast<Char>(b));
    }
    // The first two pages come from kWithoutCodec; 4711 is in neither list above and shows that
    // such a number falls back in the same way instead of failing.
    for (const std::uint32_t page : {20105u, 1361u, 4711u}) {
        EXPECT_EQ(DecodeBytes(all, page), latin1) << page;
        EXPECT_EQ(EncodeText(latin1, page), all) << page;
    }
}

TEST(Codec, CodePageZeroIsTheAnsiCodePage) {
    EXPECT_EQ(ResolveCodePage(0), platform::AnsiCodePage());
    EXPECT_EQ(ResolveCodePage(1250), 1250u);
    // The expected text is derived from the resolved page, so the test holds whatever ANSI code
    // page the machine uses.
    EXPECT_EQ(DecodeBytes("\x80", 0), DecodeBytes("\x80", ResolveCodePage(0)));
}

TEST(Codec, InvalidInputDecodesWithoutFailing) {
    // How invalid bytes decode is free; they must not fail the read and must
    // not survive a round trip unnoticed.
    struct Case {
        std::uint32_t codePage;
        std::string bytes;
    };
    // The rows cover a byte that UTF-8 never uses, half a UTF-16 unit at the end, a value beyond
    // U+10FFFF, a lead byte without its trail byte, and a byte that 1253 leaves unassigned.
    const Case cases[] = {{65001, "a\xFF" "b"}, {1200, "a\0b"s}, {12000, "\xFF\xFF\xFF\xFF"},
                          {932, "\x82"}, {1253, "\xFF"}};
    for (const Case& c : cases) {
        const std::optional<String> text = DecodeBytes(c.bytes, c.codePage);
        ASSERT_TRUE(text) << c.codePage;
        // If the bytes came back unchanged, the decoder would have hidden the damage; a difference
        // shows that something was replaced.
        EXPECT_NE(EncodeText(*text, c.codePage), c.bytes) << c.codePage;
    }
}

/// The text of `bytes` decoded in two pieces cut at `cut`; none when a
/// piece fails.
std::optional<String> DecodedInTwoPieces(std::uint32_t codePage, std::string_view bytes,
                                         std::size_t cut) {
    TTextDecoder decoder(codePage);
    String text;
    if (!decoder.Decode(bytes.substr(0, cut), false, text) ||
        !decoder.Decode(bytes.substr(cut), true, text))
        return std::nullopt;
    return text;
}

/// The bytes of `text` encoded in two pieces cut at `cut`; none when a
/// piece fails.
std::optional<std::string> EncodedInTwoPieces(std::uint32_t codePage, StringView text,
                                              std::size_t cut) {
    TTextEncoder encoder(codePage);
    std::string bytes;
    if (!encoder.Encode(text.substr(0, cut), false, bytes) ||
        !encoder.Encode(text.substr(cut), true, bytes))
        return std::nullopt;
    return bytes;
}

TEST(Codec, PiecesSplitInsideASequenceAreJoined) {
    struct Case {
        std::uint32_t codePage;
        String text;
    };
    const Case cases[] = {
        {65001, u"a\u00e4\u20ac\U0001F600z"}, {1200, u"\u00e4\U0001F600"},
        {12001, u"\U0001F600x"},             {932, u"\u3042\u3044x"},
        {50220, u"a\u3042b\u3044"},          {65000, u"\u00e4\u00f6 x"},
        {10005, u"\u05d0\u05d1"},            {1252, u"\u00e4\u20ac"},
    };
    for (const Case& c : cases) {
        const std::string bytes = *EncodeText(c.text, c.codePage);
        for (std::size_t cut = 0; cut <= bytes.size(); ++cut)
            EXPECT_EQ(DecodedInTwoPieces(c.codePage, bytes, cut), c.text)
                << c.codePage << " cut at " << cut;
        for (std::size_t cut = 0; cut <= c.text.size(); ++cut)
            EXPECT_EQ(EncodedInTwoPieces(c.codePage, c.text, cut), bytes)
                << c.codePage << " cut at " << cut;
    }
}

TEST(Codec, AsciiAroundBrokenSequencesConvertsAsInOnePiece) {
    // ASCII next to an incomplete sequence or a lone surrogate, cut at every
    // place: the converter's pending state must meet the ASCII that follows.
    const std::string bytes = "ab\xE2\x82"
                              "cd\xC3"
                              "e\xF0\x9F\x98\x80"
                              "f\xFF"
                              "g\xE2";
    const String expected = *DecodeBytes(bytes, 65001);
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut)
        EXPECT_EQ(DecodedInTwoPieces(65001, bytes, cut), expected) << "cut at " << cut;
    EXPECT_EQ(expected.substr(0, 2), u"ab");
    EXPECT_EQ(expected.back(), u'\xFFFD') << "an incomplete sequence at the end is not lost";

    const String text =
        String(u"ab") + Char(0xD83D) + u"cd" + Char(0xDE00) + u"e\U0001F600f" + Char(0xD83D);
    const std::string encoded = *EncodeText(text, 65001);
    EXPECT_EQ(encoded, "ab?cd?e\xF0\x9F\x98\x80"
                       "f?");
    for (std::size_t cut = 0; cut <= text.size(); ++cut)
        EXPECT_EQ(EncodedInTwoPieces(65001, text, cut), encoded) << "cut at " << cut;
}

TEST(Codec, SplitSurrogatePairIsOneQuestionMarkInOwnTables) {
    const String pair = u"a\U0001F600b";
    for (std::size_t cut = 0; cut <= pair.size(); ++cut) {
        TTextEncoder encoder(10079);
        std::string out;
        encoder.Encode(StringView(pair).substr(0, cut), false, out);
        encoder.Encode({}, false, out); // an empty piece in between changes nothing
        encoder.Encode(StringView(pair).substr(cut), true, out);
        EXPECT_EQ(out, "a?b") << cut;
    }
    TTextEncoder lone(10079);
    std::string out;
    lone.Encode(String(1, Char(0xD83D)), false, out);
    // The first call may only hold the high half, since its partner could still come. The empty
    // final call ends the text and turns it into the question mark.
    lone.Encode({}, true, out);
    EXPECT_EQ(out, "?");
}

/// The bytes of `text` in `codePage` from a converter opened for this alone.
std::string EncodedByFreshConverter(StringView text, std::uint32_t codePage) {
    const TUConverterPtr converter = OpenCodePageConverter(codePage);
    std::string bytes(text.size() * 8 + 16, '\0');
    UErrorCode status = U_ZERO_ERROR;
    // ICU writes into the full-size buffer while the argument is evaluated; only then does resize
    // cut the string to the length returned.
    bytes.resize(static_cast<std::size_t>(
        ucnv_fromUChars(converter.get(), bytes.data(), static_cast<int32_t>(bytes.size()),
                        text.data(), static_cast<int32_t>(text.size()), &status)));
    // EXPECT is needed here because the ASSERT macros return without a value and so do not compile
    // in a function that returns a string.
    EXPECT_TRUE(U_SUCCESS(status)) << codePage;
    return bytes;
}

TEST(Codec, AConverterUsedAgainStartsWithNothingLeftFromTheTextBefore) {
    // Each text is left unfinished (a sequence cut, a shift state entered),
    // and the next decoder or encoder of the same code page on this thread
    // must see none of it.
    struct Case {
        std::uint32_t codePage;
        String text;
    };
    const Case cases[] = {
        {65001, u"a\u00e4\u20ac\U0001F600z"},
        {1200, u"x\U0001F600"},
        {932, u"\u3042\u3044x"},
        {50220, u"a\u3042b\u3044"}, // stateful: escape sequences switch the sets
    };
    for (const Case& c : cases) {
        const std::string expected = EncodedByFreshConverter(c.text, c.codePage);
        for (std::size_t cut = 1; cut < expected.size(); ++cut) {
            {
                // The inner block ends this decoder's life while its input is still incomplete,
                // before the next one is created. In 50220 a cut after the first escape sequence
                // leaves the two-byte set active; if that leaked, the leading a of the next text
                // would be read as half a character.
                TTextDecoder unfinished(c.codePage);
                String ignored;
                ASSERT_TRUE(
                    unfinished.Decode(std::string_view(expected).substr(0, cut), false, ignored));
            }
            String text;
            ASSERT_TRUE(TTextDecoder(c.codePage).Decode(expected, true, text));
            EXPECT_EQ(text, c.text) << c.codePage << " after a text cut at " << cut;
        }
        for (std::size_t cut = 1; cut < c.text.size(); ++cut) {
            {
                // In the 1200 text a cut at 2 leaves a high surrogate pending. If it passed on to
                // the next encoder, it would appear in the output before the x.
                TTextEncoder unfinished(c.codePage);
                std::string ignored;
                ASSERT_TRUE(unfinished.Encode(StringView(c.text).substr(0, cut), false, ignored));
            }
            std::string bytes;
            ASSERT_TRUE(TTextEncoder(c.codePage).Encode(c.text, true, bytes));
            EXPECT_EQ(bytes, expected) << c.codePage << " after a text cut at " << cut;
        }
    }
}

TEST(Codec, ConvertersOfOneCodePageInUseAtOnceKeepTheirOwnPieces) {
    const std::string euro = "\xE2\x82\xAC";
    const std::string eAcute = "\xC3\xA9";
    TTextDecoder first(65001);
    TTextDecoder second(65001);
    String firstText;
    String secondText;
    // Both decoders are alive and hold part of a sequence: the first E2 82, the second C3. With
    // one shared converter the C3 would follow E2 82 and break both characters. Finishing the
    // first must not clear what the second still holds.
    ASSERT_TRUE(first.Decode(euro.substr(0, 2), false, firstText));
    ASSERT_TRUE(second.Decode(eAcute.substr(0, 1), false, secondText));
    ASSERT_TRUE(first.Decode(euro.substr(2), true, firstText));
    ASSERT_TRUE(second.Decode(eAcute.substr(1), true, secondText));
    EXPECT_EQ(firstText, u"\u20ac");
    EXPECT_EQ(secondText, u"\u00e9");
}

TEST(Codec, ACharacterBeyondAsciiIsConvertedWhereverItStandsInALongAsciiText) {
    // Units whose low byte alone looks like ASCII, at every place of texts
    // long enough to be looked at several units at a time.
    const String others[] = {u"\u00e9", u"\u0100", u"\u0180", u"\u4100", u"\U0001F600"};
    for (const std::uint32_t codePage : {65001u, 1252u})
        for (const String& other : others)
            for (std::size_t at = 0; at <= 40; ++at) {
                String text;
                for (std::size_t i = 0; i < 41; ++i)
                    text += static_cast<Char>(u'a' + i % 26);
                // The character goes in before letter at, from the very front to just before the
                // last letter, so it meets each position within a block and always has ASCII after
                // it.
                text.insert(at, other);
                SCOPED_TRACE(::testing::Message() << codePage << ", U+" << std::hex
                                                << int(other[0]) << " at " << std::dec << at);
                const std::string expected = EncodedByFreshConverter(text, codePage);
                std::string bytes;
                ASSERT_TRUE(TTextEncoder(codePage).Encode(text, true, bytes));
                EXPECT_EQ(bytes, expected);
                // Only UTF-8 can represent all five characters, so only there does decoding have
                // to return the original text.
                if (codePage == 65001) {
                    String decoded;
                    ASSERT_TRUE(TTextDecoder(codePage).Decode(bytes, true, decoded));
                    EXPECT_EQ(decoded, text);
                }
            }
}

TEST(Codec, LargeBuffersGrowAsNeeded) {
    // Multi-byte output longer than any first guess, and text longer than its bytes.
    const String text(100'000, u'\u4e2d');
    const std::optional<std::string> utf8 = EncodeText(text, 65001);
    ASSERT_TRUE(utf8);
    EXPECT_EQ(utf8->size(), 300'000u);
    EXPECT_EQ(DecodeBytes(*utf8, 65001), text);
    const String pairs = [] {
        String s;
        for (int i = 0; i < 50'000; ++i)
            s += u"\U0001F600";
        return s;
    }();
    // GB 18030 uses four bytes for a character outside the BMP: 50,000 of them make 200,000 bytes
    // from 100,000 units.
    const std::optional<std::string> gb = EncodeText(pairs, 54936);
    ASSERT_TRUE(gb);
    EXPECT_EQ(gb->size(), 200'000u);
    EXPECT_EQ(DecodeBytes(*gb, 54936), pairs);
}

TEST(Codec, CopyingAsciiPastTheConverterGivesWhatTheConverterGives) {
    // ASCII-compatible single-byte pages, UTF-8, EBCDIC (37, 500, 1140) and
    // multi-byte pages converted by ICU (the pages of own tables are checked
    // against their references in CodePageConformance_test.cpp).
    for (const std::uint32_t page : {1256u, 28592u, 28591u, 28605u, 20127u, 65001u, 37u, 500u,
                                     1140u, 949u, 936u, 1200u}) {
        ASSERT_EQ(GetCodecKind(page), TCodecKind::ckIcu) << page;
        const TUConverterPtr reference = OpenCodePageConverter(page);
        ASSERT_TRUE(reference) << page;
        // Every byte value between runs of ASCII text.
        std::string bytes;
        for (int value = 0; value < 256; ++value)
            bytes += "text " + std::string(1, static_cast<char>(value)) + " more\r\n";
        String expected(bytes.size() * 2 + 16, u'\0');
        UErrorCode status = U_ZERO_ERROR;
        expected.resize(static_cast<std::size_t>(
            ucnv_toUChars(reference.get(), expected.data(), static_cast<int32_t>(expected.size()),
                          bytes.data(), static_cast<int32_t>(bytes.size()), &status)));
        ASSERT_TRUE(U_SUCCESS(status)) << page;
        String decoded;
        ASSERT_TRUE(TTextDecoder(page).Decode(bytes, true, decoded)) << page;
        EXPECT_EQ(decoded, expected) << "decoding " << page;

        const std::string encodedExpected = EncodedByFreshConverter(expected, page);
        std::string encoded;
        ASSERT_TRUE(TTextEncoder(page).Encode(expected, true, encoded)) << page;
        EXPECT_EQ(encoded, encodedExpected) << "encoding " << page;
    }
}

TEST(Codec, IsoKoreanKeepsTheBackslash) {
    // Byte 5C is the backslash in ISO-2022-KR, not the won sign. The bytes
    // are glibc's (Python's codec writes the header just before the first
    // shift instead, which reads the same).
    const String text = u"C:\\dir \ud55c\uad6d";
    const std::string glibc = "\x1B$)CC:\\dir \x0EGQ19\x0F";
    const std::string python = "C:\\dir \x1B$)C\x0EGQ19\x0F";
    EXPECT_EQ(EncodeText(text, 50225), glibc);
    EXPECT_EQ(DecodeBytes(glibc, 50225), text);
    EXPECT_EQ(DecodeBytes(python, 50225), text);
    EXPECT_EQ(EncodeText(u"\\", 50225), "\x1B$)C\\");
}

TEST(Codec, CharactersIcuWouldDropAreQuestionMarks) {
    // Default-ignorable characters (zero width space, soft hyphen where a
    // page lacks it, variation selector) are not in these pages: each is
    // written as the page's "?", never left out.
    struct Case {
        std::uint32_t codePage;
        String text;
        std::string bytes;
    };
    const Case cases[] = {
        {28591, u"a\u200bb", "a?b"},
        {20127, u"a\u00adb\ufe0f", "a?b?"},
        {37, u"\u200b", "\x6F"},
        {932, u"x\u200by", "x?y"},
        {65000, u"a", "a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodeText(c.text, c.codePage), c.bytes) << c.codePage;
}

TEST(Codec, ShiftJisKeepsTheDosControls) {
    // ICU's table of 932 swaps 1A, 1C and 7F as the IBM PC pages do; the
    // Windows table keeps them. In pieces cut anywhere, and back.
    const std::string bytes = "a\x1A\x82\xA0\x1C\x7F\x82\xA2z";
    const String text = u"a\x1a\u3042\x1c\x7f\u3044z";
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut)
        EXPECT_EQ(DecodedInTwoPieces(932, bytes, cut), text) << "cut at " << cut;
    for (std::size_t cut = 0; cut <= text.size(); ++cut)
        EXPECT_EQ(EncodedInTwoPieces(932, text, cut), bytes) << "cut at " << cut;
    String roundTrip;
    EXPECT_TRUE(RoundTripsUnchanged(bytes, 932, TBomType::bomUnknown, roundTrip));
}

TEST(Codec, HzShiftsOnlyWhereTheModeChanges) {
    // Text starts in ASCII mode (no "~}" in front) and a text that ends in
    // GB mode is closed, however the text is cut into pieces.
    const String text = u"C:\u4e2dx\u6587";
    const std::string bytes = "C:~{VP~}x~{ND~}";
    for (std::size_t cut = 0; cut <= text.size(); ++cut)
        EXPECT_EQ(EncodedInTwoPieces(52936, text, cut), bytes) << "cut at " << cut;
    EXPECT_EQ(DecodeBytes(bytes, 52936), text);
    String roundTrip;
    EXPECT_TRUE(RoundTripsUnchanged(bytes, 52936, TBomType::bomUnknown, roundTrip));
    EXPECT_EQ(EncodeText(u"~a", 52936), "~~a");
    EXPECT_EQ(EncodeText(u"", 52936), "");
}

} // namespace
} // namespace morvane::rtl::strings
