#include "app/output/OutputGenerator.h"

#include "app/shared/Translation.h"
#include "platform/AtomicFileWriter.h"
#include "platform/FileIO.h"
#include "rtl/strings/Encodings.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/TextMemory.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace morvane::app::output {

namespace fs = std::filesystem;
using actions::TProcessResult;
using sources::TSourceInfo;

namespace {

/// How often a run that waits for an answer looks for a cancel.
constexpr std::int64_t kCancelCheckMs = 50;

/// How many files, and how many bytes of sources, may wait for their
/// commit: enough that one flush of the disk serves many files, few enough
/// that the descriptors held and the disk space taken twice stay small.
constexpr std::size_t kMaxOpenAttempts = 64;
constexpr std::uint64_t kMaxStagedBytes = std::uint64_t{64} << 20;

/// Why a file the action list could not read is not readable.
String ReadErrorText(const sources::TFileInfo& AFileInfo) {
    const fs::path path = rtl::strings::PathFromText(AFileInfo.FullPath);
    std::error_code error;
    if (!fs::exists(path, error))
        return String(sources::read_errors::kFileNotFound);
    std::string head;
    return SystemErrorText(platform::ReadFileHead(path, 1, head));
}

/// The version of the source file that the action list is about to read;
/// none when there is no file to read.
std::optional<platform::TFileIdentity> SourceVersion(const sources::TFileInfo& AFileInfo) {
    platform::TFileIdentity identity;
    if (platform::QueryFileIdentity(rtl::strings::PathFromText(AFileInfo.FullPath), identity))
        return std::nullopt;
    return identity;
}

/// Why a source could not be overwritten with its result.
String SourceWriteErrorText(int AError) {
    if (AError == ENOENT)
        return String(sources::read_errors::kFileNotFound);
    if (AError == ESTALE)
        return String(output_texts::kChangedSinceRead);
    return SystemErrorText(AError);
}

/// The size of the entry's source file in bytes, as the list knows it.
std::uint64_t SourceBytes(const TSourceInfo& AEntry) {
    return static_cast<std::uint64_t>(std::max<std::int64_t>(AEntry.FileInfo.Size, 0));
}

/// Whether anything (a dangling link too) is at the path.
bool PathIsTaken(const fs::path& APath) {
    std::error_code error;
    return fs::symlink_status(APath, error).type() != fs::file_type::not_found;
}

} // namespace

String ConflictMessageText(StringView AFileName, StringView AErrorMsg) {
    return settings::Tr(conflict_texts::kMessage, AFileName, AErrorMsg);
}

void TAnswerOutputConflictsAtOnce::AskConflict(const TConflictQuestion& AQuestion,
                                               TAnswer AAnswer) {
    AAnswer(AnswerConflict(AQuestion.FileName, AQuestion.ErrorMsg, AQuestion.Previous));
}

TOutputThread::TOutputThread(TOutputInfo& AItem, TOutputType AOutputType,
                             const TFolderMap& AFolderMap, actions::TProcessor& AProcessor,
                             TBackup* ABackup, TFuncIsCanceled ACancel,
                             platform::TFolderFlushes* AFolderFlushes)
    : FItem(AItem), FOutputType(AOutputType), FFolderMap(AFolderMap), FProcessor(AProcessor),
      FBackup(ABackup), FCancel(std::move(ACancel)), FFolderFlushes(AFolderFlushes) {}

bool TOutputThread::Execute() noexcept {
    return Finish(Prepare(FItem.SourceInfo, FProcessor, FCancel));
}

TPreparedItem TOutputThread::Prepare(TSourceInfo& AEntry, actions::TProcessor& AProcessor,
                                     const TFuncIsCanceled& ACancel) noexcept {
    TPreparedItem prepared;
    try {
        // Taken before the read: a source deleted, replaced or written to
        // from now on differs from it, and must not receive a result made
        // from what it held before.
        prepared.ReadVersion = SourceVersion(AEntry.FileInfo);
        prepared.Result = AProcessor.ProcessItem(AEntry, ACancel);
    } catch (...) {
        prepared.Result = TProcessResult::prsFailed;
        AEntry.ProcessingError = CaughtErrorText();
    }
    return prepared;
}

bool TOutputThread::Finish(TPreparedItem APrepared) noexcept {
    std::optional<TStagedOutput> staged;
    const bool finished = Stage(APrepared, staged);
    if (staged)
        Complete(*staged);
    return finished;
}

