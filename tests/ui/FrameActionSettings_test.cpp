// moc reads this file for its test class only; it cannot read C++20 headers.
#ifndef Q_MOC_RUN
#include "ui/actions/FrameActionSettings.h"
#endif

#ifndef Q_MOC_RUN
#include "app/actions/SerProfile.h"
#include "app/settings/DataFolder.h"
#include "ui/UiTests.h"
#include "ui/WindowFixture.h"
#include "ui/actions/PropertyEditor.h"
#include "ui/shell/Texts.h"
#endif

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

namespace morvane::ui::actions {

using namespace app::actions;
using enum TOperationType;
using enum TOperationPartType;
using testing::TTempFolder;
using testing::TWindowedProgram;

namespace {

/// The program with the panel in its main window, shown.
class TPanelProgram {
public:
    TPanelProgram() : Program(Folder) { Program.Main().show(); }

    // Looked up by object name at each call; the result is dereferenced, so the panel must exist
    // under this name.
    TFrameActionSettings& Panel() {
        return *Program.Find<TFrameActionSettings>("FrameActionSettings");
    }
    // Searches the panel's children at all depths and gives null if none has both this type and
    // this name.
    template <class T> T* Find(const char* AName) { return Panel().findChild<T*>(AName); }
    // Takes a label first and a tool button otherwise, so "lblLeftType" and "dbtnLeftType" both
    // work. A name that belongs to neither ends in a null pointer.
    QString Text(const char* AName) {
        return Find<QLabel>(AName) ? Find<QLabel>(AName)->text() : Find<QToolButton>(AName)->text();
    }
    // Asks for visibility relative to the panel: a widget in a hidden pane counts as hidden,
    // whereas a panel that is itself covered or not shown makes no difference.
    bool Shown(const char* AName) { return Find<QWidget>(AName)->isVisibleTo(&Panel()); }

    /// Adds an action and selects it, as the action list window does.
    TSerInfo& Select(TOperationType AType) {
        TSerInfo& action = Program.Data.ActionList.AddAction(AType);
        SelectExisting(action);
        return action;
    }
    // The selection is set before the messages go out, so that receivers asking the list already
    // find the new action.
    void SelectExisting(TSerInfo& AAction) {
        Program.Data.ActionList.SelectAction(&AAction);
        Program.Data.Messenger.InformReceivers(app::jobs::msgActionCountOrKindChanged);
        Program.Data.Messenger.InformReceivers(app::jobs::msgSelectedActionChanged);
    }
    /// Chooses an entry of a side's part-type menu, built as on opening.
    void ChooseFromMenu(const char* AMenu, TOperationPartType APartType) {
        QMenu* menu = Find<QMenu>(AMenu);
        // Sending the signal fills the menu without opening it, which would put a popup on the
        // screen.
        emit menu->aboutToShow();
        // Entries are named after their part type, so the lookup does not depend on the translated
        // captions.
        QAction* entry = menu->findChild<QAction*>(QString::fromLatin1(rtl::EnumToName(APartType)));
        QVERIFY2(entry, rtl::EnumToName(APartType).data());
        entry->trigger();
    }
    void Trigger(const char* AAction) { Find<QAction>(AAction)->trigger(); }
    // Null when the left side has no editor or one of another class. Ask again after a change of
    // part type instead of keeping the pointer.
    TPropertyEditor* LeftEditor() {
        return qobject_cast<TPropertyEditor*>(Panel().Editor(TFrameType::tftLeft));
    }

    // Must stay above Program: members are built in this order and destroyed in reverse, so the
    // folder is there for the program's whole life.
    TTempFolder Folder;
    TWindowedProgram Program;
};

} // namespace

// Drives the panel that edits the two sides of the selected action and checks what it shows, which
// editors it offers and what reaches the action's records. The tests change the action list and
// send the messenger's messages themselves, then read the panel's widgets by object name. Panel
// and action list both hold the current editors, and they must agree, because the list stores from
// its own reference. Counted messages tell a change of a value from a change of the list.
class FrameActionSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void theSidesDescribeTheSelectedAction() {
        TPanelProgram p;
        // Nothing is selected yet, so there is nothing to describe.
        QVERIFY(!p.Shown("pnlLeft"));
        QVERIFY(!p.Shown("pnlRight"));

