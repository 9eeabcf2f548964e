#include "platform/AtomicFileWriter.h"

#include "platform/Environment.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <random>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <sys/utsname.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace morvane::platform {

namespace {

constexpr std::string_view kTempPrefix = ".morvane-";
constexpr std::string_view kTempSuffix = ".tmp";
constexpr int kMaxSymlinkHops = 40;
constexpr int kTempNameAttempts = 32;

int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

std::string RandomHex(std::size_t digits) {
    static constexpr char kHex[] = "0123456789abcdef";
    thread_local std::mt19937_64 engine{std::random_device{}()};
    std::string text(digits, '0');
    for (char& c : text)
        c = kHex[engine() & 0xF];
    return text;
}

/// The process's file-creation mask, read without changing it (umask() would
/// race with other threads).
mode_t CurrentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        constexpr std::string_view kKey = "Umask:";
        if (line.compare(0, kKey.size(), kKey) != 0)
            continue;
        std::string_view value(line);
        value.remove_prefix(kKey.size());
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1);
        unsigned mask = 0;
        const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), mask, 8);
        if (ec == std::errc{})
            return static_cast<mode_t>(mask & 0777);
    }
    return 022;
}

/// Ownership errors that mean "this owner or group cannot be given here"
/// (not permitted, or an id without a mapping in this user namespace): the
/// file keeps the writer's, the write goes on.
bool IsUngivableIdError(int error) {
    return error == EPERM || error == EINVAL;
}

/// Attribute errors that mean "not permitted or not supported here": the
/// attribute is skipped, the write goes on.
bool IsSkippableXattrError(int error) {
    return error == EPERM || error == EACCES || error == ENOTSUP || error == EOPNOTSUPP;
}

/// Copies every extended attribute (POSIX ACLs included, which are kept as
/// system.posix_acl_access) from the file at `source` to `destFd`.
int CopyXattrs(const std::filesystem::path& source, int destFd) {
    ssize_t listSize = ::listxattr(source.c_str(), nullptr, 0);
    if (listSize < 0)
        return IsSkippableXattrError(errno) ? 0 : errno;
    std::vector<char> names(static_cast<std::size_t>(listSize));
    if (listSize > 0) {
        listSize = ::listxattr(source.c_str(), names.data(), names.size());
        if (listSize < 0)
            return IsSkippableXattrError(errno) ? 0 : errno;
        names.resize(static_cast<std::size_t>(listSize));
    }
    std::vector<char> value;
    for (std::size_t pos = 0; pos < names.size();) {
        const char* name = names.data() + pos;
        pos += std::char_traits<char>::length(name) + 1;
        const ssize_t valueSize = ::getxattr(source.c_str(), name, nullptr, 0);
        if (valueSize < 0) {
            if (IsSkippableXattrError(errno) || errno == ENODATA)
                continue;
            return errno;
        }
        value.resize(static_cast<std::size_t>(valueSize));
        const ssize_t got = ::getxattr(source.c_str(), name, value.data(), value.size());
        if (got < 0) {
            if (IsSkippableXattrError(errno) || errno == ENODATA)
                continue;
            return errno;
        }
        if (::fsetxattr(destFd, name, value.data(), static_cast<std::size_t>(got), 0) != 0 &&
            !IsSkippableXattrError(errno))
            return errno;
    }
    return 0;
}

/// Copies the whole content of `fromFd` (read from offset 0) to `toFd` at
/// offset 0; returns the number of bytes copied through `copied`.
int CopyContent(int fromFd, int toFd, off_t& copied) {
    std::array<char, 1 << 16> buffer{};
    copied = 0;
    for (;;) {
        const ssize_t got = ::pread(fromFd, buffer.data(), buffer.size(), copied);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (got == 0)
            return 0;
        if (const int error = WriteAllAt(toFd, std::string_view(buffer.data(), got), copied))
            return error;
        copied += got;
    }
}

