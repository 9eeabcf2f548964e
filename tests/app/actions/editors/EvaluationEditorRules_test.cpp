#include "app/actions/editors/EvaluationEditorRules.h"

#include "rtl/strings/PathText.h"
#include "rtl/strings/Unicode.h"
#include "support/DataModuleFixture.h"
#include "support/SchedulerRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace morvane::app::actions::editors {
namespace {

namespace fs = std::filesystem;
using rtl::strings::PathToText;
using testing::TTempFolder;
using TState = TEvaluationFileUpdate::TState;

/// A stand-in for the external evaluator: writes N paths below the import
/// folder into the evaluation file (through a temporary file, so that the
/// file appears complete).
constexpr std::string_view kStandIn = R"(#!/bin/sh
while [ $# -gt 0 ]; do
  case "$1" in
    -f) folder="$2"; shift 2;;
    -n) count="$2"; shift 2;;
    -e) file="$2"; shift 2;;
    *) shift;;
  esac
done
i=1
: > "$file.part"
while [ "$i" -le "$count" ]; do
  printf '%s/file%s.txt\n' "$folder" "$i" >> "$file.part"
  i=$((i + 1))
done
mv "$file.part" "$file"
)";

fs::path WriteStandIn(const TTempFolder& AFolder) {
    const fs::path program = AFolder.Write("evaluator.sh", kStandIn);
    fs::permissions(program, fs::perms::owner_all);
    return program;
}

TEvaluationFileData Data(const fs::path& AImport, const fs::path& AFile, std::int32_t ACount) {
    TEvaluationFileData data;
    data.ImportFolder = PathToText(AImport);
    data.EvaluationFile = PathToText(AFile);
    data.NumberOfFilesNeeded = ACount;
    return data;
}

/// Waits for the condition itself, not for a time; false when it does not
/// come within a minute.
bool WaitFor(const std::function<bool()>& ACondition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!ACondition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

bool WaitForFile(const fs::path& AFile) {
    return WaitFor([&AFile] { return fs::exists(AFile); });
}

TEST(EvaluationFileUpdate, StartsTheEvaluatorWithAnArgumentVector) {
    std::vector<std::string> started;
    TEvaluationFileUpdate update(u"/opt/eval/bin", Data("/in put/$HOME", "/out/\"e\".txt", 12),
                                 [&](const std::vector<std::string>& AArguments) {
                                     started = AArguments;
                                     return 0;
                                 });
    ASSERT_TRUE(update.Start());
    EXPECT_EQ(started, (std::vector<std::string>{"/opt/eval/bin", "-f", "/in put/$HOME", "-n", "12",
                                                 "-e", "/out/\"e\".txt"}));
    EXPECT_EQ(update.State(), TState::efsWaiting);
    EXPECT_EQ(update.Message(), u"Updating ...");
}

TEST(EvaluationFileUpdate, TheStandInWritesTheFileAndItsPathsAreCounted) {
    TTempFolder folder;
    const fs::path import = folder / "Ordner mit $PATH und \"Anführung\"";
    const fs::path file = folder / "evaluation.txt";
    TEvaluationFileUpdate update(PathToText(WriteStandIn(folder)), Data(import, file, 3));
    ASSERT_TRUE(update.Start()) << rtl::strings::ToUtf8(update.Message());
    ASSERT_TRUE(WaitForFile(file));
    EXPECT_EQ(update.Check(), TState::efsDone);
    EXPECT_EQ(update.FileCount(), 3);
    EXPECT_EQ(update.Message(), u"3 file(s) are valid.");
    std::ifstream in(file);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, (import / "file1.txt").string()) << "the folder reached the program unchanged";
}

TEST(EvaluationFileUpdate, AnOldFileRewrittenByTheEvaluatorCounts) {
    TTempFolder folder;
    const fs::path file = folder.Write("evaluation.txt", "/old/path\n");
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(file, old);
    TEvaluationFileUpdate update(PathToText(WriteStandIn(folder)), Data(folder / "in", file, 2));
    ASSERT_TRUE(update.Start());
    ASSERT_TRUE(WaitFor([&] { return fs::last_write_time(file) != old; }));
    EXPECT_EQ(update.Check(), TState::efsDone);
    EXPECT_EQ(update.FileCount(), 2);
}

