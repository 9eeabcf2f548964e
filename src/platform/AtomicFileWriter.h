#pragma once
// Safe replacement of a file's content.
//
// The new bytes go to a temporary file in the target's folder (created with
// O_EXCL and mode 0600); it receives the target's mode, owner and group
// (where permitted), ACLs and extended attributes, is flushed to disk and is
// renamed over the target, after which the folder is flushed too. So a crash,
// a full disk or any other failure leaves the old file byte for byte as it was.
// Several writes can flush their temporary files together (Seal, then
// FlushSealed), which costs one flush of the file system instead of one for
// every file.
//
// - A symbolic link is followed: the file it points to is replaced, the link
//   stays.
// - A file with several hard links keeps its inode: once the new bytes are
//   safely in the temporary file, the target is overwritten in place (space
//   reserved first); if that fails, the old bytes are written back.
// - A target without any write permission bit, or that the process may not
//   write, is refused with EACCES and left alone (also for root).
// - A result computed from the target's old content may be tied to the
//   version that was read (RequireTarget): a target that was deleted or
//   replaced since, or written to, is then neither created again nor
//   overwritten. The check leaves no gap: the new file and the target
//   exchange their names in one step (renameat2 RENAME_EXCHANGE), and the
//   file taken out is checked afterwards; when it is not the required one,
//   the names are exchanged back. (Where the file system cannot exchange
//   names, the target is checked just before the rename.) An advisory lock
//   on the folder (flock), or on the file itself when it is rewritten in
//   place, keeps the commits of two Morvane processes from interleaving.
// - Temporary files are named ".morvane-<pid>-<random>.tmp", so that a later
//   run can remove those of a killed run (RemoveStaleTempFiles).
//
// Every function reports failure as an errno value (0 = success) and never
// throws.

#include "platform/FileIO.h"
#include "platform/UniqueFd.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace morvane::platform {

/// A folder held open for the safe writes into it, with the file it was
/// when it was opened.
struct TOpenFolder {
    TUniqueFd Fd;
    dev_t Device = 0;
    ino_t Inode = 0;
    /// The owner and group a file created in it by this process gets (by
    /// the common rule: the process's, or the folder's group where the
    /// folder has the set-group-ID bit).
    TFileOwner NewFiles;
    /// Whether Device, Inode and NewFiles were read.
    bool StatusKnown = false;
};

/// Folders in which safe writes renamed files, to be flushed later: once for
/// all the writes into a folder instead of once for each. Until a folder is
/// flushed, a crash may leave its files with their old content (never with
/// a mix of old and new).
///
/// The writes handed to it (DeferFolderFlush) also share their folders'
/// descriptors through it: up to a number of folders stay open, so that the
/// files of one folder open it once, also when the files of many folders
/// take turns. A folder not used for a while gives its place to a new one;
/// while all were used lately, a new folder is opened for its write alone.
/// Writers may be opened on several threads at once; their commits come
/// from one thread.
class TFolderFlushes {
public:
    /// At most AMaxOpenFolders folders stay open for the writes to come.
    explicit TFolderFlushes(std::size_t AMaxOpenFolders = DefaultMaxOpenFolders());
    /// Removes the replaced files still waiting (see RemoveReplacedLater).
    ~TFolderFlushes();
    TFolderFlushes(const TFolderFlushes&) = delete;
    TFolderFlushes& operator=(const TFolderFlushes&) = delete;
    /// A quarter of the descriptors the process may open, at least 16 and at
    /// most 1024.
    static std::size_t DefaultMaxOpenFolders();

    /// A folder whose entries changed.
    void Add(const std::filesystem::path& AFolder);
    /// The folder added last; empty before the first.
    const std::filesystem::path& Latest() const { return FLatest; }
    /// How many times Add was called.
    std::size_t AddCount() const { return FAddCount; }
    /// Flushes every waiting folder. The folders that could not be flushed,
    /// each with the errno value. Ends the run's writes: the folders held
    /// open are closed (writers still open keep theirs) and the commit lock
    /// is given up.
    /// The replaced files waiting are removed first.
    std::vector<std::pair<std::filesystem::path, int>> Flush();

    /// From now on, the old file that a commit exchanged out of its target
    /// stays under the temporary name until RemoveReplaced removes it, which
    /// any thread may call: removing a file frees its pages, and the thread
    /// that commits need not wait for that. Flush and the destructor remove
    /// what is left; the names left by a killed run are removed as stale
    /// temporary files by the next.
    void RemoveReplacedLater() { FRemoveReplacedLater = true; }
    bool RemovesReplacedLater() const { return FRemoveReplacedLater; }
    /// Called by the commit: the old file, of AIdentity (device and inode),
    /// under AName in AFolder. Safe on several threads.
    void AddReplaced(std::shared_ptr<const TOpenFolder> AFolder, std::string AName,
                     std::pair<std::uint64_t, std::uint64_t> AIdentity);
    /// Removes the old files handed over so far, each only while its name
    /// still names it. Safe on several threads; how many were removed.
    std::size_t RemoveReplaced() noexcept;

