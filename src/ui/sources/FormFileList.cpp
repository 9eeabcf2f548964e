/*
 * Shows the source list as a flat table with a tool bar, menus and shortcuts, and turns user
 * actions into calls of app::forms. Each command is one action in FCommands, shared by its menus,
 * buttons and shortcut; they meet in RunCommand, which tests again whether the command is
 * available. The number of rows changes only in OnStateChanged, when the scheduler hands over a
 * job, so adding, removing and sorting merely start work there. Selection changes are gathered and
 * handled once in IdleUpdate, which lets FState decide what follows and then refreshes captions
 * and command states.
 */
#include "ui/sources/FormFileList.h"

#include "app/forms/Commands.h"
#include "platform/DesktopOpen.h"
#include "rtl/strings/EncodingGroups.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/Unicode.h"
#include "ui/shell/Captions.h"
#include "ui/shell/Texts.h"
#include "ui/sources/FileListModel.h"
#include "ui/sources/FormFolderSelection.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <utility>

namespace morvane::ui::sources {

namespace forms = app::forms;
using forms::TFileListColumn;
using forms::TFileListCommand;
using rtl::strings::String;
using rtl::strings::StringView;
using shell::FromQString;
using shell::ToQString;
using shell::Tr;

namespace {

/// Widths of the columns until the window settings know them.
constexpr std::array kDefaultWidths{28, 260, 180, 70, 90, 160, 180, 185, 185, 200, 200, 130};
// The array is indexed by column number, so a new column without a width stops the build here.
static_assert(kDefaultWidths.size() == rtl::EnumCount<TFileListColumn>());

constexpr auto kFilesView = app::settings::TListView::lvFiles;

} // namespace

// The order matters: CreateToolBar puts the actions from CreateCommands into its menus, and the
// refreshes at the end read the selection of the view. Registration comes last, so that jobs and
// messages find a finished window.
TFormFileList::TFormFileList(app::data::TDataModule& AData, QWidget* AParent)
    : QWidget(AParent), FData(AData), FState(AData.Sources()) {
    setObjectName("FormFileList");
    CreateCommands();
    CreateView();
    CreateToolBar();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(FToolBar);
    layout->addWidget(FView, 1);

    ApplyTexts();
    ApplyColumnWidths();
    ShowSortIndicator();
    RefreshEncodingCaption();
    RefreshCommandStates();

    FData.Handler.AddReceiver(*this);
    FData.Messenger.AddReceiver(*this);
}

// Stops jobs and messages before the view and the model they would use are gone.
TFormFileList::~TFormFileList() {
    FData.Messenger.RemoveReceiver(*this);
    FData.Handler.RemoveReceiver(*this);
}

void TFormFileList::CreateCommands() {
    for (const forms::TFileListCommandInfo& info : forms::FileListCommands()) {
        if (info.Id == TFileListCommand::flcSelectedEntries ||
            info.Id == TFileListCommand::flcSelectByState ||
            info.Id == TFileListCommand::flcChangeEncoding)
            continue; // submenus and the encoding button: no command of their own
        auto* action = new QAction(this);
        // The length is passed along, so the name need not end in a null character.
        action->setObjectName(QString::fromLatin1(info.ObjectName.data(),
                                                  static_cast<qsizetype>(info.ObjectName.size())));
        if (!info.Shortcut.empty()) {
            action->setShortcut(QKeySequence(QString::fromLatin1(
                info.Shortcut.data(), static_cast<qsizetype>(info.Shortcut.size()))));
            // The shortcut works while the focus is in this widget or a child of it, so the same
            // keys stay free elsewhere. It needs the action to be added to the widget, which the
            // next line does.
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(action);
        }
        const TFileListCommand id = info.Id;
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
        FCommands[id] = action;
    }
}

// Buttons and submenus are made without texts; ApplyTexts supplies them and can do so again when
// the language changes.
void TFormFileList::CreateToolBar() {
    FToolBar = new QToolBar(this);
    FToolBar->setObjectName("toolFileList");
    FToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    FToolBar->setFloatable(false);
    FToolBar->setMovable(false);

    FAddMenu = new QMenu(this);
    FAddMenu->setObjectName("menuFlAdd");
    FAddMenu->addAction(FCommands[TFileListCommand::flcAddFiles]);
    FAddMenu->addAction(FCommands[TFileListCommand::flcAddFolders]);
    FAddButton = new QToolButton(FToolBar);
    FAddButton->setObjectName("btnFlAdd");
    FAddButton->setMenu(FAddMenu);
    FAddButton->setPopupMode(QToolButton::InstantPopup);
    FToolBar->addWidget(FAddButton);
    FToolBar->addSeparator();

    FEncodingLabel = new QLabel(FToolBar);
    FEncodingLabel->setObjectName("lblFlEncoding");
    FEncodingLabel->setContentsMargins(4, 0, 4, 0);
    FToolBar->addWidget(FEncodingLabel);
    FEncodingMenu = new QMenu(this);
    FEncodingMenu->setObjectName("menuFlEncoding");
    // Filled at each opening, so the entries follow the current language without work in
    // ApplyTexts.
    connect(FEncodingMenu, &QMenu::aboutToShow, this, [this] { FillEncodingMenu(); });
    FEncodingButton = new QToolButton(FToolBar);
    FEncodingButton->setObjectName("btnFlEncoding");
    FEncodingButton->setMenu(FEncodingMenu);
    FEncodingButton->setPopupMode(QToolButton::InstantPopup);
    FEncodingButton->setMinimumWidth(160);
    FEncodingLabel->setBuddy(FEncodingButton);
    FToolBar->addWidget(FEncodingButton);
    FToolBar->addSeparator();

    FListMenu = new QMenu(this);
    FListMenu->setObjectName("menuFlList");
    FListMenu->addAction(FCommands[TFileListCommand::flcClearList]);
    FListMenu->addSeparator();
    FListMenu->addAction(FCommands[TFileListCommand::flcSelectAll]);
    FListMenu->addAction(FCommands[TFileListCommand::flcInvertSelection]);
    FSelectedMenu = FListMenu->addMenu(QString());
    FSelectedMenu->setObjectName("menuFlSelectedEntries");
    for (const TFileListCommand id :
         {TFileListCommand::flcActivateExclusive, TFileListCommand::flcActivate,
          TFileListCommand::flcDeactivate})
        FSelectedMenu->addAction(FCommands[id]);
    FSelectedMenu->addSeparator();
    FSelectedMenu->addAction(FCommands[TFileListCommand::flcRemove]);
    FSelectedMenu->addSeparator();
    FSelectedMenu->addAction(FCommands[TFileListCommand::flcShowInFileManager]);
    FSelectedMenu->addAction(FCommands[TFileListCommand::flcOpen]);
    FByStateMenu = FListMenu->addMenu(QString());
    FByStateMenu->setObjectName("menuFlSelectByState");
    FByStateMenu->addAction(FCommands[TFileListCommand::flcSelectChecked]);
    FByStateMenu->addAction(FCommands[TFileListCommand::flcSelectUnchecked]);
    // The states may lag behind the selection until the idle update has run, so they are computed
    // again before the menu shows.
    connect(FListMenu, &QMenu::aboutToShow, this, [this] { RefreshCommandStates(); });
    FListButton = new QToolButton(FToolBar);
    FListButton->setObjectName("btnFlList");
    FListButton->setMenu(FListMenu);
    FListButton->setPopupMode(QToolButton::InstantPopup);
    FToolBar->addWidget(FListButton);
    FToolBar->addSeparator();

    FFilterButton = new QToolButton(FToolBar);
    FFilterButton->setObjectName("btnFlFilter");
    // As default action it gives the button its caption and enabled state, so the code elsewhere
    // changes the action and not the button.
    FFilterButton->setDefaultAction(FCommands[TFileListCommand::flcFilter]);
    FToolBar->addWidget(FFilterButton);
    FFileSearchButton = new QToolButton(FToolBar);
    FFileSearchButton->setObjectName("btnFlFileSearch");
    FFileSearchButton->setDefaultAction(FCommands[TFileListCommand::flcFileSearch]);
    FToolBar->addWidget(FFileSearchButton);

    FContextMenu = new QMenu(this);
    FContextMenu->setObjectName("menuFlContext");
    FContextMenu->addAction(FCommands[TFileListCommand::flcContextShowInFileManager]);
    FContextMenu->addAction(FCommands[TFileListCommand::flcContextOpenWithEditor]);
}

void TFormFileList::CreateView() {
    FView = new QTreeView(this);
    FView->setObjectName("lvFiles");
    FView->setRootIsDecorated(false);
    FView->setItemsExpandable(false);
    // Needs rows of equal height; a row with more lines of text would be cut.
    FView->setUniformRowHeights(true); // 100,000 rows scroll without measuring each
    FView->setAllColumnsShowFocus(true);
    FView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FView->setSortingEnabled(false); // the source list sorts, by the scheduler's job
    FView->setContextMenuPolicy(Qt::CustomContextMenu);
    FView->setTextElideMode(Qt::ElideMiddle);

    FModel = new TFileListModel(
        FData.Sources(),
        [this](int ARow) {
            forms::TFileListRowContext context;
            // The model calls this for a row at a time. The test for a selection model covers
            // calls before setModel has given the view one.
            context.Selected = FView->selectionModel() &&
                               FView->selectionModel()->isRowSelected(ARow, QModelIndex());
            // The preview may be absent, which counts as not active.
            context.FullPreviewActive =
                FData.Preview &&
                FData.Preview->PreviewState() == app::preview::TPreviewStateType::pstActive;
            return context;
        },
        [this](int ARow) { CheckClicked(ARow); }, this);
    FView->setModel(FModel);

    QHeaderView* header = FView->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    // Must stay below the narrowest default width, 28, or that column could not take it.
    header->setMinimumSectionSize(24);
    connect(header, &QHeaderView::sectionClicked, this, [this](int A) { HeaderClicked(A); });
    // This also fires for widths set by code, so ApplyColumnWidths writes the defaults it uses
    // into the settings as well.
    connect(header, &QHeaderView::sectionResized, this, [this](int ASection, int, int ASize) {
        auto& widths = FData.Settings.ColumnWidths[static_cast<std::size_t>(kFilesView)];
        // A short list is filled up with 0, which ApplyColumnWidths reads as unset.
        if (widths.size() < forms::FileListColumns().size())
            widths.resize(forms::FileListColumns().size(), 0);
        widths[static_cast<std::size_t>(ASection)] = ASize;
    });

    // Connected after setModel, which creates the selection model.
    connect(FView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        FView->viewport()->update(); // the change state of a row depends on its selection
        // Tells the next IdleUpdate that rows changed; several changes before it runs count as
        // one.
        FSelectionChanged = true;
        PlanIdleUpdate();
    });
    connect(FView, &QWidget::customContextMenuRequested, this, [this](const QPoint& APos) {
        RefreshCommandStates();
        // The position is relative to the viewport and not to the view with its header, so it is
        // mapped from there.
        FContextMenu->popup(FView->viewport()->mapToGlobal(APos));
    });
}

