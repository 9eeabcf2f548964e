#pragma once
// The editors of the part types whose records have fields that depend on
// each other, hold lists or run commands.

#ifndef Q_MOC_RUN
#include "app/actions/SerTypes.h"
#include "app/data/DataModule.h"
#endif
#include "ui/actions/EditorWidget.h"

#include <memory>

namespace morvane::ui::actions {

/// The own editor of the part type; null when the property-driven editor
/// serves it.
std::unique_ptr<TEditorWidget> CreateCoupledEditor(app::actions::TOperationPartType APartType,
                                                   app::data::TDataModule& AData,
                                                   QWidget* AParent);

} // namespace morvane::ui::actions
