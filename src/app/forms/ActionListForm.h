#pragma once
// What the action list window decides and shows, without the window: its
// commands with their object names, captions and shortcuts, the icon of each
// operation type, the caption a node shows and what a rename changes, the
// information panel, where a drop between rows lands, and which file the
// header's profile commands read and write.

#include "app/actions/ActionList.h"
#include "app/actions/ActionListCommands.h"
#include "app/settings/Options.h"
#include "app/shared/Translation.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace morvane::app::forms {

using rtl::strings::String;
using rtl::strings::StringView;

// The window's German texts (translated when shown).
inline constexpr StringView kActionListTitle = u"Aktionsliste";
inline constexpr StringView kActionTools = u"Aktionsbefehle";
inline constexpr StringView kInfoTextHeading = u"Aktionsbeschreibung:";
inline constexpr StringView kAddAction = u"Hinzufügen";
inline constexpr StringView kDeleteAction = u"Löschen";
inline constexpr StringView kClearActions = u"Liste leeren";
inline constexpr StringView kRenameAction = u"Umbenennen...";
inline constexpr StringView kCommentAction = u"Kommentar...";
inline constexpr StringView kCopyAction = u"Kopieren";
inline constexpr StringView kMoveUp = u"Nach oben";
inline constexpr StringView kMoveDown = u"Nach unten";
inline constexpr StringView kMoveUpLeft = u"Aus der Gruppe nach oben";
inline constexpr StringView kMoveDownLeft = u"Aus der Gruppe nach unten";
inline constexpr StringView kMoveUpRight = u"In die Gruppe darüber";
inline constexpr StringView kMoveDownRight = u"In die Gruppe darunter";
inline constexpr StringView kRenameTitle = u"Aktion umbenennen";
inline constexpr StringView kRenameLabel = u"Name der Aktion:";
inline constexpr StringView kCommentTitle = u"Kommentar der Aktion";
inline constexpr StringView kCommentLabel = u"Kommentar:";
inline constexpr StringView kDialogOk = u"OK";
/// The file dialogs of the profile commands.
inline constexpr StringView kLoadProfileTitle = u"Profil laden";
inline constexpr StringView kSaveProfileTitle = u"Profil speichern unter";
inline constexpr StringView kProfileFileFilter = u"LxProfile-Dateien";

/// One command of the action list window.
struct TActionCommandInfo {
    actions::TActionCommand Id;
    /// The stable object name of the command's QAction.
    std::string_view ObjectName;
    /// German; translated when shown.
    StringView Caption;
    /// In Qt's portable key-sequence text; they act only while the focus is
    /// in the action list, so that the editors keep their own keys.
    std::string_view Shortcut;
    /// The sign its tool button shows.
    StringView Sign;
};

/// Every command, in the order of the window's tool bar.
std::span<const TActionCommandInfo> ActionCommands();
const TActionCommandInfo& ActionCommandInfo(actions::TActionCommand ACommand);

/// The window's texts, for the translation table.
std::vector<StringView> ActionListTexts();

// --- Icons -------------------------------------------------------------------

/// The colour family of an icon: one per editing type for plain actions, one
/// for the groups.
MORVANE_ENUM(TActionIconColor, aicText, aicTextOfLines, aicLines, aicVariable, aicFile, aicGroup,
             aicUnknown)

/// The icon of an operation type: a coloured tile with a sign that tells the
/// operation (the same sign for the same verb in each family). No two
/// operation types of the add menu share an icon.
struct TActionIcon {
    TActionIconColor Color = TActionIconColor::aicUnknown;
    StringView Sign;
    bool operator==(const TActionIcon&) const = default;
};
TActionIcon ActionIconOf(actions::TOperationType AOpType);

// --- Captions ----------------------------------------------------------------

/// The caption a node shows: a caption that is still its operation type's
/// caption is a German text and shown translated; one the user gave is shown
/// as written.
String ShownActionCaption(const actions::TSerInfo& AAction, const settings::TTranslation& ATr);

