// Other writers at work on the tree while the program writes it: a second
// run of the program, and a process that saves its files by a temporary file
// and a rename. What another writer put in a file before the program's
// commit is never replaced without notice.
//
// The fault library makes every rename of the program's temporary files
// wait a little before it is made, so that the moment between a commit's
// checks and its rename is long enough for the other writer to hit often.
// Each race runs for a bounded number of rounds and time.

#include "faults/ProgramOverTree.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace morvane::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 120;
constexpr int kMaxRounds = 16;
constexpr std::chrono::seconds kMaxTime{40};

class ConcurrentWriters : public TProgramOverTree {
protected:
    void SetUp() override {
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        FAsanOptions.emplace("ASAN_OPTIONS",
                             (std::string(sanitizer ? sanitizer : "") + ":verify_asan_link_order=0")
                                 .c_str());
    }

    /// The file names of the tree, in order.
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int i = 0; i < kFiles; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "f%03d.txt", i);
            names.emplace_back(name);
        }
        return names;
    }

    /// Saves a profile replacing ASearch by AReplacement under AName.
    fs::path Profile(const char* AName, std::u16string_view ASearch,
                     std::u16string_view AReplacement) {
        UseReplaceProfile(ASearch, AReplacement);
        const fs::path path = FFolder / AName;
        fs::rename(FProfile, path);
        return path;
    }

    /// A write run of AProfile over AFolder (the tree when empty), its
    /// commits slowed down.
    TProgramResult SlowedRun(const fs::path& AProfile, fs::path AFolder = {}) const {
        if (AFolder.empty())
            AFolder = Tree();
        return RunProgram(FProgram, {"/profilefilename", AProfile.string(), AFolder.string(),
                                     "/nobackup", "/onerrorskip"});
    }

    /// The paths a run named as failed on standard error.
    static std::set<fs::path> FailedPaths(const std::string& AErrors) {
        std::set<fs::path> failed;
        std::istringstream lines(AErrors);
        constexpr std::string_view kPrefix = "morvane: failed: ";
        for (std::string line; std::getline(lines, line);) {
            if (!line.starts_with(kPrefix))
                continue;
            const std::string rest = line.substr(kPrefix.size());
            failed.insert(rest.substr(0, rest.find(": ")));
        }
        return failed;
    }

    static bool InTime(std::chrono::steady_clock::time_point AStart) {
        return std::chrono::steady_clock::now() - AStart < kMaxTime;
    }

    TScopedEnv FPreload{"LD_PRELOAD", MORVANE_FAULT_SHIM};
    TScopedEnv FDelay{"MORVANE_DELAY_COMMIT_US", "1000"};
    std::optional<TScopedEnv> FAsanOptions;
};

/// Two runs at once, one turning foo into fooA, the other foo into fooB:
/// a file that a run reports written holds that run's mark (fooA, fooB,
/// or both when one run took the other's result). Also where the file
/// system cannot exchange two names (the lock between the runs holds then),
/// and for files with two hard links, each run over one of the two folders
/// that hold them (each file is rewritten in place).
enum class TWay { Exchanged, WithoutExchange, HardLinkedInPlace };

class TwoRunsAtOnce : public ConcurrentWriters, public ::testing::WithParamInterface<TWay> {};

INSTANTIATE_TEST_SUITE_P(Commits, TwoRunsAtOnce,
                         ::testing::Values(TWay::Exchanged, TWay::WithoutExchange,
                                           TWay::HardLinkedInPlace),
                         [](const auto& AInfo) {
                             switch (AInfo.param) {
                             case TWay::Exchanged:
                                 return std::string("Exchanged");
                             case TWay::WithoutExchange:
                                 return std::string("WithoutExchange");
                             case TWay::HardLinkedInPlace:
                                 return std::string("HardLinkedInPlace");
                             }
                             return std::string();
                         });

