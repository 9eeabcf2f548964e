#pragma once
// The action tree: nodes that own their children in order. Groups (area
// limiters, line filters, variable limiters, content filters, repeaters)
// hand the text to their children; plain and file actions have none.

#include "rtl/strings/Types.h"
#include "rtl/text/ActionTypes.h"
#include "rtl/text/Operations.h"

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

    /// Runs this node on a text and returns the result:
    /// - a plain action by its editing type: the text operation on the whole
    ///   text; the line-text and line operations on the text split into lines
    ///   and joined again; a variable action is performed and the text stays;
    ///   an action without operation, and any file action, leave the text;
    /// - a line filter runs on the text split into lines (ProcessLines);
    /// - an area limiter hands each of its line ranges through its children;
    /// - a variable limiter hands the variable's content through its children
    ///   and stores it back; the text stays (it is the variable's content when
    ///   the node is or holds the break point);
    /// - a content filter runs its children on the text when its condition
    ///   holds (not when it is the break point itself);
    /// - a repeater runs its children as often as its counter allows.
    /// Children after one that is or holds the break point do not run. When
    /// the run is cancelled on entry the text is returned unchanged, and a
    /// child is skipped once the run is cancelled. A run that has failed (a
    /// fault in the current TRunFaultScope, RunFault.h) ends the same way;
    /// after each child the text is checked against the limits of a source
    /// (TextLimits.h), so a text that outgrows them fails the run, also
    /// between the passes of a repeater.
    strings::String ProcessText(IGetOperation& AIGetOperation, strings::String AText,
                                strings::TLineBreak ALineBreak,
                                const TFuncIsCanceled& ACancel) const;

    /// How ProcessSharedText went.
    enum class TSharedRun {
        /// The text stays as it is (the node leaves every text alone, or
        /// the run had ended).
        Unchanged,
        /// The node's result is in AResult.
        Edited,
        /// The node works on a text of its own: nothing ran, ProcessText
        /// on a copy is to run it.
        NeedsOwnCopy,
    };
    /// ProcessText on a text the caller keeps, for the nodes that only read
    /// their input: a plain action that edits the whole text leaves its
    /// result in AResult; a plain action that edits no text (a variable
    /// action is performed) leaves the text as it is. Every other node needs
    /// a copy of its own. So a caller that keeps the text as it was read
    /// needs no second copy for such an action.
    TSharedRun ProcessSharedText(IGetOperation& AIGetOperation, const strings::String& AText,
                                 strings::String& AResult, strings::TLineBreak ALineBreak,
                                 const TFuncIsCanceled& ACancel) const;
    /// Runs this node on a list of lines in place: line-text, line and
    /// variable actions; line filters narrow the visible lines for their
    /// children (leaving only the passing lines when the filter is or holds
    /// the break point); variable limiters edit the variable's lines (which
    /// replace ALines when the node is or holds the break point); repeaters
    /// repeat their children. Any other node leaves the lines as they are,
    /// as does a cancelled run.
    void ProcessLines(IGetOperation& AIGetOperation, TLines& ALines,
                      strings::TLineBreak ALineBreak, const TFuncIsCanceled& ACancel) const;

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
