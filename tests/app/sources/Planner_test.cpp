/*
 * Tests how booked paths become source entries, at two levels. The Walk tests run TUpdater
 * directly: it takes folders and files from a booking queue and adds what it finds to a
 * TSourceInfoRoot, while the file info reader collects the problems. The PlannerPipeline tests
 * book paths with TPlanner and let the scheduler do the work on a hand-driven main loop, so they
 * must run it until idle before they look at the results. The last test covers the ordering of
 * dropped items and the path derived from them.
 */
#include "app/sources/Planner.h"

#include "app/jobs/ManualMainLoop.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/Unicode.h"
#include "support/DeepFolder.h"
#include "support/JobFakes.h"
#include "support/SchedulerRun.h"
#include "support/TempFolder.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <set>
#include <thread>
#include <climits>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace morvane::app::sources {
namespace {

namespace fs = std::filesystem;
using morvane::testing::TTempFolder;
using rtl::strings::PathToText;
using rtl::strings::ToUtf8;

/// Creates AFolders × AFilesPerFolder files at depths 0 to 2 below ARoot;
/// returns the number of files.
std::size_t MakeTree(const fs::path& ARoot, int AFolders, int AFilesPerFolder) {
    // The depth is f % 3: dir0 lies directly below the root, dir1 in level0, dir2 in
    // level0/level1, and dir3 directly below the root again. File names repeat in each folder, so
    // only the full path tells two files apart.
    std::size_t count = 0;
    for (int f = 0; f < AFolders; ++f) {
        fs::path folder = ARoot;
        for (int depth = 0; depth < f % 3; ++depth)
            folder /= "level" + std::to_string(depth);
        folder /= "dir" + std::to_string(f);
        fs::create_directories(folder);
        for (int i = 0; i < AFilesPerFolder; ++i) {
            std::ofstream(folder / ("file" + std::to_string(i) + ".txt")) << "text " << i;
            ++count;
        }
    }
    return count;
}

// ---------------------------------------------------------------------------
// The walk on its own

class TBooked final : public IBookedItems {
public:
    // The queues are public so that a test can fill them and afterwards see what the walk left
    // untaken.
    std::deque<String> Folders;
    std::deque<String> Files;
    std::optional<String> TakeFolder() override { return Take(Folders); }
    std::optional<String> TakeFile() override { return Take(Files); }

private:
    // An empty queue yields nullopt, which is how the walk learns that nothing more is booked.
    static std::optional<String> Take(std::deque<String>& AList) {
        if (AList.empty())
            return std::nullopt;
        // The item is copied out first, because pop_front destroys the element that front() refers
        // to.
        String item = AList.front();
        AList.pop_front();
        return item;
    }
};

// Each test gets its own empty root. FRoot is built from the reader, the exclusions and the
// filter, so it has to be declared after them.
class Walk : public ::testing::Test {
protected:
    TFileInfoReader FReader{65001};
    TExclusionFilter FExclusions;
    rtl::files::TProfileFilter FFilter;
    TSourceInfoRoot FRoot{FReader, FExclusions, FFilter};
    TTempFolder FFolder;
};

TEST_F(Walk, SubFoldersAtEveryDepthBeforeTheFolder) {
    // 6 folders of 3 files give 18, and top.txt makes 19. That file is booked on its own and also
    // lies in the booked folder, yet it counts once. The missing gone.txt does not make the walk
    // fail.
    const std::size_t total = MakeTree(FFolder / "tree", 6, 3);
    FFolder.Write("tree/top.txt", "t");
    TBooked booked;
    booked.Folders = {PathToText(FFolder / "tree")};
    booked.Files = {PathToText(FFolder / "tree" / "top.txt"), PathToText(FFolder / "gone.txt")};
    TUpdater walk(FRoot, true, [] { return false; });
    EXPECT_TRUE(walk.Execute(booked));
    EXPECT_EQ(FRoot.FileCount(), total + 1);
    EXPECT_TRUE(booked.Folders.empty());
    EXPECT_TRUE(booked.Files.empty());

    // A second root starts again at zero, and a new booking is needed because the first walk
    // emptied the queues.
    TSourceInfoRoot flat(FReader, FExclusions, FFilter);
    TBooked again;
    again.Folders = {PathToText(FFolder / "tree")};
    TUpdater withoutSubFolders(flat, false, [] { return false; });
    EXPECT_TRUE(withoutSubFolders.Execute(again));
    EXPECT_EQ(flat.FileCount(), 1u) << "only tree/top.txt";
}

TEST_F(Walk, CancellingKeepsWhatWasAddedAndLeavesTheRestBooked) {
    MakeTree(FFolder / "a", 1, 20);
    MakeTree(FFolder / "b", 1, 5);
    TBooked booked;
    booked.Folders = {PathToText(FFolder / "a" / "dir0"), PathToText(FFolder / "b" / "dir0")};
    // The cancel check looks at the root itself and turns true once seven of the twenty files in
    // the first folder have been added.
    TUpdater walk(FRoot, false, [this] { return FRoot.FileCount() >= 7; });
    EXPECT_FALSE(walk.Execute(booked));
    // The files are read on all cores: each thread ends the file it is on.
    EXPECT_GE(FRoot.FileCount(), 7u);
    // With 8 threads, one adds the seventh file while the other 7 may still finish theirs, which
    // gives 14 at most and so stays below 7 + 8. hardware_concurrency() may return 0, hence the
    // minimum of 1.
    EXPECT_LT(FRoot.FileCount(), 7u + std::max(1u, std::thread::hardware_concurrency()));
    // The first folder left the queue when the walk took it up, although it was not finished.
    EXPECT_EQ(booked.Folders.size(), 1u) << "the second folder was never taken up";

    // The temporary folder does contain a and b, so the empty result comes from the cancel alone.
    const auto subFolders = ListSubFolders(
        PathToText(FFolder.Path()), [] { return true; }, FReader);
    EXPECT_TRUE(subFolders.empty()) << "a cancel while listing gives no subfolders";
}

TEST_F(Walk, FilesOfSeveralBatchesAreEachAddedOnce) {
    // Folders of 100 files: the batches end between folders, the last one
    // is not full.
    const int folders = static_cast<int>(TUpdater::kFilesPerBatch / 100) + 3;
    // The division drops fewer than 100 files and the three extra folders add 300, so the tree
    // exceeds one batch by more than 200 files.
    const std::size_t total = MakeTree(FFolder / "tree", folders, 100);
    ASSERT_GT(total, TUpdater::kFilesPerBatch);
    TBooked booked;
    booked.Folders = {PathToText(FFolder / "tree")};
    TUpdater walk(FRoot, true, [] { return false; });
    EXPECT_TRUE(walk.Execute(booked));
    TSourceInfoList all;
    FRoot.FillListWithoutUsingFilter(all);
    std::set<String> paths;
    for (const TSourceInfo* entry : all)
        paths.insert(entry->FileInfo.FullPath);
    // Both sizes are needed: with the list size alone, a file added twice could hide another one
    // that was missed.
    EXPECT_EQ(all.size(), total);
    EXPECT_EQ(paths.size(), total);
    EXPECT_TRUE(paths.contains(PathToText(FFolder / "tree" / "dir0" / "file0.txt")));
    fs::path last = FFolder / "tree";
    // Repeats the path rule of MakeTree for the highest folder index, folders - 1.
    for (int depth = 0; depth < (folders - 1) % 3; ++depth)
        last /= "level" + std::to_string(depth);
    last /= "dir" + std::to_string(folders - 1);
    EXPECT_TRUE(paths.contains(PathToText(last / "file99.txt"))) << "the last, partial batch";
}

TEST_F(Walk, ACancelInALaterBatchStopsTheWalk) {
    MakeTree(FFolder / "tree", static_cast<int>(TUpdater::kFilesPerBatch / 100) + 5, 100);
    TBooked booked;
    booked.Folders = {PathToText(FFolder / "tree")};
    // The tree holds at least 401 files more than a batch, so hundreds are still unread when the
    // count reaches this limit and a walk that ignored the cancel would overshoot the bound below.
    const std::size_t limit = TUpdater::kFilesPerBatch + 10;
    TUpdater walk(FRoot, true, [&] { return FRoot.FileCount() >= limit; });
    EXPECT_FALSE(walk.Execute(booked));
    EXPECT_GE(FRoot.FileCount(), limit);
    EXPECT_LT(FRoot.FileCount(), limit + std::max(1u, std::thread::hardware_concurrency()))
        << "no batch after the cancel";
}

TEST_F(Walk, LinkedFoldersAreNotEnteredSoNoFileComesTwice) {
    MakeTree(FFolder / "real", 1, 4);
    // This link leads back to an ancestor of the folder it lies in, so following it would send the
    // walk round in a circle.
    fs::create_directory_symlink(FFolder / "real", FFolder / "real" / "dir0" / "loop");
    // A second route to the same four files, this time without a circle.
    fs::create_directory_symlink(FFolder / "real" / "dir0", FFolder / "alias");
    fs::create_symlink(FFolder / "real" / "dir0" / "file0.txt", FFolder / "real" / "link.txt");
    TBooked booked;
    booked.Folders = {PathToText(FFolder.Path())};
    TUpdater walk(FRoot, true, [] { return false; });
    EXPECT_TRUE(walk.Execute(booked));
    EXPECT_EQ(FRoot.FileCount(), 4u) << "four files; the link to one of them is its alias";
    // Looking up the path of the link gives the entry of its target: the entry carries the real
    // path, and the link is kept in its alias list.
    const TSourceInfo* linked = FRoot.Find(PathToText(FFolder / "real" / "link.txt"));
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->FileInfo.FullPath, PathToText(FFolder / "real" / "dir0" / "file0.txt"));
    EXPECT_EQ(linked->Aliases, std::vector<String>{PathToText(FFolder / "real" / "link.txt")});
}

