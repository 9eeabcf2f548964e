// The program run over names that are not UTF-8, paths longer than the
// system takes in one call, FIFOs and devices: the first are processed and
// restored like any other file, the others are named, counted and never
// opened.

#include "app/actions/ActionList.h"
#include "support/CrLfProfile.h"
#include "support/DeepFolder.h"
#include "support/ProgramRun.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace morvane::app::actions {
namespace {

namespace fs = std::filesystem;
using morvane::testing::RunProgram;
using morvane::testing::TProgramResult;
using morvane::testing::TTempFolder;

/// Far beyond any run here: only a run that waits for ever reaches it.
constexpr std::chrono::minutes kHangLimit{5};

class PathNames : public ::testing::Test {
protected:
    PathNames() {
        morvane::testing::SaveCrLfProfile(FProfile);
    }

    TProgramResult Morvane(const std::vector<std::string>& AArguments) const {
        TProgramResult result = RunProgram(MORVANE_EXECUTABLE, AArguments, {}, kHangLimit);
        EXPECT_FALSE(result.TimedOut) << "the run hung";
        return result;
    }
    TProgramResult RunOver(const std::string& APaths, std::vector<std::string> AMore = {}) const {
        std::vector<std::string> arguments{"/profilefilename", FProfile.string(), APaths};
        arguments.insert(arguments.end(), AMore.begin(), AMore.end());
        return Morvane(arguments);
    }
    /// The names below the tree, as bytes.
    std::set<std::string> TreeNames() const {
        std::set<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(Tree()))
            names.insert(entry.path().lexically_relative(Tree()).native());
        return names;
    }

    fs::path Tree() const { return FFolder / "tree"; }

    TTempFolder FFolder;
    fs::path FData = FFolder / "data";
    morvane::testing::TScopedEnv FDataDir{"MORVANE_DATA_DIR", FData.c_str()};
    fs::path FProfile = FFolder / "crlf.LxProfile";
};

TEST_F(PathNames, NamesThatAreNotUtf8AreWrittenAndRestoredByteForByte) {
    // Latin-1 names, a Latin-1 folder, and the three bytes that would encode
    // U+DC80 in UTF-8 (no UTF-8 at all) beside the lone byte 0x80.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"\xFF\xFE.txt", "one\n"},
        {"caf\xE9/in.txt", "two\n"},
        {"\xED\xB2\x80", "three\n"},
        {"\x80", "four\n"},
        {"plain.txt", "five\n"},
    };
    for (const auto& [name, bytes] : files)
        TTempFolder::WriteFile(Tree() / name, bytes);
    const std::set<std::string> names = TreeNames();

    const TProgramResult result = RunOver(Tree().string());
    EXPECT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_TRUE(result.Output.starts_with("5 written, 0 unchanged, 0 failed; backup "))
        << result.Output;
    for (const auto& [name, bytes] : files)
        EXPECT_EQ(TTempFolder::Read(Tree() / name), bytes.substr(0, bytes.size() - 1) + "\r\n")
            << name;
    EXPECT_EQ(TreeNames(), names) << "no file written under another name";

    for (const auto& [name, bytes] : files)
        TTempFolder::WriteFile(Tree() / name, "edited\n");
    fs::remove_all(Tree() / "caf\xE9");
    const std::string backup = result.Output.substr(result.Output.find("backup ") + 7, 15);
    const TProgramResult restored = Morvane({"/restore", backup});
    EXPECT_EQ(restored.ExitCode, 0) << restored.Output << restored.Errors;
    for (const auto& [name, bytes] : files)
        EXPECT_EQ(TTempFolder::Read(Tree() / name), bytes) << name;
    EXPECT_EQ(TreeNames(), names);
}

TEST_F(PathNames, WhatCannotBeProcessedIsNamedCountedAndGivesThree) {
    TTempFolder::WriteFile(Tree() / "plain.txt", "text\n");
    const fs::path pipeInTree = Tree() / "p\xFF";
    const fs::path pipe = FFolder / "named.pipe";
    ASSERT_EQ(::mkfifo(pipeInTree.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const morvane::testing::TDeepFolder deep(FFolder.Path(), std::string(200, 'd'),
                                             PATH_MAX + 100, "deep.txt", "deep\n");
    ASSERT_GT(deep.File().size(), static_cast<std::size_t>(PATH_MAX));
    // The FIFO of the tree is named once more: it counts once.
    const std::string paths = Tree().string() + "|" + pipe.string() + "|/dev/null|" + deep.File() +
                              "|" + pipeInTree.string();

    for (const bool preview : {true, false}) {
        SCOPED_TRACE(preview ? "preview" : "write");
        const TProgramResult result =
            RunOver(paths, preview ? std::vector<std::string>{"/preview"} : std::vector<std::string>{});
        EXPECT_EQ(result.ExitCode, 3) << result.Errors;
        EXPECT_NE(result.Output.find(
                      (preview ? "1 would change" : "1 written") +
                      std::string(", 0 unchanged, 0 failed, 4 skipped (3 not a regular file, "
                                  "1 not processed)")),
                  std::string::npos)
            << result.Output;
        // Each is named, the name that is not UTF-8 with a replacement mark.
        for (const std::string& named :
             {(Tree() / "p\xEF\xBF\xBD").string(), pipe.string(), std::string("/dev/null"),
              deep.File()})
            EXPECT_NE(result.Errors.find("morvane: skipped: " + named + ": "), std::string::npos)
                << named << "\n"
                << result.Errors.substr(0, 2000);
    }
    EXPECT_EQ(TTempFolder::Read(Tree() / "plain.txt"), "text\r\n");
    EXPECT_TRUE(fs::is_fifo(pipeInTree));
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

} // namespace
} // namespace morvane::app::actions
