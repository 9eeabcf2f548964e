/*
 * Restructures the action tree in place by handing ownership of a node from one sibling list to
 * another. Top-level nodes live in the list's own vector and deeper ones in their parent, a split
 * that TakeNode, PutNode, ChildAt and SiblingIndex hide from the rest. MoveNode and DropNode first
 * ask their Can counterpart, then reduce the request to a parent and an index and leave the
 * transfer to Relocate.
 */
#include "app/actions/ActionTree.h"

#include <algorithm>
#include <iterator>

namespace morvane::app::actions {

namespace {

using TTopList = std::vector<std::unique_ptr<TSerInfo>>;

const TSerInfo& TopOf(const TSerInfo& ANode) {
    const TSerInfo* top = &ANode;
    while (top->ParentInfo())
        top = top->ParentInfo();
    return *top;
}

// Climbs from ANode towards the top, so the cost follows the depth and not the size of AAncestor's
// subtree. A null ANode gives false.
bool IsSelfOrBelow(const TSerInfo* ANode, const TSerInfo& AAncestor) {
    for (const TSerInfo* node = ANode; node; node = node->ParentInfo())
        if (node == &AAncestor)
            return true;
    return false;
}

// The index is looked up first, while the node still has its place. A top-level ANode must be in
// AList, or the index equals the size and the access is out of range. The caller becomes the sole
// owner of the subtree.
std::unique_ptr<TSerInfo> TakeNode(TSerInfoList& AList, const TSerInfo& ANode) {
    const std::size_t index = SiblingIndex(AList, ANode);
    if (TSerInfo* parent = ANode.ParentInfo())
        return parent->ExtractChild(index);
    auto node = std::move(AList.FList[index]);
    AList.FList.erase(AList.FList.begin() + static_cast<std::ptrdiff_t>(index));
    return node;
}

TSerInfo& PutNode(TSerInfoList& AList, TSerInfo* AParent, std::size_t AIndex,
                  std::unique_ptr<TSerInfo> ANode) {
    if (AParent)
        return AParent->InsertChild(AIndex, std::move(ANode));
    // An index past the end is cut to the size, so the node is appended: 5 in a list of 3 inserts
    // at 3.
    AIndex = std::min(AIndex, AList.FList.size());
    return **AList.FList.insert(AList.FList.begin() + static_cast<std::ptrdiff_t>(AIndex),
                                std::move(ANode));
}

/// Takes ANode out and puts it at AIndex of AParent, where AIndex counts the
/// children as they are before ANode is taken out.
void Relocate(TSerInfoList& AList, TSerInfo& ANode, TSerInfo* AParent, std::size_t AIndex) {
    // Taking the node out moves its later siblings forward by one. Going from index 1 to 3 under
    // the same parent therefore inserts at 2; an earlier place or another parent keeps its index.
    if (ANode.ParentInfo() == AParent && SiblingIndex(AList, ANode) < AIndex)
        --AIndex;
    // AParent must not lie inside ANode's subtree, or the whole subtree would be cut off from the
    // list.
    PutNode(AList, AParent, AIndex, TakeNode(AList, ANode));
}

/// Where a dropped node goes: its new parent (null: the top level) and its
/// index there, counted before the node is taken out.
struct TDropPlace {
    TSerInfo* Parent = nullptr;
    std::size_t Index = 0;
};

TDropPlace DropPlace(const TSerInfoList& AList, TSerInfo* ATarget, TDropPosition APosition) {
    if (!ATarget)
        return {nullptr, AList.FList.size()};
    switch (APosition) {
    case TDropPosition::dpAbove:
        return {ATarget->ParentInfo(), SiblingIndex(AList, *ATarget)};
    case TDropPosition::dpBelow:
        return {ATarget->ParentInfo(), SiblingIndex(AList, *ATarget) + 1};
    case TDropPosition::dpOnto:
        // If ATarget already is the node's parent, Relocate lowers this index by one and the node
        // just becomes the last child.
        return {ATarget, ATarget->Count()};
    }
    return {};
}

} // namespace

bool ContainsNode(const TSerInfoList& AList, const TSerInfo* ANode) {
    if (!ANode)
        return false;
    // Only the top ancestor is compared with the list, by address. ANode is dereferenced to climb
    // there, so it must be null or a live node.
    const TSerInfo& top = TopOf(*ANode);
    return std::any_of(AList.FList.begin(), AList.FList.end(),
                       [&](const auto& action) { return action.get() == &top; });
}

std::size_t ChildCount(const TSerInfoList& AList, const TSerInfo* AParent) {
    return AParent ? AParent->Count() : AList.FList.size();
}

TSerInfo* ChildAt(const TSerInfoList& AList, const TSerInfo* AParent, std::size_t AIndex) {
    if (AIndex >= ChildCount(AList, AParent))
        return nullptr;
    return AParent ? &AParent->Child(AIndex) : AList.FList[AIndex].get();
}

// Compares addresses, not contents. For a top-level node that is not in the list the result is the
// list size.
std::size_t SiblingIndex(const TSerInfoList& AList, const TSerInfo& ANode) {
    if (const TSerInfo* parent = ANode.ParentInfo())
        return parent->IndexOfChild(&ANode);
    const auto found = std::find_if(AList.FList.begin(), AList.FList.end(),
                                    [&](const auto& action) { return action.get() == &ANode; });
    return static_cast<std::size_t>(std::distance(AList.FList.begin(), found));
}

TSerInfo* PreviousSibling(const TSerInfoList& AList, const TSerInfo& ANode) {
    const std::size_t index = SiblingIndex(AList, ANode);
    return index == 0 ? nullptr : ChildAt(AList, ANode.ParentInfo(), index - 1);
}

// The last sibling needs no check of its own: its index + 1 equals the child count, for which
// ChildAt returns null.
TSerInfo* NextSibling(const TSerInfoList& AList, const TSerInfo& ANode) {
    return ChildAt(AList, ANode.ParentInfo(), SiblingIndex(AList, ANode) + 1);
}

bool AcceptsChild(const TSerInfo* AParent, const TSerInfo& ANode) {
    return !AParent || rtl::text::TTextAction::CanInsertAction(
                           AParent->ActionType(), ANode.ActionType(), ANode.EditingType());
}

TSerInfo* FocusAfterDelete(const TSerInfoList& AList, const TSerInfo& ANode) {
    if (TSerInfo* next = NextSibling(AList, ANode))
        return next;
    if (TSerInfo* previous = PreviousSibling(AList, ANode))
        return previous;
    return ANode.ParentInfo();
}

TSerInfo* DeleteNode(TSerInfoList& AList, const TSerInfo* ANode) {
    if (!ContainsNode(AList, ANode))
        return nullptr;
    TSerInfo* focus = FocusAfterDelete(AList, *ANode);
    // The discarded unique_ptr destroys the subtree here, so ANode dangles afterwards. The focus
    // was chosen beforehand and lies outside the subtree.
    TakeNode(AList, *ANode);
    return focus;
}

TSerInfo& CopyNode(TSerInfoList& AList, const TSerInfo& ANode) {
    return PutNode(AList, ANode.ParentInfo(), SiblingIndex(AList, ANode) + 1,
                   ANode.CopyTree(false));
}

bool CanMoveNode(const TSerInfoList& AList, const TSerInfo* ANode, TMoveDirection ADirection) {
    if (!ContainsNode(AList, ANode))
        return false;
    using enum TMoveDirection;
    switch (ADirection) {
    case mvdUp:
        return PreviousSibling(AList, *ANode) != nullptr;
    case mvdDown:
        return NextSibling(AList, *ANode) != nullptr;
    case mvdUpLeft:
    case mvdDownLeft:
        // A node leaving its group must be welcome where the group stands:
        // a whole-text action of a variable limiter inside a line filter
        // would otherwise end up in the line filter, where it never runs.
        return ANode->ParentInfo() && AcceptsChild(ANode->ParentInfo()->ParentInfo(), *ANode);
    case mvdUpRight: {
        const TSerInfo* previous = PreviousSibling(AList, *ANode);
        return previous && AcceptsChild(previous, *ANode);
    }
    case mvdDownRight: {
        const TSerInfo* next = NextSibling(AList, *ANode);
        return next && AcceptsChild(next, *ANode);
    }
    }
    return false;
}

bool MoveNode(TSerInfoList& AList, TSerInfo* ANode, TMoveDirection ADirection) {
    if (!CanMoveNode(AList, ANode, ADirection))
        return false;
    TSerInfo* parent = ANode->ParentInfo();
    const std::size_t index = SiblingIndex(AList, *ANode);
    using enum TMoveDirection;
    switch (ADirection) {
    case mvdUp:
        Relocate(AList, *ANode, parent, index - 1);
        break;
    case mvdDown:
        // The index counts with the node still in place, so passing the next sibling takes + 2:
        // index 1 becomes 3, Relocate lowers it to 2, and the node stands behind its old
        // neighbour.
        Relocate(AList, *ANode, parent, index + 2);
        break;
    case mvdUpLeft:
        // CanMoveNode has made sure that parent is not null for the two leftward moves.
        Relocate(AList, *ANode, parent->ParentInfo(), SiblingIndex(AList, *parent));
        break;
    case mvdDownLeft:
        Relocate(AList, *ANode, parent->ParentInfo(), SiblingIndex(AList, *parent) + 1);
        break;
    case mvdUpRight: {
        TSerInfo* previous = PreviousSibling(AList, *ANode);
        Relocate(AList, *ANode, previous, previous->Count());
        break;
    }
    case mvdDownRight:
        Relocate(AList, *ANode, NextSibling(AList, *ANode), 0);
        break;
    }
    return true;
}

bool CanDropNode(const TSerInfoList& AList, const TSerInfo* ADragged, const TSerInfo* ATarget,
                 TDropPosition APosition) {
    if (!ContainsNode(AList, ADragged))
        return false;
    if (!ATarget)
        return true;
    // A target at or below the dragged node is refused for every position, because Relocate would
    // then put the node inside itself.
    if (!ContainsNode(AList, ATarget) || IsSelfOrBelow(ATarget, *ADragged))
        return false;
    const TSerInfo* parent = APosition == TDropPosition::dpOnto ? ATarget : ATarget->ParentInfo();
    return AcceptsChild(parent, *ADragged);
}

bool DropNode(TSerInfoList& AList, TSerInfo* ADragged, TSerInfo* ATarget, TDropPosition APosition) {
    if (!CanDropNode(AList, ADragged, ATarget, APosition))
        return false;
    // Worked out while the dragged node is still in the tree, as Relocate expects.
    const TDropPlace place = DropPlace(AList, ATarget, APosition);
    Relocate(AList, *ADragged, place.Parent, place.Index);
    return true;
}

void SetCheckedWithSubtree(TSerInfo& ANode, bool AChecked) {
    ANode.FChecked = AChecked;
    for (std::size_t i = 0; i < ANode.Count(); ++i)
        SetCheckedWithSubtree(ANode.Child(i), AChecked);
}

} // namespace morvane::app::actions
