#include "app/cli/CommandLineRun.h"

#include "app/actions/ActionList.h"
#include "app/actions/EvaluationFile.h"
#include "app/actions/ProcessingManager.h"
#include "app/actions/Processor.h"
#include "app/actions/Variables.h"
#include "app/cli/AliasReport.h"
#include "app/cli/CheckingReader.h"
#include "app/cli/CliTexts.h"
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
#include "app/shared/Translation.h"
#include "platform/CancelSignals.h"
#include "platform/Cores.h"
#include "rtl/strings/Encodings.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/TextMemory.h"
#include "rtl/strings/Unicode.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace morvane::app::cli {

namespace {

namespace fs = std::filesystem;
using rtl::strings::ToUtf8;

/// The sources of the command line that can be added, folders first, then
/// files; the others are recorded in ASkipped and named on AErrors.
std::vector<String> AddablePathsOf(const std::vector<String>& APaths, TSkippedPaths& ASkipped,
                                   std::ostream& AErrors) {
    std::vector<String> folders;
    std::vector<String> files;
    for (const String& path : APaths) {
        std::error_code error;
        const fs::file_status status = fs::status(rtl::strings::PathFromText(path), error);
        if (fs::is_directory(status)) {
            folders.push_back(path);
        } else if (fs::is_regular_file(status) || status.type() == fs::file_type::none) {
            // A path that cannot be looked up (too long, say): adding names
            // it with the reason.
            files.push_back(path);
        } else {
            const TSkipReason reason =
                fs::exists(status) ? TSkipReason::skrNotRegularFile : TSkipReason::skrNotFound;
            if (ASkipped.Add(path, reason))
                AErrors << SkipMessage(path, reason);
        }
    }
    folders.insert(folders.end(), files.begin(), files.end());
    return folders;
}

/// Whether the sources are checked by the scheduler's job before processing,
/// as in the window (MORVANE_CHECK_BEFORE_PROCESSING=1; the tests compare the
/// two flows), instead of once as each file is read for its processing.
bool ChecksBeforeProcessing() {
    const char* value = std::getenv("MORVANE_CHECK_BEFORE_PROCESSING");
    return value && std::string_view(value) == "1";
}

/// How many threads prepare the files ahead of the one that commits them:
/// MORVANE_OUTPUT_THREADS when set to a number from 1 on (the tests compare
/// runs on one thread and on several), else one for each core the process
/// may use but the main thread's, at most kMostReadAheadThreads.
std::size_t ReadAheadThreadCount() {
    // Past three the committing thread is the slower side (small files: the
    // run took as long with 14 as with 3 and 20 % more CPU time, the threads
    // waiting for each other and for the heap).
    constexpr std::size_t kMostReadAheadThreads = 3;
    if (const char* value = std::getenv("MORVANE_OUTPUT_THREADS")) {
        std::size_t count = 0;
        const std::string_view text(value);
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
        if (error == std::errc() && end == text.data() + text.size() && count > 0)
            return count;
    }
    return std::clamp<std::size_t>(platform::UsableCoreCount(), 2, kMostReadAheadThreads + 1) - 1;
}

/// The processing's environment of the run: the data module's, reading
/// each file once and checking it then (unless checked before).
actions::TProcessorEnvironment RunEnvironment(const actions::TProcessorEnvironment& AEnvironment,
                                              const std::shared_ptr<TCheckingTextReader>& AReader,
                                              bool APreview) {
    actions::TProcessorEnvironment environment = AEnvironment;
    if (AReader)
        environment.Reader = AReader;
    // Only the preview shows a file's text as read; a run that writes needs
    // it just to tell whether the file changed.
    environment.KeepsTextAsRead = APreview;
    return environment;
}

/// The run: every component of the program that works without a window,
/// driven by the scheduler on a plain main loop.
class TCommandLineRun final : public jobs::IReadStateInfo {
public:
    TCommandLineRun(const TParamManager& AParams, const TTerminal& ATerminal)
        : FParams(AParams), FTerminal(ATerminal) {
        FData.LoadSettings();
        // The command line alone decides about subfolders (not saved).
        FSettings.IncludeSubFolders = FParams.IncludeSubfolders;
        SetUpRunSettings(FVariables.RunSettings(), FOptions.GetDefaultCodePage(),
                         FParams.AllowScripts, FParams.Preview, FTerminal.Err);
        // The files the check removes (binary, too large) are named on
        // standard error and counted: a shell user must not lose files from
        // a run without a word.
        FSetup->SetCommandLineMode(true);
        FSetup->Checker().SetOnInvalidFiles([this](const std::vector<String>& APaths) {
            for (const String& path : APaths)
                if (FSkipped.Add(path, TSkipReason::skrNotText))
                    FTerminal.Err << SkipMessage(path, TSkipReason::skrNotText);
            FTerminal.Err << std::flush;
        });
        FOutput.emplace(FStates, FHandler, FLoop, FMessenger, FActions, FSetup->Sources(),
                        FEnvironment, settings::BackupsFolderPath());
        FHandler.AddReceiver(*this);
    }
    ~TCommandLineRun() override {
        FHandler.RemoveReceiver(*this);
    }
    TCommandLineRun(const TCommandLineRun&) = delete;
    TCommandLineRun& operator=(const TCommandLineRun&) = delete;

