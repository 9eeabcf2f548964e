// The safe writes of one run share their folders' descriptors and commit
// locks through TFolderFlushes.
#include "platform/AtomicFileWriter.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace morvane::platform {
namespace {

using morvane::testing::TTempFolder;
namespace fs = std::filesystem;

/// Names in the folder that look like temporary files of a safe write.
std::vector<std::string> TempFilesIn(const fs::path& folder) {
    // The listing does not descend into subfolders, and a folder that does not exist makes the
    // iterator throw, so an empty result means the folder was really read.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (IsSafeWriteTempName(entry.path().filename().string()))
            names.push_back(entry.path().filename().string());
    return names;
}

/// How many descriptors the process has open.
std::size_t OpenDescriptors() {
    // The listing needs a descriptor of its own, which is counted too. The tests therefore use
    // only the difference between two calls, where it cancels out.
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

/// A writer of ABytes to ATarget through AFlushes, opened and written.
std::unique_ptr<TAtomicFileWriter> OpenedWriter(const fs::path& ATarget, std::string_view ABytes,
                                                TFolderFlushes& AFlushes,
                                                std::optional<TFileIdentity> ARequired = {}) {
    // The checks here are EXPECT because ASSERT cannot be used in a function that returns a value,
    // so a writer comes back even after a failed Open. AFlushes is handed over by address: callers
    // declare it before the writer, so that it is destroyed after it.
    auto writer = std::make_unique<TAtomicFileWriter>(ATarget);
    writer->Accept({.RequiredTarget = ARequired, .FolderFlushes = &AFlushes});
    EXPECT_EQ(writer->Open(), 0) << ATarget;
    EXPECT_EQ(writer->Write(ABytes), 0) << ATarget;
    return writer;
}

// Does the whole safe write in one call, so unlike OpenedWriter it leaves no writer to commit. The
// result is 0 or an errno value, which callers compare with codes such as ESTALE.
int WriteThrough(const fs::path& ATarget, std::string_view ABytes, TFolderFlushes& AFlushes,
                 std::optional<TFileIdentity> ARequired = {}) {
    const std::array<std::string_view, 1> parts{ABytes};
    return WriteFileSafely(ATarget, parts,
                           {.RequiredTarget = ARequired, .FolderFlushes = &AFlushes});
}

// A failed query marks the test as failed but still returns an identity, the default one. Call it
// before the change under test: the result stands for the version the caller claims to have read.
TFileIdentity IdentityAt(const fs::path& APath) {
    TFileIdentity identity;
    EXPECT_EQ(QueryFileIdentity(APath, identity), 0) << APath;
    return identity;
}

/// Whether another open file description could take the folder's lock now.
bool FolderLockIsFree(const fs::path& AFolder) {
    // A flock lock belongs to an open file description, not to the process. Opening the folder
    // anew therefore makes the probe compete with locks this same process holds through
    // TFolderFlushes; a duplicate of their descriptor would share the lock and report it free.
    const TUniqueFd probe(::open(AFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    EXPECT_TRUE(probe.IsOpen()) << AFolder;
    // LOCK_NB makes a taken lock an immediate EWOULDBLOCK instead of a wait. Any other errno would
    // say nothing about the lock, so it fails the test. When the probe does get the lock, it gives
    // it back before returning.
    if (::flock(probe.Get(), LOCK_EX | LOCK_NB) != 0) {
        EXPECT_EQ(errno, EWOULDBLOCK) << std::strerror(errno);
        return false;
    }
    (void)::flock(probe.Get(), LOCK_UN);
    return true;
}

/// Whether the thread ATask of this process is sleeping (nanosleep).
bool IsResting(pid_t ATask) {
    // Zero means the thread has not published its id yet.
    if (ATask == 0)
        return false;
    // The kernel starts this file with the number of the system call the thread is blocked in. For
    // a thread that is not blocked it holds the word "running", on which the extraction fails and
    // stores 0, which is neither of the two sleep calls.
    std::ifstream in("/proc/self/task/" + std::to_string(ATask) + "/syscall");
    long number = -1;
    in >> number;
    return number == SYS_clock_nanosleep || number == SYS_nanosleep;
}

TEST(SharedFolders, WritesIntoOneFolderOpenItOnceAndEachFolderApart) {
    TTempFolder folder;
    fs::create_directories(folder / "one");
    fs::create_directories(folder / "two");
    TFolderFlushes flushes;
    // Taken after flushes is made and before the first writer, so that the difference below counts
    // just what the writers opened.
    const std::size_t before = OpenDescriptors();
    std::vector<std::unique_ptr<TAtomicFileWriter>> writers;
    for (const char* name : {"one/a", "one/b", "one/c", "two/d", "two/e"})
        writers.push_back(OpenedWriter(folder / name, name, flushes));
    // Five temporary files and one descriptor for each of the two folders
    // (a folder opened for every file would make it ten).
    EXPECT_EQ(OpenDescriptors() - before, 5u + 2u);
    EXPECT_EQ(flushes.OpenFolderCount(), 2u);

    for (const auto& writer : writers)
        EXPECT_EQ(writer->Commit(), 0);
    writers.clear();
    for (const char* name : {"one/a", "one/b", "one/c", "two/d", "two/e"})
        EXPECT_EQ(TTempFolder::Read(folder / name), name);
    EXPECT_TRUE(TempFilesIn(folder / "one").empty());
    EXPECT_TRUE(TempFilesIn(folder / "two").empty());

    int error = 0;
    // The commits did not close the folders: asking again for the same path must give the very
    // same open folder, while another path gives a different one.
    const auto one = flushes.OpenFolder(folder / "one", true, error);
    ASSERT_TRUE(one) << std::strerror(error);
    EXPECT_EQ(flushes.OpenFolder(folder / "one", true, error), one);
    EXPECT_NE(flushes.OpenFolder(folder / "two", true, error), one);

    // Both folders are open at this point. Flush lets go of both, but the handle in "one" keeps
    // its descriptor alive, so the count falls by one and not by two.
    const std::size_t held = OpenDescriptors();
    EXPECT_TRUE(flushes.Flush().empty());
    EXPECT_EQ(flushes.OpenFolderCount(), 0u) << "the run's end closes its folders";
    EXPECT_EQ(held - OpenDescriptors(), 1u) << "only \"two\": \"one\" is held here";
}

/// The folder of the files is renamed after a first file was written into
/// it, and the next file is written by its old path.
TEST(SharedFolders, AFolderRenamedBetweenTwoFilesIsNotWrittenThroughItsOldDescriptor) {
    // The expected error follows from what the old path leads to now. With no folder there it is
    // ENOENT in both modes. With a new folder, a new file is simply made in it, whereas a required
    // version meets a different second.txt and gives ESTALE.
    const struct {
        const char* What;
        bool NewFolderAtThePath; ///< another folder is made at the old path
        bool Required;           ///< the second write is tied to the version read
        int Error;
    } cases[] = {
        {"a new file, another folder in its place", true, false, 0},
        {"a new file, nothing in its place", false, false, ENOENT},
        {"a file read before, another folder with that name in its place", true, true, ESTALE},
        {"a file read before, nothing in its place", false, true, ENOENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TTempFolder folder;
        const fs::path work = folder / "work";
        const fs::path moved = folder / "moved";
        TTempFolder::WriteFile(work / "first.txt", "old first");
        TTempFolder::WriteFile(work / "second.txt", "old second");
        // Read before the rename, so it names the file that moves away. The second.txt made later
        // at the same path is another file and must not pass for it.
        const TFileIdentity second = IdentityAt(work / "second.txt");
        TFolderFlushes flushes;
        // This write gets the folder opened and remembered in flushes. Without it the next write
        // would open the path afresh and the case of an outdated descriptor would never arise.
        ASSERT_EQ(WriteThrough(work / "first.txt", "new first", flushes,
                               c.Required ? std::optional(IdentityAt(work / "first.txt"))
                                          : std::nullopt),
                  0);

        fs::rename(work, moved);
        if (c.NewFolderAtThePath) {
            fs::create_directory(work);
            if (c.Required)
                TTempFolder::WriteFile(work / "second.txt", "another file");
        }
        // A required version needs a file that existed before, hence second.txt. The untied write
        // uses third.txt, which exists in neither folder, so finding it in "moved" would show that
        // the old descriptor was used.
        const fs::path target = c.Required ? work / "second.txt" : work / "third.txt";
        EXPECT_EQ(WriteThrough(target, "new", flushes,
                               c.Required ? std::optional(second) : std::nullopt),
                  c.Error)
            << std::strerror(c.Error);

        // Never in the folder that moved away.
        EXPECT_EQ(TTempFolder::Read(moved / "second.txt"), "old second");
        EXPECT_FALSE(fs::exists(moved / "third.txt"));
        EXPECT_TRUE(TempFilesIn(moved).empty());
        if (c.NewFolderAtThePath) {
            EXPECT_TRUE(TempFilesIn(work).empty());
            if (c.Required)
                EXPECT_EQ(TTempFolder::Read(work / "second.txt"), "another file");
            else
                EXPECT_EQ(TTempFolder::Read(work / "third.txt"), "new");
        }
    }
}

// Each change is made once before Open and once between Write and Commit, six runs in all, to show
// that a folder already open in TFolderFlushes does not make the writer skip its checks of the
// target itself.
TEST(SharedFolders, TheChecksOfTheTargetStillRefuseInAFolderOpenedBefore) {
    using TChange = void (*)(const fs::path&);
    const struct {
        const char* What;
        TChange Change;
        int Error;
        // What the file must hold after the refusal; null means it must still be absent, so a
        // refused write may not bring a deleted file back.
        const char* After;
    } cases[] = {
        {"read-only", [](const fs::path& APath) { ASSERT_EQ(::chmod(APath.c_str(), 0444), 0); },
         EACCES, "old"},
        {"written to since it was read",
         [](const fs::path& APath) { TTempFolder::WriteFile(APath, "theirs, longer"); }, ESTALE,
         "theirs, longer"},
        {"deleted since it was read", [](const fs::path& APath) { fs::remove(APath); }, ENOENT,
         nullptr},
    };
    for (const bool beforeOpen : {true, false})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.What) + (beforeOpen ? ", before opening" : ", before committing"));
            TTempFolder folder;
            const fs::path path = folder.Write("file.txt", "old");
            TFolderFlushes flushes;
            // Puts the folder among the open ones before the target is touched, using another file
            // so that the target's identity is unaffected.
            ASSERT_EQ(WriteThrough(folder / "opens-the-folder.txt", "x", flushes), 0);
            const TFileIdentity read = IdentityAt(path);
            int error = 0;
            {
                // The writer lives in a block of its own so that it is destroyed before the folder
                // is searched for temporary files: a refused write must have removed its own by
                // then.
                TAtomicFileWriter writer(path);
                writer.Accept({.RequiredTarget = read, .FolderFlushes = &flushes});
                if (beforeOpen)
                    c.Change(path);
                // Keeps the result of Open if that fails, otherwise that of Commit, so one
                // comparison below serves both moments of the change.
                error = writer.Open();
                if (error == 0) {
                    ASSERT_EQ(writer.Write("new"), 0);
                    c.Change(path);
                    error = writer.Commit();
                }
            }
            // A read-only file found only at the commit is still the version
            // read (its mode is no part of it): the commit goes on, with the
            // mode the file has then.
            const bool readOnlyAtCommit = !beforeOpen && c.Error == EACCES;
            EXPECT_EQ(error, readOnlyAtCommit ? 0 : c.Error) << std::strerror(error);
            if (readOnlyAtCommit) {
                struct stat st {};
                ASSERT_EQ(::stat(path.c_str(), &st), 0);
                EXPECT_EQ(st.st_mode & 0777, 0444u);
            } else if (c.After)
                EXPECT_EQ(TTempFolder::Read(path), c.After);
            else
                EXPECT_FALSE(fs::exists(path));
            EXPECT_TRUE(TempFilesIn(folder.Path()).empty());
        }
}

TEST(SharedFolders, FoldersHeldOpenAreBoundedAndThoseTakingTurnsKeepTheirPlaces) {
    TTempFolder folder;
    std::vector<fs::path> folders;
    for (const char* name : {"a", "b", "c", "d"}) {
        fs::create_directory(folder / name);
        folders.push_back(folder / name);
    }
    // Two places for four folders, so that OpenFolder has to decide which ones stay open.
    TFolderFlushes flushes(2);
    int error = 0;
    const auto a = flushes.OpenFolder(folders[0], true, error);
    const auto b = flushes.OpenFolder(folders[1], true, error);
    // Three folders taking turns with two places: the first two keep them.
    for (int round = 0; round < 3; ++round) {
        // Getting the same handles in every round shows that a and b were not pushed out by the
        // third folder. That one is still opened and usable, but without raising the count above
        // two.
        EXPECT_EQ(flushes.OpenFolder(folders[0], true, error), a);
        EXPECT_EQ(flushes.OpenFolder(folders[1], true, error), b);
        const auto c = flushes.OpenFolder(folders[2], true, error);
        ASSERT_TRUE(c) << std::strerror(error);
        EXPECT_NE(c, a);
        EXPECT_NE(c, b);
        EXPECT_LE(flushes.OpenFolderCount(), 2u);
    }
    // Once a and b are no longer used, c and d take their places.
    for (int use = 0; use < 12; ++use) {
        (void)flushes.OpenFolder(folders[2], true, error);
        (void)flushes.OpenFolder(folders[3], true, error);
    }
    const auto c = flushes.OpenFolder(folders[2], true, error);
    EXPECT_EQ(flushes.OpenFolder(folders[2], true, error), c);
    EXPECT_EQ(flushes.OpenFolderCount(), 2u);
    // The test still holds the old handle in "a", so a folder opened anew cannot compare equal to
    // it by reusing its place in memory. A difference therefore really means it was opened again.
    EXPECT_NE(flushes.OpenFolder(folders[0], true, error), a) << "a gave its place up";
}

TEST(SharedFolders, AWriterKeepsItsFolderOpenAfterTheFolderGaveItsPlaceUp) {
    TTempFolder folder;
    fs::create_directory(folder / "one");
    fs::create_directory(folder / "two");
    // With a single place, the writes into "two" compete directly with the folder of the early
    // writer, which is open but not committed.
    TFolderFlushes flushes(1);
    auto early = OpenedWriter(folder / "one" / "early.txt", "early", flushes);
    // Enough writes into another folder for "one" to lose its place.
    for (int k = 0; k < 8; ++k)
        ASSERT_EQ(WriteThrough(folder / "two" / ("f" + std::to_string(k)), "x", flushes), 0);
    int error = 0;
    const auto two = flushes.OpenFolder(folder / "two", true, error);
    // Two equal answers show that "two" stayed open between the calls, and with one place this
    // means "one" is no longer held by flushes. Without this check the commit below could succeed
    // just because "one" had never lost its place.
    ASSERT_EQ(flushes.OpenFolder(folder / "two", true, error), two) << "two holds the place";

    EXPECT_EQ(early->Commit(), 0);
    early.reset();
    EXPECT_EQ(TTempFolder::Read(folder / "one" / "early.txt"), "early");
    EXPECT_TRUE(TempFilesIn(folder / "one").empty());
}

TEST(SharedFolders, WritersOpenedOnSeveralThreadsAtOnceCommitInOrder) {
    TTempFolder folder;
    constexpr int kFolders = 5;
    constexpr int kThreads = 4;
    constexpr int kFilesPerThread = 40;
    for (int f = 0; f < kFolders; ++f)
        fs::create_directory(folder / ("d" + std::to_string(f)));
    // Spreads consecutive indexes over the folders: index 7 gives d2/f7, since 7 % 5 is 2. The
    // file name carries the full index, so no two writers share a target.
    auto target = [&](int AIndex) {
        return folder / ("d" + std::to_string(AIndex % kFolders)) / ("f" + std::to_string(AIndex));
    };
    for (int k = 0; k < kThreads * kFilesPerThread; k += 2)
        TTempFolder::WriteFile(target(k), "old"); // half replace a file, half make one
    // Fewer places than the five folders, so threads also make folders give up their places while
    // other writers are being opened.
    TFolderFlushes flushes(3);
    // Sized in full beforehand and never resized while the threads run. Each thread stores only
    // into its own elements, so the vector needs no lock.
    std::vector<std::unique_ptr<TAtomicFileWriter>> writers(kThreads * kFilesPerThread);
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                for (int n = 0; n < kFilesPerThread; ++n) {
                    // Interleaves the threads: with four of them, thread 1 takes 1, 5, 9 and so
                    // on, and n = 2 gives 2 * 4 + 1 = 9. Together they cover 0 to 159 exactly
                    // once.
                    const int k = n * kThreads + t;
                    auto writer = std::make_unique<TAtomicFileWriter>(target(k));
                    writer->DeferFolderFlush(flushes);
                    // A writer gets its slot only after all three steps succeeded. A failure
                    // leaves the slot null, because the thread reports nothing itself; the check
                    // before each commit then names the index.
                    if (writer->Open() == 0 && writer->Write(std::to_string(k)) == 0 &&
                        writer->Seal() == 0)
                        writers[static_cast<std::size_t>(k)] = std::move(writer);
                }
            });
    }
    // The block above has ended, which joined the jthreads, so from here on the writers are used
    // by this thread alone.
    EXPECT_LE(flushes.OpenFolderCount(), 3u);
    std::vector<TAtomicFileWriter*> all;
    for (const auto& writer : writers)
        all.push_back(writer.get());
    FlushSealed(all);
    // Neighbouring indexes lie in different folders, so under this hold every commit after the
    // first has to pass the lock on to another folder. Being declared after flushes, the hold also
    // ends before flushes is destroyed.
    const TCommitLockHold hold(flushes);
    for (std::size_t k = 0; k < writers.size(); ++k) {
        ASSERT_TRUE(writers[k]) << k;
        EXPECT_EQ(writers[k]->Commit(), 0) << k;
    }
    writers.clear();
    for (int k = 0; k < kThreads * kFilesPerThread; ++k)
        EXPECT_EQ(TTempFolder::Read(target(k)), std::to_string(k));
    for (int f = 0; f < kFolders; ++f)
        EXPECT_TRUE(TempFilesIn(folder / ("d" + std::to_string(f))).empty());
    EXPECT_TRUE(flushes.Flush().empty());
}

