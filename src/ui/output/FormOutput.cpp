/*
 * Shows the output dialog, with a page of settings and a page with progress and the file list, as
 * a view of TOutputForm. User input goes through TakeChoice to the form, and ShowChoice and
 * ShowState bring the form's choice and state back to the controls. During a run the form reports
 * through four callbacks set in the constructor and cleared in the destructor. Open restores
 * column widths and starts a showing; the finished handler saves the widths and ends it. FShowing
 * marks the time between, in which a result box may appear.
 */
#include "ui/output/FormOutput.h"

#include "app/forms/Commands.h"
#include "ui/output/OutputListModel.h"
#include "ui/output/ResultBoxes.h"
#include "ui/shell/Texts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>
#include <utility>
#include <vector>

namespace morvane::ui::output {

namespace forms = app::forms;
using forms::TOutputWay;
using rtl::strings::String;
using rtl::strings::StringView;
using shell::FromQString;
using shell::ToQString;
using shell::Tr;

namespace {

// Hands the widget back with its own type, so that it can be named where it is created.
template <class T> T* Named(T* AWidget, const char* AName) {
    AWidget->setObjectName(AName);
    return AWidget;
}

/// The controls that belong to a way, indented below its radio button.
QWidget* Indented(QWidget* AParent, std::initializer_list<QWidget*> AWidgets) {
    // The layout makes the widgets children of this box, so one call places a whole set below its
    // radio button.
    auto* box = new QWidget(AParent);
    auto* layout = new QVBoxLayout(box);
    // 24 pixels on the left make the indent, and 6 below separate the set from the next way.
    layout->setContentsMargins(24, 0, 0, 6);
    for (QWidget* widget : AWidgets)
        layout->addWidget(widget);
    return box;
}

} // namespace

// FForm is created in the initializer list because the body already needs its list for the model.
// AData and AManager are passed on to it by reference.
TFormOutput::TFormOutput(app::data::TDataModule& AData, app::output::TOutputManager& AManager,
                         QWidget* AParent)
    : QDialog(AParent), FData(AData), FForm(std::make_unique<forms::TOutputForm>(AData, AManager)) {
    setObjectName("FormOutput");
    setModal(true);
    resize(720, 480);

    FPages = Named(new QTabWidget(this), "pagesOutput");
    auto* settings = Named(new QWidget(FPages), "pageOutputSettings");
    auto* settingsLayout = new QVBoxLayout(settings);
    FOverwrite = Named(new QRadioButton(settings), "rbOverwrite");
    FBackupToZip = Named(new QCheckBox(settings), "chkBackupToZip");
    FNewFile = Named(new QRadioButton(settings), "rbNewFile");
    FNamingScheme = Named(new QLabel(settings), "lblNamingScheme");
    FNewFileOverwrite = Named(new QCheckBox(settings), "chkNewFileOverwrite");
    FNewFolder = Named(new QRadioButton(settings), "rbNewFolder");
    FFolder = Named(new QLineEdit(settings), "edtOutputFolder");
    FChooseFolder = Named(new QPushButton(settings), "btnChooseFolder");
    FNewFolderOverwrite = Named(new QCheckBox(settings), "chkNewFolderOverwrite");
    // Makes the three ways exclude each other, so one choice replaces the last.
    auto* ways = new QButtonGroup(this);
    for (QRadioButton* way : {FOverwrite, FNewFile, FNewFolder})
        ways->addButton(way);
    auto* folderRow = new QWidget(settings);
    auto* folderLayout = new QHBoxLayout(folderRow);
    folderLayout->setContentsMargins(0, 0, 0, 0);
    folderLayout->addWidget(FFolder, 1);
    folderLayout->addWidget(FChooseFolder);
    settingsLayout->addWidget(FOverwrite);
    settingsLayout->addWidget(Indented(settings, {FBackupToZip}));
    settingsLayout->addWidget(FNewFile);
    settingsLayout->addWidget(Indented(settings, {FNamingScheme, FNewFileOverwrite}));
    settingsLayout->addWidget(FNewFolder);
    settingsLayout->addWidget(Indented(settings, {folderRow, FNewFolderOverwrite}));
    settingsLayout->addStretch(1);
    // Tabs start without text and are named in ApplyTexts. Their order has to agree with
    // SettingsPage and OutputPage, which are used as indexes.
    FPages->addTab(settings, QString());

    auto* output = Named(new QWidget(FPages), "pageOutput");
    auto* outputLayout = new QVBoxLayout(output);
    auto* statusRow = new QHBoxLayout;
    FSuccessMark = Named(new QLabel(output), "lblSuccessMark");
    FSuccessMark->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16));
    FStatus = Named(new QLabel(output), "lblOutputStatus");
    statusRow->addWidget(FSuccessMark);
    statusRow->addWidget(FStatus, 1);
    outputLayout->addLayout(statusRow);
    FProgress = Named(new QProgressBar(output), "pbOutputProgress");
    // Progress is shown in per cent; QProgressBar ignores a value outside its range.
    FProgress->setRange(0, 100);
    outputLayout->addWidget(FProgress);
    FList = Named(new QTreeView(output), "lvOutputFiles");
    FModel = new TOutputListModel(FForm->List(), this);
    FList->setModel(FModel);
    FList->setRootIsDecorated(false);
    // Lets the view measure one row and use that height for all of them, which keeps long lists
    // quick.
    FList->setUniformRowHeights(true);
    FList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The last column takes whatever width is left, so Open does not restore a width for it.
    FList->header()->setStretchLastSection(true);
    // The width until the user's own is known. It comes after setModel, because the header has no
    // columns before that.
    FList->header()->resizeSection(TOutputListModel::colTarget, 420);
    outputLayout->addWidget(FList, 1);
    FPages->addTab(output, QString());

    FStart = Named(new QPushButton(this), "btnOutputStart");
    FStart->setDefault(true);
    FClose = Named(new QPushButton(this), "btnOutputClose");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(FStart);
    buttons->addWidget(FClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FPages, 1);
    layout->addLayout(buttons);

    // The list names its type because it mixes radio buttons and check boxes. Changing the way
    // sends toggled twice, for the button that loses the tick and for the one that gains it, so
    // TakeChoice runs twice.
    for (QAbstractButton* box : std::initializer_list<QAbstractButton*>{
             FOverwrite, FBackupToZip, FNewFile, FNewFileOverwrite, FNewFolder,
             FNewFolderOverwrite})
        connect(box, &QAbstractButton::toggled, this, [this] { TakeChoice(); });
    // Comes for typing and for setText alike, so a folder picked in the chooser takes the same
    // path to the form.
    connect(FFolder, &QLineEdit::textChanged, this, [this] { TakeChoice(); });
    connect(FChooseFolder, &QPushButton::clicked, this, [this] { ChooseFolder(); });
    // The page changes just when Start reports success; otherwise the user stays with the
    // settings.
    connect(FStart, &QPushButton::clicked, this, [this] {
        if (FForm->Start())
            FPages->setCurrentIndex(OutputPage);
    });
    connect(FClose, &QPushButton::clicked, this, &QDialog::reject);
    // Runs however the dialog is closed, so widths and form are handled in one place.
    connect(this, &QDialog::finished, this, [this] {
        auto& widths =
            FData.Settings
                .ColumnWidths[static_cast<std::size_t>(app::settings::TListView::lvOutputFiles)];
        // Cleared first, so that the list ends up with one width per column and does not grow with
        // each closing.
        widths.clear();
        for (int i = 0; i < TOutputListModel::colCount; ++i)
            widths.push_back(FList->header()->sectionSize(i));
        // Comes before Close, so a result that arrives while the form is closing opens no box over
        // a dialog that is going away.
        FShowing = false;
        FForm->Close();
    });

    // A newly prepared list reloads the whole model, while a processed file refreshes its own row,
    // which spares the view a full reload per file.
    FForm->OnListPrepared = [this] { FModel->Reload(); };
    FForm->OnItemProcessed = [this](std::size_t AIndex) { FModel->RefreshRow(AIndex); };
    FForm->OnStateChanged = [this] { ShowState(); };
    // Reloads first, so the list behind the result box already shows the final states.
    FForm->OnFinished = [this](const forms::TResultBox& ABox) {
        FModel->Reload();
        ShowResultBox(ABox);
    };

    // FForm already has a choice and a state, so the controls match it before the first Open.
    ApplyTexts();
    ShowChoice();
    ShowState();
    FData.Messenger.AddReceiver(*this);
}

