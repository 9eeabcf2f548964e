#pragma once
// The item model of the file list: a thin view over the source list's
// SourceList. It holds no copy of an entry; row i shows entry i for as many
// rows as the window's jobs last set.

#ifndef Q_MOC_RUN
#include "app/forms/FileListForm.h"
#include "app/sources/Sources.h"
#endif

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>

#include <functional>

namespace morvane::ui::sources {

class TFileListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    /// Whether the row is selected, and whether the full preview is on:
    /// the figures of a row depend on both.
    using TRowContext = std::function<app::forms::TFileListRowContext(int ARow)>;
    /// A click on the row's check mark (the model toggles nothing itself).
    using TCheckClicked = std::function<void(int ARow)>;

    /// ASources must outlive the model.
    TFileListModel(app::sources::TSources& ASources, TRowContext ARowContext,
                   TCheckClicked ACheckClicked, QObject* AParent = nullptr);

    /// The number of rows shown: 0 while the list is being rebuilt, the
    /// number of entries once it is filled. Clamped to SourceList's size.
    void SetRowCount(int ARows);
    /// Every cell of the rows is drawn anew.
    void RowsChanged(int AFirst, int ALast);
    void AllRowsChanged();
    /// The captions in the current language.
    void CaptionsChanged();

    /// The entry of a row; null outside.
    app::sources::TSourceInfo* Entry(int ARow) const;

    int rowCount(const QModelIndex& AParent = {}) const override;
    int columnCount(const QModelIndex& AParent = {}) const override;
    QVariant data(const QModelIndex& AIndex, int ARole = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& AIndex, const QVariant& AValue, int ARole) override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation,
                        int ARole = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& AIndex) const override;

    /// The two row backgrounds.
    static const QColor ChangedRowColor;
    static const QColor OtherRowColor;

private:
    /// The icon of the file's type, one per extension.
    QIcon FileTypeIcon(const app::sources::TSourceInfo& AEntry) const;

    app::sources::TSources& FSources;
    TRowContext FRowContext;
    TCheckClicked FCheckClicked;
    int FRows = 0;
    mutable QHash<QString, QIcon> FIcons;
};

} // namespace morvane::ui::sources
