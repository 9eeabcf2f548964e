/*
 * Works out where the result of each source file is written and words the state of files and runs
 * for display. TOutputInfoList hands its mode and folder map to its records, and a record joins
 * these with its own source file into a path. In the folder modes that path comes from the map, so
 * ResetPathDict has to run once the records and the output folder are in place. The other modes
 * need just the source file and, for new files, the start time of the run.
 */
#include "app/output/OutputInfo.h"

#include "app/actions/ProcessingFailure.h"
#include "app/shared/Translation.h"
#include "rtl/strings/Unicode.h"

#include <algorithm>
#include <set>
#include <string>
#include <system_error>
#include <utility>

namespace morvane::app::output {

using settings::Tr;

namespace {

constexpr rtl::strings::Char kSeparator = u'/';

String WithTrailingSeparator(StringView AFolder) {
    String folder(AFolder);
    if (folder.empty() || folder.back() != kSeparator)
        folder += kSeparator;
    return folder;
}

/// The last component of a folder given with its trailing separator; empty
/// for the root.
String FolderName(StringView AFolder) {
    // Strips every trailing separator, so "/a/data//" yields "data". For "/" nothing is left, and
    // Reset has to handle the empty name.
    while (!AFolder.empty() && AFolder.back() == kSeparator)
        AFolder.remove_suffix(1);
    const auto slash = AFolder.rfind(kSeparator);
    return String(slash == StringView::npos ? AFolder : AFolder.substr(slash + 1));
}

/// The name of a file without its last extension.
String NameWithoutExtension(const sources::TFileInfo& AFileInfo) {
    const String name = AFileInfo.GetName();
    // Counts on the extension being the tail of the name with its dot: "log.txt" loses four
    // characters and leaves "log".
    return name.substr(0, name.size() - AFileInfo.GetExtension().size());
}

/// " (n)", the suffix of the n-th of several folders of one name.
String Numbered(std::size_t ANumber) {
    return u" (" + rtl::strings::FromUtf8(std::to_string(ANumber)) + u")";
}

} // namespace

bool MayOverwrite(TOutputType AOutputType) {
    using enum TOutputType;
    switch (AOutputType) {
    case outOverwrite:
    case outNewFileAllowOverwrite:
    case outNewFolderAllowOverwrite:
        return true;
    case outNewFile:
    case outNewFolder:
        return false;
    }
    return false;
}

bool IsNewFolderMode(TOutputType AOutputType) {
    return AOutputType == TOutputType::outNewFolder ||
           AOutputType == TOutputType::outNewFolderAllowOverwrite;
}

bool HasOutputChanges(const sources::TSourceInfo& AEntry) {
    const sources::TFileInfo& file = AEntry.FileInfo;
    return AEntry.Changed || file.NewCodePage != file.CodePage || file.NewBOM != file.BomType;
}

String GetOutputResultAsString(TOutputResult AResult) {
    using enum TOutputResult;
    switch (AResult) {
    case oprSuccess:
        return Tr(u"Ausgabe erfolgreich");
    case oprFailed:
        return Tr(u"Ausgabe fehlgeschlagen");
    case oprBackupFailed:
        return Tr(u"Sicherung fehlgeschlagen");
    case oprCancelled:
        return Tr(u"Vorgang abgebrochen");
    }
    return {};
}

String SystemErrorText(int AError) {
    // Zero means no error to the system, and its wording for that would make no sense as the
    // reason of a failure.
    if (AError == 0)
        return String(output_texts::kUnknownConflict);
    const std::string message = std::system_category().message(AError);
    // Some systems word an unknown value as "Unknown error" with the number behind it, hence the
    // test of the start alone.
    if (message.empty() || message.starts_with("Unknown error"))
        return String(output_texts::kUnknownConflict);
    return rtl::strings::FromUtf8(message);
}

String CaughtErrorText() {
    try {
        // Rethrows the exception being handled so that its type can be told apart here; with none
        // in progress this would end the program.
        throw;
    } catch (const std::bad_alloc&) {
        return String(actions::failure_texts::kOutOfMemory);
    } catch (...) {
        return String(output_texts::kUnknownConflict);
    }
}

void TFolderMap::Reset(const std::vector<String>& ASourceFolders, StringView AOutputFolder) {
    FTargets.clear();
    if (AOutputFolder.empty())
        return;
    // The distinct folders grouped by their own name, both in the order met.
    std::vector<std::pair<String, std::vector<String>>> byName;
    std::set<String> seen;
    for (const String& folder : ASourceFolders) {
        if (!seen.insert(folder).second)
            continue;
        const String name = FolderName(folder);
        // A linear search over a vector keeps the groups in the order met, which decides who gets
        // a contested name; a map would sort them.
        auto group =
            std::ranges::find(byName, name, &std::pair<String, std::vector<String>>::first);
        if (group == byName.end())
            group = byName.insert(byName.end(), {name, {}});
        group->second.push_back(folder);
    }

    const String output = WithTrailingSeparator(AOutputFolder);
    // Counts distinct folders, so many files of one folder still go straight into the output
    // folder.
    const bool singleFolder = seen.size() == 1;
    std::set<String> taken;
    // A source folder may itself be called like a numbered one ("data (1)"
    // beside two folders "data"): such a target is numbered again, so that
    // two source folders never share one and no result replaces another.
    const auto assign = [&](const String& AFolder, const String& ATarget) {
        // The number goes before the trailing separator, which substr cuts off first. With sources
        // "/a/data/", "/b/data/" and "/c/data (1)/" and output "/out/", the first two take
        // "/out/data (1)/" and "/out/data (2)/"; the third finds "/out/data (1)/" taken and gets
        // "/out/data (1) (2)/".
        String target = ATarget;
        for (int n = 2; !taken.insert(target).second; ++n)
            target = ATarget.substr(0, ATarget.size() - 1) + Numbered(n) + kSeparator;
        FTargets[AFolder] = target;
    };
    for (const auto& [name, folders] : byName) {
        if (folders.size() > 1) {
            for (std::size_t i = 0; i < folders.size(); ++i)
                assign(folders[i], output + name + Numbered(i + 1) + kSeparator);
        } else if (singleFolder || name.empty()) {
            // A root folder has no name of its own, and joining an empty name would double the
            // separator, so its files go into the output folder even beside other folders.
            assign(folders.front(), output);
        } else {
            assign(folders.front(), output + name + kSeparator);
        }
    }
}

std::optional<String> TFolderMap::TargetFolder(const String& ASourceFolder) const {
    const auto found = FTargets.find(ASourceFolder);
    if (found == FTargets.end())
        return std::nullopt;
    return found->second;
}

TOutputInfo::TOutputInfo(sources::TSourceInfo& ASourceInfo, TDateTime AStartDt)
    : SourceInfo(ASourceInfo), StartDt(AStartDt) {}

std::optional<String> TOutputInfo::TargetPath(TOutputType AOutputType,
                                              const TFolderMap& AFolderMap) const {
    const sources::TFileInfo& file = SourceInfo.FileInfo;
    using enum TOutputType;
    switch (AOutputType) {
    case outOverwrite:
        return file.FullPath;
    case outNewFile:
    case outNewFileAllowOverwrite:
        return file.GetPath() + NameWithoutExtension(file) + u"-" +
               rtl::strings::DateTimeToText(StartDt) + file.GetExtension();
    case outNewFolder:
    case outNewFolderAllowOverwrite:
        // The key is the same GetPath text that ResetPathDict fed into the map. A miss means the
        // map was not built for this record or the output folder was empty.
        if (const std::optional<String> folder = AFolderMap.TargetFolder(file.GetPath()))
            return *folder + file.GetName();
        return std::nullopt;
    }
    return std::nullopt;
}

String TOutputInfo::GetOutputFileName(TOutputType AOutputType, const TFolderMap& AFolderMap) const {
    if (std::optional<String> path = TargetPath(AOutputType, AFolderMap))
        return std::move(*path);
    return String(output_texts::kUnmappedFolder) + SourceInfo.FileInfo.GetName();
}

String TOutputInfo::GetStatusMsg() const {
    using enum TFileOutputStatus;
    switch (CreationStatus) {
    case fosNotYetWritten:
        return Tr(output_texts::kReady);
    case fosSuccess:
        return Tr(output_texts::kSuccess);
    // ErrorMsg starts out as the not-yet-written text, so that value counts as no reason, just
    // like an empty one.
    case fosBackupFailed:
        // With the system's reason ("No space left on device") when known.
        if (ErrorMsg.empty() || ErrorMsg == output_texts::kNotYetWrittenError)
            return Tr(output_texts::kBackupFailed);
        return Tr(output_texts::kBackupFailedWithReason, Tr(ErrorMsg));
    case fosFailed:
        return Tr(ErrorMsg);
    case fosUnchanged:
        return Tr(output_texts::kUnchanged);
    }
    return {};
}

TOutputInfo& TOutputInfoList::Add(sources::TSourceInfo& ASourceInfo, TDateTime AStartDt) {
    // Each record has its own allocation, so the returned reference stays valid while the list
    // grows, until Clear.
    return *FItems.emplace_back(std::make_unique<TOutputInfo>(ASourceInfo, AStartDt));
}

void TOutputInfoList::Clear() {
    FItems.clear();
    FFolderMap.Clear();
}

void TOutputInfoList::ResetPathDict() {
    std::vector<String> folders;
    folders.reserve(FItems.size());
    for (const auto& item : FItems)
        folders.push_back(item->SourceInfo.FileInfo.GetPath());
    // The map does not follow later changes: after adding records or choosing another folder this
    // has to run again.
    FFolderMap.Reset(folders, NewOutputDirectory);
}

std::optional<String> TOutputInfoList::TargetPath(std::size_t AIndex) const {
    return FItems[AIndex]->TargetPath(OutputType, FFolderMap);
}

String TOutputInfoList::GetOutputFileName(std::size_t AIndex) const {
    return FItems[AIndex]->GetOutputFileName(OutputType, FFolderMap);
}

} // namespace morvane::app::output
