/*
 * Shows a source text and its preview side by side, with command strips, find bars, context menus,
 * a description panel and the save dialog for free text. Edits and scrolling go from the editors
 * to FPresenter, which reaches them through TPreviewEditorView and the labels through the
 * callbacks of TPreviewLabels. Switches are written to FData or announced through FData.Messenger,
 * and messages from elsewhere arrive in OnMessage. The widgets must exist before FPresenter is
 * made, and the destructor cuts the callbacks before FPresenter goes.
 */
#include "ui/preview/FormPreview.h"

#include "app/forms/MainForm.h"
#include "app/output/FreeTextSave.h"
#include "app/preview/PreviewWindow.h"
#include "ui/preview/FrameFindText.h"
#include "ui/shell/EditorAdapter.h"
#include "ui/shell/Texts.h"

#include "rtl/strings/EncodingGroups.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace morvane::ui::preview {

namespace appview = app::preview;
using appview::TEditCtrlType;
using rtl::strings::String;
using rtl::strings::StringView;
using shell::FromQString;
using shell::ToQString;
using shell::Tr;

namespace {

// Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7; higher bits are ignored.
// 0x1A2B3C becomes red 26, green 43, blue 60.
QColor ColourOf(std::uint32_t ARgb) {
    return QColor(static_cast<int>((ARgb >> 16) & 0xFF), static_cast<int>((ARgb >> 8) & 0xFF),
                  static_cast<int>(ARgb & 0xFF));
}

QLabel* BoldLabel(QWidget* AParent, const char* AName) {
    auto* label = new QLabel(AParent);
    label->setObjectName(AName);
    // The font is copied, changed and set again, because a label hands out its font read-only.
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

/// "Textdateien (*.txt)|*.txt" as the file dialog's "Textdateien (*.txt)".
QString QtFilterOf(StringView AFilter) {
    // Cuts at the first bar; a filter without one is taken whole.
    const auto bar = AFilter.find(u'|');
    return ToQString(bar == StringView::npos ? AFilter : AFilter.substr(0, bar));
}

} // namespace

/// One editor of the window as its behaviour sees it.
class TPreviewEditorView final : public appview::IPreviewEditor {
public:
    // Holds a reference, so the adapter must outlive the view. FPaper already has its default when
    // the body runs, so the editor starts with the writable background.
    explicit TPreviewEditorView(shell::TEditorAdapter& AEdit) : FEdit(AEdit) { ApplyColours(); }

    String Text() const override { return FEdit.Text(); }
    void SetText(StringView AText) override { FEdit.SetText(AText); }
    void Repaint() override { FEdit.Repaint(); }
    void SetReadOnly(bool AReadOnly) override { FEdit.SetReadOnly(AReadOnly); }
    // The colour is remembered as well as set, because ApplyColours has to restore it after a
    // change of font size.
    void SetBackground(std::uint32_t AColour) override {
        FPaper = AColour;
        FEdit.SetPaper(ColourOf(AColour));
    }
    std::int32_t LineCount() const override { return FEdit.LineCount(); }
    std::int32_t FirstVisibleLine() const override { return FEdit.FirstVisibleLine(); }
    void SetFirstVisibleLine(std::int32_t ALine) override { FEdit.SetFirstVisibleLine(ALine); }
    void ResetHorizontalRange() override { FEdit.ResetHorizontalRange(); }
    // AMarks replaces the earlier marks as a whole: the backgrounds are cleared first, so an empty
    // list leaves no line marked. A mark other than lmChanged gets the colour of surrounding
    // lines.
    void SetLineMarks(const std::vector<appview::TLineMarkAt>& AMarks) override {
        FEdit.ClearLineBackgrounds();
        const QColor changed = ColourOf(appview::colours::kChangedLine);
        const QColor surrounding = ColourOf(appview::colours::kSurroundingLine);
        for (const appview::TLineMarkAt& mark : AMarks)
            FEdit.SetLineBackground(
                mark.Line, mark.Mark == appview::TLineMark::lmChanged ? changed : surrounding);
    }
    void SetFontSize(int APoints) override {
        FEdit.SetFontSize(APoints);
        ApplyColours(); // a new size resets the styles
    }
    bool LineEndsShown() const override { return FEdit.LineEndsShown(); }
    void SetLineEndsShown(bool AShown) override { FEdit.SetLineEndsShown(AShown); }
    bool WhiteSpaceShown() const override { return FEdit.WhiteSpaceShown(); }
    void SetWhiteSpaceShown(bool AShown) override { FEdit.SetWhiteSpaceShown(AShown); }

private:
    // Sets the colours that a style reset loses: the paper last chosen and the line number margin.
    // The line backgrounds of SetLineMarks are not among them.
    void ApplyColours() {
        FEdit.SetPaper(ColourOf(FPaper));
        FEdit.SetLineNumberColours(ColourOf(appview::colours::kMarginBackground),
                                   ColourOf(appview::colours::kMarginDigits));
    }

