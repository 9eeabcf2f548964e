/*
 * Runs the safe file writer against real files in a fresh temporary folder per test and compares
 * error number, content, mode, owner, inode and leftover temporary files with what a caller may
 * rely on. Most tests go through WriteBytes, which does a whole write in one call; the others
 * drive a TAtomicFileWriter step by step: RequireTarget where a version is demanded, then Open,
 * Write, optionally Seal and FlushSealed, then Commit. The later groups cover folder flushes
 * collected in a TFolderFlushes and several sealed writers flushed together. TempFilesIn is the
 * shared check that no unfinished or replaced file stays behind. Tests that need root, an
 * immutable file or a small disk skip themselves where that is not to be had.
 */
#include "platform/AtomicFileWriter.h"

#include "support/EndedProcess.h"
#include "support/FileSystemGuards.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <optional>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace morvane::platform {
namespace {

using morvane::testing::TImmutableGuard;
using morvane::testing::TSmallDiskGuard;
using morvane::testing::TTempFolder;

// Passes the bytes as a single part and hands back the error number, 0 for success, so that tests
// can compare it directly with EACCES, ENOSPC and the like.
int WriteBytes(const std::filesystem::path& target, std::string_view bytes) {
    const std::array<std::string_view, 1> parts{bytes};
    return WriteFileSafely(target, parts);
}

// Follows symbolic links, so a link gives the values of its target. A failure is recorded with
// EXPECT because the ASSERT macros cannot be used in a function that returns a value; the test
// then goes on.
struct stat StatOf(const std::filesystem::path& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

// POSIX has no call that reads the mask without setting it, so it is set to 0 and put back at
// once. No other thread may create files in between, or they would get their full mode.
mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

/// Names in the folder that look like temporary files of a safe write.
std::vector<std::string> TempFilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    // Looks at this one folder without descending, so a test that writes into subfolders has to
    // ask for them one by one.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (IsSafeWriteTempName(entry.path().filename().string()))
            names.push_back(entry.path().filename().string());
    return names;
}

/// A POSIX access ACL granting user 1234 read access, in the kernel's xattr form.
std::string AclGrantingUser1234Read() {
    // The value is taken by copy so that the lambda can append the bytes of its own variable, in
    // the byte order of the host.
    auto put16 = [](std::string& s, std::uint16_t v) { s.append(reinterpret_cast<char*>(&v), 2); };
    auto put32 = [](std::string& s, std::uint32_t v) { s.append(reinterpret_cast<char*>(&v), 4); };
    std::string acl;
    put32(acl, 2); // version
    const std::uint32_t noId = 0xFFFFFFFF;
    struct Entry {
        std::uint16_t tag, perm;
        std::uint32_t id;
    };
    // In the order the kernel demands: the owner reads and writes (6), user 1234 reads (4), the
    // owning group reads, the mask allows reading, others get nothing. An entry for a named user
    // is valid only together with a mask. The value is 4 + 5 * 8 = 44 bytes long.
    for (const Entry& e : {Entry{0x01, 6, noId}, Entry{0x02, 4, 1234}, Entry{0x04, 4, noId},
                           Entry{0x10, 4, noId}, Entry{0x20, 0, noId}}) {
        put16(acl, e.tag);
        put16(acl, e.perm);
        put32(acl, e.id);
    }
    return acl;
}

std::string GetXattr(const std::filesystem::path& path, const char* name) {
    std::string value(4096, '\0');
    const ssize_t size = ::getxattr(path.c_str(), name, value.data(), value.size());
    // The error comes back as text in angle brackets, so a missing attribute makes the comparison
    // in the test fail with its reason shown instead of ending the test here.
    if (size < 0)
        return "<" + std::string(std::strerror(errno)) + ">";
    // Cuts the buffer to the length the kernel reported; the NUL bytes left behind it would
    // otherwise make the value unequal to the expected one.
    value.resize(static_cast<std::size_t>(size));
    return value;
}

TEST(AtomicFileWriter, CreatesANewFileAsAPlainCreateWould) {
    TTempFolder folder;
    const auto path = folder / "new.txt";
    ASSERT_EQ(WriteBytes(path, "hello"), 0);
    EXPECT_EQ(TTempFolder::Read(path), "hello");
    // What open() with 0666 would leave: under a mask of 022, for example, 0644. The private mode
    // of the temporary file must not reach the finished file.
    EXPECT_EQ(StatOf(path).st_mode & 0777, 0666 & ~CurrentUmask());
    EXPECT_TRUE(TempFilesIn(folder.Path()).empty());
}

TEST(AtomicFileWriter, ReplacesContentAndCarriesOverModeOwnerAndAttributes) {
    TTempFolder folder;
    const auto path = folder.Write("data.txt", "old content that is longer");
    // Includes the set-group-ID bit, which a copy of the lower nine permission bits alone would
    // lose; the comparison below therefore uses 07777.
    ASSERT_EQ(::chmod(path.c_str(), 02750), 0);
    ASSERT_EQ(::setxattr(path.c_str(), "user.morvane", "kept", 4, 0), 0);
    // Giving a file to another user takes root. For anyone else the owner comparisons below still
    // run, but with the user's own ids.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(path.c_str(), 1234, 5678), 0);
    }
    // Taken after the chown, since Linux may clear the set-group-ID bit when the owner of an
    // executable file changes. The write is thus measured against what the file really had.
    const struct stat before = StatOf(path);

