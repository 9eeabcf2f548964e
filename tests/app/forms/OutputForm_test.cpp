/*
 * Checks the output dialog at two levels: functions that turn a choice of way and boxes into an
 * output type, a backup type, enabled controls and texts, and the dialog object over two real
 * files in a temporary folder. The fixture fills the source list first; a test then drives Open,
 * SetChoice, Start and Close and looks at the manager's list, the planned write job and the
 * recorded message numbers. Start only plans the run, which goes on when the loop is advanced.
 * Progress and the finish reach the dialog through the messenger, so a test can send them itself.
 */
#include "app/forms/OutputForm.h"

#include "app/forms/MainForm.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/Unicode.h"
#include "support/DataModuleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace morvane::app::forms {
namespace {

namespace fs = std::filesystem;
using testing::TTempFolder;
using enum TOutputWay;
using enum TOutputFormState;

// A box counts only for its own way. With {owNewFile, true, false, true} the last flag belongs to
// the folder way, so the result is plain outNewFile, and the ticked backup box still gives
// bakNoBackup.
TEST(OutputChoice, EachWayAndItsBoxGiveTheirModeAndBackupsOnlyWhenOverwriting) {
    const struct {
        // Filled by position: way, backup box, overwrite box of the file way, overwrite box of the
        // folder way, folder. The three flags share a type, so reordering the fields would still
        // compile and quietly change what the rows test.
        TOutputChoice Choice;
        TOutputType Type;
        TBackupType Backup;
    } cases[] = {
        {{owOverwrite, true, false, false, u""},
         TOutputType::outOverwrite,
         TBackupType::bakBackupToZip},
        {{owOverwrite, false, true, true, u""},
         TOutputType::outOverwrite,
         TBackupType::bakNoBackup},
        {{owNewFile, true, false, true, u""}, TOutputType::outNewFile, TBackupType::bakNoBackup},
        {{owNewFile, true, true, false, u""},
         TOutputType::outNewFileAllowOverwrite,
         TBackupType::bakNoBackup},
        {{owNewFolder, true, true, false, u"/x"},
         TOutputType::outNewFolder,
         TBackupType::bakNoBackup},
        {{owNewFolder, true, false, true, u"/x"},
         TOutputType::outNewFolderAllowOverwrite,
         TBackupType::bakNoBackup},
    };
    // Both mappings are checked on the same choice, since the output type and the backup type
    // reach the manager as separate values.
    for (const auto& c : cases) {
        EXPECT_EQ(OutputTypeOf(c.Choice), c.Type) << rtl::EnumToName(c.Type);
        EXPECT_EQ(BackupTypeOf(c.Choice), c.Backup) << rtl::EnumToName(c.Type);
    }
}

// Goes through the enumerators instead of a written list, so a mode added later fails here until
// ChoiceOf and OutputTypeOf agree on it.
TEST(OutputChoice, EveryModeIsShownAsItsWayAndGivenBack) {
    for (const TOutputType type : rtl::EnumMembers<TOutputType>()) {
        // The folder is passed for modes without one too and must come back unchanged; otherwise
        // switching the way in the dialog would lose what the user had entered.
        const TOutputChoice choice = ChoiceOf(type, TBackupType::bakNoBackup, u"/out");
        EXPECT_EQ(OutputTypeOf(choice), type) << rtl::EnumToName(type);
        EXPECT_EQ(choice.Folder, u"/out");
    }
    // For overwriting, the box has to mirror the backup type both ways, because here it is a real
    // setting of the run.
    EXPECT_TRUE(ChoiceOf(TOutputType::outOverwrite, TBackupType::bakBackupToZip, u"").BackupToZip);
    EXPECT_FALSE(ChoiceOf(TOutputType::outOverwrite, TBackupType::bakNoBackup, u"").BackupToZip);
    // A folder mode without backups leaves the box ticked for a switch to overwriting.
    EXPECT_TRUE(ChoiceOf(TOutputType::outNewFolderAllowOverwrite, TBackupType::bakNoBackup, u"")
                    .BackupToZip);
}

// The boxes follow the way and exist only in the settings state. Existence of the folder matters
// for the folder way alone: the first row starts with FolderExists false, while "folder missing"
// differs from "folder there" in just that value and loses Start. The close button keeps the
// cancel caption until the run has finished.
TEST(OutputEnabling, StartNeedsFilesAndAnExistingFolderAndOnlyTheSettingsStateEdits) {
    const TOutputChoice overwrite{owOverwrite, true, false, false, u""};
    const TOutputChoice newFile{owNewFile, true, false, false, u""};
    const TOutputChoice folder{owNewFolder, true, false, false, u"/out"};
    const struct {
        const char* Name;
        TOutputFormState State;
        TOutputChoice Choice;
        bool HasFiles;
        bool FolderExists;
        TOutputEnabling Expected;
    } cases[] = {
        {"overwrite",
         ofsSettings,
         overwrite,
         true,
         false,
         {true, true, false, false, false, true, kOutCancel}},
        {"new file",
         ofsSettings,
         newFile,
         true,
         false,
         {true, false, true, false, false, true, kOutCancel}},
        {"folder there",
         ofsSettings,
         folder,
         true,
         true,
         {true, false, false, true, true, true, kOutCancel}},
        {"folder missing",
         ofsSettings,
         folder,
         true,
         false,
         {true, false, false, true, true, false, kOutCancel}},
        {"no files",
         ofsSettings,
         overwrite,
         false,
         true,
         {true, true, false, false, false, false, kOutCancel}},
        {"running",
         ofsRunning,
         folder,
         true,
         true,
         {false, false, false, false, false, false, kOutCancel}},
        {"finished",
         ofsFinished,
         overwrite,
         true,
         true,
         {false, false, false, false, false, false, kOutClose}},
    };
    // The rows differ in single flags, so the name is what tells a reader which of them failed.
    for (const auto& c : cases)
        EXPECT_EQ(OutputEnablingOf(c.State, c.Choice, c.HasFiles, c.FolderExists), c.Expected)
            << c.Name;
}

// Success compares equal to a default box, so its news stands in the status line alone. The other
// results use one text for both the box and the status; a cancel counts as information, not as an
// error.
TEST(OutputResultTexts, SuccessIsInTheStatusTheOthersInABoxOfTheirKind) {
    const struct {
        TOutputResult Result;
        TResultBox Box;
        String Status;
    } cases[] = {
        {TOutputResult::oprSuccess, {}, u"Status: Dateien wurden geschrieben"},
        {TOutputResult::oprFailed,
         {TBoxKind::bkError, u"Ausgabe fehlgeschlagen"},
         u"Ausgabe fehlgeschlagen"},
        {TOutputResult::oprBackupFailed,
         {TBoxKind::bkError, u"Sicherung fehlgeschlagen"},
         u"Sicherung fehlgeschlagen"},
        {TOutputResult::oprCancelled,
         {TBoxKind::bkInformation, u"Vorgang abgebrochen"},
         u"Vorgang abgebrochen"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OutputResultBox(c.Result), c.Box) << rtl::EnumToName(c.Result);
        EXPECT_EQ(OutputStatusText(ofsFinished, c.Result), c.Status) << rtl::EnumToName(c.Result);
    }
    // Without a result the status depends on the state alone: empty while the settings are edited,
    // a progress text during the run.
    EXPECT_EQ(OutputStatusText(ofsSettings, std::nullopt), u"");
    EXPECT_EQ(OutputStatusText(ofsRunning, std::nullopt), u"Status: Dateien werden geschrieben");
}

// Keeps the message numbers in order of arrival and drops their payload, so a test can compare an
// entire exchange as one list.
class TRecordedMessages final : public jobs::IReceiveMessages {
public:
    void OnMessage(const jobs::TMsgInfo& AMsg) override { Numbers.push_back(AMsg.Msg); }
    std::vector<jobs::TMsgNumber> Numbers;
};

/// The data module with the trimming profile over two files, and an output
/// manager as the windows have it.
class OutputFormTest : public ::testing::Test {
protected:
    // Sets up one file the profile changes and one it leaves: "a " loses its blank, "b" is already
    // trimmed. The recorder joins last, so notices from loading do not show up in the lists the
    // tests compare.
    void SetUp() override {
        FRun.Data.LoadSettings();
        TTempFolder::WriteFile(FTemp / "files" / "a.txt", "a \r\n");
        TTempFolder::WriteFile(FTemp / "files" / "b.txt", "b\r\n");
        TWindowStart start;
        start.Profile = testing::SourceDataFolder() / "Languages" / "lngEn" / "Profiles" /
                        "Trim trailing blanks.LxProfile";
        start.Paths = {rtl::strings::FromUtf8((FTemp / "files").string())};
        actions::TProfileEnvironment environment;
        environment.Folders = actions::ProfileFoldersOf(FRun.Data.Options);
        environment.Filter = &FRun.Data.Filter;
        environment.Messenger = &FRun.Data.Messenger;
        environment.Planner = &FRun.Data.SourceList().Planner();
        // Opens the profile and requests the paths through the planner. The source list fills
        // later, when the scheduler runs the jobs, which is why the timer and RunUntilIdle follow.
        OpenPendingStart(start, FRun.Data.ActionList, environment,
                         FRun.Data.SourceList().Planner());
        FRun.Data.Handler.StartTimer();
        ASSERT_TRUE(FRun.RunUntilIdle());
        // The tests index the output list and count on two entries, so a failed load must stop
        // here and not inside one of them.
        ASSERT_EQ(FRun.Data.Sources().SourceList().size(), 2u);
        FRun.Data.Messenger.AddReceiver(FMessages);
    }
    void TearDown() override { FRun.Data.Messenger.RemoveReceiver(FMessages); }

