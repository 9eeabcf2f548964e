// moc reads this file for its test class only; it cannot read C++20 headers.
#ifndef Q_MOC_RUN
#include "app/output/Restore.h"
#include "support/FileSystemGuards.h"
#include "support/ScopedEnv.h"
#include "ui/OutputFixture.h"
#include "ui/UiTests.h"
#include "ui/output/OutputListModel.h"
#endif

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QHeaderView>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <memory>

namespace morvane::ui::output {

namespace fs = std::filesystem;
namespace forms = app::forms;
using testing::TModalAnswerer;
using testing::TTempFolder;
using testing::TWindowedProgram;

namespace {

/// The program with the files, settled, and its output dialog opened by the
/// main window's save command.
TFormOutput& OpenOutput(TWindowedProgram& AProgram, const TTempFolder& AFolder,
                        const testing::TFileSet& AFiles) {
    testing::StartWithFiles(AProgram, AFolder, AFiles);
    AProgram.Main().show();
    // The QTRY macros contain a plain return, which does not compile in a function that returns a
    // reference. Wrapping them in a lambda called on the spot gives that return a void function to
    // leave.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(testing::IsSettled(AProgram, AFiles.size()), 20000); }();
    AProgram.Main().findChild<QAction*>("cmdSave")->trigger();
    TFormOutput& output = testing::OutputWindows(AProgram).Output();
    [&] { QTRY_VERIFY(output.isVisible()); }();
    return output;
}

// The run goes on while the QTRY loop handles events, so conflict dialogs are shown and answered
// inside this wait. It ends when the form reports ofsFinished, whatever the result was; callers
// check Result() themselves.
void StartAndWait(TFormOutput& AOutput) {
    auto* start = AOutput.findChild<QPushButton*>("btnOutputStart");
    QVERIFY(start->isEnabled());
    start->click();
    QTRY_COMPARE_WITH_TIMEOUT(AOutput.Form().State(), forms::TOutputFormState::ofsFinished, 20000);
}

QString StatusOfRow(TFormOutput& AOutput, int ARow) {
    TOutputListModel& model = AOutput.ListModel();
    return model.data(model.index(ARow, TOutputListModel::colStatus)).toString();
}

/// The names in the folder that begin with APrefix.
QStringList NamesStartingWith(const fs::path& AFolder, const std::string& APrefix) {
    QStringList names;
    // rfind with start position 0 can match only at the very beginning, which makes it a prefix
    // test. "a-" therefore finds a new file such as "a-1.txt" but not "a.txt".
    for (const auto& entry : fs::directory_iterator(AFolder))
        if (entry.path().filename().string().rfind(APrefix, 0) == 0)
            names << QString::fromStdString(entry.path().filename().string());
    // directory_iterator promises no order, so the names are sorted to give a stable result.
    names.sort();
    return names;
}

/// The paths the archive records.
std::vector<fs::path> FilesInArchive(const fs::path& AArchive) {
    // The restorer works on a whole folder: it lists the backups there, and the one with the same
    // path is then read. If none matches, the restore list is not filled from an archive.
    app::output::TRestorer restorer(AArchive.parent_path());
    restorer.ReadAvailableBackups();
    for (std::int32_t i = 0; i < restorer.GetBackupCount(); ++i)
        if (restorer.BackupList[static_cast<std::size_t>(i)].FullPath == AArchive) {
            restorer.ReadContainedFiles(i);
            break;
        }
    std::vector<fs::path> paths;
    for (const auto& info : restorer.RestoreList)
        paths.push_back(info.FullPath);
    return paths;
}

} // namespace

// The tests drive the output dialog by its widgets, then compare the files on disk, the list model
// and the program's state. Some make files immutable to force conflicts and are skipped where that
// is not possible.
class FormOutputTest : public QObject {
    Q_OBJECT
private slots:
    void eachWayWritesTheChangedFilesAndListsEveryResult_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("backup");
        QTest::newRow("overwrite with backup") << "rbOverwrite" << true;
        QTest::newRow("overwrite without backup") << "rbOverwrite" << false;
        QTest::newRow("new files") << "rbNewFile" << false;
        QTest::newRow("new folder") << "rbNewFolder" << false;
    }

