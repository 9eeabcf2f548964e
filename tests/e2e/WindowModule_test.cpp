// The windows live in a module of their own: a command-line run loads none
// of the libraries they need, and a window start without the module says
// so instead of crashing.

#include "support/ProgramRun.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace morvane {
namespace {

namespace fs = std::filesystem;
using testing::RunProgram;
using testing::TProgramResult;
using testing::TScopedEnv;
using testing::TTempFolder;

fs::path SampleProfile() {
    return (fs::path(MORVANE_TEST_DATA_DIR) / ".." / ".." / "data" / "Languages" / "lngEn" /
            "Profiles" / "Trim trailing blanks.LxProfile")
        .lexically_normal();
}

/// Everything the dynamic loader wrote about the files it loaded for the
/// processes of a run (one log per process).
std::string LoaderLogs(const fs::path& AFolder) {
    std::string logs;
    for (const fs::directory_entry& entry : fs::directory_iterator(AFolder))
        if (entry.path().filename().string().starts_with("ld."))
            logs += TTempFolder::Read(entry.path());
    return logs;
}

TEST(WindowModule, ACommandLineRunLoadsNoLibraryOfTheWindows) {
    TTempFolder folder;
    folder.Write("notes.txt", "x  \n");
    fs::create_directory(folder / "logs");
    const TScopedEnv data("MORVANE_DATA_DIR", (folder / "data").c_str());
    // A display is there: the command line must still not need the windows.
    const TScopedEnv platform("QT_QPA_PLATFORM", "offscreen");
    const std::vector<std::vector<std::string>> runs{
        {"/profilefilename", SampleProfile().string(), (folder / "notes.txt").string(), "/preview"},
        {"/help"},
        {"/listbackups"},
    };
    for (const auto& arguments : runs) {
        fs::remove_all(folder / "logs");
        fs::create_directory(folder / "logs");
        TProgramResult result;
        {
            const TScopedEnv debug("LD_DEBUG", "files");
            const TScopedEnv output("LD_DEBUG_OUTPUT", (folder / "logs" / "ld").c_str());
            result = RunProgram(MORVANE_EXECUTABLE, arguments);
        }
        EXPECT_NE(result.ExitCode, -1) << arguments.front();
        const std::string logs = LoaderLogs(folder / "logs");
        // The log is there and names what was loaded.
        EXPECT_NE(logs.find("libicuuc"), std::string::npos) << arguments.front() << ": " << logs;
        for (const char* library :
             {"morvane_windows", "libQt6", "qscintilla", "libX11", "libxcb", "libGL", "libEGL"})
            EXPECT_EQ(logs.find(library), std::string::npos)
                << arguments.front() << " loaded " << library;
    }
}

/// Long enough for any start; a window that opened instead would stay.
constexpr std::chrono::seconds kLimit{60};

/// The program copied alone into a folder of its own, where no window
/// module lies beside it nor in a library folder next to it.
class ProgramWithoutWindows : public ::testing::Test {
protected:
    ProgramWithoutWindows() {
        fs::create_directory(FFolder / "bin");
        fs::copy_file(MORVANE_EXECUTABLE, FProgram);
    }

    TTempFolder FFolder;
    const fs::path FProgram = FFolder / "bin" / "morvane";
    TScopedEnv FPlatform{"QT_QPA_PLATFORM", "offscreen"};
    TScopedEnv FData{"MORVANE_DATA_DIR", (FFolder / "data").c_str()};
};

TEST_F(ProgramWithoutWindows, AWindowStartNamesTheMissingModuleAndEndsWithCode2) {
    const TProgramResult result = RunProgram(FProgram, {}, {}, kLimit);
    ASSERT_FALSE(result.TimedOut) << "a window opened";
    EXPECT_EQ(result.ExitCode, 2) << result.Errors;
    EXPECT_EQ(result.Output, "");
    EXPECT_EQ(std::count(result.Errors.begin(), result.Errors.end(), '\n'), 1) << result.Errors;
    EXPECT_TRUE(result.Errors.starts_with("morvane: ")) << result.Errors;
    // Both places it was looked for, beside the program and in the
    // installed layout's library folder.
    for (const fs::path& place : {FFolder / "bin" / "morvane_windows.so",
                                  FFolder / "lib" / "morvane" / "morvane_windows.so"})
        EXPECT_NE(result.Errors.find(place.string() + ": not found"), std::string::npos)
            << result.Errors;
    EXPECT_FALSE(fs::exists(FFolder / "data")) << "nothing was saved";
}

TEST_F(ProgramWithoutWindows, AModuleThatDoesNotLoadIsNamedWithTheLoadersReason) {
    const fs::path broken = FFolder.Write("bin/morvane_windows.so", "not a module\n");
    const TProgramResult result = RunProgram(FProgram, {SampleProfile().string()}, {}, kLimit);
    ASSERT_FALSE(result.TimedOut) << "a window opened";
    EXPECT_EQ(result.ExitCode, 2) << result.Errors;
    EXPECT_EQ(std::count(result.Errors.begin(), result.Errors.end(), '\n'), 1) << result.Errors;
    EXPECT_NE(result.Errors.find(broken.string() + ": "), std::string::npos) << result.Errors;
    EXPECT_EQ(result.Errors.find(broken.string() + ": not found"), std::string::npos)
        << result.Errors;
}

TEST_F(ProgramWithoutWindows, TheCommandLineRunsAsWithTheModule) {
    FFolder.Write("notes.txt", "x  \n");
    const TProgramResult result =
        RunProgram(FProgram, {"/profilefilename", SampleProfile().string(),
                              (FFolder / "notes.txt").string(), "/preview"});
    EXPECT_EQ(result.ExitCode, 1) << result.Errors;
    EXPECT_NE(result.Output.find("+x\n"), std::string::npos) << result.Output;
    EXPECT_NE(result.Output.find("1 would change"), std::string::npos) << result.Output;
}

} // namespace
} // namespace morvane
