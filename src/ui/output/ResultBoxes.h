#pragma once
// The message box of a run's result (output or restore), opened without a
// nested loop on the window it belongs to.

// moc does not read C++20 headers; it needs none of these.
#ifndef Q_MOC_RUN
#include "app/forms/ResultBox.h"
#endif

#include <QPointer>
#include <QString>

class QMessageBox;
class QWidget;

namespace morvane::ui::output {

/// Shows ABox in ABoxWidget (created as AParent's child named AName on first
/// use); nothing for a box of kind bkNone.
void OpenResultBox(QPointer<QMessageBox>& ABoxWidget, QWidget* AParent, const char* AName,
                   const QString& ATitle, const app::forms::TResultBox& ABox);

} // namespace morvane::ui::output