    // Members are built in this order, each from ones above it, and destroyed in reverse. The
    // dialog therefore goes before the manager, and the manager before the data module and the
    // folder.
    TTempFolder FTemp;
    testing::TDataModuleRun FRun{FTemp};
    output::TOutputManager FManager{
        FRun.Data.States,     FRun.Data.Handler,   FRun.Data.Loop,          FRun.Data.Messenger,
        FRun.Data.ActionList, FRun.Data.Sources(), FRun.Data.Environment(), FTemp / "Backups"};
    TRecordedMessages FMessages;
    TOutputForm FForm{FRun.Data, FManager};
};

// Opening sends its two notices in a fixed order and leaves a prepared list, so Start is available
// at once. Closing sends two others.
TEST_F(OutputFormTest, OpeningPutsThePreviewAsideAndPreparesTheListClosingBringsItBackAndLimits) {
    FForm.Open();
    EXPECT_EQ(FMessages.Numbers, (std::vector<jobs::TMsgNumber>{jobs::msgOutputOrRestoreShown,
                                                                jobs::msgOutputSettingsChanged}));
    EXPECT_EQ(FManager.List.Count(), 2u) << "2050 had the manager prepare its list";
    EXPECT_EQ(FForm.State(), ofsSettings);
    EXPECT_TRUE(FForm.Enabling().Start);
    // Dropped so that the closing notices can be compared as a complete list.
    FMessages.Numbers.clear();
    FForm.Close();
    EXPECT_EQ(FMessages.Numbers, (std::vector<jobs::TMsgNumber>{jobs::msgOutputOrRestoreClosed,
                                                                jobs::msgOptionsOrOutputClosed}));
    FMessages.Numbers.clear();
    // Receivers would react twice to a repeated notice, so a second Close has to send nothing.
    FForm.Close();
    EXPECT_TRUE(FMessages.Numbers.empty()) << "closed once";
}

// SetChoice reaches the manager's list at once, without Start: files/a.txt becomes out/a.txt for
// the folder way and is files/a.txt again for overwriting.
TEST_F(OutputFormTest, TheListShowsTheTargetsOfTheChosenWay) {
    FForm.Open();
    // Starts from the dialog's own choice so that the fields not under test keep the values Open
    // gave them.
    TOutputChoice choice = FForm.Choice();
    choice.Way = owNewFolder;
    choice.Folder = rtl::strings::FromUtf8((FTemp / "out").string());
    FForm.SetChoice(choice);
    EXPECT_EQ(FManager.List.OutputType, TOutputType::outNewFolder);
    EXPECT_EQ(FManager.List.GetOutputFileName(0),
              rtl::strings::FromUtf8((FTemp / "out" / "a.txt").string()));
    // Enabling looks at the disk when asked. Creating the folder flips Start although SetChoice is
    // not called again.
    EXPECT_FALSE(FForm.Enabling().Start) << "the folder does not exist yet";
    fs::create_directories(FTemp / "out");
    EXPECT_TRUE(FForm.Enabling().Start);
    // The folder stays set in the choice, which shows that overwriting ignores it.
    choice.Way = owOverwrite;
    FForm.SetChoice(choice);
    EXPECT_EQ(FManager.List.GetOutputFileName(0),
              rtl::strings::FromUtf8((FTemp / "files" / "a.txt").string()));
}

// Follows a run from Start to the next opening. The loop is not advanced, so no file is written;
// the test sends the run's notices in its place.
TEST_F(OutputFormTest, StartPlansTheRunWithTheChoiceAndTheFolderIsRememberedForNextTime) {
    // The folder way allows Start only when the folder is there, so it is created before the
    // dialog opens.
    fs::create_directories(FTemp / "out");
    FForm.Open();
    TOutputChoice choice = FForm.Choice();
    choice.Way = owNewFolder;
    choice.NewFolderOverwrite = true;
    choice.Folder = rtl::strings::FromUtf8((FTemp / "out").string());
    FForm.SetChoice(choice);
    ASSERT_TRUE(FForm.Start());
    // The write job is merely requested here, yet the dialog already counts as running and refuses
    // a second Start.
    EXPECT_TRUE(FRun.Data.States.FWriteFiles.GetNeedsUpdate());
    EXPECT_EQ(FManager.List.OutputType, TOutputType::outNewFolderAllowOverwrite);
    EXPECT_EQ(FManager.BackupType, TBackupType::bakNoBackup);
    EXPECT_EQ(FForm.State(), ofsRunning);
    EXPECT_FALSE(FForm.Start()) << "one run at a time";
    // The path is remembered at Start, not at Close, so it is kept however the run ends.
    EXPECT_EQ(FRun.Data.Settings.LastOutputPath, choice.Folder);

    // The run's notices drive the dialog.
    FRun.Data.Messenger.InformReceivers(jobs::msgOutputProgress, std::int32_t{50});
    EXPECT_EQ(FForm.Progress(), 50);
    // An optional tells "the callback was not called" from "it was called with an empty box".
    std::optional<TResultBox> box;
    FForm.OnFinished = [&](const TResultBox& ABox) { box = ABox; };
    FRun.Data.Messenger.InformReceivers(jobs::msgOutputFinished, TOutputResult::oprCancelled);
    EXPECT_EQ(FForm.State(), ofsFinished);
    EXPECT_EQ(FForm.Enabling().CloseCaption, kOutClose);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Kind, TBoxKind::bkInformation);
    FForm.Close();

