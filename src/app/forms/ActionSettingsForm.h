#pragma once
// The action settings panel without the widgets: what each side shows for
// the selected action, which panes are visible, what choosing a part type
// and the defaults button change. The panel binds these to its controls.

#include "app/actions/ActionEditor.h"
#include "app/actions/ActionList.h"
#include "app/actions/OperationTexts.h"
#include "app/actions/SerDefaults.h"

#include <filesystem>

namespace morvane::app::forms {

using rtl::strings::StringView;

// The defaults button of each side and its menu (translated when shown).
inline constexpr StringView kDefaultsButton = u"Standard";
inline constexpr StringView kSaveAsDefault = u"Als Standard speichern";
inline constexpr StringView kLoadDefault = u"Standard laden";
inline constexpr StringView kResetToBuiltIn = u"Zurücksetzen";

/// What one side of the panel shows for the selected action.
struct TSettingsSide {
    /// Question, verb and part-type caption with their visibility.
    actions::TSideDescription Description;
    /// The part type of the side's record; optUnKnown when it has none.
    actions::TOperationPartType PartType = actions::TOperationPartType::optUnKnown;
    /// The side's record, or null.
    const actions::TSerData* Record = nullptr;
};

/// The side (tftLeft or tftRight) of the selected action; nothing visible
/// without a selection.
TSettingsSide SelectedSide(const actions::TOpActionList& AList, actions::TFrameType ASide);

/// Which panes are shown (message 2028): the left one when the list has
/// actions, the right one besides when the selected operation has two
/// sides.
struct TPaneVisibility {
    bool Left = false;
    bool Right = false;
};
TPaneVisibility PaneVisibility(const actions::TOpActionList& AList);

/// How choosing a part type fills the editor: with the stored default of
/// the part type ("Standard laden", and every choice from the verb menu),
/// or with the record's built-in defaults ("Zurücksetzen").
MORVANE_ENUM(TStartValues, svStoredDefault, svBuiltIn)

/// The record the editor of a newly chosen part type shows: the stored
/// default when AStart asks for it and one is stored; null means the
/// editor resets to the built-in defaults.
const actions::TSerData* StartRecord(const actions::TDefaultSerValues& ADefaults,
                                     actions::TOperationPartType APartType, TStartValues AStart);

/// Replaces the selected action's record on ASide by a record of APartType
/// (the list is changed then). False without a selection, for tftBoth, or
/// for a part type that side cannot hold.
bool ChangeSelectedPartType(actions::TOpActionList& AList, actions::TFrameType ASide,
                            actions::TOperationPartType APartType);

/// "Als Standard speichern": a fresh record of the editor's part type
/// takes the editor's values and becomes the stored default of that part
/// type; the defaults are then written to AFile. False when the part type
/// has no record or the file cannot be written (the caller shows
/// kSaveErrorMessage); the default is stored in memory in the latter case.
bool SaveEditorAsDefault(const actions::IAmActionEditor& AEditor,
                         actions::TDefaultSerValues& ADefaults, const std::filesystem::path& AFile);

/// The panel's own texts, for the translation table.
std::vector<StringView> ActionSettingsTexts();

} // namespace morvane::app::forms
