/*
 * Presents the source list to Qt's views as a table without keeping copies of its entries. A
 * view's request goes through Entry, which checks the row against FRows before it reaches the
 * source list, and the cell is then built from the entry as it is at that moment. Code that alters
 * entries therefore has to announce it through RowsChanged or AllRowsChanged, and a change in
 * their number through SetRowCount. Clicks on check marks go out through FCheckClicked.
 */
#include "ui/sources/FileListModel.h"

#include "ui/shell/Texts.h"

#include <QApplication>
#include <QMimeDatabase>
#include <QStyle>

#include <algorithm>

namespace morvane::ui::sources {

namespace forms = app::forms;
using forms::TFileListColumn;
using shell::ToQString;
using shell::Tr;

const QColor TFileListModel::ChangedRowColor{0xD8, 0xF5, 0xD0};
const QColor TFileListModel::OtherRowColor{0xEC, 0xF0, 0xF6};

TFileListModel::TFileListModel(app::sources::TSources& ASources, TRowContext ARowContext,
                               TCheckClicked ACheckClicked, QObject* AParent)
    : QAbstractTableModel(AParent), FSources(ASources), FRowContext(std::move(ARowContext)),
      FCheckClicked(std::move(ACheckClicked)) {}

// With an unchanged count the cells are only announced as changed, so views keep their selection
// and scroll position; a new count resets the model, which makes them drop the selection. With 500
// entries in the source list, a request for 800 rows gives 500 and one for -1 gives 0.
void TFileListModel::SetRowCount(int ARows) {
    const int rows =
        std::clamp(ARows, 0,
                   static_cast<int>(std::min<std::size_t>(FSources.SourceList().size(),
                                                          static_cast<std::size_t>(INT_MAX))));
    if (rows == FRows) {
        AllRowsChanged();
        return;
    }
    beginResetModel();
    FRows = rows;
    endResetModel();
}

// The range is cut to the rows there are: -2 to 5 with four rows announces 0 to 3. An empty table
// returns early, which also covers the 0 to -1 that AllRowsChanged passes then.
void TFileListModel::RowsChanged(int AFirst, int ALast) {
    if (FRows == 0 || AFirst > ALast)
        return;
    emit dataChanged(index(std::max(AFirst, 0), 0),
                     index(std::min(ALast, FRows - 1), columnCount() - 1));
}

void TFileListModel::AllRowsChanged() {
    RowsChanged(0, FRows - 1);
}

void TFileListModel::CaptionsChanged() {
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    AllRowsChanged();
}

// The bound is FRows and not the size of the source list, so at 0 rows no entry is touched,
// whatever the list holds while it is being rebuilt.
app::sources::TSourceInfo* TFileListModel::Entry(int ARow) const {
    if (ARow < 0 || ARow >= FRows)
        return nullptr;
    return FSources.GetItemInfo(ARow);
}

// A table has no rows below a cell, so a valid parent has to report 0.
int TFileListModel::rowCount(const QModelIndex& AParent) const {
    return AParent.isValid() ? 0 : FRows;
}

int TFileListModel::columnCount(const QModelIndex& AParent) const {
    return AParent.isValid() ? 0 : static_cast<int>(forms::FileListColumns().size());
}

QVariant TFileListModel::data(const QModelIndex& AIndex, int ARole) const {
    const app::sources::TSourceInfo* entry = AIndex.isValid() ? Entry(AIndex.row()) : nullptr;
    if (!entry || AIndex.column() >= columnCount())
        return {};
    // The column number is used as the enum value directly, so TFileListColumn and
    // FileListColumns() must keep the same order.
    const auto column = static_cast<TFileListColumn>(AIndex.column());
    switch (ARole) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        if (column == TFileListColumn::flcChecked)
            return {};
        return ToQString(forms::FileListCellText(*entry, column, FRowContext(AIndex.row())));
    case Qt::CheckStateRole:
        if (column == TFileListColumn::flcChecked)
            return entry->Checked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::DecorationRole:
        if (column == TFileListColumn::flcPath)
            return FileTypeIcon(*entry);
        return {};
    case Qt::BackgroundRole:
        return forms::IsChangedRow(*entry) ? ChangedRowColor : OtherRowColor;
    case Qt::ForegroundRole:
        return QColor(Qt::black); // readable on both backgrounds whatever the style
    default:
        return {};
    }
}

bool TFileListModel::setData(const QModelIndex& AIndex, const QVariant& AValue, int ARole) {
    // Column 0 is taken as the check mark here and in flags, while data goes by flcChecked; both
    // must stay the same column.
    if (ARole != Qt::CheckStateRole || AIndex.column() != 0 || !Entry(AIndex.row()))
        return false;
    const bool checked = AValue.toInt() == Qt::Checked;
    // The handler is told the row but not the wanted state, so a value equal to the present one
    // must not count as a click.
    if (checked == Entry(AIndex.row())->Checked)
        return false;
    if (FCheckClicked)
        FCheckClicked(AIndex.row());
    RowsChanged(AIndex.row(), AIndex.row());
    return true;
}

QVariant TFileListModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const {
    if (AOrientation != Qt::Horizontal || ASection < 0 || ASection >= columnCount())
        return QAbstractTableModel::headerData(ASection, AOrientation, ARole);
    const forms::TFileListColumnInfo& info =
        forms::FileListColumns()[static_cast<std::size_t>(ASection)];
    switch (ARole) {
    case Qt::DisplayRole:
        return info.Caption.empty() ? QString() : Tr(info.Caption);
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        // A column without a caption has an empty header, but its tooltip and the text for screen
        // readers still name it.
        return Tr(info.Caption.empty() ? forms::kFlColChecked : info.Caption);
    default:
        return QAbstractTableModel::headerData(ASection, AOrientation, ARole);
    }
}

Qt::ItemFlags TFileListModel::flags(const QModelIndex& AIndex) const {
    if (!AIndex.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (AIndex.column() == 0)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

// The first file with an extension settles the icon for all later ones with it. MatchExtension
// goes by the name alone, so the file is not opened to find its type. If the theme has neither the
// type's icon nor the generic one, the style's plain file icon is used, and that result is kept in
// FIcons as well.
QIcon TFileListModel::FileTypeIcon(const app::sources::TSourceInfo& AEntry) const {
    const QString extension = ToQString(AEntry.FileInfo.GetExtension());
    const auto known = FIcons.constFind(extension);
    if (known != FIcons.constEnd())
        return *known;
    static const QMimeDatabase mimes;
    const QMimeType mime =
        mimes.mimeTypeForFile(ToQString(AEntry.FileInfo.GetName()), QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(mime.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(mime.genericIconName());
    if (icon.isNull())
        icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    FIcons.insert(extension, icon);
    return icon;
}

} // namespace morvane::ui::sources