bool TOutputThread::Stage(TPreparedItem& APrepared,
                          std::optional<TStagedOutput>& AStaged) noexcept {
    try {
        return StageWrite(APrepared, AStaged);
    } catch (...) {
        AStaged.reset();
        Fail(CaughtErrorText());
        return true;
    }
}

void TOutputThread::Complete(TStagedOutput& AStaged) noexcept {
    try {
        CompleteWrite(AStaged);
    } catch (...) {
        Fail(CaughtErrorText());
    }
}

void TOutputThread::Fail(String AErrorMsg) {
    FItem.ErrorMsg = std::move(AErrorMsg);
    FItem.CreationStatus = TFileOutputStatus::fosFailed;
}

bool TOutputThread::StageWrite(TPreparedItem& APrepared, std::optional<TStagedOutput>& AStaged) {
    TSourceInfo& entry = FItem.SourceInfo;
    switch (APrepared.Result) {
    case TProcessResult::prsCanceled:
        return false;
    case TProcessResult::prsUnreadable:
        Fail(ReadErrorText(entry.FileInfo));
        return true;
    case TProcessResult::prsFailed:
        Fail(entry.ProcessingError.empty() ? String(output_texts::kUnknownConflict)
                                           : entry.ProcessingError);
        return true;
    case TProcessResult::prsSkipped:
    case TProcessResult::prsRefused: // the reader's check left it alone
        FItem.CreationStatus = TFileOutputStatus::fosUnchanged;
        return true;
    case TProcessResult::prsDone:
        break;
    }
    if (!HasOutputChanges(entry)) {
        FItem.CreationStatus = TFileOutputStatus::fosUnchanged;
        return true;
    }
    if (APrepared.Ahead) {
        if (!APrepared.Ahead->ErrorMsg.empty())
            Fail(std::move(APrepared.Ahead->ErrorMsg));
        else
            AStaged = std::move(APrepared.Ahead->Staged);
        APrepared.Ahead.reset();
        return true;
    }
    if (std::optional<String> error = StageChanges(APrepared, AStaged))
        Fail(std::move(*error));
    return true;
}

void TOutputThread::StageAhead(TPreparedItem& APrepared) const noexcept {
    if (APrepared.Result != TProcessResult::prsDone || !HasOutputChanges(FItem.SourceInfo))
        return;
    TStagedAhead& ahead = APrepared.Ahead.emplace();
    try {
        if (std::optional<String> error = StageChanges(APrepared, ahead.Staged))
            ahead.ErrorMsg = std::move(*error);
    } catch (...) {
        ahead.Staged.reset();
        ahead.ErrorMsg = CaughtErrorText();
    }
    if (ahead.ErrorMsg.empty() && !ahead.Staged)
        ahead.ErrorMsg = String(output_texts::kUnknownConflict);
}

std::optional<String> TOutputThread::StageChanges(const TPreparedItem& APrepared,
                                                  std::optional<TStagedOutput>& AStaged) const {
    const TSourceInfo& entry = FItem.SourceInfo;
    const std::optional<platform::TFileIdentity>& readVersion = APrepared.ReadVersion;
    const std::optional<String> target = FItem.TargetPath(FOutputType, FFolderMap);
    if (!target)
        return String(sources::read_errors::kFolderNotFound);
    TStagedOutput staged{.File = nullptr,
                         .Path = rtl::strings::PathFromText(*target),
                         .OverwritesSource = *target == entry.FileInfo.FullPath,
                         .ReadVersion = readVersion};
    const fs::path& path = staged.Path;
    if (!MayOverwrite(FOutputType) && PathIsTaken(path))
        return String(output_texts::kFileExists);
    if (staged.OverwritesSource && !readVersion) {
        // No version before the read, yet something was read: the file came
        // into being meanwhile.
        return SourceWriteErrorText(ESTALE);
    }

    // A source's own folder is never made again: when it is gone, so is the
    // source, which the write finds.
    std::error_code folderError;
    if (!staged.OverwritesSource)
        fs::create_directories(path.parent_path(), folderError);
    if (folderError)
        return SystemErrorText(folderError.value());
    const sources::TFileInfo& file = entry.FileInfo;
    const platform::TSafeWriteTerms terms{.RequiredTarget =
                                              staged.OverwritesSource ? readVersion : std::nullopt,
                                          .FolderFlushes = FFolderFlushes};
    if (const int error = rtl::strings::StageTextFile(path, file.NewCodePage, file.NewBOM,
                                                      entry.PreviewText, terms, staged.File))
        return staged.OverwritesSource ? SourceWriteErrorText(error) : SystemErrorText(error);
    AStaged = std::move(staged);
    return std::nullopt;
}

