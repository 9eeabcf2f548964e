// The program run from the command line over files and folders: writing with
// backups, restoring, the preview, conflicts, the exit codes and the parsing
// of the command line.

#include "app/actions/ActionList.h"
#include "rtl/strings/PathText.h"
#include "support/ExternalTool.h"
#include "support/ProgramRun.h"
#include "support/Records.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace morvane::app::actions {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using morvane::testing::RunExternalTool;
using morvane::testing::RunProgram;
using morvane::testing::TProgramResult;
using morvane::testing::TTempFolder;
using rtl::strings::TLineBreak;

/// A tree of three files, two with LF breaks and one with CR LF, and a
/// profile that makes every break CR LF: a.txt and sub/c.txt change, b.txt
/// does not.
class CommandLineRun : public ::testing::Test {
protected:
    // FFolder, FData and FDataDir are initialised before this body runs, so the path helpers
    // already work here. The profile is saved beside the tree, not in it: a walk over the tree
    // therefore meets three files, and the totals in the summaries of the tests rest on that.
    CommandLineRun() {
        TTempFolder::WriteFile(A(), "alpha\nbeta\n");
        TTempFolder::WriteFile(B(), "same\r\n");
        TTempFolder::WriteFile(C(), "gamma\n");
        FProfile = SaveProfile(FFolder / "crlf.LxProfile", [](TOpActionList& AList) {
            LeftOf<TLineBreakData>(AList.AddAction(TOperationType::otChangeLineBreaks)).LineBreak =
                TLineBreak::lbr1310;
        });
    }

    // The cast to a reference throws std::bad_cast when the action's left frame holds another
    // type, so a TData that does not fit the TOperationType ends the test instead of filling the
    // wrong record.
    template <class TData> static TData& LeftOf(TSerInfo& AAction) {
        return dynamic_cast<TData&>(*AAction.FFrameLeft);
    }
    static std::string SaveProfile(const fs::path& APath,
                                   const std::function<void(TOpActionList&)>& AFill) {
        TOpActionList list;
        AFill(list);
        // A failed save is only recorded, because the ASSERT macros return without a value and
        // cannot stand in a function that returns a string. The path comes back either way, and
        // the run that uses it fails later.
        EXPECT_TRUE(list.FSerList.Save(APath));
        return APath.string();
    }

    fs::path Tree() const { return FFolder / "tree"; }
    fs::path A() const { return Tree() / "a.txt"; }
    fs::path B() const { return Tree() / "b.txt"; }
    fs::path C() const { return Tree() / "sub" / "c.txt"; }
    // The program learns of this folder only through MORVANE_DATA_DIR. The fixture does not create
    // it, so a test starts without backups unless it makes the folder itself.
    fs::path Backups() const { return FData / "Backups"; }

    // Passes the arguments exactly as given, for tests in which their order or the absence of a
    // profile matters. RunOverTree builds on it for the usual case.
    TProgramResult Morvane(const std::vector<std::string>& AArguments) const {
        return RunProgram(MORVANE_EXECUTABLE, AArguments);
    }
    /// The profile over the tree, with more options.
    TProgramResult RunOverTree(std::vector<std::string> AMore = {}) const {
        // FProfile is read at the time of the call, so a test can assign another profile first and
        // still use this helper. The extra options come after the path, which means the program
        // has to accept options there too.
        std::vector<std::string> arguments{"/profilefilename", FProfile, Tree().string()};
        arguments.insert(arguments.end(), AMore.begin(), AMore.end());
        return Morvane(arguments);
    }

    // With the error_code overload a missing backup folder gives an empty list instead of an
    // exception, so "no archive" looks the same whether the folder is absent or empty. The
    // iterator promises no order, which is why the tests use the first element only after
    // asserting that there is exactly one.
    std::vector<fs::path> Archives() const {
        std::vector<fs::path> archives;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(Backups(), error))
            archives.push_back(entry.path());
        return archives;
    }

    // Compares with the bytes the constructor wrote. It serves for runs that must write nothing
    // and also for a restore that must bring everything back.
    void ExpectTreeUntouched() const {
        EXPECT_EQ(TTempFolder::Read(A()), "alpha\nbeta\n");
        EXPECT_EQ(TTempFolder::Read(B()), "same\r\n");
        EXPECT_EQ(TTempFolder::Read(C()), "gamma\n");
    }

    // These four are initialised in the order of declaration, and each of the next two builds on
    // the one before: FData needs FFolder, and FDataDir needs the characters of FData. Moving one
    // of them up would read a member that does not exist yet.
    TTempFolder FFolder;
    fs::path FData = FFolder / "data";
    morvane::testing::TScopedEnv FDataDir{"MORVANE_DATA_DIR", FData.c_str()};
    std::string FProfile;
};

