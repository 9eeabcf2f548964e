// A profile's evaluation file on the command line: the files it names and its
// export folder are used only when the user allows it with
// /allowevaluationfile; otherwise the files are named, counted as skipped and
// left alone, and a profile that would write into an export folder is refused.

#include "app/actions/ActionList.h"
#include "rtl/strings/PathText.h"
#include "support/CrLfProfile.h"
#include "support/ProgramRun.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace morvane::app::actions {
namespace {

namespace fs = std::filesystem;
using morvane::testing::RunProgram;
using morvane::testing::TProgramResult;
using morvane::testing::TTempFolder;
using rtl::strings::PathToText;

/// A tree with one file to change, a file outside it that the profile's
/// evaluation file names, and a profile whose breaks become CR LF.
class EvaluationFileConsent : public ::testing::Test {
protected:
    // Both text files have LF breaks, so either would visibly change if it were processed.
    // paths.txt names the file outside the tree, one path on a line, and lies outside the tree
    // itself.
    EvaluationFileConsent() {
        TTempFolder::WriteFile(Inside(), "in\n");
        TTempFolder::WriteFile(Outside(), "out\n");
        FFolder.Write("paths.txt", Outside().string() + "\n");
    }

    fs::path Inside() const { return FFolder / "tree" / "in.txt"; }
    fs::path Outside() const { return FFolder / "elsewhere" / "out.txt"; }
    fs::path Export() const { return FFolder / "export"; }

    /// Saves the profile: an evaluation-file action with AEvaluationFile
    /// and AExportFolder, then the change of line breaks.
    std::string Profile(const fs::path& AEvaluationFile, const fs::path& AExportFolder) const {
        TOpActionList list;
        auto& data = dynamic_cast<TEvaluationFileData&>(
            *list.AddAction(TOperationType::otApplyEvaluationFile).FFrameLeft);
        // Tests pass {} for the setting they do not need, which is stored as an empty text. The
        // action stands before the change of line breaks in the list.
        data.EvaluationFile = PathToText(AEvaluationFile);
        data.ExportFolder = PathToText(AExportFolder);
        morvane::testing::AddCrLfAction(list);
        // Each call saves to the same path, so a profile is valid only until the next call; the
        // tests run it at once.
        const fs::path path = FFolder / "evaluation.LxProfile";
        EXPECT_TRUE(list.FSerList.Save(path));
        return path.string();
    }

    TProgramResult Run(const std::string& AProfile, std::vector<std::string> AMore = {}) const {
        // /nobackup keeps the name of an archive, which differs from run to run, out of the
        // summary, so tests can compare it as a whole.
        std::vector<std::string> arguments{"/profilefilename", AProfile,
                                           (FFolder / "tree").string(), "/nobackup"};
        arguments.insert(arguments.end(), AMore.begin(), AMore.end());
        return RunProgram(MORVANE_EXECUTABLE, arguments);
    }