void TFormFileList::ApplyTexts() {
    FToolBar->setWindowTitle(Tr(forms::kFlToolBar));
    shell::NameOverflowButton(FToolBar);
    FToolBar->setAccessibleName(Tr(forms::kFlToolBar));
    // Access keys: one row for the tool bar, one per menu.
    const std::vector<String> buttons = forms::WithAccessKeys(std::vector<String>{
        app::settings::Tr(forms::kFlAdd), app::settings::Tr(forms::kFlEncodingLabel),
        app::settings::Tr(forms::kFlList)});
    // The texts come back in the order they went in: add, encoding, list.
    FAddButton->setText(ToQString(buttons[0]));
    FAddButton->setAccessibleName(Tr(forms::kFlAdd));
    FEncodingLabel->setText(ToQString(buttons[1]));
    FListButton->setText(ToQString(buttons[2]));
    FListButton->setAccessibleName(Tr(forms::kFlList));

    // Takes the captions of one menu together and hands the results back by position. The two
    // submenu ids have no action in FCommands, so their text goes to the menu's title.
    const auto menuRow = [this](std::initializer_list<TFileListCommand> AIds) {
        std::vector<String> captions;
        for (const TFileListCommand id : AIds)
            captions.push_back(forms::FileListMenuCaption(id));
        const std::vector<String> keyed = forms::WithAccessKeys(captions);
        std::size_t index = 0;
        for (const TFileListCommand id : AIds) {
            const QString text = ToQString(keyed[index++]);
            if (id == TFileListCommand::flcSelectedEntries)
                FSelectedMenu->setTitle(text);
            else if (id == TFileListCommand::flcSelectByState)
                FByStateMenu->setTitle(text);
            else
                FCommands[id]->setText(text);
        }
    };
    menuRow({TFileListCommand::flcAddFiles, TFileListCommand::flcAddFolders});
    menuRow({TFileListCommand::flcClearList, TFileListCommand::flcSelectAll,
             TFileListCommand::flcInvertSelection, TFileListCommand::flcSelectedEntries,
             TFileListCommand::flcSelectByState});
    menuRow({TFileListCommand::flcActivateExclusive, TFileListCommand::flcActivate,
             TFileListCommand::flcDeactivate, TFileListCommand::flcRemove,
             TFileListCommand::flcShowInFileManager, TFileListCommand::flcOpen});
    menuRow({TFileListCommand::flcSelectChecked, TFileListCommand::flcSelectUnchecked});
    menuRow({TFileListCommand::flcContextShowInFileManager,
             TFileListCommand::flcContextOpenWithEditor});
    // The tool buttons show the captions whole: an action's icon text would
    // drop their "...".
    FCommands[TFileListCommand::flcFileSearch]->setText(Tr(forms::kFlFileSearch));
    FCommands[TFileListCommand::flcFileSearch]->setIconText(Tr(forms::kFlFileSearch));
    FView->setAccessibleName(Tr(forms::kFlListName));
    FModel->CaptionsChanged();
    // Both captions are put together from translated text and current data, so they are rebuilt
    // here and not just when the data changes.
    RefreshEncodingCaption();
    RefreshFilterCaption();
}

