/*
 * Shows the files of an output run as a table of target and status, answering the view from texts
 * copied into FRows and not from the list itself. Reload() copies every row inside a model reset;
 * RefreshRow() copies one and announces just that row. The row count follows the copies too, so a
 * change in the list's length stays unseen until the next Reload().
 */
#include "ui/output/OutputListModel.h"

#include "app/forms/OutputForm.h"
#include "ui/shell/Texts.h"

#include <QBrush>
#include <QPalette>

namespace morvane::ui::output {

using app::output::TFileOutputStatus;
using shell::ToQString;
using shell::Tr;

TOutputListModel::TOutputListModel(const app::output::TOutputInfoList& AList, QObject* AParent)
    : QAbstractTableModel(AParent), FList(AList) {
    Reload();
}

// Takes the copy of one file. A failed backup counts as failed just as a failed write does. AIndex
// must be below FList.Count(); both callers check that.
TOutputListModel::TRow TOutputListModel::RowOf(std::size_t AIndex) const {
    const app::output::TOutputInfo& item = FList[AIndex];
    const TFileOutputStatus status = item.CreationStatus;
    return {ToQString(FList.GetOutputFileName(AIndex)), ToQString(item.GetStatusMsg()),
            status == TFileOutputStatus::fosFailed || status == TFileOutputStatus::fosBackupFailed};
}

void TOutputListModel::Reload() {
    beginResetModel();
    FRows.clear();
    for (std::size_t i = 0; i < FList.Count(); ++i)
        FRows.push_back(RowOf(i));
    endResetModel();
}

void TOutputListModel::RefreshRow(std::size_t AIndex) {
    // The copies and the list can differ in length until Reload() runs, so the index has to fit
    // both.
    if (AIndex >= FRows.size() || AIndex >= FList.Count())
        return;
    FRows[AIndex] = RowOf(AIndex);
    const int row = static_cast<int>(AIndex);
    emit dataChanged(index(row, 0), index(row, colCount - 1));
}

int TOutputListModel::rowCount(const QModelIndex& AParent) const {
    return AParent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int TOutputListModel::columnCount(const QModelIndex& AParent) const {
    return AParent.isValid() ? 0 : colCount;
}

QVariant TOutputListModel::data(const QModelIndex& AIndex, int ARole) const {
    if (!AIndex.isValid() || !checkIndex(AIndex))
        return {};
    const TRow& row = FRows[static_cast<std::size_t>(AIndex.row())];
    switch (ARole) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return AIndex.column() == colTarget ? row.Target : row.Status;
    case Qt::ForegroundRole:
        // Only the status cell of a failed file turns red; an empty value leaves the colour to the
        // view.
        if (row.Failed && AIndex.column() == colStatus)
            return QBrush(Qt::darkRed);
        return {};
    default:
        return {};
    }
}

QVariant TOutputListModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const {
    if (AOrientation != Qt::Horizontal || ARole != Qt::DisplayRole)
        return {};
    return ASection == colTarget ? Tr(app::forms::kOutColumnTarget)
                                 : Tr(app::forms::kOutColumnStatus);
}

} // namespace morvane::ui::output
