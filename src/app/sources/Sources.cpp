/*
 * Holds the added files and builds the lists made from them. The root owns each entry in FItems
 * under its main path; FByFile finds it by device and inode, and FAliases maps its other names to
 * it, so a file reached by several names is listed once. These three must change together, under
 * FLock. Adding reads the disk first, then detaches the path from whatever held it and attaches it
 * to the right entry. TSources keeps bare pointers into the root, which go stale when an entry is
 * erased or replaced and are renewed by UpdateList.
 */
#include "app/sources/Sources.h"

#include "platform/FileIO.h"
#include "rtl/core/Parallel.h"
#include "rtl/strings/PathText.h"

#include <algorithm>
#include <system_error>

namespace morvane::app::sources {

using rtl::strings::PathFromText;
using rtl::strings::PathToText;

namespace {

// Plain order by code units. FindInSourceList searches with the same order, so the two must stay
// alike.
bool ByPath(const TSourceInfo* A, const TSourceInfo* B) {
    return A->FileInfo.FullPath < B->FileInfo.FullPath;
}

} // namespace

// The normal form used as key throughout the store: "/a/./b/../c/" becomes "/a/c". It works on the
// text alone, so symbolic links are not resolved, and a relative path stays relative when the
// current folder can't be read. An empty path stays empty.
String FullPathOf(StringView APath) {
    if (APath.empty())
        return {};
    std::filesystem::path path = PathFromText(APath);
    if (path.is_relative()) {
        std::error_code ec;
        const std::filesystem::path current = std::filesystem::current_path(ec);
        if (!ec)
            path = current / path;
    }
    path = path.lexically_normal();
    String text = PathToText(path);
    while (text.size() > 1 && text.back() == u'/')
        text.pop_back();
    return text;
}

// Looks the path up on the disk; a path that can't be looked up does not pass.
bool PassesExclusions(const TExclusionFilter& AExclusions, StringView AFullPath) {
    platform::TFileFacts facts;
    return platform::QueryFileFacts(PathFromText(AFullPath), facts) == 0 &&
           PassesExclusions(AExclusions, AFullPath, facts);
}

bool PassesExclusions(const TExclusionFilter& AExclusions, StringView AFullPath,
                      const platform::TFileFacts& AFacts) {
    if (AFacts.IsDirectory)
        return AExclusions.IsValidFolder(AFullPath);
    if (!AFacts.IsRegularFile || !AExclusions.IsValidFile(AFullPath))
        return false;
    // A file also needs a valid parent folder: "/a/b" asks about "/a", while "/b" asks about "/",
    // whose slash has to be kept.
    const auto slash = AFullPath.rfind(u'/');
    const StringView folder =
        slash == StringView::npos ? StringView() : AFullPath.substr(0, slash == 0 ? 1 : slash);
    return AExclusions.IsValidFolder(folder);
}

// ---------------------------------------------------------------------------
// TSourceInfoRoot

TSourceInfoRoot::TSourceInfoRoot(TFileInfoReader& AReader, const TExclusionFilter& AExclusions,
                                 rtl::files::TProfileFilter& AFilter)
    : FReader(AReader), FExclusions(AExclusions), FFilter(AFilter) {}

// The look-up and the reading of the facts run before FLock is taken, so a slow disk does not hold
// up other users of the store. False means that nothing was added, though an older entry of the
// path may have gone.
bool TSourceInfoRoot::AddFile(StringView APath) {
    const String path = FullPathOf(APath);
    std::unique_ptr<TSourceInfo> entry;
    platform::TFileFacts facts;
    if (path.empty()) {
    } else if (const int error = platform::QueryFileFacts(PathFromText(path), facts)) {
        FReader.AddLookUpException(path, error);
    } else if (!facts.IsDirectory && !facts.IsRegularFile) {
        // Never opened: reading a FIFO waits for a writer, a device may
        // never end.
        FReader.AddException(path, read_errors::kNotARegularFile);
    } else if (PassesExclusions(FExclusions, path, facts)) {
        entry = std::make_unique<TSourceInfo>();
        FReader.ReadFileInfo(path, facts, entry->FileInfo);
    }
    const std::lock_guard lock(FLock);
    // Done even when there is no new entry, so that a path that vanished or is now excluded does
    // not stay listed. FLock is held until AttachName is through, which keeps the returned pointer
    // valid.
    const TSourceInfo* pathOf = DetachName(path);
    if (!entry)
        return false;
    AttachName(path, facts.IsSymbolicLink, {.Device = facts.Device, .Inode = facts.Inode},
               std::move(entry), pathOf);
    return true;
}

// Removing the main path drops the entry with all its other names; removing an alias takes away
// that name alone and leaves the file listed.
bool TSourceInfoRoot::Remove(StringView APath) {
    const String path = FullPathOf(APath);
    const std::lock_guard lock(FLock);
    if (const auto item = FItems.find(StringView(path)); item != FItems.end()) {
        Erase(**item);
        return true;
    }
    if (!FAliases.contains(path))
        return false;
    DetachName(path);
    return true;
}

void TSourceInfoRoot::Clear() {
    const std::lock_guard lock(FLock);
    // Aliases and the file index only point at entries that FItems owns, so the owner is emptied
    // last.
    FAliases.clear();
    FByFile.clear();
    FItems.clear();
    FChangesCount = 0;
}

std::size_t TSourceInfoRoot::TPathHash::operator()(StringView APath) const {
    return std::hash<StringView>{}(APath);
}

// Must give the same hash as the bare path, or look-ups by text would miss stored entries.
std::size_t TSourceInfoRoot::TPathHash::operator()(
    const std::unique_ptr<TSourceInfo>& AEntry) const {
    return (*this)(StringView(AEntry->FileInfo.FullPath));
}

bool TSourceInfoRoot::TPathEqual::operator()(const std::unique_ptr<TSourceInfo>& A,
                                             const std::unique_ptr<TSourceInfo>& B) const {
    return A->FileInfo.FullPath == B->FileInfo.FullPath;
}

bool TSourceInfoRoot::TPathEqual::operator()(StringView A,
                                             const std::unique_ptr<TSourceInfo>& B) const {
    return A == B->FileInfo.FullPath;
}

bool TSourceInfoRoot::TPathEqual::operator()(const std::unique_ptr<TSourceInfo>& A,
                                             StringView B) const {
    return A->FileInfo.FullPath == B;
}

std::size_t TSourceInfoRoot::TFileHash::operator()(const TFileKey& AKey) const {
    // Inodes of one device are mostly dense small numbers: mixed with the
    // device, they spread over the buckets.
    return std::hash<std::uint64_t>{}(AKey.Inode ^ (AKey.Device * 0x9E3779B97F4A7C15ULL));
}

// Hashes through the entry's stored numbers, which therefore must not change while the entry is in
// FByFile.
std::size_t TSourceInfoRoot::TFileHash::operator()(const TSourceInfo* AEntry) const {
    return (*this)(KeyOf(*AEntry));
}

bool TSourceInfoRoot::TFileEqual::operator()(const TSourceInfo* A, const TSourceInfo* B) const {
    return KeyOf(*A) == KeyOf(*B);
}

bool TSourceInfoRoot::TFileEqual::operator()(const TFileKey& A, const TSourceInfo* B) const {
    return A == KeyOf(*B);
}

bool TSourceInfoRoot::TFileEqual::operator()(const TSourceInfo* A, const TFileKey& B) const {
    return KeyOf(*A) == B;
}

TSourceInfoRoot::TFileKey TSourceInfoRoot::KeyOf(const TSourceInfo& AEntry) {
    return {.Device = AEntry.StoredDevice, .Inode = AEntry.StoredInode};
}

// Decides which name of a file is the main one: a path that is no link comes before a link, then
// the smaller text wins. So "/z/file" precedes the link "/a/link".
bool TSourceInfoRoot::Precedes(const String& A, bool AIsLink, const String& B, bool BIsLink) {
    if (AIsLink != BIsLink)
        return !AIsLink;
    return A < B;
}

// Takes a path out of the store; FLock must be held. The result is non-null only when the path was
// a main path and its entry lives on under another name. An unknown path, a dropped alias and an
// erased entry all give null.
const TSourceInfo* TSourceInfoRoot::DetachName(const String& APath) {
    const auto item = FItems.find(StringView(APath));
    if (item == FItems.end()) {
        const auto alias = FAliases.find(APath);
        if (alias == FAliases.end())
            return nullptr;
        // Fetched through the map node before that node is erased; the vector itself belongs to
        // the entry and survives.
        std::vector<String>& aliases = alias->second.Entry->Aliases;
        FAliases.erase(alias);
        aliases.erase(std::ranges::find(aliases, APath));
        return nullptr;
    }
    TSourceInfo& entry = **item;
    std::vector<String>& aliases = entry.Aliases;
    if (aliases.empty()) {
        Erase(entry);
        return nullptr; // nothing of it is left to replace
    }
    // The file stays listed under the best of its other names.
    auto best = aliases.begin();
    for (auto alias = aliases.begin(); alias != aliases.end(); ++alias)
        if (Precedes(*alias, FAliases.at(*alias).IsLink, *best, FAliases.at(*best).IsLink))
            best = alias;
    // The name is saved before its slot goes. It must leave FAliases as well before Rekey makes it
    // the main path, since a path is either a main path or an alias.
    const String path = std::move(*best);
    aliases.erase(best);
    const auto alias = FAliases.find(path);
    const bool isLink = alias->second.IsLink;
    FAliases.erase(alias);
    Rekey(entry, path, isLink);
    return &entry;
}

// Files a name under the entry of its file, with FLock held and APath already detached. An unknown
// file gets AEntry as its new entry. A known file only gains a name and AEntry is dropped, unless
// the known entry is AReplaced: then AEntry takes its place.
void TSourceInfoRoot::AttachName(const String& APath, bool AIsLink, const TFileKey& AKey,
                                 std::unique_ptr<TSourceInfo> AEntry,
                                 const TSourceInfo* AReplaced) {
    auto stored = FByFile.find(AKey);
    if (stored != FByFile.end() && !StillNames(**stored, AKey)) {
        // That entry's file was replaced since (by a safe write, say), and
        // this is another file that was given the number it had.
        (*stored)->StoredByFile = false;
        FByFile.erase(stored);
        stored = FByFile.end();
    }
    if (stored == FByFile.end()) {
        TSourceInfo* entry = AEntry.get();
        // Path and file numbers are the keys of the two indexes, so they are set before the
        // inserts. Moving the owner leaves the entry where it is, and the bare pointer stays good.
        entry->FileInfo.FullPath = APath;
        entry->PathIsLink = AIsLink;
        entry->StoredDevice = AKey.Device;
        entry->StoredInode = AKey.Inode;
        entry->StoredByFile = true;
        FItems.insert(std::move(AEntry));
        FByFile.insert(entry);
        return;
    }
    TSourceInfo* entry = *stored;
    // Say "/a/x" with the alias "/b/x" is added again: DetachName moved the old entry to "/b/x",
    // the fresh one now replaces it there, and the steps below make "/a/x" the main path and
    // "/b/x" the alias again. Other state, such as the check mark, starts from its defaults.
    if (entry == AReplaced) {
        // Read afresh under this path; it keeps the file's other names.
        TSourceInfo* fresh = AEntry.get();
        fresh->Aliases = std::move(entry->Aliases);
        fresh->FileInfo.FullPath = entry->FileInfo.FullPath;
        fresh->PathIsLink = entry->PathIsLink;
        fresh->StoredDevice = AKey.Device;
        fresh->StoredInode = AKey.Inode;
        fresh->StoredByFile = true;
        // Out of FByFile while the old entry is still alive, because that index hashes and
        // compares through the pointer.
        FByFile.erase(stored);
        FItems.erase(FItems.find(StringView(fresh->FileInfo.FullPath))); // frees the old entry
        FItems.insert(std::move(AEntry));
        FByFile.insert(fresh);
        // The aliases still point at the entry just freed.
        for (const String& alias : fresh->Aliases)
            FAliases.at(alias).Entry = fresh;
        entry = fresh;
    }
    String alias = APath;
    bool aliasIsLink = AIsLink;
    // The better name becomes the main path and the old one turns into the alias. It is copied
    // first because Rekey overwrites it.
    if (Precedes(APath, AIsLink, entry->FileInfo.FullPath, entry->PathIsLink)) {
        alias = entry->FileInfo.FullPath;
        aliasIsLink = entry->PathIsLink;
        Rekey(*entry, APath, AIsLink);
    }
    FAliases[alias] = {.Entry = entry, .IsLink = aliasIsLink};
    std::vector<String>& aliases = entry->Aliases;
    // Inserted at its lower bound, which keeps the aliases in ascending order.
    aliases.insert(std::ranges::lower_bound(aliases, alias), alias);
}

// Asks the disk whether the entry's main path still leads to the file with these numbers. A failed
// look-up counts as no.
bool TSourceInfoRoot::StillNames(const TSourceInfo& AEntry, const TFileKey& AKey) {
    platform::TFileFacts facts;
    return platform::QueryFileFacts(PathFromText(AEntry.FileInfo.FullPath), facts) == 0 &&
           facts.Device == AKey.Device && facts.Inode == AKey.Inode;
}

// APath must not be in FItems yet. Only the node is taken out and put back, so the entry keeps its
// address and the pointers in FByFile and FAliases stay valid.
void TSourceInfoRoot::Rekey(TSourceInfo& AEntry, const String& APath, bool AIsLink) {
    // The path is the entry's key: out of the index while it changes.
    auto node = FItems.extract(FItems.find(StringView(AEntry.FileInfo.FullPath)));
    AEntry.FileInfo.FullPath = APath;
    AEntry.PathIsLink = AIsLink;
    FItems.insert(std::move(node));
}

void TSourceInfoRoot::Erase(TSourceInfo& AEntry) {
    for (const String& alias : AEntry.Aliases)
        FAliases.erase(alias);
    // FByFile compares by device and inode, not by address. Without the flag, an entry dropped
    // from it earlier would take out the newer entry that was given the same numbers.
    if (AEntry.StoredByFile)
        FByFile.erase(&AEntry);
    FItems.erase(FItems.find(StringView(AEntry.FileInfo.FullPath))); // frees the entry
}

bool TSourceInfoRoot::IsValidEntry(TSourceInfo& AEntry) const {
    return SetValidity(AEntry, PassesExclusions(FExclusions, AEntry.FileInfo.FullPath));
}

// Records the verdict in the entry as well as returning it. The filter is asked only when it is
// enabled and the exclusions have passed.
bool TSourceInfoRoot::SetValidity(TSourceInfo& AEntry, bool APassesExclusions) const {
    AEntry.Valid = APassesExclusions && (!FFilter.Enabled || FFilter.IsValid(AEntry, true));
    return AEntry.Valid;
}

void TSourceInfoRoot::Sorted(TSourceInfoList& AList) const {
    std::sort(AList.begin(), AList.end(), ByPath);
}

// Appends to the lists without clearing them, and skips the rejected entries when AInvalid is
// null. FLock stays held during the disk look-ups, so no entry can be freed while the workers read
// it.
void TSourceInfoRoot::ValidateEntries(TSourceInfoList& AValid, TSourceInfoList* AInvalid) {
    TSourceInfoList entries;
    {
        const std::lock_guard lock(FLock);
        entries.reserve(FItems.size());
        for (const std::unique_ptr<TSourceInfo>& entry : FItems)
            entries.push_back(entry.get());
        // Each file is looked at on the disk (on all cores), unless the facts
        // of adding it stand: only regular files are added.
        std::vector<char> passes(entries.size());
        if (FFactsOfAddingStand.load()) {
            platform::TFileFacts regularFile;
            regularFile.IsRegularFile = true;
            for (std::size_t i = 0; i < entries.size(); ++i)
                passes[i] =
                    PassesExclusions(FExclusions, entries[i]->FileInfo.FullPath, regularFile);
        } else {
            // Each worker writes its own element. These are chars because a vector<bool> packs
            // several flags into one word, and parallel writes to it would collide.
            rtl::ForEachIndexInParallel(entries.size(), [&](std::size_t AIndex) {
                passes[AIndex] = PassesExclusions(FExclusions, entries[AIndex]->FileInfo.FullPath);
            });
        }
        // The filter runs here on the calling thread, after all exclusion results are in.
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (SetValidity(*entries[i], passes[i]))
                AValid.push_back(entries[i]);
            else if (AInvalid)
                AInvalid->push_back(entries[i]);
        }
    }
    Sorted(AValid);
    if (AInvalid)
        Sorted(*AInvalid);
}