    ASSERT_EQ(WriteBytes(path, "new"), 0);

    const struct stat after = StatOf(path);
    EXPECT_EQ(TTempFolder::Read(path), "new");
    EXPECT_NE(after.st_ino, before.st_ino); // replaced by rename, not rewritten
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(GetXattr(path, "user.morvane"), "kept");
    EXPECT_TRUE(TempFilesIn(folder.Path()).empty());
}

TEST(AtomicFileWriter, CarriesOverTheAccessControlList) {
    TTempFolder folder;
    const auto path = folder.Write("data.txt", "old");
    const std::string acl = AclGrantingUser1234Read();
    if (::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "the file system of " << folder.Path()
                     << " takes no access control list: " << std::strerror(errno);

    ASSERT_EQ(WriteBytes(path, "new"), 0);

    EXPECT_EQ(TTempFolder::Read(path), "new");
    // Compared byte for byte: a chmod on a file with such a list rewrites its mask entry, so a
    // mode applied wrongly after the list would show here as well.
    EXPECT_EQ(GetXattr(path, "system.posix_acl_access"), acl);
}

TEST(AtomicFileWriter, AWriterWhoMayNotGiveTheOwnerAwayKeepsTheGroup) {
    // A file of another user that the writer may change through its group:
    // the new file is the writer's, but keeps the group and its mode, or the
    // other members of the group could lose their access.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as two users";
    constexpr uid_t kOwner = 1234;
    constexpr uid_t kWriter = 4321;
    constexpr gid_t kSharedGroup = 5678;
    constexpr gid_t kWritersGroup = 8765;
    TTempFolder folder;
    // The writer is neither the owner of this folder nor in its group, yet has to create the
    // temporary file in it and rename it over the target. Without a sticky bit, write access to
    // the folder is enough to replace another user's file.
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0777), 0);
    const auto path = folder.Write("shared.txt", "old");
    ASSERT_EQ(::chown(path.c_str(), kOwner, kSharedGroup), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0664), 0);

    // Root rights given up with setuid cannot be taken back, so the second user lives in a child
    // process and the test itself stays root for the checks and the clean-up.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit status: 0 or the error number of the write. It leaves
    // with _exit so that the copied test program does not run its exit handlers or flush its
    // copied output buffers.
    if (child == 0) {
        const gid_t groups[] = {kSharedGroup};
        // The order matters: changing the groups needs the rights that setuid gives away, so the
        // user id goes last.
        if (::setgroups(1, groups) != 0 || ::setgid(kWritersGroup) != 0 || ::setuid(kWriter) != 0)
            ::_exit(100);
        ::_exit(WriteBytes(path, "new"));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit status to read, so this has to hold before the next
    // check means anything.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the write failed (100: could not become the writer)";

    const struct stat after = StatOf(path);
    EXPECT_EQ(TTempFolder::Read(path), "new");
    EXPECT_EQ(after.st_uid, kWriter);
    EXPECT_EQ(after.st_gid, kSharedGroup);
    EXPECT_EQ(after.st_mode & 07777, 0664u);
}

TEST(AtomicFileWriter, FollowsSymbolicLinksAndKeepsThem) {
    TTempFolder folder;
    std::filesystem::create_directory(folder / "real");
    const auto target = folder.Write("real/file.txt", "old");
    std::filesystem::create_symlink("real/file.txt", folder / "link1");
    // The chain is link2 to link1 to real/file.txt, and the relative target of link1 counts from
    // the folder link1 lies in, not from the current folder.
    std::filesystem::create_symlink(folder / "link1", folder / "link2"); // absolute, chained

    ASSERT_EQ(WriteBytes(folder / "link2", "new"), 0);

    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link1"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link2"));
    EXPECT_EQ(std::filesystem::read_symlink(folder / "link1"), "real/file.txt");
    EXPECT_EQ(TTempFolder::Read(target), "new");
    EXPECT_TRUE(TempFilesIn(folder.Path()).empty());
    // The real folder is searched separately because that is where the file behind the links is
    // replaced.
    EXPECT_TRUE(TempFilesIn(folder / "real").empty());
}

