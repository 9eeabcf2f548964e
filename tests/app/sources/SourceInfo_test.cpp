/*
 * Checks the texts that TSourceInfo::GetData gives for the properties of an entry, and how
 * GetChangedCount counts a list. Entries are either read from real files in a temporary folder
 * through ReadEntry, or filled by hand where no file is needed. Names of encodings also depend on
 * the language of the shared translation table, so the test that switches it holds a
 * TLanguageGuard.
 */
#include "app/sources/SourceInfo.h"

#include "app/shared/Translation.h"
#include "platform/FileIO.h"
#include "rtl/strings/EncodingTypes.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/Unicode.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>

namespace morvane::app::sources {
namespace {

using morvane::testing::TTempFolder;
using rtl::strings::PathToText;
using rtl::strings::ToUtf8;
using enum TFileProperty;

/// Restores the language of the application's translation table.
class TLanguageGuard {
public:
    // Has to be created before the first SetLanguage, since the language found here is the one the
    // destructor puts back, also when a failed assertion leaves the test early.
    TLanguageGuard() : FOld(settings::Translation().GetLanguage()) {}
    ~TLanguageGuard() { settings::Translation().SetLanguage(FOld); }

private:
    rtl::TLanguageType FOld;
};

/// An entry for a real file, read as the source list reads it.
TSourceInfo ReadEntry(const std::filesystem::path& APath) {
    TSourceInfo entry;
    TFileInfoReader reader(65001);
    // EXPECT and not ASSERT: a fatal assertion needs a function that returns void. After a failure
    // the caller still gets the entry as far as it was filled.
    EXPECT_TRUE(reader.ReadFileInfo(PathToText(APath), entry.FileInfo));
    return entry;
}

TEST(SourceInfo, PropertiesOfARealFile) {
    TTempFolder folder;
    std::filesystem::create_directories(folder / "sub dir");
    // The literal is split because 'e' is a hex digit and would be drawn into the escape \x9F. The
    // content has 11 bytes: 3 for the byte order mark, 2 for "Gr", 2 each for the two umlaut
    // letters, 2 for "e" and the line end.
    const auto path = folder.Write("sub dir/Bericht.2024.txt", "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F"
                                                               "e\n");
    // A known modification time, so that the date text is checked exactly.
    const std::time_t stamp = 1609459199; // 2020-12-31 23:59:59 UTC
    // The first element is the access time, the second the modification time. The latter gets an
    // extra half second to show that the date text drops fractions.
    struct timespec times[2] = {{stamp, 0}, {stamp, 500000000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

    const TSourceInfo entry = ReadEntry(path);
    const String folderText = PathToText(folder / "sub dir") + u"/";
    // The extension keeps its dot and starts at the last one, the path ends with a slash, and the
    // size counts the byte order mark. The comparison figures of an entry not yet compared are
    // "0", not empty.
    const std::pair<TFileProperty, String> cases[] = {
        {sokName, u"Bericht.2024.txt"},
        {sokNameWithoutExt, u"Bericht.2024"},
        {sokPath, folderText},
        {sokFullPath, folderText + u"Bericht.2024.txt"},
        {sokExtension, u".txt"},
        {sokSize, u"11"},
        {sokData1, u"0"},
        {sokData2, u"0"},
        {sokData3, u"0"},
        {sokAccessDate, u""},
        {sokCurrentName, u""},
        {sokNone, u""},
    };
    for (const auto& [property, expected] : cases)
        EXPECT_EQ(entry.GetData(property), expected) << rtl::EnumToName(property);

    // The text is parsed back into a time, which keeps the check independent of how the date is
    // written.
    const auto modified = rtl::files::FileDateFromText(entry.GetData(sokModificationDate));
    ASSERT_TRUE(modified.has_value()) << ToUtf8(entry.GetData(sokModificationDate));
    EXPECT_EQ(*modified, std::chrono::system_clock::from_time_t(stamp)) << "whole seconds";
    const auto created = rtl::files::FileDateFromText(entry.GetData(sokCreationDate));
    ASSERT_TRUE(created.has_value());
    // The system sets the creation time, so no fixed value can be expected. Both sides are cut to
    // whole seconds because the text holds no fractions.
    EXPECT_EQ(std::chrono::floor<std::chrono::seconds>(*created),
              std::chrono::floor<std::chrono::seconds>(entry.FileInfo.Created));
}

TEST(SourceInfo, EncodingNamesFollowTheLanguage) {
    TLanguageGuard guard;
    TTempFolder folder;
    const TSourceInfo utf8 = ReadEntry(folder.Write("bom.txt", "\xEF\xBB\xBFx"));
    // A lone E4 byte opens a three-byte sequence in UTF-8 and is invalid without the rest, so the
    // file is expected to be read as code page 1252.
    const TSourceInfo ansi = ReadEntry(folder.Write("ansi.txt", "\xE4"));
    const auto& catalogue = rtl::strings::EncodingInfoHelper();
    for (const auto language : {rtl::TLanguageType::lngDe, rtl::TLanguageType::lngEn}) {
        // Both entries were read before the switch: the name has to be looked up when GetData is
        // called, not stored at reading.
        settings::Translation().SetLanguage(language);
        EXPECT_EQ(utf8.GetData(sokTextEncoding), catalogue.GetDisplayName(65001, language));
        EXPECT_EQ(ansi.GetData(sokTextEncoding), catalogue.GetDisplayName(1252, language));
    }
    TSourceInfo changed = ReadEntry(folder / "ansi.txt");
    // Sets only the code page to convert to, here UTF-16 little endian. The encoding found in the
    // file has to keep its own name.
    changed.FileInfo.NewCodePage = 1200;
    EXPECT_EQ(changed.GetData(sokNewTextEncoding),
              catalogue.GetDisplayName(1200, settings::Translation().GetLanguage()));
    EXPECT_NE(changed.GetData(sokNewTextEncoding), changed.GetData(sokTextEncoding));
}

TEST(SourceInfo, NamesWithoutAnExtension) {
    // Only the last dot separates an extension, and a dot at the start of the name does not count
    // as one. A dot at the end is removed although nothing follows it.
    const std::pair<String, String> cases[] = {{u"/p/.bashrc", u".bashrc"},
                                               {u"/p/archive.tar.gz", u"archive.tar"},
                                               {u"/p/Makefile", u"Makefile"},
                                               {u"/p/dot.", u"dot"}};
    for (const auto& [path, name] : cases) {
        TSourceInfo entry;
        entry.FileInfo.FullPath = path;
        EXPECT_EQ(entry.GetData(sokNameWithoutExt), name) << ToUtf8(path);
    }
}

TEST(SourceInfo, ComparisonFiguresOnlyForCheckedEntries) {
    TSourceInfo entry;
    // Figures are new minus original: 7 - 10 gives -3 lines and 130 - 100 gives 30 characters.
    // sokData1 shows the Changed flag as -1.
    entry.DiffInfo.OriginalLinesCount = 10;
    entry.DiffInfo.NewLinesCount = 7;
    entry.DiffInfo.OriginalCharsCount = 100;
    entry.DiffInfo.NewCharsCount = 130;
    entry.Changed = true;
    EXPECT_EQ(entry.GetData(sokData1), u"-1");
    EXPECT_EQ(entry.GetData(sokData2), u"-3");
    EXPECT_EQ(entry.GetData(sokData3), u"30");
    // Unchecking sets the two differences to 0 but leaves the Changed flag visible.
    entry.Checked = false;
    EXPECT_EQ(entry.GetData(sokData2), u"0");
    EXPECT_EQ(entry.GetData(sokData3), u"0");
    EXPECT_EQ(entry.GetData(sokData1), u"-1");

    TSourceInfo unchanged;
    // The same entry stands in the list twice and counts twice: positions are counted, not
    // distinct entries. It counts although it is unchecked by now.
    const TSourceInfoList list{&entry, &unchanged, &entry};
    EXPECT_EQ(GetChangedCount(list), 2u);
}

} // namespace
} // namespace morvane::app::sources
