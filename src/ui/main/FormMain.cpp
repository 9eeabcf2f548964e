#include "ui/main/FormMain.h"

#include "app/actions/ProfileStore.h"
#include "app/forms/AddSourcesForm.h"
#include "app/settings/ProgramInfo.h"
#include "platform/Environment.h"
#include "ui/shell/Captions.h"
#include "ui/shell/MessageButtons.h"
#include "ui/shell/ProgramIcon.h"
#include "ui/shell/Texts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace morvane::ui::main {

namespace forms = app::forms;
using forms::TMainCommand;
using rtl::strings::String;
using rtl::strings::StringView;
using shell::FromQString;
using shell::ToQString;
using shell::Tr;

namespace {

/// The sizes a first start opens with (before the window settings know any).
constexpr int kInitialWidth = 1100;
constexpr int kInitialHeight = 720;
constexpr int kInitialBottomHeight = 300;
/// The action list's share of the actions page; the settings beside it
/// need the larger part for their editors.
constexpr int kInitialActionListWidth = 420;

QLabel* PlaceholderLabel(QWidget* AParent) {
    auto* label = new QLabel(AParent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setEnabled(false);
    return label;
}

} // namespace

TFormMain::TFormMain(app::data::TDataModule& AData, forms::TWindowStart AStart)
    : FData(AData), FStart(std::move(AStart)) {
    setObjectName("FormMain");
    setAcceptDrops(true);
    setWindowIcon(shell::ProgramIcon());
    CreateCommands();
    CreateMenus();

    FSplitter = new QSplitter(Qt::Vertical, this);
    FSplitter->setObjectName("splitMain");
    FSplitter->setChildrenCollapsible(false);
    FSplitter->addWidget(CreatePreviewArea());
    FSplitter->addWidget(CreateBottomArea());
    FSplitter->setStretchFactor(0, 1);
    FSplitter->setStretchFactor(1, 0);
    setCentralWidget(FSplitter);
    CreateStatusBar();

    resize(kInitialWidth, kInitialHeight);
    FSplitter->setSizes({kInitialHeight - kInitialBottomHeight, kInitialBottomHeight});
    FActionsSplitter->setSizes({kInitialActionListWidth, kInitialWidth - kInitialActionListWidth});

    ApplyTexts();
    ShowBatchMode();
    ShowCounters();
    ShowStatus();

    FData.Handler.AddReceiver(*this);
    FData.Messenger.AddReceiver(*this);
}

TFormMain::~TFormMain() {
    FData.Messenger.RemoveReceiver(*this);
    FData.Handler.RemoveReceiver(*this);
}

void TFormMain::SetCommandHandler(TMainCommand ACommand, std::function<void()> AHandler) {
    FHandlers[ACommand] = std::move(AHandler);
}

void TFormMain::CreateCommands() {
    for (const forms::TMainCommandInfo& info : forms::MainCommands()) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(info.ObjectName.data(),
                                                  static_cast<qsizetype>(info.ObjectName.size())));
        if (!info.Shortcut.empty())
            action->setShortcut(QKeySequence(QString::fromLatin1(
                info.Shortcut.data(), static_cast<qsizetype>(info.Shortcut.size()))));
        action->setEnabled(forms::IsMainCommandEnabled(info.Id));
        const TMainCommand id = info.Id;
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
        FCommands[info.Id] = action;
    }
    FCommands[TMainCommand::mcQuit]->setMenuRole(QAction::QuitRole);
    FCommands[TMainCommand::mcAbout]->setMenuRole(QAction::AboutRole);
    FCommands[TMainCommand::mcOptions]->setMenuRole(QAction::PreferencesRole);
}

