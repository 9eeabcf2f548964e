#pragma once
// The history of the profiles loaded and saved last, kept in
// "RecentlyUsedProfiles.xml" in the data folder.

#include "app/actions/ProfileStore.h"
#include "rtl/core/Properties.h"

#include <cstddef>
#include <filesystem>
#include <vector>

namespace morvane::app::actions {

/// One remembered profile.
class TProfileHistoryInfo final : public rtl::TPersistent {
public:
    TProfileType ProfileType = TProfileType::proUser;
    /// Empty for samples and shared profiles.
    String Category;
    String Name;
    /// Whether the profile's settings are loaded with it.
    bool UseSettings = false;

    /// Whether the profile's file exists: the user profile of its category
    /// and name, or for a shared profile the shared file.
    bool Exists(const TProfileFolders& AFolders) const;
    /// "<category> - name"; "Beispiele" (translated) stands for an empty
    /// category.
    String Caption() const;
    /// Category, " - " and name: entries with equal keys are one entry.
    String Key() const;

    std::string_view ClassName() const override { return "TProfileHistoryInfo"; }
    const rtl::TPropertyList& Properties() const override;
};

/// The last fifteen profiles, the most recent first.
class TProfileHistory {
public:
    static constexpr std::size_t kMaxEntries = 15;

    /// The history in AFile; the folders decide which entries still exist.
    TProfileHistory(std::filesystem::path AFile, TProfileFolders AFolders);

    /// Reads the file again: entries "Item0", "Item1", ... of "Items";
    /// missing or invalid values keep their defaults. User and shared
    /// profiles whose file is gone are dropped, as is every entry whose
    /// category or name could reach outside its folder. A missing or
    /// unreadable file gives an empty history.
    void Reload();
    /// Remembers a load or save of the given kind: nothing for proParam;
    /// user and shared profiles load with their settings, a load from the
    /// history as it was asked for, anything else without. Then `Add`.
    void Remember(TProfileType AKind, StringView ACategory, StringView AName,
                  bool AUseSettingsOfLoad);
    /// Moves an entry with the same key to the front (taking the new
    /// UseSettings) or inserts it there, keeps at most fifteen, and writes
    /// the file anew; write errors are ignored.
    void Add(const TProfileHistoryInfo& AInfo);

    std::size_t Count() const { return FItems.size(); }
    const TProfileHistoryInfo& operator[](std::size_t AIndex) const { return FItems[AIndex]; }

private:
    void Save() const;

    std::filesystem::path FFile;
    TProfileFolders FFolders;
    std::vector<TProfileHistoryInfo> FItems;
};

} // namespace morvane::app::actions
