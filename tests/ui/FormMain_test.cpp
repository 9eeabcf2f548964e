// moc reads this file for its test class only; it cannot read C++20 headers.
#ifndef Q_MOC_RUN
#include "ui/main/FormMain.h"
#endif

#ifndef Q_MOC_RUN
#include "rtl/strings/Unicode.h"
#include "support/ScopedEnv.h"
#include "ui/UiTests.h"
#include "ui/WindowFixture.h"
#include "ui/shell/Texts.h"
#endif

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

namespace morvane::ui::main {

using rtl::strings::FromUtf8;
using testing::TModalAnswerer;
using testing::TTempFolder;
using testing::TWindowedProgram;

namespace {

/// Two text files in a folder, one of them with trailing blanks.
void WriteTwoFiles(const TTempFolder& AFolder) {
    std::filesystem::create_directories(AFolder / "files");
    // The trimming profile finds something to change in blanks.txt but nothing in clean.txt, so a
    // run over both counts one changed file out of two.
    TTempFolder::WriteFile(AFolder / "files" / "blanks.txt", "alpha   \n");
    TTempFolder::WriteFile(AFolder / "files" / "clean.txt", "beta\n");
}

} // namespace

// Each test builds its program on a fresh temporary folder, so settings and sources do not leak
// between tests. Effects that arrive through the event loop are polled with the QTRY macros, while
// plain QCOMPARE and QVERIFY check what must already hold when the call before them returns.
class FormMainTest : public QObject {
    Q_OBJECT
private slots:
    void aProfileArgumentOpensTheProfileAndAddsNoSource() {
        TTempFolder folder;
        app::forms::TWindowStart start;
        start.Profile = testing::SampleProfile("lngEn", "Trim trailing blanks.LxProfile");
        TWindowedProgram program(folder, start);
        program.Main().show();
        // The profile is opened after the window is shown, so its name is polled. The status label
        // is then compared without waiting: it must have changed along with the name.
        QTRY_COMPARE(shell::ToQString(program.Data.ActionList.FProfileName),
                     QString("Trim trailing blanks"));
        QCOMPARE(program.Main().findChild<QLabel*>("lblStatus")->text(),
                 QString("Aktuelles Profil: Trim trailing blanks"));
        // An empty source list right after the start would prove little, since a source could
        // still arrive. Letting the handler go idle more than five times first gives a wrongly
        // added source time to appear.
        QTRY_VERIFY(program.Data.Handler.GetIdleCount() > 5);
        QVERIFY(program.Data.Sources().SourceList().empty());
        QCOMPARE(program.Find<QTabWidget>("pagesBottom")->currentIndex(), TFormMain::ActionsPage);
    }

    void pathsBecomeSourcesAndTheCountersFollowTheJobs() {
        TTempFolder folder;
        WriteTwoFiles(folder);
        app::forms::TWindowStart start;
        start.Profile = testing::SampleProfile("lngEn", "Trim trailing blanks.LxProfile");
        start.Paths = {FromUtf8((folder / "files").string())};
        TWindowedProgram program(folder, start);
        auto* counter = program.Find<QLabel>("lblFileCounter");
        QCOMPARE(counter->text(), QString("Geändert: ??"
                                          "?/0 Dateien"));
        program.Main().show();
        // The folder contributes two files and trimming changes one of them, hence 1/2. Nothing is
        // filtered out.
        QTRY_COMPARE(counter->text(), QString("Geändert: 1/2 Dateien"));
        QCOMPARE(program.Find<QLabel>("lblFilterCounter")->text(), QString("Gefiltert: 0"));
        QVERIFY(program.Find<QWidget>("pnlCounters")->isVisible());
    }

    void droppedFilesAndFoldersBecomeSources() {
        TTempFolder folder;
        WriteTwoFiles(folder);
        folder.Write("single.txt", "x");
        TWindowedProgram program(folder);
        program.Main().show();
        QMimeData mime;
        // The folder stands for its two files, single.txt for one, and "gone" was never created
        // and must be passed over: 2 + 1 + 0 gives the three sources expected below.
        mime.setUrls({QUrl::fromLocalFile(QString::fromStdString((folder / "files").string())),
                      QUrl::fromLocalFile(QString::fromStdString((folder / "single.txt").string())),
                      QUrl::fromLocalFile(QString::fromStdString((folder / "gone").string()))});
        // A drop is preceded by a drag enter that the window has to accept. Both events keep a
        // plain pointer to the mime data, so it must outlive them. sendEvent delivers at once,
        // which is why acceptance can be checked directly.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&program.Main(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&program.Main(), &drop);
        QTRY_COMPARE(program.Data.Sources().SourceList().size(), std::size_t(3));
    }