        p.Select(otTextReplace);
        QCOMPARE(p.Text("lblLeftDescr"), QString("Was soll ersetzt werden?"));
        QCOMPARE(p.Text("dbtnLeftType"), QString("Ersetze"));
        QCOMPARE(p.Text("lblLeftType"), QString("einen Text"));
        QCOMPARE(p.Text("lblRightDescr"), QString("Womit soll ersetzt werden?"));
        QCOMPARE(p.Text("dbtnRightType"), QString("Ersetze durch"));
        QCOMPARE(p.Text("lblRightType"), QString("einen Text"));
        QVERIFY(p.Shown("pnlRight"));
        QCOMPARE(p.Panel().Editor(TFrameType::tftLeft)->PartType(), optReplaceText);
        QCOMPARE(p.Panel().Editor(TFrameType::tftRight)->PartType(), optReplaceTextWithText);
        // The list model stores from the editors the panel shows.
        QCOMPARE(p.Program.Data.ActionList.Editor(TFrameType::tftLeft),
                 p.Panel().Editor(TFrameType::tftLeft));

        p.Select(otLineTextReplace);
        QCOMPARE(p.Text("dbtnLeftType"), QString("Ersetze in jeder Zeile"));
        QCOMPARE(p.Text("dbtnRightType"), QString("Ersetze durch"));

        p.Select(otTextInsert);
        QCOMPARE(p.Text("lblLeftDescr"), QString("Wo soll eingefügt werden?"));
        QCOMPARE(p.Text("lblRightDescr"), QString("Was soll eingefügt werden?"));

        // An action with one side. The right editor left by the previous action must be gone from
        // the panel and from the list, or the list would go on storing from it.
        p.Select(otTextExtract);
        QVERIFY(p.Shown("pnlLeft"));
        QVERIFY(!p.Shown("pnlRight"));
        QVERIFY(!p.Panel().Editor(TFrameType::tftRight));
        QVERIFY(!p.Program.Data.ActionList.Editor(TFrameType::tftRight));

        // A group shows its title and its editor only.
        p.Select(otLineFilter);
        QCOMPARE(p.Text("lblLeftDescr"), QString("Zeilenfilter"));
        QVERIFY(!p.Shown("dbtnLeftType"));
        QVERIFY(!p.Shown("lblLeftType"));
        QVERIFY(!p.Shown("pnlRight"));

        // A fixed left part type keeps its label but has no verb menu; the
        // right side of every save action is the variable.
        p.Select(otSaveToVariableConstant);
        QCOMPARE(p.Text("lblLeftDescr"), QString("Was soll gespeichert werden?"));
        QCOMPARE(p.Text("lblLeftType"), QString("Speichere festen Wert"));
        QVERIFY(p.Shown("lblLeftType"));
        QVERIFY(!p.Shown("dbtnLeftType"));
        QCOMPARE(p.Text("lblRightDescr"), QString("Wohin soll gespeichert werden?"));
        QCOMPARE(p.Text("lblRightType"), QString("Speichere in"));
        QVERIFY(!p.Shown("dbtnRightType"));
    }

    void clearingTheViewHidesBothPanesAndDetachesTheEditors() {
        TPanelProgram p;
        p.Select(otTextReplace);
        // The action is still in the list here, so the panes have to follow the message and not
        // the list's content.
        p.Program.Data.Messenger.InformReceivers(app::jobs::msgActionListViewCleared);
        QVERIFY(!p.Shown("pnlLeft"));
        QVERIFY(!p.Shown("pnlRight"));
        QVERIFY(!p.Program.Data.ActionList.Editor(TFrameType::tftLeft));
        QVERIFY(!p.Panel().Editor(TFrameType::tftLeft));

        // 2028 with an empty list keeps them hidden; with actions it shows
        // the left one, and the right one only for two sides.
        p.Program.Data.ActionList.ClearList();
        p.Program.Data.Messenger.InformReceivers(app::jobs::msgActionCountOrKindChanged);
        QVERIFY(!p.Shown("pnlLeft"));
        TSerInfo& remove = p.Program.Data.ActionList.AddAction(otTextRemove);
        p.Program.Data.ActionList.SelectAction(&remove);
        // Sent without msgSelectedActionChanged, so this message has to bring the left pane back
        // by itself.
        p.Program.Data.Messenger.InformReceivers(app::jobs::msgActionCountOrKindChanged);
        QVERIFY(p.Shown("pnlLeft"));
        QVERIFY(!p.Shown("pnlRight"));
    }

