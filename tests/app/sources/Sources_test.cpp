/*
 * Checks how TSourceInfoRoot stores files and how TSources presents them. AddFile turns a path
 * into its full form, refuses excluded or missing files and keeps one entry per file on disk, with
 * further names of that file as aliases. FillList then splits the stored entries into a source
 * list and a filtered list, using the exclusions, the presence on disk and the profile filter as
 * they stand at that moment. TSources does this through UpdateList, sorts the source list and
 * answers questions by index, path and selection. The fixtures work on real files in a temporary
 * folder, since hard links, symbolic links and renames are part of what is checked.
 */
#include "app/sources/Sources.h"

#include "rtl/strings/PathText.h"
#include "rtl/strings/Unicode.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

namespace morvane::app::sources {
namespace {

using morvane::testing::TTempFolder;
using rtl::files::TCompareType;
using rtl::files::TFilterItem;
using rtl::strings::PathToText;
using rtl::strings::ToUtf8;

/// A store with its exclusions and filter, over a temporary folder.
class SourceStore : public ::testing::Test {
protected:
    // The reader, the exclusions and the filter have to be declared before FRoot, because members
    // are initialized in this order and FRoot is built from them. Tests change the exclusions and
    // the filter later and expect FRoot to follow.
    TFileInfoReader FReader{65001};
    TExclusionFilter FExclusions;
    rtl::files::TProfileFilter FFilter;
    TSourceInfoRoot FRoot{FReader, FExclusions, FFilter};
    TTempFolder FFolder;