// A link to a name that does not exist yet counts as a wish to create that file: the link stays a
// link and the file appears where it points.
TEST(AtomicFileWriter, DanglingLinkGetsItsFileCreated) {
    TTempFolder folder;
    std::filesystem::create_symlink("missing.txt", folder / "link");
    ASSERT_EQ(WriteBytes(folder / "link", "born"), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link"));
    EXPECT_EQ(TTempFolder::Read(folder / "missing.txt"), "born");
}

// Replacing by rename would put a new inode under a.txt and leave the old content under b.txt.
// Such a file therefore has to be rewritten in place, which the unchanged inode and the content
// read through the other name show.
TEST(AtomicFileWriter, FileWithHardLinksKeepsItsInode) {
    TTempFolder folder;
    const auto path = folder.Write("a.txt", "0123456789");
    std::filesystem::create_hard_link(path, folder / "b.txt");
    const ino_t inode = StatOf(path).st_ino;
    // From 10 bytes down to 5, up again, then to none: a shorter content must not leave a tail of
    // the old one, and an empty write must really empty the file.
    for (const std::string_view content : {"short", "a much longer content than before", ""}) {
        ASSERT_EQ(WriteBytes(path, content), 0);
        EXPECT_EQ(StatOf(path).st_ino, inode);
        EXPECT_EQ(TTempFolder::Read(folder / "b.txt"), content);
    }
    EXPECT_EQ(StatOf(path).st_nlink, 2u);
    EXPECT_TRUE(TempFilesIn(folder.Path()).empty());
}

/// A writer bound to the version of the file that was read meets the file
/// changed in some way, before it opens or before it commits.
TEST(AtomicFileWriter, ARequiredVersionThatChangedIsNeitherRecreatedNorOverwritten) {
    using TChange = void (*)(const std::filesystem::path&);
    // Error is what Open or Commit has to return, After what is then found under the path, and
    // OtherNameAfter what link.txt shows, which counts in the hard-linked rounds only.
    const struct {
        const char* What;
        TChange Change;
        int Error;
        std::optional<std::string> After; ///< none: no file
        const char* OtherNameAfter;       ///< of a hard link made before
    } cases[] = {
        {"unchanged", [](const std::filesystem::path&) {}, 0, "new", "new"},
        {"deleted", [](const std::filesystem::path& APath) { std::filesystem::remove(APath); },
         ENOENT, std::nullopt, "old"},
        {"replaced by another file",
         [](const std::filesystem::path& APath) {
             // The rename puts another inode under the path, while link.txt still names the
             // original. Hence "theirs" under one name and "old" under the other.
             const std::filesystem::path other = APath.parent_path() / "other";
             TTempFolder::WriteFile(other, "theirs");
             std::filesystem::rename(other, APath);
         },
         ESTALE, "theirs", "old"},
        {"written to",
         [](const std::filesystem::path& APath) { TTempFolder::WriteFile(APath, "old + more"); },
         ESTALE, "old + more", "old + more"},
        {"written to with the same size",
         [](const std::filesystem::path& APath) {
             // Three bytes replace three bytes, so the size gives nothing away.
             TTempFolder::WriteFile(APath, "OLD");
             // The first element, the access time, is left alone; the second sets the modification
             // time to a fixed later value. Two writes in quick succession could otherwise carry
             // the same time stamp and make the change invisible.
             const struct timespec later[2] = {{0, UTIME_OMIT}, {2'000'000'000, 0}};
             ASSERT_EQ(::utimensat(AT_FDCWD, APath.c_str(), later, 0), 0);
         },
         ESTALE, "OLD", "OLD"},
    };
    // Two kinds of file, two moments and five changes give 20 rounds, each in a folder of its own.
    for (const bool hardLinked : {false, true})
        for (const bool beforeOpen : {true, false})
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(c.What) + (hardLinked ? ", hard-linked" : "") +
                             (beforeOpen ? ", before opening" : ", before committing"));
                TTempFolder folder;
                const auto path = folder.Write("a.txt", "old");
                if (hardLinked)
                    std::filesystem::create_hard_link(path, folder / "link.txt");
                // Identifies the version the caller is supposed to have read, so it has to be
                // taken before the change.
                TFileIdentity read;
                ASSERT_EQ(QueryFileIdentity(path, read), 0);

                int committed = 0;
                {
                    // The inner scope ends the writer before the checks, so that its destructor
                    // has had its chance to remove the temporary file.
                    TAtomicFileWriter writer(path);
                    writer.RequireTarget(read);
                    if (beforeOpen)
                        c.Change(path);
                    committed = writer.Open();
                    // The change may be noticed at Open already. Its error is then kept as the
                    // result and nothing is written or committed; otherwise Commit has the last
                    // word.
                    if (committed == 0) {
                        ASSERT_EQ(writer.Write("new"), 0);
                        if (!beforeOpen)
                            c.Change(path);
                        committed = writer.Commit();
                    }
                }
                EXPECT_EQ(committed, c.Error) << std::strerror(committed);
                EXPECT_TRUE(TempFilesIn(folder.Path()).empty());
                EXPECT_EQ(std::filesystem::exists(path), c.After.has_value());
                if (c.After) {
                    EXPECT_EQ(TTempFolder::Read(path), *c.After);
                }
                if (hardLinked) {
                    // With a hard link the unchanged case ends in "new" here too, because the file
                    // is rewritten in place and both names share it.
                    EXPECT_EQ(TTempFolder::Read(folder / "link.txt"), c.OtherNameAfter);
                }
            }
}

TEST(AtomicFileWriter, ARequiredVersionBehindALinkThatNowNamesAnotherFileIsRefused) {
    TTempFolder folder;
    const auto first = folder.Write("first.txt", "first");
    const auto second = folder.Write("second.txt", "second");
    const auto link = folder / "link.txt";
    std::filesystem::create_symlink("first.txt", link);
    TFileIdentity read;
    // The identity is taken through the link and so belongs to first.txt. Afterwards neither file
    // has changed, just the link, and that alone must be enough for ESTALE.
    ASSERT_EQ(QueryFileIdentity(link, read), 0);
    std::filesystem::remove(link);
    std::filesystem::create_symlink("second.txt", link);

    TAtomicFileWriter writer(link);
    writer.RequireTarget(read);
    EXPECT_EQ(writer.Open(), ESTALE);
    EXPECT_EQ(TTempFolder::Read(first), "first");
    EXPECT_EQ(TTempFolder::Read(second), "second");
    EXPECT_TRUE(TempFilesIn(folder.Path()).empty());
}

TEST(AtomicFileWriter, ReadOnlyTargetIsRefusedEvenForRootAndLeftAlone) {
    TTempFolder folder;
    const auto path = folder.Write("locked.txt", "keep");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    // Permission bits do not stop root from writing, so under root this error can come only from a
    // check the writer makes itself.
    EXPECT_EQ(WriteBytes(path, "new"), EACCES);
    EXPECT_EQ(TTempFolder::Read(path), "keep");
    EXPECT_EQ(StatOf(path).st_mode & 0777, 0444u);
    EXPECT_EQ(folder.EntryCount(), 1u);
}

TEST(AtomicFileWriter, FolderWithoutWriteRightsFailsAndLeavesTheFile) {
    TTempFolder folder;
    const auto sub = folder / "sub";
    std::filesystem::create_directory(sub);
    const auto path = folder.Write("sub/file.txt", "keep");
    // Kept in an optional so that it can be lifted before the test ends: an immutable folder could
    // not be cleaned up.
    std::optional<TImmutableGuard> immutable;
    if (::geteuid() == 0) {
        immutable.emplace(sub); // root ignores permission bits, not this
        if (!immutable->IsActive())
            GTEST_SKIP() << immutable->Reason();
    } else {
        ASSERT_EQ(::chmod(sub.c_str(), 0555), 0);
    }
    // Any error will do, as the two ways of locking the folder fail differently: typically EPERM
    // for an immutable folder and EACCES for missing rights.
    EXPECT_NE(WriteBytes(path, "new"), 0);
    EXPECT_EQ(TTempFolder::Read(path), "keep");
    immutable.reset();
    ::chmod(sub.c_str(), 0755);
    EXPECT_EQ(folder.EntryCount(sub), 1u);
}

TEST(AtomicFileWriter, ImmutableTargetFailsAndStaysUnchanged) {
    TTempFolder folder;
    const auto path = folder.Write("frozen.txt", "keep");
    // Declared after the folder and therefore destroyed before it, so the file can be deleted
    // again when the folder goes.
    TImmutableGuard immutable(path);
    if (!immutable.IsActive())
        GTEST_SKIP() << immutable.Reason();
    EXPECT_NE(WriteBytes(path, "new"), 0);
    EXPECT_EQ(TTempFolder::Read(path), "keep");
    EXPECT_TRUE(TempFilesIn(folder.Path()).empty());
}

/// A folder on a disk of 64 KiB, to run out of space on purpose.
class SmallDisk : public ::testing::Test {
protected:
    // A skip in SetUp also keeps the body of the test from running, so the tests may take the
    // small disk for granted.
    void SetUp() override {
        std::filesystem::create_directory(FDisk);
        FGuard.emplace(FDisk, 64);
        if (!FGuard->IsActive())
            GTEST_SKIP() << FGuard->Reason();
    }
    // Ends the guard before the members are destroyed and FFolder removes its content.
    void TearDown() override { FGuard.reset(); }

    // Has to stay ahead of FDisk, whose initialiser uses it: members are initialised in the order
    // of their declaration.
    TTempFolder FFolder;
    const std::filesystem::path FDisk = FFolder / "disk";
    std::optional<TSmallDiskGuard> FGuard;
    const std::string FOld = std::string(8 * 1024, 'o');
};

TEST_F(SmallDisk, FullDiskFailsLeavesTheFileAndRemovesTheTemporaryFile) {
    const auto path = FFolder.Write("disk/file.txt", FOld);
    // 256 KiB can never fit on 64 KiB, so the space runs out while the new content is being
    // stored, before the target is touched.
    EXPECT_EQ(WriteBytes(path, std::string(256 * 1024, 'n')), ENOSPC);
    EXPECT_EQ(TTempFolder::Read(path), FOld);
    EXPECT_EQ(FFolder.EntryCount(FDisk), 1u);
}

TEST_F(SmallDisk, FullDiskDuringAnInPlaceRewriteLeavesTheOldBytes) {
    // The new bytes fit into the temporary file, but the file cannot grow by
    // as much in place: the room is reserved before any old byte is overwritten.
    const auto path = FFolder.Write("disk/a.txt", FOld);
    std::filesystem::create_hard_link(path, FDisk / "b.txt");
    const ino_t inode = StatOf(path).st_ino;
    // The old 8 KiB and a temporary file of 36 KiB make 44 of the 64 KiB. Growing the target from
    // 8 to 36 KiB takes 28 more, 72 in all, so the failure falls in the rewrite and not in the
    // temporary file.
    EXPECT_EQ(WriteBytes(path, std::string(36 * 1024, 'n')), ENOSPC);
    EXPECT_EQ(TTempFolder::Read(path), FOld);
    EXPECT_EQ(StatOf(path).st_size, static_cast<off_t>(FOld.size()));
    EXPECT_EQ(StatOf(path).st_ino, inode);
    EXPECT_EQ(FFolder.EntryCount(FDisk), 2u);
}

TEST(AtomicFileWriter, TemporaryFileIsPrivateUntilCommitAndGoneWithoutIt) {
    TTempFolder folder;
    const auto path = folder.Write("file.txt", "old");
    {
        TAtomicFileWriter writer(path);
        ASSERT_EQ(writer.Open(), 0);
        ASSERT_EQ(writer.Write("new"), 0);
        const auto temps = TempFilesIn(folder.Path());
        ASSERT_EQ(temps.size(), 1u);
        // The target may be readable by fewer users than the mask would allow, so the unfinished
        // content is kept to its owner until the commit.
        EXPECT_EQ(StatOf(folder / temps[0]).st_mode & 0777, 0600u);
        EXPECT_EQ(TTempFolder::Read(path), "old"); // nothing visible before the commit
    } // abandoned
    EXPECT_EQ(TTempFolder::Read(path), "old");
    EXPECT_TRUE(TempFilesIn(folder.Path()).empty());
}

TEST(AtomicFileWriter, TargetsThatAreNotRegularFilesAreRefused) {
    TTempFolder folder;
    std::filesystem::create_directory(folder / "dir");
    EXPECT_EQ(WriteBytes(folder / "dir", "x"), EISDIR);
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);
    // Opening a FIFO for writing normally waits until someone reads from it, so a writer that did
    // not refuse it could hang here.
    EXPECT_EQ(WriteBytes(folder / "fifo", "x"), EINVAL);
    EXPECT_NE(WriteBytes(folder / "missing" / "file", "x"), 0);
    // The link names itself, so following it never arrives at a file.
    std::filesystem::create_symlink("loop", folder / "loop");
    EXPECT_EQ(WriteBytes(folder / "loop", "x"), ELOOP);
}

