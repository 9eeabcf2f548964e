// moc reads this file for its test class only; it cannot read C++20 headers.
#ifndef Q_MOC_RUN
#include "ui/UiTests.h"
#include "ui/WindowFixture.h"
#include "ui/output/FormConflict.h"
#include "ui/output/FormOutput.h"
#include "ui/output/FormRestore.h"
#include "ui/output/OutputWindows.h"
#include "ui/sources/FormExceptionInfo.h"
#include "ui/sources/FormFileFilter.h"
#include "ui/sources/FormFolderSelection.h"
#include "ui/sources/FormInvalidFiles.h"
#endif

#include <QAbstractButton>
#include <QAccessible>
#include <QTabWidget>
#include <QTest>

#include <set>

namespace morvane::ui {

using testing::TTempFolder;
using testing::TWindowedProgram;

namespace {

// Roles outside this set, such as labels and panes, are neither counted nor required to have a
// name. A role added here raises the counts and makes its controls subject to the name check.
bool IsInteractive(QAccessible::Role ARole) {
    static const std::set<QAccessible::Role> roles{
        QAccessible::Button,         QAccessible::CheckBox,     QAccessible::RadioButton,
        QAccessible::ComboBox,       QAccessible::EditableText, QAccessible::SpinBox,
        QAccessible::PageTab,        QAccessible::MenuItem,     QAccessible::ButtonMenu,
        QAccessible::ButtonDropDown, QAccessible::Slider,       QAccessible::Link};
    return roles.count(ARole) > 0;
}

/// The interactive, visible controls below AInterface that have no name.
void CollectUnnamed(QAccessibleInterface* AInterface, const QString& APath, QStringList& AUnnamed,
                    int& AInteractive) {
    // An invisible node ends the walk for its whole subtree, so controls on a hidden tab page are
    // neither checked nor counted until that page is shown.
    if (!AInterface || AInterface->state().invisible)
        return;
    // The path collects the role numbers in hexadecimal on the way down, which locates a nameless
    // control in the failure message; a push button adds "/2b".
    const QString path = APath + "/" + QString::number(AInterface->role(), 16);
    if (IsInteractive(AInterface->role())) {
        ++AInteractive;
        // Trimming makes a name of blanks count as no name.
        if (AInterface->text(QAccessible::Name).trimmed().isEmpty()) {
            // Parts that are not widgets of their own, such as the tabs of a tab bar, may have no
            // QObject behind them; they are listed with "?".
            const QObject* object = AInterface->object();
            AUnnamed << path + " " + (object ? object->objectName() : QString("?"));
        }
    }
    for (int i = 0; i < AInterface->childCount(); ++i)
        CollectUnnamed(AInterface->child(i), path, AUnnamed, AInteractive);
}

// Checks the window in two passes: down the accessibility tree, then over its child widgets.
// AAtLeast is compared with the count of the first pass alone and keeps an empty or hidden tree
// from passing for lack of controls. QVERIFY2 returns just from this helper, so after a failure
// the calling test is marked as failed but goes on to the next window.
void ExpectEveryControlNamed(QWidget& AWindow, int AAtLeast) {
    QStringList unnamed;
    int interactive = 0;
    CollectUnnamed(QAccessible::queryAccessibleInterface(&AWindow), AWindow.objectName(), unnamed,
                   interactive);
    // Controls that the tree does not list as children (a check box on a
    // tab, for one) are still reached by focus; each needs its name too.
    for (QWidget* widget : AWindow.findChildren<QWidget*>()) {
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(widget);
        // isVisible is true only when the window itself is shown, so callers have to open a window
        // before they pass it in.
        if (!widget->isVisible() || !control || !IsInteractive(control->role()))
            continue;
        if (control->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << "widget " + widget->objectName();
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable("unnamed: " + unnamed.join(", ")));
    QVERIFY2(interactive >= AAtLeast,
             qPrintable(QString("only %1 interactive controls found").arg(interactive)));
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void everyControlOfEveryWindowHasAName_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("German") << "lngDe";
        QTest::newRow("English") << "lngEn";
    }

    void everyControlOfEveryWindowHasAName() {
        QFETCH(QString, language);
        TTempFolder folder;
        // The language has to be in the options file before the program is built on this folder.
        // The names are then checked under each language in turn.
        TTempFolder::WriteFile(folder / "data" / "Options.xml",
                               "<Options><General><LanguageType>" + language.toStdString() +
                                   "</LanguageType></General></Options>");
        TWindowedProgram program(folder);
        program.Main().show();
        program.Windows->Options().show();
        program.Windows->About().show();
        QVERIFY(QTest::qWaitForWindowExposed(&program.Windows->About()));
        // Menus, header, pages, batch switch, cancel commands.
        ExpectEveryControlNamed(program.Main(), 12);
        // Every option, OK and Cancel.
        ExpectEveryControlNamed(program.Windows->Options(), 20);
        ExpectEveryControlNamed(program.Windows->About(), 1);
        program.Windows->About().close();

        // The windows of adding sources.
        auto& folders = program.Windows->FolderSelection();
        folders.Open();
        QVERIFY(QTest::qWaitForWindowExposed(&folders));
        ExpectEveryControlNamed(folders, 7);
        folders.reject();
        auto& filter = program.Windows->FileFilter();
        filter.Open();
        QVERIFY(QTest::qWaitForWindowExposed(&filter));
        // The click adds a filter entry first, so that the controls of an entry are checked too
        // and count towards the minimum of 8.
        filter.findChild<QAbstractButton*>("btnAddFilterItem")->click();
        ExpectEveryControlNamed(filter, 8);
        filter.reject();
        auto& invalid = program.Windows->InvalidFiles();
        const std::vector<app::forms::TProblemRow> rows{{u"/a.bin", u"x"}};
        invalid.ShowRows(u"Morvane", u"Morvane", rows);
        QVERIFY(QTest::qWaitForWindowExposed(&invalid));
        ExpectEveryControlNamed(invalid, 1);
        // The windows of writing and restoring, each page of the output dialog.
        output::TOutputWindows& windows = program.Windows->Output();
        windows.Output().Open();
        ExpectEveryControlNamed(windows.Output(), 10);
        // The tree walk skips the page that is not in front, so the second page needs its own
        // pass, with its own minimum of 3.
        windows.Output().findChild<QTabWidget*>("pagesOutput")->setCurrentIndex(1);
        ExpectEveryControlNamed(windows.Output(), 3);
        windows.Output().reject();
        // The callback accepts whatever answer it gets and ignores it, because this test looks at
        // the controls and not at the decision.
        windows.Conflict().AskConflict({u"/tmp/a.txt", u"Datei existiert bereits"}, [](auto) {});
        ExpectEveryControlNamed(windows.Conflict(), 5);
        windows.Conflict().reject();
        windows.Restore().Open();
        ExpectEveryControlNamed(windows.Restore(), 3);
        windows.Restore().reject();
    }
};

MORVANE_UI_TEST(AccessibilityTest);

} // namespace morvane::ui

#include "Accessibility_test.moc"
