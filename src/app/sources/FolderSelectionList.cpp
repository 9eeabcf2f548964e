#include "app/sources/FolderSelectionList.h"

#include "platform/Environment.h"
#include "rtl/files/FilterUtils.h"
#include "rtl/strings/Encodings.h"

namespace morvane::app::sources {

bool WriteFolderSelectionList(const std::filesystem::path& AFile,
                              std::span<const String> AFolders) {
    String text;
    for (const String& folder : AFolders) {
        text += folder;
        text += u"*\r\n";
    }
    return rtl::strings::WriteTextFile(AFile, rtl::strings::kCodePageUtf8,
                                       rtl::strings::TBomType::bomUTF8, text);
}

bool ReadFolderSelectionList(const std::filesystem::path& AFile, std::vector<String>& AFolders) {
    AFolders.clear();
    const std::uint32_t codePage = rtl::strings::DetectCodePage(AFile, platform::AnsiCodePage());
    String text;
    if (!rtl::strings::ReadTextFile(AFile, codePage, text))
        return false;
    for (StringView line : rtl::files::SplitAlternatives(text)) {
        // The star this program writes ends the line; a folder name may hold
        // a star of its own (it is a legal character here), which stays.
        String path(line);
        if (path.ends_with(u'*'))
            path.pop_back();
        else if (const auto star = path.find(u'*'); star != String::npos)
            path.erase(star, 1);
        if (!path.empty())
            AFolders.push_back(std::move(path));
    }
    return true;
}

} // namespace morvane::app::sources