/// Whether syncfs reports the write errors of every file of the file system
/// that happened since the descriptor it is given was opened: Linux does so
/// from 5.8 on; before, it reported none.
bool SyncfsReportsWriteErrors() {
    static const bool reports = [] {
        struct utsname names {};
        if (::uname(&names) != 0)
            return false;
        const std::string_view release(names.release);
        int major = 0;
        int minor = 0;
        const char* end = release.data() + release.size();
        const auto [afterMajor, majorError] = std::from_chars(release.data(), end, major);
        if (majorError != std::errc{} || afterMajor == end || *afterMajor != '.')
            return false;
        if (std::from_chars(afterMajor + 1, end, minor).ec != std::errc{})
            return false;
        return major > 5 || (major == 5 && minor >= 8);
    }();
    return reports;
}

/// Numbers temporary files in the order they were created.
std::atomic<std::uint64_t> NextTempSequence{0};

/// How long a commit waits for another writer's lock before it fails.
constexpr std::chrono::seconds kLockPatience{60};
constexpr std::chrono::milliseconds kLockPoll{1};

/// An exclusive advisory lock (flock) on an open file or folder for as long
/// as it lives, taken between the commits of Morvane's processes. Where the
/// file system has no such locks the commit goes on without.
class TCommitLock {
public:
    explicit TCommitLock(int AFd) {
        const auto deadline = std::chrono::steady_clock::now() + kLockPatience;
        for (;;) {
            if (::flock(AFd, LOCK_EX | LOCK_NB) == 0) {
                FFd = AFd;
                return;
            }
            if (errno == EINTR)
                continue;
            if (errno != EWOULDBLOCK)
                return; // not supported here
            if (std::chrono::steady_clock::now() >= deadline) {
                FError = EWOULDBLOCK;
                return;
            }
            std::this_thread::sleep_for(kLockPoll);
        }
    }
    ~TCommitLock() {
        if (FFd >= 0)
            (void)::flock(FFd, LOCK_UN);
    }
    TCommitLock(const TCommitLock&) = delete;
    TCommitLock& operator=(const TCommitLock&) = delete;
    /// EWOULDBLOCK when another process held the lock for too long.
    int Error() const { return FError; }
    /// Whether the lock was taken (not where locks are not supported).
    bool Held() const { return FFd >= 0; }
    /// The lock stays when this object ends; its owner gives it up.
    void KeepLocked() { FFd = -1; }

private:
    int FFd = -1;
    int FError = 0;
};

/// The commit lock of one commit into AFolder: through AFlushes when given
/// (which may keep it for the next commit into the same folder), else its
/// own for as long as it lives.
class TFolderCommitLock {
public:
    TFolderCommitLock(const std::shared_ptr<const TOpenFolder>& AFolder, TFolderFlushes* AFlushes)
        : FFlushes(AFlushes) {
        if (FFlushes)
            FError = FFlushes->LockForCommit(AFolder);
        else {
            FOwn.emplace(AFolder->Fd.Get());
            FError = FOwn->Error();
        }
    }
    ~TFolderCommitLock() {
        if (FFlushes)
            FFlushes->CommitDone();
    }
    TFolderCommitLock(const TFolderCommitLock&) = delete;
    TFolderCommitLock& operator=(const TFolderCommitLock&) = delete;
    int Error() const { return FError; }

private:
    TFolderFlushes* FFlushes;
    std::optional<TCommitLock> FOwn;
    int FError = 0;
};

/// Whether a failed exchange of two names means that the file system
/// cannot exchange names (rather than that something is wrong).
bool IsExchangeUnsupported(int AError) {
    return AError == EINVAL || AError == ENOSYS || AError == EOPNOTSUPP;
}

} // namespace

void TFolderFlushes::Add(const std::filesystem::path& AFolder) {
    FWaiting.insert(AFolder);
    FLatest = AFolder;
    ++FAddCount;
}

TFolderFlushes::~TFolderFlushes() {
    RemoveReplaced();
}

void TFolderFlushes::AddReplaced(std::shared_ptr<const TOpenFolder> AFolder, std::string AName,
                                 std::pair<std::uint64_t, std::uint64_t> AIdentity) {
    const std::lock_guard lock(FReplacedLock);
    FReplaced.push_back({std::move(AFolder), std::move(AName), AIdentity});
}