    void anEditSendsOne2027AndReachesTheRecord() {
        TPanelProgram p;
        TSerInfo& first = p.Select(otTextReplace);
        p.Select(otRepeater);
        // Going to another action and back loads the first one's values into the editors again,
        // which changes their widgets just as typing would.
        p.SelectExisting(first); // loading the editors is no edit
        QCOMPARE(p.Program.Messages.CountOf(app::jobs::msgActionValueChanged), 0);
        // Adding the actions may have set the flag; cleared here, it can be set again by the
        // typing alone.
        p.Program.Data.ActionList.FChanged = false;

        // A single character, so that exactly one message is expected.
        QTest::keyClicks(p.LeftEditor()->findChild<QPlainTextEdit*>("edText"), "x");
        QCOMPARE(p.Program.Messages.CountOf(app::jobs::msgActionValueChanged), 1);
        // The text is in the record without a separate store step.
        QCOMPARE(static_cast<TTextOcsData&>(*first.FFrameLeft).Text, u"x");
        QVERIFY(p.Program.Data.ActionList.FChanged);

        // Resetting is no edit either.
        p.Trigger("cmdLeftResetDefault");
        QCOMPARE(p.Program.Messages.CountOf(app::jobs::msgActionValueChanged), 1);
    }

    void choosingAPartTypeReplacesTheRecordAndItsEditor() {
        TPanelProgram p;
        TSerInfo& action = p.Select(otTextReplace);
        p.Program.Data.ActionList.FChanged = false;
        // Selecting may already have sent this message, so the check below counts from here.
        const int changesBefore = p.Program.Messages.CountOf(app::jobs::msgActionListChanged);

        p.ChooseFromMenu("menuLeftType", optReplaceTextPartByPos);
        QCOMPARE(p.Text("lblLeftType"), QString("einen Bereich (... Position)"));
        // Read through the action again, because choosing a part type puts another record in place
        // of the old one; a reference taken earlier must not be used.
        QCOMPARE(action.FFrameLeft->OpPartType, optReplaceTextPartByPos);
        QCOMPARE(p.Panel().Editor(TFrameType::tftLeft)->PartType(), optReplaceTextPartByPos);
        // The list has to follow to the new editor, otherwise it would store from the one
        // replaced.
        QCOMPARE(p.Program.Data.ActionList.Editor(TFrameType::tftLeft),
                 p.Panel().Editor(TFrameType::tftLeft));
        QCOMPARE(p.Program.Messages.CountOf(app::jobs::msgActionListChanged), changesBefore + 1);
        QVERIFY(p.Program.Data.ActionList.FChanged);
        // Choosing a part type counts as a change of the list, not as the edit of a value.
        QCOMPARE(p.Program.Messages.CountOf(app::jobs::msgActionValueChanged), 0);

        // The swap-with side of lines: the range by search term.
        p.Select(otLinesSwap);
        p.ChooseFromMenu("menuRightType", optSwapLinesWithRangeByText);
        QCOMPARE(p.Text("lblRightType"), QString("einen Bereich (... Suchbegriff)"));
    }

