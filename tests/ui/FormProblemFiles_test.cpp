// moc reads this file for its test class only; it cannot read C++20 headers.
#ifndef Q_MOC_RUN
#include "ui/sources/FormExceptionInfo.h"
#include "ui/sources/FormInvalidFiles.h"
#endif

#ifndef Q_MOC_RUN
#include "rtl/strings/PathText.h"
#include "ui/UiTests.h"
#include "ui/WindowFixture.h"
#include "ui/shell/Texts.h"
#endif

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <sys/stat.h>

namespace morvane::ui::sources {

namespace fs = std::filesystem;
using testing::TTempFolder;
using testing::TWindowedProgram;

namespace {

// fromStdString reads the bytes as UTF-8. The result is compared with the path column of the
// tables.
QString QPath(const fs::path& APath) {
    return QString::fromStdString(APath.string());
}

/// Counts how often a window is shown.
class TShowCounter final : public QObject {
public:
    // Must be created before the window can open, as earlier showings are not counted. A QObject
    // is dropped as an event filter when it is destroyed, so the counter may go before the window.
    explicit TShowCounter(QWidget& AWindow) { AWindow.installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject* AObject, QEvent* AEvent) override {
        if (AEvent->type() == QEvent::Show)
            ++Count;
        // Passes the event on unhandled; returning true would keep it from the window.
        return QObject::eventFilter(AObject, AEvent);
    }
};

/// The rows of a problem window: "path | reason".
QStringList RowsOf(TProblemListDialog& AWindow) {
    QStringList rows;
    QTreeWidget* table = AWindow.Table();
    for (int i = 0; i < table->topLevelItemCount(); ++i)
        rows << table->topLevelItem(i)->text(0) + " | " + table->topLevelItem(i)->text(1);
    return rows;
}

// Clicks the dialog's own button, so that everything tied to closing runs as it does for a user. A
// failing QTRY_VERIFY returns from this function only.
void Close(TProblemListDialog& AWindow) {
    AWindow.findChild<QDialogButtonBox*>("btnsProblems")->button(QDialogButtonBox::Close)->click();
    QTRY_VERIFY(!AWindow.isVisible());
}

QStringList ListedNames(TWindowedProgram& AProgram) {
    QStringList names;
    for (const app::sources::TSourceInfo* entry : AProgram.Data.Sources().SourceList())
        names << shell::ToQString(entry->FileInfo.GetName());
    // Sorted, so that comparisons do not depend on the order in which files were read.
    names.sort();
    return names;
}

} // namespace

// Checks the two windows that list problem files: one for files that cannot be used, one for
// errors while reading. A batch is booked with the planner or a list is handled directly, then the
// tests wait for the windows, since they open only once the event loop has run.
class FormProblemFilesTest : public QObject {
    Q_OBJECT
private slots:
    void aBatchWithBinaryFilesAndADeviceShowsEachWindowOnce() {
        TTempFolder tree;
        tree.Write("text.txt", "plain text\n");
        // The length is passed because the text contains a zero byte: without it the string would
        // end after "ab" and the file would look like plain text.
        tree.Write("one.dat", std::string("ab\0cd", 5));
        tree.Write("two.dat", std::string("\0\0\0x", 4));
        // A named pipe exists in the folder but is not a regular file, so it belongs in the window
        // for read errors, not among the binary files.
        QCOMPARE(::mkfifo((tree / "pipe").c_str(), 0600), 0);
        TWindowedProgram program(tree);
        program.Main().show();
        TFormInvalidFiles& invalid = program.Windows->InvalidFiles();
        TFormExceptionInfo& problems = program.Windows->ExceptionInfo();
        TShowCounter invalidShown(invalid);
        TShowCounter problemsShown(problems);

        // The folder is booked as a single item. Of its four entries only text.txt reaches the
        // file list; the others are divided between the two windows.
        program.Data.SourceList().Planner().BookAddItems(
            std::vector{rtl::strings::PathToText(tree.Path())});
        QTRY_VERIFY(invalid.isVisible());
        QTRY_VERIFY(problems.isVisible());
        QTRY_COMPARE(ListedNames(program), QStringList{"text.txt"});
        const QString binary = shell::Tr(app::forms::kReasonBinary);
        QCOMPARE(RowsOf(invalid), (QStringList{QPath(tree / "one.dat") + " | " + binary,
                                               QPath(tree / "two.dat") + " | " + binary}));
        QCOMPARE(invalid.windowTitle(), QString("Einige Dateien sind nicht kompatibel ..."));
        QCOMPARE(RowsOf(problems),
                 QStringList{QPath(tree / "pipe") + " | " +
                             shell::Tr(app::sources::read_errors::kNotARegularFile)});
        QCOMPARE(problems.windowTitle(), QString("Fehler beim Einlesen"));
        // Gives a window that would wrongly open a second time the chance to do so before the
        // showings are counted.
        QTRY_VERIFY(program.Data.Handler.GetIdleCount() > 5);
        QCOMPARE(invalidShown.Count, 1);
        QCOMPARE(problemsShown.Count, 1);

        // Closing ends the batch: the next one starts afresh.
        Close(invalid);
        Close(problems);
        // Both the window's rows and the reader's own list have to be empty, or the old errors
        // would turn up again with the next batch.
        QVERIFY(problems.Rows().IsEmpty());
        QVERIFY(program.Data.SourceList().Reader().Exceptions().empty());
        tree.Write("three.dat", std::string("x\0", 2));
        program.Data.SourceList().Planner().BookAddItems(
            std::vector{rtl::strings::PathToText(tree / "three.dat")});
        QTRY_VERIFY(invalid.isVisible());
        QCOMPARE(RowsOf(invalid), QStringList{QPath(tree / "three.dat") + " | " + binary});
        // The counter runs on from the first batch: 1 + 1 = 2.
        QCOMPARE(invalidShown.Count, 2);
        QVERIFY(!problems.isVisible());
    }