TEST(AtomicFileWriter, TempFileNamesAreRecognised) {
    struct Case {
        const char* name;
        bool matches;
    };
    // The accepted form is ".morvane-", decimal digits, a hyphen, exactly 16 lower-case hex digits
    // and ".tmp". The refused names miss it by one detail apiece, such as 15 or 17 hex digits. The
    // clean-up deletes by this form, so a looser match could cost a user's file.
    const Case cases[] = {
        {".morvane-1234-0123456789abcdef.tmp", true},
        {".morvane-1-ffffffffffffffff.tmp", true},
        {".morvane--0123456789abcdef.tmp", false},
        {".morvane-12a4-0123456789abcdef.tmp", false},
        {".morvane-1234-0123456789ABCDEF.tmp", false},
        {".morvane-1234-0123456789abcde.tmp", false},
        {".morvane-1234-0123456789abcdef.txt", false},
        {"morvane-1234-0123456789abcdef.tmp", false},
        {".morvane-1234-0123456789abcdef0.tmp", false},
        {"file.txt", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSafeWriteTempName(c.name), c.matches) << c.name;
}

TEST(AtomicFileWriter, StaleTemporaryFilesOfEndedProcessesAreRemoved) {
    const pid_t child = morvane::testing::PidOfAnEndedProcess();
    ASSERT_GT(child, 0);

    TTempFolder folder;
    const std::string stale = ".morvane-" + std::to_string(child) + "-0123456789abcdef.tmp";
    // Carries the id of this running process, so it must count as a write in progress although its
    // name has the same form as the stale one.
    const std::string ours = ".morvane-" + std::to_string(::getpid()) + "-0123456789abcdef.tmp";
    folder.Write(stale, "left by a killed run");
    folder.Write(ours, "a write in progress");
    folder.Write(".morvane-notes.tmp", "not ours");
    folder.Write("file.txt", "user data");

    EXPECT_EQ(RemoveStaleTempFiles(folder.Path()), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder / stale));
    EXPECT_TRUE(std::filesystem::exists(folder / ours));
    EXPECT_TRUE(std::filesystem::exists(folder / ".morvane-notes.tmp"));
    EXPECT_TRUE(std::filesystem::exists(folder / "file.txt"));
    EXPECT_EQ(RemoveStaleTempFiles(folder / "missing"), 0u);
}

