// I/O errors injected (with strace, or for calls on the temporary file with a
// preloaded fault library) into the system calls that put a file's
// new bytes in place: the run names the file and fails it, the old file is
// left byte for byte as it was, and no temporary file stays behind.

#include "faults/WriteRunFaults.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/TreeSnapshot.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace morvane::faults {
namespace {

using testing::ReadTreeBytes;
using testing::TProgramResult;
using testing::TTempFolder;
using testing::TTreeBytes;

/// The full path of a program found on PATH; nothing when there is none.
std::optional<fs::path> FindOnPath(const std::string& AName) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const fs::path candidate = fs::path(folder) / AName;
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

/// The write run of AProfile over ATree (no backup, failures skipped) with
/// the fault library loaded first, failing ACalls on temporary files; the
/// sanitizers are told not to insist on coming first themselves.
TProgramResult RunUnderFaultLibrary(const char* ACalls, const fs::path& AProfile,
                                    const fs::path& ATree,
                                    const char* AVariable = "MORVANE_FAIL_TEMP_CALL",
                                    const std::vector<std::string>& AOptions = {
                                        "/nobackup", "/onerrorskip", "/excludesubfolders"}) {
    const testing::TScopedEnv preload{"LD_PRELOAD", MORVANE_FAULT_SHIM};
    const testing::TScopedEnv call{AVariable, ACalls};
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    const testing::TScopedEnv order{
        "ASAN_OPTIONS",
        (std::string(sanitizer ? sanitizer : "") + ":verify_asan_link_order=0").c_str()};
    return RunProfileOver(AProfile, ATree, AOptions);
}

/// Three files with LF breaks in ATree, which the CR LF profile changes.
void WriteThreeFiles(const fs::path& ATree) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        TTempFolder::WriteFile(ATree / name, std::string(name) + "\nsecond line\n");
}

/// Where the injection is limited to: no path (every call of the thread
/// that writes a file counts), the folder of the sources or the file itself.
enum class TScope { EveryPath, Folder, File };

/// Which bytes the file may hold after the failure: its old ones only, or
/// its old or its new ones when the failure comes after the new bytes were
/// safely in place (flushing the folder after the rename).
enum class TLeft { OldBytes, OldOrNewBytes };

struct TInjection {
    const char* Name;
    const char* Syscalls; ///< strace's set of calls to trace and to fail
    int Error;
    TScope Scope;
    bool HardLinked; ///< a file with a second link is rewritten in place
    TLeft Left;
    /// Which call of each thread fails (the calls in scope counted apart
    /// for every thread; one file changes, so the thread that writes makes
    /// these calls for that file only).
    int When = 1;
    /// Failed by the preloaded fault library instead of strace: calls on
    /// the temporary file, whose name strace cannot know in advance.
    bool Preloaded = false;
    /// The changed file belongs to a group other than the writer's, so that
    /// the new file must be given its owner and group (a file that has the
    /// writer's own gets them when it is created).
    bool OtherGroup = false;
};

/// A folder of sources: a.txt changes, same.txt does not; the data folder is
/// elsewhere. With HardLinked, a.txt has a second name outside the folder.
class InjectedIoError : public ::testing::TestWithParam<TInjection> {
protected:
    void SetUp() override {
        if (!GetParam().Preloaded) {
            FStrace = FindOnPath("strace");
            if (!FStrace)
                GTEST_SKIP() << "strace is not installed";
            if (testing::RunExternalTool({FStrace->string(), "-o", "/dev/null", "true"}) != 0)
                GTEST_SKIP() << "strace cannot trace here (no ptrace permission)";
        }
        SaveCrLfProfile(FProfile);
        TTempFolder::WriteFile(Changed(), "first line\nsecond line\n");
        TTempFolder::WriteFile(FTree / "same.txt", "already CR LF\r\n");
        if (GetParam().OtherGroup && ::chown(Changed().c_str(), static_cast<uid_t>(-1),
                                             ::getegid() + 1) != 0)
            GTEST_SKIP() << "cannot give the file another group: " << std::strerror(errno);
        if (GetParam().HardLinked) {
            fs::create_directories(FFolder / "elsewhere");
            fs::create_hard_link(Changed(), SecondName());
        }
    }

    fs::path Changed() const { return FTree / "a.txt"; }
    fs::path SecondName() const { return FFolder / "elsewhere" / "a.txt"; }

