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

bool ByPath(const TSourceInfo* A, const TSourceInfo* B) {
    return A->FileInfo.FullPath < B->FileInfo.FullPath;
}

} // namespace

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

bool TSourceInfoRoot::AddFile(StringView APath) {
    const String path = FullPathOf(APath);
    std::unique_ptr<TSourceInfo> entry;
    platform::TFileFacts facts;
    if (!path.empty() && platform::QueryFileFacts(PathFromText(path), facts) == 0 &&
        PassesExclusions(FExclusions, path, facts)) {
        entry = std::make_unique<TSourceInfo>();
        FReader.ReadFileInfo(path, facts, entry->FileInfo);
    }
    const std::lock_guard lock(FLock);
    FItems.erase(path);
    if (!entry)
        return false;
    FItems.emplace(path, std::move(entry));
    return true;
}

bool TSourceInfoRoot::Remove(StringView APath) {
    const String path = FullPathOf(APath);
    const std::lock_guard lock(FLock);
    return FItems.erase(path) > 0;
}

void TSourceInfoRoot::Clear() {
    const std::lock_guard lock(FLock);
    FItems.clear();
    FChangesCount = 0;
}

bool TSourceInfoRoot::IsValidEntry(TSourceInfo& AEntry) const {
    return SetValidity(AEntry, PassesExclusions(FExclusions, AEntry.FileInfo.FullPath));
}

bool TSourceInfoRoot::SetValidity(TSourceInfo& AEntry, bool APassesExclusions) const {
    AEntry.Valid = APassesExclusions && (!FFilter.Enabled || FFilter.IsValid(AEntry, true));
    return AEntry.Valid;
}

void TSourceInfoRoot::Sorted(TSourceInfoList& AList) const {
    std::sort(AList.begin(), AList.end(), ByPath);
}

void TSourceInfoRoot::ValidateEntries(TSourceInfoList& AValid, TSourceInfoList* AInvalid) {
    TSourceInfoList entries;
    {
        const std::lock_guard lock(FLock);
        entries.reserve(FItems.size());
        for (auto& [key, entry] : FItems)
            entries.push_back(entry.get());
        // Each file is looked at on the disk: on all cores.
        std::vector<char> passes(entries.size());
        rtl::ForEachIndexInParallel(entries.size(), [&](std::size_t AIndex) {
            passes[AIndex] = PassesExclusions(FExclusions, entries[AIndex]->FileInfo.FullPath);
        });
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

void TSourceInfoRoot::FillList(TSourceInfoList& ASources, TSourceInfoList& AFiltered) {
    const std::lock_guard filterLock(FFilter.Lock);
    FFilter.ExcludedCount = 0;
    ASources.clear();
    AFiltered.clear();
    ValidateEntries(ASources, &AFiltered);
    FFilter.ExcludedCount = static_cast<std::int32_t>(AFiltered.size());
}

void TSourceInfoRoot::FillListWithAppliedFilter(TSourceInfoList& AList) {
    const std::lock_guard filterLock(FFilter.Lock);
    AList.clear();
    ValidateEntries(AList, nullptr);
}

void TSourceInfoRoot::FillListWithoutUsingFilter(TSourceInfoList& AList) {
    AList.clear();
    {
        const std::lock_guard lock(FLock);
        AList.reserve(FItems.size());
        for (auto& [key, entry] : FItems)
            AList.push_back(entry.get());
    }
    Sorted(AList);
}

TSourceInfo* TSourceInfoRoot::Find(StringView APath) const {
    const String path = FullPathOf(APath);
    const std::lock_guard lock(FLock);
    const auto found = FItems.find(path);
    return found == FItems.end() ? nullptr : found->second.get();
}

bool TSourceInfoRoot::ApplyFacts(const TFileInfo& AFacts) {
    const std::lock_guard lock(FLock);
    const auto found = FItems.find(AFacts.FullPath);
    if (found == FItems.end())
        return false;
    found->second->FileInfo = AFacts;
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

TSourceInfo* TSources::GetSelectedItemInfo() const {
    return SelPath.empty() ? nullptr : FindInSourceList(SelPath);
}

TSourceInfo* TSources::FindInSourceList(StringView AFullPath) const {
    const auto found = FByPath.find(String(AFullPath));
    return found == FByPath.end() ? nullptr : found->second;
}

void TSources::GetCountInfo(std::int32_t& AChangesCount, std::int32_t& AFileCount) const {
    FRoot.GetCountInfo(AChangesCount, AFileCount);
}

void TSources::UpdateList() {
    ClearLists();
    FRoot.FillList(FSourceList, FFilteredList);
    FByPath.reserve(FSourceList.size());
    for (TSourceInfo* entry : FSourceList)
        FByPath.emplace(entry->FileInfo.FullPath, entry);
    SortSourceList(FSourceList, FSorting.GetSortOrder());
}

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
            return e->Changed || e->DiffInfo.ChangedLines > 0;
        });
    FRoot.SetChangesCount(static_cast<std::int32_t>(changed));
}

} // namespace morvane::app::sources
