#pragma once
// The messages a command-line run writes to standard error about its
// profile and the scripts the profile names.

#include "app/actions/RunSettings.h"
#include "app/actions/SerProfile.h"

#include <filesystem>
#include <ostream>
#include <string>

namespace morvane::app::cli {

/// Why the profile at AProfilePath cannot be run: it could not be read
/// (ldrError) or not completely (the other results). One line.
std::string ProfileProblem(const std::filesystem::path& AProfilePath, actions::TLoadResult AResult);

/// One line about a script of a file-content action that did not run to its end.
std::string ScriptWarning(actions::TScriptWarning AWarning, const std::filesystem::path& AScript);

/// The run settings of the variable actions: the options' code page for
/// pure-ASCII files, whether scripts may run, and their warnings on AErrors.
/// AErrors must outlive the settings' use.
void SetUpRunSettings(actions::TRunSettings& ASettings, std::uint32_t ADefaultCodePage,
                      bool AAllowScripts, std::ostream& AErrors);

} // namespace morvane::app::cli