    /// The folder at AFolder, open: the one opened before for the same path
    /// when that path still names it (AVerify: looked up again to tell; a
    /// caller that checks the path at its commit anyway may skip that), else
    /// opened now. Null with AError set when it cannot be opened.
    std::shared_ptr<const TOpenFolder> OpenFolder(const std::filesystem::path& AFolder,
                                                  bool AVerify, int& AError);
    /// How many folders are held open for the writes to come.
    std::size_t OpenFolderCount() const;

    /// The commit lock (flock) of AFolder for a commit into it: taken unless
    /// this object holds it already for that folder; another folder's lock
    /// held is given up first, so that never two are held at once. 0, or
    /// EWOULDBLOCK when another process kept it too long.
    int LockForCommit(const std::shared_ptr<const TOpenFolder>& AFolder);
    /// After the commit: gives the lock up unless a TCommitLockHold keeps it.
    void CommitDone();
    /// Gives up the commit lock held, if any.
    void ReleaseCommitLock();

private:
    friend class TCommitLockHold;
    struct TCachedFolder {
        std::string Path;
        std::shared_ptr<const TOpenFolder> Folder;
        std::uint64_t LastUse = 0;
    };

    std::set<std::filesystem::path, TPathTextLess> FWaiting;
    std::filesystem::path FLatest;
    std::size_t FAddCount = 0;

    const std::size_t FMaxOpen;
    const TFileOwner FProcess; ///< effective user and group of the process
    mutable std::mutex FOpenLock; ///< guards FOpen and FUses
    std::vector<TCachedFolder> FOpen;
    std::uint64_t FUses = 0;

    std::shared_ptr<const TOpenFolder> FLocked; ///< whose commit lock is held
    int FHolds = 0;

    struct TReplaced {
        std::shared_ptr<const TOpenFolder> Folder;
        std::string Name;
        std::pair<std::uint64_t, std::uint64_t> Identity; ///< device and inode
    };
    bool FRemoveReplacedLater = false;
    std::mutex FReplacedLock; ///< guards FReplaced
    std::vector<TReplaced> FReplaced;
};

/// While it lives, the commits handed to AFlushes keep their folder's lock
/// from one commit to the next in the same folder (one flock for a group of
/// commits instead of one for each); the lock is given up when it ends.
/// Keep it around commits that follow each other without waiting for
/// anything else (never around a question to the user).
class TCommitLockHold {
public:
    explicit TCommitLockHold(TFolderFlushes& AFlushes) : FFlushes(AFlushes) { ++FFlushes.FHolds; }
    ~TCommitLockHold() {
        if (--FFlushes.FHolds == 0)
            FFlushes.ReleaseCommitLock();
    }
    TCommitLockHold(const TCommitLockHold&) = delete;
    TCommitLockHold& operator=(const TCommitLockHold&) = delete;

private:
    TFolderFlushes& FFlushes;
};

/// What a safe write is bound to besides its content.
struct TSafeWriteTerms {
    /// See TAtomicFileWriter::RequireTarget.
    std::optional<TFileIdentity> RequiredTarget;
    /// See TAtomicFileWriter::DeferFolderFlush.
    TFolderFlushes* FolderFlushes = nullptr;
    /// See TAtomicFileWriter::RefuseLinkAtTarget.
    bool RefuseLinkAtTarget = false;
};

class TAtomicFileWriter {
public:
    explicit TAtomicFileWriter(std::filesystem::path target);
    /// Removes the temporary file unless Commit succeeded.
    ~TAtomicFileWriter();
    TAtomicFileWriter(const TAtomicFileWriter&) = delete;
    TAtomicFileWriter& operator=(const TAtomicFileWriter&) = delete;

    /// Call before Open: the target (links resolved) must still be the file
    /// `identity` describes when it is replaced. Open and Commit fail with
    /// ENOENT when it is gone and with ESTALE when it is another file now or
    /// its size or last write time changed; it is left as it is.
    void RequireTarget(const TFileIdentity& identity) { FRequired = identity; }
    /// Call before Commit: the folder is not flushed after the rename but
    /// handed to AFlushes, which the caller flushes later.
    void DeferFolderFlush(TFolderFlushes& AFlushes) { FFolderFlushes = &AFlushes; }
    /// Call before Open: a target that is a symbolic link is not followed
    /// but refused (ELOOP), for writes that must stay at the path given.
    void RefuseLinkAtTarget() { FRefuseLinks = true; }
    /// What the terms say.
    void Accept(const TSafeWriteTerms& ATerms);

    /// Resolves symbolic links, checks that the target may be written and
    /// creates the temporary file. Nothing of the target is touched.
    int Open();
    /// Appends bytes to the temporary file. After a failure every later call
    /// (and Commit) reports the first error.
    int Write(std::string_view bytes);
    /// Ends the writing: the temporary file receives the target's metadata
    /// as Open found it. Its flush is left to FlushSealed or Commit.
    int Seal();
    /// Makes the written bytes the target's content (see above). Seals
    /// first when Seal was not called; seals again when the target's mode,
    /// owner, group or attributes changed since (its status change time
    /// tells), and flushes the temporary file unless FlushSealed did.
    int Commit();

