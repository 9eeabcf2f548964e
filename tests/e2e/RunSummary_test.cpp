// The summary line and the exit code of a command-line run: every file the
// run came upon is in exactly one count, the preview counts as the write run
// does, and the exit code follows from the counts.

#include "app/actions/ActionList.h"
#include "support/CrLfProfile.h"
#include "support/ProgramRun.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace morvane::app::actions {
namespace {

namespace fs = std::filesystem;
using morvane::testing::RunProgram;
using morvane::testing::TProgramResult;
using morvane::testing::TTempFolder;

// Builds a small tree, runs the program over it first with /preview and then for real, and
// compares the counts and exit codes of both runs with the expected ones. In the table of cases
// one summary serves both runs, as the text for the write run is derived from that of the preview.
// The runs of a test share one temporary folder with the tree, the profile and the backups. This
// constant is content that counts as not text: its length is given as 8 because a zero byte would
// end it early, and its line feed would show a conversion.
const std::string kBinary("PK\3\4\0\0\n\xFF", 8);

/// A tree (relative name and bytes), and a further path of the command line:
/// missing, a FIFO, or none.
struct TTreeCase {
    const char* Name;
    std::vector<std::pair<std::string, std::string>> Files;
    // A missing path or a FIFO is named on the command line beside the tree, so it adds one to the
    // skipped files.
    enum { None, Missing, Fifo } Extra = None;
    /// The summary of the preview; that of the write run reads "written"
    /// for "would change" (and names the backup when it made one).
    std::string Summary;
    // 1 when files would change and none is skipped, 0 when there is nothing to change, 3 as soon
    // as anything is skipped.
    int PreviewExit;
    // Differs from the preview only where files change and none is skipped: the write run then
    // gives 0 instead of 1.
    int WriteExit;
};

// GoogleTest finds this by its name and uses it to show the parameter; without it the raw bytes of
// the struct would be printed.
void PrintTo(const TTreeCase& ACase, std::ostream* AOut) {
    *AOut << ACase.Name;
}

// Each test gets a fresh folder, so an archive found in Backups() comes from that test's own write
// run.
class RunSummary : public ::testing::TestWithParam<TTreeCase> {
protected:
    RunSummary() {
        morvane::testing::SaveCrLfProfile(Profile());
    }

    fs::path Tree() const { return FFolder / "tree"; }
    fs::path Profile() const { return FFolder / "crlf.LxProfile"; }
    fs::path Backups() const { return FFolder / "data" / "Backups"; }

    // All paths travel in one argument, joined by "|", for example "<folder>/tree|<folder>/fifo".
    // The missing file is never created; the FIFO has to be made by the test beforehand.
    TProgramResult Run(const TTreeCase& ACase, bool APreview) const {
        std::string paths = Tree().string();
        if (ACase.Extra == TTreeCase::Missing)
            paths += "|" + (FFolder / "missing.txt").string();
        if (ACase.Extra == TTreeCase::Fifo)
            paths += "|" + (FFolder / "fifo").string();
        std::vector<std::string> arguments{"/profilefilename", Profile().string(), paths};
        if (APreview)
            arguments.push_back("/preview");
        return RunProgram(MORVANE_EXECUTABLE, arguments);
    }

    /// The backup name the summary ends with, when the run made one.
    std::string BackupSuffix() const {
        // With an error code, a Backups folder that does not exist gives an empty range instead of
        // an exception, and the suffix stays empty.
        std::error_code error;
        // The first entry is enough, because a test makes a single write run; stem() drops the
        // extension of the archive.
        for (const auto& entry : fs::directory_iterator(Backups(), error))
            return "; backup " + entry.path().stem().string();
        return {};
    }

