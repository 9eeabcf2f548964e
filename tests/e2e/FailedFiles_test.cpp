// Files the action list fails on, run by the program over a tree: a text the
// actions grow past the limits of a source, a pattern over its match limit,
// a CSV table that names a device or is missing. Such a file is reported as
// failed with its reason and left as it was; the rest of the batch is
// written. On standard input a table that cannot be read lets the text pass.

#include "app/actions/ActionList.h"
#include "support/ProgramRun.h"
#include "support/Records.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace morvane::app::actions {
namespace {

namespace fs = std::filesystem;
using enum TOperationPartType;
using O = TOperationType;
using morvane::testing::Record;
using morvane::testing::RunProgram;
using morvane::testing::TProgramResult;
using morvane::testing::TTempFolder;
using rtl::strings::TOccurrenceType;

IAmSerializable Search(const char16_t* AText, bool ARegex = false) {
    return Record<TTextOcsData>(optReplaceText, [&](TTextOcsData& r) {
        r.Text = AText;
        r.Regex = ARegex;
        r.IgnoreCase = false;
        r.OcrType = TOccurrenceType::octAll;
    });
}

IAmSerializable NewText(const char16_t* AText) {
    return Record<TTextOcsData>(optReplaceTextWithText, [&](TTextOcsData& r) { r.Text = AText; });
}

/// A tree with a file the action list fails on and one it changes: every
/// profile also turns "keep" into "kept".
class FailedFiles : public ::testing::Test {
protected:
    FailedFiles() {
        TTempFolder::WriteFile(Failing(), FFailingBytes);
        TTempFolder::WriteFile(Other(), "keep\n");
    }

    fs::path Tree() const { return FFolder / "tree"; }
    fs::path Failing() const { return Tree() / "failing.txt"; }
    fs::path Other() const { return Tree() / "other.txt"; }

    TSerInfo& Add(O AType, IAmSerializable ALeft, IAmSerializable ARight = nullptr,
                  TSerInfo* AParent = nullptr) {
        return morvane::testing::AddAction(FList, AType, std::move(ALeft), std::move(ARight),
                                           AParent);
    }

    /// Saves the list, with the change of "keep" after it, and runs it over
    /// the tree.
    TProgramResult Run(std::vector<std::string> AMore = {}) {
        Add(O::otTextReplace, Search(u"keep"), NewText(u"kept"));
        const fs::path profile = FFolder / "actions.LxProfile";
        EXPECT_TRUE(FList.FSerList.Save(profile));
        std::vector<std::string> arguments{"/profilefilename", profile.string(), Tree().string()};
        arguments.insert(arguments.end(), AMore.begin(), AMore.end());
        return RunProgram(MORVANE_EXECUTABLE, arguments);
    }

    /// The write failed the one file with a message that contains AReason,
    /// left it as it was and wrote the other one; the preview agrees. With
    /// ABoth, the other file fails the same way.
    void ExpectFailedWith(const std::string& AReason, bool ABoth = false) {
        const TProgramResult preview = Run({"/preview"});
        EXPECT_EQ(preview.ExitCode, 3) << preview.Errors;
        EXPECT_NE(preview.Errors.find(Failing().string() + ": "), std::string::npos)
            << preview.Errors;
        EXPECT_NE(preview.Errors.find(AReason), std::string::npos) << preview.Errors;
        EXPECT_EQ(TTempFolder::Read(Other()), "keep\n") << "a preview writes nothing";

        FList.FSerList.FList.pop_back(); // Run adds the change of "keep" again
        const TProgramResult write = Run({"/nobackup", "/onerrorskip"});
        EXPECT_EQ(write.ExitCode, 3) << write.Errors;
        EXPECT_NE(write.Errors.find(Failing().string() + ": "), std::string::npos) << write.Errors;
        EXPECT_NE(write.Errors.find(AReason), std::string::npos) << write.Errors;
        EXPECT_NE(write.Output.find(ABoth ? "0 written, 0 unchanged, 2 failed"
                                          : "1 written, 0 unchanged, 1 failed"),
                  std::string::npos)
            << write.Output;
        EXPECT_EQ(TTempFolder::Read(Failing()), FFailingBytes);
        EXPECT_EQ(TTempFolder::Read(Other()), ABoth ? "keep\n" : "kept\n");
        if (ABoth) {
            EXPECT_NE(write.Errors.find(Other().string() + ": "), std::string::npos)
                << write.Errors;
        }
    }

