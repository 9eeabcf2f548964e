#pragma once
// The action list of the program: the profile being edited, the selected
// action and the operations that build and change the action tree.

#include "app/actions/SerProfile.h"

#include <cstdint>
#include <mutex>

namespace morvane::app::actions {

/// The name of a profile that has no actions.
inline constexpr std::u16string_view kNewProfileName = u"Neues Profil";
/// The name shown for a variable that no action has named.
inline constexpr std::u16string_view kUnnamedVariable = u"Unbenannt";

class TOpActionList {
public:
    /// AGetDefault supplies the records of new actions and changed sides
    /// (the user's stored defaults); without it records start with the
    /// constructor's defaults.
    explicit TOpActionList(TGetDefaultSer AGetDefault = {});

    TSerInfoList FSerList;
    /// The selected action, or null; a node of FSerList.
    TSerInfo* FSelInfo = nullptr;
    /// The operation type of the selected action.
    TOperationType FOpType = TOperationType::otUnknown;
    String FProfileName{kNewProfileName};
    String FProfileCategory;
    /// Unsaved changes exist.
    bool FChanged = false;
    bool FLoading = false;

    /// Selects an action of the list, or nothing.
    void SelectAction(TSerInfo* ASerInfo);

    /// Creates a checked action of the operation type with its caption and
    /// default records and places it as the last child of the first of the
    /// selected action and its ancestors that accepts it, else at the end of
    /// the top level.
    TSerInfo& AddAction(TOperationType AOpType);
    /// Removes an action with its children; an empty list is renamed "Neues
    /// Profil". False when the action is not in the list.
    bool DeleteAction(const TSerInfo* ASerInfo);
    /// Inserts a deep copy of the top-level action at AItemIndex before it.
    /// False for an index past the end.
    bool CopyAction(std::size_t AItemIndex);
    void RenameAction(const String& ANewCaption, TSerInfo& ASerInfo);
    /// The profile's description.
    void UpdateInfoText(const String& ANewInfoText);
    /// The action's comment.
    void UpdateInfoText(const String& ANewInfoText, TSerInfo& ASerInfo);
    /// Replace a side's record by a new record for the part type.
    void ChangeLeftAction(TOperationPartType AOpPartType, TSerInfo& ASerInfo);
    void ChangeRightAction(TOperationPartType AOpPartType, TSerInfo& ASerInfo);
    /// Removes all actions; the profile is "Neues Profil", unchanged and
    /// without selection.
    void ClearList();

    /// The name the selected action sees for a variable (0 to 19): the name
    /// stored by the last action before it in tree order whose right record
    /// is optSaveToVariable for that index; "Unbenannt" when empty or none.
    String GetCurrentVariableName(std::int32_t AVarIndex) const;

    /// Held while a processor takes its snapshot of the top-level list and
    /// while the list is changed from another thread.
    std::unique_lock<std::mutex> LockList() { return std::unique_lock(FListLock); }

private:
    IAmSerializable DefaultSer(TOperationPartType AOpPartType) const;
    void ChangeFrame(TFrameType ASide, TOperationPartType AOpPartType, TSerInfo& ASerInfo);
    bool Contains(const TSerInfo* ANode) const;

    TGetDefaultSer FGetDefault;
    std::mutex FListLock;
};

} // namespace morvane::app::actions
