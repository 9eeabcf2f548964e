#pragma once
// The thin item models of the file filter window: the filter items of the
// editor's copy, and the list of filtered-out files (rows of the source
// list's FilteredList, as many as the scheduler's last job said).

// moc does not read C++20 headers; it needs none of these.
#ifndef Q_MOC_RUN
#include "app/forms/FileFilterForm.h"
#include "app/sources/Sources.h"
#endif

#include <QAbstractListModel>
#include <QAbstractTableModel>

namespace morvane::ui::sources {

/// One row per filter item: its caption, and its Active switch as the
/// check mark (editable).
class TFilterItemsModel final : public QAbstractListModel {
    Q_OBJECT
public:
    /// AEditor must outlive the model.
    explicit TFilterItemsModel(app::forms::TFileFilterEditor& AEditor, QObject* AParent = nullptr);

    int rowCount(const QModelIndex& AParent = {}) const override;
    QVariant data(const QModelIndex& AIndex, int ARole) const override;
    bool setData(const QModelIndex& AIndex, const QVariant& AValue, int ARole) override;
    Qt::ItemFlags flags(const QModelIndex& AIndex) const override;

    /// The editor's items were replaced, added or removed.
    void Reset();
    /// The item of ARow changed.
    void RowChanged(int ARow);

signals:
    /// The user switched an item on or off through its check mark.
    void ActiveToggled();

private:
    app::forms::TFileFilterEditor& FEditor;
};

/// The filtered-out files; shows as many rows as SetRowCount last said, so
/// that it never reads the list while the scheduler rebuilds it.
class TFilteredFilesModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    /// ASources must outlive the model.
    explicit TFilteredFilesModel(const app::sources::TSources& ASources,
                                 QObject* AParent = nullptr);

    int rowCount(const QModelIndex& AParent = {}) const override;
    int columnCount(const QModelIndex& AParent = {}) const override;
    QVariant data(const QModelIndex& AIndex, int ARole) const override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole) const override;

    /// ClearFilteredLv (0) and FillFilteredLv (the list's size).
    void SetRowCount(int ACount);
    /// The captions changed language.
    void Retranslate();

private:
    const app::sources::TSources& FSources;
    int FRows = 0;
};

} // namespace morvane::ui::sources
