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

using enum TParamProblemKind;

/// What an option belongs to: a run over files, or the backup commands,
/// which stand alone; help goes with anything.
enum class TOptionUse { ouRun, ouBackups, ouHelp };

/// An option without a value: the code it sets and what it changes.
struct TFlagOption {
    StringView Name;
    TErrorCode Code;
    void (*Apply)(TParamManager&);
    TOptionUse Use = TOptionUse::ouRun;
};

/// An option that takes the next argument as its value; answers what is
/// wrong with the value (ppkNone when nothing is).
struct TValueOption {
    StringView Name;
    TParamProblemKind (*Apply)(TParamManager&, const String&);
    TOptionUse Use = TOptionUse::ouRun;
};

/// Whether a list file can be read, and its lines (one path per line; empty
/// lines carry none), read in the encoding its byte-order mark names, as
/// UTF-8 when it is valid UTF-8, else in the ANSI code page.
TParamProblemKind ReadListFile(const String& AFile, std::vector<String>& ALines) {
    const std::filesystem::path path = rtl::strings::PathFromText(AFile);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        return ppkMissingFile;
    if (!std::filesystem::is_regular_file(status))
        return ppkNotAFile;
    String text;
    if (!rtl::strings::ReadTextFile(
            path, rtl::strings::DetectCodePage(path, platform::AnsiCodePage()), text))
        return ppkUnreadableFile;
    for (const StringView line : rtl::files::SplitAlternatives(text))
        ALines.emplace_back(line);
    return ppkNone;
}

TParamProblemKind ApplyFolderSelectionList(TParamManager& AParams, const String& AValue) {
    std::vector<String> lines;
    if (const TParamProblemKind problem = ReadListFile(AValue, lines); problem != ppkNone)
        return problem;
    for (String& line : lines)
        std::erase(line, u'*');
    std::erase_if(lines, [](const String& ALine) { return ALine.empty(); });
    AParams.FileList = std::move(lines);
    return ppkNone;
}

TParamProblemKind ApplyTextFile(TParamManager& AParams, const String& AValue) {
    std::vector<String> lines;
    if (const TParamProblemKind problem = ReadListFile(AValue, lines); problem != ppkNone)
        return problem;
    AParams.FileList = std::move(lines);
    AParams.IncludeSubfolders = false;
    return ppkNone;
}

TParamProblemKind ApplyProfileFileName(TParamManager& AParams, const String& AValue) {
    std::error_code error;
    const std::filesystem::file_status status =
        std::filesystem::status(rtl::strings::PathFromText(AValue), error);
    if (!std::filesystem::exists(status))
        return ppkMissingFile;
    if (!std::filesystem::is_regular_file(status))
        return ppkNotAFile;
    AParams.ProfilePath = AValue;
    return ppkNone;
}

TParamProblemKind ApplyRestore(TParamManager& AParams, const String& AValue) {
    AParams.RestoreName = AValue;
    return ppkNone;
}

TParamProblemKind ApplyProfile(TParamManager& AParams, const String& AValue) {
    const std::size_t first = AValue.find(u'|');
    if (first == String::npos)
        return ppkProfileWithoutBar;
    // With several separators the two halves overlap, exactly as batch files
    // written so far expect.
    AParams.ProfileCategory = AValue.substr(0, AValue.rfind(u'|'));
    AParams.ProfileName = AValue.substr(first + 1);
    return ppkNone;
}

constexpr TFlagOption kFlagOptions[] = {
    {u"addfilesonly", ecOk, [](TParamManager& P) { P.AddType = TAddType::addFilesOnly; }},
    {u"addfoldersonly", ecOk, [](TParamManager& P) { P.AddType = TAddType::addFoldersOnly; }},
    {u"applyevaluationfile", ecOk, [](TParamManager&) {}},
    {u"excludesubfolders", ecOk, [](TParamManager& P) { P.IncludeSubfolders = false; }},
    {u"dontuseprofilesettings", ecOk, [](TParamManager& P) { P.UseProfileSettings = false; }},
    {u"onerrorskip", ecOk, [](TParamManager& P) { P.ErrorHandling = TErrorHandling::ehSkip; }},
    {u"onerrorabort", ecOk, [](TParamManager& P) { P.ErrorHandling = TErrorHandling::ehAbort; }},
    {u"help", ecHelp, [](TParamManager&) {}, TOptionUse::ouHelp},
    {u"?", ecHelp, [](TParamManager&) {}, TOptionUse::ouHelp},
    {u"stdin", ecOk, [](TParamManager& P) { P.UseStandardInput = true; }},
    {u"allowscripts", ecOk, [](TParamManager& P) { P.AllowScripts = true; }},
    {u"allowevaluationfile", ecOk, [](TParamManager& P) { P.AllowEvaluationFile = true; }},
    {u"preview", ecOk, [](TParamManager& P) { P.Preview = true; }},
    {u"nobackup", ecOk, [](TParamManager& P) { P.Backup = false; }},
    {u"listbackups", ecOk, [](TParamManager& P) { P.ListBackups = true; }, TOptionUse::ouBackups},
};