    shell::TEditorAdapter& FEdit;
    // The current paper colour, kept here as the source for ApplyColours.
    std::uint32_t FPaper = appview::colours::kWritableBackground;
};

// The order of the steps matters. The panes create the actions that CreateContextMenus connects
// to, the views and labels must be ready for FPresenter, and the editors' callbacks use
// FPresenter, so they are set after it. Registering with the messenger comes last, so that
// OnMessage meets a finished form.
TFormPreview::TFormPreview(app::data::TDataModule& AData, QWidget* AParent)
    : QWidget(AParent), FData(AData), FOriginal(std::make_unique<shell::TEditorAdapter>(this)),
      FPreview(std::make_unique<shell::TEditorAdapter>(this)) {
    setObjectName("FormPreview");
    for (shell::TEditorAdapter* edit : {FOriginal.get(), FPreview.get()}) {
        edit->SetLineNumbersShown(true);
        edit->SetIndicatorStyle(shell::TRangeIndicator::riFindMatch,
                                ColourOf(appview::colours::kFindMatch),
                                appview::colours::kFindMatchAlpha);
        // Makes the editor widget send customContextMenuRequested instead of showing a menu of its
        // own; CreateContextMenus answers that signal.
        edit->Widget()->setContextMenuPolicy(Qt::CustomContextMenu);
    }
    FOriginal->Widget()->setObjectName("editOriginal");
    FPreview->Widget()->setObjectName("editPreview");
    FOriginal->ResetHorizontalRange();
    FPreview->ResetHorizontalRange();
    // FPresenter works on these views, and they in turn refer to the adapters, so the adapters
    // have to live longest and FPresenter has to go first.
    FOriginalView = std::make_unique<TPreviewEditorView>(*FOriginal);
    FPreviewView = std::make_unique<TPreviewEditorView>(*FPreview);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName("splitPreview");
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(CreateSourcePane());
    splitter->addWidget(CreateResultPane());
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({1, 1}); // halves, whatever the strips need
    layout->addWidget(splitter, 1);
    layout->addWidget(CreateDescriptionPanel());
    // The header is not added to the layout here; the form only keeps the pointer to it.
    FHeaderControls = CreateHeader();
    CreateContextMenus();

    // The callbacks capture this and touch labels the panes have created, so they are valid only
    // between the building of the panes and the end of the form.
    appview::TPreviewLabels labels;
    // No value hides the label, whereas an empty string leaves it visible but blank. The tool tip
    // repeats the name because the label may be too narrow for it.
    labels.FileLabel = [this](const std::optional<String>& AText) {
        FLblFileName->setVisible(AText.has_value());
        FLblFileName->setText(AText ? ToQString(*AText) : QString());
        FLblFileName->setToolTip(FLblFileName->text());
    };
    labels.Headers = [this](const String& AOriginal, const String& APreview) {
        FLblOriginal->setText(ToQString(AOriginal));
        FLblPreview->setText(ToQString(APreview));
    };
    labels.Description = [this](const String& AText) {
        FLblInfoText->setText(ToQString(AText));
        FLblInfoText->setToolTip(ToQString(AText));
    };
    labels.DescriptionVisible = [this](bool AVisible) { FPnlInfoText->setVisible(AVisible); };
    labels.FreeTextLimit = [this] { ShowFreeTextLimit(); };
    labels.Captions = [this] { ApplyTexts(); };
    FPresenter = std::make_unique<appview::TPreviewPresenter>(
        appview::TPreviewPresenter::TParts{FData.States, FData.Handler, FData.Messenger,
                                           *FData.Preview, FData.Processing, FData.Sources(),
                                           FData.Settings, FData.ActionList},
        *FOriginalView, *FPreviewView, std::move(labels));

    // The presenter hears of the edit first; the commands are worked out afterwards, since the
    // first character typed or the last one deleted changes what is possible.
    FOriginal->SetOnEdited([this] {
        FPresenter->OnSourceEdited();
        UpdateCommands();
    });
    // Both editors report to the same presenter method, and the type tells it which side has
    // moved.
    FOriginal->SetOnScrolled(
        [this](int ALine) { FPresenter->OnScrolled(TEditCtrlType::ectOriginal, ALine); });
    FPreview->SetOnScrolled(
        [this](int ALine) { FPresenter->OnScrolled(TEditCtrlType::ectPreview, ALine); });
    // Copy and Cut depend on whether something is selected, so each change of a selection
    // recalculates the commands.
    FOriginal->SetOnSelectionChanged([this] { UpdateCommands(); });
    FPreview->SetOnSelectionChanged([this] { UpdateCommands(); });

    FPresenter->SetUp();
    FFindOriginal->SetEdit(FOriginal.get(), TEditCtrlType::ectOriginal);
    FFindPreview->SetEdit(FPreview.get(), TEditCtrlType::ectPreview);
    FFindOriginal->hide();
    FFindPreview->hide();
    // The actions and menu entries were created with empty texts; this gives them their captions.
    ApplyTexts();
    UpdateCommands();
    FData.Messenger.AddReceiver(*this);
}

// Undoes the connections before the parts go. Messages are stopped first, then the editors'
// callbacks, which capture this and call FPresenter; after that FPresenter can be destroyed while
// the views it refers to still exist.
TFormPreview::~TFormPreview() {
    FData.Messenger.RemoveReceiver(*this);
    FOriginal->SetOnEdited({});
    FOriginal->SetOnScrolled({});
    FPreview->SetOnScrolled({});
    FOriginal->SetOnSelectionChanged({});
    FPreview->SetOnSelectionChanged({});
    FPresenter.reset();
}

// Makes an action and a tool button for it at the right end of the strip's buttons, so the order
// of the calls is the order on screen. AStrip must come from CreateStrip, as the cast and the
// insert position rely on its layout. The action belongs to the form, not to the strip.
QAction* TFormPreview::AddCommand(QWidget* AStrip, const char* AName, bool ACheckable) {
    auto* action = new QAction(this);
    action->setObjectName(AName);
    action->setCheckable(ACheckable);
    auto* button = new QToolButton(AStrip);
    // The first three characters of AName are replaced, so AName must have at least three:
    // "actZoomIn" gives the button "btnZoomIn".
    button->setObjectName(QLatin1String("btn") + QLatin1String(AName + 3));
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    auto* layout = static_cast<QHBoxLayout*>(AStrip->layout());
    // The last item is the stretch, and the button goes just before it. With two buttons the
    // layout counts 3 items, so the third button is inserted at index 2.
    layout->insertWidget(layout->count() - 1, button);
    addAction(action); // its shortcut works anywhere in the window
    return action;
}

// Makes an empty strip whose layout ends in a stretch. AddCommand, AddSeparator and the view
// button insert before the last item, so the stretch must stay last.
QWidget* TFormPreview::CreateStrip(QWidget* AParent, const char* AName) {
    auto* strip = new QWidget(AParent);
    strip->setObjectName(AName);
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addStretch(1); // the buttons keep to the left
    return strip;
}

void TFormPreview::AddSeparator(QWidget* AStrip) {
    auto* layout = static_cast<QHBoxLayout*>(AStrip->layout());
    // A gap of 8 pixels rather than a drawn line, put before the closing stretch like the buttons.
    layout->insertSpacing(layout->count() - 1, 8);
}

// Builds the left side: captions, strip, find bar and editor from top to bottom. The handlers
// connected here use FPresenter and FFindOriginal, which are set later; that works because they
// run only when the user triggers something.
QWidget* TFormPreview::CreateSourcePane() {
    auto* pane = new QWidget(this);
    pane->setObjectName("pnlOriginal");
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(4, 4, 2, 0);
    layout->setSpacing(2);
    auto* top = new QHBoxLayout;
    FLblOriginal = BoldLabel(pane, "lblOriginal");
    FLblFileName = new QLabel(pane);
    FLblFileName->setObjectName("lblFileName");
    FLblFileName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long name may be cut at the right; its tool tip holds all of it.
    FLblFileName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    FLblFileName->hide();
    FStripOriginal = CreateStrip(pane, "tbOriginal");
    FOriginalCopy = AddCommand(FStripOriginal, "actOriginalCopy");
    FOriginalCut = AddCommand(FStripOriginal, "actOriginalCut");
    FOriginalSelectAll = AddCommand(FStripOriginal, "actOriginalSelectAll");
    FOriginalPaste = AddCommand(FStripOriginal, "actOriginalPaste");
    AddSeparator(FStripOriginal);
    // This action is checkable, so its triggered signal carries the new state, which
    // ToggleFindBars takes as shown or hidden.
    FOriginalFind = AddCommand(FStripOriginal, "actOriginalFind", true);
    FOriginalFind->setShortcut(QKeySequence::Find);
    // AddCommand adds the action to the form, so with this context the shortcut works while the
    // focus is in the form or one of its children, the preview editor included.
    FOriginalFind->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    FZoomIn = AddCommand(FStripOriginal, "actZoomIn");
    FZoomIn->setShortcut(QKeySequence::ZoomIn);
    FZoomIn->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    FZoomOut = AddCommand(FStripOriginal, "actZoomOut");
    FZoomOut->setShortcut(QKeySequence::ZoomOut);
    FZoomOut->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    AddSeparator(FStripOriginal);

    // The views' settings, in one menu to keep the strip short.
    auto* viewMenu = new QMenu(pane);
    viewMenu->setObjectName("menuView");
    FSyncScrolling = viewMenu->addAction(QString());
    FSyncScrolling->setObjectName("actSyncScrolling");
    FJumpToFirstChange = viewMenu->addAction(QString());
    FJumpToFirstChange->setObjectName("actJumpToFirstChange");
    FShowLineEnds = viewMenu->addAction(QString());
    FShowLineEnds->setObjectName("actShowLineEnds");
    FShowWhiteSpace = viewMenu->addAction(QString());
    FShowWhiteSpace->setObjectName("actShowWhiteSpace");
    for (QAction* action : {FSyncScrolling, FJumpToFirstChange, FShowLineEnds, FShowWhiteSpace})
        action->setCheckable(true);
    FViewButton = new QToolButton(FStripOriginal);
    FViewButton->setObjectName("btnView");
    FViewButton->setMenu(viewMenu);
    FViewButton->setPopupMode(QToolButton::InstantPopup);
    FViewButton->setAutoRaise(true);
    // The view button has a menu instead of a single action, so AddCommand does not fit and the
    // button is inserted by hand, again before the stretch.
    auto* stripLayout = static_cast<QHBoxLayout*>(FStripOriginal->layout());
    stripLayout->insertWidget(stripLayout->count() - 1, FViewButton);
    // The check marks are read anew each time the menu opens, so they are right even if a setting
    // was changed elsewhere. Setting them here starts nothing, as the handlers below listen to
    // triggered, which setChecked does not send.
    connect(viewMenu, &QMenu::aboutToShow, this, [this] {
        FSyncScrolling->setChecked(FData.Settings.VSyncScrolling);
        FJumpToFirstChange->setChecked(FData.Settings.JumpToFirstChange);
        FShowLineEnds->setChecked(FOriginal->LineEndsShown());
        FShowWhiteSpace->setChecked(FOriginal->WhiteSpaceShown());
    });
    // The setting is written before the message goes out, so that receivers already read the new
    // value. The handler for the first change below keeps the same order.
    connect(FSyncScrolling, &QAction::triggered, this, [this](bool AOn) {
        FData.Settings.VSyncScrolling = AOn;
        FData.Messenger.InformReceivers(app::jobs::msgSyncScrollingToggled);
    });
    connect(FJumpToFirstChange, &QAction::triggered, this, [this](bool AOn) {
        FData.Settings.JumpToFirstChange = AOn;
        FData.Messenger.InformReceivers(app::jobs::msgJumpToFirstChangeToggled);
    });
    // Nothing is stored here for line ends and white space: only the message is sent, and the menu
    // takes its check marks from the source editor when it next opens.
    connect(FShowLineEnds, &QAction::triggered, this,
            [this] { FData.Messenger.InformReceivers(app::jobs::msgShowLineEndsToggled); });
    connect(FShowWhiteSpace, &QAction::triggered, this,
            [this] { FData.Messenger.InformReceivers(app::jobs::msgShowWhiteSpaceToggled); });

    // The focus goes to the editor after each of these commands, so the user can go on typing
    // after a click on the strip.
    connect(FOriginalCopy, &QAction::triggered, this, [this] {
        FOriginal->Copy();
        FOriginal->Focus();
    });
    connect(FOriginalCut, &QAction::triggered, this, [this] {
        FOriginal->Cut();
        FOriginal->Focus();
    });
    connect(FOriginalSelectAll, &QAction::triggered, this, [this] {
        FOriginal->SelectAll();
        FOriginal->Focus();
    });
    connect(FOriginalPaste, &QAction::triggered, this, [this] {
        FOriginal->Paste();
        FOriginal->Focus();
    });
    // The shortcut belongs to this action, so pressing it in the preview editor also moves the
    // focus to the source side's find bar. Pressing it again hides both bars.
    connect(FOriginalFind, &QAction::triggered, this,
            [this](bool AOn) { ToggleFindBars(AOn, TEditCtrlType::ectOriginal); });
    connect(FZoomIn, &QAction::triggered, this, [this] { FPresenter->Zoom(true); });
    connect(FZoomOut, &QAction::triggered, this, [this] { FPresenter->Zoom(false); });

    top->setSpacing(12);
    top->addWidget(FLblOriginal);
    top->addWidget(FLblFileName, 1);
    layout->addLayout(top);
    layout->addWidget(FStripOriginal);
    // The find bar sits between strip and editor; while it is hidden, the layout gives its space
    // to the editor.
    FFindOriginal =
        new TFrameFindText(FData.Messenger, QStringLiteral("FrameFindTextOriginal"), pane);
    layout->addWidget(FFindOriginal);
    layout->addWidget(FOriginal->Widget(), 1);
    return pane;
}

// Builds the right side in the same way as CreateSourcePane, but with no commands that change the
// text and no shortcuts of its own.
QWidget* TFormPreview::CreateResultPane() {
    auto* pane = new QWidget(this);
    pane->setObjectName("pnlPreviewText");
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(2, 4, 4, 0);
    layout->setSpacing(2);
    auto* top = new QHBoxLayout;
    FLblPreview = BoldLabel(pane, "lblPreview");
    FStripPreview = CreateStrip(pane, "tbPreview");
    FPreviewSelectAll = AddCommand(FStripPreview, "actPreviewSelectAll");
    FPreviewCopy = AddCommand(FStripPreview, "actPreviewCopy");
    AddSeparator(FStripPreview);
    FPreviewFind = AddCommand(FStripPreview, "actPreviewFind", true);
    connect(FPreviewSelectAll, &QAction::triggered, this, [this] {
        FPreview->SelectAll();
        FPreview->Focus();
    });
    connect(FPreviewCopy, &QAction::triggered, this, [this] {
        FPreview->Copy();
        FPreview->Focus();
    });
    // Calls the same method as the source side's action; the type only decides where the focus
    // goes.
    connect(FPreviewFind, &QAction::triggered, this,
            [this](bool AOn) { ToggleFindBars(AOn, TEditCtrlType::ectPreview); });
    top->addWidget(FLblPreview, 1);
    layout->addLayout(top);
    layout->addWidget(FStripPreview);
    FFindPreview =
        new TFrameFindText(FData.Messenger, QStringLiteral("FrameFindTextPreview"), pane);
    layout->addWidget(FFindPreview);
    layout->addWidget(FPreview->Widget(), 1);
    return pane;
}

// Builds the panel below the editors. Its text and visibility come from FPresenter through the
// label callbacks, and its button opens EditDescription.
QWidget* TFormPreview::CreateDescriptionPanel() {
    FPnlInfoText = new QFrame(this);
    FPnlInfoText->setObjectName("pnlInfoText");
    FPnlInfoText->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(FPnlInfoText);
    layout->setContentsMargins(6, 3, 6, 3);
    FLblInfoCaption = BoldLabel(FPnlInfoText, "lblInfoCaption");
    FLblInfoText = new QLabel(FPnlInfoText);
    FLblInfoText->setObjectName("lblInfoText");
    FLblInfoText->setWordWrap(true);
    FLblInfoText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FLblInfoCaption->setBuddy(FLblInfoText);
    FBtnEditInfoText = new QPushButton(FPnlInfoText);
    FBtnEditInfoText->setObjectName("btnEditInfoText");
    connect(FBtnEditInfoText, &QPushButton::clicked, this, [this] { EditDescription(); });
    // The caption and the button are aligned to the top, so they stay beside the first line when a
    // long description wraps.
    layout->addWidget(FLblInfoCaption, 0, Qt::AlignTop);
    layout->addWidget(FLblInfoText, 1);
    layout->addWidget(FBtnEditInfoText, 0, Qt::AlignTop);
    return FPnlInfoText;
}

QWidget* TFormPreview::CreateHeader() {
    auto* header = new QWidget(this);
    header->setObjectName("pnlPreviewHeader");
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(6, 0, 6, 0);
    FChkFullPreview = new QCheckBox(header);
    FChkFullPreview->setObjectName("chkFullPreview");
    // Both check boxes get their state before their signals are connected, so building the header
    // neither switches the preview nor sends a message.
    FChkFullPreview->setChecked(FData.Preview->PreviewState() ==
                                appview::TPreviewStateType::pstActive);
    FChkDebugMode = new QCheckBox(header);
    FChkDebugMode->setObjectName("chkDebugMode");
    FChkDebugMode->setChecked(FData.DebugMode);
    layout->addWidget(FChkFullPreview);
    layout->addWidget(FChkDebugMode);
    // This listens to toggled, which also fires when code changes the check mark. OnMessage
    // therefore blocks the signal when it only wants to show the state.
    connect(FChkFullPreview, &QCheckBox::toggled, this, [this](bool AOn) {
        FData.Preview->SetPreviewState(AOn ? appview::TPreviewStateType::pstActive
                                           : appview::TPreviewStateType::pstInactive);
    });
    connect(FChkDebugMode, &QCheckBox::toggled, this, [this](bool AOn) { SetDebugMode(AOn); });
    return header;
}

// Gives the source editor the focus on the first show only; when the form is hidden and shown
// again, the focus is not moved here.
void TFormPreview::showEvent(QShowEvent* AEvent) {
    QWidget::showEvent(AEvent);
    if (FShownOnce)
        return;
    FShownOnce = true;
    FOriginal->Focus();
}

// The flag is set before the message is sent, so receivers that read FData.DebugMode find the new
// value, and the preview is updated after them.
void TFormPreview::SetDebugMode(bool AOn) {
    FData.DebugMode = AOn;
    FData.Messenger.InformReceivers(app::jobs::msgDebugModeToggled);
    // What the preview shows depends on the break point.
    FData.Preview->Update();
}

// Each menu entry is an action of its own that triggers the strip's action, so a command has one
// handler for both ways. The strip's actions must exist already. Being separate, the entries need
// their own texts in ApplyTexts and their own enabled state in UpdateCommands.
void TFormPreview::CreateContextMenus() {
    FMenuOriginal = new QMenu(this);
    FMenuOriginal->setObjectName("menuOriginal");
    FMenuOriginalCut = FMenuOriginal->addAction(QString(), FOriginalCut, &QAction::trigger);
    FMenuOriginalCopy = FMenuOriginal->addAction(QString(), FOriginalCopy, &QAction::trigger);
    FMenuOriginalPaste = FMenuOriginal->addAction(QString(), FOriginalPaste, &QAction::trigger);
    FMenuOriginal->addSeparator();
    FMenuOriginalSelectAll =
        FMenuOriginal->addAction(QString(), FOriginalSelectAll, &QAction::trigger);
    FMenuPreview = new QMenu(this);
    FMenuPreview->setObjectName("menuPreview");
    FMenuPreviewCopy = FMenuPreview->addAction(QString(), FPreviewCopy, &QAction::trigger);
    FMenuPreview->addSeparator();
    FMenuPreviewSelectAll =
        FMenuPreview->addAction(QString(), FPreviewSelectAll, &QAction::trigger);
    connect(FOriginal->Widget(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& APos) {
                // The commands are worked out just before the menu appears, so its entries fit the
                // present selection and text.
                UpdateCommands();
                // The position arrives in the widget's coordinates and popup wants those of the
                // screen. popup returns at once, without a nested loop.
                FMenuOriginal->popup(FOriginal->Widget()->mapToGlobal(APos));
            });
    connect(FPreview->Widget(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& APos) {
                UpdateCommands();
                FMenuPreview->popup(FPreview->Widget()->mapToGlobal(APos));
            });
}

// Works out which commands are possible from the selection, the text length and the processing
// mode, and sets strip and menu entries alike. It only reads the editors, so it may be called as
// often as needed.
void TFormPreview::UpdateCommands() {
    // The mode is read once, so both editors are judged by the same one.
    const auto mode = FData.Processing.Mode();
    const auto commandsOf = [mode](shell::TEditorAdapter& AEdit, TEditCtrlType AType) {
        const appview::TTextRange selection = AEdit.Selection();
        // A selection counts only if it has a length: Start 5 and End 5 is just the cursor, Start
        // 5 and End 8 selects something.
        return appview::EditCommandsOf(AType, selection.End > selection.Start,
                                       AEdit.TextLength() == 0, mode);
    };
    const appview::TEditCommands source = commandsOf(*FOriginal, TEditCtrlType::ectOriginal);
    FOriginalCut->setEnabled(source.Cut);
    FOriginalCopy->setEnabled(source.Copy);
    FOriginalPaste->setEnabled(source.Paste);
    FOriginalSelectAll->setEnabled(source.SelectAll);
    FMenuOriginalCut->setEnabled(source.Cut);
    FMenuOriginalCopy->setEnabled(source.Copy);
    FMenuOriginalPaste->setEnabled(source.Paste);
    FMenuOriginalSelectAll->setEnabled(source.SelectAll);
    const appview::TEditCommands result = commandsOf(*FPreview, TEditCtrlType::ectPreview);
    FPreviewCopy->setEnabled(result.Copy);
    FPreviewSelectAll->setEnabled(result.SelectAll);
    FMenuPreviewCopy->setEnabled(result.Copy);
    FMenuPreviewSelectAll->setEnabled(result.SelectAll);
}

// Shows or hides both find bars together, whichever side asked for it. AClicked only chooses the
// focus: the find field of that side when shown, its editor when hidden.
void TFormPreview::ToggleFindBars(bool AShown, TEditCtrlType AClicked) {
    {
        // Both actions get the same check mark, and neither sends a signal while it is being set.
        // The block ends before the rest, so later signals get through.
        const QSignalBlocker originalBlocker(FOriginalFind);
        const QSignalBlocker previewBlocker(FPreviewFind);
        FOriginalFind->setChecked(AShown);
        FPreviewFind->setChecked(AShown);
    }
    FFindOriginal->setVisible(AShown);
    FFindPreview->setVisible(AShown);
    // A finder is active exactly while its bar is shown, so the two calls belong with setVisible
    // above.
    FFindOriginal->Finder().SetActive(AShown);
    FFindPreview->Finder().SetActive(AShown);
    const bool fromOriginal = AClicked == TEditCtrlType::ectOriginal;
    if (AShown)
        (fromOriginal ? FFindOriginal : FFindPreview)->FindField()->setFocus(Qt::OtherFocusReason);
    else
        (fromOriginal ? FOriginal : FPreview)->Focus();
}

// Sets all captions in the current language. It runs once from the constructor and again whenever
// the presenter calls the Captions callback, so it must stay repeatable and a new widget with a
// text needs its line here.
void TFormPreview::ApplyTexts() {
    // Strip actions and menu entries with the same caption are listed separately, because they are
    // different actions.
    const std::pair<QAction*, StringView> commands[] = {
        {FOriginalCopy, appview::kCopy},
        {FOriginalCut, appview::kCut},
        {FOriginalSelectAll, appview::kSelectAll},
        {FOriginalPaste, appview::kPaste},
        {FOriginalFind, appview::kShowFindBar},
        {FPreviewSelectAll, appview::kSelectAll},
        {FPreviewCopy, appview::kCopy},
        {FPreviewFind, appview::kShowFindBar},
        {FMenuOriginalCut, appview::kCut},
        {FMenuOriginalCopy, appview::kCopy},
        {FMenuOriginalPaste, appview::kPaste},
        {FMenuOriginalSelectAll, appview::kSelectAll},
        {FMenuPreviewCopy, appview::kCopy},
        {FMenuPreviewSelectAll, appview::kSelectAll},
        {FSyncScrolling, appview::kSyncScrolling},
        {FJumpToFirstChange, appview::kJumpToFirstChange},
        {FShowLineEnds, appview::kShowLineEnds},
        {FShowWhiteSpace, appview::kShowWhiteSpace}};
    for (const auto& [action, text] : commands) {
        action->setText(Tr(text));
        action->setToolTip(Tr(text));
    }
    // The zoom buttons show only a sign, which needs no translation; the words are in their tool
    // tips.
    FZoomIn->setText(QStringLiteral("+"));
    FZoomIn->setToolTip(Tr(appview::kZoomIn));
    FZoomOut->setText(QStringLiteral("−"));
    FZoomOut->setToolTip(Tr(appview::kZoomOut));
    FViewButton->setText(Tr(appview::kViewMenu));
    FViewButton->setAccessibleName(Tr(appview::kViewMenu));
    FOriginal->Widget()->setAccessibleName(Tr(appview::kOriginalCaption));
    FPreview->Widget()->setAccessibleName(Tr(appview::kPreviewCaption));
    FLblInfoCaption->setText(Tr(appview::kDescriptionCaption));
    FBtnEditInfoText->setText(Tr(appview::kEditDescription));
    FChkFullPreview->setText(Tr(appview::kFullPreview));
    FChkDebugMode->setText(Tr(appview::kDebugMode));
    FFindOriginal->ApplyTexts();
    FFindPreview->ApplyTexts();
}

// Reacts to messages by bringing the form in line with the state they announce. The conditions are
// independent of each other, so a new message can be added without regard to their order.
void TFormPreview::OnMessage(const app::jobs::TMsgInfo& AMsg) {
    // The length of the preview text and the processing mode both go into UpdateCommands, so a
    // change of either calls for it.
    if (AMsg.Msg == app::jobs::msgPreviewTextChanged ||
        AMsg.Msg == app::jobs::msgProcessingStateChanged)
        UpdateCommands();
    // In debug mode the selected action is the break point: another one
    // selected is another preview.
    if (AMsg.Msg == app::jobs::msgSelectedActionChanged && FData.DebugMode)
        FData.Preview->Update();
    if (AMsg.Msg == app::jobs::msgPreviewCancelled) {
        // The check box only follows the state here. Without the blocker its toggled handler would
        // call SetPreviewState in answer to the cancellation.
        const QSignalBlocker blocker(FChkFullPreview);
        FChkFullPreview->setChecked(FData.Preview->PreviewState() ==
                                    appview::TPreviewStateType::pstActive);
    }
}

// Opens the dialog without waiting for it: the method returns at once, and the text is handed to
// the presenter when the dialog is accepted. Cancel changes nothing.
void TFormPreview::EditDescription() {
    auto* dialog = new QDialog(this);
    dialog->setObjectName("dlgDescription");
    // The dialog is made anew for each call and deletes itself when closed, so no pointer to it is
    // kept.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(Tr(appview::kDescriptionTitle));
    auto* layout = new QVBoxLayout(dialog);
    auto* edit = new QPlainTextEdit(dialog);
    edit->setObjectName("editDescription");
    edit->setAccessibleName(Tr(appview::kDescriptionTitle));
    edit->setPlainText(ToQString(FData.ActionList.FProfileInfoText));
    layout->addWidget(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // The edit field is a child of the dialog and still exists when accepted is sent, so capturing
    // the plain pointer is enough.
    connect(dialog, &QDialog::accepted, this,
            [this, edit] { FPresenter->ChangeDescription(FromQString(edit->toPlainText())); });
    dialog->resize(420, 220);
    dialog->open();
}

// Called by the presenter through the FreeTextLimit callback. open does not block, so the
// presenter goes on while the box is still showing.
void TFormPreview::ShowFreeTextLimit() {
    auto* box = new QMessageBox(QMessageBox::Information, Tr(app::forms::kProgramTitle),
                                Tr(appview::kFreeTextLimit), QMessageBox::Ok, this);
    box->setObjectName("msgFreeTextLimit");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// Chooses one of three ways from debug mode and processing mode: a refusal, the output dialog or
// the dialog for free text. Only the last is handled in this form; the output dialog is asked for
// by message.
void TFormPreview::Save() {
    switch (appview::SaveRouteOf(FData.DebugMode, FData.Processing.Mode())) {
    case appview::TSaveRoute::srRefuseInDebugMode: {
        auto* box =
            new QMessageBox(QMessageBox::Information, Tr(app::forms::kProgramTitle),
                            Tr(app::output::save_texts::kDebugModeRefusal), QMessageBox::Ok, this);
        box->setObjectName("msgDebugModeRefusal");
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return;
    }
    case appview::TSaveRoute::srOutputDialog:
        // A full preview still being calculated is asked to stop, and the flag is set before the
        // message, so receivers of msgSaveChosen find it set. With no such calculation dispatched
        // the flag is left alone.
        if (FData.States.IsDispatched(FData.States.FCalculateFullPreview))
            FData.States.FCancel.store(true);
        FData.Messenger.InformReceivers(app::jobs::msgSaveChosen);
        return;
    case appview::TSaveRoute::srSaveFreeText:
        SaveFreeText();
        return;
    }
}

// Prepares a file dialog with an additional list of encodings and returns; the saving itself
// happens in the fileSelected handler. If the dialog is cancelled, nothing is written.
void TFormPreview::SaveFreeText() {
    const rtl::strings::TEncodingGroups groups(
        [](StringView AText) { return app::settings::Tr(AText); });
    // Shared with the handler below, because that runs after this method has returned. The combo
    // box is filled from the same list in the same order, so its index is also the index of the
    // encoding.
    auto encodings = std::make_shared<std::vector<rtl::strings::TEncodingListEntry>>(
        rtl::strings::BuildEncodingList(groups, FData.Translation.GetLanguage()));
    const app::sources::TSourceInfo& freeText = FData.Processing.FSourceInfo;
    const app::output::TFreeTextSaveDialog setup =
        app::output::FreeTextSaveDialog(freeText, *encodings);

    auto* dialog = new QFileDialog(this);
    dialog->setObjectName("dlgSaveFreeText");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QFileDialog::DontUseNativeDialog); // for the encoding list
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // Drops the first character of the extension, so ".txt" becomes "txt".
    dialog->setDefaultSuffix(ToQString(setup.DefaultExtension).mid(1));
    QStringList filters;
    for (const String& filter : setup.Filters)
        filters << QtFilterOf(filter);
    dialog->setNameFilters(filters);
    auto* encodingBox = new QComboBox(dialog);
    encodingBox->setObjectName("cmbEncoding");
    for (const rtl::strings::TEncodingListEntry& entry : *encodings)
        encodingBox->addItem(ToQString(entry.Caption));
    // The index refers to the list passed to FreeTextSaveDialog above, so the box must be filled
    // completely and in order before it is set.
    encodingBox->setCurrentIndex(static_cast<int>(setup.EncodingIndex));
    // Qt's own dialog is laid out as a grid, and the encoding goes into a new row below it. With 4
    // rows and 3 columns the label is put in row 4, column 0, and the box covers columns 1 and 2.
    // If the layout is no grid, the cast gives null and no row is added.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout())) {
        auto* label = new QLabel(Tr(appview::kEncodingCaption) + QLatin1Char(':'), dialog);
        label->setBuddy(encodingBox);
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(encodingBox, row, 1, 1, grid->columnCount() - 1);
    }
    // The source info and the environment are read when the file is chosen, not when the dialog
    // opens, so the save uses their state at that moment.
    connect(dialog, &QFileDialog::fileSelected, this,
            [this, encodings, encodingBox](const QString& AFile) {
                // currentIndex is -1 when nothing is selected; max turns that into 0, the first
                // entry, before the cast to an unsigned type could make it a huge number.
                const auto index =
                    static_cast<std::size_t>(std::max(encodingBox->currentIndex(), 0));
                const app::output::TFreeTextSaveResult result =
                    app::output::SaveFreeText(FData.ActionList, FData.Processing.FSourceInfo,
                                              std::filesystem::path(AFile.toStdString()),
                                              (*encodings)[index], FData.Environment());
                // Success is silent; a failure shows the message that came with the result. The
                // file dialog has been accepted by then, so another try starts again from Save.
                if (result.Saved)
                    return;
                auto* box = new QMessageBox(QMessageBox::Warning, Tr(app::forms::kProgramTitle),
                                            ToQString(result.ErrorMsg), QMessageBox::Ok, this);
                box->setObjectName("msgSaveFreeTextFailed");
                box->setAttribute(Qt::WA_DeleteOnClose);
                box->open();
            });
    dialog->open();
}

} // namespace morvane::ui::preview
