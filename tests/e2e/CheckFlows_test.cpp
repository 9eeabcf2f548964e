// The command line reads, checks and decodes every file once, as it
// processes it; the window's flow checks all sources first and reads them
// again to process them. Both flows, run over the same tree, must report and
// write the same: which files, their statuses and messages, the backup, the
// summary and the exit code.

#include "app/output/ZipArchive.h"
#include "support/KeepAndMatchLimitProfile.h"
#include "support/ProgramRun.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/TreeSnapshot.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace morvane::app::actions {
namespace {

namespace fs = std::filesystem;
using morvane::testing::RunProgram;
using morvane::testing::TProgramResult;
using morvane::testing::TScopedEnv;
using morvane::testing::TTempFolder;
using namespace std::string_literals;

/// The tree: files that change, stay, are refused by the check (binary,
/// NUL bytes in UTF-8, bytes that do not survive a read and write, over the
/// size limit of the options), fail in the action list (a pattern over its
/// match limit) or cannot be read, in several encodings.
const std::map<std::string, std::string>& TreeFiles() {
    static const std::map<std::string, std::string> files{
        {"changed.txt", "keep this\n"},
        {"unchanged.txt", "nothing to do\n"},
        {"empty.txt", ""},
        {"bom-only.txt", "\xEF\xBB\xBF"},
        {"latin1.txt", "caf\xE9 keep\n"},
        {"utf16.txt", "\xFF\xFEk\0e\0e\0p\0\n\0"s},
        {"sub/deeper/changed.txt", "keep\r\nkeep\r\n"},
        {"binary.bin", "PK\3\4\0\0\n\xFF"s},
        {"nul.txt", "keep\0keep\n"s},
        {"odd-utf16.txt", "\xFF\xFEk\0e\0e"s},
        {"failing.txt", "b\n" + std::string(25, 'a') + "!\n"},
        {"too-large.txt", std::string(1'048'577, 'k')},
    };
    return files;
}

/// The lines of a text, sorted.
std::multiset<std::string> Lines(const std::string& AText) {
    std::multiset<std::string> lines;
    std::istringstream stream(AText);
    for (std::string line; std::getline(stream, line);)
        lines.insert(line);
    return lines;
}

/// What a run left: its streams and exit code, the tree's bytes and the
/// backup's entries (name and bytes).
struct TRunOutcome {
    TProgramResult Result;
    morvane::testing::TTreeBytes Tree;
    std::map<std::string, std::string> Backup;
};

class CheckFlows : public ::testing::Test {
protected:
    CheckFlows() {
        // A size limit of 1 MiB, so that a small file is over it.
        TTempFolder::WriteFile(FFolder / "data" / "Options.xml",
                               "<Options><Info><Version>1</Version></Info><General>"
                               "<MaxFileSizeMB>1</MaxFileSizeMB></General></Options>");
        morvane::testing::SaveKeepAndMatchLimitProfile(Profile());
    }

    fs::path Tree() const { return FFolder / "tree"; }
    fs::path Profile() const { return FFolder / "actions.LxProfile"; }
    fs::path Backups() const { return FFolder / "data" / "Backups"; }

    /// Writes the tree afresh (and a FIFO in it, which no flow reads).
    void PutTree() const {
        fs::remove_all(Tree());
        fs::remove_all(Backups());
        for (const auto& [name, bytes] : TreeFiles())
            TTempFolder::WriteFile(Tree() / name, bytes);
        // A link to a file that cannot be read (reading it fails with EIO).
        fs::create_symlink("/proc/self/mem", Tree() / "unreadable.txt");
        ASSERT_EQ(::mkfifo((Tree() / "fifo").c_str(), 0600), 0);
    }

    /// Runs the profile over the tree, as written afresh, in one flow.
    TRunOutcome Run(bool ACheckFirst, std::vector<std::string> AMore) const {
        PutTree();
        std::optional<TScopedEnv> flow;
        if (ACheckFirst)
            flow.emplace("MORVANE_CHECK_BEFORE_PROCESSING", "1");
        std::vector<std::string> arguments{"/profilefilename", Profile().string(),
                                           Tree().string() + "|" +
                                               (FFolder / "missing.txt").string()};
        arguments.insert(arguments.end(), AMore.begin(), AMore.end());
        TRunOutcome outcome{RunProgram(MORVANE_EXECUTABLE, arguments), {}, {}};
        fs::remove(Tree() / "fifo");
        fs::remove(Tree() / "unreadable.txt");
        outcome.Tree = morvane::testing::ReadTreeBytes(Tree());
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(Backups(), error)) {
            // The archive's name carries the time of the run.
            const std::string name = entry.path().filename().string();
            const std::size_t at = outcome.Result.Output.find(entry.path().stem().string());
            if (at != std::string::npos)
                outcome.Result.Output.replace(at, entry.path().stem().string().size(), "NAME");
            output::TZipReader archive;
            EXPECT_TRUE(archive.Open(entry.path())) << name;
            for (std::size_t i = 0; i < archive.Entries().size(); ++i) {
                std::string bytes;
                EXPECT_EQ(archive.ReadChecked(i, 1 << 20, bytes), output::TZipEntryFault::zefNone);
                outcome.Backup[archive.Entries()[i].Name] = bytes;
            }
        }
        return outcome;
    }

