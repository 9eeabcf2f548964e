#pragma once
// Writing the files of an output run: each file is processed again by the
// action list and, when something changed, backed up (when it is
// overwritten) and written to its target. A file that cannot be written is
// put to the user as a conflict. The run goes in steps on the main loop:
// with windows, each file is processed and written on one worker thread
// while the loop runs, and a question waits for its answer without holding
// the loop; without windows, the files are written on the main thread.

#include "app/actions/Processor.h"
#include "app/jobs/MainLoop.h"
#include "app/jobs/SerialWorker.h"
#include "app/output/Backup.h"
#include "app/output/OutputInfo.h"
#include "app/output/ReadAhead.h"
#include "platform/FileIO.h"
#include "rtl/core/Enum.h"
#include "rtl/strings/Encodings.h"
#include "rtl/text/Operations.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace morvane::app::output {

using rtl::text::TFuncIsCanceled;

/// Texts of the conflict question (German; translated when shown).
namespace conflict_texts {
inline constexpr StringView kCaption = u"Konflikt";
inline constexpr StringView kHeading = u"Fehler bei der Ausgabe";
/// %s1: the target path, %s2: the error message.
inline constexpr StringView kMessage =
    u"Folgende Datei konnte nicht geschrieben werden: \"%s1\" - Fehlermeldung: \"%s2\"";
inline constexpr StringView kRetry = u"Nochmals versuchen";
inline constexpr StringView kSkip = u"Überspringen";
inline constexpr StringView kSkipAll = u"Weitere überspringen";
inline constexpr StringView kCancel = u"Ausgabe abbrechen";
} // namespace conflict_texts

/// The question's text for a file and its error, translated.
String ConflictMessageText(StringView AFileName, StringView AErrorMsg);

/// A file that could not be written, put to the user.
struct TConflictQuestion {
    /// The target path.
    String FileName;
    /// Why it failed.
    String ErrorMsg;
    /// The answer given last in this run (crUnknown at first), preselected
    /// when it is crRetry or crSkip.
    TConflictResponse Previous = TConflictResponse::crUnknown;
};

/// Asks the user what to do about a file that could not be written: try it
/// again (crRetry), leave it (crSkip), leave it and every later failure
/// without asking (crSkipAll), or end the output (crCancel). The windows
/// ask with a dialog and answer when it is closed, the command line answers
/// at once on the terminal.
class IAnswerOutputConflicts {
public:
    /// Takes the answer; crUnknown counts as crCancel.
    using TAnswer = std::function<void(TConflictResponse AResponse)>;

    virtual ~IAnswerOutputConflicts() = default;
    /// Puts the question, on the main thread. AAnswer is to be called once,
    /// on the main thread: at once, or later from the main loop (the run
    /// waits meanwhile). It may be called after the run has gone, and then
    /// does nothing.
    virtual void AskConflict(const TConflictQuestion& AQuestion, TAnswer AAnswer) = 0;
    /// The run no longer waits for the answer to the question put last (it
    /// was cancelled meanwhile): an answer given now counts for nothing.
    virtual void WithdrawConflict() {}
};

/// An answerer that has its answer at hand when asked.
class TAnswerOutputConflictsAtOnce : public IAnswerOutputConflicts {
public:
    void AskConflict(const TConflictQuestion& AQuestion, TAnswer AAnswer) final;
    /// AFileName, AErrorMsg, APrevious: see TConflictQuestion.
    virtual TConflictResponse AnswerConflict(const String& AFileName, const String& AErrorMsg,
                                             TConflictResponse APrevious) = 0;
};

/// A file's new content waiting, sealed, for its backup and its commit
/// (see TOutputThread::Stage).
struct TStagedOutput {
    rtl::strings::TStagedFile File;
    /// The target.
    std::filesystem::path Path;
    bool OverwritesSource = false;
    /// See TPreparedItem.
    std::optional<platform::TFileIdentity> ReadVersion;
};

/// The new content of a file staged where the file was processed
/// (TOutputThread::StageAhead): sealed, or why it could not be.
struct TStagedAhead {
    std::optional<TStagedOutput> Staged;
    /// Empty when staged.
    String ErrorMsg;
};

/// What the action list made of one source file, before it is written.
struct TPreparedItem {
    actions::TProcessResult Result = actions::TProcessResult::prsFailed;
    /// The version of the source as it was before the action list read it;
    /// none when there was no file to read.
    std::optional<platform::TFileIdentity> ReadVersion;
    /// The result staged ahead, when it was asked for and is to be written;
    /// its temporary file goes with it unless it is committed.
    std::optional<TStagedAhead> Ahead;
};

