// moc reads this file for its test class only; it cannot read C++20 headers.
#ifndef Q_MOC_RUN
#include "ui/actions/PropertyEditor.h"
#endif

#ifndef Q_MOC_RUN
#include "ui/UiTests.h"
#include "ui/WindowFixture.h"
#endif

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <functional>

// Drives the property editor through its real controls, found by object name, and judges it by the
// records it saves and by its Edited signal. The data-driven test builds a new editor for each
// row, lets the row change one control, then counts the signals and reads the stored value back.
// The other tests cover loading, resetting, a refused record, the note for a part type without
// settings, and the accessible names. Rows carry their steps as lambdas, so both function types
// are declared to Qt's meta type system, which test data columns need.
Q_DECLARE_METATYPE(std::function<void(morvane::ui::actions::TPropertyEditor&)>)
Q_DECLARE_METATYPE(std::function<bool(morvane::ui::actions::TPropertyEditor&)>)

namespace morvane::ui::actions {

using namespace app::actions;
using enum TOperationPartType;
using testing::TTempFolder;
using testing::TWindowedProgram;

namespace {

/// The record the editor holds, as it saves it.
template <class T> T Saved(const TPropertyEditor& AEditor) {
    // A new record of the editor's own part type receives the values, so the result shows what the
    // editor writes and not a record a test holds.
    auto record = CreateSerData(AEditor.PartType());
    AEditor.SaveToRecord(*record);
    // The cast is not checked: T must be the class CreateSerData makes for this part type. The
    // return by value copies the record before the local one is destroyed.
    return static_cast<T&>(*record);
}

template <class T> T* Control(TPropertyEditor& AEditor, const char* AName) {
    // Searches all descendants by class and object name together, so a control of another class
    // under the same name gives null too.
    T* control = AEditor.findChild<T*>(AName);
    if (!control)
        qWarning("no control %s", AName);
    return control;
}

} // namespace

class PropertyEditorTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds this function by its "_data" suffix and runs the test below once per row. The
    // part type travels as an int, so the enum needs no meta type declaration and is cast back in
    // the test.
    void eachKindOfControlStoresItsValueWithOneEdit_data() {
        QTest::addColumn<int>("partType");
        QTest::addColumn<std::function<void(TPropertyEditor&)>>("change");
        QTest::addColumn<std::function<bool(TPropertyEditor&)>>("stored");
        QTest::addColumn<int>("changes"); // each one edit

        using Change = std::function<void(TPropertyEditor&)>;
        using Stored = std::function<bool(TPropertyEditor&)>;
        QTest::newRow("line edit")
            << int(optIndentLinesLikeLineWithText) << Change([](TPropertyEditor& E) {
                   // A key click without Shift types the lower-case letter, hence the expected
                   // "a".
                   QTest::keyClick(Control<QLineEdit>(E, "edTextValue"), Qt::Key_A);
               })
            << Stored([](TPropertyEditor& E) { return Saved<TIndentData>(E).TextValue == u"a"; })
            << 1;
        QTest::newRow("multi-line text keeps CR LF")
            << int(optInsertText) << Change([](TPropertyEditor& E) {
                   // Three key strokes change the text three times, so three edits are expected.
                   // The control breaks lines with "\n" only; the record must hold "a\r\nb".
                   auto* edit = Control<QPlainTextEdit>(E, "edText");
                   QTest::keyClicks(edit, "a");
                   QTest::keyClick(edit, Qt::Key_Return);
                   QTest::keyClicks(edit, "b");
               })
            << Stored([](TPropertyEditor& E) { return Saved<TTextOcsData>(E).Text == u"a\r\nb"; })
            << 3;
        QTest::newRow("check box, inverted")
            << int(optReplaceText)
            << Change([](TPropertyEditor& E) { Control<QCheckBox>(E, "edIgnoreCase")->click(); })
            << Stored([](TPropertyEditor& E) { return !Saved<TTextOcsData>(E).IgnoreCase; }) << 1;
        QTest::newRow("spin box with offset")
            << int(optSaveToVariable)
            << Change([](TPropertyEditor& E) { Control<QSpinBox>(E, "edValue")->setValue(7); })
            << Stored([](TPropertyEditor& E) { return Saved<TVariableData>(E).Value == 6; }) << 1;
        QTest::newRow("drop-down") << int(optReplaceTextType) << Change([](TPropertyEditor& E) {
            auto* combo = Control<QComboBox>(E, "edCharType");
            // The entry is found by the enum value in its item data, so neither the shown text nor
            // the order of the entries matters here.
            combo->setCurrentIndex(combo->findData(int(rtl::strings::TCharType::chtUpper)));
        }) << Stored([](TPropertyEditor& E) {
            return Saved<TTextTypeData>(E).CharType == rtl::strings::TCharType::chtUpper;
        }) << 1;
        QTest::newRow("check list") << int(optRemoveTextSpaces) << Change([](TPropertyEditor& E) {
            // Each option has its own box, named after the property and the option's number. The
            // temporary string lives until the end of the whole expression, so the pointer from
            // c_str() holds during the search.
            Control<QCheckBox>(
                E, ("edTrimOptions_" + std::to_string(int(rtl::strings::TTrimOption::trmTabs)))
                       .c_str())
                ->click();
        }) << Stored([](TPropertyEditor& E) {
            using enum rtl::strings::TTrimOption;
            // The click takes tabs out of the set, so this row also relies on a new editor
            // starting with all three options checked.
            return Saved<TTrimData>(E).TrimOptions ==
                   rtl::strings::TTrimOptions{trmSpaces, trmControlChars};
        }) << 1;
        QTest::newRow("file chooser") << int(optCsv) << Change([](TPropertyEditor& E) {
            // The chooser is made of several widgets; the path is typed into its line edit, whose
            // name ends in "_path".
            QTest::keyClick(Control<QLineEdit>(E, "edFileName_path"), Qt::Key_X);
        }) << Stored([](TPropertyEditor& E) { return Saved<TCsvData>(E).FileName == u"x"; })
                                      << 1;
        QTest::newRow("nested rule of an area")
            << int(optAreaLimiter) << Change([](TPropertyEditor& E) {
                   // The control of a nested property carries the whole path in its name, with
                   // underscores for the dots of "EndInfo.AdjustmentInfo.Value".
                   Control<QSpinBox>(E, "edEndInfo_AdjustmentInfo_Value")->setValue(2);
               })
            << Stored([](TPropertyEditor& E) {
                   return Saved<TAreaFilterData>(E).EndInfo.AdjustmentInfo.Value == 2;
               })
            << 1;
    }

