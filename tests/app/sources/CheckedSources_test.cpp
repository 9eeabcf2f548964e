/*
 * Tests the view of the source list that a file check works with: it hands out copies of the
 * entries, takes the facts back by path, and passes removals and selection on to their owners. The
 * fixture wires it to a real source root, planner and action states over a temporary folder, so
 * each test changes one side and reads the result on the other. Members are built in declaration
 * order and take references to earlier ones, so their order must stay.
 */
#include "app/sources/CheckedSources.h"

#include "app/jobs/ManualMainLoop.h"
#include "rtl/strings/PathText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace morvane::app::sources {
namespace {

using morvane::testing::TTempFolder;
using rtl::strings::PathToText;
using namespace std::string_literals;

class CheckedSources : public ::testing::Test {
protected:
    String File(std::string_view AName, std::string_view AContent) {
        return PathToText(FFolder.Write(AName, AContent));
    }

    TTempFolder FFolder;
    jobs::TManualMainLoop FLoop;
    jobs::TShutdownFlag FShutdown;
    jobs::TActionStates FStates{jobs::ClockOf(FLoop)};
    jobs::TMessenger FMessenger{FLoop, FShutdown};
    TFileInfoReader FReader{65001};
    TExclusionFilter FExclusions;
    rtl::files::TProfileFilter FFilter;
    TSourceInfoRoot FRoot{FReader, FExclusions, FFilter};
    TSortingSettings FSorting;
    TSources FSources{FRoot, FSorting};
    TPlanner FPlanner{FStates, FMessenger, FSources, {}};
    TCheckedSources FChecked{FSources, FPlanner};
};

TEST_F(CheckedSources, FilesToCheckAreCopiesOfTheEntriesThatPassInPathOrder) {
    const String b = File("b.txt", "bee");
    const String a = File("a.txt", "a");
    const String log = File("c.log", "log");
    for (const String& path : {b, a, log})
        ASSERT_TRUE(FRoot.AddFile(path));
    // The extension is compared without its dot, so c.log drops out. b.txt was added before a.txt
    // yet comes second, which shows that the result is sorted by path.
    rtl::files::TFilterItem item;
    item.FileProperty = rtl::files::TFileProperty::sokExtension;
    item.CompareType = rtl::files::TCompareType::cmpIsEqualToStr;
    item.Text = u"txt";
    FFilter.push_back(item);
    FFilter.Enabled = true;

    std::vector<TFileInfo> files = FChecked.GetFilesToCheck();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].FullPath, a);
    EXPECT_EQ(files[1].FullPath, b);
    files[1].Size = 99;
    EXPECT_EQ(FRoot.Find(b)->FileInfo.Size, 3) << "a copy, not the entry";
}

TEST_F(CheckedSources, CheckedFactsReachTheEntriesOfTheirPathsOnly) {
    const String path = File("a.txt", "ascii");
    ASSERT_TRUE(FRoot.AddFile(path));
    // The s suffix keeps the trailing NUL, giving four bytes: a UTF-16LE byte order mark and one
    // letter. The entry still holds the facts of the five ASCII bytes.
    FFolder.Write("a.txt", "\xFF\xFE\x41\x00"s); // changed since it was added
    std::vector<TFileInfo> files = FChecked.GetFilesToCheck();
    ASSERT_EQ(files.size(), 1u);
    ASSERT_TRUE(FReader.ReadFileInfo(files[0].FullPath, files[0]));
    TFileInfo gone;
    gone.FullPath = PathToText(FFolder / "gone.txt");
    files.push_back(gone);

    FChecked.ApplyCheckedFacts(files);
    const TSourceInfo* entry = FRoot.Find(path);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->FileInfo.CodePage, 1200u);
    EXPECT_EQ(entry->FileInfo.NewBOM, TBomType::bomUTF16LE);
    EXPECT_EQ(FRoot.FileCount(), 1u) << "no entry for a path that is not stored";
}

TEST_F(CheckedSources, RemovalsGoToThePlannerAndTheSelectionIsTheLists) {
    // Both calls append to the planner's one removal list, but AddItemToDel leaves the DelItems
    // job unplanned, while BookRemoveItems also marks it as needing an update.
    FChecked.AddItemToDel(u"/x");
    EXPECT_EQ(FPlanner.ItemsToDel(), std::vector<String>{u"/x"});
    EXPECT_FALSE(FStates.FDelItems.GetNeedsUpdate()) << "the check's removals plan no job";

    FChecked.BookRemoveItems({u"/y"});
    EXPECT_EQ(FPlanner.ItemsToDel(), (std::vector<String>{u"/x", u"/y"}));
    EXPECT_TRUE(FStates.FDelItems.GetNeedsUpdate());

    FSources.SelPath = u"/x";
    EXPECT_EQ(FChecked.GetSelPath(), u"/x");
    FChecked.ClearSelection();
    EXPECT_TRUE(FSources.SelPath.empty());
}

} // namespace
} // namespace morvane::app::sources
