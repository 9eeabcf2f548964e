#include "app/cli/BackupCommands.h"
#include "app/cli/CommandLineRun.h"
#include "app/cli/ExitCodes.h"
#include "app/cli/ParamManager.h"
#include "app/cli/ParamMessages.h"
#include "app/cli/StandardInputRun.h"
#include "app/forms/MainForm.h"
#include "app/settings/DataFolder.h"
#include "app/settings/Options.h"
#include "app/settings/ProgramInfo.h"
#include "app/data/Startup.h"
#include "platform/Display.h"
#include "platform/Environment.h"
#include "platform/Memory.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/Unicode.h"
#include "ui/shell/Application.h"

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
         << "      /allowscripts       let the profile run the scripts it names (never\n"
         << "                          with /preview)\n"
         << "      /allowevaluationfile  add the files the profile's evaluation file\n"
         << "                            names, and write into its export folder\n"
         << "      /textfile FILE, /folderselectionlist FILE  read the paths from a file\n"
         << "  morvane /profilefilename PROFILE /stdin [/allowscripts]\n"
         << "      Runs the profile over standard input and writes the result to\n"
         << "      standard output.\n"
         << "  morvane /listbackups\n"
         << "  morvane /restore NAME\n"
         << "      Lists the backup archives, newest first; restores every file of one.\n"
         << "      Each stands alone, without a run or its options.\n\n"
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
    settings.Preview = AParams.Preview;
    const std::string input = ReadAllOfStandardInput();
    return app::cli::RunProfileOverText(rtl::strings::PathFromText(AParams.ProfilePath), input,
                                        settings, std::cout, std::cerr);
}

/// Why a command line that does not start a run was refused.
int RefuseCommandLine(const app::cli::TParamManager& AParams) {
    std::string message = app::cli::ParamProblemMessage(AParams.Problem);
    if (message.empty())
        message = "morvane: no option given; a run needs /profilefilename or /profile\n";
    std::cerr << message << "(morvane /help shows the usage)\n";
    return app::cli::kExitInvalidCommandLine;
}

/// The window, with what the arguments ask of it; without a display, why
/// there is none (and why the arguments were no command line).
int StartWindow(int& argc, char** argv, const app::cli::TParamManager& AParams,
                bool AOpensProfile) {
    app::forms::TWindowStart start = app::forms::WindowStartOf(AParams.Arguments(), AOpensProfile);
    if (!platform::DisplayAvailable()) {
        // Arguments that are neither paths nor a profile were meant as a
        // command line: say what is wrong with it.
        const std::size_t understood = start.Paths.size() + (start.Profile ? 1 : 0);
        if (understood < AParams.Arguments().size())
            RefuseCommandLine(AParams);
        std::cerr << "morvane: no display for the window (DISPLAY and WAYLAND_DISPLAY are not "
                     "set); morvane /help shows the command line\n";
        return app::cli::kExitInvalidCommandLine;
    }
    return ui::shell::RunWindowedProgram(argc, argv, std::move(start));
}

} // namespace

int main(int argc, char** argv) {
    platform::KeepLargeBlocksForReuse();
    app::cli::TParamManager params(ArgumentsOf(argc, argv));
    switch (app::cli::ChooseStartMode(params)) {
    case app::cli::TStartMode::smOpenProfile:
        return StartWindow(argc, argv, params, true);
    case app::cli::TStartMode::smWindow:
        if (params.ErrorCode == TErrorCode::ecHelp) {
            PrintUsage(std::cout);
            return app::cli::kExitOk;
        }
        return StartWindow(argc, argv, params, false);
    case app::cli::TStartMode::smRefused:
        return RefuseCommandLine(params);
    case app::cli::TStartMode::smCommandLine:
        break;
    }
    params.CmdMode = true;
    // Every mode reads the data folder (options, profiles, backups): the
    // earlier product's folder becomes it first.
    app::settings::TakeOverEarlierProductData();
    // Every mode speaks the language of the options (the system's by default).
    app::data::LoadLanguage(app::settings::OptionsFilePath(), app::settings::Translation(),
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
