/*
 * Tests how facts about a file on disk get into a TFileInfo and how its name parts are derived
 * from FullPath. The reader fills the entry and sets the output code page and BOM to the detected
 * ones, so an untouched entry keeps its encoding. A failed read returns false and adds a problem
 * to the reader's own list, which collects across calls until it is taken. Real files in a
 * temporary folder drive the reader tests.
 */
#include "app/sources/FileInfo.h"

#include "platform/Environment.h"
#include "rtl/strings/PathText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace morvane::app::sources {
namespace {

using morvane::testing::TTempFolder;
using rtl::strings::PathFromText;
using rtl::strings::PathToText;
using namespace std::string_literals;

TEST(FileInfo, StartsInTheAnsiCodePageWithoutBom) {
    const TFileInfo info;
    EXPECT_EQ(info.CodePage, platform::AnsiCodePage());
    EXPECT_EQ(info.NewCodePage, platform::AnsiCodePage());
    EXPECT_EQ(info.BomType, TBomType::bomUnknown);
    EXPECT_EQ(info.NewBOM, TBomType::bomUnknown);
}

TEST(FileInfo, NamePathAndExtension) {
    struct Case {
        String path;
        String name;
        String folder;
        String extension;
    };
    // The extension starts at the last dot of the name and includes it. A dot in a folder name
    // does not count, nor does one that opens the name, so .bashrc has no extension, while a
    // closing dot gives ".". The folder part keeps its trailing slash.
    const Case cases[] = {
        {u"/data/report.txt", u"report.txt", u"/data/", u".txt"},
        {u"/data/archive.tar.gz", u"archive.tar.gz", u"/data/", u".gz"},
        {u"/data/Makefile", u"Makefile", u"/data/", u""},
        {u"/home/user/.bashrc", u".bashrc", u"/home/user/", u""},
        {u"/a.d/file", u"file", u"/a.d/", u""},
        {u"notes.md", u"notes.md", u"", u".md"},
        {u"/data/dot.", u"dot.", u"/data/", u"."},
    };
    for (const Case& c : cases) {
        TFileInfo info;
        info.FullPath = c.path;
        EXPECT_EQ(info.GetName(), c.name);
        EXPECT_EQ(info.GetPath(), c.folder);
        EXPECT_EQ(info.GetExtension(), c.extension);
    }
}

TEST(FileInfoReader, ReadsFactsCodePageAndBom) {
    struct Case {
        const char* what;
        std::string bytes;
        std::uint32_t defaultCodePage;
        std::uint32_t codePage;
        TBomType bom;
    };
    // A BOM wins over the default code page, and plain ASCII takes the default. A lone E9 at the
    // end is not valid UTF-8, so that file falls back to the ANSI code page, and so does an empty
    // one even though the default is 65001. Those two rows ask the platform for the expected value
    // because it depends on the environment.
    const Case cases[] = {
        {"AsciiAsUtf8", "plain text\r\n", 65001, 65001, TBomType::bomUnknown},
        {"AsciiAsAnsi", "plain text\r\n", 1252, 1252, TBomType::bomUnknown},
        {"Utf16WithBom", "\xFF\xFE\x41\x00"s, 65001, 1200, TBomType::bomUTF16LE},
        {"Utf8WithBom", "\xEF\xBB\xBFx", 1252, 65001, TBomType::bomUTF8},
        {"Latin", "caf\xE9", 65001, platform::AnsiCodePage(), TBomType::bomUnknown},
        {"Empty", "", 65001, platform::AnsiCodePage(), TBomType::bomUnknown},
    };
    TTempFolder folder;
    for (const Case& c : cases) {
        const String path = PathToText(folder.Write(c.what, c.bytes));
        TFileInfoReader reader(c.defaultCodePage);
        TFileInfo info;
        ASSERT_TRUE(reader.ReadFileInfo(path, info)) << c.what;
        EXPECT_EQ(info.FullPath, path);
        EXPECT_EQ(info.Size, static_cast<std::int64_t>(c.bytes.size())) << c.what;
        EXPECT_EQ(info.CodePage, c.codePage) << c.what;
        EXPECT_EQ(info.BomType, c.bom) << c.what;
        EXPECT_EQ(info.NewCodePage, c.codePage) << c.what;
        EXPECT_EQ(info.NewBOM, c.bom) << c.what;
        EXPECT_GT(info.LastModified.time_since_epoch().count(), 0);
        EXPECT_TRUE(reader.Exceptions().empty());
    }
}

TEST(FileInfoReader, ReadsAgainThroughTheEntrysOwnPath) {
    TTempFolder folder;
    const String path = PathToText(folder.Write("a rather long file name.txt", "\xFF\xFE\x41\x00"s));
    TFileInfoReader reader(65001);
    TFileInfo info;
    info.FullPath = path;
    // Source and target overlap here: a reader that cleared or reassigned FullPath before it was
    // done with its argument would go on reading from a changed or freed buffer.
    ASSERT_TRUE(reader.ReadFileInfo(info.FullPath, info)); // the path is a view of the entry
    EXPECT_EQ(info.FullPath, path);
    EXPECT_EQ(info.CodePage, 1200u);
    EXPECT_EQ(info.Size, 4);
    EXPECT_TRUE(reader.Exceptions().empty());
}

TEST(FileInfoReader, ProblemsAreCollectedWithTheirMessage) {
    TTempFolder folder;
    const String file = PathToText(folder.Write("file.txt", "x"));
    const String folderText = PathToText(folder.Path());
    struct Case {
        String path;
        StringView message;
    };
    // A missing last component is a file error, while a missing or non-folder parent is a folder
    // error. The name of 300 characters exceeds the usual limit of 255 bytes, and D800 is a lone
    // surrogate with no valid UTF-8 form. The NUL is added as a counted string because a plain
    // literal would end at it.
    const Case cases[] = {
        {folderText + u"/missing.txt", read_errors::kFileNotFound},
        {folderText + u"/no/such/file.txt", read_errors::kFolderNotFound},
        {file + u"/below-a-file", read_errors::kFolderNotFound},
        {folderText + u"/" + String(300, u'n'), read_errors::kPathTooLong},
        {folderText + u"/a" + String(1, u'\0') + u"b", read_errors::kInvalidCharacters},
        {folderText + u"/" + String(1, char16_t(0xD800)), read_errors::kInvalidCharacters},
        {u"", read_errors::kUnsupportedFormat},
    };
    TFileInfoReader reader;
    for (const Case& c : cases) {
        TFileInfo info;
        // An arbitrary marker: if a failed read reset or half filled the entry, the 77 would be
        // lost.
        info.Size = 77;
        EXPECT_FALSE(reader.ReadFileInfo(c.path, info));
        EXPECT_EQ(info.FullPath, c.path); // what was read before the problem stays
        EXPECT_EQ(info.Size, 77);
    }
    // Taking the problems hands them over in the order of the reads and leaves the reader's list
    // empty, so the next batch starts fresh.
    const std::vector<TExceptionInfo> problems = reader.TakeExceptions();
    ASSERT_EQ(problems.size(), std::size(cases));
    for (std::size_t i = 0; i < problems.size(); ++i) {
        EXPECT_EQ(problems[i].Name, cases[i].path);
        EXPECT_EQ(problems[i].ExceptionMsg, cases[i].message) << i;
    }
    EXPECT_TRUE(reader.Exceptions().empty());
}

TEST(FileInfo, RereadsTheLastWriteTimeAndIgnoresErrors) {
    TTempFolder folder;
    const auto path = folder.Write("file.txt", "x");
    TFileInfo info;
    TFileInfoReader reader;
    ASSERT_TRUE(reader.ReadBasicFileInfo(PathToText(path), info));
    // The first element is the access time and the second the modification time. A fixed moment in
    // the past cannot be mistaken for the time at which the file was written.
    const timespec times[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    info.RereadLastModifiedDate();
    EXPECT_EQ(info.LastModified, std::chrono::system_clock::from_time_t(1'000'000'000));
    // With the file gone the time cannot be read, and the entry must keep the last known value
    // instead of falling back to zero.
    std::filesystem::remove(path);
    info.RereadLastModifiedDate();
    EXPECT_EQ(info.LastModified, std::chrono::system_clock::from_time_t(1'000'000'000));
}

} // namespace
} // namespace morvane::app::sources
