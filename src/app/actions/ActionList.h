#pragma once
// The action list of the program: the profile being edited, the selected
// action and the operations that build and change the action tree.

#include "app/actions/ActionEditor.h"
#include "app/actions/OperationTexts.h"
#include "app/actions/ProfileStore.h"
#include "app/actions/SerProfile.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>

namespace morvane::app::jobs {
class TMessenger;
}
namespace morvane::app::sources {
class TPlanner;
}

namespace morvane::app::actions {

class TProfileHistory;
class TProfileHistoryInfo;

/// The name of a profile that has no actions.
inline constexpr std::u16string_view kNewProfileName = u"Neues Profil";
/// The name shown for a variable that no action has named.
inline constexpr std::u16string_view kUnnamedVariable = u"Unbenannt";

/// Which profile to load or save.
struct TProfileLoadInfo {
    TProfileType ProfileType = TProfileType::proUser;
    /// For proHistory: the kind of the remembered profile (user, sample or
    /// shared).
    TProfileType HistoryType = TProfileType::proUser;
    /// Empty for samples and shared profiles.
    String Category;
    String Name;
    /// For proHistory: whether the profile's settings are applied.
    bool UseSettings = false;
    /// The full path of a proParam profile.
    std::filesystem::path ParamFilename;

    /// A load from the history: the entry's kind, category, name and
    /// UseSettings.
    static TProfileLoadInfo FromHistory(const TProfileHistoryInfo& AEntry);
};

/// Shows the warnings of loading and saving profiles; the windows implement
/// it. Command-line mode has none, so that nothing waits for a user.
class IProfileWarnings {
public:
    virtual ~IProfileWarnings() = default;
    /// AText is translated already.
    virtual void ShowWarning(StringView AText) = 0;
};

/// What loading and saving a profile needs of the rest of the program. Each
/// part may be left out; what it stands for is then skipped.
struct TProfileEnvironment {
    /// Where user, shared and sample profiles are kept.
    TProfileFolders Folders;
    /// Loads and saves are remembered here.
    TProfileHistory* History = nullptr;
    /// The source list's file filter: a profile's settings go there.
    rtl::files::TProfileFilter* Filter = nullptr;
    /// Announces the load (2056, 2031, 2032, 2055).
    jobs::TMessenger* Messenger = nullptr;
    /// An evaluation-file action of a loaded profile refills the source list
    /// through it.
    sources::TPlanner* Planner = nullptr;
    /// Shows the incompatibility warning and save errors; none in
    /// command-line mode.
    IProfileWarnings* Warnings = nullptr;
};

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
    /// The text types of the selected action's sides; FOpTxtTypeRight is
    /// ottUnknown for an operation with one side.
    TOperationTextType FOpTxtTypeLeft = TOperationTextType::ottUnknown;
    TOperationTextType FOpTxtTypeRight = TOperationTextType::ottUnknown;
    String FProfileName{kNewProfileName};
    String FProfileCategory;
    /// The description of the profile being edited. A loaded profile brings
    /// its own only when its settings are applied; otherwise the current one
    /// stays, as the file filter does.
    String FProfileInfoText;
    /// The file the current profile was loaded from or last saved to; empty
    /// for a new list.
    std::filesystem::path FProfileFile;
    /// Unsaved changes exist.
    bool FChanged = false;
    bool FLoading = false;

    /// Whether ANode is an action of the list at any depth; compares
    /// addresses only, so ANode may be an action deleted meanwhile.
    bool Contains(const TSerInfo* ANode) const;

    /// Selects an action of the list, or nothing, with its operation and
    /// text types. Selecting another action detaches the editors, which
    /// showed the previous one.
    void SelectAction(TSerInfo* ASerInfo);

    /// Attaches the editor now showing a side (tftLeft or tftRight) of the
    /// selected action, or detaches it (null). Not owned: the panel detaches
    /// an editor before freeing it. Ignored without a selection.
    void SetEditor(TFrameType ASide, IAmActionEditor* AEditor);
    IAmActionEditor* Editor(TFrameType ASide) const;

