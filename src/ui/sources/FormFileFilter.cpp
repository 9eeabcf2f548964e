/*
 * Lets the user edit a working copy of the profile's filter on the left while the excluded files
 * are listed on the right. FEditor holds that copy: a change in a control goes through the local
 * edit helper into FEditor, ItemChanged refreshes the row, and ShowItem writes the stored state
 * back to the controls with their signals blocked, which ends the loop. The copy is loaded from
 * FData.Filter on construction, on Open and when a profile's filter arrives, and handed back in
 * done. The right table follows two scheduler jobs taken in OnStateChanged and is not touched by
 * the editing.
 */
#include "ui/sources/FormFileFilter.h"

#include "app/forms/Commands.h"
#include "rtl/files/MetaSize.h"
#include "ui/shell/Captions.h"
#include "ui/shell/Texts.h"
#include "ui/sources/FormFileFilterModels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>
#include <utility>
#include <vector>

namespace morvane::ui::sources {

namespace forms = app::forms;
using forms::TFilterValueEditor;
using rtl::files::TCompareType;
using rtl::files::TFileProperty;
using rtl::files::TSizeUnit;
using rtl::strings::String;
using rtl::strings::StringView;
using shell::FromQString;
using shell::Named;
using shell::ToQString;
using shell::Tr;

namespace {

// These sizes count only while the settings hold no known, positive extent; done stores the real
// ones on closing.
constexpr int kInitialWidth = 1040;
constexpr int kInitialHeight = 520;
constexpr int kInitialItemsWidth = 460;

/// The pages of the value control, in the order of TFilterValueEditor.
int PageOf(TFilterValueEditor AEditor) {
    // The cast needs no lookup table, but a new kind of editor then needs its page at the matching
    // position of FValuePages.
    return static_cast<int>(AEditor);
}

// Builds a local time without a time zone, in whole seconds.
QDateTime DateTimeOf(const forms::TFilterDate& ADate) {
    return QDateTime(QDate(ADate.Year, ADate.Month, ADate.Day),
                     QTime(ADate.Hour, ADate.Minute, ADate.Second));
}

// The reverse of DateTimeOf; milliseconds are dropped, so 2024-03-05 14:07:09.500 becomes {2024,
// 3, 5, 14, 7, 9}. It takes a QDateTime, unlike forms::FilterDateOf, which reads the text of an
// item.
forms::TFilterDate FilterDateOf(const QDateTime& AValue) {
    return {AValue.date().year(), AValue.date().month(),  AValue.date().day(),
            AValue.time().hour(), AValue.time().minute(), AValue.time().second()};
}

} // namespace

// Builds the controls first without most of their texts, then restores sizes, loads the filter,
// sets the texts and selects a row. Registering as a receiver comes last, so that no job or
// message meets a half-built window.
TFormFileFilter::TFormFileFilter(app::data::TDataModule& AData, QWidget* AParent)
    : QDialog(AParent), FData(AData) {
    setObjectName("FormFileFilter");
    setWindowModality(Qt::WindowModal);
    // The model reads FEditor directly and keeps no copy, so each change to the number of items
    // must be followed by Reset.
    FItemsModel = new TFilterItemsModel(FEditor, this);
    FFilteredModel = new TFilteredFilesModel(FData.Sources(), this);

    // Left: the switch, the items and the editor of the current item.
    auto* left = new QWidget(this);
    FEnabled = Named(new QCheckBox(left), "chkFilterEnabled");
    // toggled also fires when code calls setChecked, which is why ShowItem blocks this box before
    // setting it.
    connect(FEnabled, &QCheckBox::toggled, this, [this](bool AOn) { FEditor.SetEnabled(AOn); });
    FItemsCaption = new QLabel(left);
    FItems = Named(new QListView(left), "lvFilterItems");
    FItems->setModel(FItemsModel);
    FItems->setSelectionMode(QAbstractItemView::SingleSelection);
    FItemsCaption->setBuddy(FItems);
    // The view gets its selection model from setModel, so this connection has to come after it;
    // another setModel call would leave it tied to the old selection model.
    connect(FItems->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { ShowItem(); });
    // A check mark changes the editor without passing through the edit helper, so the controls are
    // read anew here.
    connect(FItemsModel, &TFilterItemsModel::ActiveToggled, this, [this] { ShowItem(); });
    FNoItems = Named(new QLabel(left), "lblNoFilterItems");
    FNoItems->setWordWrap(true);
    FNoItems->setEnabled(false);
    FAdd = Named(new QPushButton(left), "btnAddFilterItem");
    FRemove = Named(new QPushButton(left), "btnRemoveFilterItem");
    connect(FAdd, &QPushButton::clicked, this, [this] {
        const std::size_t row = FEditor.AddItem();
        // The reset must come before the selection: the view has to know the new row before it can
        // become current.
        FItemsModel->Reset();
        SelectRow(static_cast<int>(row));
        FProperty->setFocus();
    });
    connect(FRemove, &QPushButton::clicked, this, [this] {
        const int row = CurrentRow();
        // Without this test -1 would turn into a huge index in the cast below.
        if (row < 0)
            return;
        FEditor.RemoveItem(static_cast<std::size_t>(row));
        FItemsModel->Reset();
        // The row that moved up is selected, or the new last one. Removing row 1 of 4 selects
        // min(1, 2) = 1, removing row 3 of 4 selects min(3, 2) = 2, and removing the sole row
        // gives min(0, -1) = -1, which selects nothing.
        SelectRow(std::min(row, FItemsModel->rowCount() - 1));
    });

    FItemBox = Named(new QGroupBox(left), "grpFilterItem");
    auto* form = new QFormLayout(FItemBox);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    FProperty = Named(new QComboBox(FItemBox), "cmbFilterProperty");
    FPropertyLabel = new QLabel(FItemBox);
    FPropertyLabel->setBuddy(FProperty);
    form->addRow(FPropertyLabel, FProperty);
    FComparison = Named(new QComboBox(FItemBox), "cmbFilterComparison");
    FComparisonLabel = new QLabel(FItemBox);
    FComparisonLabel->setBuddy(FComparison);
    form->addRow(FComparisonLabel, FComparison);

    // The pages go in as empty, text, number, size with unit, date. PageOf uses the enumerator as
    // the page index, so a changed order would show the wrong control.
    FValuePages = Named(new QStackedWidget(FItemBox), "stkFilterValue");
    FValuePages->addWidget(new QWidget(FValuePages)); // fveNone
    FText = Named(new QLineEdit(FValuePages), "edtFilterText");
    FValuePages->addWidget(FText);
    FNumber = Named(new QLineEdit(FValuePages), "edtFilterNumber");
    FValuePages->addWidget(FNumber);
    auto* sizePage = new QWidget(FValuePages);
    auto* sizeRow = new QHBoxLayout(sizePage);
    sizeRow->setContentsMargins(0, 0, 0, 0);
    FSize = Named(new QLineEdit(sizePage), "edtFilterSize");
    FUnit = Named(new QComboBox(sizePage), "cmbFilterUnit");
    FUnitLabel = new QLabel(sizePage);
    FUnitLabel->setBuddy(FUnit);
    sizeRow->addWidget(FSize, 1);
    sizeRow->addWidget(FUnitLabel);
    sizeRow->addWidget(FUnit);
    FValuePages->addWidget(sizePage);
    FDate = Named(new QDateTimeEdit(FValuePages), "dteFilterDate");
    FDate->setCalendarPopup(true);
    // The pattern is fixed, independent of the locale, and shows the seconds because they are part
    // of the stored value.
    FDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    FValuePages->addWidget(FDate);
    FValueLabel = new QLabel(FItemBox);
    FValueLabel->setBuddy(FValuePages);
    form->addRow(FValueLabel, FValuePages);
    FHint = Named(new QLabel(FItemBox), "lblFilterHint");
    FHint->setWordWrap(true);
    form->addRow(QString(), FHint);
    FError = Named(new QLabel(FItemBox), "lblFilterError");
    FError->setWordWrap(true);
    FError->setStyleSheet(QStringLiteral("color: #b00020;"));
    form->addRow(QString(), FError);
    FIgnoreCase = Named(new QCheckBox(FItemBox), "chkFilterIgnoreCase");
    FWholeWords = Named(new QCheckBox(FItemBox), "chkFilterWholeWords");
    form->addRow(FIgnoreCase);
    form->addRow(FWholeWords);

    // The texts stay empty until ApplyTexts fills them. The enumerator is kept as item data, so
    // that selections are found by value and not by position.
    for (const TFileProperty property : forms::FilterProperties())
        FProperty->addItem(QString(), static_cast<int>(property));
    // Unit captions are set once here; ApplyTexts does not renew them.
    for (const TSizeUnit unit : rtl::EnumMembers<TSizeUnit>())
        FUnit->addItem(ToQString(rtl::files::SizeUnitCaption(unit)), static_cast<int>(unit));

    // The controls hand each change to the editor.
    const auto edit = [this](auto AChange) {
        // The row is looked up when the signal arrives, so a change goes to the item that is
        // current at that moment.
        const int row = CurrentRow();
        if (row < 0)
            return;
        // The editor is changed before ItemChanged runs, because the latter reads the controls'
        // new state from it.
        AChange(static_cast<std::size_t>(row));
        ItemChanged();
    };
    // The helper is a local of the constructor, so each connection captures its own copy; a
    // reference would dangle after construction.
    connect(FProperty, &QComboBox::activated, this, [this, edit] {
        edit([this](std::size_t ARow) {
            FEditor.SetProperty(ARow, static_cast<TFileProperty>(FProperty->currentData().toInt()));
        });
    });
    connect(FComparison, &QComboBox::activated, this, [this, edit] {
        edit([this](std::size_t ARow) {
            FEditor.SetCompareType(ARow,
                                   static_cast<TCompareType>(FComparison->currentData().toInt()));
        });
    });
    // The three fields share one handler because an item has a single text, whichever page shows
    // it. textEdited fires for typing but not for setText, so refreshing a field does not come
    // back here.
    for (QLineEdit* field : {FText, FNumber, FSize})
        connect(field, &QLineEdit::textEdited, this, [this, edit](const QString& AText) {
            edit([this, &AText](std::size_t ARow) { FEditor.SetText(ARow, FromQString(AText)); });
        });
    connect(FUnit, &QComboBox::activated, this, [this, edit] {
        edit([this](std::size_t ARow) {
            FEditor.SetSizeUnit(ARow, static_cast<TSizeUnit>(FUnit->currentData().toInt()));
        });
    });
    // dateTimeChanged also fires when code sets the date; just the blocker in ShowItem keeps a
    // mere change of row from writing into the item.
    connect(FDate, &QDateTimeEdit::dateTimeChanged, this, [this, edit](const QDateTime& AValue) {
        edit([this, &AValue](std::size_t ARow) {
            FEditor.SetText(ARow, forms::FilterDateText(FilterDateOf(AValue)));
        });
    });
    connect(FIgnoreCase, &QCheckBox::toggled, this, [this, edit](bool AOn) {
        edit([this, AOn](std::size_t ARow) { FEditor.SetIgnoreCase(ARow, AOn); });
    });
    connect(FWholeWords, &QCheckBox::toggled, this, [this, edit](bool AOn) {
        edit([this, AOn](std::size_t ARow) { FEditor.SetWholeWordsOnly(ARow, AOn); });
    });

    auto* itemButtons = new QHBoxLayout;
    itemButtons->addWidget(FAdd);
    itemButtons->addWidget(FRemove);
    itemButtons->addStretch(1);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(FEnabled);
    leftLayout->addWidget(FItemsCaption);
    leftLayout->addWidget(FItems, 1);
    leftLayout->addWidget(FNoItems);
    leftLayout->addLayout(itemButtons);
    leftLayout->addWidget(FItemBox);

    // Right: the files kept out.
    auto* right = new QWidget(this);
    FFilteredCaption = new QLabel(right);
    FFiltered = Named(new QTableView(right), "lvFilteredFiles");
    FFiltered->setModel(FFilteredModel);
    FFiltered->setSelectionBehavior(QAbstractItemView::SelectRows);
    FFiltered->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FFiltered->verticalHeader()->hide();
    FFiltered->horizontalHeader()->setStretchLastSection(true);
    FFiltered->setWordWrap(false);
    // The row height follows the font with 8 pixels to spare: a font 16 pixels high gives rows of
    // 24.
    FFiltered->verticalHeader()->setDefaultSectionSize(FFiltered->fontMetrics().height() + 8);
    FFilteredCaption->setBuddy(FFiltered);
    const auto& widths =
        FData.Settings
            .ColumnWidths[static_cast<std::size_t>(app::settings::TListView::lvFilteredFiles)];
    // A stored width of 0 counts as unset and leaves the column as Qt sized it.
    for (std::size_t column = 0; column < widths.size(); ++column)
        if (widths[column] > 0)
            FFiltered->setColumnWidth(static_cast<int>(column), widths[column]);
    // Used until widths have been stored. Columns from index 3 on get no width here, and the last
    // one fills the remaining space.
    if (widths.empty()) {
        FFiltered->setColumnWidth(0, 130);
        FFiltered->setColumnWidth(1, 200);
        FFiltered->setColumnWidth(2, 80);
    }
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(FFilteredCaption);
    rightLayout->addWidget(FFiltered, 1);

    FSplitter = Named(new QSplitter(Qt::Horizontal, this), "splitFileFilter");
    FSplitter->setChildrenCollapsible(false);
    FSplitter->addWidget(left);
    FSplitter->addWidget(right);
    // Just the right pane has a stretch factor, so widening the window gives the room to the file
    // list and leaves the items at their width.
    FSplitter->setStretchFactor(1, 1);

    FButtons = Named(new QDialogButtonBox(QDialogButtonBox::Close, this), "btnsFileFilter");
    // The Close button has the reject role. It is mapped to accept, but Escape, which rejects,
    // ends in done as well, so there is no way to close that discards the edits.
    connect(FButtons, &QDialogButtonBox::rejected, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FSplitter, 1);
    layout->addWidget(FButtons);

    const auto& extent = FData.Settings.FileFilterWindow;
    // Must come before the splitter is sized, which reads width().
    resize(extent.Known && extent.Width > 0 ? extent.Width : kInitialWidth,
           extent.Known && extent.Height > 0 ? extent.Height : kInitialHeight);
    const auto& panel = FData.Settings.FileFilterPanel;
    const int itemsWidth = panel.Known && panel.Width > 0 ? panel.Width : kInitialItemsWidth;
    // The right pane gets the rest: 1040 - 460 = 580. Were the stored panel wider than the window,
    // the rest would be negative, and the lower limit of 1 takes its place.
    FSplitter->setSizes({itemsWidth, std::max(1, width() - itemsWidth)});

    FEditor.Load(FData.Filter);
    FItemsModel->Reset();
    ApplyTexts();
    // ApplyTexts resets the items model, which clears the current index, so the first row can be
    // selected only after it.
    SelectRow(FItemsModel->rowCount() > 0 ? 0 : -1);
    FData.Handler.AddReceiver(*this);
    FData.Messenger.AddReceiver(*this);
}

// Leaves both lists of receivers before the members go, in the reverse order of joining.
TFormFileFilter::~TFormFileFilter() {
    FData.Messenger.RemoveReceiver(*this);
    FData.Handler.RemoveReceiver(*this);
}

void TFormFileFilter::Open() {
    // Loading again while the window is visible would throw away edits that are not yet handed
    // back.
    if (isVisible())
        return;
    FEditor.Load(FData.Filter);
    FItemsModel->Reset();
    SelectRow(FItemsModel->rowCount() > 0 ? 0 : -1);
    FItems->setFocus();
    open();
}

// Handles at most one job per call, with the clear job looked at first. The started and executed
// marks enclose the change of the model.
void TFormFileFilter::OnStateChanged() {
    auto& s = FData.States;
    if (s.IsDispatched(s.FClearFilteredLv)) {
        s.FClearFilteredLv.MarkAsStarted();
        // With no rows the view asks for no entries, so the list may change once the job is marked
        // as executed.
        FFilteredModel->SetRowCount(0);
        s.FClearFilteredLv.MarkAsExecuted();
    } else if (s.IsDispatched(s.FFillFilteredLv)) {
        s.FFillFilteredLv.MarkAsStarted();
        FFilteredModel->SetRowCount(static_cast<int>(FData.Sources().FilteredList().size()));
        s.FFillFilteredLv.MarkAsExecuted();
    }
}

void TFormFileFilter::OnMessage(const app::jobs::TMsgInfo& AMsg) {
    if (AMsg.Msg == app::jobs::msgLanguageApplied) {
        ApplyTexts();
    } else if (AMsg.Msg == app::jobs::msgProfileFileFilterLoaded) {
        // Replaces the working copy even while the window is open; edits made so far give way to
        // the loaded filter.
        FEditor.Load(FData.Filter);
        FItemsModel->Reset();
        SelectRow(FItemsModel->rowCount() > 0 ? 0 : -1);
    }
}

void TFormFileFilter::ApplyTexts() {
    setWindowTitle(Tr(forms::kFileFilterTitle));
    shell::ApplyKeyedCaptions({
        {[this](const QString& A) { FEnabled->setText(A); }, forms::kFilterEnabled},
        {[this](const QString& A) { FItemsCaption->setText(A); }, forms::kFilterItemsCaption},
        {[this](const QString& A) { FAdd->setText(A); }, forms::kAddFilterItem},
        {[this](const QString& A) { FRemove->setText(A); }, forms::kRemoveFilterItem},
        {[this](const QString& A) { FPropertyLabel->setText(A); }, forms::kFilterProperty},
        {[this](const QString& A) { FComparisonLabel->setText(A); }, forms::kFilterComparison},
        {[this](const QString& A) { FValueLabel->setText(A); }, forms::kFilterValue},
        {[this](const QString& A) { FUnitLabel->setText(A); }, forms::kFilterUnit},
        {[this](const QString& A) { FIgnoreCase->setText(A); }, forms::kFilterIgnoreCase},
        {[this](const QString& A) { FWholeWords->setText(A); }, forms::kFilterWholeWords},
        {[this](const QString& A) { FFilteredCaption->setText(A); }, forms::kFilteredFilesCaption},
    });
    FNoItems->setText(Tr(forms::kFilterNoItems));
    FItems->setAccessibleName(Tr(forms::kFilterItemsCaption));
    FFiltered->setAccessibleName(Tr(forms::kFilteredFilesCaption));
    FProperty->setAccessibleName(Tr(forms::kFilterProperty));
    FComparison->setAccessibleName(Tr(forms::kFilterComparison));
    // The label's buddy is the page stack and not the single fields, so each field needs an
    // accessible name of its own.
    for (QWidget* value : {static_cast<QWidget*>(FText), static_cast<QWidget*>(FNumber),
                           static_cast<QWidget*>(FSize), static_cast<QWidget*>(FDate)})
        value->setAccessibleName(Tr(forms::kFilterValue));
    FUnit->setAccessibleName(Tr(forms::kFilterUnit));
    // Captions are replaced in place by the stored enumerator, which keeps the order and the
    // chosen entry.
    for (int i = 0; i < FProperty->count(); ++i)
        FProperty->setItemText(i, Tr(rtl::files::FilePropertyCaption(
                                      static_cast<TFileProperty>(FProperty->itemData(i).toInt()))));
    FButtons->button(QDialogButtonBox::Close)->setText(Tr(forms::kCloseFilter));
    FFilteredModel->Retranslate();
    FItemsModel->Reset();
    ShowItem();
}

int TFormFileFilter::CurrentRow() const {
    const QModelIndex current = FItems->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TFormFileFilter::SelectRow(int ARow) {
    if (ARow >= 0)
        FItems->setCurrentIndex(FItemsModel->index(ARow));
    else
        FItems->setCurrentIndex({});
    // Changing the current index already calls ShowItem through the signal, but not when the index
    // stays the same, as after a reset that leaves no items.
    ShowItem();
}

void TFormFileFilter::ShowItem() {
    // Blocked apart from the other controls because it is set even when no item is current.
    const QSignalBlocker enabledBlocker(FEnabled);
    FEnabled->setChecked(FEditor.Enabled());
    FNoItems->setVisible(FEditor.Items().empty());
    const int row = CurrentRow();
    FRemove->setEnabled(row >= 0);
    FItemBox->setEnabled(row >= 0);
    // Returns before any item is read; the disabled controls keep their old values behind the
    // empty page.
    if (row < 0) {
        FValuePages->setCurrentIndex(PageOf(TFilterValueEditor::fveNone));
        FHint->clear();
        FError->clear();
        return;
    }
    const forms::TFilterItem& item = FEditor.Items()[static_cast<std::size_t>(row)];
    // The blockers live until the function returns. Without them setDateTime or setChecked would
    // run the edit helper, which calls ItemChanged and then ShowItem again in the middle of the
    // refresh.
    const std::vector<QSignalBlocker> blockers = [&] {
        std::vector<QSignalBlocker> list;
        for (QObject* control :
             std::initializer_list<QObject*>{FProperty, FComparison, FText, FNumber, FSize, FUnit,
                                             FDate, FIgnoreCase, FWholeWords})
            list.emplace_back(control);
        return list;
    }();
    FProperty->setCurrentIndex(FProperty->findData(static_cast<int>(item.FileProperty)));
    // The comparisons on offer depend on the property, so the list is rebuilt for each item before
    // its own comparison is looked up.
    FComparison->clear();
    for (const TCompareType type : forms::FilterCompareTypes(item.FileProperty))
        FComparison->addItem(Tr(rtl::files::CompareTypeCaption(type)), static_cast<int>(type));
    FComparison->setCurrentIndex(FComparison->findData(static_cast<int>(item.CompareType)));
    const TFilterValueEditor editor = forms::ValueEditorOf(item);
    FValuePages->setCurrentIndex(PageOf(editor));
    FValueLabel->setEnabled(editor != TFilterValueEditor::fveNone);
    const QString text = ToQString(item.Text);
    // setText moves the cursor to the end. As this runs after each key press, an equal text is
    // left alone so that typing in the middle of a value works.
    if (FText->text() != text)
        FText->setText(text);
    if (FNumber->text() != text)
        FNumber->setText(text);
    if (FSize->text() != text)
        FSize->setText(text);
    FUnit->setCurrentIndex(FUnit->findData(static_cast<int>(item.SizeUnit)));
    // A text that is no date leaves the control at its earlier value, which ItemChanged takes over
    // for an empty text.
    if (const auto date = forms::FilterDateOf(item.Text))
        FDate->setDateTime(DateTimeOf(*date));
    const bool textOptions = forms::UsesTextOptions(item.CompareType);
    FIgnoreCase->setVisible(textOptions);
    FWholeWords->setVisible(textOptions);
    FIgnoreCase->setChecked(item.IgnoreCase);
    FWholeWords->setChecked(item.WholeWordsOnly);
    const auto hint = forms::ValueHint(item);
    FHint->setText(hint ? Tr(*hint) : QString());
    FHint->setVisible(hint.has_value());
    const auto error = forms::ValueError(item);
    FError->setText(error ? Tr(*error) : QString());
    FError->setVisible(error.has_value());
}

void TFormFileFilter::ItemChanged() {
    const int row = CurrentRow();
    // Row -1 is ignored by the model, so no test is needed yet.
    FItemsModel->RowChanged(row);
    // A date value starts as the date the control shows.
    if (row >= 0) {
        const forms::TFilterItem& item = FEditor.Items()[static_cast<std::size_t>(row)];
        if (forms::ValueEditorOf(item) == TFilterValueEditor::fveDate && item.Text.empty()) {
            // Otherwise the control would show a date while the item still had an empty value.
            FEditor.SetText(static_cast<std::size_t>(row),
                            forms::FilterDateText(FilterDateOf(FDate->dateTime())));
            // The date was filled in after the first refresh, so the row's caption has to be read
            // again.
            FItemsModel->RowChanged(row);
        }
    }
    ShowItem();
}

// The dialog's accept, reject and window close end here, so this one place hands over the filter
// and stores the layout.
void TFormFileFilter::done(int AResult) {
    forms::CloseFileFilter(FEditor, FData);
    auto& extent = FData.Settings.FileFilterWindow;
    // Sizes are taken while the window is still showing, before the base class hides it.
    extent.Width = width();
    extent.Height = height();
    extent.Known = true;
    // value(0) gives 0 for an empty list, which the constructor treats as unknown.
    FData.Settings.FileFilterPanel.Width = FSplitter->sizes().value(0);
    FData.Settings.FileFilterPanel.Known = true;
    auto& widths =
        FData.Settings
            .ColumnWidths[static_cast<std::size_t>(app::settings::TListView::lvFilteredFiles)];
    // Rewritten as a whole, so the stored list has one entry per current column.
    widths.clear();
    for (int column = 0; column < FFilteredModel->columnCount(); ++column)
        widths.push_back(FFiltered->columnWidth(column));
    QDialog::done(AResult);
}

} // namespace morvane::ui::sources
