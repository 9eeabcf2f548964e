#pragma once
// The source list: the store of every file added (one entry per path), and
// the lists the user sees, split by the exclusion masks and the profile's
// file filter into the entries that are processed and those filtered out.

#include "app/sources/FileInfo.h"
#include "app/sources/Filter.h"
#include "app/sources/Sorting.h"
#include "app/sources/SourceInfo.h"
#include "platform/FileIO.h"
#include "rtl/files/FilePropertiesFilter.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace morvane::app::sources {

/// The full form of a path: absolute (against the current folder), "." and
/// ".." resolved by name, no trailing separator except for the root.
/// Symbolic links are kept as they are.
String FullPathOf(StringView APath);

/// Whether a path passes the exclusion masks: an existing folder that passes
/// the folder masks, or an existing file that passes the file masks and whose
/// folder passes the folder masks. Anything else (missing, or neither file
/// nor folder) fails.
bool PassesExclusions(const TExclusionFilter& AExclusions, StringView AFullPath);
/// The same for the facts of the path that the caller has just queried.
bool PassesExclusions(const TExclusionFilter& AExclusions, StringView AFullPath,
                      const platform::TFileFacts& AFacts);

/// The store of all entries: one entry per file (device and inode), keyed
/// by the full path it is processed under. Paths are exact keys: on a file
/// system that tells letter cases apart, two files whose names differ only
/// in case are two entries. Further paths of a stored file (hard links,
/// symbolic links to it) become its aliases; the entry's path is the first
/// of its paths in ordinal order that is not a symbolic link (else the first
/// link), whatever order they were added in. Safe to use from the folder
/// walk while the main thread reads the counts.
class TSourceInfoRoot {
public:
    /// All three must outlive the store.
    TSourceInfoRoot(TFileInfoReader& AReader, const TExclusionFilter& AExclusions,
                    rtl::files::TProfileFilter& AFilter);
    TSourceInfoRoot(const TSourceInfoRoot&) = delete;
    TSourceInfoRoot& operator=(const TSourceInfoRoot&) = delete;

    /// Adds the file (or folder) at APath, read afresh: the path is dropped
    /// from the store first; then, if it passes the exclusions, it names a
    /// new entry with the facts read by the reader, or, when the file is
    /// stored under another path, is added to that entry's names (an entry
    /// whose own path was added again is replaced by one read afresh, with
    /// its other names). True when the path is stored afterwards.
    bool AddFile(StringView APath);
    /// Removes the path's full form: the entry stored under it with all its
    /// aliases, or the alias; false when the path is not stored.
    bool Remove(StringView APath);
    void Clear();

    /// Tests every entry (see IsValidEntry) under the filter's lock: valid
    /// ones go to ASources, the others to AFiltered, both in ascending
    /// ordinal order of their full paths; the filter's ExcludedCount becomes
    /// the number filtered out. Both lists are replaced.
    void FillList(TSourceInfoList& ASources, TSourceInfoList& AFiltered);
    /// The valid entries in ascending ordinal order of their paths.
    void FillListWithAppliedFilter(TSourceInfoList& AList);
    /// Every entry in ascending ordinal order of its path.
    void FillListWithoutUsingFilter(TSourceInfoList& AList);

    /// The entry passes the exclusions and, when the filter is on, the
    /// filter (with "|" separating alternatives). Stores the result in Valid.
    /// The caller holds the filter's lock.
    bool IsValidEntry(TSourceInfo& AEntry) const;

    /// The entry that the path's full form names (as its path or as one of
    /// its aliases), or null.
    TSourceInfo* Find(StringView APath) const;
    /// Writes facts read again into the entry stored for AFacts.FullPath;
    /// false (and nothing written) when there is none.
    bool ApplyFacts(const TFileInfo& AFacts);

    std::size_t FileCount() const;
    std::int32_t ChangesCount() const;
    void SetChangesCount(std::int32_t ACount);
    /// Both figures, read together.
    void GetCountInfo(std::int32_t& AChangesCount, std::int32_t& AFileCount) const;

    TFileInfoReader& Reader() const { return FReader; }

    /// Whether the facts read when a file was added stand for the rest of
    /// the run (the command line's, which looks each file up once): the
    /// validity test then judges the exclusions by the paths alone, without
    /// looking at the disk again. A file that is gone by then fails when it
    /// is read for processing.
    void SetFactsOfAddingStand(bool on) { FFactsOfAddingStand.store(on); }

private:
    /// IsValidEntry for every entry (the files looked at on all cores): the
    /// valid ones to AValid, the others to AInvalid when given, each sorted.
    /// The caller holds the filter's lock.
    void ValidateEntries(TSourceInfoList& AValid, TSourceInfoList* AInvalid);
    /// Sets and returns Valid for an entry that passes the exclusions or not.
    bool SetValidity(TSourceInfo& AEntry, bool APassesExclusions) const;
    void Sorted(TSourceInfoList& AList) const;

