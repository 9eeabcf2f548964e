#include "app/cli/ParamManager.h"
#include "app/cli/StandardInputRun.h"
#include "app/settings/DataFolder.h"
#include "app/settings/Options.h"
#include "app/settings/ProgramInfo.h"
#include "platform/Memory.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/Unicode.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace morvane;

std::vector<rtl::strings::String> ArgumentsOf(int argc, char** argv) {
    std::vector<rtl::strings::String> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(rtl::strings::FromUtf8(argv[i]));
    return arguments;
}

void PrintUsage(std::ostream& AOut) {
    using namespace app::settings;
    AOut << ProgramName() << ' ' << ProgramVersion() << "\n"
         << "Edits the text of many files at once by an action list.\n\n"
         << "Usage:\n"
         << "  morvane /profilefilename PROFILE /stdin [/allowscripts]\n"
         << "      Runs the profile over standard input and writes the result to\n"
         << "      standard output.\n";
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
    app::settings::TOptions options(app::settings::OptionsFilePath());
    options.Load(); // without a data folder the defaults apply
    app::cli::TStandardInputRunSettings settings;
    settings.DefaultCodePage = options.GetDefaultCodePage();
    settings.AllowScripts = AParams.AllowScripts;
    const std::string input = ReadAllOfStandardInput();
    return app::cli::RunProfileOverText(rtl::strings::PathFromText(AParams.ProfilePath), input,
                                        settings, std::cout, std::cerr);
}

} // namespace

int main(int argc, char** argv) {
    platform::KeepLargeBlocksForReuse();
    app::cli::TParamManager params(ArgumentsOf(argc, argv));
    const bool commandLine = params.CheckParams();
    if (params.UseStandardInput) {
        if (!commandLine || params.ProfilePath.empty()) {
            std::cerr << "morvane: /stdin needs /profilefilename with an existing profile "
                         "file, and no invalid option\n";
            return app::cli::kExitInvalidCommandLine;
        }
        return RunOverStandardInput(params);
    }
    PrintUsage(std::cout);
    return 0;
}
