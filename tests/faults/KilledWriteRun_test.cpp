// Write runs killed (SIGKILL) at random moments while they write: every file
// is left with its old or its new bytes, never a mix and never missing, every
// archive in the backup folder is complete, and the next run clears away the
// temporary files of the killed ones and finishes the job.

#include "faults/WriteRunFaults.h"
#include "support/FileSystemGuards.h"
#include "support/MountNamespace.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"
#include "support/TreeSnapshot.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace morvane::faults {
namespace {

using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;
using testing::ReadTreeBytes;
using testing::TTempFolder;
using testing::TTreeBytes;

// Runs go on side by side in lanes (a tree and a data folder each), so that
// the many kills fit into a short test although every run first waits for
// its sources to settle.
constexpr int kLanes = 10;
constexpr int kRoundsPerLane = 5; // 50 kills in all
constexpr int kFilesPerLane = 30; // 300 files in all
/// How long one run may take at most before the test gives up on it.
constexpr auto kRunLimit = 60s;

/// What a run wrote to its standard output and error.
fs::path OutputFileOf(const fs::path& AData) {
    return AData.string() + ".out";
}

/// Starts the program with the profile over ATree and AData as its data
/// folder; its output goes to OutputFileOf(AData). The process id, or -1.
pid_t StartRun(const fs::path& AProfile, const fs::path& ATree, const fs::path& AData) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        if (!std::string_view(*entry).starts_with("MORVANE_DATA_DIR="))
            environment.emplace_back(*entry);
    environment.push_back("MORVANE_DATA_DIR=" + AData.string());
    std::vector<std::string> arguments{MORVANE_EXECUTABLE, "/profilefilename", AProfile.string(),
                                       ATree.string()};
    std::vector<char*> argv = testing::ArgumentVector(arguments);
    std::vector<char*> envp = testing::ArgumentVector(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    const std::string output = OutputFileOf(AData).string();
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int started = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return started == 0 ? pid : -1;
}

/// One tree of small files with its old and new bytes.
struct TLane {
    fs::path Root;
    TTreeBytes Old;
    TTreeBytes New;

    fs::path Tree() const { return Root / "tree"; }

    void WriteOldBytes() const {
        for (const auto& [name, bytes] : Old)
            TTempFolder::WriteFile(Tree() / name, bytes);
    }
};

/// A run of one lane and how it ended.
struct TRun {
    pid_t Pid = -1;
    fs::path Data;
    std::optional<TClock::time_point> WritingSince; ///< when its backup folder appeared
    std::optional<TClock::duration> KillAfter;      ///< from WritingSince; none: let it end
    std::optional<TClock::duration> WritingTook;    ///< set when it ended on its own
    bool Killed = false;
    int ExitCode = -1;
    bool Ended = false;
};

/// Watches the runs, kills each when its time has come, and reaps them all.
void DriveRuns(std::vector<TRun>& ARuns) {
    const TClock::time_point limit = TClock::now() + kRunLimit;
    for (;;) {
        bool running = false;
        for (TRun& run : ARuns) {
            if (run.Ended)
                continue;
            int status = 0;
            if (::waitpid(run.Pid, &status, WNOHANG) == run.Pid) {
                run.Ended = true;
                run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                if (run.WritingSince)
                    run.WritingTook = TClock::now() - *run.WritingSince;
                continue;
            }
            running = true;
            const TClock::time_point now = TClock::now();
            std::error_code error;
            if (!run.WritingSince && fs::exists(run.Data / "Backups", error))
                run.WritingSince = now;
            const bool due =
                run.WritingSince && run.KillAfter && now - *run.WritingSince >= *run.KillAfter;
            if ((due || now > limit) && !run.Killed) {
                ::kill(run.Pid, SIGKILL);
                run.Killed = true;
            }
        }
        if (!running)
            return;
        std::this_thread::sleep_for(1ms);
    }
}

/// Old and new bytes of every file of the lane, and nothing else but
/// temporary files; the number of files that have their new bytes.
std::size_t ExpectOldOrNewBytes(const TLane& ALane) {
    std::size_t renewed = 0;
    TTreeBytes now = ReadTreeBytes(ALane.Tree());
    std::erase_if(now, [](const auto& AFile) {
        return IsTempFileName(fs::path(AFile.first).filename().string());
    });
    for (const auto& [name, old] : ALane.Old) {
        const auto found = now.find(name);
        if (found == now.end()) {
            ADD_FAILURE() << name << " is missing";
            continue;
        }
        if (found->second == ALane.New.at(name))
            ++renewed;
        else
            EXPECT_EQ(found->second, old) << name << " has neither its old nor its new bytes";
    }
    EXPECT_EQ(now.size(), ALane.Old.size()) << "files that were not there before";
    return renewed;
}

/// Every archive of the run is complete, and each of its entries holds the
/// old bytes of a file of the lane.
void ExpectArchivesHoldOldBytes(const TLane& ALane, const fs::path& ABackups) {
    ExpectArchivesIntact(ABackups);
    for (const auto& [path, bytes] : ReadArchiveEntries(ArchivesIn(ABackups))) {
        const auto old = ALane.Old.find(path.lexically_relative(ALane.Tree()).generic_string());
        if (old == ALane.Old.end())
            ADD_FAILURE() << "an entry for no file of the tree: " << path;
        else
            EXPECT_EQ(bytes, old->second) << path << " was not backed up with its old bytes";
    }
}

std::uint32_t SeedOfThisRun() {
    if (const char* given = std::getenv("MORVANE_FAULT_SEED"))
        return static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10));
    return std::random_device{}();
}

