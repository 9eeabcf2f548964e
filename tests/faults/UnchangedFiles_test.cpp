// A run that has nothing to change in a file leaves it alone: the same
// bytes, the same inode, the same modification time, whatever encoding,
// byte-order mark or line breaks it has, and however odd its bytes are.

#include "faults/ProgramOverTree.h"
#include "support/TreeSnapshot.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>

namespace morvane::testing {
namespace {

namespace fs = std::filesystem;

/// Files that a careless rewrite would change, each with a modification
/// time far in the past, so that any write shows.
class UnchangedFiles : public TProgramOverTree {
protected:
    UnchangedFiles() {
        using namespace std::string_literals;
        Put("utf8-bom.txt", "\xEF\xBB\xBF"
                            "caf\xC3\xA9 alpha\n");
        Put("utf16le.txt", "\xFF\xFE"
                           "a\0l\0p\0h\0a\0\n\0"s);
        Put("utf16be.txt", "\xFE\xFF"
                           "\0a\0l\0p\0h\0a\0\n"s);
        Put("crlf.txt", "alpha\r\nbeta\r\n");
        Put("no-final-break.txt", "alpha\nno break at the end");
        Put("mixed-breaks.txt", "alpha\r\nbeta\ngamma\rdelta");
        Put("latin1.txt", "caf\xE9 alpha \xFC\xDF\n");
        Put("invalid-utf8.txt", "alpha \xC3\x28 \xE2\x82 \xF0\x9F\x98 end\n");
        Put("sub/empty.txt", "");
        for (const auto& entry : fs::recursive_directory_iterator(Tree()))
            if (entry.is_regular_file())
                SetOldModificationTime(entry.path());
    }

    static void SetOldModificationTime(const fs::path& APath) {
        const struct timespec times[2] = {{978'307'200, 123'456'789}, {978'307'200, 123'456'789}};
        ASSERT_EQ(::utimensat(AT_FDCWD, APath.c_str(), times, 0), 0) << APath;
    }
};

TEST_F(UnchangedFiles, AProfileThatFindsNothingTouchesNoFile) {
    UseReplaceProfile(u"zebrafinch", u"sparrow");
    const TTreeSnapshot before = SnapshotTree(Tree());

    const TProgramResult result = RunOverTree();
    EXPECT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_EQ(result.Output, "0 written, 9 unchanged, 0 failed\n") << result.Errors;
    EXPECT_EQ(SnapshotTree(Tree()), before);
    std::error_code error;
    EXPECT_EQ(std::distance(fs::directory_iterator(Backups(), error), fs::directory_iterator()), 0)
        << "no archive without a file to back up";
}

TEST_F(UnchangedFiles, FilesTheProfileDoesNotChangeKeepTheirTimeWhileOthersAreWritten) {
    const fs::path target = Put("target.txt", "the word zebrafinch\n");
    SetOldModificationTime(target);
    UseReplaceProfile(u"zebrafinch", u"sparrow");
    TTreeSnapshot expected = SnapshotTree(Tree());

    const TProgramResult result = RunOverTree();
    ASSERT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_TRUE(result.Output.starts_with("1 written, 9 unchanged, 0 failed; backup "))
        << result.Output;
    TTreeSnapshot after = SnapshotTree(Tree());
    EXPECT_EQ(after["target.txt"].Bytes, "the word sparrow\n");
    EXPECT_NE(after["target.txt"].ModifiedNs, expected["target.txt"].ModifiedNs);
    // Everything else is as it was, entry by entry.
    after.erase("target.txt");
    expected.erase("target.txt");
    EXPECT_EQ(after, expected);
}

} // namespace
} // namespace morvane::testing
