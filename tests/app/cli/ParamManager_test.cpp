/*
 * Tests how command-line items become the settings of a run, and how the program chooses between a
 * run, its window and a refusal. The parse tests build a TParamManager from an argument list, call
 * CheckParams and then compare its public fields. The result of CheckParams and ErrorCode are
 * separate statements: a path without any option gives false together with ecOk. Problem and
 * InvalidItem describe why a line was refused. The start mode test hands over a manager on which
 * it has not called CheckParams itself.
 */
#include "app/cli/ParamManager.h"

#include "rtl/strings/PathText.h"
#include "rtl/strings/Unicode.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvane::app::cli {
namespace {

using enum TErrorCode;
using morvane::testing::TTempFolder;

// One argument list with what the parse must leave behind. commandLine is the result of
// CheckParams, which is false for a help request and for a bare path as well as for a faulty line.
struct ParseCase {
    // Becomes the last part of the test's name, so it may hold letters and digits but no blanks or
    // punctuation.
    const char* name;
    std::vector<String> arguments;
    bool commandLine;
    TErrorCode code;
    std::vector<String> files;
};

class CheckParamsTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CheckParamsTest, Parses) {
    const ParseCase& c = GetParam();
    TParamManager params(c.arguments);
    EXPECT_EQ(params.CheckParams(), c.commandLine);
    EXPECT_EQ(params.ErrorCode, c.code);
    EXPECT_EQ(params.FileList, c.files);
}

// ErrorCode follows the last item that sets it: "/help" gives ecHelp, but a valid "/profile a|b"
// after it brings back ecOk. An invalid item is different, as it ends the parse and later items no
// longer count. In a path item, bars separate paths and empty pieces are dropped, so "/a|/b||"
// gives two entries. A further path item replaces the list instead of adding to it.
INSTANTIATE_TEST_SUITE_P(
    Items, CheckParamsTest,
    ::testing::Values(
        ParseCase{"ProfileWithoutSubfolders",
                  {u"/profile", u"Allgemein|Test", u"/excludesubfolders", u"/no/x"},
                  true,
                  ecOk,
                  {u"/no/x"}},
        // "Profile" is no option name, and nothing exists at "/Profile": a
        // mistyped option, which ends the parse.
        ParseCase{"OptionNamesAreCaseSensitive",
                  {u"/Profile", u"a|b", u"/no/x"},
                  false,
                  ecInvalidParams,
                  {}},
        ParseCase{"DashOptionNamesAreCaseSensitive", {u"-Help"}, false, ecInvalidParams, {}},
        ParseCase{"PathWithoutOption", {u"/no/x"}, false, ecOk, {u"/no/x"}},
        // An existing folder named by one word after "/" is a path.
        ParseCase{
            "ExistingAbsoluteWordIsAPath", {u"/excludesubfolders", u"/tmp"}, true, ecOk, {u"/tmp"}},
        // "-" starts an option only before an option name.
        ParseCase{"DashStaysOnAPath", {u"/excludesubfolders", u"-x/"}, true, ecOk, {u"-x/"}},
        ParseCase{"ProfileWithoutSeparator", {u"/profile", u"ab"}, false, ecInvalidProfile, {}},
        ParseCase{"LastPathItemWins",
                  {u"/excludesubfolders", u"/no/a", u"/no/b"},
                  true,
                  ecOk,
                  {u"/no/b"}},
        ParseCase{"PathsSeparatedByBars",
                  {u"/excludesubfolders", u"/a|/b||"},
                  true,
                  ecOk,
                  {u"/a", u"/b"}},
        ParseCase{"BackslashMakesAPath", {u"C:\\x", u"-excludesubfolders"}, true, ecOk, {u"C:\\x"}},
        ParseCase{"Help", {u"/help"}, false, ecHelp, {}},
        ParseCase{"QuestionMark", {u"-?"}, false, ecHelp, {}},
        ParseCase{"LastCodeCounts", {u"/help", u"/profile", u"a|b"}, true, ecOk, {}},
        ParseCase{"InvalidItemEndsTheParse",
                  {u"/excludesubfolders", u"word", u"/no/a"},
                  false,
                  ecInvalidParams,
                  {}},
        ParseCase{"ValueOptionAsLastItemIsRefused",
                  {u"/excludesubfolders", u"/profile"},
                  false,
                  ecInvalidParams,
                  {}},
        ParseCase{"OptionInPlaceOfAValueIsRefused",
                  {u"/profile", u"-preview", u"/no/x"},
                  false,
                  ecInvalidParams,
                  {}},
        ParseCase{"OnlyAValueOptionWithoutValue", {u"/profile"}, false, ecInvalidParams, {}},
        // The missing file ends the parse: no later path makes it valid.
        ParseCase{"MissingProfileFileThenPath",
                  {u"/profilefilename", u"/no/such/file.LxProfile", u"/no/x"},
                  false,
                  ecInvalidParams,
                  {}},
        ParseCase{
            "MissingTextFile", {u"/textfile", u"/no/such/list.txt"}, false, ecInvalidParams, {}},
        ParseCase{"NoArguments", {}, false, ecInvalidParams, {}}),
    [](const ::testing::TestParamInfo<ParseCase>& AInfo) { return AInfo.param.name; });