    void eachKindOfControlStoresItsValueWithOneEdit() {
        QFETCH(int, partType);
        QFETCH(std::function<void(TPropertyEditor&)>, change);
        QFETCH(std::function<bool(TPropertyEditor&)>, stored);
        QFETCH(int, changes);
        TPropertyEditor editor(static_cast<TOperationPartType>(partType));
        editor.show();
        // The spy is connected once the editor is built and shown, so it counts only what the
        // row's change sets off.
        QSignalSpy edits(&editor, &TEditorWidget::Edited);
        change(editor);
        QCOMPARE(edits.count(), changes);
        QVERIFY(stored(editor));
    }

    void loadingAndResettingShowTheValuesWithoutAnEdit() {
        TPropertyEditor editor(optReplaceTextPartByText);
        // One spy watches the whole test: its count must still be 0 after the load, the reset and
        // the refused record.
        QSignalSpy edits(&editor, &TEditorWidget::Edited);
        auto record = CreateSerData(optReplaceTextPartByText);
        auto& words = static_cast<TTextPartWordData&>(*record);
        // The text, the case flag and the index differ from the defaults checked after the reset
        // (4 against 1, for example), so a load or a reset that did nothing would be noticed.
        words.SearchWord = u"von\r\nhier";
        words.IgnoreCase2 = false;
        words.OcrIndex = 4;
        words.RelativePos = rtl::strings::TRelativePosition::repBetween;
        QVERIFY(editor.LoadRecord(*record));
        // The text control turns CR LF into a single "\n", so the comparison is made with the
        // short form.
        QCOMPARE(Control<QPlainTextEdit>(editor, "edSearchWord")->toPlainText(),
                 QString("von\nhier"));
        QVERIFY(Control<QCheckBox>(editor, "edIgnoreCase2")->isChecked()); // "match case"
        QCOMPARE(Control<QSpinBox>(editor, "edOcrIndex")->value(), 4);
        QCOMPARE(Control<QComboBox>(editor, "edRelativePos")->currentData().toInt(),
                 int(rtl::strings::TRelativePosition::repBetween));
        // What was loaded is saved as it was, line breaks included.
        QVERIFY(rtl::SameProperties(Saved<TTextPartWordData>(editor), words));

        editor.ResetToDefaults();
        QCOMPARE(Control<QPlainTextEdit>(editor, "edSearchWord")->toPlainText(), QString());
        QVERIFY(!Control<QCheckBox>(editor, "edIgnoreCase2")->isChecked());
        QCOMPARE(Control<QSpinBox>(editor, "edOcrIndex")->value(), 1);
        QCOMPARE(edits.count(), 0);

        // A record of another part type is refused and changes nothing.
        auto other = CreateSerData(optReplaceText);
        QVERIFY(!editor.LoadRecord(*other));
        QCOMPARE(edits.count(), 0);
        // The index still has its value from the reset, read through a new record.
        QCOMPARE(Saved<TTextPartWordData>(editor).OcrIndex, 1);
    }

    void aPartTypeWithoutSettingsSaysSo() {
        TPropertyEditor editor(optReplaceTextWholeText);
        auto* note = editor.findChild<QLabel*>("lblNoSettings");
        // Stops here if the label is missing, before its text is read.
        QVERIFY(note);
        QCOMPARE(note->text(),
                 QString::fromUtf8("Für diese Auswahl gibt es keine weiteren Einstellungen."));
    }

    void everyControlIsNamedForScreenReaders() {
        for (const TOperationPartType partType :
             {optAreaLimiter, optCsv, optInsertLineTextSequenceOrdered}) {
            TPropertyEditor editor(partType);
            // The names come from the same description as the fields, so a field added to one of
            // these part types is checked without a change here.
            for (const TEditorField& field : EditorDescription(partType).Fields) {
                // Builds the object name from the property: "EndInfo.AdjustmentInfo.Value" becomes
                // "edEndInfo_AdjustmentInfo_Value". The length is passed along because the
                // property name need not end in a null character.
                QString name = QString::fromLatin1("ed") +
                               QString::fromLatin1(field.Property.data(), field.Property.size());
                name.replace('.', '_');
                // Searched as a plain QWidget, since the control's class differs from field to
                // field.
                QWidget* control = editor.findChild<QWidget*>(name);
                QVERIFY2(control, qPrintable(name));
                QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(name));
            }
        }
    }
};

MORVANE_UI_TEST(PropertyEditorTest);

} // namespace morvane::ui::actions

#include "PropertyEditor_test.moc"
