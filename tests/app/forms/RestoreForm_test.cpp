/*
 * Checks the restore dialog against real backup archives and files in a temporary folder. Tests
 * write files, pack them into archives, change or delete them, then open the dialog and start it.
 * StartOrCancel only begins the work; the files are restored in steps on the main loop, so a test
 * can look at the dialog, cancel or close it between them. The end is reported through OnFinished,
 * and closing after a started restore requests a new check of the source files.
 */
#include "app/forms/RestoreForm.h"

#include "app/output/Backup.h"
#include "rtl/strings/DateTimeText.h"
#include "support/DataModuleFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvane::app::forms {
namespace {

namespace fs = std::filesystem;
using output::TRestoreState;
using testing::TTempFolder;

// Start and cancel share one button: while running it stays enabled with the other caption, and
// the remaining controls are off. Without an archive the last two controls are off, but the third
// value stays on.
TEST(RestoreEnabling, StartNeedsACheckedFileAndWhileRunningOnlyCancelIsLeft) {
    const struct {
        const char* Name;
        bool Running;
        bool HasBackup;
        bool HasChecked;
        TRestoreEnabling Expected;
    } cases[] = {
        {"ready", false, true, true, {true, kRestoreStart, true, true, true}},
        {"none checked", false, true, false, {false, kRestoreStart, true, true, true}},
        {"no archive", false, false, false, {false, kRestoreStart, true, false, false}},
        {"running", true, true, true, {true, kRestoreCancel, false, false, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RestoreEnablingOf(c.Running, c.HasBackup, c.HasChecked), c.Expected) << c.Name;
}

// Covers each enumerator, so a cancelled restore is pinned down as information too. The text has
// to be the restorer's own, which keeps box and restorer from drifting apart.
TEST(RestoreResultBox, OnlyAFailureIsAnErrorBox) {
    for (const TRestoreResult result : rtl::EnumMembers<TRestoreResult>()) {
        const TResultBox box = RestoreResultBox(result);
        EXPECT_EQ(box.Kind, result == TRestoreResult::rsrFailed ? TBoxKind::bkError
                                                                : TBoxKind::bkInformation);
        EXPECT_EQ(box.Text, output::TRestorer::GetRestoreResultAsString(result));
    }
}

// The full path is split into its folder and its name. Once the state is failed, the reason is
// appended to the state text, so the same info gives a different row.
TEST(RestoreRow, AFileIsShownByFolderAndNameAndAFailedOneSaysWhy) {
    output::TRestoreInfo info;
    info.FullPath = "/home/anna/texts/a.txt";
    EXPECT_EQ(RestoreRowOf(info),
              (TRestoreRow{u"/home/anna/texts", u"a.txt", u"Bereit zur Wiederherstellung"}));
    info.State = TRestoreState::rstFailed;
    info.Failure = output::TRestoreFailure::rfTargetIsLink;
    EXPECT_EQ(RestoreRowOf(info).State,
              u"Wiederherstellung fehlgeschlagen: " + info.GetFailureAsString());
}

// Stores message numbers in order of arrival, without their payload.
class TRecordedMessages final : public jobs::IReceiveMessages {
public:
    void OnMessage(const jobs::TMsgInfo& AMsg) override { Numbers.push_back(AMsg.Msg); }
    std::vector<jobs::TMsgNumber> Numbers;
};

class RestoreFormTest : public ::testing::Test {
protected:
    // The recorder is added after the settings are loaded, so it sees what the dialog sends.
    // Finished boxes are collected in a list, which lets a test prove that exactly one came.
    void SetUp() override {
        FRun.Data.LoadSettings();
        FRun.Data.Messenger.AddReceiver(FMessages);
        FForm.OnFinished = [this](const TResultBox& ABox) { Boxes.push_back(ABox); };
    }
    void TearDown() override { FRun.Data.Messenger.RemoveReceiver(FMessages); }

    // Creates the file or replaces its content. Tests call it again under the same name to change
    // a file after its backup and then tell old from new content.
    fs::path File(const std::string& AName, std::string_view AContent) {
        const fs::path path = FTemp / "files" / AName;
        TTempFolder::WriteFile(path, AContent);
        return path;
    }
    // Makes one archive whose name comes from the given time: 20240102T100000 becomes
    // 20240102T100000.zip. The text must be a valid date and time, since the parsed value is used
    // unchecked, and the files must exist by now.
    void Backup(StringView AWhen, std::initializer_list<fs::path> AFiles) {
        output::TBackup backup(FBackups, *rtl::strings::DateTimeFromText(AWhen));
        for (const fs::path& file : AFiles)
            ASSERT_TRUE(backup.Add(file));
        ASSERT_TRUE(backup.Close());
    }
    /// Runs the restore's steps until it ended.
    void RunRestore() {
        // Bounded, so a restore that does not end fails the assertion below instead of hanging the
        // test.
        for (int i = 0; i < 1000 && FForm.IsRunning(); ++i)
            FRun.Loop.RunPending();
        ASSERT_FALSE(FForm.IsRunning());
    }
    // Paths in row order, so comparing the result also checks the sorting.
    std::vector<fs::path> Listed() const {
        std::vector<fs::path> paths;
        for (std::int32_t i = 0; i < FForm.FileCount(); ++i)
            paths.push_back(FForm.File(i).FullPath);
        return paths;
    }

    // Declared in order of need: the backup folder lies inside the temporary one, and the dialog
    // is built from the data module and that folder. Destruction in reverse takes the dialog down
    // first.
    TTempFolder FTemp;
    fs::path FBackups = FTemp / "Backups";
    testing::TDataModuleRun FRun{FTemp};
    TRecordedMessages FMessages;
    TRestoreForm FForm{FRun.Data, FBackups};
    std::vector<TResultBox> Boxes;
};

// Archives are listed newest first, so index 0 is the one of 2 January. Its files were added as c,
// b and are shown as b, c. Selecting index 1 replaces the file list.
TEST_F(RestoreFormTest, TheNewestArchiveIsSelectedFirstWithItsFiles) {
    const fs::path a = File("a.txt", "a");
    const fs::path b = File("b.txt", "b");
    const fs::path c = File("c.txt", "c");
    Backup(u"20240101T100000", {a});
    Backup(u"20240102T100000", {c, b});
    FForm.Open();
    EXPECT_EQ(FMessages.Numbers, std::vector<jobs::TMsgNumber>{jobs::msgOutputOrRestoreShown});
    ASSERT_EQ(FForm.BackupCount(), 2);
    EXPECT_EQ(FForm.SelectedBackup(), 0);
    EXPECT_EQ(FForm.Restorer().BackupList[0].FullPath.filename(), "20240102T100000.zip");
    EXPECT_EQ(Listed(), (std::vector<fs::path>{b, c}));
    FForm.SelectBackup(1);
    EXPECT_EQ(Listed(), (std::vector<fs::path>{a}));
}

// The whole folder is gone, including "deep", so the restore has to create the missing folders
// before it can write the file.
TEST_F(RestoreFormTest, ADeletedFileIsRestoredWithItsFolderAndTheFilesAreCheckedAgainOnClosing) {
    const fs::path a = File("deep/a.txt", "old a");
    Backup(u"20240101T100000", {a});
    fs::remove_all(FTemp / "files");
    FForm.Open();
    ASSERT_TRUE(FForm.Enabling().Start);
    FForm.StartOrCancel();
    // Nothing has been restored yet: the steps wait for the loop, which makes the running state
    // visible here.
    EXPECT_TRUE(FForm.IsRunning());
    EXPECT_EQ(FForm.StatusText(), u"Status: Dateien werden wiederhergestellt");
    EXPECT_EQ(FForm.Enabling().StartCaption, kRestoreCancel);
    RunRestore();
    EXPECT_EQ(TTempFolder::Read(a), "old a");
    EXPECT_EQ(FForm.File(0).State, TRestoreState::rstRestored);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0], (TResultBox{TBoxKind::bkInformation, u"Wiederherstellung erfolgreich"}));
    // Finishing alone does not request the check; Close does, so it is still absent here and
    // present after closing.
    EXPECT_FALSE(FRun.Data.States.FCheckFileParameters.GetNeedsUpdate());
    FMessages.Numbers.clear();
    FForm.Close();
    EXPECT_TRUE(FRun.Data.States.FCheckFileParameters.GetNeedsUpdate());
    EXPECT_EQ(FMessages.Numbers, std::vector<jobs::TMsgNumber>{jobs::msgOutputOrRestoreClosed});
    EXPECT_EQ(FForm.BackupCount(), 0) << "the restorer is reset";
}

// The counterpart of the test above: opening and closing changes no file, so the sources need no
// new check.
TEST_F(RestoreFormTest, ClosingWithoutARestoreChecksNothingAgain) {
    Backup(u"20240101T100000", {File("a.txt", "a")});
    FForm.Open();
    FForm.Close();
    EXPECT_FALSE(FRun.Data.States.FCheckFileParameters.GetNeedsUpdate());
}

TEST_F(RestoreFormTest, UncheckedFilesAreLeftAndWithNoneCheckedNothingStarts) {
    const fs::path a = File("a.txt", "old a");
    const fs::path b = File("b.txt", "old b");
    Backup(u"20240101T100000", {a, b});
    File("a.txt", "new a");
    File("b.txt", "new b");
    FForm.Open();
    // Index 1 is b.txt, as the files are listed by path.
    FForm.SetChecked(1, false);
    FForm.StartOrCancel();
    RunRestore();
    EXPECT_EQ(TTempFolder::Read(a), "old a");
    EXPECT_EQ(TTempFolder::Read(b), "new b");
    EXPECT_EQ(FForm.File(1).State, TRestoreState::rstReady);
    FForm.SetChecked(0, false);
    EXPECT_FALSE(FForm.Enabling().Start);
    // Called although the button is disabled, to show that the method itself refuses an empty
    // selection. The one box is from the first restore.
    FForm.StartOrCancel();
    EXPECT_FALSE(FForm.IsRunning());
    EXPECT_EQ(Boxes.size(), 1u) << "nothing started";
}

// The cancel comes from inside a change notice, between two files. The file already done keeps its
// old content, and the rest stay "new".
TEST_F(RestoreFormTest, ACancelAfterTheFirstFileKeepsItRestoredAndTheOthersAsTheyAre) {
    const fs::path a = File("a.txt", "old a");
    const fs::path b = File("b.txt", "old b");
    const fs::path c = File("c.txt", "old c");
    Backup(u"20240101T100000", {a, b, c});
    for (const fs::path& path : {a, b, c})
        TTempFolder::WriteFile(path, "new");
    FForm.Open();
    // The cancel button, pressed once the first file is done.
    FForm.OnFilesChanged = [this] {
        // Both conditions matter. The same call starts a restore when none is running, so without
        // IsRunning a later notice could begin a new one.
        if (FForm.IsRunning() && FForm.File(0).State == TRestoreState::rstRestored)
            FForm.StartOrCancel();
    };
    FForm.StartOrCancel();
    RunRestore();
    EXPECT_EQ(TTempFolder::Read(a), "old a");
    EXPECT_EQ(TTempFolder::Read(b), "new");
    EXPECT_EQ(TTempFolder::Read(c), "new");
    EXPECT_EQ(FForm.Result(), TRestoreResult::rsrCancelled);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Text, u"Wiederherstellung abgebrochen");
}

