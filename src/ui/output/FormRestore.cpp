/*
 * Builds the restore window and keeps its widgets in step with a TRestoreForm, which holds the
 * backups, their files and the run. What the user does goes to the form, and the form answers
 * through four callbacks that redraw the backup list, the file table or the buttons and status, or
 * open the result box. The selected backup is the form's to decide; the list widget only mirrors
 * it. A language message from the hub goes through the same redraw methods. Callbacks and hub are
 * hooked up last in the constructor and unhooked first in the destructor.
 */
#include "ui/output/FormRestore.h"

#include "app/forms/Commands.h"
#include "ui/output/RestoreFilesModel.h"
#include "ui/output/ResultBoxes.h"
#include "ui/shell/Texts.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace morvane::ui::output {

namespace forms = app::forms;
using rtl::strings::String;
using shell::ToQString;
using shell::Tr;

TFormRestore::TFormRestore(app::data::TDataModule& AData, std::filesystem::path ABackupFolder,
                           QWidget* AParent)
    : QDialog(AParent), FData(AData),
      FForm(std::make_unique<forms::TRestoreForm>(AData, std::move(ABackupFolder))) {
    setObjectName("FormRestore");
    setModal(true);
    resize(820, 460);

    FMenuBar = new QMenuBar(this);
    FMenuBar->setObjectName("menuBarRestore");
    // Menus and actions start without text; ApplyTexts() fills them in, so the first showing and a
    // later language change take the same path.
    FMenuEdit = FMenuBar->addMenu(QString());
    FMenuEdit->setObjectName("menuRestoreEdit");
    FShowInExplorer = FMenuEdit->addAction(QString());
    FShowInExplorer->setObjectName("cmdShowBackupInExplorer");
    FDeleteBackup = FMenuEdit->addAction(QString());
    FDeleteBackup->setObjectName("cmdDeleteBackup");
    FDeleteBackup->setShortcut(QKeySequence::Delete);
    FDeleteBackup->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    FHeading = new QLabel(this);
    FHeading->setObjectName("lblRestoreHeading");
    QFont bold = FHeading->font();
    bold.setBold(true);
    FHeading->setFont(bold);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName("splRestore");
    splitter->setChildrenCollapsible(false);
    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    FBackupsLabel = new QLabel(left);
    FBackups = new QListWidget(left);
    FBackups->setObjectName("lbBackups");
    FBackupsLabel->setBuddy(FBackups);
    leftLayout->addWidget(FBackupsLabel);
    leftLayout->addWidget(FBackups, 1);
    // With the widget context set above, the Delete key needs the focus in a widget that carries
    // the action. Adding it to the backup list makes the key work there, while Delete pressed in
    // the file table removes no backup.
    FBackups->addAction(FDeleteBackup);
    auto* right = new QWidget(splitter);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    FFilesLabel = new QLabel(right);
    FFiles = new QTreeView(right);
    FFiles->setObjectName("lvRestoreFiles");
    FFilesLabel->setBuddy(FFiles);
    // The model keeps a reference to the form. As a child of the window it is deleted after the
    // form, so its destruction must not read the form.
    FModel = new TRestoreFilesModel(*FForm, this);
    FFiles->setModel(FModel);
    FFiles->setRootIsDecorated(false);
    FFiles->setUniformRowHeights(true);
    FFiles->header()->setStretchLastSection(true);
    FFiles->header()->resizeSection(TRestoreFilesModel::colFolder, 260);
    FFiles->header()->resizeSection(TRestoreFilesModel::colName, 140);
    rightLayout->addWidget(FFilesLabel);
    rightLayout->addWidget(FFiles, 1);
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);

    FStatus = new QLabel(this);
    FStatus->setObjectName("lblRestoreStatus");
    FStart = new QPushButton(this);
    FStart->setObjectName("btnRestoreStart");
    FClose = new QPushButton(this);
    FClose->setObjectName("btnRestoreClose");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(FStatus, 1);
    bottom->addWidget(FStart);
    bottom->addWidget(FClose);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(FMenuBar);
    layout->addWidget(FHeading);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);

    // Only a row the form does not hold yet is passed on. Clearing the list when the window closes
    // reports row -1, which stops here.
    connect(FBackups, &QListWidget::currentRowChanged, this, [this](int ARow) {
        if (ARow >= 0 && ARow != FForm->SelectedBackup())
            FForm->SelectBackup(ARow);
    });
    connect(FStart, &QPushButton::clicked, this, [this] { FForm->StartOrCancel(); });
    connect(FClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(FShowInExplorer, &QAction::triggered, this,
            [this] { FForm->ShowSelectedInExplorer(); });
    connect(FDeleteBackup, &QAction::triggered, this, [this] { FForm->DeleteSelectedBackup(); });
    // finished() comes for the Close button, Esc and the title bar alike. FShowing drops first, so
    // a result the form reports while closing opens no box. The model reloads after Close() to
    // take over the file count the form has then.
    connect(this, &QDialog::finished, this, [this] {
        FShowing = false;
        FForm->Close();
        FModel->Reload();
        FBackups->clear();
    });

    // The callbacks touch the widgets and the model, so they are set only once all of these exist.
    FForm->OnBackupsChanged = [this] { ShowBackups(); };
    FForm->OnFilesChanged = [this] { FModel->Refresh(); };
    FForm->OnStateChanged = [this] { ShowState(); };
    FForm->OnFinished = [this](const forms::TResultBox& ABox) { ShowResultBox(ABox); };

    ApplyTexts();
    ShowState();
    FData.Messenger.AddReceiver(*this);
}

