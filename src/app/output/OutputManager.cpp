#include "app/output/OutputManager.h"

#include "app/actions/EvaluationFile.h"
#include "app/actions/SerTypes.h"

#include <chrono>
#include <utility>

namespace morvane::app::output {

std::optional<String> FindExportFolder(actions::TOpActionList& AActionList) {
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
}

TOutputManager::~TOutputManager() {
    FHandler.RemoveReceiver(*this);
    FSelf.reset();
}

void TOutputManager::PrepareList() {
    StartDt = std::chrono::system_clock::now();
    List.Clear();
    if (FActionList.FSerList.FList.empty())
        return;
    for (sources::TSourceInfo* entry : FSources.SourceList())
        if (entry->Checked)
            List.Add(*entry, StartDt);
    if (std::optional<String> exportFolder = FindExportFolder(FActionList)) {
        BackupType = TBackupType::bakNoBackup;
        List.OutputType = TOutputType::outNewFolderAllowOverwrite;
        List.NewOutputDirectory = std::move(*exportFolder);
        List.ResetPathDict();
    }
}

void TOutputManager::Start() {
    if (IsNewFolderMode(List.OutputType))
        List.ResetPathDict();
    FStates.FWriteFiles.MarkAsPlanned();
}

void TOutputManager::OnStateChanged() {
    jobs::TActionState& job = FStates.FWriteFiles;
    if (!FStates.IsDispatched(job) || job.GetIsRunning())
        return;
    job.MarkAsStarted();
    Cancel = false;
    ProgressValue = 0;
    FLoop.Post([self = std::weak_ptr(FSelf)] {
        if (const auto manager = self.lock())
            (*manager)->RunWriteFiles();
    });
}

void TOutputManager::RunWriteFiles() {
    jobs::TActionState& job = FStates.FWriteFiles;
    if (!FActionList.FSerList.FList.empty()) {
        FMessenger.InformReceivers(jobs::msgOutputStarted);
        TOutputResult result = TOutputResult::oprFailed;
        try {
            const std::unique_ptr<TOutputGenerator> generator = MakeGenerator();
            result = generator->WriteFiles(FSources.GetSelectedItemInfo());
            // The archive may have moved to a free name; it may also be an
            // earlier run's (in the same second) that this run added nothing to.
            const TBackup* backup = generator->Backup();
            BackupFile = backup && backup->BackedUpAny() ? backup->ZipFileName()
                                                         : std::filesystem::path();
        } catch (...) {
            // Out of memory or no thread to write with: the files not reached
            // are as they were; the run reports that it failed.
        }
        if (OnFinished)
            OnFinished(result);
        FMessenger.InformReceivers(jobs::msgOutputFinished, result);
    }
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
        BackupFile = backup->ZipFileName();
    }
    FEvents.ConflictHandler = ConflictHandler;
    return std::make_unique<TOutputGenerator>(
        List, std::move(processor), std::move(backup), FLoop, [this] { return Cancel.load(); },
        FEvents, WriterThread);
}

void TOutputManager::ReportProgress(std::int32_t APercent) {
    ProgressValue = APercent;
    if (OnProgress)
        OnProgress(APercent);
    FMessenger.InformReceivers(jobs::msgOutputProgress, APercent);
}

} // namespace morvane::app::output