// Takes the filter's lock before FLock, as FillListWithAppliedFilter does; the opposite order
// elsewhere could deadlock. ExcludedCount covers entries turned down by the exclusions as well as
// by the filter.
void TSourceInfoRoot::FillList(TSourceInfoList& ASources, TSourceInfoList& AFiltered) {
    const std::lock_guard filterLock(FFilter.Lock);
    FFilter.ExcludedCount = 0;
    ASources.clear();
    AFiltered.clear();
    ValidateEntries(ASources, &AFiltered);
    FFilter.ExcludedCount = static_cast<std::int32_t>(AFiltered.size());
}

// Leaves ExcludedCount alone, but still renews the Valid mark of each entry.
void TSourceInfoRoot::FillListWithAppliedFilter(TSourceInfoList& AList) {
    const std::lock_guard filterLock(FFilter.Lock);
    AList.clear();
    ValidateEntries(AList, nullptr);
}

// Gives every stored entry by path, with no look at the disk and the Valid marks untouched.
void TSourceInfoRoot::FillListWithoutUsingFilter(TSourceInfoList& AList) {
    AList.clear();
    {
        const std::lock_guard lock(FLock);
        AList.reserve(FItems.size());
        for (const std::unique_ptr<TSourceInfo>& entry : FItems)
            AList.push_back(entry.get());
    }
    Sorted(AList);
}