    // Declared before FDataDir, whose initializer uses it.
    TTempFolder FFolder;
    morvane::testing::TScopedEnv FDataDir{"MORVANE_DATA_DIR", (FFolder / "data").c_str()};
};

TEST_P(RunSummary, PreviewAndWriteCountEveryFileOnceAndExitByTheCounts) {
    const TTreeCase& c = GetParam();
    fs::create_directories(Tree());
    for (const auto& [name, bytes] : c.Files)
        TTempFolder::WriteFile(Tree() / name, bytes);
    if (c.Extra == TTreeCase::Fifo) {
        ASSERT_EQ(::mkfifo((FFolder / "fifo").c_str(), 0600), 0);
    }

    // The preview comes first: after the write run the same files would count as unchanged.
    const TProgramResult preview = Run(c, true);
    EXPECT_EQ(preview.ExitCode, c.PreviewExit) << preview.Errors;
    // Only the end is compared, as the diff is printed before the summary.
    EXPECT_TRUE(preview.Output.ends_with(c.Summary + "\n")) << preview.Output;

    const TProgramResult write = Run(c, false);
    std::string summary = c.Summary;
    // " would change" has 13 characters with its leading space, so "1 would change, 0 unchanged"
    // becomes "1 written, 0 unchanged".
    summary.replace(summary.find(" would change"), 13, " written");
    EXPECT_EQ(write.ExitCode, c.WriteExit) << write.Errors;
    // The whole output is compared, so a write run prints its summary and nothing else.
    // BackupSuffix() reads the folder after the run, and is empty when no archive was made.
    EXPECT_EQ(write.Output, summary + BackupSuffix() + "\n");

    for (const auto& [name, bytes] : c.Files) {
        if (bytes == kBinary) {
            EXPECT_EQ(TTempFolder::Read(Tree() / name), kBinary) << name;
        }
    }
}

// A TEST_F on a parameterized fixture: it runs once, and GetParam() must not be called in it.
TEST_F(RunSummary, AProfileWithoutActionsCountsEveryFileUnchanged) {
    TTempFolder::WriteFile(Tree() / "a.txt", "a\n");
    TTempFolder::WriteFile(Tree() / "sub" / "b.txt", "b\n");
    // Replaces the line break profile that the constructor saved under the same name.
    ASSERT_TRUE(TOpActionList().FSerList.Save(Profile()));
    // Run() reads only Extra; the other fields are fillers.
    const TTreeCase noExtra{"", {}, TTreeCase::None, "", 0, 0};
    const TProgramResult preview = Run(noExtra, true);
    EXPECT_EQ(preview.ExitCode, 0) << preview.Errors;
    EXPECT_EQ(preview.Output, "0 would change, 2 unchanged, 0 failed\n");
    const TProgramResult write = Run(noExtra, false);
    EXPECT_EQ(write.ExitCode, 0) << write.Errors;
    // The exact text also shows that no backup is made when nothing is written.
    EXPECT_EQ(write.Output, "0 written, 2 unchanged, 0 failed\n");
    EXPECT_EQ(TTempFolder::Read(Tree() / "a.txt"), "a\n");
}

// The counts of a case add up to its files plus the extra path: AFifoNamed has two files and a
// FIFO, hence 1 unchanged and 2 skipped. The names become part of the test names, so they have to
// be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Trees, RunSummary,
    ::testing::Values(
        TTreeCase{"OneToChange",
                  {{"a.txt", "a\n"}},
                  TTreeCase::None,
                  "1 would change, 0 unchanged, 0 failed",
                  1,
                  0},
        TTreeCase{"NothingToChange",
                  {{"a.txt", "a\r\n"}},
                  TTreeCase::None,
                  "0 would change, 1 unchanged, 0 failed",
                  0,
                  0},
        TTreeCase{"ABinaryFileBesideAChange",
                  {{"a.txt", "a\n"}, {"b.txt", "b\r\n"}, {"archive.zip", kBinary}},
                  TTreeCase::None,
                  "1 would change, 1 unchanged, 0 failed, 1 skipped (1 not text)",
                  3,
                  3},
        TTreeCase{"BinaryFilesAlone",
                  {{"x.zip", kBinary}, {"sub/y.zip", kBinary}},
                  TTreeCase::None,
                  "0 would change, 0 unchanged, 0 failed, 2 skipped (2 not text)",
                  3,
                  3},
        TTreeCase{"AMissingPath",
                  {{"a.txt", "a\n"}},
                  TTreeCase::Missing,
                  "1 would change, 0 unchanged, 0 failed, 1 skipped (1 not found)",
                  3,
                  3},
        TTreeCase{"AFifoNamed",
                  {{"a.txt", "a\r\n"}, {"z.zip", kBinary}},
                  TTreeCase::Fifo,
                  "0 would change, 1 unchanged, 0 failed, 2 skipped (1 not a regular file, 1 "
                  "not text)",
                  3,
                  3}),
    [](const ::testing::TestParamInfo<TTreeCase>& AInfo) { return AInfo.param.Name; });

} // namespace
} // namespace morvane::app::actions
