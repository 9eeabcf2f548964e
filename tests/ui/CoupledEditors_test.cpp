// moc reads this file for its test class only; it cannot read C++20 headers.
#ifndef Q_MOC_RUN
#include "app/actions/StoredForms.h"
#include "app/actions/editors/LineEditorRules.h"
#include "app/actions/editors/ListEditorRules.h"
#include "rtl/strings/PathText.h"
#include "support/Records.h"
#include "ui/UiTests.h"
#include "ui/WindowFixture.h"
#include "ui/actions/CoupledEditors.h"
#endif

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <functional>

namespace morvane::ui::actions {

namespace {

namespace fs = std::filesystem;
using namespace app::actions;
using enum TOperationPartType;
using rtl::strings::PathToText;
using rtl::strings::TOccurrenceType;
using rtl::strings::TReplaceFlag;
using testing::TTempFolder;
using testing::TWindowedProgram;

/// "Name=value" of every property where two records differ.
QString Differences(const rtl::TPersistent& AExpected, const rtl::TPersistent& AActual) {
    // Both records must be of the same class, because the property list of AExpected is used to
    // read AActual as well.
    QStringList lines;
    for (const rtl::TPropertyInfo& info : AExpected.Properties()) {
        if (info.Kind == rtl::TPropertyKind::pkObject) {
            // Nested objects are compared by recursion. The object's name stands once before its
            // whole list of differences, as in "StartInfo.Value: expected ..., saved ...".
            const QString nested =
                Differences(*info.GetObject(AExpected), *info.GetObject(AActual));
            if (!nested.isEmpty())
                lines << QString::fromLatin1(info.Name) + "." + nested;
            continue;
        }
        const std::string expected = rtl::FormatPropertyValue(info, info.Get(AExpected));
        const std::string actual = rtl::FormatPropertyValue(info, info.Get(AActual));
        if (expected != actual)
            lines << QString::fromStdString(std::string(info.Name) + ": expected " + expected +
                                            ", saved " + actual);
    }
    return lines.join("; ");
}

/// A record of the part type with values other than the defaults that its
/// editor can show.
std::unique_ptr<TSerData> NonDefaultRecord(TOperationPartType APartType,
                                           const TTempFolder& AFolder) {
    // The class of the record, not its part type, picks the branch, since several part types share
    // a class. A class without a branch comes back with its defaults. The couplings below rely on
    // many of these values, so a change here can alter what they expect.
    std::unique_ptr<TSerData> record = CreateSerData(APartType);
    using rtl::strings::TVertDirection;
    if (auto* area = dynamic_cast<TAreaFilterData*>(record.get())) {
        area->StartInfo.Restriction = rtl::text::TWorkAreaRestriction::warLineStartsNotWith;
        area->StartInfo.Value = u"# Kopf";
        area->StartInfo.IgnoreCase = false;
        area->StartInfo.WholeWords = true;
        area->StartInfo.OcrIndex = 2;
        area->StartInfo.OcrType = TOccurrenceType::octIndexFromEnd;
        area->StartInfo.AdjustmentInfo.VertDirection = TVertDirection::vdDown;
        area->StartInfo.AdjustmentInfo.Value = 3;
        area->EndInfo.Restriction = rtl::text::TWorkAreaRestriction::warLineMatchesRegex;
        // Whole words stays at its default for the end rule, because the editor hides that option
        // for a pattern.
        area->EndInfo.Value = u"^END\\d+";
        area->EndInfo.OcrIndex = 5;
        area->EndInfo.OcrType = TOccurrenceType::octIndexFromStart;
        area->EndInfo.AdjustmentInfo.VertDirection = TVertDirection::vdUp;
        area->EndInfo.AdjustmentInfo.Value = 1;
        area->Repetition = rtl::text::TWorkAreaRepetition::warXTimes;
        // The coupling that switches the continuation off expects this 7 to survive in the saved
        // record.
        area->RepetitionCount = 7;
    } else if (auto* filter = dynamic_cast<TLineFilterData*>(record.get())) {
        // The three conditions cover a character type, a text and a pattern. Their positions
        // matter: the couplings address them by index, as in cmbKind1 for the second one.
        auto& items = filter->FilterItems();
        items.emplace_back();
        items.back().CompareType = rtl::files::TCompareType::cmpEndsNotType;
        items.back().CharType = rtl::strings::TCharType::chtPunct;
        items.emplace_back();
        items.back().CompareType = rtl::files::TCompareType::cmpContainsStr;
        // The line break and the umlaut check that a value of several lines and non-ASCII letters
        // come through loading and saving.
        items.back().Value = u"rot\r\ngrün";
        items.back().Flags = {TReplaceFlag::rfWholeWordsOnly};
        items.emplace_back();
        items.back().CompareType = rtl::files::TCompareType::cmpDoesNotContainRegex;
        items.back().Value = u"\\s$";
        // The encoding follows the last change to the items, so that it covers all three of them.
        filter->EncodeValues();
        filter->OcrType = TOccurrenceType::octIndexFromEnd;
        filter->OcrIndex = 3;
    } else if (auto* content = dynamic_cast<TTextFilterData*>(record.get())) {
        content->CompareType = rtl::files::TCompareType::cmpEndsNotStr;
        content->Text = u"Ende";
        content->IgnoreCase = false;
        content->WholeWords = true;
        content->VarIndex = 7;
        // Both filters share this class, and the editor stores the kind of comparison that belongs
        // to its part type. Any other value here would not come back from the round trip.
        content->CompareObjectType = APartType == optVariableFilter
                                         ? TCompareObjectType::cotVariable
                                         : TCompareObjectType::cotText;
    } else if (auto* variable = dynamic_cast<TVariableData*>(record.get())) {
        // The index starts at 0, so 13 is the entry "Variable 14", within the 20 that the editor
        // offers.
        variable->Value = 13;
        variable->Name = u"Kunde";
    } else if (auto* repeater = dynamic_cast<TRepetitionData*>(record.get())) {
        repeater->RepetitionType = rtl::text::TActionRepetitionType::artRepeatWhile;
        repeater->AllowedNumberOfNoChanges = 5;
    } else if (auto* blank = dynamic_cast<TBlankLineData*>(record.get())) {
        blank->Operation = rtl::lines::TLineDeleteOperation::ldoDeleteBlanksLineNumber;
        // The editor shows this number one higher, as 5, because blank lines are numbered from 1
        // there.
        blank->OcrIndex = 4;
        blank->OcrType = TOccurrenceType::octIndexFromEnd;
        blank->TrimType = rtl::strings::TTrimType::trtEnd;
    } else if (auto* indent = dynamic_cast<TIndentData*>(record.get())) {
        indent->PartInfo.Amount = rtl::strings::TAmountType::amtMinus;
        indent->PartInfo.Whitespace = rtl::strings::TWhiteSpace::wstSpace;
        indent->PartInfo.Value = 3;
        indent->TextValue = u"begin";
        indent->IntValue = 4;
        indent->RelPos = rtl::strings::TRelativePosition::repBeyond;
        indent->Operation = rtl::lines::TLineIndentOperation::lioIndentLikeLineRel;
    } else if (auto* range = dynamic_cast<TRelCharPosData*>(record.get())) {
        range->RelativePos = rtl::strings::TRelativePosition::repBetween;
        range->StartPos = 3;
        range->StartPosType = TOccurrenceType::octIndexFromEnd;
        range->EndPos = 2;
        range->EndPosType = TOccurrenceType::octIndexFromEnd;
    } else if (auto* list = dynamic_cast<TStringListData*>(record.get())) {
        // The entries cover a plain pair, a text with a colon and an empty replacement, and an
        // empty search text with a non-ASCII replacement.
        list->List = {EncodeDictionaryEntry({u"colour", u"color"}),
                      EncodeDictionaryEntry({u"a:b", u""}),
                      EncodeDictionaryEntry({u"", u"Straße"})};
        list->ReplaceFlags = {TReplaceFlag::rfReplaceAll, TReplaceFlag::rfWholeWordsOnly};
        // Sequence lists also store how they hand out their texts. Starting from variation lets
        // the coupling for the random box see the change to sequence.
        if (editors::IsSequenceList(APartType))
            list->ReplaceFlags.Include(TReplaceFlag::rfReplaceWithVariation);
    } else if (auto* csv = dynamic_cast<TCsvData*>(record.get())) {
        // Just the test of the coupled rules writes this file. In the plain round trip the path
        // leads to no file, and the record must still come back unchanged.
        csv->FileName = PathToText(AFolder / "table.csv");
        csv->DelimType = rtl::files::TCsvDelimType::cdtOther;
        csv->OtherDelim = u"|";
        csv->EncodingType = rtl::files::TCsvEncodingType::cetUTF8;
        // The pairs are deliberately not in ascending order, so an editor that sorted them would
        // fail the round trip. The highest column, 4, is the last one of the table that the rules
        // test writes.
        csv->ValuePairs = {EncodeValuePair({2, 3}), EncodeValuePair({1, 4})};
        csv->ReplaceFlags = {TReplaceFlag::rfReplaceAll, TReplaceFlag::rfWholeWordsOnly};
        csv->IgnoreFirstRow = true;
    } else if (auto* encoding = dynamic_cast<TEncodingData*>(record.get())) {
        // 65001 is UTF-8, for which the editor offers the byte order mark, so WriteBOM can be true
        // here.
        encoding->CodePage = 65001;
        encoding->WriteBOM = true;
    } else if (auto* evaluation = dynamic_cast<TEvaluationFileData*>(record.get())) {
        evaluation->ImportFolder = u"/daten/eingang";
        evaluation->ExportFolder = u"/daten/ausgang";
        evaluation->EvaluationFile = u"/daten/bewertung.txt";
        evaluation->NumberOfFilesNeeded = 12;
    }
    return record;
}

// The expected side of the factory check, kept separately from CreateCoupledEditor. When a record
// class gains or loses its coupled editor, this switch has to change as well, or the catalogue
// test fails.
bool HasCoupledEditor(TOperationPartType APartType) {
    switch (PartTypeInfo(APartType).RecordClass) {
    case TSerDataClass::sdcAreaFilterData:
    case TSerDataClass::sdcLineFilterData:
    case TSerDataClass::sdcTextFilterData:
    case TSerDataClass::sdcVariableData:
    case TSerDataClass::sdcRepetitionData:
    case TSerDataClass::sdcBlankLineData:
    case TSerDataClass::sdcIndentData:
    case TSerDataClass::sdcStringListData:
    case TSerDataClass::sdcCsvData:
    case TSerDataClass::sdcEncodingData:
    case TSerDataClass::sdcEvaluationFileData:
        return true;
    case TSerDataClass::sdcRelCharPosData:
        // The class alone does not decide here: of the part types that store it, those that give a
        // line range by numbers have a coupled editor.
        return editors::IsLineRangeByNumbers(APartType);
    default:
        return false;
    }
}

// Looks the control up by object name and type. A missing one is named in the log and returned as
// null.
template <class T> T* Child(QWidget& AEditor, const char* AName) {
    T* child = AEditor.findChild<T*>(AName);
    if (!child)
        qWarning() << "no control" << AName;
    return child;
}

void ChooseValue(QWidget& AEditor, const char* ACombo, int AValue) {
    auto* combo = Child<QComboBox>(AEditor, ACombo);
    // Selecting the entry that is already current emits no change signal, so a rule has to choose
    // a value other than the loaded one to produce an edit.
    combo->setCurrentIndex(combo->findData(AValue));
}

// The editors in these tests are not shown on screen, so isVisible would be false throughout.
// isVisibleTo tells whether the control would appear if the editor were shown. A control that does
// not exist counts as not shown, with a warning from Child.
bool Shown(QWidget& AEditor, const char* AName) {
    QWidget* child = Child<QWidget>(AEditor, AName);
    return child && child->isVisibleTo(&AEditor);
}

/// Picks an entry of the grouped code-page menu, as the user does.
void ChooseCodePage(QWidget& AEditor, std::uint32_t ACodePage) {
    // The menu has two levels: the top entries are groups, and the code pages with their numbers
    // as data sit in the submenus.
    for (QAction* group : Child<QMenu>(AEditor, "mnuCodePages")->actions())
        if (group->menu())
            for (QAction* entry : group->menu()->actions())
                if (entry->data().toUInt() == ACodePage) {
                    entry->trigger();
                    return;
                }
    qWarning() << "no menu entry for" << ACodePage;
}

/// One coupled rule: what the user does, and what the editor then shows and
/// saves.
struct TCoupling {
    const char* Name;
    TOperationPartType PartType;
    // Runs after the record from NonDefaultRecord has been loaded, so it starts from those values
    // and not from the defaults.
    std::function<void(QWidget&)> Drive;
    // Gets the editor as Drive left it and a new record into which the editor has just saved.
    std::function<void(QWidget&, TSerData&)> Check;
    // The exact number of Edited signals that Drive must cause. A rule that changes several
    // controls by itself still counts as one edit; two separate user actions count as 2.
    int Edits = 1;
};

// Throws std::bad_cast when the record is of another class, so a wrong part type in a coupling
// ends in an exception and not in a misread field.
template <class T> T& As(TSerData& ARecord) {
    return dynamic_cast<T&>(ARecord);
}

// Each entry names a part type, the user's action and the expected outcome. Values that differ
// from the action come from NonDefaultRecord: a check for "# Kopf" or 7 tests that a loaded value
// was kept.
std::vector<TCoupling> Couplings() {
    using rtl::files::TCompareType;
    using rtl::text::TWorkAreaRestriction;
    return {
        {"area rule without a value hides and drops it", optAreaLimiter,
         [](QWidget& E) {
             ChooseValue(E, "cmbStartRule", int(TWorkAreaRestriction::warLineIsEmpty));
         },
         [](QWidget& E, TSerData& R) {
             QVERIFY(!Shown(E, "edtStartValue"));
             QVERIFY(!Shown(E, "chkStartMatchCase"));
             // The loaded "# Kopf" must be gone: a rule that needs no value does not store a
             // leftover one.
             QCOMPARE(As<TAreaFilterData>(R).StartInfo.Value, String());
             QCOMPARE(As<TAreaFilterData>(R).StartInfo.Restriction,
                      TWorkAreaRestriction::warLineIsEmpty);
         }},
        {"area equality shows the value but no options", optRemoveLinesRangeByText,
         [](QWidget& E) {
             ChooseValue(E, "cmbStartRule", int(TWorkAreaRestriction::warLineEquals));
         },
         [](QWidget& E, TSerData& R) {
             QVERIFY(Shown(E, "edtStartValue"));
             QVERIFY(!Shown(E, "chkStartMatchCase"));
             QVERIFY(!Shown(E, "chkStartWholeWords"));
             QCOMPARE(As<TAreaFilterData>(R).StartInfo.Value, String(u"# Kopf"));
         }},
        {"area pattern rule hides whole words only", optAreaLimiter,
         [](QWidget& E) {
             ChooseValue(E, "cmbStartRule", int(TWorkAreaRestriction::warLineMatchesRegex));
         },
         [](QWidget& E, TSerData&) {
             QVERIFY(Shown(E, "chkStartMatchCase"));
             QVERIFY(!Shown(E, "chkStartWholeWords"));
         }},
        {"area continuation off stores one range", optAreaLimiter,
         [](QWidget& E) { Child<QCheckBox>(E, "chkFindFollowing")->click(); },
         [](QWidget& E, TSerData& R) {
             QVERIFY(!Child<QWidget>(E, "spnCount")->isEnabled());
             QCOMPARE(As<TAreaFilterData>(R).Repetition, rtl::text::TWorkAreaRepetition::warNone);
             // The count is kept although its field is disabled, so it is still there when the
             // continuation is switched on again.
             QCOMPARE(As<TAreaFilterData>(R).RepetitionCount, 7);
         }},
        {"area all ranges", optAreaLimiter,
         [](QWidget& E) { Child<QRadioButton>(E, "rbtAll")->click(); },
         [](QWidget&, TSerData& R) {
             QCOMPARE(As<TAreaFilterData>(R).Repetition, rtl::text::TWorkAreaRepetition::warAll);
         }},
        {"line filter character type replaces the value", optLineFilter,
         [](QWidget& E) { Child<QComboBox>(E, "cmbKind1")->setCurrentIndex(1); },
         [](QWidget& E, TSerData& R) {
             QVERIFY(Shown(E, "cmbCharType1"));
             QVERIFY(!Shown(E, "edtValue1"));
             // Switching the kind keeps the comparison: the loaded "contains text" becomes
             // "contains type".
             QCOMPARE(As<TLineFilterData>(R).FilterItems().at(1).CompareType,
                      TCompareType::cmpContainsType);
             // Unlike the area rule, the line filter keeps the hidden text in the record.
             QCOMPARE(As<TLineFilterData>(R).FilterItems().at(1).Value, String(u"rot\r\ngrün"));
         }},
        {"line filter pattern hides the toggles and keeps the flags", optRemoveLinesByFilter,
         [](QWidget& E) { ChooseValue(E, "cmbOperator1", int(TCompareType::cmpMatchesRegex)); },
         [](QWidget& E, TSerData& R) {
             QVERIFY(!Shown(E, "btnMatchCase1"));
             QVERIFY(!Shown(E, "btnWholeWords1"));
             QVERIFY(!Shown(E, "cmbKind1"));
             // The toggles are hidden, but the loaded flag stays. The content filter below does
             // the opposite and clears its whole-words setting.
             QCOMPARE(As<TLineFilterData>(R).FilterItems().at(1).Flags,
                      rtl::strings::TReplaceFlags{TReplaceFlag::rfWholeWordsOnly});
         }},
        {"line filter new condition ignores case", optLineFilter,
         [](QWidget& E) { Child<QPushButton>(E, "btnAddCondition")->click(); },
         [](QWidget&, TSerData& R) {
             auto& items = As<TLineFilterData>(R).FilterItems();
             // Three conditions were loaded and the click appends a fourth.
             QCOMPARE(items.size(), std::size_t{4});
             QCOMPARE(items.back().CompareType, TCompareType::cmpContainsStr);
             QCOMPARE(items.back().Flags, rtl::strings::TReplaceFlags{TReplaceFlag::rfIgnoreCase});
         }},
        {"line filter removed condition", optInsertLinesOnAfterFilteredLine,
         [](QWidget& E) { Child<QToolButton>(E, "btnRemove0")->click(); },
         [](QWidget&, TSerData& R) {
             auto& items = As<TLineFilterData>(R).FilterItems();
             QCOMPARE(items.size(), std::size_t{2});
             // With the first condition gone, the former second one moves to the front.
             QCOMPARE(items.front().Value, String(u"rot\r\ngrün"));
         }},
        {"line filter all matching lines hides the number", optLineFilter,
         [](QWidget& E) { ChooseValue(E, "cmbOccurrence", int(TOccurrenceType::octAll)); },
         [](QWidget& E, TSerData& R) {
             QVERIFY(!Shown(E, "spnOccurrenceIndex"));
             QCOMPARE(As<TLineFilterData>(R).OcrType, TOccurrenceType::octAll);
         }},
        {"content filter pattern stores no whole words", optTextFilter,
         [](QWidget& E) { ChooseValue(E, "cmbCompare", int(TCompareType::cmpMatchesRegex)); },
         [](QWidget& E, TSerData& R) {
             QVERIFY(!Shown(E, "chkWholeWords"));
             // The record was loaded with true, so the editor has to clear the setting when it
             // hides the box.
             QCOMPARE(As<TTextFilterData>(R).WholeWords, false);
             QCOMPARE(As<TTextFilterData>(R).CompareObjectType, TCompareObjectType::cotText);
         }},
        {"variable filter stores the chosen variable", optVariableFilter,
         [](QWidget& E) { ChooseValue(E, "cmbVariable", 2); },
         [](QWidget&, TSerData& R) {
             QCOMPARE(As<TTextFilterData>(R).VarIndex, 2);
             QCOMPARE(As<TTextFilterData>(R).CompareObjectType, TCompareObjectType::cotVariable);
         }},
        {"repeater n times", optRepeater,
         [](QWidget& E) {
             // The loaded record repeats while something changes. Choosing the other mode is one
             // edit and setting the count a second, hence the 2 at the end of this entry.
             Child<QRadioButton>(E, "rbtRepeatFor")->click();
             Child<QSpinBox>(E, "spnTimes")->setValue(4);
         },
         [](QWidget& E, TSerData& R) {
             QVERIFY(!Child<QWidget>(E, "chkAllow")->isEnabled());
             QCOMPARE(As<TRepetitionData>(R).RepetitionType,
                      rtl::text::TActionRepetitionType::artRepeatFor);
             QCOMPARE(As<TRepetitionData>(R).RepetitionCount, 4);
         },
         2},
        {"repeater while without allowance stores 0", optRepeater,
         [](QWidget& E) { Child<QCheckBox>(E, "chkAllow")->click(); },
         [](QWidget& E, TSerData& R) {
             QVERIFY(!Child<QWidget>(E, "spnAllowed")->isEnabled());
             // The loaded allowance was 5. Without the tick the record says 0, so the box needs no
             // field of its own.
             QCOMPARE(As<TRepetitionData>(R).AllowedNumberOfNoChanges, 0);
             QCOMPARE(As<TRepetitionData>(R).RepetitionCount, 1);
         }},
        {"blank line number is stored minus one", optRemoveLinesBlanks,
         [](QWidget& E) { Child<QSpinBox>(E, "spnBlankNumber")->setValue(3); },
         [](QWidget&, TSerData& R) { QCOMPARE(As<TBlankLineData>(R).OcrIndex, 2); }},
        {"blank lines more than X stores X", optRemoveLinesBlanks,
         [](QWidget& E) {
             // The loaded operation removes a blank line by its number, so this click changes the
             // mode and disables the number field. The spin box then adds the second edit.
             Child<QRadioButton>(E, "rbtldoDeleteBlanksMoreThanXLines")->click();
             Child<QSpinBox>(E, "spnMoreThan")->setValue(4);
         },
         [](QWidget& E, TSerData& R) {
             QVERIFY(!Child<QWidget>(E, "spnBlankNumber")->isEnabled());
             QCOMPARE(As<TBlankLineData>(R).Operation,
                      rtl::lines::TLineDeleteOperation::ldoDeleteBlanksMoreThanXLines);
             QCOMPARE(As<TBlankLineData>(R).Value, 4);
         },
         2},
        {"encoding other than UTF-8 hides and clears the BOM", optChangeEncoding,
         [](QWidget& E) { ChooseCodePage(E, 1200); },
         [](QWidget& E, TSerData& R) {
             QVERIFY(!Shown(E, "chkWriteBom"));
             QCOMPARE(As<TEncodingData>(R).CodePage, 1200u);
             // The loaded record is UTF-8 with the mark set. The new code page has to clear the
             // mark as well as hide the box.
             QCOMPARE(As<TEncodingData>(R).WriteBOM, false);
         }},
        {"line range first lines hides the end", optRemoveLinesRangeByNumbers,
         [](QWidget& E) {
             ChooseValue(E, "cmbRangeForm", int(editors::TLineRangeForm::lrfFirstLines));
         },
         [](QWidget& E, TSerData& R) {
             QVERIFY(!Shown(E, "spnRangeEnd"));
             QVERIFY(!Shown(E, "cmbStartCounting"));
             // The loaded range went from one position to another. As "first lines" it becomes
             // "until", and the start position 3 is kept as the number of lines.
             QCOMPARE(As<TRelCharPosData>(R).RelativePos,
                      rtl::strings::TRelativePosition::repUntil);
             QCOMPARE(As<TRelCharPosData>(R).StartPos, 3);
         }},
        {"indent like specified shows only the amount", optIndentLinesLikeSpecified,
         [](QWidget& E) {
             ChooseValue(E, "cmbAmount", int(rtl::strings::TAmountType::amtExactly));
         },
         [](QWidget& E, TSerData& R) {
             // This part type has no such controls at all, so findChild is called directly; Child
             // would log a warning for each.
             QVERIFY(!E.findChild<QWidget*>("spnIndentLine") &&
                     !E.findChild<QWidget*>("edtIndentText"));
             QCOMPARE(As<TIndentData>(R).PartInfo.Amount, rtl::strings::TAmountType::amtExactly);
             // The value has no control here, yet it must pass from the loaded to the saved
             // record.
             QCOMPARE(As<TIndentData>(R).IntValue, 4);
         }},
        {"word list column edit", optTextMultiReplaceDictionary,
         [](QWidget& E) {
             // The left column still holds "colour", "a:b" and an empty line. Paired with these
             // four lines it gives "color", nothing and "Strasse", and "extra" becomes a fourth
             // entry with an empty search text.
             Child<QPlainTextEdit>(E, "edtReplaceTexts")->setPlainText("color\n\nStrasse\nextra");
         },
         [](QWidget&, TSerData& R) {
             const auto& list = As<TStringListData>(R).List;
             QCOMPARE(list.size(), std::size_t{4});
             QVERIFY(DecodeDictionaryEntry(list[2]) == (TDictionaryEntry{u"", u"Strasse"}));
             QVERIFY(DecodeDictionaryEntry(list[3]) == (TDictionaryEntry{u"", u"extra"}));
         }},
        {"sequence without random takes the sequence", optLineTextMultiReplaceSequence,
         [](QWidget& E) { Child<QCheckBox>(E, "chkRandom")->click(); },
         [](QWidget&, TSerData& R) {
             // Variation and sequence exclude each other: unticking the box removes the first and
             // adds the second, and the other two flags stay.
             QCOMPARE(As<TStringListData>(R).ReplaceFlags,
                      (rtl::strings::TReplaceFlags{TReplaceFlag::rfReplaceAll,
                                                   TReplaceFlag::rfWholeWordsOnly,
                                                   TReplaceFlag::rfReplaceWithSequence}));
         }},
        {"csv delimiter other than user-defined hides its field", optCsv,
         [](QWidget& E) {
             ChooseValue(E, "cmbDelimiter", int(rtl::files::TCsvDelimType::cdtSemicolon));
         },
         [](QWidget& E, TSerData& R) {
             QVERIFY(!Shown(E, "edtOtherDelimiter"));
             QCOMPARE(As<TCsvData>(R).DelimType, rtl::files::TCsvDelimType::cdtSemicolon);
             QCOMPARE(As<TCsvData>(R).OtherDelim, String(u"|"));
             QCOMPARE(Child<QTableWidget>(E, "tblCsvPreview")->columnCount(), 1);
             QCOMPARE(Child<QLabel>(E, "lblCsvProblem")->text(),
                      QString("Zeile 2 hat zu wenige Spalten: die Datei ersetzt nichts."));
         }},
        {"csv preview shows the rows as read", optCsv,
         [](QWidget& E) { Child<QCheckBox>(E, "chkFirstRowHeader")->click(); },
         [](QWidget& E, TSerData& R) {
             auto* preview = Child<QTableWidget>(E, "tblCsvPreview");
             // The preview counts the header row as well: three rows of four columns. The click
             // takes back the loaded header setting, so the first row must no longer be set in
             // italics.
             QCOMPARE(preview->rowCount(), 3);
             QCOMPARE(preview->columnCount(), 4);
             QCOMPARE(preview->item(1, 1)->text(), QString("color"));
             QVERIFY(!preview->item(0, 0)->font().italic());
             QCOMPARE(Child<QLabel>(E, "lblCsvProblem")->text(), QString());
             QCOMPARE(As<TCsvData>(R).IgnoreFirstRow, false);
         }},
        {"csv file chosen in the dialog takes the list separator, as one edit", optCsv,
         [](QWidget& E) {
             Child<QToolButton>(E, "btnBrowseCsv")->click();
             // The browse button opens the dialog as a child of the editor and returns without
             // waiting for a choice, which is why the dialog can be found and answered here.
             auto* dialog = E.findChild<QFileDialog*>();
             QVERIFY(dialog);
             // Emitting the signal stands for the user's choice, so the file does not have to
             // exist.
             emit dialog->fileSelected("/data/other.csv");
             dialog->close();
         },
         [](QWidget&, TSerData& R) {
             QCOMPARE(As<TCsvData>(R).FileName, String(u"/data/other.csv"));
             // The loaded delimiter was the user-defined one. Choosing a file changes the name and
             // the delimiter together, and the entry still expects a single edit.
             QCOMPARE(As<TCsvData>(R).DelimType, rtl::files::TCsvReader::GetDelimiter());
         }},
        {"csv removed pair", optLineTextCsv,
         [](QWidget& E) {
             auto* pairs = Child<QTableWidget>(E, "tblColumnPairs");
             // The button removes the current row, so a cell of the first pair is made current
             // beforehand; the pair of columns 1 and 4 remains.
             pairs->setCurrentCell(0, 0);
             Child<QPushButton>(E, "btnRemovePair")->click();
         },
         [](QWidget&, TSerData& R) {
             QCOMPARE(As<TCsvData>(R).ValuePairs, (rtl::TStringList{EncodeValuePair({1, 4})}));
         }},
        {"save into variable takes the new name", optSaveToVariable,
         [](QWidget& E) { Child<QLineEdit>(E, "edtNewName")->setText("Betrag"); },
         [](QWidget&, TSerData& R) {
             QCOMPARE(As<TVariableData>(R).Name, String(u"Betrag"));
             QCOMPARE(As<TVariableData>(R).Value, 13);
         }},
    };
}

} // namespace

// Runs the coupled editors without a visible window, through their records and controls: which
// part types have one, whether records pass through unchanged, and what single user actions show
// and store.
class CoupledEditorsTest : public QObject {
    Q_OBJECT
private slots:
    void everyPartTypeOfTheCatalogueIsServedOrLeftToTheGenericEditor() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        int covered = 0;
        for (const TOperationPartType type : rtl::EnumMembers<TOperationPartType>()) {
            auto editor = CreateCoupledEditor(type, program.Data, nullptr);
            // Fails in both directions: for an editor that is missing and for one that
            // HasCoupledEditor does not expect.
            QVERIFY2((editor != nullptr) == HasCoupledEditor(type), rtl::EnumToName(type).data());
            if (editor) {
                QCOMPARE(editor->PartType(), type);
                ++covered;
            }
        }
        // Guards against an empty enumeration, or a factory and an expectation that agree on
        // having no editors at all.
        QVERIFY(covered > 0);
    }

