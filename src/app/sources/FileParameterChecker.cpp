#include "app/sources/FileParameterChecker.h"

namespace morvane::app::sources {

// ---------------------------------------------------------------------------
// TFileParameterChecker

TFileParameterChecker::TFileParameterChecker(jobs::TActionStates& AStates,
                                             jobs::TActionHandler& AHandler,
                                             jobs::TMessenger& AMessenger,
                                             ICheckedSources& ASources, TFileInfoReader& AReader,
                                             TInvalidFiles& AInvalidFiles)
    : FStates(AStates), FHandler(AHandler), FMessenger(AMessenger), FSources(ASources),
      FInvalidFiles(AInvalidFiles),
      FCheck(AReader, AInvalidFiles,
             [&ASources](const String& APath) { ASources.AddItemToDel(APath); }) {
    FMessenger.AddReceiverForPostedMsg(*this, jobs::msgFileCheckEnded);
    FHandler.AddReceiver(*this);
}

TFileParameterChecker::~TFileParameterChecker() {
    FHandler.RemoveReceiver(*this);
    FMessenger.RemoveReceiverForPostedMsg(*this, jobs::msgFileCheckEnded);
    jobs::TActionState& job = FStates.FCheckFileParameters;
    if (FWorker.joinable() && job.GetIsRunning())
        FStates.FCancel.store(true);
    WaitFor();
    // Its end will not be handled here any more: the job ends unfinished.
    if (std::exchange(FEndPending, false) && job.GetIsRunning())
        job.MarkAsCanceled();
}

void TFileParameterChecker::OnStateChanged() {
    jobs::TActionState& job = FStates.FCheckFileParameters;
    if (!FStates.IsDispatched(job) || job.GetIsRunning())
        return;
    WaitFor(); // the thread of the last check, which has ended
    job.MarkAsStarted();
    try {
        FFiles = FSources.GetFilesToCheck();
        FEndPending = true;
        FWorker = std::thread(&TFileParameterChecker::Run, this, FCheck.Reader().DefaultCodePage());
    } catch (...) {
        // No thread could be started: the job must not stay running for ever.
        FEndPending = false;
        FLastCheckComplete.store(false);
        job.MarkAsCanceled();
    }
}

void TFileParameterChecker::Run(std::uint32_t ADefaultCodePage) {
    bool complete = false;
    try {
        complete = FCheck.Execute(FFiles, FStates.FCancel, ADefaultCodePage);
    } catch (...) {
        // Out of memory while a file was checked: the check ends unfinished.
    }
    FLastCheckComplete.store(complete);
    // The job ends on the main thread, once the findings are in the list, so
    // that no job that follows the check works on the facts from before it.
    try {
        FMessenger.InformReceiversUsingPost(jobs::msgFileCheckEnded);
    } catch (...) {
        // Out of memory: the end goes unreported. The job must end all the
        // same, unfinished, or the scheduler would wait for it for ever.
        FStates.FCheckFileParameters.MarkAsCanceled();
    }
}

void TFileParameterChecker::OnMessage(const jobs::TMsgInfo& AMsg) {
    if (AMsg.Msg != jobs::msgFileCheckEnded || !std::exchange(FEndPending, false))
        return; // this end was handled already
    WaitFor();  // the thread posted this as its last step
    jobs::TActionState& job = FStates.FCheckFileParameters;
    if (!FLastCheckComplete.load()) {
        FInvalidFiles.Clear();
        FFiles = std::vector<TFileInfo>(); // its block too: one record per file
        job.MarkAsCanceled();
        return;
    }
    FSources.ApplyCheckedFacts(FFiles);
    FFiles = std::vector<TFileInfo>(); // its block too: one record per file
    if (FOnInvalidFiles && !FInvalidFiles.IsEmpty())
        FOnInvalidFiles(FInvalidFiles.List());
    TCheckEndedAction action =
        HandleCheckEnded(FInvalidFiles, FSources.GetSelPath(), FCommandLineMode, FTranslate);
    if (action.ClearSelection)
        FSources.ClearSelection();
    job.MarkAsExecuted();
    if (action.DialogText)
        FMessenger.InformReceivers(
            jobs::msgInvalidFilesRemoved,
            TInvalidFilesReport{std::move(*action.DialogText), std::move(action.Files)});
}

void TFileParameterChecker::WaitFor() {
    if (FWorker.joinable())
        FWorker.join();
}

// ---------------------------------------------------------------------------
// TConflictedFilesHandler

TConflictedFilesHandler::TConflictedFilesHandler(jobs::TMessenger& AMessenger,
                                                 ICheckedSources& ASources,
                                                 TConflictedFiles& AConflictedFiles,
                                                 TShowText AShowInformation)
    : FMessenger(AMessenger), FSources(ASources), FConflictedFiles(AConflictedFiles),
      FShowInformation(std::move(AShowInformation)) {
    FMessenger.AddReceiverForPostedMsg(*this, jobs::msgPreviewThreadEnded);
}

TConflictedFilesHandler::~TConflictedFilesHandler() {
    FMessenger.RemoveReceiverForPostedMsg(*this, jobs::msgPreviewThreadEnded);
}

void TConflictedFilesHandler::OnMessage(const jobs::TMsgInfo& AMsg) {
    if (AMsg.Msg == jobs::msgPreviewThreadEnded)
        Handle();
}

void TConflictedFilesHandler::Handle() {
    const TConflictedFilesAction action = HandleConflictedFiles(
        FConflictedFiles, FSources.GetSelPath(), FCommandLineMode, FTranslate);
    if (action.PathsToRemove.empty())
        return;
    if (action.ClearSelection)
        FSources.ClearSelection();
    if (action.Message && FShowInformation)
        FShowInformation(*action.Message);
    FSources.BookRemoveItems(action.PathsToRemove);
}

} // namespace morvane::app::sources