TEST_P(TwoRunsAtOnce, KeepTheMarkOfEveryFileTheyWrote) {
    std::optional<TScopedEnv> noExchange;
    if (GetParam() == TWay::WithoutExchange)
        noExchange.emplace("MORVANE_NO_RENAME_EXCHANGE", "1");
    const bool linked = GetParam() == TWay::HardLinkedInPlace;
    const fs::path folderA = linked ? Tree() / "one" : Tree();
    const fs::path folderB = linked ? Tree() / "two" : Tree();
    const fs::path markA = Profile("a.LxProfile", u"foo", u"fooA");
    const fs::path markB = Profile("b.LxProfile", u"foo", u"fooB");
    const auto start = std::chrono::steady_clock::now();
    int rounds = 0;
    std::size_t writtenByBoth = 0;
    for (; rounds < kMaxRounds && InTime(start); ++rounds) {
        fs::remove_all(Tree());
        for (const std::string& name : Names()) {
            Put((folderA / name).lexically_relative(Tree()).string(), "foo\n");
            if (linked) {
                fs::create_directories(folderB);
                fs::create_hard_link(folderA / name, folderB / name);
            }
        }
        TProgramResult runA;
        TProgramResult runB;
        std::thread other([&] { runB = SlowedRun(markB, folderB); });
        runA = SlowedRun(markA, folderA);
        other.join();
        ASSERT_TRUE(runA.ExitCode == 0 || runA.ExitCode == 3) << runA.Errors;
        ASSERT_TRUE(runB.ExitCode == 0 || runB.ExitCode == 3) << runB.Errors;
        const std::set<fs::path> failedA = FailedPaths(runA.Errors);
        const std::set<fs::path> failedB = FailedPaths(runB.Errors);
        for (const std::string& name : Names()) {
            const std::string content = TTempFolder::Read(folderA / name);
            const std::string marks = content.substr(0, content.find('\n'));
            ASSERT_TRUE(marks.starts_with("foo")) << name << ": " << content;
            const bool writtenA = !failedA.contains(folderA / name);
            const bool writtenB = !failedB.contains(folderB / name);
            ASSERT_TRUE(!writtenA || marks.find('A') != std::string::npos)
                << "round " << rounds << ": " << name << " was written by the first run and "
                << "holds " << content << runA.Errors << runB.Errors;
            ASSERT_TRUE(!writtenB || marks.find('B') != std::string::npos)
                << "round " << rounds << ": " << name << " was written by the second run and "
                << "holds " << content << runA.Errors << runB.Errors;
            ASSERT_EQ(fs::hard_link_count(folderA / name), linked ? 2u : 1u) << name;
            writtenByBoth += marks.size() == 5 ? 1 : 0;
        }
    }
    EXPECT_GT(rounds, 0);
    RecordProperty("rounds", rounds);
    RecordProperty("written by both", static_cast<int>(writtenByBoth));
}

/// While the program turns x into y, another process saves every file again
/// and again ("x N", N counting its saves of the file) by a temporary file
/// and a rename. Before each save it looks at the file: it must hold its
/// last save, or the program's result made from it. A file that holds
/// anything else is left alone until the program is done (it may be seen
/// in the middle of a commit that is taken back); then it must hold the
/// last save or the program's result of it: no save is lost.
TEST_F(ConcurrentWriters, ASaveByRenameWhileTheProgramWritesIsNeverLost) {
    const fs::path profile = Profile("xy.LxProfile", u"x", u"y");
    const fs::path scratch = FFolder / "writer";
    fs::create_directories(scratch);
    const std::vector<std::string> names = Names();
    const auto start = std::chrono::steady_clock::now();
    int rounds = 0;
    std::size_t saves = 0;
    for (; rounds < kMaxRounds && InTime(start); ++rounds) {
        std::vector<int> last(names.size(), 0);
        std::vector<char> waiting(names.size(), 0);
        for (const std::string& name : names)
            Put(name, "x 0\n");
        const auto holdsLast = [&](std::size_t AIndex, const std::string& AContent) {
            const std::string version = " " + std::to_string(last[AIndex]) + "\n";
            return AContent == "x" + version || AContent == "y" + version;
        };
        std::atomic<bool> programDone{false};
        std::thread writer([&] {
            while (!programDone.load()) {
                for (std::size_t i = 0; i < names.size() && !programDone.load(); ++i) {
                    if (waiting[i])
                        continue;
                    const fs::path path = Tree() / names[i];
                    if (!holdsLast(i, TTempFolder::Read(path))) {
                        waiting[i] = 1;
                        continue;
                    }
                    const fs::path temp = scratch / names[i];
                    TTempFolder::WriteFile(temp, "x " + std::to_string(last[i] + 1) + "\n");
                    fs::rename(temp, path);
                    ++last[i];
                    ++saves;
                }
            }
        });
        const TProgramResult run = SlowedRun(profile);
        programDone.store(true);
        writer.join();
        ASSERT_TRUE(run.ExitCode == 0 || run.ExitCode == 3) << run.Errors;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string content = TTempFolder::Read(Tree() / names[i]);
            ASSERT_TRUE(holdsLast(i, content))
                << "round " << rounds << ": " << names[i] << " holds " << content
                << "after save " << last[i] << "\n"
                << run.Errors;
        }
    }
    EXPECT_GT(saves, 0u);
    RecordProperty("rounds", rounds);
    RecordProperty("saves", static_cast<int>(saves));
}

} // namespace
} // namespace morvane::testing