TEST_F(Walk, NamesThatAreNotUtf8AreAddedUnderTheirExactBytes) {
    // Names are bytes: each of these is a file of its own, and the text of
    // its path must name that file again, not another (nor none).
    const std::vector<std::string> names = {"good.txt", "\xFF\xFE.txt", "caf\xE9/in.txt",
                                            "\x80", "\xED\xB2\x80"};
    // All names but the first are invalid UTF-8, so a conversion that replaced bad bytes could
    // give several files the same text. In the third name the bad byte is in the folder part, so
    // folder paths must keep their bytes too.
    for (const std::string& name : names)
        TTempFolder::WriteFile(FFolder / name, "bytes of " + name);
    TBooked booked;
    booked.Folders = {PathToText(FFolder.Path())};
    TUpdater walk(FRoot, true, [] { return false; });
    EXPECT_TRUE(walk.Execute(booked));
    EXPECT_TRUE(FReader.Exceptions().empty());
    EXPECT_EQ(FRoot.FileCount(), names.size());
    for (const std::string& name : names) {
        const std::string bytes = (FFolder / name).native();
        const TSourceInfo* entry = FRoot.Find(rtl::strings::PathTextFromBytes(bytes));
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(rtl::strings::PathFromText(entry->FileInfo.FullPath).native(), bytes);
        // Each file contains its own name, so reading it through the stored path proves that the
        // text leads back to this very file.
        EXPECT_EQ(TTempFolder::Read(rtl::strings::PathFromText(entry->FileInfo.FullPath)),
                  "bytes of " + name);
    }
}

