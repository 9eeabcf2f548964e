// moc reads this file for its test class only; it cannot read C++20 headers.
#ifndef Q_MOC_RUN
#include "support/ScopedEnv.h"
#include "ui/OutputFixture.h"
#include "ui/UiTests.h"
#include "ui/output/RestoreFilesModel.h"
#endif

#include <QAbstractItemModelTester>
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

namespace morvane::ui::output {

namespace fs = std::filesystem;
namespace forms = app::forms;
using testing::TModalAnswerer;
using testing::TTempFolder;
using testing::TWindowedProgram;

namespace {

/// Writes the files over themselves with a backup, through the output
/// dialog, and closes it.
void WriteWithBackup(TWindowedProgram& AProgram, const TTempFolder& AFolder,
                     const testing::TFileSet& AFiles) {
    // This merely books the files; they are read while the event loop runs, hence the wait that
    // follows.
    testing::StartWithFiles(AProgram, AFolder, AFiles);
    AProgram.Main().show();
    // Settled means that the source list holds AFiles.size() entries and the scheduler has counted
    // more than five idle rounds. Saving earlier could miss files that are still being read.
    QTRY_VERIFY_WITH_TIMEOUT(testing::IsSettled(AProgram, AFiles.size()), 20000);
    AProgram.Main().findChild<QAction*>("cmdSave")->trigger(); // the header's command
    TFormOutput& output = testing::OutputWindows(AProgram).Output();
    QTRY_VERIFY(output.isVisible());
    output.findChild<QPushButton*>("btnOutputStart")->click();
    QTRY_COMPARE_WITH_TIMEOUT(output.Form().State(), forms::TOutputFormState::ofsFinished, 20000);
    output.findChild<QPushButton*>("btnOutputClose")->click();
    // One run makes one archive for all its files, and the restore test relies on finding a single
    // row.
    QCOMPARE(testing::BackupArchives().size(), std::size_t(1));
}

} // namespace

// Takes the restore window through its two jobs in a running program: bringing files back from a
// backup archive and deleting an archive. The first test makes its archive by really writing files
// through the output dialog, damages the files on disk and then restores one of two. The second
// puts two archives straight into the backup folder and removes one from the menu. Both work on
// the real widgets, found by object name, and compare what these show with the form's data and the
// files on disk.
class FormRestoreTest : public QObject {
    Q_OBJECT
private slots:
    void aDeletedFileIsRestoredFromTheArchiveChosenInTheWindow() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        // Both files end in a blank that the profile trims. The archive therefore holds "b \r\n"
        // while the written file has "b\r\n", and the final comparison can tell the two apart.
        WriteWithBackup(program, folder, {{"a.txt", "a \r\n"}, {"sub/b.txt", "b \r\n"}});
        const fs::path source = testing::FilesFolder(folder);
        // The folder goes too, so the restore has to create "sub" again before it can write b.txt.
        fs::remove_all(source / "sub");
        // A third content, neither the archived nor the trimmed one: if a.txt were restored in
        // spite of its cleared check box, the last comparison would show it.
        TTempFolder::WriteFile(source / "a.txt", "changed later");