// The first manager gets options that each move a setting away from its default; the second gets a
// profile alone and shows the defaults. For "/applyevaluationfile" no field is compared, so the
// test shows just that the item is accepted.
TEST(CheckParams, OptionsSetTheirFields) {
    TParamManager params({u"/excludesubfolders", u"-dontuseprofilesettings", u"/addfilesonly",
                          u"/onerrorabort", u"/stdin", u"/allowscripts", u"/applyevaluationfile"});
    EXPECT_TRUE(params.CheckParams());
    EXPECT_FALSE(params.IncludeSubfolders);
    EXPECT_FALSE(params.UseProfileSettings);
    EXPECT_EQ(params.AddType, TAddType::addFilesOnly);
    EXPECT_EQ(params.ErrorHandling, TErrorHandling::ehAbort);
    EXPECT_TRUE(params.UseStandardInput);
    EXPECT_TRUE(params.AllowScripts);

    TParamManager defaults({u"/profile", u"a|b"});
    EXPECT_TRUE(defaults.CheckParams());
    EXPECT_TRUE(defaults.IncludeSubfolders);
    EXPECT_TRUE(defaults.UseProfileSettings);
    EXPECT_FALSE(defaults.UseStandardInput);
    EXPECT_FALSE(defaults.AllowScripts);
    EXPECT_FALSE(defaults.CmdMode);
}

TEST(CheckParams, ShellToolOptions) {
    struct Case {
        const char* name;
        std::vector<String> arguments;
        bool commandLine;
        bool preview;
        bool listBackups;
        String restoreName;
        // Backups are on unless the line says otherwise, so the rows leave this out and the one
        // with "-nobackup" sets it to false.
        bool backup = true;
    };
    // In the "restore last" row listBackups is true although the line is refused: options read
    // before the faulty item have already set their fields. Callers must therefore look at the
    // result of CheckParams before they use any field.
    for (const Case& c : {
             Case{"preview", {u"/preview", u"/profile", u"a|b", u"/no/x"}, true, true, false, u""},
             Case{"listbackups", {u"-listbackups"}, true, false, true, u""},
             Case{"restore",
                  {u"/restore", u"20261214T201201"},
                  true,
                  false,
                  false,
                  u"20261214T201201"},
             // The value is taken as it is and checked where it is used.
             Case{"restore unchecked", {u"/restore", u"../x"}, true, false, false, u"../x"},
             // Unlike the other value options, restore without a value is
             // refused, also after an option that alone would be valid.
             Case{"restore without value", {u"/restore"}, false, false, false, u""},
             Case{"restore last", {u"/listbackups", u"/restore"}, false, false, true, u""},
             Case{"names are case-sensitive", {u"/Preview"}, false, false, false, u""},
             Case{"nobackup", {u"/profile", u"a|b", u"-nobackup"}, true, false, false, u"", false},
         }) {
        SCOPED_TRACE(c.name);
        TParamManager params(c.arguments);
        EXPECT_EQ(params.CheckParams(), c.commandLine);
        EXPECT_EQ(params.Preview, c.preview);
        EXPECT_EQ(params.ListBackups, c.listBackups);
        EXPECT_EQ(params.RestoreName, c.restoreName);
        EXPECT_EQ(params.Backup, c.backup);
    }
}

TEST(CheckParams, TheItemThatMadeTheLineInvalidIsKept) {
    struct Case {
        std::vector<String> arguments;
        String invalidItem;
    };
    // What is kept depends on where the fault lies. A value that was read and found wrong is kept
    // together with its option, joined by a blank, as in "/profile ab". If the value is missing,
    // the option stands alone, and a valid line leaves the text empty.
    for (const Case& c : {Case{{u"/excludesubfolders", u"word", u"/a"}, u"word"},
                          Case{{u"/profile", u"ab"}, u"/profile ab"},
                          Case{{u"-textfile", u"/no/such/list"}, u"-textfile /no/such/list"},
                          Case{{u"/listbackups", u"/restore"}, u"/restore"},
                          Case{{u"/profile", u"a|b", u"/no/x"}, u""}}) {
        TParamManager params(c.arguments);
        params.CheckParams();
        EXPECT_EQ(params.InvalidItem, c.invalidItem) << rtl::strings::ToUtf8(c.arguments.back());
    }
}

