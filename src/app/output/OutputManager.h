#pragma once
// The output manager: prepares the list of files to write from the source
// list, holds the output settings, and performs the scheduler's job
// WriteFiles by running an output generator in steps of the main loop.

#include "app/actions/ActionList.h"
#include "app/actions/Processor.h"
#include "app/jobs/ActionHandler.h"
#include "app/jobs/Messages.h"
#include "app/output/Backup.h"
#include "app/output/OutputGenerator.h"
#include "app/output/OutputInfo.h"
#include "app/sources/Sources.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace morvane::app::output {

/// The export folder of the profile's evaluation-file action: that of the
/// first top-level action of that kind (later ones are ignored); nothing
/// when there is none or its folder is empty.
std::optional<String> FindExportFolder(actions::TOpActionList& AActionList);

class TOutputManager final : public jobs::IReadStateInfo, public jobs::IReceiveMessages {
public:
    /// Registers with the scheduler and the hub. AEnvironment is what the processor of
    /// each run gets; ABackupFolder receives the backup archives. Everything
    /// passed by reference must outlive the manager.
    TOutputManager(jobs::TActionStates& AStates, jobs::TActionHandler& AHandler,
                   jobs::IMainLoop& ALoop, jobs::TMessenger& AMessenger,
                   actions::TOpActionList& AActionList, sources::TSources& ASources,
                   actions::TProcessorEnvironment AEnvironment,
                   std::filesystem::path ABackupFolder);
    /// Unregisters; a run that goes on is stopped (see ~TOutputGenerator)
    /// and its end is not reported.
    ~TOutputManager() override;
    TOutputManager(const TOutputManager&) = delete;
    TOutputManager& operator=(const TOutputManager&) = delete;

    TOutputInfoList List;
    /// The start of the run being prepared; names new files.
    TDateTime StartDt{};
    /// The share of the files done in the current run, in percent.
    std::int32_t ProgressValue = 0;
    /// Stops the run before the next file (or while a file is processed,
    /// leaving that file alone, or while a question waits for its answer).
    /// Set from the main thread, read by the writer thread. The scheduler's
    /// cancel (when it stops) stops the run too.
    std::atomic<bool> Cancel{false};
    /// Backups are made only when files are overwritten (outOverwrite).
    TBackupType BackupType = TBackupType::bakBackupToZip;
    /// Where the files are processed and written; the main thread only in a
    /// program without windows.
    TWriterThread WriterThread = TWriterThread::wtWorkerThread;
    /// With wtMainThreadReadAhead: the threads that prepare files ahead.
    std::size_t ReadAheadThreads = 1;

    /// Main thread: the progress after each file, the index of each file
    /// attempted, the result of each run.
    std::function<void(std::int32_t APercent)> OnProgress;
    std::function<void(std::size_t AIndex)> OnItemProcessed;
    std::function<void(TOutputResult AResult)> OnFinished;
    /// Before a run, the archive it is to back its files up in; after it, the
    /// archive it backed files up in. Empty when it makes no backups or, after
    /// the run, backed no file up.
    std::filesystem::path BackupFile;
    /// Answers write conflicts; none: the run ends at the first one
    /// (crCancel). Not owned; taken by a run when it starts, and to outlive
    /// it.
    IAnswerOutputConflicts* ConflictHandler = nullptr;

    /// When the output dialog opens: StartDt becomes now and the list is
    /// filled with the checked entries of the source list in display order
    /// (nothing when the action list is empty). When the profile has an
    /// evaluation-file action with an export folder, that folder becomes the
    /// output (outNewFolderAllowOverwrite, no backups) and the folder map is
    /// built. False, and the list stays as it is, while a run goes on (it
    /// writes that list).
    bool PrepareList();
    /// Plans the job WriteFiles; in a folder mode the folder map is built
    /// first. False, and nothing is planned, while a run is planned or goes
    /// on: a second run is never started behind it.
    bool Start();
    /// From the job's dispatch until its result has been reported.
    bool IsRunning() const;

    /// When WriteFiles is dispatched and does not run yet: marks it started,
    /// clears Cancel and the progress and hands the run to the main loop
    /// (the scheduler's notice must not wait for it).
    void OnStateChanged() override;
    /// msgOutputSettingsChanged (the output settings changed, or the output
    /// window is shown): the list is prepared anew (PrepareList).
    void OnMessage(const jobs::TMsgInfo& AMsg) override;

private:
    /// The run: announces its start (msgOutputStarted) and starts writing
    /// the files; nothing but the mark when the action list is empty.
    void RunWriteFiles();
    /// Reports the result (OnFinished, msgOutputFinished with the result as
    /// its parameter; nothing without a run) and marks the job.
    void RunEnded(std::optional<TOutputResult> AResult);
    std::unique_ptr<TOutputGenerator> MakeGenerator();
    void ReportProgress(std::int32_t APercent);

    jobs::TActionStates& FStates;
    jobs::TActionHandler& FHandler;
    jobs::IMainLoop& FLoop;
    jobs::TMessenger& FMessenger;
    actions::TOpActionList& FActionList;
    sources::TSources& FSources;
    actions::TProcessorEnvironment FEnvironment;
    std::filesystem::path FBackupFolder;
    TOutputEvents FEvents;
    /// The run going on, or the last one (its archive is named after it).
    std::unique_ptr<TOutputGenerator> FGenerator;
    /// Lets a run posted to the loop see that the manager is gone.
    std::shared_ptr<TOutputManager*> FSelf;
};

} // namespace morvane::app::output
