// A file the system will not let the program replace: on a read-only
// mount, immutable, or in a folder the user may not write. The run reports
// it as a conflict and leaves it exactly as it was; with "skip" the other
// files are still written, without it the run stops there.

#include "faults/ProgramOverTree.h"
#include "support/FileSystemGuards.h"
#include "support/TreeSnapshot.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace morvane::testing {
namespace {

namespace fs = std::filesystem;

enum class TBlock {
    ImmutableFile,
    ImmutableFolder,
    ReadOnlyMountedFolder,
    ReadOnlyMountedFile,
    FolderNotWritableForTheUser,
};

std::string NameOf(TBlock ABlock) {
    switch (ABlock) {
    case TBlock::ImmutableFile:
        return "ImmutableFile";
    case TBlock::ImmutableFolder:
        return "ImmutableFolder";
    case TBlock::ReadOnlyMountedFolder:
        return "ReadOnlyMountedFolder";
    case TBlock::ReadOnlyMountedFile:
        return "ReadOnlyMountedFile";
    case TBlock::FolderNotWritableForTheUser:
        return "FolderNotWritableForTheUser";
    }
    return "Unknown";
}

void PrintTo(TBlock ABlock, std::ostream* AOut) {
    *AOut << NameOf(ABlock);
}

constexpr uid_t kNobody = 65534;
/// Set by the mount wrapper when it cannot make the mount: the program did
/// not run.
constexpr int kMountFailed = 97;

/// Three files with LF breaks that the profile makes CR LF; the middle one,
/// locked/b.txt, cannot be replaced.
class BlockedTarget : public TProgramOverTree, public ::testing::WithParamInterface<TBlock> {
protected:
    void SetUp() override {
        Put("a.txt", "alpha\n");
        Put("locked/b.txt", "beta\n");
        Put("sub/c.txt", "gamma\n");
        UseCrLfProfile();
        Block();
    }

    fs::path A() const { return Tree() / "a.txt"; }
    fs::path B() const { return Tree() / "locked" / "b.txt"; }
    fs::path C() const { return Tree() / "sub" / "c.txt"; }

    void Block() {
        switch (GetParam()) {
        case TBlock::ImmutableFile:
            return SetImmutable(B());
        case TBlock::ImmutableFolder:
            return SetImmutable(B().parent_path());
        case TBlock::ReadOnlyMountedFolder:
            return MountReadOnly(B().parent_path());
        case TBlock::ReadOnlyMountedFile:
            return MountReadOnly(B());
        case TBlock::FolderNotWritableForTheUser:
            return RunAsNobodyWithoutWriteAccessTo(B().parent_path());
        }
    }

    void SetImmutable(const fs::path& APath) {
        FImmutable = std::make_unique<TImmutableGuard>(APath);
        if (!FImmutable->IsActive())
            GTEST_SKIP() << FImmutable->Reason();
    }

    /// The program runs in a mount namespace of its own, in which APath is
    /// bound onto itself read-only; the namespace ends with the program.
    void MountReadOnly(const fs::path& APath) {
        FWrapper = {"unshare",
                    "--mount",
                    "--propagation",
                    "private",
                    "sh",
                    "-c",
                    "mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" || exit " +
                        std::to_string(kMountFailed) + "; shift; exec \"$@\"",
                    "sh",
                    APath.string()};
        std::vector<std::string> probe = FWrapper;
        probe.push_back("true");
        if (!Works(probe))
            GTEST_SKIP() << "cannot make a read-only bind mount in a mount namespace";
    }

