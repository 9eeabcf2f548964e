/*
 * Shows the action list as a tree with a tool bar, a context menu and a panel for the focused
 * action's comment, and turns keys, clicks and drags into commands on the list. The list owns the
 * selection: FollowList copies it into the view, FocusChangedInView carries the user's choice
 * back, and FFollowing keeps the first from setting off the second. FExpanded remembers open
 * groups by node, because a reset of the model closes them in the view. Hub notices refresh texts,
 * commands and panel, and the model has to get them before the window does.
 */
#include "ui/actions/FormActionList.h"

#include "app/forms/ActionListForm.h"
#include "app/forms/Commands.h"
#include "app/forms/MainForm.h"
#include "ui/actions/ActionIcons.h"
#include "ui/actions/ActionTextDialogs.h"
#include "ui/actions/ActionTreeModel.h"
#include "ui/shell/Captions.h"
#include "ui/shell/MessageButtons.h"
#include "ui/shell/Texts.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace morvane::ui::actions {

namespace forms = app::forms;
namespace tree = app::actions;
using rtl::strings::String;
using shell::FromQString;
using shell::ToQString;
using shell::Tr;
using tree::TActionCommand;
using tree::TSerInfo;

TFormActionList::TFormActionList(app::data::TDataModule& AData, QWidget* AParent)
    : QWidget(AParent), FData(AData), FCommands(AData.ActionList, AData.Messenger) {
    setObjectName("FormActionList");
    // The model registers first, so that its rows are rebuilt before the
    // window follows them.
    FModel = new TActionTreeModel(FData.ActionList, FCommands, FData.Messenger, this);
    FModel->setObjectName("modelActionTree");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    FTools = new QToolBar(this);
    FTools->setObjectName("toolActions");
    FTools->setIconSize(QSize(18, 18));
    FTools->setToolButtonStyle(Qt::ToolButtonIconOnly);
    layout->addWidget(FTools);

    FTree = new QTreeView(this);
    FTree->setObjectName("tvActions");
    FTree->setModel(FModel);
    FTree->setHeaderHidden(true);
    // Lets the view measure one row and use its height for all, which requires that rows stay
    // equally high.
    FTree->setUniformRowHeights(true);
    FTree->setSelectionMode(QAbstractItemView::SingleSelection);
    FTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A double click opens the rename dialog instead, so editing in the row stays off.
    FTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FTree->setDragEnabled(true);
    FTree->setAcceptDrops(true);
    FTree->setDropIndicatorShown(true);
    FTree->setDragDropMode(QAbstractItemView::InternalMove);
    FTree->setDefaultDropAction(Qt::MoveAction);
    // Qt builds the context menu from the actions that CreateCommands adds to the tree, in the
    // order in which they are added.
    FTree->setContextMenuPolicy(Qt::ActionsContextMenu);
    FTree->setIconSize(QSize(16, 16));
    layout->addWidget(FTree, 1);

    FInfoPanel = new QWidget(this);
    FInfoPanel->setObjectName("pnlActionInfo");
    auto* info = new QVBoxLayout(FInfoPanel);
    info->setContentsMargins(4, 2, 4, 4);
    info->setSpacing(2);
    FInfoHeading = new QLabel(FInfoPanel);
    FInfoHeading->setObjectName("lblActionInfoHeading");
    QFont bold = FInfoHeading->font();
    bold.setBold(true);
    FInfoHeading->setFont(bold);
    FInfoText = new QLabel(FInfoPanel);
    FInfoText->setObjectName("lblActionInfoText");
    FInfoText->setWordWrap(true);
    // Without this the label would guess the format, and a comment that contains tags would be
    // shown as markup.
    FInfoText->setTextFormat(Qt::PlainText);
    FInfoText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for two lines is kept even for an empty comment, so the tree above does not change its
    // height with each short text.
    FInfoText->setMinimumHeight(FInfoText->fontMetrics().lineSpacing() * 2);
    FInfoText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    info->addWidget(FInfoHeading);
    info->addWidget(FInfoText);
    layout->addWidget(FInfoPanel);

    FRename = new TFormRenameAction(this);
    FComment = new TFormActionComment(this);
    connect(FRename, &QDialog::accepted, this, [this] {
        // Looked up when the dialog is accepted, not when it was opened: the dialog does not
        // block, so the focus may have moved or gone by then.
        TSerInfo* node = FData.ActionList.FSelInfo;
        if (!node)
            return;
        // No value means there is no caption to set; then, as after a refused Rename, the row is
        // left as it is.
        const auto caption =
            forms::RenamedCaption(*node, FromQString(FRename->Caption()), FData.Translation);
        if (caption && FCommands.Rename(*caption))
            FModel->NodeChanged(node);
    });
    connect(FComment, &QDialog::accepted, this, [this] {
        TSerInfo* node = FData.ActionList.FSelInfo;
        if (node && FCommands.Comment(FromQString(FComment->Comment()))) {
            // The comment appears in two places, as the row's tool tip and in the panel, so both
            // are refreshed.
            FModel->NodeChanged(node);
            ShowInfoPanel();
        }
    });

    CreateCommands();

    // A reset drops the view's current row and its open groups; FollowList restores them from the
    // list and from FExpanded.
    connect(FModel, &TActionTreeModel::Rebuilt, this, [this] { FollowList(); });
    connect(FModel, &TActionTreeModel::Dropped, this, [this](TSerInfo* ANode) { ExpandTo(ANode); });
    connect(FTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& ACurrent) { FocusChangedInView(ACurrent); });
    // A click on the empty area clears the view's selection but not the
    // list's: the focused action shows selected again once the click is over.
    connect(FTree->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // FFollowing keeps out the clearing that FollowList does itself, which would otherwise
        // queue another run of it.
        if (!FFollowing && FData.ActionList.FSelInfo && !FTree->selectionModel()->hasSelection())
            QMetaObject::invokeMethod(
                this, [this] { FollowList(); }, Qt::QueuedConnection);
    });
    // Records groups opened by the user as well as those opened by ExpandTo, so that both are open
    // again after a reset.
    connect(FTree, &QTreeView::expanded, this,
            [this](const QModelIndex& AIndex) { FExpanded.insert(FModel->NodeOf(AIndex)); });
    connect(FTree, &QTreeView::collapsed, this,
            [this](const QModelIndex& AIndex) { FExpanded.erase(FModel->NodeOf(AIndex)); });
    connect(FTree, &QTreeView::doubleClicked, this, [this](const QModelIndex& AIndex) {
        if (FModel->NodeOf(AIndex))
            Run(TActionCommand::accRename);
    });

    // Needs the dialogs, the actions and the add menu, so it has to come after all of them.
    ApplyTexts();
    // The list may already hold actions when the window is built, and no notice will come for
    // those.
    FollowList();
    // Comes last, when everything that OnMessage touches exists.
    FData.Messenger.AddReceiver(*this);
}