bool TOutputThread::BackUp(const TStagedOutput& AStaged, bool AFlush) noexcept {
    try {
        return BackUpStaged(AStaged, AFlush);
    } catch (...) {
        Fail(CaughtErrorText());
        return false;
    }
}

bool TOutputThread::BackUpStaged(const TStagedOutput& AStaged, bool AFlush) {
    if (FOutputType != TOutputType::outOverwrite || !FBackup ||
        FItem.BackupCreationStatus == TBackupCreationStatus::bcsCreated)
        return true;
    const fs::path& path = AStaged.Path;
    // Checked before the backup as well as by the commit: a source that is
    // gone needs no backup, and one that changed is not written.
    if (const int error = AStaged.OverwritesSource
                              ? platform::CheckFileIdentity(path, *AStaged.ReadVersion)
                              : 0) {
        Fail(SourceWriteErrorText(error));
        return false;
    }
    errno = 0;
    if (!FBackup->Add(path, AFlush)) {
        FItem.BackupCreationStatus = TBackupCreationStatus::bcsFailed;
        FItem.CreationStatus = TFileOutputStatus::fosBackupFailed;
        FItem.ErrorMsg = SystemErrorText(errno);
        return false;
    }
    FItem.BackupCreationStatus = TBackupCreationStatus::bcsCreated;
    return true;
}

void TOutputThread::CompleteWrite(TStagedOutput& AStaged) {
    if (!BackUpStaged(AStaged, true))
        return;
    if (const int error = AStaged.File->Commit()) {
        Fail(AStaged.OverwritesSource ? SourceWriteErrorText(error) : SystemErrorText(error));
        return;
    }

    sources::TFileInfo& file = FItem.SourceInfo.FileInfo;
    if (platform::TFileFacts written; AStaged.File->WrittenFacts(written))
        file.LastModified = written.LastModified; // as the commit left it
    else
        file.RereadLastModifiedDate();
    if (AStaged.OverwritesSource) {
        // The file now holds what it was written as: read it so from now on.
        file.CodePage = file.NewCodePage;
        file.BomType = file.NewBOM;
    }
    FItem.ErrorMsg.clear();
    FItem.CreationStatus = TFileOutputStatus::fosSuccess;
}

TOutputGenerator::TOutputGenerator(TOutputInfoList& AList,
                                   std::unique_ptr<actions::TProcessor> AProcessor,
                                   std::unique_ptr<TBackup> ABackup, jobs::IMainLoop& ALoop,
                                   TFuncIsCanceled ACancel, const TOutputEvents& AEvents,
                                   TWriterThread AWriterThread, std::size_t AReadAheadThreads)
    : FList(AList), FProcessor(std::move(AProcessor)), FBackup(std::move(ABackup)), FLoop(ALoop),
      FCancel(std::move(ACancel)), FEvents(AEvents), FWriterThread(AWriterThread),
      FReadAheadThreads(std::max<std::size_t>(AReadAheadThreads, 1)),
      FSelf(std::make_shared<TOutputGenerator*>(this)) {}

TOutputGenerator::~TOutputGenerator() {
    FSelf.reset();   // nothing posted or answered reaches the run any more
    FWorker.reset(); // the attempt on the worker ends first
    StopCancelCheck();
    if (FState == TRunState::WaitingForAnswer && FEvents.ConflictHandler)
        FEvents.ConflictHandler->WithdrawConflict();
    FReadAhead.reset();
    FOpenAttempts.clear(); // their temporary files go; the archive closes with FBackup
}

bool TOutputGenerator::IsRunning() const {
    return FState != TRunState::NotStarted && FState != TRunState::Ended;
}

bool TOutputGenerator::Start(const TSourceInfo* ASelected, TOnRunEnded AOnEnded) {
    if (FState != TRunState::NotStarted)
        return false;
    if (FWriterThread == TWriterThread::wtWorkerThread)
        FWorker = std::make_unique<jobs::TSerialWorker>();
    if (CanReadAhead())
        FReadAhead = MakeReadAhead();
    FSelected = ASelected;
    FOnEnded = std::move(AOnEnded);
    FAttemptedFiles.reserve(FList.Count());
    FState = TRunState::Working;
    Drive();
    return true;
}

