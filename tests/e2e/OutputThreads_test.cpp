// The command line prepares and stages the files of a write run on several
// threads while the main thread commits them in list order. A run over a
// tree with many files in flight at once (changed, unchanged, binary,
// unreadable, read-only and failing ones mixed) must report and leave
// exactly what a run on one thread does: statuses, messages and their
// order, the tree, the backup's entries and their order, the summary and
// the exit code; and never a temporary file.

#include "app/output/ZipArchive.h"
#include "platform/AtomicFileWriter.h"
#include "support/KeepAndMatchLimitProfile.h"
#include "support/ProgramRun.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/TreeSnapshot.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace morvane::app::actions {
namespace {

namespace fs = std::filesystem;
using morvane::testing::RunProgram;
using morvane::testing::TProgramResult;
using morvane::testing::TScopedEnv;
using morvane::testing::TTempFolder;
using namespace std::string_literals;

enum class TKind { Changed, Unchanged, Binary, Unreadable, ReadOnly, Failing };

constexpr std::size_t kFiles = 320;
constexpr std::size_t kFolders = 8;

/// The kind of the file at AIndex of the tree: mostly files that change,
/// the others spread over the list.
TKind KindOf(std::size_t AIndex) {
    if (AIndex % 53 == 7)
        return TKind::Failing;
    if (AIndex == 11) // one: links to the same file are aliases
        return TKind::Unreadable;
    if (AIndex % 23 == 3)
        return TKind::ReadOnly;
    if (AIndex % 11 == 2)
        return TKind::Binary;
    if (AIndex % 7 == 0)
        return TKind::Unchanged;
    return TKind::Changed;
}

std::size_t CountOf(TKind AKind) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < kFiles; ++i)
        count += KindOf(i) == AKind ? 1 : 0;
    return count;
}

/// What a run left: its streams and exit code, each file's bytes and mode,
/// the backup's entries in their order, and the temporary files found.
struct TRunOutcome {
    TProgramResult Result;
    std::map<std::string, std::pair<std::string, mode_t>> Tree;
    std::vector<std::pair<std::string, std::string>> Backup;
    std::vector<std::string> TempFiles;
};

class OutputThreads : public ::testing::Test {
protected:
    OutputThreads() { morvane::testing::SaveKeepAndMatchLimitProfile(Profile()); }

    fs::path Tree() const { return FFolder / "tree"; }
    fs::path Profile() const { return FFolder / "actions.LxProfile"; }
    fs::path Backups() const { return FFolder / "data" / "Backups"; }

    static std::string NameOf(std::size_t AIndex) {
        return "folder" + std::to_string(AIndex % kFolders) + "/file" + std::to_string(AIndex) +
               ".txt";
    }

    void PutTree() const {
        fs::remove_all(Tree());
        fs::remove_all(Backups());
        for (std::size_t i = 0; i < kFiles; ++i) {
            const fs::path path = Tree() / NameOf(i);
            std::string lines;
            for (std::size_t k = 0; k <= i % 5; ++k)
                lines += "line " + std::to_string(i) + " keep " + std::to_string(k) + "\n";
            switch (KindOf(i)) {
            case TKind::Changed:
                TTempFolder::WriteFile(path, lines);
                break;
            case TKind::Unchanged:
                TTempFolder::WriteFile(path, "nothing to do " + std::to_string(i) + "\n");
                break;
            case TKind::Binary:
                TTempFolder::WriteFile(path, "PK\3\4\0\0keep\n\xFF"s);
                break;
            case TKind::Unreadable:
                // Reading it fails with EIO.
                fs::create_directories(path.parent_path());
                fs::create_symlink("/proc/self/mem", path);
                break;
            case TKind::ReadOnly:
                // No write permission bit: refused, also for root.
                TTempFolder::WriteFile(path, lines);
                fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
                break;
            case TKind::Failing:
                TTempFolder::WriteFile(path, "b\n" + std::string(25, 'a') + "!\n");
                break;
            }
        }
    }