TFormActionList::~TFormActionList() {
    // Notices sent from here on must not reach a window that is being taken apart.
    FData.Messenger.RemoveReceiver(*this);
}

QAction* TFormActionList::Command(TActionCommand ACommand) const {
    // Uses find because operator[] would add an empty entry for an unknown command, which a const
    // method cannot do.
    const auto found = FActions.find(ACommand);
    return found == FActions.end() ? nullptr : found->second;
}

void TFormActionList::CreateCommands() {
    // The table supplies name, icon and key. The commands named further down must all be in it,
    // since FActions[...] yields a null pointer for one that is not.
    for (const forms::TActionCommandInfo& info : forms::ActionCommands()) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(info.ObjectName.data(),
                                                  static_cast<qsizetype>(info.ObjectName.size())));
        action->setIcon(CommandIcon(info.Id));
        action->setShortcut(QKeySequence(QString::fromLatin1(
            info.Shortcut.data(), static_cast<qsizetype>(info.Shortcut.size()))));
        // The keys act in the action list only: elsewhere the arrows and
        // Delete belong to the editors.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        const TActionCommand id = info.Id;
        connect(action, &QAction::triggered, this, [this, id] { Run(id); });
        FActions[id] = action;
        // A shortcut works through the widget its action belongs to. Added to the window, it acts
        // while the focus is in the window or in one of its children, such as the tree.
        addAction(action);
    }
    FAddMenu = CreateAddMenu();
    FActions[TActionCommand::accAdd]->setMenu(FAddMenu);

    using enum TActionCommand;
    FTools->addAction(FActions[accAdd]);
    // The tool bar creates the button when the action is added, so it can be fetched only after
    // that.
    if (auto* button = qobject_cast<QToolButton*>(FTools->widgetForAction(FActions[accAdd]))) {
        button->setObjectName("btnAddAction");
        // A press opens the menu at once and does not trigger the action, so Run is not involved.
        // Unlike the rest of the bar, this button shows its text too.
        button->setPopupMode(QToolButton::InstantPopup);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    for (const TActionCommand id : {accDelete, accClear})
        FTools->addAction(FActions[id]);
    FTools->addSeparator();
    for (const TActionCommand id : {accRename, accComment, accCopy})
        FTools->addAction(FActions[id]);
    FTools->addSeparator();
    for (const TActionCommand id :
         {accMoveUp, accMoveDown, accMoveUpLeft, accMoveDownLeft, accMoveUpRight, accMoveDownRight})
        FTools->addAction(FActions[id]);

    // The tree's context menu: the same commands.
    for (const TActionCommand id : {accAdd, accDelete, accClear, accRename, accComment, accCopy})
        FTree->addAction(FActions[id]);
    auto* separator = new QAction(FTree);
    separator->setSeparator(true);
    FTree->addAction(separator);
    for (const TActionCommand id :
         {accMoveUp, accMoveDown, accMoveUpLeft, accMoveDownLeft, accMoveUpRight, accMoveDownRight})
        FTree->addAction(FActions[id]);
}

