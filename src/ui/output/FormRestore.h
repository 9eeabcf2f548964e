#pragma once
// "Wiederherstellung": the backup archives, newest first, the files of the
// selected one with their check boxes, and the restore with its cancel. A
// view of app::forms::TRestoreForm.

// moc does not read C++20 headers; it needs none of these.
#ifndef Q_MOC_RUN
#include "app/data/DataModule.h"
#include "app/forms/RestoreForm.h"
#endif

#include <QDialog>
#include <QPointer>

#include <filesystem>
#include <memory>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QMessageBox;
class QPushButton;
class QTreeView;

namespace morvane::ui::output {

class TRestoreFilesModel;

class TFormRestore final : public QDialog, public app::jobs::IReceiveMessages {
    Q_OBJECT
public:
    /// AData must outlive the window; ABackupFolder holds the archives.
    TFormRestore(app::data::TDataModule& AData, std::filesystem::path ABackupFolder,
                 QWidget* AParent = nullptr);
    ~TFormRestore() override;

    /// Reads the archives and opens the window, modally (open(), no nested loop).
    void Open();

    app::forms::TRestoreForm& Form() { return *FForm; }

    void OnMessage(const app::jobs::TMsgInfo& AMsg) override;

private:
    void ApplyTexts();
    void ShowBackups();
    void ShowState();
    void ShowResultBox(const app::forms::TResultBox& ABox);

    app::data::TDataModule& FData;
    std::unique_ptr<app::forms::TRestoreForm> FForm;
    TRestoreFilesModel* FModel = nullptr;
    bool FShowing = false;

    QMenuBar* FMenuBar = nullptr;
    QMenu* FMenuEdit = nullptr;
    QAction* FShowInExplorer = nullptr;
    QAction* FDeleteBackup = nullptr;
    QLabel* FHeading = nullptr;
    QLabel* FBackupsLabel = nullptr;
    QListWidget* FBackups = nullptr;
    QLabel* FFilesLabel = nullptr;
    QTreeView* FFiles = nullptr;
    QLabel* FStatus = nullptr;
    QPushButton* FStart = nullptr;
    QPushButton* FClose = nullptr;
    QPointer<QMessageBox> FResultBox;
};

} // namespace morvane::ui::output
