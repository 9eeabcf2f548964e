#include "app/cli/ParamManager.h"

#include "platform/Environment.h"
#include "rtl/files/FilterUtils.h"
#include "rtl/strings/Encodings.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/Utils.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

namespace morvane::app::cli {

namespace {

using enum TErrorCode;

/// An option without a value: the code it sets and what it changes.
struct TFlagOption {
    StringView Name;
    TErrorCode Code;
    void (*Apply)(TParamManager&);
};

/// An option that takes the next item as its value and answers the code.
struct TValueOption {
    StringView Name;
    TErrorCode (*Apply)(TParamManager&, const String&);
    /// Without a value the command line is invalid; otherwise the option
    /// is ignored then.
    bool ValueRequired = false;
};

/// The lines of a list file (one path per line; empty lines carry none), read
/// in the encoding its byte-order mark names, as UTF-8 when it is valid
/// UTF-8, else in the ANSI code page. Nothing when the file does not exist
/// or cannot be read.
std::optional<std::vector<String>> ReadListFile(const String& AFile) {
    const std::filesystem::path path = rtl::strings::PathFromText(AFile);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    String text;
    if (!rtl::strings::ReadTextFile(
            path, rtl::strings::DetectCodePage(path, platform::AnsiCodePage()), text))
        return std::nullopt;
    std::vector<String> lines;
    for (const StringView line : rtl::files::SplitAlternatives(text))
        lines.emplace_back(line);
    return lines;
}

bool FileExists(const String& AFile) {
    std::error_code error;
    return std::filesystem::is_regular_file(rtl::strings::PathFromText(AFile), error);
}

TErrorCode ApplyFolderSelectionList(TParamManager& AParams, const String& AValue) {
    std::optional<std::vector<String>> lines = ReadListFile(AValue);
    if (!lines)
        return ecInvalidParams;
    for (String& line : *lines)
        std::erase(line, u'*');
    std::erase_if(*lines, [](const String& ALine) { return ALine.empty(); });
    AParams.FileList = std::move(*lines);
    return ecOk;
}

TErrorCode ApplyTextFile(TParamManager& AParams, const String& AValue) {
    std::optional<std::vector<String>> lines = ReadListFile(AValue);
    if (!lines)
        return ecInvalidParams;
    AParams.FileList = std::move(*lines);
    AParams.IncludeSubfolders = false;
    return ecOk;
}

TErrorCode ApplyProfileFileName(TParamManager& AParams, const String& AValue) {
    if (!FileExists(AValue))
        return ecInvalidParams;
    AParams.ProfilePath = AValue;
    return ecOk;
}

TErrorCode ApplyRestore(TParamManager& AParams, const String& AValue) {
    AParams.RestoreName = AValue;
    return ecOk;
}

TErrorCode ApplyProfile(TParamManager& AParams, const String& AValue) {
    const std::size_t first = AValue.find(u'|');
    if (first == String::npos)
        return ecInvalidProfile;
    // With several separators the two halves overlap, exactly as batch files
    // written so far expect.
    AParams.ProfileCategory = AValue.substr(0, AValue.rfind(u'|'));
    AParams.ProfileName = AValue.substr(first + 1);
    return ecOk;
}

constexpr TFlagOption kFlagOptions[] = {
    {u"addfilesonly", ecOk, [](TParamManager& P) { P.AddType = TAddType::addFilesOnly; }},
    {u"addfoldersonly", ecOk, [](TParamManager& P) { P.AddType = TAddType::addFoldersOnly; }},
    {u"applyevaluationfile", ecOk, [](TParamManager&) {}},
    {u"excludesubfolders", ecOk, [](TParamManager& P) { P.IncludeSubfolders = false; }},
    {u"dontuseprofilesettings", ecOk, [](TParamManager& P) { P.UseProfileSettings = false; }},
    {u"onerrorskip", ecOk, [](TParamManager& P) { P.ErrorHandling = TErrorHandling::ehSkip; }},
    {u"onerrorabort", ecOk, [](TParamManager& P) { P.ErrorHandling = TErrorHandling::ehAbort; }},
    {u"help", ecHelp, [](TParamManager&) {}},
    {u"?", ecHelp, [](TParamManager&) {}},
    {u"stdin", ecOk, [](TParamManager& P) { P.UseStandardInput = true; }},
    {u"allowscripts", ecOk, [](TParamManager& P) { P.AllowScripts = true; }},
    {u"allowevaluationfile", ecOk, [](TParamManager& P) { P.AllowEvaluationFile = true; }},
    {u"preview", ecOk, [](TParamManager& P) { P.Preview = true; }},
    {u"nobackup", ecOk, [](TParamManager& P) { P.Backup = false; }},
    {u"listbackups", ecOk, [](TParamManager& P) { P.ListBackups = true; }},
};

constexpr TValueOption kValueOptions[] = {
    {u"folderselectionlist", ApplyFolderSelectionList},
    {u"textfile", ApplyTextFile},
    {u"profilefilename", ApplyProfileFileName},
    {u"profile", ApplyProfile},
    {u"restore", ApplyRestore, true},
};

const TFlagOption* FindFlagOption(StringView AName) {
    const auto* found = std::ranges::find(kFlagOptions, AName, &TFlagOption::Name);
    return found == std::end(kFlagOptions) ? nullptr : found;
}

const TValueOption* FindValueOption(StringView AName) {
    const auto* found = std::ranges::find(kValueOptions, AName, &TValueOption::Name);
    return found == std::end(kValueOptions) ? nullptr : found;
}

bool IsOptionName(StringView AName) {
    return FindFlagOption(AName) || FindValueOption(AName);
}

/// The item an argument gives: without a leading "-"; without a leading "/"
/// only when an option name follows, since "/" also begins every absolute
/// path.
String ToItem(const String& AArgument) {
    if (AArgument.starts_with(u'-'))
        return AArgument.substr(1);
    if (AArgument.starts_with(u'/') && IsOptionName(StringView(AArgument).substr(1)))
        return AArgument.substr(1);
    return AArgument;
}

/// The paths of a path item, separated by "|"; empty parts name nothing.
std::vector<String> SplitPaths(StringView AItem) {
    std::vector<String> paths;
    std::size_t start = 0;
    while (start <= AItem.size()) {
        const std::size_t bar = std::min(AItem.find(u'|', start), AItem.size());
        if (bar > start)
            paths.emplace_back(AItem.substr(start, bar - start));
        start = bar + 1;
    }
    return paths;
}

bool IsPathItem(StringView AItem) {
    return AItem.find_first_of(u"\\/") != StringView::npos;
}

} // namespace

TParamManager::TParamManager(std::vector<String> AArguments) : FArguments(std::move(AArguments)) {}

bool TParamManager::CheckParams() {
    ErrorCode = ecInvalidParams;
    bool optionSeen = false;
    std::vector<String> items;
    items.reserve(FArguments.size());
    for (const String& argument : FArguments)
        items.push_back(ToItem(argument));

    for (std::size_t i = 0; i < items.size();) {
        const String& item = items[i];
        if (const TFlagOption* option = FindFlagOption(item)) {
            option->Apply(*this);
            ErrorCode = option->Code;
            optionSeen = true;
            ++i;
        } else if (const TValueOption* valueOption = FindValueOption(item)) {
            if (i + 1 < items.size()) {
                ErrorCode = valueOption->Apply(*this, items[i + 1]);
                optionSeen = true;
                if (ErrorCode != ecOk)
                    InvalidItem = FArguments[i] + u' ' + FArguments[i + 1];
            } else if (valueOption->ValueRequired) {
                ErrorCode = ecInvalidParams;
                InvalidItem = FArguments[i];
                break;
            }
            // Otherwise an option with a value as the last item is ignored.
            i += 2;
        } else if (IsPathItem(item)) {
            FileList = SplitPaths(item);
            ErrorCode = ecOk;
            ++i;
        } else {
            ErrorCode = ecInvalidParams;
            InvalidItem = FArguments[i];
            break;
        }
    }
    return optionSeen && ErrorCode == ecOk;
}

TStartMode ChooseStartMode(TParamManager& AParams) {
    const std::vector<String>& arguments = AParams.Arguments();
    if (arguments.size() == 1 &&
        rtl::strings::TextEndsWith(u".LxProfile", arguments.front(), true, false))
        return TStartMode::smOpenProfile;
    return AParams.CheckParams() ? TStartMode::smCommandLine : TStartMode::smWindow;
}

} // namespace morvane::app::cli