    /// Writes the attached editors' values into the records of ASerInfo,
    /// which must be the selected action (the editors show no other). An
    /// editor writes only into a record of its own part type, so a side whose
    /// part type was just changed keeps its new record. False when ASerInfo
    /// is not the selected action.
    bool SaveAction(TSerInfo* ASerInfo);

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
    /// The profile's description (FProfileInfoText).
    void UpdateInfoText(const String& ANewInfoText);
    /// The action's comment.
    void UpdateInfoText(const String& ANewInfoText, TSerInfo& ASerInfo);
    /// Replace a side's record by a new record for the part type.
    void ChangeLeftAction(TOperationPartType AOpPartType, TSerInfo& ASerInfo);
    void ChangeRightAction(TOperationPartType AOpPartType, TSerInfo& ASerInfo);
    /// Removes all actions; the profile is "Neues Profil", unchanged, without
    /// file and without selection.
    void ClearList();

    /// The file a profile is loaded from or saved to: the user's profile
    /// folder of the category, the shared folder or the sample folder with
    /// name + ".LxProfile", ParamFilename for proParam, and for proHistory as
    /// for the remembered kind. Nothing when the name cannot name a file
    /// there (or no shared folder is set).
    static std::optional<std::filesystem::path> ProfilePath(const TProfileLoadInfo& ALstInfo,
                                                            const TProfileFolders& AFolders);

    /// Saves the list with the current description and file filter as a user
    /// or shared profile, or for proParam into ParamFilename (other kinds are
    /// saved as user profiles); on success the profile becomes the current
    /// one (a proParam file is named after its file), is remembered in the
    /// history (not proParam) and the list is unchanged. A failed save shows the save error
    /// and changes nothing else.
    bool SaveList(const TProfileLoadInfo& ALstInfo, const TProfileEnvironment& AEnv);

    /// Replaces the list by the profile's actions: announces the load
    /// (2056) and clears the list, reads the file, warns when it was written
    /// by an incompatible version (and keeps what could be read). When
    /// actions were read: the profile becomes the current one; user, shared
    /// and command-line profiles (and history entries that ask for it) apply
    /// their description and file filter, switch the filter on and send
    /// 2031; then 2032 and 2055 are sent, the profile is remembered and an
    /// evaluation-file action refills the source list. A relative CSV file
    /// name that names a file beside the profile is made absolute to it.
    /// Otherwise the list is named "Neues Profil". The list is unchanged
    /// afterwards.
    TLoadResult LoadList(const TProfileLoadInfo& ALstInfo, const TProfileEnvironment& AEnv);

    /// Remembers a load or save in the history (not for proParam).
    static void AddProfileToHistory(const TProfileLoadInfo& ALstInfo,
                                    const TProfileEnvironment& AEnv);

    /// Looks up the first top-level action whose left record is an
    /// evaluation file; if there is one, plans the clearing of the source
    /// list and books the paths of its evaluation file for adding, folders
    /// first. False when there is no such action; a file that cannot be read
    /// adds nothing.
    bool CheckForAndApplyEvaluationFile(sources::TPlanner& APlanner) const;

    /// The name the selected action sees for a variable (0 to 19): the name
    /// stored by the last action before it in tree order whose right record
    /// is optSaveToVariable for that index; "Unbenannt" when empty or none.
    String GetCurrentVariableName(std::int32_t AVarIndex) const;

    /// Held while a processor takes its snapshot of the top-level list and
    /// while the list is changed from another thread.
    std::unique_lock<std::mutex> LockList() { return std::unique_lock(FListLock); }

private:
    IAmSerializable DefaultSer(TOperationPartType AOpPartType) const;
    /// The editors of the selected action's sides.
    IAmActionEditor* FOpFrameLeft = nullptr;
    IAmActionEditor* FOpFrameRight = nullptr;
    void ChangeFrame(TFrameType ASide, TOperationPartType AOpPartType, TSerInfo& ASerInfo);

    TGetDefaultSer FGetDefault;
    std::mutex FListLock;
};

} // namespace morvane::app::actions
