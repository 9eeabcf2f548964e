/*
 * Checks how a function is found in a shared library: ModuleCandidates turns a list of folders
 * into file paths, and LoadModuleFunction tries such paths in order until one yields the function.
 * The result carries either an address and its file, or a text naming the failures.
 */
#include "platform/SharedModule.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace morvane::platform {
namespace {

namespace fs = std::filesystem;
using testing::TTempFolder;

using TAnswer = int();

// Path of a real library, set by the build. Its morvane_test_answer returns 42.
const fs::path kModule = MORVANE_TEST_MODULE;

TEST(SharedModule, CandidatesFollowTheFoldersInOrderRelativeToTheProgram) {
    const fs::path folders[] = {".", "../lib/morvane", "/opt/elsewhere"};
    // "." and ".." are resolved against /usr/bin, while an absolute folder replaces it.
    const std::vector<fs::path> expected{"/usr/bin/m.so", "/usr/lib/morvane/m.so",
                                         "/opt/elsewhere/m.so"};
    EXPECT_EQ(ModuleCandidates("/usr/bin", folders, "m.so"), expected);
}

TEST(SharedModule, TheFirstCandidateThatLoadsGivesTheFunction) {
    TTempFolder folder;
    const fs::path notAModule = folder.Write("broken.so", "not a module\n");
    // The usable module comes last, so both kinds of failure must be passed over, and Problem must
    // not keep their traces.
    const std::vector<fs::path> candidates{folder / "missing.so", notAModule, kModule};
    const TModuleFunction found = LoadModuleFunction(candidates, "morvane_test_answer");
    ASSERT_NE(found.Address, nullptr) << found.Problem;
    EXPECT_EQ(found.File, kModule);
    EXPECT_EQ(found.Problem, "");
    EXPECT_EQ(reinterpret_cast<TAnswer*>(found.Address)(), 42);
}

TEST(SharedModule, WithoutALoadableCandidateEveryFailureIsNamed) {
    TTempFolder folder;
    const fs::path missing = folder / "missing.so";
    const fs::path notAModule = folder.Write("broken.so", "not a module\n");
    struct Case {
        const char* what;
        std::vector<fs::path> candidates;
        const char* function;
        // Parts to be found in Problem, not its full text: for a broken file just the path is
        // required, as the loader's wording may differ between systems.
        std::vector<std::string> named;
    };
    const std::vector<Case> cases{
        {"nothing there", {missing}, "morvane_test_answer", {missing.string() + ": not found"}},
        {"not a module", {notAModule}, "morvane_test_answer", {notAModule.string()}},
        {"no such function",
         {kModule},
         "morvane_no_such_function",
         {kModule.string(), "morvane_no_such_function"}},
        {"all of them",
         {missing, notAModule},
         "morvane_test_answer",
         {missing.string() + ": not found; ", notAModule.string()}},
        {"no candidates", {}, "morvane_test_answer", {"no place to look"}},
    };
    for (const Case& c : cases) {
        const TModuleFunction found = LoadModuleFunction(c.candidates, c.function);
        EXPECT_EQ(found.Address, nullptr) << c.what;
        EXPECT_TRUE(found.File.empty()) << c.what;
        for (const std::string& part : c.named)
            EXPECT_NE(found.Problem.find(part), std::string::npos)
                << c.what << ": " << found.Problem << " lacks " << part;
    }
}

} // namespace
} // namespace morvane::platform
