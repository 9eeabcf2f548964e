// A write run on a disk that is full: the files whose new bytes do not fit
// fail by name and keep every old byte, nothing temporary stays behind, and
// a backup that cannot be written stops the run before anything is
// overwritten.

#include "faults/WriteRunFaults.h"
#include "support/FileSystemGuards.h"
#include "support/MountNamespace.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/TreeSnapshot.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace morvane::faults {
namespace {

using testing::ReadTreeBytes;
using testing::TProgramResult;
using testing::TTempFolder;
using testing::TTreeBytes;

/// Fills the disk AFolder is on with one file in AFolder until nothing more
/// fits, then gives AFreeKiB back.
void FillDisk(const fs::path& AFolder, std::size_t AFreeKiB) {
    const int fd =
        ::open((AFolder / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ASSERT_EQ(errno, ENOSPC);
    struct stat st {};
    ASSERT_EQ(::fstat(fd, &st), 0);
    const auto keep = static_cast<off_t>(AFreeKiB * 1024);
    ASSERT_GT(st.st_size, keep);
    ASSERT_EQ(::ftruncate(fd, st.st_size - keep), 0);
    ::close(fd);
}

/// A source tree of small files, one large file and one that does not
/// change; the profile makes LF breaks CR LF, so every changed file grows.
/// The data folder is given by MORVANE_DATA_DIR.
class DiskFull : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string& problem = testing::EnterOwnMountNamespace(); !problem.empty())
            GTEST_SKIP() << problem;
        SaveCrLfProfile(FProfile);
    }

    /// Mounts a tmpfs of AKiB on AFolder, unmounted when the test ends.
    /// Empty, or why that is not permitted here.
    std::string MountSmallDisk(const fs::path& AFolder, std::size_t AKiB) {
        fs::create_directories(AFolder);
        FDisks.push_back(std::make_unique<testing::TSmallDiskGuard>(AFolder, AKiB));
        return FDisks.back()->IsActive() ? std::string() : FDisks.back()->Reason();
    }

    void MakeTree(const fs::path& ATree) {
        for (int i = 0; i < 5; ++i) {
            std::string text;
            for (int line = 0; line < 20; ++line)
                text += "small file " + std::to_string(i) + ", line " + std::to_string(line) + "\n";
            TTempFolder::WriteFile(ATree / ("small" + std::to_string(i) + ".txt"), text);
        }
        std::string large;
        while (large.size() < 96 * 1024)
            large += "0123456789abcdefghijklmnopqrstuvwxyz\n";
        TTempFolder::WriteFile(ATree / "sub" / "large.txt", large);
        TTempFolder::WriteFile(ATree / "same.txt", "already CR LF\r\n");
    }

    TTempFolder FFolder;
    const fs::path FProfile = FFolder / "crlf.LxProfile";
    std::vector<std::unique_ptr<testing::TSmallDiskGuard>> FDisks;
};