class KilledWriteRun : public ::testing::Test {
protected:
    void SetUp() override {
        SaveCrLfProfile(FProfile);
        // On a memory disk when one may be mounted here: the runs then spend
        // their time writing rather than waiting for the disk.
        fs::path base = FFolder / "disk";
        fs::create_directories(base);
        if (testing::EnterOwnMountNamespace().empty())
            FDisk.emplace(base, 64 * 1024);
        for (int l = 0; l < kLanes; ++l) {
            TLane lane;
            lane.Root = base / ("lane" + std::to_string(l));
            for (int i = 0; i < kFilesPerLane; ++i) {
                const std::string name =
                    "d" + std::to_string(i % 3) + "/file" + std::to_string(i) + ".txt";
                std::string text;
                for (int line = 0; line <= i % 7; ++line)
                    text += "lane " + std::to_string(l) + " file " + std::to_string(i) + " line " +
                            std::to_string(line) + "\n";
                lane.Old[name] = text;
                lane.New[name] = WithCrLf(text);
            }
            lane.WriteOldBytes();
            FLanes.push_back(std::move(lane));
        }
    }

    /// One run in every lane, each killed AKillAfter[lane] after it started
    /// writing (none: left to end).
    std::vector<TRun> RunLanes(const std::string& ARound,
                               const std::vector<std::optional<TClock::duration>>& AKillAfter) {
        std::vector<TRun> runs(FLanes.size());
        for (std::size_t l = 0; l < FLanes.size(); ++l) {
            runs[l].Data = FLanes[l].Root / ("data-" + ARound);
            runs[l].KillAfter = AKillAfter[l];
            runs[l].Pid = StartRun(FProfile, FLanes[l].Tree(), runs[l].Data);
            EXPECT_GT(runs[l].Pid, 0);
            if (runs[l].Pid <= 0)
                runs[l].Ended = true;
        }
        DriveRuns(runs);
        return runs;
    }

    TTempFolder FFolder;
    const fs::path FProfile = FFolder / "crlf.LxProfile";
    std::optional<testing::TSmallDiskGuard> FDisk;
    std::vector<TLane> FLanes;
};

TEST_F(KilledWriteRun, EveryFileIsOldOrNewAndTheNextRunFinishesTheJob) {
    const std::uint32_t seed = SeedOfThisRun();
    std::cout << "seed " << seed << " (MORVANE_FAULT_SEED=" << seed << " repeats this test)\n";
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 random(seed);

    // A run left alone tells how long writing a lane takes.
    std::vector<TClock::duration> writing(FLanes.size());
    {
        const std::vector<TRun> runs =
            RunLanes("whole", std::vector<std::optional<TClock::duration>>(FLanes.size()));
        for (std::size_t l = 0; l < FLanes.size(); ++l) {
            ASSERT_EQ(runs[l].ExitCode, 0) << "lane " << l;
            ASSERT_TRUE(runs[l].WritingTook) << "lane " << l;
            writing[l] = *runs[l].WritingTook;
            EXPECT_EQ(ReadTreeBytes(FLanes[l].Tree()), FLanes[l].New);
        }
    }

    int killedWhileWriting = 0;
    std::size_t strayTempFiles = 0;
    std::size_t unfinishedArchives = 0;
    for (int round = 0; round < kRoundsPerLane; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
        std::vector<std::optional<TClock::duration>> killAfter;
        for (std::size_t l = 0; l < FLanes.size(); ++l) {
            FLanes[l].WriteOldBytes();
            std::uniform_int_distribution<std::int64_t> moment(
                0, std::chrono::duration_cast<std::chrono::microseconds>(writing[l]).count());
            killAfter.push_back(std::chrono::microseconds(moment(random)));
        }
        const std::vector<TRun> runs = RunLanes(std::to_string(round), killAfter);
        for (std::size_t l = 0; l < FLanes.size(); ++l) {
            SCOPED_TRACE("lane " + std::to_string(l));
            const TRun& run = runs[l];
            ASSERT_TRUE(run.WritingSince) << "the run never started writing";
            if (!run.Killed) {
                EXPECT_EQ(run.ExitCode, 0) << "a run that ended before its kill";
            }
            const std::size_t renewed = ExpectOldOrNewBytes(FLanes[l]);
            if (renewed > 0 && renewed < FLanes[l].Old.size())
                ++killedWhileWriting;
            strayTempFiles += TempFilesBelow(FLanes[l].Tree()).size();
            std::error_code error;
            for (const auto& entry : fs::directory_iterator(run.Data / "Backups", error))
                if (entry.path().extension() != ".zip")
                    ++unfinishedArchives; // under a name of its own, never as the archive

            ExpectArchivesHoldOldBytes(FLanes[l], run.Data / "Backups");
        }
        if (HasFatalFailure() || HasNonfatalFailure())
            return;
    }
    std::cout << killedWhileWriting << " of " << kLanes * kRoundsPerLane
              << " runs were killed between two files; " << strayTempFiles
              << " temporary files and " << unfinishedArchives
              << " unfinished archives were left by killed runs\n";
    EXPECT_GT(killedWhileWriting, 0) << "no kill came while a run was writing";

    // The next run clears the killed runs' temporary files away and finishes.
    const std::vector<TRun> runs =
        RunLanes("next", std::vector<std::optional<TClock::duration>>(FLanes.size()));
    for (std::size_t l = 0; l < FLanes.size(); ++l) {
        SCOPED_TRACE("lane " + std::to_string(l));
        EXPECT_EQ(runs[l].ExitCode, 0) << TTempFolder::Read(OutputFileOf(runs[l].Data));
        EXPECT_EQ(ReadTreeBytes(FLanes[l].Tree()), FLanes[l].New) << "with no temporary file";
        ExpectArchivesIntact(runs[l].Data / "Backups");
    }
}

} // namespace
} // namespace morvane::faults
