#pragma once
// "Dateien speichern": the output settings, the run with its progress and
// the result of every file. A view of app::forms::TOutputForm.

// moc does not read C++20 headers; it needs none of these.
#ifndef Q_MOC_RUN
#include "app/data/DataModule.h"
#include "app/forms/OutputForm.h"
#endif

#include <QDialog>
#include <QPointer>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMessageBox;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeView;

namespace morvane::ui::output {

class TOutputListModel;

class TFormOutput final : public QDialog, public app::jobs::IReceiveMessages {
    Q_OBJECT
public:
    /// AData and AManager must outlive the dialog.
    TFormOutput(app::data::TDataModule& AData, app::output::TOutputManager& AManager,
                QWidget* AParent = nullptr);
    ~TFormOutput() override;

    /// Prepares the list and opens the dialog, modally (open(), no nested loop).
    void Open();

    app::forms::TOutputForm& Form() { return *FForm; }
    TOutputListModel& ListModel() { return *FModel; }

    void OnMessage(const app::jobs::TMsgInfo& AMsg) override;

    static constexpr int SettingsPage = 0;
    static constexpr int OutputPage = 1;

private:
    void ApplyTexts();
    /// The controls as the form's state and choice say.
    void ShowState();
    void ShowChoice();
    /// The choice as the controls show it, handed to the form.
    void TakeChoice();
    void ChooseFolder();
    void ShowResultBox(const app::forms::TResultBox& ABox);

    app::data::TDataModule& FData;
    std::unique_ptr<app::forms::TOutputForm> FForm;
    TOutputListModel* FModel = nullptr;
    bool FShowing = false;

    QTabWidget* FPages = nullptr;
    QRadioButton* FOverwrite = nullptr;
    QCheckBox* FBackupToZip = nullptr;
    QRadioButton* FNewFile = nullptr;
    QLabel* FNamingScheme = nullptr;
    QCheckBox* FNewFileOverwrite = nullptr;
    QRadioButton* FNewFolder = nullptr;
    QLineEdit* FFolder = nullptr;
    QPushButton* FChooseFolder = nullptr;
    QCheckBox* FNewFolderOverwrite = nullptr;
    QLabel* FStatus = nullptr;
    QLabel* FSuccessMark = nullptr;
    QProgressBar* FProgress = nullptr;
    QTreeView* FList = nullptr;
    QPushButton* FStart = nullptr;
    QPushButton* FClose = nullptr;
    QPointer<QMessageBox> FResultBox;
};

} // namespace morvane::ui::output
