// moc reads this file for its test class only; it cannot read C++20 headers.
#ifndef Q_MOC_RUN
#include "ui/actions/FormActionList.h"
#endif

#ifndef Q_MOC_RUN
#include "app/forms/ActionListForm.h"
#include "ui/UiTests.h"
#include "ui/WindowFixture.h"
#include "ui/actions/ActionTreeModel.h"
#include "ui/shell/Texts.h"
#endif

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include <memory>

namespace morvane::ui::actions {

using app::actions::TOperationType;
using app::actions::TSerInfo;
using testing::TModalAnswerer;
using testing::TTempFolder;
using testing::TWindowedProgram;
using enum TOperationType;

namespace {

/// The model's rows as text: captions, "-" before an unchecked node,
/// children in parentheses, a comment (tool tip) in braces.
QString Dump(const QAbstractItemModel& AModel, const QModelIndex& AParent = {}) {
    // Rows are read in model order and only from column 0. An empty model gives an empty string,
    // so a comparison with a literal checks the nesting, the order and the check marks at once.
    QStringList rows;
    for (int row = 0; row < AModel.rowCount(AParent); ++row) {
        const QModelIndex index = AModel.index(row, 0, AParent);
        // Anything but Qt::Checked gets the dash, a partial check as well as a missing value,
        // because an invalid variant converts to Qt::Unchecked.
        QString text = AModel.data(index, Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked
                           ? QString()
                           : QStringLiteral("-");
        // The parts follow in a fixed order: dash, caption, comment, children. A checked B with
        // the comment "x" reads B{x}, and an unchecked group G holding B and C reads -G(-B,-C).
        text += AModel.data(index).toString();
        if (const QString tip = AModel.data(index, Qt::ToolTipRole).toString(); !tip.isEmpty())
            text += "{" + tip + "}";
        // A group without children gets no parentheses and so looks like a plain action in the
        // text. Where the difference matters, a test has to look at the operation type.
        if (AModel.rowCount(index) > 0)
            text += "(" + Dump(AModel, index) + ")";
        rows << text;
    }
    return rows.join(',');
}

/// The node shown with the caption, at any depth.
QModelIndex Find(const QAbstractItemModel& AModel, const QString& ACaption) {
    // The search stops at the first hit, and a parent is tested before its children. With two
    // nodes of the same caption the upper one wins, so tests give their nodes distinct captions.
    // The wanted caption has to match in full.
    const QModelIndexList found =
        AModel.match(AModel.index(0, 0), Qt::DisplayRole, ACaption, 1,
                     Qt::MatchExactly | Qt::MatchRecursive | Qt::MatchWrap);
    return found.isEmpty() ? QModelIndex() : found.front();
}

/// The window of a program, with the model under the tester while it lives.
struct TActionListUnderTest {
    explicit TActionListUnderTest(TWindowedProgram& AProgram)
        : Program(AProgram), Window(AProgram.Windows->ActionList()), Model(Window.Model()),
          Tree(Window.Tree()),
          Tester(std::make_unique<QAbstractItemModelTester>(
              &Model, QAbstractItemModelTester::FailureReportingMode::QtTest)) {}

    // Goes through the window's own menu action, named "cmdAdd_" plus the enumerator, for example
    // cmdAdd_otLineFilter. The window's handling is therefore tested together with the list's.
    void Add(TOperationType AOpType) {
        auto* item = Window.findChild<QAction*>(QStringLiteral("cmdAdd_") +
                                                QString::fromLatin1(rtl::EnumToName(AOpType)));
        // A failing QVERIFY2 leaves just this helper and not the test that called it. It records
        // the failure and keeps the null pointer from being used.
        QVERIFY2(item, rtl::EnumToName(AOpType).data());
        item->trigger();
    }
    // Triggers the command by its object name without looking at its enabled state, so a test can
    // also run a command that is disabled. Enabled() answers that question separately.
    void Run(const char* ACommand) {
        QAction* command = Window.findChild<QAction*>(ACommand);
        QVERIFY2(command, ACommand);
        command->trigger();
    }
    /// The user moves the focus to the node (as a click does).
    void Focus(const QString& ACaption) {
        const QModelIndex index = Find(Model, ACaption);
        QVERIFY2(index.isValid(), qPrintable(ACaption));
        // Setting the index that is already current sends no change signal. A test that needs a
        // real change of focus has to visit another node first.
        Tree.setCurrentIndex(index);
    }
    QString Current() const { return Model.data(Tree.currentIndex()).toString(); }
    // The name has to belong to an existing action, since the pointer is used without a check.
    bool Enabled(const char* ACommand) const {
        return Window.findChild<QAction*>(ACommand)->isEnabled();
    }
    /// Renames the focused node by the dialog.
    void Rename(const QString& ACaption) {
        // The answerer has to exist before the command runs, because the modal dialog may hold the
        // call below until somebody answers it. The references it captures stay valid as it ends
        // with this method.
        TModalAnswerer answerer([&](QWidget* ADialog) {
            QCOMPARE(ADialog->objectName(), QString("dlgRenameAction"));
            ADialog->findChild<QLineEdit*>("edtActionCaption")->setText(ACaption);
            ADialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        Run("cmdRenameAction");
        // Keeps the event loop running until the dialog was answered, and fails if there was none
        // or more than one.
        QTRY_COMPARE(answerer.Count, 1);
    }
    // QVERIFY returns without a value and cannot stand in a function that returns a reference,
    // hence the assertion. The caption has to exist: where assertions are compiled out, nothing
    // else catches a null node.
    TSerInfo& Node(const QString& ACaption) {
        TSerInfo* node = Model.NodeOf(Find(Model, ACaption));
        Q_ASSERT(node);
        return *node;
    }

    // The order of these members is the order of their initialisation: Window comes from the
    // program, Model and Tree come from Window, and Tester takes the address of Model. Moving
    // Tester up would hand it a reference that is not bound yet.
    TWindowedProgram& Program;
    TFormActionList& Window;
    TActionTreeModel& Model;
    QTreeView& Tree;
    std::unique_ptr<QAbstractItemModelTester> Tester;
};

/// Builds A, G(B, C), F, X by the list's commands: A, C and X replace in the
/// whole text, B inserts into every line, G is an area limiter, F a line
/// filter.
void BuildFixture(TActionListUnderTest& AList) {
    // Uses the command object directly instead of the window's actions and dialogs. Rename acts on
    // the focused node, which after Add is the new one, so each Rename has to follow its Add at
    // once.
    auto& commands = AList.Window.Commands();
    commands.Add(otTextReplace);
    commands.Rename(u"A");
    // The reference is used again at the end, after more nodes were added, so a node has to keep
    // its address while the tree grows.
    TSerInfo& group = commands.Add(otAreaLimiter);
    commands.Rename(u"G");
    // G is focused and can hold actions, so B goes into it. B holds nothing itself, and C then
    // joins it in the same group.
    commands.Add(otLineTextInsert);
    commands.Rename(u"B");
    commands.Add(otTextReplace);
    commands.Rename(u"C");
    // Without a focused node the next one goes to the top level. If C kept the focus, the filter
    // would land in G behind it.
    commands.Focus(nullptr);
    commands.Add(otLineFilter);
    commands.Rename(u"F");
    // F has the focus now and is a group too. Clearing the focus again makes X a top-level node
    // behind it.
    commands.Focus(nullptr);
    commands.Add(otTextReplace);
    commands.Rename(u"X");
    AList.Model.NodeChanged(&group); // the commands above bypass the window's renames
    // Tests start with G focused unless they choose another node.
    commands.Focus(&group);
}

// The model makes a new object that belongs to the caller, which is why the tests wrap the result
// in a unique_ptr. The object stands for the node's place at the time of the call, so a test asks
// for it anew after a move.
QMimeData* Dragged(TActionTreeModel& AModel, const QString& ACaption) {
    return AModel.mimeData({Find(AModel, ACaption)});
}

} // namespace

// Qt Test runs the private slots one by one, and a slot ending in _data supplies the rows for the
// slot of the same name. Each test creates the folder, then the program, then the list. They are
// destroyed in reverse, so the list's references never outlive the program.
class FormActionListTest : public QObject {
    Q_OBJECT
private slots:
    // Drives one tree through adding, copying, moving and deleting, where each step starts from
    // the result of the one before. The captions compared are the German default names of the
    // operations, until the copy is renamed. At the end the data behind the view is checked as
    // well.
    void buildsATreeWithEveryCommand() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        program.Main().show();
        TActionListUnderTest list(program);

        list.Add(otTextReplace);
        list.Add(otAreaLimiter); // an action holds nothing: the group goes to the top level
        list.Add(otLineTextInsert);
        QCOMPARE(list.Current(), QString("Einfügen"));
        QVERIFY(list.Tree.isExpanded(Find(list.Model, "Bereich bearbeiten")));
        list.Add(otLineFilter); // the insert holds nothing: its group takes the filter
        // The filter just added has the focus and accepts a line action, so the removal goes one
        // level deeper, into the filter and not beside it.
        list.Add(otLinesRemove);
        QCOMPARE(Dump(list.Model),
                 QString("Ersetzen,Bereich bearbeiten(Einfügen,Zeilenfilter(Entfernen))"));
        QVERIFY(program.Data.ActionList.FChanged);

        list.Focus("Ersetzen");
        list.Run("cmdCopyAction");
        QCOMPARE(list.Model.rowCount(), 3);
        QCOMPARE(list.Tree.currentIndex(), list.Model.index(1, 0)); // the copy, after it
        // Find stops at the first match, so the copy needs a caption of its own before the later
        // steps can tell it from its source.
        list.Rename("Kopie");
        QCOMPARE(Dump(list.Model),
                 QString("Ersetzen,Kopie,Bereich bearbeiten(Einfügen,Zeilenfilter(Entfernen))"));

        // Two steps: down puts Kopie behind the group, then up-right moves it into the sibling
        // above, as that group's last child.
        list.Run("cmdMoveDown");
        list.Run("cmdMoveUpRight");
        QCOMPARE(Dump(list.Model),
                 QString("Ersetzen,Bereich bearbeiten(Einfügen,Zeilenfilter(Entfernen),Kopie)"));
        // Kopie moves from the third to the second place in the group and now stands directly
        // above the line filter.
        list.Run("cmdMoveUp");
        // A whole-text action cannot go into the line filter below it.
        QVERIFY(!list.Enabled("cmdMoveDownRight"));
        // The disabled command is run all the same. The unchanged tree shows that the list refuses
        // the move too, and not just the button.
        list.Run("cmdMoveDownRight");
        QCOMPARE(Dump(list.Model),
                 QString("Ersetzen,Bereich bearbeiten(Einfügen,Kopie,Zeilenfilter(Entfernen))"));
        // Up-left takes the node out of its group and puts it before the group, down-left puts it
        // behind. Kopie therefore ends above Bereich bearbeiten, and Einfügen below it.
        list.Run("cmdMoveUpLeft");
        list.Focus("Einfügen");
        list.Run("cmdMoveDownLeft");
        QCOMPARE(Dump(list.Model),
                 QString("Ersetzen,Kopie,Bereich bearbeiten(Zeilenfilter(Entfernen)),Einfügen"));
        // The first up-right makes Einfügen the last child of the group, behind the line filter.
        // That filter is then its previous sibling, and the second up-right moves it in there.
        list.Run("cmdMoveUpRight");
        list.Run("cmdMoveUpRight"); // a line-text action may go into the line filter
        QCOMPARE(Dump(list.Model),
                 QString("Ersetzen,Kopie,Bereich bearbeiten(Zeilenfilter(Entfernen,Einfügen))"));
        QCOMPARE(list.Current(), QString("Einfügen"));
        QVERIFY(list.Tree.isExpanded(Find(list.Model, "Zeilenfilter")));

        list.Focus("Entfernen");
        list.Run("cmdDeleteAction");
        QCOMPARE(list.Current(), QString("Einfügen")); // the next sibling
        list.Run("cmdDeleteAction");
        QCOMPARE(list.Current(), QString("Zeilenfilter")); // the only child went: its group
        list.Focus("Ersetzen");
        list.Run("cmdMoveDownRight"); // the next sibling is an action, which holds nothing
        // The filter has lost both children and appears without parentheses. That it is still the
        // filter is confirmed by its operation type below.
        QCOMPARE(Dump(list.Model), QString("Ersetzen,Kopie,Bereich bearbeiten(Zeilenfilter)"));
        // The view's tree is the list's tree.
        const auto& top = program.Data.ActionList.FSerList.FList;
        // Compares the stored nodes and not the model's rows, so a view that had drifted from the
        // list would show up here.
        QCOMPARE(top.size(), std::size_t(3));
        QCOMPARE(top[2]->Count(), std::size_t(1));
        QCOMPARE(top[2]->Child(0).FOpType, otLineFilter);
    }

    void dropsWhereTheTreeAcceptsTheNode() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        program.Main().show();
        TActionListUnderTest list(program);
        BuildFixture(list);
        QCOMPARE(Dump(list.Model), QString("A,G(B,C),F,X"));
        TActionTreeModel& model = list.Model;

        const std::unique_ptr<QMimeData> a(Dragged(model, "A"));
        // A whole-text action is refused by a line filter, above, below or onto.
        QVERIFY(!model.canDropMimeData(a.get(), Qt::MoveAction, -1, 0, Find(model, "F")));
        // Nothing goes onto itself or below itself.
        const std::unique_ptr<QMimeData> g(Dragged(model, "G"));
        // Row -1 means a drop onto the parent itself, while a row from 0 on means a place between
        // its children. Both forms are tried on G, and B stands for a node below G.
        QVERIFY(!model.canDropMimeData(g.get(), Qt::MoveAction, -1, 0, Find(model, "G")));
        QVERIFY(!model.canDropMimeData(g.get(), Qt::MoveAction, -1, 0, Find(model, "B")));
        QVERIFY(!model.canDropMimeData(g.get(), Qt::MoveAction, 0, 0, Find(model, "G")));
        {
            // A node of another tree is not taken.
            TActionTreeModel other(program.Data.ActionList, list.Window.Commands(),
                                   program.Data.Messenger);
            // The second model shares the list, the commands and the messenger with the first. Its
            // first row is refused only because the data came from another model object: the same
            // action from the window's own model is accepted into G further down.
            const std::unique_ptr<QMimeData> foreign(other.mimeData({other.index(0, 0)}));
            QVERIFY(foreign);
            QVERIFY(!model.canDropMimeData(foreign.get(), Qt::MoveAction, -1, 0, Find(model, "G")));
        }

        // Forgets what the fixture sent, so that the numbers compared below belong to this drop
        // alone. The comparison covers their order too.
        program.Messages.Numbers.clear();
        // Dropped onto the group, A becomes its last child. Its old row at the top level
        // disappears, and G moves up from row 1 to row 0.
        QVERIFY(model.dropMimeData(a.get(), Qt::MoveAction, -1, 0, Find(model, "G")));
        QCOMPARE(Dump(model), QString("G(B,C,A),F,X"));
        QCOMPARE(program.Messages.Numbers,
                 (std::vector<app::jobs::TMsgNumber>{2051, 2028, 2029, 2034}));
        QVERIFY(list.Tree.isExpanded(Find(model, "G")));

        // A line-text action goes into the line filter, which opens.
        const std::unique_ptr<QMimeData> b(Dragged(model, "B"));
        QVERIFY(model.dropMimeData(b.get(), Qt::MoveAction, -1, 0, Find(model, "F")));
        QCOMPARE(Dump(model), QString("G(C,A),F(B),X"));
        QVERIFY(list.Tree.isExpanded(Find(model, "F")));

        // Between rows: before the row, and past the last row below it.
        const std::unique_ptr<QMimeData> x(Dragged(model, "X"));
        // An invalid parent stands for the top level. Row 0 puts X before the first row, although
        // X itself came from the last one.
        QVERIFY(model.dropMimeData(x.get(), Qt::MoveAction, 0, 0, {}));
        QCOMPARE(Dump(model), QString("X,G(C,A),F(B)"));
        const std::unique_ptr<QMimeData> c(Dragged(model, "C"));
        // There are three top-level rows, 0 to 2, so row 3 lies past the end and the node is
        // appended.
        QVERIFY(model.dropMimeData(c.get(), Qt::MoveAction, 3, 0, {}));
        QCOMPARE(Dump(model), QString("X,G(A),F(B),C"));
        // A refused drop changes nothing.
        const std::unique_ptr<QMimeData> x2(Dragged(model, "X"));
        // Row 1 would be a valid place behind B, the filter's one child. The refusal is due to the
        // kind of action, since X works on the whole text.
        QVERIFY(!model.dropMimeData(x2.get(), Qt::MoveAction, 1, 0, Find(model, "F")));
        QCOMPARE(Dump(model), QString("X,G(A),F(B),C"));
    }

    void aCheckBoxChecksTheWholeSubtreeWithoutRebuildingTheRows() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        program.Main().show();
        TActionListUnderTest list(program);
        BuildFixture(list);
        // Both spies are connected after the fixture is built, so the signals sent while building
        // do not count.
        QSignalSpy rebuilt(&list.Model, &TActionTreeModel::Rebuilt);
        QSignalSpy changed(&list.Model, &QAbstractItemModel::dataChanged);

        // This index is used for both changes. It stays valid because the rows are not rebuilt in
        // between, which the test checks at the end.
        const QModelIndex group = Find(list.Model, "G");
        QVERIFY(list.Model.setData(group, Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(Dump(list.Model), QString("A,-G(-B,-C),F,X"));
        QVERIFY(!list.Node("B").FChecked);
        QVERIFY(!list.Node("C").FChecked);
        // The rows below repaint: a change covers them.
        const QModelIndex c = Find(list.Model, "C");
        // The model is free to report one range or several. One that has C's parent and includes
        // C's row is enough: with B in row 0 and C in row 1, a range from 0 to 1 covers it. A
        // change reported for G alone would leave the old check marks on screen.
        const bool coversC =
            std::any_of(changed.begin(), changed.end(), [&](const QList<QVariant>& AArgs) {
                const auto from = AArgs[0].toModelIndex();
                const auto to = AArgs[1].toModelIndex();
                return from.parent() == c.parent() && from.row() <= c.row() && to.row() >= c.row();
            });
        QVERIFY(coversC);
        // Looks at the last message only, so others may come before it.
        QCOMPARE(program.Messages.Numbers.back(), app::jobs::msgActionListChanged);

        QVERIFY(list.Model.setData(group, Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(Dump(list.Model), QString("A,G(B,C),F,X"));
        QCOMPARE(rebuilt.count(), 0); // the groups stay open
        QVERIFY(list.Tree.isExpanded(Find(list.Model, "G")));
    }

    void clearingAsksWhenTheOptionSaysSo_data() {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("no keeps the list") << true << int(QMessageBox::No) << 1 << false;
        QTest::newRow("yes clears it") << true << int(QMessageBox::Yes) << 1 << true;
        // The answer is No, but nobody asks for it. If the question did appear, both the count and
        // the kept list would fail the row.
        QTest::newRow("without the option") << false << int(QMessageBox::No) << 0 << true;
    }
    void clearingAsksWhenTheOptionSaysSo() {
        QFETCH(bool, confirm);
        QFETCH(int, answer);
        QFETCH(int, questions);
        QFETCH(bool, cleared);
        TTempFolder folder;
        TWindowedProgram program(folder);
        program.Main().show();
        TActionListUnderTest list(program);
        BuildFixture(list);
        program.Data.Options.ConfirmClearActionList = confirm;
        program.Messages.Numbers.clear();
        QString asked;
        TModalAnswerer answerer([&](QWidget* ADialog) {
            auto* box = qobject_cast<QMessageBox*>(ADialog);
            QVERIFY(box);
            // The text is kept and compared outside, because a failed comparison in here would
            // return before the button is pressed and leave the box open.
            asked = box->text();
            box->button(static_cast<QMessageBox::StandardButton>(answer))->click();
        });
        list.Run("cmdClearActions");
        QTRY_COMPARE(answerer.Count, questions);
        if (questions)
            QCOMPARE(asked, QString("Alle Aktionen aus der Liste entfernen?"));
        // Waits for the list itself to reach the expected state and then compares the model with
        // it, so both have to agree.
        QTRY_COMPARE(program.Data.ActionList.FSerList.FList.empty(), cleared);
        QCOMPARE(list.Model.rowCount() == 0, cleared);
        if (cleared) {
            // The preview planned by 2034 may run meanwhile and send its own
            // messages (2062); only the action list's count here.
            std::vector<app::jobs::TMsgNumber> sent;
            for (const app::jobs::TMsgNumber number : program.Messages.Numbers)
                if ((number >= 2027 && number <= 2037) || number == 2051 || number == 2055 ||
                    number == 2056)
                    sent.push_back(number);
            QCOMPARE(sent, (std::vector<app::jobs::TMsgNumber>{2056, 2037, 2051, 2028, 2034}));
            // With the last node gone there is nothing left to clear or delete, while adding has
            // to stay possible.
            QVERIFY(!list.Enabled("cmdClearActions"));
            QVERIFY(!list.Enabled("cmdDeleteAction"));
            QVERIFY(list.Enabled("cmdAddAction"));
        } else {
            QCOMPARE(Dump(list.Model), QString("A,G(B,C),F,X"));
        }
    }

    void renameAndCommentDialogsChangeTheFocusedAction() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        program.Main().show();
        TActionListUnderTest list(program);
        BuildFixture(list);
        // The tree has to be on the visible page and the window exposed. The mouse events below
        // need real row positions, and isVisible() is false for a widget on a hidden page.
        program.Main()
            .findChild<QTabWidget*>("pagesBottom")
            ->setCurrentIndex(main::TFormMain::ActionsPage);
        QVERIFY(QTest::qWaitForWindowExposed(&program.Main()));
        list.Focus("B");

        // A double click opens the rename dialog with the caption.
        QString shown;
        {
            TModalAnswerer answerer([&](QWidget* ADialog) {
                shown = ADialog->findChild<QLineEdit*>("edtActionCaption")->text();
                ADialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
            });
            // visualRect gives viewport coordinates, so the mouse events go to the viewport and
            // not to the tree widget.
            const QRect rect = list.Tree.visualRect(Find(list.Model, "B"));
            // A user's double click: a click, then the second press as a double click.
            QTest::mousePress(list.Tree.viewport(), Qt::LeftButton, {}, rect.center());
            QTest::mouseRelease(list.Tree.viewport(), Qt::LeftButton, {}, rect.center());
            QTest::mouseDClick(list.Tree.viewport(), Qt::LeftButton, {}, rect.center());
            QTRY_COMPARE(answerer.Count, 1);
        }
        QCOMPARE(shown, QString("B"));
        QCOMPARE(Dump(list.Model), QString("A,G(B,C),F,X")); // cancelled
        // The double click left B focused and the cancelled dialog changed nothing, so this rename
        // still acts on B. From here on the node is found by its new caption.
        list.Rename("Kopfzeile");
        QCOMPARE(Dump(list.Model), QString("A,G(Kopfzeile,C),F,X"));
        list.Rename(""); // an empty name changes nothing
        QCOMPARE(list.Current(), QString("Kopfzeile"));

        auto* infoText = list.Window.findChild<QLabel*>("lblActionInfoText");
        auto* heading = list.Window.findChild<QLabel*>("lblActionInfoHeading");
        QCOMPARE(heading->text(), QString("Aktionsbeschreibung:"));
        // The node has no comment yet, so the text is empty while the heading is already set.
        QCOMPARE(infoText->text(), QString());
        {
            TModalAnswerer answerer([&](QWidget* ADialog) {
                QCOMPARE(ADialog->objectName(), QString("dlgActionComment"));
                ADialog->findChild<QPlainTextEdit*>("edtActionComment")
                    ->setPlainText("erste Zeile\nzweite Zeile");
                ADialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            });
            list.Run("cmdCommentAction");
            QTRY_COMPARE(answerer.Count, 1);
        }
        // The line break has to arrive unchanged in the node, in the label and in its tool tip.
        QCOMPARE(list.Node("Kopfzeile").FInfoText, u"erste Zeile\nzweite Zeile");
        QCOMPARE(infoText->text(), QString("erste Zeile\nzweite Zeile"));
        QCOMPARE(infoText->toolTip(), QString("erste Zeile\nzweite Zeile"));
        QVERIFY(infoText->isVisible());
        // Another focus shows that action's comment.
        list.Focus("C");
        QCOMPARE(infoText->text(), QString());
        list.Focus("Kopfzeile");
        QCOMPARE(infoText->text(), QString("erste Zeile\nzweite Zeile"));

        // Writing the option alone tells nobody. The message that follows makes the window look at
        // it again. Heading and text have separate options, so the text is still visible at this
        // point.
        program.Data.Options.ActionInfoTextCaptionVisible = false;
        program.Data.Messenger.InformReceivers(app::jobs::msgDescriptionsToggled);
        QVERIFY(!heading->isVisible());
        QVERIFY(infoText->isVisible());
        // With the text switched off as well, the whole panel is hidden and leaves no empty strip
        // behind.
        program.Data.Options.ActionInfoTextVisible = false;
        program.Data.Messenger.InformReceivers(app::jobs::msgOptionsLoadedOrSaved);
        QVERIFY(!list.Window.findChild<QWidget*>("pnlActionInfo")->isVisible());
    }

    // Each row holds twelve digits, 1 for enabled, in two groups of six: the general commands
    // first, then the moves. With any node focused the first six are on, so the rows differ only
    // in the moves.
    void everyCommandIsEnabledByTheFocusedNode_data() {
        QTest::addColumn<QString>("focused");
        // add, delete, clear, rename, comment, copy, up, down, up-left,
        // down-left, up-right, down-right
        QTest::addColumn<QString>("enabled");
        // A in A,G(B,C),F,X has nothing above it, so up and both upward moves are off. It can go
        // down past G or down-right into G, and at the top level there is no group to leave.
        QTest::newRow("first top-level action") << "A"
                                                << "111111"
                                                   "010001";
        // The first child of a group has no up even though its group has a
        // previous sibling; it can leave the group.
        QTest::newRow("first child") << "B"
                                     << "111111"
                                        "011100";
        // C can go up past B or leave G on either side. Up-right is off because B is an action and
        // holds nothing, and down is off because C is last.
        QTest::newRow("last child") << "C"
                                    << "111111"
                                       "101100";
        // The line filter below does not take an area limiter.
        QTest::newRow("group") << "G"
                               << "111111"
                                  "110000";
        // F can go up, down, or up-right into G, which accepts a line filter. Down-right is off,
        // since X below it is a plain action.
        QTest::newRow("line filter after a group") << "F"
                                                   << "111111"
                                                      "110010";
        // A line filter does not take a whole-text action.
        QTest::newRow("whole-text action after a line filter") << "X"
                                                               << "111111"
                                                                  "100000";
    }
    void everyCommandIsEnabledByTheFocusedNode() {
        QFETCH(QString, focused);
        QFETCH(QString, enabled);
        TTempFolder folder;
        TWindowedProgram program(folder);
        program.Main().show();
        TActionListUnderTest list(program);
        BuildFixture(list);
        // Away first, so that the focus really changes.
        list.Focus(focused == "A" ? "X" : "A");
        list.Focus(focused);
        // Compares addresses: the node focused in the view has to be the very one the list has
        // recorded as selected.
        QCOMPARE(program.Data.ActionList.FSelInfo, &list.Node(focused));
        QString shown;
        // The position of a digit comes from the order of ActionCommands(), so a command added or
        // moved there shifts the digits expected in the rows above.
        for (const app::forms::TActionCommandInfo& info : app::forms::ActionCommands())
            shown += list.Enabled(info.ObjectName.data()) ? '1' : '0';
        QCOMPARE(shown, enabled);
    }

    void theAddMenuOffersTheGroupsOfOperationsInTheirOrder() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        TActionListUnderTest list(program);
        auto* menu = list.Window.findChild<QMenu*>("menuAddAction");
        QVERIFY(menu);
        // Separators count as entries here and in the indexes used below. In the submenu of action
        // groups, index 3 is a separator and index 4 is Bereich bearbeiten.
        const auto entries = [](QMenu* AMenu) {
            QStringList texts;
            for (QAction* entry : AMenu->actions())
                texts << (entry->isSeparator() ? QString("|") : entry->text());
            return texts;
        };
        QCOMPARE(entries(menu),
                 (QStringList{"&Text bearbeiten", "&Zeilentext bearbeiten", "Z&eilen bearbeiten",
                              "&In Variable speichern", "&Aktionsgruppen", "&Kodierung ändern", "|",
                              "&Weitere"}));
        QMenu* groups = menu->actions()[4]->menu();
        QVERIFY(groups);
        QCOMPARE(entries(groups),
                 (QStringList{"&Zeilenfilter", "&Textfilter", "&Variablenfilter", "|",
                              "&Bereich bearbeiten", "V&ariableninhalt bearbeiten", "|",
                              "&Wiederholen"}));
        // Each entry is named by its operation type, and by nothing else.
        QCOMPARE(groups->actions()[0]->objectName(), QString("cmdAdd_otLineFilter"));
        QCOMPARE(groups->actions()[4]->objectName(), QString("cmdAdd_otAreaLimiter"));
        // The last entry of the first submenu opens a third level, which is also reached by
        // position.
        QMenu* textMore = menu->actions()[0]->menu()->actions().back()->menu();
        QVERIFY(textMore);
        QCOMPARE(entries(textMore).size(), 3);
        // An entry adds its operation.
        textMore->actions()[2]->trigger();
        // The list was empty before, so its first node is the one the menu entry has just added.
        QCOMPARE(program.Data.ActionList.FSerList.FList.front()->FOpType, otTextCsvReplace);
    }

    void aLanguageSwitchRetitlesTheNodesAndCommands() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        TActionListUnderTest list(program);
        BuildFixture(list);
        // The filter gets a caption equal to its default one. The language switch can then treat
        // it as not named by the user, unlike A, G and X, which keep theirs.
        list.Window.Commands().Focus(&list.Node("F"));
        list.Window.Commands().Rename(u"Zeilenfilter"); // back to the default caption
        list.Window.Commands().Add(otLinesRemove);
        QCOMPARE(Dump(list.Model), QString("A,G(B,C),Zeilenfilter(Entfernen),X"));
        program.Data.Translation.SetLanguage(rtl::TLanguageType::lngEn);
        // The new language reaches the window through this message, so it has to be sent after the
        // language is set.
        program.Data.Messenger.InformReceivers(app::jobs::msgLanguageApplied);
        // The user's own captions stay as written.
        QCOMPARE(
            Dump(list.Model),
            QString("A,G(B,C),%1(%2),X").arg(shell::Tr(u"Zeilenfilter"), shell::Tr(u"Entfernen")));
        // Guards the comparison above. If the translation were missing, Tr would give back the
        // German word, and the comparison would pass without any change of language.
        QVERIFY(shell::Tr(u"Zeilenfilter") != QString("Zeilenfilter"));
        QCOMPARE(list.Window.findChild<QAction*>("cmdCopyAction")->text(), QString("Copy"));
        QCOMPARE(list.Window.findChild<QLabel*>("lblActionInfoHeading")->text(),
                 QString("Action description:"));
    }

    void theKeysActInTheTree() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        program.Main().show();
        program.Main()
            .findChild<QTabWidget*>("pagesBottom")
            ->setCurrentIndex(main::TFormMain::ActionsPage);
        // Key handling depends on the keyboard focus, and a widget has that only in the active
        // window. The test therefore waits for the window here and for the tree's focus below.
        program.Main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&program.Main()));
        TActionListUnderTest list(program);
        BuildFixture(list);
        list.Focus("A");
        list.Tree.setFocus();
        QTRY_VERIFY(list.Tree.hasFocus());