    /// The write run under strace, which fails the calls of AInjection.
    TProgramResult RunWithInjection(const TInjection& AInjection) const {
        if (AInjection.Preloaded)
            return RunWithFaultLibrary(AInjection);
        const std::string errorName = AInjection.Error == EIO ? "EIO" : "ENOSPC";
        std::vector<std::string> arguments{"-f",
                                           "-qq",
                                           "-o",
                                           "/dev/null",
                                           "-e",
                                           std::string("trace=") + AInjection.Syscalls,
                                           "-e",
                                           std::string("inject=") + AInjection.Syscalls +
                                               ":error=" + errorName +
                                               ":when=" + std::to_string(AInjection.When)};
        if (AInjection.Scope != TScope::EveryPath)
            arguments.insert(
                arguments.end(),
                {"-P", (AInjection.Scope == TScope::Folder ? FTree : Changed()).string()});
        arguments.insert(arguments.end(),
                         {"--", MORVANE_EXECUTABLE, "/profilefilename", FProfile.string(),
                          FTree.string(), "/nobackup", "/onerrorskip", "/excludesubfolders"});
        return testing::RunProgram(*FStrace, arguments);
    }

    TProgramResult RunWithFaultLibrary(const TInjection& AInjection) const {
        return RunUnderFaultLibrary(AInjection.Syscalls, FProfile, FTree);
    }

    std::optional<fs::path> FStrace;
    TTempFolder FFolder;
    const fs::path FTree = FFolder / "tree";
    const fs::path FProfile = FFolder / "crlf.LxProfile";
    testing::TScopedEnv FData{"MORVANE_DATA_DIR", (FFolder / "data").c_str()};
    // The leak check of a sanitized build does not work under a tracer.
    testing::TScopedEnv FSanitizer{
        "ASAN_OPTIONS",
        (std::string(std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "") +
         ":detect_leaks=0")
            .c_str()};
};

