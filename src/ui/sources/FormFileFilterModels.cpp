/*
 * Gives the two views of the filter window their rows without holding the items or files
 * themselves. The items model reads and switches entries directly in the editor it refers to, so
 * the window must call Reset or RowChanged after changing that editor. The files model keeps just
 * a row count, set by SetRowCount, and fetches an entry from the source list when a cell is drawn.
 */
#include "ui/sources/FormFileFilterModels.h"

#include "ui/shell/Texts.h"

namespace morvane::ui::sources {

namespace forms = app::forms;
using shell::ToQString;
using shell::Tr;

// ---------------------------------------------------------------------------
// TFilterItemsModel

TFilterItemsModel::TFilterItemsModel(forms::TFileFilterEditor& AEditor, QObject* AParent)
    : QAbstractListModel(AParent), FEditor(AEditor) {}

// A flat list: a valid parent is a row, and rows have no children.
int TFilterItemsModel::rowCount(const QModelIndex& AParent) const {
    return AParent.isValid() ? 0 : static_cast<int>(FEditor.Items().size());
}

QVariant TFilterItemsModel::data(const QModelIndex& AIndex, int ARole) const {
    // Turns away indexes of other models, child indexes and rows past the current count before the
    // editor's items are accessed.
    if (!checkIndex(AIndex, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const forms::TFilterItem& item = FEditor.Items()[static_cast<std::size_t>(AIndex.row())];
    switch (ARole) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return ToQString(forms::FilterItemCaption(item));
    case Qt::CheckStateRole:
        return item.Active ? Qt::Checked : Qt::Unchecked;
    default:
        return {};
    }
}

bool TFilterItemsModel::setData(const QModelIndex& AIndex, const QVariant& AValue, int ARole) {
    if (ARole != Qt::CheckStateRole ||
        !checkIndex(AIndex, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    // Just Qt::Checked switches the item on; other values, a partial check among them, switch it
    // off.
    FEditor.SetActive(static_cast<std::size_t>(AIndex.row()),
                      AValue.value<Qt::CheckState>() == Qt::Checked);
    // The view is told before the window, both after the editor has the new value.
    emit dataChanged(AIndex, AIndex, {Qt::CheckStateRole});
    emit ActiveToggled();
    return true;
}

Qt::ItemFlags TFilterItemsModel::flags(const QModelIndex& AIndex) const {
    if (!AIndex.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
           Qt::ItemNeverHasChildren;
}

// The pair encloses nothing because the editor has already changed when this is called. It makes
// the views read anew and drop their current index and selection.
void TFilterItemsModel::Reset() {
    beginResetModel();
    endResetModel();
}

void TFilterItemsModel::RowChanged(int ARow) {
    if (ARow < 0 || ARow >= rowCount())
        return;
    const QModelIndex changed = index(ARow);
    // Naming no roles means that caption, tool tip and check mark are all refreshed.
    emit dataChanged(changed, changed);
}

// ---------------------------------------------------------------------------
// TFilteredFilesModel

TFilteredFilesModel::TFilteredFilesModel(const app::sources::TSources& ASources, QObject* AParent)
    : QAbstractTableModel(AParent), FSources(ASources) {}

int TFilteredFilesModel::rowCount(const QModelIndex& AParent) const {
    // The count set by the last job, which can differ from the list's present size.
    return AParent.isValid() ? 0 : FRows;
}

int TFilteredFilesModel::columnCount(const QModelIndex& AParent) const {
    return AParent.isValid() ? 0 : static_cast<int>(forms::FilteredFileColumns().size());
}

QVariant TFilteredFilesModel::data(const QModelIndex& AIndex, int ARole) const {
    if (!checkIndex(AIndex, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const app::sources::TSourceInfo* entry = FSources.GetFilteredItemInfo(AIndex.row());
    // A row for which the list has no entry stays blank.
    if (!entry)
        return {};
    const auto column = forms::FilteredFileColumns()[static_cast<std::size_t>(AIndex.column())];
    switch (ARole) {
    case Qt::DisplayRole:
        return ToQString(forms::FilteredFileCell(*entry, column));
    case Qt::ToolTipRole:
        return ToQString(entry->FileInfo.FullPath);
    // Sizes are set flush right so that their digits line up; other columns keep the default.
    case Qt::TextAlignmentRole:
        if (column == rtl::files::TFileProperty::sokSize)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant TFilteredFilesModel::headerData(int ASection, Qt::Orientation AOrientation,
                                         int ARole) const {
    // Row headers get no text.
    if (AOrientation != Qt::Horizontal || ARole != Qt::DisplayRole || ASection < 0 ||
        ASection >= columnCount())
        return {};
    return Tr(rtl::files::FilePropertyCaption(
        forms::FilteredFileColumns()[static_cast<std::size_t>(ASection)]));
}

void TFilteredFilesModel::SetRowCount(int ACount) {
    // A full reset, so selection and scroll position do not survive a new count.
    beginResetModel();
    FRows = ACount;
    endResetModel();
}

void TFilteredFilesModel::Retranslate() {
    // Sections count from 0, so with 4 columns the range is 0 to 3.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

} // namespace morvane::ui::sources