// Finds a file by its main path or an alias. The pointer outlives the lock, but not the removal of
// the entry or its replacement by a new AddFile.
TSourceInfo* TSourceInfoRoot::Find(StringView APath) const {
    const String path = FullPathOf(APath);
    const std::lock_guard lock(FLock);
    if (const auto item = FItems.find(StringView(path)); item != FItems.end())
        return item->get();
    const auto alias = FAliases.find(path);
    return alias == FAliases.end() ? nullptr : alias->second.Entry;
}

// Matches main paths only. When the entry was removed or moved to another name since the facts
// were read, they are dropped and the result is false.
bool TSourceInfoRoot::ApplyFacts(const TFileInfo& AFacts) {
    const std::lock_guard lock(FLock);
    const auto found = FItems.find(StringView(AFacts.FullPath));
    if (found == FItems.end())
        return false;
    (*found)->FileInfo = AFacts; // the same path: the entry keeps its place
    return true;
}

std::size_t TSourceInfoRoot::FileCount() const {
    const std::lock_guard lock(FLock);
    return FItems.size();
}

std::int32_t TSourceInfoRoot::ChangesCount() const {
    const std::lock_guard lock(FLock);
    return FChangesCount;
}

void TSourceInfoRoot::SetChangesCount(std::int32_t ACount) {
    const std::lock_guard lock(FLock);
    FChangesCount = ACount;
}