    // The folder comes back when the dialog opens next time.
    FManager.List.NewOutputDirectory.clear();
    // With its directory cleared and its type reset, the manager's list cannot be the source of
    // the folder seen below. The way does follow the list, so it shows overwriting.
    FManager.List.OutputType = TOutputType::outOverwrite;
    FForm.Open();
    EXPECT_EQ(FForm.Choice().Way, owOverwrite);
    EXPECT_EQ(FForm.Choice().Folder, choice.Folder);
    EXPECT_EQ(FForm.FolderChooserStart(), choice.Folder);
}

// The run must have begun before Close; a run that is still only planned takes the other path,
// tested next.
TEST_F(OutputFormTest, ClosingWhileTheRunGoesOnCancelsIt) {
    FForm.Open();
    ASSERT_TRUE(FForm.Start());
    // Dispatched: the run is on its way.
    for (int i = 0; i < 100 && !FManager.IsRunning(); ++i)
        FRun.Loop.Advance(jobs::TActionHandler::IdleInterval);
    // The loop before this ends as soon as the run is seen, so Close meets it while it is still
    // going. A hundred ticks are the limit if it does not begin.
    ASSERT_TRUE(FManager.IsRunning());
    FForm.Close();
    // Checks the request to stop, not that the run has ended.
    EXPECT_TRUE(FManager.Cancel.load());
}

