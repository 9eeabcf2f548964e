#pragma once
// Restructuring the action tree of a list (new actions are placed by
// TOpActionList::AddAction): deleting with the focus that follows, copying subtrees, the six
// moves with their enabling rules, dropping and checking subtrees. Plain
// functions on the list; the window calls them and announces the change.
//
// Every placement keeps the tree valid: a node only ever becomes the child
// of a node whose kind accepts it (TTextAction::CanInsertAction), and the
// top level accepts everything.

#include "app/actions/SerProfile.h"
#include "rtl/core/Enum.h"

#include <cstddef>
#include <memory>

namespace morvane::app::actions {

/// The six move commands.
MORVANE_ENUM(TMoveDirection, mvdUp, mvdDown, mvdUpLeft, mvdDownLeft, mvdUpRight, mvdDownRight)

/// Where a dragged node is dropped relative to the target node.
MORVANE_ENUM(TDropPosition, dpAbove, dpBelow, dpOnto)

/// Whether ANode is a node of the list at any depth.
bool ContainsNode(const TSerInfoList& AList, const TSerInfo* ANode);

/// The number of children of AParent, or of top-level nodes for null.
std::size_t ChildCount(const TSerInfoList& AList, const TSerInfo* AParent);
/// The child at AIndex of AParent (the top level for null); null past the end.
TSerInfo* ChildAt(const TSerInfoList& AList, const TSerInfo* AParent, std::size_t AIndex);
/// The index of ANode among its siblings.
std::size_t SiblingIndex(const TSerInfoList& AList, const TSerInfo& ANode);
TSerInfo* PreviousSibling(const TSerInfoList& AList, const TSerInfo& ANode);
TSerInfo* NextSibling(const TSerInfoList& AList, const TSerInfo& ANode);

/// Whether ANode may be a child of AParent (null: the top level, which
/// accepts every node).
bool AcceptsChild(const TSerInfo* AParent, const TSerInfo& ANode);

/// The node that takes the focus when ANode is deleted: its next sibling,
/// else its previous sibling, else its parent; null when none remains.
TSerInfo* FocusAfterDelete(const TSerInfoList& AList, const TSerInfo& ANode);

/// Deletes ANode with its subtree and returns FocusAfterDelete. Nothing
/// happens (and null is returned) when ANode is not in the list.
TSerInfo* DeleteNode(TSerInfoList& AList, const TSerInfo* ANode);

/// Inserts a deep copy of ANode (its records copied, every child copied the
/// same way at any depth, check states kept) directly after it and returns
/// the copy; the copy shares nothing with the original.
TSerInfo& CopyNode(TSerInfoList& AList, const TSerInfo& ANode);

/// Whether the move command is enabled for ANode:
/// - up: ANode is not the first of its siblings; down: it has a next sibling;
/// - up-left, down-left: ANode lies in a group and that group's parent (or
///   the top level) accepts it;
/// - up-right (down-right): its previous (next) sibling accepts it as child.
bool CanMoveNode(const TSerInfoList& AList, const TSerInfo* ANode, TMoveDirection ADirection);

/// Performs the move when it is enabled: up and down swap ANode with its
/// neighbour; up-left and down-left place it before or after its group;
/// up-right makes it the last child of its previous sibling, down-right the
/// first child of its next sibling. False (and nothing moved) otherwise.
bool MoveNode(TSerInfoList& AList, TSerInfo* ANode, TMoveDirection ADirection);

/// Whether ADragged may be dropped at ATarget: never on itself or a node
/// below it; above or below a node it joins that node's parent, onto a node
/// it becomes that node's child, and that parent must accept it. A null
/// ATarget is the empty area below the tree: the top level, always accepted.
bool CanDropNode(const TSerInfoList& AList, const TSerInfo* ADragged, const TSerInfo* ATarget,
                 TDropPosition APosition);

/// Performs an accepted drop: before ATarget, after it, or as its last child
/// (as the last top-level node for a null ATarget). False (and nothing
/// moved) when the drop is refused.
bool DropNode(TSerInfoList& AList, TSerInfo* ADragged, TSerInfo* ATarget, TDropPosition APosition);

/// Gives ANode and every node below it the check state.
void SetCheckedWithSubtree(TSerInfo& ANode, bool AChecked);

} // namespace morvane::app::actions
