// SIGINT or SIGTERM in the middle of a write run: the run stops cleanly, every
// file holds its old or its new bytes, no temporary file is left, the backup
// archive is complete and restores the files, the summary says what was done,
// and the exit code is 4.

#include "app/actions/ActionList.h"
#include "support/CrLfProfile.h"
#include "support/ProgramRun.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/TerminalRun.h"
#include "support/TreeSnapshot.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace morvane::app::actions {
namespace {

namespace fs = std::filesystem;
using morvane::testing::ReadTreeBytes;
using morvane::testing::RunProgram;
using morvane::testing::TTempFolder;
using morvane::testing::TTerminalRun;
using morvane::testing::TTreeBytes;

/// Enough files that a run is still writing when the test has seen its
/// progress reach kSignalAt; that is within the first group of files
/// committed together, so that the signal finds new contents waiting in
/// temporary files.
constexpr int kFolders = 10;
constexpr int kFilesPerFolder = 300;
constexpr int kSignalAt = 10;

class SignalCancel : public ::testing::TestWithParam<int> {
protected:
    SignalCancel() {
        for (int folder = 0; folder < kFolders; ++folder)
            for (int file = 0; file < kFilesPerFolder; ++file) {
                const std::string name =
                    "d" + std::to_string(folder) + "/f" + std::to_string(file) + ".txt";
                FOld[name] = "line " + std::to_string(file) + "\nnext\n";
                FNew[name] = "line " + std::to_string(file) + "\r\nnext\r\n";
                TTempFolder::WriteFile(Tree() / name, FOld[name]);
            }
        morvane::testing::SaveCrLfProfile(Profile());
    }

    fs::path Tree() const { return FFolder / "tree"; }
    fs::path Profile() const { return FFolder / "crlf.LxProfile"; }
    fs::path Backups() const { return FFolder / "data" / "Backups"; }

    /// Names below AFolder that a run must not leave behind.
    static std::vector<std::string> LeftOvers(const fs::path& AFolder) {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(AFolder)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(".morvane-") || name.ends_with(".part") || name.ends_with(".tmp"))
                found.push_back(entry.path().string());
        }
        return found;
    }

    TTempFolder FFolder;
    morvane::testing::TScopedEnv FDataDir{"MORVANE_DATA_DIR", (FFolder / "data").c_str()};
    TTreeBytes FOld;
    TTreeBytes FNew;
};

TEST_P(SignalCancel, StopsCleanlyWithTheSummaryAndACompleteArchive) {
    const int signal = GetParam();
    TTerminalRun run(MORVANE_EXECUTABLE, {"/profilefilename", Profile().string(), Tree().string()});
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.WaitFor("file " + std::to_string(kSignalAt) + " of ")) << run.Screen();
    ASSERT_TRUE(run.Signal(signal));
    ASSERT_EQ(run.Finish(), 4) << run.Screen();
    EXPECT_NE(run.Screen().find("morvane: cancelling"), std::string::npos) << run.Screen();

    const std::string summary = run.Output();
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(summary, parts,
                                 std::regex("([0-9]+) written, 0 unchanged, 0 failed, ([0-9]+) "
                                            "not reached; cancelled; backup ([0-9T]+)\n")))
        << summary;
    const std::size_t written = std::stoul(parts[1]);
    const std::size_t notReached = std::stoul(parts[2]);
    EXPECT_GE(written, static_cast<std::size_t>(kSignalAt));
    EXPECT_GT(notReached, 0u) << "the signal came while the run went on";
    EXPECT_EQ(written + notReached, FOld.size());

    EXPECT_EQ(LeftOvers(Tree()), std::vector<std::string>{});
    EXPECT_EQ(LeftOvers(Backups()), std::vector<std::string>{});
    std::size_t newFiles = 0;
    const TTreeBytes after = ReadTreeBytes(Tree());
    ASSERT_EQ(after.size(), FOld.size());
    for (const auto& [name, bytes] : after) {
        if (bytes == FNew.at(name))
            ++newFiles;
        else
            EXPECT_EQ(bytes, FOld.at(name)) << name << " holds neither its old nor its new bytes";
    }
    EXPECT_EQ(newFiles, written) << "the summary counts what was written";

    const auto restored = RunProgram(MORVANE_EXECUTABLE, {"/restore", parts[3].str()});
    EXPECT_EQ(restored.ExitCode, 0) << restored.Errors;
    EXPECT_EQ(ReadTreeBytes(Tree()), FOld);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalCancel, ::testing::Values(SIGINT, SIGTERM),
                         [](const ::testing::TestParamInfo<int>& AInfo) {
                             return AInfo.param == SIGINT ? "Interrupt" : "Terminate";
                         });

} // namespace
} // namespace morvane::app::actions
