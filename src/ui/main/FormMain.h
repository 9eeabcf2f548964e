#pragma once
// The main window: the header with the commands, the preview area, the
// pages "Dateien" and "Aktionen", and the status bar.

// moc does not read C++20 headers; it needs none of these.
#ifndef Q_MOC_RUN
#include "app/data/DataModule.h"
#include "app/forms/Commands.h"
#include "app/forms/MainForm.h"
#endif

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <map>

class QAction;
class QCheckBox;
class QLabel;
class QMessageBox;
class QPushButton;
class QSplitter;
class QTabWidget;
class QWidget;

namespace morvane::ui::main {

/// The places of the main window that other windows fill.
enum class TMainPanel { Preview, FileList, ActionList, ActionSettings };

/// A view of the data module: it shows what app/forms computes and hands
/// the user's input back there. Registers with the scheduler and the hub
/// while it exists.
class TFormMain final : public QMainWindow,
                        public app::jobs::IReadStateInfo,
                        public app::jobs::IReceiveMessages {
    Q_OBJECT
public:
    TFormMain(app::data::TDataModule& AData, app::forms::TWindowStart AStart);
    ~TFormMain() override;

    /// Called when a command whose window the composition provides is chosen.
    void SetCommandHandler(app::forms::TMainCommand ACommand, std::function<void()> AHandler);

    /// Puts AWidget in the place of APanel, instead of the note that shows
    /// there until then; the main window takes it as its child.
    void SetPanel(TMainPanel APanel, QWidget* AWidget);

    /// The current profile's name in the title and the status bar anew.
    void ShowProfileName();
    /// Adds AWidget (check boxes of another window) at the end of the header.
    void AddHeaderWidget(QWidget* AWidget);

    /// Places the window as the window settings say.
    void ApplyWindowSettings();

    void OnStateChanged() override;
    void OnMessage(const app::jobs::TMsgInfo& AMsg) override;

    /// The bottom area's pages.
    static constexpr int FilesPage = 0;
    static constexpr int ActionsPage = 1;

protected:
    void showEvent(QShowEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;
    void dragEnterEvent(QDragEnterEvent* AEvent) override;
    void dropEvent(QDropEvent* AEvent) override;

private:
    void CreateCommands();
    void CreateMenus();
    QWidget* CreatePreviewArea();
    QWidget* CreateBottomArea();
    void CreateStatusBar();
    /// Every caption anew, in the current language.
    void ApplyTexts();
    void ShowCounters();
    void ShowStatus();
    void ShowBatchMode();
    /// The one-shot timer after the first show: the pending profile and paths.
    void OpenPendingStart();
    void SaveWindowSettings();
    /// The question about unsaved actions, asked without a nested event loop.
    void AskToSaveBeforeClosing();
    void RunCommand(app::forms::TMainCommand ACommand);
    /// The program's help in the desktop's viewer; a message when it cannot.
    void ShowHelp();
    app::actions::TProfileEnvironment ProfileEnvironment();

    app::data::TDataModule& FData;
    app::forms::TWindowStart FStart;
    app::forms::TFileCounters FCounters;
    bool FShownOnce = false;
    bool FClosing = false;
    /// The unsaved-changes question was answered; the next close goes through.
    bool FCloseAnswered = false;
    QPointer<QMessageBox> FCloseQuestion;

    std::map<app::forms::TMainCommand, QAction*> FCommands;
    std::map<app::forms::TMainCommand, std::function<void()>> FHandlers;
    QMenu* FMenuFile = nullptr;
    QMenu* FMenuExtras = nullptr;
    QMenu* FMenuHelp = nullptr;
    QToolBar* FHeader = nullptr;
    QSplitter* FSplitter = nullptr;
    QLabel* FPreviewCaption = nullptr;
    QLabel* FPreviewPlaceholder = nullptr;
    QTabWidget* FPages = nullptr;
    QCheckBox* FBatchMode = nullptr;
    QLabel* FFilesPlaceholder = nullptr;
    QLabel* FActionsPlaceholder = nullptr;
    QLabel* FSettingsPlaceholder = nullptr;
    QSplitter* FActionsSplitter = nullptr;
    std::map<TMainPanel, QWidget*> FPanels;
    QLabel* FStatusText = nullptr;
    QPushButton* FCancelPreview = nullptr;
    QPushButton* FCancelAdding = nullptr;
    QWidget* FCounterPanel = nullptr;
    QLabel* FFileCounter = nullptr;
    QLabel* FFilterCounter = nullptr;
};

} // namespace morvane::ui::main
