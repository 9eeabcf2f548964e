#pragma once
// The commands of the action list window without the window: each changes
// the action list and announces the change through the message hub in the
// order the other panels rely on. The focused node of the window is the
// list's selected action.

#include "app/actions/ActionList.h"
#include "app/actions/ActionTree.h"
#include "rtl/core/Enum.h"

#include <functional>

namespace morvane::app::jobs {
class TMessenger;
}

namespace morvane::app::actions {

/// The question of the clear command.
inline constexpr std::u16string_view kClearListQuestion = u"Alle Aktionen aus der Liste entfernen?";

MORVANE_ENUM(TActionCommand, accAdd, accDelete, accClear, accRename, accComment, accCopy, accMoveUp,
             accMoveDown, accMoveUpLeft, accMoveDownLeft, accMoveUpRight, accMoveDownRight)

/// The move of a move command; mvdUp for any other command.
TMoveDirection MoveDirectionOf(TActionCommand ACommand);

class TActionListCommands {
public:
    /// Asks a yes/no question (German key); true for yes.
    using TAskYesNo = std::function<bool(StringView AQuestion)>;

    /// Both must outlive the commands.
    TActionListCommands(TOpActionList& AList, jobs::TMessenger& AMessenger);

    /// Whether a command is enabled now: add always; clear when the list is
    /// not empty; delete, rename, comment and copy with a selection; the
    /// moves by CanMoveNode for the selected action.
    bool IsEnabled(TActionCommand ACommand) const;

    /// The focus moved to ANode (null: nothing focused): selects it and sends
    /// 2051, 2028, 2029, 2034. Nothing when it is already selected or not in
    /// the list.
    void Focus(TSerInfo* ANode);

    /// Adds an action of the operation type below the selection (AddAction),
    /// focuses it, then sends 2034.
    TSerInfo& Add(TOperationType AOpType);
    /// Deletes the selected action with its subtree, after clearing the
    /// selection. The focus goes to the next sibling, else the previous one,
    /// else the parent; when no action remains, 2051, 2028 and 2034 are sent
    /// instead. Then 2034. False without a selection.
    bool Delete();
    /// Empties the list. With AConfirm the question kClearListQuestion is
    /// asked first and a no stops. Sends 2056 while the actions still exist,
    /// clears the list, then sends 2051, 2028, 2034. False when nothing was
    /// cleared.
    bool Clear(bool AConfirm, const TAskYesNo& AAsk);
    /// Renames the selected action; an empty caption changes nothing.
    bool Rename(const String& ACaption);
    /// Stores a changed comment of the selected action.
    bool Comment(const String& AInfoText);
    /// Inserts a deep copy of the selected action after it and focuses the
    /// copy. Null without a selection.
    TSerInfo* Copy();
    /// Moves the selected action when the move is enabled; sends 2051, 2028,
    /// 2029, 2034.
    bool Move(TMoveDirection ADirection);
    /// Drops an action when the drop is accepted (CanDropNode); sends 2051,
    /// 2028, 2029, 2034.
    bool Drop(TSerInfo* ADragged, TSerInfo* ATarget, TDropPosition APosition);
    /// Checks or unchecks an action and its whole subtree; sends 2034.
    bool SetChecked(TSerInfo* ANode, bool AChecked);

private:
    /// The notice after a change of the tree's order or nesting, or of the
    /// selection: 2051, 2028, 2029, 2034.
    void AnnounceTreeChange();
    void Send(std::int32_t AMsg);

    TOpActionList& FList;
    jobs::TMessenger& FMessenger;
};

} // namespace morvane::app::actions