    // Creates missing parent folders, writes the file and returns its full path, ready for
    // AddFile. An existing file gets the new content.
    String File(std::string_view AName, std::string_view AContent = "x") {
        std::filesystem::create_directories((FFolder / AName).parent_path());
        return PathToText(FFolder.Write(AName, AContent));
    }
    // Builds the path without touching the disk, so it also serves for names that do not exist.
    String PathOf(std::string_view AName) const { return PathToText(FFolder / AName); }
    // Takes effect on files stored earlier too, at the next FillList or when they are added again.
    void ExcludeFiles(StringView AMasks) {
        FExclusions.UpdateFiles({TExclusion::xclFiles}, EncodeMaskText(AMasks));
    }
    void ExcludeFolders(StringView AMasks) {
        FExclusions.UpdateFolders({TExclusion::xclFolders}, EncodeMaskText(AMasks));
    }
};

// Reads through every pointer, so a null entry left in a list would crash here.
std::vector<String> Paths(const TSourceInfoList& AList) {
    std::vector<String> paths;
    for (const TSourceInfo* entry : AList)
        paths.push_back(entry->FileInfo.FullPath);
    return paths;
}

TEST_F(SourceStore, AddingAFileTwiceKeepsOneEntryReadAfresh) {
    const String path = File("a.txt", "12345");
    EXPECT_TRUE(FRoot.AddFile(path));
    // The size falls from 5 to 1 between the two calls, so an entry that kept its first reading
    // would be noticed.
    FFolder.Write("a.txt", "1");
    EXPECT_TRUE(FRoot.AddFile(path));
    EXPECT_EQ(FRoot.FileCount(), 1u);
    ASSERT_NE(FRoot.Find(path), nullptr);
    EXPECT_EQ(FRoot.Find(path)->FileInfo.Size, 1) << "the entry is read again";
}

/// m.txt with a hard link h.txt and two symbolic links to it, a.txt (a
/// link that sorts first) and z.txt.
class FileWithAliases : public SourceStore {
protected:
    void SetUp() override {
        FFile = File("m.txt", "one\n");
        // A hard link is an equal name of the same file: nothing on disk marks m.txt as the
        // original, so between these two only the order of names can decide.
        std::filesystem::create_hard_link(FFolder / "m.txt", FFolder / "h.txt");
        // The relative target is resolved from the folder of the link, whereas z.txt gets a full
        // path. Both forms have to lead to the same file.
        std::filesystem::create_symlink("m.txt", FFolder / "a.txt");
        std::filesystem::create_symlink(FFolder / "m.txt", FFolder / "z.txt");
    }
    // Listed in ascending order, the order in which Aliases is expected too.
    std::vector<String> AllNames() const {
        return {PathOf("a.txt"), PathOf("h.txt"), FFile, PathOf("z.txt")};
    }
    String FFile;
};

TEST_F(FileWithAliases, OneEntryUnderTheFirstNameThatIsNoLinkWhateverTheOrder) {
    std::vector<String> names = AllNames();
    // next_permutation ends at the last order in sequence, so it has to start from the sorted one
    // to go through all 24 orders of the four names.
    std::sort(names.begin(), names.end());
    do {
        FRoot.Clear();
        for (const String& name : names)
            EXPECT_TRUE(FRoot.AddFile(name));
        EXPECT_EQ(FRoot.FileCount(), 1u);
        const TSourceInfo* entry = FRoot.Find(FFile);
        ASSERT_NE(entry, nullptr);
        // a.txt sorts first but is a symbolic link. Of the two names that are not links, h.txt
        // comes before m.txt.
        EXPECT_EQ(entry->FileInfo.FullPath, PathOf("h.txt"));
        EXPECT_EQ(entry->Aliases, (std::vector{PathOf("a.txt"), FFile, PathOf("z.txt")}));
        // Every name, alias or not, has to lead to the very same entry object.
        for (const String& name : names)
            EXPECT_EQ(FRoot.Find(name), entry) << ToUtf8(name);
    } while (std::next_permutation(names.begin(), names.end()));
}

TEST_F(FileWithAliases, LinksAloneAreListedUnderTheFirstLink) {
    // The later link is added first, so the entry has to change its path from z.txt to a.txt with
    // the second call.
    EXPECT_TRUE(FRoot.AddFile(PathOf("z.txt")));
    EXPECT_TRUE(FRoot.AddFile(PathOf("a.txt")));
    ASSERT_NE(FRoot.Find(PathOf("z.txt")), nullptr);
    EXPECT_EQ(FRoot.Find(PathOf("z.txt"))->FileInfo.FullPath, PathOf("a.txt"));
    // A name of its own takes over.
    EXPECT_TRUE(FRoot.AddFile(FFile));
    // m.txt sorts after a.txt and still becomes the path, because a name that is no link goes
    // before any link.
    EXPECT_EQ(FRoot.Find(PathOf("z.txt"))->FileInfo.FullPath, FFile);
    EXPECT_EQ(FRoot.FileCount(), 1u);
}

TEST_F(FileWithAliases, AddingANameAgainKeepsTheOthers) {
    for (const String& name : AllNames())
        FRoot.AddFile(name);
    // Serves as a marker: a new reading sets Checked to true again, so the value tells whether the
    // entry was read afresh.
    FRoot.Find(FFile)->Checked = false;
    // An alias again: nothing is read afresh.
    EXPECT_TRUE(FRoot.AddFile(PathOf("z.txt")));
    EXPECT_FALSE(FRoot.Find(FFile)->Checked);
    // The entry's own path again: read afresh, with every other name kept.
    FFolder.Write("m.txt", "one more\n");
    // The new text was written through m.txt and is seen through h.txt, since both name one file.
    // The size goes from 4 to 9 bytes.
    EXPECT_TRUE(FRoot.AddFile(PathOf("h.txt")));
    const TSourceInfo* entry = FRoot.Find(FFile);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->Checked);
    EXPECT_EQ(entry->FileInfo.Size, 9);
    EXPECT_EQ(entry->FileInfo.FullPath, PathOf("h.txt"));
    EXPECT_EQ(entry->Aliases, (std::vector{PathOf("a.txt"), FFile, PathOf("z.txt")}));
    EXPECT_EQ(FRoot.FileCount(), 1u);
}

TEST_F(FileWithAliases, ANameThatNowNamesAnotherFileLeavesTheEntry) {
    for (const String& name : AllNames())
        FRoot.AddFile(name);
    // h.txt, the entry's path, becomes a file of its own.
    std::filesystem::remove(FFolder / "h.txt");
    // h.txt had to be removed first. Writing to it directly would have changed the file it shared
    // with m.txt instead of making a new one.
    FFolder.Write("h.txt", "other\n");
    EXPECT_TRUE(FRoot.AddFile(PathOf("h.txt")));
    EXPECT_EQ(FRoot.FileCount(), 2u);
    const TSourceInfo* own = FRoot.Find(PathOf("h.txt"));
    const TSourceInfo* entry = FRoot.Find(FFile);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(entry, nullptr);
    EXPECT_NE(own, entry);
    EXPECT_TRUE(own->Aliases.empty());
    // Having lost h.txt, the entry moves to m.txt, its one remaining name that is no link, and
    // m.txt leaves the aliases.
    EXPECT_EQ(entry->FileInfo.FullPath, FFile);
    EXPECT_EQ(entry->Aliases, (std::vector{PathOf("a.txt"), PathOf("z.txt")}));
    // A name that is gone drops out; the entry stays with the rest.
    std::filesystem::remove(FFolder / "a.txt");
    // AddFile reports failure for the missing name and still updates the store: the call itself
    // takes a.txt out of the aliases.
    EXPECT_FALSE(FRoot.AddFile(PathOf("a.txt")));
    EXPECT_EQ(FRoot.Find(FFile)->Aliases, std::vector{PathOf("z.txt")});
}

TEST_F(SourceStore, AnEntryWhoseFileMovedAwayLeavesTheFileToItsNewName) {
    // p.txt is listed, then renamed to q.txt and replaced by a new p.txt
    // (as a safe write of another program does): q.txt is the listed file
    // under another name, but p.txt no longer names it.
    const String p = File("p.txt", "old\n");
    ASSERT_TRUE(FRoot.AddFile(p));
    std::filesystem::rename(FFolder / "p.txt", FFolder / "q.txt");
    File("p.txt", "new text\n");
    // The file behind q.txt is the one p.txt was stored with, as a rename keeps its identity.
    // Matching by that identity alone would make q.txt an alias of the entry for p.txt, so the
    // store also has to check that p.txt still names the file.
    ASSERT_TRUE(FRoot.AddFile(PathOf("q.txt")));
    EXPECT_EQ(FRoot.FileCount(), 2u);
    TSourceInfo* moved = FRoot.Find(PathOf("q.txt"));
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, FRoot.Find(p));
    EXPECT_TRUE(moved->Aliases.empty());

