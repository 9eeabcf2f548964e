// moc reads this file for its test class only; it cannot read C++20 headers.
#ifndef Q_MOC_RUN
#include "app/actions/Processor.h"
#include "app/actions/SerProfile.h"
#include "app/actions/StoredForms.h"
#include "ui/UiTests.h"
#include "ui/WindowFixture.h"
#include "ui/actions/CoupledEditors.h"
#endif

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <fstream>
#include <functional>
#include <sstream>

namespace morvane::ui::actions {

namespace {

namespace fs = std::filesystem;
using namespace app::actions;
using enum TOperationPartType;
using rtl::files::TCompareType;
using rtl::text::TWorkAreaRestriction;
using testing::TTempFolder;
using testing::TWindowedProgram;

/// The record of APartType as its editor saves it after ADrive changed the
/// controls of a new record.
std::shared_ptr<TSerData> FromEditor(TWindowedProgram& AProgram, TOperationPartType APartType,
                                     const std::function<void(QWidget&)>& ADrive) {
    // The reset comes before ADrive, so the clicks start from the editor's defaults. The editor
    // has no parent widget and is destroyed on return; the record outlives it.
    auto editor = CreateCoupledEditor(APartType, AProgram.Data, nullptr);
    editor->ResetToDefaults();
    ADrive(*editor);
    std::shared_ptr<TSerData> record = CreateSerData(APartType);
    editor->SaveToRecord(*record);
    return record;
}

// The counterpart of FromEditor: it starts from the same CreateSerData record but sets the fields
// directly. Whatever ASet leaves out keeps the value of a new record, so the later comparison also
// checks the editor's defaults. T must be the record class of APartType, otherwise the cast throws
// std::bad_cast.
template <class T>
std::shared_ptr<TSerData> ByHand(TOperationPartType APartType,
                                 const std::function<void(T&)>& ASet) {
    std::shared_ptr<TSerData> record = CreateSerData(APartType);
    ASet(dynamic_cast<T&>(*record));
    return record;
}

// Selects by the value stored with the entry, not by its position, so reordering the list does not
// disturb the test. A value the box lacks gives index -1, which leaves nothing selected.
void SetCombo(QWidget& AEditor, const char* AName, int AValue) {
    auto* combo = AEditor.findChild<QComboBox*>(AName);
    QVERIFY(combo);
    combo->setCurrentIndex(combo->findData(AValue));
}

/// The records of the groups and list actions of the profile.
struct TRecords {
    // Profile puts these pointers into its actions without copying, so the actions and this struct
    // share the records.
    std::shared_ptr<TSerData> Area;
    std::shared_ptr<TSerData> Repeater;
    std::shared_ptr<TSerData> BlankLines;
    std::shared_ptr<TSerData> WordList;
    std::shared_ptr<TSerData> LineFilter;
};

// The left frame holds the text to find and the right frame its replacement. Both frames of AType
// must be TTextOcsData, or the casts throw. The line filter passes its own type to get the variant
// that works on lines.
std::unique_ptr<TSerInfo> Replace(const char16_t* AOld, const char16_t* ANew,
                                  TOperationType AType = TOperationType::otTextReplace) {
    auto action = TSerInfo::Create(AType);
    dynamic_cast<TTextOcsData&>(*action->FFrameLeft).Text = AOld;
    dynamic_cast<TTextOcsData&>(*action->FFrameRight).Text = ANew;
    return action;
}

/// Lines between START and END get "o" replaced twice per range by the
/// repeater; extra blank lines go; a word list; lines starting with "#"
/// get their "k" in upper case.
TSerInfoList Profile(const TRecords& ARecords) {
    TSerInfoList list;
    auto area = TSerInfo::Create(TOperationType::otAreaLimiter);
    area->FFrameLeft = ARecords.Area;
    auto repeater = TSerInfo::Create(TOperationType::otRepeater);
    repeater->FFrameLeft = ARecords.Repeater;
    // The replacement is a child of the repeater, which is a child of the area, so it runs twice
    // within each range. Each run changes one "o": "foo" becomes "f0o" and then "f00".
    repeater->AddChild(Replace(u"o", u"0"));
    area->AddChild(std::move(repeater));
    // The move hands the action over to the list, so its children have to be attached before this
    // line.
    list.FList.push_back(std::move(area));
    auto blank = TSerInfo::Create(TOperationType::otLinesRemove);
    blank->FFrameLeft = ARecords.BlankLines;
    list.FList.push_back(std::move(blank));
    auto words = TSerInfo::Create(TOperationType::otTextMultiReplaceDictionary);
    words->FFrameLeft = ARecords.WordList;
    list.FList.push_back(std::move(words));
    auto filter = TSerInfo::Create(TOperationType::otLineFilter);
    filter->FFrameLeft = ARecords.LineFilter;
    filter->AddChild(Replace(u"k", u"K", TOperationType::otLineTextReplace));
    list.FList.push_back(std::move(filter));
    return list;
}

// Binary mode keeps line breaks as they are on disk. A file that cannot be opened gives an empty
// string, so two absent files would compare equal; the checks on Save before the comparison rule
// that out.
std::string FileBytes(const fs::path& AFile) {
    std::ifstream in(AFile, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

String Run(TWindowedProgram& AProgram, const fs::path& AProfile, const String& AText) {
    TOpActionList list;
    // The profile is read back from disk, so the run covers the saved form and not just the
    // objects in memory. The text returned on failure differs from the expected result and makes
    // the caller's comparison fail.
    if (list.FSerList.Load(AProfile) != TLoadResult::ldrOk)
        return u"<not loaded>";
    TProcessor processor(list, false, AProgram.Data.Environment());
    app::sources::TSourceInfo item;
    item.PreviewText = AText;
    // The processor works in place: the result replaces the text in item.PreviewText.
    processor.ProcessText(item, rtl::strings::TLineBreak::lbr1310);
    return item.PreviewText;
}

} // namespace

// Builds one profile twice, through the editors and by setting fields, then compares the saved
// files and the results of running them. The files reveal a differing field that this text would
// not show, and the run shows that the agreed profile does what is meant.
class CoupledEditorProfilesTest : public QObject {
    Q_OBJECT
private slots:
    void aProfileBuiltInTheEditorsRunsLikeTheProfileWrittenByHand() {
        TTempFolder folder;
        TWindowedProgram program(folder);

        TRecords edited;
        edited.Area = FromEditor(program, optAreaLimiter, [](QWidget& E) {
            SetCombo(E, "cmbStartRule", int(TWorkAreaRestriction::warLineContains));
            E.findChild<QLineEdit*>("edtStartValue")->setText("START");
            SetCombo(E, "cmbEndRule", int(TWorkAreaRestriction::warLineContains));
            E.findChild<QLineEdit*>("edtEndValue")->setText("END");
            SetCombo(E, "cmbEndCounting", 0);
            // This click and the next one together have to yield the warAll that the hand-written
            // record sets.
            E.findChild<QCheckBox*>("chkFindFollowing")->click();
            E.findChild<QRadioButton*>("rbtAll")->click();
        });
        edited.Repeater = FromEditor(program, optRepeater, [](QWidget& E) {
            E.findChild<QRadioButton*>("rbtRepeatFor")->click();
            // The hand-written record sets the count alone, so repeating a number of times has to
            // be what a new record already holds.
            E.findChild<QSpinBox*>("spnTimes")->setValue(2);
        });
        edited.BlankLines = FromEditor(program, optRemoveLinesBlanks, [](QWidget& E) {
            E.findChild<QRadioButton*>("rbtldoDeleteBlanksMoreThanXLines")->click();
            // The hand-written record sets no Value, so the 1 entered here has to agree with that
            // of a new record.
            E.findChild<QSpinBox*>("spnMoreThan")->setValue(1);
        });
        edited.WordList = FromEditor(program, optTextMultiReplaceDictionary, [](QWidget& E) {
            // The two columns are paired line by line: "colour" goes with "color" and "grey" with
            // "gray".
            E.findChild<QPlainTextEdit*>("edtSearchTexts")->setPlainText("colour\ngrey");
            E.findChild<QPlainTextEdit*>("edtReplaceTexts")->setPlainText("color\ngray");
        });
        edited.LineFilter = FromEditor(program, optLineFilter, [](QWidget& E) {
            // The click creates the first condition, and the controls of a condition carry its
            // index, hence the 0 at the end of the names below.
            E.findChild<QPushButton*>("btnAddCondition")->click();
            SetCombo(E, "cmbOperator0", int(TCompareType::cmpStartsStr));
            E.findChild<QPlainTextEdit*>("edtValue0")->setPlainText("#");
        });

        TRecords hand;
        hand.Area = ByHand<TAreaFilterData>(optAreaLimiter, [](TAreaFilterData& A) {
            A.StartInfo.Restriction = TWorkAreaRestriction::warLineContains;
            A.StartInfo.Value = u"START";
            A.EndInfo.Restriction = TWorkAreaRestriction::warLineContains;
            A.EndInfo.Value = u"END";
            A.EndInfo.OcrType = rtl::strings::TOccurrenceType::octIndexFromStart;
            A.Repetition = rtl::text::TWorkAreaRepetition::warAll;
        });
        hand.Repeater =
            ByHand<TRepetitionData>(optRepeater, [](TRepetitionData& A) { A.RepetitionCount = 2; });
        hand.BlankLines = ByHand<TBlankLineData>(optRemoveLinesBlanks, [](TBlankLineData& A) {
            A.Operation = rtl::lines::TLineDeleteOperation::ldoDeleteBlanksMoreThanXLines;
        });
        hand.WordList =
            ByHand<TStringListData>(optTextMultiReplaceDictionary, [](TStringListData& A) {
                A.List = {EncodeDictionaryEntry({u"colour", u"color"}),
                          EncodeDictionaryEntry({u"grey", u"gray"})};
            });
        hand.LineFilter = ByHand<TLineFilterData>(optLineFilter, [](TLineFilterData& A) {
            auto& item = A.FilterItems().emplace_back();
            item.CompareType = TCompareType::cmpStartsStr;
            item.Value = u"#";
            // A condition added in the editor ignores case from the start, so the flag has to be
            // set here or the files would differ.
            item.Flags = {rtl::strings::TReplaceFlag::rfIgnoreCase};
            A.EncodeValues();
        });

        const fs::path fromEditors = folder / "editors.LxProfile";
        const fs::path byHand = folder / "hand.LxProfile";
        QVERIFY(Profile(edited).Save(fromEditors));
        QVERIFY(Profile(hand).Save(byHand));
        QCOMPARE(FileBytes(fromEditors), FileBytes(byHand));

        // "colour oo" lies outside the ranges and keeps its "oo". "foo boo" turns into "f00 boo"
        // after two runs, and "zoo" in the second range shows that the area goes on past the
        // first. Of the two blank lines one stays. "#kirk" gets one capital, while "keep" has no
        // "#" and stays as it is.
        const String text = u"colour oo\r\nSTART\r\nfoo boo\r\nEND\r\n\r\n\r\n#kirk "
                            u"grey\r\nkeep\r\nSTART\r\nzoo\r\nEND\r\n";
        const String expected = u"color oo\r\nSTART\r\nf00 boo\r\nEND\r\n\r\n#Kirk "
                                u"gray\r\nkeep\r\nSTART\r\nz00\r\nEND\r\n";
        // The hand-written profile runs first, so a failure here points to the profile or the
        // processor, and a failure on the next line to the editors.
        QCOMPARE(Run(program, byHand, text), expected);
        QCOMPARE(Run(program, fromEditors, text), expected);
    }
};

MORVANE_UI_TEST(CoupledEditorProfilesTest);

} // namespace morvane::ui::actions

#include "CoupledEditorProfiles_test.moc"
