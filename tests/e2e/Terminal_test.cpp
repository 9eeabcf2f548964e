// The program run by a person at a terminal: it shows its progress there and
// asks what to do with a file it cannot write.

#include "app/actions/ActionList.h"
#include "support/CrLfProfile.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/TerminalRun.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

namespace morvane::app::actions {
namespace {

namespace fs = std::filesystem;
using morvane::testing::TTempFolder;
using morvane::testing::TTerminalRun;

/// Three files that a profile turns to CR LF breaks; the second one is
/// read-only, so writing it is a conflict.
class TerminalRun : public ::testing::Test {
protected:
    TerminalRun() {
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            TTempFolder::WriteFile(Tree() / name, "one\ntwo\n");
        // The default mode replaces the permission bits, so b.txt keeps read access and loses all
        // write access. This has to follow the loop: the file must exist and already hold its LF
        // text.
        fs::permissions(Locked(), fs::perms::owner_read | fs::perms::group_read);
        morvane::testing::SaveCrLfProfile(Profile());
    }

    fs::path Tree() const { return FFolder / "tree"; }
    fs::path Locked() const { return Tree() / "b.txt"; }
    fs::path Profile() const { return FFolder / "crlf.LxProfile"; }

    // Extra arguments go after the fixed ones. With none the run stops to ask about b.txt; with
    // "/onerrorskip" it needs no answer.
    std::vector<std::string> Arguments(std::vector<std::string> AMore = {}) const {
        std::vector<std::string> arguments{"/profilefilename", Profile().string(), Tree().string(),
                                           "/nobackup"};
        arguments.insert(arguments.end(), AMore.begin(), AMore.end());
        return arguments;
    }

    /// Waits for the question about the read-only file.
    static void ExpectQuestionAbout(TTerminalRun& ARun, const fs::path& AFile) {
        // The waits follow the order path, choices, prompt, so a caller types only once the whole
        // question is on the screen. A failed ASSERT here leaves this helper only, not the calling
        // test.
        ASSERT_TRUE(ARun.WaitFor(AFile.string())) << ARun.Screen();
        for (const char* choice : {"[r] ", "[s] ", "[a] ", "[c] "})
            ASSERT_TRUE(ARun.WaitFor(choice)) << ARun.Screen();
        ASSERT_TRUE(ARun.WaitFor("? ")) << ARun.Screen();
    }

