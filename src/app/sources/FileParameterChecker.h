#pragma once
// The check of file parameters as a job of the scheduler: started when the
// job is dispatched, run on a thread of its own, reported on the main thread
// when that thread has ended; and the report of the files that could not be
// read while the action list ran over them.

#include "app/jobs/ActionHandler.h"
#include "app/jobs/Messages.h"
#include "app/sources/FileParameters.h"

#include <atomic>
#include <functional>
#include <span>
#include <thread>
#include <utility>
#include <vector>

namespace morvane::app::sources {

/// What the check and its reports need from the source list and its planner.
class ICheckedSources {
public:
    virtual ~ICheckedSources() = default;

    /// Main thread, when a check starts: copies of the facts of the entries
    /// that pass the exclusions and the file filter, in the list's order.
    /// The check reads them again into these copies on its thread and never
    /// touches the entries themselves.
    virtual std::vector<TFileInfo> GetFilesToCheck() = 0;
    /// Main thread, after a complete check: the facts read again, to be
    /// written into the entries of their paths (paths no longer stored are
    /// skipped).
    virtual void ApplyCheckedFacts(std::span<const TFileInfo> AFacts) = 0;
    /// Check thread: appends APath to the planner's paths to remove, under
    /// the lock of that list. Requests no job: the scheduler runs the removal
    /// after the check by itself.
    virtual void AddItemToDel(const String& APath) = 0;
    /// Main thread: the path of the selected entry; empty when none.
    virtual String GetSelPath() const = 0;
    /// Main thread: no entry is selected any more.
    virtual void ClearSelection() = 0;
    /// Main thread: books the paths for removal and requests the removal job.
    virtual void BookRemoveItems(const std::vector<String>& APaths) = 0;
};

/// Shows a text to the user in an information box.
using TShowText = std::function<void(StringView AText)>;

/// Performs the job CheckFileParameters.
///
/// When the scheduler dispatches the job, the check (TFileCheck) runs over
/// copies of the files' facts on a thread of its own, with the reader's code
/// page for pure-ASCII files as it was at the start. That thread stops before the
/// next file once the scheduler's cancel flag is set, books each invalid
/// file for removal and adds it to the invalid files and, last, posts
/// msgFileCheckEnded. On that message the main thread takes the findings
/// into the list and only then ends the job (see OnMessage), so the jobs
/// that wait for the check see its result. The thread never outlives the
/// checker.
class TFileParameterChecker final : public jobs::IReadStateInfo, public jobs::IReceiveMessages {
public:
    /// Registers with the scheduler and, for msgFileCheckEnded, with the hub.
    /// Everything passed in must outlive the checker.
    TFileParameterChecker(jobs::TActionStates& AStates, jobs::TActionHandler& AHandler,
                          jobs::TMessenger& AMessenger, ICheckedSources& ASources,
                          TFileInfoReader& AReader, TInvalidFiles& AInvalidFiles);
    /// Unregisters; a check under way is asked to stop (through the
    /// scheduler's cancel flag) and waited for. Its end is not reported and
    /// the job ends as cancelled.
    ~TFileParameterChecker() override;
    TFileParameterChecker(const TFileParameterChecker&) = delete;
    TFileParameterChecker& operator=(const TFileParameterChecker&) = delete;

    /// In command-line mode the result is never shown.
    void SetCommandLineMode(bool AOn) { FCommandLineMode = AOn; }
    void SetTranslate(TTranslateText ATranslate) { FTranslate = std::move(ATranslate); }
    /// Main thread, after a complete check that found invalid files: their
    /// paths, before they are emptied (command-line mode names them).
    using TOnInvalidFiles = std::function<void(const std::vector<String>& APaths)>;
    void SetOnInvalidFiles(TOnInvalidFiles AOnInvalid) { FOnInvalidFiles = std::move(AOnInvalid); }

    /// Starts the check when CheckFileParameters is dispatched and does not
    /// run yet; a thread of an earlier check, which has ended, is joined first.
    void OnStateChanged() override;

    /// On msgFileCheckEnded of the check thread (joined here): after a
    /// complete check, hands the facts read again to the source list
    /// (ApplyCheckedFacts), clears the selection when the selected file is
    /// invalid, marks the job executed and, outside command-line mode and
    /// when some file was invalid, sends msgInvalidFilesRemoved with the
    /// dialog's text and the files (a TInvalidFilesReport) as its
    /// parameter; the invalid files are emptied. After a cancelled check nothing is shown, the invalid files
    /// are only emptied (the check that follows finds them again, and after
    /// a cleared list there is nothing to report) and the job is marked
    /// cancelled. Other messages, and an end already handled, are ignored.
    void OnMessage(const jobs::TMsgInfo& AMsg) override;

    /// Main thread: returns once no check thread runs any more (joined).
    void WaitFor();

private:
    /// The check thread's body.
    void Run(std::uint32_t ADefaultCodePage);

    jobs::TActionStates& FStates;
    jobs::TActionHandler& FHandler;
    jobs::TMessenger& FMessenger;
    ICheckedSources& FSources;
    TInvalidFiles& FInvalidFiles;
    TFileCheck FCheck;
    bool FCommandLineMode = false;
    TTranslateText FTranslate;
    TOnInvalidFiles FOnInvalidFiles;
    /// Written by the check thread before it posts its end, read after the join.
    std::atomic<bool> FLastCheckComplete{false};
    /// The facts the check thread reads again; the main thread touches them
    /// only while no check thread runs.
    std::vector<TFileInfo> FFiles;
    std::thread FWorker; ///< the check thread; joined before the checker goes
    /// Main thread: a check was started whose end has not been handled yet.
    bool FEndPending = false;
};

/// Reports the files that could not be read while the action list ran over
/// them (TConflictedFiles), on the main thread once processing has ended.
class TConflictedFilesHandler final : public jobs::IReceiveMessages {
public:
    /// Registers with the hub for msgPreviewThreadEnded. AShowInformation
    /// shows the message (outside command-line mode). Everything passed in
    /// must outlive the handler.
    TConflictedFilesHandler(jobs::TMessenger& AMessenger, ICheckedSources& ASources,
                            TConflictedFiles& AConflictedFiles, TShowText AShowInformation);
    ~TConflictedFilesHandler() override;
    TConflictedFilesHandler(const TConflictedFilesHandler&) = delete;
    TConflictedFilesHandler& operator=(const TConflictedFilesHandler&) = delete;

    /// In command-line mode the message is never shown.
    void SetCommandLineMode(bool AOn) { FCommandLineMode = AOn; }
    void SetTranslate(TTranslateText ATranslate) { FTranslate = std::move(ATranslate); }

    /// Handle() on msgPreviewThreadEnded; other messages are ignored.
    void OnMessage(const jobs::TMsgInfo& AMsg) override;

    /// Main thread, after processing: when files could not be read, clears
    /// the selection if the selected file is one of them, shows the message
    /// outside command-line mode, books the files for removal and empties
    /// the list. Nothing happens when the list is empty.
    void Handle();

private:
    jobs::TMessenger& FMessenger;
    ICheckedSources& FSources;
    TConflictedFiles& FConflictedFiles;
    TShowText FShowInformation;
    bool FCommandLineMode = false;
    TTranslateText FTranslate;
};

} // namespace morvane::app::sources