QMenu* TFormActionList::CreateAddMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName("menuAddAction");
    // The lambda gets itself as first argument so that it can fill submenus. Captions stay empty
    // here; ApplyTexts sets them, at the first call as after a change of language.
    const auto fill = [this](const auto& ASelf, QMenu* AMenu,
                             const tree::TOperationMenu& AEntries) -> void {
        for (const auto& entry : AEntries) {
            if (entry.IsSeparator()) {
                AMenu->addSeparator();
            } else if (entry.IsSubMenu()) {
                QMenu* sub = AMenu->addMenu(QString());
                // The untranslated caption stays with the menu, so each change of language
                // translates from it and not from the text shown last.
                sub->setProperty("germanCaption", ToQString(entry.Caption));
                ASelf(ASelf, sub, entry.SubMenu);
            } else {
                QAction* item = AMenu->addAction(QString());
                item->setObjectName(QStringLiteral("cmdAdd_") +
                                    QString::fromLatin1(rtl::EnumToName(entry.Value)));
                item->setProperty("germanCaption", ToQString(entry.Caption));
                item->setIcon(OperationIcon(entry.Value));
                const tree::TOperationType opType = entry.Value;
                connect(item, &QAction::triggered, this, [this, opType] {
                    FCommands.Add(opType);
                    // Takes the focus back to the tree, so the shortcuts act on the list right
                    // after an action was added.
                    FTree->setFocus();
                });
            }
        }
    };
    fill(fill, menu, tree::AddActionMenu());
    return menu;
}

void TFormActionList::ApplyTexts() {
    setWindowTitle(Tr(forms::kActionListTitle));
    FTree->setAccessibleName(Tr(forms::kActionListTitle));
    FTools->setWindowTitle(Tr(forms::kActionTools));
    shell::NameOverflowButton(FTools);
    FTools->setAccessibleName(Tr(forms::kActionTools));
    for (const forms::TActionCommandInfo& info : forms::ActionCommands()) {
        QAction* action = FActions[info.Id];
        action->setText(Tr(info.Caption));
        // Most buttons show an icon alone, so the tip carries the caption and, in parentheses, the
        // key in the platform's notation.
        action->setToolTip(Tr(info.Caption) + QStringLiteral(" (") +
                           action->shortcut().toString(QKeySequence::NativeText) +
                           QStringLiteral(")"));
    }
    // The menu entries with access keys, each menu on its own.
    const auto caption = [this](const auto& ASelf, QMenu* AMenu) -> void {
        // One pass collects the captions of a single menu, so that its access keys are chosen
        // together; a second pass hands them out in the same order. Both skip separators, which
        // keeps index in step: for A, separator, B the list holds A and B, and B gets keyed[1].
        std::vector<String> captions;
        const QList<QAction*> entries = AMenu->actions();
        // For a submenu the caption is stored on its QMenu, for a plain entry on the action, just
        // as CreateAddMenu left it.
        for (QAction* entry : entries)
            if (!entry->isSeparator())
                captions.push_back(app::settings::Tr(
                    FromQString((entry->menu() ? entry->menu()->property("germanCaption")
                                               : entry->property("germanCaption"))
                                    .toString())));
        const std::vector<String> keyed = forms::WithAccessKeys(captions);
        std::size_t index = 0;
        for (QAction* entry : entries) {
            if (entry->isSeparator())
                continue;
            entry->setText(ToQString(keyed[index++]));
            if (entry->menu())
                ASelf(ASelf, entry->menu());
        }
    };
    caption(caption, FAddMenu);
    FInfoHeading->setText(Tr(forms::kInfoTextHeading));
    FInfoText->setAccessibleName(Tr(forms::kInfoTextHeading));
    FRename->ApplyTexts();
    FComment->ApplyTexts();
}