void TFormFileList::RefreshFilterCaption() {
    const QString caption =
        ToQString(forms::FilterButtonCaption(FData.Sources().FilteredList().size()));
    FCommands[TFileListCommand::flcFilter]->setText(caption);
    FCommands[TFileListCommand::flcFilter]->setIconText(caption);
}

void TFormFileList::ApplyColumnWidths() {
    const auto& stored = FData.Settings.ColumnWidths[static_cast<std::size_t>(kFilesView)];
    for (std::size_t column = 0; column < kDefaultWidths.size(); ++column) {
        // A missing or zero entry gives the default. With {0, 300} stored, column 0 gets 28,
        // column 1 gets 300 and column 2, which is missing, gets 180.
        const int width =
            column < stored.size() && stored[column] > 0 ? stored[column] : kDefaultWidths[column];
        FView->header()->resizeSection(static_cast<int>(column), width);
    }
}

void TFormFileList::ShowSortIndicator() {
    const app::sources::TSortOrder order = FData.Settings.Sorting.GetSortOrder();
    // A sort kind without a column of its own gives no value; section -1 then shows no arrow.
    const std::optional<TFileListColumn> column = forms::ColumnSortedBy(order.Kind);
    FView->header()->setSortIndicator(column ? static_cast<int>(*column) : -1,
                                      order.Direction == app::sources::TSortDirection::sodUp
                                          ? Qt::AscendingOrder
                                          : Qt::DescendingOrder);
}