    void theDefaultsButtonStoresLoadsAndResets() {
        TPanelProgram p;
        TSerInfo& action = p.Select(otTextReplace);
        // Finds the field anew at each call, since the part type changes further down bring in
        // other editors.
        const auto text = [&] { return p.LeftEditor()->findChild<QPlainTextEdit*>("edText"); };
        QTest::keyClicks(text(), "gespeichert");
        p.Trigger("cmdLeftSaveDefault");

        const auto file = app::settings::DefaultValuesFilePath();
        QVERIFY(std::filesystem::exists(file));
        // A fresh object reads the file, which proves what was written and not what the program
        // holds in memory.
        TDefaultSerValues written;
        QVERIFY(written.Load(file));
        // Comes before the comparison because that one dereferences the stored default.
        QVERIFY(written.StoredDefault(optReplaceText));
        QCOMPARE(static_cast<const TTextOcsData*>(written.StoredDefault(optReplaceText))->Text,
                 u"gespeichert");

        // Different from the stored text, so that loading has something visible to do.
        text()->setPlainText("anders");
        p.Trigger("cmdLeftLoadDefault");
        QCOMPARE(text()->toPlainText(), QString("gespeichert"));
        QCOMPARE(static_cast<TTextOcsData&>(*action.FFrameLeft).Text, u"gespeichert");

        // Goes back to the empty text, not to the stored default. The stored one is kept, as the
        // next steps show.
        p.Trigger("cmdLeftResetDefault");
        QCOMPARE(text()->toPlainText(), QString());
        QCOMPARE(static_cast<TTextOcsData&>(*action.FFrameLeft).Text, u"");

        // Another part type and back: the chosen one starts with the default.
        p.ChooseFromMenu("menuLeftType", optReplaceTextType);
        // The field was empty after the reset, so "gespeichert" can come from the stored default
        // alone and not from a remembered record.
        p.ChooseFromMenu("menuLeftType", optReplaceText);
        QCOMPARE(text()->toPlainText(), QString("gespeichert"));
        // And so does a new action.
        TSerInfo& added = p.Select(otTextReplace);
        QCOMPARE(static_cast<TTextOcsData&>(*added.FFrameLeft).Text, u"gespeichert");
    }

    void aDefaultThatCannotBeWrittenIsReported() {
        TPanelProgram p;
        p.Select(otRepeater);
        // A folder where the file should go: the save fails.
        std::filesystem::create_directories(app::settings::DefaultValuesFilePath() / "blocked");
        p.Trigger("cmdLeftSaveDefault");
        QMessageBox* box = nullptr;
        // The assignment is repeated at each poll, so box is null until the message opens and
        // points to it once the wait succeeds.
        QTRY_VERIFY((box = p.Panel().findChild<QMessageBox*>("msgSaveDefaultError")) &&
                    box->isVisible());
        QCOMPARE(box->text(), shell::Tr(kSaveErrorMessage));
        box->accept();
        // The closed box must also be deleted, or later errors would pile up boxes below the
        // panel. From here on the pointer is no longer valid.
        QTRY_VERIFY(!p.Panel().findChild<QMessageBox*>("msgSaveDefaultError"));
    }

    void inEnglishPartTypesAreInLowerCase() {
        TPanelProgram p;
        p.Program.Data.Translation.SetLanguage(rtl::TLanguageType::lngEn);
        // Setting the language alone does not tell the windows; this message does.
        p.Program.Data.Messenger.InformReceivers(app::jobs::msgLanguageApplied);
        p.Select(otTextReplace);
        const QString label = p.Text("lblLeftType");
        // An empty label would pass the lower-case comparison that follows.
        QVERIFY(!label.isEmpty());
        QCOMPARE(label, label.toLower());
        QCOMPARE(label, shell::Tr(u"einen Text").toLower());
        QCOMPARE(p.Text("lblLeftDescr"), shell::Tr(u"Was soll ersetzt werden?"));
        // Without this, a missing translation could go unnoticed: if the lookup gave back the
        // German text, the comparison above would still hold.
        QVERIFY(p.Text("lblLeftDescr") != QString("Was soll ersetzt werden?"));
        QCOMPARE(p.Find<QToolButton>("dbtnLeftFrame")->text(), QString("Defaults"));
    }
};

MORVANE_UI_TEST(FrameActionSettingsTest);

} // namespace morvane::ui::actions

#include "FrameActionSettings_test.moc"