// Reads both figures under one lock, so they belong to the same moment.
void TSourceInfoRoot::GetCountInfo(std::int32_t& AChangesCount, std::int32_t& AFileCount) const {
    const std::lock_guard lock(FLock);
    AChangesCount = FChangesCount;
    AFileCount = static_cast<std::int32_t>(FItems.size());
}

// ---------------------------------------------------------------------------
// TSources

TSources::TSources(TSourceInfoRoot& ARoot, const TSortingSettings& ASorting)
    : FRoot(ARoot), FSorting(ASorting) {}

TSourceInfo* TSources::GetItemInfo(std::int64_t AIndex) const {
    if (AIndex < 0 || static_cast<std::size_t>(AIndex) >= FSourceList.size())
        return nullptr;
    return FSourceList[static_cast<std::size_t>(AIndex)];
}

TSourceInfo* TSources::GetFilteredItemInfo(std::int64_t AIndex) const {
    if (AIndex < 0 || static_cast<std::size_t>(AIndex) >= FFilteredList.size())
        return nullptr;
    return FFilteredList[static_cast<std::size_t>(AIndex)];
}

// Null also when the selected path is no longer in the source list, for instance because the
// filter now rejects it.
TSourceInfo* TSources::GetSelectedItemInfo() const {
    return SelPath.empty() ? nullptr : FindInSourceList(SelPath);
}