TEST_P(InjectedIoError, TheFileFailsByNameAndKeepsItsBytes) {
    const TInjection& injection = GetParam();
    const TTreeBytes before = ReadTreeBytes(FTree);
    struct stat linked {};
    ASSERT_EQ(::stat(Changed().c_str(), &linked), 0);

    const TProgramResult result = RunWithInjection(injection);

    EXPECT_EQ(result.ExitCode, 3) << result.Errors;
    EXPECT_NE(
        result.Errors.find("failed: " + Changed().string() + ": " + std::strerror(injection.Error)),
        std::string::npos)
        << result.Errors;
    EXPECT_TRUE(result.Output.starts_with("0 written, 1 unchanged, 1 failed")) << result.Output;
    const TTreeBytes after = ReadTreeBytes(FTree);
    if (injection.Left == TLeft::OldBytes) {
        // Also: no file more, so no temporary file.
        EXPECT_EQ(after, before);
    } else {
        TTreeBytes renewed = before;
        renewed["a.txt"] = WithCrLf(before.at("a.txt"));
        EXPECT_TRUE(after == before || after == renewed) << "a.txt: " << after.at("a.txt");
    }
    EXPECT_TRUE(TempFilesBelow(FTree).empty());
    if (injection.HardLinked) {
        struct stat now {};
        ASSERT_EQ(::stat(Changed().c_str(), &now), 0);
        EXPECT_EQ(now.st_ino, linked.st_ino) << "the file was replaced, not rewritten in place";
        EXPECT_EQ(TTempFolder::Read(SecondName()), before.at("a.txt"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    WriteRun, InjectedIoError,
    ::testing::Values(
        // The thread that writes opens the folder first, then creates the
        // temporary file in it (the folder walk opens it once on its own).
        TInjection{"CreatingTheTemporaryFile", "openat", ENOSPC, TScope::Folder, false,
                   TLeft::OldBytes, 2},
        TInjection{"WritingTheTemporaryFile", "write", EIO, TScope::File, false, TLeft::OldBytes,
                   1, true},
        TInjection{"ClosingTheTemporaryFile", "close", EIO, TScope::File, false, TLeft::OldBytes,
                   1, true},
        TInjection{"CarryingOverTheOwner", "fchown", EIO, TScope::EveryPath, false,
                   TLeft::OldBytes, 1, false, true},
        TInjection{"CarryingOverTheMode", "fchmod", EIO, TScope::EveryPath, false, TLeft::OldBytes},
        TInjection{"FlushOfTheNewBytes", "fsync", EIO, TScope::EveryPath, false, TLeft::OldBytes},
        TInjection{"RenameOverTheTarget", "renameat,renameat2", EIO, TScope::EveryPath, false,
                   TLeft::OldBytes},
        TInjection{"RenameOnAFullDisk", "renameat,renameat2", ENOSPC, TScope::EveryPath, false,
                   TLeft::OldBytes},
        TInjection{"FlushOfTheFolderAfterTheRename", "fsync", EIO, TScope::Folder, false,
                   TLeft::OldOrNewBytes},
        TInjection{"InPlaceReservingRoom", "fallocate", ENOSPC, TScope::File, true,
                   TLeft::OldBytes},
        TInjection{"InPlaceOverwriting", "pwrite64", EIO, TScope::File, true, TLeft::OldBytes},
        TInjection{"InPlaceFlush", "fsync", EIO, TScope::File, true, TLeft::OldBytes}),
    [](const ::testing::TestParamInfo<TInjection>& AInfo) { return AInfo.param.Name; });

// The new contents of several files are flushed with one flush of the file
// system; when that fails, each file is flushed on its own, and only the
// files whose own flush fails fail.
TEST(FlushedTogether, AFailedFlushOfTheFileSystemFailsOnlyTheFilesThatCannotBeFlushed) {
    struct TCase {
        const char* FailedCalls;
        bool Written;
    };
    for (const TCase& c : {TCase{"syncfs", true}, TCase{"syncfs,fsync", false}}) {
        TTempFolder folder;
        const fs::path tree = folder / "tree";
        const fs::path profile = folder / "crlf.LxProfile";
        const testing::TScopedEnv data{"MORVANE_DATA_DIR", (folder / "data").c_str()};
        SaveCrLfProfile(profile);
        WriteThreeFiles(tree);
        const TTreeBytes before = ReadTreeBytes(tree);

        const TProgramResult result = RunUnderFaultLibrary(c.FailedCalls, profile, tree);

        const TTreeBytes after = ReadTreeBytes(tree);
        if (c.Written) {
            EXPECT_EQ(result.ExitCode, 0) << result.Errors;
            EXPECT_TRUE(result.Output.starts_with("3 written, 0 unchanged, 0 failed"))
                << result.Output;
            for (const auto& [name, bytes] : before)
                EXPECT_EQ(after.at(name), WithCrLf(bytes)) << name;
        } else {
            EXPECT_EQ(result.ExitCode, 3) << result.Errors;
            EXPECT_TRUE(result.Output.starts_with("0 written, 0 unchanged, 3 failed"))
                << result.Output;
            for (const char* name : {"a.txt", "b.txt", "c.txt"})
                EXPECT_NE(result.Errors.find("failed: " + (tree / name).string() + ": " +
                                             std::strerror(EIO)),
                          std::string::npos)
                    << result.Errors;
            EXPECT_EQ(after, before);
        }
        EXPECT_TRUE(TempFilesBelow(tree).empty()) << c.FailedCalls;
    }
}

// A file's old bytes are on disk in the archive before the file is
// overwritten: when the archive cannot be flushed, no file is touched.
TEST(FlushedArchive, AnArchiveThatCannotBeFlushedEndsTheRunBeforeAnyFileIsOverwritten) {
    TTempFolder folder;
    const fs::path tree = folder / "tree";
    const fs::path profile = folder / "crlf.LxProfile";
    const testing::TScopedEnv data{"MORVANE_DATA_DIR", (folder / "data").c_str()};
    SaveCrLfProfile(profile);
    WriteThreeFiles(tree);
    const TTreeBytes before = ReadTreeBytes(tree);

    const TProgramResult result = RunUnderFaultLibrary(
        "fdatasync,fsync", profile, tree, "MORVANE_FAIL_ARCHIVE_CALL", {"/onerrorskip"});

    EXPECT_EQ(result.ExitCode, 5) << result.Output << result.Errors;
    EXPECT_EQ(ReadTreeBytes(tree), before);
    EXPECT_TRUE(TempFilesBelow(tree).empty());
}

} // namespace
} // namespace morvane::faults
