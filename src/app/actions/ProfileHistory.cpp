#include "app/actions/ProfileHistory.h"

#include "app/shared/Translation.h"
#include "app/shared/XmlFiles.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <string>
#include <system_error>

namespace morvane::app::actions {

namespace {

constexpr std::array<std::string_view, 4> kStoredProperties = {"ProfileType", "Category", "Name",
                                                               "UseSettings"};

std::string ItemName(std::size_t AIndex) {
    return "Item" + std::to_string(AIndex);
}

} // namespace

const rtl::TPropertyList& TProfileHistoryInfo::Properties() const {
    using C = TProfileHistoryInfo;
    static const rtl::TPropertyList list{
        rtl::Field("ProfileType", &C::ProfileType), rtl::Field("Category", &C::Category),
        rtl::Field("Name", &C::Name), rtl::Field("UseSettings", &C::UseSettings)};
    return list;
}

bool TProfileHistoryInfo::Exists(const TProfileFolders& AFolders) const {
    // Every kind except the shared one is looked up as a user profile. An entry with an empty
    // category then has no path and counts as missing, so Reload asks only for user and shared
    // entries.
    const TProfileType kind =
        ProfileType == TProfileType::proSecondary ? ProfileType : TProfileType::proUser;
    const auto file = ProfileFilePath(AFolders, kind, Category, Name);
    std::error_code error;
    // The overload with an error code reports a path that cannot be examined as missing instead of
    // throwing.
    return file && std::filesystem::is_regular_file(*file, error);
}

String TProfileHistoryInfo::Caption() const {
    const String category = Category.empty() ? settings::Tr(u"Beispiele") : Category;
    return u"<" + category + u"> - " + Name;
}

String TProfileHistoryInfo::Key() const {
    return Category + u" - " + Name;
}

TProfileHistory::TProfileHistory(std::filesystem::path AFile, TProfileFolders AFolders)
    : FFile(std::move(AFile)), FFolders(std::move(AFolders)) {}

void TProfileHistory::Reload() {
    FItems.clear();
    pugi::xml_document doc;
    if (!settings::LoadXmlFile(FFile, doc))
        return;
    const pugi::xml_node items = doc.child("RecentlyUsedProfiles").child("Items");
    // Save numbers the entries without gaps, so the number of children also bounds the indices to
    // look up.
    const auto count = static_cast<std::size_t>(std::distance(items.begin(), items.end()));
    // The limit counts accepted entries, not those read: of 20 stored entries with 3 rejected, 17
    // qualify and the first 15 are kept.
    for (std::size_t i = 0; i < count && FItems.size() < kMaxEntries; ++i) {
        const pugi::xml_node node = items.child(ItemName(i).c_str());
        if (!node)
            continue;
        TProfileHistoryInfo info;
        settings::ReadProperties(node, info, kStoredProperties, settings::TStringStorage::ssPlain);
        // A name must never lead outside its folder, whatever the file says.
        if (!IsValidStoreName(info.Name) ||
            (!info.Category.empty() && !IsValidStoreName(info.Category)))
            continue;
        using enum TProfileType;
        // Entries of other kinds are kept without looking at the disk.
        if ((info.ProfileType == proUser || info.ProfileType == proSecondary) &&
            !info.Exists(FFolders))
            continue;
        FItems.push_back(std::move(info));
    }
}

void TProfileHistory::Remember(TProfileType AKind, StringView ACategory, StringView AName,
                               bool AUseSettingsOfLoad) {
    using enum TProfileType;
    if (AKind == proParam)
        return;
    TProfileHistoryInfo info;
    info.ProfileType = AKind;
    info.Category = String(ACategory);
    info.Name = String(AName);
    // For example, a sample gets false even when AUseSettingsOfLoad is true, while a load from the
    // history takes the flag as given.
    info.UseSettings = AKind == proUser || AKind == proSecondary ||
                       (AKind == proHistory && AUseSettingsOfLoad);
    Add(info);
}

void TProfileHistory::Add(const TProfileHistoryInfo& AInfo) {
    const String key = AInfo.Key();
    const auto found =
        std::ranges::find_if(FItems, [&](const TProfileHistoryInfo& A) { return A.Key() == key; });
    if (found != FItems.end()) {
        // The entry is moved out first because erase invalidates the iterator. Taking one out and
        // putting one in leaves the length as it was, so this branch needs no trimming.
        TProfileHistoryInfo moved = std::move(*found);
        moved.UseSettings = AInfo.UseSettings;
        FItems.erase(found);
        FItems.insert(FItems.begin(), std::move(moved));
    } else {
        FItems.insert(FItems.begin(), AInfo);
        // A full list of 15 grows to 16 with the insertion, and the cut removes the last, least
        // recent entry.
        if (FItems.size() > kMaxEntries)
            FItems.resize(kMaxEntries);
    }
    Save();
}

void TProfileHistory::Save() const {
    pugi::xml_document doc;
    settings::StartXmlDocument(doc);
    pugi::xml_node items = doc.append_child("RecentlyUsedProfiles").append_child("Items");
    // The position becomes the element name, so "Item0" is the most recent profile and Reload
    // restores the same order.
    for (std::size_t i = 0; i < FItems.size(); ++i)
        settings::WriteProperties(items.append_child(ItemName(i).c_str()), FItems[i],
                                  kStoredProperties, settings::TStringStorage::ssPlain);
    // The new file replaces the old one only once it is complete.
    settings::SaveXmlFile(doc, FFile);
}

} // namespace morvane::app::actions