TEST_F(DiskFull, FilesWhoseNewBytesDoNotFitFailByNameAndKeepTheirOldBytes) {
    struct Case {
        const char* Name;
        std::size_t FreeKiB; ///< room left on the disk of the sources
        bool SmallFilesFit;  ///< the small files' new bytes fit in that room
    };
    const Case cases[] = {
        {"no room at all", 0, false},
        {"room for the small files only", 48, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path disk = FFolder / c.Name;
        if (const std::string problem = MountSmallDisk(disk, 512); !problem.empty())
            GTEST_SKIP() << problem;
        const fs::path tree = disk / "tree";
        MakeTree(tree);
        FillDisk(disk, c.FreeKiB);
        const TTreeBytes before = ReadTreeBytes(tree);
        testing::TScopedEnv data("MORVANE_DATA_DIR", (FFolder / "data").c_str());

        const TProgramResult result = RunProfileOver(FProfile, tree, {"/onerrorskip"});

        EXPECT_EQ(result.ExitCode, 3) << result.Errors;
        TTreeBytes expected = before;
        std::vector<std::string> failed{"sub/large.txt"};
        for (int i = 0; i < 5; ++i) {
            const std::string name = "small" + std::to_string(i) + ".txt";
            if (c.SmallFilesFit)
                expected[name] = WithCrLf(before.at(name));
            else
                failed.push_back(name);
        }
        // Byte for byte, and no other file (a temporary one) in the tree.
        EXPECT_EQ(ReadTreeBytes(tree), expected);
        EXPECT_TRUE(TempFilesBelow(tree).empty());
        for (const std::string& name : failed)
            EXPECT_NE(result.Errors.find("failed: " + (tree / name).string() + ": "),
                      std::string::npos)
                << result.Errors;
        EXPECT_TRUE(result.Output.starts_with(std::to_string(6 - failed.size()) +
                                              " written, 1 unchanged, " +
                                              std::to_string(failed.size()) + " failed"))
            << result.Output;
        ExpectArchivesIntact(FFolder / "data" / "Backups");
    }
}

TEST_F(DiskFull, ABackupThatCannotBeWrittenStopsTheRunBeforeAnyFileIsOverwritten) {
    const fs::path data = FFolder / "data";
    if (const std::string problem = MountSmallDisk(data, 256); !problem.empty())
        GTEST_SKIP() << problem;
    const fs::path tree = FFolder / "tree";
    MakeTree(tree);
    // The program's settings may be written; the archive must not fit.
    fs::create_directories(data / "Backups");
    FillDisk(data, 0);
    const TTreeBytes before = ReadTreeBytes(tree);
    testing::TScopedEnv dataDir("MORVANE_DATA_DIR", data.c_str());

    const TProgramResult result = RunProfileOver(FProfile, tree, {"/onerrorskip"});

    EXPECT_EQ(result.ExitCode, 5) << result.Errors;
    EXPECT_EQ(ReadTreeBytes(tree), before);
    EXPECT_TRUE(result.Output.starts_with("0 written")) << result.Output;
    EXPECT_NE(result.Errors.find("failed: " + tree.string()), std::string::npos) << result.Errors;
    // The file and the system's reason.
    EXPECT_NE(result.Errors.find(": Backup failed: No space left on device\n"), std::string::npos)
        << result.Errors;
    ExpectArchivesIntact(data / "Backups");
    for (const auto& entry : fs::directory_iterator(data / "Backups"))
        ADD_FAILURE() << "left in the backup folder: " << entry.path();
}

TEST_F(DiskFull, ABackupThatRunsOutOfRoomMidwayStopsTheRunWithACompleteArchive) {
    // The archive outgrows the disk after some of the files: while the first
    // files are backed up one by one (few), or while the entries of a group
    // of files written together wait for their common write (many; the disk
    // leaves room for the directory of the entries written before).
    struct TCase {
        const char* Name;
        int Files;
        std::size_t FileBytes;
        std::size_t DiskKiB;
    };
    for (const TCase& c :
         {TCase{"one-by-one", 20, 8 * 1024, 160}, TCase{"in-groups", 150, 3 * 1024, 400}}) {
        SCOPED_TRACE(c.Name);
        const fs::path data = FFolder / c.Name / "data";
        if (const std::string problem = MountSmallDisk(data, c.DiskKiB); !problem.empty())
            GTEST_SKIP() << problem;
        const fs::path tree = FFolder / c.Name / "tree";
        for (int i = 0; i < c.Files; ++i) {
            std::string text;
            while (text.size() < c.FileBytes)
                text +=
                    "file " + std::to_string(i) + ", line " + std::to_string(text.size()) + "\n";
            TTempFolder::WriteFile(tree / ("file" + std::to_string(i) + ".txt"), text);
        }
        const TTreeBytes before = ReadTreeBytes(tree);
        testing::TScopedEnv dataDir("MORVANE_DATA_DIR", data.c_str());

        const TProgramResult result = RunProfileOver(FProfile, tree, {"/onerrorskip"});

        EXPECT_EQ(result.ExitCode, 5) << result.Errors;
        const std::vector<fs::path> archives = ArchivesIn(data / "Backups");
        ASSERT_EQ(archives.size(), 1u);
        ExpectArchivesIntact(data / "Backups");
        const std::map<fs::path, std::string> saved = ReadArchiveEntries(archives);
        const TTreeBytes after = ReadTreeBytes(tree);
        EXPECT_EQ(after.size(), before.size()) << "a file more or less";
        std::size_t written = 0;
        for (const auto& [name, old] : before) {
            const std::string& now = after.at(name);
            if (now == WithCrLf(old)) {
                ++written;
                const auto backup = saved.find(tree / name);
                ASSERT_NE(backup, saved.end()) << name << " was written without a backup";
                EXPECT_EQ(backup->second, old) << name;
            } else {
                EXPECT_EQ(now, old) << name << " has neither its old nor its new bytes";
            }
        }
        EXPECT_EQ(saved.size(), written) << "the archive holds what it held before the failure";
        EXPECT_GT(written, 0u) << "the disk was too small to show anything";
        EXPECT_LT(written, static_cast<std::size_t>(c.Files)) << "the disk never ran full";
        EXPECT_TRUE(
            result.Output.starts_with(std::to_string(written) + " written, 0 unchanged, 1 failed"))
            << result.Output;
        EXPECT_NE(result.Errors.find(": Backup failed: No space left on device\n"),
                  std::string::npos)
            << result.Errors;
        for (const auto& entry : fs::directory_iterator(data / "Backups"))
            EXPECT_EQ(entry.path(), archives[0]) << "left in the backup folder";
    }
}

} // namespace
} // namespace morvane::faults
