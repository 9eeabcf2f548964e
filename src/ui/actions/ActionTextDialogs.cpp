/*
 * Builds two dialogs around one text field each and hands the typed text back, without touching
 * the action list. Opening fills the field and returns at once, so the owner has to wait for the
 * accepted signal before it reads the text. Captions are set apart from the layout: the
 * constructor does it once, and the owner repeats it after a change of language.
 */
#include "ui/actions/ActionTextDialogs.h"

#include "app/forms/ActionListForm.h"
#include "app/forms/Commands.h"
#include "app/forms/OptionsForm.h"
#include "ui/shell/Texts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvane::ui::actions {

namespace forms = app::forms;
using shell::ToQString;
using shell::Tr;

namespace {

QDialogButtonBox* OkCancel(QDialog* ADialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, ADialog);
    buttons->setObjectName("btnsActionText");
    QObject::connect(buttons, &QDialogButtonBox::accepted, ADialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, ADialog, &QDialog::reject);
    return buttons;
}

void CaptionButtons(QDialogButtonBox* AButtons) {
    AButtons->button(QDialogButtonBox::Ok)->setText(Tr(forms::kDialogOk));
    AButtons->button(QDialogButtonBox::Cancel)->setText(Tr(forms::kCancel));
}

/// The label with an access key that moves to its edit.
void CaptionLabel(QLabel* ALabel, rtl::strings::StringView AGerman) {
    // WithAccessKeys takes a group of captions, so the single label goes in as a list of one and
    // comes back as its first element.
    const std::vector<rtl::strings::String> keyed =
        forms::WithAccessKeys(std::vector<rtl::strings::String>{app::settings::Tr(AGerman)});
    ALabel->setText(ToQString(keyed.front()));
}

} // namespace

TFormRenameAction::TFormRenameAction(QWidget* AParent) : QDialog(AParent) {
    setObjectName("dlgRenameAction");
    auto* layout = new QVBoxLayout(this);
    FLabel = new QLabel(this);
    FEdit = new QLineEdit(this);
    FEdit->setObjectName("edtActionCaption");
    FEdit->setMinimumWidth(320);
    // The buddy is the target of the label's access key; without it the key would have no field to
    // move to.
    FLabel->setBuddy(FEdit);
    FButtons = OkCancel(this);
    layout->addWidget(FLabel);
    layout->addWidget(FEdit);
    layout->addWidget(FButtons);
    ApplyTexts();
}

void TFormRenameAction::ApplyTexts() {
    setWindowTitle(Tr(forms::kRenameTitle));
    CaptionLabel(FLabel, forms::kRenameLabel);
    // Screen readers get the plain caption, without the access key that CaptionLabel works into
    // the visible one.
    FEdit->setAccessibleName(Tr(forms::kRenameLabel));
    CaptionButtons(FButtons);
}

void TFormRenameAction::Open(const QString& ACaption) {
    FEdit->setText(ACaption);
    // With the old caption selected, the first character typed replaces it. The dialog is reused,
    // so text and selection are set at each opening.
    FEdit->selectAll();
    FEdit->setFocus();
    open();
}

QString TFormRenameAction::Caption() const {
    return FEdit->text();
}

TFormActionComment::TFormActionComment(QWidget* AParent) : QDialog(AParent) {
    setObjectName("dlgActionComment");
    auto* layout = new QVBoxLayout(this);
    FLabel = new QLabel(this);
    FEdit = new QPlainTextEdit(this);
    FEdit->setObjectName("edtActionComment");
    FEdit->setMinimumSize(380, 140);
    // Tab moves on to the buttons instead of entering a tab character, so the dialog can be left
    // by keyboard.
    FEdit->setTabChangesFocus(true);
    FLabel->setBuddy(FEdit);
    FButtons = OkCancel(this);
    layout->addWidget(FLabel);
    layout->addWidget(FEdit, 1);
    layout->addWidget(FButtons);
    ApplyTexts();
}

void TFormActionComment::ApplyTexts() {
    setWindowTitle(Tr(forms::kCommentTitle));
    CaptionLabel(FLabel, forms::kCommentLabel);
    FEdit->setAccessibleName(Tr(forms::kCommentLabel));
    CaptionButtons(FButtons);
}

void TFormActionComment::Open(const QString& AComment) {
    FEdit->setPlainText(AComment);
    FEdit->setFocus();
    // Does not block: the caller goes on while the dialog is shown, and the list may change in the
    // meantime.
    open();
}

QString TFormActionComment::Comment() const {
    return FEdit->toPlainText();
}

} // namespace morvane::ui::actions