/// One attempt at writing one file. Execute may run on any thread.
class TOutputThread {
public:
    /// ABackup is null when no backup is made. Everything must outlive the
    /// attempt.
    /// With AFolderFlushes, the folders written to are flushed by the caller
    /// (see platform::TFolderFlushes).
    TOutputThread(TOutputInfo& AItem, TOutputType AOutputType, const TFolderMap& AFolderMap,
                  actions::TProcessor& AProcessor, TBackup* ABackup, TFuncIsCanceled ACancel,
                  platform::TFolderFlushes* AFolderFlushes = nullptr);

    /// Runs the action list on the item's entry and sets the item's status:
    /// - fosUnchanged when neither the text nor the code page or byte-order
    ///   mark it is written with changed (also for an entry not checked);
    /// - fosFailed with ErrorMsg "Datei existiert bereits" when the mode may
    ///   not overwrite and the target exists;
    /// - fosFailed with "Die angegebene Datei wurde nicht gefunden" or "Die
    ///   Datei wurde seit dem Einlesen verändert" when the source is to be
    ///   overwritten but was deleted, replaced or written to after the action
    ///   list began to read it: a result made from its old content is never
    ///   written, and a deleted file is not created again;
    /// - fosBackupFailed when the backup of a file to be overwritten failed;
    ///   the file is then not written (the backup is made once the new
    ///   content is ready, just before it replaces the file);
    /// - fosFailed with the system's error text (or "Unbekannter Konflikt")
    ///   when the file cannot be read, processed, its folder created or the
    ///   file written; the old file is then as it was;
    /// - fosSuccess when written: ErrorMsg is empty, the entry's last write
    ///   time is read again and, when the source itself was replaced, the
    ///   entry is read in the code page and BOM it was written with from now
    ///   on.
    /// False when the run was cancelled before the action list had a result:
    /// nothing was written and the status is unchanged. Never throws.
    bool Execute() noexcept;

    /// Execute in two steps, which may run on different threads one after
    /// the other: Prepare runs the action list on the entry, Finish sets the
    /// status from its result and writes the file.
    static TPreparedItem Prepare(sources::TSourceInfo& AEntry, actions::TProcessor& AProcessor,
                                 const TFuncIsCanceled& ACancel) noexcept;
    bool Finish(TPreparedItem APrepared) noexcept;
    /// After Prepare, where it ran: a result that is to be written is
    /// written to its temporary file and sealed (APrepared.Ahead), leaving
    /// the item's status as it is; Stage then takes it, or the error, as its
    /// own. Safe on several threads at once for different items.
    void StageAhead(TPreparedItem& APrepared) const noexcept;

    /// Finish in two steps, so that the new contents of several files can
    /// be flushed together (platform::FlushSealed) before any of them
    /// replaces its file: Stage leaves a file that is to be written in
    /// AStaged, with the item's status as it was; otherwise it sets the
    /// status as Finish does. Complete backs the file up where the run does
    /// that and commits it, and sets the status.
    bool Stage(TPreparedItem& APrepared, std::optional<TStagedOutput>& AStaged) noexcept;
    void Complete(TStagedOutput& AStaged) noexcept;
    /// The backup that Complete begins with, for a caller that backs up
    /// several files before it commits them: where the run makes backups
    /// and the item has none yet. Without AFlush, the caller flushes the
    /// archive (TBackup::Flush) before the file is committed. False when the
    /// file is not to be written; the status tells why.
    bool BackUp(const TStagedOutput& AStaged, bool AFlush) noexcept;

private:
    bool StageWrite(TPreparedItem& APrepared, std::optional<TStagedOutput>& AStaged);
    /// Stages a result with changes; the error when that failed.
    std::optional<String> StageChanges(const TPreparedItem& APrepared,
                                       std::optional<TStagedOutput>& AStaged) const;
    void CompleteWrite(TStagedOutput& AStaged);
    bool BackUpStaged(const TStagedOutput& AStaged, bool AFlush);
    void Fail(String AErrorMsg);

    TOutputInfo& FItem;
    const TOutputType FOutputType;
    const TFolderMap& FFolderMap;
    actions::TProcessor& FProcessor;
    TBackup* FBackup;
    TFuncIsCanceled FCancel;
    platform::TFolderFlushes* FFolderFlushes;
};

