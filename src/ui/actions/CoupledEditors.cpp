/*
 * Picks the editor widget for a part type by the class of record the type stores. Part types with
 * the same record class share a creation function, which is given the part type to tell them
 * apart; some editors also get the data module. Null is a regular answer and sends the caller to
 * the property-driven editor.
 */
#include "ui/actions/CoupledEditors.h"

#include "app/actions/editors/LineEditorRules.h"
#include "ui/actions/editors/Editors.h"

namespace morvane::ui::actions {

using app::actions::TOperationPartType;
using app::actions::TSerDataClass;

std::unique_ptr<TEditorWidget>
CreateCoupledEditor(TOperationPartType APartType, app::data::TDataModule& AData, QWidget* AParent) {
    using namespace editors;
    switch (app::actions::PartTypeInfo(APartType).RecordClass) {
    case TSerDataClass::sdcAreaFilterData:
        return CreateAreaFilterEditor(APartType, AParent);
    case TSerDataClass::sdcLineFilterData:
        return CreateLineFilterEditor(APartType, AParent);
    case TSerDataClass::sdcTextFilterData:
        return CreateContentFilterEditor(APartType, AData, AParent);
    case TSerDataClass::sdcVariableData:
        return CreateVariableEditor(APartType, AData, AParent);
    case TSerDataClass::sdcRepetitionData:
        return CreateRepeaterEditor(APartType, AParent);
    case TSerDataClass::sdcBlankLineData:
        return CreateBlankLineEditor(APartType, AParent);
    case TSerDataClass::sdcIndentData:
        return CreateIndentEditor(APartType, AParent);
    case TSerDataClass::sdcRelCharPosData:
        // The record class does not settle it here: part types that give a line range by numbers
        // have their own editor, while others with the same record get null.
        if (app::actions::editors::IsLineRangeByNumbers(APartType))
            return CreateLineRangeEditor(APartType, AParent);
        return nullptr;
    case TSerDataClass::sdcStringListData:
        return CreateWordListEditor(APartType, AParent);
    case TSerDataClass::sdcCsvData:
        return CreateCsvEditor(APartType, AParent);
    case TSerDataClass::sdcEncodingData:
        return CreateEncodingEditor(APartType, AData, AParent);
    case TSerDataClass::sdcEvaluationFileData:
        return CreateEvaluationFileEditor(APartType, AData, AParent);
    // These classes are written out instead of being caught by a default label, so that a compiler
    // can warn when a class is added to the enumeration and not placed in either group.
    case TSerDataClass::sdcNone:
    case TSerDataClass::sdcSerData:
    case TSerDataClass::sdcTextOcsData:
    case TSerDataClass::sdcTextTypeData:
    case TSerDataClass::sdcTextPartWordData:
    case TSerDataClass::sdcTextPartTypeData:
    case TSerDataClass::sdcSimplePosData:
    case TSerDataClass::sdcShiftData:
    case TSerDataClass::sdcSequenceData:
    case TSerDataClass::sdcTrimData:
    case TSerDataClass::sdcNotationData:
    case TSerDataClass::sdcLineBreakData:
    case TSerDataClass::sdcTextAndCountData:
    case TSerDataClass::sdcLinesAsColumnData:
    case TSerDataClass::sdcFileInfoData:
    case TSerDataClass::sdcFileContentData:
    case TSerDataClass::sdcDateTimeFormatData:
    case TSerDataClass::sdcLinebreakAdjustmentData:
        return nullptr;
    }
    // Serves a value that matches none of the labels; it gets the same answer as a class without
    // an own editor.
    return nullptr;
}

} // namespace morvane::ui::actions
