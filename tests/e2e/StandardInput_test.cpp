// The program run over standard input: a profile applied to one text, the
// result on standard output, byte for byte.

#include "app/actions/ActionList.h"
#include "support/ProgramRun.h"
#include "support/Records.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace morvane::app::actions {
namespace {

using morvane::testing::RunProgram;
using morvane::testing::TProgramResult;
using rtl::strings::TLineBreak;

// Saves a profile built in code, pipes a text through the program with /stdin, and checks exit
// code, output and error text. Tests describe their actions in a function that fills the list;
// SaveProfile() writes the list to a file and returns its path, which Run() then puts on the
// command line. The profile has to be saved before the run, as the program is a separate process
// and sees only the file. Every test has its own folder, which also serves as the program's data
// folder.
class StandardInputRun : public ::testing::Test {
protected:
    /// A profile file holding the actions AFill adds.
    std::string SaveProfile(const std::function<void(TOpActionList&)>& AFill,
                            std::string_view AName = "profile.LxProfile") {
        TOpActionList list;
        AFill(list);
        const std::filesystem::path path = FFolder / AName;
        // EXPECT rather than ASSERT, because an ASSERT can only be used in a function that returns
        // void.
        EXPECT_TRUE(list.FSerList.Save(path));
        return path.string();
    }

    // AInput carries its length, so zero bytes reach the program, provided the caller passes a
    // std::string built with a count; a plain literal would end at its first zero.
    TProgramResult Run(const std::string& AProfile, std::string_view AInput,
                       std::vector<std::string> AMore = {}) {
        std::vector<std::string> arguments{"/profilefilename", AProfile, "/stdin"};
        arguments.insert(arguments.end(), AMore.begin(), AMore.end());
        return RunProgram(MORVANE_EXECUTABLE, arguments, AInput);
    }

