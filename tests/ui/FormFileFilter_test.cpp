// moc reads this file for its test class only; it cannot read C++20 headers.
#ifndef Q_MOC_RUN
#include "ui/sources/FormFileFilter.h"
#include "ui/sources/FormFileFilterModels.h"
#endif

#ifndef Q_MOC_RUN
#include "rtl/strings/PathText.h"
#include "ui/UiTests.h"
#include "ui/WindowFixture.h"
#include "ui/shell/Texts.h"
#endif

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace morvane::ui::sources {

using rtl::files::TCompareType;
using rtl::files::TFileProperty;
using testing::TTempFolder;
using testing::TWindowedProgram;

namespace {

// Sorted, so that a comparison does not depend on the order in which the source list holds its
// entries. The sort is case-sensitive.
QStringList ListedNames(TWindowedProgram& AProgram) {
    QStringList names;
    for (const app::sources::TSourceInfo* entry : AProgram.Data.Sources().SourceList())
        names << shell::ToQString(entry->FileInfo.GetName());
    names.sort();
    return names;
}

// Left in the order of the model, so a comparison with these names checks the order of the rows
// too.
QStringList FilteredNames(const TFilteredFilesModel& AModel) {
    QStringList names;
    for (int row = 0; row < AModel.rowCount(); ++row)
        names << AModel.index(row, 0).data().toString();
    return names;
}

/// Chooses the entry of a combo box whose data is AValue, as a user does.
void Choose(QComboBox* ACombo, int AValue) {
    const int index = ACombo->findData(AValue);
    QVERIFY(index >= 0);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user. The
    // signal is therefore emitted by hand, or a slot connected to it would not run.
    ACombo->setCurrentIndex(index);
    emit ACombo->activated(index);
}

// Closing is the step that hands the edited filter to the profile, so a test checks the effect on
// the lists after this call.
void CloseFilter(TFormFileFilter& AWindow) {
    AWindow.findChild<QDialogButtonBox*>("btnsFileFilter")
        ->button(QDialogButtonBox::Close)
        ->click();
    QTRY_VERIFY(!AWindow.isVisible());
}

/// Four files in a folder, all in the source list.
void AddFourFiles(TWindowedProgram& AProgram, const TTempFolder& ATree) {
    // big.txt has 2048 bytes and the others one byte, so a limit of 1 KB (1024 bytes) parts
    // big.txt from the rest.
    for (const char* name : {"notes.txt", "report.LOG", "draft.txt.bak", "big.txt"})
        ATree.Write(name, std::string(name) == "big.txt" ? std::string(2048, 'x') : "x");
    // The folder is booked, not its files. They are found by a job that runs later, hence the wait
    // for four entries.
    AProgram.Data.SourceList().Planner().BookAddItems(
        std::vector{rtl::strings::PathToText(ATree.Path())});
    QTRY_COMPARE(ListedNames(AProgram).size(), 4);
}

} // namespace

// The tests edit the filter through the window's own controls, or load one behind its back, and
// then compare three things: the source list, the list of files filtered out, and the state of the
// profile's filter.
class FormFileFilterTest : public QObject {
    Q_OBJECT
private slots:
    // The two conditions have to hold together. The extension condition passes notes.txt,
    // report.LOG and big.txt and stops draft.txt.bak, whose extension is bak. The size condition
    // then stops big.txt, as 2048 bytes are not less than 1024. Two files stay listed and two are
    // filtered out.
    void aFilterHidesFilesAndTheFilteredListShowsThem() {
        TTempFolder tree;
        TWindowedProgram program(tree);
        program.Main().show();
        AddFourFiles(program, tree);
        TFormFileFilter& window = program.Windows->FileFilter();
        // The testers are attached before the first change and live to the end of the test, so
        // they check the signals of both models through every edit and recomputation below.
        QAbstractItemModelTester itemsTester(&window.ItemsModel());
        QAbstractItemModelTester filteredTester(&window.FilteredModel());
        window.Open();
        QTRY_VERIFY(window.isVisible());
        QVERIFY(window.findChild<QLabel*>("lblNoFilterItems")->isVisible());

        // Extension ends with txt|log (case ignored) ...
        window.findChild<QPushButton*>("btnAddFilterItem")->click();
        Choose(window.findChild<QComboBox*>("cmbFilterProperty"),
               static_cast<int>(TFileProperty::sokExtension));
        Choose(window.findChild<QComboBox*>("cmbFilterComparison"),
               static_cast<int>(TCompareType::cmpEndsStr));
        // The editing controls act on the item just added, so the first item has to be complete
        // before the button is clicked again.
        QTest::keyClicks(window.findChild<QLineEdit*>("edtFilterText"), "txt|log");
        // ... and the size is less than 1 KB.
        window.findChild<QPushButton*>("btnAddFilterItem")->click();
        Choose(window.findChild<QComboBox*>("cmbFilterProperty"),
               static_cast<int>(TFileProperty::sokSize));
        Choose(window.findChild<QComboBox*>("cmbFilterComparison"),
               static_cast<int>(TCompareType::cmpLessThan));
        auto* size = window.findChild<QLineEdit*>("edtFilterSize");
        QVERIFY(size->isVisible());
        // A letter is no size, so the error label has to appear. The field is cleared before the 1
        // is typed, as the keys would otherwise add to the x.
        QTest::keyClicks(size, "x");
        QVERIFY(window.findChild<QLabel*>("lblFilterError")->isVisible());
        size->clear();
        QTest::keyClicks(size, "1");
        Choose(window.findChild<QComboBox*>("cmbFilterUnit"),
               static_cast<int>(rtl::files::TSizeUnit::suKiloByte));
        QVERIFY(!window.findChild<QLabel*>("lblFilterError")->isVisible());
        window.findChild<QCheckBox*>("chkFilterEnabled")->setChecked(true);
        QCOMPARE(window.ItemsModel().rowCount(), 2);
        QCOMPARE(window.ItemsModel().index(0).data().toString(),
                 QString("Dateityp – Endet mit – txt|log"));
        QCOMPARE(window.ItemsModel().index(1).data().toString(),
                 QString("Dateigröße – Ist kleiner als – 1 KB"));
        QVERIFY2(!program.Data.Filter.Enabled, "the profile's filter waits for the close");

        CloseFilter(window);
        QTRY_COMPARE(ListedNames(program), (QStringList{"notes.txt", "report.LOG"}));
        QTRY_COMPARE(FilteredNames(window.FilteredModel()),
                     (QStringList{"big.txt", "draft.txt.bak"}));
        // Counts big.txt and draft.txt.bak, the same two files that the filtered list shows.
        QCOMPARE(program.Data.Filter.ExcludedCount.load(), 2);

        // Switching one item off lets its files back in.
        window.Open();
        QTRY_VERIFY(window.isVisible());
        // Row 1 is the size condition. Without it the extension alone decides: big.txt comes back
        // and draft.txt.bak stays out.
        QVERIFY(window.ItemsModel().setData(window.ItemsModel().index(1), Qt::Unchecked,
                                            Qt::CheckStateRole));
        CloseFilter(window);
        QTRY_COMPARE(ListedNames(program), (QStringList{"big.txt", "notes.txt", "report.LOG"}));
        QTRY_COMPARE(FilteredNames(window.FilteredModel()), QStringList{"draft.txt.bak"});
    }

    void closingWithoutAChangeRecomputesNothing() {
        TTempFolder tree;
        TWindowedProgram program(tree);
        program.Main().show();
        AddFourFiles(program, tree);
        // Several idle rounds let the work begun by adding the files finish. An update planned by
        // that work after the next line would look like one caused by the window.
        QTRY_VERIFY(program.Data.Handler.GetIdleCount() > 3);
        const std::int64_t updated = program.Data.States.FUpdateList.GetPlanned();
        TFormFileFilter& window = program.Windows->FileFilter();
        window.Open();
        QTRY_VERIFY(window.isVisible());
        // Switched on and off again, the filter ends as it began. What counts at the close is the
        // difference from the start, not that a control was touched.
        window.findChild<QCheckBox*>("chkFilterEnabled")->setChecked(true);
        window.findChild<QCheckBox*>("chkFilterEnabled")->setChecked(false);
        CloseFilter(window);
        QCOMPARE(program.Data.States.FUpdateList.GetPlanned(), updated);
        QCOMPARE(program.Data.States.FCheckFileParameters.GetNeedsUpdate(), false);
    }

    void aLoadedProfileBringsItsFilterIntoTheWindow() {
        TTempFolder tree;
        TWindowedProgram program(tree);
        TFormFileFilter& window = program.Windows->FileFilter();
        QCOMPARE(window.ItemsModel().rowCount(), 0);
        {
            // The block ends the lock before the receivers are informed, so a receiver that takes
            // Filter.Lock itself does not wait for this thread.
            const std::lock_guard lock(program.Data.Filter.Lock);
            rtl::files::TFilterItem item;
            item.FileProperty = TFileProperty::sokPath;
            item.CompareType = TCompareType::cmpContainsStr;
            item.Text = u"src";
            program.Data.Filter.push_back(item);
            program.Data.Filter.Enabled = true;
        }
        // The window is not open at this point. The message alone has to bring the filter into its
        // model, and before InformReceivers returns, as the checks do not wait.
        program.Data.Messenger.InformReceivers(app::jobs::msgProfileFileFilterLoaded);
        QCOMPARE(window.ItemsModel().rowCount(), 1);
        QCOMPARE(window.ItemsModel().index(0).data().toString(), QString("Pfad – Enthält – src"));
        QVERIFY(window.Editor().Enabled());
        // A filter taken over from the profile is not an edit by the user, so the editor must not
        // report a change.
        QVERIFY(!window.Editor().Changed());
    }
};

MORVANE_UI_TEST(FormFileFilterTest);

} // namespace morvane::ui::sources

#include "FormFileFilter_test.moc"