    int Execute() {
        // From here on the first SIGINT or SIGTERM cancels the run.
        const platform::TCancelSignals signals([this] { RequestCancel(); });
        if (!LoadProfile() || !ApplyEvaluationFile())
            return kExitInvalidCommandLine;
        // Without actions nothing is read for processing: the check must
        // read the files then.
        FSetup->Reader().SetCheckedWhenRead(FCheckingReader && !FActions.FSerList.FList.empty());
        // Each file is looked up once: by the walk.
        FSetup->Root().SetFactsOfAddingStand(FCheckingReader != nullptr);
        const std::vector<String> booked =
            AddablePathsOf(FParams.FileList, FSkipped, FTerminal.Err);
        if (!booked.empty())
            FSetup->Planner().BookAddItems(booked);

        FHandler.StartTimer();
        FLoop.Run();
        FHandler.StopTimer();
        FSetup->Planner().WaitForWalk();
        SkipWhatCouldNotBeAdded(FSetup->Reader().TakeExceptions());
        if (!FOutputPrepared)
            FOutput->PrepareList(); // cancelled before: its files count as not reached

        const TRunCounts counts = FParams.Preview ? Preview() : WriteResult();
        return ExitCodeOf(counts, FParams.Preview);
    }

    /// At the first idle notice the sources are complete and checked: the
    /// output (or the preview) starts; the next one ends the run.
    void OnStateChanged() override {
        // The idle job is completed here like any other job. The check for a running one keeps a
        // repeated notice from counting as the second idle and ending the run early.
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
        // Posted rather than called, so that the output starts from the loop and not from inside
        // the state notice.
        FLoop.Post([this] { StartOutput(); });
    }

private:
    /// On the thread of the signals: the run stops before its next step
    /// (a file being committed is finished first), and the summary follows.
    void RequestCancel() {
        // One write, as the warnings of other threads are written.
        FTerminal.Err << std::string(FTerminal.ErrIsTerminal ? "\n" : "") +
                             CliMessage(cli_texts::kCancelling)
                      << std::flush;
        FCancelRequested.store(true);
        FOutput->Cancel.store(true);
        FStates.FCancel.store(true);
        FLoop.Quit();
    }

