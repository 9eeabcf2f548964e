#pragma once
// The icons of the action list: one per operation type (a coloured tile with
// the operation's sign) and one per command of the window, drawn once.

// moc does not read C++20 headers; it needs none of these.
#ifndef Q_MOC_RUN
#include "app/forms/ActionListForm.h"
#endif

#include <QIcon>

namespace morvane::ui::actions {

QIcon OperationIcon(app::actions::TOperationType AOpType);
QIcon CommandIcon(app::actions::TActionCommand ACommand);

} // namespace morvane::ui::actions
