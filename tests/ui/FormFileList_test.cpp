// moc reads this file for its test class only; it cannot read C++20 headers.
#ifndef Q_MOC_RUN
#include "ui/sources/FormFileList.h"
#endif

#ifndef Q_MOC_RUN
#include "rtl/strings/Unicode.h"
#include "ui/UiTests.h"
#include "ui/WindowFixture.h"
#include "ui/shell/Texts.h"
#include "ui/sources/FileListModel.h"
#endif

#include <QAbstractItemModelTester>
#include <QAction>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <chrono>

namespace morvane::ui::sources {

using app::forms::TFileListColumn;
using rtl::strings::FromUtf8;
using testing::TTempFolder;
using testing::TWindowedProgram;

namespace {

/// The program with the files of AFolder/files in its list, shown on its
/// files page, wide enough for every column.
class TListedProgram {
public:
    // The folder is passed as a start path, so the files arrive through the program's own start
    // and are not yet listed when the constructor returns. A test waits for Settled before it
    // reads rows.
    explicit TListedProgram(const TTempFolder& AFolder, std::size_t AExpectedRows)
        : Program(AFolder, StartWith(AFolder)), List(Program.Windows->FileList()),
          View(*List.View()), Model(*List.Model()) {
        Program.Main().resize(2400, 700);
        Program.Main().show();
        Program.Main()
            .findChild<QTabWidget*>("pagesBottom")
            ->setCurrentIndex(main::TFormMain::FilesPage);
        Expected = AExpectedRows;
    }
    // Static, because it supplies an argument for Program while the members of this object are
    // still being initialized.
    static app::forms::TWindowStart StartWith(const TTempFolder& AFolder) {
        app::forms::TWindowStart start;
        start.Paths = {FromUtf8((AFolder / "files").string())};
        return start;
    }
    /// The list is filled and every job is done.
    bool Settled() {
        // The row count alone would be met while jobs still run. The list also has to have no
        // booked action and no running job, and the description controls must have been updated no
        // earlier than the display states. Each call looks once, so tests poll it with
        // QTRY_VERIFY, which lets the event loop run in between.
        return static_cast<std::size_t>(Model.rowCount()) == Expected &&
               Program.Data.States.FActionToExecute.empty() &&
               app::jobs::FindRunningJob(Program.Data.States) == nullptr &&
               !Program.Data.States.FUpdateDescrControls.IsOlderThan(
                   Program.Data.States.FUpdateDisplayStates);
    }
    QString Cell(int ARow, TFileListColumn AColumn) const {
        return Model.index(ARow, static_cast<int>(AColumn)).data().toString();
    }
    QStringList Names() const {
        QStringList names;
        for (int row = 0; row < Model.rowCount(); ++row)
            names << Cell(row, TFileListColumn::flcName);
        return names;
    }
    // Gives -1 for a name that is not listed. Rows shift when the list is sorted or rebuilt, so a
    // row number holds only until then.
    int RowOf(const QString& AName) const { return Names().indexOf(AName); }
    // The old selection is cleared first and the rows are added one by one, so the list window
    // sees several selection changes for one call. An empty list of rows leaves nothing selected,
    // until the window selects the entry shown again.
    void Select(std::initializer_list<int> ARows) {
        View.selectionModel()->clearSelection();
        for (const int row : ARows)
            View.selectionModel()->select(Model.index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    /// A click with the mouse on the check mark of the row.
    void ClickCheckMark(int ARow) {
        // visualRect gives viewport coordinates, which is why the click goes to the viewport and
        // not to the view. The row has to be visible, as the rectangle is empty otherwise.
        const QRect cell = View.visualRect(Model.index(ARow, 0));
        QTest::mouseClick(View.viewport(), Qt::LeftButton, {}, cell.center());
    }
    QAction* Command(const char* AName) { return List.findChild<QAction*>(AName); }
    // The count runs from the start of the program, so tests note it before an action and compare
    // the difference.
    int Count(app::jobs::TMsgNumber ANumber) const { return Program.Messages.CountOf(ANumber); }

    // Declared first because the references below are bound to objects that it owns. In another
    // order they would be initialized from a program not yet constructed.
    TWindowedProgram Program;
    TFormFileList& List;
    QTreeView& View;
    TFileListModel& Model;
    // The row count that Settled waits for. A test that adds or removes files sets it to the new
    // count before it polls again.
    std::size_t Expected = 0;
};

// Call it before the TListedProgram is made, which is given this folder as its start path.
void WriteFiles(const TTempFolder& AFolder, std::initializer_list<const char*> ANames) {
    std::filesystem::create_directories(AFolder / "files");
    for (const char* name : ANames)
        TTempFolder::WriteFile(AFolder / "files" / name, "text\n");
}

} // namespace

// Each test writes its files, starts a program on them and polls Settled before it reads rows.
// Commands, keys and mouse clicks then go through the real widgets. What they plan or announce is
// checked at once, and the changed list after a second wait.
class FormFileListTest : public QObject {
    Q_OBJECT
private slots:
    void theModelPassesTheItemModelTesterThroughFillAndClear() {
        TTempFolder folder;
        WriteFiles(folder, {"a.txt", "b.log", "c"});
        TListedProgram listed(folder, 3);
        // Attached before the event loop has filled the list, so the tester sees the rows being
        // inserted. In the QtTest mode a violation fails the test instead of only being logged.
        QAbstractItemModelTester tester(&listed.Model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QTRY_VERIFY(listed.Settled());
        QCOMPARE(listed.Model.columnCount(), 12);
        QCOMPARE(listed.Names(), (QStringList{"a.txt", "b.log", "c"}));
        QCOMPARE(listed.Model.headerData(1, Qt::Horizontal).toString(), QString("Pfad"));
        QCOMPARE(listed.Model.headerData(0, Qt::Horizontal).toString(), QString());
        // Column 0 carries the check mark and has no caption. The icon sits in column 1, which
        // cannot be checked.
        QCOMPARE(listed.Model.index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(!listed.Model.index(0, 1).data(Qt::DecorationRole).value<QIcon>().isNull());
        // The alternate row colour begins with row 0, not with the second row.
        QCOMPARE(listed.Model.index(0, 3).data(Qt::BackgroundRole).value<QColor>(),
                 TFileListModel::OtherRowColor);
        // A name without a dot has an empty extension. It is not repeated as one.
        QCOMPARE(listed.Cell(2, TFileListColumn::flcExtension), QString());
        QVERIFY(listed.Model.flags(listed.Model.index(0, 0)) & Qt::ItemIsUserCheckable);
        QVERIFY(!(listed.Model.flags(listed.Model.index(0, 1)) & Qt::ItemIsUserCheckable));

        // The first row is selected once the list is filled and is the entry shown.
        QCOMPARE(listed.List.SelectedRows(), (std::vector<std::size_t>{0}));
        QCOMPARE(shell::ToQString(listed.Program.Data.Sources().SelPath),
                 QString::fromStdString((folder / "files" / "a.txt").string()));

        // A rebuild of the list empties the rows first, then fills them.
        TTempFolder::WriteFile(folder / "files" / "d.txt", "x");
        // Raised before polling: with the old count of 3, the rows from before the rebuild could
        // satisfy the first condition of Settled.
        listed.Expected = 4;
        listed.Program.Data.SourceList().Planner().BookAddItems(
            std::vector<rtl::strings::String>{FromUtf8((folder / "files" / "d.txt").string())});
        QTRY_VERIFY(listed.Settled());
        QCOMPARE(listed.Names(), (QStringList{"a.txt", "b.log", "c", "d.txt"}));
        // The entry shown before is selected again.
        QCOMPARE(listed.List.SelectedRows(), (std::vector<std::size_t>{0}));
    }

    // With every row selected, Delete takes the shorter way and plans FClearList. FDelItems stays
    // unplanned and no single item is booked for deletion.
    void deleteOnEveryRowClearsTheListThroughClearList() {
        TTempFolder folder;
        WriteFiles(folder, {"a.txt", "b.txt", "c.txt"});
        TListedProgram listed(folder, 3);
        QTRY_VERIFY(listed.Settled());
        auto& states = listed.Program.Data.States;
        // The planned values are noted before the key press, so that a later comparison tells
        // which of the two jobs it planned.
        const auto delPlanned = states.FDelItems.GetPlanned();
        const auto clearPlanned = states.FClearList.GetPlanned();
        const int announced = listed.Count(app::jobs::msgActionListChanged);
        listed.View.setFocus();
        QTest::keyClick(&listed.View, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(listed.List.SelectedRows().size(), std::size_t{3});
        QTest::keyClick(&listed.View, Qt::Key_Delete);
        // Checked straight after the key press, before the wait below gives the jobs time to run
        // and to empty what was booked.
        QVERIFY(states.FClearList.GetPlanned() > clearPlanned);
        QCOMPARE(states.FDelItems.GetPlanned(), delPlanned);
        QVERIFY(listed.Program.Data.SourceList().Planner().ItemsToDel().empty());
        QCOMPARE(listed.Count(app::jobs::msgActionListChanged), announced + 1);
        listed.Expected = 0;
        QTRY_VERIFY(listed.Settled());
        // The rows are a view of the source tree, so the tree itself has to be empty as well.
        QCOMPARE(listed.Program.Data.Sources().Root().FileCount(), std::size_t{0});
        // Commands that need entries are disabled on an empty list, while adding files stays
        // possible.
        QVERIFY(!listed.Command("cmdFlSelectAll")->isEnabled());
        QVERIFY(!listed.Command("cmdFlClearList")->isEnabled());
        QVERIFY(listed.Command("cmdFlAddFiles")->isEnabled());
    }

    // Rows 1 and 2 of four are removed, so d.txt moves from row 3 to row 1. It followed the
    // removed rows and becomes the selected entry.
    void deleteOnSomeRowsRemovesThemAndSelectsTheRowAfter() {
        TTempFolder folder;
        WriteFiles(folder, {"a.txt", "b.txt", "c.txt", "d.txt"});
        TListedProgram listed(folder, 4);
        QTRY_VERIFY(listed.Settled());
        listed.Select({1, 2});
        // The command is enabled some time after the selection changes. Triggering a disabled
        // QAction does nothing, so the wait is needed.
        QTRY_VERIFY(listed.Command("cmdFlRemove")->isEnabled());
        listed.Command("cmdFlRemove")->trigger();
        // Unlike a deletion of every row, a partial one books its items singly: two selected rows
        // give two items.
        QCOMPARE(listed.Program.Data.SourceList().Planner().ItemsToDel().size(), std::size_t{2});
        listed.Expected = 2;
        QTRY_VERIFY(listed.Settled());
        QCOMPARE(listed.Names(), (QStringList{"a.txt", "d.txt"}));
        QCOMPARE(listed.List.SelectedRows(), (std::vector<std::size_t>{1}));
        // The entry shown follows the selection with a delay, hence the waiting comparison.
        QTRY_COMPARE(shell::ToQString(listed.Program.Data.Sources().SelPath),
                     QString::fromStdString((folder / "files" / "d.txt").string()));
    }

    void overridingTheEncodingOfTwoEntriesShowsVariousThenTheChosenName() {
        TTempFolder folder;
        std::filesystem::create_directories(folder / "files");
        // The literal is split before the e because a hex escape takes in every hex digit that
        // follows, and e is one. The bytes C3 BC C3 9F are two letters in UTF-8.
        TTempFolder::WriteFile(folder / "files" / "utf8.txt", "Gr\xC3\xBC\xC3\x9F"
                                                              "e\n");
        // The same word with one byte for each of the two letters. FC DF is not valid UTF-8, so
        // the file has to be read with another encoding.
        TTempFolder::WriteFile(folder / "files" / "ansi.txt", "Gr\xFC\xDF"
                                                              "e\n");
        TListedProgram listed(folder, 2);
        QTRY_VERIFY(listed.Settled());
        const int ansi = listed.RowOf("ansi.txt");
        const int utf8 = listed.RowOf("utf8.txt");
        QCOMPARE(listed.Cell(utf8, TFileListColumn::flcEncoding), QString("Unicode (UTF-8)"));
        // The check is for a different name, not a certain one, so it leaves open which encoding
        // is detected.
        QVERIFY(listed.Cell(ansi, TFileListColumn::flcEncoding) != QString("Unicode (UTF-8)"));
        auto* button = listed.List.findChild<QToolButton*>("btnFlEncoding");
        listed.Select({ansi, utf8});
        // The two entries have different encodings, so the button shows the word for various
        // instead of either name.
        QTRY_COMPARE(button->text(), QString("Verschiedene"));
        QVERIFY(button->isEnabled());

        auto* menu = listed.List.findChild<QMenu*>("menuFlEncoding");
        // Stands for opening the menu: whatever prepares its entries runs, without a popup that
        // would wait for input.
        emit menu->aboutToShow();
        QAction* cyrillic = nullptr;
        int groups = 0;
        for (QAction* entry : menu->actions())
            if (QMenu* sub = entry->menu()) {
                ++groups;
                // The encoding is found by the number stored with its action, not by its caption.
                // An action without data gives 0 and cannot match.
                for (QAction* item : sub->actions())
                    if (item->data().toUInt() == 1251)
                        cyrillic = item;
            }
        QCOMPARE(groups, 4);
        QVERIFY(cyrillic);
        const int announced = listed.Count(app::jobs::msgActionListChanged);
        cyrillic->trigger();
        QCOMPARE(button->text(), QString("Kyrillisch (Windows)"));
        // One message for the whole selection, though two entries were changed.
        QCOMPARE(listed.Count(app::jobs::msgActionListChanged), announced + 1);
        for (const int row : {ansi, utf8})
            QCOMPARE(listed.Cell(row, TFileListColumn::flcEncoding),
                     QString("Kyrillisch (Windows)"));
        // Without a selection the entry shown is selected again.
        listed.Select({});
        // The entry shown is the first of the two that were selected, so it is the smaller row
        // that comes back.
        QTRY_COMPARE(listed.List.SelectedRows(),
                     (std::vector<std::size_t>{static_cast<std::size_t>(std::min(ansi, utf8))}));
        QVERIFY(button->isEnabled());
        QCOMPARE(button->text(), QString("Kyrillisch (Windows)"));
    }

    // a.txt and b.txt are UTF-8 and c.txt is not. Both pairs have two rows and begin with a.txt,
    // so a caption refreshed only on a new row count or a new first row would keep the word for
    // various.
    void theEncodingCaptionFollowsEverySelectionNotOnlyItsSize() {
        TTempFolder folder;
        std::filesystem::create_directories(folder / "files");
        TTempFolder::WriteFile(folder / "files" / "a.txt", "Gr\xC3\xBC\xC3\x9F"
                                                           "e\n");
        TTempFolder::WriteFile(folder / "files" / "b.txt", "Gr\xC3\xBC\xC3\x9F"
                                                           "e\n");
        TTempFolder::WriteFile(folder / "files" / "c.txt", "Gr\xFC\xDF"
                                                           "e\n");
        TListedProgram listed(folder, 3);
        QTRY_VERIFY(listed.Settled());
        auto* button = listed.List.findChild<QToolButton*>("btnFlEncoding");
        const int a = listed.RowOf("a.txt");
        listed.Select({a, listed.RowOf("c.txt")});
        QTRY_COMPARE(button->text(), QString("Verschiedene"));
        // As many rows, the same first one: another pair, read alike.
        listed.Select({a, listed.RowOf("b.txt")});
        QTRY_COMPARE(button->text(), QString("Unicode (UTF-8)"));
    }

    // The files are 30, 20 and 10 hours old. By name they stand as middle, new, old; by rising
    // date as old, middle, new; by falling date as new, middle, old. The three orders differ, so
    // each click has to show an effect.
    void twoClicksOnTheModificationDateSortUpThenDown() {
        TTempFolder folder;
        WriteFiles(folder, {"old.txt", "new.txt", "middle.txt"});
        using std::chrono::hours;
        const auto now = std::filesystem::file_time_type::clock::now();
        // The times are set before the program starts, so that it reads these and not the moment
        // of writing.
        std::filesystem::last_write_time(folder / "files" / "old.txt", now - hours(30));
        std::filesystem::last_write_time(folder / "files" / "middle.txt", now - hours(20));
        std::filesystem::last_write_time(folder / "files" / "new.txt", now - hours(10));
        TListedProgram listed(folder, 3);
        QTRY_VERIFY(listed.Settled());
        QCOMPARE(listed.Names(), (QStringList{"middle.txt", "new.txt", "old.txt"}));
        QHeaderView* header = listed.View.header();
        const int column = static_cast<int>(TFileListColumn::flcModified);
        // The position is read at each click, as it depends on the columns before it. The 20
        // pixels keep the click away from the left edge, where the header would take it for the
        // start of resizing a column.
        const auto clickHeader = [&] {
            QTest::mouseClick(
                header->viewport(), Qt::LeftButton, {},
                QPoint(header->sectionViewportPosition(column) + 20, header->height() / 2));
        };
        clickHeader();
        // Both conditions are polled together: sorting leaves the count at 3, so Settled may hold
        // before the new order is there.
        QTRY_VERIFY(listed.Settled() &&
                    listed.Names() == (QStringList{"old.txt", "middle.txt", "new.txt"}));
        QCOMPARE(header->sortIndicatorSection(), column);
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
        clickHeader();
        QTRY_VERIFY(listed.Settled() &&
                    listed.Names() == (QStringList{"new.txt", "middle.txt", "old.txt"}));
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        // The click changes the sort order kept in the settings too, not just the arrow in the
        // header.
        QCOMPARE(listed.Program.Data.Settings.Sorting.GetSortOrder().Kind,
                 rtl::files::TFileProperty::sokModificationDate);
    }

    void checkMarkClicksAnnounceByTheRowsSelection() {
        TTempFolder folder;
        WriteFiles(folder, {"a.txt", "b.txt"});
        TListedProgram listed(folder, 2);
        QTRY_VERIFY(listed.Settled());
        QCOMPARE(listed.List.SelectedRows(), (std::vector<std::size_t>{0}));
        auto* b = listed.Model.Entry(1);
        auto* a = listed.Model.Entry(0);
        // Both counts are noted once for all three clicks. The first click adds to neither, the
        // second adds one to the first count, and the third adds one to the second count.
        const int changed = listed.Count(app::jobs::msgActionListChanged);
        const int selection = listed.Count(app::jobs::msgFileSelectionChanged);

        listed.ClickCheckMark(1); // not selected: unchecking says nothing
        QVERIFY(!b->Checked);
        QCOMPARE(listed.Count(app::jobs::msgActionListChanged), changed);
        QCOMPARE(listed.Count(app::jobs::msgFileSelectionChanged), selection);
        // The click on the check mark does not select the row.
        QCOMPARE(listed.List.SelectedRows(), (std::vector<std::size_t>{0}));
        QCOMPARE(listed.Model.index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

        listed.ClickCheckMark(1); // checking it again plans the previews anew
        QVERIFY(b->Checked);
        QCOMPARE(listed.Count(app::jobs::msgActionListChanged), changed + 1);

        listed.ClickCheckMark(0); // the selected row: its preview is computed anew
        QVERIFY(!a->Checked);
        QCOMPARE(listed.Count(app::jobs::msgFileSelectionChanged), selection + 1);
        QCOMPARE(listed.Count(app::jobs::msgActionListChanged), changed + 1);
    }

    // The exclusive command checks rows 0 and 2 and unchecks the others, which leaves row 1 as the
    // one unchecked entry for the selection commands to find.
    void listCommandsOnTheSelection() {
        TTempFolder folder;
        WriteFiles(folder, {"a.txt", "b.txt", "c.txt"});
        TListedProgram listed(folder, 3);
        QTRY_VERIFY(listed.Settled());
        listed.Select({0, 2});
        QTRY_VERIFY(listed.Command("cmdFlActivateExclusive")->isEnabled());
        listed.Command("cmdFlActivateExclusive")->trigger();
        listed.Select({1});
        listed.Command("cmdFlDeactivate")->trigger();
        QCOMPARE(listed.Model.Entry(1)->Checked, false);
        listed.Command("cmdFlSelectUnchecked")->trigger();
        QCOMPARE(listed.List.SelectedRows(), (std::vector<std::size_t>{1}));
        listed.Command("cmdFlSelectChecked")->trigger();
        QCOMPARE(listed.List.SelectedRows(), (std::vector<std::size_t>{0, 2}));
        // Inverting works on the rows shown: of three rows with 0 and 2 selected, row 1 remains.
        listed.Command("cmdFlInvertSelection")->trigger();
        QCOMPARE(listed.List.SelectedRows(), (std::vector<std::size_t>{1}));

        auto* list = listed.List.findChild<QMenu*>("menuFlList");
        QStringList captions;
        // Separators have no caption to compare. The ampersand marks the shortcut letter in a Qt
        // caption and is removed from the copy that text() returns.
        for (QAction* entry : list->actions())
            if (!entry->isSeparator())
                captions << entry->text().remove('&');
        QCOMPARE(captions, (QStringList{"LISTE LEEREN", "ALLES AUSWÄHLEN", "AUSWAHL UMKEHREN",
                                        "AUSGEWÄHLTE EINTRÄGE", "AUSWAHL NACH STATUS"}));
    }

    void addingFoldersAsksTheFolderWindowAndFilesComeFromTheDialog() {
        TTempFolder folder;
        WriteFiles(folder, {"a.txt"});
        TTempFolder::WriteFile(folder / "more.txt", "x");
        TListedProgram listed(folder, 1);
        QTRY_VERIFY(listed.Settled());
        const int asked = listed.Count(app::jobs::msgAddFilesChosen);
        // The command only announces the wish to add folders. The list window does not open the
        // folder window itself.
        listed.Command("cmdFlAddFolders")->trigger();
        QCOMPARE(listed.Count(app::jobs::msgAddFilesChosen), asked + 1);

        int filters = 0;
        int searches = 0;
        // The handlers capture local counters by reference, so they are valid until this test
        // returns. Each command has to call its handler before trigger returns.
        listed.List.SetFilterHandler([&] { ++filters; });
        listed.List.SetFileSearchHandler([&] { ++searches; });
        listed.Command("cmdFlFilter")->trigger();
        listed.Command("cmdFlFileSearch")->trigger();
        QCOMPARE(filters, 1);
        QCOMPARE(searches, 1);
        QCOMPARE(listed.List.findChild<QToolButton*>("btnFlFilter")->text(),
                 QString("Filter...  (0)"));

        listed.Command("cmdFlAddFiles")->trigger();
        QFileDialog* dialog = nullptr;
        // The assignment is repeated at each poll until the dialog exists. The inner parentheses
        // mark it as intended and not as a comparison.
        QTRY_VERIFY((dialog = listed.List.findChild<QFileDialog*>("dlgChooseFiles")));
        QCOMPARE(dialog->windowTitle(), QString("Dateien auswählen"));
        dialog->selectFile(QString::fromStdString((folder / "more.txt").string()));
        // accept is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
        listed.Expected = 2;
        QTRY_VERIFY(listed.Settled());
        QVERIFY(listed.Names().contains("more.txt"));
        // The folder of the chosen file is remembered, not the file.
        QCOMPARE(shell::ToQString(listed.Program.Data.Settings.LastPath),
                 QString::fromStdString(folder.Path().string()));
    }
};

MORVANE_UI_TEST(FormFileListTest);

} // namespace morvane::ui::sources

#include "FormFileList_test.moc"