    void eachWayWritesTheChangedFilesAndListsEveryResult() {
        QFETCH(QString, way);
        QFETCH(bool, backup);
        TTempFolder folder;
        TWindowedProgram program(folder);
        const testing::TFileSet files = testing::ThreeFiles();
        TFormOutput& output = OpenOutput(program, folder, files);
        // The preview rests while the output dialog is open. The last check of this test expects
        // it to be active again once the dialog is closed.
        QCOMPARE(program.Data.Preview->PreviewState(),
                 app::preview::TPreviewStateType::pstInactive);
        QCOMPARE(output.findChild<QTabWidget*>("pagesOutput")->currentIndex(),
                 TFormOutput::SettingsPage);

        output.findChild<QRadioButton*>(way)->click();
        auto* backupBox = output.findChild<QCheckBox*>("chkBackupToZip");
        // A backup makes sense only when originals are overwritten, so the box must be disabled
        // for the two ways that create new files.
        QCOMPARE(backupBox->isEnabled(), way == "rbOverwrite");
        // click() toggles, so it is used only when the box differs from the wanted state. On a
        // disabled box it does nothing, which suits the rows that write new files.
        if (backupBox->isChecked() != backup)
            backupBox->click();
        const fs::path out = folder / "out";
        if (way == "rbNewFolder") {
            auto* start = output.findChild<QPushButton*>("btnOutputStart");
            output.findChild<QLineEdit*>("edtOutputFolder")
                ->setText(QString::fromStdString(out.string()));
            QVERIFY(!start->isEnabled()); // the folder does not exist yet
            fs::create_directories(out);
            // The line edit reports a change only if its text differs. The added slash names the
            // same folder but forces a new check, now that the folder exists and the start button
            // can be enabled.
            output.findChild<QLineEdit*>("edtOutputFolder")
                ->setText(QString::fromStdString(out.string()) + "/");
        }
        StartAndWait(output);

        const fs::path source = testing::FilesFolder(folder);
        const std::string trimmedA = "one\r\ntwo\r\n";
        const std::string trimmedB = "three\r\n";
        if (way == "rbOverwrite") {
            QCOMPARE(TTempFolder::Read(source / "a.txt"), trimmedA);
            QCOMPARE(TTempFolder::Read(source / "b.txt"), trimmedB);
            // One archive is expected with backup and none without. It holds a.txt and b.txt but
            // not c.txt, since a file without changes is not overwritten.
            const auto archives = testing::BackupArchives();
            QCOMPARE(archives.size(), std::size_t(backup ? 1 : 0));
            if (backup)
                QCOMPARE(FilesInArchive(archives[0]),
                         (std::vector<fs::path>{source / "a.txt", source / "b.txt"}));
        } else {
            // Both ways of writing new files must leave the originals byte for byte as they were
            // and make no backup.
            QCOMPARE(TTempFolder::Read(source / "a.txt"), files.at("a.txt"));
            QCOMPARE(TTempFolder::Read(source / "b.txt"), files.at("b.txt"));
            QVERIFY(testing::BackupArchives().empty());
        }
        if (way == "rbNewFile") {
            const QStringList newA = NamesStartingWith(source, "a-");
            QCOMPARE(newA.size(), 1);
            QVERIFY(newA[0].endsWith(".txt"));
            QCOMPARE(TTempFolder::Read(source / newA[0].toStdString()), trimmedA);
            // c.txt has no trailing blanks to remove, so no new file may be made for it.
            QVERIFY(NamesStartingWith(source, "c-").isEmpty());
        }
        if (way == "rbNewFolder") {
            QCOMPARE(TTempFolder::Read(out / "a.txt"), trimmedA);
            QCOMPARE(TTempFolder::Read(out / "b.txt"), trimmedB);
            QVERIFY(!fs::exists(out / "c.txt"));
            // The chosen folder is remembered in the settings for a later output.
            QCOMPARE(program.Data.Settings.LastOutputPath.empty(), false);
        }
        QCOMPARE(TTempFolder::Read(source / "c.txt"), files.at("c.txt"));

        // Starting the output switches the dialog from the settings page to the result page.
        QCOMPARE(output.findChild<QTabWidget*>("pagesOutput")->currentIndex(),
                 TFormOutput::OutputPage);
        QCOMPARE(output.findChild<QLabel*>("lblOutputStatus")->text(),
                 QString("Status: Dateien wurden geschrieben"));
        QVERIFY(output.findChild<QLabel*>("lblSuccessMark")->isVisible());
        // The list has a row for each of the three files, including the unchanged one, whose row
        // says that nothing was found to change.
        QCOMPARE(output.ListModel().rowCount(), 3);
        QCOMPARE(StatusOfRow(output, 0), QString("Ausgabe erfolgreich"));
        QCOMPARE(StatusOfRow(output, 2), QString("Keine Änderungen festgestellt"));
        auto* close = output.findChild<QPushButton*>("btnOutputClose");
        QCOMPARE(close->text(), QString("Schließen"));
        QVERIFY(!output.findChild<QPushButton*>("btnOutputStart")->isEnabled());
        close->click();
        QVERIFY(!output.isVisible());
        QCOMPARE(program.Data.Preview->PreviewState(), app::preview::TPreviewStateType::pstActive);
    }