    std::string FFailingBytes = "aaaaaa";
    TTempFolder FFolder;
    morvane::testing::TScopedEnv FDataDir{"MORVANE_DATA_DIR", (FFolder / "data").c_str()};
    TOpActionList FList;
};

TEST_F(FailedFiles, ARepeaterThatDoublesSixBytesFailsTheFileAtTheSizeLimit) {
    TSerInfo& repeater = Add(O::otRepeater,
                             Record<TRepetitionData>(optRepeater, [](TRepetitionData& r) {
                                 r.RepetitionType = rtl::text::TActionRepetitionType::artRepeatWhile;
                                 r.AllowedNumberOfNoChanges = 0;
                             }));
    Add(O::otTextReplace, Search(u"a"), NewText(u"aa"), &repeater);
    ExpectFailedWith("40 MB");
}

TEST_F(FailedFiles, ARegularExpressionOverItsMatchLimitFailsTheFile) {
    // 25 a's before the "!" take the first alternative past the match limit.
    FFailingBytes = "b\n" + std::string(25, 'a') + "!\n";
    TTempFolder::WriteFile(Failing(), FFailingBytes);
    Add(O::otTextReplace, Search(u"^(?:(a+)+$|a+!)|b", true), NewText(u"x"));
    ExpectFailedWith("regular expression exceeded its match");
}

TEST_F(FailedFiles, OnStandardInputAFailureWritesNothingAndSaysWhy) {
    Add(O::otTextReplace, Search(u"^(?:(a+)+$|a+!)", true), NewText(u"x"));
    const fs::path profile = FFolder / "actions.LxProfile";
    ASSERT_TRUE(FList.FSerList.Save(profile));
    const TProgramResult result =
        RunProgram(MORVANE_EXECUTABLE, {"/profilefilename", profile.string(), "/stdin"},
                   "aaa!\n" + std::string(25, 'a') + "!\n");
    EXPECT_EQ(result.ExitCode, 3);
    EXPECT_EQ(result.Output, "") << "not even the first line, which did match";
    EXPECT_NE(result.Errors.find("regular expression exceeded its match"), std::string::npos)
        << result.Errors;
}

TEST_F(FailedFiles, ACsvTableNamingTheZeroDeviceIsRefused) {
    Add(O::otTextCsvReplace, Record<TCsvData>(optCsv, [](TCsvData& r) {
            r.FileName = u"/dev/zero";
            r.ValuePairs = {u"<V1>1</V1><V2>2</V2>"};
        }));
    // The table belongs to every file: each of them fails.
    ExpectFailedWith("\"/dev/zero\" is not a regular file", true);
}

TEST_F(FailedFiles, ACsvTableThatIsMissingFailsEveryFileAndIsNamed) {
    // Copied without its table, the profile would find nothing to replace:
    // the run must not pass for one that found nothing.
    const fs::path table = FFolder / "WordList.csv";
    Add(O::otTextCsvReplace, Record<TCsvData>(optCsv, [&](TCsvData& r) {
            r.FileName = table.u16string();
            r.ValuePairs = {u"<V1>1</V1><V2>2</V2>"};
        }));
    ExpectFailedWith("\"" + table.string() + "\" that an action reads does not exist", true);
}

TEST_F(FailedFiles, OnStandardInputATableThatCannotBeReadLeavesTheTextUnchangedWithAWarning) {
    struct Case {
        const char* Name;
        fs::path Table;
        const char* Reason;
    };
    const Case cases[] = {
        {"missing", FFolder / "WordList.csv", "that an action reads does not exist"},
        {"a device", "/dev/zero", "is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TOpActionList list;
        morvane::testing::AddAction(list, O::otTextCsvReplace,
                                    Record<TCsvData>(optCsv, [&](TCsvData& r) {
                                        r.FileName = c.Table.u16string();
                                        r.ValuePairs = {u"<V1>1</V1><V2>2</V2>"};
                                    }));
        const fs::path profile = FFolder / "table.LxProfile";
        ASSERT_TRUE(list.FSerList.Save(profile));
        const std::string input = "colour\r\nflavour\r\n";
        const TProgramResult result =
            RunProgram(MORVANE_EXECUTABLE, {"/profilefilename", profile.string(), "/stdin"}, input);
        EXPECT_EQ(result.ExitCode, 0) << result.Errors;
        EXPECT_EQ(result.Output, input);
        EXPECT_NE(result.Errors.find("\"" + c.Table.string() + "\" " + c.Reason), std::string::npos)
            << result.Errors;
        EXPECT_NE(result.Errors.find("standard input was written unchanged"), std::string::npos)
            << result.Errors;
    }
}

} // namespace
} // namespace morvane::app::actions
