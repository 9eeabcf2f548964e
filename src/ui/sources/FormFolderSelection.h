#pragma once
// The folder selection window: folders picked from a tree of the file
// system into a list, with the switch for subfolders and the folder
// selection lists; taking it over books the folders. Also the file dialog
// "Dateien auswählen".

// moc does not read C++20 headers; it needs none of these.
#ifndef Q_MOC_RUN
#include "app/data/DataModule.h"
#include "app/forms/AddSourcesForm.h"
#endif

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QFileSystemModel;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeView;

namespace morvane::ui::sources {

class TFormFolderSelection final : public QDialog, public app::jobs::IReceiveMessages {
    Q_OBJECT
public:
    /// Opens on msgAddFilesChosen while it exists.
    explicit TFormFolderSelection(app::data::TDataModule& AData, QWidget* AParent = nullptr);
    ~TFormFolderSelection() override;

    /// Shows the window (window-modal, returns at once) with an empty list,
    /// the subfolder switch of the window settings and the tree at the last
    /// used folder.
    void Open();

    void OnMessage(const app::jobs::TMsgInfo& AMsg) override;

    /// The folder the tree shows as its current one; empty when none.
    QString CurrentTreeFolder() const;
    /// Makes APath the tree's current folder.
    void ShowTreeFolder(const QString& APath);
    const app::forms::TFolderSelection& Selection() const { return FSelection; }

    void accept() override;
    void done(int AResult) override;

private:
    void ApplyTexts();
    void ShowSelection();
    void UpdateEnabling();
    void AddCurrentFolder();
    void RemoveSelectedFolders();
    void LoadList();
    void SaveList();
    void ShowError(const QString& AText);

    app::data::TDataModule& FData;
    app::forms::TFolderSelection FSelection;
    QFileSystemModel* FTreeModel = nullptr;
    QLabel* FTreeCaption = nullptr;
    QTreeView* FTree = nullptr;
    QLabel* FListCaption = nullptr;
    QListWidget* FList = nullptr;
    QPushButton* FAdd = nullptr;
    QPushButton* FRemove = nullptr;
    QPushButton* FLoad = nullptr;
    QPushButton* FSave = nullptr;
    QCheckBox* FIncludeSubFolders = nullptr;
    QDialogButtonBox* FButtons = nullptr;
};

/// Opens the file dialog "Dateien auswählen" (window-modal, several files,
/// starting in the last used folder); the files chosen are booked.
void OpenChooseFilesDialog(app::data::TDataModule& AData, QWidget* AParent);

} // namespace morvane::ui::sources