void TOutputGenerator::Drive() {
    if (FDriving)
        return;
    FDriving = true;
    try {
        while (FState == TRunState::Working) {
            if (FNextStep)
                std::exchange(FNextStep, nullptr)();
            else
                ProceedOnce();
        }
    } catch (...) {
        Abort();
    }
    FDriving = false;
    if (FState != TRunState::Ending)
        return; // waits for the worker or an answer
    FState = TRunState::Ended;
    // The last thing the run does: the owner may destroy it.
    if (const TOnRunEnded onEnded = std::exchange(FOnEnded, nullptr))
        onEnded(FResult);
}

void TOutputGenerator::Resume(TStep ANext) {
    FNextStep = std::move(ANext);
    FState = TRunState::Working;
    Drive();
}

void TOutputGenerator::ProceedOnce() {
    const bool cancelled = rtl::text::IsRunCanceled(FCancel);
    const std::size_t count = FList.Count();
    if (FNext == count || cancelled || MustConclude()) {
        const TConclusion conclusion = ConcludeOpenAttempts();
        if (conclusion.RunEnd)
            return End(*conclusion.RunEnd);
        if (conclusion.AskAbout)
            return Ask(*conclusion.AskAbout);
        if (cancelled)
            return End(TOutputResult::oprCancelled);
        if (FNext == count)
            return End(TOutputResult::oprSuccess);
    }
    ResumeReadAhead(FNext);
    AttemptNext(FNext++);
}

void TOutputGenerator::Delegate(TStep AWork, TStep AThen) {
    if (!FWorker) {
        AWork();
        FNextStep = std::move(AThen);
        return;
    }
    FState = TRunState::WaitingForWorker;
    FWorker->Run([this, work = std::move(AWork), then = std::move(AThen), &loop = FLoop,
                  self = std::weak_ptr(FSelf)]() mutable {
        // The generator waits for this task before it goes (see its
        // destructor), so the work may use it. Nothing thrown leaves the
        // thread: the run then fails on the main thread.
        try {
            work();
        } catch (...) {
            then = [this] { Abort(); };
        }
        loop.Post([self, then = std::move(then)]() mutable {
            if (const auto generator = self.lock())
                (*generator)->Resume(std::move(then));
        });
    });
}

bool TOutputGenerator::MustConclude() const {
    if (FOpenAttempts.empty())
        return false;
    if (!FReadAhead)
        return true; // each file is written at once
    const TOpenAttempt& last = FOpenAttempts.back();
    const TFileOutputStatus status = FList[last.Index].CreationStatus;
    const bool mayWait =
        last.Staged || (last.Finished && (status == TFileOutputStatus::fosSuccess ||
                                          status == TFileOutputStatus::fosUnchanged));
    return !mayWait || FOpenAttempts.size() >= kMaxOpenAttempts || FStagedBytes >= kMaxStagedBytes;
}

void TOutputGenerator::AttemptNext(std::size_t AIndex) {
    TOutputInfo& item = FList[AIndex];
    TOpenAttempt open{.Index = AIndex,
                      .Finished = true,
                      .Staged = std::nullopt,
                      .ReadVersion = std::nullopt,
                      .EntriesBefore = std::nullopt,
                      .StatusBefore = item.CreationStatus,
                      .ErrorMsgBefore = item.ErrorMsg};
    if (!FReadAhead) {
        RunAttempt(AIndex, [this, AIndex, status = open.StatusBefore,
                            errorMsg = open.ErrorMsgBefore](bool AFinished) {
            ReleaseTexts(AIndex);
            FOpenAttempts.push_back(TOpenAttempt{.Index = AIndex,
                                                 .Finished = AFinished,
                                                 .Staged = std::nullopt,
                                                 .ReadVersion = std::nullopt,
                                                 .EntriesBefore = std::nullopt,
                                                 .StatusBefore = status,
                                                 .ErrorMsgBefore = errorMsg});
        });
        return;
    }
    const bool takenFromAhead = FReadAhead->IsRunning();
    TPreparedItem prepared = takenFromAhead
                                 ? FReadAhead->Take(AIndex)
                                 : TOutputThread::Prepare(item.SourceInfo, *FProcessor, FCancel);
    if (TakeFile(AIndex, prepared.ReadVersion)) {
        open.ReadVersion = prepared.ReadVersion;
        if (!takenFromAhead) // else the worker did
            RemoveStaleTempFilesOnce(AIndex);
        // A result staged ahead becomes the item's (its failure too).
        open.Finished = MakeAttempt(AIndex).Stage(prepared, open.Staged);
        if (open.Staged)
            FStagedBytes += SourceBytes(item.SourceInfo);
    }
    ReleaseTexts(AIndex);
    FOpenAttempts.push_back(std::move(open));
}