// Takes at most one job per call and leaves at once if none is its own. The job is marked as
// executed only after the view's work is done.
void TFormFileList::OnStateChanged() {
    app::jobs::TActionStates& states = FData.States;
    app::jobs::TActionState* job = nullptr;
    if (states.IsDispatched(states.FClearFileLv)) {
        job = &states.FClearFileLv;
        job->MarkAsStarted();
        // The rows go first, so that the view reads no entry while the list is emptied or rebuilt.
        FModel->SetRowCount(0);
        FState.Cleared();
        RefreshEncodingCaption();
    } else if (states.IsDispatched(states.FFillFileLv)) {
        job = &states.FFillFileLv;
        job->MarkAsStarted();
        const std::size_t entries = FData.Sources().SourceList().size();
        // Qt counts rows in int, so 3,000,000,000 entries would be shown as 2,147,483,647 rows and
        // not wrap to a negative count.
        FModel->SetRowCount(static_cast<int>(std::min<std::size_t>(entries, INT_MAX)));
        // Read after the new row count is set, since that can affect the selection.
        const bool hasSelection = FView->selectionModel()->hasSelection();
        // FState may name a row, such as the one booked by RemoveSelected, to be selected now that
        // the rows exist.
        if (const auto row = FState.RowToSelectAfterFill(
                static_cast<std::size_t>(FModel->rowCount()), hasSelection)) {
            SelectRow(*row);
            RefreshEncodingCaption();
        }
    } else if (states.IsDispatched(states.FUpdateDescrControls)) {
        job = &states.FUpdateDescrControls;
        job->MarkAsStarted();
        // Run directly and not planned, so that the controls are up to date when the job is marked
        // as executed.
        IdleUpdate();
    }
    if (!job)
        return;
    job->MarkAsExecuted();
    FView->viewport()->update();
}

