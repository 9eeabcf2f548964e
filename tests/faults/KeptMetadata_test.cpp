// Writing a file gives it new bytes and nothing else: its mode, owner,
// group, access control list and extended attributes stay, a symbolic link
// stays a link to the file it named, and hard links keep sharing one inode.

#include "faults/ProgramOverTree.h"
#include "support/TreeSnapshot.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace morvane::testing {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

/// Files with LF breaks, each with some metadata of its own, that the
/// profile makes CR LF.
class KeptMetadata : public TProgramOverTree {
protected:
    void SetUp() override {
        UseCrLfProfile();
        Put("plain.txt", "plain.txt\n");
    }

    /// A file with a mode, owner and group of its own (owner before mode:
    /// giving a file away clears its set-user-ID bit).
    fs::path PutWithMode(std::string_view ARelative, mode_t AMode, uid_t AOwner = 0) {
        const fs::path path = Put(ARelative, std::string(ARelative) + "\n");
        EXPECT_EQ(::chown(path.c_str(), AOwner, AOwner), 0) << path;
        EXPECT_EQ(::chmod(path.c_str(), AMode), 0) << path;
        return path;
    }

    /// Runs the profile over the tree; every file must be written.
    void RunAndExpectWritten(std::size_t AFiles) {
        const TProgramResult result = RunOverTree();
        ASSERT_EQ(result.ExitCode, 0) << result.Errors;
        EXPECT_TRUE(result.Output.starts_with(std::to_string(AFiles) + " written, 0 unchanged"))
            << result.Output;
    }

    /// What a run must keep of an entry: everything but the bytes, the
    /// inode and the modification time.
    static TEntryState Kept(TEntryState AState) {
        AState.Bytes.clear();
        AState.Inode = 0;
        AState.ModifiedNs = 0;
        return AState;
    }
};

TEST_F(KeptMetadata, ModeOwnerAndGroupStay) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give files to another user";
    const std::vector<std::pair<std::string, mode_t>> files = {
        {"group-only.txt", 0640},  {"tool.sh", 0755},         {"private.txt", 0600},
        {"setuid-tool.sh", 04755}, {"setgid-tool.sh", 02755}, {"sticky.txt", 01644}};
    for (const auto& [name, mode] : files)
        PutWithMode(name, mode);
    PutWithMode("nobody.txt", 0664, kNobody);
    PutWithMode("nobody-setuid.sh", 04750, kNobody);
    const TTreeSnapshot before = SnapshotTree(Tree());

    RunAndExpectWritten(before.size());
    const TTreeSnapshot after = SnapshotTree(Tree());
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [path, state] : before) {
        SCOPED_TRACE(path.string());
        EXPECT_EQ(Kept(after.at(path)), Kept(state));
        EXPECT_EQ(after.at(path).Bytes, path.filename().string() + "\r\n");
    }
}

TEST_F(KeptMetadata, AccessControlListsAndExtendedAttributesStay) {
    const fs::path acl = Put("acl.txt", "acl\n");
    const fs::path attributes = Put("attributes.txt", "attributes\n");
    const fs::path both = Put("both.txt", "both\n");
    for (const fs::path& path : {acl, both})
        if (!Works({"setfacl", "-m", "u:65534:rw-,g:65534:r--,m::rw-", path.string()}))
            GTEST_SKIP() << "cannot set an access control list here";
    for (const fs::path& path : {attributes, both}) {
        if (!Works({"setfattr", "-n", "user.origin", "-v", "kept by the write", path.string()}) ||
            !Works({"setfattr", "-n", "user.binary", "-v", "0x00ff10", path.string()}))
            GTEST_SKIP() << "cannot set user extended attributes here";
    }
    const auto AclOf = [&](const fs::path& APath) {
        return ToolOutput({"getfacl", "--absolute-names", "--numeric", APath.string()});
    };
    const auto AttributesOf = [&](const fs::path& APath) {
        return ToolOutput(
            {"getfattr", "--absolute-names", "--dump", "--match=-", "-e", "hex", APath.string()});
    };
    std::map<fs::path, std::pair<std::string, std::string>> before;
    for (const fs::path& path : {acl, attributes, both})
        before[path] = {AclOf(path), AttributesOf(path)};
    ASSERT_NE(before[acl].first.find("user:65534:rw-"), std::string::npos) << before[acl].first;
    ASSERT_NE(before[attributes].second.find("user.origin="), std::string::npos)
        << before[attributes].second;

    RunAndExpectWritten(4);
    for (const fs::path& path : {acl, attributes, both}) {
        SCOPED_TRACE(path.string());
        EXPECT_EQ(TTempFolder::Read(path), path.stem().string() + "\r\n");
        EXPECT_EQ(AclOf(path), before[path].first);
        EXPECT_EQ(AttributesOf(path), before[path].second);
    }
}