    // Must stay above FDataDir, whose initializer builds a path from it: members are initialized
    // in declaration order and destroyed in reverse.
    TTempFolder FFolder;
    morvane::testing::TScopedEnv FDataDir{"MORVANE_DATA_DIR", (FFolder / "data").c_str()};
};

TEST_F(TerminalRun, SkippingTheFileWritesTheOthersAndCountsItAsFailed) {
    TTerminalRun run(MORVANE_EXECUTABLE, Arguments());
    ASSERT_TRUE(run.Started());
    ExpectQuestionAbout(run, Locked());
    run.Type("s");
    // A skipped file still makes the run end with 3, although a.txt and c.txt were written: 2
    // written + 1 failed accounts for the three files.
    EXPECT_EQ(run.Finish(), 3) << run.Screen();

    EXPECT_EQ(TTempFolder::Read(Locked()), "one\ntwo\n");
    EXPECT_EQ(TTempFolder::Read(Tree() / "a.txt"), "one\r\ntwo\r\n");
    EXPECT_EQ(TTempFolder::Read(Tree() / "c.txt"), "one\r\ntwo\r\n");
    EXPECT_EQ(run.Output(), "2 written, 0 unchanged, 1 failed\n")
        << "standard output holds the summary only";
}

TEST_F(TerminalRun, RetryAfterThePersonMadeTheFileWritableWritesIt) {
    TTerminalRun run(MORVANE_EXECUTABLE, Arguments());
    ASSERT_TRUE(run.Started());
    ExpectQuestionAbout(run, Locked());
    run.Type("x"); // no choice: asked again
    ASSERT_TRUE(run.WaitFor("? ")) << run.Screen();
    // Has to come before the "r", which tries the same file again. The add option keeps the read
    // bits, which the comparison of b.txt below needs.
    fs::permissions(Locked(), fs::perms::owner_write, fs::perm_options::add);
    run.Type("r");
    // The first failed attempt leaves no trace in the result: after the retry b.txt counts as
    // written, giving 3 and 0 failed.
    EXPECT_EQ(run.Finish(), 0) << run.Screen();

    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        EXPECT_EQ(TTempFolder::Read(Tree() / name), "one\r\ntwo\r\n") << name;
    EXPECT_EQ(run.Output(), "3 written, 0 unchanged, 0 failed\n");
}

TEST_F(TerminalRun, CancelStopsTheOutputAndEndOfInputCancelsToo) {
    for (const bool closeInput : {false, true}) {
        SCOPED_TRACE(closeInput ? "end of input" : "cancel");
        // The pass before may have turned a.txt to CR LF ahead of the question. The other two need
        // no reset, as each pass checks that they still hold LF.
        TTempFolder::WriteFile(Tree() / "a.txt", "one\ntwo\n");
        TTerminalRun run(MORVANE_EXECUTABLE, Arguments());
        ASSERT_TRUE(run.Started());
        ExpectQuestionAbout(run, Locked());
        run.Type(closeInput ? "\x04" : "c"); // Ctrl-D at the start of a line: end of input
        EXPECT_EQ(run.Finish(), 4) << run.Screen();
        EXPECT_EQ(TTempFolder::Read(Locked()), "one\ntwo\n");
        EXPECT_EQ(TTempFolder::Read(Tree() / "c.txt"), "one\ntwo\n")
            << "nothing after the cancelled file is written";
    }
}

TEST_F(TerminalRun, AnInterruptAtTheQuestionCancelsWhateverTheAnswer) {
    TTerminalRun run(MORVANE_EXECUTABLE, Arguments());
    ASSERT_TRUE(run.Started());
    ExpectQuestionAbout(run, Locked());
    ASSERT_TRUE(run.Signal(SIGINT));
    // Waiting for this text makes sure the program has noticed the signal before the answer is
    // typed; otherwise the "r" could arrive first.
    ASSERT_TRUE(run.WaitFor("cancelling")) << run.Screen();
    // With b.txt writable a retry could succeed, so the exit code 4 comes from the interrupt and
    // not from a second failure.
    fs::permissions(Locked(), fs::perms::owner_write, fs::perm_options::add);
    run.Type("r");
    EXPECT_EQ(run.Finish(), 4) << run.Screen();
    EXPECT_EQ(TTempFolder::Read(Tree() / "c.txt"), "one\ntwo\n") << "nothing after it is written";
    // Only the ending is compared, which leaves the counts before it open.
    EXPECT_TRUE(run.Output().ends_with("; cancelled\n")) << run.Output();
}

TEST_F(TerminalRun, ShowsProgressOnTheTerminalAndNoQuestionWithAnAnswerGiven) {
    TTerminalRun run(MORVANE_EXECUTABLE, Arguments({"/onerrorskip"}));
    ASSERT_TRUE(run.Started());
    // Nothing is typed before this, so a run that asked anyway would get no answer. The code is
    // the same 3 as for a typed "s".
    EXPECT_EQ(run.Finish(), 3) << run.Screen();
    for (const char* progress : {"file 1 of 3", "file 2 of 3", "file 3 of 3"})
        EXPECT_NE(run.Screen().find(progress), std::string::npos) << run.Screen();
    // One choice is enough to look for, since ExpectQuestionAbout requires "[r] " in the question.
    EXPECT_EQ(run.Screen().find("[r] "), std::string::npos) << "/onerrorskip answers for the person";
    EXPECT_NE(run.Screen().find(Locked().string()), std::string::npos)
        << "the skipped file is named";
    EXPECT_EQ(run.Output(), "2 written, 0 unchanged, 1 failed\n");
}

} // namespace
} // namespace morvane::app::actions