constexpr TValueOption kValueOptions[] = {
    {u"folderselectionlist", ApplyFolderSelectionList}, {u"textfile", ApplyTextFile},
    {u"profilefilename", ApplyProfileFileName},         {u"profile", ApplyProfile},
    {u"restore", ApplyRestore, TOptionUse::ouBackups},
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

/// The option name an argument gives: the rest after a leading "/" or "-"
/// when that is an option name; nothing otherwise ("-" and "/" begin paths
/// too).
std::optional<StringView> OptionNameOf(StringView AArgument) {
    if (AArgument.empty() || (AArgument.front() != u'/' && AArgument.front() != u'-'))
        return std::nullopt;
    const StringView name = AArgument.substr(1);
    return IsOptionName(name) ? std::optional<StringView>(name) : std::nullopt;
}

bool IsAsciiLetter(char16_t AChar) {
    return (AChar >= u'a' && AChar <= u'z') || (AChar >= u'A' && AChar <= u'Z');
}

/// A word made for an option: after its leading "/" or "-" only ASCII
/// letters, digits, "-" and "_", with at least one letter ("/Preview",
/// "--preview", "-no_backup"). After "/" it must also name nothing that
/// exists, since "/word" may be an absolute path.
bool LooksLikeOption(StringView AArgument) {
    if (AArgument.size() < 2 || (AArgument.front() != u'/' && AArgument.front() != u'-'))
        return false;
    const StringView word = AArgument.substr(1);
    const bool wordChars = std::ranges::all_of(word, [](char16_t AChar) {
        return IsAsciiLetter(AChar) || (AChar >= u'0' && AChar <= u'9') || AChar == u'-' ||
               AChar == u'_';
    });
    if (!wordChars || std::ranges::none_of(word, IsAsciiLetter))
        return false;
    if (AArgument.front() == u'-')
        return true;
    std::error_code error;
    const std::filesystem::file_status status =
        std::filesystem::symlink_status(rtl::strings::PathFromText(String(AArgument)), error);
    return status.type() == std::filesystem::file_type::not_found;
}

char16_t LowerAscii(char16_t AChar) {
    return AChar >= u'A' && AChar <= u'Z' ? static_cast<char16_t>(AChar - u'A' + u'a') : AChar;
}

/// The number of single-character edits (insert, delete, replace) that turn
/// A into B, letter case ignored.
std::size_t EditDistance(StringView A, StringView B) {
    std::vector<std::size_t> row(B.size() + 1);
    for (std::size_t j = 0; j <= B.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= A.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= B.size(); ++j) {
            const std::size_t above = row[j];
            const bool same = LowerAscii(A[i - 1]) == LowerAscii(B[j - 1]);
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[B.size()];
}

/// The option name nearest to a mistyped option (its leading "/" and "-"
/// left out); the first in the tables on a tie.
String ClosestOptionName(StringView AArgument) {
    const StringView word =
        AArgument.substr(std::min(AArgument.find_first_not_of(u"/-"), AArgument.size()));
    StringView best;
    std::size_t bestDistance = static_cast<std::size_t>(-1);
    const auto consider = [&](StringView AName) {
        if (AName == u"?")
            return;
        const std::size_t distance = EditDistance(word, AName);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = AName;
        }
    };
    for (const TFlagOption& option : kFlagOptions)
        consider(option.Name);
    for (const TValueOption& option : kValueOptions)
        consider(option.Name);
    return String(best);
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
    // The first argument of a run and the first backup command, as given:
    // the backup commands stand alone.
    std::optional<String> runArgument;
    std::optional<String> backupCommand;
    const auto refuse = [this](TParamProblemKind AKind, const String& AItem, String AValue = {},
                               String AOther = {}) {
        Problem = {AKind, AItem, std::move(AValue), std::move(AOther)};
        ErrorCode = AKind == ppkProfileWithoutBar ? ecInvalidProfile : ecInvalidParams;
        InvalidItem = Problem.Value.empty() ? AItem : AItem + u' ' + Problem.Value;
    };
    const auto noteUse = [&](TOptionUse AUse, const String& AArgument) -> bool {
        if (AUse == TOptionUse::ouHelp)
            return true;
        std::optional<String>& slot = AUse == TOptionUse::ouBackups ? backupCommand : runArgument;
        if (AUse == TOptionUse::ouBackups && backupCommand) {
            // Two backup commands: the later one cannot go with the first.
            refuse(ppkCombinedWithRun, AArgument, {}, *backupCommand);
            return false;
        }
        if (!slot)
            slot = AArgument;
        if (backupCommand && runArgument) {
            refuse(ppkCombinedWithRun, *backupCommand, {}, *runArgument);
            return false;
        }
        return true;
    };

    for (std::size_t i = 0; i < FArguments.size();) {
        const String& argument = FArguments[i];
        const std::optional<StringView> name = OptionNameOf(argument);
        if (const TFlagOption* option = name ? FindFlagOption(*name) : nullptr) {
            option->Apply(*this);
            ErrorCode = option->Code;
            optionSeen = true;
            if (!noteUse(option->Use, argument))
                break;
            ++i;
        } else if (const TValueOption* valueOption = name ? FindValueOption(*name) : nullptr) {
            // A value is the next argument as it is, unless that is an
            // option: then the value was left out.
            if (i + 1 >= FArguments.size() || OptionNameOf(FArguments[i + 1])) {
                refuse(ppkMissingValue, argument);
                break;
            }
            optionSeen = true;
            const String& value = FArguments[i + 1];
            if (const TParamProblemKind problem = valueOption->Apply(*this, value);
                problem != ppkNone) {
                refuse(problem, argument, value);
                break;
            }
            ErrorCode = ecOk;
            if (!noteUse(valueOption->Use, argument))
                break;
            i += 2;
        } else if (LooksLikeOption(argument)) {
            refuse(ppkUnknownOption, argument, {}, ClosestOptionName(argument));
            break;
        } else if (IsPathItem(argument)) {
            FileList = SplitPaths(argument);
            ErrorCode = ecOk;
            if (!noteUse(TOptionUse::ouRun, argument))
                break;
            ++i;
        } else {
            refuse(ppkNotAPath, argument);
            break;
        }
    }
    if (Problem.Kind == ppkNone && !optionSeen && !FArguments.empty())
        Problem.Kind = ppkNoOption;
    return optionSeen && ErrorCode == ecOk && Problem.Kind == ppkNone;
}

TStartMode ChooseStartMode(TParamManager& AParams) {
    const std::vector<String>& arguments = AParams.Arguments();
    if (arguments.size() == 1 &&
        rtl::strings::TextEndsWith(u".LxProfile", arguments.front(), true, false))
        return TStartMode::smOpenProfile;
    if (AParams.CheckParams())
        return TStartMode::smCommandLine;
    using enum TParamProblemKind;
    switch (AParams.Problem.Kind) {
    case ppkNone:
    case ppkNoOption:
        return TStartMode::smWindow;
    case ppkNotAPath:
        // A word without "/": a file name for the window, unless an option
        // shows that a run was meant.
        return std::ranges::any_of(arguments,
                                   [](const String& A) { return OptionNameOf(A).has_value(); })
                   ? TStartMode::smRefused
                   : TStartMode::smWindow;
    case ppkUnknownOption:
    case ppkMissingValue:
    case ppkMissingFile:
    case ppkNotAFile:
    case ppkUnreadableFile:
    case ppkProfileWithoutBar:
    case ppkCombinedWithRun:
        return TStartMode::smRefused;
    }
    return TStartMode::smRefused;
}

} // namespace morvane::app::cli
