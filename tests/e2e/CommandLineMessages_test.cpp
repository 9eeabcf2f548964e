// What the program says when it refuses a command line or a profile, through
// the built program: each message names what is wrong, the exit code is 2,
// and nothing is written. Also: scripts never run in a preview, and every
// mode takes over the earlier product's data folder before reading it.

#include "app/actions/ActionList.h"
#include "rtl/strings/PathText.h"
#include "support/ProgramRun.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace morvane::app::actions {
namespace {

namespace fs = std::filesystem;
using morvane::testing::RunProgram;
using morvane::testing::TProgramResult;
using morvane::testing::TScopedEnv;
using morvane::testing::TTempFolder;
using rtl::strings::TLineBreak;

// Ends the refusals of the command line itself. A profile that cannot be run is refused with ";
// nothing was run" at the end instead, and the window's refusal carries its own pointer to /help.
constexpr const char* kUsageHint = "(morvane /help shows the usage)\n";

/// A folder with one LF file and a profile that makes every break CR LF, so
/// that any run that goes ahead changes the file.
class CommandLineMessages : public ::testing::Test {
protected:
    // The members are initialised before this body runs, so the temporary folder exists and
    // MORVANE_DATA_DIR is already set when the file and the profile are written.
    CommandLineMessages() {
        TTempFolder::WriteFile(File(), "alpha\n");
        // The reference form of dynamic_cast throws std::bad_cast if the new action's left frame
        // holds another type of data, so a wrong pairing of operation and data type ends the test
        // instead of writing into the wrong record.
        FProfile = SaveProfile("crlf.LxProfile", [](TOpActionList& AList) {
            dynamic_cast<TLineBreakData&>(
                *AList.AddAction(TOperationType::otChangeLineBreaks).FFrameLeft)
                .LineBreak = TLineBreak::lbr1310;
        });
    }

    // Builds the action list in memory, lets AFill add to it and saves it directly in the
    // temporary folder. That is outside Tree(), so a run over the tree never meets the profile as
    // an input file. The path comes back as a string, ready to be a command-line argument. A
    // failed save is reported here, but the path is still returned, so the failures that follow in
    // the same test are consequences of it.
    std::string SaveProfile(std::string_view AName,
                            const std::function<void(TOpActionList&)>& AFill) const {
        TOpActionList list;
        AFill(list);
        const fs::path path = FFolder / AName;
        EXPECT_TRUE(list.FSerList.Save(path));
        return path.string();
    }

    fs::path Tree() const { return FFolder / "tree"; }
    fs::path File() const { return Tree() / "a.txt"; }

    // AInput is what the program gets on standard input; it matters for the /stdin runs and stays
    // empty for the others. The data folder is not an argument: it comes from the MORVANE_DATA_DIR
    // in force at the time of the call, which is how EarlierDataFolder runs the same program
    // against two folders.
    TProgramResult Morvane(const std::vector<std::string>& AArguments,
                           std::string_view AInput = {}) const {
        return RunProgram(MORVANE_EXECUTABLE, AArguments, AInput);
    }

    /// The command line was refused with exactly AMessage on standard error
    /// and nothing was written.
    void ExpectRefused(const std::vector<std::string>& AArguments, const std::string& AMessage) {
        // The joined arguments serve only the trace, so that a failure in one row of a table shows
        // which command line caused it.
        std::string line;
        for (const std::string& argument : AArguments)
            line += argument + " ";
        SCOPED_TRACE(line);
        const TProgramResult result = Morvane(AArguments);
        EXPECT_EQ(result.ExitCode, 2);
        EXPECT_EQ(result.Output, "");
        // The whole stream is compared, not searched, so an additional warning or a second message
        // fails the test as well.
        EXPECT_EQ(result.Errors, AMessage);
        // The usual profile would have made this "alpha\r\n", so unchanged bytes show that no
        // action reached the file. The missing Backups folder shows that the run did not get as
        // far as a backup either.
        EXPECT_EQ(TTempFolder::Read(File()), "alpha\n");
        EXPECT_FALSE(fs::exists(FData / "Backups"));
    }

