/*
 * Presents the action list to Qt's views; each index carries a pointer to the list's own node, so
 * reads go straight to the list. Check marks and drops are passed to the list's commands. Notices
 * from the hub arrive in OnMessage, which either resets the rows or announces changed data.
 * Because indexes hold bare pointers, the rows have to be emptied before the list lets go of its
 * nodes, and views must take new indexes after a reset.
 */
#include "ui/actions/ActionTreeModel.h"

#include "ui/actions/ActionIcons.h"
#include "ui/shell/Texts.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

namespace morvane::ui::actions {

namespace tree = app::actions;
using app::actions::TSerInfo;
using shell::ToQString;

TActionTreeModel::TActionTreeModel(tree::TOpActionList& AList, tree::TActionListCommands& ACommands,
                                   app::jobs::TMessenger& AMessenger, QObject* AParent)
    : QAbstractItemModel(AParent), FList(AList), FCommands(ACommands), FMessenger(AMessenger) {
    FMessenger.AddReceiver(*this);
}

TActionTreeModel::~TActionTreeModel() {
    // The hub would otherwise go on calling OnMessage on a destroyed model.
    FMessenger.RemoveReceiver(*this);
}

TSerInfo* TActionTreeModel::NodeOf(const QModelIndex& AIndex) const {
    // Null stands for the top level here, and the tree functions are given it as the parent of the
    // first-level nodes. An index of another model is turned away because its internal pointer
    // need not be a TSerInfo.
    if (!AIndex.isValid() || AIndex.model() != this)
        return nullptr;
    return static_cast<TSerInfo*>(AIndex.internalPointer());
}

QModelIndex TActionTreeModel::IndexOf(const TSerInfo* ANode) const {
    // Membership is tested before the node is used, so a pointer to a node that has left the list
    // gives an invalid index.
    if (!ANode || FShowNothing || !FList.Contains(ANode))
        return {};
    const auto row = static_cast<int>(tree::SiblingIndex(FList.FSerList, *ANode));
    return createIndex(row, 0, const_cast<TSerInfo*>(ANode));
}

QModelIndex TActionTreeModel::index(int ARow, int AColumn, const QModelIndex& AParent) const {
    if (FShowNothing || ARow < 0 || AColumn != 0 || (AParent.isValid() && AParent.column() != 0))
        return {};
    TSerInfo* child =
        tree::ChildAt(FList.FSerList, NodeOf(AParent), static_cast<std::size_t>(ARow));
    return child ? createIndex(ARow, 0, child) : QModelIndex();
}

QModelIndex TActionTreeModel::parent(const QModelIndex& AIndex) const {
    const TSerInfo* node = NodeOf(AIndex);
    // For a node of the first level ParentInfo() is null, and IndexOf turns that into the invalid
    // index Qt expects for the root.
    return node ? IndexOf(node->ParentInfo()) : QModelIndex();
}

int TActionTreeModel::rowCount(const QModelIndex& AParent) const {
    if (FShowNothing || (AParent.isValid() && AParent.column() != 0))
        return 0;
    return static_cast<int>(tree::ChildCount(FList.FSerList, NodeOf(AParent)));
}

int TActionTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant TActionTreeModel::data(const QModelIndex& AIndex, int ARole) const {
    const TSerInfo* node = NodeOf(AIndex);
    if (!node)
        return {};
    switch (ARole) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return ToQString(app::forms::ShownActionCaption(*node, app::settings::Translation()));
    case Qt::ToolTipRole:
        return node->FInfoText.empty() ? QVariant() : QVariant(ToQString(node->FInfoText));
    case Qt::DecorationRole:
        return OperationIcon(node->FOpType);
    case Qt::CheckStateRole:
        return node->FChecked ? Qt::Checked : Qt::Unchecked;
    default:
        return {};
    }
}