/// What a run tells its owner, on the main thread.
struct TOutputEvents {
    /// After each file that was attempted, with its index in the list.
    std::function<void(std::size_t AIndex)> OnItemProcessed;
    /// After each file that is done with: the share of the list done, in
    /// percent.
    std::function<void(std::int32_t APercent)> OnProgress;
    /// Asked about every file that could not be written; none: the answer is
    /// crCancel.
    IAnswerOutputConflicts* ConflictHandler = nullptr;
};

/// Where the files of a run are processed and written.
/// - wtWorkerThread: on one worker thread of the run, file by file, while
///   the main loop runs between them, so that windows stay live and a
///   cancel can be given; a question is put without holding the loop;
/// - wtMainThread: on the main thread itself, the loop running what is
///   ready between two files only; for a program without windows, which
///   saves two thread switches for every file.
/// - wtMainThreadReadAhead: committed on the main thread as with
///   wtMainThread, while worker threads run the action list over the next
///   files ahead of it and write each result to its temporary file, so that
///   every core works; the main thread takes them in list order and backs
///   up, checks and commits each in turn. A file whose temporary file could
///   not be written fails when the main thread comes to it. Only where that
///   cannot change a result: files overwritten in place by an action list
///   whose result for a file depends on that file alone; otherwise as
///   wtMainThread. Before a conflict is asked about, the files processed
///   ahead are dropped (their temporary files go; they are read again after
///   the answer). The new contents of up to 64 files (and 64 MiB) are
///   flushed to the disk together before they replace their files, in list
///   order; a file whose conflict is asked about has every file before it
///   written and none after it.
/// Each gives the same results on the same files.
MORVANE_ENUM(TWriterThread, wtWorkerThread, wtMainThread, wtMainThreadReadAhead)

/// One output run over a list.
class TOutputGenerator {
public:
    /// Called once with the result when the run has ended.
    using TOnRunEnded = std::function<void(TOutputResult AResult)>;

    /// ABackup is null when the run makes no backups; its archive is
    /// created with the first file backed up. ACancel is the owner's cancel
    /// flag, read by the worker threads too. Everything but the two owned
    /// objects must outlive the run.
    /// AReadAheadThreads: with wtMainThreadReadAhead, how many worker
    /// threads prepare the files ahead (at least one), each with its own
    /// copy of the processor.
    TOutputGenerator(TOutputInfoList& AList, std::unique_ptr<actions::TProcessor> AProcessor,
                     std::unique_ptr<TBackup> ABackup, jobs::IMainLoop& ALoop,
                     TFuncIsCanceled ACancel, const TOutputEvents& AEvents,
                     TWriterThread AWriterThread = TWriterThread::wtWorkerThread,
                     std::size_t AReadAheadThreads = 1);
    /// A run that goes on is stopped without its end being reported: the
    /// file being written is finished first, a question is withdrawn, files
    /// not yet committed are left as they were and the archive is closed.
    ~TOutputGenerator();
    TOutputGenerator(const TOutputGenerator&) = delete;
    TOutputGenerator& operator=(const TOutputGenerator&) = delete;

    /// The answer given last to a conflict.
    TConflictResponse ConflictResponse = TConflictResponse::crUnknown;

    /// Starts writing the files in list order (see TWriterThread), on the
    /// main thread; the run goes on in steps of the main loop. The texts of
    /// every entry but ASelected are emptied after its file. A file that
    /// fails is asked about (see IAnswerOutputConflicts) and the run waits
    /// for the answer; "skip all" skips every later failure without asking.
    /// AOnEnded receives the result, on the main thread (from Start itself
    /// when the run ends at once); it is the last thing the run does, so it
    /// may destroy the generator:
    /// - oprCancelled when cancelled (before the next file, while a file
    ///   was processed: that file is left alone, or while a question waited
    ///   for its answer: the question is withdrawn) or when the answer was
    ///   crCancel;
    /// - oprBackupFailed at the first backup that fails: no later file is
    ///   touched;
    /// - oprFailed when the run itself failed (out of memory, say): files
    ///   not committed are left as they were;
    /// - oprSuccess otherwise, also when files were skipped.
    /// Before the first file of each target folder, the temporary files a
    /// killed run left in that folder are removed. Each folder written to is
    /// flushed once, at the end (not after every file): the files written
    /// into a folder that cannot be flushed fail with the error (they may
    /// hold their new bytes, but a crash could take them).
    /// The backup archive is closed at the end; when that fails, a run that
    /// went well reports oprBackupFailed.
    /// A generator makes one run: false, and nothing happens, when it was
    /// started before. Throws when the worker thread cannot be started.
    bool Start(const sources::TSourceInfo* ASelected, TOnRunEnded AOnEnded);
    /// From Start until just before the result is reported.
    bool IsRunning() const;
    /// Whether the run waits for the answer to a question.
    bool IsAsking() const { return FState == TRunState::WaitingForAnswer; }
    /// The run's backup archive; none without a backup.
    const TBackup* Backup() const { return FBackup.get(); }

private:
    enum class TItemEnd { Done, Cancelled, BackupFailed };
    /// What an attempt at an item calls for.
    enum class TVerdict { Done, Cancelled, BackupFailed, Question };
    /// Where the run stands. Working: a step runs on the main thread (in
    /// Drive); the two waiting states hand the main thread back to the loop.
    enum class TRunState { NotStarted, Working, WaitingForWorker, WaitingForAnswer, Ending, Ended };
    using TStep = std::function<void()>;

