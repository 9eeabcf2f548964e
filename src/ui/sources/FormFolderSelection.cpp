/*
 * Runs a window-modal dialog in which folders picked from a directory tree are gathered into a
 * list, which can also be loaded from or saved to a file, and hands the result to the source
 * list's planner. The pending choice lives in FSelection; the list widget is only a picture of it,
 * redrawn after changes, and button states are derived from both. Nothing reaches the settings or
 * the planner until the user accepts, apart from the window size, which is stored on closing
 * either way. A free function at the end opens a separate dialog for choosing single files and
 * books them at once.
 */
#include "ui/sources/FormFolderSelection.h"

#include "app/forms/Commands.h"
#include "app/forms/OptionsForm.h"
#include "app/sources/FolderSelectionList.h"
#include "rtl/strings/PathText.h"
#include "ui/shell/Captions.h"
#include "ui/shell/Texts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>
#include <utility>
#include <vector>

namespace morvane::ui::sources {

namespace forms = app::forms;
using rtl::strings::String;
using rtl::strings::StringView;
using shell::FromQString;
using shell::Named;
using shell::ToQString;
using shell::Tr;

namespace {

// Size used while no usable extent is stored in the settings.
constexpr int kInitialWidth = 760;
constexpr int kInitialHeight = 480;

std::filesystem::path PathOf(const QString& AFile) {
    return rtl::strings::PathFromText(FromQString(AFile));
}

QString FolderListFilter() {
    return ToQString(forms::DialogFilterText(app::sources::kFolderSelectionListFilter));
}

/// A file dialog of the program's own kind (the same on every desktop, and
/// answerable in tests), freed when it closes.
QFileDialog* NewFileDialog(QWidget* AParent, const QString& ACaption, const QString& AFolder) {
    auto* dialog = new QFileDialog(AParent, ACaption, AFolder);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // The dialog deletes itself on closing, so callers only open it and must not keep the pointer;
    // they get the result through signals.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return dialog;
}

} // namespace

// Builds the widgets once; Open prepares them for each showing. AData is kept by reference and
// used up to the destructor, so it must outlive the dialog.
TFormFolderSelection::TFormFolderSelection(app::data::TDataModule& AData, QWidget* AParent)
    : QDialog(AParent), FData(AData), FSelection(AData.Settings.IncludeSubFolders) {
    setObjectName("FormFolderSelection");
    setWindowModality(Qt::WindowModal);

    FTreeModel = new QFileSystemModel(this);
    // Only folders and drives are offered, without the "." and ".." entries, so whatever is
    // current in the tree is a folder that can be added.
    FTreeModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    FTreeModel->setRootPath(QDir::rootPath());
    FTree = Named(new QTreeView(this), "treFolders");
    FTree->setModel(FTreeModel);
    FTree->setRootIndex(FTreeModel->index(QDir::rootPath()));
    // The tree fills in the background: the folder shown comes into view
    // once its parents are read.
    connect(FTreeModel, &QFileSystemModel::directoryLoaded, this,
            [this] { FTree->scrollTo(FTree->currentIndex()); });
    // Column 0 holds the name; size, type and date are of no use for picking a folder.
    for (int column = 1; column < FTreeModel->columnCount(); ++column)
        FTree->hideColumn(column);
    FTree->header()->hide();
    FTree->setSelectionMode(QAbstractItemView::SingleSelection);
    FTreeCaption = new QLabel(this);
    FTreeCaption->setBuddy(FTree);
    connect(FTree, &QTreeView::doubleClicked, this, [this] { AddCurrentFolder(); });

    FList = Named(new QListWidget(this), "lstSelectedFolders");
    FList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FListCaption = new QLabel(this);
    FListCaption->setBuddy(FList);
    // Selecting rows changes only whether they can be removed, so the buttons are refreshed
    // without redrawing the list.
    connect(FList, &QListWidget::itemSelectionChanged, this, [this] { UpdateEnabling(); });

    FAdd = Named(new QPushButton(this), "btnAddFolder");
    FRemove = Named(new QPushButton(this), "btnRemoveFolders");
    FLoad = Named(new QPushButton(this), "btnLoadFolderList");
    FSave = Named(new QPushButton(this), "btnSaveFolderList");
    connect(FAdd, &QPushButton::clicked, this, [this] { AddCurrentFolder(); });
    connect(FRemove, &QPushButton::clicked, this, [this] { RemoveSelectedFolders(); });
    connect(FLoad, &QPushButton::clicked, this, [this] { LoadList(); });
    connect(FSave, &QPushButton::clicked, this, [this] { SaveList(); });

    FIncludeSubFolders = Named(new QCheckBox(this), "chkIncludeSubFolders");
    // Also fires when Open sets the box to a different state; it then writes back the value just
    // read from FSelection, which does no harm.
    connect(FIncludeSubFolders, &QCheckBox::toggled, this,
            [this](bool AOn) { FSelection.SetIncludeSubFolders(AOn); });

    FButtons = Named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this),
                     "btnsFolderSelection");
    // Both buttons end in done, which QDialog's accept and reject call, so the size is stored
    // whichever way the dialog closes.
    connect(FButtons, &QDialogButtonBox::accepted, this, &TFormFolderSelection::accept);
    connect(FButtons, &QDialogButtonBox::rejected, this, &TFormFolderSelection::reject);

    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(FAdd);
    middle->addWidget(FRemove);
    middle->addStretch(1);

    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(FLoad);
    listButtons->addWidget(FSave);
    listButtons->addStretch(1);

    auto* grid = new QGridLayout(this);
    grid->addWidget(FTreeCaption, 0, 0);
    grid->addWidget(FListCaption, 0, 2);
    grid->addWidget(FTree, 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(FList, 1, 2);
    grid->addLayout(listButtons, 2, 2);
    grid->addWidget(FIncludeSubFolders, 3, 0, 1, 3);
    grid->addWidget(FButtons, 4, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(1, 1);

    const auto& extent = FData.Settings.FolderSelectionWindow;
    // Width and height fall back separately: a stored 900 x 0 gives 900 x 480, and with Known
    // unset the result is 760 x 480.
    resize(extent.Known && extent.Width > 0 ? extent.Width : kInitialWidth,
           extent.Known && extent.Height > 0 ? extent.Height : kInitialHeight);

    // Texts and button states touch nearly all widgets, so these calls come after the last one is
    // created. Registering for messages comes last, as a message may call ApplyTexts or Open.
    ApplyTexts();
    ShowSelection();
    FData.Messenger.AddReceiver(*this);
}

// Unregisters so that the messenger keeps no reference to a destroyed dialog.
TFormFolderSelection::~TFormFolderSelection() {
    FData.Messenger.RemoveReceiver(*this);
}

// Reacts to two messages: a language change renews the captions in place, even while the dialog is
// showing, and the request to add files opens it.
void TFormFolderSelection::OnMessage(const app::jobs::TMsgInfo& AMsg) {
    if (AMsg.Msg == app::jobs::msgLanguageApplied)
        ApplyTexts();
    else if (AMsg.Msg == app::jobs::msgAddFilesChosen)
        Open();
}

void TFormFolderSelection::ApplyTexts() {
    setWindowTitle(Tr(forms::kFolderSelectionTitle));
    shell::ApplyKeyedCaptions({
        {[this](const QString& A) { FTreeCaption->setText(A); }, forms::kFolderTreeCaption},
        {[this](const QString& A) { FAdd->setText(A); }, forms::kAddFolder},
        {[this](const QString& A) { FListCaption->setText(A); }, forms::kSelectedFoldersCaption},
        {[this](const QString& A) { FRemove->setText(A); }, forms::kRemoveFolders},
        {[this](const QString& A) { FLoad->setText(A); }, forms::kLoadFolderList},
        {[this](const QString& A) { FSave->setText(A); }, forms::kSaveFolderList},
        {[this](const QString& A) { FIncludeSubFolders->setText(A); }, forms::kIncludeSubFolders},
    });
    FTree->setAccessibleName(Tr(forms::kFolderTreeCaption));
    FList->setAccessibleName(Tr(forms::kSelectedFoldersCaption));
    FButtons->button(QDialogButtonBox::Ok)->setText(Tr(forms::kAddSelectedFolders));
    FButtons->button(QDialogButtonBox::Cancel)->setText(Tr(forms::kCancel));
}

void TFormFolderSelection::Open() {
    // A second request while the dialog is showing must not discard the folders already gathered.
    if (isVisible())
        return;
    // Each opening starts from a fresh selection and the current setting, so folders left from a
    // cancelled round do not reappear.
    FSelection = forms::TFolderSelection(FData.Settings.IncludeSubFolders);
    FIncludeSubFolders->setChecked(FSelection.IncludeSubFolders());
    ShowSelection();
    const String start = forms::FolderSelectionStartFolder(FData.Settings);
    ShowTreeFolder(start.empty() ? QDir::homePath() : ToQString(start));
    FTree->setFocus();
    // Returns at once; the outcome arrives later in accept or reject.
    open();
}

// Returns an empty string when the tree has no current row; AddCurrentFolder checks for that.
QString TFormFolderSelection::CurrentTreeFolder() const {
    const QModelIndex current = FTree->currentIndex();
    return current.isValid() ? FTreeModel->filePath(current) : QString();
}

// A path the model cannot find, such as a folder deleted since, leaves the tree as it was.
void TFormFolderSelection::ShowTreeFolder(const QString& APath) {
    const QModelIndex index = FTreeModel->index(APath);
    if (!index.isValid())
        return;
    FTree->setCurrentIndex(index);
    FTree->scrollTo(index);
    FTree->expand(index);
}

// Rebuilds the list in the order of FSelection.Folders(), so row n shows folder n;
// RemoveSelectedFolders relies on this. The explicit UpdateEnabling is needed because clearing a
// list without selected rows reports no selection change.
void TFormFolderSelection::ShowSelection() {
    FList->clear();
    for (const String& folder : FSelection.Folders())
        FList->addItem(ToQString(folder));
    UpdateEnabling();
}

// Remove depends on the rows marked in the list, Save and OK on the contents of FSelection, so
// this must run after a change to either.
void TFormFolderSelection::UpdateEnabling() {
    FRemove->setEnabled(forms::TFolderSelection::CanRemove(
        static_cast<std::size_t>(FList->selectedItems().size())));
    FSave->setEnabled(FSelection.CanSave());
    FButtons->button(QDialogButtonBox::Ok)->setEnabled(FSelection.CanAccept());
}

void TFormFolderSelection::AddCurrentFolder() {
    const QString folder = CurrentTreeFolder();
    // A refused folder leaves the list untouched, and with it the rows the user has marked.
    if (folder.isEmpty() || !FSelection.Add(FromQString(folder)))
        return;
    ShowSelection();
}

void TFormFolderSelection::RemoveSelectedFolders() {
    // Row numbers are collected first, since ShowSelection deletes the list items they come from.
    std::vector<std::size_t> rows;
    for (const QListWidgetItem* item : FList->selectedItems())
        rows.push_back(static_cast<std::size_t>(FList->row(item)));
    FSelection.Remove(rows);
    ShowSelection();
}

void TFormFolderSelection::LoadList() {
    QFileDialog* dialog =
        NewFileDialog(this, Tr(forms::kLoadFolderList).remove('&'), CurrentTreeFolder());
    dialog->setObjectName("dlgLoadFolderList");
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(FolderListFilter());
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& AFile) {
        if (!FSelection.LoadList(PathOf(AFile)))
            ShowError(
                ToQString(app::settings::Tr(forms::kFolderListUnreadable, FromQString(AFile))));
        // Runs after a failed load too, so the list shows whatever FSelection then holds. The
        // error box does not block, so this happens while it is still open.
        ShowSelection();
    });
    dialog->open();
}