    /// Both flows with the same arguments report and leave the same.
    void ExpectTheSameInBothFlows(const std::vector<std::string>& AMore) const {
        const TRunOutcome checkedFirst = Run(true, AMore);
        const TRunOutcome checkedWhenRead = Run(false, AMore);
        EXPECT_EQ(checkedWhenRead.Result.ExitCode, checkedFirst.Result.ExitCode);
        EXPECT_EQ(checkedWhenRead.Result.Output, checkedFirst.Result.Output);
        // The same lines; a file refused as it is read is named when the run
        // comes to it, not with those the check names before processing.
        EXPECT_EQ(Lines(checkedWhenRead.Result.Errors), Lines(checkedFirst.Result.Errors));
        EXPECT_EQ(checkedWhenRead.Tree, checkedFirst.Tree);
        EXPECT_EQ(checkedWhenRead.Backup, checkedFirst.Backup);
    }

    TTempFolder FFolder;
    TScopedEnv FDataDir{"MORVANE_DATA_DIR", (FFolder / "data").c_str()};
};

TEST_F(CheckFlows, TheWriteRunReportsAndWritesTheSame) {
    const TRunOutcome outcome = Run(false, {"/onerrorskip"});
    // What both flows must agree on, in its main points.
    EXPECT_EQ(outcome.Result.ExitCode, 3) << outcome.Result.Errors;
    EXPECT_NE(outcome.Result.Output.find(
                  "4 written, 3 unchanged, 2 failed, 6 skipped (1 not found, 1 not a regular "
                  "file, 4 not text)"),
              std::string::npos)
        << outcome.Result.Output << outcome.Result.Errors;
    EXPECT_EQ(outcome.Tree.at("latin1.txt"), "caf\xE9 kept\n") << "written in its code page";
    EXPECT_EQ(outcome.Tree.at("utf16.txt"), "\xFF\xFEk\0e\0p\0t\0\n\0"s);
    EXPECT_EQ(outcome.Tree.at("nul.txt"), "keep\0keep\n"s) << "binary content is left alone";
    EXPECT_EQ(outcome.Backup.size(), 4u) << "the files written, as they were";
    EXPECT_EQ(outcome.Backup.count((Tree() / "latin1.txt").relative_path().string()), 1u);
    ExpectTheSameInBothFlows({"/onerrorskip"});
}

TEST_F(CheckFlows, CancelledAtTheFirstFailureOnlyTheFilesNotReachedDiffer) {
    // Without /onerrorskip the first failure (failing.txt) cancels the run:
    // the check before processing has judged the files after it, the reading
    // never comes to them, so that they count as not reached.
    const TRunOutcome checkedFirst = Run(true, {"/nobackup"});
    const TRunOutcome checkedWhenRead = Run(false, {"/nobackup"});
    EXPECT_EQ(checkedFirst.Result.Output, "2 written, 2 unchanged, 1 failed, 6 skipped (1 not "
                                          "found, 1 not a regular file, 4 not text), 4 not "
                                          "reached; cancelled\n");
    EXPECT_EQ(checkedWhenRead.Result.Output, "2 written, 2 unchanged, 1 failed, 4 skipped (1 not "
                                             "found, 1 not a regular file, 2 not text), 6 not "
                                             "reached; cancelled\n");
    EXPECT_EQ(checkedWhenRead.Result.ExitCode, checkedFirst.Result.ExitCode);
    EXPECT_EQ(checkedWhenRead.Tree, checkedFirst.Tree);
    std::multiset<std::string> judgedBefore = Lines(checkedFirst.Result.Errors);
    for (const char* notReached : {"nul.txt", "odd-utf16.txt"})
        std::erase_if(judgedBefore, [&](const std::string& ALine) {
            return ALine.find((Tree() / notReached).string() + ": ") != std::string::npos;
        });
    EXPECT_EQ(Lines(checkedWhenRead.Result.Errors), judgedBefore);
}

TEST_F(CheckFlows, ThePreviewReportsTheSame) {
    const TRunOutcome outcome = Run(false, {"/preview"});
    EXPECT_NE(outcome.Result.Output.find("+caf\xE9 kept"), std::string::npos)
        << outcome.Result.Output;
    EXPECT_NE(outcome.Result.Errors.find("nul.txt"), std::string::npos) << outcome.Result.Errors;
    ExpectTheSameInBothFlows({"/preview"});
}

} // namespace
} // namespace morvane::app::actions