/// The archive is one a ZIP reader accepts, holds the files' old bytes
/// stored without compression under their paths without the root, and
/// nothing else.
void ExpectArchiveHolds(const fs::path& AArchive,
                        const std::vector<std::pair<fs::path, std::string>>& AFiles) {
    // Two independent readers judge the archive: unzip tests its structure and checksums here,
    // then Python's zipfile reads the entries below.
    EXPECT_EQ(RunExternalTool({"unzip", "-tq", AArchive.string()}), 0);
    // Prints one line per entry with its name, its compression type and its bytes as a Python
    // literal, sorted by name so that the order inside the archive does not matter. A failed
    // assert makes Python exit with a code other than 0, which the caller notices.
    std::string script = "import sys, zipfile\n"
                         "z = zipfile.ZipFile(sys.argv[1])\n"
                         "assert z.testzip() is None\n"
                         "for i in sorted(z.infolist(), key=lambda i: i.filename):\n"
                         "    sys.stdout.write('%s %d %r\\n' % (i.filename, i.compress_type, "
                         "z.read(i)))\n";
    TTempFolder output;
    // A failure here leaves only this helper, not the test that called it. Without the listing the
    // comparison below would have nothing to read.
    ASSERT_EQ(RunExternalTool({"python3", "-c", script, AArchive.string()}, output / "listing"), 0);
    std::string expected;
    // The expected lines keep the order of AFiles while the listing is sorted, so callers must
    // pass the files sorted by path. The whole text is compared, so one entry too many fails as
    // surely as one missing.
    for (const auto& [path, bytes] : AFiles) {
        // Mirrors how Python writes bytes, but only for the two line break characters. Test
        // contents with quotes, backslashes, control characters or bytes beyond ASCII would need
        // more cases here.
        std::string escaped;
        for (const char c : bytes)
            escaped += c == '\n'   ? std::string("\\n")
                       : c == '\r' ? std::string("\\r")
                                   : std::string(1, c);
        // The relative path drops the leading slash, as the entry names do, and 0 is the ZIP
        // method for stored data. For example /tmp/x/tree/sub/c.txt with "gamma\n" gives the line
        // tmp/x/tree/sub/c.txt 0 b'gamma\n', the break written as a backslash and an n.
        expected += path.relative_path().string() + " 0 b'" + escaped + "'\n";
    }
    EXPECT_EQ(TTempFolder::Read(output / "listing"), expected);
}

TEST_F(CommandLineRun, OverwritesChangedFilesAfterBackingThemUp) {
    const TProgramResult result = RunOverTree();
    ASSERT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_EQ(TTempFolder::Read(A()), "alpha\r\nbeta\r\n");
    EXPECT_EQ(TTempFolder::Read(B()), "same\r\n");
    EXPECT_EQ(TTempFolder::Read(C()), "gamma\r\n");

    const std::vector<fs::path> archives = Archives();
    ASSERT_EQ(archives.size(), 1u);
    // Two files are written because b.txt already has CR LF. The backup's name in the summary is
    // the archive's file name without its extension, the same text that /restore takes.
    EXPECT_EQ(result.Output,
              "2 written, 1 unchanged, 0 failed; backup " + archives[0].stem().string() + "\n");
    EXPECT_EQ(result.Errors, "");
    // b.txt must not be in the archive: only files that are about to be overwritten are backed up.
    ExpectArchiveHolds(archives[0], {{A(), "alpha\nbeta\n"}, {C(), "gamma\n"}});

    // Read again, nothing is left to change and no archive is made.
    const TProgramResult again = RunOverTree();
    EXPECT_EQ(again.ExitCode, 0) << again.Errors;
    EXPECT_EQ(again.Output, "0 written, 3 unchanged, 0 failed\n");
    EXPECT_EQ(Archives().size(), 1u);
}

