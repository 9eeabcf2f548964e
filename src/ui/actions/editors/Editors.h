/*
 * Declares functions that each build one editor for a part type and return it as a TEditorWidget,
 * so callers need none of the concrete classes. The caller owns the result through the unique_ptr
 * although AParent is its Qt parent as well. It must therefore destroy or release the pointer
 * before the parent is deleted, since a Qt parent deletes its children.
 */
#pragma once
// The factories of the editors with coupled fields, one per record class
// they serve; CreateCoupledEditor picks among them.

#ifndef Q_MOC_RUN
#include "app/actions/SerTypes.h"
#include "app/data/DataModule.h"
#endif
#include "ui/actions/EditorWidget.h"

#include <memory>

namespace morvane::ui::actions::editors {

using app::actions::TOperationPartType;
using TEditorPtr = std::unique_ptr<TEditorWidget>;

TEditorPtr CreateAreaFilterEditor(TOperationPartType APartType, QWidget* AParent);
TEditorPtr CreateLineFilterEditor(TOperationPartType APartType, QWidget* AParent);
TEditorPtr CreateContentFilterEditor(TOperationPartType APartType, app::data::TDataModule& AData,
                                     QWidget* AParent);
// The editor keeps the reference to AData to look up slot names later, so AData must outlive it.
TEditorPtr CreateVariableEditor(TOperationPartType APartType, app::data::TDataModule& AData,
                                QWidget* AParent);
TEditorPtr CreateRepeaterEditor(TOperationPartType APartType, QWidget* AParent);
TEditorPtr CreateBlankLineEditor(TOperationPartType APartType, QWidget* AParent);
TEditorPtr CreateIndentEditor(TOperationPartType APartType, QWidget* AParent);
TEditorPtr CreateLineRangeEditor(TOperationPartType APartType, QWidget* AParent);
TEditorPtr CreateWordListEditor(TOperationPartType APartType, QWidget* AParent);
TEditorPtr CreateCsvEditor(TOperationPartType APartType, QWidget* AParent);
// AData is kept for the current language and must outlive the editor.
TEditorPtr CreateEncodingEditor(TOperationPartType APartType, app::data::TDataModule& AData,
                                QWidget* AParent);
// AData is kept for the evaluator's path and the source list, both read when a button is pressed.
TEditorPtr CreateEvaluationFileEditor(TOperationPartType APartType, app::data::TDataModule& AData,
                                      QWidget* AParent);

} // namespace morvane::ui::actions::editors
