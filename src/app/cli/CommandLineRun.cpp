#include "app/cli/CommandLineRun.h"

#include "app/actions/ActionList.h"
#include "app/actions/ProcessingManager.h"
#include "app/actions/Processor.h"
#include "app/actions/Variables.h"
#include "app/cli/ConflictAnswers.h"
#include "app/cli/ExitCodes.h"
#include "app/cli/RunMessages.h"
#include "app/cli/RunSummary.h"
#include "app/cli/UnifiedDiff.h"
#include "app/data/DataModule.h"
#include "app/jobs/ActionHandler.h"
#include "app/jobs/CompletedJobs.h"
#include "app/jobs/Messages.h"
#include "app/jobs/PlainMainLoop.h"
#include "app/output/OutputManager.h"
#include "app/output/Restore.h"
#include "app/settings/DataFolder.h"
#include "app/settings/SourceListSetup.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/TextMemory.h"
#include "rtl/strings/Unicode.h"

#include <any>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace morvane::app::cli {

namespace {

namespace fs = std::filesystem;
using rtl::strings::ToUtf8;

/// The sources of the command line that exist, folders first, then files.
struct TBookedPaths {
    std::vector<String> Paths;
    std::size_t Missing = 0;
};

TBookedPaths ExistingPathsOf(const std::vector<String>& APaths, std::ostream& AErrors) {
    TBookedPaths booked;
    std::vector<String> files;
    for (const String& path : APaths) {
        std::error_code error;
        const fs::file_status status = fs::status(rtl::strings::PathFromText(path), error);
        if (fs::is_directory(status))
            booked.Paths.push_back(path);
        else if (fs::exists(status))
            files.push_back(path);
        else {
            AErrors << "morvane: no such file or folder: " << ToUtf8(path) << '\n';
            ++booked.Missing;
        }
    }
    booked.Paths.insert(booked.Paths.end(), files.begin(), files.end());
    return booked;
}

/// The run: every component of the program that works without a window,
/// driven by the scheduler on a plain main loop.
class TCommandLineRun final : public jobs::IReadStateInfo, public jobs::IReceiveMessages {
public:
    TCommandLineRun(const TParamManager& AParams, const TTerminal& ATerminal)
        : FParams(AParams), FTerminal(ATerminal) {
        FData.LoadSettings();
        // The command line alone decides about subfolders (not saved).
        FSettings.IncludeSubFolders = FParams.IncludeSubfolders;
        SetUpRunSettings(FVariables.RunSettings(), FOptions.GetDefaultCodePage(),
                         FParams.AllowScripts, FTerminal.Err);
        // The check is left to tell about the files it removes (binary, too
        // large): without a window that goes to standard error, as a shell
        // user must not lose files from a run without a word.
        FMessenger.AddReceiver(*this);
        FOutput.emplace(FStates, FHandler, FLoop, FMessenger, FActions, FSetup->Sources(),
                        FEnvironment, settings::BackupsFolderPath());
        FHandler.AddReceiver(*this);
    }
    ~TCommandLineRun() override {
        FMessenger.RemoveReceiver(*this);
        FHandler.RemoveReceiver(*this);
    }
    TCommandLineRun(const TCommandLineRun&) = delete;
    TCommandLineRun& operator=(const TCommandLineRun&) = delete;

    int Execute() {
        if (!LoadProfile())
            return kExitInvalidCommandLine;
        const TBookedPaths booked = ExistingPathsOf(FParams.FileList, FTerminal.Err);
        if (!booked.Paths.empty())
            FSetup->Planner().BookAddItems(booked.Paths);

        FHandler.StartTimer();
        FLoop.Run();
        FHandler.StopTimer();
        FSetup->Planner().WaitForWalk();
        if (FShowsProgress)
            FTerminal.Err << '\n';

        const int exitCode = FParams.Preview ? Preview() : WriteResult();
        if (exitCode == kExitOk && (booked.Missing > 0 || FFilesRemoved))
            return kExitFilesFailed;
        return exitCode;
    }