TEST_F(CommandLineRun, NoBackupWritesTheFilesWithoutAnArchive) {
    const TProgramResult result = RunOverTree({"/nobackup"});
    ASSERT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_EQ(TTempFolder::Read(A()), "alpha\r\nbeta\r\n");
    EXPECT_EQ(TTempFolder::Read(C()), "gamma\r\n");
    // Comparing the whole output also proves that the summary names no backup.
    EXPECT_EQ(result.Output, "2 written, 1 unchanged, 0 failed\n");
    EXPECT_TRUE(Archives().empty());
}

TEST_F(CommandLineRun, RestoresChangedAndDeletedFilesFromTheListedBackup) {
    const TProgramResult none = Morvane({"/listbackups"});
    EXPECT_EQ(none.ExitCode, 0);
    EXPECT_EQ(none.Output, "");
    // Having no backups is not an error: the exit code stays 0 and the notice goes to the error
    // stream, so a script that reads the list from standard output gets an empty one.
    EXPECT_EQ(none.Errors, "morvane: no backups in " + Backups().string() + "\n");

    ASSERT_EQ(RunOverTree().ExitCode, 0);
    const std::vector<fs::path> archives = Archives();
    ASSERT_EQ(archives.size(), 1u);
    const std::string name = archives[0].stem().string();

    const TProgramResult listed = Morvane({"/listbackups"});
    EXPECT_EQ(listed.ExitCode, 0) << listed.Errors;
    ASSERT_TRUE(listed.Output.starts_with(name + "  ")) << listed.Output;
    // The name's date and time, written as ISO 8601.
    EXPECT_EQ(listed.Output, name + "  " + name.substr(0, 4) + "-" + name.substr(4, 2) + "-" +
                                 name.substr(6, 2) + " " + name.substr(9, 2) + ":" +
                                 name.substr(11, 2) + ":" + name.substr(13, 2) + "\n");

    // The two files are damaged in different ways: one has new content that must be overwritten,
    // the other is gone together with its folder, which the restore has to create again.
    TTempFolder::WriteFile(A(), "edited by hand\n");
    fs::remove_all(Tree() / "sub");
    const TProgramResult restored = Morvane({"/restore", name});
    EXPECT_EQ(restored.ExitCode, 0) << restored.Errors;
    EXPECT_NE(restored.Output.find(A().string()), std::string::npos) << restored.Output;
    EXPECT_NE(restored.Output.find(C().string()), std::string::npos) << restored.Output;
    ExpectTreeUntouched();

    // The name has the right form but no archive belongs to it, so this reaches the lookup and not
    // just a check of the name's form.
    const TProgramResult unknown = Morvane({"/restore", "20000101T000000"});
    EXPECT_EQ(unknown.ExitCode, 2);
    EXPECT_EQ(unknown.Errors, "morvane: no backup named 20000101T000000 (see /listbackups)\n");
}

TEST_F(CommandLineRun, RestoreFollowsNoLinkThatTookAFoldersPlace) {
    ASSERT_EQ(RunOverTree().ExitCode, 0);
    const std::vector<fs::path> archives = Archives();
    ASSERT_EQ(archives.size(), 1u);
    // The folder of c.txt is now a link to a folder outside the tree whose
    // c.txt is itself a link to another file.
    const fs::path outside = FFolder / "outside";
    const fs::path victim = FFolder / "victim.txt";
    TTempFolder::WriteFile(victim, "not to be touched\n");
    fs::create_directories(outside);
    // There are two links in a row, one for the folder and one for the file. Following both would
    // overwrite victim.txt, while following only the first would replace the link or leave a file
    // in the outside folder. The checks below cover each of these results.
    fs::create_symlink(victim, outside / "c.txt");
    fs::remove_all(Tree() / "sub");
    fs::create_directory_symlink(outside, Tree() / "sub");

    const TProgramResult restored = Morvane({"/restore", archives[0].stem().string()});
    // The restore is partial: a.txt comes back although c.txt is refused, and the exit code 3
    // reports that something was left out.
    EXPECT_EQ(restored.ExitCode, 3) << restored.Output << restored.Errors;
    EXPECT_EQ(TTempFolder::Read(victim), "not to be touched\n");
    EXPECT_TRUE(fs::is_symlink(outside / "c.txt"));
    // Exactly one entry, the link made above, may be in the outside folder, so a temporary file
    // left there would fail the test as well.
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
    EXPECT_EQ(TTempFolder::Read(A()), "alpha\nbeta\n") << "the other file is restored";
    EXPECT_NE(restored.Output.find("symbolic link at " + (Tree() / "sub").string() +
                                   "; nothing was "
                                   "written): " +
                                   C().string()),
              std::string::npos)
        << restored.Output;
}

