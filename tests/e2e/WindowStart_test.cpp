// What the program does with arguments that ask for the window when there
// is no display, and that a command-line run never needs one.

#include "support/ProgramRun.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace morvane {
namespace {

using testing::RunProgram;
using testing::TProgramResult;
using testing::TScopedEnv;
using testing::TTempFolder;

std::filesystem::path SampleProfile() {
    return (std::filesystem::path(MORVANE_TEST_DATA_DIR) / ".." / ".." / "data" / "Languages" /
            "lngEn" / "Profiles" / "Trim trailing blanks.LxProfile")
        .lexically_normal();
}

std::size_t LinesOf(const std::string& AText) {
    return static_cast<std::size_t>(std::count(AText.begin(), AText.end(), '\n'));
}

/// No display of any kind; QT_QPA_PLATFORM names one that would need it.
class WithoutDisplay : public ::testing::Test {
protected:
    TScopedEnv FDisplay{"DISPLAY", nullptr};
    TScopedEnv FWayland{"WAYLAND_DISPLAY", nullptr};
    TScopedEnv FPlatform{"QT_QPA_PLATFORM", "xcb"};
    TTempFolder FFolder;
    TScopedEnv FData{"MORVANE_DATA_DIR", (FFolder / "data").c_str()};
};

TEST_F(WithoutDisplay, AWindowedStartSaysSoInOneLineAndEndsWithCode2) {
    FFolder.Write("notes.txt", "x  \n");
    const std::vector<std::vector<std::string>> starts{
        {},                                 // nothing: the window
        {SampleProfile().string()},         // a profile alone
        {(FFolder / "notes.txt").string()}, // paths for the source list
        {SampleProfile().string(), FFolder.Path().string()},
    };
    for (const auto& arguments : starts) {
        const TProgramResult result = RunProgram(MORVANE_EXECUTABLE, arguments);
        const std::string shown = arguments.empty() ? "(none)" : arguments.front();
        EXPECT_EQ(result.ExitCode, 2) << shown;
        EXPECT_EQ(result.Output, "") << shown;
        EXPECT_EQ(LinesOf(result.Errors), 1u) << shown << ": " << result.Errors;
        EXPECT_NE(result.Errors.find("no display"), std::string::npos) << result.Errors;
    }
    EXPECT_FALSE(std::filesystem::exists(FFolder / "data")) << "nothing was saved";
}

TEST_F(WithoutDisplay, AValidCommandLineRunsWithoutEverNeedingTheWindow) {
    FFolder.Write("notes.txt", "x  \n");
    const TProgramResult result =
        RunProgram(MORVANE_EXECUTABLE, {"/profilefilename", SampleProfile().string(),
                                        FFolder.Path().string(), "/preview"});
    EXPECT_EQ(result.ExitCode, 1) << result.Errors;
    EXPECT_NE(result.Output.find("1 would change"), std::string::npos) << result.Output;
    EXPECT_EQ(result.Errors, "");
}

} // namespace
} // namespace morvane