    void theBatchSwitchSetsTheModeAndShowsTheCountersOnlyInBatchMode() {
        TTempFolder folder;
        WriteTwoFiles(folder);
        app::forms::TWindowStart start;
        start.Paths = {FromUtf8((folder / "files").string())};
        TWindowedProgram program(folder, start);
        program.Main().show();
        QTRY_COMPARE(program.Data.Sources().SourceList().size(), std::size_t(2));
        auto* batch = program.Find<QCheckBox>("chkBatchMode");
        auto* counters = program.Find<QWidget>("pnlCounters");
        QVERIFY(batch->isChecked());
        QTRY_VERIFY(counters->isVisible());
        // Starting up and loading sources may already have sent this message, so the test compares
        // against the count taken just before the click instead of a fixed number.
        const int before = program.Messages.CountOf(app::jobs::msgActionListChanged);
        // mouseClick is handled before it returns. Mode, message and panel visibility are
        // therefore checked without waiting, and a delayed update would fail here.
        QTest::mouseClick(batch, Qt::LeftButton);
        QCOMPARE(program.Data.Processing.UserDefinedMode(),
                 app::actions::TProcessingMode::procFreeText);
        QCOMPARE(program.Messages.CountOf(app::jobs::msgActionListChanged), before + 1);
        QVERIFY(!counters->isVisible());
        // The second click has to undo the first completely, bringing back both the batch mode and
        // the counters.
        QTest::mouseClick(batch, Qt::LeftButton);
        QCOMPARE(program.Data.Processing.UserDefinedMode(),
                 app::actions::TProcessingMode::procBatch);
        QVERIFY(counters->isVisible());
    }

    void theBatchBoxFollowsAModeSwitchedElsewhere() {
        for (const app::jobs::TMsgNumber message :
             {app::jobs::msgActionListChanged, app::jobs::msgProcessingStateChanged}) {
            // Each message gets a program of its own, so the box cannot pass for the second
            // message because of state left by the first.
            TTempFolder folder;
            TWindowedProgram program(folder);
            program.Main().show();
            auto* batch = program.Find<QCheckBox>("chkBatchMode");
            QVERIFY(batch->isChecked());
            // The mode is set directly in the data, bypassing the check box, and the message is
            // then sent by hand. The box can follow only by reading the mode again when it
            // receives that message.
            program.Data.Processing.SetUserDefinedMode(app::actions::TProcessingMode::procFreeText);
            program.Data.Messenger.InformReceivers(message);
            // The message number goes into the failure text, as the loop would otherwise not show
            // which of the two messages failed.
            QVERIFY2(!batch->isChecked(), std::to_string(message).c_str());
            program.Data.Processing.SetUserDefinedMode(app::actions::TProcessingMode::procBatch);
            program.Data.Messenger.InformReceivers(message);
            QVERIFY2(batch->isChecked(), std::to_string(message).c_str());
        }
    }

    void closingAsksAboutUnsavedActionsOnlyWhenTheOptionIsOn() {
        struct TCase {
            bool Confirm;
            QMessageBox::StandardButton Answer;
        };
        // The cases are: asked and declined, which closes without saving; not asked, where the
        // answer is never used; and asked and accepted, which saves the profile before closing.
        for (const TCase c : {TCase{true, QMessageBox::No}, TCase{false, QMessageBox::No},
                              TCase{true, QMessageBox::Yes}}) {
            TTempFolder folder;
            TWindowedProgram program(folder);
            program.Data.Options.ConfirmClearActionList = c.Confirm;
            program.Main().show();
            program.Data.ActionList.AddAction(app::actions::TOperationType::otTextReplace);
            // The flag marks the list as unsaved, the condition under which closing may ask at
            // all.
            program.Data.ActionList.FChanged = true;
            QString question;
            // QVERIFY returns from this lambda only, so a dialog of another kind is left
            // unanswered and the checks below fail. The text is copied before the click, because
            // the click closes the box.
            TModalAnswerer answerer([&](QWidget* ADialog) {
                auto* box = qobject_cast<QMessageBox*>(ADialog);
                QVERIFY(box);
                question = box->text();
                box->button(c.Answer)->click();
            });
            // A question keeps the window open until it is answered.
            QCOMPARE(program.Main().close(), !c.Confirm);
            // With a question, close() returns false and the window goes away after the answer, so
            // the closing message is polled. It must come exactly once on either path.
            QTRY_COMPARE(program.Messages.CountOf(app::jobs::msgMainWindowClosing), 1);
            QVERIFY(!program.Main().isVisible());
            // The answerer is also active when the option is off, so a question that should not
            // appear would raise the count to 1 and fail.
            QCOMPARE(answerer.Count, c.Confirm ? 1 : 0);
            if (c.Confirm)
                QCOMPARE(question, shell::ToQString(app::forms::kUnsavedChangesQuestion));
            // Closing must also stop the background work: the handler is disabled and no action is
            // left to execute.
            QVERIFY(!program.Data.Handler.GetEnabled());
            QVERIFY(program.Data.States.FActionToExecute.empty());
            QCOMPARE(program.Messages.CountOf(app::jobs::msgMainWindowClosing), 1);
            QVERIFY(std::filesystem::exists(folder / "data" / "Settings.xml"));
            const auto saved = folder / "data" / "Profiles" / "Allgemein" / "Neues Profil.LxProfile";
            // The profile has no name of its own yet, so it is saved under the default one. The
            // file may exist only in the {true, Yes} case; the other two must not leave it behind.
            QCOMPARE(std::filesystem::exists(saved), c.Answer == QMessageBox::Yes && c.Confirm);
        }
    }