TEST_F(CommandLineRun, NewestBackupIsListedFirst) {
    // The files are created with the older one first and are empty. The listing therefore has to
    // take its order and its dates from the names, and notes.zip, whose name is no date and time,
    // must not appear.
    fs::create_directories(Backups());
    for (const char* name : {"20210315T142530.zip", "20230101T000000.zip", "notes.zip"})
        TTempFolder::WriteFile(Backups() / name, "");
    const TProgramResult listed = Morvane({"/listbackups"});
    EXPECT_EQ(listed.ExitCode, 0) << listed.Errors;
    const std::size_t newer = listed.Output.find("20230101T000000  ");
    const std::size_t older = listed.Output.find("20210315T142530  ");
    ASSERT_NE(newer, std::string::npos) << listed.Output;
    ASSERT_NE(older, std::string::npos) << listed.Output;
    EXPECT_LT(newer, older);
    EXPECT_EQ(listed.Output.find("notes"), std::string::npos);
}

TEST_F(CommandLineRun, TheEvaluationFilesExportFolderReceivesTheFilesWithoutABackup) {
    const fs::path exportFolder = FFolder / "export";
    // The action that sets the export folder comes before the one that changes the breaks. This
    // profile replaces the fixture's, and RunOverTree picks it up through FProfile.
    FProfile = SaveProfile(FFolder / "export.LxProfile", [&](TOpActionList& AList) {
        LeftOf<TEvaluationFileData>(AList.AddAction(TOperationType::otApplyEvaluationFile))
            .ExportFolder = rtl::strings::PathToText(exportFolder);
        LeftOf<TLineBreakData>(AList.AddAction(TOperationType::otChangeLineBreaks)).LineBreak =
            TLineBreak::lbr1310;
    });
    // Without subfolders only a.txt and b.txt are met, hence one written and one unchanged. The
    // option for the evaluation file is needed because a profile with an export folder is
    // otherwise refused.
    const TProgramResult result = RunOverTree({"/excludesubfolders", "/allowevaluationfile"});
    ASSERT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_EQ(result.Output, "1 written, 1 unchanged, 0 failed\n");
    // The changed text goes to the export folder and the originals keep their bytes, so there is
    // nothing to back up and no archive is expected below.
    ExpectTreeUntouched();
    EXPECT_EQ(TTempFolder::Read(exportFolder / "a.txt"), "alpha\r\nbeta\r\n");
    EXPECT_FALSE(fs::exists(exportFolder / "b.txt")) << "unchanged files are not written";
    EXPECT_TRUE(Archives().empty());
}

TEST_F(CommandLineRun, FoldersAreWalkedWithTheirSubfoldersUnlessExcluded) {
    const TProgramResult flat = RunOverTree({"/excludesubfolders"});
    EXPECT_EQ(flat.ExitCode, 0) << flat.Errors;
    EXPECT_EQ(TTempFolder::Read(A()), "alpha\r\nbeta\r\n");
    EXPECT_EQ(TTempFolder::Read(C()), "gamma\n");
    EXPECT_TRUE(flat.Output.starts_with("1 written, 1 unchanged, 0 failed")) << flat.Output;

    // This run starts from what the first one left: a.txt now has CR LF and counts as unchanged
    // beside b.txt, and only c.txt is still to be written. Only the start of the summary is
    // compared, since the name of the backup may follow it.
    const TProgramResult deep = RunOverTree();
    EXPECT_EQ(deep.ExitCode, 0) << deep.Errors;
    EXPECT_EQ(TTempFolder::Read(C()), "gamma\r\n");
    EXPECT_TRUE(deep.Output.starts_with("1 written, 2 unchanged, 0 failed")) << deep.Output;
}