void TFormMain::CreateMenus() {
    FMenuFile = menuBar()->addMenu(QString());
    FMenuFile->setObjectName("menuFile");
    for (const TMainCommand id :
         {TMainCommand::mcNewProfile, TMainCommand::mcLoadProfile, TMainCommand::mcSaveProfile,
          TMainCommand::mcSaveProfileAs, TMainCommand::mcAddFiles, TMainCommand::mcFileSearch,
          TMainCommand::mcSave, TMainCommand::mcRestore})
        FMenuFile->addAction(FCommands[id]);
    FMenuFile->addSeparator();
    FMenuFile->addAction(FCommands[TMainCommand::mcQuit]);
    FMenuExtras = menuBar()->addMenu(QString());
    FMenuExtras->setObjectName("menuExtras");
    FMenuExtras->addAction(FCommands[TMainCommand::mcOptions]);
    FMenuHelp = menuBar()->addMenu(QString());
    FMenuHelp->setObjectName("menuHelp");
    FMenuHelp->addAction(FCommands[TMainCommand::mcHelp]);
    FMenuHelp->addAction(FCommands[TMainCommand::mcAbout]);

    // The header: the commands of the work with the files, as buttons.
    // "Save as" (in the file menu, with its shortcut) and the commands
    // without a window yet stay out of it, so that in either language the
    // preview's switches beside them fit the window's first size.
    FHeader = addToolBar(QString());
    FHeader->setObjectName("toolHeader");
    FHeader->setMovable(false);
    FHeader->setFloatable(false);
    FHeader->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto addGroup = [this](std::initializer_list<TMainCommand> AIds) {
        if (!FHeader->actions().isEmpty())
            FHeader->addSeparator();
        for (const TMainCommand id : AIds)
            if (forms::MainCommandInfo(id).Available)
                FHeader->addAction(FCommands[id]);
    };
    addGroup(
        {TMainCommand::mcNewProfile, TMainCommand::mcLoadProfile, TMainCommand::mcSaveProfile});
    addGroup({TMainCommand::mcAddFiles, TMainCommand::mcFileSearch});
    addGroup({TMainCommand::mcSave, TMainCommand::mcRestore});
    addGroup({TMainCommand::mcOptions});
}

QWidget* TFormMain::CreatePreviewArea() {
    auto* area = new QFrame(this);
    area->setObjectName("pnlPreview");
    area->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(area);
    FPreviewCaption = new QLabel(area);
    FPreviewCaption->setObjectName("lblPreviewArea");
    QFont bold = FPreviewCaption->font();
    bold.setBold(true);
    FPreviewCaption->setFont(bold);
    layout->addWidget(FPreviewCaption);
    FPreviewPlaceholder = PlaceholderLabel(area);
    FPreviewPlaceholder->setObjectName("lblPreviewPlaceholder");
    layout->addWidget(FPreviewPlaceholder, 1);
    return area;
}

QWidget* TFormMain::CreateBottomArea() {
    FPages = new QTabWidget(this);
    FPages->setObjectName("pagesBottom");
    FPages->setDocumentMode(true);

    auto* files = new QWidget(FPages);
    files->setObjectName("pageFiles");
    auto* filesLayout = new QVBoxLayout(files);
    FFilesPlaceholder = PlaceholderLabel(files);
    FFilesPlaceholder->setObjectName("lblFilesPlaceholder");
    filesLayout->addWidget(FFilesPlaceholder, 1);
    FPages->addTab(files, QString());

    // The actions page: the action list beside the action's settings.
    auto* actions = new QWidget(FPages);
    actions->setObjectName("pageActions");
    auto* actionsLayout = new QVBoxLayout(actions);
    actionsLayout->setContentsMargins(0, 0, 0, 0);
    FActionsSplitter = new QSplitter(Qt::Horizontal, actions);
    FActionsSplitter->setObjectName("splitActions");
    FActionsSplitter->setChildrenCollapsible(false);
    FActionsPlaceholder = PlaceholderLabel(FActionsSplitter);
    FActionsPlaceholder->setObjectName("lblActionsPlaceholder");
    FSettingsPlaceholder = PlaceholderLabel(FActionsSplitter);
    FSettingsPlaceholder->setObjectName("lblSettingsPlaceholder");
    FActionsSplitter->addWidget(FActionsPlaceholder);
    FActionsSplitter->addWidget(FSettingsPlaceholder);
    FActionsSplitter->setStretchFactor(0, 2);
    FActionsSplitter->setStretchFactor(1, 3);
    actionsLayout->addWidget(FActionsSplitter, 1);
    FPages->addTab(actions, QString());

    // The files tab carries the batch switch.
    FBatchMode = new QCheckBox(FPages);
    FBatchMode->setObjectName("chkBatchMode");
    FPages->tabBar()->setTabButton(FilesPage, QTabBar::LeftSide, FBatchMode);
    connect(FBatchMode, &QCheckBox::toggled, this, [this](bool AChecked) {
        forms::SwitchBatchMode(AChecked, FData.Processing, FData.Messenger);
    });
    return FPages;
}