TEST(EvaluationFileUpdate, AFileFromBeforeTheStartDoesNotCountAndTheWaitEndsAfterTenChecks) {
    TTempFolder folder;
    const fs::path file = folder.Write("evaluation.txt", "/old/path\n");
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
    TEvaluationFileUpdate update(u"/any", Data(folder / "in", file, 1),
                                 [](const std::vector<std::string>&) { return 0; });
    ASSERT_TRUE(update.Start());
    for (int i = 1; i < TEvaluationFileUpdate::kMaxChecks; ++i)
        ASSERT_EQ(update.Check(), TState::efsWaiting) << "check " << i;
    EXPECT_EQ(update.Check(), TState::efsGaveUp);
    EXPECT_EQ(update.Check(), TState::efsGaveUp);
    EXPECT_EQ(update.Message(), u"The evaluation file was not written within 10 seconds.");
}

TEST(EvaluationFileUpdate, AProgramThatCannotStartShowsTheCommandLineAndTheSystemError) {
    TTempFolder folder;
    const fs::path missing = folder / "no evaluator";
    TEvaluationFileUpdate update(PathToText(missing), Data("/in", "/e.txt", 5));
    EXPECT_FALSE(update.Start());
    EXPECT_EQ(update.State(), TState::efsFailed);
    const String expected = u"Unable to run: \n\"" + PathToText(missing) +
                            u"\" -f \"/in\" -n 5 -e \"/e.txt\"\n\n" +
                            rtl::strings::FromUtf8(std::strerror(ENOENT));
    EXPECT_EQ(update.Message(), expected);
}

class RefillFromEvaluationFile : public ::testing::Test {
protected:
    RefillFromEvaluationFile() { FRun.Data.Handler.StartTimer(); }

    std::vector<String> SourcePaths() {
        EXPECT_TRUE(testing::RunUntilIdle(FRun.Loop, FRun.Data.States, FRun.Data.Handler,
                                          [this] { return !Planner().IsWalking(); }));
        std::vector<String> paths;
        for (const sources::TSourceInfo* entry : FRun.Data.Sources().SourceList())
            paths.push_back(entry->FileInfo.FullPath);
        std::ranges::sort(paths);
        return paths;
    }
    sources::TPlanner& Planner() { return FRun.Data.SourceList().Planner(); }

    TTempFolder FFolder;
    testing::TDataModuleRun FRun{FFolder};
};

TEST_F(RefillFromEvaluationFile, ReplacesTheSourceListByThePathsOfTheFile) {
    const fs::path before = FFolder.Write("before.txt", "b");
    const fs::path listed = FFolder.Write("listed.txt", "l");
    Planner().BookAddItems(std::vector{PathToText(before)});
    ASSERT_EQ(SourcePaths(), std::vector{PathToText(before)});
    const fs::path file = FFolder.Write("evaluation.txt", listed.string() + "\n");
    EXPECT_TRUE(RefillSourcesFromEvaluationFile(Data({}, file, 1), Planner()));
    EXPECT_EQ(SourcePaths(), std::vector{PathToText(listed)});
}

TEST_F(RefillFromEvaluationFile, AFileThatCannotBeReadLeavesTheSourceListAlone) {
    const fs::path before = FFolder.Write("before.txt", "b");
    Planner().BookAddItems(std::vector{PathToText(before)});
    ASSERT_EQ(SourcePaths(), std::vector{PathToText(before)});
    EXPECT_FALSE(RefillSourcesFromEvaluationFile(Data({}, FFolder / "missing.txt", 1), Planner()));
    EXPECT_EQ(SourcePaths(), std::vector{PathToText(before)});
}

} // namespace
} // namespace morvane::app::actions::editors