TEST_F(CommandLineRun, OnlyTheLastPathItemCountsAndBarsSeparatePaths) {
    const std::string a = A().string();
    const std::string c = C().string();
    // Two separate path arguments: the second replaces the first, so a.txt keeps its LF breaks.
    // That is also why it can still count as written in the next run.
    const TProgramResult last = Morvane({"/profilefilename", FProfile, a, c});
    EXPECT_EQ(last.ExitCode, 0) << last.Errors;
    EXPECT_EQ(TTempFolder::Read(A()), "alpha\nbeta\n");
    EXPECT_EQ(TTempFolder::Read(C()), "gamma\r\n");

    // A bar inside a single argument joins paths, so both files are processed here.
    const TProgramResult both = Morvane({"/profilefilename", FProfile, a + "|" + B().string()});
    EXPECT_EQ(both.ExitCode, 0) << both.Errors;
    EXPECT_TRUE(both.Output.starts_with("1 written, 1 unchanged, 0 failed")) << both.Output;
    EXPECT_EQ(TTempFolder::Read(A()), "alpha\r\nbeta\r\n");
}

TEST_F(CommandLineRun, AMissingPathIsReportedAndTheOthersAreWritten) {
    const std::string missing = (FFolder / "missing.txt").string();
    const TProgramResult result =
        Morvane({"/profilefilename", FProfile, A().string() + "|" + missing});
    // The run is not given up for the missing path: the exit code 3 and the message report it,
    // while the file that exists is written as usual.
    EXPECT_EQ(result.ExitCode, 3);
    EXPECT_NE(result.Errors.find(missing), std::string::npos) << result.Errors;
    EXPECT_EQ(TTempFolder::Read(A()), "alpha\r\nbeta\r\n");
}

TEST_F(CommandLineRun, FilesThatAreNoTextAreNamedAndLeftAlone) {
    // The length is passed because the text contains zero bytes, and a constructor that takes only
    // the pointer would stop at the first of them. The bytes also include a line feed, which the
    // profile would turn into CR LF if the file were treated as text.
    const std::string binary("PK\3\4\0\0\n\xFF", 8);
    TTempFolder::WriteFile(Tree() / "archive.zip", binary);
    const TProgramResult result = RunOverTree();
    EXPECT_EQ(result.ExitCode, 3);
    EXPECT_NE(result.Errors.find((Tree() / "archive.zip").string()), std::string::npos)
        << result.Errors;
    // The archive is not counted as failed, since that word is kept for files that could not be
    // written. It shows in the exit code 3 and in the message on the error stream.
    EXPECT_TRUE(result.Output.starts_with("2 written, 1 unchanged, 0 failed")) << result.Output;
    EXPECT_EQ(TTempFolder::Read(Tree() / "archive.zip"), binary);
    EXPECT_EQ(TTempFolder::Read(C()), "gamma\r\n");
}

TEST_F(CommandLineRun, AProfileIsFoundByCategoryAndNameInTheProfileFolder) {
    // The text before the bar names the folder under Profiles and the text after it the file, to
    // which the program adds the extension .LxProfile. The profile folder lies in the data folder
    // that MORVANE_DATA_DIR sets.
    fs::create_directories(FData / "Profiles" / "Allgemein");
    fs::copy_file(FProfile, FData / "Profiles" / "Allgemein" / "Test.LxProfile");
    const TProgramResult result =
        Morvane({"/profile", "Allgemein|Test", "/excludesubfolders", Tree().string()});
    EXPECT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_EQ(TTempFolder::Read(A()), "alpha\r\nbeta\r\n");
    EXPECT_EQ(TTempFolder::Read(C()), "gamma\n");
}

TEST_F(CommandLineRun, AProfileThatCannotBeLoadedWritesNothingAndExitsWithTwo) {
    // The first file is not well-formed XML. The second can be parsed, but its version is not
    // accepted, so the two fail at different stages of loading.
    const std::string garbage = FFolder.Write("garbage.LxProfile", "<Profile><unclosed").string();
    const std::string old = FFolder
                                .Write("old.LxProfile", "<Profile><Info><Version>2</Version>"
                                                        "</Info><Actions/></Profile>")
                                .string();
    const struct {
        std::vector<std::string> Arguments;
        std::string Named; ///< what the message names
    } cases[] = {
        {{"/profilefilename", garbage, Tree().string()}, garbage},
        {{"/profilefilename", old, Tree().string()}, old},
        {{"/profile", "Allgemein|Missing", Tree().string()}, "Missing.LxProfile"},
        // A missing profile file is named, also when a path follows it.
        {{"/profilefilename", (FFolder / "missing.LxProfile").string(), Tree().string()},
         (FFolder / "missing.LxProfile").string()},
    };
    for (const auto& c : cases) {
        // Nothing may reach standard output, and the message must name the profile at fault, not
        // merely say that loading failed.
        const TProgramResult result = Morvane(c.Arguments);
        EXPECT_EQ(result.ExitCode, 2) << c.Named;
        EXPECT_EQ(result.Output, "") << c.Named;
        EXPECT_NE(result.Errors.find(c.Named), std::string::npos) << result.Errors;
    }
    // One check after the loop is enough, because no case is allowed to write and nothing resets
    // the tree in between.
    ExpectTreeUntouched();
    EXPECT_TRUE(Archives().empty());
}

