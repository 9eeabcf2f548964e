#include "app/cli/RunMessages.h"

#include "app/cli/CliTexts.h"

namespace morvane::app::cli {

std::string ProfileProblem(const std::filesystem::path& AProfilePath,
                           actions::TLoadResult AResult) {
    const std::string path = AProfilePath.string();
    if (AResult == actions::TLoadResult::ldrError)
        return "morvane: cannot load the profile \"" + path + "\"\n";
    return "morvane: the profile \"" + path +
           "\" is not compatible with this version of the program\n";
}

std::string ScriptWarning(actions::TScriptWarning AWarning, const std::filesystem::path& AScript) {
    const std::string script = AScript.string();
    switch (AWarning) {
        using enum actions::TScriptWarning;
    case swNotAllowed:
        return CliMessage(cli_texts::kScriptNotAllowed, script);
    case swNotExecutable:
        return CliMessage(cli_texts::kScriptNotExecutable, script);
    case swTimedOut:
        return CliMessage(cli_texts::kScriptTimedOut, script);
    }
    return CliMessage(cli_texts::kScriptOther, script);
}

void SetUpRunSettings(actions::TRunSettings& ASettings, std::uint32_t ADefaultCodePage,
                      bool AAllowScripts, std::ostream& AErrors) {
    ASettings.DefaultCodePage = ADefaultCodePage;
    ASettings.AllowScripts = AAllowScripts;
    // Warnings come from the thread that runs the actions: one write per line.
    ASettings.OnScriptWarning = [&AErrors](actions::TScriptWarning AWarning,
                                           const std::filesystem::path& AScript) {
        AErrors << ScriptWarning(AWarning, AScript) << std::flush;
    };
}

} // namespace morvane::app::cli