    /// The profile over the tree, as written afresh, with AThreads threads
    /// preparing the files.
    TRunOutcome Run(const char* AThreads, const std::vector<std::string>& AMore) const {
        PutTree();
        const TScopedEnv threads("MORVANE_OUTPUT_THREADS", AThreads);
        std::vector<std::string> arguments{"/profilefilename", Profile().string(), Tree().string()};
        arguments.insert(arguments.end(), AMore.begin(), AMore.end());
        TRunOutcome outcome{RunProgram(MORVANE_EXECUTABLE, arguments), {}, {}, {}};
        EXPECT_FALSE(outcome.Result.TimedOut);
        std::error_code error;
        for (fs::recursive_directory_iterator it(Tree(), error), end; !error && it != end;
             it.increment(error)) {
            const std::string name = it->path().filename().string();
            if (platform::IsSafeWriteTempName(name))
                outcome.TempFiles.push_back(name);
            if (it->is_symlink() || !it->is_regular_file())
                continue;
            struct stat st {};
            EXPECT_EQ(::stat(it->path().c_str(), &st), 0);
            outcome.Tree[it->path().lexically_relative(Tree()).generic_string()] = {
                TTempFolder::Read(it->path()), st.st_mode & 07777};
        }
        for (const auto& entry : fs::directory_iterator(Backups(), error)) {
            // The archive's name carries the time of the run.
            const std::string stem = entry.path().stem().string();
            for (std::string* stream : {&outcome.Result.Output, &outcome.Result.Errors})
                for (std::size_t at = stream->find(stem); at != std::string::npos;
                     at = stream->find(stem))
                    stream->replace(at, stem.size(), "NAME");
            output::TZipReader archive;
            EXPECT_TRUE(archive.Open(entry.path())) << entry.path();
            for (std::size_t i = 0; i < archive.Entries().size(); ++i) {
                std::string bytes;
                EXPECT_EQ(archive.ReadChecked(i, 1 << 20, bytes), output::TZipEntryFault::zefNone);
                outcome.Backup.emplace_back(archive.Entries()[i].Name, bytes);
            }
        }
        return outcome;
    }

    /// One thread and several report and leave the same, to the letter.
    static void ExpectTheSame(const TRunOutcome& AOne, const TRunOutcome& AMany) {
        EXPECT_EQ(AMany.Result.ExitCode, AOne.Result.ExitCode);
        EXPECT_EQ(AMany.Result.Output, AOne.Result.Output);
        EXPECT_EQ(AMany.Result.Errors, AOne.Result.Errors) << "the same lines in the same order";
        EXPECT_EQ(AMany.Tree, AOne.Tree);
        EXPECT_EQ(AMany.Backup, AOne.Backup) << "the same entries in the same order";
        EXPECT_TRUE(AOne.TempFiles.empty());
        EXPECT_TRUE(AMany.TempFiles.empty());
    }

    TTempFolder FFolder;
    TScopedEnv FDataDir{"MORVANE_DATA_DIR", (FFolder / "data").c_str()};
};

TEST_F(OutputThreads, SkippingEveryFailureManyThreadsWriteWhatOneDoes) {
    const TRunOutcome one = Run("1", {"/onerrorskip"});
    const TRunOutcome many = Run("8", {"/onerrorskip"});
    // What both must agree on, in its main points.
    const std::size_t failed =
        CountOf(TKind::Failing) + CountOf(TKind::Unreadable) + CountOf(TKind::ReadOnly);
    EXPECT_EQ(one.Result.ExitCode, 3) << one.Result.Errors;
    const std::string summary = std::to_string(CountOf(TKind::Changed)) + " written, " +
                                std::to_string(CountOf(TKind::Unchanged)) + " unchanged, " +
                                std::to_string(failed) + " failed, " +
                                std::to_string(CountOf(TKind::Binary)) + " skipped (" +
                                std::to_string(CountOf(TKind::Binary)) + " not text)";
    EXPECT_NE(one.Result.Output.find(summary), std::string::npos) << summary << "\n"
                                                                  << one.Result.Output;
    EXPECT_EQ(one.Backup.size(), CountOf(TKind::Changed)) << "each file written, as it was";
    EXPECT_EQ(one.Tree.at("folder1/file1.txt").first, "line 1 kept 0\nline 1 kept 1\n");
    EXPECT_EQ(one.Tree.at(NameOf(3)).first,
              "line 3 keep 0\nline 3 keep 1\nline 3 keep 2\nline 3 keep 3\n")
        << "the read-only file is left alone";
    ExpectTheSame(one, many);
}

TEST_F(OutputThreads, CancelledAtTheFirstFailureManyThreadsCommitNothingAfterIt) {
    // Without an answer the first failure (the read-only file 3) ends the
    // run: the files after it, prepared and staged ahead on the other
    // threads, are neither written nor backed up nor left behind.
    const TRunOutcome one = Run("1", {});
    const TRunOutcome many = Run("8", {});
    EXPECT_EQ(one.Result.ExitCode, 4) << one.Result.Errors;
    EXPECT_EQ(one.Tree.at(NameOf(4)).first, "line 4 keep 0\nline 4 keep 1\nline 4 keep 2\n"
                                            "line 4 keep 3\nline 4 keep 4\n");
    EXPECT_EQ(one.Tree.at("folder1/file1.txt").first, "line 1 kept 0\nline 1 kept 1\n");
    ExpectTheSame(one, many);
}

TEST_F(OutputThreads, WithoutBackupManyThreadsWriteWhatOneDoes) {
    const TRunOutcome one = Run("1", {"/onerrorskip", "/nobackup"});
    const TRunOutcome many = Run("8", {"/onerrorskip", "/nobackup"});
    EXPECT_TRUE(one.Backup.empty());
    ExpectTheSame(one, many);
}

} // namespace
} // namespace morvane::app::actions