TEST_F(CommandLineRun, InvalidCommandLinesAreRefusedWithTwo) {
    const std::string tree = Tree().string();
    const std::vector<std::vector<std::string>> commandLines = {
        {"/Profile", "a|b", tree},               // option names are case-sensitive
        {tree},                                  // no option: the window's list of paths
        {"/profile", "ab", tree},                // no separator in the profile
        {"/profilefilename", FProfile, "notes"}, // neither option nor path
        {"/excludesubfolders", "/restore"},      // restore without a name
        {"/textfile", (FFolder / "missing.txt").string()},
        {FProfile}, // a profile alone opens the window
        {"/restore", "../x"},
    };
    for (const auto& arguments : commandLines) {
        const TProgramResult result = Morvane(arguments);
        // The first and last argument label a failure, since the cases share one loop and one
        // expected exit code. Besides the code, a refusal needs some message on the error stream;
        // its wording is left open here.
        EXPECT_EQ(result.ExitCode, 2) << arguments.front() << " " << arguments.back();
        EXPECT_EQ(result.Output, "") << arguments.front();
        EXPECT_FALSE(result.Errors.empty()) << arguments.front();
    }
    ExpectTreeUntouched();

    const TProgramResult help = Morvane({"/help"});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_NE(help.Output.find("Usage"), std::string::npos);
}

TEST_F(CommandLineRun, PreviewShowsTheDiffAndWritesNothing) {
    const TProgramResult result = RunOverTree({"/preview"});
    // The preview follows the habit of diff: 1 when something would change and 0 when nothing
    // would, as the run at the end of this test shows.
    EXPECT_EQ(result.ExitCode, 1) << result.Errors;
    const std::string a = A().relative_path().string();
    const std::string c = C().relative_path().string();
    // The added lines hold the real CR before the line feed, so the patch carries the exact bytes.
    // A hunk of one line leaves out its count, which gives "@@ -1 +1 @@" for c.txt but "1,2" for
    // the two lines of a.txt. b.txt appears only in the totals.
    EXPECT_EQ(result.Output, "--- a/" + a + "\n+++ b/" + a +
                                 "\n"
                                 "@@ -1,2 +1,2 @@\n"
                                 "-alpha\n"
                                 "-beta\n"
                                 "+alpha\r\n"
                                 "+beta\r\n"
                                 "--- a/" +
                                 c + "\n+++ b/" + c +
                                 "\n"
                                 "@@ -1 +1 @@\n"
                                 "-gamma\n"
                                 "+gamma\r\n"
                                 "2 would change, 1 unchanged, 0 failed\n");
    EXPECT_EQ(result.Errors, "");
    ExpectTreeUntouched();
    EXPECT_TRUE(Archives().empty());

    ASSERT_EQ(RunOverTree().ExitCode, 0);
    const TProgramResult after = RunOverTree({"/preview"});
    EXPECT_EQ(after.ExitCode, 0) << after.Errors;
    EXPECT_EQ(after.Output, "0 would change, 3 unchanged, 0 failed\n");
}