TEST(CheckParams, ProfileSplitsAtTheLastAndTheFirstBar) {
    struct Case {
        String value;
        String category;
        String name;
    };
    // The category runs up to the last bar and the name starts after the first one. In "a|b|c" the
    // bars are at 1 and 3, so the category is "a|b", the name is "b|c", and the middle part
    // belongs to both. With one bar the two cuts fall together, and either side may be empty.
    for (const Case& c :
         {Case{u"Allgemein|Test", u"Allgemein", u"Test"}, Case{u"a|b|c", u"a|b", u"b|c"},
          Case{u"|x", u"", u"x"}, Case{u"x|", u"x", u""}}) {
        TParamManager params({u"/profile", c.value});
        EXPECT_TRUE(params.CheckParams());
        EXPECT_EQ(params.ProfileCategory, c.category);
        EXPECT_EQ(params.ProfileName, c.name);
    }
}

TEST(CheckParams, ListFiles) {
    const TTempFolder folder;
    const String list = rtl::strings::PathToText(
        folder.Write("list.txt", "/srv/a\r\n/srv/\xC3\xA4*b\n\n/srv/c*\n"));
    const String selection = rtl::strings::PathToText(
        folder.Write("folders.fsl", "\xEF\xBB\xBF/srv/a*\r\n/srv/*b**\r\n"));

    TParamManager text({u"/textfile", list});
    EXPECT_TRUE(text.CheckParams());
    EXPECT_EQ(text.FileList, (std::vector<String>{u"/srv/a", u"/srv/\u00E4*b", u"/srv/c*"}));
    // The kind of list also decides about subfolders: a text file turns them off without an extra
    // option, and the selection list leaves them on.
    EXPECT_FALSE(text.IncludeSubfolders);

    TParamManager folders({u"-folderselectionlist", selection});
    EXPECT_TRUE(folders.CheckParams());
    EXPECT_EQ(folders.FileList, (std::vector<String>{u"/srv/a", u"/srv/b"}));
    EXPECT_TRUE(folders.IncludeSubfolders);

    // A folder is no list file.
    TParamManager notAFile({u"/textfile", rtl::strings::PathToText(folder.Path())});
    EXPECT_FALSE(notAFile.CheckParams());
    EXPECT_EQ(notAFile.ErrorCode, ecInvalidParams);
}

TEST(CheckParams, ProfileFileMustExist) {
    const TTempFolder folder;
    const String profile = rtl::strings::PathToText(folder.Write("p.LxProfile", "<x/>"));
    TParamManager found({u"/profilefilename", profile, u"/no/srv"});
    EXPECT_TRUE(found.CheckParams());
    EXPECT_EQ(found.ProfilePath, profile);

    // A path that exists but is a folder is refused just like a missing file, and it is not
    // stored: ProfilePath stays empty.
    TParamManager folderGiven({u"/profilefilename", rtl::strings::PathToText(folder.Path())});
    EXPECT_FALSE(folderGiven.CheckParams());
    EXPECT_TRUE(folderGiven.ProfilePath.empty());
}

