/*
 * Copies the checked actions of a list into a snapshot and runs them over the text of one item at
 * a time. ProcessItem resets the variables, has the reader load the text and sends it through the
 * text actions and then the file actions; ProcessText starts from the item's preview text instead.
 * Both pass a pointer to the untouched input along with a working string: while the pointer is
 * set, no action has changed the text, and once it is null the working string holds the current
 * text. Engine faults are collected per run and become the item's error message.
 */
#include "app/actions/Processor.h"

#include "app/actions/FileOp.h"
#include "app/actions/OpHelper.h"
#include "app/actions/ProcessingFailure.h"
#include "app/actions/SerTypes.h"
#include "app/shared/Translation.h"
#include "rtl/strings/Encodings.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/RunFault.h"
#include "rtl/strings/TextMemory.h"
#include "rtl/text/TextLimits.h"

#include <exception>
#include <new>
#include <utility>

namespace morvane::app::actions {

using rtl::strings::TLineBreak;

namespace {

/// Removes, below ANode, every node that is not checked, with its subtree.
void RemoveUncheckedChildren(TSerInfo& ANode) {
    // Counting down keeps the indexes valid: with three children, extracting number 1 shifts
    // number 2 into its place, and that one has already been visited. With no children the
    // unsigned index ends the loop at once.
    for (std::size_t i = ANode.Count(); i-- > 0;) {
        if (!ANode.Child(i).FChecked)
            ANode.ExtractChild(i);
        else
            RemoveUncheckedChildren(ANode.Child(i));
    }
}

/// The copy in ACopy's tree whose original is AOriginal; null when none.
TSerInfo* FindCopyOf(TSerInfo& ACopy, const TSerInfo* AOriginal) {
    // Nodes are matched by the address of their original, depth first. The result is null when the
    // original belongs to another action or was pruned from the copy.
    if (ACopy.OriginalData() == AOriginal)
        return &ACopy;
    for (std::size_t i = 0; i < ACopy.Count(); ++i)
        if (TSerInfo* found = FindCopyOf(ACopy.Child(i), AOriginal))
            return found;
    return nullptr;
}

/// The break points of AFrom's tree, set on the same nodes of ACopy's.
void CopyBreakPoints(const TSerInfo& AFrom, TSerInfo& ACopy) {
    ACopy.SetIsBreakPoint(AFrom.IsBreakPoint());
    // Nodes are paired by position, so both trees must have the same shape.
    for (std::size_t i = 0; i < AFrom.Count() && i < ACopy.Count(); ++i)
        CopyBreakPoints(AFrom.Child(i), ACopy.Child(i));
}

/// A copy of a snapshot's tree, break points included.
std::unique_ptr<TSerInfo> CopySnapshotTree(const TSerInfo& ANode) {
    auto copy = ANode.CopyTree(true);
    CopyBreakPoints(ANode, *copy);
    return copy;
}

/// Records that read other files, run programs or ask the disk about the
/// item's file.
bool ReachesBeyondTheItem(const IAmSerializable& ARecord) {
    if (!ARecord)
        return false;
    // The check goes by class name. A new record type that reads outside the item has to be added
    // here, or ResultsDependOnTheirFileAlone would still return true for it.
    const std::string_view name = ARecord->ClassName();
    return name == TCsvData::kClassName || name == TFileContentData::kClassName ||
           name == TFileInfoData::kClassName || name == TEvaluationFileData::kClassName;
}

bool TreeReachesBeyondTheItem(const TSerInfo& ANode) {
    // Both frame records of a node count, and one hit anywhere in the tree settles the answer.
    if (ReachesBeyondTheItem(ANode.FFrameLeft) || ReachesBeyondTheItem(ANode.FFrameRight))
        return true;
    for (std::size_t i = 0; i < ANode.Count(); ++i)
        if (TreeReachesBeyondTheItem(ANode.Child(i)))
            return true;
    return false;
}

} // namespace

bool TTextFileReader::ReadText(const sources::TFileInfo& AFileInfo, String& AText) {
    return rtl::strings::ReadTextFile(rtl::strings::PathFromText(AFileInfo.FullPath),
                                      AFileInfo.CodePage, AText);
}

TOpHelperFactory DefaultOpHelperFactory() {
    return [](sources::TSourceInfo& AItem, TVariables& AVariables) {
        return std::make_unique<TOpHelper>(AItem, AVariables);
    };
}

TProcessor::TProcessor(TOpActionList& AActionList, bool ADebugMode,
                       TProcessorEnvironment AEnvironment)
    : FEnvironment(std::move(AEnvironment)) {
    // The pointer may refer to this object's own member, so a plain member-wise copy would leave
    // the new processor using the old one's store.
    if (!FEnvironment.Variables)
        FEnvironment.Variables = &FOwnVariables;
    if (!FEnvironment.Reader)
        FEnvironment.Reader = std::make_shared<TTextFileReader>();
    if (!FEnvironment.MakeOpHelper)
        FEnvironment.MakeOpHelper = DefaultOpHelperFactory();

    // The lock is held until the constructor ends, so the selection and the list are read in the
    // same state.
    const auto lock = AActionList.LockList();
    const TSerInfo* selected = ADebugMode ? AActionList.FSelInfo : nullptr;
    for (const auto& action : AActionList.FSerList.FList) {
        if (!action->FChecked)
            continue;
        auto copy = action->CopyTree(true);
        // Pruning comes before the search for the selected node. A selected node that is
        // unchecked, or lies below an unchecked one, therefore gives no break point.
        RemoveUncheckedChildren(*copy);
        if (selected)
            if (TSerInfo* breakPoint = FindCopyOf(*copy, selected))
                breakPoint->SetIsBreakPoint(true);
        // Order is kept within each list but not between them: a list of file action F1, text
        // action T1, F2, T2 runs as T1, T2, F1, F2.
        auto& list =
            action->EditingType() == TEditingType::editFile ? FFileOpSerList : FSerList;
        list.push_back(std::move(copy));
    }
}

TProcessor::TProcessor(const TProcessor& AOther, TCopyTag) : FEnvironment(AOther.FEnvironment) {
    // Slots and names are emptied for every item; the settings stay.
    FOwnVariables.RunSettings() = AOther.FEnvironment.Variables->RunSettings();
    // The copied environment still points to the other processor's store; without this line two
    // threads would share one set of variables.
    FEnvironment.Variables = &FOwnVariables;
    for (const auto& action : AOther.FSerList)
        FSerList.push_back(CopySnapshotTree(*action));
    for (const auto& action : AOther.FFileOpSerList)
        FFileOpSerList.push_back(CopySnapshotTree(*action));
}

TProcessor::~TProcessor() = default;

std::unique_ptr<TProcessor> TProcessor::CopyForAnotherThread() const {
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<TProcessor>(new TProcessor(*this, TCopyTag{}));
}

bool TProcessor::ResultsDependOnTheirFileAlone() const {
    for (const auto* list : {&FSerList, &FFileOpSerList})
        for (const auto& action : *list)
            if (TreeReachesBeyondTheItem(*action))
                return false;
    return true;
}

TFuncIsCanceled TProcessor::CancelFunc(const TFuncIsCanceled& AGiven) const {
    // A function given by the caller takes precedence over the scheduler's flag. The lambda keeps
    // only a pointer, so the flag must outlive the returned function.
    if (AGiven)
        return AGiven;
    if (const std::atomic<bool>* flag = FEnvironment.SchedulerCancel)
        return [flag] { return flag->load(); };
    return {};
}

TProcessor::TStop TProcessor::RunTextActions(sources::TSourceInfo& AItem, const String*& AShared,
                                             String& AText, TLineBreak ALineBreak,
                                             const TFuncIsCanceled& ACancel) {
    bool sharedWithinLimits = false;
    for (const auto& action : FSerList) {
        if (rtl::text::IsRunCanceled(ACancel))
            return TStop::Canceled;
        // Each top-level action gets a new helper but the same variable store, which is not reset
        // between the actions here.
        const auto helper = FEnvironment.MakeOpHelper(AItem, *FEnvironment.Variables);
        if (AShared) {
            if (RunOnSharedText(*action, *helper, AShared, AText, ALineBreak, ACancel))
                return TStop::Failed;
            // A text left as it is must be within the limits as well (once).
            if (AShared && !std::exchange(sharedWithinLimits, true) &&
                rtl::text::CheckTextLimits(*AShared))
                return TStop::Failed;
        } else {
            // The working text is moved into the action, so its content is lost if the action
            // throws. The callers' handlers therefore rely on the item's own texts and not on this
            // one.
            AText = action->ProcessText(*helper, std::move(AText), ALineBreak, ACancel);
            if (rtl::text::CheckTextLimits(AText) || rtl::strings::HasRunFault())
                return TStop::Failed;
        }
        // The whole tree is tested, so a break point on a nested node also ends the run after its
        // top-level action. The callers start the file actions only on TStop::None.
        if (action->IsOrHasChildWithBreakPoint())
            return TStop::BreakPoint;
    }
    // A cancellation raised during the last action would be missed by the check at the top of the
    // loop.
    return rtl::text::IsRunCanceled(ACancel) ? TStop::Canceled : TStop::None;
}

bool TProcessor::RunOnSharedText(const TSerInfo& AAction, rtl::text::IGetOperation& AHelper,
                                 const String*& AShared, String& AText, TLineBreak ALineBreak,
                                 const TFuncIsCanceled& ACancel) {
    using TSharedRun = rtl::text::TTextAction::TSharedRun;
    String result;
    const TSharedRun run = AAction.ProcessSharedText(AHelper, *AShared, result, ALineBreak, ACancel);
    // The action could not work on the shared input, so it runs again on a copy; the shared text
    // itself stays intact for the comparison below.
    if (run == TSharedRun::NeedsOwnCopy)
        result = AAction.ProcessText(AHelper, String(*AShared), ALineBreak, ACancel);
    // Faults are tested before the result is looked at, so that a failed action is not taken for
    // one that changed nothing.
    if (rtl::strings::HasRunFault())
        return true;
    if (run == TSharedRun::Unchanged || result == *AShared) {
        // Nothing changed: the text as read goes on to the next action.
        rtl::strings::ReleaseText(result);
        return false;
    }
    if (rtl::text::CheckTextLimits(result))
        return true;
    // From here on AText holds the text, and the null pointer tells the callers and the remaining
    // actions so.
    AText = std::move(result);
    AShared = nullptr;
    return false;
}

TProcessor::TStop TProcessor::RunFileActions(String& AText, sources::TFileInfo& AFileInfo,
                                             const TFuncIsCanceled& ACancel) const {
    for (const auto& action : FFileOpSerList) {
        if (rtl::text::IsRunCanceled(ACancel))
            return TStop::Canceled;
        // The same AFileInfo is passed to each file action in turn, and the text returned by one
        // is the input of the next.
        AText = TXTFileOp(*action, AFileInfo).GetPreviewText(std::move(AText));
        if (rtl::text::CheckTextLimits(AText) || rtl::strings::HasRunFault())
            return TStop::Failed;
        if (action->IsOrHasChildWithBreakPoint())
            return TStop::BreakPoint;
    }
    // There is no final cancel check here. ProcessReadItem makes one itself, while ProcessText
    // keeps the finished result.
    return TStop::None;
}

TProcessResult TProcessor::ProcessItem(sources::TSourceInfo& ASourceInfo,
                                       const TFuncIsCanceled& ACancelFunc) {
    // This also covers the inner handlers, which can run out of memory themselves when they copy
    // the text as read into the preview. Other exceptions thrown before the actions start, for
    // instance by the reader, pass through to the caller.
    try {
        return ProcessReadItem(ASourceInfo, ACancelFunc);
    } catch (const std::bad_alloc&) {
        // Reading or copying a text can run out of memory as well.
        return FailForLackOfMemory(ASourceInfo);
    }
}

TProcessResult TProcessor::FailForLackOfMemory(sources::TSourceInfo& ASourceInfo) {
    ASourceInfo.Changed = false;
    ASourceInfo.ProcessingError = settings::Tr(failure_texts::kOutOfMemory);
    return TProcessResult::prsFailed;
}

TProcessResult TProcessor::ProcessReadItem(sources::TSourceInfo& ASourceInfo,
                                           const TFuncIsCanceled& ACancelFunc) {
    const TFuncIsCanceled cancel = CancelFunc(ACancelFunc);
    ASourceInfo.ProcessingError.clear();
    if (!ASourceInfo.Checked)
        return TProcessResult::prsSkipped;
    if (rtl::text::IsRunCanceled(cancel))
        return TProcessResult::prsCanceled;
    // The reset follows the checks for skipped and cancelled items, and it keeps values set for
    // one file from reaching the next.
    FEnvironment.Variables->Reset();

    String text;
    // The reader works on the item's own FileInfo, so the facts it finds remain even if the
    // actions fail later.
    const TSourceRead read = FEnvironment.Reader->ReadSourceText(ASourceInfo.FileInfo, text);
    if (read == TSourceRead::srdRefused) {
        ASourceInfo.OriginalText.clear();
        ASourceInfo.PreviewText.clear();
        ASourceInfo.Changed = false;
        return TProcessResult::prsRefused;
    }
    if (read == TSourceRead::srdUnreadable) {
        if (FEnvironment.ConflictedFiles)
            FEnvironment.ConflictedFiles->Add(ASourceInfo.FileInfo.FullPath);
        ASourceInfo.OriginalText = text;
        ASourceInfo.PreviewText = std::move(text);
        // Whatever an earlier run found, this item has no result to write.
        ASourceInfo.Changed = false;
        return TProcessResult::prsUnreadable;
    }
    // The text as read is the actions' input for as long as they leave it
    // as it is: no copy of it is made for an action that only reads it, nor
    // kept for the comparison at the end.
    ASourceInfo.OriginalText = std::move(text);
    rtl::strings::ReleaseText(ASourceInfo.PreviewText);
    const bool keepsTextAsRead = FEnvironment.KeepsTextAsRead;
    // The preview text is the text as read when nothing changed it, or when
    // the run fails or is cancelled.
    const auto previewTheTextAsRead = [&ASourceInfo, keepsTextAsRead] {
        // Without keeping, the text is moved and OriginalText ends up empty. Any pointer to it
        // must not be read after this call.
        if (keepsTextAsRead) {
            ASourceInfo.PreviewText = ASourceInfo.OriginalText;
            return;
        }
        ASourceInfo.PreviewText = std::move(ASourceInfo.OriginalText);
        rtl::strings::ReleaseText(ASourceInfo.OriginalText);
    };
    if (FSerList.empty() && FFileOpSerList.empty()) {
        previewTheTextAsRead();
        ASourceInfo.Changed = false;
        return TProcessResult::prsDone;
    }

    // OriginalText must stay unmodified while this pointer is set. The string text, emptied by the
    // move above, now serves as the working text.
    const String* shared = &ASourceInfo.OriginalText;
    // The kind is determined once from the text as read and applies to all text actions, even if
    // one of them changes the line breaks.
    const TLineBreak lineBreak = rtl::strings::GetTextLineBreak(*shared);
    // File actions work on this copy, so a failed or cancelled run leaves the item's file facts as
    // they were after reading.
    sources::TFileInfo fileInfo = ASourceInfo.FileInfo;
    // Declared outside the try block so that the handlers can still ask for the noted fault.
    const rtl::strings::TRunFaultScope faults;
    try {
        TStop stop = RunTextActions(ASourceInfo, shared, text, lineBreak, cancel);
        if (stop == TStop::None && !FFileOpSerList.empty()) {
            // The input is copied, not moved, because OriginalText is still needed for the
            // comparison at the end and for restoring the preview.
            if (shared) // the file actions take their text over
                text = *std::exchange(shared, nullptr);
            stop = RunFileActions(text, fileInfo, cancel);
        }
        if (stop == TStop::Failed) {
            previewTheTextAsRead();
            return Fail(ASourceInfo, faults.Fault());
        }
        // The second test catches a cancellation that came during the file actions or at a break
        // point.
        if (stop == TStop::Canceled || rtl::text::IsRunCanceled(cancel)) {
            previewTheTextAsRead();
            return TProcessResult::prsCanceled;
        }
    } catch (const std::bad_alloc&) {
        // The working text is released first to make room, since the next call may need a full
        // copy of the original.
        rtl::strings::ReleaseText(text);
        previewTheTextAsRead();
        return FailForLackOfMemory(ASourceInfo);
    } catch (const std::exception&) {
        // What was noted before the error says best why it happened.
        previewTheTextAsRead();
        return Fail(ASourceInfo, faults.Fault());
    }
    // All failing and cancelled paths have returned by now, so the changed file facts can be taken
    // over.
    ASourceInfo.FileInfo = std::move(fileInfo);
    if (shared) {
        // No action changed the text as read.
        previewTheTextAsRead();
        ASourceInfo.Changed = false;
        return TProcessResult::prsDone;
    }
    // A null pointer does not prove a change: if one action turns "ab" into "abc" and the next
    // turns it back, the texts are equal and Changed is false. The comparison must come before the
    // move and the release below.
    ASourceInfo.Changed = text != ASourceInfo.OriginalText;
    ASourceInfo.PreviewText = std::move(text);
    if (!keepsTextAsRead)
        rtl::strings::ReleaseText(ASourceInfo.OriginalText);
    return TProcessResult::prsDone;
}

TProcessResult TProcessor::Fail(sources::TSourceInfo& ASourceInfo,
                                const rtl::strings::TRunFault& AFault) {
    // Nothing of the failed run can be written: the preview text stays the
    // text as read.
    ASourceInfo.Changed = false;
    // The message is empty when an exception came without a noted fault.
    ASourceInfo.ProcessingError = ProcessingFailureText(AFault);
    return TProcessResult::prsFailed;
}

TProcessResult TProcessor::ProcessText(sources::TSourceInfo& ASourceInfo, TLineBreak ALineBreak) {
    const TFuncIsCanceled cancel = CancelFunc({});
    FEnvironment.Variables->Reset();
    ASourceInfo.ProcessingError.clear();
    // The text is copied only for an action that works on a copy of its own.
    const String* shared = &ASourceInfo.PreviewText;
    String text;
    const rtl::strings::TRunFaultScope faults;
    try {
        TStop stop = RunTextActions(ASourceInfo, shared, text, ALineBreak, cancel);
        // PreviewText is assigned only at the end, so returning here or on a failure leaves it as
        // it was.
        if (stop == TStop::Canceled)
            return TProcessResult::prsCanceled;
        if (stop == TStop::None && !FFileOpSerList.empty()) {
            if (shared)
                text = *std::exchange(shared, nullptr);
            stop = RunFileActions(text, ASourceInfo.FileInfo, cancel);
        }
        if (stop == TStop::Failed) {
            ASourceInfo.ProcessingError = ProcessingFailureText(faults.Fault());
            return TProcessResult::prsFailed;
        }
    } catch (const std::bad_alloc&) {
        return FailForLackOfMemory(ASourceInfo);
    } catch (const std::exception&) {
        ASourceInfo.ProcessingError = ProcessingFailureText(faults.Fault());
        return TProcessResult::prsFailed;
    }
    // If the pointer is still set, PreviewText already is the result. After a break point, this
    // stores the text reached so far.
    if (!shared)
        ASourceInfo.PreviewText = std::move(text);
    return TProcessResult::prsDone;
}

} // namespace morvane::app::actions