void TFormMain::SetPanel(TMainPanel APanel, QWidget* AWidget) {
    QLabel* placeholder = nullptr;
    switch (APanel) {
    case TMainPanel::Preview:
        placeholder = FPreviewPlaceholder;
        FPreviewCaption->hide();
        break;
    case TMainPanel::FileList:
        placeholder = FFilesPlaceholder;
        break;
    case TMainPanel::ActionList:
        placeholder = FActionsPlaceholder;
        break;
    case TMainPanel::ActionSettings:
        placeholder = FSettingsPlaceholder;
        break;
    }
    QWidget* current = FPanels.count(APanel) ? FPanels[APanel] : placeholder;
    if (auto* splitter = qobject_cast<QSplitter*>(current->parentWidget())) {
        splitter->replaceWidget(splitter->indexOf(current), AWidget);
        // The splitter lets go of the replaced widget; the window keeps it.
        current->setParent(this);
    } else {
        delete current->parentWidget()->layout()->replaceWidget(current, AWidget); // its old item
    }
    current->hide();
    if (current != placeholder)
        current->deleteLater();
    AWidget->show();
    FPanels[APanel] = AWidget;
}

void TFormMain::AddHeaderWidget(QWidget* AWidget) {
    FHeader->addSeparator();
    FHeader->addWidget(AWidget);
    AWidget->show();
}

void TFormMain::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("statusBar");
    FStatusText = new QLabel(bar);
    FStatusText->setObjectName("lblStatus");
    FStatusText->setContentsMargins(6, 0, 6, 0);
    bar->addWidget(FStatusText, 1);

    FCancelPreview = new QPushButton(bar);
    FCancelPreview->setObjectName("btnCancelPreview");
    connect(FCancelPreview, &QPushButton::clicked, this, [this] {
        if (FData.Preview) {
            FData.Preview->SetPreviewState(app::preview::TPreviewStateType::pstInactive);
            FData.Messenger.InformReceivers(app::jobs::msgPreviewCancelled);
        }
    });
    bar->addWidget(FCancelPreview);
    FCancelAdding = new QPushButton(bar);
    FCancelAdding->setObjectName("btnCancelAdding");
    connect(FCancelAdding, &QPushButton::clicked, this,
            [this] { FData.States.FCancelAddItems.MarkAsPlanned(); });
    bar->addWidget(FCancelAdding);

    FCounterPanel = new QWidget(bar);
    FCounterPanel->setObjectName("pnlCounters");
    auto* counters = new QHBoxLayout(FCounterPanel);
    counters->setContentsMargins(6, 0, 6, 0);
    FFileCounter = new QLabel(FCounterPanel);
    FFileCounter->setObjectName("lblFileCounter");
    FFilterCounter = new QLabel(FCounterPanel);
    FFilterCounter->setObjectName("lblFilterCounter");
    counters->addWidget(FFileCounter);
    counters->addSpacing(12);
    counters->addWidget(FFilterCounter);
    bar->addPermanentWidget(FCounterPanel);
}

void TFormMain::ApplyTexts() {
    setWindowTitle(Tr(forms::kProgramTitle) + QStringLiteral(" – ") +
                   Tr(FData.ActionList.FProfileName));
    const std::vector<String> menus = forms::WithAccessKeys(std::vector<String>{
        app::settings::Tr(forms::kMenuFile), app::settings::Tr(forms::kMenuExtras),
        app::settings::Tr(forms::kMenuHelp)});
    FMenuFile->setTitle(ToQString(menus[0]));
    FMenuExtras->setTitle(ToQString(menus[1]));
    FMenuHelp->setTitle(ToQString(menus[2]));
    FHeader->setWindowTitle(Tr(forms::kHeader));
    shell::NameOverflowButton(FHeader);

    std::vector<String> captions;
    for (const forms::TMainCommandInfo& info : forms::MainCommands())
        captions.push_back(app::settings::Tr(info.Caption));
    const std::vector<String> keyed = forms::WithAccessKeys(captions);
    std::size_t index = 0;
    for (const forms::TMainCommandInfo& info : forms::MainCommands()) {
        QAction* action = FCommands[info.Id];
        action->setText(ToQString(keyed[index++]));
        QString tip = Tr(info.Caption);
        if (!action->shortcut().isEmpty())
            tip += QStringLiteral(" (") + action->shortcut().toString(QKeySequence::NativeText) +
                   QStringLiteral(")");
        if (!info.Available)
            tip += QStringLiteral(" – ") + Tr(forms::kPageNotYetAvailable);
        action->setToolTip(tip);
    }

    FPreviewCaption->setText(Tr(forms::kPreviewPage));
    FPreviewPlaceholder->setText(Tr(forms::kPageNotYetAvailable));
    FFilesPlaceholder->setText(Tr(forms::kDropFilesHint) + QStringLiteral("\n\n") +
                               Tr(forms::kPageNotYetAvailable));
    FActionsPlaceholder->setText(Tr(forms::kPageNotYetAvailable));
    FSettingsPlaceholder->setText(Tr(forms::kPageNotYetAvailable));
    const std::vector<String> pages = forms::WithAccessKeys(std::vector<String>{
        app::settings::Tr(forms::kFilesPage), app::settings::Tr(forms::kActionsPage)});
    FPages->setTabText(FilesPage, ToQString(pages[0]));
    FPages->setTabText(ActionsPage, ToQString(pages[1]));
    FBatchMode->setToolTip(Tr(forms::kBatchMode));
    FBatchMode->setAccessibleName(Tr(forms::kBatchMode));
    FCancelPreview->setText(Tr(forms::kCancelPreview));
    FCancelAdding->setText(Tr(forms::kCancelOperation));
    ShowCounters();
    ShowStatus();
}

