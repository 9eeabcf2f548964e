#include "app/output/Backup.h"

#include "app/output/ZipArchive.h"
#include "platform/Environment.h"
#include "platform/FileIO.h"
#include "platform/UniqueFd.h"
#include "rtl/strings/Base64.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/Unicode.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <zip.h>

namespace morvane::app::output {

namespace fs = std::filesystem;

std::string BackupEntryName(const fs::path& AFile) {
    return AFile.relative_path().generic_string();
}

std::string BackupEntryComment(const fs::path& AFile) {
    return rtl::strings::EncodeBase64(AFile.string());
}

std::optional<fs::path> PathOfBackupComment(std::string_view AComment) {
    std::optional<std::string> bytes = rtl::strings::DecodeBase64(AComment);
    if (!bytes)
        return std::nullopt;
    return fs::path(*bytes);
}

bool IsBackupFileName(const fs::path& AFileName) {
    const std::string stem = AFileName.stem().string();
    if (stem.size() != 15 || stem[8] != 'T')
        return false;
    for (std::size_t i = 0; i < stem.size(); ++i)
        if (i != 8 && !std::isdigit(static_cast<unsigned char>(stem[i])))
            return false;
    return true;
}

std::optional<rtl::strings::TDateTime> BackupDateTime(const fs::path& AFileName) {
    if (!IsBackupFileName(AFileName))
        return std::nullopt;
    return rtl::strings::DateTimeFromText(rtl::strings::PathToText(AFileName.stem()));
}

namespace {

constexpr std::string_view kPartSuffix = ".part";

/// "NAME.zip.PID.part" of a run's archive while it is written.
fs::path PartFileNameOf(const fs::path& AZipFileName) {
    return AZipFileName.string() + "." + std::to_string(::getpid()) + std::string(kPartSuffix);
}

/// The archive name and the writer's process id of a "NAME.zip.PID.part".
std::optional<std::pair<fs::path, long long>> SplitPartFileName(const fs::path& APart) {
    const std::string name = APart.filename().string();
    if (!name.ends_with(kPartSuffix))
        return std::nullopt;
    const std::string_view rest = std::string_view(name).substr(0, name.size() - kPartSuffix.size());
    const auto dot = rest.rfind('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    long long pid = 0;
    const std::string_view digits = rest.substr(dot + 1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    const fs::path zipName(std::string(rest.substr(0, dot)));
    if (error != std::errc{} || end != digits.data() + digits.size() || pid <= 0 ||
        zipName.extension() != ".zip" || !IsBackupFileName(zipName))
        return std::nullopt;
    return std::pair{APart.parent_path() / zipName, pid};
}

int SyncFolder(const fs::path& AFolder) {
    platform::TUniqueFd folder(::open(AFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folder.IsOpen() ? platform::SyncFd(folder.Get()) : errno;
}

/// Renames AFrom to ATo unless something is at ATo (errno EEXIST). A file
/// system that cannot refuse in the rename itself gets a check just before.
int RenameWithoutReplacing(const fs::path& AFrom, const fs::path& ATo) {
    if (::renameat2(AT_FDCWD, AFrom.c_str(), AT_FDCWD, ATo.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    struct stat st {};
    if (::lstat(ATo.c_str(), &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(AFrom.c_str(), ATo.c_str());
}

/// Gives the finished archive APart its name: AWanted, or when that exists
/// (a run in the same second) the first free name of the seconds after it.
/// The name under which it was published; nothing on failure.
std::optional<fs::path> PublishArchive(const fs::path& APart, const fs::path& AWanted) {
    const std::optional<rtl::strings::TDateTime> created = BackupDateTime(AWanted.filename());
    for (int second = 0; second < 60 && created; ++second) {
        const fs::path name =
            AWanted.parent_path() /
            rtl::strings::PathFromText(
                rtl::strings::DateTimeToText(*created + std::chrono::seconds(second)) + u".zip");
        if (RenameWithoutReplacing(APart, name) == 0) {
            if (SyncFolder(AWanted.parent_path()) != 0)
                return std::nullopt;
            return name;
        }
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::size_t CompleteInterruptedBackups(const fs::path& AFolder) {
    std::size_t completed = 0;
    std::error_code error;
    for (fs::directory_iterator it(AFolder, error), end; !error && it != end; it.increment(error)) {
        const auto part = SplitPartFileName(it->path());
        if (!part || platform::IsProcessRunning(part->second) || !it->is_regular_file(error))
            continue;
        if (CompleteZip(it->path()) == 0 && PublishArchive(it->path(), part->first))
            ++completed;
    }
    return completed;
}

TBackup::TBackup(const fs::path& AFolder, rtl::strings::TDateTime ACreated,
                 std::function<bool()> ACancel)
    : FZipFileName(AFolder / rtl::strings::PathFromText(rtl::strings::DateTimeToText(ACreated) +
                                                        u".zip")),
      FCancel(std::move(ACancel)) {
    std::error_code error;
    fs::create_directories(AFolder, error);
    if (!error && fs::is_directory(AFolder, error)) {
        FStatus = kPrepared;
        CompleteInterruptedBackups(AFolder);
    }
    FPartFileName = PartFileNameOf(FZipFileName);
}

TBackup::~TBackup() {
    Close();
}

TBackup::TBackup(const fs::path& AFolder, std::function<bool()> ACancel)
    : TBackup(AFolder, std::chrono::system_clock::now(), std::move(ACancel)) {}

namespace {

int AskCancel(zip*, void* AState) {
    const auto& cancel = *static_cast<const std::function<bool()>*>(AState);
    return cancel && cancel() ? 1 : 0;
}

} // namespace

bool TBackup::Add(const fs::path& AFile, bool AFlush) {
    if (FStatus == kNotPrepared)
        return false;
    if (FTakeBackError) {
        errno = FTakeBackError;
        return false;
    }
    if (FStatus == kPrepared) {
        // A run in the same second wrote this archive already: it is
        // rewritten with the new entries, as it is small (a run of a second).
        std::error_code error;
        FAddsToExisting = fs::exists(FZipFileName, error);
        if (!FAddsToExisting && FAppender.Create(FPartFileName) != 0)
            return false;
        FStatus = kOpen;
    }
    const bool added =
        FAddsToExisting ? AddToExistingArchive(AFile) : AppendToNewArchive(AFile, AFlush);
    FBackedUpAny = FBackedUpAny || added;
    return added;
}

bool TBackup::AppendToNewArchive(const fs::path& AFile, bool AFlush) {
    const std::string name = BackupEntryName(AFile);
    if (FAppender.Contains(name))
        return true; // keeps the older copy
    std::string bytes;
    if (platform::ReadFileBytes(AFile, bytes) != 0)
        return false;
    if (const int error = FAppender.Append(name, BackupEntryComment(AFile), bytes, AFlush)) {
        errno = error;
        return false;
    }
    return true;
}

bool TBackup::Flush() {
    if (!CanTakeBack())
        return true; // every entry was flushed as it was added
    if (const int error = FAppender.Flush()) {
        errno = error;
        return false;
    }
    return true;
}

bool TBackup::TakeBackTo(std::size_t ACount) {
    if (!CanTakeBack())
        return false;
    if (const int error = FAppender.TakeBackTo(ACount)) {
        // The archive may hold entries of files that were not overwritten;
        // a file read again could find its older copy there and go without
        // a backup of what it holds now. So no further file is backed up.
        FTakeBackError = errno = error;
        return false;
    }
    FBackedUpAny = FAppender.Count() > 0;
    return true;
}

bool TBackup::Close() {
    if (!FAppender.IsOpen())
        return true;
    if (FAppender.Count() == 0) {
        // Nothing could be backed up: no archive.
        FAppender.Abandon();
        std::error_code error;
        fs::remove(FPartFileName, error);
        return true;
    }
    if (FAppender.Finish() != 0)
        return false;
    const std::optional<fs::path> published = PublishArchive(FPartFileName, FZipFileName);
    if (published)
        FZipFileName = *published;
    return published.has_value();
}

bool TBackup::AddToExistingArchive(const fs::path& AFile) {
    TZipHandle archive = OpenZip(FZipFileName, 0);
    if (!archive)
        return false;

    const std::string name = BackupEntryName(AFile);
    if (LocateEntry(archive.get(), name) >= 0)
        return true; // keeps the older copy
    // The bytes are read now: libzip reads its sources only when the
    // archive is written, and the file is about to be overwritten.
    std::string bytes;
    if (platform::ReadFileBytes(AFile, bytes) != 0)
        return false;
    zip_source_t* source = zip_source_buffer(archive.get(), bytes.data(), bytes.size(), 0);
    if (!source)
        return false;
    const zip_int64_t index = zip_file_add(archive.get(), name.c_str(), source, ZIP_FL_ENC_GUESS);
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    const std::string comment = BackupEntryComment(AFile);
    if (zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index), ZIP_CM_STORE,
                                 0) != 0 ||
        comment.size() > 0xFFFF ||
        zip_file_set_comment(archive.get(), static_cast<zip_uint64_t>(index), comment.data(),
                             static_cast<zip_uint16_t>(comment.size()), ZIP_FL_ENC_RAW) != 0)
        return false;
    zip_register_cancel_callback_with_state(archive.get(), AskCancel, nullptr, &FCancel);
    return CommitZip(archive, FZipFileName);
}

} // namespace morvane::app::output