// FForm is destroyed after this body has run, and its callbacks capture this. Clearing them keeps
// the form from calling into a dialog that is being taken apart.
TFormOutput::~TFormOutput() {
    FData.Messenger.RemoveReceiver(*this);
    FForm->OnListPrepared = nullptr;
    FForm->OnItemProcessed = nullptr;
    FForm->OnStateChanged = nullptr;
    FForm->OnFinished = nullptr;
}

void TFormOutput::Open() {
    // The widths of the list's columns as the user left them.
    const auto& widths =
        FData.Settings
            .ColumnWidths[static_cast<std::size_t>(app::settings::TListView::lvOutputFiles)];
    // Stops before the last column, which stretches: with 3 columns, 0 and 1 are restored. A
    // shorter or empty list of saved widths leaves the remaining columns as they are, and so does
    // a width of 0.
    for (std::size_t i = 0; i < widths.size() && i + 1 < TOutputListModel::colCount; ++i)
        if (widths[i] > 0)
            FList->header()->resizeSection(static_cast<int>(i), widths[i]);
    // Set before FForm->Open, so that a result reported during that call can be shown.
    FShowing = true;
    FForm->Open();
    // Opening the form may change its choice and state, so both are read again before the dialog
    // becomes visible.
    ShowChoice();
    ShowState();
    // In any state but the settings one, such as a run in progress, the dialog opens on the list.
    FPages->setCurrentIndex(FForm->State() == forms::TOutputFormState::ofsSettings ? SettingsPage
                                                                                   : OutputPage);
    open();
    FStart->setFocus();
}