TEST(FolderFlushes, AWriteThatDefersItsFolderFlushHandsTheFolderOver) {
    TTempFolder folder;
    std::filesystem::create_directories(folder / "one");
    std::filesystem::create_directories(folder / "two");
    TFolderFlushes flushes;
    const std::array<std::string_view, 1> parts{"new"};
    for (const char* name : {"one/a", "two/b", "one/c"})
        ASSERT_EQ(WriteFileSafely(folder / name, parts,
                                  {.RequiredTarget = {}, .FolderFlushes = &flushes}),
                  0)
            << name;
    // Counts the additions, not the different folders: "one" was handed over twice. Latest names
    // the folder of the last write, one/c.
    EXPECT_EQ(flushes.AddCount(), 3u);
    EXPECT_EQ(flushes.Latest(), folder / "one");
    EXPECT_EQ(TTempFolder::Read(folder / "two" / "b"), "new");
    EXPECT_TRUE(flushes.Flush().empty());
}

TEST(FolderFlushes, AFolderThatCannotBeFlushedIsNamedWithTheError) {
    TTempFolder folder;
    TFolderFlushes flushes;
    flushes.Add(folder / "gone");
    flushes.Add(folder.Path());
    flushes.Add(folder / "gone");
    const auto failed = flushes.Flush();
    ASSERT_EQ(failed.size(), 1u) << "each folder once";
    EXPECT_EQ(failed[0].first, folder / "gone");
    EXPECT_EQ(failed[0].second, ENOENT);
    // A folder that failed is forgotten as well, so a second flush does not report it again.
    EXPECT_TRUE(flushes.Flush().empty()) << "nothing waits any more";
}