// No timer tick happens between Start and Close, so the write job is requested but not dispatched.
// Close has to take the request back, or the jobs run afterwards would write the files of a closed
// dialog.
TEST_F(OutputFormTest, ClosingBeforeTheRunBeganWithdrawsItAndTouchesNoFile) {
    FForm.Open();
    ASSERT_TRUE(FForm.Start());
    ASSERT_FALSE(FManager.IsRunning()) << "planned, not dispatched yet";
    FForm.Close();
    ASSERT_TRUE(FRun.RunUntilIdle());
    // No request may remain, or a later tick would still pick the write job.
    EXPECT_FALSE(FRun.Data.States.FWriteFiles.GetNeedsUpdate());
    // The blank before the line end is still there; a run would have removed it.
    EXPECT_EQ(TTempFolder::Read(FTemp / "files" / "a.txt"), "a \r\n");
    EXPECT_FALSE(std::filesystem::exists(FTemp / "Backups"));
    EXPECT_EQ(std::count(FMessages.Numbers.begin(), FMessages.Numbers.end(),
                         jobs::msgOutputStarted),
              0);

    // The next opening starts afresh, and its run writes.
    FForm.Open();
    // Makes sure the withdrawal leaves nothing behind that would block or cancel a later run: this
    // one goes through and trims the same file in place.
    EXPECT_EQ(FForm.State(), ofsSettings);
    ASSERT_TRUE(FForm.Start());
    ASSERT_TRUE(FRun.RunUntilIdle());
    EXPECT_EQ(TTempFolder::Read(FTemp / "files" / "a.txt"), "a\r\n");
}

// No folder has been chosen or remembered here, so the chooser falls back to the path of entry 0,
// which exists once Open has prepared the list.
TEST_F(OutputFormTest, TheFolderChooserStartsInTheFolderOfTheFirstFileWithoutAnother) {
    FForm.Open();
    EXPECT_EQ(FForm.FolderChooserStart(), FManager.List[0].SourceInfo.FileInfo.GetPath());
}

} // namespace
} // namespace morvane::app::forms