    /// An item attempted and not yet concluded.
    struct TOpenAttempt {
        std::size_t Index = 0;
        /// False when the run was cancelled while the item was processed.
        bool Finished = true;
        /// Its new content, when it waits for the commit.
        std::optional<TStagedOutput> Staged;
        /// The version of the source that was read.
        std::optional<platform::TFileIdentity> ReadVersion;
        /// Backed up with the other files of the group: the archive's entry
        /// count before, to take the backup back when the attempt is dropped.
        std::optional<std::size_t> EntriesBefore;
        /// The item's status before the attempt, given back when the
        /// attempt is dropped.
        TFileOutputStatus StatusBefore = TFileOutputStatus::fosNotYetWritten;
        String ErrorMsgBefore;
    };

    /// How the open attempts were concluded.
    struct TConclusion {
        /// The run ends with this result; none when it goes on.
        std::optional<TOutputResult> RunEnd;
        /// This item is to be asked about; the items after it were dropped.
        std::optional<std::size_t> AskAbout;
    };

    /// Runs the steps of the run until it waits or has ended; then reports
    /// the end. A call made while the steps run returns at once (the loop
    /// that runs goes on with what was handed to it).
    void Drive();
    /// Goes on with ANext, on the main thread, after a wait.
    void Resume(TStep ANext);
    /// One step of the run's loop over the items: concludes the open
    /// attempts where that is due, or attempts the next item.
    void ProceedOnce();
    /// Runs AWork where the files are processed (on the worker, or at once)
    /// and then AThen on the main thread.
    void Delegate(TStep AWork, TStep AThen);
    /// Attempts the item; with grouped writes, a file to be written is left
    /// staged.
    void AttemptNext(std::size_t AIndex);
    /// One attempt that writes the file at once, where the writer thread
    /// says; then AThen with whether it finished (false: cancelled).
    void RunAttempt(std::size_t AIndex, std::function<void(bool AFinished)> AThen);
    TOutputThread MakeAttempt(std::size_t AIndex);
    /// Whether the open attempts must be concluded before the next item.
    bool MustConclude() const;
    /// Backs up the staged files with one flush of the archive, where it
    /// can take entries back; otherwise each is backed up at its commit.
    void BackUpTogether();
    /// Writes the staged files and concludes their items, in list order; a
    /// question, a cancel or a failed backup drops the attempts after it.
    TConclusion ConcludeOpenAttempts();
    TVerdict Judge(std::size_t AIndex, bool AFinished) const;
    /// The item's events; the progress too when it is done with.
    void EndItem(std::size_t AIndex, TItemEnd AEnd);
    /// Puts the conflict of the item to the handler; the run waits for the
    /// answer.
    void Ask(std::size_t AIndex);
    void Answered(std::uint64_t AQuestion, TConflictResponse AResponse);
    void ApplyAnswer(std::size_t AIndex, TConflictResponse AResponse);
    /// What follows the attempt that an answer asked for.
    void Retried(std::size_t AIndex, bool AFinished);
    /// While a question waits: a cancel withdraws it and ends the run.
    void CheckCancelWhileAsking();
    void StopCancelCheck();
    /// Ends the run: flushes the folders written to and closes the archive.
    void End(TOutputResult AResult);
    /// After a step failed: what was not committed is dropped.
    void Abort() noexcept;
    /// Drops the open attempts at items after AIndex: their staged files
    /// are removed and their items get their status back.
    void DropOpenAttemptsAfter(std::size_t AIndex);
    void ReleaseTexts(std::size_t AIndex);
    /// Notes the item's folder when the write since AAddCountBefore handed
    /// a folder to be flushed.
    void NoteFolderFlush(std::size_t AIndex, std::size_t AAddCountBefore);
    /// Notes the file of the version read as attempted by the item, unless
    /// another item attempted it in an attempt that was not dropped: a file
    /// is processed, backed up and written at most once in a run. Then the
    /// item fails as changed since it was read, and the result is false.
    bool TakeFile(std::size_t AIndex, const std::optional<platform::TFileIdentity>& AVersion);
    bool CanReadAhead() const;
    std::unique_ptr<TReadAhead<TPreparedItem>> MakeReadAhead();
    /// On a worker of the read-ahead: processes the item with the worker's
    /// processor and stages a result to be written.
    TPreparedItem PrepareAhead(std::size_t AIndex, std::size_t AWorker);
    /// Starts processing ahead from AIndex, when the run does that.
    void ResumeReadAhead(std::size_t AIndex);
    void StopReadAhead();
    /// Flushes the folders written to and fails the files of those that
    /// cannot be flushed.
    void FlushFolders();
    /// Safe on several threads. ALastFolder, when given, is the folder that
    /// the calling thread asked about last, which then needs no lock.
    void RemoveStaleTempFilesOnce(std::size_t AIndex, std::filesystem::path* ALastFolder = nullptr);