void TFormMain::ShowProfileName() {
    setWindowTitle(Tr(forms::kProgramTitle) + QStringLiteral(" – ") +
                   Tr(FData.ActionList.FProfileName));
    ShowStatus();
}

void TFormMain::ShowCounters() {
    const auto& translation = FData.Translation;
    FFileCounter->setText(ToQString(forms::FileCounterText(FCounters, translation)));
    FFilterCounter->setText(ToQString(forms::FilterCounterText(FCounters, translation)));
    FCounterPanel->setVisible(forms::CounterPanelVisible(FData.Processing.Mode()));
}

void TFormMain::ShowStatus() {
    const forms::TStatusBarState status =
        forms::StatusBarOf(FData.States, FData.ActionList.FProfileName,
                           FData.Preview ? &*FData.Preview : nullptr, FData.DebugMode);
    FStatusText->setText(ToQString(forms::StatusBarText(status, FData.Translation)));
    FCancelPreview->setVisible(status.CanCancelPreview);
    FCancelAdding->setVisible(status.CanCancelAdding);
}

void TFormMain::ShowBatchMode() {
    const QSignalBlocker blocker(FBatchMode);
    FBatchMode->setChecked(FData.Processing.UserDefinedMode() ==
                           app::actions::TProcessingMode::procBatch);
}

void TFormMain::OnStateChanged() {
    const auto previewState = FData.Preview ? FData.Preview->PreviewState()
                                            : app::preview::TPreviewStateType::pstInactive;
    FCounters =
        forms::CountersAfterDispatch(FCounters, FData.States, previewState, FData.Sources());
    ShowCounters();
    ShowStatus();
}

void TFormMain::OnMessage(const app::jobs::TMsgInfo& AMsg) {
    using namespace app::jobs;
    switch (AMsg.Msg) {
    case msgLanguageApplied:
        ApplyTexts();
        break;
    case msgSettingsLoaded:
        ShowBatchMode();
        break;
    case msgActionListChanged: // also sent when the processing mode was switched
    case msgProcessingStateChanged:
        ShowBatchMode();
        ShowCounters();
        break;
    case msgProfileLoaded:
        ShowProfileName();
        break;
    case msgAddingFilesBegins:
        FCancelPreview->hide();
        break;
    case msgPreviewProgress:
    case msgDebugModeToggled:
        ShowStatus();
        break;
    default:
        break;
    }
}

void TFormMain::RunCommand(TMainCommand ACommand) {
    if (ACommand == TMainCommand::mcQuit) {
        close();
        return;
    }
    if (ACommand == TMainCommand::mcHelp) {
        ShowHelp();
        return;
    }
    const auto handler = FHandlers.find(ACommand);
    if (handler != FHandlers.end() && handler->second)
        handler->second();
}

