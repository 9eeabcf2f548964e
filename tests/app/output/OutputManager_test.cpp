/*
 * Drives the output manager from the prepared list to the finished run over real files in a
 * temporary folder, then checks contents, statuses, backups, questions and announcements. The base
 * fixture holds scheduler, manual loop, sources, actions and manager; its helpers prepare, start
 * and tick a run. Derived fixtures add files that cannot be written, questions left open and runs
 * long enough to be written in groups. A test changes the reader before the manager is made, and
 * sets callbacks, backup type and conflict handler on the manager afterwards, since a manager made
 * anew starts without them.
 */
#include "app/output/OutputManager.h"

#include "app/actions/SerTypes.h"
#include "app/output/Restore.h"
#include "platform/AtomicFileWriter.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/Unicode.h"
#include "support/EndedProcess.h"
#include "support/LocalTime.h"
#include "support/SchedulerRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <cerrno>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <new>
#include <numeric>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace morvane::app::output {
namespace {

namespace fs = std::filesystem;
using morvane::testing::LocalTime;
using morvane::testing::TTempFolder;
using rtl::strings::PathFromText;
using rtl::strings::PathToText;
using rtl::strings::TLineBreak;
using sources::TSourceInfo;
using enum TFileOutputStatus;

/// Completes at once every job but WriteFiles, so that the scheduler gets
/// to it and goes on after it.
class TOtherJobs final : public jobs::IReadStateInfo {
public:
    explicit TOtherJobs(jobs::TActionStates& AStates) : FStates(AStates) {}
    void OnStateChanged() override {
        // FWriteFiles is passed over because the output manager starts and ends that job itself. A
        // job not yet dispatched is left alone until a later state change finds it handed out.
        for (jobs::TActionState* job : FStates.Jobs())
            if (job != &FStates.FWriteFiles && FStates.IsDispatched(*job)) {
                job->MarkAsStarted();
                job->MarkAsExecuted();
            }
    }

private:
    jobs::TActionStates& FStates;
};

/// Answers conflicts from a queue and records the questions; AtQuestion
/// runs first (to fix the cause before a retry). With PostAnswersTo, each
/// answer is given from a call posted to that loop, after the question.
class TConflictAnswers final : public IAnswerOutputConflicts {
public:
    struct TQuestion {
        String FileName;
        String ErrorMsg;
        TConflictResponse Previous;
    };

    explicit TConflictAnswers(std::deque<TConflictResponse> AAnswers)
        : FAnswers(std::move(AAnswers)) {}

    // The question is recorded first, then the hook runs, and the answer comes last. A retry
    // therefore finds whatever the hook has changed on the disk.
    void AskConflict(const TConflictQuestion& AQuestion, TAnswer AAnswer) override {
        Questions.push_back({AQuestion.FileName, AQuestion.ErrorMsg, AQuestion.Previous});
        if (AtQuestion)
            AtQuestion();
        // An empty queue means cancel, so a question the test did not expect ends the run instead
        // of being retried for ever.
        TConflictResponse answer = TConflictResponse::crCancel;
        if (!FAnswers.empty()) {
            answer = FAnswers.front();
            FAnswers.pop_front();
        }
        // With a loop set, AskConflict returns before any answer exists and the run has to wait
        // for a later turn. Without one, the answer function is called while the manager is still
        // inside AskConflict.
        if (FLater)
            FLater->Post([answer, AAnswer = std::move(AAnswer)] { AAnswer(answer); });
        else
            AAnswer(answer);
    }

    // Null switches back to answering at once. The loop is not owned and must outlive the posted
    // answers.
    void PostAnswersTo(jobs::IMainLoop* ALoop) { FLater = ALoop; }

    std::vector<TQuestion> Questions;
    std::function<void()> AtQuestion;

private:
    std::deque<TConflictResponse> FAnswers;
    jobs::IMainLoop* FLater = nullptr;
};

/// Keeps each question with its answer function: the test answers when it
/// likes, or not at all.
class THeldQuestion final : public IAnswerOutputConflicts {
public:
    void AskConflict(const TConflictQuestion& AQuestion, TAnswer AAnswer) override {
        // The whole question is copied, so it can be checked long after this call. A further
        // question replaces the answer function of the one before, which can then no longer be
        // answered.
        Questions.push_back(AQuestion);
        Pending = std::move(AAnswer);
    }
    // Just counts and leaves Pending in place, so a test can still give an answer after the run
    // has withdrawn its question.
    void WithdrawConflict() override { ++Withdrawn; }
    /// Gives the answer to the question put last (also one withdrawn).
    void Answer(TConflictResponse AResponse) {
        ASSERT_TRUE(Pending);
        // Pending is emptied before the call and not after it: the answer may lead straight to the
        // next question, whose answer function must not be wiped out.
        std::exchange(Pending, nullptr)(AResponse);
    }

    std::vector<TConflictQuestion> Questions;
    TAnswer Pending;
    int Withdrawn = 0;
};

/// The main loop as the manager sees it: counts the times the run asks the
/// loop to run what is due from inside itself.
class TNestingProbe final : public jobs::IMainLoop {
public:
    explicit TNestingProbe(jobs::IMainLoop& ALoop) : FLoop(ALoop) {}
    void Post(TCall ACall) override { FLoop.Post(std::move(ACall)); }
    TTimerId StartOneShotTimer(std::int64_t AIntervalMs, TCall ACall) override {
        return FLoop.StartOneShotTimer(AIntervalMs, std::move(ACall));
    }
    TTimerId StartRepeatingTimer(std::int64_t AIntervalMs, TCall ACall) override {
        return FLoop.StartRepeatingTimer(AIntervalMs, std::move(ACall));
    }
    void CancelTimer(TTimerId ATimer) override { FLoop.CancelTimer(ATimer); }
    std::int64_t Now() const override { return FLoop.Now(); }
    // The one call that is counted; the others are passed on as they are. A run that used it to
    // wait would execute foreign calls in the middle of its own step.
    void ProcessEvents(std::int64_t AMilliseconds) override {
        ++NestedRuns;
        FLoop.ProcessEvents(AMilliseconds);
    }
    void Wait(std::int64_t AMilliseconds) override { FLoop.Wait(AMilliseconds); }

    // Atomic, so that a call from a worker thread would be counted without a data race.
    std::atomic<int> NestedRuns{0};

private:
    jobs::IMainLoop& FLoop;
};

/// Records the output announcements of the hub.
class TOutputMessages final : public jobs::IReceiveMessages {
public:
    // The result travels in the message as a std::any; the cast throws if it holds another type. A
    // successful run thus leaves "started" and "finished:oprSuccess".
    void OnMessage(const jobs::TMsgInfo& AMsg) override {
        if (AMsg.Msg == jobs::msgOutputStarted)
            Log.push_back("started");
        else if (AMsg.Msg == jobs::msgOutputFinished)
            Log.push_back("finished:" +
                          std::string(rtl::EnumToName(std::any_cast<TOutputResult>(AMsg.Param))));
    }
    std::vector<std::string> Log;
};

/// Reads source files as the program does and calls a hook after each.
class THookedReader final : public actions::ISourceTextReader {
public:
    explicit THookedReader(std::function<void(const String&)> AAfterRead)
        : FAfterRead(std::move(AAfterRead)) {}
    bool ReadText(const sources::TFileInfo& AFileInfo, String& AText) override {
        // The hook runs after the read but before the caller gets the text, on the thread that
        // reads. That is the gap in which a test can change the file behind the run's back, cancel
        // the run, or throw. It also runs when the read has failed.
        const bool read = actions::TTextFileReader().ReadText(AFileInfo, AText);
        FAfterRead(AFileInfo.FullPath);
        return read;
    }

private:
    std::function<void(const String&)> FAfterRead;
};

/// The scheduler on a manual loop, a source list over a temporary folder,
/// an action list and the output manager.
class OutputRun : public ::testing::Test {
protected:
    OutputRun() {
        // The receivers are registered before the timer starts, so that the first dispatched jobs
        // already find somebody to complete them.
        FHandler.AddReceiver(FOtherJobs);
        FMessenger.AddReceiver(FMessages);
        FHandler.StartTimer();
    }
    ~OutputRun() override {
        // The manager goes first, while the scheduler, the messenger and the receivers it works
        // with are all still there. A run still going on is stopped by this.
        FManager.reset();
        FHandler.RemoveReceiver(FOtherJobs);
        FMessenger.RemoveReceiver(FMessages);
    }

    /// A source file with its folders; added to the source list.
    fs::path Source(std::string_view AName, std::string_view ABytes) {
        const fs::path path = FTemp / AName;
        TTempFolder::WriteFile(path, ABytes);
        EXPECT_TRUE(FRoot.AddFile(PathToText(path)));
        // Adding a file to the root does not yet put it into the sorted list from which the output
        // is prepared; this does.
        FSources.UpdateList();
        return path;
    }
    // The path must have been added before: Find gives a null pointer for an unknown one, and the
    // result is dereferenced unchecked.
    TSourceInfo& Entry(const fs::path& APath) { return *FRoot.Find(PathToText(APath)); }

    /// Every line break becomes CR LF.
    void ChangeLineBreaksToCrLf() {
        actions::TSerInfo& action = FActions.AddAction(actions::TOperationType::otChangeLineBreaks);
        // The static cast relies on the operation type given just above, so the two have to be
        // changed together.
        static_cast<actions::TLineBreakData&>(*action.FFrameLeft).LineBreak = TLineBreak::lbr1310;
    }
    void ChangeEncoding(std::uint32_t ACodePage, bool AWriteBom) {
        actions::TSerInfo& action = FActions.AddAction(actions::TOperationType::otChangeEncoding);
        auto& record = static_cast<actions::TEncodingData&>(*action.FFrameLeft);
        record.CodePage = ACodePage;
        record.WriteBOM = AWriteBom;
    }