        // A keeps the focus through the moves, so each key continues from the last result.
        // Ctrl+Down takes it past G, Ctrl+Right into G above it, and Ctrl+Shift+Left out again
        // behind G.
        QTest::keyClick(&list.Tree, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(Dump(list.Model), QString("G(B,C),A,F,X"));
        QTest::keyClick(&list.Tree, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(Dump(list.Model), QString("G(B,C,A),F,X"));
        QTest::keyClick(&list.Tree, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Dump(list.Model), QString("G(B,C),A,F,X"));
        QTest::keyClick(&list.Tree, Qt::Key_Delete);
        QCOMPARE(Dump(list.Model), QString("G(B,C),F,X"));
        // A stood between G and F, so the focus passes to F, the next sibling.
        QCOMPARE(list.Current(), QString("F"));
        {
            TModalAnswerer answerer([](QWidget* ADialog) {
                QCOMPARE(ADialog->objectName(), QString("dlgRenameAction"));
                ADialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
            });
            QTest::keyClick(&list.Tree, Qt::Key_F2);
            QTRY_COMPARE(answerer.Count, 1);
        }
        // Outside the action list the keys are not the list's.
        auto* elsewhere = program.Main().findChild<QCheckBox*>("chkBatchMode");
        // F is still the current action in the tree. If the Delete key were handled for the whole
        // window, it would remove F here.
        elsewhere->setFocus();
        QTest::keyClick(elsewhere, Qt::Key_Delete);
        QCOMPARE(Dump(list.Model), QString("G(B,C),F,X"));
    }

    void aClickOnTheEmptyAreaKeepsTheFocusedActionSelected() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        program.Main().show();
        program.Main()
            .findChild<QTabWidget*>("pagesBottom")
            ->setCurrentIndex(main::TFormMain::ActionsPage);
        QVERIFY(QTest::qWaitForWindowExposed(&program.Main()));
        TActionListUnderTest list(program);
        BuildFixture(list);
        list.Focus("C");
        program.Messages.Numbers.clear();
        const QPoint below(10, list.Tree.viewport()->height() - 4);
        // Makes sure that the point really lies below the last row. Otherwise the click would hit
        // a node and the test would prove nothing.
        QVERIFY(!list.Tree.indexAt(below).isValid());
        QTest::mouseClick(list.Tree.viewport(), Qt::LeftButton, {}, below);
        // The selection may be restored a little after the click, hence the waiting. value(0)
        // yields an invalid index while nothing is selected, so the comparison simply tries again.
        QTRY_COMPARE(list.Tree.selectionModel()->selectedIndexes().value(0), Find(list.Model, "C"));
        QCOMPARE(program.Data.ActionList.FSelInfo, &list.Node("C"));
        QVERIFY(list.Enabled("cmdDeleteAction"));
        // The selected action never changed for the rest of the program, so nobody may be told
        // that it did.
        QCOMPARE(program.Messages.CountOf(app::jobs::msgSelectedActionChanged), 0);
    }