void TFormFolderSelection::SaveList() {
    QFileDialog* dialog =
        NewFileDialog(this, Tr(forms::kSaveFolderList).remove('&'), CurrentTreeFolder());
    dialog->setObjectName("dlgSaveFolderList");
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(FolderListFilter());
    // Qt appends this to a name typed without a suffix: "work" becomes "work.fsl".
    dialog->setDefaultSuffix(QStringLiteral("fsl"));
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& AFile) {
        const std::filesystem::path file = forms::WithFolderListExtension(PathOf(AFile));
        if (!FSelection.SaveList(file))
            ShowError(
                ToQString(app::settings::Tr(forms::kFolderListUnwritable, FromQString(AFile))));
    });
    dialog->open();
}

// Shows a warning without waiting for an answer; the box frees itself when closed.
void TFormFolderSelection::ShowError(const QString& AText) {
    auto* box = new QMessageBox(QMessageBox::Warning, Tr(forms::kFolderSelectionTitle), AText,
                                QMessageBox::Ok, this);
    box->setObjectName("msgFolderListError");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void TFormFolderSelection::accept() {
    // Repeats the condition that enables the OK button, so that accepting by another route cannot
    // book an unacceptable selection.
    if (!FSelection.CanAccept())
        return;
    // Books the folders before the dialog closes, passing the tree's current folder as well, which
    // may be empty.
    FSelection.Accept(FData.Settings, FData.SourceList().Planner(),
                      FromQString(CurrentTreeFolder()));
    QDialog::accept();
}

// Common end of accepting and cancelling: remembers the size for the next construction, then lets
// QDialog hide the window and report the result.
void TFormFolderSelection::done(int AResult) {
    auto& extent = FData.Settings.FolderSelectionWindow;
    extent.Width = width();
    extent.Height = height();
    extent.Known = true;
    QDialog::done(AResult);
}

// Opens the file chooser and returns immediately. AParent must not be null, as it is also the
// context of the connection below, and AData must still exist when the user confirms.
void OpenChooseFilesDialog(app::data::TDataModule& AData, QWidget* AParent) {
    const String start = forms::ChooseFilesStartFolder(AData.Settings);
    QFileDialog* dialog = NewFileDialog(AParent, Tr(forms::kChooseFilesTitle),
                                        start.empty() ? QDir::homePath() : ToQString(start));
    dialog->setObjectName("dlgChooseFiles");
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setNameFilter(Tr(forms::kAllFilesFilter) + QStringLiteral(" (*)"));
    // Emitted only on confirmation, so cancelling books nothing. Tying the handler to AParent
    // drops it if the parent is destroyed first.
    QObject::connect(
        dialog, &QFileDialog::filesSelected, AParent, [&AData](const QStringList& AFiles) {
            std::vector<String> files;
            for (const QString& file : AFiles)
                files.push_back(FromQString(file));
            forms::BookChosenItems(files, AData.Settings, AData.SourceList().Planner());
        });
    dialog->open();
}

} // namespace morvane::ui::sources