TEST_F(Walk, WhatCannotBeAddedIsNamedWithItsReason) {
    FFolder.Write("plain.txt", "p");
    // A plain open for reading blocks on a pipe that has no writer, so a walk that opened it
    // before checking its type would hang here.
    ASSERT_EQ(::mkfifo((FFolder / "pipe").c_str(), 0600), 0);
    fs::create_symlink("/dev/null", FFolder / "to-null");
    // A link without a target is passed over silently: it appears neither in the count nor among
    // the expected problems.
    fs::create_symlink(FFolder / "nowhere", FFolder / "dangling");
    const int unixSocket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(unixSocket, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (FFolder / "sock").string();
    // sun_path is a fixed array. The strict comparison leaves room for the terminating zero, which
    // comes from the zeroed structure because copy() writes none.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    // Binding is what creates the socket file in the folder.
    ASSERT_EQ(::bind(unixSocket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // A folder too deep to be listed, and a file whose name alone takes its
    // path over the limit in a folder that can be listed.
    const morvane::testing::TDeepFolder deep(FFolder.Path(), std::string(200, 'd'), PATH_MAX + 100,
                                             "deep.txt", "d");
    const morvane::testing::TDeepFolder near(FFolder.Path(), std::string(100, 'n'),
                                             PATH_MAX - 200, std::string(250, 'f'), "f");
    // PATH_MAX includes the terminating zero, so a path of exactly PATH_MAX bytes is already too
    // long.
    ASSERT_GE(near.File().size(), static_cast<std::size_t>(PATH_MAX));

    TBooked booked;
    booked.Folders = {PathToText(FFolder.Path())};
    booked.Files = {u"/dev/null", PathToText(FFolder / "pipe")};
    TUpdater walk(FRoot, true, [] { return false; });
    // Unreadable items do not make Execute return false; they show up in the exceptions of the
    // reader.
    EXPECT_TRUE(walk.Execute(booked));
    ::close(unixSocket);

    EXPECT_EQ(FRoot.FileCount(), 1u) << "plain.txt alone";
    // A set, because the order of the reports is not part of the test and the pipe is reachable
    // twice, by its own booking and through the folder.
    std::set<std::pair<String, String>> problems;
    for (const TExceptionInfo& problem : FReader.Exceptions())
        problems.emplace(problem.Name, problem.ExceptionMsg);
    // The deep chain is cut where its folder's path first reaches the limit.
    std::string firstTooLong = FFolder.Path().string();
    // Each round adds 201 bytes. With a 20-byte start and a PATH_MAX of 4096, 20 rounds give 4040,
    // which still fits, and the 21st gives 4241, the path expected in the report.
    while (firstTooLong.size() < PATH_MAX)
        firstTooLong += "/" + std::string(200, 'd');
    const String notRegular(read_errors::kNotARegularFile);
    const String tooLong(read_errors::kPathTooLong);
    const std::set<std::pair<String, String>> expected = {
        {PathToText(FFolder / "pipe"), notRegular},
        {PathToText(FFolder / "to-null"), notRegular},
        {PathToText(FFolder / "sock"), notRegular},
        {u"/dev/null", notRegular},
        {rtl::strings::PathTextFromBytes(firstTooLong), tooLong},
        {rtl::strings::PathTextFromBytes(near.File()), tooLong},
    };
    EXPECT_EQ(problems, expected);
}

TEST_F(Walk, TemporaryFilesOfSafeWritesAreNoSources) {
    FFolder.Write("file.txt", "f");
    // The first name has digits and a hex part between prefix and suffix and is skipped without a
    // report. The second shares only the prefix and suffix, so it counts as a source along with
    // file.txt.
    FFolder.Write(".morvane-4242-0123456789abcdef.tmp", "half a new file");
    FFolder.Write(".morvane-notes.tmp", "a user's file after all");
    TBooked booked;
    booked.Folders = {PathToText(FFolder.Path())};
    TUpdater walk(FRoot, true, [] { return false; });
    EXPECT_TRUE(walk.Execute(booked));
    EXPECT_EQ(FRoot.FileCount(), 2u);
    EXPECT_EQ(FRoot.Find(PathToText(FFolder / ".morvane-4242-0123456789abcdef.tmp")), nullptr);
    EXPECT_TRUE(FReader.Exceptions().empty());
}

TEST_F(Walk, FoldersThatCannotBeListedAreReported) {
    // Walked as an ordinary user: root lists every folder.
    ASSERT_EQ(::chmod(FFolder.Path().c_str(), 0755), 0);
    MakeTree(FFolder / "t", 1, 2);
    fs::create_directories(FFolder / "t" / "closed");
    fs::permissions(FFolder / "t" / "closed", fs::perms::none);
    TBooked booked;
    booked.Folders = {PathToText(FFolder / "t")};
    // The values 1 to 3 are explained in the failure message at the end of the test, so the order
    // of the enumerators must match it.
    enum : int { kAsExpected, kWalkFailed, kWrongCount, kNothingReported };
    const int outcome = morvane::testing::RunUnprivileged([&] {
        TUpdater walk(FRoot, true, [] { return false; });
        if (!walk.Execute(booked))
            return int(kWalkFailed);
        if (FRoot.FileCount() != 2u)
            return int(kWrongCount);
        return FReader.Exceptions().empty() ? int(kNothingReported) : int(kAsExpected);
    });
    // Access is restored before the outcome is checked, since an ordinary owner could not open the
    // closed folder either, not even to delete the tree.
    fs::permissions(FFolder / "t" / "closed", fs::perms::owner_all);
    EXPECT_EQ(outcome, kAsExpected) << "1: the walk failed, 2: not the two listable files, "
                                       "3: the closed folder was not reported";
}

// ---------------------------------------------------------------------------
// The planner under the scheduler

class TMessageLog final : public jobs::IReceiveMessages {
public:
    // Keeps just the message numbers in order of arrival, which is enough to check sequences.
    void OnMessage(const jobs::TMsgInfo& AMsg) override { Messages.push_back(AMsg.Msg); }
    std::vector<jobs::TMsgNumber> Messages;
};

class PlannerPipeline : public ::testing::Test {
protected:
    // The log is registered a second time for msgAddingFilesEnded, because that message is posted
    // from the walk thread. The timer starts last, when all receivers are in place.
    PlannerPipeline() {
        FHandler.AddReceiver(FPlanner);
        FHandler.AddReceiver(FOthers);
        FMessenger.AddReceiver(FLog);
        FMessenger.AddReceiverForPostedMsg(FLog, jobs::msgAddingFilesEnded);
        FHandler.StartTimer();
    }

    // Idle also requires that the planner is no longer walking, since the walk has its own thread.
    // A failed ASSERT leaves just this helper, so the calling test goes on with its own checks.
    void RunUntilIdle() {
        ASSERT_TRUE(morvane::testing::RunUntilIdle(FLoop, FStates, FHandler, [this] { return !FPlanner.IsWalking(); }))
            << "the scheduler never became idle";
    }

    std::vector<String> SourcePaths() const {
        std::vector<String> paths;
        for (const TSourceInfo* entry : FSources.SourceList())
            paths.push_back(entry->FileInfo.FullPath);
        return paths;
    }

    String PathOf(const fs::path& APath) const { return PathToText(APath); }

    // The order of these members matters: each is constructed after those it is given, and
    // FPlanner, being last, is destroyed first while its scheduler, messenger and sources still
    // exist.
    TTempFolder FFolder;
    jobs::TManualMainLoop FLoop;
    jobs::TShutdownFlag FShutdown;
    jobs::TActionStates FStates{jobs::ClockOf(FLoop)};
    jobs::TActionHandler FHandler{FStates, FLoop, FShutdown};
    jobs::TMessenger FMessenger{FLoop, FShutdown};
    TFileInfoReader FReader{65001};
    TExclusionFilter FExclusions;
    rtl::files::TProfileFilter FFilter;
    TSourceInfoRoot FRoot{FReader, FExclusions, FFilter};
    TSortingSettings FSorting;
    TSources FSources{FRoot, FSorting};
    bool FIncludeSubFolders = true;
    morvane::testing::TListAndPreviewJobs FOthers{FStates, true};
    TMessageLog FLog;
    // The setting is passed as a function that reads the current value of the field, so a test can
    // change it between two bookings.
    TPlanner FPlanner{FStates, FMessenger, FSources, [this] { return FIncludeSubFolders; }};
};

TEST_F(PlannerPipeline, AddingOverlappingFoldersTwiceGivesEachFileOnce) {
    const std::size_t total = MakeTree(FFolder / "tree", 9, 4);
    // The second to fourth items repeat parts of the first: the same folder with a trailing slash,
    // a folder inside it and a single file. The fifth does not exist and adds nothing.
    const std::vector<String> items{PathOf(FFolder / "tree"), PathOf(FFolder / "tree") + u"/",
                                    PathOf(FFolder / "tree" / "level0"),
                                    PathOf(FFolder / "tree" / "dir0" / "file1.txt"),
                                    PathOf(FFolder / "nothing here")};
    FPlanner.BookAddItems(items);
    // Booking alone keeps all five items as given; duplicates and the missing path are sorted out
    // when the scheduler runs.
    EXPECT_EQ(FPlanner.NewItems().size(), 5u);
    RunUntilIdle();

    EXPECT_EQ(FRoot.FileCount(), total);
    const std::vector<String> paths = SourcePaths();
    EXPECT_EQ(paths.size(), total);
    EXPECT_EQ(std::set<String>(paths.begin(), paths.end()).size(), total) << "no path twice";
    EXPECT_TRUE(FPlanner.NewItems().empty());
    EXPECT_TRUE(FPlanner.CurrentFoldersToAdd().empty());
    EXPECT_TRUE(FPlanner.CurrentFilesToAdd().empty());

    const auto& log = FLog.Messages;
    // Gives the position of the first such message, or log.size() if there is none. Being less
    // than a later position therefore does not prove that the later message arrived, which is why
    // some positions are also compared with the size.
    const auto at = [&](jobs::TMsgNumber msg) {
        return std::find(log.begin(), log.end(), msg) - log.begin();
    };
    ASSERT_LT(at(jobs::msgAddingFilesBegins), static_cast<std::ptrdiff_t>(log.size()));
    EXPECT_LT(at(jobs::msgAddingFilesBegins), at(jobs::msgAddingFilesEnded));
    EXPECT_LT(at(jobs::msgAddingFilesEnded), static_cast<std::ptrdiff_t>(log.size()));
    // The end of adding is posted by the walk thread after it marked its job
    // done, so the scheduler may fill the tree before that message arrives:
    // only the filling's own order is fixed.
    EXPECT_LT(at(jobs::msgAddingFilesBegins), at(jobs::msgSourceTreeFilled));
    EXPECT_LT(at(jobs::msgSourceTreeFilled), at(jobs::msgSourceListChanged));
    EXPECT_LT(at(jobs::msgSourceListChanged), static_cast<std::ptrdiff_t>(log.size()));

    FPlanner.BookAddItems(items);
    RunUntilIdle();
    EXPECT_EQ(FRoot.FileCount(), total) << "adding again changes no count";
    EXPECT_EQ(FSources.SourceList().size(), total);
}

TEST_F(PlannerPipeline, MasksAndTheSubFolderSetting) {
    MakeTree(FFolder / "t", 3, 2);
    FFolder.Write("t/x.bak", "b");
    FFolder.Write("t/keep.txt", "k");
    FExclusions.UpdateFiles({TExclusion::xclFiles}, EncodeMaskText(u"*.bak"));
    // Without subfolders only the two files directly in t remain, and the mask removes x.bak,
    // which leaves keep.txt.
    FIncludeSubFolders = false;
    FPlanner.BookAddItems(std::vector<String>{PathOf(FFolder / "t")});
    RunUntilIdle();
    EXPECT_EQ(SourcePaths(), std::vector<String>{PathOf(FFolder / "t" / "keep.txt")});

    // The second run adds to the same root: keep.txt is found again without being counted twice,
    // and the 3 × 2 files below bring the count from 1 to 7.
    FIncludeSubFolders = true;
    FPlanner.BookAddItems(std::vector<String>{PathOf(FFolder / "t")});
    RunUntilIdle();
    EXPECT_EQ(FRoot.FileCount(), 7u) << "six files below, keep.txt, never x.bak";
}

TEST_F(PlannerPipeline, RemovingAndClearing) {
    MakeTree(FFolder / "t", 1, 3);
    FPlanner.BookAddItems(std::vector<String>{PathOf(FFolder / "t")});
    RunUntilIdle();
    ASSERT_EQ(FRoot.FileCount(), 3u);
    // The file about to be removed is selected first, to show that the selection yields no entry
    // afterwards. The unknown path in the same booking is ignored.
    FSources.SelPath = PathOf(FFolder / "t" / "dir0" / "file0.txt");

    FPlanner.BookRemoveItems(std::vector<String>{FSources.SelPath, PathOf(FFolder / "unknown")});
    RunUntilIdle();
    EXPECT_EQ(FRoot.FileCount(), 2u);
    EXPECT_EQ(FSources.SourceList().size(), 2u);
    EXPECT_EQ(FSources.GetSelectedItemInfo(), nullptr);
    EXPECT_TRUE(FPlanner.ItemsToDel().empty());

    // A removal and a clear are pending together when the scheduler next runs. The result must be
    // an empty tree, with no removal left over and the selected path reset.
    FPlanner.BookRemoval(PathOf(FFolder / "t" / "dir0" / "file1.txt"));
    FPlanner.BookClear();
    RunUntilIdle();
    EXPECT_EQ(FRoot.FileCount(), 0u);
    EXPECT_TRUE(FSources.SourceList().empty());
    EXPECT_TRUE(FSources.SelPath.empty());
    EXPECT_TRUE(FPlanner.ItemsToDel().empty());
}

TEST_F(PlannerPipeline, CancelDuringAWalkKeepsWhatWasAddedAndDropsTheRest) {
    const std::size_t bigTotal = MakeTree(FFolder / "big", 30, 100);
    MakeTree(FFolder / "small", 1, 3);
    FPlanner.BookAddItems(std::vector<String>{PathOf(FFolder / "big"), PathOf(FFolder / "small")});
    // The loop is advanced in small steps until the walk has started, and the limit of 1000 steps
    // keeps a scheduler that never starts it from hanging the test.
    for (int i = 0; i < 1000 && !FStates.FAddItems.GetIsRunning(); ++i)
        FLoop.Advance(jobs::TActionHandler::BusyInterval);
    // The walk runs on a real thread and may have finished before it is seen running, so files
    // already added are accepted as proof of a start.
    ASSERT_TRUE(FStates.FAddItems.GetIsRunning() || FRoot.FileCount() > 0);
    FStates.FCancelAddItems.MarkAsPlanned(); // "Vorgang abbrechen"
    RunUntilIdle();

    const std::vector<String> paths = SourcePaths();
    EXPECT_EQ(paths.size(), FRoot.FileCount());
    EXPECT_EQ(std::set<String>(paths.begin(), paths.end()).size(), paths.size());
    // No exact count can be expected, because the cancel races with the walk. If it comes too
    // late, all 30 × 100 + 3 = 3003 files are there.
    EXPECT_LE(FRoot.FileCount(), bigTotal + 3);
    EXPECT_TRUE(FPlanner.CurrentFoldersToAdd().empty()) << "booked paths are dropped";
    EXPECT_TRUE(FPlanner.CurrentFilesToAdd().empty());
    EXPECT_TRUE(FPlanner.NewItems().empty());
    if (FRoot.FileCount() < bigTotal) {
        // Cancelled inside the first folder: the second one was never walked.
        for (const String& path : paths)
            EXPECT_EQ(path.find(u"/small/"), String::npos) << ToUtf8(path);
    }
}

TEST(DroppedItems, FoldersFirstAndTheLastPath) {
    TTempFolder folder;
    fs::create_directories(folder / "a" / "b");
    const String a = PathToText(folder / "a");
    const String b = PathToText(folder / "a" / "b");
    const String file = PathToText(folder.Write("a/x.txt", "x"));
    // Folders move to the front in their given order and gain a trailing slash; files and paths
    // that do not exist follow, unchanged.
    EXPECT_EQ(OrderDroppedItems(std::vector<String>{file, a, u"/no/such", b}),
              (std::vector<String>{a + u"/", b + u"/", file, u"/no/such"}));
    // A single file gives its parent folder, a single folder gives itself. Several items give the
    // common beginning of their texts, compared by character: "/data/abc" and "/data/abd" give
    // "/data/ab", which need not be an existing folder.
    EXPECT_EQ(LastPathForItems(std::vector<String>{file}), a);
    EXPECT_EQ(LastPathForItems(std::vector<String>{b}), b);
    EXPECT_EQ(LastPathForItems(std::vector<String>{b, file}), a + u"/");
    EXPECT_EQ(LastPathForItems(std::vector<String>{u"/data/abc", u"/data/abd"}), u"/data/ab");
    EXPECT_EQ(LastPathForItems(std::vector<String>{}), u"");
}

} // namespace
} // namespace morvane::app::sources
