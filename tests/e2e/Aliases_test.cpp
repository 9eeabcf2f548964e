// A file reachable by several paths (a hard link, symbolic links to it) in
// the tree of a command-line run: it is processed, backed up and written
// once, its other paths are named as aliases, and a restore gives back the
// tree as it was.

#include "faults/ProgramOverTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace morvane::testing {
namespace {

namespace fs = std::filesystem;

/// How often ANeedle occurs in AText.
std::size_t Occurrences(const std::string& AText, const std::string& ANeedle) {
    std::size_t count = 0;
    for (auto at = AText.find(ANeedle); at != std::string::npos; at = AText.find(ANeedle, at + 1))
        ++count;
    return count;
}

class Aliases : public TProgramOverTree {
protected:
    /// m.txt with its hard link h.txt, a relative symbolic link s1.txt and
    /// an absolute one sub/s2.txt; and a file of its own, plain.txt.
    void SetUp() override {
        Put("m.txt", "one\n");
        Put("plain.txt", "one\n");
        fs::create_hard_link(Tree() / "m.txt", Tree() / "h.txt");
        fs::create_symlink("m.txt", Tree() / "s1.txt");
        fs::create_directories(Tree() / "sub");
        fs::create_symlink(Tree() / "m.txt", Tree() / "sub" / "s2.txt");
        // Processing a file twice shows: it would read "0001 0001 one".
        UseReplaceProfile(u"one", u"0001 one");
    }

    /// The line that names APath as an alias of the file listed (h.txt).
    std::string AliasLine(const fs::path& APath) const {
        return "morvane: alias: " + APath.string() + " is another name of " +
               (Tree() / "h.txt").string() + "\n";
    }
    void ExpectEveryAliasNamed(const std::string& AErrors) const {
        for (const fs::path& alias : {Tree() / "m.txt", Tree() / "s1.txt", Tree() / "sub" / "s2.txt"})
            EXPECT_EQ(Occurrences(AErrors, AliasLine(alias)), 1u) << alias << "\n" << AErrors;
    }
};

TEST_F(Aliases, WriteOnceNameTheAliasesAndRestoreTheTreeByteForByte) {
    const fs::path pristine = FFolder / "pristine";
    ASSERT_EQ(RunExternalTool({"cp", "-a", Tree().string(), pristine.string()}), 0);

    const TProgramResult written = RunOverTree();
    ASSERT_EQ(written.ExitCode, 0) << written.Errors;
    EXPECT_TRUE(written.Output.starts_with("2 written, 0 unchanged, 0 failed; 3 aliases; backup "))
        << written.Output;
    ExpectEveryAliasNamed(written.Errors);
    EXPECT_EQ(TTempFolder::Read(Tree() / "m.txt"), "0001 one\n");
    EXPECT_EQ(TTempFolder::Read(Tree() / "plain.txt"), "0001 one\n");
    EXPECT_EQ(fs::hard_link_count(Tree() / "m.txt"), 2u);
    EXPECT_TRUE(fs::is_symlink(Tree() / "s1.txt"));
    EXPECT_TRUE(fs::is_symlink(Tree() / "sub" / "s2.txt"));

    const std::string name = written.Output.substr(written.Output.rfind(' ') + 1, 15);
    const TProgramResult restored = RunProgram(FProgram, {"/restore", name});
    ASSERT_EQ(restored.ExitCode, 0) << restored.Output << restored.Errors;
    const fs::path differences = FFolder / "differences";
    EXPECT_EQ(RunExternalTool({"diff", "-r", "--no-dereference", pristine.string(),
                               Tree().string()},
                              differences),
              0)
        << TTempFolder::Read(differences);
    EXPECT_EQ(fs::hard_link_count(Tree() / "m.txt"), 2u);
}

TEST_F(Aliases, PreviewShowsTheFileOnceAndNamesItsAliases) {
    const TProgramResult preview = RunOverTree({"/preview"});
    EXPECT_EQ(preview.ExitCode, 1) << preview.Errors;
    EXPECT_EQ(Occurrences(preview.Output, "+0001 one\n"), 2u) << preview.Output;
    EXPECT_EQ(Occurrences(preview.Output, "+0001 0001"), 0u) << preview.Output;
    EXPECT_NE(preview.Output.find("h.txt"), std::string::npos) << preview.Output;
    EXPECT_TRUE(preview.Output.ends_with("2 would change, 0 unchanged, 0 failed; 3 aliases\n"))
        << preview.Output;
    ExpectEveryAliasNamed(preview.Errors);
    EXPECT_EQ(TTempFolder::Read(Tree() / "m.txt"), "one\n");
}

} // namespace
} // namespace morvane::testing
