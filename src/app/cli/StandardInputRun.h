#pragma once
// Running a profile over standard input: the text is processed as one source
// file would be and the result goes to standard output, so Morvane can serve
// as a filter in a shell pipeline.

#include "app/cli/ExitCodes.h"

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string_view>

namespace morvane::app::cli {

/// What the run takes from the options and the command line.
struct TStandardInputRunSettings {
    /// The code page of input that is pure ASCII (the options' default).
    std::uint32_t DefaultCodePage = 65001;
    /// Whether the profile may start the scripts its variables name.
    bool AllowScripts = false;
    /// Given with "preview": scripts never run.
    bool Preview = false;
};

/// Loads the profile at AProfilePath and runs it over AInput, the bytes of
/// one text: the code page and line breaks are detected as for a source
/// file, every text action and file action runs, and the result is written
/// to AOutput in the output code page with its byte-order mark. Returns
/// kExitOk then. A profile that cannot be loaded or loads incompletely
/// writes a message to AErrors and nothing to AOutput (kExitInvalidCommandLine);
/// so does input that is no text the program could write back unchanged, or
/// too large a text (kExitFilesFailed).
int RunProfileOverText(const std::filesystem::path& AProfilePath, std::string_view AInput,
                       const TStandardInputRunSettings& ASettings, std::ostream& AOutput,
                       std::ostream& AErrors);

} // namespace morvane::app::cli