// Binary search in FByPath, since FSourceList is in the user's order. It knows main paths only,
// and AFullPath must already be in the form FullPathOf gives.
TSourceInfo* TSources::FindInSourceList(StringView AFullPath) const {
    const auto found = std::ranges::lower_bound(
        FByPath, AFullPath, {}, [](const TSourceInfo* AEntry) -> StringView {
            return AEntry->FileInfo.FullPath;
        });
    return found == FByPath.end() || (*found)->FileInfo.FullPath != AFullPath ? nullptr : *found;
}

void TSources::GetCountInfo(std::int32_t& AChangesCount, std::int32_t& AFileCount) const {
    FRoot.GetCountInfo(AChangesCount, AFileCount);
}

void TSources::UpdateList() {
    ClearLists();
    FRoot.FillList(FSourceList, FFilteredList);
    FByPath = FSourceList; // in the order of their paths, before the sort
    // Works on a copy of the sort settings, so a column clicked during the sort counts from the
    // next update.
    SortSourceList(FSourceList, FSorting.GetSortOrder());
}

// Drops the pointers only; the entries stay in the root.
void TSources::ClearLists() {
    FSourceList.clear();
    FFilteredList.clear();
    FByPath.clear();
}

void TSources::UpdateDisplayStates() {
    // The full preview counts changed lines only for the file it shows, and
    // leaves its flag on every other entry: the flag is what tells a change.
    const auto changed =
        std::count_if(FSourceList.begin(), FSourceList.end(), [](const TSourceInfo* e) {
            // Either sign is enough, and an entry with both counts once. Entries in the filtered
            // list are not counted.
            return e->Changed || e->DiffInfo.ChangedLines > 0;
        });
    FRoot.SetChangesCount(static_cast<std::int32_t>(changed));
}

} // namespace morvane::app::sources
