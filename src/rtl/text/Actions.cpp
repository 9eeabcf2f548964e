/*
 * Runs a tree of text actions: ProcessText takes a whole text and returns the result, while
 * ProcessLines edits a list of lines in place. The kind of a node decides how its children run,
 * and IGetOperation supplies the operation, filter, variable or counter the node needs. Line-based
 * work on a whole text splits it into TLines, goes through ProcessLines and joins the lines again.
 * Cancellation and faults are checked before a node runs, and a break point keeps later siblings
 * from running. Parents own their children, and FParent points back without owning.
 */
#include "rtl/text/Actions.h"

#include "rtl/text/AreaFilter.h"
#include "rtl/text/Filter.h"
#include "rtl/text/LineFilter.h"
#include "rtl/text/Lines.h"
#include "rtl/text/Repeater.h"
#include "rtl/text/TextLimits.h"
#include "rtl/strings/RunFault.h"

#include <utility>

namespace morvane::rtl::text {

TTextAction::TTextAction(TTextActionType AActionType) : FActionType(AActionType) {}

TTextAction::~TTextAction() = default;

bool TTextAction::HasChildWithBreakPoint() const {
    // The node's own flag isn't considered, only its descendants, which are reached through the
    // mutual recursion with IsOrHasChildWithBreakPoint. Callers rely on this to tell the two cases
    // apart.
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
        // These are the kinds that the line filter branch of ProcessLines lets run. Whole-text
        // editing is refused because ProcessLines does nothing for editText. A change to one list
        // must be made in the other too.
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
    // The search starts at the selected node itself and climbs. For a repeater with an action
    // selected inside a line filter inside an area limiter, the first two refuse and the area
    // limiter is returned. A null selection gives null.
    for (TTextAction* node = ASelected; node; node = node->FParent)
        if (CanInsertAction(node->FActionType, ASrcActionType, ASrcEditingType))
            return node;
    return nullptr;
}

TTextAction& TTextAction::InsertChild(std::size_t AIndex, std::unique_ptr<TTextAction> AChild) {
    // An index past the end appends. AChild must not be null, since its parent is set before it
    // moves into the list.
    if (AIndex > FList.size())
        AIndex = FList.size();
    AChild->FParent = this;
    return **FList.insert(FList.begin() + static_cast<std::ptrdiff_t>(AIndex), std::move(AChild));
}

std::unique_ptr<TTextAction> TTextAction::ExtractChild(std::size_t AIndex) {
    if (AIndex >= FList.size())
        return nullptr;
    // Ownership passes to the caller. The parent pointer is cleared below so that the detached
    // subtree doesn't refer to a node it no longer belongs to.
    auto child = std::move(FList[AIndex]);
    FList.erase(FList.begin() + static_cast<std::ptrdiff_t>(AIndex));
    child->FParent = nullptr;
    return child;
}

std::size_t TTextAction::IndexOfChild(const TTextAction* AChild) const {
    for (std::size_t i = 0; i < FList.size(); ++i)
        if (FList[i].get() == AChild)
            return i;
    // The child count stands for "not a direct child". ExtractChild answers that index with null,
    // and InsertChild appends there.
    return FList.size();
}

namespace {

using strings::String;

/// Whether the run must end: cancelled, or its text failed (an engine
/// reported a fault, or the text outgrew the limits of a source).
bool RunEnds(const TFuncIsCanceled& ACancel) {
    return strings::HasRunFault() || IsRunCanceled(ACancel);
}

/// Hands a text through the children in order, each on the previous result.
/// A child is skipped once the run is cancelled or has failed; after a child
/// that is or holds the break point the rest do not run.
String RunChildrenOnText(const TTextAction& ANode, IGetOperation& AGet, String AText,
                         TLineBreak ALineBreak, const TFuncIsCanceled& ACancel) {
    for (std::size_t i = 0; i < ANode.Count(); ++i) {
        const TTextAction& child = ANode.Items(i);
        if (RunEnds(ACancel))
            break;
        // The text is moved into the child and its result moved back, so handing it down the chain
        // needs no copy here.
        AText = child.ProcessText(AGet, std::move(AText), ALineBreak, ACancel);
        // The child's result is kept and returned even when this check ends the loop.
        if (CheckTextLimits(AText) || child.IsOrHasChildWithBreakPoint())
            break;
    }
    return AText;
}

/// The same on a list of lines; AAccepts picks the children that run.
template <class TAccepts>
void RunChildrenOnLines(const TTextAction& ANode, IGetOperation& AGet, TLines& ALines,
                        TLineBreak ALineBreak, const TFuncIsCanceled& ACancel, TAccepts AAccepts) {
    for (std::size_t i = 0; i < ANode.Count(); ++i) {
        const TTextAction& child = ANode.Items(i);
        // A refused child is passed over before its break point is looked at, so it doesn't stop
        // the siblings after it.
        if (RunEnds(ACancel) || !AAccepts(child))
            continue;
        child.ProcessLines(AGet, ALines, ALineBreak, ACancel);
        if (child.IsOrHasChildWithBreakPoint())
            break;
    }
}

String JoinLines(const TLines& ALines) { return ALines.ToString(); }

} // namespace

String TTextAction::ProcessText(IGetOperation& AIGetOperation, String AText, TLineBreak ALineBreak,
                                const TFuncIsCanceled& ACancel) const {
    if (RunEnds(ACancel))
        return AText;
    using enum TTextActionType;
    switch (FActionType) {
    case tatAction:
        switch (AIGetOperation.GetEditingType(*this)) {
        case TEditingType::editText: {
            // Without an operation the text passes through unchanged.
            const auto operation = AIGetOperation.GetTextOperation(*this, ALineBreak);
            return operation ? operation->EditText(AText) : AText;
        }
        case TEditingType::editTextOfLines:
        case TEditingType::editLines: {
            TLines lines(std::move(AText));
            ProcessLines(AIGetOperation, lines, ALineBreak, ACancel);
            return JoinLines(lines);
        }
        case TEditingType::editVariable:
            // The call is all that a variable action does here; its result isn't used, and the
            // text goes on as it came.
            AIGetOperation.GetVariableOperation(*this);
            return AText;
        case TEditingType::editUnknown:
        case TEditingType::editFile:
            return AText;
        }
        return AText;
    case tatLineFilter: {
        TLines lines(std::move(AText));
        ProcessLines(AIGetOperation, lines, ALineBreak, ACancel);
        return JoinLines(lines);
    }
    case tatAreaLimiter: {
        TWorkAreaInfo area;
        AIGetOperation.AssignAreaFilter(*this, area);
        TAreaRunInfo run;
        // The flags go along with the callback because RunAreaLimiter, not this method, combines
        // the edited ranges into a result. The callback captures locals and parameters by
        // reference, so it is valid only during this call.
        run.IsBreakPoint = FIsBreakPoint;
        run.HasChildWithBreakPoint = HasChildWithBreakPoint();
        run.EditRange = [&](String ALimited) {
            return RunChildrenOnText(*this, AIGetOperation, std::move(ALimited), ALineBreak,
                                     ACancel);
        };
        return RunAreaLimiter(area, AText, run);
    }
    case tatVariableLimiter: {
        String content;
        const std::int32_t index = AIGetOperation.GetVariableData(*this, content);
        // A negative index means there is no variable to work on: the children don't run and
        // nothing is written back.
        if (index < 0)
            return AText;
        if (!FIsBreakPoint)
            content = RunChildrenOnText(*this, AIGetOperation, std::move(content), ALineBreak,
                                        ACancel);
        AIGetOperation.SetVariableData(index, content);
        // The children edit the variable, not the text. If they turn a variable "x" into "X" while
        // the text is "abc", the result is still "abc"; with a break point on or below this node
        // it is "X".
        return IsOrHasChildWithBreakPoint() ? content : AText;
    }
    case tatContentFilter: {
        if (FIsBreakPoint)
            return AText;
        TTextFilter filter;
        // The filter is tested on this copy, which is what AssignTextFilter is handed, so the
        // children receive AText as it arrived.
        String tested = AText;
        AIGetOperation.AssignTextFilter(*this, filter, tested);
        if (!filter.IsValid(tested))
            return AText;
        return RunChildrenOnText(*this, AIGetOperation, std::move(AText), ALineBreak, ACancel);
    }
    case tatRepeater: {
        TRepetitionInfo counter;
        AIGetOperation.AssignRepeater(*this, counter);
        const bool stopsAtBreakPoint = HasChildWithBreakPoint();
        // The test of Count() keeps a repeater without children from going through rounds that
        // can't do anything.
        while (!RunEnds(ACancel) && counter.HasNext() && Count() > 0) {
            // A copy is needed because AText is moved into the children. Comparing it with the
            // result tells the counter whether the round changed anything.
            const String before = AText;
            AText = RunChildrenOnText(*this, AIGetOperation, std::move(AText), ALineBreak,
                                      ACancel);
            // With a break point below, one round is enough: the result is the text as it stood
            // there, and a second round would run past it.
            if (stopsAtBreakPoint)
                break;
            counter.Next(AText != before);
        }
        return AText;
    }
    case tatFileAction:
        return AText;
    }
    return AText;
}

TTextAction::TSharedRun TTextAction::ProcessSharedText(IGetOperation& AIGetOperation,
                                                       const String& AText, String& AResult,
                                                       TLineBreak ALineBreak,
                                                       const TFuncIsCanceled& ACancel) const {
    // Group nodes are left to ProcessText, which takes a text of its own. NeedsOwnCopy is returned
    // before an operation has run, so the caller can start over with a copy.
    if (FActionType != TTextActionType::tatAction)
        return TSharedRun::NeedsOwnCopy;
    // An ended run reports Unchanged rather than NeedsOwnCopy, which spares the caller a copy that
    // nothing would edit.
    if (RunEnds(ACancel))
        return TSharedRun::Unchanged;
    switch (AIGetOperation.GetEditingType(*this)) {
    case TEditingType::editText: {
        const auto operation = AIGetOperation.GetTextOperation(*this, ALineBreak);
        if (!operation)
            return TSharedRun::Unchanged;
        // AResult is written only on this path; with the other return values it keeps what the
        // caller had in it.
        AResult = operation->EditText(AText);
        return TSharedRun::Edited;
    }
    case TEditingType::editTextOfLines:
    case TEditingType::editLines:
        return TSharedRun::NeedsOwnCopy;
    case TEditingType::editVariable:
        // The variable operation has been requested by the time this returns, so running
        // ProcessText afterwards for the same node would request it twice.
        AIGetOperation.GetVariableOperation(*this);
        return TSharedRun::Unchanged;
    case TEditingType::editUnknown:
    case TEditingType::editFile:
        return TSharedRun::Unchanged;
    }
    return TSharedRun::NeedsOwnCopy;
}

void TTextAction::ProcessLines(IGetOperation& AIGetOperation, TLines& ALines,
                               TLineBreak ALineBreak, const TFuncIsCanceled& ACancel) const {
    if (RunEnds(ACancel))
        return;
    using enum TTextActionType;
    switch (FActionType) {
    case tatAction:
        switch (AIGetOperation.GetEditingType(*this)) {
        case TEditingType::editTextOfLines:
            if (const auto operation = AIGetOperation.GetTextOperation(*this, ALineBreak))
                operation->EditTextOfLines(ALines, IsRunCanceled(ACancel));
            return;
        case TEditingType::editLines:
            if (const auto operation = AIGetOperation.GetLineOperation(*this))
                operation->EditLines(ALines);
            return;
        case TEditingType::editVariable:
            AIGetOperation.GetVariableOperation(*this);
            return;
        case TEditingType::editUnknown:
        case TEditingType::editText:
        case TEditingType::editFile:
            return;
        }
        return;
    case tatLineFilter: {
        const TFilterItemList* items = AIGetOperation.GetLineFilter(*this);
        // A line filter node without filter items leaves the lines alone and doesn't run its
        // children.
        if (!items)
            return;
        // From here on there must be no early return, since the filter has to be resolved at the
        // end of the branch. If the run is cancelled meanwhile, the children are passed over and
        // that step still happens.
        ALines.AddFilter(*items);
        if (!FIsBreakPoint)
            RunChildrenOnLines(*this, AIGetOperation, ALines, ALineBreak, ACancel,
                               [](const TTextAction& AChild) {
                                   const TTextActionType kind = AChild.ActionType();
                                   return kind == tatAction || kind == tatLineFilter ||
                                          kind == tatVariableLimiter;
                               });
        // A break point on or below this node makes the filtered state the final result, so the
        // filter isn't simply taken off as in a normal run.
        if (IsOrHasChildWithBreakPoint())
            ALines.DeleteFilteredLines();
        else
            ALines.RemoveFilter();
        return;
    }
    case tatVariableLimiter: {
        TLines content;
        const std::int32_t index = AIGetOperation.GetVariableData(*this, content);
        if (index < 0)
            return;
        if (!FIsBreakPoint)
            RunChildrenOnLines(*this, AIGetOperation, content, ALineBreak, ACancel,
                               [](const TTextAction&) { return true; });
        AIGetOperation.SetVariableData(index, content);
        // The content is moved only after SetVariableData has received it; the other order would
        // store a moved-from list.
        if (IsOrHasChildWithBreakPoint())
            ALines = std::move(content);
        return;
    }
    case tatRepeater: {
        TRepetitionInfo counter;
        AIGetOperation.AssignRepeater(*this, counter);
        const bool stopsAtBreakPoint = HasChildWithBreakPoint();
        while (!RunEnds(ACancel) && counter.HasNext() && Count() > 0) {
            // The children edit the list in place, so the state before the round is kept as a
            // joined text for the comparison below.
            const String before = JoinLines(ALines);
            RunChildrenOnLines(*this, AIGetOperation, ALines, ALineBreak, ACancel,
                               [](const TTextAction&) { return true; });
            if (stopsAtBreakPoint)
                break;
            counter.Next(JoinLines(ALines) != before);
        }
        return;
    }
    // These kinds do nothing on a list of lines, and their children don't run either. A break
    // point on or inside one still stops the siblings after it when RunChildrenOnLines reaches it.
    case tatAreaLimiter:
    case tatContentFilter:
    case tatFileAction:
        return;
    }
}

} // namespace morvane::rtl::text
