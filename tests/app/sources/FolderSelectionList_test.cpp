/*
 * Pins down the exact bytes of a written folder selection list and the looser inputs the reader
 * accepts, by comparing files in a temporary folder with literal bytes and expected strings.
 */
#include "app/sources/FolderSelectionList.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace morvane::app::sources {
namespace {

using morvane::testing::TTempFolder;

TEST(FolderSelectionList, WritesOneFolderAndAStarPerLineAndReadsThemBack) {
    TTempFolder folder;
    const std::vector<String> folders{u"/data/Berichte", u"/srv/日本語 ordner", u"/a*b"};
    ASSERT_TRUE(WriteFolderSelectionList(folder / "list.fsl", folders));
    EXPECT_EQ(TTempFolder::Read(folder / "list.fsl"),
              "\xEF\xBB\xBF/data/Berichte*\r\n/srv/\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E ordner*\r\n"
              "/a*b*\r\n");
    std::vector<String> read;
    ASSERT_TRUE(ReadFolderSelectionList(folder / "list.fsl", read));
    EXPECT_EQ(read, folders) << "a star in a folder name survives the round trip";
}

TEST(FolderSelectionList, ReadsListsOfOtherOrigins) {
    TTempFolder folder;
    struct Case {
        const char* What;
        std::string Bytes;
        std::vector<String> Expected;
    };
    // A hex escape swallows every hex digit after it, so the literals are split before "de". The
    // UTF-16 bytes contain zeros and need the explicit length: 2 for the BOM plus 5 characters of
    // 2 bytes make 12.
    const Case cases[] = {
        {"ANSI, LF, no stars",
         "/m\xFC"
         "de\n\n/x\n",
         {u"/müde", u"/x"}},
        {"UTF-8 without BOM",
         "/m\xC3\xBC"
         "de*\r\n",
         {u"/müde"}},
        {"UTF-16 with BOM", std::string("\xFF\xFE/\0a\0*\0\r\0\n\0", 12), {u"/a"}},
        {"a star that does not end the line", "/x*y\r\n", {u"/xy"}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        // The old entry shows that reading replaces the list instead of appending to it.
        std::vector<String> read{u"old"};
        ASSERT_TRUE(ReadFolderSelectionList(folder.Write("l.fsl", c.Bytes), read)) << c.What;
        EXPECT_EQ(read, c.Expected) << c.What;
    }
    std::vector<String> read{u"old"};
    // A failed read reports false and still empties the list.
    EXPECT_FALSE(ReadFolderSelectionList(folder / "missing.fsl", read));
    EXPECT_TRUE(read.empty());
}

} // namespace
} // namespace morvane::app::sources