void TFormMain::ShowHelp() {
    const auto error = forms::OpenHelp(
        forms::HelpFilePath(platform::ProgramFolder(), FData.Translation.GetLanguage()),
        FData.Translation);
    if (!error)
        return;
    auto* box = new QMessageBox(QMessageBox::Warning, Tr(forms::kProgramTitle), ToQString(*error),
                                QMessageBox::Ok, this);
    box->setObjectName("msgHelpNotShown");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void TFormMain::ApplyWindowSettings() {
    const app::settings::TMainWindowPlacement placement = FData.Settings.MainWindowPlacement();
    using enum app::settings::TPlacementKind;
    switch (placement.Kind) {
    case plcCentre:
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        break;
    case plcMaximize:
        setWindowState(windowState() | Qt::WindowMaximized);
        break;
    case plcBounds:
        setGeometry(placement.Left, placement.Top, placement.Width, placement.Height);
        break;
    }
    const auto& bottom = FData.Settings.ActionPanel;
    if (bottom.Known && bottom.Height > 0) {
        const int total = FSplitter->sizes().value(0) + FSplitter->sizes().value(1);
        FSplitter->setSizes({std::max(1, total - bottom.Height), bottom.Height});
    }
    FData.Messenger.InformReceivers(app::jobs::msgSettingsLoaded);
}

void TFormMain::SaveWindowSettings() {
    auto& bounds = FData.Settings.MainWindow;
    const QRect normal = isMaximized() ? normalGeometry() : geometry();
    bounds.Left = normal.x();
    bounds.Top = normal.y();
    bounds.Width = normal.width();
    bounds.Height = normal.height();
    bounds.WindowState = isMaximized() ? app::settings::TWindowState::wsMaximized
                                       : app::settings::TWindowState::wsNormal;
    bounds.Known = true;
    FData.Settings.ActionPanel.Height = FSplitter->sizes().value(1);
    FData.Settings.ActionPanel.Known = true;
    FData.Settings.Save(); // settings that cannot be saved are lost without a message
}

void TFormMain::showEvent(QShowEvent* AEvent) {
    QMainWindow::showEvent(AEvent);
    if (FShownOnce)
        return;
    FShownOnce = true;
    FPages->setCurrentIndex(FData.Options.StartWithFilesTab ? FilesPage : ActionsPage);
    QTimer::singleShot(0, this, [this] { OpenPendingStart(); });
}

app::actions::TProfileEnvironment TFormMain::ProfileEnvironment() {
    app::actions::TProfileEnvironment environment;
    environment.Folders = app::actions::ProfileFoldersOf(FData.Options);
    environment.Filter = &FData.Filter;
    environment.Messenger = &FData.Messenger;
    environment.Planner = &FData.SourceList().Planner();
    return environment;
}

void TFormMain::OpenPendingStart() {
    // A profile that cannot be read leaves "Neues Profil", which the status shows.
    forms::OpenPendingStart(FStart, FData.ActionList, ProfileEnvironment(),
                            FData.SourceList().Planner());
    ShowStatus();
}

void TFormMain::closeEvent(QCloseEvent* AEvent) {
    if (FClosing) {
        AEvent->accept();
        return;
    }
    if (!FCloseAnswered &&
        forms::AsksToSaveOnClose(FData.ActionList, FData.Options.ConfirmClearActionList, false)) {
        // The window stays until the question is answered; the answer closes it again.
        AEvent->ignore();
        AskToSaveBeforeClosing();
        return;
    }
    FClosing = true;
    forms::StopSchedulerAndWait(FData.Handler, FData.States, FData.Loop);
    SaveWindowSettings();
    FData.Messenger.InformReceivers(app::jobs::msgMainWindowClosing);
    AEvent->accept();
}

void TFormMain::AskToSaveBeforeClosing() {
    if (FCloseQuestion)
        return; // already asked: a second close waits for the same answer
    auto* question = new QMessageBox(QMessageBox::Question, Tr(forms::kProgramTitle),
                                     Tr(forms::kUnsavedChangesQuestion),
                                     QMessageBox::Yes | QMessageBox::No, this);
    question->setObjectName("msgUnsavedChanges");
    shell::CaptionStandardButtons(*question);
    question->setAttribute(Qt::WA_DeleteOnClose);
    FCloseQuestion = question;
    connect(question, &QMessageBox::finished, this, [this, question] {
        if (question->standardButton(question->clickedButton()) == QMessageBox::Yes)
            forms::SaveCurrentProfile(FData.ActionList, ProfileEnvironment());
        FCloseAnswered = true;
        // Closed once the question has gone, outside its own signal.
        QTimer::singleShot(0, this, [this] { close(); });
    });
    question->open();
}

void TFormMain::dragEnterEvent(QDragEnterEvent* AEvent) {
    if (AEvent->mimeData()->hasUrls())
        AEvent->acceptProposedAction();
}

void TFormMain::dropEvent(QDropEvent* AEvent) {
    std::vector<String> dropped;
    for (const QUrl& url : AEvent->mimeData()->urls())
        if (url.isLocalFile())
            dropped.push_back(FromQString(url.toLocalFile()));
    forms::BookChosenItems(dropped, FData.Settings, FData.SourceList().Planner());
    AEvent->acceptProposedAction();
}

} // namespace morvane::ui::main