TOutputThread TOutputGenerator::MakeAttempt(std::size_t AIndex) {
    return TOutputThread(FList[AIndex], FList.OutputType, FList.FolderMap(), *FProcessor,
                         FBackup.get(), FCancel, &FFolderFlushes);
}

void TOutputGenerator::RunAttempt(std::size_t AIndex, std::function<void(bool AFinished)> AThen) {
    const std::size_t flushesBefore = FFolderFlushes.AddCount();
    // The item, and what the run keeps of the files it took and the folders
    // it cleaned, are the worker's until its report is back.
    Delegate(
        [this, AIndex] {
            FAttemptFinished = true;
            RemoveStaleTempFilesOnce(AIndex);
            TPreparedItem prepared =
                TOutputThread::Prepare(FList[AIndex].SourceInfo, *FProcessor, FCancel);
            if (TakeFile(AIndex, prepared.ReadVersion))
                FAttemptFinished = MakeAttempt(AIndex).Finish(std::move(prepared));
        },
        [this, AIndex, flushesBefore, then = std::move(AThen)] {
            NoteFolderFlush(AIndex, flushesBefore);
            then(FAttemptFinished);
        });
}

TOutputGenerator::TConclusion TOutputGenerator::ConcludeOpenAttempts() {
    std::vector<platform::TAtomicFileWriter*> staged;
    for (const TOpenAttempt& open : FOpenAttempts)
        if (open.Staged)
            staged.push_back(open.Staged->File.get());
    platform::FlushSealed(staged);
    BackUpTogether();

    TConclusion conclusion;
    // One commit lock for consecutive commits into one folder.
    const platform::TCommitLockHold commitLocks(FFolderFlushes);
    for (std::size_t k = 0; k < FOpenAttempts.size(); ++k) {
        TOpenAttempt& open = FOpenAttempts[k];
        if (open.Staged) {
            const std::size_t flushesBefore = FFolderFlushes.AddCount();
            MakeAttempt(open.Index).Complete(*open.Staged);
            open.Staged.reset();
            NoteFolderFlush(open.Index, flushesBefore);
        }
        const TVerdict verdict = Judge(open.Index, open.Finished);
        if (verdict == TVerdict::Question) {
            // The files after this one are read once the question is
            // answered, as they would be without reading ahead or writing
            // together.
            StopReadAhead();
            DropOpenAttemptsAfter(open.Index);
            conclusion.AskAbout = open.Index;
            break;
        }
        TItemEnd end = verdict == TVerdict::Cancelled      ? TItemEnd::Cancelled
                       : verdict == TVerdict::BackupFailed ? TItemEnd::BackupFailed
                                                           : TItemEnd::Done;
        EndItem(open.Index, end);
        const bool last = k + 1 == FOpenAttempts.size();
        if (end == TItemEnd::Done && !last && rtl::text::IsRunCanceled(FCancel))
            end = TItemEnd::Cancelled; // the files after it are left alone
        if (end == TItemEnd::Done)
            continue;
        DropOpenAttemptsAfter(open.Index);
        conclusion.RunEnd = end == TItemEnd::Cancelled ? TOutputResult::oprCancelled
                                                       : TOutputResult::oprBackupFailed;
        break;
    }
    FOpenAttempts.clear();
    FStagedBytes = 0;
    return conclusion;
}

void TOutputGenerator::BackUpTogether() {
    if (!FBackup || !FBackup->CanTakeBack())
        return;
    TOpenAttempt* first = nullptr;
    for (TOpenAttempt& open : FOpenAttempts) {
        if (!open.Staged)
            continue;
        const std::size_t entries = FBackup->EntryCount();
        if (!MakeAttempt(open.Index).BackUp(*open.Staged, false)) {
            open.Staged.reset();
            break; // the files after it are backed up as they are committed
        }
        open.EntriesBefore = entries;
        if (!first)
            first = &open;
    }
    errno = 0;
    if (!first || FBackup->Flush())
        return;
    // Not one backup of the group can be relied on: the first one failed.
    TOutputInfo& item = FList[first->Index];
    item.BackupCreationStatus = TBackupCreationStatus::bcsFailed;
    item.CreationStatus = TFileOutputStatus::fosBackupFailed;
    item.ErrorMsg = SystemErrorText(errno);
    first->Staged.reset();
}