    // The order of these members matters: FData is built from FFolder, and FDataDir from FData.
    // Destruction goes the other way, so the environment variable is reset before the temporary
    // folder goes away.
    TTempFolder FFolder;
    fs::path FData = FFolder / "data";
    TScopedEnv FDataDir{"MORVANE_DATA_DIR", FData.c_str()};
    // Path of the CR LF profile, filled in by the constructor body.
    std::string FProfile;
};

TEST_F(CommandLineMessages, ARefusedCommandLineSaysWhatIsWrong) {
    const std::string tree = Tree().string();
    const std::string missing = (FFolder / "nothere.LxProfile").string();
    const std::string missingList = (FFolder / "paths.txt").string();
    // Message is the expected text without the usage hint, which the loop below adds where it
    // belongs.
    const struct {
        std::vector<std::string> Arguments;
        std::string Message;
    } cases[] = {
        // A missing profile file, also when a path follows.
        {{"/profilefilename", missing, tree},
         "morvane: the profile file does not exist: " + missing + "\n"},
        {{"/profilefilename", tree, tree}, "morvane: the profile file is no file: " + tree + "\n"},
        {{"/textfile", missingList, "/excludesubfolders"},
         "morvane: the list file does not exist: " + missingList + "\n"},
        // A value left out: at the end, or an option in its place.
        {{"/profilefilename"},
         "morvane: /profilefilename needs a profile file: /profilefilename FILE\n"},
        {{"/profilefilename", "/preview", tree},
         "morvane: /profilefilename needs a profile file: /profilefilename FILE\n"},
        {{"-profile"}, "morvane: -profile needs CATEGORY|NAME\n"},
        {{"/excludesubfolders", "/restore"},
         "morvane: /restore needs the name of a backup (see /listbackups)\n"},
        {{"/profile", "ab", tree}, "morvane: /profile needs CATEGORY|NAME: ab\n"},
        // A mistyped option, before or after the path, is never a path.
        {{"/bogus"},
         "morvane: unknown option /bogus; did you mean /help? (and nothing exists "
         "at the path /bogus)\n"},
        {{"/profilefilename", FProfile, "/Preview", tree},
         "morvane: unknown option /Preview; did you mean /preview? (and nothing exists at the "
         "path /Preview)\n"},
        {{"/profilefilename", FProfile, tree, "/Preview"},
         "morvane: unknown option /Preview; did you mean /preview? (and nothing exists at the "
         "path /Preview)\n"},
        {{"/profilefilename", FProfile, tree, "--preview"},
         "morvane: unknown option --preview; did you mean -preview?\n"},
        {{"/profilefilename", FProfile, tree, "-no_backup"},
         "morvane: unknown option -no_backup; did you mean -nobackup?\n"},
        {{"/Profile", "a|b", tree},
         "morvane: unknown option /Profile; did you mean /profile? (and nothing exists at the "
         "path /Profile)\n"},
        // A path must contain "/".
        {{"/profilefilename", FProfile, "."},
         "morvane: neither an option nor a path: . (a path must contain \"/\": write ./.)\n"},
        {{"/profilefilename", FProfile, "notes.txt", tree},
         "morvane: neither an option nor a path: notes.txt (a path must contain \"/\": write "
         "./notes.txt)\n"},
        // The backup commands stand alone.
        {{"/listbackups", "/profilefilename", FProfile, tree},
         "morvane: /listbackups cannot be combined with /profilefilename; list or restore "
         "backups on a command line of their own\n"},
        {{"/profilefilename", FProfile, tree, "/restore", "20261214T211530"},
         "morvane: /restore cannot be combined with /profilefilename; list or restore backups "
         "on a command line of their own\n"},
        {{"/restore", "20261214T211530", "/stdin"},
         "morvane: /restore cannot be combined with /stdin; list or restore backups on a "
         "command line of their own\n"},
        {{"/listbackups", "/restore", "20261214T211530"},
         "morvane: /restore cannot be combined with /listbackups; list or restore backups on a "
         "command line of their own\n"},
        // Paths alone are for the window, which has no display here.
        {{tree},
         "morvane: no display for the window (DISPLAY and WAYLAND_DISPLAY are not set); "
         "morvane /help shows the command line\n"},
    };
    // All rows share one fixture, which works because a refused run leaves the tree and the data
    // folder as they were. If one row did write, the rows after it would fail too, so look at the
    // first failure.
    for (const auto& c : cases) {
        // A refused command line points to the usage; the window's own
        // refusal points to /help in its one line.
        const bool forTheWindow = c.Message.starts_with("morvane: no display");
        ExpectRefused(c.Arguments, forTheWindow ? c.Message : c.Message + kUsageHint);
    }
}

/// Changes the working folder for the lifetime of the object.
class TScopedWorkingFolder {
public:
    // FOld takes the current folder before the body changes it. If the change throws, the
    // destructor does not run, and nothing needs undoing because the working folder is still the
    // old one.
    explicit TScopedWorkingFolder(const fs::path& AFolder) : FOld(fs::current_path()) {
        fs::current_path(AFolder);
    }
    // A guard local to a test body ends before the fixture's members do, so the process has left
    // the temporary folder by the time that folder is removed.
    ~TScopedWorkingFolder() { fs::current_path(FOld); }
    // A copy would set the old folder a second time, at the end of its own lifetime, and could
    // undo a change made in between.
    TScopedWorkingFolder(const TScopedWorkingFolder&) = delete;
    TScopedWorkingFolder& operator=(const TScopedWorkingFolder&) = delete;

private:
    fs::path FOld;
};

TEST_F(CommandLineMessages, ALeadingDashBelongsToThePath) {
    // Two folders whose names differ only in the dash. If the program dropped the dash from "-x/",
    // it would convert x/p.txt, and the last check would see it.
    TTempFolder::WriteFile(FFolder / "-x" / "d.txt", "dash\n");
    TTempFolder::WriteFile(FFolder / "x" / "p.txt", "plain\n");
    const TScopedWorkingFolder inFolder(FFolder.Path());
    // The slash is what makes "-x/" a path rather than an unknown option. It is relative, so the
    // working folder has to be the temporary one for the program to find it.
    const TProgramResult result = Morvane({"/profilefilename", FProfile, "-x/", "/nobackup"});
    EXPECT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_EQ(TTempFolder::Read(FFolder / "-x" / "d.txt"), "dash\r\n");
    EXPECT_EQ(TTempFolder::Read(FFolder / "x" / "p.txt"), "plain\n");
}

TEST_F(CommandLineMessages, AProfileThatCannotBeRunSaysWhy) {
    const std::string notAProfile =
        FFolder.Write("passwd", "root:x:0:0:root:/root:/bin/sh\n").string();
    const std::string noVersion =
        FFolder.Write("noversion.LxProfile", "<Profile><Actions/></Profile>").string();
    const std::string old =
        FFolder
            .Write("old.LxProfile",
                   "<Profile><Info><Version>2</Version></Info><Actions/></Profile>")
            .string();
    // The same unknown action appears here under version 4 and in the next profile under version
    // 3. The version decides the wording: a higher one is blamed on a newer program, the current
    // one on the action alone.
    const std::string newer =
        FFolder
            .Write("newer.LxProfile",
                   "<Profile><Info><Version>4</Version></Info><Actions><Item><OpType>"
                   "otTeleport</OpType></Item></Actions></Profile>")
            .string();
    const std::string unknown =
        FFolder
            .Write("unknown.LxProfile",
                   "<Profile><Info><Version>3</Version></Info><Actions><Item><OpType>"
                   "otTeleport</OpType></Item></Actions></Profile>")
            .string();
    // All the opening tags come before all the closing ones, so each item lies inside the one
    // before it. That makes 201 levels, one more than the 200 the message gives as the limit.
    std::string nested;
    for (int i = 0; i < 201; ++i)
        nested += "<Item><OpType>otTextRemove</OpType>";
    for (int i = 0; i < 201; ++i)
        nested += "</Item>";
    const std::string deep =
        FFolder
            .Write("deep.LxProfile", "<Profile><Info><Version>3</Version></Info><Actions>" +
                                         nested + "</Actions></Profile>")
            .string();
    const fs::path large = FFolder / "large.LxProfile";
    TTempFolder::WriteFile(large, "<Profile>");
    // 64 MiB is 67,108,864 bytes, and this file is one byte longer, the smallest size over the
    // limit. Its content is no complete XML either, so the expected message also shows that the
    // size is judged before the content.
    fs::resize_file(large, (64u << 20) + 1); // sparse: no disk space needed
    const std::string empty = FFolder.Write("empty.LxProfile", "").string();

    const auto quoted = [](const std::string& APath) { return "\"" + APath + "\""; };
    // Message leaves out the "morvane: " in front and the "; nothing was run" behind, which are
    // the same for every row.
    const struct {
        std::string Profile;
        std::string Message;
    } cases[] = {
        {notAProfile, quoted(notAProfile) + " is no profile file (no profile of this program: "
                                            "not its XML, or no version in it)"},
        {noVersion, quoted(noVersion) + " is no profile file (no profile of this program: not "
                                        "its XML, or no version in it)"},
        {large.string(),
         "the profile " + quoted(large.string()) + " is larger than this program reads (64 MiB)"},
        {deep, "the profile " + quoted(deep) +
                   " nests its actions deeper than this program reads (200 levels)"},
        {old, "the profile " + quoted(old) +
                  " has the old version 2, which this program does not read (it reads version 3)"},
        {newer, "the profile " + quoted(newer) +
                    " was made by a newer version of the program (profile version 4; this one "
                    "reads version 3) and has actions this one does not know"},
        {unknown, "the profile " + quoted(unknown) +
                      " has actions this version of the program does not know"},
        {empty,
         "cannot read the profile file " + quoted(empty) + " (it is empty or cannot be opened)"},
    };
    for (const auto& c : cases) {
        const std::string message = "morvane: " + c.Message + "; nothing was run\n";
        ExpectRefused({"/profilefilename", c.Profile, Tree().string()}, message);
        // Standard input: the same words, and nothing on standard output.
        const TProgramResult piped = Morvane({"/profilefilename", c.Profile, "/stdin"}, "text\n");
        // The piped text must not come through unprocessed: a script that reads standard output
        // gets nothing and has to look at the exit code.
        EXPECT_EQ(piped.ExitCode, 2);
        EXPECT_EQ(piped.Output, "");
        EXPECT_EQ(piped.Errors, message);
    }
    // A profile of the profile folder that does not exist is named with its path.
    ExpectRefused({"/profile", "Allgemein|Missing", Tree().string()},
                  "morvane: the profile file " +
                      quoted((FData / "Profiles" / "Allgemein" / "Missing.LxProfile").string()) +
                      " does not exist; nothing was run\n");
}

TEST_F(CommandLineMessages, APreviewRunsNoScripts) {
    // The script appends, so every run of it adds another "ran" to the file. It also writes to a
    // relative name, so the last check of this test holds only if the script is started with the
    // temporary folder as its working folder.
    const fs::path script = FFolder.Write("make.sh", "#!/bin/sh\nprintf ran >> ran.txt\n");
    // This replaces the file's mode with 0700; without the execute permission the script could not
    // be started directly.
    fs::permissions(script, fs::perms::owner_all);
    const std::string profile = SaveProfile("script.LxProfile", [&](TOpActionList& AList) {
        auto& content = dynamic_cast<TFileContentData&>(
            *AList.AddAction(TOperationType::otSaveToVariableFileContent).FFrameLeft);
        // The action reads the very file the script writes. In the previews that file does not
        // exist yet, and the run is still expected to end with exit code 0 and nothing but the
        // warning.
        content.FilePath = rtl::strings::PathToText(FFolder / "ran.txt");
        content.ExecuteScript = true;
        content.ScriptPath = rtl::strings::PathToText(script);
    });
    const std::string warning = "morvane: warning: the script \"" + script.string() +
                                "\" was not run: /preview runs no scripts; its file was read "
                                "as it is\n";

    // Here /preview comes after /allowscripts, in the piped run below before it: the preview must
    // win in either order. The exit code is 0 because the action only fills a variable, so no file
    // would change.
    const TProgramResult preview =
        Morvane({"/profilefilename", profile, File().string(), "/allowscripts", "/preview"});
    EXPECT_EQ(preview.ExitCode, 0) << preview.Errors;
    EXPECT_EQ(preview.Errors, warning);
    EXPECT_FALSE(fs::exists(FFolder / "ran.txt"));

    const TProgramResult piped =
        Morvane({"/profilefilename", profile, "/stdin", "/preview", "/allowscripts"}, "text\n");
    EXPECT_EQ(piped.ExitCode, 0) << piped.Errors;
    EXPECT_EQ(piped.Errors, warning);
    EXPECT_FALSE(fs::exists(FFolder / "ran.txt"));

    // The same line without /preview runs it.
    const TProgramResult run =
        Morvane({"/profilefilename", profile, File().string(), "/allowscripts"});
    EXPECT_EQ(run.ExitCode, 0) << run.Errors;
    // Exactly one "ran" proves two things: this run started the script once, and neither preview
    // had started it before.
    EXPECT_EQ(TTempFolder::Read(FFolder / "ran.txt"), "ran");
}

/// The data folder lies in a "Morvane" folder that does not exist yet, while
/// the earlier product's "Lexmoor" beside it holds a backup of the tree.
class EarlierDataFolder : public CommandLineMessages {
protected:
    // FTakenOver is already initialised when this body runs, so the variable names Data(). The
    // inner scope points it at the earlier folder for one run, which turns a.txt into "alpha\r\n"
    // and backs up "alpha\n"; when the scope closes, Data() is in force again for the tests.
    EarlierDataFolder() {
        {
            const TScopedEnv earlier("MORVANE_DATA_DIR", EarlierData().c_str());
            const TProgramResult made = Morvane({"/profilefilename", FProfile, Tree().string()});
            EXPECT_EQ(made.ExitCode, 0) << made.Errors;
        }
        // One run was made, so one archive is expected here. Its name without the extension is the
        // name that /restore takes and /listbackups prints.
        for (const auto& entry : fs::directory_iterator(EarlierData() / "Backups"))
            FBackup = entry.path().stem().string();
        // This text is neither the original nor the converted one, so "alpha\n" can come back only
        // from the backup.
        TTempFolder::WriteFile(File(), "edited\n");
    }
    fs::path EarlierData() const { return FFolder / "apps" / "Lexmoor" / "1.0.0"; }
    // Nothing in the fixture creates this folder. It differs from EarlierData() only in the
    // product's folder name, and the program is told this path alone, so it has to find the
    // earlier folder from it.
    fs::path Data() const { return FFolder / "apps" / "Morvane" / "1.0.0"; }