TEST_F(CommandLineRun, PreviewShowsAChangeOfEncodingAlone) {
    FProfile = SaveProfile(FFolder / "utf16.LxProfile", [](TOpActionList& AList) {
        LeftOf<TEncodingData>(AList.AddAction(TOperationType::otChangeEncoding)).CodePage = 1200;
    });
    const TProgramResult result = Morvane({"/profilefilename", FProfile, B().string(), "/preview"});
    EXPECT_EQ(result.ExitCode, 1) << result.Errors;
    // The patch holds the bytes as they would be written: UTF-16 with BOM.
    const std::string b = B().relative_path().string();
    // The patch splits lines after the byte 0A. In UTF-16 little endian the line feed is 0A 00, so
    // the single line of text becomes two: one ending in 0A and one holding only the last zero
    // byte, with no line feed after it. Hence "+1,2" and the remark about the missing newline. The
    // s suffix keeps the zero bytes, at which a plain literal would end when turned into a string.
    EXPECT_EQ(result.Output, "--- a/" + b + "\n+++ b/" + b +
                                 "\n@@ -1 +1,2 @@\n-same\r\n"
                                 "+\xFF\xFEs\0a\0m\0e\0\r\0\n+\0\n\\ No newline at end of file\n"s +
                                 "Encoding of " + B().string() +
                                 ": code page 65001 becomes code page 1200 with BOM\n"
                                 "1 would change, 0 unchanged, 0 failed\n");
}

TEST_F(CommandLineRun, ATextChangedBackIsUnchangedAndAChangeOfEncodingAloneIsWritten) {
    // Two replaces that undo each other: no file counts as changed.
    const auto addReplace = [](TOpActionList& AList, const char16_t* ASearch,
                               const char16_t* ANew) {
        morvane::testing::AddAction(
            AList, TOperationType::otTextReplace,
            morvane::testing::Record<TTextOcsData>(TOperationPartType::optReplaceText,
                                                   [&](TTextOcsData& r) {
                                                       r.Text = ASearch;
                                                       r.OcrType =
                                                           rtl::strings::TOccurrenceType::octAll;
                                                   }),
            morvane::testing::Record<TTextOcsData>(TOperationPartType::optReplaceTextWithText,
                                                   [&](TTextOcsData& r) { r.Text = ANew; }));
    };
    FProfile = SaveProfile(FFolder / "back.LxProfile", [&](TOpActionList& AList) {
        // "alpha" becomes "#lph#" and then "alpha" again. This works only because no file of the
        // tree contains a # of its own, which the second replace would turn into an a as well.
        addReplace(AList, u"a", u"#");
        addReplace(AList, u"#", u"a");
    });
    const TProgramResult back = RunOverTree({"/nobackup"});
    EXPECT_EQ(back.ExitCode, 0) << back.Errors;
    // A file counts as changed by its final result, not by whether a replace found something on
    // the way.
    EXPECT_EQ(back.Output, "0 written, 3 unchanged, 0 failed\n");
    ExpectTreeUntouched();

    // A replace that finds nothing and a new code page: every file is
    // written, its text kept.
    FProfile = SaveProfile(FFolder / "utf16.LxProfile", [&](TOpActionList& AList) {
        addReplace(AList, u"#", u"a");
        LeftOf<TEncodingData>(AList.AddAction(TOperationType::otChangeEncoding)).CodePage = 1200;
    });
    const TProgramResult utf16 = RunOverTree({"/nobackup"});
    EXPECT_EQ(utf16.ExitCode, 0) << utf16.Errors;
    EXPECT_EQ(utf16.Output, "3 written, 0 unchanged, 0 failed\n");
    // The literal is split after the BOM because a hex escape takes in every hex digit that
    // follows, and the a of "alpha" would be read as part of \xFE. The breaks are still LF, as
    // this profile does not touch them.
    EXPECT_EQ(TTempFolder::Read(A()), "\xFF\xFE" "a\0l\0p\0h\0a\0\n\0b\0e\0t\0a\0\n\0"s);
    EXPECT_EQ(TTempFolder::Read(B()), "\xFF\xFE" "s\0a\0m\0e\0\r\0\n\0"s);
}