    /// The profile named on the command line, loaded silently; false (with
    /// a message) when it cannot be loaded completely.
    bool LoadProfile() {
        fs::path path = rtl::strings::PathFromText(FParams.ProfilePath);
        if (path.empty()) {
            const std::optional<fs::path> stored = actions::ProfileFilePath(
                actions::ProfileFoldersOf(FOptions), actions::TProfileType::proUser,
                FParams.ProfileCategory, FParams.ProfileName);
            if (!stored) {
                if (FParams.ProfileCategory.empty() && FParams.ProfileName.empty())
                    FTerminal.Err << "morvane: no profile to run: give /profilefilename FILE or "
                                     "/profile CATEGORY|NAME\n";
                else
                    FTerminal.Err << "morvane: /profile " << ToUtf8(FParams.ProfileCategory) << '|'
                                  << ToUtf8(FParams.ProfileName)
                                  << " names no profile: the category and the name must not be "
                                     "empty, \".\" or \"..\", nor contain \"/\" or \"\\\"\n";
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
        // The evaluation file is applied below, with the user's consent.
        environment.Planner = nullptr;
        const actions::TLoadResult loaded = FActions.LoadList(profile, environment);
        if (loaded != actions::TLoadResult::ldrOk) {
            FTerminal.Err << ProfileProblem(path, FActions.FSerList);
            return false;
        }
        return true;
    }

    /// The profile's evaluation-file action: its paths are added and its
    /// export folder is written to only with "allowevaluationfile"; without
    /// it the paths are named and counted as skipped, and a profile that
    /// would write into an export folder is refused (false) before anything
    /// is read or written.
    bool ApplyEvaluationFile() {
        const actions::TEvaluationFileData* record =
            actions::FirstEvaluationFileRecord(FActions.FSerList.FList);
        if (!record)
            return true;
        if (!record->ExportFolder.empty() && !FParams.AllowEvaluationFile) {
            FTerminal.Err << CliMessage(cli_texts::kExportFolderRefused,
                                        ToUtf8(record->ExportFolder));
            return false;
        }
        if (record->EvaluationFile.empty())
            return true;
        const std::optional<std::vector<String>> paths =
            actions::ReadEvaluationFile(rtl::strings::PathFromText(record->EvaluationFile));
        if (!paths) {
            // Asked for, its files are missing from the run; otherwise it
            // would have added nothing anyway.
            if (FParams.AllowEvaluationFile &&
                FSkipped.Add(record->EvaluationFile, TSkipReason::skrNotFound))
                FTerminal.Err << SkipMessage(record->EvaluationFile, TSkipReason::skrNotFound);
            else
                FTerminal.Err << CliMessage(cli_texts::kEvaluationFileUnreadable,
                                            ToUtf8(record->EvaluationFile));
            return true;
        }
        if (FParams.AllowEvaluationFile) {
            // Its paths are named and counted as those of the command line.
            const std::vector<String> booked = AddablePathsOf(*paths, FSkipped, FTerminal.Err);
            if (!booked.empty())
                FSetup->Planner().BookAddItems(booked);
            return true;
        }
        for (const String& path : *paths)
            if (FSkipped.Add(path, TSkipReason::skrNotAllowed))
                FTerminal.Err << SkipMessage(path, TSkipReason::skrNotAllowed);
        return true;
    }

    void StartOutput() {
        FOutputPrepared = true;
        FOutput->PrepareList();
        if (FParams.Preview || FOutput->List.IsEmpty()) {
            FLoop.Quit();
            return;
        }
        FConflictAnswers = MakeConflictAnswers(FParams.ErrorHandling, FTerminal.InIsTerminal,
                                               FTerminal.In, FTerminal.Err, &FCancelRequested);
        if (!FParams.Backup)
            FOutput->BackupType = output::TBackupType::bakNoBackup;
        FOutput->WriterThread = output::TWriterThread::wtMainThreadReadAhead;
        FOutput->ReadAheadThreads = ReadAheadThreadCount();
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
        FTerminal.Err << "\rmorvane: "
                      << CliText(cli_texts::kProgress, std::to_string(AIndex + 1),
                                 std::to_string(FOutput->List.Count()))
                      << std::flush;
    }

    /// The counts of the files left alone before processing, and how the
    /// run ended.
    /// Names and books what adding met but could not take: FIFOs and devices
    /// in the folders, paths too long to look up, folders that cannot be
    /// listed (each with the reader's reason).
    void SkipWhatCouldNotBeAdded(const std::vector<sources::TExceptionInfo>& AProblems) {
        for (const sources::TExceptionInfo& problem : AProblems) {
            const TSkipReason reason = problem.ExceptionMsg == sources::read_errors::kNotARegularFile
                                           ? TSkipReason::skrNotRegularFile
                                           : TSkipReason::skrNotProcessed;
            if (FSkipped.Add(problem.Name, reason))
                FTerminal.Err << SkipMessage(problem.Name, reason, settings::Tr(problem.ExceptionMsg));
        }
    }

    /// Names and counts as skipped (not text) the files of the list that the
    /// reading refused, in the list's order, as the check would have before
    /// processing.
    void CountRefused(TRunCounts& ACounts) {
        if (!FCheckingReader)
            return;
        const output::TOutputInfoList& list = FOutput->List;
        for (std::size_t i = 0; i < list.Count(); ++i) {
            const String& path = list[i].SourceInfo.FileInfo.FullPath;
            if (list[i].CreationStatus != output::TFileOutputStatus::fosUnchanged ||
                !FCheckingReader->Refused(path))
                continue;
            --ACounts.Unchanged;
            ++ACounts.SkippedFor(TSkipReason::skrNotText);
            if (FSkipped.Add(path, TSkipReason::skrNotText))
                FTerminal.Err << SkipMessage(path, TSkipReason::skrNotText);
        }
        FTerminal.Err << std::flush;
    }

    void CountBesideTheList(TRunCounts& ACounts) {
        FSkipped.CountInto(ACounts, FOutput->List);
        // Without actions the output list stays empty: every file is left
        // as it is.
        if (FActions.FSerList.FList.empty())
            for (const sources::TSourceInfo* entry : FSetup->Sources().SourceList())
                ACounts.Unchanged += entry->Checked ? 1 : 0;
        if (FCancelRequested.load())
            ACounts.End = TRunEnd::reCancelled;
    }

    TRunCounts WriteResult() {
        if (FShowsProgress)
            FTerminal.Err << '\n';
        const output::TOutputInfoList& list = FOutput->List;
        TRunCounts counts;
        CountOutcomes(list, counts);
        // No result: nothing was to be written (no files, or no actions).
        if (FResult)
            counts.End = RunEndOf(*FResult);
        CountRefused(counts);
        CountBesideTheList(counts);
        counts.Aliases = ReportAliases(list, FTerminal.Err);
        ReportFailures(list, FTerminal.Err);
        // The windows limit the backups when the output dialog closes.
        output::TBackupLimiter::Run(settings::BackupsFolderPath(), FOptions.LimitBackups,
                                    FOptions.MaxBackups, FOptions.ConfirmBackupDeletion, true, {},
                                    {});
        FTerminal.Out << SummaryLine(counts, false, FOutput->BackupFile) << std::flush;
        return counts;
    }

    /// Runs the action list over every file to be written, on this thread,
    /// and shows what would change.
    TRunCounts Preview() {
        TRunCounts counts;
        const output::TOutputInfoList& list = FOutput->List;
        actions::TProcessor processor(FActions, false, FEnvironment);
        const auto cancelled = [this] { return FCancelRequested.load(); };
        std::vector<String> refused;
        for (std::size_t i = 0; i < list.Count(); ++i) {
            if (cancelled()) {
                ++counts.NotReached;
                continue;
            }
            sources::TSourceInfo& entry = list[i].SourceInfo;
            switch (processor.ProcessItem(entry, cancelled)) {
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
            case prsRefused:
                ++counts.SkippedFor(TSkipReason::skrNotText);
                refused.push_back(entry.FileInfo.FullPath);
                break;
            case prsCanceled:
                ++counts.NotReached;
                break;
            case prsUnreadable:
            case prsFailed:
                ++counts.Failed;
                FTerminal.Err << CliMessage(cli_texts::kFailed, ToUtf8(entry.FileInfo.FullPath),
                                            entry.ProcessingError.empty()
                                                ? CliText(cli_texts::kNotReadOrProcessed)
                                                : ToUtf8(entry.ProcessingError));
                break;
            }
            rtl::strings::ReleaseText(entry.OriginalText);
            rtl::strings::ReleaseText(entry.PreviewText);
        }
        for (const String& path : refused)
            if (FSkipped.Add(path, TSkipReason::skrNotText))
                FTerminal.Err << SkipMessage(path, TSkipReason::skrNotText);
        counts.Aliases = ReportAliases(list, FTerminal.Err);
        CountBesideTheList(counts);
        FTerminal.Out << SummaryLine(counts, true, {}) << std::flush;
        return counts;
    }

    void ShowChanges(const sources::TSourceInfo& AEntry, const String& ATarget) {
        // The patch carries each file's bytes as they are and as they would
        // be written, so that it applies to the files themselves.
        const sources::TFileInfo& file = AEntry.FileInfo;
        const rtl::strings::TEncodedText before =
            rtl::strings::EncodeTextFile(AEntry.OriginalText, file.CodePage, file.BomType);
        const rtl::strings::TEncodedText after =
            rtl::strings::EncodeTextFile(AEntry.PreviewText, file.NewCodePage, file.NewBOM);
        FTerminal.Out << UnifiedDiff(before.Bytes, after.Bytes,
                                     rtl::strings::PathFromText(file.FullPath),
                                     rtl::strings::PathFromText(ATarget));
        if (file.NewCodePage != file.CodePage || file.NewBOM != file.BomType) {
            const auto codePage = [](std::uint32_t ACodePage, rtl::strings::TBomType ABom) {
                return CliText(ABom == rtl::strings::TBomType::bomUnknown
                                   ? cli_texts::kCodePage
                                   : cli_texts::kCodePageWithBom,
                               std::to_string(ACodePage));
            };
            FTerminal.Out << CliText(cli_texts::kEncodingOf, ToUtf8(ATarget),
                                     CliText(cli_texts::kCodePageChange,
                                             codePage(file.CodePage, file.BomType),
                                             codePage(file.NewCodePage, file.NewBOM)))
                          << '\n';
        }
    }

    // Held by reference, so both objects must outlive the run.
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
    /// Reads, checks and decodes each file once for its processing; none
    /// when the sources are checked before.
    const std::shared_ptr<TCheckingTextReader> FCheckingReader =
        ChecksBeforeProcessing() ? nullptr
                                 : std::make_shared<TCheckingTextReader>(FSetup->Reader());
    const actions::TProcessorEnvironment FEnvironment =
        RunEnvironment(FData.Environment(), FCheckingReader, FParams.Preview);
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
    bool FOutputPrepared = false;
    std::optional<output::TOutputResult> FResult;
    /// Paths left alone before processing (missing, not text, not allowed).
    TSkippedPaths FSkipped;
    /// Set from the thread of the signals.
    std::atomic<bool> FCancelRequested{false};
};

} // namespace

int RunCommandLine(const TParamManager& AParams, const TTerminal& ATerminal) {
    TCommandLineRun run(AParams, ATerminal);
    return run.Execute();
}

} // namespace morvane::app::cli