void TFormActionList::UpdateEnabling() {
    // Asks the same question as Run, so a command that Run would ignore is shown disabled.
    for (const auto& [id, action] : FActions)
        action->setEnabled(FCommands.IsEnabled(id));
}

void TFormActionList::ShowInfoPanel() {
    // The state depends on the options as well as on the focused action, so this has to run after
    // a change of either.
    const forms::TInfoPanelState state =
        forms::InfoPanelOf(FData.Options, FData.ActionList.FSelInfo);
    FInfoPanel->setVisible(state.Visible);
    FInfoHeading->setVisible(state.HeadingVisible);
    FInfoText->setText(ToQString(state.Text));
    FInfoText->setToolTip(ToQString(state.Text));
}

void TFormActionList::Run(TActionCommand ACommand) {
    // Tested again because a double click calls Run directly, without passing through an action
    // that could be disabled.
    if (!FCommands.IsEnabled(ACommand))
        return;
    using enum TActionCommand;
    switch (ACommand) {
    case accAdd:
        // The key opens the menu where the focus is; the button opens it itself.
        if (const QModelIndex current = FTree->currentIndex(); current.isValid())
            FAddMenu->popup(FTree->viewport()->mapToGlobal(FTree->visualRect(current).center()));
        else
            FAddMenu->popup(FTree->viewport()->mapToGlobal(QPoint(0, 0)));
        break;
    case accDelete:
        FCommands.Delete();
        break;
    case accClear:
        AskToClear();
        break;
    case accRename:
        OpenRename();
        break;
    case accComment:
        OpenComment();
        break;
    case accCopy:
        FCommands.Copy();
        break;
    case accMoveUp:
    case accMoveDown:
    case accMoveUpLeft:
    case accMoveDownLeft:
    case accMoveUpRight:
    case accMoveDownRight:
        // The six move commands differ only in the direction derived from the command.
        FCommands.Move(tree::MoveDirectionOf(ACommand));
        break;
    }
}

void TFormActionList::AskToClear() {
    if (!FData.Options.ConfirmClearActionList) {
        FCommands.Clear(false, {});
        return;
    }
    auto* question =
        new QMessageBox(QMessageBox::Question, Tr(forms::kProgramTitle),
                        Tr(tree::kClearListQuestion), QMessageBox::Yes | QMessageBox::No, this);
    question->setObjectName("msgClearActions");
    shell::CaptionStandardButtons(*question);
    // Enter alone answers No, so a stray key press does not empty the list.
    question->setDefaultButton(QMessageBox::No);
    // The box is opened without blocking and outlives this method; it deletes itself once it is
    // closed.
    question->setAttribute(Qt::WA_DeleteOnClose);
    connect(question, &QMessageBox::finished, this, [this, question] {
        // Compares the button's role and not its text, which is translated. Any answer but Yes,
        // Escape included, leaves the list as it is.
        if (question->standardButton(question->clickedButton()) == QMessageBox::Yes)
            FCommands.Clear(false, {});
    });
    question->open();
}

void TFormActionList::OpenRename() {
    if (const TSerInfo* node = FData.ActionList.FSelInfo)
        FRename->Open(ToQString(forms::ShownActionCaption(*node, FData.Translation)));
}

void TFormActionList::OpenComment() {
    if (const TSerInfo* node = FData.ActionList.FSelInfo)
        FComment->Open(ToQString(node->FInfoText));
}

void TFormActionList::ExpandTo(const TSerInfo* ANode) {
    // Starts at the parent: the groups around the node have to be open for it to be seen, while
    // the node itself keeps its own state. A null node opens nothing.
    for (const TSerInfo* parent = ANode ? ANode->ParentInfo() : nullptr; parent;
         parent = parent->ParentInfo())
        FTree->expand(FModel->IndexOf(parent));
}

// Fills FExpanded and leaves the view alone; the groups open when FollowList runs next, so a call
// of it has to follow.
void TFormActionList::ExpandAllGroups() {
    const auto& list = FData.ActionList.FSerList;
    const auto visit = [&](const auto& ASelf, const TSerInfo* AParent) -> void {
        const std::size_t count = tree::ChildCount(list, AParent);
        // The top level has no node and an action without children has nothing to open, so neither
        // is recorded.
        if (AParent && count > 0)
            FExpanded.insert(AParent);
        for (std::size_t i = 0; i < count; ++i)
            ASelf(ASelf, tree::ChildAt(list, AParent, i));
    };
    visit(visit, nullptr);
}