    /// The file that is really replaced (links resolved); valid after Open.
    const std::filesystem::path& ResolvedTarget() const { return FResolved; }
    /// After a successful Commit: the facts of the file now at the target,
    /// without looking it up again. A rename keeps the new file's size, last
    /// write time and inode, so they come from its status read before the
    /// commit; after a rewrite in place, from the target's. False before a
    /// commit.
    bool WrittenFacts(TFileFacts& AFacts) const;

private:
    friend void FlushSealed(std::span<TAtomicFileWriter* const> AWriters);

    int ResolveTarget();
    /// 0 when nothing is required of the target or it is as required.
    int CheckRequiredTarget() const;
    /// The same for the target's status as just read.
    int CheckRequiredTarget(const struct stat& ATarget) const;
    std::filesystem::path FolderOfTarget() const;
    /// The folder of `APath`, open (shared through the run's folder
    /// flushes when there are some); AVerify as for TFolderFlushes::OpenFolder.
    int OpenFolderOf(const std::filesystem::path& APath, bool AVerify);
    int FolderFd() const { return FFolder ? FFolder->Fd.Get() : -1; }
    /// Reads the temporary file's facts once its content is complete.
    int ReadTempFacts();
    int CreateTempFile();
    /// ATarget: the target's status; null when there is no target yet.
    /// AMayAssumeOwner: the owner is not given where CreatedWithOwnerOf.
    int CopyMetadataToTemp(const struct stat* ATarget, bool AMayAssumeOwner = true);
    /// Whether a file created now in the folder gets ATarget's owner and
    /// group without being given them (then ConfirmOwner checks it).
    bool CreatedWithOwnerOf(const struct stat& ATarget) const;
    /// Where the owner was taken for given: gives it after all when the
    /// temporary file's status says otherwise. Before any flush.
    int ConfirmOwner();
    /// Seal with the target's status as given (null: no target).
    int SealWith(const struct stat* ATarget);
    /// Whether the target's status differs from the one sealed with in
    /// what the temporary file was given or in its links.
    bool ChangedSinceSeal(const struct stat& ATarget) const;
    /// Flushes the temporary file unless that was done.
    int FlushTemp();
    /// AFresh: the target's status read since the last slow step (a flush),
    /// which the required target is checked against; null to read it again.
    int ReplaceByRename(const struct stat* AFresh);
    /// Puts the temporary file in the target's place by exchanging the two
    /// names, and takes the step back (ESTALE) when the file it replaced is
    /// not the required one; where the file system cannot exchange names,
    /// EINVAL and nothing done.
    int ExchangeWithTarget();
    /// Exchanges the names of the temporary file and the target.
    int ExchangeNames() const;
    /// Closes the temporary file and puts it in the target's place (AFresh
    /// as for ReplaceByRename).
    int ReplaceByTemp(const struct stat* AFresh);
    int OverwriteInPlace();
    void DiscardTempFile();

    std::filesystem::path FTarget;
    std::filesystem::path FResolved;
    std::string FTempName; ///< name inside the folder; empty when none exists
    std::uint64_t FTempSequence = 0; ///< when the temporary file was created
    TFileFacts FTempFacts;           ///< the temporary file with its content complete
    TFileOwner FTempOwner;           ///< read with FTempFacts
    bool FOwnerAssumed = false;      ///< the owner was not given (CreatedWithOwnerOf)
    bool FTempFactsRead = false;     ///< FTempFacts holds them (no write since)
    std::optional<TFileFacts> FWrittenFacts; ///< the target's after the commit
    std::shared_ptr<const TOpenFolder> FFolder;
    TUniqueFd FTemp;
    bool FTargetExists = false;
    struct stat FTargetStat {}; ///< as Open found the target (links resolved)
    std::optional<TFileIdentity> FRequired;
    TFolderFlushes* FFolderFlushes = nullptr;
    bool FRefuseLinks = false;
    struct stat FSealedWith {}; ///< the target's status when sealed
    bool FSealed = false;
    bool FFlushed = false; ///< the temporary file's bytes are on the disk
    int FError = 0;
    bool FCommitted = false;
};

/// Flushes the temporary files of sealed writers at once: one flush of each
/// file system that holds two or more of them, where the system reports the
/// write errors of every file through it (else, and after an error, each
/// file is flushed on its own, so that the error is the file's). A writer
/// whose file could not be flushed reports the error from Commit; writers
/// not sealed, or failed, are left alone.
void FlushSealed(std::span<TAtomicFileWriter* const> AWriters);

/// Writes `parts` one after another as the new content of `target`.
int WriteFileSafely(const std::filesystem::path& target, std::span<const std::string_view> parts,
                    const TSafeWriteTerms& terms = {});

/// True for names that TAtomicFileWriter gives its temporary files.
bool IsSafeWriteTempName(std::string_view name);

/// Removes from `folder` the temporary files of safe writes whose process no
/// longer runs (left by a killed run). Returns how many were removed; files of
/// running processes, including this one, are kept.
std::size_t RemoveStaleTempFiles(const std::filesystem::path& folder);

} // namespace morvane::platform