    /// At the first idle notice the sources are complete and checked: the
    /// output (or the preview) starts; the next one ends the run.
    void OnStateChanged() override {
        jobs::TActionState& idle = FStates.FReportIdle;
        if (!FStates.IsDispatched(idle) || idle.GetIsRunning())
            return;
        idle.MarkAsStarted();
        idle.MarkAsExecuted();
        if (FIdleSeen) {
            FLoop.Quit();
            return;
        }
        FIdleSeen = true;
        FLoop.Post([this] { StartOutput(); });
    }

    void OnMessage(const jobs::TMsgInfo& AMsg) override {
        if (AMsg.Msg != jobs::msgInvalidFilesRemoved)
            return;
        FFilesRemoved = true;
        FTerminal.Err << "morvane: " << ToUtf8(std::any_cast<const String&>(AMsg.Param))
                      << std::flush;
    }

private:
    /// The profile named on the command line, loaded silently; false (with
    /// a message) when it cannot be loaded completely.
    bool LoadProfile() {
        fs::path path = rtl::strings::PathFromText(FParams.ProfilePath);
        if (path.empty()) {
            const std::optional<fs::path> stored = actions::ProfileFilePath(
                actions::ProfileFoldersOf(FOptions), actions::TProfileType::proUser,
                FParams.ProfileCategory, FParams.ProfileName);
            if (!stored) {
                FTerminal.Err << "morvane: no profile to run: give /profilefilename FILE or "
                                 "/profile CATEGORY|NAME\n";
                return false;
            }
            path = *stored;
        }
        actions::TProfileLoadInfo profile;
        profile.ProfileType = actions::TProfileType::proParam;
        profile.ParamFilename = path;
        actions::TProfileEnvironment environment;
        environment.Folders = actions::ProfileFoldersOf(FOptions);
        environment.Filter = &FFilter;
        environment.Messenger = &FMessenger;
        environment.Planner = &FSetup->Planner();
        const actions::TLoadResult loaded = FActions.LoadList(profile, environment);
        if (loaded != actions::TLoadResult::ldrOk) {
            FTerminal.Err << ProfileProblem(path, loaded);
            return false;
        }
        return true;
    }

    void StartOutput() {
        FOutput->PrepareList();
        if (FParams.Preview || FOutput->List.IsEmpty()) {
            FLoop.Quit();
            return;
        }
        FConflictAnswers = MakeConflictAnswers(FParams.ErrorHandling, FTerminal.InIsTerminal,
                                               FTerminal.In, FTerminal.Err);
        if (!FParams.Backup)
            FOutput->BackupType = output::TBackupType::bakNoBackup;
        FOutput->WriterThread = output::TWriterThread::wtMainThreadReadAhead;
        FOutput->ConflictHandler = FConflictAnswers.get();
        FOutput->OnItemProcessed = [this](std::size_t AIndex) { ShowProgress(AIndex); };
        FOutput->OnFinished = [this](output::TOutputResult AResult) {
            FResult = AResult;
            FLoop.Quit();
        };
        FOutput->Start();
    }

    void ShowProgress(std::size_t AIndex) {
        if (!FTerminal.ErrIsTerminal)
            return;
        FShowsProgress = true;
        FTerminal.Err << "\rmorvane: file " << AIndex + 1 << " of " << FOutput->List.Count()
                      << std::flush;
    }

    int WriteResult() {
        const output::TOutputInfoList& list = FOutput->List;
        const TRunCounts counts = CountOutcomes(list);
        ReportFailures(list, FTerminal.Err);
        // The windows limit the backups when the output dialog closes.
        output::TBackupLimiter::Run(settings::BackupsFolderPath(), FOptions.LimitBackups,
                                    FOptions.MaxBackups, FOptions.ConfirmBackupDeletion, true, {},
                                    {});
        FTerminal.Out << SummaryLine(counts, false, FOutput->BackupFile) << std::flush;
        // No result: nothing was to be written (no files, or no actions).
        return FResult ? WriteExitCode(*FResult, counts) : kExitOk;
    }