TOutputGenerator::TVerdict TOutputGenerator::Judge(std::size_t AIndex, bool AFinished) const {
    using enum TFileOutputStatus;
    const TFileOutputStatus status = FList[AIndex].CreationStatus;
    if (!AFinished)
        return TVerdict::Cancelled;
    if (status == fosSuccess || status == fosUnchanged)
        return TVerdict::Done;
    // Checked before "skip all": without its backup no further file may be
    // overwritten.
    if (status == fosBackupFailed)
        return TVerdict::BackupFailed;
    if (ConflictResponse == TConflictResponse::crSkipAll)
        return TVerdict::Done;
    return TVerdict::Question;
}

void TOutputGenerator::EndItem(std::size_t AIndex, TItemEnd AEnd) {
    if (FEvents.OnItemProcessed)
        FEvents.OnItemProcessed(AIndex);
    if (AEnd != TItemEnd::Done)
        return;
    if (FEvents.OnProgress)
        FEvents.OnProgress(static_cast<std::int32_t>(std::lround(
            static_cast<double>(AIndex + 1) * 100.0 / static_cast<double>(FList.Count()))));
    // On the main thread the loop gets its turn between two files; with the
    // worker it has it while each file is written.
    if (!FWorker)
        FLoop.ProcessEvents(0);
}

void TOutputGenerator::Ask(std::size_t AIndex) {
    IAnswerOutputConflicts* const handler = FEvents.ConflictHandler;
    if (!handler)
        return ApplyAnswer(AIndex, TConflictResponse::crCancel);
    FState = TRunState::WaitingForAnswer;
    FAskedItem = AIndex;
    const std::uint64_t question = ++FQuestion;
    FCancelCheck = FLoop.StartRepeatingTimer(kCancelCheckMs, [self = std::weak_ptr(FSelf)] {
        if (const auto generator = self.lock())
            (*generator)->CheckCancelWhileAsking();
    });
    const TOutputInfo& item = FList[AIndex];
    // An answer given at once is taken up by the steps that run now.
    handler->AskConflict(TConflictQuestion{.FileName = FList.GetOutputFileName(AIndex),
                                           .ErrorMsg = item.ErrorMsg,
                                           .Previous = ConflictResponse},
                         [self = std::weak_ptr(FSelf), question](TConflictResponse AResponse) {
                             if (const auto generator = self.lock())
                                 (*generator)->Answered(question, AResponse);
                         });
}

void TOutputGenerator::Answered(std::uint64_t AQuestion, TConflictResponse AResponse) {
    if (FState != TRunState::WaitingForAnswer || AQuestion != FQuestion)
        return; // withdrawn, or answered already
    StopCancelCheck();
    Resume([this, index = FAskedItem, AResponse] { ApplyAnswer(index, AResponse); });
}

void TOutputGenerator::ApplyAnswer(std::size_t AIndex, TConflictResponse AResponse) {
    ConflictResponse = AResponse;
    switch (AResponse) {
    case TConflictResponse::crRetry:
        return RunAttempt(AIndex, [this, AIndex](bool AFinished) { Retried(AIndex, AFinished); });
    case TConflictResponse::crSkip:
    case TConflictResponse::crSkipAll:
        EndItem(AIndex, TItemEnd::Done);
        FNext = AIndex + 1;
        return;
    case TConflictResponse::crUnknown:
    case TConflictResponse::crCancel:
        break;
    }
    EndItem(AIndex, TItemEnd::Cancelled);
    End(TOutputResult::oprCancelled);
}

void TOutputGenerator::Retried(std::size_t AIndex, bool AFinished) {
    ReleaseTexts(AIndex);
    switch (Judge(AIndex, AFinished)) {
    case TVerdict::Question:
        return Ask(AIndex);
    case TVerdict::Done:
        EndItem(AIndex, TItemEnd::Done);
        FNext = AIndex + 1;
        return;
    case TVerdict::Cancelled:
        EndItem(AIndex, TItemEnd::Cancelled);
        return End(TOutputResult::oprCancelled);
    case TVerdict::BackupFailed:
        EndItem(AIndex, TItemEnd::BackupFailed);
        return End(TOutputResult::oprBackupFailed);
    }
}

void TOutputGenerator::CheckCancelWhileAsking() {
    if (FState != TRunState::WaitingForAnswer || !rtl::text::IsRunCanceled(FCancel))
        return;
    StopCancelCheck();
    ++FQuestion; // an answer to it counts for nothing now
    if (FEvents.ConflictHandler)
        FEvents.ConflictHandler->WithdrawConflict();
    Resume([this, index = FAskedItem] {
        EndItem(index, TItemEnd::Cancelled);
        End(TOutputResult::oprCancelled);
    });
}

