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
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace morvane::platform {

/// Folders in which safe writes renamed files, to be flushed later: once for
/// all the writes into a folder instead of once for each. Until a folder is
/// flushed, a crash may leave its files with their old content (never with
/// a mix of old and new).
class TFolderFlushes {
public:
    /// A folder whose entries changed.
    void Add(const std::filesystem::path& AFolder);
    /// The folder added last; empty before the first.
    const std::filesystem::path& Latest() const { return FLatest; }
    /// How many times Add was called.
    std::size_t AddCount() const { return FAddCount; }
    /// Flushes every waiting folder. The folders that could not be flushed,
    /// each with the errno value.
    std::vector<std::pair<std::filesystem::path, int>> Flush();

private:
    std::set<std::filesystem::path, TPathTextLess> FWaiting;
    std::filesystem::path FLatest;
    std::size_t FAddCount = 0;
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

private:
    friend void FlushSealed(std::span<TAtomicFileWriter* const> AWriters);

    int ResolveTarget();
    /// 0 when nothing is required of the target or it is as required.
    int CheckRequiredTarget() const;
    /// The same for the target's status as just read.
    int CheckRequiredTarget(const struct stat& ATarget) const;
    std::filesystem::path FolderOfTarget() const;
    int CreateTempFile();
    /// ATarget: the target's status; null when there is no target yet.
    int CopyMetadataToTemp(const struct stat* ATarget);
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
    struct stat FTempStat {};        ///< the temporary file as created
    TUniqueFd FFolder;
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