    void dialogsOpenWithoutANestedEventLoop() {
        // Each opener must return before its dialog is answered: a dialog
        // answered while the opener still runs was shown with exec().
        struct TCase {
            const char* Name;
            std::function<void(TWindowedProgram&)> Open;
        };
        const std::vector<TCase> cases{
            {"options",
             [](TWindowedProgram& AProgram) { AProgram.Find<QAction>("cmdOptions")->trigger(); }},
            {"about",
             [](TWindowedProgram& AProgram) { AProgram.Find<QAction>("cmdAbout")->trigger(); }},
            {"close question",
             [](TWindowedProgram& AProgram) {
                 AProgram.Data.ActionList.AddAction(app::actions::TOperationType::otTextReplace);
                 AProgram.Data.ActionList.FChanged = true;
                 AProgram.Main().close();
             }},
        };
        for (const TCase& c : cases) {
            TTempFolder folder;
            TWindowedProgram program(folder);
            program.Main().show();
            // If an opener used exec(), the callback would run inside c.Open and copy false from
            // returned. With an opener that does not block, it runs during the QTRY wait below,
            // after returned has become true.
            bool returned = false;
            bool answeredAfterReturn = false;
            TModalAnswerer answerer([&](QWidget* ADialog) {
                answeredAfterReturn = returned;
                // QMessageBox derives from QDialog, so this cast fits the close question as well
                // as the other two dialogs.
                static_cast<QDialog*>(ADialog)->reject();
            });
            c.Open(program);
            returned = true;
            QTRY_COMPARE(answerer.Count, 1);
            QVERIFY2(answeredAfterReturn, c.Name);
        }
    }

    void f1OpensTheReadmeShippedWithTheProgram() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        program.Main().show();
        auto* help = program.Find<QAction>("cmdHelp");
        QCOMPARE(help->shortcut(), QKeySequence(Qt::Key_F1));
        QVERIFY(program.Main().findChild<QMenu*>("menuHelp")->actions().contains(help));

        // A desktop opener of its own that notes the file it was given.
        const std::filesystem::path record = folder / "opened";
        // The shell script writes its first argument and a newline to "opened.part". It needs no
        // other program from PATH, since printf is built into the shell.
        TTempFolder::WriteFile(folder / "bin" / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" +
                                                                record.string() + ".part'\n");
        // A newly written file is not executable, and the script could not be started without this
        // permission.
        std::filesystem::permissions(folder / "bin" / "xdg-open",
                                     std::filesystem::perms::owner_all);
        // PATH must point to the folder before the action is triggered, so that the lookup of
        // xdg-open finds this script and no real browser or viewer starts.
        const testing::TScopedEnv path("PATH", (folder / "bin").c_str());
        help->trigger();
        const std::filesystem::path part = record.string() + ".part";
        // The shell creates the file before printf fills it, so existence alone is not enough. The
        // closing newline shows that the path is complete, and it also means pop_back never meets
        // an empty string.
        QTRY_VERIFY(std::filesystem::exists(part) && TTempFolder::Read(part).ends_with("\n"));
        std::string opened = TTempFolder::Read(part);
        opened.pop_back();
        const std::filesystem::path readme =
            std::filesystem::path(MORVANE_TEST_DATA_DIR) / ".." / ".." / "README.md";
        // equivalent() compares the files themselves, not the spelling of their paths, so the ".."
        // parts in the expected path do no harm.
        QVERIFY2(std::filesystem::equivalent(opened, readme), opened.c_str());
        QVERIFY(!program.Main().findChild<QMessageBox*>("msgHelpNotShown"));
    }

    void geometryAndSplitterComeBackAsTheyWereLeft() {
        TTempFolder folder;
        const QRect placed(40, 50, 900, 640);
        int bottom = 0;
        {
            // The inner block destroys the first program before the second one starts on the same
            // folder, so the second can know the geometry only from what was saved.
            TWindowedProgram program(folder);
            program.Main().show();
            program.Main().setGeometry(placed);
            auto* splitter = program.Find<QSplitter>("splitMain");
            QTRY_COMPARE(program.Main().geometry(), placed);
            splitter->setSizes({400, 180});
            // QSplitter scales the requested sizes to the space it has, so 180 need not be the
            // real height. The value read back is the one to compare with later.
            bottom = splitter->sizes().value(1);
            QVERIFY(program.Main().close());
        }
        TWindowedProgram again(folder);
        again.Main().show();
        QTRY_COMPARE(again.Main().geometry(), placed);
        QCOMPARE(again.Find<QSplitter>("splitMain")->sizes().value(1), bottom);
    }
};

MORVANE_UI_TEST(FormMainTest);

} // namespace morvane::ui::main

#include "FormMain_test.moc"