TEST_F(CommandLineRun, ScriptsRunOnlyWhenAllowed) {
    // The script appends, so a second run would leave "ranran" and fail the comparison at the end.
    // Its relative path has to end up beside the script, where the test looks for ran.txt.
    const fs::path script = FFolder.Write("make.sh", "#!/bin/sh\nprintf ran >> ran.txt\n");
    fs::permissions(script, fs::perms::owner_all);
    FProfile = SaveProfile(FFolder / "script.LxProfile", [&](TOpActionList& AList) {
        auto& action = AList.AddAction(TOperationType::otSaveToVariableFileContent);
        auto& content = LeftOf<TFileContentData>(action);
        content.FilePath = rtl::strings::PathToText(FFolder / "ran.txt");
        content.ExecuteScript = true;
        content.ScriptPath = rtl::strings::PathToText(script);
    });
    // A script that is not allowed does not fail the run: the exit code is 0, the script is not
    // started, and a message names the option that would allow it.
    const TProgramResult refused = Morvane({"/profilefilename", FProfile, A().string()});
    EXPECT_EQ(refused.ExitCode, 0) << refused.Errors;
    EXPECT_FALSE(fs::exists(FFolder / "ran.txt"));
    EXPECT_NE(refused.Errors.find("/allowscripts"), std::string::npos) << refused.Errors;

    const TProgramResult allowed =
        Morvane({"/profilefilename", FProfile, A().string(), "/allowscripts"});
    EXPECT_EQ(allowed.ExitCode, 0) << allowed.Errors;
    EXPECT_EQ(TTempFolder::Read(FFolder / "ran.txt"), "ran");
    EXPECT_EQ(allowed.Errors, "");
}

/// b.txt cannot be written: no write permission, which the safe writer
/// refuses for root too.
class CommandLineConflict : public CommandLineRun {
protected:
    // The constructors have finished by now, so b.txt is written before its write permission goes.
    // The check is made here because a fatal assertion cannot be used in a constructor.
    void SetUp() override { ASSERT_EQ(::chmod(B().c_str(), 0444), 0); }
    // Replaces the CR LF text from the base class by one with an LF break. Otherwise b.txt would
    // need no change and the run would not try to write it.
    CommandLineConflict() { TTempFolder::WriteFile(B(), "locked\n"); }
};

TEST_F(CommandLineConflict, SkipWritesTheOthersAndExitsWithThree) {
    const TProgramResult result = RunOverTree({"/onerrorskip"});
    EXPECT_EQ(result.ExitCode, 3) << result.Errors;
    EXPECT_EQ(TTempFolder::Read(A()), "alpha\r\nbeta\r\n");
    EXPECT_EQ(TTempFolder::Read(B()), "locked\n");
    EXPECT_EQ(TTempFolder::Read(C()), "gamma\r\n");
    // The file that fails does not keep the others from being backed up and written, and the exit
    // code 3 tells that one was left out.
    EXPECT_TRUE(result.Output.starts_with("2 written, 0 unchanged, 1 failed; backup "))
        << result.Output;
    EXPECT_NE(result.Errors.find(B().string()), std::string::npos) << result.Errors;
}

TEST_F(CommandLineConflict, WithoutSkipTheRunIsCancelledAtThatFile) {
    // Standard input is no terminal here: nobody can be asked.
    for (const std::vector<std::string>& more :
         {std::vector<std::string>{}, std::vector<std::string>{"/onerrorabort"}}) {
        // The round before has already written a.txt, so it gets its LF breaks back; otherwise it
        // would count as unchanged in the second round. b.txt and c.txt need no reset, as neither
        // is written.
        TTempFolder::WriteFile(A(), "alpha\nbeta\n");
        const TProgramResult result = RunOverTree(more);
        // Without an option the outcome equals that of /onerrorabort. Files already written stay
        // written: the files are taken in the order a.txt, b.txt, c.txt, so one is done, one fails
        // and one is not reached.
        EXPECT_EQ(result.ExitCode, 4) << result.Errors;
        EXPECT_EQ(TTempFolder::Read(A()), "alpha\r\nbeta\r\n") << "written before";
        EXPECT_EQ(TTempFolder::Read(B()), "locked\n");
        EXPECT_EQ(TTempFolder::Read(C()), "gamma\n") << "not reached";
        EXPECT_TRUE(result.Output.starts_with("1 written, 0 unchanged, 1 failed, 1 not reached"))
            << result.Output;
    }
}

TEST_F(CommandLineRun, AFailedBackupWritesNothingAndExitsWithFive) {
    // A plain file with this name keeps the program from creating the folder, so the backup fails
    // before any file is overwritten.
    TTempFolder::WriteFile(Backups(), "a file where the backup folder belongs");
    const TProgramResult result = RunOverTree();
    EXPECT_EQ(result.ExitCode, 5) << result.Errors;
    ExpectTreeUntouched();
    // The run stops at the first file to be changed. Even b.txt, which needs no change, counts as
    // not reached.
    EXPECT_TRUE(result.Output.starts_with("0 written, 0 unchanged, 1 failed, 2 not reached"))
        << result.Output;
}

} // namespace
} // namespace morvane::app::actions