    std::string FBackup;
    TScopedEnv FTakenOver{"MORVANE_DATA_DIR", Data().c_str()};
};

TEST_F(EarlierDataFolder, ListingTheBackupsTakesItOverFirst) {
    // With an empty name the checks below would look for a line starting with two blanks and a
    // file called ".zip", and their failures would hide that the setup made no backup.
    ASSERT_FALSE(FBackup.empty());
    const TProgramResult listed = Morvane({"/listbackups"});
    EXPECT_EQ(listed.ExitCode, 0) << listed.Errors;
    EXPECT_TRUE(listed.Output.starts_with(FBackup + "  ")) << listed.Output;
    EXPECT_TRUE(fs::exists(Data() / "Backups" / (FBackup + ".zip")));
    // The earlier product's whole folder must be gone, not just its version folder: the data is
    // moved, not copied.
    EXPECT_FALSE(fs::exists(FFolder / "apps" / "Lexmoor"));
}

TEST_F(EarlierDataFolder, RestoringTakesItOverFirst) {
    // The backup's name is known only from the earlier folder, so the restore can succeed only if
    // the takeover comes before the search for the archive.
    const TProgramResult restored = Morvane({"/restore", FBackup});
    EXPECT_EQ(restored.ExitCode, 0) << restored.Errors;
    EXPECT_EQ(TTempFolder::Read(File()), "alpha\n");
    EXPECT_FALSE(fs::exists(FFolder / "apps" / "Lexmoor"));
}

TEST_F(EarlierDataFolder, StandardInputTakesItOverFirst) {
    const TProgramResult piped = Morvane({"/profilefilename", FProfile, "/stdin"}, "a\n");
    EXPECT_EQ(piped.ExitCode, 0) << piped.Errors;
    // The result stands alone on standard output, with no summary or notice about the takeover
    // mixed in, so the output can be piped on.
    EXPECT_EQ(piped.Output, "a\r\n");
    EXPECT_TRUE(fs::is_directory(Data() / "Backups"));
    EXPECT_FALSE(fs::exists(FFolder / "apps" / "Lexmoor"));
}

} // namespace
} // namespace morvane::app::actions
