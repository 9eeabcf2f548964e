/*
 * Turns an entry's facts and comparison figures into the value text of one property, and counts
 * the changed entries of a list. The sort takes its keys from these texts too, except for the two
 * dates, so a changed text here can also change the order of the list.
 */
#include "app/sources/SourceInfo.h"

#include "app/shared/Translation.h"
#include "rtl/strings/EncodingTypes.h"
#include "rtl/strings/Unicode.h"

#include <algorithm>
#include <string>

namespace morvane::app::sources {

namespace {

String Number(std::int64_t AValue) {
    return rtl::strings::FromAscii(std::to_string(AValue));
}

String EncodingName(std::uint32_t ACodePage) {
    return rtl::strings::EncodingInfoHelper().GetDisplayName(ACodePage,
                                                             settings::Translation().GetLanguage());
}

} // namespace

String TSourceInfo::GetData(TFileProperty AProperty) const {
    using enum TFileProperty;
    switch (AProperty) {
    case sokName:
        return FileInfo.GetName();
    case sokNameWithoutExt: {
        String name = FileInfo.GetName();
        // The extension counts with its dot and must be the tail of the name: "a.tar.gz" loses
        // three units and gives "a.tar". A longer extension would make the unsigned subtraction
        // wrap.
        name.resize(name.size() - FileInfo.GetExtension().size());
        return name;
    }
    case sokPath:
        return FileInfo.GetPath();
    case sokFullPath:
        return FileInfo.FullPath;
    case sokExtension:
        return FileInfo.GetExtension();
    case sokCreationDate:
        return rtl::files::FileDateToText(FileInfo.Created);
    case sokModificationDate:
        return rtl::files::FileDateToText(FileInfo.LastModified);
    case sokSize:
        return Number(FileInfo.Size);
    case sokTextEncoding:
        return EncodingName(FileInfo.CodePage);
    case sokNewTextEncoding:
        return EncodingName(FileInfo.NewCodePage);
    case sokData1:
        return Changed ? String(u"-1") : String(u"0");
    case sokData2:
        // Widened to 64 bits before subtracting; 10 new and 12 original lines give "-2". An
        // unchecked entry shows 0 whatever figures it still holds.
        return Number(Checked ? std::int64_t{DiffInfo.NewLinesCount} - DiffInfo.OriginalLinesCount
                              : 0);
    case sokData3:
        return Number(Checked ? std::int64_t{DiffInfo.NewCharsCount} - DiffInfo.OriginalCharsCount
                              : 0);
    default:
        return {};
    }
}

std::size_t GetChangedCount(const TSourceInfoList& AList) {
    return static_cast<std::size_t>(
        std::count_if(AList.begin(), AList.end(), [](const TSourceInfo* e) { return e->Changed; }));
}

} // namespace morvane::app::sources
