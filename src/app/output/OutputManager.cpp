/*
 * Runs the writing of the listed files as a scheduler job. PrepareList fills the list, Start plans
 * the job, and the scheduler's notice in OnStateChanged posts RunWriteFiles to the main loop. That
 * builds a generator, which writes the files and hands its result to RunEnded, where it is
 * reported and the job is marked. IsRunning guards both PrepareList and Start, because the list
 * must not change under a run.
 */
#include "app/output/OutputManager.h"

#include "app/actions/EvaluationFile.h"
#include "app/actions/SerTypes.h"

#include <chrono>
#include <utility>

namespace morvane::app::output {

std::optional<String> FindExportFolder(actions::TOpActionList& AActionList) {
    // Held until the folder has been copied into the result, since the record belongs to the
    // locked list.
    const auto lock = AActionList.LockList();
    const auto* record = actions::FirstEvaluationFileRecord(AActionList.FSerList.FList);
    if (!record || record->ExportFolder.empty())
        return std::nullopt;
    return record->ExportFolder;
}

TOutputManager::TOutputManager(jobs::TActionStates& AStates, jobs::TActionHandler& AHandler,
                               jobs::IMainLoop& ALoop, jobs::TMessenger& AMessenger,
                               actions::TOpActionList& AActionList, sources::TSources& ASources,
                               actions::TProcessorEnvironment AEnvironment,
                               std::filesystem::path ABackupFolder)
    : FStates(AStates), FHandler(AHandler), FLoop(ALoop), FMessenger(AMessenger),
      FActionList(AActionList), FSources(ASources), FEnvironment(std::move(AEnvironment)),
      FBackupFolder(std::move(ABackupFolder)), FSelf(std::make_shared<TOutputManager*>(this)) {
    FEvents.OnItemProcessed = [this](std::size_t AIndex) {
        if (OnItemProcessed)
            OnItemProcessed(AIndex);
    };
    FEvents.OnProgress = [this](std::int32_t APercent) { ReportProgress(APercent); };
    FHandler.AddReceiver(*this);
    FMessenger.AddReceiver(*this);
}

TOutputManager::~TOutputManager() {
    FMessenger.RemoveReceiver(*this);
    FHandler.RemoveReceiver(*this);
    // A run still waiting in the loop holds just a weak reference; once this is gone it finds
    // nothing to call.
    FSelf.reset();
    FGenerator.reset(); // before the list it writes
}

bool TOutputManager::IsRunning() const {
    const jobs::TActionState& job = FStates.FWriteFiles;
    // The job alone counts as running between its start and the making of the generator, as the
    // run is first posted to the loop.
    return job.GetIsRunning() || (FGenerator && FGenerator->IsRunning());
}

bool TOutputManager::PrepareList() {
    if (IsRunning())
        return false;
    StartDt = std::chrono::system_clock::now();
    List.Clear();
    if (FActionList.FSerList.FList.empty())
        return true;
    for (sources::TSourceInfo* entry : FSources.SourceList())
        if (entry->Checked)
            List.Add(*entry, StartDt);
    if (std::optional<String> exportFolder = FindExportFolder(FActionList)) {
        BackupType = TBackupType::bakNoBackup;
        List.OutputType = TOutputType::outNewFolderAllowOverwrite;
        List.NewOutputDirectory = std::move(*exportFolder);
        // Comes last because it reads the folders of the records and NewOutputDirectory.
        List.ResetPathDict();
    }
    return true;
}

bool TOutputManager::Start() {
    if (IsRunning() || FStates.FWriteFiles.GetNeedsUpdate())
        return false;
    // Mode and folder are public and may have been set since PrepareList, so the map is built
    // anew.
    if (IsNewFolderMode(List.OutputType))
        List.ResetPathDict();
    FStates.FWriteFiles.MarkAsPlanned();
    return true;
}

void TOutputManager::OnStateChanged() {
    jobs::TActionState& job = FStates.FWriteFiles;
    if (!FStates.IsDispatched(job) || job.GetIsRunning())
        return;
    // Marked before posting, so that a further notice is turned away by the check above and the
    // run is not posted twice.
    job.MarkAsStarted();
    Cancel = false;
    ProgressValue = 0;
    FLoop.Post([self = std::weak_ptr(FSelf)] {
        if (const auto manager = self.lock())
            (*manager)->RunWriteFiles();
    });
}

void TOutputManager::OnMessage(const jobs::TMsgInfo& AMsg) {
    if (AMsg.Msg == jobs::msgOutputSettingsChanged)
        PrepareList();
}

void TOutputManager::RunWriteFiles() {
    if (FActionList.FSerList.FList.empty()) {
        // Without a result nothing is reported, but the job still has to be marked, or it would go
        // on counting as running.
        RunEnded(std::nullopt);
        return;
    }
    FMessenger.InformReceivers(jobs::msgOutputStarted);
    try {
        FGenerator.reset();
        FGenerator = MakeGenerator();
        FGenerator->Start(FSources.GetSelectedItemInfo(),
                          [this](TOutputResult AResult) { RunEnded(AResult); });
    } catch (...) {
        // Out of memory or no thread to write with: the files not reached
        // are as they were; the run reports that it failed.
        FGenerator.reset();
        BackupFile.clear();
        // The start was already announced, so an end has to follow. With the generator gone,
        // RunEnded leaves BackupFile empty.
        RunEnded(TOutputResult::oprFailed);
    }
}

void TOutputManager::RunEnded(std::optional<TOutputResult> AResult) {
    if (AResult) {
        // The archive may have moved to a free name; it may also be an
        // earlier run's (in the same second) that this run added nothing to.
        const TBackup* backup = FGenerator ? FGenerator->Backup() : nullptr;
        BackupFile =
            backup && backup->BackedUpAny() ? backup->ZipFileName() : std::filesystem::path();
        if (OnFinished)
            OnFinished(*AResult);
        FMessenger.InformReceivers(jobs::msgOutputFinished, *AResult);
    }
    // Marked after the reports, so IsRunning still holds inside OnFinished, and PrepareList or
    // Start called there returns false.
    jobs::TActionState& job = FStates.FWriteFiles;
    if (Cancel)
        job.MarkAsCanceled();
    else
        job.MarkAsExecuted();
}

std::unique_ptr<TOutputGenerator> TOutputManager::MakeGenerator() {
    auto processor = std::make_unique<actions::TProcessor>(FActionList, false, FEnvironment);
    std::unique_ptr<TBackup> backup;
    BackupFile.clear();
    if (List.OutputType == TOutputType::outOverwrite && BackupType == TBackupType::bakBackupToZip) {
        backup = std::make_unique<TBackup>(FBackupFolder);
        // The name may still change during the run, so RunEnded reads it again at the end.
        BackupFile = backup->ZipFileName();
    }
    FEvents.ConflictHandler = ConflictHandler;
    return std::make_unique<TOutputGenerator>(
        List, std::move(processor), std::move(backup), FLoop,
        [this] { return Cancel.load() || FStates.IsCanceled(); }, FEvents, WriterThread,
        ReadAheadThreads);
}

void TOutputManager::ReportProgress(std::int32_t APercent) {
    // Stored first, so that a callback reading ProgressValue sees the new value.
    ProgressValue = APercent;
    if (OnProgress)
        OnProgress(APercent);
    FMessenger.InformReceivers(jobs::msgOutputProgress, APercent);
}

} // namespace morvane::app::output
