/*
 * Builds the error-stream texts for a profile that did not load and for scripts that did not run
 * normally, and ties the script texts to the run settings. SetUpRunSettings installs a callback
 * that formats each warning through ScriptWarning and writes it to the stream its caller passed
 * in.
 */
#include "app/cli/RunMessages.h"

namespace morvane::app::cli {

std::string ProfileProblem(const std::filesystem::path& AProfilePath,
                           actions::TLoadResult AResult) {
    const std::string path = AProfilePath.string();
    // Every result but ldrError gets the incompatibility text below, so a caller has to sort out
    // ldrOk first, as RunProfileOverText does.
    if (AResult == actions::TLoadResult::ldrError)
        return "morvane: cannot load the profile \"" + path + "\"\n";
    return "morvane: the profile \"" + path +
           "\" is not compatible with this version of the program\n";
}

std::string ScriptWarning(actions::TScriptWarning AWarning, const std::filesystem::path& AScript) {
    const std::string script = "morvane: warning: the script \"" + AScript.string() + "\"";
    switch (AWarning) {
        using enum actions::TScriptWarning;
    case swNotAllowed:
        return script +
               " was not run (allow scripts with /allowscripts); its file was read as it is\n";
    case swNotExecutable:
        return script + " is not an executable file and was passed over\n";
    case swTimedOut:
        return script + " did not end in time; its file was read while it runs on\n";
    }
    return script + "\n";
}

void SetUpRunSettings(actions::TRunSettings& ASettings, std::uint32_t ADefaultCodePage,
                      bool AAllowScripts, std::ostream& AErrors) {
    ASettings.DefaultCodePage = ADefaultCodePage;
    ASettings.AllowScripts = AAllowScripts;
    // Warnings come from the thread that runs the actions: one write per line.
    ASettings.OnScriptWarning = [&AErrors](actions::TScriptWarning AWarning,
                                           const std::filesystem::path& AScript) {
        // The flush pushes the warning out at once, so it can be seen while the actions are still
        // running.
        AErrors << ScriptWarning(AWarning, AScript) << std::flush;
    };
}

} // namespace morvane::app::cli
