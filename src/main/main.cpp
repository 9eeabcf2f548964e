#include "app/cli/BackupCommands.h"
#include "app/cli/CliTexts.h"
#include "app/cli/CommandLineRun.h"
#include "app/cli/ExitCodes.h"
#include "app/cli/ParamManager.h"
#include "app/cli/ParamMessages.h"
#include "app/cli/StandardInputRun.h"
#include "app/data/Startup.h"
#include "app/forms/MainForm.h"
#include "app/settings/DataFolder.h"
#include "app/settings/Options.h"
#include "app/settings/ProgramInfo.h"
#include "main/WindowModule.h"
#include "platform/Display.h"
#include "platform/Environment.h"
#include "platform/Memory.h"
#include "platform/SharedModule.h"
#include "rtl/strings/Encodings.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/Unicode.h"

#include <cstdio>
#include <filesystem>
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

/// The language of the options (the system's by default), for the texts
/// the program shows before or instead of a run.
void LoadLanguageOfTheOptions() {
    app::data::LoadLanguage(app::settings::OptionsFilePath(), app::settings::Translation(),
                            app::settings::LanguagesFilePath());
}

void PrintUsage(std::ostream& AOut) {
    using namespace app::settings;
    using namespace app::cli::cli_texts;
    AOut << ProgramName() << ' ' << ProgramVersion() << "\n";
    for (const rtl::strings::StringView text :
         {kUsageIntro, kUsageRun, kUsageStandardInput, kUsageBackups, kUsageExitCodes})
        AOut << app::cli::CliText(text);
}

std::string ReadAllOfStandardInput() {
    std::string input;
    char buffer[1 << 16];
    std::size_t count = 0;
    // Appends only the bytes actually read, as the last block is usually short: 70000 bytes arrive
    // as 65536 and then 4464. The bytes are gathered as they are, with no conversion to text, and
    // the whole input is held in memory.
    while ((count = std::fread(buffer, 1, sizeof buffer, stdin)) > 0)
        input.append(buffer, count);
    return input;
}

int RunOverStandardInput(const app::cli::TParamManager& AParams) {
    if (AParams.ProfilePath.empty()) {
        std::cerr << app::cli::CliMessage(app::cli::cli_texts::kStdinNeedsProfileFile);
        return app::cli::kExitInvalidCommandLine;
    }
    app::settings::TOptions options(app::settings::OptionsFilePath());
    options.Load(); // without a data folder the defaults apply
    app::cli::TStandardInputRunSettings settings;
    settings.DefaultCodePage = options.GetDefaultCodePage();
    rtl::strings::SetMaxFileSize(options.MaxFileSizeBytes());
    settings.AllowScripts = AParams.AllowScripts;
    settings.Preview = AParams.Preview;
    const std::string input = ReadAllOfStandardInput();
    return app::cli::RunProfileOverText(rtl::strings::PathFromText(AParams.ProfilePath), input,
                                        settings, std::cout, std::cerr);
}

/// Why a command line that does not start a run was refused, in the
/// language loaded.
int RefuseCommandLine(const app::cli::TParamManager& AParams) {
    std::string message = app::cli::ParamProblemMessage(AParams.Problem);
    if (message.empty())
        message = app::cli::CliMessage(app::cli::cli_texts::kNoOption);
    std::cerr << message << app::cli::CliText(app::cli::cli_texts::kHelpHint) << '\n';
    return app::cli::kExitInvalidCommandLine;
}

/// The windows, from the window module (loaded only now); a module that
/// cannot be loaded is named with the reason, and the program ends with 2.
int RunWindows(int& argc, char** argv, app::forms::TWindowStart AStart) {
    namespace module = windows_module;
    const std::filesystem::path folders[] = {".", module::kInstalledFolder};
    const std::vector<std::filesystem::path> candidates =
        platform::ModuleCandidates(platform::ProgramFolder(), folders, module::kFileName);
    const platform::TModuleFunction entry =
        platform::LoadModuleFunction(candidates, module::kEntryName);
    if (!entry.Address) {
        LoadLanguageOfTheOptions();
        std::cerr << app::cli::CliMessage(app::cli::cli_texts::kWindowsMissing, entry.Problem);
        return app::cli::kExitInvalidCommandLine;
    }
    auto* run = reinterpret_cast<module::TRunWindows*>(entry.Address);
    return run(&argc, argv, &AStart);
}

/// The window, with what the arguments ask of it; without a display, why
/// there is none (and why the arguments were no command line).
int StartWindow(int& argc, char** argv, const app::cli::TParamManager& AParams,
                bool AOpensProfile) {
    app::forms::TWindowStart start = app::forms::WindowStartOf(AParams.Arguments(), AOpensProfile);
    if (!platform::DisplayAvailable()) {
        LoadLanguageOfTheOptions();
        // Arguments that are neither paths nor a profile were meant as a
        // command line: say what is wrong with it.
        const std::size_t understood = start.Paths.size() + (start.Profile ? 1 : 0);
        if (understood < AParams.Arguments().size())
            RefuseCommandLine(AParams);
        std::cerr << app::cli::CliMessage(app::cli::cli_texts::kNoDisplay);
        return app::cli::kExitInvalidCommandLine;
    }
    return RunWindows(argc, argv, std::move(start));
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
            LoadLanguageOfTheOptions();
            PrintUsage(std::cout);
            return app::cli::kExitOk;
        }
        return StartWindow(argc, argv, params, false);
    case app::cli::TStartMode::smRefused:
        LoadLanguageOfTheOptions();
        return RefuseCommandLine(params);
    case app::cli::TStartMode::smCommandLine:
        break;
    }
    params.CmdMode = true;
    // Every mode reads the data folder (options, profiles, backups): the
    // earlier product's folder becomes it first.
    app::settings::TakeOverEarlierProductData();
    // Every mode speaks the language of the options (the system's by default);
    // a run over files loads it with the rest of its settings, once.
    const bool runsOverFiles =
        !params.UseStandardInput && !params.ListBackups && params.RestoreName.empty();
    if (!runsOverFiles)
        LoadLanguageOfTheOptions();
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
