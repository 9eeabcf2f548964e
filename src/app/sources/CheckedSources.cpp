/*
 * Adapts the source list and the planner to the ICheckedSources interface. Files go out as copies,
 * and checked facts come back through ApplyCheckedFacts, which leaves finding the entry to the
 * root. Removals are passed to the planner, so this class keeps no state beyond its two
 * references.
 */
#include "app/sources/CheckedSources.h"

namespace morvane::app::sources {

TCheckedSources::TCheckedSources(TSources& ASources, TPlanner& APlanner)
    : FSources(ASources), FPlanner(APlanner) {}

std::vector<TFileInfo> TCheckedSources::GetFilesToCheck() {
    TSourceInfoList entries;
    FSources.Root().FillListWithAppliedFilter(entries);
    std::vector<TFileInfo> files;
    files.reserve(entries.size());
    // The list holds pointers to entries; copying the facts makes the result independent of those
    // entries' later life.
    for (const TSourceInfo* entry : entries)
        files.push_back(entry->FileInfo);
    return files;
}

void TCheckedSources::ApplyCheckedFacts(std::span<const TFileInfo> AFacts) {
    for (const TFileInfo& facts : AFacts)
        FSources.Root().ApplyFacts(facts);
}

void TCheckedSources::AddItemToDel(const String& APath) {
    FPlanner.BookRemoval(APath);
}

String TCheckedSources::GetSelPath() const {
    return FSources.SelPath;
}

void TCheckedSources::ClearSelection() {
    FSources.SelPath.clear();
}

void TCheckedSources::BookRemoveItems(const std::vector<String>& APaths) {
    FPlanner.BookRemoveItems(APaths);
}

} // namespace morvane::app::sources