    void loadsAndSavesEveryFieldBackWithoutReportingAnEdit() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        for (const TOperationPartType type : rtl::EnumMembers<TOperationPartType>()) {
            if (!HasCoupledEditor(type))
                continue;
            const QByteArray name(rtl::EnumToName(type).data(),
                                  qsizetype(rtl::EnumToName(type).size()));
            auto editor = CreateCoupledEditor(type, program.Data, nullptr);
            // The spy is set up before loading, so it covers loading, saving and resetting. None
            // of them is a change by the user, and none may be reported as one.
            QSignalSpy edited(editor.get(), &TEditorWidget::Edited);
            const auto record = NonDefaultRecord(type, folder);
            QVERIFY2(editor->LoadRecord(*record), name);
            auto saved = CreateSerData(type);
            // Saving goes into a new record. A field that the editor neither shows nor carries
            // along would come out with its default and differ from the loaded value.
            editor->SaveToRecord(*saved);
            QVERIFY2(rtl::SameProperties(*saved, *record),
                     (name + ": " + Differences(*record, *saved).toUtf8()).data());

            // The reset follows a record full of other values, so anything left over from it would
            // show up in the comparison.
            editor->ResetToDefaults();
            auto reset = CreateSerData(type);
            editor->SaveToRecord(*reset);
            const auto defaults = CreateSerData(type);
            // The sequences always store how they hand out their texts.
            if (editors::IsSequenceList(type))
                As<TStringListData>(*defaults).ReplaceFlags.Include(
                    TReplaceFlag::rfReplaceWithSequence);
            // A variable filter always stores that it compares a variable.
            if (type == optVariableFilter)
                As<TTextFilterData>(*defaults).CompareObjectType = TCompareObjectType::cotVariable;
            QVERIFY2(rtl::SameProperties(*reset, *defaults),
                     (name + " reset: " + Differences(*defaults, *reset).toUtf8()).data());
            QVERIFY2(edited.count() == 0, name);
        }
    }

    void refusesARecordOfAnotherPartType() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        auto editor = CreateCoupledEditor(optAreaLimiter, program.Data, nullptr);
        const auto loaded = NonDefaultRecord(optAreaLimiter, folder);
        // A valid record is loaded first, so that the end of the test can tell whether a refused
        // record changed anything.
        QVERIFY(editor->LoadRecord(*loaded));
        // Same class, other part type; and another class.
        QVERIFY(!editor->LoadRecord(*CreateSerData(optRemoveLinesRangeByText)));
        QVERIFY(!editor->LoadRecord(*CreateSerData(optRepeater)));
        auto saved = CreateSerData(optAreaLimiter);
        // The editor must still save exactly the first record, so a refusal has to happen before
        // any control is touched.
        editor->SaveToRecord(*saved);
        QVERIFY(rtl::SameProperties(*saved, *loaded));
    }

    void eachCoupledRuleShowsAndStoresWhatItSays() {
        TTempFolder folder;
        // The table matches the record from NonDefaultRecord: "|" as delimiter, a header row and
        // four columns. It has to exist before an editor loads that record, because the preview
        // reads it.
        folder.Write("table.csv", "Alt|Neu|x|y\r\ncolour|color|1|2\r\ngrey|gray|3|4\r\n");
        TWindowedProgram program(folder);
        for (const TCoupling& coupling : Couplings()) {
            auto editor = CreateCoupledEditor(coupling.PartType, program.Data, nullptr);
            QVERIFY2(editor, coupling.Name);
            const auto record = NonDefaultRecord(coupling.PartType, folder);
            QVERIFY2(editor->LoadRecord(*record), coupling.Name);
            // The spy starts after loading, so it counts the signals from Drive alone.
            QSignalSpy edited(editor.get(), &TEditorWidget::Edited);
            coupling.Drive(*editor);
            // The count has to match exactly: a missing signal would lose a change, and an extra
            // one would report one action twice.
            QVERIFY2(edited.count() == coupling.Edits,
                     (QByteArray(coupling.Name) + ": edits " + QByteArray::number(edited.count()))
                         .data());
            auto saved = CreateSerData(coupling.PartType);
            editor->SaveToRecord(*saved);
            coupling.Check(*editor, *saved);
            // A failed check inside the lambda leaves just the lambda. The state is therefore
            // asked for here, to log the name of the rule and end the test on the line after.
            if (QTest::currentTestFailed())
                qWarning() << "in the rule:" << coupling.Name;
            QVERIFY(!QTest::currentTestFailed());
        }
    }

    void theVariableChoiceShowsTheNamesTheSaveActionsGive() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        // The action that names the third variable is in the list before the editor is created, so
        // the choice can show the name from the start.
        testing::AddAction(
            program.Data.ActionList, TOperationType::otSaveToVariableConstant, nullptr,
            testing::Record<TVariableData>(optSaveToVariable, [](TVariableData& AData) {
                AData.Value = 2;
                AData.Name = u"Kunde";
            }));
        auto editor = CreateCoupledEditor(optSaveToVariable, program.Data, nullptr);
        auto* choice = Child<QComboBox>(*editor, "cmbVariable");
        QCOMPARE(choice->count(), 20);
        // Index 2 is shown as number 3, because the stored value counts from 0 and the text from
        // 1.
        QCOMPARE(choice->itemText(2), QString("Variable 3 (Kunde)"));
        QCOMPARE(choice->itemText(0), QString("Variable 1 (Unbenannt)"));
        editor->LoadRecord(*testing::Record<TVariableData>(
            optSaveToVariable, [](TVariableData& AData) { AData.Value = 2; }));
        QCOMPARE(Child<QLabel>(*editor, "lblCurrentName")->text(), QString("Kunde"));
        // No action names variable 6, so the label has to fall back from "Kunde" to the text for
        // an unnamed one.
        ChooseValue(*editor, "cmbVariable", 5);
        QCOMPARE(Child<QLabel>(*editor, "lblCurrentName")->text(), QString("Unbenannt"));
    }

    void theEncodingBoxFollowsTheChosenCodePage() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        auto editor = CreateCoupledEditor(optChangeEncoding, program.Data, nullptr);
        editor->ResetToDefaults();
        // After the reset the code page is the Western European one, which has no byte order mark
        // to offer.
        QVERIFY(!Shown(*editor, "chkWriteBom"));
        QCOMPARE(Child<QToolButton>(*editor, "btnCodePage")->text(),
                 QString("Westeuropäisch (Windows)"));
        ChooseCodePage(*editor, 65001);
        QVERIFY(Shown(*editor, "chkWriteBom"));
        Child<QCheckBox>(*editor, "chkWriteBom")->click();
        auto saved = CreateSerData(optChangeEncoding);
        editor->SaveToRecord(*saved);
        QCOMPARE(As<TEncodingData>(*saved).WriteBOM, true);
        ChooseCodePage(*editor, 1200);
        // Saves into the record that already holds WriteBOM as true, so the editor has to write
        // false and not merely leave the field alone.
        editor->SaveToRecord(*saved);
        QCOMPARE(As<TEncodingData>(*saved).WriteBOM, false);
        QCOMPARE(As<TEncodingData>(*saved).CodePage, 1200u);

        // A language switch renames the chosen code page and the menu.
        ChooseCodePage(*editor, 1252);
        program.Data.Translation.SetLanguage(rtl::TLanguageType::lngEn);
        editor->ApplyTexts();
        QCOMPARE(Child<QToolButton>(*editor, "btnCodePage")->text(),
                 QString("Western European (Windows)"));
        QStringList entries;
        for (QAction* group : Child<QMenu>(*editor, "mnuCodePages")->actions())
            for (QAction* entry : group->menu()->actions())
                entries << entry->text();
        QVERIFY(entries.contains("Western European (Windows)"));
        // The old name must be gone, which shows that the entries were renamed or replaced and not
        // added a second time.
        QVERIFY(!entries.contains(QString("Westeuropäisch (Windows)")));
        editor->SaveToRecord(*saved);
        // The language switch changes texts only; the chosen code page must stay the same.
        QCOMPARE(As<TEncodingData>(*saved).CodePage, 1252u);
    }

    void theEvaluatorIsStartedAndItsFileCounted() {
        TTempFolder folder;
        // The script takes the count after -n and the file after -e, and writes that many paths to
        // a ".part" file. The final rename makes the result appear complete in one step, so the
        // editor cannot count a half-written file. With 4 it holds "/x/1" to "/x/4".
        const fs::path program = folder.Write(
            "evaluator.sh",
            "#!/bin/sh\n"
            "# stand-in: writes -n paths into the file after -e\n"
            "while [ $# -gt 0 ]; do case \"$1\" in -n) n=\"$2\"; shift 2;;"
            " -e) e=\"$2\"; shift 2;; *) shift;; esac; done\n"
            "i=1; : > \"$e.part\"; while [ $i -le $n ]; do"
            " echo \"/x/$i\" >> \"$e.part\"; i=$((i+1)); done; mv \"$e.part\" \"$e\"\n");
        // The file needs the execute permission, or the editor could not start it.
        fs::permissions(program, fs::perms::owner_all);
        TWindowedProgram windowed(folder);
        windowed.Data.Options.YorvEvaluatorPath = PathToText(program);
        auto editor = CreateCoupledEditor(optApplyEvaluationFile, windowed.Data, nullptr);
        auto record = CreateSerData(optApplyEvaluationFile);
        As<TEvaluationFileData>(*record).ImportFolder = PathToText(folder / "in");
        // The blanks in the name check that the path reaches the program as one argument.
        As<TEvaluationFileData>(*record).EvaluationFile =
            PathToText(folder / "Bewertung mit Leerzeichen.txt");
        As<TEvaluationFileData>(*record).NumberOfFilesNeeded = 4;
        editor->LoadRecord(*record);
        auto* status = Child<QLabel>(*editor, "lblEvaluationStatus");
        Child<QPushButton>(*editor, "btnUpdateEvaluationFile")->click();
        // The text is compared directly after the click, so the start must not wait for the
        // program to finish.
        QCOMPARE(status->text(), QString("Updating ..."));
        // Polls while events are processed, up to 20 seconds, because the program ends and its
        // file is counted in the background. The number in the text is that of the paths written.
        QTRY_COMPARE_WITH_TIMEOUT(status->text(), QString("4 file(s) are valid."), 20000);
        // The button must be usable again after the run; the second click below depends on it,
        // since a disabled button ignores click().
        QVERIFY(Child<QPushButton>(*editor, "btnUpdateEvaluationFile")->isEnabled());

        // The path is changed without loading the record again, so the editor has to read the
        // option at each click.
        windowed.Data.Options.YorvEvaluatorPath = PathToText(folder / "missing evaluator");
        Child<QPushButton>(*editor, "btnUpdateEvaluationFile")->click();
        // A failed start has to be reported at once, without polling. The comparison covers the
        // quoted program path and the first switch and leaves the remaining arguments open.
        QVERIFY(status->text().startsWith(
            "Unable to run: \n\"" +
            QString::fromStdString((folder / "missing evaluator").string()) + "\" -f "));
    }
};

MORVANE_UI_TEST(CoupledEditorsTest);

} // namespace morvane::ui::actions

#include "CoupledEditors_test.moc"
