#pragma once
// A window that lists files with a reason each, under a message: the base
// of the invalid-files and the exception-info windows. It collects the rows
// of one batch while it is open and forgets them when it closes.

// moc does not read C++20 headers; it needs none of these.
#ifndef Q_MOC_RUN
#include "app/forms/ProblemFilesForm.h"
#endif

#include <QDialog>

class QLabel;
class QTreeWidget;
class QDialogButtonBox;

namespace morvane::ui::sources {

class TProblemListDialog : public QDialog {
    Q_OBJECT
public:
    explicit TProblemListDialog(QWidget* AParent);

    /// Adds the rows that are new under the caption and message (German
    /// keys) and shows the window (window-modal) unless it is open already.
    void ShowRows(app::forms::StringView ACaption, app::forms::StringView AMessage,
                  std::span<const app::forms::TProblemRow> ARows);

    const app::forms::TProblemRows& Rows() const { return FRows; }
    QTreeWidget* Table() const { return FTable; }

    void done(int AResult) override;

protected:
    /// Every caption anew, in the current language.
    void ApplyTexts();
    /// Called when the window closes, before the rows are forgotten.
    virtual void Closing() {}

private:
    void ShowTable();

    app::forms::TProblemRows FRows;
    app::forms::String FCaption;
    QLabel* FMessage = nullptr;
    QTreeWidget* FTable = nullptr;
    QDialogButtonBox* FButtons = nullptr;
};

} // namespace morvane::ui::sources
