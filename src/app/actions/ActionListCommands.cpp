/*
 * Carries out the action list window's commands on a TOpActionList and tells the other panels
 * through the messenger. A command that cannot run changes nothing and sends nothing. Add, Delete
 * and Copy pass the new selection through Focus, which selects the node and announces it. Copying,
 * moving, dropping and checking work on the tree directly, so FChanged is set here for them, while
 * the list's own methods set it themselves. Rename and Comment send no message.
 */
#include "app/actions/ActionListCommands.h"

#include "app/jobs/Messages.h"

namespace morvane::app::actions {

TMoveDirection MoveDirectionOf(TActionCommand ACommand) {
    using enum TActionCommand;
    using enum TMoveDirection;
    switch (ACommand) {
    case accMoveDown:
        return mvdDown;
    case accMoveUpLeft:
        return mvdUpLeft;
    case accMoveDownLeft:
        return mvdDownLeft;
    case accMoveUpRight:
        return mvdUpRight;
    case accMoveDownRight:
        return mvdDownRight;
    case accMoveUp:
    case accAdd:
    case accDelete:
    case accClear:
    case accRename:
    case accComment:
    case accCopy:
        break;
    }
    // accMoveUp shares this result with the commands that move nothing, so IsEnabled asks only for
    // move commands.
    return mvdUp;
}

TActionListCommands::TActionListCommands(TOpActionList& AList, jobs::TMessenger& AMessenger)
    : FList(AList), FMessenger(AMessenger) {}

void TActionListCommands::Send(std::int32_t AMsg) {
    FMessenger.InformReceivers(AMsg);
}

void TActionListCommands::AnnounceTreeChange() {
    Send(jobs::msgActionTreeChanged);
    Send(jobs::msgActionCountOrKindChanged);
    Send(jobs::msgSelectedActionChanged);
    Send(jobs::msgActionListChanged);
}

bool TActionListCommands::IsEnabled(TActionCommand ACommand) const {
    using enum TActionCommand;
    switch (ACommand) {
    case accAdd:
        return true;
    case accClear:
        return !FList.FSerList.FList.empty();
    case accDelete:
    case accRename:
    case accComment:
    case accCopy:
        return FList.FSelInfo != nullptr;
    case accMoveUp:
    case accMoveDown:
    case accMoveUpLeft:
    case accMoveDownLeft:
    case accMoveUpRight:
    case accMoveDownRight:
        return CanMoveNode(FList.FSerList, FList.FSelInfo, MoveDirectionOf(ACommand));
    }
    return false;
}

void TActionListCommands::Focus(TSerInfo* ANode) {
    // A pointer to an action deleted meanwhile is refused without being read, as Contains compares
    // addresses. Null passes when something is selected and clears the selection.
    if (ANode == FList.FSelInfo || (ANode && !FList.Contains(ANode)))
        return;
    FList.SelectAction(ANode);
    AnnounceTreeChange();
}

TSerInfo& TActionListCommands::Add(TOperationType AOpType) {
    // Has to run before Focus, because the old selection decides where the action goes.
    TSerInfo& action = FList.AddAction(AOpType);
    Focus(&action);
    Send(jobs::msgActionListChanged);
    return action;
}

bool TActionListCommands::Delete() {
    TSerInfo* node = FList.FSelInfo;
    if (!node)
        return false;
    // No editor may write into the action while it goes.
    FList.SelectAction(nullptr);
    // Chosen before the deletion, while the node still has its siblings and parent.
    TSerInfo* focus = FocusAfterDelete(FList.FSerList, *node);
    FList.DeleteAction(node);
    if (focus) {
        // The selection is null by now, so Focus does not return early and sends its four
        // messages.
        Focus(focus);
    } else {
        Send(jobs::msgActionTreeChanged);
        Send(jobs::msgActionCountOrKindChanged);
        Send(jobs::msgActionListChanged);
    }
    Send(jobs::msgActionListChanged);
    return true;
}

bool TActionListCommands::Clear(bool AConfirm, const TAskYesNo& AAsk) {
    if (FList.FSerList.FList.empty())
        return false;
    // A missing AAsk counts as a no, so the list stays; calling an empty std::function would
    // throw.
    if (AConfirm && !(AAsk && AAsk(kClearListQuestion)))
        return false;
    Send(jobs::msgActionListClearing);
    // Also resets FChanged, so a cleared list has no unsaved changes, unlike one whose last action
    // was deleted.
    FList.ClearList();
    Send(jobs::msgActionTreeChanged);
    Send(jobs::msgActionCountOrKindChanged);
    Send(jobs::msgActionListChanged);
    return true;
}

bool TActionListCommands::Rename(const String& ACaption) {
    if (!FList.FSelInfo || ACaption.empty())
        return false;
    FList.RenameAction(ACaption, *FList.FSelInfo);
    return true;
}

bool TActionListCommands::Comment(const String& AInfoText) {
    // An equal text is refused so that it does not mark the list as changed.
    if (!FList.FSelInfo || FList.FSelInfo->FInfoText == AInfoText)
        return false;
    FList.UpdateInfoText(AInfoText, *FList.FSelInfo);
    return true;
}

TSerInfo* TActionListCommands::Copy() {
    if (!FList.FSelInfo)
        return nullptr;
    // Works at any depth and places the copy after the original, whereas TOpActionList::CopyAction
    // takes a top-level index and inserts before it.
    TSerInfo& copy = CopyNode(FList.FSerList, *FList.FSelInfo);
    FList.FChanged = true;
    Focus(&copy);
    return &copy;
}

bool TActionListCommands::Move(TMoveDirection ADirection) {
    if (!MoveNode(FList.FSerList, FList.FSelInfo, ADirection))
        return false;
    FList.FChanged = true;
    // Called directly because the moved action is still the selected one, and Focus would return
    // without sending anything.
    AnnounceTreeChange();
    return true;
}

bool TActionListCommands::Drop(TSerInfo* ADragged, TSerInfo* ATarget, TDropPosition APosition) {
    if (!DropNode(FList.FSerList, ADragged, ATarget, APosition))
        return false;
    FList.FChanged = true;
    AnnounceTreeChange();
    return true;
}

bool TActionListCommands::SetChecked(TSerInfo* ANode, bool AChecked) {
    // Keeps null and deleted actions from being dereferenced below.
    if (!FList.Contains(ANode))
        return false;
    SetCheckedWithSubtree(*ANode, AChecked);
    FList.FChanged = true;
    Send(jobs::msgActionListChanged);
    return true;
}

} // namespace morvane::app::actions