/// Ways the old files of commits that leave them to be removed later go.
TEST(FolderFlushes, ReplacedFilesLeftForLaterAreRemovedByWhoeverRemovesThem) {
    // The functions get the owning pointer by reference, because the last case has to destroy the
    // object itself.
    const struct {
        const char* How;
        void (*Remove)(std::unique_ptr<TFolderFlushes>&);
    } cases[] = {
        {"RemoveReplaced",
         [](std::unique_ptr<TFolderFlushes>& AFlushes) {
             EXPECT_EQ(AFlushes->RemoveReplaced(), 2u);
             EXPECT_EQ(AFlushes->RemoveReplaced(), 0u) << "each once";
         }},
        {"Flush",
         [](std::unique_ptr<TFolderFlushes>& AFlushes) { EXPECT_TRUE(AFlushes->Flush().empty()); }},
        {"the end of the object",
         [](std::unique_ptr<TFolderFlushes>& AFlushes) { AFlushes.reset(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.How);
        TTempFolder folder;
        auto flushes = std::make_unique<TFolderFlushes>();
        // Has to be asked for before the writes; without it a commit removes the replaced file
        // itself, as a later test shows.
        flushes->RemoveReplacedLater();
        const std::array<std::string_view, 1> parts{"new"};
        for (const char* name : {"a", "b"}) {
            TTempFolder::WriteFile(folder / name, std::string("old ") + name);
            TFileIdentity version;
            ASSERT_EQ(QueryFileIdentity(folder / name, version), 0);
            ASSERT_EQ(WriteFileSafely(folder / name, parts,
                                      {.RequiredTarget = version, .FolderFlushes = flushes.get()}),
                      0);
            EXPECT_EQ(TTempFolder::Read(folder / name), "new");
        }
        const std::vector<std::string> left = TempFilesIn(folder.Path());
        ASSERT_EQ(left.size(), 2u) << "the commits leave the old files";
        // Which of the two names comes first is up to the directory listing, so the check stops at
        // the part "old a" and "old b" share.
        EXPECT_TRUE(TTempFolder::Read(folder / left[0]).starts_with("old "));
        c.Remove(flushes);
        EXPECT_TRUE(TempFilesIn(folder.Path()).empty());
        EXPECT_EQ(TTempFolder::Read(folder / "a"), "new");
        EXPECT_EQ(TTempFolder::Read(folder / "b"), "new");
    }
}

TEST(FolderFlushes, AReplacedFileLeftForLaterThatIsNoLongerUnderItsNameIsNotRemoved) {
    TTempFolder folder;
    TFolderFlushes flushes;
    flushes.RemoveReplacedLater();
    TTempFolder::WriteFile(folder / "a", "old");
    TFileIdentity version;
    ASSERT_EQ(QueryFileIdentity(folder / "a", version), 0);
    const std::array<std::string_view, 1> parts{"new"};
    ASSERT_EQ(WriteFileSafely(folder / "a", parts,
                              {.RequiredTarget = version, .FolderFlushes = &flushes}),
              0);
    const std::vector<std::string> left = TempFilesIn(folder.Path());
    ASSERT_EQ(left.size(), 1u);
    // Someone else's file took the name meanwhile.
    TTempFolder::WriteFile(folder / "theirs", "theirs");
    // The name now belongs to a different inode. A removal that went by name alone would delete a
    // file it did not leave there.
    std::filesystem::rename(folder / "theirs", folder / left[0]);

    EXPECT_EQ(flushes.RemoveReplaced(), 0u);
    EXPECT_EQ(TTempFolder::Read(folder / left[0]), "theirs");
    EXPECT_EQ(TTempFolder::Read(folder / "a"), "new");
}

TEST(FolderFlushes, WithoutBeingAskedTheCommitRemovesTheReplacedFileItself) {
    TTempFolder folder;
    TFolderFlushes flushes;
    TTempFolder::WriteFile(folder / "a", "old");
    TFileIdentity version;
    ASSERT_EQ(QueryFileIdentity(folder / "a", version), 0);
    const std::array<std::string_view, 1> parts{"new"};
    ASSERT_EQ(WriteFileSafely(folder / "a", parts,
                              {.RequiredTarget = version, .FolderFlushes = &flushes}),
              0);
    EXPECT_TRUE(TempFilesIn(folder.Path()).empty());
    EXPECT_EQ(flushes.RemoveReplaced(), 0u);
}

/// A writer with ABytes written and sealed, ready for a flush together.
std::unique_ptr<TAtomicFileWriter> SealedWriter(const std::filesystem::path& ATarget,
                                                std::string_view ABytes) {
    // The caller owns the writer and has to keep it alive through FlushSealed, which gets plain
    // pointers, and up to Commit. Destroying it earlier abandons the write.
    auto writer = std::make_unique<TAtomicFileWriter>(ATarget);
    EXPECT_EQ(writer->Open(), 0) << ATarget;
    EXPECT_EQ(writer->Write(ABytes), 0) << ATarget;
    EXPECT_EQ(writer->Seal(), 0) << ATarget;
    return writer;
}

TEST(SealedWrites, FlushedTogetherTheyReplaceTheirTargetsAsSingleWritesWould) {
    TTempFolder folder;
    const auto kept = folder / "one" / "kept.txt";
    const auto linked = folder / "two" / "linked.txt";
    TTempFolder::WriteFile(kept, "old");
    TTempFolder::WriteFile(linked, "old");
    ASSERT_EQ(::chmod(kept.c_str(), 0640), 0);
    std::filesystem::create_hard_link(linked, folder / "two" / "second-name.txt");
    const ino_t linkedInode = StatOf(linked).st_ino;
    const auto created = folder / "two" / "created.txt";

    std::vector<std::unique_ptr<TAtomicFileWriter>> writers;
    writers.push_back(SealedWriter(kept, "new kept"));
    writers.push_back(SealedWriter(linked, "new linked"));
    writers.push_back(SealedWriter(created, "new created"));
    std::vector<TAtomicFileWriter*> all;
    for (const auto& writer : writers)
        all.push_back(writer.get());
    // Brings the sealed content to the disk in one go; the targets still change one at a time,
    // with the Commit of their own writer.
    FlushSealed(all);
    EXPECT_EQ(TTempFolder::Read(kept), "old") << "nothing is replaced before the commit";
    for (const auto& writer : writers)
        EXPECT_EQ(writer->Commit(), 0);

    EXPECT_EQ(TTempFolder::Read(kept), "new kept");
    EXPECT_EQ(StatOf(kept).st_mode & 07777, 0640u);
    EXPECT_EQ(TTempFolder::Read(folder / "two" / "second-name.txt"), "new linked");
    // The hard-linked target keeps its inode, so sealing and flushing together must still end in a
    // rewrite in place for it.
    EXPECT_EQ(StatOf(linked).st_ino, linkedInode);
    EXPECT_EQ(TTempFolder::Read(created), "new created");
    EXPECT_EQ(StatOf(created).st_mode & 0777, 0666u & ~CurrentUmask());
    EXPECT_TRUE(TempFilesIn(folder / "one").empty());
    EXPECT_TRUE(TempFilesIn(folder / "two").empty());
}

TEST(SealedWrites, WhatChangedOnTheTargetAfterTheSealIsHonouredAtTheCommit) {
    TTempFolder folder;
    const auto modeChanged = folder.Write("mode.txt", "old");
    const auto linkAdded = folder.Write("link.txt", "old");
    const auto rewritten = folder.Write("rewritten.txt", "old");
    auto modeWriter = SealedWriter(modeChanged, "new");
    auto linkWriter = SealedWriter(linkAdded, "new");
    // Built by hand instead of with SealedWriter, because the required version has to be set
    // before Open.
    auto requiredWriter = std::make_unique<TAtomicFileWriter>(rewritten);
    TFileIdentity version;
    ASSERT_EQ(QueryFileIdentity(rewritten, version), 0);
    requiredWriter->RequireTarget(version);
    ASSERT_EQ(requiredWriter->Open(), 0);
    ASSERT_EQ(requiredWriter->Write("new"), 0);
    ASSERT_EQ(requiredWriter->Seal(), 0);

    // All three changes fall between Seal and Commit, so anything the writer learned about its
    // target at the seal is out of date: the mode, the number of links and the content.
    ASSERT_EQ(::chmod(modeChanged.c_str(), 0604), 0);
    std::filesystem::create_hard_link(linkAdded, folder / "second-name.txt");
    TTempFolder::WriteFile(rewritten, "rewritten meanwhile");
    const std::array<TAtomicFileWriter*, 3> all{modeWriter.get(), linkWriter.get(),
                                                requiredWriter.get()};
    FlushSealed(all);

    EXPECT_EQ(modeWriter->Commit(), 0);
    EXPECT_EQ(StatOf(modeChanged).st_mode & 07777, 0604u);
    EXPECT_EQ(linkWriter->Commit(), 0);
    EXPECT_EQ(TTempFolder::Read(folder / "second-name.txt"), "new") << "rewritten in place";
    EXPECT_EQ(requiredWriter->Commit(), ESTALE);
    // Ends the refused writer before the folder is searched, so that its temporary file is gone by
    // then.
    requiredWriter.reset();
    EXPECT_EQ(TTempFolder::Read(rewritten), "rewritten meanwhile");
    EXPECT_TRUE(TempFilesIn(folder.Path()).empty());
}

TEST(SealedWrites, WritersNotSealedOrFailedAreLeftToThemselves) {
    TTempFolder folder;
    const auto path = folder.Write("file.txt", "old");
    TAtomicFileWriter unsealed(path);
    ASSERT_EQ(unsealed.Open(), 0);
    ASSERT_EQ(unsealed.Write("new"), 0);
    TAtomicFileWriter unopened(folder / "other.txt");
    // Takes in a writer not yet sealed, one never opened and a null pointer: a caller may pass its
    // whole list without sorting it first.
    const std::array<TAtomicFileWriter*, 3> all{&unsealed, &unopened, nullptr};
    FlushSealed(all);
    // Without an Open there is no file to seal, and the flush before must not have created one.
    EXPECT_EQ(unopened.Seal(), EBADF);
    EXPECT_EQ(unsealed.Commit(), 0) << "seals and flushes on its own";
    EXPECT_EQ(TTempFolder::Read(path), "new");
    EXPECT_FALSE(std::filesystem::exists(folder / "other.txt"));
}

} // namespace
} // namespace morvane::platform