    // Removing p.txt, whose entry still has the old file's numbers, keeps
    // q.txt findable by its file: a hard link to it becomes its alias.
    EXPECT_TRUE(FRoot.Remove(p));
    EXPECT_EQ(FRoot.FileCount(), 1u);
    std::filesystem::create_hard_link(FFolder / "q.txt", FFolder / "r.txt");
    EXPECT_TRUE(FRoot.AddFile(PathOf("r.txt")));
    EXPECT_EQ(FRoot.FileCount(), 1u);
    // The comparison is with the pointer taken before the removal: the entry for q.txt has to
    // survive both calls as the same object.
    EXPECT_EQ(FRoot.Find(PathOf("r.txt")), moved);
    EXPECT_EQ(moved->Aliases, std::vector{PathOf("r.txt")});
}

TEST_F(FileWithAliases, RemovingAnAliasKeepsTheEntryRemovingItsPathTakesAll) {
    for (const String& name : AllNames())
        FRoot.AddFile(name);
    // An alias goes alone. Removing h.txt further down, the path of the entry, takes the entry and
    // the names still attached to it.
    EXPECT_TRUE(FRoot.Remove(PathOf("z.txt")));
    EXPECT_EQ(FRoot.Find(PathOf("z.txt")), nullptr);
    ASSERT_NE(FRoot.Find(FFile), nullptr);
    EXPECT_EQ(FRoot.Find(FFile)->Aliases, (std::vector{PathOf("a.txt"), FFile}));
    EXPECT_TRUE(FRoot.Remove(PathOf("h.txt")));
    EXPECT_EQ(FRoot.FileCount(), 0u);
    for (const String& name : AllNames())
        EXPECT_EQ(FRoot.Find(name), nullptr) << ToUtf8(name);
    // Gone for good: added again, the file is listed afresh.
    EXPECT_TRUE(FRoot.AddFile(PathOf("z.txt")));
    EXPECT_EQ(FRoot.FileCount(), 1u);
    // Nothing of the removed names is remembered: the entry starts again with z.txt alone,
    // although the other names still exist on disk.
    EXPECT_TRUE(FRoot.Find(PathOf("z.txt"))->Aliases.empty());
}

TEST_F(FileWithAliases, TheListsShowOneEntry) {
    for (const String& name : AllNames())
        FRoot.AddFile(name);
    TSourceInfoList sources;
    TSourceInfoList filtered;
    // Four names were added, yet the file fills one row, under the path of its entry and not under
    // an alias.
    FRoot.FillList(sources, filtered);
    EXPECT_EQ(Paths(sources), std::vector{PathOf("h.txt")});
    EXPECT_TRUE(filtered.empty());
}

