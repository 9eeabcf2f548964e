/*
 * Checks how files and folders picked by the user reach the source list. BookChosenItems and
 * TFolderSelection::Accept both hand paths to the planner and remember folders in the settings,
 * from which the start folder functions later choose where a dialog opens. Booking only queues the
 * paths: RunJobs must then drive the scheduler until the planner has walked the folders, after
 * which ListedPaths shows what was found. TFolderSelection also keeps its own list of folders,
 * which can be saved to a file and loaded again.
 */
#include "app/forms/AddSourcesForm.h"

#include "rtl/strings/PathText.h"
#include "support/DataModuleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace morvane::app::forms {
namespace {

namespace fs = std::filesystem;
using rtl::strings::PathToText;
using testing::TDataModuleRun;
using testing::TTempFolder;

String Text(const fs::path& APath) {
    return PathToText(APath);
}

/// Runs the scheduler until the walk and every job have ended.
bool RunJobs(TDataModuleRun& ARun) {
    // The tests that look at the planner's booked items do so before calling this, since the run
    // consumes them.
    ARun.Data.Handler.StartTimer();
    sources::TPlanner& planner = ARun.Data.SourceList().Planner();
    // The extra condition covers the planner's folder walk, so that the loop does not count as
    // idle while folders are still being read.
    return testing::RunUntilIdle(ARun.Loop, ARun.Data.States, ARun.Data.Handler,
                                 [&planner] { return !planner.IsWalking(); });
}

/// The full paths of the entries of the source list, sorted.
std::vector<String> ListedPaths(data::TDataModule& AData) {
    // Folder contents arrive in no dependable order, so the paths are sorted by code unit.
    // Expected lists must be written that way too: "Bin/sub/inner.txt" comes before "keep.txt",
    // because capital letters sort before small ones.
    std::vector<String> paths;
    for (const sources::TSourceInfo* entry : AData.Sources().SourceList())
        paths.push_back(entry->FileInfo.FullPath);
    std::sort(paths.begin(), paths.end());
    return paths;
}

TEST(BookChosenItems, BooksFoldersBeforeFilesAndRemembersTheirCommonFolder) {
    TTempFolder tree;
    fs::create_directories(tree / "docs/sub");
    tree.Write("docs/a.txt", "a");
    tree.Write("docs/sub/b.txt", "b");
    tree.Write("c.txt", "c");
    TDataModuleRun run(tree);
    run.Data.LoadSettings();

    // The file is named first on purpose; only then does the folder at the front of the booked
    // items show that they were reordered.
    const std::vector<String> items{Text(tree / "c.txt"), Text(tree / "docs")};
    EXPECT_EQ(BookChosenItems(items, run.Data.Settings, run.Data.SourceList().Planner()), 2u);
    // A booked folder ends in a slash and a booked file does not.
    EXPECT_EQ(run.Data.SourceList().Planner().NewItems(),
              (std::vector<String>{Text(tree / "docs") + u"/", Text(tree / "c.txt")}));
    // The folder shared by c.txt and docs is the root of the tree. As the common folder of several
    // items it is stored with a trailing slash.
    EXPECT_EQ(run.Data.Settings.LastPath, Text(tree.Path()) + u"/");
    ASSERT_TRUE(RunJobs(run));
    EXPECT_EQ(ListedPaths(run.Data),
              (std::vector<String>{Text(tree / "c.txt"), Text(tree / "docs/a.txt"),
                                   Text(tree / "docs/sub/b.txt")}));
}

TEST(BookChosenItems, OneFileRemembersItsFolderAndNoItemsChangeNothing) {
    TTempFolder tree;
    tree.Write("one.txt", "1");
    TDataModuleRun run(tree);
    // A made-up path that no booking could produce, so a write to LastPath by the empty call would
    // be noticed.
    run.Data.Settings.LastPath = u"/kept";
    EXPECT_EQ(BookChosenItems({}, run.Data.Settings, run.Data.SourceList().Planner()), 0u);
    EXPECT_EQ(run.Data.Settings.LastPath, u"/kept");
    EXPECT_TRUE(run.Data.SourceList().Planner().NewItems().empty());

    const std::vector<String> one{Text(tree / "one.txt")};
    BookChosenItems(one, run.Data.Settings, run.Data.SourceList().Planner());
    // For a single file the remembered folder has no trailing slash, unlike the common folder of
    // several items.
    EXPECT_EQ(run.Data.Settings.LastPath, Text(tree.Path()));
    EXPECT_EQ(run.Data.SourceList().Planner().NewItems(), one);
}

TEST(ChooseFilesStartFolder, OnlyAnExistingLastFolder) {
    TTempFolder tree;
    TDataModuleRun run(tree);
    run.Data.Settings.LastPath = Text(tree.Path());
    EXPECT_EQ(ChooseFilesStartFolder(run.Data.Settings), Text(tree.Path()));
    run.Data.Settings.LastPath = Text(tree / "gone");
    EXPECT_EQ(ChooseFilesStartFolder(run.Data.Settings), u"");
    // LastPath still names the missing folder here, so the answer can only come from
    // LastFolderSelPath. The next step swaps the two: the selection folder is gone and LastPath
    // exists.
    run.Data.Settings.LastFolderSelPath = Text(tree.Path());
    EXPECT_EQ(FolderSelectionStartFolder(run.Data.Settings), Text(tree.Path()));
    run.Data.Settings.LastFolderSelPath = Text(tree / "gone");
    run.Data.Settings.LastPath = Text(tree.Path());
    EXPECT_EQ(FolderSelectionStartFolder(run.Data.Settings), Text(tree.Path()))
        << "the last path when the last selection folder is gone";
}

TEST(FolderListFiles, FilterAndExtension) {
    // Only the part before the bar is shown; the pattern after it is dropped.
    EXPECT_EQ(DialogFilterText(u"Folder Selection List (*.fsl)|*.fsl"),
              u"Folder Selection List (*.fsl)");
    struct TCase {
        const char* Given;
        const char* Expected;
    };
    // Only the last extension counts, and its letter case does not matter. "/a/list.fsl.txt" ends
    // in .txt and so gets .fsl added, and "/a/fsl" is a bare name without an extension.
    for (const TCase& c :
         {TCase{"/a/list", "/a/list.fsl"}, TCase{"/a/list.fsl", "/a/list.fsl"},
          TCase{"/a/LIST.FSL", "/a/LIST.FSL"}, TCase{"/a/list.fsl.txt", "/a/list.fsl.txt.fsl"},
          TCase{"/a/fsl", "/a/fsl.fsl"}})
        EXPECT_EQ(WithFolderListExtension(c.Given), fs::path(c.Expected)) << c.Given;
}

TEST(FolderSelection, KeepsEachFolderOnceWithoutTrailingSeparator) {
    TFolderSelection selection;
    EXPECT_TRUE(selection.Add(u"/data/a/"));
    EXPECT_FALSE(selection.Add(u"/data/a")) << "the same folder";
    EXPECT_TRUE(selection.Add(u"/data/A")) << "letter cases tell folders apart here";
    // The root is the exception to cutting the trailing separator, as nothing would be left of it.
    // An empty path is refused on the next line.
    EXPECT_TRUE(selection.Add(u"/"));
    EXPECT_FALSE(selection.Add(u""));
    EXPECT_EQ(selection.Folders(), (std::vector<String>{u"/data/a", u"/data/A", u"/"}));

    // The rows are positions in the list before the removal, in any order. Of "/data/a", "/data/A"
    // and "/", rows 2 and 0 go, and row 7 lies outside the list and is ignored.
    const std::vector<std::size_t> rows{2, 0, 7};
    selection.Remove(rows);
    EXPECT_EQ(selection.Folders(), (std::vector<String>{u"/data/A"}));
}

TEST(FolderSelection, EnablingFollowsTheList) {
    TFolderSelection selection;
    EXPECT_FALSE(selection.CanAccept());
    EXPECT_FALSE(selection.CanSave());
    // CanRemove is static and takes the number of selected rows, so it depends on the selection in
    // the view and not on the folders held here.
    EXPECT_FALSE(TFolderSelection::CanRemove(0));
    EXPECT_TRUE(TFolderSelection::CanRemove(2));
    selection.Add(u"/x");
    EXPECT_TRUE(selection.CanAccept());
    EXPECT_TRUE(selection.CanSave());
}

TEST(FolderSelection, ListSavedAndLoadedGivesTheSameFolders) {
    TTempFolder folder;
    TFolderSelection saved;
    saved.Add(u"/srv/data/Übersicht");
    // This folder name contains an asterisk itself, so loading may take off only the one at the
    // end of the line and must not cut at the first.
    saved.Add(u"/srv/data/with * star");
    const fs::path file = folder / "folders.fsl";
    ASSERT_TRUE(saved.SaveList(file));
    // The file starts with a UTF-8 byte order mark, and each folder stands on its own line,
    // followed by an asterisk and CR LF. The literal is split after \x9C because a hex escape
    // takes in all hex digits that follow, and the "be" of "bersicht" would be read as part of it.
    EXPECT_EQ(TTempFolder::Read(file), "\xEF\xBB\xBF/srv/data/\xC3\x9C"
                                       "bersicht*\r\n/srv/data/with * star*\r\n");

    TFolderSelection loaded;
    loaded.Add(u"/srv/data/with * star"); // already there: not twice
    ASSERT_TRUE(loaded.LoadList(file));
    // The folder that was already there keeps its place at the front, and only the new one is
    // appended.
    EXPECT_EQ(loaded.Folders(),
              (std::vector<String>{u"/srv/data/with * star", u"/srv/data/Übersicht"}));

    EXPECT_FALSE(loaded.LoadList(folder / "missing.fsl"));
    EXPECT_EQ(loaded.Folders().size(), 2u) << "a list that cannot be read adds nothing";
    // Saving a list does not create missing folders; it returns false.
    EXPECT_FALSE(saved.SaveList(folder / "no/such/folder/x.fsl"));
}

TEST(FolderSelection, AcceptStoresTheSwitchAndBooksTheFolders) {
    TTempFolder tree;
    fs::create_directories(tree / "top/deep");
    tree.Write("top/a.txt", "a");
    tree.Write("top/deep/b.txt", "b");
    for (const bool subFolders : {false, true}) {
        // Each pass gets its own data module, so the settings and source entries of the first pass
        // cannot leak into the second.
        TDataModuleRun run(tree);
        run.Data.LoadSettings();
        // The constructor gets the opposite value, so the result depends on SetIncludeSubFolders
        // really replacing it.
        TFolderSelection selection(!subFolders);
        selection.SetIncludeSubFolders(subFolders);
        selection.Add(Text(tree / "top"));
        EXPECT_EQ(selection.Accept(run.Data.Settings, run.Data.SourceList().Planner(),
                                   Text(tree / "top/deep")),
                  1u);
        EXPECT_EQ(run.Data.Settings.IncludeSubFolders, subFolders);
        // The two remembered paths differ: LastFolderSelPath takes the folder passed to Accept as
        // its last argument, while LastPath comes from the folder that was booked.
        EXPECT_EQ(run.Data.Settings.LastFolderSelPath, Text(tree / "top/deep"));
        EXPECT_EQ(run.Data.Settings.LastPath, Text(tree / "top"));
        ASSERT_TRUE(RunJobs(run));
        std::vector<String> expected{Text(tree / "top/a.txt")};
        // The deep file is expected only in the pass with subfolders. It sorts after "top/a.txt",
        // so appending keeps the expected list in order.
        if (subFolders)
            expected.push_back(Text(tree / "top/deep/b.txt"));
        EXPECT_EQ(ListedPaths(run.Data), expected) << "subfolders " << subFolders;
    }
}

TEST(FolderSelection, ExclusionMasksOfTheOptionsApplyToTheWalk) {
    TTempFolder tree;
    TTempFolder::WriteFile(tree / "p/keep.txt", "k");
    TTempFolder::WriteFile(tree / "p/old.bak", "o");
    TTempFolder::WriteFile(tree / "p/Bin/tool.txt", "t");
    TTempFolder::WriteFile(tree / "p/Bin/sub/inner.txt", "i");
    TDataModuleRun run(tree);
    run.Data.LoadSettings();
    auto& options = run.Data.Options;
    // Folder and file exclusions are switched on separately; a mask text alone does not say that
    // it applies.
    options.ActiveExclusions = {sources::TExclusion::xclFolders, sources::TExclusion::xclFiles};
    options.ExcludedFiles = sources::EncodeMaskText(u"*.bak");
    options.ExcludedFolders = sources::EncodeMaskText(u"Bin");
    // Called after the switches and mask texts are set and before the walk is booked, so that the
    // walk filters by the new values.
    options.UpdateExclusionFilter();

    TFolderSelection selection(true);
    selection.Add(Text(tree / "p"));
    selection.Accept(run.Data.Settings, run.Data.SourceList().Planner(), {});
    ASSERT_TRUE(RunJobs(run));
    EXPECT_EQ(ListedPaths(run.Data),
              (std::vector<String>{Text(tree / "p/Bin/sub/inner.txt"), Text(tree / "p/keep.txt")}))
        << "*.bak and the files directly in Bin stay out, Bin's subfolders do not";
}

} // namespace
} // namespace morvane::app::forms
