#pragma once
// The files of the output run as a list: the target and the status of each.
// A file's status is written by the writer thread while it is worked on, so
// the model reads a row only when the run says that file is done with (or
// the list was prepared anew) and shows what it read then.

// moc does not read C++20 headers; it needs none of these.
#ifndef Q_MOC_RUN
#include "app/output/OutputInfo.h"
#endif

#include <QAbstractTableModel>

#include <vector>

namespace morvane::ui::output {

class TOutputListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum TColumn { colTarget, colStatus, colCount };

    /// AList must outlive the model.
    explicit TOutputListModel(const app::output::TOutputInfoList& AList,
                              QObject* AParent = nullptr);

    /// Every row read anew (the list was prepared, or no file is being worked on).
    void Reload();
    /// The row of a file that is done with.
    void RefreshRow(std::size_t AIndex);

    int rowCount(const QModelIndex& AParent = {}) const override;
    int columnCount(const QModelIndex& AParent = {}) const override;
    QVariant data(const QModelIndex& AIndex, int ARole = Qt::DisplayRole) const override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation,
                        int ARole = Qt::DisplayRole) const override;

private:
    struct TRow {
        QString Target;
        QString Status;
        bool Failed = false;
    };
    TRow RowOf(std::size_t AIndex) const;

    const app::output::TOutputInfoList& FList;
    std::vector<TRow> FRows;
};

} // namespace morvane::ui::output
