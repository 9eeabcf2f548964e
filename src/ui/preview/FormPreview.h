#pragma once
// The preview window: the source text and the result side by side with the
// changed lines marked, a find bar and a command strip above each, and the
// profile's description below. Its behaviour is TPreviewPresenter's; the
// window binds it to the editors and controls.

#ifndef Q_MOC_RUN
#include "app/data/DataModule.h"
#include "app/preview/PreviewPresenter.h"
#endif

#include <QWidget>

#include <memory>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace morvane::ui::shell {
class TEditorAdapter;
}

namespace morvane::ui::preview {

class TFrameFindText;
class TPreviewEditorView;

class TFormPreview final : public QWidget, public app::jobs::IReceiveMessages {
    Q_OBJECT
public:
    /// AData (with its preview controller) must outlive the window.
    TFormPreview(app::data::TDataModule& AData, QWidget* AParent = nullptr);
    ~TFormPreview() override;

    /// The header's check boxes (full preview, debug mode), for the main
    /// window to place; they belong to this window.
    QWidget* HeaderControls() const { return FHeaderControls; }

    /// The save command: refused in debug mode, the free-text save in
    /// free-text mode, else the output window (message 2042).
    void Save();

    shell::TEditorAdapter& OriginalEditor() { return *FOriginal; }
    shell::TEditorAdapter& PreviewEditor() { return *FPreview; }
    TFrameFindText& FindOriginal() { return *FFindOriginal; }
    TFrameFindText& FindPreview() { return *FFindPreview; }
    const app::preview::TPreviewPresenter& Presenter() const { return *FPresenter; }

    /// 2062 and 2048 (the commands' enabling), 2066 (full preview
    /// cancelled: the check box clears), 2029 in debug mode (the break
    /// point moved: the preview is planned anew).
    void OnMessage(const app::jobs::TMsgInfo& AMsg) override;

protected:
    /// The first show puts the keyboard focus into the source view.
    void showEvent(QShowEvent* AEvent) override;

private:
    QWidget* CreateSourcePane();
    QWidget* CreateResultPane();
    QWidget* CreateDescriptionPanel();
    QWidget* CreateHeader();
    /// A command of an editor's strip: its action and the button showing it.
    QAction* AddCommand(QWidget* AStrip, const char* AName, bool ACheckable = false);
    QWidget* CreateStrip(QWidget* AParent, const char* AName);
    static void AddSeparator(QWidget* AStrip);
    void CreateContextMenus();
    void ApplyTexts();
    /// The clipboard commands as the selection and the mode allow them now.
    void UpdateCommands();
    /// Either view's find toggle shows or hides both bars.
    void ToggleFindBars(bool AShown, app::preview::TEditCtrlType AClicked);
    void EditDescription();
    void ShowFreeTextLimit();
    void SaveFreeText();
    void SetDebugMode(bool AOn);

    app::data::TDataModule& FData;
    bool FShownOnce = false;
    std::unique_ptr<shell::TEditorAdapter> FOriginal;
    std::unique_ptr<shell::TEditorAdapter> FPreview;
    std::unique_ptr<TPreviewEditorView> FOriginalView;
    std::unique_ptr<TPreviewEditorView> FPreviewView;
    TFrameFindText* FFindOriginal = nullptr;
    TFrameFindText* FFindPreview = nullptr;
    std::unique_ptr<app::preview::TPreviewPresenter> FPresenter;

    QLabel* FLblOriginal = nullptr;
    QLabel* FLblFileName = nullptr;
    QLabel* FLblPreview = nullptr;
    QWidget* FStripOriginal = nullptr;
    QWidget* FStripPreview = nullptr;
    QAction* FOriginalCopy = nullptr;
    QAction* FOriginalCut = nullptr;
    QAction* FOriginalSelectAll = nullptr;
    QAction* FOriginalPaste = nullptr;
    QAction* FOriginalFind = nullptr;
    QAction* FZoomIn = nullptr;
    QAction* FZoomOut = nullptr;
    QToolButton* FViewButton = nullptr;
    QAction* FSyncScrolling = nullptr;
    QAction* FJumpToFirstChange = nullptr;
    QAction* FShowLineEnds = nullptr;
    QAction* FShowWhiteSpace = nullptr;
    QAction* FPreviewSelectAll = nullptr;
    QAction* FPreviewCopy = nullptr;
    QAction* FPreviewFind = nullptr;
    QMenu* FMenuOriginal = nullptr;
    QMenu* FMenuPreview = nullptr;
    QAction* FMenuOriginalCut = nullptr;
    QAction* FMenuOriginalCopy = nullptr;
    QAction* FMenuOriginalPaste = nullptr;
    QAction* FMenuOriginalSelectAll = nullptr;
    QAction* FMenuPreviewCopy = nullptr;
    QAction* FMenuPreviewSelectAll = nullptr;

    QFrame* FPnlInfoText = nullptr;
    QLabel* FLblInfoCaption = nullptr;
    QLabel* FLblInfoText = nullptr;
    QPushButton* FBtnEditInfoText = nullptr;

    QWidget* FHeaderControls = nullptr;
    QCheckBox* FChkFullPreview = nullptr;
    QCheckBox* FChkDebugMode = nullptr;
};

} // namespace morvane::ui::preview