    void anEmptyListOffersOnlyAdding() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        TActionListUnderTest list(program);
        QString shown;
        for (const app::forms::TActionCommandInfo& info : app::forms::ActionCommands())
            shown += list.Enabled(info.ObjectName.data()) ? '1' : '0';
        // The first digit belongs to the add command. No fixture is built here, so this is a list
        // that never held a node, unlike one that was cleared.
        QCOMPARE(shown, QString("100000000000"));
    }

    void aProfileSavedFromTheWindowLoadsBackIdentical() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        program.Main().show();
        TActionListUnderTest list(program);
        BuildFixture(list);
        list.Focus("B");
        // The angle brackets and the ampersand have to survive writing and reading unchanged. The
        // comment bypasses the window, so the model is told of the change by hand in the next
        // line.
        list.Window.Commands().Comment(u"ein Kommentar <mit> & Zeichen");
        list.Model.NodeChanged(&list.Node("B"));
        // A checked and an unchecked node in the same group show whether the check marks are kept
        // in the file.
        list.Model.setData(Find(list.Model, "C"), Qt::Unchecked, Qt::CheckStateRole);
        const QString built = Dump(list.Model);
        QCOMPARE(built, QString("A,G(B{ein Kommentar <mit> & Zeichen},-C),F,X"));
        QVERIFY(program.Data.ActionList.FChanged);

        const std::filesystem::path file = folder / "eigene" / "Runde.LxProfile";
        std::filesystem::create_directories(file.parent_path());
        // Returns a handler for the answerer. The path is captured by value, because the
        // parameter, and at the first call the temporary behind it, is gone before the dialog
        // opens.
        const auto answerFile = [&](const std::filesystem::path& AFile) {
            return [&, AFile](QWidget* ADialog) {
                auto* dialog = qobject_cast<QFileDialog*>(ADialog);
                QVERIFY(dialog);
                dialog->selectFile(QString::fromStdString(AFile.string()));
                // accept() is protected in QFileDialog but public in QDialog, so the call goes
                // through the base class. It is virtual and still runs the file dialog's own
                // version.
                static_cast<QDialog*>(dialog)->accept(); // as the dialog's own button
            };
        };
        {
            // The name is given without an extension. The file awaited below has one, so the
            // program has to add it.
            TModalAnswerer answerer(answerFile(folder / "eigene" / "Runde"));
            program.Find<QAction>("cmdSaveProfileAs")->trigger();
            QTRY_COMPARE(answerer.Count, 1);
        }
        QTRY_VERIFY(std::filesystem::is_regular_file(file));
        QVERIFY(!program.Data.ActionList.FChanged);
        QVERIFY(program.Main().windowTitle().contains("Runde"));

        // Nothing unsaved: a new list asks nothing.
        {
            // No dialog is expected. If one came up after all, this handler would close it so that
            // the test does not hang, and the count would tell.
            TModalAnswerer answerer([](QWidget* ADialog) { ADialog->close(); });
            program.Find<QAction>("cmdNewProfile")->trigger();
            QCOMPARE(list.Model.rowCount(), 0);
            QCOMPARE(answerer.Count, 0);
        }
        QCOMPARE(program.Data.ActionList.FProfileName, u"Neues Profil");

        {
            TModalAnswerer answerer(answerFile(file));
            program.Find<QAction>("cmdLoadProfile")->trigger();
            QTRY_COMPARE(answerer.Count, 1);
        }
        // The text taken before saving is the reference: order, nesting, captions, the comment and
        // the unchecked C all have to come back.
        QTRY_COMPARE(Dump(list.Model), built);
        QVERIFY(!program.Data.ActionList.FChanged);
        // The rebuilt tree shows every group open and the first action focused.
        QCOMPARE(list.Current(), QString("A"));
        QVERIFY(list.Tree.isExpanded(Find(list.Model, "G")));

        // Unsaved changes: the question first. Cancel keeps the list, yes
        // saves it where it came from.
        list.Add(otRepeater);
        QVERIFY(program.Data.ActionList.FChanged);
        const auto answer = [](QMessageBox::StandardButton AButton) {
            return [AButton](QWidget* ADialog) {
                auto* box = qobject_cast<QMessageBox*>(ADialog);
                QVERIFY(box);
                QCOMPARE(box->objectName(), QString("msgUnsavedChanges"));
                box->button(AButton)->click();
            };
        };
        {
            TModalAnswerer answerer(answer(QMessageBox::Cancel));
            program.Find<QAction>("cmdNewProfile")->trigger();
            QTRY_COMPARE(answerer.Count, 1);
        }
        QCOMPARE(list.Model.rowCount(), 5);
        {
            TModalAnswerer answerer(answer(QMessageBox::Yes));
            program.Find<QAction>("cmdNewProfile")->trigger();
            // Waits for the empty list first, since that comes after the saving. A count of one
            // then shows that the question was the sole dialog and that no file name was asked
            // for.
            QTRY_COMPARE(list.Model.rowCount(), 0);
            QCOMPARE(answerer.Count, 1);
        }
        // Reads the file into a separate list, because the window's own is empty by now. Five
        // top-level nodes with the repeater last prove that the unsaved change reached the disk.
        app::actions::TSerInfoList saved;
        QCOMPARE(saved.Load(file), app::actions::TLoadResult::ldrOk);
        QCOMPARE(saved.FList.size(), std::size_t(5));
        QCOMPARE(saved.FList.back()->FOpType, otRepeater);
    }

    void savingANewListAsksForAFileAndACancelKeepsItUnsaved() {
        TTempFolder folder;
        TWindowedProgram program(folder);
        program.Main().show();
        TActionListUnderTest list(program);
        list.Add(otTextReplace);
        QString proposed;
        {
            TModalAnswerer answerer([&](QWidget* ADialog) {
                auto* dialog = qobject_cast<QFileDialog*>(ADialog);
                QVERIFY(dialog);
                // The proposed name has to be read before the dialog is rejected. value(0) gives
                // an empty string if nothing is proposed, and the check below then fails without a
                // crash.
                proposed = dialog->selectedFiles().value(0);
                dialog->reject();
            });
            program.Find<QAction>("cmdSaveProfile")->trigger();
            QTRY_COMPARE(answerer.Count, 1);
        }
        QVERIFY2(proposed.endsWith("/Allgemein/Neues Profil.LxProfile"), qPrintable(proposed));
        // After the cancel the list still counts as changed and has no file, so a later save has
        // to ask again.
        QVERIFY(program.Data.ActionList.FChanged);
        QVERIFY(program.Data.ActionList.FProfileFile.empty());
    }
};

MORVANE_UI_TEST(FormActionListTest);

} // namespace morvane::ui::actions

#include "FormActionList_test.moc"