    /// The manager, made on first use (so that a test can set the
    /// processor's environment first).
    TOutputManager& Manager() {
        // After FManager has been reset, the next call makes a new manager from the current
        // FEnvironment. References and callbacks belonging to the earlier one are gone by then, so
        // tests set them again.
        if (!FManager)
            FManager =
                std::make_unique<TOutputManager>(FStates, FHandler, FManagerLoop, FMessenger,
                                                 FActions, FSources, FEnvironment, BackupFolder());
        return *FManager;
    }
    fs::path BackupFolder() const { return FTemp.Path() / "Backups"; }

    /// Prepares the list as the output dialog does, with the given mode, and
    /// runs the output through the scheduler. The result, or nothing when
    /// OnFinished was not called.
    std::optional<TOutputResult> Run(TOutputType AOutputType = TOutputType::outOverwrite,
                                     const std::function<void()>& AAfterPrepare = {}) {
        Begin(AOutputType, AAfterPrepare);
        EXPECT_TRUE(morvane::testing::RunUntilIdle(FLoop, FStates, FHandler));
        // The callback belongs to this run. Tests that install their own OnFinished therefore
        // start the manager directly instead of through Run.
        Manager().OnFinished = nullptr;
        return FResult;
    }
    /// Prepares and starts the run as Run does, and returns: the result
    /// arrives in FResult.
    void Begin(TOutputType AOutputType = TOutputType::outOverwrite,
               const std::function<void()>& AAfterPrepare = {}) {
        TOutputManager& manager = Manager();
        // PrepareList goes first: it builds the items that AAfterPrepare may edit, and it may
        // choose a mode itself, which the next line replaces with the given one. AAfterPrepare
        // comes after both, so it has the last word before Start.
        EXPECT_TRUE(manager.PrepareList());
        manager.List.OutputType = AOutputType;
        manager.WriterThread = FWriterThread;
        if (AAfterPrepare)
            AAfterPrepare();
        // Cleared before Start, so that the result of an earlier run in the same test cannot be
        // taken for this one's. FResults shows whether the end was reported exactly once.
        FResult.reset();
        FResults = 0;
        manager.OnFinished = [this](TOutputResult AResult) {
            FResult = AResult;
            ++FResults;
        };
        EXPECT_TRUE(manager.Start());
    }
    /// Runs the loop tick by tick until ACondition holds (a worker thread
    /// may be on its way there); false when it never does.
    bool TickUntil(const std::function<bool()>& ACondition) {
        // The loop's clock is moved by hand and costs no time, whereas worker threads need real
        // time; hence the short sleep between ticks. 20000 rounds of at least 1 ms give them 20
        // seconds or more before the wait is given up.
        for (int i = 0; i < 20000 && !ACondition(); ++i) {
            FLoop.Advance(jobs::TActionHandler::IdleInterval);
            if (!ACondition())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return ACondition();
    }

    std::vector<TFileOutputStatus> Statuses() {
        std::vector<TFileOutputStatus> statuses;
        for (std::size_t i = 0; i < Manager().List.Count(); ++i)
            statuses.push_back(Manager().List[i].CreationStatus);
        return statuses;
    }

    /// The manager is made anew with a reader that records the thread of
    /// every read in FReaderThreads.
    void RecordReaderThreads() {
        FReaderThreads.clear();
        FEnvironment.Reader = std::make_shared<THookedReader>([this](const String&) {
            // Reads may come from several worker threads at once, and they all append to the same
            // vector.
            const std::lock_guard lock(FReaderThreadsLock);
            FReaderThreads.push_back(std::this_thread::get_id());
        });
        // Dropped so that the next call of Manager() builds one with the recording reader.
        // Callbacks must be set after this helper, not before it.
        FManager.reset();
    }

    std::vector<fs::path> Archives() const {
        std::vector<fs::path> archives;
        std::error_code error;
        // With an error code, a missing folder gives an empty iteration instead of an exception,
        // so "no backup folder yet" counts as no archives.
        for (const auto& entry : fs::directory_iterator(BackupFolder(), error))
            archives.push_back(entry.path());
        return archives;
    }

    // The order of the members matters: each is built from ones declared above it and destroyed
    // before them. The temporary folder comes first and so outlives everything that may still have
    // files open in it.
    TTempFolder FTemp;
    jobs::TManualMainLoop FLoop;
    // The manager gets this wrapper while the scheduler and the messenger use FLoop itself, so
    // NestedRuns counts calls made through the manager's loop alone.
    TNestingProbe FManagerLoop{FLoop};
    jobs::TShutdownFlag FShutdown;
    jobs::TActionStates FStates{jobs::ClockOf(FLoop)};
    jobs::TActionHandler FHandler{FStates, FLoop, FShutdown};
    jobs::TMessenger FMessenger{FLoop, FShutdown};
    TOtherJobs FOtherJobs{FStates};
    TOutputMessages FMessages;

    sources::TFileInfoReader FReader{rtl::strings::kCodePageUtf8};
    sources::TExclusionFilter FExclusions;
    rtl::files::TProfileFilter FFilter;
    sources::TSourceInfoRoot FRoot{FReader, FExclusions, FFilter};
    sources::TSortingSettings FSorting;
    sources::TSources FSources{FRoot, FSorting};

    actions::TOpActionList FActions;
    actions::TProcessorEnvironment FEnvironment;
    std::unique_ptr<TOutputManager> FManager;
    TWriterThread FWriterThread = TWriterThread::wtWorkerThread;
    std::optional<TOutputResult> FResult;
    int FResults = 0;
    std::vector<std::thread::id> FReaderThreads;
    std::mutex FReaderThreadsLock;
};

TEST_F(OutputRun, OverwritesChangedFilesOnlyAndBacksThemUpForARestore) {
    const fs::path changed = Source("tree/a.txt", "one\ntwo\n");
    // Already has the wanted breaks, so the action yields the same text. It shows that such a file
    // is neither written nor backed up.
    const fs::path same = Source("tree/b.txt", "one\r\ntwo\r\n");
    const fs::path deeper = Source("tree/sub/c.txt", "x\ny");
    ::chmod(changed.c_str(), 0640);
    const fs::file_time_type sameTime = fs::last_write_time(same);
    ChangeLineBreaksToCrLf();
    // Marks c.txt as the file on display; the run frees the texts of the others and keeps this
    // one's.
    FSources.SelPath = PathToText(deeper);
    std::vector<std::int32_t> progress;
    std::vector<std::size_t> processed;
    Manager().OnProgress = [&](std::int32_t APercent) { progress.push_back(APercent); };
    Manager().OnItemProcessed = [&](std::size_t AIndex) { processed.push_back(AIndex); };

    EXPECT_EQ(Run(), TOutputResult::oprSuccess);

    EXPECT_EQ(Statuses(), (std::vector{fosSuccess, fosUnchanged, fosSuccess}));
    EXPECT_EQ(TTempFolder::Read(changed), "one\r\ntwo\r\n");
    EXPECT_EQ(TTempFolder::Read(same), "one\r\ntwo\r\n");
    EXPECT_EQ(fs::last_write_time(same), sameTime) << "an unchanged file is not written";
    EXPECT_EQ(TTempFolder::Read(deeper), "x\r\ny");
    // The mode 0640 set above has to survive the overwriting, whichever way the new content gets
    // into place.
    EXPECT_EQ(fs::status(changed).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Manager().List[0].BackupCreationStatus, TBackupCreationStatus::bcsCreated);
    EXPECT_EQ(Manager().List[1].BackupCreationStatus, TBackupCreationStatus::bcsNotYetCreated);
    EXPECT_TRUE(Manager().List[0].ErrorMsg.empty());
    // Shares of three files, rounded: 1/3 is 33, 2/3 is 67 and not 66, and the last file gives
    // 100. The unchanged file counts as a step like the others.
    EXPECT_EQ(progress, (std::vector<std::int32_t>{33, 67, 100}));
    EXPECT_EQ(processed, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(Manager().ProgressValue, 100);
    EXPECT_EQ(FMessages.Log, (std::vector<std::string>{"started", "finished:oprSuccess"}));
    EXPECT_FALSE(FStates.FWriteFiles.GetIsRunning());
    EXPECT_TRUE(Entry(changed).PreviewText.empty()) << "texts of other files are freed";
    for (const fs::path& path : {changed, same}) {
        // Compared with the capacity of a fresh String: the memory must have been given back,
        // which a mere clear() would not show.
        EXPECT_EQ(Entry(path).OriginalText.capacity(), String().capacity()) << path;
        EXPECT_EQ(Entry(path).PreviewText.capacity(), String().capacity()) << path;
    }
    EXPECT_EQ(Entry(deeper).PreviewText, u"x\r\ny") << "the selected file keeps its texts";

    ASSERT_EQ(Archives().size(), 1u);
    EXPECT_EQ(Manager().BackupFile, Archives()[0]);
    // The archive is read back with the program's own restorer. It holds the two written files in
    // list order and not b.txt, and restoring brings back the old line breaks.
    TRestorer restorer(BackupFolder());
    restorer.ReadAvailableBackups();
    ASSERT_EQ(restorer.GetBackupCount(), 1);
    restorer.ReadContainedFiles(0);
    ASSERT_EQ(restorer.GetFileCount(), 2);
    EXPECT_EQ(restorer.GetRestoreInfo(0).FullPath, changed);
    EXPECT_EQ(restorer.GetRestoreInfo(1).FullPath, deeper);
    EXPECT_EQ(restorer.RestoreFileList(), TRestoreResult::rsrSuccess);
    EXPECT_EQ(TTempFolder::Read(changed), "one\ntwo\n");
    EXPECT_EQ(TTempFolder::Read(deeper), "x\ny");
}

TEST_F(OutputRun, TheWriterThreadDecidesOnlyWhereFilesAreProcessed) {
    const fs::path changed = Source("a.txt", "one\n");
    const fs::path same = Source("b.txt", "two\r\n");
    ChangeLineBreaksToCrLf();
    for (const TWriterThread writer : {TWriterThread::wtWorkerThread, TWriterThread::wtMainThread,
                                       TWriterThread::wtMainThreadReadAhead}) {
        // The round before left CR LF in the file; without this it would count as unchanged from
        // the second writer on.
        TTempFolder::WriteFile(changed, "one\n");
        RecordReaderThreads();
        FWriterThread = writer;
        std::vector<std::size_t> processed;
        Manager().OnItemProcessed = [&](std::size_t AIndex) { processed.push_back(AIndex); };

        EXPECT_EQ(Run(), TOutputResult::oprSuccess) << rtl::EnumToName(writer);
        EXPECT_EQ(Statuses(), (std::vector{fosSuccess, fosUnchanged})) << rtl::EnumToName(writer);
        EXPECT_EQ(TTempFolder::Read(changed), "one\r\n") << rtl::EnumToName(writer);
        EXPECT_EQ(TTempFolder::Read(same), "two\r\n") << rtl::EnumToName(writer);
        EXPECT_EQ(processed, (std::vector<std::size_t>{0, 1})) << rtl::EnumToName(writer);
        ASSERT_EQ(FReaderThreads.size(), 2u) << rtl::EnumToName(writer);
        // Both sides are truth values: reads happen on the test's own thread exactly when the
        // writer is wtMainThread. Reading ahead also takes place on other threads, although the
        // files are written on the main one.
        for (const std::thread::id reader : FReaderThreads)
            EXPECT_EQ(reader == std::this_thread::get_id(), writer == TWriterThread::wtMainThread)
                << rtl::EnumToName(writer);
    }
}

// Reading ahead happens before earlier files are written. It is given up when an action asks the
// disk about the file, and when the output goes into another folder; then all reads stay on the
// main thread.
TEST_F(OutputRun, FilesAreReadAheadOnlyWhereThatCannotChangeAResult) {
    const fs::path source = Source("a.txt", "one\n");
    Source("b.txt", "two\n");
    ChangeLineBreaksToCrLf();
    struct TCase {
        const char* Name;
        TOutputType OutputType;
        bool FileInfoAction; ///< an action that asks the disk about the file
        bool ReadAhead;
    };
    const TCase cases[] = {
        {"overwriting, the line breaks alone", TOutputType::outOverwrite, false, true},
        {"overwriting, with the file's facts", TOutputType::outOverwrite, true, false},
        {"into another folder", TOutputType::outNewFolderAllowOverwrite, false, false},
    };
    // The order of the cases counts: the action added for the second one stays in FActions, so the
    // case that expects reading ahead has to run before it.
    for (const TCase& c : cases) {
        if (c.FileInfoAction)
            FActions.AddAction(actions::TOperationType::otSaveToVariableFileInfo);
        TTempFolder::WriteFile(source, "one\n");
        RecordReaderThreads();
        FWriterThread = TWriterThread::wtMainThreadReadAhead;
        EXPECT_EQ(Run(c.OutputType,
                      [&] { Manager().List.NewOutputDirectory = PathToText(FTemp / "out"); }),
                  TOutputResult::oprSuccess)
            << c.Name;
        ASSERT_EQ(FReaderThreads.size(), 2u) << c.Name;
        for (const std::thread::id reader : FReaderThreads)
            EXPECT_EQ(reader != std::this_thread::get_id(), c.ReadAhead) << c.Name;
    }
}

// One file has the right breaks already and the other has none at all. Since the archive is not
// created before a file needs it, none appears and BackupFile stays empty.
TEST_F(OutputRun, UnchangedFilesGiveNoArchive) {
    Source("a.txt", "one\r\n");
    Source("b.txt", "");
    ChangeLineBreaksToCrLf();
    EXPECT_EQ(Run(), TOutputResult::oprSuccess);
    EXPECT_EQ(Statuses(), (std::vector{fosUnchanged, fosUnchanged}));
    EXPECT_TRUE(Archives().empty());
    EXPECT_TRUE(Manager().BackupFile.empty());
}

TEST_F(OutputRun, ARunThatBacksNothingUpNamesNoArchiveEvenInTheSecondOfAnother) {
    const fs::path file = Source("a.txt", "one\n");
    ChangeLineBreaksToCrLf();
    EXPECT_EQ(Run(), TOutputResult::oprSuccess);
    ASSERT_EQ(Archives().size(), 1u);
    EXPECT_EQ(Manager().BackupFile, Archives()[0]);

    // Nothing left to change; the archive of the first run may well bear
    // the name of this second.
    EXPECT_EQ(Run(), TOutputResult::oprSuccess);
    EXPECT_EQ(Statuses(), (std::vector{fosUnchanged}));
    // An archive does exist in the folder, but it belongs to the first run. BackupFile speaks of
    // the latest run alone and must not be filled by finding a file of the expected name.
    EXPECT_TRUE(Manager().BackupFile.empty());
    EXPECT_EQ(TTempFolder::Read(file), "one\r\n");
}

TEST_F(OutputRun, NoBackupWhenSwitchedOff) {
    const fs::path a = Source("a.txt", "1\n2");
    ChangeLineBreaksToCrLf();
    // Set on the manager before Run: preparing the list keeps this choice as long as no action
    // demands another one.
    Manager().BackupType = TBackupType::bakNoBackup;
    EXPECT_EQ(Run(), TOutputResult::oprSuccess);
    EXPECT_EQ(TTempFolder::Read(a), "1\r\n2");
    EXPECT_EQ(Manager().List[0].BackupCreationStatus, TBackupCreationStatus::bcsNotYetCreated);
    EXPECT_TRUE(Archives().empty());
}

TEST_F(OutputRun, TemporaryFilesOfAKilledRunAreRemovedFromTheFoldersWrittenTo) {
    const pid_t child = morvane::testing::PidOfAnEndedProcess();
    ASSERT_GT(child, 0);
    // The number in the name is the process that wrote the file. A leftover is removed when that
    // process has ended; the one with this process's own id stands for a write still going on and
    // must stay, even in folders the run writes to.
    const std::string stale = ".morvane-" + std::to_string(child) + "-0123456789abcdef.tmp";
    const std::string live = ".morvane-" + std::to_string(::getpid()) + "-0123456789abcdef.tmp";
    Source("tree/a.txt", "1\n2");
    Source("other/b.txt", "1\r\n");
    for (const char* folder : {"tree", "other", "elsewhere"}) {
        TTempFolder::WriteFile(FTemp / folder / stale, "half of a new file");
        TTempFolder::WriteFile(FTemp / folder / live, "a write going on");
    }
    ChangeLineBreaksToCrLf();

    EXPECT_EQ(Run(), TOutputResult::oprSuccess);

    EXPECT_EQ(Statuses(), (std::vector{fosSuccess, fosUnchanged}));
    EXPECT_FALSE(fs::exists(FTemp / "tree" / stale));
    EXPECT_FALSE(fs::exists(FTemp / "other" / stale)) << "the folder of an unchanged file too";
    EXPECT_TRUE(fs::exists(FTemp / "elsewhere" / stale)) << "no folder of the run";
    for (const char* folder : {"tree", "other", "elsewhere"})
        EXPECT_TRUE(fs::exists(FTemp / folder / live)) << folder;
}

TEST_F(OutputRun, AChangedEncodingAloneIsWrittenAndTheFileIsThenReadInIt) {
    const fs::path a = Source("a.txt", "ab");
    // No byte order mark is asked for here, yet the UTF-16 output below starts with FF FE.
    ChangeEncoding(rtl::strings::kCodePageUtf16LE, false);
    EXPECT_EQ(Run(), TOutputResult::oprSuccess);
    EXPECT_EQ(Statuses(), (std::vector{fosSuccess}));
    // Two letters become six bytes: FF FE 61 00 62 00. The length is given because the text
    // contains zero bytes, at which a plain C string would end. The literal is split because the a
    // would otherwise be read as a further hex digit of \xFE.
    EXPECT_EQ(TTempFolder::Read(a), std::string("\xFF\xFE"
                                                "a\0b\0",
                                                6));
    // The entry takes over the new code page after the write. With the old one, the second run
    // would decode the UTF-16 bytes wrongly and find something to change.
    EXPECT_EQ(Entry(a).FileInfo.CodePage, rtl::strings::kCodePageUtf16LE);

    // Read as what it now is, the file has nothing left to change.
    EXPECT_EQ(Run(), TOutputResult::oprSuccess);
    EXPECT_EQ(Statuses(), (std::vector{fosUnchanged}));
    EXPECT_EQ(TTempFolder::Read(a), std::string("\xFF\xFE"
                                                "a\0b\0",
                                                6));
}

TEST_F(OutputRun, AByteOrderMarkAloneIsAChange) {
    const fs::path a = Source("a.txt", "\xC3\xA4");
    // The text stays the same; what makes the file count as changed is the three bytes EF BB BF
    // put before C3 A4. Comparing the texts alone would miss it.
    ChangeEncoding(rtl::strings::kCodePageUtf8, true);
    EXPECT_EQ(Run(), TOutputResult::oprSuccess);
    EXPECT_EQ(Statuses(), (std::vector{fosSuccess}));
    EXPECT_EQ(TTempFolder::Read(a), "\xEF\xBB\xBF\xC3\xA4");
}

TEST_F(OutputRun, ACodePageChosenForReadingIsWrittenInTheDetectedOne) {
    // The user reads a UTF-8 file as Latin-1; its output stays UTF-8.
    const fs::path a = Source("a.txt", "\xC3\xA4");
    // Read as Latin-1, the bytes C3 A4 are the two characters U+00C3 and U+00A4, which become C3
    // 83 and C2 A4 in UTF-8. The file has no line break, so the difference comes from the reading
    // code page and not from the action.
    Entry(a).FileInfo.CodePage = 28591;
    ChangeLineBreaksToCrLf();
    EXPECT_EQ(Run(), TOutputResult::oprSuccess);
    EXPECT_EQ(Statuses(), (std::vector{fosSuccess}));
    EXPECT_EQ(TTempFolder::Read(a), "\xC3\x83\xC2\xA4");
}

TEST_F(OutputRun, NewFilesOfOneSecondExistOnTheSecondRun) {
    const fs::path a = Source("a.txt", "1\n2");
    ChangeLineBreaksToCrLf();
    const TDateTime start = LocalTime(2021, 3, 15, 14, 25, 30);
    // Put in after PrepareList, which gives the items the current time. With a fixed start, all
    // three runs aim at the same file name.
    const auto sameSecond = [&] { Manager().List[0].StartDt = start; };
    const fs::path target = FTemp / "a-20210315T142530.txt";

    EXPECT_EQ(Run(TOutputType::outNewFile, sameSecond), TOutputResult::oprSuccess);
    EXPECT_EQ(Statuses(), (std::vector{fosSuccess}));
    EXPECT_EQ(TTempFolder::Read(target), "1\r\n2");
    EXPECT_EQ(TTempFolder::Read(a), "1\n2");
    EXPECT_TRUE(Archives().empty()) << "only overwriting makes backups";

    // Other content than the run would write, so it can be told whether the existing file was left
    // alone or replaced.
    TTempFolder::WriteFile(target, "mine");
    TConflictAnswers answers({TConflictResponse::crSkip});
    Manager().ConflictHandler = &answers;
    EXPECT_EQ(Run(TOutputType::outNewFile, sameSecond), TOutputResult::oprSuccess);
    EXPECT_EQ(Statuses(), (std::vector{fosFailed}));
    EXPECT_EQ(Manager().List[0].ErrorMsg, u"Datei existiert bereits");
    ASSERT_EQ(answers.Questions.size(), 1u);
    EXPECT_EQ(answers.Questions[0].FileName, PathToText(target));
    EXPECT_EQ(answers.Questions[0].ErrorMsg, u"Datei existiert bereits");
    EXPECT_EQ(TTempFolder::Read(target), "mine");

    // The mode that allows overwriting replaces the same file without asking: the number of
    // questions stays at one.
    EXPECT_EQ(Run(TOutputType::outNewFileAllowOverwrite, sameSecond), TOutputResult::oprSuccess);
    EXPECT_EQ(Statuses(), (std::vector{fosSuccess}));
    EXPECT_EQ(TTempFolder::Read(target), "1\r\n2");
    EXPECT_EQ(answers.Questions.size(), 1u);
}

// Both source folders are called data, so their files would meet in one target folder; they go to
// "data (1)" and "data (2)" in list order instead. The subfolders need not exist beforehand, just
// the output folder is created here.
TEST_F(OutputRun, NewFolderMirrorsRepeatedFolderNames) {
    const fs::path a = Source("x/data/a.txt", "a\n");
    const fs::path b = Source("y/data/b.txt", "b\n");
    ChangeLineBreaksToCrLf();
    const fs::path output = FTemp / "out";
    fs::create_directory(output);
    EXPECT_EQ(Run(TOutputType::outNewFolder,
                  [&] { Manager().List.NewOutputDirectory = PathToText(output); }),
              TOutputResult::oprSuccess);
    EXPECT_EQ(Statuses(), (std::vector{fosSuccess, fosSuccess}));
    EXPECT_EQ(TTempFolder::Read(output / "data (1)" / "a.txt"), "a\r\n");
    EXPECT_EQ(TTempFolder::Read(output / "data (2)" / "b.txt"), "b\r\n");
    EXPECT_EQ(TTempFolder::Read(a), "a\n");
    EXPECT_EQ(TTempFolder::Read(b), "b\n");
}

TEST_F(OutputRun, TheEvaluationFilesExportFolderBecomesTheOutput) {
    const fs::path a = Source("in/a.txt", "a\n");
    ChangeLineBreaksToCrLf();
    const fs::path exportFolder = FTemp / "export";
    actions::TSerInfo& evaluation =
        FActions.AddAction(actions::TOperationType::otApplyEvaluationFile);
    static_cast<actions::TEvaluationFileData&>(*evaluation.FFrameLeft).ExportFolder =
        PathToText(exportFolder);

    // Preparing the list is what applies the export folder: it switches the mode, turns backups
    // off and sets the directory. Run is not used in this test because it would put its own mode
    // over the one chosen here.
    Manager().PrepareList();
    EXPECT_EQ(Manager().List.OutputType, TOutputType::outNewFolderAllowOverwrite);
    EXPECT_EQ(Manager().BackupType, TBackupType::bakNoBackup);
    EXPECT_EQ(Manager().List.NewOutputDirectory, PathToText(exportFolder));
    // All sources come from one folder, so the file goes straight into the export folder, without
    // a subfolder "in".
    EXPECT_EQ(Manager().List.GetOutputFileName(0), PathToText(exportFolder / "a.txt"));

    // A file is already there; as the mode allows overwriting, the run replaces it without a
    // question.
    TTempFolder::WriteFile(exportFolder / "a.txt", "old");
    std::optional<TOutputResult> result;
    Manager().OnFinished = [&](TOutputResult AResult) { result = AResult; };
    Manager().Start();
    ASSERT_TRUE(morvane::testing::RunUntilIdle(FLoop, FStates, FHandler));
    EXPECT_EQ(result, TOutputResult::oprSuccess);
    EXPECT_EQ(TTempFolder::Read(exportFolder / "a.txt"), "a\r\n");
    EXPECT_EQ(TTempFolder::Read(a), "a\n");
}

TEST_F(OutputRun, PreparesTheCheckedEntriesInDisplayOrder) {
    const fs::path a = Source("a.txt", "a");
    const fs::path b = Source("b.txt", "b");
    const fs::path c = Source("c.txt", "c");
    Manager().PrepareList();
    EXPECT_TRUE(Manager().List.IsEmpty()) << "nothing to write without actions";

    ChangeLineBreaksToCrLf();
    // An unchecked entry stays in the source list but is left out of the output, so c.txt moves up
    // to index 1. The items point to the entries themselves, which the comparison of addresses
    // shows.
    Entry(b).Checked = false;
    Manager().PrepareList();
    ASSERT_EQ(Manager().List.Count(), 2u);
    EXPECT_EQ(&Manager().List[0].SourceInfo, &Entry(a));
    EXPECT_EQ(&Manager().List[1].SourceInfo, &Entry(c));
    // All items share the start of the run, so the files of one run get the same stamp in their
    // names however long it takes.
    EXPECT_EQ(Manager().List[0].StartDt, Manager().StartDt);
    EXPECT_EQ(Manager().List[1].StartDt, Manager().StartDt);
}

/// How many temporary files of safe writes AFolder holds.
std::size_t TempFilesIn(const fs::path& AFolder) {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(AFolder))
        count += platform::IsSafeWriteTempName(entry.path().filename().string()) ? 1 : 0;
    return count;
}

/// Three files with LF breaks to be written with CR LF; some of them cannot
/// be written. Every case runs with each writer thread, and with the answers
/// given at once and on a later turn of the loop: neither reading ahead nor
/// waiting for an answer may change what happens.
class OutputConflict : public OutputRun,
                       public ::testing::WithParamInterface<std::tuple<TWriterThread, bool>> {
protected:
    void SetUp() override {
        // The manager is not made here, so a test can still change FEnvironment before its first
        // call of Manager() or UseAnswers.
        FWriterThread = std::get<0>(GetParam());
        FA = Source("a.txt", "a\n");
        FB = Source("b.txt", "b\n");
        FC = Source("c.txt", "c\n");
        ChangeLineBreaksToCrLf();
    }
    /// No write permission (refused for root as well).
    static void MakeReadOnly(const fs::path& APath) { ASSERT_EQ(::chmod(APath.c_str(), 0444), 0); }
    static void MakeWritable(const fs::path& APath) { ASSERT_EQ(::chmod(APath.c_str(), 0644), 0); }

    /// The handler of the run's conflicts, answering as the case says.
    void UseAnswers(TConflictAnswers& AAnswers) {
        // True in the case's second value posts the answers to the loop; false gives them at once.
        AAnswers.PostAnswersTo(std::get<1>(GetParam()) ? &FLoop : nullptr);
        Manager().ConflictHandler = &AAnswers;
    }

    fs::path FA, FB, FC;
};

TEST(OutputConflictQuestion, NamesTheFileAndTheError) {
    EXPECT_EQ(ConflictMessageText(u"/t/a.txt", u"Permission denied"),
              u"Folgende Datei konnte nicht geschrieben werden: \"/t/a.txt\" - Fehlermeldung: "
              u"\"Permission denied\"");
}

TEST_P(OutputConflict, RetryAfterTheCauseIsFixed) {
    MakeReadOnly(FB);
    TConflictAnswers answers({TConflictResponse::crRetry});
    // Runs before the answer is given, so the retry finds the file writable. A retry without this
    // would meet the same error again.
    answers.AtQuestion = [&] { MakeWritable(FB); };
    UseAnswers(answers);

    EXPECT_EQ(Run(), TOutputResult::oprSuccess);
    EXPECT_EQ(Statuses(), (std::vector{fosSuccess, fosSuccess, fosSuccess}));
    ASSERT_EQ(answers.Questions.size(), 1u);
    EXPECT_EQ(answers.Questions[0].FileName, PathToText(FB));
    EXPECT_EQ(answers.Questions[0].ErrorMsg, SystemErrorText(EACCES));
    EXPECT_EQ(answers.Questions[0].Previous, TConflictResponse::crUnknown);
    EXPECT_EQ(TTempFolder::Read(FB), "b\r\n");
    EXPECT_EQ(Manager().List[1].BackupCreationStatus, TBackupCreationStatus::bcsCreated);
    TRestorer restorer(BackupFolder());
    restorer.ReadAvailableBackups();
    restorer.ReadContainedFiles(0);
    // b.txt was tried twice but is in the archive once, next to a.txt and c.txt.
    EXPECT_EQ(restorer.GetFileCount(), 3);
}

TEST_P(OutputConflict, SkipLeavesTheFileAndGoesOn) {
    MakeReadOnly(FB);
    TConflictAnswers answers({TConflictResponse::crSkip});
    UseAnswers(answers);

    EXPECT_EQ(Run(), TOutputResult::oprSuccess);
    EXPECT_EQ(Statuses(), (std::vector{fosSuccess, fosFailed, fosSuccess}));
    // For a failed file the status text is the bare error, hence the comparison with the system's
    // text for EACCES.
    EXPECT_EQ(Manager().List[1].GetStatusMsg(), SystemErrorText(EACCES));
    EXPECT_EQ(TTempFolder::Read(FB), "b\n");
    EXPECT_EQ(TTempFolder::Read(FC), "c\r\n");
}

TEST_P(OutputConflict, RunningOutOfMemoryOnAFileIsReportedAsSuchAndTheOthersAreWritten) {
    // Thrown on the thread that reads, which is a worker for two of the three writers. The run has
    // to turn the exception into an ordinary question about that file instead of letting it end
    // the thread.
    FEnvironment.Reader = std::make_shared<THookedReader>([this](const String& APath) {
        if (APath == PathToText(FB))
            throw std::bad_alloc();
    });
    TConflictAnswers answers({TConflictResponse::crSkip});
    Manager().ConflictHandler = &answers;

    EXPECT_EQ(Run(), TOutputResult::oprSuccess);
    EXPECT_EQ(Statuses(), (std::vector{fosSuccess, fosFailed, fosSuccess}));
    EXPECT_EQ(Manager().List[1].GetStatusMsg(), u"Nicht genügend Arbeitsspeicher");
    ASSERT_EQ(answers.Questions.size(), 1u);
    EXPECT_EQ(answers.Questions[0].FileName, PathToText(FB));
    EXPECT_EQ(TTempFolder::Read(FB), "b\n");
    EXPECT_EQ(TTempFolder::Read(FC), "c\r\n");
}

TEST_P(OutputConflict, SkipAllAsksOnce) {
    MakeReadOnly(FA);
    MakeReadOnly(FB);
    TConflictAnswers answers({TConflictResponse::crSkipAll});
    UseAnswers(answers);

    EXPECT_EQ(Run(), TOutputResult::oprSuccess);
    EXPECT_EQ(Statuses(), (std::vector{fosFailed, fosFailed, fosSuccess}));
    // b.txt fails as well but is skipped on the strength of the first answer. c.txt is still
    // written: skip all refers to failures, not to the remaining files.
    EXPECT_EQ(answers.Questions.size(), 1u);
    EXPECT_EQ(TTempFolder::Read(FA), "a\n");
    EXPECT_EQ(TTempFolder::Read(FB), "b\n");
    EXPECT_EQ(TTempFolder::Read(FC), "c\r\n");
}

// The first question has no earlier answer and carries crUnknown. The second carries the skip
// given for a.txt, which a dialog can use to preselect a button.
TEST_P(OutputConflict, TheLastAnswerIsGivenInWithTheNextQuestion) {
    MakeReadOnly(FA);
    MakeReadOnly(FB);
    TConflictAnswers answers({TConflictResponse::crSkip, TConflictResponse::crSkip});
    UseAnswers(answers);

    EXPECT_EQ(Run(), TOutputResult::oprSuccess);
    ASSERT_EQ(answers.Questions.size(), 2u);
    EXPECT_EQ(answers.Questions[0].Previous, TConflictResponse::crUnknown);
    EXPECT_EQ(answers.Questions[1].Previous, TConflictResponse::crSkip);
}

TEST_P(OutputConflict, CancelEndsTheRunAtThatFile) {
    MakeReadOnly(FB);
    TConflictAnswers answers({TConflictResponse::crCancel});
    UseAnswers(answers);

    EXPECT_EQ(Run(), TOutputResult::oprCancelled);
    // The file asked about keeps its failure, those before it stay written, and those after it are
    // not touched.
    EXPECT_EQ(Statuses(), (std::vector{fosSuccess, fosFailed, fosNotYetWritten}));
    EXPECT_EQ(TTempFolder::Read(FC), "c\n");
    EXPECT_EQ(FMessages.Log, (std::vector<std::string>{"started", "finished:oprCancelled"}));
}

TEST_P(OutputConflict, WithoutAHandlerTheAnswerIsCancel) {
    // The very first file fails, so without anybody to ask the run ends there, with nothing
    // written.
    MakeReadOnly(FA);
    EXPECT_EQ(Run(), TOutputResult::oprCancelled);
    EXPECT_EQ(Statuses(), (std::vector{fosFailed, fosNotYetWritten, fosNotYetWritten}));
    EXPECT_EQ(TTempFolder::Read(FB), "b\n");
}

TEST_P(OutputConflict, AFolderInTheTargetsPlace) {
    const fs::path output = FTemp / "out";
    // A folder called b.txt stands where the file should go. All three sources lie in one folder,
    // so the targets lie directly in the output folder.
    fs::create_directories(output / "b.txt");
    TConflictAnswers answers({TConflictResponse::crSkip});
    UseAnswers(answers);

    EXPECT_EQ(Run(TOutputType::outNewFolderAllowOverwrite,
                  [&] { Manager().List.NewOutputDirectory = PathToText(output); }),
              TOutputResult::oprSuccess);
    EXPECT_EQ(Statuses(), (std::vector{fosSuccess, fosFailed, fosSuccess}));
    ASSERT_EQ(answers.Questions.size(), 1u);
    EXPECT_EQ(answers.Questions[0].FileName, PathToText(output / "b.txt"));
    // The system's text for this case is not spelled out; what counts is that a real reason is
    // given and not the general text.
    EXPECT_NE(answers.Questions[0].ErrorMsg, u"Unbekannter Konflikt");
    EXPECT_TRUE(fs::is_directory(output / "b.txt"));
    EXPECT_EQ(TTempFolder::Read(output / "c.txt"), "c\r\n");
}

TEST_P(OutputConflict, WithoutAnOutputFolderNothingIsWritten) {
    TConflictAnswers answers({TConflictResponse::crSkipAll});
    UseAnswers(answers);

    EXPECT_EQ(Run(TOutputType::outNewFolder, [&] { Manager().List.NewOutputDirectory.clear(); }),
              TOutputResult::oprSuccess);
    EXPECT_EQ(Statuses(), (std::vector{fosFailed, fosFailed, fosFailed}));
    EXPECT_EQ(Manager().List[0].ErrorMsg, u"Der angegebene Pfad wurde nicht gefunden");
    ASSERT_EQ(answers.Questions.size(), 1u);
    EXPECT_EQ(answers.Questions[0].FileName, u"?\?\?/a.txt");
    // The question marks are there for display. If they were taken for a path, a folder of that
    // name would turn up in the working directory.
    EXPECT_FALSE(fs::exists("?\?\?"));
}

TEST_P(OutputConflict, AFailedBackupStopsTheRunBeforeWriting) {
    // With a plain file in its place, the backup folder cannot be created, so the backup of the
    // first file fails.
    TTempFolder::WriteFile(BackupFolder(), "a file where the folder should be");
    TConflictAnswers answers({});
    UseAnswers(answers);

    EXPECT_EQ(Run(), TOutputResult::oprBackupFailed);
    EXPECT_EQ(Statuses(), (std::vector{fosBackupFailed, fosNotYetWritten, fosNotYetWritten}));
    EXPECT_EQ(Manager().List[0].BackupCreationStatus, TBackupCreationStatus::bcsFailed);
    // With the system's reason: a file stands where the backup folder should be.
    EXPECT_EQ(Manager().List[0].GetStatusMsg(), u"Sicherung fehlgeschlagen: Not a directory");
    // Unlike a failed write, a failed backup is not put to the user as a question: the run ends at
    // once with its own result, and the files keep their content.
    EXPECT_TRUE(answers.Questions.empty());
    EXPECT_EQ(TTempFolder::Read(FA), "a\n");
    EXPECT_EQ(TTempFolder::Read(FB), "b\n");
}

TEST_P(OutputConflict, AFileThatCannotBeReadIsNotWritten) {
    fs::remove(FB);
    // Even a file that would be written in another code page: nothing of it
    // was read, so there is nothing to write.
    Entry(FB).FileInfo.CodePage = 28591;
    TConflictAnswers answers({TConflictResponse::crSkip});
    UseAnswers(answers);

    EXPECT_EQ(Run(), TOutputResult::oprSuccess);
    EXPECT_EQ(Statuses(), (std::vector{fosSuccess, fosFailed, fosSuccess}));
    EXPECT_EQ(Manager().List[1].ErrorMsg, u"Die angegebene Datei wurde nicht gefunden");
    EXPECT_FALSE(fs::exists(FB));
}

/// The first time APath has been read, AChange is done to it.
void ChangeOnceAfterRead(actions::TProcessorEnvironment& AEnvironment, const fs::path& APath,
                         std::function<void()> AChange) {
    // Has to be called before the manager is made, as the tests below do by calling it ahead of
    // UseAnswers. The flag lives in the lambda, hence mutable.
    AEnvironment.Reader = std::make_shared<THookedReader>(
        [APath, AChange = std::move(AChange), done = false](const String& ARead) mutable {
            if (!done && ARead == PathToText(APath)) {
                // Set before the change is made, so that the second read after a retry finds the
                // file as the first change left it.
                done = true;
                AChange();
            }
        });
}

TEST_P(OutputConflict, ASourceDeletedAfterItWasReadIsNotCreatedAgain) {
    ChangeOnceAfterRead(FEnvironment, FB, [&] { fs::remove(FB); });
    TConflictAnswers answers({TConflictResponse::crSkip});
    UseAnswers(answers);

    // No backup failure either: a file that is gone needs none.
    EXPECT_EQ(Run(), TOutputResult::oprSuccess);
    EXPECT_EQ(Statuses(), (std::vector{fosSuccess, fosFailed, fosSuccess}));
    ASSERT_EQ(answers.Questions.size(), 1u);
    EXPECT_EQ(answers.Questions[0].FileName, PathToText(FB));
    EXPECT_EQ(answers.Questions[0].ErrorMsg, u"Die angegebene Datei wurde nicht gefunden");
    EXPECT_FALSE(fs::exists(FB));
    EXPECT_EQ(TTempFolder::Read(FC), "c\r\n");
}

TEST_P(OutputConflict, ASourceReplacedAfterItWasReadKeepsTheNewContentUntilARetry) {
    ChangeOnceAfterRead(FEnvironment, FB, [&] {
        // Written beside the file and renamed over it, so the name b.txt now leads to a different
        // file, not to the old one with other content.
        TTempFolder::WriteFile(FTemp / "theirs", "theirs\n");
        fs::rename(FTemp / "theirs", FB);
    });
    TConflictAnswers answers({TConflictResponse::crRetry});
    answers.AtQuestion = [&] { EXPECT_EQ(TTempFolder::Read(FB), "theirs\n"); };
    UseAnswers(answers);

    EXPECT_EQ(Run(), TOutputResult::oprSuccess);
    ASSERT_EQ(answers.Questions.size(), 1u);
    EXPECT_EQ(answers.Questions[0].FileName, PathToText(FB));
    EXPECT_EQ(answers.Questions[0].ErrorMsg, u"Die Datei wurde seit dem Einlesen verändert");
    // The retry reads the file as it is now.
    EXPECT_EQ(Statuses(), (std::vector{fosSuccess, fosSuccess, fosSuccess}));
    // The first read gave "b\n", which is thrown away. The retry reads "theirs\n" and writes it
    // with CR LF, so nothing of the other writer's content is lost.
    EXPECT_EQ(TTempFolder::Read(FB), "theirs\r\n");
}

TEST_P(OutputConflict, ASourceWrittenToAfterItWasReadIsNotOverwritten) {
    // Here the file itself is written to, growing from 2 to 7 bytes, while the name still leads to
    // the same place. This too must be noticed before the overwriting.
    ChangeOnceAfterRead(FEnvironment, FB, [&] { TTempFolder::WriteFile(FB, "b\nmore\n"); });
    TConflictAnswers answers({TConflictResponse::crSkip});
    UseAnswers(answers);

    EXPECT_EQ(Run(), TOutputResult::oprSuccess);
    EXPECT_EQ(Statuses(), (std::vector{fosSuccess, fosFailed, fosSuccess}));
    EXPECT_EQ(Manager().List[1].ErrorMsg, u"Die Datei wurde seit dem Einlesen verändert");
    EXPECT_EQ(TTempFolder::Read(FB), "b\nmore\n");
}

TEST_P(OutputConflict, CancelBeforeTheNextFile) {
    // The cancel is set in the callback for a.txt. The run must look at it before it takes up the
    // next file, so exactly one file is written, also when the others have been read ahead.
    Manager().OnItemProcessed = [&](std::size_t AIndex) {
        if (AIndex == 0)
            Manager().Cancel = true;
    };
    EXPECT_EQ(Run(), TOutputResult::oprCancelled);
    EXPECT_EQ(Statuses(), (std::vector{fosSuccess, fosNotYetWritten, fosNotYetWritten}));
    EXPECT_EQ(TTempFolder::Read(FA), "a\r\n");
    EXPECT_EQ(TTempFolder::Read(FB), "b\n");
    EXPECT_EQ(FStates.FWriteFiles.GetExecuted(), FStates.FWriteFiles.GetStarted())
        << "the job is marked cancelled";
}

TEST_P(OutputConflict, CancelWhileAFileIsProcessedLeavesThatFile) {
    // The cancel comes while c.txt is being read, after its content is there but before it is
    // written.
    FEnvironment.Reader = std::make_shared<THookedReader>([&](const String& APath) {
        if (APath == PathToText(FC))
            Manager().Cancel = true;
    });
    EXPECT_EQ(Run(), TOutputResult::oprCancelled);
    const std::vector<TFileOutputStatus> statuses = Statuses();
    if (FWriterThread == TWriterThread::wtMainThreadReadAhead) {
        // The last file may be read before the earlier ones are written: the
        // cancel then comes before them. Whatever was written was whole.
        EXPECT_EQ(statuses[2], fosNotYetWritten);
        // Files are written in list order, so b.txt can be done only if a.txt is. None, the first,
        // or both may have been written, but not the second alone.
        EXPECT_TRUE(statuses[1] == fosNotYetWritten || statuses[0] == fosSuccess);
        // Each of the two files holds its full old or its full new text, matching its status:
        // "a\r\n" if written, "a\n" if not, and likewise for b.
        for (std::size_t i = 0; i < 2; ++i)
            EXPECT_EQ(TTempFolder::Read(i == 0 ? FA : FB),
                      statuses[i] == fosSuccess ? std::string(1, char('a' + i)) + "\r\n"
                                                : std::string(1, char('a' + i)) + "\n");
    } else {
        EXPECT_EQ(statuses, (std::vector{fosSuccess, fosSuccess, fosNotYetWritten}));
    }
    EXPECT_EQ(TTempFolder::Read(FC), "c\n");
}

/// Two names of one file added to the source list: one item, written once,
/// the other name kept as its alias.
TEST_P(OutputConflict, AFileAddedUnderTwoNamesIsOneItemWrittenOnce) {
    for (const bool hardLink : {false, true}) {
        const fs::path other = FTemp / (hardLink ? "hard.txt" : "link.txt");
        const fs::path file = FTemp / "z.txt";
        TTempFolder::WriteFile(file, "z\n");
        if (hardLink)
            fs::create_hard_link(file, other);
        else
            fs::create_symlink(file, other);
        // The link first: the order of adding decides nothing.
        ASSERT_TRUE(FRoot.AddFile(PathToText(other)));
        ASSERT_TRUE(FRoot.AddFile(PathToText(file)));
        FSources.UpdateList();
        // A hard link is as good a name as any; a symbolic link is not
        // taken while the file has a name of its own.
        const fs::path listed = hardLink ? other : file;
        // Whichever name is not listed has to turn up as the alias of the item.
        const fs::path alias = hardLink ? file : other;

        EXPECT_EQ(Run(), TOutputResult::oprSuccess) << hardLink;
        // The three files of the fixture and one more, not two. In the second round a.txt to c.txt
        // are unchanged already but are still in the list.
        ASSERT_EQ(Manager().List.Count(), 4u) << hardLink;
        std::size_t items = 0;
        for (std::size_t i = 0; i < Manager().List.Count(); ++i) {
            const TOutputInfo& item = Manager().List[i];
            // The position of the item depends on the listed name, so it is searched for; the
            // count afterwards makes sure that it was found once.
            if (item.SourceInfo.FileInfo.FullPath != PathToText(listed))
                continue;
            ++items;
            EXPECT_EQ(item.CreationStatus, fosSuccess) << hardLink;
            EXPECT_EQ(item.BackupCreationStatus, TBackupCreationStatus::bcsCreated) << hardLink;
            EXPECT_EQ(item.SourceInfo.Aliases, std::vector<String>{PathToText(alias)}) << hardLink;
        }
        EXPECT_EQ(items, 1u) << hardLink;
        EXPECT_EQ(TTempFolder::Read(file), "z\r\n") << hardLink;
        // Writing must go to the file behind the symbolic link and must not put a plain file in
        // the link's place.
        EXPECT_EQ(fs::is_symlink(other), !hardLink);

        // Puts list and folder back to the three files of the fixture, so the next round starts
        // with the same names free.
        EXPECT_TRUE(FRoot.Remove(PathToText(listed)));
        EXPECT_EQ(FRoot.Find(PathToText(alias)), nullptr) << "the entry goes with its aliases";
        fs::remove(other);
        fs::remove(file);
        FSources.UpdateList();
    }
}

/// A file listed under one name that becomes another listed file's name
/// before the run (replaced by a hard link to it): the run takes that file
/// once, and the second name fails as changed since it was read.
TEST_P(OutputConflict, APathThatNamesAFileTakenAlreadyIsNotProcessedAgain) {
    // The source list still takes b.txt for a file of its own; on the disk it has become a second
    // name of a.txt.
    fs::remove(FB);
    fs::create_hard_link(FA, FB);
    TConflictAnswers answers({TConflictResponse::crSkip});
    UseAnswers(answers);

    EXPECT_EQ(Run(), TOutputResult::oprSuccess);
    EXPECT_EQ(Statuses(), (std::vector{fosSuccess, fosFailed, fosSuccess}));
    EXPECT_EQ(Manager().List[1].ErrorMsg, u"Die Datei wurde seit dem Einlesen verändert");
    EXPECT_EQ(Manager().List[1].BackupCreationStatus, TBackupCreationStatus::bcsNotYetCreated);
    EXPECT_EQ(TTempFolder::Read(FA), "a\r\n");
    // a.txt has new content and both names still lead to it. Replacing the file by a new one under
    // the name a.txt would have left the link count at 1.
    EXPECT_EQ(fs::hard_link_count(FA), 2u);
}

/// The run as the windows have it: a question is answered whenever the
/// user gets to it, or not at all. Three files with LF breaks to be written
/// with CR LF; the second cannot be written at first.
class SteppedRun : public OutputRun, public ::testing::WithParamInterface<TWriterThread> {
protected:
    void SetUp() override {
        FWriterThread = GetParam();
        FA = Source("a.txt", "a\n");
        FB = Source("b.txt", "b\n");
        FC = Source("c.txt", "c\n");
        ChangeLineBreaksToCrLf();
        // Read-only from the start, so each run here stops at b.txt with a.txt written and c.txt
        // still untouched.
        ASSERT_EQ(::chmod(FB.c_str(), 0444), 0);
        Manager().ConflictHandler = &FQuestion;
    }
    // FQuestion belongs to this class and is destroyed before the base class lets go of the
    // manager. A manager stopped in the middle of a question still calls WithdrawConflict, so it
    // has to go here.
    void TearDown() override { FManager.reset(); } // before the handler goes