    morvane::testing::TTempFolder FFolder;
    /// No options of the user reach the runs: pure ASCII is read as UTF-8.
    morvane::testing::TScopedEnv FDataDir{"MORVANE_DATA_DIR", (FFolder / "data").c_str()};
};

// Gives access to the settings of an action so that a test can change them before the list is
// saved. TData has to match the operation type, as TLineBreakData does for otChangeLineBreaks;
// with another type the cast throws std::bad_cast.
template <class TData> TData& LeftOf(TSerInfo& AAction) {
    return dynamic_cast<TData&>(*AAction.FFrameLeft);
}

TEST_F(StandardInputRun, WithoutActionsEveryEncodingComesBackByteForByte) {
    const std::string profile = SaveProfile([](TOpActionList&) {});
    const struct {
        const char* Name;
        // The UTF-16 cases give their length because of the zero bytes: 8 is a BOM of 2 bytes and
        // three characters of 2 bytes each.
        std::string Bytes;
    } cases[] = {
        {"ascii with mixed breaks", "a\r\nb\nc\rd"},
        {"utf-8 without bom", "gr\xC3\xBC\xC3\x9F" "e\n"},
        {"utf-8 with bom", "\xEF\xBB\xBFx\r\ny"},
        {"utf-16le with bom", std::string("\xFF\xFEh\0i\0\n\0", 8)},
        {"utf-16be with bom", std::string("\xFE\xFF\0h\0i", 6)},
        {"ansi 1252", "caf\xE9\r\n"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        const TProgramResult result = Run(profile, c.Bytes);
        EXPECT_EQ(result.ExitCode, 0) << c.Name << ": " << result.Errors;
        // Equality of the bytes covers the BOM, mixed line breaks and a last line without a break,
        // none of which may be normalized.
        EXPECT_EQ(result.Output, c.Bytes) << c.Name;
    }
}

TEST_F(StandardInputRun, FileActionsChooseTheBreaksAndTheEncodingOfTheOutput) {
    const std::string profile = SaveProfile([](TOpActionList& AList) {
        LeftOf<TLineBreakData>(AList.AddAction(TOperationType::otChangeLineBreaks)).LineBreak =
            TLineBreak::lbr10;
        auto& encoding = LeftOf<TEncodingData>(AList.AddAction(TOperationType::otChangeEncoding));
        encoding.CodePage = 1200; // UTF-16 LE, which always has its BOM
    });
    // Holds a CR LF and a lone CR; each of them has to become a single LF.
    const TProgramResult result = Run(profile, "\xC3\xA4\r\nb\rc");
    EXPECT_EQ(result.ExitCode, 0) << result.Errors;
    // 12 bytes: the BOM and five characters of 2 bytes each, with the two UTF-8 bytes C3 A4 now
    // the one unit E4 00.
    EXPECT_EQ(result.Output, std::string("\xFF\xFE\xE4\0\n\0b\0\n\0c\0", 12));
}

TEST_F(StandardInputRun, Utf8BomIsWrittenOnlyWhenTheActionAsksForIt) {
    for (const bool bom : {false, true}) {
        // Both rounds save under the same name, so the second profile replaces the first.
        const std::string profile = SaveProfile([bom](TOpActionList& AList) {
            auto& encoding =
                LeftOf<TEncodingData>(AList.AddAction(TOperationType::otChangeEncoding));
            // The code page number of UTF-8.
            encoding.CodePage = 65001;
            encoding.WriteBOM = bom;
        });
        const TProgramResult result = Run(profile, "caf\xE9"); // read as 1252
        EXPECT_EQ(result.ExitCode, 0) << result.Errors;
        // E9 becomes C3 A9, which gives 5 bytes without the BOM and 8 with it.
        EXPECT_EQ(result.Output, std::string(bom ? "\xEF\xBB\xBF" : "") + "caf\xC3\xA9");
    }
}

TEST_F(StandardInputRun, AProfileThatCannotBeLoadedWritesNothingAndExitsWithTwo) {
    const std::string garbage = FFolder.Write("garbage.LxProfile", "<Profile><unclosed").string();
    // Well-formed XML, unlike the one above, so its refusal cannot come from a syntax error.
    const std::string old = FFolder
                                .Write("old.LxProfile", "<?xml version=\"1.0\"?>\n<Profile><Info>"
                                                        "<Version>2</Version></Info></Profile>")
                                .string();
    for (const std::string& profile : {garbage, old}) {
        const TProgramResult result = Run(profile, "text");
        EXPECT_EQ(result.ExitCode, 2) << profile;
        EXPECT_EQ(result.Output, "") << profile;
        // The message has to name the profile that could not be loaded.
        EXPECT_NE(result.Errors.find(profile), std::string::npos) << result.Errors;
    }
}

TEST_F(StandardInputRun, ACommandLineWithoutAnExistingProfileIsRefused) {
    const std::string missing = (FFolder / "missing.LxProfile").string();
    // The option is absent, names a file that does not exist, or stands last without a value.
    const std::vector<std::vector<std::string>> commandLines = {
        {"/stdin"},
        {"/profilefilename", missing, "/stdin"},
        {"/stdin", "/profilefilename"},
    };
    for (const auto& arguments : commandLines) {
        const TProgramResult result = RunProgram(MORVANE_EXECUTABLE, arguments, "text");
        // The number of arguments tells the three command lines apart in a failure: 1, 3 and 2.
        EXPECT_EQ(result.ExitCode, 2) << arguments.size();
        EXPECT_EQ(result.Output, "");
        EXPECT_FALSE(result.Errors.empty());
    }
}

// The BOM is not taken as a character, and position 1 is accepted in a text that has none. Unlike
// a run without actions, which returns a BOM as it came, the changed text is written without it.
TEST_F(StandardInputRun, AUtf8BomAloneIsAnEmptyTextWrittenWithoutBomWhenChanged) {
    const std::string profile = SaveProfile([](TOpActionList& AList) {
        using morvane::testing::Record;
        morvane::testing::AddAction(
            AList, TOperationType::otTextInsert,
            Record<TSimplePosData>(TOperationPartType::optInsertTextOnPos,
                                   [](TSimplePosData& ARecord) { ARecord.Pos = 1; }),
            Record<TTextOcsData>(TOperationPartType::optInsertText,
                                 [](TTextOcsData& ARecord) { ARecord.Text = u"new"; }));
    });
    const TProgramResult result = Run(profile, "\xEF\xBB\xBF");
    EXPECT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_EQ(result.Output, "new");
}

TEST_F(StandardInputRun, BinaryInputIsRefusedUnchangedAndUnwritten) {
    const std::string profile = SaveProfile([](TOpActionList& AList) {
        LeftOf<TLineBreakData>(AList.AddAction(TOperationType::otChangeLineBreaks)).LineBreak =
            TLineBreak::lbr10;
    });
    // The bytes FF FE stand in the middle, where they are no BOM, and the CR LF at the end is
    // something the action would change.
    const TProgramResult result = Run(profile, std::string("PK\3\4\0\0\xFF\xFE\r\n", 10));
    EXPECT_EQ(result.ExitCode, 3);
    // Empty, so the input is not passed through either; a caller has to look at the exit code to
    // tell this from an empty result.
    EXPECT_EQ(result.Output, "");
    EXPECT_FALSE(result.Errors.empty());
}

} // namespace
} // namespace morvane::app::actions