TEST_F(SourceStore, PathsAreFullAndExact) {
    const String path = File("dir/Case.txt");
    File("dir/case.txt");
    // The relative path below is resolved against the working directory, so that has to be the
    // temporary folder.
    ASSERT_EQ(::chdir(FFolder.Path().c_str()), 0);
    EXPECT_TRUE(FRoot.AddFile(u"dir/./Case.txt"));
    // dir/sub does not exist, so the system could not open this spelling. It works because ".." is
    // resolved in the text before the file is accessed.
    EXPECT_TRUE(FRoot.AddFile(PathOf("dir/sub/../Case.txt")));
    EXPECT_EQ(FRoot.FileCount(), 1u) << "one file, three spellings";
    EXPECT_NE(FRoot.Find(path), nullptr);
    EXPECT_EQ(FRoot.Find(path)->FileInfo.FullPath, path);

    EXPECT_TRUE(FRoot.AddFile(PathOf("dir/case.txt")));
    EXPECT_EQ(FRoot.FileCount(), 2u) << "names that differ only in case are two files here";
    // The working directory belongs to the whole process. Leaving the temporary folder keeps later
    // tests from starting inside it.
    ASSERT_EQ(::chdir("/"), 0);
}

TEST_F(SourceStore, ExcludedOrMissingPathsAreNotStored) {
    ExcludeFiles(u"*.bak");
    // A folder mask given this way covers files directly in Bin but not those in its subfolders,
    // which is why belowBin is accepted.
    ExcludeFolders(u"Bin");
    const String bak = File("a/x.bak");
    const String inBin = File("p/Bin/a.txt");
    const String belowBin = File("p/Bin/sub/a.txt");
    EXPECT_FALSE(FRoot.AddFile(bak));
    EXPECT_FALSE(FRoot.AddFile(inBin));
    EXPECT_TRUE(FRoot.AddFile(belowBin));
    EXPECT_FALSE(FRoot.AddFile(PathOf("missing.txt")));
    EXPECT_FALSE(FRoot.AddFile(u""));
    EXPECT_EQ(FRoot.FileCount(), 1u);
}

TEST_F(SourceStore, ReAddingAFileThatIsNowExcludedDropsIt) {
    const String path = File("a.tmp");
    ASSERT_TRUE(FRoot.AddFile(path));
    ExcludeFiles(u"*.tmp");
    // The result is false and the old entry goes as well: adding again applies the present
    // exclusions to a file already stored. The same holds for b.txt once it is gone from disk.
    EXPECT_FALSE(FRoot.AddFile(path));
    EXPECT_EQ(FRoot.FileCount(), 0u) << "the count follows the store";
    ASSERT_TRUE(FRoot.AddFile(File("b.txt")));
    std::filesystem::remove(FFolder / "b.txt");
    EXPECT_FALSE(FRoot.AddFile(PathOf("b.txt")));
    EXPECT_EQ(FRoot.FileCount(), 0u);
}

TEST_F(SourceStore, RemoveAndClear) {
    const String a = File("a.txt");
    const String b = File("b.txt");
    FRoot.AddFile(a);
    FRoot.AddFile(b);
    EXPECT_TRUE(FRoot.Remove(a));
    EXPECT_FALSE(FRoot.Remove(a));
    EXPECT_FALSE(FRoot.Remove(PathOf("never.txt")));
    EXPECT_EQ(FRoot.FileCount(), 1u);
    // A count other than 0 is set first, so that Clear has something to reset.
    FRoot.SetChangesCount(3);
    FRoot.Clear();
    // Starting from -1 shows that GetCountInfo really writes both values, since 0 is the expected
    // result.
    std::int32_t changes = -1, files = -1;
    FRoot.GetCountInfo(changes, files);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(files, 0);
}

