/*
 * Answers what the settings panel shows for the selected action and carries out the choices made
 * there. SelectedSide and PaneVisibility only read the list, ChangeSelectedPartType changes it
 * after checking the choice, and StartRecord and SaveEditorAsDefault read and write the stored
 * defaults.
 */
#include "app/forms/ActionSettingsForm.h"

#include "app/actions/EditorTables.h"

#include <algorithm>

namespace morvane::app::forms {

using actions::TFrameType;
using actions::TOperationPartType;

TSettingsSide SelectedSide(const actions::TOpActionList& AList, TFrameType ASide) {
    TSettingsSide side;
    if (!AList.FSelInfo || ASide == TFrameType::tftBoth)
        return side;
    // Both the frame pointer and the record it holds can be missing. Record stays the property of
    // the list, so fetch it again after the part type changes.
    if (const actions::IAmSerializable* frame = AList.FSelInfo->Frame(ASide); frame && *frame) {
        side.Record = frame->get();
        side.PartType = side.Record->OpPartType;
    }
    // Also runs without a record; the part type passed is then optUnKnown.
    side.Description = actions::DescribeSide(AList.FOpType, ASide, side.PartType);
    return side;
}

TPaneVisibility PaneVisibility(const actions::TOpActionList& AList) {
    TPaneVisibility panes;
    panes.Left = !AList.FSerList.FList.empty();
    // An empty list hides the right pane too, whatever FOpTxtTypeRight holds.
    panes.Right = panes.Left && AList.FOpTxtTypeRight != actions::TOperationTextType::ottUnknown;
    return panes;
}

const actions::TSerData* StartRecord(const actions::TDefaultSerValues& ADefaults,
                                     TOperationPartType APartType, TStartValues AStart) {
    return AStart == TStartValues::svStoredDefault ? ADefaults.StoredDefault(APartType) : nullptr;
}

bool ChangeSelectedPartType(actions::TOpActionList& AList, TFrameType ASide,
                            TOperationPartType APartType) {
    if (!AList.FSelInfo || ASide == TFrameType::tftBoth)
        return false;
    const auto allowed = actions::PartTypesOfSide(AList.FOpType, ASide);
    // Checked before any change, so a refused part type leaves the list as it was.
    if (std::find(allowed.begin(), allowed.end(), APartType) == allowed.end())
        return false;
    if (ASide == TFrameType::tftLeft)
        AList.ChangeLeftAction(APartType, *AList.FSelInfo);
    else
        AList.ChangeRightAction(APartType, *AList.FSelInfo);
    return true;
}

bool SaveEditorAsDefault(const actions::IAmActionEditor& AEditor,
                         actions::TDefaultSerValues& ADefaults,
                         const std::filesystem::path& AFile) {
    // The values go into a record made for this purpose, so the selected action's own record is
    // not touched.
    const auto record = actions::CreateSerData(AEditor.PartType());
    if (!record)
        return false;
    AEditor.SaveToRecord(*record);
    ADefaults.SetDefaultSer(*record);
    return ADefaults.Save(AFile);
}

std::vector<StringView> ActionSettingsTexts() {
    std::vector<StringView> texts{kDefaultsButton, kSaveAsDefault, kLoadDefault, kResetToBuiltIn};
    for (const StringView text : actions::EditorTableTexts())
        texts.push_back(text);
    return texts;
}

} // namespace morvane::app::forms