    void aReadOnlyTargetBringsTheConflictDialogAndSkipAllSkipsTheLaterOnes() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        TFormOutput& output = OpenOutput(
            program, folder, {{"a.txt", "a \r\n"}, {"b.txt", "b \r\n"}, {"c.txt", "c \r\n"}});
        const fs::path source = testing::FilesFolder(folder);
        // Immutable files cannot be replaced even by their owner, which makes writing a.txt and
        // b.txt fail reliably. If the guard does not take hold, the conflict would never arise and
        // the test is skipped.
        testing::TImmutableGuard lockA(source / "a.txt");
        testing::TImmutableGuard lockB(source / "b.txt");
        if (!lockA.IsActive())
            QSKIP(lockA.Reason().c_str());
        QStringList messages;
        // The answerer also meets the output dialog, which is modal too, so anything that is not a
        // conflict dialog is left alone.
        TModalAnswerer answerer([&](QWidget* ADialog) {
            auto* conflict = qobject_cast<TFormConflict*>(ADialog);
            if (!conflict)
                return; // the output dialog itself
            messages << conflict->findChild<QLabel*>("lblConflictMessage")->text();
            auto* ok = conflict->findChild<QDialogButtonBox*>("btnsConflict")
                           ->button(QDialogButtonBox::Ok);
            // The user has to choose before going on: Ok is disabled until one of the answers is
            // selected.
            QVERIFY(!ok->isEnabled()); // nothing preselected at the first question
            conflict->findChild<QRadioButton*>("rbConflict_a")->click();
            QVERIFY(ok->isEnabled());
            ok->click();
        });
        StartAndWait(output);
        // Two files are locked but just one question comes. The answer given for a.txt also covers
        // b.txt, which is skipped silently, and the run then goes on to write c.txt.
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(QString::fromStdString((source / "a.txt").string())),
                 qPrintable(messages[0]));
        QCOMPARE(TTempFolder::Read(source / "a.txt"), std::string("a \r\n"));
        QCOMPARE(TTempFolder::Read(source / "b.txt"), std::string("b \r\n"));
        QCOMPARE(TTempFolder::Read(source / "c.txt"), std::string("c\r\n"));
        // Skipping files by the user's choice does not turn the whole run into a failure.
        QCOMPARE(output.Form().Result(), app::output::TOutputResult::oprSuccess);
        // The skipped files show why they failed.
        QVERIFY(StatusOfRow(output, 1) != QString("Ausgabe erfolgreich"));
        QVERIFY(StatusOfRow(output, 1) != QString("Bereit zur Ausgabe"));
        QCOMPARE(StatusOfRow(output, 2), QString("Ausgabe erfolgreich"));
    }

    void aConflictAnsweredWithCancelEndsTheRunAndSaysSo() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        TFormOutput& output =
            OpenOutput(program, folder, {{"a.txt", "a \r\n"}, {"b.txt", "b \r\n"}});
        const fs::path source = testing::FilesFolder(folder);
        testing::TImmutableGuard lock(source / "a.txt");
        if (!lock.IsActive())
            QSKIP(lock.Reason().c_str());
        QString resultText;
        // Two dialogs come one after the other: the conflict, answered with the third choice, and
        // then the message about the result, whose text is kept for the check below.
        TModalAnswerer answerer([&](QWidget* ADialog) {
            if (auto* conflict = qobject_cast<TFormConflict*>(ADialog)) {
                conflict->findChild<QRadioButton*>("rbConflict_c")->click();
                conflict->findChild<QDialogButtonBox*>("btnsConflict")
                    ->button(QDialogButtonBox::Ok)
                    ->click();
            } else if (auto* box = qobject_cast<QMessageBox*>(ADialog)) {
                resultText = box->text();
                box->accept();
            }
        });
        StartAndWait(output);
        QCOMPARE(output.Form().Result(), app::output::TOutputResult::oprCancelled);
        // The form can already be finished before the message box is shown and answered, so its
        // text is polled.
        QTRY_COMPARE(resultText, QString("Vorgang abgebrochen"));
        // The run stopped at a.txt, so b.txt was never written although it is not locked.
        QCOMPARE(TTempFolder::Read(source / "b.txt"), std::string("b \r\n"));
    }

    void cancellingInTheMiddleLeavesEveryFileOldOrNewAndTheArchiveComplete() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        TFormOutput& output = OpenOutput(
            program, folder, {{"a.txt", "a \r\n"}, {"b.txt", "b \r\n"}, {"c.txt", "c \r\n"}});
        const fs::path source = testing::FilesFolder(folder);
        // The lock is held by pointer so that it can be released in the middle of the test, before
        // the restore at the end.
        auto lock = std::make_unique<testing::TImmutableGuard>(source / "b.txt");
        if (!lock->IsActive())
            QSKIP(lock->Reason().c_str());
        // While the run waits at b, the dialog's cancel button is pressed.
        QPointer<TFormConflict> asked;
        TModalAnswerer answerer([&](QWidget* ADialog) {
            if (auto* conflict = qobject_cast<TFormConflict*>(ADialog)) {
                // The conflict dialog gets no answer. Instead the output dialog behind it is
                // cancelled, so the run has to end while it still waits for a decision. QPointer
                // turns null if the dialog is deleted, so it never dangles.
                asked = conflict;
                output.findChild<QPushButton*>("btnOutputClose")->click();
            }
        });
        output.findChild<QPushButton*>("btnOutputStart")->click();
        QTRY_VERIFY(asked);
        // The form's state is not what counts here; the files may be inspected only after the
        // manager has stopped working on them.
        QTRY_VERIFY_WITH_TIMEOUT(!testing::OutputWindows(program).Manager().IsRunning(), 20000);
        QVERIFY(!asked->isVisible());
        QVERIFY(!output.isVisible());
        // Row 2 is c.txt, which comes after the file where the run was cancelled and must not have
        // been touched.
        QCOMPARE(testing::OutputWindows(program).Manager().List[2].CreationStatus,
                 app::output::TFileOutputStatus::fosNotYetWritten);
        // The archive may hold b.txt as well, and restoring it would fail while the file is still
        // immutable.
        lock.reset();
        // a.txt was written before the stop and is new, b.txt was locked and c.txt not reached, so
        // both are old. No file may be left half written.
        QCOMPARE(TTempFolder::Read(source / "a.txt"), std::string("a\r\n"));
        QCOMPARE(TTempFolder::Read(source / "b.txt"), std::string("b \r\n"));
        QCOMPARE(TTempFolder::Read(source / "c.txt"), std::string("c \r\n"));

        // The archive is whole: it gives back what was overwritten.
        const auto archives = testing::BackupArchives();
        QCOMPARE(archives.size(), std::size_t(1));
        app::output::TRestorer restorer(archives[0].parent_path());
        restorer.ReadAvailableBackups();
        restorer.ReadContainedFiles(0);
        // At least one entry is asked for, not exactly one, because b.txt may have been archived
        // before its writing failed.
        QVERIFY(restorer.GetFileCount() >= 1);
        QCOMPARE(restorer.RestoreList[0].FullPath, source / "a.txt");
        QCOMPARE(restorer.RestoreFileList(), app::output::TRestoreResult::rsrSuccess);
        QCOMPARE(TTempFolder::Read(source / "a.txt"), std::string("a \r\n"));
    }

    void theLimiterAsksWhenTheOutputDialogClosesAndYesMovesTheOldestToTheTrash() {
        TTempFolder folder;
        // The home trash lies under XDG_DATA_HOME, so the redirection keeps deleted archives
        // inside the temporary folder. It is set before the program starts.
        testing::TScopedEnv trash("XDG_DATA_HOME", (folder / "share").c_str());
        TWindowedProgram program(folder);
        program.Data.Options.LimitBackups = true;
        program.Data.Options.MaxBackups = 1;
        program.Data.Options.ConfirmBackupDeletion = true;
        const fs::path backups = app::settings::BackupsFolderPath();
        // Three archives with a limit of one leave two too many. The names sort by age, so the
        // first two are to go and the third is to stay.
        for (const char* name :
             {"20240101T100000.zip", "20240102T100000.zip", "20240103T100000.zip"})
            TTempFolder::WriteFile(backups / name, "PK");
        TFormOutput& output = OpenOutput(program, folder, testing::ThreeFiles());
        QString question;
        TModalAnswerer answerer([&](QWidget* ADialog) {
            // The box is recognised by its object name, so other dialogs are neither answered nor
            // mistaken for this question.
            auto* box = qobject_cast<QMessageBox*>(ADialog);
            if (!box || box->objectName() != "msgLimitBackups")
                return;
            question = box->text();
            box->button(QMessageBox::Yes)->click();
        });
        // No output is started: closing the dialog is enough to bring up the question about old
        // backups.
        output.findChild<QPushButton*>("btnOutputClose")->click();
        QTRY_VERIFY(!question.isEmpty());
        QVERIFY(question.contains("20240101T100000.zip"));
        QVERIFY(question.contains("20240102T100000.zip"));
        QVERIFY(!question.contains("20240103T100000.zip"));
        QTRY_VERIFY(!fs::exists(backups / "20240102T100000.zip"));
        QVERIFY(!fs::exists(backups / "20240101T100000.zip"));
        QVERIFY(fs::exists(backups / "20240103T100000.zip"));
        // The archive must be found in the trash, which shows that it was moved there and not
        // deleted for good.
        QVERIFY(fs::exists(folder / "share" / "Trash" / "files" / "20240101T100000.zip"));
        QCOMPARE(answerer.Count, 1);
    }

    void theListsColumnWidthsComeBackWhenTheDialogOpensAgain() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        TFormOutput& output = OpenOutput(program, folder, testing::ThreeFiles());
        auto* header = output.findChild<QTreeView*>("lvOutputFiles")->header();
        header->resizeSection(TOutputListModel::colTarget, 333);
        output.reject();
        // Widths are stored per list, with the enum value as index, and then one entry per column.
        // The target column is the first, so its 333 is expected at position 0.
        const auto& widths = program.Data.Settings.ColumnWidths[static_cast<std::size_t>(
            app::settings::TListView::lvOutputFiles)];
        QCOMPARE(widths.size(), std::size_t(TOutputListModel::colCount));
        QCOMPARE(widths[0], 333);
        // Setting another width while the dialog is closed makes sure that the 333 seen after
        // opening comes from the stored settings and not from the header still holding it.
        header->resizeSection(TOutputListModel::colTarget, 100);
        output.Open();
        QCOMPARE(header->sectionSize(TOutputListModel::colTarget), 333);
        output.reject();
    }

    void theListModelKeepsItsContractThroughARun() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        TFormOutput& output = OpenOutput(program, folder, testing::ThreeFiles());
        // The tester connects to the model and checks its indexes, row counts and signals at each
        // change, reporting a breach as a test failure. It is created before the run, so that the
        // status updates during the run are covered.
        QAbstractItemModelTester tester(&output.ListModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        output.findChild<QRadioButton*>("rbNewFile")->click();
        StartAndWait(output);
        QCOMPARE(output.ListModel().rowCount(), 3);
        QCOMPARE(
            output.ListModel().headerData(TOutputListModel::colTarget, Qt::Horizontal).toString(),
            QString("Zieldatei"));
    }
};

MORVANE_UI_TEST(FormOutputTest);

} // namespace morvane::ui::output

#include "FormOutput_test.moc"