TEST_F(SourceStore, FillListSplitsByExclusionsAndFilter) {
    for (const char* name : {"b.txt", "a.log", "c/d.txt", "B.txt", "e.txt"})
        FRoot.AddFile(File(name));
    // Exclusions changed after adding still count; so does a file gone from disk.
    ExcludeFiles(u"e.txt");
    std::filesystem::remove(FFolder / "b.txt");

    TFilterItem item;
    item.FileProperty = rtl::files::TFileProperty::sokExtension;
    item.CompareType = TCompareType::cmpIsEqualToStr;
    // The bar separates alternatives, and the extension is given without its dot. The .txt files
    // pass and a.log does not.
    item.Text = u"txt|md";
    FFilter.push_back(item);
    FFilter.Enabled = true;

    // Both lists start with a null entry to prove that FillList empties them and does not append.
    TSourceInfoList sources{nullptr}, filtered{nullptr};
    FRoot.FillList(sources, filtered);
    EXPECT_EQ(Paths(sources), (std::vector<String>{PathOf("B.txt"), PathOf("c/d.txt")}))
        << "ascending ordinal order of paths";
    // Three different reasons lead here: a.log fails the filter, b.txt is gone from disk and e.txt
    // is excluded. ExcludedCount counts all of them, not just those stopped by the filter.
    EXPECT_EQ(Paths(filtered),
              (std::vector<String>{PathOf("a.log"), PathOf("b.txt"), PathOf("e.txt")}));
    EXPECT_EQ(FFilter.ExcludedCount.load(), 3);
    EXPECT_FALSE(filtered[0]->Valid);
    EXPECT_TRUE(sources[0]->Valid);

    FFilter.Enabled = false;
    FRoot.FillList(sources, filtered);
    // a.log returns and joins B.txt and c/d.txt. The missing b.txt and the excluded e.txt stay
    // out, which leaves a count of 2.
    EXPECT_EQ(sources.size(), 3u) << "with the filter off only the exclusions count";
    EXPECT_EQ(FFilter.ExcludedCount.load(), 2);

    TSourceInfoList all, applied;
    // Gives every stored entry, excluded and missing ones included, hence 5.
    FRoot.FillListWithoutUsingFilter(all);
    FRoot.FillListWithAppliedFilter(applied);
    EXPECT_EQ(all.size(), 5u);
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](auto* x, auto* y) {
        return x->FileInfo.FullPath < y->FileInfo.FullPath;
    }));
    // The filter is still off, so this list has to match the source list of the last FillList.
    EXPECT_EQ(Paths(applied), Paths(sources));
}

TEST_F(SourceStore, WhenTheFactsOfAddingStandTheListIsNotLookedUpAgain) {
    for (const char* name : {"a.txt", "b.txt", "e.txt"})
        FRoot.AddFile(File(name));
    // While this is set, FillList takes it for granted that the files found when adding are still
    // there and does not check the disk. Exclusions are applied regardless.
    FRoot.SetFactsOfAddingStand(true);
    std::filesystem::remove(FFolder / "b.txt");
    ExcludeFiles(u"e.txt");
    TSourceInfoList sources, filtered;
    FRoot.FillList(sources, filtered);
    EXPECT_EQ(Paths(sources), (std::vector<String>{PathOf("a.txt"), PathOf("b.txt")}))
        << "a file gone since is left to its reading";
    EXPECT_EQ(Paths(filtered), std::vector<String>{PathOf("e.txt")}) << "the exclusions count";

    // With the check back on, the same call notices that b.txt is missing and drops it from the
    // source list.
    FRoot.SetFactsOfAddingStand(false);
    FRoot.FillList(sources, filtered);
    EXPECT_EQ(Paths(sources), std::vector<String>{PathOf("a.txt")});
}

TEST_F(SourceStore, SourcesListsSelectionAndCounts) {
    TSortingSettings sorting;
    sorting.Kind = rtl::files::TFileProperty::sokSize;
    sorting.Direction = TSortDirection::sodDown;
    // Built while the store is still empty: the lists get their content from UpdateList, which has
    // to run after files or exclusions change.
    TSources sources(FRoot, sorting);
    FRoot.AddFile(File("small.txt", "1"));
    FRoot.AddFile(File("big.txt", "12345"));
    FRoot.AddFile(File("skip.bak", "123"));
    ExcludeFiles(u"*.bak");
    sources.UpdateList();

    EXPECT_EQ(Paths(sources.SourceList()),
              (std::vector<String>{PathOf("big.txt"), PathOf("small.txt")}));
    EXPECT_EQ(sources.GetItemInfo(1), sources.SourceList()[1]);
    // Two entries give the valid indexes 0 and 1. An index outside that range yields null instead
    // of an error.
    EXPECT_EQ(sources.GetItemInfo(2), nullptr);
    EXPECT_EQ(sources.GetItemInfo(-1), nullptr);
    ASSERT_NE(sources.GetFilteredItemInfo(0), nullptr);
    EXPECT_EQ(sources.GetFilteredItemInfo(0)->FileInfo.FullPath, PathOf("skip.bak"));
    EXPECT_EQ(sources.GetFilteredItemInfo(1), nullptr);

    EXPECT_EQ(sources.GetSelectedItemInfo(), nullptr);
    // The selection is kept as a path and looked up on request, so it can name something that is
    // not in the source list. The result is null then, as it is before any selection.
    sources.SelPath = PathOf("small.txt");
    ASSERT_NE(sources.GetSelectedItemInfo(), nullptr);
    EXPECT_EQ(sources.GetSelectedItemInfo()->FileInfo.Size, 1);
    sources.SelPath = PathOf("skip.bak");
    EXPECT_EQ(sources.GetSelectedItemInfo(), nullptr) << "only entries of the source list";

    // Both lists get a changed entry, but only this one may count. The result is 1, the number of
    // entries, not the 2 lines changed in it.
    sources.SourceList()[0]->DiffInfo.ChangedLines = 2;
    sources.GetFilteredItemInfo(0)->DiffInfo.ChangedLines = 5;
    // Recounts the changed entries, so it has to come before GetCountInfo. The number of files is
    // that of the store, 3 with the filtered skip.bak.
    sources.UpdateDisplayStates();
    std::int32_t changes = 0, files = 0;
    sources.GetCountInfo(changes, files);
    EXPECT_EQ(changes, 1) << "changed entries of the source list only";
    EXPECT_EQ(files, 3);
}

