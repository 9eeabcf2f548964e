#pragma once
// The source list and its planner as the parameter check and the report of
// unreadable files see them.

#include "app/sources/FileParameterChecker.h"
#include "app/sources/Planner.h"
#include "app/sources/Sources.h"

namespace morvane::app::sources {

class TCheckedSources final : public ICheckedSources {
public:
    /// Both must outlive the adapter.
    TCheckedSources(TSources& ASources, TPlanner& APlanner);

    /// Copies of the facts of the store's entries that pass the exclusions
    /// and the file filter, in ascending order of their paths.
    std::vector<TFileInfo> GetFilesToCheck() override;
    /// Writes each of AFacts into the stored entry of its path.
    void ApplyCheckedFacts(std::span<const TFileInfo> AFacts) override;
    /// Books the path in the planner's removal list (under its lock).
    void AddItemToDel(const String& APath) override;
    String GetSelPath() const override;
    void ClearSelection() override;
    void BookRemoveItems(const std::vector<String>& APaths) override;

private:
    TSources& FSources;
    TPlanner& FPlanner;
};

} // namespace morvane::app::sources