    /// Runs the action list over every file to be written, on this thread,
    /// and shows what would change.
    int Preview() {
        TRunCounts counts;
        const output::TOutputInfoList& list = FOutput->List;
        actions::TProcessor processor(FActions, false, FEnvironment);
        for (std::size_t i = 0; i < list.Count(); ++i) {
            sources::TSourceInfo& entry = list[i].SourceInfo;
            switch (processor.ProcessItem(entry, [] { return false; })) {
                using enum actions::TProcessResult;
            case prsDone:
                if (output::HasOutputChanges(entry)) {
                    ++counts.Written;
                    ShowChanges(entry, list.GetOutputFileName(i));
                } else {
                    ++counts.Unchanged;
                }
                break;
            case prsSkipped:
                ++counts.Unchanged;
                break;
            case prsCanceled:
                ++counts.NotReached;
                break;
            case prsUnreadable:
            case prsFailed:
                ++counts.Failed;
                FTerminal.Err << "morvane: failed: " << ToUtf8(entry.FileInfo.FullPath)
                              << ": the file could not be read or processed\n";
                break;
            }
            rtl::strings::ReleaseText(entry.OriginalText);
            rtl::strings::ReleaseText(entry.PreviewText);
        }
        FTerminal.Out << SummaryLine(counts, true, {}) << std::flush;
        return PreviewExitCode(counts);
    }

    void ShowChanges(const sources::TSourceInfo& AEntry, const String& ATarget) {
        FTerminal.Out << UnifiedDiff(AEntry.OriginalText, AEntry.PreviewText,
                                     AEntry.FileInfo.FullPath, ATarget);
        const sources::TFileInfo& file = AEntry.FileInfo;
        if (file.NewCodePage != file.CodePage || file.NewBOM != file.BomType)
            FTerminal.Out << "Encoding of " << ToUtf8(ATarget) << ": code page " << file.CodePage
                          << (file.BomType == rtl::strings::TBomType::bomUnknown ? "" : " with BOM")
                          << " becomes code page " << file.NewCodePage
                          << (file.NewBOM == rtl::strings::TBomType::bomUnknown ? "" : " with BOM")
                          << '\n';
    }

    const TParamManager& FParams;
    const TTerminal& FTerminal;

    /// The program's global objects, as the window has them, without the
    /// preview; the scheduler at the pace of a run nobody watches.
    static data::TDataModuleSetup Setup() {
        data::TDataModuleSetup setup = data::TDataModuleSetup::Defaults();
        setup.Ticks = jobs::TActionHandler::UnattendedTicks;
        setup.ShowInformation = [](StringView) {};
        setup.WithPreview = false;
        return setup;
    }

    jobs::TPlainMainLoop FLoop;
    data::TDataModule FData{FLoop, Setup()};
    settings::TOptions& FOptions = FData.Options;
    settings::TSettings& FSettings = FData.Settings;
    rtl::files::TProfileFilter& FFilter = FData.Filter;
    jobs::TActionStates& FStates = FData.States;
    jobs::TActionHandler& FHandler = FData.Handler;
    jobs::TMessenger& FMessenger = FData.Messenger;
    settings::TSourceListSetup* const FSetup = &FData.SourceList();
    actions::TOpActionList& FActions = FData.ActionList;
    actions::TVariables& FVariables = FData.Variables;
    const actions::TProcessorEnvironment& FEnvironment = FData.Environment();
    // The jobs of the windows (list views, previews), which do not exist in
    // this mode, complete at once, so that the scheduler goes on to writing.
    jobs::TCompletedJobs FWindowless{
        FStates,
        FHandler,
        {&FStates.FClearFileLv, &FStates.FFillFileLv, &FStates.FClearFilteredLv,
         &FStates.FFillFilteredLv, &FStates.FCalculateFullPreview, &FStates.FCalculateSelPreview,
         &FStates.FCalculateTextPreview, &FStates.FUpdateDescrControls, &FStates.FUpdatePreview}};

    std::optional<output::TOutputManager> FOutput;
    std::unique_ptr<IAnswerOutputConflicts> FConflictAnswers;

    bool FIdleSeen = false;
    bool FShowsProgress = false;
    bool FFilesRemoved = false;
    std::optional<output::TOutputResult> FResult;
};

} // namespace

int RunCommandLine(const TParamManager& AParams, const TTerminal& ATerminal) {
    TCommandLineRun run(AParams, ATerminal);
    return run.Execute();
}

} // namespace morvane::app::cli