// Problem holds the first fault as data: its kind, the item as typed, the value, and another item
// or option the message needs. The wording is made from it elsewhere, so these rows compare the
// parts and no text.
TEST(CheckParams, ARefusedLineKeepsItsFirstProblem) {
    using enum TParamProblemKind;
    const TTempFolder folder;
    const String profile = rtl::strings::PathToText(folder.Write("p.LxProfile", "<x/>"));
    const String missing = rtl::strings::PathToText(folder / "missing.txt");
    const String here = rtl::strings::PathToText(folder.Path());
    // Fills the parts a row does not name with empty texts, so that the comparison covers all four
    // of them.
    const auto P = [](TParamProblemKind AKind, String AItem = {}, String AValue = {},
                      String AOther = {}) {
        return TParamProblem{AKind, std::move(AItem), std::move(AValue), std::move(AOther)};
    };
    struct Case {
        const char* name;
        std::vector<String> arguments;
        TParamProblem problem;
    };
    // A suggestion is found from the letters alone: case, digits, underscores and extra dashes do
    // not count, so "-text_file2" leads to "textfile". For a backup command mixed with a run, the
    // item is the backup command and the other part is what it clashes with, whichever of them
    // comes first on the line. A path alone gives ppkNoOption, although its ErrorCode is ecOk.
    for (const Case& c : {
             Case{"valid", {u"/profilefilename", profile, u"/no/x"}, {}},
             Case{"only help", {u"/help"}, {}},
             Case{"closest by letters, case ignored",
                  {u"/PREVEIW"},
                  P(ppkUnknownOption, u"/PREVEIW", u"", u"preview")},
             Case{"doubled dash",
                  {u"--nobackup"},
                  P(ppkUnknownOption, u"--nobackup", u"", u"nobackup")},
             Case{"digits and underscores",
                  {u"-text_file2"},
                  P(ppkUnknownOption, u"-text_file2", u"", u"textfile")},
             Case{"first problem wins",
                  {u"/bogus", u"/profile", u"ab"},
                  P(ppkUnknownOption, u"/bogus", u"", u"help")},
             Case{"not a word: a path", {u"/excludesubfolders", u"/no.such"}, {}},
             Case{"value at the end",
                  {u"/profile", u"a|b", u"-textfile"},
                  P(ppkMissingValue, u"-textfile")},
             Case{"option as value",
                  {u"/restore", u"/listbackups"},
                  P(ppkMissingValue, u"/restore")},
             Case{"missing list",
                  {u"/folderselectionlist", missing},
                  P(ppkMissingFile, u"/folderselectionlist", missing)},
             Case{"folder as profile",
                  {u"/profilefilename", here},
                  P(ppkNotAFile, u"/profilefilename", here)},
             Case{"profile without bar",
                  {u"/profile", u"ab"},
                  P(ppkProfileWithoutBar, u"/profile", u"ab")},
             Case{"no slash",
                  {u"/profilefilename", profile, u"notes.txt"},
                  P(ppkNotAPath, u"notes.txt")},
             Case{"path before backups",
                  {u"/no/x", u"/listbackups"},
                  P(ppkCombinedWithRun, u"/listbackups", u"", u"/no/x")},
             Case{"run option after restore",
                  {u"-restore", u"n", u"/onerrorskip"},
                  P(ppkCombinedWithRun, u"-restore", u"", u"/onerrorskip")},
             Case{"help goes with backups", {u"/listbackups", u"/help"}, {}},
             Case{"two backup commands",
                  {u"/listbackups", u"/listbackups"},
                  P(ppkCombinedWithRun, u"/listbackups", u"", u"/listbackups")},
             Case{"paths only", {u"/no/x"}, P(ppkNoOption)},
         }) {
        SCOPED_TRACE(c.name);
        TParamManager params(c.arguments);
        const bool commandLine = params.CheckParams();
        EXPECT_EQ(params.Problem, c.problem);
        // A problem means that the line is refused, but the reverse does not hold: "/help" alone
        // has no problem and CheckParams still returns false. For that reason nothing is checked
        // when the kind is ppkNone.
        if (c.problem.Kind != ppkNone) {
            EXPECT_FALSE(commandLine);
        }
    }
}

TEST(CheckParams, AValueIsTakenAsGiven) {
    // A value that begins with "-" but is no option keeps its dash.
    TParamManager params({u"/restore", u"-20261214T211530"});
    EXPECT_TRUE(params.CheckParams());
    EXPECT_EQ(params.RestoreName, u"-20261214T211530");
}

// A sole argument ending in the profile extension, in any letter case, opens that profile, while
// "x.LxProfile.bak" does not count because the extension has to come last. As soon as an option or
// something like a mistyped one is present, the line is meant as a run: it is carried out if valid
// and refused if not, and the window is no fallback.
TEST(StartMode, OneProfileFileOpensTheWindowAndAFaultyCommandLineIsRefused) {
    struct Case {
        std::vector<String> arguments;
        TStartMode mode;
    };
    for (const Case& c :
         {Case{{u"/srv/x.lxPROFILE"}, TStartMode::smOpenProfile},
          Case{{u"x.LxProfile"}, TStartMode::smOpenProfile},
          // Meant as a run, so the window must not take the words for paths.
          Case{{u"/profilefilename", u"/no/x.LxProfile"}, TStartMode::smRefused},
          Case{{u"/Preview", u"./t"}, TStartMode::smRefused},
          Case{{u".", u"/nobackup"}, TStartMode::smRefused},
          Case{{u"/profile", u"a|b"}, TStartMode::smCommandLine},
          // Plain names without an option are files for the window.
          Case{{u"notes.txt"}, TStartMode::smWindow},
          Case{{u"/srv/x.LxProfile.bak"}, TStartMode::smWindow}, Case{{}, TStartMode::smWindow}}) {
        // The list may be empty, and element 0 exists just when it is not, so the check has to
        // come first.
        SCOPED_TRACE(c.arguments.empty() ? "no arguments" : rtl::strings::ToUtf8(c.arguments[0]));
        TParamManager params(c.arguments);
        EXPECT_EQ(ChooseStartMode(params), c.mode);
    }
}

} // namespace
} // namespace morvane::app::cli