void TOutputGenerator::StopCancelCheck() {
    if (FCancelCheck != 0)
        FLoop.CancelTimer(std::exchange(FCancelCheck, 0));
}

void TOutputGenerator::End(TOutputResult AResult) {
    FResult = AResult;
    FReadAhead.reset(); // nothing runs ahead once the run is over
    Delegate(
        [this] {
            FlushFolders();
            // The archive is complete under its name only once it is closed;
            // a run that ends early closes what it holds.
            if (FBackup && !FBackup->Close() && FResult == TOutputResult::oprSuccess)
                FResult = TOutputResult::oprBackupFailed;
        },
        [this] { FState = TRunState::Ending; });
}

void TOutputGenerator::Abort() noexcept {
    // Out of memory, most likely: every file not committed stays as it was.
    FNextStep = nullptr;
    FOpenAttempts.clear();
    FReadAhead.reset();
    StopCancelCheck();
    try {
        FlushFolders();
        if (FBackup)
            FBackup->Close();
    } catch (...) {
        // The files committed are written; what is left unflushed stays so.
    }
    FResult = TOutputResult::oprFailed;
    FState = TRunState::Ending;
}

void TOutputGenerator::DropOpenAttemptsAfter(std::size_t AIndex) {
    const auto first = std::ranges::find_if(
        FOpenAttempts, [AIndex](const TOpenAttempt& AOpen) { return AOpen.Index > AIndex; });
    std::optional<std::size_t> backupEntries;
    if (first != FOpenAttempts.begin() && std::prev(first)->Index == AIndex &&
        std::prev(first)->EntriesBefore) {
        // The file itself, backed up with the group, was not written: its
        // backup goes too, so that a retry backs up what it holds then.
        TOpenAttempt& open = *std::prev(first);
        TOutputInfo& item = FList[AIndex];
        if (item.CreationStatus != TFileOutputStatus::fosSuccess &&
            item.CreationStatus != TFileOutputStatus::fosUnchanged) {
            backupEntries = *open.EntriesBefore;
            open.EntriesBefore.reset();
            if (item.BackupCreationStatus == TBackupCreationStatus::bcsCreated)
                item.BackupCreationStatus = TBackupCreationStatus::bcsNotYetCreated;
        }
    }
    for (auto open = first; open != FOpenAttempts.end(); ++open) {
        open->Staged.reset(); // removes the temporary file
        if (const auto& version = open->ReadVersion) {
            const auto [first, last] =
                FAttemptedFiles.equal_range({version->Device, version->Inode});
            const auto attempt = std::find_if(
                first, last, [&](const auto& AAttempt) { return AAttempt.second == open->Index; });
            if (attempt != last)
                FAttemptedFiles.erase(attempt);
        }
        TOutputInfo& item = FList[open->Index];
        item.CreationStatus = open->StatusBefore;
        item.ErrorMsg = std::move(open->ErrorMsgBefore);
        if (open->EntriesBefore) {
            // Backed up again when it is read again, as it is then.
            item.BackupCreationStatus = TBackupCreationStatus::bcsNotYetCreated;
            backupEntries =
                std::min(backupEntries.value_or(*open->EntriesBefore), *open->EntriesBefore);
        }
    }
    FOpenAttempts.erase(first, FOpenAttempts.end());
    if (backupEntries)
        FBackup->TakeBackTo(*backupEntries); // a failure fails every later backup
}

void TOutputGenerator::ReleaseTexts(std::size_t AIndex) {
    TSourceInfo& entry = FList[AIndex].SourceInfo;
    if (&entry == FSelected)
        return; // only the selected file's texts are shown
    rtl::strings::ReleaseText(entry.OriginalText);
    rtl::strings::ReleaseText(entry.PreviewText);
}

void TOutputGenerator::NoteFolderFlush(std::size_t AIndex, std::size_t AAddCountBefore) {
    if (FFolderFlushes.AddCount() != AAddCountBefore) // written; its folder waits
        FUnflushedItems[FFolderFlushes.Latest()].push_back(AIndex);
}

