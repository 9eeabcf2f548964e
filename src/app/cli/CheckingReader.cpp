#include "app/cli/CheckingReader.h"

#include "app/sources/FileParameters.h"
#include "platform/FileIO.h"
#include "rtl/strings/PathText.h"

#include <filesystem>

namespace morvane::app::cli {

bool TCheckingTextReader::ReadText(const sources::TFileInfo& AFileInfo, String& AText) {
    return actions::TTextFileReader().ReadText(AFileInfo, AText);
}

namespace {

/// Readings of a refused file before it counts as one that keeps changing.
constexpr int kRefusedReadings = 3;

} // namespace

actions::TSourceRead TCheckingTextReader::ReadSourceText(sources::TFileInfo& AFileInfo,
                                                         String& AText) {
    sources::TFileCheckResult result =
        sources::ReadCheckedText(AFileInfo, FFacts.DefaultCodePage(), AText);
    // A file written to while it is read can look like no text (a write in
    // place makes room before it fills it): a refusal stands only when the
    // file stayed the same during a reading. A result made from a text read
    // again is still written only if the file is then as it was before the
    // first reading (the writer's version check).
    const std::filesystem::path path = rtl::strings::PathFromText(AFileInfo.FullPath);
    for (int reading = 1; sources::TFileCheck::IsInvalid(result); ++reading) {
        if (reading == kRefusedReadings)
            return actions::TSourceRead::srdUnreadable;
        platform::TFileIdentity before;
        platform::TFileIdentity after;
        if (platform::QueryFileIdentity(path, before) != 0)
            return actions::TSourceRead::srdUnreadable;
        result = sources::ReadCheckedText(AFileInfo, FFacts.DefaultCodePage(), AText);
        if (platform::QueryFileIdentity(path, after) != 0)
            return actions::TSourceRead::srdUnreadable;
        if (before == after)
            break;
    }
    if (result == sources::TFileCheckResult::fcrUnreadable)
        return actions::TSourceRead::srdUnreadable;
    if (sources::TFileCheck::IsInvalid(result)) {
        const std::lock_guard lock(FLock);
        FRefused.insert(AFileInfo.FullPath);
        return actions::TSourceRead::srdRefused;
    }
    return actions::TSourceRead::srdRead;
}

bool TCheckingTextReader::Refused(const String& APath) const {
    const std::lock_guard lock(FLock);
    return FRefused.contains(APath);
}

} // namespace morvane::app::cli