// The form is a member and is destroyed after this body. With its callbacks emptied, nothing it
// reports while going can reach a window that is being torn down.
TFormRestore::~TFormRestore() {
    FData.Messenger.RemoveReceiver(*this);
    FForm->OnBackupsChanged = nullptr;
    FForm->OnFilesChanged = nullptr;
    FForm->OnStateChanged = nullptr;
    FForm->OnFinished = nullptr;
}

// FShowing is set before the form opens, so a result reported during that call is already shown.
// open() returns at once, and the focus then goes to the list for the arrow and Delete keys.
void TFormRestore::Open() {
    FShowing = true;
    FForm->Open();
    open();
    FBackups->setFocus();
}

void TFormRestore::OnMessage(const app::jobs::TMsgInfo& AMsg) {
    if (AMsg.Msg != app::jobs::msgLanguageApplied)
        return;
    // The list rows, the start caption and the status are finished strings taken from the form, so
    // they must be fetched again as well.
    ApplyTexts();
    ShowBackups();
    ShowState();
}

void TFormRestore::ApplyTexts() {
    setWindowTitle(Tr(forms::kRestoreTitle));
    FHeading->setText(Tr(forms::kRestoreHeading));
    // The four captions go in together and come back by position: keyed[0] is the backups label,
    // keyed[3] the Close button. A caption added or moved here needs its index changed below. The
    // start button is not among them, as ShowState() sets its caption.
    const std::vector<String> keyed = forms::WithAccessKeys(std::vector<String>{
        app::settings::Tr(forms::kRestoreBackups), app::settings::Tr(forms::kRestoreFiles),
        app::settings::Tr(forms::kRestoreMenuEdit), app::settings::Tr(forms::kRestoreClose)});
    FBackupsLabel->setText(ToQString(keyed[0]));
    FFilesLabel->setText(ToQString(keyed[1]));
    FMenuEdit->setTitle(ToQString(keyed[2]));
    FClose->setText(ToQString(keyed[3]));
    FShowInExplorer->setText(Tr(forms::kRestoreShowInExplorer));
    FDeleteBackup->setText(Tr(forms::kRestoreDeleteBackup));
    FBackups->setAccessibleName(Tr(forms::kRestoreBackups));
    FFiles->setAccessibleName(Tr(forms::kRestoreFiles));
    // Makes the view ask headerData() again for all columns; the model keeps no header texts.
    FModel->headerDataChanged(Qt::Horizontal, 0, TRestoreFilesModel::colCount - 1);
}

// Rebuilds the list from the form. The blocker keeps clear() and setCurrentRow() from reporting
// rows to the form, which would otherwise be told to select in the middle of a redraw. The file
// model is reset in full, since another backup may have the same number of files.
void TFormRestore::ShowBackups() {
    const QSignalBlocker block(FBackups);
    FBackups->clear();
    for (std::int32_t i = 0; i < FForm->BackupCount(); ++i)
        FBackups->addItem(ToQString(FForm->BackupText(i)));
    FBackups->setCurrentRow(FForm->SelectedBackup());
    FModel->Reload();
}

void TFormRestore::ShowState() {
    const forms::TRestoreEnabling enabling = FForm->Enabling();
    FStart->setEnabled(enabling.Start);
    FStart->setText(Tr(enabling.StartCaption));
    FBackups->setEnabled(enabling.Lists);
    FFiles->setEnabled(enabling.Lists);
    FShowInExplorer->setEnabled(enabling.ShowInExplorer);
    FDeleteBackup->setEnabled(enabling.DeleteBackup);
    FStatus->setText(ToQString(FForm->StatusText()));
    // Brings the list back to the form's choice: if the list stands on row 3 and the form on 1,
    // row 1 becomes current again, without a signal that would select it once more.
    if (FBackups->currentRow() != FForm->SelectedBackup()) {
        const QSignalBlocker block(FBackups);
        FBackups->setCurrentRow(FForm->SelectedBackup());
    }
    // Whether a file can be ticked depends on the run, so the view has to read the rows again.
    FModel->Refresh();
}

void TFormRestore::ShowResultBox(const forms::TResultBox& ABox) {
    if (FShowing)
        OpenResultBox(FResultBox, this, "msgRestoreResult", Tr(forms::kRestoreTitle), ABox);
}

} // namespace morvane::ui::output