std::size_t TFolderFlushes::RemoveReplaced() noexcept {
    std::vector<TReplaced> replaced;
    {
        const std::lock_guard lock(FReplacedLock);
        replaced.swap(FReplaced);
    }
    std::size_t removed = 0;
    for (const TReplaced& old : replaced) {
        // Someone may have put another file under the name meanwhile.
        const int folder = old.Folder->Fd.Get();
        struct stat st {};
        if (::fstatat(folder, old.Name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            std::pair<std::uint64_t, std::uint64_t>(st.st_dev, st.st_ino) == old.Identity &&
            ::unlinkat(folder, old.Name.c_str(), 0) == 0)
            ++removed;
    }
    return removed;
}

std::vector<std::pair<std::filesystem::path, int>> TFolderFlushes::Flush() {
    // Their removal is flushed with the folders.
    RemoveReplaced();
    std::vector<std::pair<std::filesystem::path, int>> failed;
    for (const std::filesystem::path& folder : FWaiting) {
        // Any descriptor of the folder flushes it.
        TUniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (const int error = fd.IsOpen() ? SyncFd(fd.Get()) : errno)
            failed.emplace_back(folder, error);
    }
    FWaiting.clear();
    // The run is over: no folder stays open (one on a removable disk would
    // keep it from being unmounted).
    ReleaseCommitLock();
    const std::lock_guard lock(FOpenLock);
    FOpen.clear();
    return failed;
}

namespace {

/// The folder at APath, opened now, for files created by AProcess.
std::shared_ptr<const TOpenFolder> OpenFolderNow(const std::filesystem::path& APath,
                                                 const TFileOwner& AProcess, int& AError) {
    auto folder = std::make_shared<TOpenFolder>();
    folder->Fd.Reset(::open(APath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat st {};
    if (!folder->Fd.IsOpen() || ::fstat(folder->Fd.Get(), &st) != 0) {
        AError = errno;
        return nullptr;
    }
    folder->Device = st.st_dev;
    folder->Inode = st.st_ino;
    folder->NewFiles = {.User = AProcess.User,
                        .Group = (st.st_mode & S_ISGID) ? st.st_gid : AProcess.Group};
    folder->StatusKnown = true;
    return folder;
}

/// The most folders a run keeps open.
constexpr std::size_t kMostOpenFolders = 1024;

/// A folder kept open counts as not used for a while when the folders
/// opened since were this many times as many as there are places.
constexpr std::uint64_t kColdAfterUses = 4;

/// Whether APath still names AFolder.
bool StillNames(const std::filesystem::path& APath, const TOpenFolder& AFolder) {
    struct stat st {};
    return ::stat(APath.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_dev == AFolder.Device && st.st_ino == AFolder.Inode;
}

bool IsSameFolder(const TOpenFolder& A, const TOpenFolder& B) {
    return A.StatusKnown && B.StatusKnown && A.Device == B.Device && A.Inode == B.Inode;
}

} // namespace

std::shared_ptr<const TOpenFolder> TFolderFlushes::OpenFolder(const std::filesystem::path& AFolder,
                                                              bool AVerify, int& AError) {
    AError = 0;
    std::shared_ptr<const TOpenFolder> cached;
    {
        const std::lock_guard lock(FOpenLock);
        for (TCachedFolder& entry : FOpen)
            if (entry.Path == AFolder.native()) {
                entry.LastUse = ++FUses;
                cached = entry.Folder;
                break;
            }
    }
    // Looked up outside the lock: other threads open their folders meanwhile.
    if (cached && (!AVerify || StillNames(AFolder, *cached)))
        return cached;
    std::shared_ptr<const TOpenFolder> opened = OpenFolderNow(AFolder, FProcess, AError);
    if (!opened)
        return nullptr;
    const std::lock_guard lock(FOpenLock);
    const auto same = std::ranges::find(FOpen, AFolder.native(), &TCachedFolder::Path);
    if (same != FOpen.end()) {
        same->Folder = opened; // the path names another folder now
        same->LastUse = ++FUses;
        return opened;
    }
    ++FUses;
    if (FMaxOpen == 0)
        return opened;
    if (FOpen.size() >= FMaxOpen) {
        // The one used longest ago goes, unless it was used lately too: when
        // more folders than places take turns, those that have one keep it.
        const auto oldest = std::ranges::min_element(FOpen, {}, &TCachedFolder::LastUse);
        if (FUses - oldest->LastUse <= kColdAfterUses * FMaxOpen)
            return opened;
        FOpen.erase(oldest);
    }
    FOpen.push_back({AFolder.native(), opened, FUses});
    return opened;
}

TFolderFlushes::TFolderFlushes(std::size_t AMaxOpenFolders)
    : FMaxOpen(AMaxOpenFolders), FProcess{.User = ::geteuid(), .Group = ::getegid()} {}

std::size_t TFolderFlushes::DefaultMaxOpenFolders() {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return kMostOpenFolders;
    return std::clamp<std::size_t>(static_cast<std::size_t>(limit.rlim_cur / 4), 16,
                                   kMostOpenFolders);
}

std::size_t TFolderFlushes::OpenFolderCount() const {
    const std::lock_guard lock(FOpenLock);
    return FOpen.size();
}

int TFolderFlushes::LockForCommit(const std::shared_ptr<const TOpenFolder>& AFolder) {
    // A lock of the same folder through another of its descriptors serves
    // as well; taking it again through this one would wait for ourselves.
    if (FLocked && IsSameFolder(*FLocked, *AFolder))
        return 0;
    ReleaseCommitLock();
    TCommitLock lock(AFolder->Fd.Get());
    if (const int error = lock.Error())
        return error;
    if (lock.Held()) {
        FLocked = AFolder;
        lock.KeepLocked();
    }
    return 0;
}

void TFolderFlushes::CommitDone() {
    if (FHolds == 0)
        ReleaseCommitLock();
}

void TFolderFlushes::ReleaseCommitLock() {
    if (FLocked)
        (void)::flock(FLocked->Fd.Get(), LOCK_UN);
    FLocked.reset();
}

TAtomicFileWriter::TAtomicFileWriter(std::filesystem::path target) : FTarget(std::move(target)) {}

void TAtomicFileWriter::Accept(const TSafeWriteTerms& ATerms) {
    if (ATerms.RequiredTarget)
        RequireTarget(*ATerms.RequiredTarget);
    if (ATerms.FolderFlushes)
        DeferFolderFlush(*ATerms.FolderFlushes);
    if (ATerms.RefuseLinkAtTarget)
        RefuseLinkAtTarget();
}

TAtomicFileWriter::~TAtomicFileWriter() {
    if (!FCommitted)
        DiscardTempFile();
}

void TAtomicFileWriter::DiscardTempFile() {
    FTemp.Reset();
    if (!FTempName.empty() && FFolder)
        ::unlinkat(FolderFd(), FTempName.c_str(), 0);
    FTempName.clear();
}

int TAtomicFileWriter::ResolveTarget() {
    std::filesystem::path path = FTarget;
    for (int hop = 0;; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            if (errno != ENOENT)
                return errno;
            FTargetExists = false;
            break;
        }
        if (!S_ISLNK(st.st_mode)) {
            if (S_ISDIR(st.st_mode))
                return EISDIR;
            if (!S_ISREG(st.st_mode))
                return EINVAL; // never replace a device, pipe or socket by a file
            FTargetExists = true;
            FTargetStat = st;
            break;
        }
        if (hop == kMaxSymlinkHops || FRefuseLinks)
            return ELOOP;
        std::string link(PATH_MAX, '\0');
        const ssize_t size = ::readlink(path.c_str(), link.data(), link.size());
        if (size < 0)
            return errno;
        link.resize(static_cast<std::size_t>(size));
        const std::filesystem::path linkPath(link);
        path = linkPath.is_absolute() ? linkPath : path.parent_path() / linkPath;
    }
    FResolved = path;
    if (!FResolved.has_filename())
        return EISDIR;
    if (FTargetExists) {
        // A file without any write bit counts as read-only even for root.
        if ((FTargetStat.st_mode & 0222) == 0)
            return EACCES;
        if (::faccessat(AT_FDCWD, FResolved.c_str(), W_OK, AT_EACCESS) != 0)
            return errno;
    }
    return 0;
}

int TAtomicFileWriter::CheckRequiredTarget() const {
    return FRequired ? CheckFileIdentity(FResolved, *FRequired) : 0;
}

int TAtomicFileWriter::CheckRequiredTarget(const struct stat& ATarget) const {
    return FRequired && IdentityOf(ATarget) != *FRequired ? ESTALE : 0;
}

std::filesystem::path TAtomicFileWriter::FolderOfTarget() const {
    std::filesystem::path folder = FResolved.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

int TAtomicFileWriter::OpenFolderOf(const std::filesystem::path& APath, bool AVerify) {
    int error = 0;
    if (FFolderFlushes) {
        FFolder = FFolderFlushes->OpenFolder(APath, AVerify, error);
        return error;
    }
    auto folder = std::make_shared<TOpenFolder>();
    folder->Fd.Reset(::open(APath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder->Fd.IsOpen())
        return errno;
    FFolder = std::move(folder);
    return 0;
}

int TAtomicFileWriter::ReadTempFacts() {
    if (FTempFactsRead)
        return 0;
    if (QueryOpenFileFacts(FTemp.Get(), FTempFacts, &FTempOwner) != 0)
        return errno;
    FTempFactsRead = true;
    return 0;
}

bool TAtomicFileWriter::WrittenFacts(TFileFacts& AFacts) const {
    if (!FCommitted || !FWrittenFacts)
        return false;
    AFacts = *FWrittenFacts;
    return true;
}

int TAtomicFileWriter::CreateTempFile() {
    // A folder open from an earlier write is looked up again by its path
    // (it may have been renamed since, and another put in its place),
    // unless the target is tied to a version: then the commit finds the
    // target by its path and refuses when that is not the version.
    if (const int error = OpenFolderOf(FolderOfTarget(), !FRequired))
        return error;
    static const std::string pid = std::to_string(::getpid());
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        std::string name = std::string(kTempPrefix) + pid + "-" + RandomHex(16) +
                           std::string(kTempSuffix);
        const int fd = ::openat(FolderFd(), name.c_str(),
                                O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            FTemp.Reset(fd);
            FTempName = std::move(name);
            FTempSequence = NextTempSequence++;
            FTempFactsRead = false;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

int TAtomicFileWriter::Open() {
    if (FTemp.IsOpen() || FCommitted)
        return FError = EINVAL;
    if (const int error = ResolveTarget())
        return FError = error;
    if (FRequired && !FTargetExists)
        return FError = ENOENT; // never bring back a file that was deleted
    if (const int error = FTargetExists ? CheckRequiredTarget(FTargetStat) : 0)
        return FError = error;
    if (const int error = CreateTempFile())
        return FError = error;
    return 0;
}

int TAtomicFileWriter::Write(std::string_view bytes) {
    if (FError)
        return FError;
    if (!FTemp.IsOpen())
        return FError = EBADF;
    FTempFactsRead = false;
    return FError = WriteAll(FTemp.Get(), bytes);
}

int TAtomicFileWriter::CopyMetadataToTemp(const struct stat* ATarget, bool AMayAssumeOwner) {
    FOwnerAssumed = false;
    if (!ATarget) {
        // What a plain create would have given the new file.
        if (::fchmod(FTemp.Get(), 0666 & ~CurrentUmask()) != 0)
            return errno;
        return 0;
    }
    const struct stat& st = *ATarget;
    // A file created by its owner mostly has its owner and group already.
    FOwnerAssumed = AMayAssumeOwner && CreatedWithOwnerOf(st);
    // Owner first: changing it clears set-user-ID bits, which fchmod restores.
    if (!FOwnerAssumed && ::fchown(FTemp.Get(), st.st_uid, st.st_gid) != 0) {
        if (!IsUngivableIdError(errno))
            return errno;
        // The owner cannot be given away (not root): keep the group at least,
        // which works whenever the writer belongs to it.
        if (::fchown(FTemp.Get(), static_cast<uid_t>(-1), st.st_gid) != 0 &&
            !IsUngivableIdError(errno))
            return errno;
    }
    if (::fchmod(FTemp.Get(), st.st_mode & 07777) != 0)
        return errno;
    return CopyXattrs(FResolved, FTemp.Get());
}

int TAtomicFileWriter::ReplaceByRename(const struct stat* AFresh) {
    // No other Morvane process commits into the folder meanwhile.
    const TFolderCommitLock lock(FFolder, FFolderFlushes);
    if (const int error = lock.Error())
        return error;
    // Checked as late as possible: the flushes before took their time.
    if (const int error = AFresh ? CheckRequiredTarget(*AFresh) : CheckRequiredTarget())
        return error;
    int error = FRequired ? ExchangeWithTarget() : EINVAL;
    if (IsExchangeUnsupported(error)) {
        // Checked once more, under the lock: what was seen before it may be
        // older than another run's commit.
        error = CheckRequiredTarget();
        if (!error && ::renameat(FolderFd(), FTempName.c_str(), FolderFd(),
                                 FResolved.filename().c_str()) != 0)
            error = errno;
    }
    if (error)
        return error;
    FTempName.clear(); // the temporary file is the target now
    if (FFolderFlushes) {
        FFolderFlushes->Add(FolderOfTarget());
        return 0;
    }
    return SyncFd(FolderFd());
}

int TAtomicFileWriter::ExchangeNames() const {
    return ::renameat2(FolderFd(), FTempName.c_str(), FolderFd(),
                       FResolved.filename().c_str(), RENAME_EXCHANGE) != 0
               ? errno
               : 0;
}

int TAtomicFileWriter::ExchangeWithTarget() {
    // The new file takes the target's name in one step, and the file that
    // had it is looked at afterwards: whatever someone else wrote before
    // that step is in it, so nothing written before the commit is lost.
    if (const int error = ExchangeNames())
        return error;
    struct stat old {};
    const int error = ::fstatat(FolderFd(), FTempName.c_str(), &old, AT_SYMLINK_NOFOLLOW) != 0
                          ? errno
                          : CheckRequiredTarget(old);
    if (error == 0) {
        // The version replaced.
        if (FFolderFlushes && FFolderFlushes->RemovesReplacedLater())
            FFolderFlushes->AddReplaced(FFolder, FTempName, {old.st_dev, old.st_ino});
        else
            (void)::unlinkat(FolderFd(), FTempName.c_str(), 0);
        return 0;
    }
    // Changed since it was read: it gets its name back.
    if (ExchangeNames() != 0) {
        FTempName.clear(); // it holds their file now; it must not be removed
        return error;
    }
    struct stat back {};
    const bool oursCameBack =
        ::fstatat(FolderFd(), FTempName.c_str(), &back, AT_SYMLINK_NOFOLLOW) == 0 &&
        back.st_dev == FTempFacts.Device && back.st_ino == FTempFacts.Inode;
    // Someone renamed a newer file over the target while it held ours: that
    // one is what the target is to hold.
    if (!oursCameBack)
        (void)ExchangeNames();
    return error;
}

int TAtomicFileWriter::OverwriteInPlace() {
    // The file itself is opened, locked and checked: its other names may be
    // in other folders, and a file renamed over this name meanwhile is not
    // the one to overwrite. No folder's lock is held meanwhile.
    if (FFolderFlushes)
        FFolderFlushes->ReleaseCommitLock();
    TUniqueFd target(::open(FResolved.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    if (!target.IsOpen())
        return errno == ELOOP ? ESTALE : errno;
    const TCommitLock lock(target.Get());
    if (const int error = lock.Error())
        return error;
    struct stat opened {};
    if (::fstat(target.Get(), &opened) != 0)
        return errno;
    if (const int error = CheckRequiredTarget(opened))
        return error;
    struct stat named {};
    if (FRequired && (::stat(FResolved.c_str(), &named) != 0 || named.st_dev != opened.st_dev ||
                      named.st_ino != opened.st_ino))
        return ESTALE;
    std::string oldBytes;
    if (opened.st_size > 0)
        oldBytes.reserve(static_cast<std::size_t>(opened.st_size));
    {
        off_t read = 0;
        std::array<char, 1 << 16> buffer{};
        for (;;) {
            const ssize_t got = ::pread(target.Get(), buffer.data(), buffer.size(), read);
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            if (got == 0)
                break;
            oldBytes.append(buffer.data(), static_cast<std::size_t>(got));
            read += got;
        }
    }
    struct stat tempStat {};
    if (::fstat(FTemp.Get(), &tempStat) != 0)
        return errno;
    const off_t newSize = tempStat.st_size;
    const auto oldSize = static_cast<off_t>(oldBytes.size());
    // Reserve the room first, so that a full disk is found before any old
    // byte is overwritten.
    if (newSize > oldSize) {
        if (const int error = ::posix_fallocate(target.Get(), 0, newSize)) {
            (void)::ftruncate(target.Get(), oldSize);
            return error;
        }
    }
    off_t copied = 0;
    int error = CopyContent(FTemp.Get(), target.Get(), copied);
    if (!error && copied != newSize)
        error = EIO; // the temporary file changed under us
    if (!error && ::ftruncate(target.Get(), newSize) != 0)
        error = errno;
    if (!error)
        error = SyncFd(target.Get());
    TFileFacts written;
    if (!error && QueryOpenFileFacts(target.Get(), written) == 0)
        FWrittenFacts = written;
    if (error) {
        // Put the old content back; the room for it exists already.
        (void)WriteAllAt(target.Get(), oldBytes, 0);
        (void)::ftruncate(target.Get(), oldSize);
        (void)SyncFd(target.Get());
        return error;
    }
    if (const int closeError = target.Close())
        return closeError;
    DiscardTempFile();
    return 0;
}

bool TAtomicFileWriter::CreatedWithOwnerOf(const struct stat& ATarget) const {
    return FFolder && FFolder->StatusKnown && ATarget.st_uid == FFolder->NewFiles.User &&
           ATarget.st_gid == FFolder->NewFiles.Group;
}

int TAtomicFileWriter::ConfirmOwner() {
    if (!FOwnerAssumed)
        return 0;
    if (const int error = ReadTempFacts())
        return error;
    if (FTempOwner.User == FSealedWith.st_uid && FTempOwner.Group == FSealedWith.st_gid) {
        FOwnerAssumed = false;
        return 0;
    }
    // Created otherwise (a file system's own rule): given now, and mode and
    // attributes again, since a new owner clears some of them.
    return CopyMetadataToTemp(&FSealedWith, false);
}

int TAtomicFileWriter::SealWith(const struct stat* ATarget) {
    // A file with several links is rewritten in place: it keeps all it has.
    const bool inPlace = ATarget && ATarget->st_nlink > 1;
    FOwnerAssumed = false;
    if (const int error = inPlace ? 0 : CopyMetadataToTemp(ATarget))
        return error;
    FSealedWith = {};
    if (ATarget)
        FSealedWith = *ATarget;
    FSealed = true;
    FFlushed = false; // what was flushed before lacks the metadata
    return 0;
}

int TAtomicFileWriter::Seal() {
    if (FError)
        return FError;
    if (!FTemp.IsOpen() || FCommitted)
        return FError = EBADF;
    return FError = SealWith(FTargetExists ? &FTargetStat : nullptr);
}

bool TAtomicFileWriter::ChangedSinceSeal(const struct stat& ATarget) const {
    const struct stat& sealed = FSealedWith;
    return ATarget.st_mode != sealed.st_mode || ATarget.st_uid != sealed.st_uid ||
           ATarget.st_gid != sealed.st_gid || ATarget.st_nlink != sealed.st_nlink ||
           ATarget.st_ctim.tv_sec != sealed.st_ctim.tv_sec ||
           ATarget.st_ctim.tv_nsec != sealed.st_ctim.tv_nsec;
}

int TAtomicFileWriter::FlushTemp() {
    if (FFlushed)
        return 0;
    if (const int error = ConfirmOwner())
        return error;
    const int error = SyncFd(FTemp.Get());
    FFlushed = error == 0;
    return error;
}

int TAtomicFileWriter::ReplaceByTemp(const struct stat* AFresh) {
    // Its facts are the target's once it is renamed; read before the file
    // is closed, with its content complete.
    int error = ReadTempFacts();
    if (!error)
        error = FTemp.Close();
    if (!error)
        error = ReplaceByRename(AFresh);
    if (!error)
        FWrittenFacts = FTempFacts;
    // A file that is a mount point of its own (bind mount) cannot be
    // renamed over; it can still be rewritten in place.
    if ((error == EBUSY || error == EXDEV) && FTargetExists && !FTempName.empty()) {
        FTemp.Reset(::openat(FolderFd(), FTempName.c_str(), O_RDONLY | O_CLOEXEC));
        error = FTemp.IsOpen() ? OverwriteInPlace() : errno;
    }
    return error;
}

int TAtomicFileWriter::Commit() {
    if (FError)
        return FError;
    if (!FTemp.IsOpen() || FCommitted)
        return FError = EBADF;
    // The target as it is now: its mode or owner may have changed since Open.
    struct stat st {};
    if (FTargetExists && ::stat(FResolved.c_str(), &st) != 0)
        return FError = errno;
    const struct stat* target = FTargetExists ? &st : nullptr;
    const bool reseal = !FSealed || (target && ChangedSinceSeal(st));
    int error = reseal ? SealWith(target) : 0;
    // Flushed with others before, the status just read is the latest.
    const struct stat* fresh = FFlushed && !reseal ? target : nullptr;
    if (!error)
        error = FlushTemp();
    if (!error)
        error = target && st.st_nlink > 1 ? OverwriteInPlace() : ReplaceByTemp(fresh);
    if (error)
        return FError = error;
    FCommitted = true;
    return 0;
}

void FlushSealed(std::span<TAtomicFileWriter* const> AWriters) {
    std::vector<TAtomicFileWriter*> waiting;
    for (TAtomicFileWriter* writer : AWriters)
        if (writer && writer->FSealed && !writer->FFlushed && !writer->FError &&
            writer->FTemp.IsOpen())
            waiting.push_back(writer);
    if (waiting.size() > 1 && SyncfsReportsWriteErrors()) {
        std::map<std::uint64_t, std::vector<TAtomicFileWriter*>> byFileSystem;
        for (TAtomicFileWriter* writer : waiting)
            if (writer->ReadTempFacts() == 0 && writer->ConfirmOwner() == 0) // facts reused
                byFileSystem[writer->FTempFacts.Device].push_back(writer);
        for (const auto& [device, writers] : byFileSystem) {
            if (writers.size() < 2)
                continue;
            // Through the descriptor opened first, the errors of all files
            // written since are reported.
            const TAtomicFileWriter* first = *std::ranges::min_element(
                writers, {}, [](const TAtomicFileWriter* AWriter) { return AWriter->FTempSequence; });
            if (::syncfs(first->FTemp.Get()) == 0)
                for (TAtomicFileWriter* writer : writers)
                    writer->FFlushed = true;
        }
    }
    for (TAtomicFileWriter* writer : waiting)
        if (const int error = writer->FlushTemp())
            writer->FError = error;
}

int WriteFileSafely(const std::filesystem::path& target, std::span<const std::string_view> parts,
                    const TSafeWriteTerms& terms) {
    TAtomicFileWriter writer(target);
    writer.Accept(terms);
    if (const int error = writer.Open())
        return error;
    for (std::string_view part : parts)
        if (const int error = writer.Write(part))
            return error;
    return writer.Commit();
}

bool IsSafeWriteTempName(std::string_view name) {
    if (name.size() <= kTempPrefix.size() + kTempSuffix.size() ||
        name.substr(0, kTempPrefix.size()) != kTempPrefix ||
        name.substr(name.size() - kTempSuffix.size()) != kTempSuffix)
        return false;
    name = name.substr(kTempPrefix.size(), name.size() - kTempPrefix.size() - kTempSuffix.size());
    const auto dash = name.find('-');
    if (dash == std::string_view::npos || dash == 0 || name.size() - dash - 1 != 16)
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool ok = i < dash ? (c >= '0' && c <= '9')
                                 : i == dash || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        if (!ok)
            return false;
    }
    return true;
}

std::size_t RemoveStaleTempFiles(const std::filesystem::path& folder) {
    std::size_t removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsSafeWriteTempName(name) || !it->is_regular_file(ec))
            continue;
        const std::string_view digits =
            std::string_view(name).substr(kTempPrefix.size(), name.find('-', kTempPrefix.size()) -
                                                                  kTempPrefix.size());
        long long pid = 0;
        const auto [ptr, parseError] =
            std::from_chars(digits.data(), digits.data() + digits.size(), pid);
        if (parseError != std::errc{} || pid <= 0 || IsProcessRunning(pid))
            continue;
        if (::unlink(it->path().c_str()) == 0)
            ++removed;
    }
    return removed;
}

} // namespace morvane::platform
