/*
 * Words what a command-line run reports about a profile that cannot be run and about scripts that
 * did not finish, and connects the script warnings to the run. `SetUpRunSettings` stores a handler
 * in the run settings; when a warning arrives, the handler words it through `ScriptWarning` and
 * writes it to the given stream. `ProfileProblem` stands apart and reads the fault the profile's
 * load left in the list.
 */
#include "app/cli/RunMessages.h"

#include "app/cli/CliTexts.h"

#include <string>
#include <system_error>

namespace morvane::app::cli {

std::string ProfileProblem(const std::filesystem::path& AProfilePath,
                           const actions::TSerInfoList& AList) {
    using namespace cli_texts;
    const std::string path = std::string("\"").append(AProfilePath.string()).append("\"");
    const std::string version = std::to_string(AList.FLoadVersion);
    const std::string ours = std::to_string(actions::kProfileVersion);
    std::string text;
    switch (AList.FLoadFault) {
        using enum actions::TProfileFault;
    case pflNone:
    case pflUnreadable: {
        // The file system is asked again here to tell a missing file from an unreadable one. The
        // overload with an error code does not throw; when the query itself fails, `error` is set
        // and the file counts as unreadable, since its absence is not established.
        std::error_code error;
        text = CliText(std::filesystem::exists(AProfilePath, error) || error ? kProfileUnreadable
                                                                             : kProfileMissing,
                       path);
        break;
    }
    case pflNotAProfile:
        text = CliText(kNotAProfile, path);
        break;
    case pflTooLarge:
        // The shift turns bytes into whole mebibytes, rounding down: 16777216 >> 20 is 16.
        text = CliText(kProfileTooLarge, path,
                       std::to_string(actions::TSerInfoList::kMaxProfileBytes >> 20));
        break;
    case pflTooDeep:
        text =
            CliText(kProfileTooDeep, path, std::to_string(actions::TSerInfoList::kMaxActionDepth));
        break;
    case pflTooManyActions:
        text = CliText(kProfileTooManyActions, path,
                       std::to_string(actions::TSerInfoList::kMaxActionCount));
        break;
    case pflOlderVersion:
        text = CliText(kProfileOlderVersion, path, version, ours);
        break;
    case pflNewerVersion:
        text = CliText(kProfileNewerVersion, path, version, ours);
        break;
    case pflUnknownAction:
        text = CliText(kProfileUnknownAction, path);
        break;
    }
    // The text chosen above becomes the argument of the outer message, so each fault is reported
    // within the same sentence.
    return CliMessage(kNothingWasRun, text);
}

std::string ScriptWarning(actions::TScriptWarning AWarning, const std::filesystem::path& AScript,
                          bool APreview) {
    const std::string script = AScript.string();
    switch (AWarning) {
        using enum actions::TScriptWarning;
    case swNotAllowed:
        // In a preview `SetUpRunSettings` turns scripts off even if the user allowed them, so the
        // message has to give the preview as the cause and not a lack of permission.
        return CliMessage(
            APreview ? cli_texts::kScriptNotRunInPreview : cli_texts::kScriptNotAllowed, script);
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
        // `ScriptWarning` builds the whole line before it is inserted, and the flush makes it
        // visible at once. The stream is captured by reference, the preview flag by value.
        AErrors << ScriptWarning(AWarning, AScript, APreview) << std::flush;
    };
}

} // namespace morvane::app::cli