void TFormActionList::FollowList() {
    // While this is set, FocusChangedInView ignores the row set below; otherwise the list's own
    // selection would be sent back to it as a choice of the user.
    FFollowing = true;
    // Groups that are gone are forgotten, so that a new node that happens to
    // get the address of a deleted one does not open.
    std::erase_if(FExpanded,
                  [this](const TSerInfo* ANode) { return !FData.ActionList.Contains(ANode); });
    // Works on a copy because expand() emits a signal whose slot inserts into FExpanded while the
    // loop is running.
    const std::set<const TSerInfo*> expanded = FExpanded;
    for (const TSerInfo* node : expanded)
        FTree->expand(FModel->IndexOf(node));
    const TSerInfo* selected = FData.ActionList.FSelInfo;
    // The focused action must be visible, so a group the user had closed is opened again if it
    // holds that action.
    ExpandTo(selected);
    const QModelIndex current = FModel->IndexOf(selected);
    if (current.isValid()) {
        FTree->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
        FTree->scrollTo(current);
    } else {
        // Reached when no action is focused and also while the model shows no rows, since IndexOf
        // gives an invalid index in both cases.
        FTree->selectionModel()->clear();
    }
    // Cleared before the panel and the commands are refreshed, as these do not touch the view's
    // selection.
    FFollowing = false;
    ShowInfoPanel();
    UpdateEnabling();
}

void TFormActionList::FocusChangedInView(const QModelIndex& ACurrent) {
    if (FFollowing)
        return;
    // A click on the empty area leaves the focused action as it was.
    TSerInfo* node = FModel->NodeOf(ACurrent);
    // An invalid index is also what the view reports when its rows are reset, so a rebuild does
    // not take the focus from the list.
    if (!node)
        return;
    // Focus sends a notice while the view is still handling its own change of row. A reset at that
    // moment would drop the indexes it is using, so the hold has to enclose the call and end right
    // after it.
    FModel->HoldStructure(true);
    FCommands.Focus(node);
    FModel->HoldStructure(false);
    ShowInfoPanel();
    UpdateEnabling();
}

void TFormActionList::OnMessage(const app::jobs::TMsgInfo& AMsg) {
    using namespace app::jobs;
    switch (AMsg.Msg) {
    case msgLanguageApplied:
        ApplyTexts();
        break;
    case msgActionCountOrKindChanged:
    case msgSelectedActionChanged:
    case msgActionListChanged:
    case msgActionTreeChanged:
        // For a changed tree the selection has been dealt with already, through the model's
        // Rebuilt signal, unless the model was held; the commands are what remains.
        UpdateEnabling();
        break;
    case msgProfileLoaded:
        // The tree was rebuilt from the loaded list: open it and focus the
        // first action.
        ExpandAllGroups();
        // The focus is set on the list first, and FollowList then copies it into the view. An
        // empty profile has no first action to focus.
        if (!FData.ActionList.FSerList.FList.empty())
            FCommands.Focus(FData.ActionList.FSerList.FList.front().get());
        // The model's reset has run this once already, but before the groups were recorded and the
        // first action focused, so it is needed again.
        FollowList();
        break;
    case msgActionListClearing:
        // The remembered addresses belong to nodes that are about to go.
        FExpanded.clear();
        ShowInfoPanel();
        // Goes out last, when the model has emptied its rows and the window has forgotten its
        // nodes.
        FData.Messenger.InformReceivers(msgActionListViewCleared);
        break;
    case msgMainWindowClosing:
        // These notices also reach this window and its model, so their order counts: the first
        // empties the rows, the second rebuilds them from what the list holds by then, and the
        // third refreshes the commands.
        FData.Messenger.InformReceivers(msgActionListClearing);
        FData.Messenger.InformReceivers(msgActionTreeChanged);
        FData.Messenger.InformReceivers(msgActionCountOrKindChanged);
        break;
    case msgDescriptionsToggled:
    case msgOptionsLoadedOrSaved:
        // The options take part in deciding whether the panel and its heading are visible, so a
        // change of them is applied at once.
        ShowInfoPanel();
        break;
    default:
        break;
    }
}

} // namespace morvane::ui::actions
