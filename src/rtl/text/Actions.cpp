/*
 * Keeps the action tree consistent: a node owns its children through its list, and inserting or
 * extracting a child updates the parent link in the same step. Break-point queries descend through
 * the lists, while the search for an insertion place climbs the parent links and tests each node
 * with CanInsertAction.
 */
#include "rtl/text/Actions.h"

namespace morvane::rtl::text {

TTextAction::TTextAction(TTextActionType AActionType) : FActionType(AActionType) {}

TTextAction::~TTextAction() = default;

// Recurses through IsOrHasChildWithBreakPoint, stopping at the first hit; this node's own flag is
// left out.
bool TTextAction::HasChildWithBreakPoint() const {
    for (const auto& child : FList)
        if (child->IsOrHasChildWithBreakPoint())
            return true;
    return false;
}

bool TTextAction::IsOrHasChildWithBreakPoint() const {
    return FIsBreakPoint || HasChildWithBreakPoint();
}

bool TTextAction::CanInsertAction(TTextActionType ADestActionType, TTextActionType ASrcActionType,
                                  TEditingType ASrcEditingType) {
    using enum TTextActionType;
    switch (ADestActionType) {
    case tatAction:
    case tatFileAction:
        return false;
    case tatLineFilter:
        return (ASrcActionType == tatAction || ASrcActionType == tatLineFilter ||
                ASrcActionType == tatVariableLimiter) &&
               ASrcEditingType != TEditingType::editText;
    case tatAreaLimiter:
    case tatVariableLimiter:
    case tatContentFilter:
    case tatRepeater:
        return true;
    }
    return false;
}

TTextAction* TTextAction::FindInsertTarget(TTextAction* ASelected, TTextActionType ASrcActionType,
                                           TEditingType ASrcEditingType) {
    // Starts with the selected node itself, so a selected plain action passes the search on to its
    // parent.
    for (TTextAction* node = ASelected; node; node = node->FParent)
        if (CanInsertAction(node->FActionType, ASrcActionType, ASrcEditingType))
            return node;
    return nullptr;
}

TTextAction& TTextAction::InsertChild(std::size_t AIndex, std::unique_ptr<TTextAction> AChild) {
    // An index past the end appends.
    if (AIndex > FList.size())
        AIndex = FList.size();
    // The child must not be null, and its parent is set before the move below empties AChild.
    AChild->FParent = this;
    return **FList.insert(FList.begin() + static_cast<std::ptrdiff_t>(AIndex), std::move(AChild));
}

std::unique_ptr<TTextAction> TTextAction::ExtractChild(std::size_t AIndex) {
    if (AIndex >= FList.size())
        return nullptr;
    auto child = std::move(FList[AIndex]);
    // The move left a null slot that the break-point queries would dereference, so it has to go.
    FList.erase(FList.begin() + static_cast<std::ptrdiff_t>(AIndex));
    child->FParent = nullptr;
    return child;
}

std::size_t TTextAction::IndexOfChild(const TTextAction* AChild) const {
    for (std::size_t i = 0; i < FList.size(); ++i)
        if (FList[i].get() == AChild)
            return i;
    return FList.size();
}

} // namespace morvane::rtl::text
