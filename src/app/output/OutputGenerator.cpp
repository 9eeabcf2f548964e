#include "app/output/OutputGenerator.h"

#include "app/settings/Translation.h"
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
#include <future>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

namespace morvane::app::output {

namespace fs = std::filesystem;
using actions::TProcessResult;
using sources::TSourceInfo;

namespace {

/// How long the main thread waits for a worker before it runs its loop.
constexpr std::chrono::milliseconds kWaitStep{50};

/// Runs ABody on a thread of its own and returns when it has ended; the
/// main loop runs what is due between steps of waiting, so that windows stay
/// live and a cancel can be given. ABody must not throw.
void RunOnWorkerThread(jobs::IMainLoop& ALoop, const std::function<void()>& ABody) {
    std::promise<void> ended;
    std::future<void> done = ended.get_future();
    std::thread worker([&] {
        ABody();
        ended.set_value();
    });
    while (done.wait_for(kWaitStep) != std::future_status::ready)
        ALoop.ProcessEvents(0);
    worker.join();
}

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

/// Whether anything (a dangling link too) is at the path.
bool PathIsTaken(const fs::path& APath) {
    std::error_code error;
    return fs::symlink_status(APath, error).type() != fs::file_type::not_found;
}

} // namespace

String ConflictMessageText(StringView AFileName, StringView AErrorMsg) {
    return settings::Tr(conflict_texts::kMessage, AFileName, AErrorMsg);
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
                                     const TFuncIsCanceled& ACancel, bool AEncode) noexcept {
    TPreparedItem prepared;
    try {
        // Taken before the read: a source deleted, replaced or written to
        // from now on differs from it, and must not receive a result made
        // from what it held before.
        prepared.ReadVersion = SourceVersion(AEntry.FileInfo);
        prepared.Result = AProcessor.ProcessItem(AEntry, ACancel);
        if (AEncode && prepared.Result == TProcessResult::prsDone && HasOutputChanges(AEntry))
            prepared.Encoded = rtl::strings::EncodeTextFile(
                AEntry.PreviewText, AEntry.FileInfo.NewCodePage, AEntry.FileInfo.NewBOM);
    } catch (...) {
        prepared.Result = TProcessResult::prsFailed;
        prepared.Encoded.reset();
    }
    return prepared;
}

bool TOutputThread::Finish(const TPreparedItem& APrepared) noexcept {
    try {
        return Write(APrepared);
    } catch (...) {
        Fail(String(output_texts::kUnknownConflict));
        return true;
    }
}

void TOutputThread::Fail(String AErrorMsg) {
    FItem.ErrorMsg = std::move(AErrorMsg);
    FItem.CreationStatus = TFileOutputStatus::fosFailed;
}

bool TOutputThread::Write(const TPreparedItem& APrepared) {
    TSourceInfo& entry = FItem.SourceInfo;
    const String sourcePath = entry.FileInfo.FullPath;
    const std::optional<platform::TFileIdentity>& readVersion = APrepared.ReadVersion;
    switch (APrepared.Result) {
    case TProcessResult::prsCanceled:
        return false;
    case TProcessResult::prsUnreadable:
        Fail(ReadErrorText(entry.FileInfo));
        return true;
    case TProcessResult::prsFailed:
        Fail(String(output_texts::kUnknownConflict));
        return true;
    case TProcessResult::prsSkipped:
        FItem.CreationStatus = TFileOutputStatus::fosUnchanged;
        return true;
    case TProcessResult::prsDone:
        break;
    }
    if (!HasOutputChanges(entry)) {
        FItem.CreationStatus = TFileOutputStatus::fosUnchanged;
        return true;
    }

    const std::optional<String> target = FItem.TargetPath(FOutputType, FFolderMap);
    if (!target) {
        Fail(String(sources::read_errors::kFolderNotFound));
        return true;
    }
    const fs::path path = rtl::strings::PathFromText(*target);
    if (!MayOverwrite(FOutputType) && PathIsTaken(path)) {
        Fail(String(output_texts::kFileExists));
        return true;
    }

    const bool overwritesSource = *target == sourcePath;
    if (overwritesSource && !readVersion) {
        // No version before the read, yet something was read: the file came
        // into being meanwhile.
        Fail(SourceWriteErrorText(ESTALE));
        return true;
    }
    if (FOutputType == TOutputType::outOverwrite && FBackup &&
        FItem.BackupCreationStatus != TBackupCreationStatus::bcsCreated) {
        // Checked before the backup as well as by the write itself: a source
        // that is gone needs no backup, and one that changed is not written.
        if (const int error =
                overwritesSource ? platform::CheckFileIdentity(path, *readVersion) : 0) {
            Fail(SourceWriteErrorText(error));
            return true;
        }
        errno = 0;
        if (!FBackup->Add(path)) {
            FItem.BackupCreationStatus = TBackupCreationStatus::bcsFailed;
            FItem.CreationStatus = TFileOutputStatus::fosBackupFailed;
            FItem.ErrorMsg = SystemErrorText(errno);
            return true;
        }
        FItem.BackupCreationStatus = TBackupCreationStatus::bcsCreated;
    }

    // A source's own folder is never made again: when it is gone, so is the
    // source, which the write finds.
    std::error_code folderError;
    if (!overwritesSource)
        fs::create_directories(path.parent_path(), folderError);
    if (folderError) {
        Fail(SystemErrorText(folderError.value()));
        return true;
    }
    sources::TFileInfo& file = entry.FileInfo;
    const platform::TSafeWriteTerms terms{
        .RequiredTarget = overwritesSource ? readVersion : std::nullopt,
        .FolderFlushes = FFolderFlushes};
    if (const int error =
            APrepared.Encoded
                ? rtl::strings::WriteEncodedTextFile(path, *APrepared.Encoded, terms)
                : rtl::strings::WriteTextFileReporting(path, file.NewCodePage, file.NewBOM,
                                                       entry.PreviewText, terms)) {
        Fail(overwritesSource ? SourceWriteErrorText(error) : SystemErrorText(error));
        return true;
    }

    file.RereadLastModifiedDate();
    if (overwritesSource) {
        // The file now holds what it was written as: read it so from now on.
        file.CodePage = file.NewCodePage;
        file.BomType = file.NewBOM;
    }
    FItem.ErrorMsg.clear();
    FItem.CreationStatus = TFileOutputStatus::fosSuccess;
    return true;
}

TOutputGenerator::TOutputGenerator(TOutputInfoList& AList,
                                   std::unique_ptr<actions::TProcessor> AProcessor,
                                   std::unique_ptr<TBackup> ABackup, jobs::IMainLoop& ALoop,
                                   TFuncIsCanceled ACancel, const TOutputEvents& AEvents,
                                   TWriterThread AWriterThread)
    : FList(AList), FProcessor(std::move(AProcessor)), FBackup(std::move(ABackup)), FLoop(ALoop),
      FCancel(std::move(ACancel)), FEvents(AEvents), FWriterThread(AWriterThread) {}

TOutputGenerator::~TOutputGenerator() = default;

TOutputResult TOutputGenerator::WriteFiles(const TSourceInfo* ASelected) {
    if (CanReadAhead())
        FReadAhead = MakeReadAhead(ASelected);
    TOutputResult result = WriteItems(ASelected);
    FReadAhead.reset(); // nothing runs ahead once the run is over
    FlushFolders();
    // The archive is complete under its name only once it is closed; a
    // run that ends early closes what it holds.
    if (FBackup && !FBackup->Close() && result == TOutputResult::oprSuccess)
        result = TOutputResult::oprBackupFailed;
    return result;
}

TOutputResult TOutputGenerator::WriteItems(const TSourceInfo* ASelected) {
    const std::size_t count = FList.Count();
    for (std::size_t i = 0; i < count; ++i) {
        if (rtl::text::IsRunCanceled(FCancel))
            return TOutputResult::oprCancelled;
        ResumeReadAhead(i);
        const TItemEnd end = WriteItem(i, ASelected);
        if (FEvents.OnItemProcessed)
            FEvents.OnItemProcessed(i);
        if (end == TItemEnd::Cancelled)
            return TOutputResult::oprCancelled;
        if (end == TItemEnd::BackupFailed)
            return TOutputResult::oprBackupFailed;
        if (FEvents.OnProgress)
            FEvents.OnProgress(static_cast<std::int32_t>(
                std::lround(static_cast<double>(i + 1) * 100.0 / static_cast<double>(count))));
        FLoop.ProcessEvents(0);
    }
    return TOutputResult::oprSuccess;
}

TOutputGenerator::TItemEnd TOutputGenerator::WriteItem(std::size_t AIndex,
                                                       const TSourceInfo* ASelected) {
    using enum TFileOutputStatus;
    TOutputInfo& item = FList[AIndex];
    for (bool firstAttempt = true;; firstAttempt = false) {
        const bool finished = RunAttempt(AIndex, firstAttempt);
        if (&item.SourceInfo != ASelected) {
            // Only the selected file's texts are shown; the others' go.
            rtl::strings::ReleaseText(item.SourceInfo.OriginalText);
            rtl::strings::ReleaseText(item.SourceInfo.PreviewText);
        }
        if (!finished)
            return TItemEnd::Cancelled;
        if (item.CreationStatus == fosSuccess || item.CreationStatus == fosUnchanged)
            return TItemEnd::Done;
        // Checked before "skip all": without its backup no further file may
        // be overwritten.
        if (item.CreationStatus == fosBackupFailed)
            return TItemEnd::BackupFailed;
        if (ConflictResponse == TConflictResponse::crSkipAll)
            return TItemEnd::Done;
        // The files after this one are read once the question is answered,
        // as they would be without reading ahead.
        StopReadAhead();
        ConflictResponse = AskConflict(AIndex);
        switch (ConflictResponse) {
        case TConflictResponse::crRetry:
            continue;
        case TConflictResponse::crSkip:
        case TConflictResponse::crSkipAll:
            return TItemEnd::Done;
        case TConflictResponse::crUnknown:
        case TConflictResponse::crCancel:
            return TItemEnd::Cancelled;
        }
        return TItemEnd::Cancelled;
    }
}

bool TOutputGenerator::RunAttempt(std::size_t AIndex, bool AFirstAttempt) {
    const std::size_t flushesBefore = FFolderFlushes.AddCount();
    const bool finished = AttemptItem(AIndex, AFirstAttempt);
    if (FFolderFlushes.AddCount() != flushesBefore) // written; its folder waits
        FUnflushedItems[FFolderFlushes.Latest()].push_back(AIndex);
    return finished;
}

void TOutputGenerator::FlushFolders() {
    for (const auto& [folder, error] : FFolderFlushes.Flush())
        for (const std::size_t index : FUnflushedItems[folder]) {
            FList[index].CreationStatus = TFileOutputStatus::fosFailed;
            FList[index].ErrorMsg = SystemErrorText(error);
        }
    FUnflushedItems.clear();
}

bool TOutputGenerator::AttemptItem(std::size_t AIndex, bool AFirstAttempt) {
    TOutputInfo& item = FList[AIndex];
    TOutputThread attempt(item, FList.OutputType, FList.FolderMap(), *FProcessor, FBackup.get(),
                          FCancel, &FFolderFlushes);
    if (!FReadAhead) {
        RemoveStaleTempFilesOnce(AIndex);
        if (FWriterThread != TWriterThread::wtWorkerThread)
            return attempt.Execute();
        bool finished = false;
        RunOnWorkerThread(FLoop, [&] { finished = attempt.Execute(); });
        return finished;
    }

    std::optional<TPreparedItem> prepared;
    if (AFirstAttempt && FReadAhead->IsRunning()) {
        prepared = FReadAhead->Take(AIndex);
        const auto& version = prepared->ReadVersion;
        if (version && FAttemptedFiles.contains({version->Device, version->Inode})) {
            // Another name of a file this run has attempted already: it is
            // read again now, after that attempt, as it would have been.
            StopReadAhead();
            prepared.reset();
        }
    }
    if (!prepared)
        prepared = TOutputThread::Prepare(item.SourceInfo, *FProcessor, FCancel);
    if (const auto& version = prepared->ReadVersion)
        FAttemptedFiles.emplace(version->Device, version->Inode);
    // Only now: until the item is taken, its entry is the worker's.
    RemoveStaleTempFilesOnce(AIndex);
    return attempt.Finish(*prepared);
}

std::unique_ptr<TReadAhead<TPreparedItem>>
TOutputGenerator::MakeReadAhead(const TSourceInfo* ASelected) {
    return std::make_unique<TReadAhead<TPreparedItem>>(
        FList.Count(),
        [this](std::size_t AIndex) {
            // Small results are encoded ahead too; a large one is written
            // as it is encoded, so that its bytes are never held whole.
            TSourceInfo& entry = FList[AIndex].SourceInfo;
            const bool encode =
                entry.FileInfo.Size <= std::int64_t{TReadAhead<TPreparedItem>::kMaxBytesAhead};
            return TOutputThread::Prepare(entry, *FProcessor, FCancel, encode);
        },
        [this](std::size_t AIndex) {
            return static_cast<std::uint64_t>(
                std::max<std::int64_t>(FList[AIndex].SourceInfo.FileInfo.Size, 0));
        },
        [this, ASelected](std::size_t AIndex) {
            TSourceInfo& entry = FList[AIndex].SourceInfo;
            if (&entry != ASelected) {
                rtl::strings::ReleaseText(entry.OriginalText);
                rtl::strings::ReleaseText(entry.PreviewText);
            }
        });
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

void TOutputGenerator::RemoveStaleTempFilesOnce(std::size_t AIndex) {
    const fs::path folder =
        rtl::strings::PathFromText(FList.GetOutputFileName(AIndex)).parent_path();
    if (FCleanedFolders.insert(folder).second)
        platform::RemoveStaleTempFiles(folder);
}

TConflictResponse TOutputGenerator::AskConflict(std::size_t AIndex) {
    if (!FEvents.ConflictHandler)
        return TConflictResponse::crCancel;
    const TOutputInfo& item = FList[AIndex];
    return FEvents.ConflictHandler->AnswerConflict(FList.GetOutputFileName(AIndex), item.ErrorMsg,
                                                   ConflictResponse);
}

} // namespace morvane::app::output