TEST(SharedFolders, CommitsTakeTheFolderLockAndAHoldKeepsOneAtATime) {
    TTempFolder folder;
    const fs::path one = folder / "one";
    const fs::path two = folder / "two";
    fs::create_directory(one);
    fs::create_directory(two);
    TFolderFlushes flushes;

    ASSERT_EQ(WriteThrough(one / "a", "a", flushes), 0);
    EXPECT_TRUE(FolderLockIsFree(one)) << "without a hold, given up after the commit";
    {
        // The hold changes when the lock is given up, not when it is taken: the first commit still
        // takes it. Since moving to another folder releases the previous lock, a run never keeps
        // one folder locked while waiting for the next.
        const TCommitLockHold hold(flushes);
        ASSERT_EQ(WriteThrough(one / "b", "b", flushes), 0);
        EXPECT_FALSE(FolderLockIsFree(one)) << "taken by the commit, kept for the next";
        ASSERT_EQ(WriteThrough(one / "c", "c", flushes), 0);
        EXPECT_FALSE(FolderLockIsFree(one));
        ASSERT_EQ(WriteThrough(two / "d", "d", flushes), 0);
        EXPECT_TRUE(FolderLockIsFree(one)) << "given up for the other folder's";
        EXPECT_FALSE(FolderLockIsFree(two));
    }
    EXPECT_TRUE(FolderLockIsFree(two)) << "given up when the hold ends";
    for (const char* name : {"one/a", "one/b", "one/c", "two/d"})
        EXPECT_EQ(TTempFolder::Read(folder / name), fs::path(name).filename().string());
}

