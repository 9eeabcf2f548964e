#pragma once
// The action tree as an item model: a view of the action list that holds no
// copy of it. Rows are the list's nodes; the hub's notices become resets
// (the tree changed its order or nesting, was cleared or loaded) and data
// changes (captions, check states).

// moc does not read C++20 headers; it needs none of these.
#ifndef Q_MOC_RUN
#include "app/actions/ActionListCommands.h"
#include "app/forms/ActionListForm.h"
#include "app/jobs/Messages.h"
#endif

#include <QAbstractItemModel>

namespace morvane::ui::actions {

class TActionTreeModel final : public QAbstractItemModel, public app::jobs::IReceiveMessages {
    Q_OBJECT
public:
    /// The MIME type of a dragged node (it names the node of this model).
    static constexpr const char* kNodeMimeType = "application/x-morvane-action-node";

    /// Registers with the hub; all three must outlive the model.
    TActionTreeModel(app::actions::TOpActionList& AList,
                     app::actions::TActionListCommands& ACommands,
                     app::jobs::TMessenger& AMessenger, QObject* AParent = nullptr);
    ~TActionTreeModel() override;

    QModelIndex index(int ARow, int AColumn, const QModelIndex& AParent = {}) const override;
    QModelIndex parent(const QModelIndex& AIndex) const override;
    int rowCount(const QModelIndex& AParent = {}) const override;
    int columnCount(const QModelIndex& AParent = {}) const override;
    QVariant data(const QModelIndex& AIndex, int ARole = Qt::DisplayRole) const override;
    /// The check box: checks or unchecks the node with its subtree.
    bool setData(const QModelIndex& AIndex, const QVariant& AValue, int ARole) override;
    Qt::ItemFlags flags(const QModelIndex& AIndex) const override;

    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& AIndexes) const override;
    /// Accepts only a node of this model, where the tree accepts it.
    bool canDropMimeData(const QMimeData* AData, Qt::DropAction AAction, int ARow, int AColumn,
                         const QModelIndex& AParent) const override;
    bool dropMimeData(const QMimeData* AData, Qt::DropAction AAction, int ARow, int AColumn,
                      const QModelIndex& AParent) override;

    /// The node of an index; null for the top level.
    app::actions::TSerInfo* NodeOf(const QModelIndex& AIndex) const;
    /// The index of a node of the list; invalid for null or a node not shown.
    QModelIndex IndexOf(const app::actions::TSerInfo* ANode) const;

    /// The caption or comment of a node changed.
    void NodeChanged(const app::actions::TSerInfo* ANode);

    /// While held, a notice that the tree changed does not rebuild the rows:
    /// the window holds it while it hands a focus change of its own view to
    /// the list, which only announces the new selection.
    void HoldStructure(bool AHold) { FHold = AHold; }

    /// 2051 and 2032 rebuild the rows, 2056 empties them until then, 2026
    /// re-reads every caption.
    void OnMessage(const app::jobs::TMsgInfo& AMsg) override;

signals:
    /// The rows were rebuilt; indexes taken before are gone.
    void Rebuilt();
    /// A dragged node was dropped at its new place.
    void Dropped(app::actions::TSerInfo* ANode);

private:
    void Rebuild(bool AShowNothing);
    /// dataChanged for every row below AParent (and AParent itself).
    void EmitSubtreeChanged(const QModelIndex& AParent, const QList<int>& ARoles);
    app::actions::TSerInfo* DraggedNode(const QMimeData* AData) const;
    app::forms::TDropPlace DropPlace(int ARow, const QModelIndex& AParent) const;

    app::actions::TOpActionList& FList;
    app::actions::TActionListCommands& FCommands;
    app::jobs::TMessenger& FMessenger;
    /// The tree is being cleared: no rows until it is rebuilt.
    bool FShowNothing = false;
    bool FHold = false;
};

} // namespace morvane::ui::actions