    TOutputInfoList& FList;
    std::unique_ptr<actions::TProcessor> FProcessor;
    std::unique_ptr<TBackup> FBackup;
    jobs::IMainLoop& FLoop;
    TFuncIsCanceled FCancel;
    const TOutputEvents& FEvents;
    std::mutex FCleanedFoldersLock;
    std::set<std::filesystem::path, platform::TPathTextLess>
        FCleanedFolders; // guarded by FCleanedFoldersLock
    const TWriterThread FWriterThread;
    const std::size_t FReadAheadThreads;
    const sources::TSourceInfo* FSelected = nullptr;
    /// One for each worker of the read-ahead; the last folder each asked to
    /// be cleaned.
    std::vector<std::unique_ptr<actions::TProcessor>> FWorkerProcessors;
    std::vector<std::filesystem::path> FWorkerFolders;
    /// Destroyed before what its workers use.
    std::unique_ptr<TReadAhead<TPreparedItem>> FReadAhead;
    /// In list order; with grouped writes the staged files wait here.
    std::vector<TOpenAttempt> FOpenAttempts;
    std::uint64_t FStagedBytes = 0;
    platform::TFolderFlushes FFolderFlushes;
    /// The items written into each folder since it was last flushed.
    std::map<std::filesystem::path, std::vector<std::size_t>, platform::TPathTextLess>
        FUnflushedItems;
    /// Device and inode of every source the run has attempted so far, with
    /// the item, once for each attempt that was not dropped.
    struct TFileKeyHash {
        std::size_t operator()(const std::pair<std::uint64_t, std::uint64_t>& AFile) const {
            return std::hash<std::uint64_t>()(AFile.second * 0x9e3779b97f4a7c15ULL ^ AFile.first);
        }
    };
    std::unordered_multimap<std::pair<std::uint64_t, std::uint64_t>, std::size_t, TFileKeyHash>
        FAttemptedFiles;

    TRunState FState = TRunState::NotStarted;
    bool FDriving = false;
    TOnRunEnded FOnEnded;
    TOutputResult FResult = TOutputResult::oprSuccess;
    /// The item attempted next.
    std::size_t FNext = 0;
    /// What the run goes on with; set by the step before.
    TStep FNextStep;
    /// Whether the attempt handed to the worker finished; read once its
    /// report is back on the main thread.
    bool FAttemptFinished = true;
    /// The item asked about, the number of its question (an answer to an
    /// earlier one counts for nothing) and the timer that looks for a
    /// cancel meanwhile.
    std::size_t FAskedItem = 0;
    std::uint64_t FQuestion = 0;
    jobs::IMainLoop::TTimerId FCancelCheck = 0;
    /// Lets what was posted and the answer see that the generator is gone.
    std::shared_ptr<TOutputGenerator*> FSelf;
    /// With wtWorkerThread; destroyed first, so that no attempt outlives
    /// what it works on.
    std::unique_ptr<jobs::TSerialWorker> FWorker;
};

} // namespace morvane::app::output
