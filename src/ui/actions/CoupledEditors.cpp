#include "ui/actions/CoupledEditors.h"

namespace morvane::ui::actions {

std::unique_ptr<TEditorWidget> CreateCoupledEditor(app::actions::TOperationPartType,
                                                   app::data::TDataModule&, QWidget*) {
    return nullptr;
}

} // namespace morvane::ui::actions