/// The caption a rename stores, or nothing when the rename changes nothing:
/// an empty text, or the caption as it is shown (the dialog's text accepted
/// unchanged keeps a caption that is still translated).
std::optional<String> RenamedCaption(const actions::TSerInfo& AAction, StringView AEntered,
                                     const settings::TTranslation& ATr);

// --- Information panel -------------------------------------------------------

/// The panel under the tree: shown when the option ActionInfoTextVisible is
/// on, its heading when ActionInfoTextCaptionVisible is on as well; the text
/// is the comment of the focused action (empty without one).
struct TInfoPanelState {
    bool Visible = false;
    bool HeadingVisible = false;
    String Text;
    bool operator==(const TInfoPanelState&) const = default;
};
TInfoPanelState InfoPanelOf(const settings::TOptions& AOptions, const actions::TSerInfo* AFocused);

// --- Dropping ----------------------------------------------------------------

/// Where a drop lands in the tree's terms.
struct TDropPlace {
    /// Null: the top level (the empty area below the tree).
    actions::TSerInfo* Target = nullptr;
    actions::TDropPosition Position = actions::TDropPosition::dpOnto;
    bool operator==(const TDropPlace&) const = default;
};

/// A drop as an item view reports it: onto AParent (null: the top level)
/// when ARow is negative, else between the children of AParent, before the
/// child at ARow; past the last child it lands below the last child, or onto
/// AParent when it has none.
TDropPlace DropPlaceOf(const actions::TSerInfoList& AList, actions::TSerInfo* AParent, int ARow);

// --- Profile files -----------------------------------------------------------

/// What a profile file chosen in a file dialog is: a profile of a category
/// when it lies directly in a category folder of the profile folder, a shared
/// profile when it lies in the shared folder, else a file named by its path.
actions::TProfileLoadInfo ProfileTargetOf(const std::filesystem::path& AFile,
                                          const actions::TProfileFolders& AFolders);

/// The path with the extension ".LxProfile" when it has none (in any case).
std::filesystem::path WithProfileExtension(const std::filesystem::path& AFile);

/// Whether "save" writes the current profile where it came from without a
/// dialog: the profile has a file, and it is not a sample that came with the
/// program.
bool SavesInPlace(const actions::TOpActionList& AList, const actions::TProfileFolders& AFolders);

/// The file a save dialog proposes: the current profile's file when it has
/// one outside the samples, else the profile's name in the category
/// "Allgemein" of the profile folder.
std::filesystem::path ProposedSavePath(const actions::TOpActionList& AList,
                                       const actions::TProfileFolders& AFolders);

/// The folder a load dialog starts in: the current profile's folder, else
/// the profile folder.
std::filesystem::path LoadStartFolder(const actions::TOpActionList& AList,
                                      const actions::TProfileFolders& AFolders);

/// Saves the list to the file (ProfileTargetOf, extension forced). False when
/// it could not be written; the list then keeps its unsaved state.
bool SaveProfileTo(actions::TOpActionList& AList, const std::filesystem::path& AFile,
                   const actions::TProfileEnvironment& AEnv);

/// Loads the file (ProfileTargetOf) in place of the list.
actions::TLoadResult LoadProfileFrom(actions::TOpActionList& AList,
                                     const std::filesystem::path& AFile,
                                     const actions::TProfileEnvironment& AEnv);

/// "New": an empty list named "Neues Profil" without a file; the tree is
/// cleared as by the clear command, and 2032 tells the panels that another
/// profile is the current one.
void StartNewProfile(actions::TActionListCommands& ACommands, actions::TOpActionList& AList,
                     jobs::TMessenger& AMessenger);

/// Whether replacing the list (new, load) must first ask to save it: the same
/// rule as at closing.
bool AsksToSaveBeforeReplacing(const actions::TOpActionList& AList,
                               const settings::TOptions& AOptions);

} // namespace morvane::app::forms
