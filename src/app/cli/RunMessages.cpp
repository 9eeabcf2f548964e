#include "app/cli/RunMessages.h"

#include "app/cli/CliTexts.h"

#include <string>
#include <system_error>

namespace morvane::app::cli {

std::string ProfileProblem(const std::filesystem::path& AProfilePath,
                           const actions::TSerInfoList& AList) {
    const std::string path = "\"" + AProfilePath.string() + "\"";
    const std::string version = std::to_string(AList.FLoadVersion);
    const std::string ours = std::to_string(actions::kProfileVersion);
    std::string text;
    switch (AList.FLoadFault) {
        using enum actions::TProfileFault;
    case pflNone:
    case pflUnreadable: {
        std::error_code error;
        text = std::filesystem::exists(AProfilePath, error) || error
                   ? "cannot read the profile file " + path + " (it is empty or cannot be opened)"
                   : "the profile file " + path + " does not exist";
        break;
    }
    case pflNotAProfile:
        text = path + " is no profile file (no profile of this program: not its XML, or no "
                      "version in it)";
        break;
    case pflTooLarge:
        text = "the profile " + path + " is larger than this program reads (" +
               std::to_string(actions::TSerInfoList::kMaxProfileBytes >> 20) + " MiB)";
        break;
    case pflTooDeep:
        text = "the profile " + path + " nests its actions deeper than this program reads (" +
               std::to_string(actions::TSerInfoList::kMaxActionDepth) + " levels)";
        break;
    case pflTooManyActions:
        text = "the profile " + path + " has more actions than this program reads (" +
               std::to_string(actions::TSerInfoList::kMaxActionCount) + ")";
        break;
    case pflOlderVersion:
        text = "the profile " + path + " has the old version " + version +
               ", which this program does not read (it reads version " + ours + ")";
        break;
    case pflNewerVersion:
        text = "the profile " + path +
               " was made by a newer version of the program (profile "
               "version " +
               version + "; this one reads version " + ours +
               ") and has actions this one does not know";
        break;
    case pflUnknownAction:
        text = "the profile " + path + " has actions this version of the program does not know";
        break;
    }
    return "morvane: " + text + "; nothing was run\n";
}

std::string ScriptWarning(actions::TScriptWarning AWarning, const std::filesystem::path& AScript,
                          bool APreview) {
    const std::string script = AScript.string();
    switch (AWarning) {
        using enum actions::TScriptWarning;
    case swNotAllowed:
        return CliMessage(APreview ? cli_texts::kScriptNotRunInPreview : cli_texts::kScriptNotAllowed,
                          script);
    case swNotExecutable:
        return CliMessage(cli_texts::kScriptNotExecutable, script);
    case swTimedOut:
        return CliMessage(cli_texts::kScriptTimedOut, script);
    }
    return CliMessage(cli_texts::kScriptOther, script);
}

void SetUpRunSettings(actions::TRunSettings& ASettings, std::uint32_t ADefaultCodePage,
                      bool AAllowScripts, bool APreview, std::ostream& AErrors) {
    ASettings.DefaultCodePage = ADefaultCodePage;
    ASettings.AllowScripts = AAllowScripts && !APreview;
    // Warnings come from the thread that runs the actions: one write per line.
    ASettings.OnScriptWarning = [&AErrors, APreview](actions::TScriptWarning AWarning,
                                                     const std::filesystem::path& AScript) {
        AErrors << ScriptWarning(AWarning, AScript, APreview) << std::flush;
    };
}

} // namespace morvane::app::cli