    TTempFolder FFolder;
    morvane::testing::TScopedEnv FDataDir{"MORVANE_DATA_DIR", (FFolder / "data").c_str()};
};

TEST_F(EvaluationFileConsent, WithoutConsentItsFilesAreNamedCountedAndLeftAlone) {
    const std::string profile = Profile(FFolder / "paths.txt", {});
    // The preview has to come first: it writes nothing, so the real run after it still finds one
    // file to change.
    const struct {
        std::vector<std::string> More;
        std::string Summary;
    } runs[] = {
        {{"/preview"}, "1 would change, 0 unchanged, 0 failed, 1 skipped (1 not allowed)\n"},
        {{}, "1 written, 0 unchanged, 0 failed, 1 skipped (1 not allowed)\n"},
    };
    for (const auto& run : runs) {
        const TProgramResult result = Run(profile, run.More);
        EXPECT_EQ(result.ExitCode, 3) << result.Errors;
        // Only the end is compared because the preview prints its diff before the summary. Its
        // exit code is 3 here and not 1, so the skipped file outweighs the change that was found.
        EXPECT_TRUE(result.Output.ends_with(run.Summary)) << result.Output;
        EXPECT_NE(result.Errors.find(Outside().string()), std::string::npos) << result.Errors;
        EXPECT_NE(result.Errors.find("/allowevaluationfile"), std::string::npos) << result.Errors;
        EXPECT_EQ(TTempFolder::Read(Outside()), "out\n");
    }
    EXPECT_EQ(TTempFolder::Read(Inside()), "in\r\n") << "the paths of the command line are run";
}

TEST_F(EvaluationFileConsent, WithConsentItsFilesAreAddedToTheCommandLinesPaths) {
    const fs::path missing = FFolder / "gone.txt";
    const struct {
        std::string Paths;
        std::string Summary;
        int Exit;
    } cases[] = {
        {Outside().string() + "\n", "2 written, 0 unchanged, 0 failed\n", 0},
        {Outside().string() + "\n" + missing.string() + "\n",
         "2 written, 0 unchanged, 0 failed, 1 skipped (1 not found)\n", 3},
    };
    for (const auto& c : cases) {
        // Each case converts both files, so they are set back before the next one. paths.txt is
        // written anew as well, since its content is what differs between the cases.
        TTempFolder::WriteFile(Inside(), "in\n");
        TTempFolder::WriteFile(Outside(), "out\n");
        FFolder.Write("paths.txt", c.Paths);
        const TProgramResult result =
            Run(Profile(FFolder / "paths.txt", {}), {"/allowevaluationfile"});
        EXPECT_EQ(result.ExitCode, c.Exit) << result.Errors;
        EXPECT_EQ(result.Output, c.Summary);
        EXPECT_EQ(TTempFolder::Read(Outside()), "out\r\n");
        EXPECT_EQ(TTempFolder::Read(Inside()), "in\r\n");
        // Checks both directions at once: the missing file is named in the case that lists it and
        // must not be mentioned in the other.
        EXPECT_EQ(result.Errors.find(missing.string()) != std::string::npos, c.Exit == 3)
            << result.Errors;
    }
}

TEST_F(EvaluationFileConsent, AnExportFolderWithoutConsentRefusesTheRunBeforeAnythingIsWritten) {
    for (const std::vector<std::string>& more :
         {std::vector<std::string>{}, std::vector<std::string>{"/preview"}}) {
        // No evaluation file is set, so the export folder alone causes the refusal. It is stricter
        // than for files that are merely not allowed: the run ends with 2 and no summary, and the
        // preview is refused too.
        const TProgramResult result = Run(Profile({}, Export()), more);
        EXPECT_EQ(result.ExitCode, 2) << result.Errors;
        EXPECT_EQ(result.Output, "");
        EXPECT_NE(result.Errors.find(Export().string()), std::string::npos) << result.Errors;
        EXPECT_NE(result.Errors.find("/allowevaluationfile"), std::string::npos) << result.Errors;
        // The folder must not even be created, which shows that the refusal comes before any
        // preparation for writing.
        EXPECT_FALSE(fs::exists(Export()));
        EXPECT_EQ(TTempFolder::Read(Inside()), "in\n");
    }
}

TEST_F(EvaluationFileConsent, AnEvaluationFileThatCannotBeReadIsNamedAndCountedWhenAskedFor) {
    const fs::path missing = FFolder / "missing-paths.txt";
    const struct {
        std::vector<std::string> More;
        std::string Summary;
        int Exit;
    } cases[] = {
        {{}, "1 written, 0 unchanged, 0 failed\n", 0},
        {{"/allowevaluationfile"},
         "1 written, 0 unchanged, 0 failed, 1 skipped (1 not found)\n",
         3},
    };
    // In both cases the unreadable file is named and the tree is still processed. Only with
    // consent does it count as skipped and raise the exit code to 3; without consent nobody asked
    // for it, so the code stays 0.
    for (const auto& c : cases) {
        TTempFolder::WriteFile(Inside(), "in\n");
        const TProgramResult result = Run(Profile(missing, {}), c.More);
        EXPECT_EQ(result.ExitCode, c.Exit) << result.Errors;
        EXPECT_EQ(result.Output, c.Summary);
        EXPECT_NE(result.Errors.find(missing.string()), std::string::npos) << result.Errors;
    }
}

} // namespace
} // namespace morvane::app::actions