    /// Starts the run and waits until it asks about b.txt.
    void BeginUntilAsked() {
        // Ticks are counted out instead of running until idle, because a run with an open question
        // does not come to its end.
        Begin();
        ASSERT_TRUE(TickUntil([&] { return !FQuestion.Questions.empty(); }));
    }
    /// How many files the restorer finds in the run's archive.
    int FilesInTheArchive() const {
        TRestorer restorer(BackupFolder());
        restorer.ReadAvailableBackups();
        // Both a missing archive and a second one give -1, so a comparison with a number of files
        // also checks that there is exactly one archive.
        if (restorer.GetBackupCount() != 1)
            return -1;
        restorer.ReadContainedFiles(0);
        return restorer.GetFileCount();
    }

    THeldQuestion FQuestion;
    fs::path FA, FB, FC;
};

TEST_P(SteppedRun, AnAnswerGivenTicksLaterLetsTheRunGoOn) {
    BeginUntilAsked();
    // Ten turns without an answer: the run must neither go on, nor end, nor ask again.
    for (int tick = 0; tick < 10; ++tick)
        FLoop.Advance(jobs::TActionHandler::IdleInterval);

    EXPECT_FALSE(FResult) << "the run waits for its answer";
    EXPECT_TRUE(Manager().IsRunning());
    EXPECT_TRUE(FStates.FWriteFiles.GetIsRunning());
    EXPECT_EQ(Statuses(), (std::vector{fosSuccess, fosFailed, fosNotYetWritten}));
    EXPECT_EQ(TTempFolder::Read(FA), "a\r\n");
    EXPECT_EQ(TTempFolder::Read(FC), "c\n") << "no file after the one asked about is written";
    ASSERT_EQ(FQuestion.Questions.size(), 1u);
    EXPECT_EQ(FQuestion.Questions[0].FileName, PathToText(FB));
    EXPECT_EQ(FQuestion.Questions[0].ErrorMsg, SystemErrorText(EACCES));
    EXPECT_EQ(FQuestion.Questions[0].Previous, TConflictResponse::crUnknown);

    // The cause is removed before the retry is given, since the answer may set off the next
    // attempt right away.
    ASSERT_EQ(::chmod(FB.c_str(), 0644), 0);
    FQuestion.Answer(TConflictResponse::crRetry);
    EXPECT_TRUE(morvane::testing::RunUntilIdle(FLoop, FStates, FHandler));

    EXPECT_EQ(FResult, TOutputResult::oprSuccess);
    EXPECT_EQ(FResults, 1);
    EXPECT_EQ(Statuses(), (std::vector{fosSuccess, fosSuccess, fosSuccess}));
    EXPECT_EQ(TTempFolder::Read(FB), "b\r\n");
    EXPECT_EQ(TTempFolder::Read(FC), "c\r\n");
    EXPECT_EQ(FilesInTheArchive(), 3);
    EXPECT_EQ(FQuestion.Withdrawn, 0);
    EXPECT_FALSE(FStates.FWriteFiles.GetIsRunning());
}

TEST_P(SteppedRun, ACancelWhileAQuestionWaitsEndsTheRunAndWithdrawsIt) {
    const struct {
        const char* Name;
        std::function<void()> Cancel;
    } cases[] = {
        {"the output's cancel", [&] { Manager().Cancel = true; }},
        // Last: the scheduler does not start again.
        {"the scheduler stopping", [&] { FHandler.StopTimer(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The case before has written a.txt and left an archive. Both are undone, so that a.txt
        // has something to change and the count of one archive holds again.
        TTempFolder::WriteFile(FA, "a\n");
        fs::remove_all(BackupFolder());
        // Assigned over the old object and not put in a new one: the manager keeps pointing to the
        // same handler, now with empty records.
        FQuestion = THeldQuestion();
        BeginUntilAsked();

        c.Cancel();
        ASSERT_TRUE(TickUntil([&] { return FResult.has_value(); }));

        EXPECT_EQ(FResult, TOutputResult::oprCancelled);
        EXPECT_EQ(FQuestion.Withdrawn, 1);
        EXPECT_FALSE(Manager().IsRunning());
        EXPECT_EQ(Statuses(), (std::vector{fosSuccess, fosFailed, fosNotYetWritten}));
        EXPECT_EQ(TTempFolder::Read(FC), "c\n");
        EXPECT_EQ(TempFilesIn(FTemp.Path()), 0u);
        EXPECT_EQ(FilesInTheArchive(), 1) << "the archive is closed, with the file written";

        // The answer comes too late: it changes nothing.
        ASSERT_EQ(::chmod(FB.c_str(), 0644), 0);
        // The answer function can still be called after the run has ended. b.txt is writable by
        // now, so a retry wrongly carried out would show in its content, and a second report in
        // FResults.
        FQuestion.Answer(TConflictResponse::crRetry);
        FLoop.Advance(jobs::TActionHandler::IdleInterval);
        EXPECT_EQ(TTempFolder::Read(FB), "b\n");
        EXPECT_EQ(FResults, 1);
        // Read-only again, so that the next case also stops at this file.
        ASSERT_EQ(::chmod(FB.c_str(), 0444), 0);
    }
}

TEST_P(SteppedRun, ARunCannotBeStartedTwiceNorItsListPreparedWhileItGoesOn) {
    Begin();
    // Start has planned the job but the scheduler has not run it yet; a second Start is refused in
    // this state as well as later, while the question is open.
    EXPECT_FALSE(Manager().Start()) << "planned already";
    ASSERT_TRUE(TickUntil([&] { return !FQuestion.Questions.empty(); }));

    EXPECT_FALSE(Manager().Start());
    // A refused Start must leave no trace: a job still marked as due would write the files once
    // more after the end of this run.
    EXPECT_FALSE(FStates.FWriteFiles.GetNeedsUpdate()) << "nothing planned behind the run";
    EXPECT_FALSE(Manager().PrepareList());
    // PrepareList would replace the items the run is working on, so it is refused and list and
    // statuses stay as they are.
    ASSERT_EQ(Manager().List.Count(), 3u) << "the list the run writes is kept";
    EXPECT_EQ(Statuses(), (std::vector{fosSuccess, fosFailed, fosNotYetWritten}));

    FQuestion.Answer(TConflictResponse::crSkip);
    EXPECT_TRUE(morvane::testing::RunUntilIdle(FLoop, FStates, FHandler));
    EXPECT_EQ(FResult, TOutputResult::oprSuccess);
    EXPECT_EQ(FResults, 1);
    EXPECT_EQ(Statuses(), (std::vector{fosSuccess, fosFailed, fosSuccess}));
    EXPECT_EQ(FMessages.Log, (std::vector<std::string>{"started", "finished:oprSuccess"}));

    // Once it has ended, the next run starts.
    TTempFolder::WriteFile(FA, "a\n");
    FQuestion.Pending = nullptr;
    Manager().ConflictHandler = nullptr;
    ASSERT_EQ(::chmod(FB.c_str(), 0644), 0);
    EXPECT_EQ(Run(), TOutputResult::oprSuccess);
    // a.txt has its LF back and b.txt has become writable, so both are written. c.txt has had CR
    // LF since the first run and is unchanged.
    EXPECT_EQ(Statuses(), (std::vector{fosSuccess, fosSuccess, fosUnchanged}));
}

TEST_P(SteppedRun, DestroyingTheManagerWhileAQuestionWaitsLeavesTheFilesWhole) {
    BeginUntilAsked();
    // Stands for the program being closed with the question still open. The manager withdraws the
    // question, closes the archive with the one file written, and does not call OnFinished.
    FManager.reset();

    EXPECT_EQ(FQuestion.Withdrawn, 1);
    EXPECT_FALSE(FResult) << "the end of a run stopped so is not reported";
    EXPECT_EQ(TTempFolder::Read(FA), "a\r\n");
    EXPECT_EQ(TTempFolder::Read(FB), "b\n");
    EXPECT_EQ(TTempFolder::Read(FC), "c\n");
    EXPECT_EQ(TempFilesIn(FTemp.Path()), 0u);
    EXPECT_EQ(FilesInTheArchive(), 1);
    // An answer given after the run has gone does nothing.
    FQuestion.Answer(TConflictResponse::crRetry);
    FLoop.Advance(jobs::TActionHandler::IdleInterval);
    EXPECT_EQ(TTempFolder::Read(FC), "c\n");
}

TEST_P(SteppedRun, TheLoopRunsOtherCallsWhileTheRunWaits) {
    // While the worker processes a.txt, a call posted then must run before
    // the worker goes on: the loop is not held by the run.
    std::promise<void> ran;
    std::future<void> done = ran.get_future();
    const bool onWorker = GetParam() == TWriterThread::wtWorkerThread;
    FEnvironment.Reader = std::make_shared<THookedReader>([&](const String& APath) {
        // The wait below is possible on a worker alone. On the main thread it would block the very
        // loop that has to run the posted call, and the 30 seconds would pass in vain.
        if (!onWorker || APath != PathToText(FA))
            return;
        // A promise can be fulfilled once, so this relies on a.txt being read a single time during
        // the run.
        FLoop.Post([&] { ran.set_value(); });
        EXPECT_EQ(done.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    });
    // SetUp has made a manager already, before the reader was replaced. It is made anew to use
    // this reader, and so needs its conflict handler again.
    FManager.reset();
    Manager().ConflictHandler = &FQuestion;
    BeginUntilAsked();

    bool posted = false;
    bool timed = false;
    FLoop.Post([&] { posted = true; });
    FLoop.StartOneShotTimer(10, [&] { timed = true; });
    // Moves the clock just far enough for the timer of 10 ms. Call and timer must both have run
    // while the question stays open.
    FLoop.Advance(10);
    EXPECT_TRUE(posted);
    EXPECT_TRUE(timed);
    EXPECT_FALSE(FResult);

    FQuestion.Answer(TConflictResponse::crSkip);
    EXPECT_TRUE(morvane::testing::RunUntilIdle(FLoop, FStates, FHandler));
    EXPECT_EQ(FResult, TOutputResult::oprSuccess);
    EXPECT_EQ(Statuses(), (std::vector{fosSuccess, fosFailed, fosSuccess}));
    if (onWorker) {
        EXPECT_EQ(FManagerLoop.NestedRuns, 0) << "the run never runs the loop from inside itself";
    }
}

INSTANTIATE_TEST_SUITE_P(EachWriterThread, SteppedRun,
                         ::testing::Values(TWriterThread::wtWorkerThread,
                                           TWriterThread::wtMainThread,
                                           TWriterThread::wtMainThreadReadAhead),
                         [](const auto& AInfo) {
                             return std::string(rtl::EnumToName(AInfo.param));
                         });

/// Runs whose files are read ahead have their new contents flushed
/// together before they replace the files.
class GroupedWrites : public OutputRun {
protected:
    void SetUp() override {
        FWriterThread = TWriterThread::wtMainThreadReadAhead;
        for (std::size_t i = 0; i < kFiles; ++i)
            FFiles.push_back(Source(Name(i), "line " + std::to_string(i) + "\n"));
        ChangeLineBreaksToCrLf();
    }
    /// In the list's order: names sort with their numbers by value (a
    /// "0" alone would join the letters before it).
    static std::string Name(std::size_t AIndex) {
        // Numbered from 1, so index 0 is f1.txt and index 100 is f101.txt. Sorted by value, f2.txt
        // comes before f10.txt, and FFiles and the manager's list agree index by index.
        return "f" + std::to_string(AIndex + 1) + ".txt";
    }
    bool IsWritten(std::size_t AIndex) const {
        // Looks at the last line break alone, so it works for whatever text a test has put into
        // the file.
        return TTempFolder::Read(FFiles[AIndex]).ends_with("\r\n");
    }

    // Besides spanning groups, this must stay above 100, the file made read-only in one test, and
    // above 66, the last index the commit test touches.
    static constexpr std::size_t kFiles = 150; // more than one group
    std::vector<fs::path> FFiles;
};

TEST_F(GroupedWrites, SeveralWorkersLeaveNoReplacedFileBehind) {
    // With several workers the old files are removed by them, not by the
    // commits; whatever they have not removed goes before the run ends.
    for (const std::size_t workers : {2u, 3u}) {
        // Gives every file its LF back, as the round before has changed them all.
        for (const fs::path& file : FFiles)
            TTempFolder::WriteFile(file, "line\n");
        Manager().ReadAheadThreads = workers;

        EXPECT_EQ(Run(), TOutputResult::oprSuccess) << workers;
        EXPECT_EQ(TempFilesIn(FTemp.Path()), 0u) << workers;
        for (std::size_t i = 0; i < kFiles; ++i)
            ASSERT_EQ(TTempFolder::Read(FFiles[i]), "line\r\n") << workers << " " << i;
    }
}

TEST_F(GroupedWrites, AQuestionFindsEveryFileBeforeItWrittenAndNoneAfterIt) {
    // Falls inside a group and not at its start: the files collected before it have to be written
    // before the question is put, although their group is not full.
    constexpr std::size_t kReadOnly = 100;
    ASSERT_EQ(::chmod(FFiles[kReadOnly].c_str(), 0444), 0);
    TConflictAnswers answers({TConflictResponse::crSkip});
    answers.AtQuestion = [&] {
        // Checked at the moment of the question: files 0 to 99 are finished, 100 and all later
        // ones still have their old breaks, even if they have been read already.
        for (std::size_t i = 0; i < kFiles; ++i)
            EXPECT_EQ(IsWritten(i), i < kReadOnly) << i;
        EXPECT_EQ(TempFilesIn(FTemp.Path()), 0u);
    };
    Manager().ConflictHandler = &answers;
    std::vector<std::size_t> processed;
    Manager().OnItemProcessed = [&](std::size_t AIndex) { processed.push_back(AIndex); };

    EXPECT_EQ(Run(), TOutputResult::oprSuccess);
    ASSERT_EQ(answers.Questions.size(), 1u);
    EXPECT_EQ(answers.Questions[0].FileName, PathToText(FFiles[kReadOnly]));
    std::vector<std::size_t> inOrder(kFiles);
    // 0, 1, 2 and so on up to 149: the file that failed is reported as processed too, and in its
    // place.
    std::iota(inOrder.begin(), inOrder.end(), std::size_t{0});
    EXPECT_EQ(processed, inOrder);
    for (std::size_t i = 0; i < kFiles; ++i) {
        EXPECT_EQ(IsWritten(i), i != kReadOnly) << i;
        EXPECT_EQ(Manager().List[i].CreationStatus, i == kReadOnly ? fosFailed : fosSuccess) << i;
    }
    EXPECT_EQ(TempFilesIn(FTemp.Path()), 0u);
}

TEST_F(GroupedWrites, AFileThatFailsAtItsCommitHasTheFilesProcessedAfterItReadAgain) {
    // Every file of a group is processed, and (but in the first group) backed
    // up, before the first of them is written. Once the group's first file
    // is reported written, the next one changes: it fails at its commit.
    for (const std::size_t firstOfGroup : {std::size_t{0}, std::size_t{64}}) {
        SCOPED_TRACE(firstOfGroup);
        for (std::size_t i = 0; i < kFiles; ++i)
            TTempFolder::WriteFile(FFiles[i], "line " + std::to_string(i) + "\n");
        // Removed so that this round's archive is the only one and the count of one below holds.
        fs::remove_all(BackupFolder());
        const std::size_t changed = firstOfGroup + 1;
        const std::size_t reread = firstOfGroup + 2;
        Manager().OnItemProcessed = [&](std::size_t AIndex) {
            // Comes after the first file of the group has been written and before the second is.
            // That one has been read and prepared by then, so its prepared content no longer fits
            // the file.
            if (AIndex == firstOfGroup)
                TTempFolder::WriteFile(FFiles[changed], "theirs\n");
        };
        TConflictAnswers answers({TConflictResponse::crSkip});
        answers.AtQuestion = [&] {
            // Everything up to the first file of the group is in place. For 64 these are the files
            // 0 to 64; file 65 has just failed, and the rest must not have been replaced ahead of
            // the answer.
            for (std::size_t i = 0; i < kFiles; ++i)
                EXPECT_EQ(IsWritten(i), i <= firstOfGroup) << i;
            EXPECT_EQ(TempFilesIn(FTemp.Path()), 0u) << "what was staged after it is dropped";
            // Read again after the answer, so this content is what it gets
            // and what its backup holds.
            TTempFolder::WriteFile(FFiles[reread], "changed while asked\n");
        };
        Manager().ConflictHandler = &answers;

        EXPECT_EQ(Run(), TOutputResult::oprSuccess);
        ASSERT_EQ(answers.Questions.size(), 1u);
        EXPECT_EQ(answers.Questions[0].FileName, PathToText(FFiles[changed]));
        EXPECT_EQ(answers.Questions[0].ErrorMsg, u"Die Datei wurde seit dem Einlesen verändert");
        EXPECT_EQ(TTempFolder::Read(FFiles[changed]), "theirs\n");
        EXPECT_EQ(TTempFolder::Read(FFiles[reread]), "changed while asked\r\n");
        for (std::size_t i = 0; i < kFiles; ++i)
            EXPECT_EQ(IsWritten(i), i != changed) << i;

        // Each file written was backed up once, as it was just before; the
        // file that was not written is not in the archive.
        TRestorer restorer(BackupFolder());
        restorer.ReadAvailableBackups();
        ASSERT_EQ(restorer.GetBackupCount(), 1);
        restorer.ReadContainedFiles(0);
        // 149 of 150 files. A backup made ahead for the failed file must not remain, and the files
        // processed a second time must not be in the archive twice.
        ASSERT_EQ(restorer.GetFileCount(), static_cast<int>(kFiles - 1));
        EXPECT_EQ(restorer.RestoreFileList(), TRestoreResult::rsrSuccess);
        EXPECT_EQ(TTempFolder::Read(FFiles[reread]), "changed while asked\n");
        EXPECT_EQ(TTempFolder::Read(FFiles[changed]), "theirs\n");
        for (std::size_t i = 0; i < kFiles; ++i) {
            if (i == changed || i == reread)
                continue;
            EXPECT_EQ(TTempFolder::Read(FFiles[i]), "line " + std::to_string(i) + "\n") << i;
        }
        // Callback and conflict handler refer to variables of this round, so the manager has to go
        // before they do. The next round starts with a new one.
        FManager.reset();
    }
}

// Three writers with two ways of answering make six variants of each test, named for example
// wtMainThread and wtMainThread_AnsweredLater.
INSTANTIATE_TEST_SUITE_P(EachWriterThread, OutputConflict,
                         ::testing::Combine(::testing::Values(TWriterThread::wtWorkerThread,
                                                              TWriterThread::wtMainThread,
                                                              TWriterThread::wtMainThreadReadAhead),
                                            ::testing::Bool()),
                         [](const auto& AInfo) {
                             return std::string(rtl::EnumToName(std::get<0>(AInfo.param))) +
                                    (std::get<1>(AInfo.param) ? "_AnsweredLater" : "");
                         });

} // namespace
} // namespace morvane::app::output