TEST_F(SourceStore, EveryEntryOfTheSourceListIsFoundByItsPathInAnyOrder) {
    // Names whose ordinal, natural and size orders all differ, and paths
    // that are prefixes of others.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"f10.txt", "1"},      {"f2.txt", "12345"}, {"F3.txt", "12"},   {"a/b.txt", "123"},
        {"a.txt", "1234567"},  {"ab.txt", ""},      {"a/b.txt2", "1234"}, {"skip.bak", "12"}};
    for (const auto& [name, content] : files)
        FRoot.AddFile(File(name, content));
    ExcludeFiles(u"*.bak");
    // The list is sorted by another key each time, so a lookup that relied on it being in path
    // order would miss entries.
    for (const auto kind : {rtl::files::TFileProperty::sokSize, rtl::files::TFileProperty::sokName,
                            rtl::files::TFileProperty::sokFullPath}) {
        TSortingSettings sorting;
        sorting.Kind = kind;
        sorting.Direction = TSortDirection::sodDown;
        TSources sources(FRoot, sorting);
        sources.UpdateList();
        // Eight files were stored, and skip.bak goes to the filtered list, which leaves 7.
        ASSERT_EQ(sources.SourceList().size(), files.size() - 1);
        for (const TSourceInfo* entry : sources.SourceList())
            EXPECT_EQ(sources.FindInSourceList(entry->FileInfo.FullPath), entry)
                << ToUtf8(entry->FileInfo.FullPath);
        // skip.bak is stored but filtered, a is a folder, a/b and f1 are beginnings of listed
        // paths, and zz.txt sorts behind the rest. Only a full match may count, and an empty path
        // finds nothing.
        for (const String& absent : {PathOf("skip.bak"), PathOf("a"), PathOf("a/b"), PathOf("f1"),
                                     PathOf("zz.txt"), String()})
            EXPECT_EQ(sources.FindInSourceList(absent), nullptr) << ToUtf8(absent);
        sources.ClearLists();
        // a.txt is still in the store: the lookup depends on the lists alone.
        EXPECT_EQ(sources.FindInSourceList(PathOf("a.txt")), nullptr) << "lists cleared";
    }
}

TEST(FullPathOf, NormalForms) {
    morvane::testing::TScopedEnv home("PWD", nullptr);
    // rel/x is completed with the working directory, so that has to be known.
    ASSERT_EQ(::chdir("/tmp"), 0);
    // In the second case the double slash becomes one, "." disappears and "c/.." cancels out,
    // which leaves /a/b/d. A slash at the end is dropped except for the root itself, and an empty
    // path stays empty instead of becoming the working directory.
    const std::pair<String, String> cases[] = {
        {u"/a/b/", u"/a/b"}, {u"/a//b/./c/../d", u"/a/b/d"},
        {u"/", u"/"},        {u"rel/x", u"/tmp/rel/x"},
        {u"", u""},
    };
    for (const auto& [path, full] : cases)
        EXPECT_EQ(FullPathOf(path), full) << ToUtf8(path);
}

} // namespace
} // namespace morvane::app::sources
