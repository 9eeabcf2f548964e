#pragma once
// The action tree: nodes that own their children in order. Groups (area
// limiters, line filters, variable limiters, content filters, repeaters)
// hand the text to their children; plain and file actions have none.

#include "rtl/text/ActionTypes.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace morvane::rtl::text {

class TTextAction {
public:
    explicit TTextAction(TTextActionType AActionType);
    virtual ~TTextAction();
    TTextAction(const TTextAction&) = delete;
    TTextAction& operator=(const TTextAction&) = delete;

    TTextActionType ActionType() const { return FActionType; }
    /// The parent node, or null for a top-level action.
    TTextAction* Parent() const { return FParent; }
    /// The node this node was copied from; the node itself when it is no copy.
    /// For identity only: the original may be gone by the time a copy runs.
    const TTextAction* OriginalData() const { return FOriginalData; }
    bool IsBreakPoint() const { return FIsBreakPoint; }
    void SetIsBreakPoint(bool AValue) { FIsBreakPoint = AValue; }

    std::size_t Count() const { return FList.size(); }
    TTextAction& Items(std::size_t AIndex) const { return *FList[AIndex]; }

    /// True when any node below this one is a break point.
    bool HasChildWithBreakPoint() const;
    /// True when this node or any node below it is a break point.
    bool IsOrHasChildWithBreakPoint() const;

    /// Whether an action of the source kind and editing type may become a
    /// child of a node of the destination kind: never below plain or file
    /// actions; below a line filter only plain actions, line filters and
    /// variable limiters whose editing type is not editText; below the other
    /// groups anything.
    static bool CanInsertAction(TTextActionType ADestActionType, TTextActionType ASrcActionType,
                                TEditingType ASrcEditingType);

    /// The node a new action is placed under when ASelected is selected: the
    /// first of ASelected and its ancestors that accepts it, or null for the
    /// top level (also when nothing is selected).
    static TTextAction* FindInsertTarget(TTextAction* ASelected, TTextActionType ASrcActionType,
                                         TEditingType ASrcEditingType);

protected:
    /// Changes the kind; only for nodes being read, before children exist.
    void SetActionType(TTextActionType AActionType) { FActionType = AActionType; }
    void SetOriginalData(const TTextAction* AOriginal) { FOriginalData = AOriginal; }

    /// Children are added, taken out and removed only by the node type that
    /// knows what its children are.
    TTextAction& InsertChild(std::size_t AIndex, std::unique_ptr<TTextAction> AChild);
    std::unique_ptr<TTextAction> ExtractChild(std::size_t AIndex);
    /// The index of a direct child, or Count() when it is none.
    std::size_t IndexOfChild(const TTextAction* AChild) const;

private:
    std::vector<std::unique_ptr<TTextAction>> FList;
    TTextActionType FActionType;
    TTextAction* FParent = nullptr;
    const TTextAction* FOriginalData = this;
    bool FIsBreakPoint = false;
};

} // namespace morvane::rtl::text
