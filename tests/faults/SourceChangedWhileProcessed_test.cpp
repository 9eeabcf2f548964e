// A file that someone else deletes, replaces or writes to after the program
// read it, and before it writes its result: the result, made from the old
// content, must not be written, nor the deleted file brought back; the file
// is reported and the other files are written.
//
// The moment is met exactly by a script that the profile runs on every
// file's text: it acts once, when a.txt already holds its result, which is
// while b.txt is being processed for writing.

#include "faults/ProgramOverTree.h"
#include "rtl/strings/PathText.h"
#include "support/TreeSnapshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace morvane::testing {
namespace {

namespace fs = std::filesystem;

struct TChange {
    const char* What;
    const char* Shell;                ///< done to "$B"
    std::optional<std::string> After; ///< b.txt afterwards; none: gone
    const char* Message;
};

const TChange kChanges[] = {
    {"deleted", "rm \"$B\"", std::nullopt, "The specified file was not found"},
    {"replaced", "printf 'theirs\\n' > \"$B.new\" && mv \"$B.new\" \"$B\"", "theirs\n",
     "The file was changed after it was read"},
    {"written to", "printf 'more\\n' >> \"$B\"", "beta\nmore\n",
     "The file was changed after it was read"},
};

class SourceChangedWhileProcessed : public TProgramOverTree {
protected:
    fs::path A() const { return Tree() / "a.txt"; }
    fs::path B() const { return Tree() / "b.txt"; }
    fs::path C() const { return Tree() / "sub" / "c.txt"; }

    /// The tree, and a profile whose script does AShell to b.txt once a.txt
    /// has been written; every line break becomes CR LF.
    void Prepare(const char* AShell) {
        Put("a.txt", "alpha\n");
        Put("b.txt", "beta\n");
        Put("sub/c.txt", "gamma\n");
        const fs::path done = FFolder / "changed";
        fs::remove(done);
        const fs::path script = FFolder / "change-b.sh";
        std::string text = "#!/bin/sh\n";
        text += "A='" + A().string() + "'\n";
        text += "B='" + B().string() + "'\n";
        text += "DONE='" + done.string() + "'\n";
        text += "[ -e \"$DONE\" ] && exit 0\n"
                "grep -q \"$(printf '\\r')\" \"$A\" || exit 0\n"
                "touch \"$DONE\"\n";
        text += AShell;
        text += '\n';
        TTempFolder::WriteFile(script, text);
        fs::permissions(script, fs::perms::owner_all);
        FScriptRan = done;
        UseProfile([&](TOpActionList& AList) {
            using app::actions::TOperationType;
            auto& content = AList.AddAction(TOperationType::otSaveToVariableFileContent);
            auto& record = dynamic_cast<app::actions::TFileContentData&>(*content.FFrameLeft);
            record.FilePath = rtl::strings::PathToText(script);
            record.ExecuteScript = true;
            record.ScriptPath = rtl::strings::PathToText(script);
            auto& breaks = AList.AddAction(TOperationType::otChangeLineBreaks);
            dynamic_cast<app::actions::TLineBreakData&>(*breaks.FFrameLeft).LineBreak =
                rtl::strings::TLineBreak::lbr1310;
        });
    }

    void ExpectB(const TChange& AChange) const {
        EXPECT_EQ(fs::exists(B()), AChange.After.has_value()) << "never brought back";
        if (AChange.After) {
            EXPECT_EQ(TTempFolder::Read(B()), *AChange.After);
        }
    }

    fs::path FScriptRan;
};

TEST_F(SourceChangedWhileProcessed, SkipReportsTheFileAndWritesTheOthers) {
    for (const std::vector<std::string>& backup :
         {std::vector<std::string>{}, std::vector<std::string>{"/nobackup"}})
        for (const TChange& change : kChanges) {
            SCOPED_TRACE(std::string(change.What) + (backup.empty() ? "" : ", no backup"));
            Prepare(change.Shell);
            std::vector<std::string> options = backup;
            options.insert(options.end(), {"/onerrorskip", "/allowscripts"});

            const TProgramResult result = RunOverTree(options);
            ASSERT_TRUE(fs::exists(FScriptRan)) << "the change was not made: " << result.Errors;
            EXPECT_EQ(result.ExitCode, 3) << result.Errors;
            EXPECT_TRUE(result.Output.starts_with("2 written, 0 unchanged, 1 failed"))
                << result.Output;
            EXPECT_NE(result.Errors.find("failed: " + B().string() + ": " + change.Message),
                      std::string::npos)
                << result.Errors;
            ExpectB(change);
            EXPECT_EQ(TTempFolder::Read(A()), "alpha\r\n");
            EXPECT_EQ(TTempFolder::Read(C()), "gamma\r\n");
            const TTreeSnapshot after = SnapshotTree(Tree());
            EXPECT_EQ(after.size(), change.After ? 4u : 3u) << "no temporary file is left";
        }
}

TEST_F(SourceChangedWhileProcessed, WithoutSkipTheRunStopsAtTheFile) {
    for (const TChange& change : kChanges) {
        SCOPED_TRACE(change.What);
        Prepare(change.Shell);

        const TProgramResult result = RunOverTree({"/allowscripts"});
        ASSERT_TRUE(fs::exists(FScriptRan)) << "the change was not made: " << result.Errors;
        EXPECT_EQ(result.ExitCode, 4) << result.Errors;
        ExpectB(change);
        EXPECT_EQ(TTempFolder::Read(C()), "gamma\n") << "not reached";
    }
}

} // namespace
} // namespace morvane::testing