    /// Which file a stored path names.
    struct TFileKey {
        std::uint64_t Device = 0;
        std::uint64_t Inode = 0;
        bool operator==(const TFileKey&) const = default;
    };
    /// A stored path that is not the path of its entry.
    struct TAlias {
        TSourceInfo* Entry = nullptr;
        bool IsLink = false;
    };
    /// Entries hashed and compared by their full paths, found by a path.
    struct TPathHash {
        using is_transparent = void;
        std::size_t operator()(StringView APath) const;
        std::size_t operator()(const std::unique_ptr<TSourceInfo>& AEntry) const;
    };
    struct TPathEqual {
        using is_transparent = void;
        bool operator()(const std::unique_ptr<TSourceInfo>& A,
                        const std::unique_ptr<TSourceInfo>& B) const;
        bool operator()(StringView A, const std::unique_ptr<TSourceInfo>& B) const;
        bool operator()(const std::unique_ptr<TSourceInfo>& A, StringView B) const;
    };
    /// Entries hashed and compared by their files, found by a file key.
    struct TFileHash {
        using is_transparent = void;
        std::size_t operator()(const TFileKey& AKey) const;
        std::size_t operator()(const TSourceInfo* AEntry) const;
    };
    struct TFileEqual {
        using is_transparent = void;
        bool operator()(const TSourceInfo* A, const TSourceInfo* B) const;
        bool operator()(const TFileKey& A, const TSourceInfo* B) const;
        bool operator()(const TSourceInfo* A, const TFileKey& B) const;
    };
    static TFileKey KeyOf(const TSourceInfo& AEntry);

    /// The caller holds FLock for these.
    /// Drops the path from the store; the entry it named keeps its other
    /// names (one of them becomes its path) or goes when it has none. The
    /// entry whose path it was and that stays, else null.
    const TSourceInfo* DetachName(const String& APath);
    /// Stores the new entry for the path, or adds the path to the entry of
    /// the same file, which is replaced by the new one when it is AReplaced.
    void AttachName(const String& APath, bool AIsLink, const TFileKey& AKey,
                    std::unique_ptr<TSourceInfo> AEntry, const TSourceInfo* AReplaced);
    /// Whether the entry's path still names the file AKey describes.
    static bool StillNames(const TSourceInfo& AEntry, const TFileKey& AKey);
    /// Makes APath (one of its aliases, or a new name) the path the entry is
    /// stored under.
    void Rekey(TSourceInfo& AEntry, const String& APath, bool AIsLink);
    /// Forgets the entry with all its names.
    void Erase(TSourceInfo& AEntry);
    /// Whether path A (a link or not) is to be preferred to B as the path
    /// an entry is processed under.
    static bool Precedes(const String& A, bool AIsLink, const String& B, bool BIsLink);

    TFileInfoReader& FReader;
    const TExclusionFilter& FExclusions;
    rtl::files::TProfileFilter& FFilter;
    std::atomic<bool> FFactsOfAddingStand{false};
    mutable std::mutex FLock;
    // One small node per entry in each index, no copy of its path: the
    // entries by their paths (owning them), the other names of files that
    // have several, and the entries by their files (those whose file is
    // known; the number stays in the entry).
    std::unordered_set<std::unique_ptr<TSourceInfo>, TPathHash, TPathEqual>
        FItems;                                                      // guarded by FLock
    std::unordered_map<String, TAlias> FAliases;                     // guarded by FLock
    std::unordered_set<TSourceInfo*, TFileHash, TFileEqual> FByFile; // guarded by FLock
    std::int32_t FChangesCount = 0;                                  // guarded by FLock
};

/// The lists the user sees. Main thread only.
class TSources {
public:
    /// Both must outlive the lists.
    TSources(TSourceInfoRoot& ARoot, const TSortingSettings& ASorting);

    /// The entries that pass the exclusions and the filter, in display order.
    const TSourceInfoList& SourceList() const { return FSourceList; }
    /// The entries that fail them, by path.
    const TSourceInfoList& FilteredList() const { return FFilteredList; }

    /// The full path of the entry selected in the file list, or empty.
    String SelPath;

    /// Entry AIndex of SourceList (FilteredList); null outside the list.
    TSourceInfo* GetItemInfo(std::int64_t AIndex) const;
    TSourceInfo* GetFilteredItemInfo(std::int64_t AIndex) const;
    /// The entry of SourceList whose full path is SelPath, or null.
    TSourceInfo* GetSelectedItemInfo() const;
    /// The entry of SourceList with this full path, or null.
    TSourceInfo* FindInSourceList(StringView AFullPath) const;
    void GetCountInfo(std::int32_t& AChangesCount, std::int32_t& AFileCount) const;

    /// Rebuilds both lists from the store and sorts SourceList.
    void UpdateList();
    /// Empties both lists, before the store frees entries they point to.
    void ClearLists();
    /// The store's changes count becomes the number of entries of
    /// SourceList that the preview found changed (their flag, or a changed
    /// line of the file shown).
    void UpdateDisplayStates();

    TSourceInfoRoot& Root() const { return FRoot; }

private:
    TSourceInfoRoot& FRoot;
    const TSortingSettings& FSorting;
    TSourceInfoList FSourceList;
    TSourceInfoList FFilteredList;
    /// The entries of FSourceList in ascending ordinal order of their paths.
    TSourceInfoList FByPath;
};

} // namespace morvane::app::sources
