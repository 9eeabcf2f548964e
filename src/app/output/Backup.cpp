#include "app/output/Backup.h"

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
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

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

namespace {

constexpr std::size_t kDateTimeLength = 15;
constexpr int kMaxRunNumber = 9999;

/// The run number of a backup's stem; nothing when it is no backup's.
std::optional<int> RunNumberOfStem(std::string_view AStem) {
    if (AStem.size() < kDateTimeLength || AStem[8] != 'T')
        return std::nullopt;
    for (std::size_t i = 0; i < kDateTimeLength; ++i)
        if (i != 8 && !std::isdigit(static_cast<unsigned char>(AStem[i])))
            return std::nullopt;
    if (AStem.size() == kDateTimeLength)
        return 1;
    const std::string_view suffix = AStem.substr(kDateTimeLength);
    int number = 0;
    if (suffix.size() < 2 || suffix[0] != '-' || suffix[1] == '0' ||
        !std::all_of(suffix.begin() + 1, suffix.end(),
                     [](char C) { return std::isdigit(static_cast<unsigned char>(C)); }))
        return std::nullopt;
    const auto [end, error] =
        std::from_chars(suffix.data() + 1, suffix.data() + suffix.size(), number);
    if (error != std::errc{} || end != suffix.data() + suffix.size() || number < 2 ||
        number > kMaxRunNumber)
        return std::nullopt;
    return number;
}

} // namespace

bool IsBackupFileName(const fs::path& AFileName) {
    return BackupRunNumber(AFileName).has_value();
}

std::optional<int> BackupRunNumber(const fs::path& AFileName) {
    return RunNumberOfStem(AFileName.stem().string());
}

std::optional<rtl::strings::TDateTime> BackupDateTime(const fs::path& AFileName) {
    if (!IsBackupFileName(AFileName))
        return std::nullopt;
    return rtl::strings::DateTimeFromText(
        rtl::strings::PathToText(AFileName.stem()).substr(0, kDateTimeLength));
}

fs::path BackupFileName(rtl::strings::TDateTime ACreated, int ARunNumber) {
    rtl::strings::String name = rtl::strings::DateTimeToText(ACreated);
    if (ARunNumber > 1)
        name.append(u"-").append(rtl::strings::FromUtf8(std::to_string(ARunNumber)));
    return rtl::strings::PathFromText(name + u".zip");
}

bool IsOlderBackup(const fs::path& A, const fs::path& B) {
    const std::string a = A.filename().stem().string();
    const std::string b = B.filename().stem().string();
    const std::string_view aTime = std::string_view(a).substr(0, kDateTimeLength);
    const std::string_view bTime = std::string_view(b).substr(0, kDateTimeLength);
    if (aTime != bTime)
        return aTime < bTime;
    const int aNumber = RunNumberOfStem(a).value_or(0);
    const int bNumber = RunNumberOfStem(b).value_or(0);
    if (aNumber != bNumber)
        return aNumber < bNumber;
    return A < B;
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
/// (another run in the same second) the first free run number of that
/// second. The name under which it was published; nothing on failure.
std::optional<fs::path> PublishArchive(const fs::path& APart, const fs::path& AWanted) {
    const std::optional<rtl::strings::TDateTime> created = BackupDateTime(AWanted.filename());
    for (int number = BackupRunNumber(AWanted.filename()).value_or(kMaxRunNumber + 1);
         created && number <= kMaxRunNumber; ++number) {
        const fs::path name = AWanted.parent_path() / BackupFileName(*created, number);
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

TBackup::TBackup(const fs::path& AFolder, rtl::strings::TDateTime ACreated)
    : FZipFileName(AFolder / BackupFileName(ACreated)) {
    std::error_code error;
    fs::create_directories(AFolder, error);
    if (!error && fs::is_directory(AFolder, error)) {
        FStatus = kPrepared;
        CompleteInterruptedBackups(AFolder);
    } else {
        FPrepareError = error ? error.value() : ENOTDIR;
    }
    FPartFileName = PartFileNameOf(FZipFileName);
}

TBackup::~TBackup() {
    Close();
}

TBackup::TBackup(const fs::path& AFolder) : TBackup(AFolder, std::chrono::system_clock::now()) {}

bool TBackup::Add(const fs::path& AFile, bool AFlush) {
    if (FStatus == kNotPrepared) {
        errno = FPrepareError;
        return false;
    }
    if (FTakeBackError) {
        errno = FTakeBackError;
        return false;
    }
    if (FStatus == kPrepared) {
        if (const int createError = FAppender.Create(FPartFileName)) {
            errno = createError;
            return false;
        }
        FStatus = kOpen;
    }
    const bool added = Append(AFile, AFlush);
    FBackedUpAny = FBackedUpAny || added;
    return added;
}

namespace {

/// The path of the open file with every link resolved, as the system
/// names it; empty when that cannot be told.
fs::path RealPathOfOpenFile(int AFd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", AFd);
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link, target, sizeof target);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target || target[0] != '/')
        return {};
    const std::string_view path(target, static_cast<std::size_t>(length));
    if (path.ends_with(" (deleted)"))
        return {}; // no longer at a path, or a name the system cannot tell apart
    return fs::path(path);
}

/// The path of AFile with every link resolved; AFile when it cannot be.
fs::path CanonicalOrSame(const fs::path& AFile) {
    std::error_code error;
    fs::path recorded = fs::canonical(AFile, error);
    return error ? AFile : recorded;
}

} // namespace

bool TBackup::Append(const fs::path& AFile, bool AFlush) {
    platform::TUniqueFd file;
    struct stat st {};
    if (const int openError = platform::OpenFileForReading(AFile, file, st)) {
        if (FAppender.Contains(BackupEntryName(CanonicalOrSame(AFile))))
            return true; // keeps the older copy
        errno = openError;
        return false;
    }
    // Recorded by its real place: that is the file a write replaces, and a
    // restore follows no link on the way back to it. Asked of the open file,
    // it is the place of the very bytes stored.
    fs::path recorded = RealPathOfOpenFile(file.Get());
    if (recorded.empty())
        recorded = CanonicalOrSame(AFile);
    const std::string name = BackupEntryName(recorded);
    if (FAppender.Contains(name))
        return true; // keeps the older copy
    const int error = AppendOpenFile(file.Get(), st, name, recorded, AFlush);
    // The room is kept for the next file, but not a large file's: it would
    // stay taken while the next files are processed.
    constexpr std::size_t kKeptRoom = std::size_t{1} << 20;
    if (FBytes.capacity() > kKeptRoom)
        std::string().swap(FBytes);
    if (error) {
        errno = error;
        return false;
    }
    return true;
}

int TBackup::AppendOpenFile(int AFd, const struct stat& AStatus, const std::string& AName,
                            const fs::path& ARecorded, bool AFlush) {
    FBytes.clear();
    // The size is a hint: with one byte more, the end is seen without growing.
    FBytes.reserve(static_cast<std::size_t>(std::max<off_t>(AStatus.st_size, 0)) + 1);
    if (const int error = platform::ReadOpenFile(AFd, FBytes))
        return error;
    return FAppender.Append(AName, BackupEntryComment(ARecorded), FBytes, AFlush, AStatus.st_mtim);
}

bool TBackup::Flush() {
    if (!CanTakeBack())
        return true; // every entry was flushed as it was added
    if (const int error = FAppender.Flush()) {
        FBackedUpAny = FAppender.Count() > 0; // entries that could not be written are gone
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

} // namespace morvane::app::output
