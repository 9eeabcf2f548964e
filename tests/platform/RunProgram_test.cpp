/*
 * Runs small shell scripts through RunProgram and checks the outcome, the exit status and the
 * surroundings the program gets. The scripts leave their findings in files, which the tests read
 * once the program has ended. Each test has a folder of its own.
 */
#include "platform/RunProgram.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>

namespace morvane::platform {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

class RunProgramTest : public ::testing::Test {
protected:
    /// A shell script in the folder, executable unless told otherwise.
    fs::path Script(const char* AName, const std::string& ABody, bool AExecutable = true) {
        const fs::path path = Folder.Write(AName, "#!/bin/sh\n" + ABody + "\n");
        // Replaces the permission bits altogether, so a script that is not meant to be executable
        // has no execute bit for anyone.
        fs::permissions(path, AExecutable ? fs::perms::owner_all
                                          : fs::perms::owner_read | fs::perms::owner_write);
        return path;
    }

    testing::TTempFolder Folder;
};

TEST_F(RunProgramTest, RunsInTheWorkingFolderAndWaitsForTheEnd) {
    // The pause makes the file appear late: a call that returned without waiting would find no
    // out.txt.
    const fs::path script = Script("write.sh", "sleep 0.2; printf done > out.txt");
    const TRunResult result = RunProgram(script, Folder.Path(), 60s);
    EXPECT_EQ(result.Outcome, TRunOutcome::rpoFinished);
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(testing::TTempFolder::Read(Folder / "out.txt"), "done");
}

TEST_F(RunProgramTest, ReportsTheExitStatus) {
    const TRunResult result = RunProgram(Script("fail.sh", "exit 3"), Folder.Path(), 60s);
    EXPECT_EQ(result.Outcome, TRunOutcome::rpoFinished);
    EXPECT_EQ(result.ExitCode, 3);
}

TEST_F(RunProgramTest, GetsNoArgumentsAndNoInput) {
    // Reading from standard input ends at once instead of waiting for a terminal.
    const fs::path script =
        Script("args.sh", "read line; printf '%s|%s|%s' \"$#\" \"$line\" \"$(basename \"$0\")\" "
                          "> seen.txt");
    // The three fields are the number of arguments, the line read and the script's name.
    // "0||args.sh" therefore means no arguments and an empty input.
    EXPECT_EQ(RunProgram(script, Folder.Path(), 60s).Outcome, TRunOutcome::rpoFinished);
    EXPECT_EQ(testing::TTempFolder::Read(Folder / "seen.txt"), "0||args.sh");
}

TEST_F(RunProgramTest, ARelativeProgramPathIsTakenFromTheCurrentFolder) {
    fs::create_directory(Folder / "work");
    Script("relative.sh", "pwd > where.txt");
    // The current folder belongs to the whole process, so it is put back right after the call,
    // before any check.
    const fs::path current = fs::current_path();
    fs::current_path(Folder.Path());
    const TRunResult result = RunProgram("relative.sh", Folder / "work", 60s);
    fs::current_path(current);
    EXPECT_EQ(result.Outcome, TRunOutcome::rpoFinished);
    // The shell may print the path with links resolved, so the expected one is made canonical too.
    EXPECT_EQ(testing::TTempFolder::Read(Folder / "work" / "where.txt"),
              (fs::canonical(Folder / "work")).string() + "\n");
}

TEST_F(RunProgramTest, WhatCannotBeStartedIsReportedAsSuch) {
    // Both scripts would create ran.txt, so its absence below proves that neither was started,
    // whatever the outcome says.
    const fs::path plain = Script("plain.sh", "printf ran > ran.txt", false);
    EXPECT_FALSE(IsExecutableFile(plain));
    const TRunResult notExecutable = RunProgram(plain, Folder.Path(), 60s);
    EXPECT_EQ(notExecutable.Outcome, TRunOutcome::rpoNotStarted);
    EXPECT_EQ(notExecutable.Error, EACCES);

    const fs::path script = Script("ok.sh", "printf ran > ran.txt");
    EXPECT_TRUE(IsExecutableFile(script));
    EXPECT_EQ(RunProgram(script, Folder / "missing", 60s).Outcome, TRunOutcome::rpoNotStarted);
    EXPECT_FALSE(fs::exists(Folder / "ran.txt"));

    // A folder usually has execute bits as well, so looking at the permissions alone would not be
    // enough.
    EXPECT_FALSE(IsExecutableFile(Folder.Path()));
    EXPECT_FALSE(IsExecutableFile(Folder / "none.sh"));
}

TEST_F(RunProgramTest, AProgramThatOutlivesTheWaitGoesOnWithoutTheCaller) {
    // The script gives up its output first, so that it does not hold the output of the test run
    // open for the 30 seconds it lives on.
    const fs::path script = Script("slow.sh", "exec >/dev/null 2>&1; sleep 30");
    EXPECT_EQ(RunProgram(script, Folder.Path(), 50ms).Outcome, TRunOutcome::rpoTimedOut);
}

} // namespace
} // namespace morvane::platform
