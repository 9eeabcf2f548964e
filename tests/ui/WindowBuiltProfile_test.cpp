// moc reads this file for its test class only; it cannot read C++20 headers.
#ifndef Q_MOC_RUN
#include "app/actions/ActionList.h"
#include "app/actions/StoredForms.h"
#include "support/ProgramRun.h"
#include "support/Records.h"
#include "ui/UiTests.h"
#include "ui/WindowFixture.h"
#include "ui/actions/ActionTreeModel.h"
#include "ui/actions/FormActionList.h"
#include "ui/actions/FrameActionSettings.h"
#endif

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <QTreeView>

#include <fstream>
#include <set>
#include <sstream>

namespace morvane::ui::actions {

namespace {

namespace fs = std::filesystem;
using namespace app::actions;
using enum TOperationType;
using enum TOperationPartType;
using testing::TModalAnswerer;
using testing::TTempFolder;
using testing::TWindowedProgram;

/// The operation types whose actions hold others.
const std::set<TOperationType> kGroups{otLineFilter,  otTextFilter,      otVariableFilter,
                                       otAreaLimiter, otVariableLimiter, otRepeater};

/// The operation types of the add menu's entries, in menu order.
void CollectAddEntries(QMenu& AMenu, std::vector<QAction*>& AEntries) {
    for (QAction* entry : AMenu.actions()) {
        // An entry with a submenu is followed and never taken itself, which keeps the menu's
        // order. The name prefix leaves out separators and other commands.
        if (entry->menu())
            CollectAddEntries(*entry->menu(), AEntries);
        else if (entry->objectName().startsWith("cmdAdd_"))
            AEntries.push_back(entry);
    }
}

TOperationType OperationOf(const QAction& AEntry) {
    // Cuts off the seven characters of "cmdAdd_"; the rest is the enum name. The byte array is
    // kept in a local because the string view only points into it.
    const QByteArray name = AEntry.objectName().mid(7).toLatin1();
    const auto type = rtl::EnumFromName<TOperationType>(std::string_view(name.data()));
    // A name without an operation type becomes otUnknown, which the test refuses.
    return type ? *type : otUnknown;
}

std::string FileBytes(const fs::path& AFile) {
    // Binary mode keeps the line breaks as they are in the file. A file that cannot be opened
    // gives an empty string.
    std::ifstream in(AFile, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

/// The action list of a profile file as the list writes it: what the
/// program reads back of every action, property by property.
std::string ActionsOf(const fs::path& AProfile, const fs::path& AScratch) {
    // Loading and saving again puts both profiles into the same written form, so they can be
    // compared as text.
    TSerInfoList list;
    if (list.Load(AProfile) != TLoadResult::ldrOk)
        return "<not loaded>";
    if (!list.Save(AScratch))
        return "<not saved>";
    return FileBytes(AScratch);
}

/// Both texts around their first difference, for a readable failure.
std::string Around(const std::string& AActual, const std::string& AExpected) {
    // Stops at the end of the shorter text at the latest, so the start computed below lies within
    // both texts and substr cannot throw.
    std::size_t i = 0;
    while (i < AActual.size() && i < AExpected.size() && AActual[i] == AExpected[i])
        ++i;
    // Starts 300 characters before the difference, or at 0. A difference at 1000 shows 700 to
    // 1099; one at 120 shows 0 to 399.
    const std::size_t from = i < 300 ? 0 : i - 300;
    return "window: ..." + AActual.substr(from, 400) + "\nhand:   ..." +
           AExpected.substr(from, 400);
}

/// The window of a program and the settings panel beside it.
struct TWindowUser {
    explicit TWindowUser(TWindowedProgram& AProgram)
        : Program(AProgram), List(AProgram.Windows->ActionList()), Model(List.Model()),
          Tree(List.Tree()), Panel(*AProgram.Find<TFrameActionSettings>("FrameActionSettings")) {}

    /// Focuses the node as a click does.
    void Focus(const QModelIndex& AIndex) {
        // The check returns without a value when it fails, so this helper must stay void.
        QVERIFY(AIndex.isValid());
        Tree.setCurrentIndex(AIndex);
        // Makes sure the tree's choice has reached the program's own selection before a test adds
        // or edits anything.
        QCOMPARE(Program.Data.ActionList.FSelInfo, Model.NodeOf(AIndex));
    }
    /// The editor the panel shows on a side of the focused action.
    QWidget& Editor(const char* AScrollArea) {
        // Looked up on each call, because the area's widget depends on the focused action. Ask for
        // it again after each change of focus instead of keeping the reference.
        auto* area = Panel.findChild<QScrollArea*>(AScrollArea);
        Q_ASSERT(area && area->widget());
        return *area->widget();
    }
    QWidget& Left() { return Editor("scrollLeftEditor"); }
    QWidget& Right() { return Editor("scrollRightEditor"); }

    // Members are initialised in this order. Model and Tree are read from List, so List must stay
    // ahead of them. All are references, so the program must outlive this object.
    TWindowedProgram& Program;
    TFormActionList& List;
    TActionTreeModel& Model;
    QTreeView& Tree;
    TFrameActionSettings& Panel;
};

void SetText(QWidget& AEditor, const char* AName, const QString& AText) {
    // The same name can belong to a multi-line or a single-line field, depending on the editor;
    // the multi-line one is tried first.
    if (auto* lines = AEditor.findChild<QPlainTextEdit*>(AName)) {
        lines->setPlainText(AText);
        return;
    }
    auto* line = AEditor.findChild<QLineEdit*>(AName);
    QVERIFY2(line, AName);
    line->setText(AText);
}

void SetCombo(QWidget& AEditor, const char* AName, int AValue) {
    auto* combo = AEditor.findChild<QComboBox*>(AName);
    QVERIFY2(combo, AName);
    // Finds the entry by its stored value, so the shown language does not matter. A missing value
    // gives -1, which would clear the choice if it were set, so it is checked first.
    const int index = combo->findData(AValue);
    QVERIFY2(index >= 0, AName);
    combo->setCurrentIndex(index);
}

template <class T> T& Control(QWidget& AEditor, const char* AName) {
    T* control = AEditor.findChild<T*>(AName);
    // The function returns a reference, so QVERIFY, which returns nothing, cannot be used here;
    // the assertion names the control instead.
    Q_ASSERT_X(control, "Control", AName);
    return *control;
}

IAmSerializable Text(TOperationPartType APartType, const char16_t* AText) {
    // Sets the text alone. The other properties stay as the record is made, and they have to match
    // an editor in which only the text was entered.
    return testing::Record<TTextOcsData>(APartType, [&](TTextOcsData& r) { r.Text = AText; });
}

} // namespace

class WindowBuiltProfileTest : public QObject {
    Q_OBJECT
private slots:
    // Builds the list in the window first, by menu, tree and editors, and saves it through the
    // file dialog. The same list is then put together from records. Both must give the same action
    // text and the same result on the command line. Whoever changes a step in the window part must
    // change its counterpart in the hand-written part, and keep the order of the actions.
    void aProfileOfEveryOperationBuiltInTheWindowRunsLikeOneWrittenByHand() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        program.Main().show();
        TWindowUser user(program);

        std::vector<QAction*> entries;
        CollectAddEntries(*user.List.findChild<QMenu*>("menuAddAction"), entries);
        std::vector<TOperationType> plain;
        std::vector<TOperationType> groups;
        for (QAction* entry : entries) {
            const TOperationType type = OperationOf(*entry);
            QVERIFY2(type != otUnknown, qPrintable(entry->objectName()));
            (kGroups.contains(type) ? groups : plain).push_back(type);
        }
        // Fails if the menu lacks a group type or offers one twice, so the group steps below cover
        // the whole set.
        QCOMPARE(groups.size(), kGroups.size());
        // Triggers the menu's own action, so the new action lands where the current focus puts it.
        const auto add = [&](TOperationType AType) {
            user.List
                .findChild<QAction*>(QStringLiteral("cmdAdd_") +
                                     QString::fromLatin1(rtl::EnumToName(AType)))
                ->trigger();
        };

        // Every plain action at the top level, in menu order; then every
        // group behind them, each added while a plain action is focused.
        for (const TOperationType type : plain)
            add(type);
        QCOMPARE(user.Model.rowCount(), int(plain.size()));
        for (const TOperationType type : groups) {
            // A new action takes the focus, and one added while a group is focused goes inside
            // that group. Going back to row 0, a plain action, keeps the groups side by side at
            // the top level.
            user.Focus(user.Model.index(0, 0));
            add(type);
        }
        QCOMPARE(user.Model.rowCount(), int(plain.size() + groups.size()));
        // The first top-level action of the type.
        const auto topLevel = [&](TOperationType AType) {
            // The row in the model equals the position in the list. Nested actions are not
            // searched, and a type that is absent gives an invalid index, which Focus refuses.
            const auto& list = program.Data.ActionList.FSerList.FList;
            for (std::size_t row = 0; row < list.size(); ++row)
                if (list[row]->FOpType == AType)
                    return user.Model.index(int(row), 0);
            return QModelIndex();
        };

        // The first text replace: "o" by "0".
        user.Focus(topLevel(otTextReplace));
        SetText(user.Left(), "edText", "o");
        SetText(user.Right(), "edText", "0");
        // A word list.
        user.Focus(topLevel(otTextMultiReplaceDictionary));
        // The two fields belong together line by line: "colour" with "color", "grey" with "gray".
        SetText(user.Left(), "edtSearchTexts", "colour\ngrey");
        SetText(user.Left(), "edtReplaceTexts", "color\ngray");
        // Lines with "#" get their "k" in upper case.
        const QModelIndex filter = topLevel(otLineFilter);
        user.Focus(filter);
        // Adds the first condition row; its controls end in 0 and are looked up only after this
        // click.
        Control<QPushButton>(user.Left(), "btnAddCondition").click();
        SetCombo(user.Left(), "cmbOperator0", int(rtl::files::TCompareType::cmpContainsStr));
        SetText(user.Left(), "edtValue0", "#");
        // The filter still has the focus, so the replace becomes its child. The focus then moves
        // to the new action, and the texts below go into its editors.
        add(otLineTextReplace);
        QCOMPARE(user.Model.rowCount(filter), 1);
        SetText(user.Left(), "edText", "k");
        SetText(user.Right(), "edText", "K");
        // Between START and END, twice: "x" by "xx".
        const QModelIndex area = topLevel(otAreaLimiter);
        user.Focus(area);
        SetCombo(user.Left(), "cmbStartRule",
                 int(rtl::text::TWorkAreaRestriction::warLineContains));
        SetText(user.Left(), "edtStartValue", "START");
        SetCombo(user.Left(), "cmbEndRule", int(rtl::text::TWorkAreaRestriction::warLineContains));
        SetText(user.Left(), "edtEndValue", "END");
        SetCombo(user.Left(), "cmbEndCounting", 0);
        Control<QCheckBox>(user.Left(), "chkFindFollowing").click();
        Control<QRadioButton>(user.Left(), "rbtAll").click();
        // Added with the area focused, so it goes inside the area; the replace further down goes
        // inside the repeater in the same way.
        add(otRepeater);
        QCOMPARE(user.Model.rowCount(area), 1);
        const QModelIndex repeater = user.Model.index(0, 0, area);
        user.Focus(repeater);
        Control<QRadioButton>(user.Left(), "rbtRepeatFor").click();
        // Each pass replaces the first "x" by "xx", so two passes turn "x" into "xx" and then
        // "xxx".
        Control<QSpinBox>(user.Left(), "spnTimes").setValue(2);
        add(otTextReplace);
        QCOMPARE(user.Model.rowCount(repeater), 1);
        SetText(user.Left(), "edText", "x");
        SetText(user.Right(), "edText", "xx");

        // The extractions stay in the list unchecked: they would leave
        // little of the text to compare.
        for (const TOperationType type : {otTextExtract, otLineTextExtract, otLinesExtract})
            QVERIFY(user.Model.setData(topLevel(type), Qt::Unchecked, Qt::CheckStateRole));

        const fs::path fromWindow = folder / "eigene" / "Fenster.LxProfile";
        // The folder has to exist before the dialog is asked to select a file in it.
        fs::create_directories(fromWindow.parent_path());
        {
            // Set up before the save command, which may not return until its dialog is closed. The
            // block ends the answerer's life, so it does not touch later dialogs.
            TModalAnswerer answerer([&](QWidget* ADialog) {
                auto* dialog = qobject_cast<QFileDialog*>(ADialog);
                QVERIFY(dialog);
                dialog->selectFile(QString::fromStdString(fromWindow.string()));
                // QFileDialog declares accept as protected; through the base class it is public,
                // and the virtual call still reaches the file dialog's version.
                static_cast<QDialog*>(dialog)->accept();
            });
            program.Find<QAction>("cmdSaveProfileAs")->trigger();
            QTRY_COMPARE(answerer.Count, 1);
        }
        QTRY_VERIFY(fs::is_regular_file(fromWindow));

        // The same list written by hand.
        TOpActionList hand;
        using testing::AddAction;
        using testing::Record;
        // Same order as in the window, plain actions first and groups after them, because the
        // comparison is made on the written text.
        for (const TOperationType type : plain)
            AddAction(hand, type, nullptr);
        for (auto& action : hand.FSerList.FList)
            if (action->FOpType == otTextReplace) {
                action->FFrameLeft = Text(optReplaceText, u"o");
                action->FFrameRight = Text(optReplaceTextWithText, u"0");
                // Only the first text replace was filled in the window, so the search ends with
                // it.
                break;
            }
        for (auto& action : hand.FSerList.FList)
            if (action->FOpType == otTextMultiReplaceDictionary)
                action->FFrameLeft =
                    Record<TStringListData>(optTextMultiReplaceDictionary, [](TStringListData& A) {
                        // One encoded entry per pair here, where the editor has two separate
                        // fields.
                        A.List = {EncodeDictionaryEntry({u"colour", u"color"}),
                                  EncodeDictionaryEntry({u"grey", u"gray"})};
                    });
        for (auto& action : hand.FSerList.FList)
            if (action->FOpType == otTextExtract || action->FOpType == otLineTextExtract ||
                action->FOpType == otLinesExtract)
                action->FChecked = false;
        // A sequence list is a sequence by its flag, as its editor stores.
        for (auto& action : hand.FSerList.FList)
            if (action->FOpType == otTextMultiReplaceSequence ||
                action->FOpType == otLineTextMultiReplaceSequence)
                dynamic_cast<TStringListData&>(*action->FFrameLeft)
                    .ReplaceFlags.Include(rtl::strings::TReplaceFlag::rfReplaceWithSequence);
        for (const TOperationType type : groups) {
            TSerInfo& group = AddAction(hand, type, nullptr);
            if (type == otLineFilter) {
                group.FFrameLeft = Record<TLineFilterData>(optLineFilter, [](TLineFilterData& A) {
                    auto& item = A.FilterItems().emplace_back();
                    item.CompareType = rtl::files::TCompareType::cmpContainsStr;
                    item.Value = u"#";
                    // A condition added in the window ignores case without a further step; here
                    // the flag has to be set for the lists to match.
                    item.Flags = {rtl::strings::TReplaceFlag::rfIgnoreCase};
                    // Called after the item is filled in, so that its final values are encoded.
                    A.EncodeValues();
                });
                AddAction(hand, otLineTextReplace, Text(optReplaceLineText, u"k"),
                          Text(optReplaceLineTextWithText, u"K"), &group);
            } else if (type == otVariableFilter) {
                // A variable filter compares a variable, as its editor stores.
                group.FFrameLeft =
                    Record<TTextFilterData>(optVariableFilter, [](TTextFilterData& A) {
                        A.CompareObjectType = TCompareObjectType::cotVariable;
                    });
            } else if (type == otAreaLimiter) {
                group.FFrameLeft = Record<TAreaFilterData>(optAreaLimiter, [](TAreaFilterData& A) {
                    using rtl::text::TWorkAreaRestriction;
                    A.StartInfo.Restriction = TWorkAreaRestriction::warLineContains;
                    A.StartInfo.Value = u"START";
                    A.EndInfo.Restriction = TWorkAreaRestriction::warLineContains;
                    A.EndInfo.Value = u"END";
                    A.EndInfo.OcrType = rtl::strings::TOccurrenceType::octIndexFromStart;
                    A.Repetition = rtl::text::TWorkAreaRepetition::warAll;
                });
                // The parent passed last builds the nesting: the repeater under the area, the
                // replace under the repeater.
                TSerInfo& repeat =
                    AddAction(hand, otRepeater,
                              Record<TRepetitionData>(
                                  optRepeater, [](TRepetitionData& A) { A.RepetitionCount = 2; }),
                              nullptr, &group);
                AddAction(hand, otTextReplace, Text(optReplaceText, u"x"),
                          Text(optReplaceTextWithText, u"xx"), &repeat);
            }
        }
        const fs::path byHand = folder / "hand.LxProfile";
        QVERIFY(hand.FSerList.Save(byHand));

        const std::string windowActions = ActionsOf(fromWindow, folder / "window-actions.xml");
        const std::string handActions = ActionsOf(byHand, folder / "hand-actions.xml");
        // Comes before the runs, so a difference in the lists is reported with the place where it
        // starts and not just as different output.
        QVERIFY2(windowActions == handActions, Around(windowActions, handActions).c_str());

        // Both run alike on the command line.
        const std::string input =
            "one\r\ntwo\r\nthree\r\ncolour oo\r\nSTART\r\nx\r\nEND\r\n#kirk grey\r\nkeep\r\n";
        const auto run = [&](const fs::path& AProfile) {
            return testing::RunProgram(MORVANE_EXECUTABLE,
                                       {"/profilefilename", AProfile.string(), "/stdin"}, input);
        };
        const testing::TProgramResult windowRun = run(fromWindow);
        const testing::TProgramResult handRun = run(byHand);
        // Both runs must succeed before their output is compared; otherwise two equal failures
        // would count as a match.
        QCOMPARE(windowRun.ExitCode, 0);
        QCOMPARE(handRun.ExitCode, 0);
        QCOMPARE(windowRun.Output, handRun.Output);
        QCOMPARE(windowRun.Errors, handRun.Errors);
        // The values typed into the editors took effect: the repeater ran
        // its replace of the first "x" twice, the word list and the line
        // filter's replace changed their lines.
        for (const char* part : {"xxx", "Gray", "#Kirk"})
            QVERIFY2(windowRun.Output.find(part) != std::string::npos, windowRun.Output.c_str());
    }
};

MORVANE_UI_TEST(WindowBuiltProfileTest);

} // namespace morvane::ui::actions

#include "WindowBuiltProfile_test.moc"
