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
    if (FWorker.joinable() && FStates.FCheckFileParameters.GetIsRunning())
        FStates.FCancel.store(true);
    WaitFor();
}

void TFileParameterChecker::OnStateChanged() {
    jobs::TActionState& job = FStates.FCheckFileParameters;
    if (!FStates.IsDispatched(job) || job.GetIsRunning())
        return;
    WaitFor(); // the thread of the last check, which has ended
    job.MarkAsStarted();
    try {
        FFiles = FSources.GetFilesToCheck();
        FWorker = std::thread(&TFileParameterChecker::Run, this, FCheck.Reader().DefaultCodePage());
    } catch (...) {
        // No thread could be started: the job must not stay running for ever.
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
    if (complete)
        FStates.FCheckFileParameters.MarkAsExecuted();
    else
        FStates.FCheckFileParameters.MarkAsCanceled();
    try {
        FMessenger.InformReceiversUsingPost(jobs::msgFileCheckEnded);
    } catch (...) {
        // Out of memory: the end goes unreported; the job has ended all the same.
    }
}

void TFileParameterChecker::OnMessage(const jobs::TMsgInfo& AMsg) {
    if (AMsg.Msg != jobs::msgFileCheckEnded || FStates.FCheckFileParameters.GetIsRunning())
        return;
    WaitFor(); // the thread posted this as its last step
    if (!FLastCheckComplete.load()) {
        FInvalidFiles.Clear();
        FFiles.clear();
        return;
    }
    FSources.ApplyCheckedFacts(FFiles);
    FFiles.clear();
    TCheckEndedAction action =
        HandleCheckEnded(FInvalidFiles, FSources.GetSelPath(), FCommandLineMode, FTranslate);
    if (action.ClearSelection)
        FSources.ClearSelection();
    if (action.DialogText)
        FMessenger.InformReceivers(jobs::msgInvalidFilesRemoved, std::move(*action.DialogText));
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
