/*
 * Declares the options dialog, whose controls are the sole place where unconfirmed edits are held.
 * Callers use Open for each showing; accept runs when OK is pressed and passes the values on, and
 * OnMessage keeps the captions in the current language.
 */
#pragma once
// The options dialog: edits a copy of the options and takes it over on OK.

// moc does not read C++20 headers; it needs none of these.
#ifndef Q_MOC_RUN
#include "app/data/DataModule.h"
#include "app/forms/OptionsForm.h"
#endif

#include <QDialog>

// Names are enough here, as the class holds just pointers to these widgets.
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;

namespace morvane::ui::main {

class TFormOptions final : public QDialog, public app::jobs::IReceiveMessages {
    Q_OBJECT
public:
    // AData must outlive the dialog, which registers with its messenger until it is destroyed.
    explicit TFormOptions(app::data::TDataModule& AData, QWidget* AParent = nullptr);
    ~TFormOptions() override;

    /// Shows the current options, modally; OK takes the values over.
    void Open();

    void OnMessage(const app::jobs::TMsgInfo& AMsg) override;

    /// The values the controls show.
    app::forms::TOptionsFormValues Values() const;
    // Replaces whatever the user has entered so far.
    void ShowValues(const app::forms::TOptionsFormValues& AValues);

    // Overrides the QDialog slot, so each confirmation passes through here before the dialog
    // closes.
    void accept() override;

private:
    void ApplyTexts();
    // To be called after the check boxes were set from code, since an unchanged box sends no
    // signal.
    void UpdateEnabling();

    app::data::TDataModule& FData;
    // The widgets belong to their Qt parents, which delete them; these pointers do not own
    // anything.
    QGroupBox* FGroupGeneral = nullptr;
    QGroupBox* FGroupBackups = nullptr;
    QGroupBox* FGroupExclusions = nullptr;
    QGroupBox* FGroupPaths = nullptr;
    QLabel* FLanguageLabel = nullptr;
    QComboBox* FLanguage = nullptr;
    QLabel* FStartTabLabel = nullptr;
    QRadioButton* FStartFiles = nullptr;
    QRadioButton* FStartActions = nullptr;
    QLabel* FEncodingLabel = nullptr;
    QRadioButton* FUtf8 = nullptr;
    QRadioButton* FAnsi = nullptr;
    QLabel* FMaxFileSizeLabel = nullptr;
    QSpinBox* FMaxFileSize = nullptr;
    QCheckBox* FCheckForUpdates = nullptr;
    QCheckBox* FConfirmClear = nullptr;
    QCheckBox* FInfoTextVisible = nullptr;
    QCheckBox* FInfoTextCaptionVisible = nullptr;
    QCheckBox* FLimitBackups = nullptr;
    QSpinBox* FMaxBackups = nullptr;
    QLabel* FMaxBackupsLabel = nullptr;
    QCheckBox* FConfirmBackupDeletion = nullptr;
    QCheckBox* FExcludeFolders = nullptr;
    QPlainTextEdit* FFolderMasks = nullptr;
    QCheckBox* FExcludeFiles = nullptr;
    QPlainTextEdit* FFileMasks = nullptr;
    QLabel* FEditorLabel = nullptr;
    QLineEdit* FEditor = nullptr;
    QLabel* FSecondaryLabel = nullptr;
    QLineEdit* FSecondary = nullptr;
    QLabel* FEvaluatorLabel = nullptr;
    QLineEdit* FEvaluator = nullptr;
    QDialogButtonBox* FButtons = nullptr;
};

} // namespace morvane::ui::main
