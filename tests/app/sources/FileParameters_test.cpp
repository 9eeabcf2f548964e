/*
 * Checks how a file is judged before it is processed and how rejected files are reported.
 * TFileInfoReader supplies the facts of a file, TFileCheck turns content, size and line count into
 * a verdict, and ReadCheckedText reaches its verdict while it decodes the text. During a run over
 * several files, an invalid path is first booked through a callback and then put into
 * TInvalidFiles, whose handling at the end yields the dialog text and empties the list. Conflicted
 * files go through a similar list. The size limit is shared by the process and the ANSI code page
 * comes from the environment, so both are changed through scoped objects.
 */
#include "app/sources/FileParameters.h"

#include "rtl/strings/PathText.h"
#include "rtl/strings/Unicode.h"
#include "support/ScopedEnv.h"
#include "support/ScopedMaxFileSize.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace morvane::app::sources {
namespace {

using morvane::testing::TScopedEnv;
using morvane::testing::TScopedMaxFileSize;
using morvane::testing::TTempFolder;
using rtl::strings::PathToText;
using namespace std::string_literals;

// 40 times 1,048,576 bytes, the limit in force while no test has set another one.
constexpr std::int64_t kMaxSize = 41'943'040;

/// A file's facts as the source list holds them after adding.
TFileInfo InfoFor(const std::filesystem::path& path) {
    TFileInfo info;
    // Just the path is set; the other facts keep their defaults until the file is read or a test
    // fills them in.
    info.FullPath = PathToText(path);
    return info;
}

/// ASCII text of exactly `size` bytes in lines of 64 bytes (LF at the end of each).
std::string TextOfSize(std::size_t size) {
    std::string line(63, 'x');
    line += '\n';
    std::string text;
    text.reserve(size);
    // Whole lines are added while they fit, and the rest is filled without a break: size 100 gives
    // one line of 64 bytes and 36 times 'y'. Long lines keep the largest texts here below 700,000
    // lines, so a size test never meets the line limit.
    while (text.size() + line.size() <= size)
        text += line;
    text.append(size - text.size(), 'y');
    return text;
}

// The line has to bring its own break; nothing is added between the copies.
std::string Lines(std::size_t count, std::string_view line) {
    std::string text;
    text.reserve(count * line.size());
    for (std::size_t i = 0; i < count; ++i)
        text += line;
    return text;
}

class FileCheck : public ::testing::Test {
protected:
    // Gives the verdict alone. Reader, list and checker are new for each call, so nothing carries
    // over from one case to the next; tests that need the facts build these objects themselves.
    TFileCheckResult Check(std::string_view bytes, std::uint32_t defaultCodePage = 65001) {
        // The counter gives each call within a test a file of its own.
        const auto path = FFolder.Write("file" + std::to_string(++FCount), bytes);
        TFileInfoReader reader(defaultCodePage);
        TInvalidFiles invalid;
        TFileCheck checker(reader, invalid, {});
        TFileInfo info = InfoFor(path);
        return checker.CheckFile(info);
    }