    void theReadProblemsKeepTheColumnWidthTheUserLeft() {
        TTempFolder tree;
        tree.Write("text.txt", "plain text\n");
        QCOMPARE(::mkfifo((tree / "pipe").c_str(), 0600), 0);
        TWindowedProgram program(tree);
        // A reference into the settings, so the check at the end reads what closing the window
        // stored there.
        auto& widths = program.Data.Settings.ColumnWidths[static_cast<std::size_t>(
            app::settings::TListView::lvExceptionInfo)];
        // Set before the window is first shown, which is when the stored widths have to be
        // applied.
        widths = {333, 120};
        program.Main().show();
        TFormExceptionInfo& problems = program.Windows->ExceptionInfo();
        program.Data.SourceList().Planner().BookAddItems(
            std::vector{rtl::strings::PathToText(tree.Path())});
        QTRY_VERIFY(problems.isVisible());
        QCOMPARE(problems.Table()->columnWidth(0), 333);

        problems.Table()->setColumnWidth(0, 250);
        Close(problems);
        QVERIFY(!widths.empty());
        QCOMPARE(widths[0], 250);
    }

    void filesThatCouldNotBeReadWhileProcessingAreListedOnce() {
        TTempFolder tree;
        TWindowedProgram program(tree);
        program.Main().show();
        TFormInvalidFiles& invalid = program.Windows->InvalidFiles();
        TShowCounter shown(invalid);
        // The paths are entered directly into the shared list, so no file has to fail during real
        // processing.
        app::sources::ConflictedFiles().Add(u"/gone/a.txt");
        app::sources::ConflictedFiles().Add(u"/gone/b.txt");
        program.Data.SourceList().ConflictedFilesHandler().Handle();
        QTRY_VERIFY(invalid.isVisible());
        const QString unreadable = shell::Tr(app::forms::kReasonUnreadable);
        QCOMPARE(RowsOf(invalid),
                 (QStringList{"/gone/a.txt | " + unreadable, "/gone/b.txt | " + unreadable}));
        QCOMPARE(shown.Count, 1);
        // Handling has to empty the shared list, otherwise the next call would report the same
        // files again.
        QVERIFY(app::sources::ConflictedFiles().IsEmpty());
    }
};

MORVANE_UI_TEST(FormProblemFilesTest);

} // namespace morvane::ui::sources

#include "FormProblemFiles_test.moc"
