/*
 * Edits a record through a working copy: Load fills it, and SaveToRecord writes it to a record of
 * the same part type.
 */
#include "app/actions/ActionEditor.h"

namespace morvane::app::actions {

TRecordEditor::TRecordEditor(TOperationPartType APartType)
    : FPartType(APartType), FValues(CreateSerData(APartType)) {}

bool TRecordEditor::Load(const TSerData& ARecord) {
    if (!FValues || ARecord.OpPartType != FPartType)
        return false;
    FValues->Assign(ARecord);
    return true;
}

void TRecordEditor::Reset() {
    FValues = CreateSerData(FPartType);
}

void TRecordEditor::SaveToRecord(TSerData& ARecord) const {
    // A record of another part type stays unchanged; unlike Load, this reports no refusal.
    if (FValues && ARecord.OpPartType == FPartType)
        ARecord.Assign(*FValues);
}

} // namespace morvane::app::actions