// One refused file does not stop the others: b.txt is restored, a.txt fails with its reason in the
// row, and the closing box is an error even so.
TEST_F(RestoreFormTest, AFileThatIsALinkNowIsRefusedInItsRowAndTheOthersAreRestored) {
    const fs::path a = File("a.txt", "old a");
    const fs::path b = File("b.txt", "old b");
    const fs::path other = File("other.txt", "other");
    Backup(u"20240101T100000", {a, b});
    // The file has to go first, because create_symlink fails on a path that exists.
    fs::remove(a);
    fs::create_symlink(other, a);
    TTempFolder::WriteFile(b, "new b");
    FForm.Open();
    FForm.StartOrCancel();
    RunRestore();
    EXPECT_EQ(TTempFolder::Read(other), "other") << "the link was not followed";
    EXPECT_EQ(TTempFolder::Read(b), "old b");
    EXPECT_EQ(FForm.File(0).State, TRestoreState::rstFailed);
    EXPECT_NE(RestoreRowOf(FForm.File(0)).State.find(u"symbolische Verknüpfung"), String::npos);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Kind, TBoxKind::bkError);
}

// Close comes before the loop has run a single step, so even the first file stays "new".
TEST_F(RestoreFormTest, ClosingWhileRestoringStopsBeforeTheNextFile) {
    const fs::path a = File("a.txt", "old a");
    const fs::path b = File("b.txt", "old b");
    Backup(u"20240101T100000", {a, b});
    TTempFolder::WriteFile(a, "new");
    TTempFolder::WriteFile(b, "new");
    FForm.Open();
    FForm.StartOrCancel();
    FForm.Close();
    // Runs whatever the dialog may have left queued; such a step must not touch a file any more.
    FRun.Loop.RunPending();
    EXPECT_EQ(TTempFolder::Read(a), "new");
    EXPECT_EQ(TTempFolder::Read(b), "new");
    // The check is requested once a restore was started, even if it changed nothing.
    EXPECT_TRUE(FRun.Data.States.FCheckFileParameters.GetNeedsUpdate());
}

} // namespace
} // namespace morvane::app::forms
