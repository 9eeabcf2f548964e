/*
 * Fills and opens one message box that is kept in the caller's pointer, so a later result reuses
 * it and replaces its icon, title and text instead of adding a second box.
 */
#include "ui/output/ResultBoxes.h"

#include "ui/shell/Texts.h"

#include <QMessageBox>

namespace morvane::ui::output {

void OpenResultBox(QPointer<QMessageBox>& ABoxWidget, QWidget* AParent, const char* AName,
                   const QString& ATitle, const app::forms::TResultBox& ABox) {
    if (ABox.Kind == app::forms::TBoxKind::bkNone)
        return;
    // The QPointer turns null when the box is deleted, for instance with its parent, and the next
    // result then makes a new one.
    if (!ABoxWidget) {
        ABoxWidget = new QMessageBox(AParent);
        ABoxWidget->setObjectName(AName);
        ABoxWidget->setStandardButtons(QMessageBox::Ok);
    }
    ABoxWidget->setIcon(ABox.Kind == app::forms::TBoxKind::bkError ? QMessageBox::Critical
                                                                   : QMessageBox::Information);
    ABoxWidget->setWindowTitle(ATitle);
    ABoxWidget->setText(shell::ToQString(ABox.Text));
    ABoxWidget->open();
}

} // namespace morvane::ui::output