        program.Main().findChild<QAction*>("cmdRestore")->trigger();
        TFormRestore& restore = testing::OutputWindows(program).Restore();
        QTRY_VERIFY(restore.isVisible());
        // The preview rests while the restore window is open and is active again after closing,
        // which the last line checks.
        QCOMPARE(program.Data.Preview->PreviewState(),
                 app::preview::TPreviewStateType::pstInactive);
        auto* backups = restore.findChild<QListWidget*>("lbBackups");
        QCOMPARE(backups->count(), 1);
        // The archive is selected without a click, so its files are already in the tree.
        QCOMPARE(backups->currentRow(), 0);
        auto* files = restore.findChild<QTreeView*>("lvRestoreFiles");
        // The tester stays attached to the end of the test, so the model's signals are also
        // checked while boxes are cleared and states change.
        QAbstractItemModelTester tester(files->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(files->model()->rowCount(), 2);
        const QModelIndex first = files->model()->index(0, TRestoreFilesModel::colFolder);
        QCOMPARE(first.data().toString(), QString::fromStdString(source.string()));
        QCOMPARE(files->model()->index(0, TRestoreFilesModel::colName).data().toString(),
                 QString("a.txt"));
        QCOMPARE(files->model()->index(1, TRestoreFilesModel::colName).data().toString(),
                 QString("b.txt"));

        // a stays as it is now: its check box is cleared with the space key.
        files->setFocus();
        // The key goes to the current index, so the cell with the check box must be made current
        // first.
        files->setCurrentIndex(first);
        QTest::keyClick(files, Qt::Key_Space);
        QCOMPARE(first.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        // The view's answer is not enough: the restore works from the form's data, so the cleared
        // box must have arrived there.
        QVERIFY(!restore.Form().File(0).Checked);

        QString resultText;
        // It has to exist before the click on start, because the result box waits for an answer.
        // The text is copied before accept() closes the box.
        TModalAnswerer answerer([&](QWidget* ADialog) {
            if (auto* box = qobject_cast<QMessageBox*>(ADialog)) {
                resultText = box->text();
                box->accept();
            }
        });
        // Closing after the restore has the restored files read and checked again.
        const std::int64_t plannedBefore = program.Data.States.FCheckFileParameters.GetPlanned();
        auto* start = restore.findChild<QPushButton*>("btnRestoreStart");
        QCOMPARE(start->text(), QString("Wiederherstellung starten"));
        start->click();
        QTRY_COMPARE(resultText, QString("Wiederherstellung erfolgreich"));
        QCOMPARE(TTempFolder::Read(source / "sub" / "b.txt"), std::string("b \r\n"));
        QCOMPARE(TTempFolder::Read(source / "a.txt"), std::string("changed later"));
        QCOMPARE(files->model()->index(1, TRestoreFilesModel::colState).data().toString(),
                 QString("Wiederhergestellt"));
        // The file left out keeps the state it had before the run, while row 1 has moved on.
        QCOMPARE(files->model()->index(0, TRestoreFilesModel::colState).data().toString(),
                 QString("Bereit zur Wiederherstellung"));
        QCOMPARE(start->text(), QString("Wiederherstellung starten"));

        restore.findChild<QPushButton*>("btnRestoreClose")->click();
        QVERIFY(!restore.isVisible());
        QVERIFY(program.Data.States.FCheckFileParameters.GetPlanned() > plannedBefore);
        QCOMPARE(program.Data.Preview->PreviewState(), app::preview::TPreviewStateType::pstActive);
    }

    void theEditMenuDeletesTheSelectedArchiveToTheTrash() {
        TTempFolder folder;
        // The desktop trash lies in $XDG_DATA_HOME/Trash, so this moves it into the test's folder,
        // where the check at the end looks for the deleted archive.
        testing::TScopedEnv trash("XDG_DATA_HOME", (folder / "share").c_str());
        TWindowedProgram program(folder);
        const fs::path backups = app::settings::BackupsFolderPath();
        // Four signature bytes and 18 zeros make the 22-byte end record of a ZIP, which alone is a
        // valid archive without entries. The zeros are appended as a std::string because a literal
        // would be cut at its first zero.
        for (const char* name : {"20240101T100000.zip", "20240102T100000.zip"})
            TTempFolder::WriteFile(backups / name, "PK\x05\x06" + std::string(18, '\0'));
        program.Main().show();
        testing::OutputWindows(program).RestoreChosen();
        TFormRestore& restore = testing::OutputWindows(program).Restore();
        QTRY_VERIFY(restore.isVisible());
        auto* list = restore.findChild<QListWidget*>("lbBackups");
        QCOMPARE(list->count(), 2);
        QCOMPARE(restore.findChild<QMenu*>("menuRestoreEdit")->title(), QString("&Bearbeiten"));
        auto* remove = restore.findChild<QAction*>("cmdDeleteBackup");
        QVERIFY(remove->isEnabled());
        QVERIFY(!restore.findChild<QPushButton*>("btnRestoreStart")->isEnabled()); // no files
        // No row is chosen beforehand: the command acts on the preselected archive, here the one
        // of 2 January, and the older one must survive.
        remove->trigger();
        QCOMPARE(list->count(), 1);
        QVERIFY2(!fs::exists(backups / "20240102T100000.zip"), "the newest, selected first");
        QVERIFY(fs::exists(folder / "share" / "Trash" / "files" / "20240102T100000.zip"));
        QVERIFY(fs::exists(backups / "20240101T100000.zip"));
        restore.reject();
    }
};

MORVANE_UI_TEST(FormRestoreTest);

} // namespace morvane::ui::output

#include "FormRestore_test.moc"