bool TActionTreeModel::setData(const QModelIndex& AIndex, const QVariant& AValue, int ARole) {
    TSerInfo* node = NodeOf(AIndex);
    if (!node || ARole != Qt::CheckStateRole)
        return false;
    const bool checked = AValue.value<Qt::CheckState>() == Qt::Checked;
    // When the command refuses the change nothing is announced, and the box keeps showing the
    // node's state.
    if (!FCommands.SetChecked(node, checked))
        return false;
    // The command checks the whole subtree, so the rows below are announced too; with AIndex alone
    // their boxes could go on showing the old state.
    EmitSubtreeChanged(AIndex, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags TActionTreeModel::flags(const QModelIndex& AIndex) const {
    // The area without rows counts as the top level and takes drops as well, so a node can be
    // dragged out of its group.
    if (!NodeOf(AIndex))
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
           Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

Qt::DropActions TActionTreeModel::supportedDragActions() const {
    return Qt::MoveAction;
}

Qt::DropActions TActionTreeModel::supportedDropActions() const {
    return Qt::MoveAction;
}

QStringList TActionTreeModel::mimeTypes() const {
    return {QString::fromLatin1(kNodeMimeType)};
}

QMimeData* TActionTreeModel::mimeData(const QModelIndexList& AIndexes) const {
    // One node is dragged: the selected one.
    const TSerInfo* node = AIndexes.isEmpty() ? nullptr : NodeOf(AIndexes.front());
    if (!node)
        return nullptr;
    QByteArray encoded;
    QDataStream stream(&encoded, QIODevice::WriteOnly);
    // The payload is two addresses, the model's and then the node's. DraggedNode reads them in the
    // same order, so the two places must be changed together.
    stream << quintptr(this) << quintptr(node);
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kNodeMimeType), encoded);
    return data;
}

TSerInfo* TActionTreeModel::DraggedNode(const QMimeData* AData) const {
    if (!AData || !AData->hasFormat(QString::fromLatin1(kNodeMimeType)))
        return nullptr;
    QDataStream stream(AData->data(QString::fromLatin1(kNodeMimeType)));
    quintptr model = 0;
    quintptr node = 0;
    stream >> model >> node;
    // Only a node of this tree, and only while it is still there.
    if (stream.status() != QDataStream::Ok || model != quintptr(this))
        return nullptr;
    // The address is not used as a node until Contains has found it in the list: the node may have
    // been deleted during the drag, and then the result is null.
    auto* dragged = reinterpret_cast<TSerInfo*>(node);
    return FList.Contains(dragged) ? dragged : nullptr;
}

app::forms::TDropPlace TActionTreeModel::DropPlace(int ARow, const QModelIndex& AParent) const {
    // Qt passes row -1 for a drop directly on AParent and a row number for a drop between rows.
    // The test and the drop both convert through here, so they agree on the place.
    return app::forms::DropPlaceOf(FList.FSerList, NodeOf(AParent), ARow);
}

bool TActionTreeModel::canDropMimeData(const QMimeData* AData, Qt::DropAction AAction, int ARow,
                                       int, const QModelIndex& AParent) const {
    const TSerInfo* dragged = DraggedNode(AData);
    if (!dragged || AAction != Qt::MoveAction || FShowNothing)
        return false;
    const app::forms::TDropPlace place = DropPlace(ARow, AParent);
    return tree::CanDropNode(FList.FSerList, dragged, place.Target, place.Position);
}

bool TActionTreeModel::dropMimeData(const QMimeData* AData, Qt::DropAction AAction, int ARow,
                                    int AColumn, const QModelIndex& AParent) {
    // Repeats the test for callers that did not ask first. It also guarantees that the dragged
    // node below is not null.
    if (!canDropMimeData(AData, AAction, ARow, AColumn, AParent))
        return false;
    TSerInfo* dragged = DraggedNode(AData);
    const app::forms::TDropPlace place = DropPlace(ARow, AParent);
    // The list announces the new nesting, which rebuilds the rows.
    if (!FCommands.Drop(dragged, place.Target, place.Position))
        return false;
    // Comes after the rebuild, so a receiver can take fresh indexes for the node at its new place.
    emit Dropped(dragged);
    // The node has moved already; removing rows is refused (removeRows is
    // not offered), so the view's clean-up after a move changes nothing.
    return true;
}

void TActionTreeModel::NodeChanged(const TSerInfo* ANode) {
    // A new caption or comment leaves the nesting alone, so a data change is enough and the view
    // keeps its open groups and its selection.
    const QModelIndex index = IndexOf(ANode);
    if (index.isValid())
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::ToolTipRole});
}

void TActionTreeModel::EmitSubtreeChanged(const QModelIndex& AParent, const QList<int>& ARoles) {
    if (AParent.isValid())
        emit dataChanged(AParent, AParent, ARoles);
    // The lambda receives itself as first argument so that it can recurse. Siblings are announced
    // together, since both corners of dataChanged must have the same parent: a group with three
    // children gives one signal for rows 0 to 2, then each child is visited for rows of its own.
    const auto children = [&](const auto& ASelf, const QModelIndex& AOf) -> void {
        const int rows = rowCount(AOf);
        if (rows == 0)
            return;
        emit dataChanged(index(0, 0, AOf), index(rows - 1, 0, AOf), ARoles);
        for (int row = 0; row < rows; ++row)
            ASelf(ASelf, index(row, 0, AOf));
    };
    children(children, AParent);
}

void TActionTreeModel::Rebuild(bool AShowNothing) {
    beginResetModel();
    // The flag changes what rowCount and index answer, so it may change only between the begin and
    // the end of the reset.
    FShowNothing = AShowNothing;
    endResetModel();
    emit Rebuilt();
}

void TActionTreeModel::OnMessage(const app::jobs::TMsgInfo& AMsg) {
    using namespace app::jobs;
    switch (AMsg.Msg) {
    case msgActionTreeChanged:
        // The hold does not apply while the rows are hidden after a clearing; otherwise a notice
        // that arrives during a hold would leave the tree blank.
        if (!FHold || FShowNothing)
            Rebuild(false);
        break;
    case msgProfileLoaded:
        Rebuild(false);
        break;
    case msgActionListClearing:
        // Indexes point at nodes that are about to go. With no rows shown, the views have nothing
        // to ask about until the next rebuild.
        Rebuild(true);
        break;
    case msgLanguageApplied:
        // The invalid parent means all rows from the top level down. Captions are translated when
        // data() is called, so the views just have to read them again.
        EmitSubtreeChanged({}, {Qt::DisplayRole});
        break;
    default:
        break;
    }
}

} // namespace morvane::ui::actions
