/*
 * Presents the files of the selected backup as a table with check boxes, reading each cell from
 * the restore form when the view asks. Only the row count is kept here, because Qt must be told of
 * a change in it through a reset. Ticks travel back to the form through setData(), but not while a
 * restore runs.
 */
#include "ui/output/RestoreFilesModel.h"

#include "ui/shell/Texts.h"

#include <QBrush>

namespace morvane::ui::output {

namespace forms = app::forms;
using shell::ToQString;
using shell::Tr;

TRestoreFilesModel::TRestoreFilesModel(forms::TRestoreForm& AForm, QObject* AParent)
    : QAbstractTableModel(AParent), FForm(AForm), FRows(AForm.FileCount()) {}

void TRestoreFilesModel::Reload() {
    beginResetModel();
    FRows = FForm.FileCount();
    endResetModel();
}

// Announces changed contents without a reset, which keeps the view's selection and scroll
// position. If the count differs, say 5 rows here and 3 in the form, dataChanged would name rows
// that are gone, so it reloads instead.
void TRestoreFilesModel::Refresh() {
    if (FRows != FForm.FileCount()) {
        Reload();
        return;
    }
    if (FRows > 0)
        emit dataChanged(index(0, 0), index(FRows - 1, colCount - 1));
}

int TRestoreFilesModel::rowCount(const QModelIndex& AParent) const {
    return AParent.isValid() ? 0 : FRows;
}

int TRestoreFilesModel::columnCount(const QModelIndex& AParent) const {
    return AParent.isValid() ? 0 : colCount;
}

QVariant TRestoreFilesModel::data(const QModelIndex& AIndex, int ARole) const {
    // checkIndex() tests the row against FRows, the last test against the form as it is now. With
    // 5 rows here and 3 left in the form, row 4 gives an empty value and is not looked up.
    if (!AIndex.isValid() || !checkIndex(AIndex) || AIndex.row() >= FForm.FileCount())
        return {};
    const app::output::TRestoreInfo& file = FForm.File(AIndex.row());
    switch (ARole) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
        const forms::TRestoreRow row = forms::RestoreRowOf(file);
        return ToQString(AIndex.column() == colFolder ? row.Folder
                         : AIndex.column() == colName ? row.Name
                                                      : row.State);
    }
    case Qt::CheckStateRole:
        // The other columns return no check state, so no box is drawn there.
        if (AIndex.column() == colFolder)
            return file.Checked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::ForegroundRole:
        if (AIndex.column() == colState && file.State == app::output::TRestoreState::rstFailed)
            return QBrush(Qt::darkRed);
        return {};
    default:
        return {};
    }
}

bool TRestoreFilesModel::setData(const QModelIndex& AIndex, const QVariant& AValue, int ARole) {
    // The run is tested here as well as in flags(), since setData() can be called without asking
    // for the flags. False tells the caller that nothing changed.
    if (!AIndex.isValid() || !checkIndex(AIndex) || ARole != Qt::CheckStateRole ||
        AIndex.column() != colFolder || FForm.IsRunning())
        return false;
    // Only a full tick counts; a partly checked value is stored as unchecked.
    FForm.SetChecked(AIndex.row(), AValue.toInt() == Qt::Checked);
    emit dataChanged(AIndex, AIndex, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags TRestoreFilesModel::flags(const QModelIndex& AIndex) const {
    if (!AIndex.isValid() || !checkIndex(AIndex))
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    // The box is locked during a run. The view notices when the window's ShowState() calls
    // Refresh().
    if (AIndex.column() == colFolder && !FForm.IsRunning())
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant TRestoreFilesModel::headerData(int ASection, Qt::Orientation AOrientation,
                                        int ARole) const {
    if (AOrientation != Qt::Horizontal || ARole != Qt::DisplayRole)
        return {};
    switch (ASection) {
    case colFolder:
        return Tr(forms::kRestoreColumnFolder);
    case colName:
        return Tr(forms::kRestoreColumnName);
    default:
        return Tr(forms::kRestoreColumnState);
    }
}

} // namespace morvane::ui::output
