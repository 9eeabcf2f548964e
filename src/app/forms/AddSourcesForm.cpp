/*
 * Turns files and folders that were picked or dropped into planner bookings and keeps the path
 * settings in step with them. Chosen files and the folder selection end in the same place: Accept
 * stores its own settings first and then passes its folders to BookChosenItems, which sets
 * LastPath and books the ordered items. LoadList puts folders in through Add, so the list stays
 * free of duplicates and trailing separators. The start folders come from the same settings,
 * checked against the disk at the moment of the call.
 */
#include "app/forms/AddSourcesForm.h"

#include "app/sources/FolderSelectionList.h"
#include "platform/FileIO.h"
#include "rtl/strings/PathText.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <set>

namespace morvane::app::forms {

using rtl::strings::PathFromText;
using rtl::strings::PathToText;

namespace {

// A query that returns anything but 0 counts as "no folder", as does a path that leads to a file.
bool IsExistingFolder(StringView APath) {
    if (APath.empty())
        return false;
    platform::TFileFacts facts;
    return platform::QueryFileFacts(PathFromText(APath), facts) == 0 && facts.IsDirectory;
}

String WithoutTrailingSeparator(StringView AFolder) {
    String folder(AFolder);
    // The size test keeps the root: "/a//" becomes "/a", while "//" stops at "/".
    while (folder.size() > 1 && folder.back() == u'/')
        folder.pop_back();
    return folder;
}

} // namespace

std::size_t BookChosenItems(std::span<const String> AItems, settings::TSettings& ASettings,
                            sources::TPlanner& APlanner) {
    if (AItems.empty())
        return 0;
    // Set only after the empty check, so an empty choice leaves the stored path as it was.
    ASettings.LastPath = sources::LastPathForItems(AItems);
    const std::vector<String> ordered = sources::OrderDroppedItems(AItems);
    APlanner.BookAddItems(ordered);
    return ordered.size();
}

String ChooseFilesStartFolder(const settings::TSettings& ASettings) {
    return IsExistingFolder(ASettings.LastPath) ? ASettings.LastPath : String();
}

String DialogFilterText(StringView AStoredFilter) {
    // Without a "|" find returns npos, and substr then takes the whole text.
    return String(AStoredFilter.substr(0, AStoredFilter.find(u'|')));
}

std::filesystem::path WithFolderListExtension(const std::filesystem::path& APath) {
    String text = PathToText(APath);
    constexpr StringView kExtension = u".fsl";
    // The length is tested first because text.end() - 4 would lie before the start of a shorter
    // text. "a.FSL" stays as it is, "a" becomes "a.fsl".
    const bool hasIt =
        text.size() >= kExtension.size() &&
        std::equal(kExtension.begin(), kExtension.end(), text.end() - kExtension.size(),
                   [](char16_t A, char16_t B) { return u_tolower(A) == u_tolower(B); });
    if (!hasIt)
        text += kExtension;
    return PathFromText(text);
}

bool TFolderSelection::Add(StringView AFolder) {
    const String folder = WithoutTrailingSeparator(AFolder);
    // Compared after trimming and exactly: with "/a" in the list, "/a/" is refused but "/A" is
    // added.
    if (folder.empty() || std::find(FFolders.begin(), FFolders.end(), folder) != FFolders.end())
        return false;
    FFolders.push_back(folder);
    return true;
}

void TFolderSelection::Remove(std::span<const std::size_t> AIndexes) {
    // The indexes mean positions before the call. Collecting them in a set makes their order and
    // repeats harmless: 2, 0, 2 on a, b, c leaves b.
    const std::set<std::size_t> doomed(AIndexes.begin(), AIndexes.end());
    std::vector<String> kept;
    for (std::size_t i = 0; i < FFolders.size(); ++i)
        if (!doomed.count(i))
            kept.push_back(std::move(FFolders[i]));
    FFolders = std::move(kept);
}

bool TFolderSelection::LoadList(const std::filesystem::path& AFile) {
    // Read into a local list first, so that a failed read leaves FFolders untouched.
    std::vector<String> folders;
    if (!sources::ReadFolderSelectionList(AFile, folders))
        return false;
    for (const String& folder : folders)
        Add(folder);
    return true;
}

bool TFolderSelection::SaveList(const std::filesystem::path& AFile) const {
    return sources::WriteFolderSelectionList(AFile, FFolders);
}

std::size_t TFolderSelection::Accept(settings::TSettings& ASettings, sources::TPlanner& APlanner,
                                     StringView ALastShownFolder) const {
    ASettings.IncludeSubFolders = FIncludeSubFolders;
    if (!ALastShownFolder.empty())
        ASettings.LastFolderSelPath = String(ALastShownFolder);
    // With no folders this books nothing and returns 0, but the settings written above stay
    // changed.
    return BookChosenItems(FFolders, ASettings, APlanner);
}

String FolderSelectionStartFolder(const settings::TSettings& ASettings) {
    // The order of this list is the order of preference.
    for (const String* folder : {&ASettings.LastFolderSelPath, &ASettings.LastPath})
        if (IsExistingFolder(*folder))
            return *folder;
    return {};
}

std::vector<StringView> AddSourcesTexts() {
    return {kChooseFilesTitle,    kAllFilesFilter,         kFolderSelectionTitle,
            kFolderTreeCaption,   kSelectedFoldersCaption, kIncludeSubFolders,
            kAddFolder,           kRemoveFolders,          kLoadFolderList,
            kSaveFolderList,      kAddSelectedFolders,     kFolderListUnreadable,
            kFolderListUnwritable};
}

} // namespace morvane::app::forms