    TTempFolder FFolder;
    int FCount = 0;
};

TEST_F(FileCheck, ContentThatDoesNotSurviveReadingAndWritingIsInvalid) {
    struct Case {
        const char* what;
        std::string bytes;
        TFileCheckResult result;
    };
    // The s suffix is needed where a text contains a NUL, since a plain literal would end there
    // when converted to std::string. A UTF-16 file of five bytes leaves half a unit at the end
    // that cannot be written back. "FF FE" alone is not taken as a BOM, and as content it does not
    // survive either.
    const Case cases[] = {
        {"Ascii", "plain\r\ntext\n", TFileCheckResult::fcrValid},
        {"Utf8", "gr\xC3\xBC\xC3\x9F", TFileCheckResult::fcrValid},
        {"Utf8WithBom", "\xEF\xBB\xBFgr\xC3\xBC\xC3\x9F", TFileCheckResult::fcrValid},
        {"Utf16WithBom", "\xFF\xFE\x41\x00\xE4\x00"s, TFileCheckResult::fcrValid},
        {"Ansi", "caf\xE9", TFileCheckResult::fcrValid},
        {"Empty", "", TFileCheckResult::fcrValid},
        {"InvalidUtf8AfterNul", "abc\x00\xFF\xFE"s, TFileCheckResult::fcrNotReproducible},
        {"Utf16WithoutBomAndOddLength", "a\0\xE4\0b"s, TFileCheckResult::fcrNotReproducible},
        {"BinaryAfterAsciiHeader", "GIF89a\x00\x01\x80\x81\xFF"s,
         TFileCheckResult::fcrNotReproducible},
        {"Utf16BomTooShortToBeDetected", "\xFF\xFE", TFileCheckResult::fcrNotReproducible},
        {"OddUtf16", "\xFF\xFE\x41\x00\x42"s, TFileCheckResult::fcrNotReproducible},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Check(c.bytes), c.result) << c.what;
}

TEST_F(FileCheck, SmallAndLargeFilesAreJudgedAlike) {
    // Small files are read once for the whole check, large ones streamed;
    // the verdict and the facts must not depend on the way.
    struct Case {
        const char* what;
        std::string head;
        TFileCheckResult result;
        std::uint32_t codePage;
    };
    // What comes first decides the verdict. In "caf\xE9\0" the byte E9 precedes the NUL, so the
    // text is read as ANSI, survives the round trip and is binary because of the NUL. In
    // "abc\0\xFF\xFE" only ASCII precedes the NUL, so UTF-8 is assumed, and the bytes behind it
    // cannot be reproduced.
    const Case cases[] = {
        {"Utf8", "gr\xC3\xBC\xC3\x9F", TFileCheckResult::fcrValid, 65001},
        {"Ansi", "caf\xE9", TFileCheckResult::fcrValid, 1252},
        {"InvalidUtf8AfterNul", "abc\x00\xFF\xFE"s, TFileCheckResult::fcrNotReproducible, 65001},
        {"Utf8WithBom", "\xEF\xBB\xBF\xC3\xBC", TFileCheckResult::fcrValid, 65001},
        {"AnsiWithNul", "caf\xE9\0"s, TFileCheckResult::fcrBinary, 1252},
    };
    // Without this the expected 1252 would depend on the machine's own ANSI code page.
    TScopedEnv ansi("MORVANE_ANSI_CODEPAGE", "1252");
    TFileInfoReader reader(65001);
    TInvalidFiles invalid;
    TFileCheck checker(reader, invalid, {});
    // A padding of 100 bytes stays far below 8 MiB (8,388,608 bytes), and 9,000,000 lies above it,
    // so each head goes through both ways of reading.
    for (const Case& c : cases)
        for (const std::size_t padding : {std::size_t{100}, std::size_t{9'000'000}}) {
            const auto path = FFolder.Write(std::string(c.what) + std::to_string(padding),
                                            c.head + TextOfSize(padding));
            TFileInfo info = InfoFor(path);
            EXPECT_EQ(checker.CheckFile(info), c.result) << c.what << " " << padding;
            EXPECT_EQ(info.CodePage, c.codePage) << c.what << " " << padding;
            EXPECT_EQ(info.NewCodePage, c.codePage) << c.what << " " << padding;
            // The size must include head and padding, even when the check stops early at an
            // invalid byte near the start.
            EXPECT_EQ(info.Size, static_cast<std::int64_t>(c.head.size() + padding));
        }
}

/// The bytes of an ASCII text in UTF-16 or UTF-32 without BOM.
std::string Wide(std::string_view AText, std::size_t AWidth, bool ALittleEndian) {
    // Works for ASCII alone, because each character becomes one unit with a single byte that is
    // not zero.
    std::string bytes;
    for (const char c : AText) {
        std::string unit(AWidth, '\0');
        // Little endian puts the character first, big endian last: 'a' becomes 61 00 with width 2
        // and little endian, and 00 00 00 61 with width 4 and big endian.
        unit[ALittleEndian ? 0 : AWidth - 1] = c;
        bytes += unit;
    }
    return bytes;
}

TEST_F(FileCheck, NulBytesMakeAFileBinaryUnlessItIsWideText) {
    struct Case {
        const char* what;
        std::string bytes;
        TFileCheckResult result;
        std::uint32_t codePage;
    };
    // Wide text without a BOM is full of NUL bytes but must be recognised and stay valid, whereas
    // a single NUL in narrow text makes the file binary. The NUL after 100,000 letters shows that
    // the search for it goes through the whole file and not just the part that the encoding is
    // found from.
    const Case cases[] = {
        {"GzipLike", "\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x03+I-.\x01\x00\n  \n"s,
         TFileCheckResult::fcrBinary, 1252},
        {"PngLike", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10 \n"s, TFileCheckResult::fcrBinary,
         1252},
        {"Utf8WithOneNul", "gr\xC3\xBC\xC3\x9F\0e\n"s, TFileCheckResult::fcrBinary, 65001},
        {"AnsiWithOneNul", "caf\xE9\0\n"s, TFileCheckResult::fcrBinary, 1252},
        {"AsciiWithANulBeyondTheHead", std::string(100'000, 'a') + "\0"s,
         TFileCheckResult::fcrBinary, 65001},
        {"Utf16Le", Wide("alpha\nbeta\nalpha\n", 2, true), TFileCheckResult::fcrValid, 1200},
        {"Utf16Be", Wide("alpha\nbeta\n", 2, false), TFileCheckResult::fcrValid, 1201},
        {"Utf32Le", Wide("alpha\nbeta\n", 4, true), TFileCheckResult::fcrValid, 12000},
        {"Utf32Be", Wide("alpha\nbeta\n", 4, false), TFileCheckResult::fcrValid, 12001},
        {"Utf16LeOfOddLength", Wide("alpha\n", 2, true) + "x", TFileCheckResult::fcrNotReproducible,
         1200},
        // No UTF-16 text: read as pure ASCII up to its first NUL, it is no UTF-8 either.
        {"Utf16LeWithALoneSurrogate", Wide("alpha\n", 2, true) + "\x00\xD8"s + Wide("b", 2, true),
         TFileCheckResult::fcrNotReproducible, 65001},
        {"Utf32LeBrokenBeyondTheHead", Wide(std::string(20'000, 'a'), 4, true) + "\0\0\x11\0"s,
         TFileCheckResult::fcrNotReproducible, 12000},
        {"Utf16WithBomHoldsU0000", "\xFF\xFE\x61\0\0\0b\0"s, TFileCheckResult::fcrValid, 1200},
    };
    TScopedEnv ansi("MORVANE_ANSI_CODEPAGE", "1252");
    TFileInfoReader reader(65001);
    TInvalidFiles invalid;
    TFileCheck checker(reader, invalid, {});
    // Two cases rest on exact values. 00 D8 is the unit D800, a high surrogate, and the letter
    // after it cannot complete the pair. 00 00 11 00 is the number 110000 in hexadecimal, one
    // above the last Unicode code point; it follows 80,000 good bytes, so the code page is still
    // found as UTF-32 and the check fails later.
    for (const Case& c : cases) {
        TFileInfo info = InfoFor(FFolder.Write(c.what, c.bytes));
        EXPECT_EQ(checker.CheckFile(info), c.result) << c.what;
        EXPECT_EQ(info.CodePage, c.codePage) << c.what;
        EXPECT_EQ(info.NewCodePage, c.codePage) << c.what;
    }
    // A binary file counts as invalid, just like one that cannot be reproduced.
    EXPECT_TRUE(TFileCheck::IsInvalid(TFileCheckResult::fcrBinary));
}

TEST_F(FileCheck, LargeWideTextIsStreamedInItsCodePage) {
    std::string text;
    // Two bytes per character make at least 9.4 million bytes of this, which is above 8 MiB
    // although the number of characters is not. With 15 characters to a line it stays far below
    // the line limit.
    while (text.size() < 4'700'000)
        text += "a line of text\n";
    TFileInfoReader reader(65001);
    TInvalidFiles invalid;
    TFileCheck checker(reader, invalid, {});
    TFileInfo info = InfoFor(FFolder.Write("wide.txt", Wide(text, 2, true)));
    EXPECT_EQ(checker.CheckFile(info), TFileCheckResult::fcrValid);
    EXPECT_EQ(info.CodePage, 1200u);
    // The encoding was found from the content, so no BOM may be reported.
    EXPECT_EQ(info.BomType, TBomType::bomUnknown);
}

TEST_F(FileCheck, AChosenCodePageIsKeptAndReadsNulBytesAsText) {
    TScopedEnv ansi("MORVANE_ANSI_CODEPAGE", "1252");
    TFileInfoReader reader(65001);
    TInvalidFiles invalid;
    TFileCheck checker(reader, invalid, {});
    const auto binary = FFolder.Write("record.dat", "caf\xE9\0\n"s);
    const auto wide = FFolder.Write("wide.txt", Wide("alpha\n", 2, true));

    // For comparison: without a choice the same bytes are binary because of their NUL.
    TFileInfo detected = InfoFor(binary);
    EXPECT_EQ(checker.CheckFile(detected), TFileCheckResult::fcrBinary);

    // Both code pages differ from what detection would find, 1252 for the first file and 1200 for
    // the second, so a choice that was overwritten would show.
    for (const auto& [path, codePage] : {std::pair{binary, 28591u}, std::pair{wide, 1252u}}) {
        TFileInfo chosen = InfoFor(path);
        // The choice has to be made before the check, which otherwise detects the code page
        // itself.
        ChooseReadCodePage(chosen, codePage);
        EXPECT_EQ(checker.CheckFile(chosen), TFileCheckResult::fcrValid) << path;
        EXPECT_EQ(chosen.CodePage, codePage) << path;
        EXPECT_EQ(chosen.NewCodePage, codePage) << path;
        // Reading the facts again keeps the choice too.
        EXPECT_TRUE(reader.ReadFileInfo(chosen.FullPath, chosen));
        EXPECT_EQ(chosen.CodePage, codePage) << path;
    }
}

TEST_F(FileCheck, AUtf8BomAloneIsTheEmptyText) {
    // Too short to be detected as a BOM, but UTF-8: reading skips it.
    for (const std::uint32_t defaultCodePage : {65001u, 1252u}) {
        TFileInfoReader reader(defaultCodePage);
        TInvalidFiles invalid;
        TFileCheck checker(reader, invalid, {});
        TFileInfo info =
            InfoFor(FFolder.Write("bom" + std::to_string(defaultCodePage), "\xEF\xBB\xBF"));
        EXPECT_EQ(checker.CheckFile(info), TFileCheckResult::fcrValid);
        EXPECT_EQ(info.CodePage, 65001u);
        // The code page is known to be UTF-8, yet no BOM is recorded, neither as read nor for
        // NewBOM.
        EXPECT_EQ(info.BomType, TBomType::bomUnknown);
        EXPECT_EQ(info.NewBOM, TBomType::bomUnknown);
    }
    // The same bytes read in another code page are no BOM of it.
    TFileInfoReader reader(65001);
    TInvalidFiles invalid;
    TFileCheck checker(reader, invalid, {});
    TFileInfo info = InfoFor(FFolder.Write("bomAsAnsi", "\xEF\xBB\xBF"));
    ChooseReadCodePage(info, 1252);
    EXPECT_EQ(checker.CheckFile(info), TFileCheckResult::fcrNotReproducible);
}

TEST_F(FileCheck, BytesTheAnsiCodePageDoesNotDefineAreInvalid) {
    // Code page 1253 has no character for the byte FF but has one for E1. Neither text is valid
    // UTF-8, so the ANSI code page is the one used for both.
    TScopedEnv ansi("MORVANE_ANSI_CODEPAGE", "1253");
    EXPECT_EQ(Check("abc\xFF"), TFileCheckResult::fcrNotReproducible);
    EXPECT_EQ(Check("abc\xE1"), TFileCheckResult::fcrValid); // alpha
}

TEST_F(FileCheck, SizeLimitAt40MiB) {
    // The limit itself is still allowed; a single byte more is too large.
    EXPECT_EQ(Check(TextOfSize(kMaxSize)), TFileCheckResult::fcrValid);
    EXPECT_EQ(Check(TextOfSize(kMaxSize + 1)), TFileCheckResult::fcrTooLarge);
}

TEST_F(FileCheck, SizeLimitIsTheOneSetForTheProcess) {
    // Files read at once and files streamed (above 8 MiB), below and above
    // the default limit.
    for (const std::int64_t limit :
         {std::int64_t{2'000'000}, std::int64_t{9 * 1'048'576}, kMaxSize + 1'048'576}) {
        // Declared inside the loop, so each limit ends with its round and the check after the loop
        // meets the default again. The third limit lies above the default and shows that it can be
        // raised as well as lowered.
        const TScopedMaxFileSize scope(limit);
        const auto size = static_cast<std::size_t>(limit);
        EXPECT_EQ(Check(TextOfSize(size)), TFileCheckResult::fcrValid) << limit;
        EXPECT_EQ(Check(TextOfSize(size + 1)), TFileCheckResult::fcrTooLarge) << limit;
    }
    EXPECT_EQ(Check(TextOfSize(kMaxSize + 1)), TFileCheckResult::fcrTooLarge)
        << "the default is back";
}

TEST_F(FileCheck, ReadingTheTextChecksItAndFindsItsEncoding) {
    struct Case {
        const char* what;
        std::string bytes;
        TFileCheckResult result;
        std::uint32_t codePage;
        // Expected text; it is empty for the rejected cases, since no partial text may be handed
        // out.
        String text;
    };
    TScopedEnv ansi("MORVANE_ANSI_CODEPAGE", "1252");
    // Rejected files have 0 as their code page here, which is not compared: the encoding is looked
    // at for valid files alone.
    const Case cases[] = {
        {"Ascii", "plain\r\n", TFileCheckResult::fcrValid, 65001, u"plain\r\n"},
        {"Utf8WithBom", "\xEF\xBB\xBFgr\xC3\xBC\xC3\x9F", TFileCheckResult::fcrValid, 65001,
         u"grüß"},
        {"Utf16WithBom", "\xFF\xFE\x41\x00\xE4\x00"s, TFileCheckResult::fcrValid, 1200, u"Aä"},
        {"Ansi", "caf\xE9", TFileCheckResult::fcrValid, 1252, u"café"},
        {"BomAlone", "\xEF\xBB\xBF", TFileCheckResult::fcrValid, 65001, u""},
        {"Binary", "GIF89a\x00\x01\x80\x81\xFF"s, TFileCheckResult::fcrNotReproducible, 0, u""},
        {"NulInUtf8", "ab\0c"s, TFileCheckResult::fcrBinary, 0, u""},
    };
    for (const Case& c : cases) {
        TFileInfo info = InfoFor(FFolder.Write(std::string("read") + c.what, c.bytes));
        // Filled beforehand to show that the text is replaced on success and emptied on rejection,
        // not left as it was.
        String text = u"left from before";
        EXPECT_EQ(ReadCheckedText(info, 65001, text), c.result) << c.what;
        EXPECT_EQ(text, c.text) << c.what;
        // The size is set for rejected files too.
        EXPECT_EQ(info.Size, static_cast<std::int64_t>(c.bytes.size())) << c.what;
        if (c.result == TFileCheckResult::fcrValid) {
            EXPECT_EQ(info.CodePage, c.codePage) << c.what;
            EXPECT_EQ(info.NewCodePage, c.codePage) << c.what;
        }
    }
    {
        const TScopedMaxFileSize limit(1000);
        TFileInfo info = InfoFor(FFolder.Write("large", TextOfSize(1001)));
        String text;
        EXPECT_EQ(ReadCheckedText(info, 65001, text), TFileCheckResult::fcrTooLarge);
    }
    {
        // The bytes of a file above 8 MiB are given back once decoded: the
        // text is whole, and a NUL at the end is still found.
        const std::string bytes = TextOfSize(9 * 1'048'576) + "gr\xC3\xBC\xC3\x9F";
        TFileInfo info = InfoFor(FFolder.Write("nine", bytes));
        String text;
        EXPECT_EQ(ReadCheckedText(info, 65001, text), TFileCheckResult::fcrValid);
        // The two umlaut-like letters at the end take two bytes each in UTF-8 but one unit each in
        // the text; the rest is ASCII, so the text is shorter by two.
        EXPECT_EQ(text.size(), bytes.size() - 2);
        // Comparing inside EXPECT_TRUE keeps a failure from printing millions of characters.
        EXPECT_TRUE(text == rtl::strings::FromUtf8(bytes));
        TFileInfo binary = InfoFor(FFolder.Write("nine.bin", bytes + '\0'));
        EXPECT_EQ(ReadCheckedText(binary, 65001, text), TFileCheckResult::fcrBinary);
    }
    TFileInfo missing = InfoFor(FFolder / "missing.txt");
    String text;
    EXPECT_EQ(ReadCheckedText(missing, 65001, text), TFileCheckResult::fcrUnreadable);
}

TEST_F(FileCheck, LeftToTheReadingTheCheckJudgesTheSizeOfTheFactsAlone) {
    TFileInfoReader reader;
    // From here on the content is left to the later reading, so the check has nothing but the
    // recorded size to go by.
    reader.SetCheckedWhenRead(true);
    TInvalidFiles invalid;
    TFileCheck checker(reader, invalid, {});
    TFileInfo binary = InfoFor(FFolder.Write("binary", "GIF89a\x00\x01\x80\x81\xFF"s));
    ASSERT_TRUE(reader.ReadFileInfo(binary.FullPath, binary));
    EXPECT_EQ(binary.CodePage, TFileInfo().CodePage) << "no encoding read while adding";
    // The ordinary check calls these same bytes not reproducible.
    EXPECT_EQ(checker.CheckFile(binary), TFileCheckResult::fcrValid) << "not read";
    // No such file exists. The verdict "too large" instead of "unreadable" shows that the check
    // did not try to open it.
    TFileInfo large = InfoFor(FFolder / "never-read");
    large.Size = kMaxSize + 1;
    EXPECT_EQ(checker.CheckFile(large), TFileCheckResult::fcrTooLarge);
}

TEST_F(FileCheck, LineLimitAtTwoMillionLines) {
    // Two million lines of two bytes are about 4 MB, far below the size limit, so the number of
    // lines alone decides. Exactly two million are still allowed.
    EXPECT_EQ(Check(Lines(2'000'000, "x\n")), TFileCheckResult::fcrValid);
    EXPECT_EQ(Check(Lines(2'000'001, "x\n")), TFileCheckResult::fcrTooManyLines);
    EXPECT_EQ(Check(Lines(2'000'001, "\r\n")), TFileCheckResult::fcrTooManyLines);
    // Without a final break the last line counts too.
    EXPECT_EQ(Check(Lines(2'000'000, "x\n") + "x"), TFileCheckResult::fcrTooManyLines);
    // A huge single line has no line break at all.
    EXPECT_EQ(Check(std::string(3'000'000, 'x')), TFileCheckResult::fcrValid);
}

TEST_F(FileCheck, FileThatCannotBeReadIsLeftToTheProcessing) {
    TFileInfoReader reader;
    TInvalidFiles invalid;
    TFileCheck checker(reader, invalid, {});
    TFileInfo info = InfoFor(FFolder / "vanished.txt");
    EXPECT_EQ(checker.CheckFile(info), TFileCheckResult::fcrUnreadable);
    // An unreadable file is not treated as invalid, so it is not removed on account of the check;
    // the failure is kept in the reader's list of exceptions.
    EXPECT_FALSE(TFileCheck::IsInvalid(TFileCheckResult::fcrUnreadable));
    EXPECT_EQ(reader.Exceptions().size(), 1u);
}

TEST_F(FileCheck, FactsAreReadAgain) {
    const auto path = FFolder.Write("file.txt", "\xFF\xFE\x41\x00"s);
    TFileInfoReader reader;
    TInvalidFiles invalid;
    TFileCheck checker(reader, invalid, {});
    TFileInfo info = InfoFor(path); // as added, before the file changed
    // A value left from earlier. It was set directly and not through ChooseReadCodePage, so it is
    // no choice to be kept, and the check replaces it with the detected 1200.
    info.NewCodePage = 1252;
    EXPECT_EQ(checker.CheckFile(info), TFileCheckResult::fcrValid);
    EXPECT_EQ(info.CodePage, 1200u);
    EXPECT_EQ(info.BomType, TBomType::bomUTF16LE);
    EXPECT_EQ(info.NewCodePage, 1200u);
    // Two bytes of BOM and one UTF-16 unit.
    EXPECT_EQ(info.Size, 4);
}

TEST(FileParameterChecker, BooksInvalidFilesForRemovalThenListsThem) {
    TTempFolder folder;
    std::vector<TFileInfo> infos = {InfoFor(folder.Write("b-bad.txt", "x\x00\xFF"s)),
                                    InfoFor(folder.Write("ok.txt", "fine")),
                                    InfoFor(folder.Write("a-bad.txt", "y\x00\xFE"s))};
    TFileInfoReader reader;
    TInvalidFiles invalid;
    std::vector<String> booked;
    // The callback runs while the path is still missing from the list of invalid files. Code that
    // is told of a removal can therefore not expect to find it there yet.
    TFileCheck checker(reader, invalid, [&](const String& path) {
        EXPECT_FALSE(invalid.ContainsPath(path)); // removal is booked first
        booked.push_back(path);
    });
    const std::atomic<bool> cancel{false};
    // True means that the run reached the end without being cancelled, not that the files were
    // valid.
    EXPECT_TRUE(checker.Execute(infos, cancel));
    EXPECT_EQ(booked, (std::vector<String>{infos[0].FullPath, infos[2].FullPath}));
    // Booking follows the order of the files, but the list is sorted by path: "a-bad.txt" was
    // checked last and comes first.
    EXPECT_EQ(invalid.List(), (std::vector<String>{infos[2].FullPath, infos[0].FullPath}));
}

TEST(FileParameterChecker, StopsBookingAndCheckingWhenCancelled) {
    TTempFolder folder;
    std::vector<TFileInfo> infos = {InfoFor(folder.Write("1", "a\x00\xFF"s)),
                                    InfoFor(folder.Write("2", "b\x00\xFF"s)),
                                    InfoFor(folder.Write("3", "c\x00\xFF"s))};
    TFileInfoReader reader;
    TInvalidFiles invalid;
    // Shared by the callback and the run. It is never reset, so it still cancels the second run
    // below.
    std::atomic<bool> cancel{false};
    int booked = 0;
    TFileCheck checker(reader, invalid, [&](const String&) {
        ++booked;
        cancel = true; // the user cancels while the first file is handled
    });
    EXPECT_FALSE(checker.Execute(infos, cancel));
    EXPECT_EQ(booked, 1) << "nothing booked after the cancel";
    // The file in hand is completed after the cancel: it was booked already, so it must appear in
    // the list as well. The other two are left out.
    EXPECT_EQ(invalid.List().size(), 1u);

    // Back to 0, so that a size set by the second run would give away that it had read a file.
    for (TFileInfo& info : infos)
        info.Size = 0;
    EXPECT_FALSE(checker.Execute(infos, cancel)); // cancelled before the first file
    EXPECT_EQ(booked, 1);
    for (const TFileInfo& info : infos)
        EXPECT_EQ(info.Size, 0) << "never looked at";
}

TEST(InvalidFiles, SortedOnceEachWithTheMessageInFront) {
    TInvalidFiles invalid;
    invalid.Add(u"/b.txt");
    invalid.Add(u"/a.txt");
    invalid.Add(u"/b.txt");
    EXPECT_EQ(invalid.List(), (std::vector<String>{u"/a.txt", u"/b.txt"}));
    EXPECT_TRUE(invalid.ContainsPath(u"/a.txt"));
    // Paths are compared with their case.
    EXPECT_FALSE(invalid.ContainsPath(u"/A.txt"));
    // The limit is written in units of 1,048,576 bytes, which turns 41,943,040 into 40.
    EXPECT_EQ(invalid.GetMsgText(),
              u"Folgende Dateien enthalten binären Inhalt, überschreiten die maximal zulässige "
              u"Dateigröße von 40 MB oder enthalten mehr als zwei Millionen Zeilen und wurden aus "
              u"der Liste entfernt:\n/a.txt\n/b.txt\n");
    {
        // The number is taken from the current limit when the text is built, not when the paths
        // were added.
        const testing::TScopedMaxFileSize limit(500 * 1'048'576LL);
        EXPECT_NE(invalid.GetMsgText().find(u"Dateigröße von 500 MB oder"), String::npos)
            << "the limit the options set";
    }
    // The translation stands in for the whole opening sentence including its colon; the paths are
    // appended afterwards and do not pass through it.
    EXPECT_EQ(invalid.GetMsgText([](StringView) { return String(u"Removed:"); }),
              u"Removed:\n/a.txt\n/b.txt\n");
}

TEST(InvalidFiles, CheckEndClearsTheSelectionShowsTheDialogAndEmptiesTheList) {
    struct Case {
        const char* what;
        std::vector<String> invalid;
        String selected;
        bool commandLine;
        bool clearSelection;
        bool dialog;
    };
    // The selection is cleared just when the selected path is among the invalid ones. Command line
    // mode suppresses the dialog but not the clearing, and without invalid files nothing happens
    // at all.
    const Case cases[] = {
        {"SelectedIsInvalid", {u"/a", u"/b"}, u"/b", false, true, true},
        {"SelectedIsValid", {u"/a"}, u"/c", false, false, true},
        {"NothingSelected", {u"/a"}, u"", false, false, true},
        {"CommandLineShowsNoDialog", {u"/a"}, u"/a", true, true, false},
        {"NothingInvalid", {}, u"/a", false, false, false},
    };
    for (const Case& c : cases) {
        TInvalidFiles invalid;
        for (const String& path : c.invalid)
            invalid.Add(path);
        const TCheckEndedAction action = HandleCheckEnded(invalid, c.selected, c.commandLine);
        EXPECT_EQ(action.ClearSelection, c.clearSelection) << c.what;
        EXPECT_EQ(action.DialogText.has_value(), c.dialog) << c.what;
        // Emptied in each case, with or without a dialog, so that the next check does not report
        // the same files again.
        EXPECT_TRUE(invalid.IsEmpty()) << c.what;
    }
}

TEST(ConflictedFiles, MessageListsThePathsAndHandlingEmptiesTheList) {
    TConflictedFiles conflicted;
    conflicted.Add(u"/z.txt");
    conflicted.Add(u"/a.txt");
    conflicted.Add(u"/z.txt");
    // Unlike the invalid files, these keep the order in which they were added. The second "/z.txt"
    // is dropped, and there is no line break after the last path.
    EXPECT_EQ(conflicted.GetMsgText(),
              String(check_texts::kConflictedMessage) + u":\n\n/z.txt\n/a.txt");

    const TConflictedFilesAction action = HandleConflictedFiles(conflicted, u"/a.txt", false);
    EXPECT_TRUE(action.ClearSelection);
    ASSERT_TRUE(action.Message);
    // The paths have to be handed over in the result, because the same call empties the list.
    EXPECT_EQ(action.PathsToRemove, (std::vector<String>{u"/z.txt", u"/a.txt"}));
    EXPECT_TRUE(conflicted.IsEmpty());

    conflicted.Add(u"/z.txt");
    // Command line mode drops the message but still names the paths to remove. "/a.txt" is no
    // longer in the list, so this time the selection stays.
    const TConflictedFilesAction quiet = HandleConflictedFiles(conflicted, u"/a.txt", true);
    EXPECT_FALSE(quiet.ClearSelection);
    EXPECT_FALSE(quiet.Message);
    EXPECT_EQ(quiet.PathsToRemove, (std::vector<String>{u"/z.txt"}));

    // The call before has emptied the list, so there is nothing to say or remove, although
    // "/z.txt" was in it a moment ago.
    const TConflictedFilesAction none = HandleConflictedFiles(conflicted, u"/z.txt", false);
    EXPECT_FALSE(none.Message);
    EXPECT_TRUE(none.PathsToRemove.empty());
}

} // namespace
} // namespace morvane::app::sources