TEST_F(KeptMetadata, ASymbolicLinkStaysALinkAndItsTargetIsWritten) {
    // One link next to its target, one to a file outside the tree, and a
    // link to a link.
    const fs::path outside = FFolder / "outside" / "target.txt";
    TTempFolder::WriteFile(outside, "outside\n");
    Put("near-target.txt", "near\n");
    fs::create_symlink("near-target.txt", Tree() / "near-link.txt");
    fs::create_symlink(outside, Tree() / "far-link.txt");
    fs::create_symlink("far-link.txt", Tree() / "chained-link.txt");
    const TTreeSnapshot before = SnapshotTree(Tree());
    const TEntryState outsideBefore = EntryState(outside);

    const TProgramResult result = RunOverTree();
    ASSERT_EQ(result.ExitCode, 0) << result.Errors;
    const TTreeSnapshot after = SnapshotTree(Tree());
    for (const char* link : {"near-link.txt", "far-link.txt", "chained-link.txt"}) {
        SCOPED_TRACE(link);
        EXPECT_EQ(after.at(link).Kind, 'l');
        EXPECT_EQ(after.at(link).Bytes, before.at(link).Bytes) << "the link names what it named";
    }
    EXPECT_EQ(TTempFolder::Read(Tree() / "near-target.txt"), "near\r\n");
    EXPECT_EQ(TTempFolder::Read(outside), "outside\r\n");
    EXPECT_EQ(Kept(EntryState(outside)), Kept(outsideBefore));
    EXPECT_EQ(TTempFolder::Read(Tree() / "plain.txt"), "plain.txt\r\n");
    // The temporary file was made next to the target and is gone.
    EXPECT_EQ(
        std::distance(fs::directory_iterator(outside.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(KeptMetadata, HardLinksKeepTheirInodeAndAllSeeTheNewBytes) {
    const fs::path first = Put("first.txt", "shared\n");
    const fs::path second = Tree() / "sub" / "second.txt";
    fs::create_directories(second.parent_path());
    fs::create_hard_link(first, second);
    const fs::path third = FFolder / "outside-the-tree.txt";
    fs::create_hard_link(first, third);
    ASSERT_EQ(::chmod(first.c_str(), 0640), 0);
    const TEntryState before = EntryState(first);
    ASSERT_EQ(before.Links, 3u);

    const TProgramResult result = RunOverTree();
    ASSERT_EQ(result.ExitCode, 0) << result.Errors;
    for (const fs::path& name : {first, second, third}) {
        SCOPED_TRACE(name.string());
        const TEntryState after = EntryState(name);
        EXPECT_EQ(after.Bytes, "shared\r\n");
        EXPECT_EQ(after.Inode, before.Inode);
        EXPECT_EQ(after.Links, 3u);
        EXPECT_EQ(after.Mode, 0640u);
    }
    EXPECT_EQ(TTempFolder::Read(Tree() / "plain.txt"), "plain.txt\r\n");
}

} // namespace
} // namespace morvane::testing
