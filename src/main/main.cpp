#include "app/cli/BackupCommands.h"
#include "app/cli/CommandLineRun.h"
#include "app/cli/ExitCodes.h"
#include "app/cli/ParamManager.h"
#include "app/cli/StandardInputRun.h"
#include "app/settings/DataFolder.h"
#include "app/settings/Options.h"
#include "app/settings/ProgramInfo.h"
#include "app/settings/Startup.h"
#include "platform/Environment.h"
#include "platform/Memory.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/Unicode.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace morvane;
using app::cli::TErrorCode;

std::vector<rtl::strings::String> ArgumentsOf(int argc, char** argv) {
    std::vector<rtl::strings::String> arguments;
    for (int i = 1; i < argc; ++i)
        // Arguments are bytes, like the paths they name: kept losslessly.
        arguments.push_back(rtl::strings::PathTextFromBytes(argv[i]));
    return arguments;
}

void PrintUsage(std::ostream& AOut) {
    using namespace app::settings;
    AOut << ProgramName() << ' ' << ProgramVersion() << "\n"
         << "Edits the text of many files at once by an action list.\n\n"
         << "Usage:\n"
         << "  morvane /profilefilename PROFILE PATH[|PATH...] [options]\n"
         << "  morvane /profile CATEGORY|NAME PATH[|PATH...] [options]\n"
         << "      Runs the profile over the files and folders (a path must contain a\n"
         << "      \"/\": write ./notes.txt) and overwrites the changed files, after\n"
         << "      packing their old content into a backup archive.\n"
         << "      /excludesubfolders  walk folders without their subfolders\n"
         << "      /preview            write nothing; show the changes as a unified diff\n"
         << "      /nobackup           overwrite without backing the files up first\n"
         << "      /onerrorskip        skip files that cannot be written\n"
         << "      /onerrorabort       stop at the first file that cannot be written\n"
         << "      /allowscripts       let the profile run the scripts it names\n"
         << "      /allowevaluationfile  add the files the profile's evaluation file\n"
         << "                            names, and write into its export folder\n"
         << "      /textfile FILE, /folderselectionlist FILE  read the paths from a file\n"
         << "  morvane /profilefilename PROFILE /stdin [/allowscripts]\n"
         << "      Runs the profile over standard input and writes the result to\n"
         << "      standard output.\n"
         << "  morvane /listbackups\n"
         << "  morvane /restore NAME\n"
         << "      Lists the backup archives, newest first; restores every file of one.\n\n"
         << "Exit codes: 0 done (a preview: nothing would change), 1 a preview found\n"
         << "changes, 2 invalid command line or profile, 3 files failed or were\n"
         << "skipped, 4 cancelled (also by SIGINT or SIGTERM), 5 the backup failed.\n";
}

std::string ReadAllOfStandardInput() {
    std::string input;
    char buffer[1 << 16];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, stdin)) > 0)
        input.append(buffer, count);
    return input;
}

int RunOverStandardInput(const app::cli::TParamManager& AParams) {
    if (AParams.ProfilePath.empty()) {
        std::cerr << "morvane: /stdin needs /profilefilename with an existing profile file\n";
        return app::cli::kExitInvalidCommandLine;
    }
    app::settings::TOptions options(app::settings::OptionsFilePath());
    options.Load(); // without a data folder the defaults apply
    app::cli::TStandardInputRunSettings settings;
    settings.DefaultCodePage = options.GetDefaultCodePage();
    settings.AllowScripts = AParams.AllowScripts;
    const std::string input = ReadAllOfStandardInput();
    return app::cli::RunProfileOverText(rtl::strings::PathFromText(AParams.ProfilePath), input,
                                        settings, std::cout, std::cerr);
}

/// Why a command line that does not start a run was refused.
int RefuseCommandLine(const app::cli::TParamManager& AParams) {
    std::cerr << "morvane: ";
    if (AParams.ErrorCode == TErrorCode::ecInvalidProfile)
        std::cerr << "/profile needs CATEGORY|NAME: " << rtl::strings::ToUtf8(AParams.InvalidItem);
    else if (AParams.InvalidItem == u"/restore" || AParams.InvalidItem == u"-restore")
        std::cerr << "/restore needs the name of a backup (see /listbackups)";
    else if (!AParams.InvalidItem.empty())
        std::cerr << "invalid argument, or a file that does not exist: "
                  << rtl::strings::ToUtf8(AParams.InvalidItem);
    else
        std::cerr << "no option given; a run needs /profilefilename or /profile";
    std::cerr << "\n(morvane /help shows the usage)\n";
    return app::cli::kExitInvalidCommandLine;
}

} // namespace

int main(int argc, char** argv) {
    platform::KeepLargeBlocksForReuse();
    app::cli::TParamManager params(ArgumentsOf(argc, argv));
    if (params.Arguments().empty()) {
        PrintUsage(std::cout);
        return app::cli::kExitOk;
    }
    switch (app::cli::ChooseStartMode(params)) {
    case app::cli::TStartMode::smOpenProfile:
        std::cerr << "morvane: opening a profile needs the window, which this build does not "
                     "have; run it with /profilefilename PROFILE PATH\n";
        return app::cli::kExitInvalidCommandLine;
    case app::cli::TStartMode::smWindow:
        if (params.ErrorCode == TErrorCode::ecHelp) {
            PrintUsage(std::cout);
            return app::cli::kExitOk;
        }
        return RefuseCommandLine(params);
    case app::cli::TStartMode::smCommandLine:
        break;
    }
    params.CmdMode = true;
    // Every mode speaks the language of the options (the system's by default).
    app::settings::LoadLanguage(app::settings::OptionsFilePath(), app::settings::Translation(),
                                app::settings::LanguagesFilePath());
    if (params.UseStandardInput)
        return RunOverStandardInput(params);
    if (params.ListBackups)
        return app::cli::ListBackups(std::cout, std::cerr);
    if (!params.RestoreName.empty())
        return app::cli::RestoreBackup(params.RestoreName, std::cout, std::cerr);
    const app::cli::TTerminal terminal{std::cin, std::cout, std::cerr,
                                       platform::StandardInputIsTerminal(),
                                       platform::StandardErrorIsTerminal()};
    return app::cli::RunCommandLine(params, terminal);
}
