/*
 * Checks how text files are recognised, read, written and judged for whether their bytes survive
 * reading and writing. Most tests loop over a table of named cases and put their files into a
 * TTempFolder. Detection runs on a file and on the same bytes in memory, and both must agree;
 * reading and writing are then checked byte for byte, with failures that must leave the old file
 * alone. The round-trip tests near the end take their expected verdict from DecodeFileBytes
 * followed by EncodeTextFile, so RoundTripsUnchanged is measured against the slow way and not
 * against fixed answers.
 */
#include "rtl/strings/Encodings.h"

#include "platform/Environment.h"
#include "rtl/strings/Codec.h"
#include "rtl/strings/EncodingTypes.h"
#include "support/TempFolder.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

#include <sys/stat.h>
#include <unistd.h>

namespace morvane::rtl::strings {
namespace {

using morvane::testing::TTempFolder;
using namespace std::string_literals;

// Asked from the platform rather than written as a number, so the expectations follow whatever
// page detection falls back to on the machine running the tests.
const std::uint32_t kAnsi = platform::AnsiCodePage();
/// A code page for ambiguous files that no other rule gives.
constexpr std::uint32_t kAmbiguous = 28605;

TEST(Encodings, BomKindsCodePagesAndBytesCorrespond) {
    struct Case {
        TBomType bom;
        std::uint32_t codePage;
        std::string bytes;
    };
    // The s suffix matters where the bytes hold a NUL: a plain literal converted to std::string
    // ends at the first zero, and the UTF-32 LE mark FF FE 00 00 would shrink to FF FE, the mark
    // of UTF-16 LE.
    const Case cases[] = {
        {TBomType::bomUTF8, 65001, "\xEF\xBB\xBF"},
        {TBomType::bomUTF16LE, 1200, "\xFF\xFE"},
        {TBomType::bomUTF16BE, 1201, "\xFE\xFF"},
        {TBomType::bomUTF32LE, 12000, "\xFF\xFE\x00\x00"s},
        {TBomType::bomUTF32BE, 12001, "\x00\x00\xFE\xFF"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumToName(c.bom)));
        EXPECT_EQ(CodePageToBomType(c.codePage), c.bom);
        EXPECT_EQ(BomTypeToCodePage(c.bom), c.codePage);
        EXPECT_EQ(GetBomBytes(c.bom), c.bytes);
    }
    // The mapping is no exact inverse outside the five Unicode pages: bomUnknown leads to the ANSI
    // page, while 0, 1252 and UTF-7 (65000), among others, lead to bomUnknown.
    EXPECT_EQ(BomTypeToCodePage(TBomType::bomUnknown), kAnsi);
    EXPECT_TRUE(GetBomBytes(TBomType::bomUnknown).empty());
    for (const std::uint32_t other : {0u, 1252u, 65000u, 28591u, 932u})
        EXPECT_EQ(CodePageToBomType(other), TBomType::bomUnknown) << other;
}

TEST(Encodings, OutputBomFollowsTheCodePageAndTheUtf8Choice) {
    struct Case {
        std::uint32_t codePage;
        bool writeUtf8Bom;
        TBomType expected;
    };
    // The flag decides for 65001 alone in this table. Page 1200 gets its mark although the flag is
    // false, and 1252 gets none although it is true, so a caller may pass the user's UTF-8 choice
    // along without looking at the page first.
    const Case cases[] = {
        {65001, true, TBomType::bomUTF8},     {65001, false, TBomType::bomUnknown},
        {1200, false, TBomType::bomUTF16LE},  {1201, false, TBomType::bomUTF16BE},
        {12000, false, TBomType::bomUTF32LE}, {12001, true, TBomType::bomUTF32BE},
        {1252, true, TBomType::bomUnknown},   {65000, true, TBomType::bomUnknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetOutputBomType(c.codePage, c.writeUtf8Bom), c.expected)
            << c.codePage << " " << c.writeUtf8Bom;
}

struct DetectionCase {
    // Becomes the name of the test, so it must be unique within the table and consist of letters
    // and digits; GoogleTest refuses names with spaces or punctuation.
    const char* what;
    // A letter from a to f right after a hex escape needs a new literal, as in "\xBF" "a": written
    // together, the compiler would read \xBFa as one escape.
    std::string bytes;
    TBomType bom;
    std::uint32_t codePage; ///< with kAmbiguous for pure-ASCII files
};

class Detection : public ::testing::TestWithParam<DetectionCase> {};

TEST_P(Detection, OfFileAndOfBytesAgree) {
    const DetectionCase& c = GetParam();
    TTempFolder folder;
    const auto path = folder.Write("file", c.bytes);
    EXPECT_EQ(DetectBomType(path), c.bom);
    EXPECT_EQ(DetectBomTypeOfBytes(c.bytes), c.bom);
    EXPECT_EQ(DetectCodePage(path, kAmbiguous), c.codePage);
    EXPECT_EQ(DetectCodePageOfBytes(c.bytes, kAmbiguous), c.codePage);
    // The combined call must give the same pair as the two separate detectors, so a caller may
    // replace them by it and spare itself a second look at the file.
    const TFileEncoding encoding = DetectFileEncoding(path, kAmbiguous);
    EXPECT_EQ(encoding.CodePage, c.codePage);
    EXPECT_EQ(encoding.Bom, c.bom);
}

// A BOM counts only with something behind it: EF BB BF alone is still valid UTF-8 and gives 65001,
// while FF FE alone is not and gives ANSI. The UTF-32 LE mark begins with the UTF-16 LE one, so
// the longer mark has to be tried first. Without a BOM, the UTF-8 walk ends at the first NUL: C3
// A4 00 FF is UTF-8 because the FF is not reached, but E2 82 00 AC is ANSI because the NUL cuts
// the sequence. Wide text must be recognised before that walk, or "a\0b\0" would pass as ASCII.
INSTANTIATE_TEST_SUITE_P(
    ByteStrings, Detection,
    ::testing::Values(
        DetectionCase{"Utf8BomTooShortIsNoBomButUtf8", "\xEF\xBB\xBF", TBomType::bomUnknown, 65001},
        DetectionCase{"Utf8Bom", "\xEF\xBB\xBF" "a", TBomType::bomUTF8, 65001},
        DetectionCase{"Utf16LeBom", "\xFF\xFE\x41\x00"s, TBomType::bomUTF16LE, 1200},
        DetectionCase{"Utf16BeBom", "\xFE\xFF\x00\x41"s, TBomType::bomUTF16BE, 1201},
        DetectionCase{"Utf32LeBomWinsOverUtf16", "\xFF\xFE\x00\x00\x41\x00\x00\x00"s,
                      TBomType::bomUTF32LE, 12000},
        DetectionCase{"Utf32BeBom", "\x00\x00\xFE\xFF\x00\x00\x00\x41"s, TBomType::bomUTF32BE,
                      12001},
        DetectionCase{"TwoByteUtf16BomIsTooShort", "\xFF\xFE", TBomType::bomUnknown, kAnsi},
        DetectionCase{"PureAsciiIsAmbiguous", "Hello\r\n", TBomType::bomUnknown, kAmbiguous},
        DetectionCase{"WalkStopsAtTheFirstNul", "\x41\x00\xC3"s, TBomType::bomUnknown, kAmbiguous},
        DetectionCase{"OneWideUnitIsNoEvidence", "a\0"s, TBomType::bomUnknown, kAmbiguous},
        DetectionCase{"Utf8Umlaut", "\xC3\xA4", TBomType::bomUnknown, 65001},
        DetectionCase{"SingleHighByteIsAnsi", "\xE4", TBomType::bomUnknown, kAnsi},
        DetectionCase{"EmptyFileIsAnsi", "", TBomType::bomUnknown, kAnsi},
        DetectionCase{"LeadWithoutContinuation", "\xC3(", TBomType::bomUnknown, kAnsi},
        DetectionCase{"ContinuationWithoutLead", "a\x80", TBomType::bomUnknown, kAnsi},
        DetectionCase{"TruncatedSequenceAtTheEnd", "a\xE2\x82", TBomType::bomUnknown, kAnsi},
        DetectionCase{"SequenceCutByNul", "\xE2\x82\x00\xAC"s, TBomType::bomUnknown, kAnsi},
        DetectionCase{"EncodedSurrogateIsNotRejected", "\xED\xA0\x80", TBomType::bomUnknown, 65001},
        DetectionCase{"OverlongFormIsNotRejected", "\xC0\xAF", TBomType::bomUnknown, 65001},
        DetectionCase{"FiveByteFormIsNotRejected", "\xF8\x88\x80\x80\x80", TBomType::bomUnknown,
                      65001},
        DetectionCase{"BytesAfterNulAreNotLookedAt", "\xC3\xA4\x00\xFF"s, TBomType::bomUnknown,
                      65001},
        // Text without BOM in UTF-16 or UTF-32, told by its NUL bytes.
        DetectionCase{"Utf16LeWithoutBom", "a\0b\0"s, TBomType::bomUnknown, 1200},
        DetectionCase{"Utf16BeWithoutBom", "\0a\0l\0p\0h\0a\0\n"s, TBomType::bomUnknown, 1201},
        DetectionCase{"Utf32LeWithoutBom", "a\0\0\0\xE4\0\0\0\n\0\0\0"s, TBomType::bomUnknown,
                      12000},
        DetectionCase{"Utf32BeWithoutBom", "\0\0\0a\0\x01\xF6\0\0\0\0b"s, TBomType::bomUnknown,
                      12001},
        // U+4E00 and the low surrogate DE00 have a zero low byte.
        DetectionCase{"Utf16LeCjkAndEmoji", "\x00\x4E \0a\0\x3D\xD8\x00\xDE\n\0"s,
                      TBomType::bomUnknown, 1200},
        DetectionCase{"Utf16LeOfControlBytesIsNoText", "\x08\0a\0b\0"s, TBomType::bomUnknown,
                      kAmbiguous},
        DetectionCase{"Utf16LeWithALoneSurrogateIsNoText", "a\0b\0\x00\xDC\x63\0"s,
                      TBomType::bomUnknown, kAmbiguous},
        DetectionCase{"Utf16WithU0000IsNoText", "a\0\0\0b\0c\0"s, TBomType::bomUnknown, kAmbiguous},
        DetectionCase{"NulsOnBothSidesAreNoWideText", "a\0b\0\0c\0d"s, TBomType::bomUnknown,
                      kAmbiguous},
        DetectionCase{"GzipHeader", "\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x03+I-.\x01\x00"s,
                      TBomType::bomUnknown, kAnsi},
        DetectionCase{"PngHeader", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10"s, TBomType::bomUnknown,
                      kAnsi},
        DetectionCase{"Utf8WithANul", "gr\xC3\xBC\xC3\x9F\0e"s, TBomType::bomUnknown, 65001},
        DetectionCase{"AnsiWithANul", "caf\xE9\0x"s, TBomType::bomUnknown, kAnsi}),
    [](const ::testing::TestParamInfo<DetectionCase>& info) { return info.param.what; });

TEST(Encodings, RandomBytesAreNeverTakenForWideText) {
    // Compressed and encrypted content looks like random bytes: its NUL
    // bytes fall on both sides and before control bytes.
    std::mt19937 random(25);
    // Drawn as int and cast afterwards, because the standard does not allow character types in
    // uniform_int_distribution. The generator has a fixed seed, so a failing string comes up again
    // on the next run with the same library.
    std::uniform_int_distribution<int> byte(0, 255);
    // The last size goes seven bytes past the sample, so the cut at the end of the sample is
    // exercised as well as inputs taken whole.
    for (const std::size_t size : {std::size_t{256}, std::size_t{4096}, kWideSampleLength + 7})
        for (int i = 0; i < 300; ++i) {
            std::string bytes(size, '\0');
            for (char& b : bytes)
                b = static_cast<char>(byte(random));
            // ASSERT rather than EXPECT: one wrong string ends the test instead of filling the log
            // with up to 900 failures.
            ASSERT_EQ(DetectUnmarkedWideCodePage(bytes), std::nullopt) << size << " #" << i;
        }
}

TEST(Encodings, WideTextIsToldByTheHeadOfTheFileAlone) {
    // UTF-16 LE text for the whole sample, then bytes that no UTF-16 text
    // holds: the head decides, the round trip of the file rejects the rest.
    std::string bytes;
    // Adds ten bytes a turn, five UTF-16 units, and so may run past the sample length.
    while (bytes.size() < kWideSampleLength)
        bytes += "l\0i\0n\0e\0\n\0"s;
    // Brings the text back to exactly the sample length, so that the bytes appended next begin
    // right behind the sample. If they started inside it, the test would no longer show where the
    // look at the file ends.
    bytes.resize(kWideSampleLength);
    // The tail is the units 0000 and 0001. A unit 0000 inside the sample is refused in the
    // detection table above, so the answer 1200 proves that the tail was not looked at.
    EXPECT_EQ(DetectUnmarkedWideCodePage(bytes + "\0\0\x01\0"s), 1200u);
    // ASCII for the whole sample: a wide text further on is not seen.
    EXPECT_EQ(DetectUnmarkedWideCodePage(std::string(kWideSampleLength, 'a') + "a\0b\0c\0"s),
              std::nullopt);
}

// A file that cannot be opened is not reported as such: the answer is the one an empty file gets,
// ANSI without BOM, and not the page passed for ambiguous files. A caller that needs to know
// whether the file exists must find out by other means.
TEST(Encodings, MissingOrUnnamedFileIsAnsiWithoutBom) {
    TTempFolder folder;
    EXPECT_EQ(DetectCodePage(folder / "missing", kAmbiguous), kAnsi);
    EXPECT_EQ(DetectCodePage({}, kAmbiguous), kAnsi);
    EXPECT_EQ(DetectBomType(folder / "missing"), TBomType::bomUnknown);
    for (const std::filesystem::path& path : {folder / "missing", std::filesystem::path()}) {
        const TFileEncoding encoding = DetectFileEncoding(path, kAmbiguous);
        EXPECT_EQ(encoding.CodePage, kAnsi) << path;
        EXPECT_EQ(encoding.Bom, TBomType::bomUnknown) << path;
    }
}

TEST(Encodings, DetectionSeesADecisiveByteAtEveryOffsetInARunOfAscii) {
    // Plain ASCII is passed over several bytes at a time; a byte that decides
    // must count at whatever offset it follows the ASCII.
    struct Case {
        const char* what;
        std::string bytes;
        std::uint32_t codePage;
    };
    // The NUL case is ambiguous and not ANSI because the walk ends before it gets to the FF. In C3
    // z the ASCII letter stands where a continuation byte is due, which must be noticed even if
    // the letter opens a new run of ASCII.
    const Case cases[] = {
        {"Umlaut", "\xC3\xA4", 65001},
        {"InvalidByte", "\xFF", kAnsi},
        {"NulBeforeAnInvalidByte", "\x00\xFF"s, kAmbiguous},
        {"SequenceCutByAscii", "\xC3z", kAnsi},
        {"DelIsAscii", "\x7F", kAmbiguous},
    };
    // Offsets 0 to 17 cover each position within a block of up to 16 bytes and the step into the
    // next one. With nothing behind it the deciding byte falls into the leftover bytes at the end;
    // with nine bytes behind it, it can also lie inside a full block of eight.
    for (const Case& c : cases)
        for (std::size_t ascii = 0; ascii <= 17; ++ascii)
            for (const std::size_t after : {std::size_t{0}, std::size_t{9}}) {
                const std::string bytes =
                    std::string(ascii, 'a') + c.bytes + std::string(after, 'b');
                EXPECT_EQ(DetectCodePageOfBytes(bytes, kAmbiguous), c.codePage)
                    << c.what << " after " << ascii << " ASCII bytes, " << after << " follow";
            }
}

// The result is false for plain ASCII too, so it must be read together with pureAscii: both are
// false for empty and for invalid input. The bytes a, NUL, FF count as pure ASCII, since the check
// ends at the NUL.
TEST(Encodings, IsUtf8DataReportsPureAscii) {
    struct Case {
        std::string bytes;
        bool result;
        bool pureAscii;
    };
    const Case cases[] = {
        {"", false, false},         {"abc", false, true},       {"\xC3\xA4", true, false},
        {"a\0\xFF"s, false, true},  {"\xFF", false, false},     {"a\xC3\xA4z", true, false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so that a call which leaves the out
        // parameter untouched fails.
        bool pureAscii = !c.pureAscii;
        EXPECT_EQ(IsUtf8Data(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                             c.bytes.size(), pureAscii),
                  c.result)
            << c.bytes;
        EXPECT_EQ(pureAscii, c.pureAscii) << c.bytes;
    }
}

TEST(Encodings, DetectionOfLargeFilesSeesEveryByteUpToTheFirstNul) {
    // The file is read in pieces; what decides must count wherever it lies.
    constexpr std::size_t kPiece = 1 << 16;
    struct Case {
        const char* what;
        std::size_t at;
        std::string bytes;
        std::uint32_t codePage;
    };
    // Offset kPiece - 1 is 65535: C3 is the last byte of the first 64 KiB and A4 the first of the
    // next, so the state of an open sequence has to be carried across the seam.
    const Case cases[] = {
        {"UmlautFarBehind", 5 * kPiece + 17, "\xC3\xA4", 65001},
        {"SequenceAcrossAPieceBoundary", kPiece - 1, "\xC3\xA4", 65001},
        {"InvalidByteFarBehind", 3 * kPiece + 5, "\xFF", kAnsi},
        {"TruncatedAtTheVeryEnd", 0, "\xE2\x82", kAnsi},
        {"NulBeforeAnInvalidByte", 2 * kPiece, "\x00\xFF"s, kAmbiguous},
    };
    TTempFolder folder;
    for (const Case& c : cases) {
        std::string bytes(7 * kPiece, 'x');
        // Offset 0 stands for appending. The cut sequence E2 82 must be the very end of the file,
        // where no further byte shows that it is incomplete and the end itself has to be checked.
        if (c.at == 0)
            bytes += c.bytes;
        else
            bytes.replace(c.at, c.bytes.size(), c.bytes);
        const auto path = folder.Write(c.what, bytes);
        EXPECT_EQ(DetectCodePage(path, kAmbiguous), c.codePage) << c.what;
        EXPECT_EQ(DetectCodePageOfBytes(bytes, kAmbiguous), c.codePage) << c.what;
    }
}

TEST(Encodings, ReadTextFileSkipsOneLeadingBomWhateverTheCodePage) {
    struct Case {
        const char* what;
        std::string bytes;
        std::uint32_t codePage;
        String text;
    };
    // The mark is dropped even when the page does not belong to it, as with EF BB BF read as 1252.
    // A mark alone is skipped here although detection does not count it as a BOM. A second mark is
    // content and comes out as U+FEFF. In UTF-32 BE the bytes 00 01 F6 00 are one character but
    // two units of the resulting String.
    const Case cases[] = {
        {"Utf8BomReadAsAnsiIsDropped", "\xEF\xBB\xBF" "a\xE4", 1252, u"a\u00e4"},
        {"Utf8BomAloneGivesEmptyText", "\xEF\xBB\xBF", 65001, u""},
        {"Utf16Le", "\xFF\xFE\x41\x00"s, 1200, u"A"},
        {"Utf16Be", "\xFE\xFF\x00\x41\x00\xE4"s, 1201, u"A\u00e4"},
        {"Utf32Le", "\xFF\xFE\x00\x00\x41\x00\x00\x00"s, 12000, u"A"},
        {"Utf32Be", "\x00\x00\xFE\xFF\x00\x01\xF6\x00"s, 12001, u"\U0001F600"},
        {"OnlyOneBomIsSkipped", "\xEF\xBB\xBF\xEF\xBB\xBF" "a", 65001, u"\uFEFFa"},
        {"NulCharactersAreKept", "A\0B"s, 1252, u"A\0B"s},
        {"LineBreaksAreKept", "a\r\nb\rc\nd", 1252, u"a\r\nb\rc\nd"},
        {"AnsiCodePageZero", "\x80", 0, u"\u20ac"},
        {"OwnTable", "\xE0\xA6", 10005, u"\u05d0\u20aa"},
    };
    TTempFolder folder;
    for (const Case& c : cases) {
        // Filled beforehand, so that text appended to the old content instead of replacing it
        // would show.
        String text = u"old";
        EXPECT_TRUE(ReadTextFile(folder.Write(c.what, c.bytes), c.codePage, text)) << c.what;
        EXPECT_EQ(text, c.text) << c.what;
    }
}

TEST(Encodings, ReadTextFileFailsWithEmptyText) {
    TTempFolder folder;
    String text = u"old";
    EXPECT_FALSE(ReadTextFile(folder / "missing", 65001, text));
    EXPECT_TRUE(text.empty());
    // Filled again because the failed call above emptied it; otherwise the last check would hold
    // without the second call doing anything.
    text = u"old";
    // POSIX can let a folder be opened for reading and fail at the read, so this may take a
    // different way to failure than the missing file.
    EXPECT_FALSE(ReadTextFile(folder.Path(), 65001, text)); // a folder
    EXPECT_TRUE(text.empty());
}

TEST(Encodings, WriteTextFileWritesBomThenTextWithQuestionMarks) {
    struct Case {
        const char* what;
        String text;
        std::uint32_t codePage;
        TBomType bom;
        std::string bytes;
    };
    // Characters the page lacks become question marks and the call still returns true, so a caller
    // who cares about loss must check before writing. A surrogate pair is one character and gives
    // one mark: a, U+1F600, b becomes a?b. The BOM is written as passed, even for an empty text.
    const Case cases[] = {
        {"Utf16LeWithBom", u"A", 1200, TBomType::bomUTF16LE, "\xFF\xFE\x41\x00"s},
        {"Utf32BeWithBom", u"A", 12001, TBomType::bomUTF32BE, "\x00\x00\xFE\xFF\x00\x00\x00\x41"s},
        {"Utf8WithBom", u"\u00e4", 65001, TBomType::bomUTF8, "\xEF\xBB\xBF\xC3\xA4"},
        {"Utf8WithoutBom", u"\u00e4", 65001, TBomType::bomUnknown, "\xC3\xA4"},
        {"EuroInLatin1", u"1 \u20ac", 28591, TBomType::bomUnknown, "1 ?"},
        {"EuroIn1252", u"1 \u20ac", 1252, TBomType::bomUnknown, "1 \x80"},
        {"PairIsOneQuestionMark", u"a\U0001F600b", 1252, TBomType::bomUnknown, "a?b"},
        {"AnsiCodePageZero", u"\u00e4", 0, TBomType::bomUnknown, "\xE4"},
        {"NulAndBreaksAreWritten", u"a\0\r\n"s, 1252, TBomType::bomUnknown, "a\0\r\n"s},
        {"EmptyTextWithBom", u"", 65001, TBomType::bomUTF8, "\xEF\xBB\xBF"},
    };
    TTempFolder folder;
    for (const Case& c : cases) {
        // The old content is longer than the bytes of each case, so a write that did not shorten
        // the file would leave a visible rest.
        const auto path = folder.Write(c.what, "previous content");
        EXPECT_TRUE(WriteTextFile(path, c.codePage, c.bom, c.text)) << c.what;
        EXPECT_EQ(TTempFolder::Read(path), c.bytes) << c.what;
    }
}

TEST(Encodings, WrittenFilesReadBackAsWritten) {
    // Umlauts, Cyrillic, a Chinese character and a surrogate pair together need an encoding that
    // covers the whole of Unicode, which limits the pages this test can loop over.
    const String text = u"Gr\u00fc\u00dfe\r\n\u0416\u4e2d\U0001F600\n";
    TTempFolder folder;
    for (const std::uint32_t page : {65001u, 1200u, 1201u, 12000u, 12001u, 65000u, 54936u}) {
        const auto path = folder / ("f" + std::to_string(page));
        // The BOM kind follows from the page, so UTF-7 and GB18030 are written without a mark and
        // detection has just their bytes to go by.
        ASSERT_TRUE(WriteTextFile(path, page, CodePageToBomType(page), text)) << page;
        // UTF-7 is plain ASCII, GB18030 is not UTF-8: neither is recognised.
        const std::uint32_t detected = page == 65000 ? kAmbiguous : page == 54936 ? kAnsi : page;
        EXPECT_EQ(DetectCodePage(path, kAmbiguous), detected) << page;
        String read;
        ASSERT_TRUE(ReadTextFile(path, page, read)) << page;
        EXPECT_EQ(read, text) << page;
    }
}

TEST(Encodings, LargeFilesAreReadAndWrittenInPiecesWithoutSplittingCharacters) {
    // Reading goes by 1 MiB of bytes, writing by 256 Ki units of text: put a
    // multi-unit character right across each seam.
    TTempFolder folder;
    // After 1,048,575 letters the C3 is the last byte of the first MiB and the A4 the first of the
    // second. A decoder started afresh for each piece would turn the halves into two errors.
    const std::string utf8 = std::string((1 << 20) - 1, 'x') + "\xC3\xA4" + "\xF0\x9F\x98\x80";
    String text;
    ASSERT_TRUE(ReadTextFile(folder.Write("read.txt", utf8), 65001, text));
    EXPECT_EQ(text, String((1 << 20) - 1, u'x') + u"\u00e4\U0001F600");

    // The high surrogate is unit 262,143 counted from zero, the last of the first slice, and its
    // partner opens the next one. Encoded apart, the halves would be two lone surrogates instead
    // of one character.
    const String slice = String((1 << 18) - 1, u'x') + u"\U0001F600y";
    ASSERT_TRUE(WriteTextFile(folder / "utf8.txt", 65001, TBomType::bomUnknown, slice));
    EXPECT_EQ(TTempFolder::Read(folder / "utf8.txt"),
              std::string((1 << 18) - 1, 'x') + "\xF0\x9F\x98\x80y");
    // Page 10005 has no such character, so the expected result is a single question mark; two
    // would mean that the pair was split at the seam.
    ASSERT_TRUE(WriteTextFile(folder / "mac.txt", 10005, TBomType::bomUnknown, slice));
    EXPECT_EQ(TTempFolder::Read(folder / "mac.txt"), std::string((1 << 18) - 1, 'x') + "?y");
}

TEST(Encodings, FileRoundTripWithItsLimit) {
    TTempFolder folder;
    // Ten bytes in all: three for the mark, five for the word with its two-byte letter and two for
    // the line break. The limit used below counts the mark too.
    const auto path = folder.Write("file.txt", "\xEF\xBB\xBF" "caf\xC3\xA9\r\n");
    String text;
    EXPECT_EQ(CheckFileRoundTrip(path, 65001, TBomType::bomUTF8, 100, text),
              TRoundTrip::rtUnchanged);
    EXPECT_EQ(text, u"caf\u00e9\r\n");
    EXPECT_EQ(CheckFileRoundTrip(path, 65001, TBomType::bomUTF8, 10, text),
              TRoundTrip::rtUnchanged); // exactly 10 bytes
    // One byte less than the file has. This is an answer of its own, so a file skipped for its
    // size is not mistaken for one that would change.
    EXPECT_EQ(CheckFileRoundTrip(path, 65001, TBomType::bomUTF8, 9, text),
              TRoundTrip::rtTooLarge);
    EXPECT_EQ(CheckFileRoundTrip(path, 65001, TBomType::bomUnknown, 100, text),
              TRoundTrip::rtChanged); // the BOM would be lost
    EXPECT_EQ(CheckFileRoundTrip(path, 1252, TBomType::bomUTF8, 100, text),
              TRoundTrip::rtUnchanged); // ANSI in, ANSI out, BOM kept: the same bytes
    EXPECT_EQ(text, u"caf\u00c3\u00a9\r\n");
    EXPECT_EQ(CheckFileRoundTrip(folder / "missing", 65001, TBomType::bomUnknown, 100, text),
              TRoundTrip::rtUnreadable);
    const auto invalid = folder.Write("invalid.txt", "ok\xFF");
    // FF occurs nowhere in UTF-8, so there is no text whose encoding gives this file back.
    EXPECT_EQ(CheckFileRoundTrip(invalid, 65001, TBomType::bomUnknown, 100, text),
              TRoundTrip::rtChanged);
    const auto shorter = folder.Write("short.txt", "\xE4");
    EXPECT_EQ(CheckFileRoundTrip(shorter, 1252, TBomType::bomUnknown, 100, text),
              TRoundTrip::rtUnchanged);
    EXPECT_EQ(CheckFileRoundTrip(folder.Write("empty.txt", ""), 1200, TBomType::bomUTF16LE, 100,
                                 text),
              TRoundTrip::rtChanged); // a BOM expected but not there
}

TEST(Encodings, WriteTextFileRefusesAReadOnlyFileAndLeavesIt) {
    TTempFolder folder;
    const auto path = folder.Write("locked.txt", "keep me");
    // POSIX lets a rename replace a read-only file as long as the folder is writable, so the
    // refusal cannot be left to a rename; the file's own mode has to count.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_FALSE(WriteTextFile(path, 65001, TBomType::bomUnknown, u"new"));
    EXPECT_EQ(TTempFolder::Read(path), "keep me");
    EXPECT_EQ(folder.EntryCount(), 1u); // no temporary file left behind
}

TEST(Encodings, WriteTextFileFailsInAFolderWithoutRightsAndLeavesTheFile) {
    // Run as an ordinary user: root may write into any folder.
    TTempFolder folder;
    // The write runs as another user, who must be able to pass through this folder. Temporary
    // folders are often open to their owner alone, and the failure would then come from the wrong
    // place.
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
    std::filesystem::create_directory(folder / "sub");
    const auto path = folder.Write("sub/file.txt", "keep me");
    // The file itself may be written by anyone, which leaves the rights of its folder as the one
    // reason for the refusal.
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    // Undone right after the write, before the checks: removing the file at the end needs write
    // rights on "sub" as well.
    ASSERT_EQ(::chmod((folder / "sub").c_str(), 0555), 0);
    const int written = morvane::testing::RunUnprivileged(
        [&] { return WriteTextFile(path, 65001, TBomType::bomUnknown, u"new") ? 1 : 0; });
    ::chmod((folder / "sub").c_str(), 0755);
    EXPECT_EQ(written, 0) << "1: written although the folder may not be written to";
    EXPECT_EQ(TTempFolder::Read(path), "keep me");
    EXPECT_EQ(folder.EntryCount(folder / "sub"), 1u); // no temporary file left behind
}

// Runs each case twice, once encoding during the write and once with the bytes prepared by
// EncodeTextFile, on two files in the same state. The streaming writer is the reference for the
// result and for what is left in the file.
TEST(Encodings, AFileEncodedAheadIsWrittenAsWhenEncodedWhileWritten) {
    const String kLoneSurrogate{u'a', char16_t(0xD800), u'b'};
    struct Case {
        const char* what;
        String text;
        std::uint32_t codePage;
        TBomType bom;
        bool readOnly = false;
        bool changedSinceRead = false;
    };
    const Case cases[] = {
        {"Utf8WithBom", u"\u00e4\r\n", 65001, TBomType::bomUTF8},
        {"EuroInLatin1", u"1 \u20ac", 28591, TBomType::bomUnknown},
        {"Utf16Be", u"A\U0001F600", 1201, TBomType::bomUTF16BE},
        {"LoneSurrogate", kLoneSurrogate, 65001, TBomType::bomUnknown},
        {"LoneSurrogateInAReadOnlyFile", kLoneSurrogate, 65001, TBomType::bomUnknown, true},
        {"NoSuchCodePage", u"x", 4242, TBomType::bomUnknown},
        {"NoSuchCodePageForAReadOnlyFile", u"x", 4242, TBomType::bomUnknown, true},
        {"ReadOnly", u"x", 65001, TBomType::bomUnknown, true},
        {"ChangedSinceRead", u"x", 65001, TBomType::bomUnknown, false, true},
    };
    for (const Case& c : cases) {
        TTempFolder folder;
        std::optional<platform::TFileIdentity> versions[2];
        std::filesystem::path paths[2];
        for (int ahead = 0; ahead < 2; ++ahead) {
            paths[ahead] = folder.Write(ahead ? "ahead.txt" : "streamed.txt", "old");
            platform::TFileIdentity version;
            // Must come before the file is changed below: the identity stands for the state at
            // reading time, and taken later it would match the content "theirs" and leave no
            // conflict to find.
            ASSERT_EQ(platform::QueryFileIdentity(paths[ahead], version), 0);
            versions[ahead] = version;
            if (c.changedSinceRead)
                TTempFolder::WriteFile(paths[ahead], "theirs");
            // Follows the change of content, since an ordinary user could not write "theirs" into
            // a file that is already read-only.
            if (c.readOnly) {
                ASSERT_EQ(::chmod(paths[ahead].c_str(), 0444), 0);
            }
        }
        const int streamed =
            WriteTextFileReporting(paths[0], c.codePage, c.bom, c.text, {versions[0]});
        const int ahead = WriteEncodedTextFile(
            paths[1], EncodeTextFile(c.text, c.codePage, c.bom), {versions[1]});
        // Comparing the two results also fixes which error wins when two apply, as for code page
        // 4242 on a read-only file: both ways must report the same one.
        EXPECT_EQ(ahead, streamed) << c.what;
        EXPECT_EQ(TTempFolder::Read(paths[1]), TTempFolder::Read(paths[0])) << c.what;
        // Two, since both targets share the folder, which is new for each case.
        EXPECT_EQ(folder.EntryCount(), 2u) << c.what << ": no temporary file left";
    }
}

// The writer does not create the missing folder on the way; a caller who wants it must make it
// first.
TEST(Encodings, WriteTextFileFailsInAMissingFolder) {
    TTempFolder folder;
    EXPECT_FALSE(WriteTextFile(folder / "no" / "file.txt", 65001, TBomType::bomUnknown, u"x"));
}

TEST(Encodings, TextLineBreakKind) {
    struct Case {
        String text;
        TLineBreak kind;
    };
    // A CR LF wins even when a lone LF comes before it, as in the first case. LF followed by CR is
    // not taken for a pair and gives lbr10. A text without any break is given CR LF, so the result
    // can be used for new lines straight away.
    const Case cases[] = {
        {u"a\nb\r\nc", TLineBreak::lbr1310}, {u"a\nb\rc", TLineBreak::lbr10},
        {u"a\rb", TLineBreak::lbr13},        {u"\n\r", TLineBreak::lbr10},
        {u"abc", TLineBreak::lbr1310},       {u"", TLineBreak::lbr1310},
        {u"a\r\n", TLineBreak::lbr1310},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetTextLineBreak(c.text), c.kind) << EnumToName(c.kind);
}

TEST(Encodings, LineBreakCharacters) {
    EXPECT_EQ(GetLineBreakChars(TLineBreak::lbrNone), u"");
    // lbrAuto is no error here but stands for CR LF, so asking for its characters without settling
    // the kind first still gives a usable break.
    EXPECT_EQ(GetLineBreakChars(TLineBreak::lbrAuto), u"\r\n");
    EXPECT_EQ(GetLineBreakChars(TLineBreak::lbr1310), u"\r\n");
    EXPECT_EQ(GetLineBreakChars(TLineBreak::lbr13), u"\r");
    EXPECT_EQ(GetLineBreakChars(TLineBreak::lbr10), u"\n");
}

TEST(Encodings, RoundTripJudgesWhetherBytesSurviveReadingAndWriting) {
    struct Case {
        const char* what;
        std::string bytes;
        std::uint32_t codePage;
        TBomType bom;
        bool unchanged;
    };
    // Unchanged does not mean that the page is right: UTF-16 letters read as UTF-8 are just ASCII
    // and NULs and survive. EF BB BF alone fails with bomUnknown, because reading skips the three
    // bytes and writing puts none back. In the odd UTF-16 file the last byte, 42, is half a unit
    // and cannot come back as it was.
    const Case cases[] = {
        {"Utf8Text", "gr\xC3\xBC\xC3\x9F\r\n", 65001, TBomType::bomUnknown, true},
        {"Utf8WithBom", "\xEF\xBB\xBFok", 65001, TBomType::bomUTF8, true},
        {"InvalidUtf8", "ok\xC3(", 65001, TBomType::bomUnknown, false},
        {"BinaryInAnsi", "\x00\x01\x02\xFF\xFE"s, 1252, TBomType::bomUnknown, true},
        {"UndefinedByteOf1253", "a\xFF", 1253, TBomType::bomUnknown, false},
        {"Utf16WithoutBomReadAsUtf8", "a\0b\0"s, 65001, TBomType::bomUnknown, true},
        {"Utf16WithoutBomReadAsAscii", "a\0\xE4\0"s, 20127, TBomType::bomUnknown, false},
        {"BomTooShortToBeDetected", "\xEF\xBB\xBF", 65001, TBomType::bomUnknown, false},
        {"OddUtf16Length", "\xFF\xFE\x41\x00\x42"s, 1200, TBomType::bomUTF16LE, false},
        {"Utf16LoneSurrogate", "\xFF\xFE\x00\xD8\x41\x00"s, 1200, TBomType::bomUTF16LE, false},
    };
    for (const Case& c : cases) {
        String text;
        EXPECT_EQ(RoundTripsUnchanged(c.bytes, c.codePage, c.bom, text), c.unchanged) << c.what;
    }
}

} // namespace
} // namespace morvane::rtl::strings

namespace morvane::rtl::strings {
namespace {

// This check is stricter than detection. C0 AF and ED A0 80 are taken for page 65001 above but are
// refused here, so a file detected as UTF-8 can still turn out not to be well formed.
TEST(Encodings, WellFormedUtf8KeepsToTheUnicodeRanges) {
    struct Case {
        const char* what;
        std::string bytes;
        bool wellFormed;
    };
    // The second byte carries the limits: at least A0 after E0, at most 9F after ED, at least 90
    // after F0 and at most 8F after F4. F4 8F BF BF is U+10FFFF, the last code point, and F4 90 80
    // 80 would be 110000. The runs of 33 letters put the sequence one byte past a multiple of 8,
    // 16 and 32, behind whole blocks of ASCII.
    const Case cases[] = {
        {"Empty", "", true},
        {"AsciiLongerThanABlock", std::string(40, 'a') + "\n", true},
        {"NulBytes", "a\0b\0"s, true},
        {"TwoBytes", "\xC2\x80\xDF\xBF", true},
        {"ThreeBytesAtTheEdges", "\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF", true},
        {"FourBytesAtTheEdges", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", true},
        {"AfterALongAsciiRun", std::string(33, 'x') + "\xF0\x9F\x98\x80", true},
        {"StrayContinuation", "a\x80", false},
        {"OverlongC0", "\xC0\xAF", false},
        {"OverlongC1", "\xC1\xBF", false},
        {"OverlongThreeBytes", "\xE0\x9F\xBF", false},
        {"OverlongFourBytes", "\xF0\x8F\xBF\xBF", false},
        {"HighSurrogate", "\xED\xA0\x80", false},
        {"LowSurrogate", "\xED\xBF\xBF", false},
        {"AboveTheLastCodePoint", "\xF4\x90\x80\x80", false},
        {"LeadF5", "\xF5\x80\x80\x80", false},
        {"LeadFF", "\xFF", false},
        {"CutAtTheEnd", "ok\xE2\x82", false},
        {"CutByAscii", "\xE2\x82" "a", false},
        {"ThirdByteNotContinuation", "\xE2\x82\xC2\x80", false},
        {"AfterALongAsciiRunCut", std::string(33, 'x') + "\xF0\x9F\x98", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsWellFormedUtf8(c.bytes), c.wellFormed) << c.what;
}

// The round trip decides without encoding where it cannot fail; its verdict
// and text must be those of decoding and encoding again in every case, above
// all where a shortcut taken wrongly would call changed bytes unchanged.
TEST(Encodings, RoundTripVerdictIsThatOfDecodingAndEncodingAgain) {
    struct Case {
        const char* what;
        std::string bytes;
        std::uint32_t codePage;
        TBomType bom;
    };
    using enum TBomType;
    // Holds the ASCII characters that some pages treat specially: + opens an encoded run in UTF-7,
    // ~ is the escape character of HZ, and 1A, 1C and 7F are controls that some multi-byte tables
    // swap. Plain letters would pass nearly everywhere and show little.
    const std::string ascii = "int main() {\n\treturn 0; // ~ + \\ \x1A \x1C \x7F\n}\n";
    const Case cases[] = {
        {"AsciiInUtf8", ascii, 65001, bomUnknown},
        {"Utf8WithBom", "\xEF\xBB\xBF" + ascii + "\xC3\xA4", 65001, bomUTF8},
        {"Utf8BomReadButNotWrittenBack", "\xEF\xBB\xBFok", 65001, bomUnknown},
        {"Utf16BomBeforeUtf8", "\xFF\xFEok"s, 65001, bomUnknown},
        {"Utf16BomBeforeUtf8Kept", "\xFF\xFE\x41\x42"s, 65001, bomUTF16LE},
        {"BomWrittenButNotInTheBytes", "ok", 65001, bomUTF8},
        {"BomTwice", "\xEF\xBB\xBF\xEF\xBB\xBFok", 65001, bomUTF8},
        {"NulInUtf8", "a\0\xC3\xA4"s, 65001, bomUnknown},
        {"Utf8Noncharacters", "\xEF\xBF\xBE\xEF\xBF\xBF", 65001, bomUnknown},
        {"Utf8Overlong", "a\xC0\xAF", 65001, bomUnknown},
        {"Utf8OverlongNul", "a\xC0\x80", 65001, bomUnknown},
        {"Utf8Surrogate", "\xED\xA0\x80\xED\xB0\x80", 65001, bomUnknown},
        {"Utf8AboveTheLastCodePoint", "\xF4\x90\x80\x80", 65001, bomUnknown},
        {"Utf8Cut", ascii + "\xE2\x82", 65001, bomUnknown},
        {"Utf8StrayContinuation", ascii + "\x80", 65001, bomUnknown},
        {"ReplacementCharacterItself", "\xEF\xBF\xBD", 65001, bomUnknown},
        {"AsciiIn1252", ascii, 1252, bomUnknown},
        {"AsciiInAnsi", ascii, 0, bomUnknown},
        {"AsciiIn437", ascii, 437, bomUnknown},
        {"AsciiIn932", ascii, 932, bomUnknown},
        {"AsciiInUsAscii", ascii, 20127, bomUnknown},
        {"AsciiInAnOwnMacTable", ascii, 10004, bomUnknown},
        {"AsciiInEbcdic", ascii, 37, bomUnknown},
        {"AsciiInUtf7", "a+-b~c\\", 65000, bomUnknown},
        {"AsciiInUtf7Encoded", "+AGE-", 65000, bomUnknown},
        {"AsciiInHz", "a~~b~{", 52936, bomUnknown},
        {"AsciiInIso2022", "a\x1B$B", 50220, bomUnknown},
        {"AsciiInUtf16", "a\0b\0"s, 1200, bomUnknown},
        {"AsciiWithUtf8BomIn1252", "\xEF\xBB\xBFok", 1252, bomUnknown},
        {"HighByteIn1253", "a\xFF", 1253, bomUnknown},
    };
    for (const Case& c : cases) {
        String expectedText;
        // ASSERT, because without a converter for the page there would be no reference to compare
        // with.
        ASSERT_TRUE(DecodeFileBytes(c.bytes, c.codePage, expectedText)) << c.what;
        // Worked out the long way. For "+AGE-" in UTF-7 the decoded text is the letter a, which is
        // written back as the single byte 61, so the verdict has to be false although the input is
        // pure ASCII.
        const bool expected = EncodeTextFile(expectedText, c.codePage, c.bom).Bytes == c.bytes;
        String text;
        EXPECT_EQ(RoundTripsUnchanged(c.bytes, c.codePage, c.bom, text), expected) << c.what;
        // The text must be right for a false verdict too, so a shortcut may not return early and
        // leave it empty or half decoded.
        EXPECT_EQ(text, expectedText) << c.what;
    }
}

TEST(Encodings, AsciiRoundTripVerdictIsThatOfDecodingAndEncodingAgainInEveryCodePage) {
    std::string everyAscii;
    for (int byte = 0; byte < 0x80; ++byte)
        everyAscii += static_cast<char>(byte);
    // The first sample has all 128 values, NUL included. The second mixes the escape characters of
    // UTF-7, HZ and ISO 2022 with letters; ESC ( B merely selects ASCII and can vanish in
    // decoding. The third is a complete UTF-7 run followed by the closing mark of HZ.
    const std::string samples[] = {everyAscii, "a+-b~~c~{d}\\e\x1B(Bf", "+AGE-~}"};
    for (const std::uint32_t codePage : EncodingInfoHelper().CodePages()) {
        for (const std::string& bytes : samples) {
            String expectedText;
            if (!DecodeFileBytes(bytes, codePage, expectedText))
                continue; // no converter for it here
            const bool expected =
                EncodeTextFile(expectedText, codePage, TBomType::bomUnknown).Bytes == bytes;
            String text;
            EXPECT_EQ(RoundTripsUnchanged(bytes, codePage, TBomType::bomUnknown, text), expected)
                << codePage << " " << ::testing::PrintToString(bytes);
            // Checked in one direction only: a yes promises that ASCII comes back unchanged, while
            // a page that gets a no may still pass with some samples.
            if (CopiesAsciiBothWays(codePage)) {
                EXPECT_TRUE(expected) << codePage;
            }
        }
    }
}

TEST(Encodings, AsciiIsCopiedBothWaysOnlyWhereEachByteStandsForItself) {
    for (const std::uint32_t codePage : {65001u, 1252u, 437u, 20127u, 28591u})
        EXPECT_TRUE(CopiesAsciiBothWays(codePage)) << codePage;
    // EBCDIC, stateful, wide and multi-byte pages with swapped controls.
    for (const std::uint32_t codePage : {37u, 65000u, 52936u, 50220u, 1200u, 12000u, 932u})
        EXPECT_FALSE(CopiesAsciiBothWays(codePage)) << codePage;
}

} // namespace
} // namespace morvane::rtl::strings