void TFormOutput::OnMessage(const app::jobs::TMsgInfo& AMsg) {
    if (AMsg.Msg != app::jobs::msgLanguageApplied)
        return;
    ApplyTexts();
    // A full reload is left out during a run; processed files keep refreshing their rows
    // meanwhile.
    if (FForm->State() != forms::TOutputFormState::ofsRunning)
        FModel->Reload();
    // The close button's caption and the status text are translated there and not in ApplyTexts.
    ShowState();
}

void TFormOutput::ApplyTexts() {
    setWindowTitle(Tr(forms::kOutputTitle));
    FPages->setTabText(SettingsPage, Tr(forms::kOutputSettingsPage));
    FPages->setTabText(OutputPage, Tr(forms::kOutputPage));
    // Every caption gets an access key; the check boxes of different ways
    // share a text, each gets its own key.
    const std::vector<std::pair<QAbstractButton*, StringView>> captions{
        {FOverwrite, forms::kOutOverwrite}, {FBackupToZip, forms::kOutBackupToZip},
        {FNewFile, forms::kOutNewFile},     {FNewFileOverwrite, forms::kOutAllowOverwrite},
        {FNewFolder, forms::kOutNewFolder}, {FNewFolderOverwrite, forms::kOutAllowOverwrite},
        {FStart, forms::kOutStart},
    };
    std::vector<String> texts;
    for (const auto& caption : captions)
        texts.push_back(app::settings::Tr(caption.second));
    // Returns the texts in the order given, and the loop below assigns them by position.
    const std::vector<String> keyed = forms::WithAccessKeys(texts);
    for (std::size_t i = 0; i < captions.size(); ++i)
        captions[i].first->setText(ToQString(keyed[i]));
    FNamingScheme->setText(Tr(forms::kOutNamingScheme));
    // This caption is not translated, so the accessible name and the tooltip carry the words for
    // it.
    FChooseFolder->setText(ToQString(forms::kOutChooseFolder));
    FChooseFolder->setAccessibleName(Tr(forms::kOutChooseFolderName));
    FChooseFolder->setToolTip(Tr(forms::kOutChooseFolderName));
    FFolder->setAccessibleName(Tr(forms::kOutNewFolder));
    // The same box text twice: a screen reader names the way it belongs to.
    FNewFileOverwrite->setAccessibleName(Tr(forms::kOutNewFile) + " - " +
                                         Tr(forms::kOutAllowOverwrite));
    FNewFolderOverwrite->setAccessibleName(Tr(forms::kOutNewFolder) + " - " +
                                           Tr(forms::kOutAllowOverwrite));
    FProgress->setAccessibleName(Tr(forms::kOutProgress));
    FList->setAccessibleName(Tr(forms::kOutputPage));
    FSuccessMark->setAccessibleName(Tr(forms::kOutWritten));
    // Tells the view to read the column titles again. The last column is inclusive, hence the -1.
    FModel->headerDataChanged(Qt::Horizontal, 0, TOutputListModel::colCount - 1);
}