TEST(SharedFolders, ACommitWaitsWhileAnotherHoldsTheFolderLock) {
    TTempFolder folder;
    const fs::path path = folder.Write("file.txt", "old");
    TFolderFlushes flushes;
    const TCommitLockHold hold(flushes);
    // Opened and written before the other lock is taken, so that only Commit is left to meet it.
    auto writer = OpenedWriter(path, "new", flushes, IdentityAt(path));
    // Another program's commit in progress: its lock on the folder.
    const TUniqueFd other(::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_EQ(::flock(other.Get(), LOCK_EX | LOCK_NB), 0);

    // Set after error has been stored. The plain int error is read only after the join, which
    // makes that access free of a race.
    std::atomic<bool> committed = false;
    std::atomic<pid_t> thread = 0;
    int error = -1;
    std::jthread committing([&] {
        // The kernel's thread id is needed, as this is what names the folder under /proc/self/task
        // that IsResting reads; std::thread::id would not do.
        thread = static_cast<pid_t>(::syscall(SYS_gettid));
        error = writer->Commit();
        committed = true;
    });
    // Until the writer rests between two tries for the lock (the only rest
    // of a commit), or it committed after all.
    while (!committed && !IsResting(thread))
        std::this_thread::yield();
    EXPECT_FALSE(committed) << "committed while another held the folder's lock";
    EXPECT_EQ(TTempFolder::Read(path), "old");
    // The lock must go before the join: joining first would wait for a commit that is itself
    // waiting for this lock.
    ASSERT_EQ(::flock(other.Get(), LOCK_UN), 0);
    committing.join();
    EXPECT_EQ(error, 0);
    EXPECT_EQ(TTempFolder::Read(path), "new");
}

TEST(SharedFolders, TheWrittenFactsAreThoseOfTheFileAtTheTarget) {
    const struct {
        const char* What;
        bool HardLinked; ///< rewritten in place
        bool Required;
    } cases[] = {
        {"replaced by rename", false, false},
        {"replaced by exchange, tied to the version read", false, true},
        {"rewritten in place", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TTempFolder folder;
        const fs::path path = folder.Write("file.txt", "old");
        // With a second name for the same file, a rename would leave the other name on the old
        // content, so this case takes the way of rewriting in place.
        if (c.HardLinked)
            fs::create_hard_link(path, folder / "other-name.txt");
        // A last write time the new file cannot have by chance.
        const struct timespec past[2] = {{0, UTIME_OMIT}, {1'000'000'000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), past, 0), 0);
        TFolderFlushes flushes;
        auto writer = OpenedWriter(path, "new and longer", flushes,
                                   c.Required ? std::optional(IdentityAt(path)) : std::nullopt);
        TFileFacts written;
        EXPECT_FALSE(writer->WrittenFacts(written)) << "none before the commit";
        ASSERT_EQ(writer->Commit(), 0);
        ASSERT_TRUE(writer->WrittenFacts(written));

        TFileFacts looked;
        ASSERT_EQ(QueryFileFacts(path, looked), 0);
        // "new and longer" has 14 bytes against 3 in "old", so facts taken from the replaced file
        // would show here. The remaining checks compare with a fresh look at the path.
        EXPECT_EQ(written.Size, 14);
        EXPECT_EQ(written.Size, looked.Size);
        EXPECT_EQ(written.LastModified, looked.LastModified);
        EXPECT_NE(written.LastModified, std::chrono::system_clock::from_time_t(1'000'000'000));
        EXPECT_EQ(written.Device, looked.Device);
        EXPECT_EQ(written.Inode, looked.Inode);
        EXPECT_TRUE(written.IsRegularFile);
    }
}

TEST(SharedFolders, AFailedCommitHasNoWrittenFacts) {
    TTempFolder folder;
    const fs::path path = folder.Write("file.txt", "old");
    TFolderFlushes flushes;
    auto writer = OpenedWriter(path, "new", flushes, IdentityAt(path));
    // Changes the target after the writer was tied to it, so the failure comes at Commit, when the
    // new bytes are already in the writer.
    TTempFolder::WriteFile(path, "theirs, longer");
    EXPECT_EQ(writer->Commit(), ESTALE);
    TFileFacts written;
    EXPECT_FALSE(writer->WrittenFacts(written));
}

/// Where a file created in the folder does not get the group the rule
/// foresaw (here: the folder took the set-group-ID bit after it was opened),
/// the group is still given.
TEST(SharedFolders, TheOwnerAndGroupAreCarriedWhereTheFolderGivesNewFilesAnother) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give files other groups";
    // Plain numbers suffice: chown takes ids, and they need not belong to a group the system
    // knows.
    constexpr gid_t kFolderGroup = 5678;
    constexpr gid_t kOtherGroup = 4321;
    const struct {
        const char* What;
        bool SetGroupIdBefore; ///< before the folder is opened, else after
        gid_t TargetGroup;
    } cases[] = {
        {"set-group-ID folder, the target has the process's group", true, ::getegid()},
        {"set-group-ID folder, the target has the folder's group", true, kFolderGroup},
        {"set-group-ID folder, the target has a third group", true, kOtherGroup},
        {"folder made set-group-ID after it was opened", false, ::getegid()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TTempFolder folder;
        const fs::path work = folder / "work";
        fs::create_directory(work);
        // An owner of -1 leaves the owner unchanged, so only the group is set.
        ASSERT_EQ(::chown(work.c_str(), static_cast<uid_t>(-1), kFolderGroup), 0);
        // The leading 2 is the set-group-ID bit: on a folder it makes new files take the folder's
        // group, here 5678, instead of that of the process.
        auto makeSetGroupId = [&] { ASSERT_EQ(::chmod(work.c_str(), 02775), 0); };
        if (c.SetGroupIdBefore)
            makeSetGroupId();
        const fs::path path = work / "file.txt";
        TTempFolder::WriteFile(path, "old");
        ASSERT_EQ(::chown(path.c_str(), ::geteuid(), c.TargetGroup), 0);
        ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
        TFolderFlushes flushes;
        // Opens the folder through flushes. In the last case the bit is set only after this, so
        // whatever was learned about the folder at opening no longer matches the group a new file
        // gets.
        ASSERT_EQ(WriteThrough(work / "opens-the-folder.txt", "x", flushes), 0);
        if (!c.SetGroupIdBefore)
            makeSetGroupId();

        ASSERT_EQ(WriteThrough(path, "new", flushes, IdentityAt(path)), 0);

        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(TTempFolder::Read(path), "new");
        EXPECT_EQ(st.st_uid, ::geteuid());
        EXPECT_EQ(st.st_gid, c.TargetGroup);
        // The mask 07777 also covers the set-ID and sticky bits, so none of them may have been
        // added to 0640.
        EXPECT_EQ(st.st_mode & 07777, 0640u);
    }
}

} // namespace
} // namespace morvane::platform
