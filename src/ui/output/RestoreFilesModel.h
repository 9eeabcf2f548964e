#pragma once
// The files of the selected backup archive: folder (with its check box),
// name and state. Reads the restore form's list as it is; the restore runs on
// the main thread, so nothing changes it behind the view's back.

// moc does not read C++20 headers; it needs none of these.
#ifndef Q_MOC_RUN
#include "app/forms/RestoreForm.h"
#endif

#include <QAbstractTableModel>

namespace morvane::ui::output {

class TRestoreFilesModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum TColumn { colFolder, colName, colState, colCount };

    /// AForm must outlive the model.
    explicit TRestoreFilesModel(app::forms::TRestoreForm& AForm, QObject* AParent = nullptr);

    /// The files were listed anew.
    void Reload();
    /// Their states or check marks changed.
    void Refresh();

    int rowCount(const QModelIndex& AParent = {}) const override;
    int columnCount(const QModelIndex& AParent = {}) const override;
    QVariant data(const QModelIndex& AIndex, int ARole = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& AIndex, const QVariant& AValue, int ARole) override;
    Qt::ItemFlags flags(const QModelIndex& AIndex) const override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation,
                        int ARole = Qt::DisplayRole) const override;

private:
    app::forms::TRestoreForm& FForm;
    int FRows = 0;
};

} // namespace morvane::ui::output