// Carries the form's choice into the controls, the opposite way to TakeChoice.
void TFormOutput::ShowChoice() {
    const forms::TOutputChoice& choice = FForm->Choice();
    // Without the blockers the first setChecked would call TakeChoice while the other controls
    // still show old values. Checking FNewFile would then store the old BackupToZip in the form,
    // and the lines below would read that back through the reference. The blockers last until the
    // function returns; the button group still unchecks the other ways.
    const QSignalBlocker blocks[] = {QSignalBlocker(FOverwrite),
                                     QSignalBlocker(FNewFile),
                                     QSignalBlocker(FNewFolder),
                                     QSignalBlocker(FBackupToZip),
                                     QSignalBlocker(FNewFileOverwrite),
                                     QSignalBlocker(FNewFolderOverwrite),
                                     QSignalBlocker(FFolder)};
    switch (choice.Way) {
    case TOutputWay::owOverwrite:
        FOverwrite->setChecked(true);
        break;
    case TOutputWay::owNewFile:
        FNewFile->setChecked(true);
        break;
    case TOutputWay::owNewFolder:
        FNewFolder->setChecked(true);
        break;
    }
    FBackupToZip->setChecked(choice.BackupToZip);
    FNewFileOverwrite->setChecked(choice.NewFileOverwrite);
    FNewFolderOverwrite->setChecked(choice.NewFolderOverwrite);
    // Setting equal text again would move the cursor to the end, so it is written just when it
    // differs.
    if (FromQString(FFolder->text()) != choice.Folder)
        FFolder->setText(ToQString(choice.Folder));
}

// Builds a complete choice from all controls on every change, so the form does not need to know
// which one was touched.
void TFormOutput::TakeChoice() {
    forms::TOutputChoice choice;
    // Overwriting is what remains when neither of the other two buttons is checked.
    choice.Way = FNewFolder->isChecked() ? TOutputWay::owNewFolder
                 : FNewFile->isChecked() ? TOutputWay::owNewFile
                                         : TOutputWay::owOverwrite;
    choice.BackupToZip = FBackupToZip->isChecked();
    choice.NewFileOverwrite = FNewFileOverwrite->isChecked();
    choice.NewFolderOverwrite = FNewFolderOverwrite->isChecked();
    choice.Folder = FromQString(FFolder->text());
    FForm->SetChoice(choice);
    // Which controls are enabled depends on the choice, so they are updated at once.
    ShowState();
}

// Rules about what is enabled come from the form; this method just applies them. It can be called
// at any time and changes nothing in the form.
void TFormOutput::ShowState() {
    const forms::TOutputEnabling enabling = FForm->Enabling();
    for (QWidget* way : std::initializer_list<QWidget*>{FOverwrite, FNewFile, FNewFolder})
        way->setEnabled(enabling.Ways);
    FBackupToZip->setEnabled(enabling.BackupToZip);
    // The label belongs to the new file way and shares the flag of the check box below it.
    FNamingScheme->setEnabled(enabling.NewFileOverwrite);
    FNewFileOverwrite->setEnabled(enabling.NewFileOverwrite);
    FFolder->setEnabled(enabling.Folder);
    FChooseFolder->setEnabled(enabling.Folder);
    FNewFolderOverwrite->setEnabled(enabling.NewFolderOverwrite);
    FStart->setEnabled(enabling.Start);
    // The form decides the wording, as the same button serves in different states.
    FClose->setText(Tr(enabling.CloseCaption));
    FStatus->setText(ToQString(FForm->StatusText()));
    // The mark needs both: a finished run and full success. It disappears again as soon as either
    // no longer holds.
    FSuccessMark->setVisible(FForm->State() == forms::TOutputFormState::ofsFinished &&
                             FForm->Result() == app::output::TOutputResult::oprSuccess);
    FProgress->setValue(FForm->Progress());
}

// Opens the chooser without waiting for it; its answer comes through the signal connected below.
void TFormOutput::ChooseFolder() {
    auto* chooser = new QFileDialog(this, Tr(forms::kOutChooseFolderName),
                                    ToQString(FForm->FolderChooserStart()));
    chooser->setObjectName("dlgChooseOutputFolder");
    // No pointer is kept, so the chooser deletes itself once closed.
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    chooser->setFileMode(QFileDialog::Directory);
    chooser->setOption(QFileDialog::ShowDirsOnly);
    // Sent when a folder is confirmed; cancelling leaves the field as it was. The new text then
    // reaches the form through textChanged.
    connect(chooser, &QFileDialog::fileSelected, this,
            [this](const QString& AFolder) { FFolder->setText(AFolder); });
    chooser->open();
}

// A run that ends after the dialog was closed gets no box from here. FResultBox is handed over so
// that OpenResultBox can work with the dialog's own box.
void TFormOutput::ShowResultBox(const forms::TResultBox& ABox) {
    if (FShowing)
        OpenResultBox(FResultBox, this, "msgOutputResult", Tr(forms::kOutputTitle), ABox);
}

} // namespace morvane::ui::output
