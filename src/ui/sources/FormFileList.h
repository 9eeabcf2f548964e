#pragma once
// The file list window, the files page of the main window: the entries of
// the source list with their figures, the tool bar to add files and folders,
// to override the detected encoding and to run list commands, and a context
// menu. It fills itself only when the scheduler dispatches its jobs.

#ifndef Q_MOC_RUN
#include "app/data/DataModule.h"
#include "app/forms/FileListForm.h"
#endif

#include <QWidget>

#include <functional>
#include <map>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
class QTreeView;

namespace morvane::ui::sources {

class TFileListModel;

class TFormFileList final : public QWidget,
                            public app::jobs::IReadStateInfo,
                            public app::jobs::IReceiveMessages {
    Q_OBJECT
public:
    /// Registers with the scheduler and the hub while it exists; AData must
    /// outlive it.
    explicit TFormFileList(app::data::TDataModule& AData, QWidget* AParent = nullptr);
    ~TFormFileList() override;

    /// "Filter...": opens the file filter window.
    void SetFilterHandler(std::function<void()> AHandler) { FFilterHandler = std::move(AHandler); }
    /// "In Dateien suchen...": opens the file search.
    void SetFileSearchHandler(std::function<void()> AHandler) {
        FFileSearchHandler = std::move(AHandler);
    }

    /// ClearFileLv, FillFileLv and UpdateDescrControls.
    void OnStateChanged() override;
    void OnMessage(const app::jobs::TMsgInfo& AMsg) override;

    /// The selected rows, ascending.
    std::vector<std::size_t> SelectedRows() const;
    QTreeView* View() const { return FView; }
    TFileListModel* Model() const { return FModel; }

private:
    void CreateCommands();
    void CreateToolBar();
    void CreateView();
    void ApplyTexts();
    void ApplyColumnWidths();
    void ShowSortIndicator();
    /// The idle update: the selection's entry becomes the one shown, the
    /// encoding and filter captions and the commands' states are refreshed.
    void IdleUpdate();
    /// Runs the idle update once the current event is handled.
    void PlanIdleUpdate();
    void RefreshEncodingCaption();
    void RefreshFilterCaption();
    void RefreshCommandStates();
    void FillEncodingMenu();
    void SelectRow(std::size_t ARow);
    void SelectRanges(const std::vector<app::forms::TRowRange>& ARanges);
    void RunCommand(app::forms::TFileListCommand ACommand);
    void ChooseFiles();
    void RemoveSelected();
    void Activate(app::forms::TActivation AActivation);
    void ShowSelectedInFileManager();
    void OpenSelected(bool AWithTextEditor);
    void ChooseReadCodePage(std::uint32_t ACodePage);
    void HeaderClicked(int ASection);
    void CheckClicked(int ARow);
    app::forms::TFileListCounts Counts() const;
    std::vector<app::sources::TSourceInfo*> SelectedEntries() const;

    app::data::TDataModule& FData;
    app::forms::TFileListState FState;
    std::function<void()> FFilterHandler;
    std::function<void()> FFileSearchHandler;
    bool FIdlePlanned = false;
    /// The selection changed since the last idle update.
    bool FSelectionChanged = false;

    std::map<app::forms::TFileListCommand, QAction*> FCommands;
    QToolBar* FToolBar = nullptr;
    QToolButton* FAddButton = nullptr;
    QMenu* FAddMenu = nullptr;
    QLabel* FEncodingLabel = nullptr;
    QToolButton* FEncodingButton = nullptr;
    QMenu* FEncodingMenu = nullptr;
    QToolButton* FListButton = nullptr;
    QMenu* FListMenu = nullptr;
    QMenu* FSelectedMenu = nullptr;
    QMenu* FByStateMenu = nullptr;
    QToolButton* FFilterButton = nullptr;
    QToolButton* FFileSearchButton = nullptr;
    QMenu* FContextMenu = nullptr;
    QTreeView* FView = nullptr;
    TFileListModel* FModel = nullptr;
};

} // namespace morvane::ui::sources