void TFormFileList::OnMessage(const app::jobs::TMsgInfo& AMsg) {
    switch (AMsg.Msg) {
    case app::jobs::msgLanguageApplied:
        ApplyTexts();
        break;
    case app::jobs::msgSettingsLoaded:
        // Loaded settings replace both the stored widths and the sort order, so the header is
        // brought in line with them.
        ApplyColumnWidths();
        ShowSortIndicator();
        break;
    default:
        break;
    }
}

// Gives ascending rows without duplicates, whatever order they were selected in: the ranges 5 to 6
// and 2 to 3 give 2, 3, 5, 6. ChooseReadCodePage relies on the first and last being the outermost
// rows.
std::vector<std::size_t> TFormFileList::SelectedRows() const {
    std::vector<std::size_t> rows;
    for (const QItemSelectionRange& range : FView->selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(static_cast<std::size_t>(row));
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

std::vector<app::sources::TSourceInfo*> TFormFileList::SelectedEntries() const {
    // The pointers lead into the source list, so callers fetch them anew for each use and do not
    // keep them.
    const std::vector<std::size_t> rows = SelectedRows();
    return forms::EntriesOfRows(FData.Sources().SourceList(), rows);
}

// Adds up range heights instead of listing rows, which keeps it cheap enough to call for each
// command: with 100,000 rows selected in one range it is a single addition. Rows is the number
// shown, not the size of the source list.
forms::TFileListCounts TFormFileList::Counts() const {
    forms::TFileListCounts counts;
    counts.Rows = static_cast<std::size_t>(FModel->rowCount());
    counts.Filtered = FData.Sources().FilteredList().size();
    for (const QItemSelectionRange& range : FView->selectionModel()->selection())
        counts.Selected += static_cast<std::size_t>(range.height());
    return counts;
}

void TFormFileList::PlanIdleUpdate() {
    // Several selection changes in one turn of the event loop lead to a single update.
    if (FIdlePlanned)
        return;
    FIdlePlanned = true;
    // A delay of 0 runs the update once control is back in the event loop, when the selection has
    // settled. With this object as context, the call is dropped if the window is gone by then.
    QTimer::singleShot(0, this, [this] { IdleUpdate(); });
}

void TFormFileList::IdleUpdate() {
    // Cleared first, so that a selection change caused further down can plan the next update.
    FIdlePlanned = false;
    forms::TFileListSelection selection;
    const forms::TFileListCounts counts = Counts();
    selection.Rows = counts.Rows;
    selection.Selected = counts.Selected;
    // Reads the flag and clears it in one step, so a change is reported once.
    selection.RowsChanged = std::exchange(FSelectionChanged, false);
    // Ranges come in the order of selecting, so the topmost row has to be searched for: the ranges
    // 8 to 9 and 3 to 4 give 3.
    for (const QItemSelectionRange& range : FView->selectionModel()->selection()) {
        const auto top = static_cast<std::size_t>(range.top());
        if (!selection.FirstSelected || top < *selection.FirstSelected)
            selection.FirstSelected = top;
    }
    const forms::TIdleOutcome outcome = FState.IdleUpdate(selection, FData.Messenger);
    // This changes the selection, sets the flag again and so leads to one more update. The
    // encoding caption comes after it, to match the new selection.
    if (outcome.SelectRow)
        SelectRow(*outcome.SelectRow);
    if (outcome.RefreshEncoding)
        RefreshEncodingCaption();
    RefreshFilterCaption();
    RefreshCommandStates();
}

void TFormFileList::RefreshEncodingCaption() {
    // Collects an entry for each selected row, which costs time in long lists; IdleUpdate
    // therefore calls this only when the outcome asks for it.
    const std::vector<app::sources::TSourceInfo*> entries = SelectedEntries();
    const QString caption =
        ToQString(forms::EncodingButtonCaption(entries, FData.Translation.GetLanguage()));
    FEncodingButton->setText(caption);
    FEncodingButton->setAccessibleName(Tr(forms::kFlEncodingLabel) + QLatin1Char(' ') + caption);
    FEncodingButton->setEnabled(
        forms::IsFileListCommandEnabled(TFileListCommand::flcChangeEncoding, Counts()));
}

void TFormFileList::RefreshCommandStates() {
    const forms::TFileListCounts counts = Counts();
    for (const auto& [id, action] : FCommands)
        action->setEnabled(forms::IsFileListCommandEnabled(id, counts));
    // The submenus and the encoding button are not in FCommands, so the loop above does not reach
    // them. Disabling the menu's own action greys out its line in the parent menu.
    FSelectedMenu->menuAction()->setEnabled(
        forms::IsFileListCommandEnabled(TFileListCommand::flcSelectedEntries, counts));
    FByStateMenu->menuAction()->setEnabled(
        forms::IsFileListCommandEnabled(TFileListCommand::flcSelectByState, counts));
    FEncodingButton->setEnabled(
        forms::IsFileListCommandEnabled(TFileListCommand::flcChangeEncoding, counts));
}

void TFormFileList::FillEncodingMenu() {
    // Without this the groups would be added again at each opening.
    FEncodingMenu->clear();
    const rtl::strings::TEncodingGroups groups(
        [](StringView AText) { return app::settings::Tr(AText); });
    for (const rtl::strings::TEncodingSubMenu& group :
         rtl::strings::BuildEncodingMenu(groups, FData.Translation.GetLanguage())) {
        QMenu* sub = FEncodingMenu->addMenu(ToQString(group.Caption));
        for (const rtl::strings::TEncodingMenuItem& item : group.Items) {
            QAction* action = sub->addAction(ToQString(item.Caption));
            action->setData(QVariant::fromValue(item.CodePage));
            // Copied because the item belongs to a temporary list that ends with the loop, while
            // the action lives on.
            const std::uint32_t codePage = item.CodePage;
            connect(action, &QAction::triggered, this,
                    [this, codePage] { ChooseReadCodePage(codePage); });
        }
    }
}

void TFormFileList::ChooseReadCodePage(std::uint32_t ACodePage) {
    const std::vector<std::size_t> rows = SelectedRows();
    const std::vector<app::sources::TSourceInfo*> entries =
        forms::EntriesOfRows(FData.Sources().SourceList(), rows);
    // Also guards front() and back() below, which need at least one row.
    if (entries.empty())
        return;
    forms::OverrideReadCodePage(entries, ACodePage, FData.Messenger);
    // Reports one span from the first to the last selected row: for rows 2, 7 and 9 that is 2 to
    // 9, with the unselected ones between them refreshed as well.
    FModel->RowsChanged(static_cast<int>(rows.front()), static_cast<int>(rows.back()));
    RefreshEncodingCaption();
}

void TFormFileList::SelectRow(std::size_t ARow) {
    const QModelIndex index = FModel->index(static_cast<int>(ARow), 0);
    // A row past the end gives an invalid index, and the selection stays as it was.
    if (!index.isValid())
        return;
    // Replaces the selection by the whole row and makes it the starting point for keyboard
    // movement.
    FView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
    FView->scrollTo(index);
}

void TFormFileList::SelectRanges(const std::vector<forms::TRowRange>& ARanges) {
    QItemSelection selection;
    const int lastColumn = FModel->columnCount() - 1;
    // Both ends are included, so First 3 and Last 5 select three rows.
    for (const forms::TRowRange& range : ARanges)
        selection.select(FModel->index(static_cast<int>(range.First), 0),
                         FModel->index(static_cast<int>(range.Last), lastColumn));
    // Selecting in one call sends one change signal and not one per range. No ranges at all clear
    // the selection.
    FView->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void TFormFileList::RunCommand(TFileListCommand ACommand) {
    if (!forms::IsFileListCommandEnabled(ACommand, Counts()))
        return; // a shortcut while the command is not available
    const auto rowCount = static_cast<std::size_t>(FModel->rowCount());
    switch (ACommand) {
    case TFileListCommand::flcAddFiles:
        ChooseFiles();
        break;
    case TFileListCommand::flcAddFolders:
        // Opens no dialog itself; that is left to whoever receives the message.
        FData.Messenger.InformReceivers(app::jobs::msgAddFilesChosen);
        break;
    case TFileListCommand::flcClearList:
        // The rows do not vanish here but when the clear job reaches OnStateChanged.
        forms::ClearSourceList(FData.SourceList().Planner(), FData.Messenger);
        break;
    case TFileListCommand::flcSelectAll:
        FView->selectAll();
        break;
    case TFileListCommand::flcInvertSelection:
        // Toggles one block over the whole table: with five rows and 1 and 3 selected, 0, 2 and 4
        // are selected afterwards.
        FView->selectionModel()->select(
            QItemSelection(FModel->index(0, 0),
                           FModel->index(FModel->rowCount() - 1, FModel->columnCount() - 1)),
            QItemSelectionModel::Toggle);
        break;
    case TFileListCommand::flcActivateExclusive:
        Activate(forms::TActivation::actExclusive);
        break;
    case TFileListCommand::flcActivate:
        Activate(forms::TActivation::actActivate);
        break;
    case TFileListCommand::flcDeactivate:
        Activate(forms::TActivation::actDeactivate);
        break;
    case TFileListCommand::flcRemove:
        RemoveSelected();
        break;
    case TFileListCommand::flcShowInFileManager:
    // The entry in the list menu and the one in the context menu are separate actions with their
    // own captions but do the same work.
    case TFileListCommand::flcContextShowInFileManager:
        ShowSelectedInFileManager();
        break;
    case TFileListCommand::flcOpen:
        OpenSelected(false);
        break;
    case TFileListCommand::flcContextOpenWithEditor:
        OpenSelected(true);
        break;
    case TFileListCommand::flcSelectChecked:
    case TFileListCommand::flcSelectUnchecked:
        // The search is limited to the rows on show, since the source list may be longer.
        SelectRanges(forms::RowsWithCheckState(FData.Sources().SourceList(), rowCount,
                                               ACommand == TFileListCommand::flcSelectChecked));
        break;
    case TFileListCommand::flcFilter:
        // The handler is optional; without one the command does nothing.
        if (FFilterHandler)
            FFilterHandler();
        break;
    case TFileListCommand::flcFileSearch:
        if (FFileSearchHandler)
            FFileSearchHandler();
        break;
    case TFileListCommand::flcChangeEncoding:
    case TFileListCommand::flcSelectedEntries:
    case TFileListCommand::flcSelectByState:
        break; // menus, not commands
    }
}

void TFormFileList::ChooseFiles() {
    OpenChooseFilesDialog(FData, this);
}

void TFormFileList::RemoveSelected() {
    const std::vector<std::size_t> rows = SelectedRows();
    const forms::TRemoval removal = forms::PlanRemoval(
        FData.Sources().SourceList(), static_cast<std::size_t>(FModel->rowCount()), rows);
    // The row to select next is booked before the removal starts, so the fill job that follows
    // finds it. Nothing is booked when the list is emptied or no path is removed, because a
    // left-over row would then be picked at some later fill.
    if (!removal.ClearAll && !removal.Paths.empty())
        FState.RemovalBooked(removal.RowToSelect);
    forms::Remove(removal, FData.SourceList().Planner(), FData.Messenger);
}

void TFormFileList::Activate(forms::TActivation AActivation) {
    const std::vector<std::size_t> rows = SelectedRows();
    forms::ApplyActivation(FData.Sources().SourceList(),
                           static_cast<std::size_t>(FModel->rowCount()), rows, AActivation,
                           FData.Messenger);
    // The whole list is handed over and not just the selected entries, so each row is reported as
    // changed.
    FModel->AllRowsChanged();
}

void TFormFileList::ShowSelectedInFileManager() {
    std::vector<std::filesystem::path> files;
    for (const app::sources::TSourceInfo* entry : SelectedEntries())
        files.push_back(rtl::strings::PathFromText(entry->FileInfo.FullPath));
    // The paths go over in one call, unlike opening, which makes one call per file.
    platform::ShowInFileManager(std::move(files));
}

void TFormFileList::OpenSelected(bool AWithTextEditor) {
    // Converted once before the loop, as it is the same for each file.
    const std::string editor = rtl::strings::ToUtf8(FData.Options.DefaultTextEditor);
    for (const app::sources::TSourceInfo* entry : SelectedEntries()) {
        const std::filesystem::path file = rtl::strings::PathFromText(entry->FileInfo.FullPath);
        // A program that cannot be started opens nothing; there is nothing to add to that.
        if (AWithTextEditor)
            platform::OpenWithTextEditor(file, editor);
        else
            platform::OpenWithDesktop(file);
    }
}

void TFormFileList::HeaderClicked(int ASection) {
    // The section is checked before it is cast to a column. The rows do not move here: the call
    // gets the sort settings and the job states, and the scheduler's job does the sorting.
    if (ASection >= 0 && ASection < FModel->columnCount())
        forms::SortByColumn(static_cast<TFileListColumn>(ASection), FData.Settings.Sorting,
                            FData.States);
    // Qt moves its own arrow on a click, so it is set back to the order in the settings, even if
    // the click changed nothing.
    ShowSortIndicator();
}

void TFormFileList::CheckClicked(int ARow) {
    // Null for a row without an entry, for instance when the list has just been emptied.
    app::sources::TSourceInfo* entry = FModel->Entry(ARow);
    if (!entry)
        return;
    // Passed along because the effect of a toggle also depends on whether its row is selected.
    const bool selected = FView->selectionModel()->isRowSelected(ARow, QModelIndex());
    forms::ToggleChecked(*entry, selected, FData.Messenger);
}

} // namespace morvane::ui::sources
