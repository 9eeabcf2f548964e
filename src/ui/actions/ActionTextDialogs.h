#pragma once
// The small dialogs of the action list: renaming an action (one line) and
// editing its comment (several lines). Opened with open(); the window reads
// the text when the dialog is accepted.

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace morvane::ui::actions {

class TFormRenameAction final : public QDialog {
    Q_OBJECT
public:
    explicit TFormRenameAction(QWidget* AParent);
    /// Shows the caption, selected, and opens the dialog.
    void Open(const QString& ACaption);
    QString Caption() const;
    void ApplyTexts();

private:
    QLabel* FLabel = nullptr;
    QLineEdit* FEdit = nullptr;
    QDialogButtonBox* FButtons = nullptr;
};

class TFormActionComment final : public QDialog {
    Q_OBJECT
public:
    explicit TFormActionComment(QWidget* AParent);
    /// Shows the comment and opens the dialog.
    void Open(const QString& AComment);
    QString Comment() const;
    void ApplyTexts();

private:
    QLabel* FLabel = nullptr;
    QPlainTextEdit* FEdit = nullptr;
    QDialogButtonBox* FButtons = nullptr;
};

} // namespace morvane::ui::actions
