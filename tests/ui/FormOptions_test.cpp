// moc reads this file for its test class only; it cannot read C++20 headers.
#ifndef Q_MOC_RUN
#include "ui/main/FormOptions.h"
#endif

#ifndef Q_MOC_RUN
#include "app/settings/Options.h"
#include "support/ScopedMaxFileSize.h"
#include "ui/UiTests.h"
#include "ui/WindowFixture.h"
#endif

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QMenuBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

namespace morvane::ui::main {

using testing::TModalAnswerer;
using testing::TTempFolder;
using testing::TWindowedProgram;

namespace {

// The titles keep their "&" mnemonic marks, so a translation that lost its keyboard shortcut fails
// the comparison too.
QStringList MenuTitles(QMainWindow& AWindow) {
    QStringList titles;
    for (QAction* menu : AWindow.menuBar()->actions())
        titles << menu->text();
    return titles;
}

/// Opens the options through the main window's command; AEdit changes the
/// dialog, whose button ABUTTON then closes it.
void EditOptions(TWindowedProgram& AProgram, const std::function<void(TFormOptions&)>& AEdit,
                 QDialogButtonBox::StandardButton AButton) {
    // The answerer has to exist before the command is triggered. The trigger returns while the
    // dialog is still open, and the callback then edits and closes it during the wait for the
    // count.
    TModalAnswerer answerer([&](QWidget* ADialog) {
        auto* options = qobject_cast<TFormOptions*>(ADialog);
        QVERIFY(options);
        AEdit(*options);
        options->findChild<QDialogButtonBox*>("btnsOptions")->button(AButton)->click();
    });
    AProgram.Main().findChild<QAction*>("cmdOptions")->trigger();
    QTRY_COMPARE(answerer.Count, 1);
}

} // namespace

// Both tests change the options through the real dialog with EditOptions, then compare the running
// program with the Options.xml it wrote.
class FormOptionsTest : public QObject {
    Q_OBJECT
private slots:
    void theLanguageSwitchRetitlesEveryOpenWindowAtOnce() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        program.Main().show();
        // The reference is kept across the language switch, so the later title check looks at this
        // same open window and not at one created afterwards in the new language.
        TFormAbout& about = program.Windows->About();
        about.show(); // open beside the main window
        QCOMPARE(MenuTitles(program.Main()), (QStringList{"&Datei", "&Extras", "&Hilfe"}));
        QCOMPARE(about.windowTitle(), QString("Über Morvane"));

        EditOptions(
            program,
            [](TFormOptions& AOptions) {
                // The entry is picked by its text, so the order of the languages in the box does
                // not matter.
                auto* language = AOptions.findChild<QComboBox*>("cmbLanguage");
                language->setCurrentIndex(language->findText("English"));
            },
            QDialogButtonBox::Ok);

        // No waiting here: when the helper returns, menus, tabs, actions and the open about window
        // must already have their new texts.
        QCOMPARE(MenuTitles(program.Main()), (QStringList{"&File", "&Tools", "&Help"}));
        auto* pages = program.Main().findChild<QTabWidget*>("pagesBottom");
        QCOMPARE(pages->tabText(TFormMain::FilesPage), QString("&Files"));
        QCOMPARE(pages->tabText(TFormMain::ActionsPage), QString("&Actions"));
        QCOMPARE(program.Main().findChild<QAction*>("cmdOptions")->text(), QString("&Options..."));
        QCOMPARE(about.windowTitle(), QString("About Morvane"));
        // The options dialog is closed by now, but it must have been retitled as well, down to its
        // group boxes.
        TFormOptions& options = program.Windows->Options();
        QCOMPARE(options.windowTitle(), QString("Options"));
        QCOMPARE(options.findChild<QGroupBox*>("grpBackups")->title(), QString("Backups"));
        QCOMPARE(program.Messages.CountOf(app::jobs::msgLanguageApplied), 1);

        // A second options object reads the file from disk, which proves that the choice was saved
        // and not just held in memory.
        app::settings::TOptions saved(folder / "data" / "Options.xml");
        QVERIFY(saved.Load());
        QCOMPARE(saved.LanguageType, rtl::TLanguageType::lngEn);
    }

    void okSavesTheOptionsAndCancelLeavesThem() {
        // Declared first, this guard is destroyed last, after the program that the test gives
        // another size limit.
        const testing::TScopedMaxFileSize defaultAfterwards(rtl::strings::kMaxFileSize);
        TTempFolder folder;
        TWindowedProgram program(folder);
        program.Main().show();
        EditOptions(
            program,
            [](TFormOptions& AOptions) {
                AOptions.findChild<QCheckBox*>("chkLimitBackups")->setChecked(true);
                AOptions.findChild<QSpinBox*>("spnMaxBackups")->setValue(5);
                AOptions.findChild<QCheckBox*>("chkConfirmClearActionList")->setChecked(false);
                auto* size = AOptions.findChild<QSpinBox*>("spnMaxFileSize");
                QCOMPARE(size->value(), app::settings::kDefaultMaxFileSizeMB);
                QCOMPARE(size->suffix(), QString(" MB"));
                size->setValue(120);
            },
            QDialogButtonBox::Ok);
        // The second round first checks that the dialog shows what Ok stored, then enters 9 and
        // 300 and cancels. Neither number may reach the file or the running options.
        EditOptions(
            program,
            [](TFormOptions& AOptions) {
                QVERIFY(AOptions.findChild<QCheckBox*>("chkLimitBackups")->isChecked());
                AOptions.findChild<QSpinBox*>("spnMaxBackups")->setValue(9);
                auto* size = AOptions.findChild<QSpinBox*>("spnMaxFileSize");
                QCOMPARE(size->value(), 120);
                size->setValue(300);
            },
            QDialogButtonBox::Cancel);

        // Saved file and live options must agree on the values of the first round, 5 backups and
        // 120 MB, although 9 and 300 were typed in later.
        app::settings::TOptions saved(folder / "data" / "Options.xml");
        QVERIFY(saved.Load());
        QVERIFY(saved.LimitBackups);
        QCOMPARE(saved.MaxBackups, 5);
        QVERIFY(!saved.ConfirmClearActionList);
        QCOMPARE(program.Data.Options.MaxBackups, 5);
        QCOMPARE(saved.MaxFileSizeMB, 120);
        QCOMPARE(program.Data.Options.MaxFileSizeMB, 120);
    }
};

MORVANE_UI_TEST(FormOptionsTest);

} // namespace morvane::ui::main

#include "FormOptions_test.moc"