    /// Everything belongs to the unprivileged user but the folder of
    /// APath, which only root may write; its file is the user's own and
    /// writable, so only the folder stands in the way.
    void RunAsNobodyWithoutWriteAccessTo(const fs::path& AFolder) {
        FWrapper = {"setpriv", "--reuid=" + std::to_string(kNobody),
                    "--regid=" + std::to_string(kNobody), "--clear-groups"};
        std::vector<std::string> probe = FWrapper;
        probe.push_back("true");
        if (::geteuid() != 0 || !Works(probe))
            GTEST_SKIP() << "needs root to run the program as another user";
        fs::create_directories(Data());
        ASSERT_EQ(::chmod(FFolder.Path().c_str(), 0755), 0);
        // The build tree may lie in a folder only its owner can enter.
        const fs::path program = FFolder / "program" / "morvane";
        fs::create_directories(program.parent_path());
        fs::copy_file(FProgram, program);
        // With its translation file, which it finds beside itself.
        fs::copy_file(FProgram.parent_path() / "languages.xml",
                      program.parent_path() / "languages.xml");
        ASSERT_EQ(::chmod((program.parent_path() / "languages.xml").c_str(), 0644), 0);
        ASSERT_EQ(::chmod(program.parent_path().c_str(), 0755), 0);
        ASSERT_EQ(::chmod(program.c_str(), 0755), 0);
        FProgram = program;
        ASSERT_EQ(::chmod(FProfile.c_str(), 0644), 0);
        GiveToNobody(Data());
        GiveToNobody(Tree());
        for (const auto& entry : fs::recursive_directory_iterator(Tree()))
            GiveToNobody(entry.path());
        ASSERT_EQ(::lchown(AFolder.c_str(), 0, 0), 0);
        ASSERT_EQ(::chmod(AFolder.c_str(), 0755), 0);
    }
    static void GiveToNobody(const fs::path& APath) {
        ASSERT_EQ(::lchown(APath.c_str(), kNobody, kNobody), 0) << APath;
    }

    TProgramResult Run(const std::vector<std::string>& AMore = {}) {
        TProgramResult result = RunOverTree(AMore, FWrapper);
        if (result.ExitCode == kMountFailed)
            ADD_FAILURE() << "the read-only mount worked in the probe but not for the run";
        return result;
    }

    /// The blocked file and its folder exactly as they were, no temporary
    /// file left anywhere, and the message names the file.
    void ExpectBlockedFileUntouched(const TTreeSnapshot& ABefore, const TProgramResult& AResult) {
        const TTreeSnapshot after = SnapshotTree(Tree());
        EXPECT_EQ(after.at("locked/b.txt"), ABefore.at("locked/b.txt"));
        std::vector<fs::path> pathsBefore, pathsAfter;
        for (const auto& [path, state] : ABefore)
            pathsBefore.push_back(path);
        for (const auto& [path, state] : after)
            pathsAfter.push_back(path);
        EXPECT_EQ(pathsAfter, pathsBefore) << "an entry appeared or vanished";
        EXPECT_NE(AResult.Errors.find("failed: " + B().string() + ": "), std::string::npos)
            << AResult.Errors;
    }

    std::vector<std::string> FWrapper;
    // Declared after the folder: lifted before the folder is removed.
    std::unique_ptr<TImmutableGuard> FImmutable;
};

TEST_P(BlockedTarget, SkipReportsTheFileAndWritesTheOthers) {
    const TTreeSnapshot before = SnapshotTree(Tree());

    const TProgramResult result = Run({"/onerrorskip"});
    EXPECT_EQ(result.ExitCode, 3) << result.Errors;
    EXPECT_TRUE(result.Output.starts_with("2 written, 0 unchanged, 1 failed")) << result.Output;
    ExpectBlockedFileUntouched(before, result);
    EXPECT_EQ(TTempFolder::Read(A()), "alpha\r\n");
    EXPECT_EQ(TTempFolder::Read(C()), "gamma\r\n");
}

TEST_P(BlockedTarget, WithoutSkipTheRunIsCancelledAtTheFile) {
    const TTreeSnapshot before = SnapshotTree(Tree());

    const TProgramResult result = Run();
    EXPECT_EQ(result.ExitCode, 4) << result.Errors;
    EXPECT_TRUE(result.Output.starts_with("1 written, 0 unchanged, 1 failed, 1 not reached"))
        << result.Output;
    ExpectBlockedFileUntouched(before, result);
    EXPECT_EQ(TTempFolder::Read(A()), "alpha\r\n") << "written before";
    EXPECT_EQ(SnapshotTree(Tree()).at("sub/c.txt"), before.at("sub/c.txt")) << "not reached";
}

INSTANTIATE_TEST_SUITE_P(Faults, BlockedTarget,
                         ::testing::Values(TBlock::ImmutableFile, TBlock::ImmutableFolder,
                                           TBlock::ReadOnlyMountedFolder,
                                           TBlock::ReadOnlyMountedFile,
                                           TBlock::FolderNotWritableForTheUser),
                         [](const auto& AInfo) { return NameOf(AInfo.param); });

} // namespace
} // namespace morvane::testing