bool TOutputGenerator::TakeFile(std::size_t AIndex,
                                const std::optional<platform::TFileIdentity>& AVersion) {
    if (!AVersion)
        return true;
    const std::pair<std::uint64_t, std::uint64_t> file{AVersion->Device, AVersion->Inode};
    bool takenByAnother = false;
    for (auto [attempt, last] = FAttemptedFiles.equal_range(file); attempt != last;) {
        const std::size_t other = attempt->second;
        platform::TFileIdentity now;
        if (other == AIndex ||
            (platform::QueryFileIdentity(
                 rtl::strings::PathFromText(FList[other].SourceInfo.FileInfo.FullPath), now) == 0 &&
             now.Device == file.first && now.Inode == file.second)) {
            takenByAnother = takenByAnother || other != AIndex;
            ++attempt;
        } else {
            // That item's file was replaced (by its own write, say), and
            // this one was given the number it had.
            attempt = FAttemptedFiles.erase(attempt);
        }
    }
    if (takenByAnother) {
        // The list names each file once; this path names a file of another
        // item now, so it is not the file that was listed under it.
        TOutputInfo& item = FList[AIndex];
        item.CreationStatus = TFileOutputStatus::fosFailed;
        item.ErrorMsg = String(output_texts::kChangedSinceRead);
        return false;
    }
    FAttemptedFiles.emplace(file, AIndex);
    return true;
}

void TOutputGenerator::FlushFolders() {
    for (const auto& [folder, error] : FFolderFlushes.Flush())
        for (const std::size_t index : FUnflushedItems[folder]) {
            FList[index].CreationStatus = TFileOutputStatus::fosFailed;
            FList[index].ErrorMsg = SystemErrorText(error);
        }
    FUnflushedItems.clear();
}

std::unique_ptr<TReadAhead<TPreparedItem>> TOutputGenerator::MakeReadAhead() {
    // Each worker runs the action list with a processor (and variables) of
    // its own.
    FWorkerProcessors.clear();
    for (std::size_t worker = 0; worker < FReadAheadThreads; ++worker)
        FWorkerProcessors.push_back(FProcessor->CopyForAnotherThread());
    FWorkerFolders.assign(FReadAheadThreads, fs::path());
    // With several workers the committing main thread is the slower side;
    // a single worker (two cores) is busier than the main thread already.
    if (FReadAheadThreads > 1)
        FFolderFlushes.RemoveReplacedLater();
    return std::make_unique<TReadAhead<TPreparedItem>>(
        FList.Count(), FReadAheadThreads,
        [this](std::size_t AIndex, std::size_t AWorker) { return PrepareAhead(AIndex, AWorker); },
        [this](std::size_t AIndex) { return SourceBytes(FList[AIndex].SourceInfo); },
        [this](std::size_t AIndex) { ReleaseTexts(AIndex); });
}

TPreparedItem TOutputGenerator::PrepareAhead(std::size_t AIndex, std::size_t AWorker) {
    // The old files the main thread's commits exchanged out are removed
    // here rather than by the commits (with several workers).
    FFolderFlushes.RemoveReplaced();
    // Until the main thread takes the item, its entry is this worker's.
    TPreparedItem prepared =
        TOutputThread::Prepare(FList[AIndex].SourceInfo, *FWorkerProcessors[AWorker], FCancel);
    try {
        RemoveStaleTempFilesOnce(AIndex, &FWorkerFolders[AWorker]);
    } catch (...) {
        // Leftovers of a killed run stay; the writing does not depend on it.
    }
    MakeAttempt(AIndex).StageAhead(prepared);
    return prepared;
}

bool TOutputGenerator::CanReadAhead() const {
    return FWriterThread == TWriterThread::wtMainThreadReadAhead &&
           FList.OutputType == TOutputType::outOverwrite &&
           FProcessor->ResultsDependOnTheirFileAlone();
}

void TOutputGenerator::ResumeReadAhead(std::size_t AIndex) {
    if (FReadAhead && !FReadAhead->IsRunning())
        FReadAhead->Start(AIndex);
}

void TOutputGenerator::StopReadAhead() {
    if (FReadAhead)
        FReadAhead->Stop();
}

void TOutputGenerator::RemoveStaleTempFilesOnce(std::size_t AIndex, fs::path* ALastFolder) {
    fs::path folder = rtl::strings::PathFromText(FList.GetOutputFileName(AIndex)).parent_path();
    if (ALastFolder && *ALastFolder == folder)
        return;
    bool first = false;
    {
        const std::lock_guard lock(FCleanedFoldersLock);
        first = FCleanedFolders.insert(folder).second;
    }
    // Another thread may write into the folder meanwhile: the temporary
    // files of this process are kept.
    if (first)
        platform::RemoveStaleTempFiles(folder);
    if (ALastFolder)
        *ALastFolder = std::move(folder);
}

} // namespace morvane::app::output
