#pragma once
// The action list window: the tree of the current profile's actions with a
// check box on every node, the commands that build and restructure it (tool
// bar, context menu, keys, drag and drop) and the panel with the focused
// action's description. What a command does and when it is enabled is the
// list's (TActionListCommands); the window binds it to the controls.

// moc does not read C++20 headers; it needs none of these.
#ifndef Q_MOC_RUN
#include "app/actions/ActionListCommands.h"
#include "app/data/DataModule.h"
#endif

#include <QWidget>

#include <map>
#include <set>

class QAction;
class QLabel;
class QMenu;
class QToolBar;
class QTreeView;

namespace morvane::ui::actions {

class TActionTreeModel;
class TFormRenameAction;
class TFormActionComment;

class TFormActionList final : public QWidget, public app::jobs::IReceiveMessages {
    Q_OBJECT
public:
    /// Registers with the hub; AData must outlive the window.
    explicit TFormActionList(app::data::TDataModule& AData, QWidget* AParent = nullptr);
    ~TFormActionList() override;

    /// The list's commands, which the profile commands of the header share.
    app::actions::TActionListCommands& Commands() { return FCommands; }
    TActionTreeModel& Model() { return *FModel; }
    QTreeView& Tree() { return *FTree; }
    QAction* Command(app::actions::TActionCommand ACommand) const;

    /// - 2026: captions anew; 2028, 2029, 2034, 2051: enabling anew;
    /// - 2032: every node expanded, the first one focused;
    /// - 2056: the tree is cleared, then 2037; 2057: 2056, 2051, 2028;
    /// - 2069, 2070: the information panel as the options say.
    void OnMessage(const app::jobs::TMsgInfo& AMsg) override;

private:
    void CreateCommands();
    QMenu* CreateAddMenu();
    void ApplyTexts();
    void UpdateEnabling();
    void ShowInfoPanel();
    void Run(app::actions::TActionCommand ACommand);
    void AskToClear();
    void OpenRename();
    void OpenComment();
    /// The view follows the list after its rows were rebuilt: the expanded
    /// groups stay open, the selected action is current and in view.
    void FollowList();
    /// The view's current node became ANode (the user moved the focus).
    void FocusChangedInView(const QModelIndex& ACurrent);
    void ExpandTo(const app::actions::TSerInfo* ANode);
    /// Every group of the list is to be shown open.
    void ExpandAllGroups();

    app::data::TDataModule& FData;
    app::actions::TActionListCommands FCommands;
    TActionTreeModel* FModel = nullptr;
    QToolBar* FTools = nullptr;
    QTreeView* FTree = nullptr;
    QMenu* FAddMenu = nullptr;
    QWidget* FInfoPanel = nullptr;
    QLabel* FInfoHeading = nullptr;
    QLabel* FInfoText = nullptr;
    TFormRenameAction* FRename = nullptr;
    TFormActionComment* FComment = nullptr;
    std::map<app::actions::TActionCommand, QAction*> FActions;
    /// The groups the user or a command opened; compared by address with the
    /// list's nodes, never followed.
    std::set<const app::actions::TSerInfo*> FExpanded;
    /// The view is being set from the list: its notices are not the user's.
    bool FFollowing = false;
};

} // namespace morvane::ui::actions
